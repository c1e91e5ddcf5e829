// Device link: the upload's sequence of reads.
#include "link/upload_run.h"

#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/link_host.h"
#include "link/transfer_scope.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "res/string_ids.h"

namespace {

bool SectionApplies(const UploadSection& section, int nModelCode) {
    switch (section.when) {
        case UploadWhen::PwmModel:
            return (nModelCode & UPLOAD_MODEL_PWM) != 0;
        case UploadWhen::LinkModel:
            return (nModelCode & UPLOAD_MODEL_LINK) != 0;
        default:
            return true;
    }
}

// Reads every request of one section into image; false at the first read without a checked reply
// (the exchange told the user).
bool ReadSection(IUploadHost& host, const UploadSection& section, int nRequests, UploadImage& image) {
    if (section.nTextId)
        host.ShowSection(section.nTextId, nRequests);
    for (int k = 1; k <= nRequests; ++k) {
        if (section.nTextId)
            host.ShowStep(k);
        std::array<uint8_t, 24> request{};
        std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
        const int nLen = BuildUploadRequest(section, k, request);
        // Only a checked reply is decoded: a reply accepted without one would bring the buffer's
        // leftovers into the program.
        const bool bGood = CCommProtocol::TransactForReply(std::span(request).first(size_t(nLen)),
                                                           section.nShape, reply) == TRANSACT_GOOD;
        // A relay that gives no summer-time rule leaves the view's, and the upload goes on.
        if (!bGood && section.nShape != CMD_SRN)
            return false;
        if (bGood)
            section.pDecoder(reply, k, image);
    }
    return true;
}

const UploadSection* FindSection(std::string_view command) {
    for (const UploadSection& section : UploadSections())
        if (command == section.szCommand)
            return &section;
    return nullptr;
}

// What the comparison reads, in its order: the program and its blocks, not the analog settings, the
// user glyphs or the settings.
constexpr std::string_view COMPARE_SECTIONS[] = {"LR",   "FRT",  "FRC",  "FRG",  "FRR",  "FRH",
                                                 "GRAS", "GRMD", "GRMX", "PRAQ", "HRDR", "GRAR",
                                                 "GRPI", "FRS",  "PRDR", "FRP",  "FRL",  "GRMU"};

// Every section of the list that the model reads, in order; the user is told once when one stops it.
bool RunSections(IUploadHost& host, std::span<const UploadSection> sections, UploadImage& image) {
    CTransferScope scope(res::IDS_UPLOAD_FAILED, [&host] { host.WhileWaiting(); });
    const int nModelCode = host.ModelCode();
    for (const UploadSection& section : sections) {
        if (!SectionApplies(section, nModelCode))
            continue;
        const bool bAnalogInputs = section.nShape == CMD_AR || section.nShape == CMD_AR_OLD;
        const int nRequests =
            bAnalogInputs ? AnalogInputCount(host.FirmwareText().c_str()) : section.nRequests;
        if (!ReadSection(host, section, nRequests, image)) {
            scope.TellStopped();
            return false;
        }
        if (bAnalogInputs && nRequests < 8)
            ClearMissingAnalogInputs(image);
    }
    return true;
}

}  // namespace

bool RunUpload(IUploadHost& host, UploadImage& image) {
    return RunSections(host, UploadSections(), image);
}

bool RunUploadOld(IUploadHost& host, UploadImage& image) {
    return RunSections(host, OldUploadSections(), image);
}

void ApplyUploadImage(const UploadImage& image, ProgramData& program) {
    StoreUploadImage(image, program);
    if (image.m_summerTime)
        CCommProtocol::LinkHost().SetSummerTime(image.m_summerTime->nMode, image.m_summerTime->rule);
}

void ConvertOldUploadImage(UploadImage& image, int nModelCode) {
    auto pWork = std::make_unique<ProgramData>();
    StoreUploadImage(image, *pWork);
    // The converter takes every old record of a file as read; the records an old relay did not give
    // are already in the current form and keep it.
    BlockParamTables& tables = pWork->m_blockTables;
    const int nFirstUnreadLink = (nModelCode & UPLOAD_MODEL_LINK) ? 9 : 1;
    const BlockParamTables kept = tables;
    ConvertOldRungs(*pWork);
    for (int n = nFirstUnreadLink; n <= OLD_CONVERTED_BLOCKS; ++n)
        std::memcpy(tables.Record(BlockTable::L, n), kept.Record(BlockTable::L, n),
                    BlockTableOf(BlockTable::L).nRecordBytes);
    if (!(nModelCode & UPLOAD_MODEL_PWM))
        std::memcpy(tables.Record(BlockTable::P, 1), kept.Record(BlockTable::P, 1),
                    BlockTableOf(BlockTable::P).nRecordBytes);
    const std::optional<UploadSummerTime> summerTime = image.m_summerTime;
    TakeUploadImage(*pWork, image);
    image.m_summerTime = summerTime;
}

void StartCompareImage(CompareImage& image, uint8_t byModelCode) {
    std::memset(image.m_program.m_lines, ' ', sizeof image.m_program.m_lines);
    std::memset(image.m_program.m_links, 0, sizeof image.m_program.m_links);
    WriteDefaultBlockRecords(image.m_program.m_blockTables, byModelCode);
}

bool ReadProgramForCompare(IUploadHost& host, CompareImage& image) {
    const int nModelCode = host.ModelCode();
    for (std::string_view command : COMPARE_SECTIONS) {
        const UploadSection* pSection = FindSection(command);
        if (pSection && SectionApplies(*pSection, nModelCode) &&
            !ReadSection(host, *pSection, pSection->nRequests, image))
            return false;
    }
    return true;
}
