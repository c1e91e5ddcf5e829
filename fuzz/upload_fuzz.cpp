// Fuzz target: the program upload and the comparison's read of the relay's program, on replies that
// all pass the reply check, each of the length its request's shape has. Every read then succeeds, and
// what the upload stored must save as a program file that loads and saves again to the same bytes: an
// upload never leaves the program in a state its own file cannot carry. The comparison's image
// compares equal to itself, and every difference it finds against the program names a cell, a kind
// and a row that exist. The whole run is slow to fuzz, so an input may instead choose the reads it
// makes, in any order.
//   byte 0: UPLOAD_FLAG_* bits; then the data bytes of each reply in turn (see reply_line.h), or with
//   UPLOAD_FLAG_CHOSEN_READS the reads (see ReadChosen).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fresh_program.h"
#include "fuzz_env.h"
#include "link/command_table.h"
#include "link/device_frame.h"
#include "link/upload_decoders.h"
#include "link/upload_run.h"
#include "model/program_check.h"
#include "model/program_compare.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "program_bytes.h"
#include "reply_line.h"
#include "upload_script.h"

namespace {

// Each request of a frame set to the shape of its reply, from the sections' own request builder.
using ShapeMap = std::map<std::vector<uint8_t>, int>;

ShapeMap MapShapes(std::span<const UploadSection> sections) {
    ShapeMap shapes;
    g_nStationNo = 1;
    for (const UploadSection& section : sections)
        for (int k = 1; k <= section.nRequests; ++k) {
            std::vector<uint8_t> request(24, 0);
            request.resize(size_t(BuildUploadRequest(section, k, request)));
            shapes.emplace(request, section.nShape);
        }
    return shapes;
}

const ShapeMap& Shapes(bool bOld) {
    static const ShapeMap s_new = MapShapes(UploadSections());
    static const ShapeMap s_old = MapShapes(OldUploadSections());
    return bOld ? s_old : s_new;
}

// Some reads answer in one of two shapes, which the reply's own bytes tell the exchange: a P block in
// mode 2 the short one, a counter in mode 8 the long one. The relay's data here are the input's, so
// the reply takes the shape its data name.
int SwitchedShape(int nShape, bool bOld, std::span<const uint8_t> request, const CInputScript& script) {
    auto data = [&](int nAt) { return script.Peek(size_t(nAt - REPLY_DATA_AT), REPLY_FILL); };
    if (request.size() < 7 || request[5] != 'F' || request[6] != 'R')
        return nShape;
    if (data(7) == 'P' && data(10) == '2')
        return CMD_FRP_SHORT;
    if (data(7) == 'C' && data(bOld ? 16 : 11) == '8')
        return CMD_FRC_LONG;
    return nShape;
}

// A request no section makes gets silence, which fails the read.
ScriptedReply ShapeOf(bool bOld, std::span<const uint8_t> request, const CInputScript& script) {
    const ShapeMap& shapes = Shapes(bOld);
    const auto it = shapes.find(std::vector<uint8_t>(request.begin(), request.end()));
    if (it == shapes.end())
        return {};
    const int nShape = SwitchedShape(it->second, bOld, request, script);
    return {ReplyLength(nShape), nShape == CMD_FRH || nShape == CMD_FRH_OLD};
}

// The image lives as long as the run: it is as large as the program, and a fresh one for every input
// costs more than the upload.
UploadImage& Image() {
    static const std::unique_ptr<UploadImage> s_pImage = std::make_unique<UploadImage>();
    return *s_pImage;
}

// How the relay's program is read into the image: the whole run, or the input's chosen reads.
using ReadImage = std::function<void(UploadImage&)>;

// The chosen reads: each a section (modulo the frame set's count), an ordinal (modulo its requests)
// and the data bytes of its reply, to the input's end. Each reply is checked as the exchange checks
// it and handed to its decoder in a buffer of the exchange's size.
void ReadChosen(const UploadScriptHead& head, CInputScript& script, UploadImage& image) {
    const std::span<const UploadSection> sections = head.bOld ? OldUploadSections() : UploadSections();
    while (!script.AtEnd()) {
        const UploadSection& section = sections[script.Take() % sections.size()];
        const int nOrdinal = 1 + script.Take() % section.nRequests;
        std::array<uint8_t, 24> request{};
        const int nRequestLen = BuildUploadRequest(section, nOrdinal, request);
        const std::span<const uint8_t> sent = std::span(request).first(size_t(nRequestLen));
        const ScriptedReply shape = ShapeOf(head.bOld, sent, script);
        FUZZ_REQUIRE(shape.nLength > 0);
        std::vector<uint8_t> reply = ScriptedReplyFrame(sent, shape, script);
        FUZZ_REQUIRE(CheckReply(reply, int(reply.size()), shape.nLength, g_nStationNo).status ==
                     ReplyStatus::Good);
        reply.resize(REPLY_BUFFER_BYTES, 0);
        section.pDecoder(reply, nOrdinal, image);
    }
}

// The image as the read found it, to tell what the read changed.
UploadImage& Before() {
    static const std::unique_ptr<UploadImage> s_pBefore = std::make_unique<UploadImage>();
    return *s_pBefore;
}

bool SameTable(const UploadImage& a, const UploadImage& b, BlockTable table) {
    return std::memcmp(a.m_program.m_blockTables.Area(table), b.m_program.m_blockTables.Area(table),
                       BlockTableOf(table).nAreaBytes) == 0;
}

// A whole run reads only the sections of its model, and a relay with four analog inputs leaves
// channels 5..8 at their defaults.
void CheckSectionsRead(const UploadScriptHead& head, const UploadImage& image) {
    if (head.bChosenReads || head.bOld)
        return;
    const UploadImage& before = Before();
    if (!(head.nModelCode & UPLOAD_MODEL_PWM))
        FUZZ_REQUIRE(SameTable(image, before, BlockTable::P));
    if (!(head.nModelCode & UPLOAD_MODEL_LINK))
        FUZZ_REQUIRE(SameTable(image, before, BlockTable::L) && SameTable(image, before, BlockTable::MU));
    if (head.strFirmware == "1.5")
        for (int c = 5; c <= 8; ++c) {
            const uint8_t* p = image.m_program.m_blockTables.Record(BlockTable::A, c);
            FUZZ_REQUIRE(p[1] == 0 && p[2] == 0x10 && p[3] == 0 && p[4] == 0);
        }
}

// The comparison reads the program and its blocks, not the analog settings, the user glyphs or the
// settings.
void CheckCompareRead(const CompareImage& image) {
    const CompareImage& before = Before();
    FUZZ_REQUIRE(SameTable(image, before, BlockTable::A));
    FUZZ_REQUIRE(std::memcmp(image.m_userGlyphs, before.m_userGlyphs, sizeof image.m_userGlyphs) == 0);
    FUZZ_REQUIRE(std::equal(std::begin(image.m_sysSet), std::end(image.m_sysSet), before.m_sysSet));
    FUZZ_REQUIRE(
        std::equal(std::begin(image.m_nDeviceSet), std::end(image.m_nDeviceSet), before.m_nDeviceSet));
}

// What the editor does with an upload that read everything, then the load-save-load check.
void Upload(const UploadScriptHead& head, const ReadImage& read) {
    CFreshProgram<0> programSlot;
    ProgramData& program = *programSlot;
    program.m_byModelCode = uint8_t(head.nModelCode);
    program.InitBlockTables();
    UploadImage& image = Image();
    TakeUploadImage(program, image);
    TakeUploadImage(program, Before());
    read(image);
    CheckSectionsRead(head, image);
    if (head.bOld)
        ConvertOldUploadImage(image, head.nModelCode);
    StoreUploadImage(image, program);
    program.UpdateBlockUsage();
    program.UpdateOperandUsage();
    (void)FindProgramFault(program, head.nModelCode);

    const ProgramIdentity identity{1, head.nModelCode};
    const std::vector<uint8_t> saved = SaveProgramBytes(program, identity);
    CFreshProgram<1> loadedSlot;
    ProgramData& loaded = *loadedSlot;
    ProgramIdentity loadedIdentity;
    FUZZ_REQUIRE(LoadProgramBytes(saved, loaded, loadedIdentity));
    FUZZ_REQUIRE(SaveProgramBytes(loaded, loadedIdentity) == saved);
}

void CheckDifferences(const std::deque<CompareDifference>& diffs) {
    for (size_t i = 0; i < diffs.size(); ++i) {
        const CompareDifference& d = diffs[i];
        FUZZ_REQUIRE(d.nCell >= 0 && d.nCell <= LINE_CONTACT_CELLS);
        FUZZ_REQUIRE(d.nKind >= DIFF_CONTACT && d.nKind <= DIFF_VERTICAL_LINK);
        FUZZ_REQUIRE(d.nRow >= 0 && d.nRow < PROG_MAX_ROWS);
        const CompareDifferenceTexts texts = DifferenceTexts(int(i), d);
        FUZZ_REQUIRE(!texts.strNumber.empty() && !texts.strRow.empty() && !texts.strKind.empty());
    }
}

void Compare(const UploadScriptHead& head, const ReadImage& read) {
    CFreshProgram<0> programSlot;
    ProgramData& program = *programSlot;
    program.m_byModelCode = uint8_t(head.nModelCode);
    program.InitBlockTables();
    CompareImage& image = Image();
    TakeUploadImage(program, image);
    StartCompareImage(image, program.m_byModelCode);
    Before() = image;
    read(image);
    if (!head.bChosenReads)
        CheckCompareRead(image);
    FUZZ_REQUIRE(CompareProgramImages(image.m_program, image.m_program).empty());
    std::deque<CompareDifference> diffs = CompareProgramImages(image.m_program, program.m_program);
    MapDifferencesToRows(diffs, program.m_rowFlags);
    CheckDifferences(diffs);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadFuzzStrings();
    (void)Shapes(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize < 1)
        return 0;
    const UploadScriptHead head = ReadUploadScriptHead(pData[0]);
    CInputScript script(std::span(pData + 1, nSize - 1));
    CManualClock clock(1000);
    CReplyLine line(
        script,
        [&](std::span<const uint8_t> request, CInputScript& s) { return ShapeOf(head.bOld, request, s); },
        clock);
    CReplyLinkHost link;
    link.fFirmware = head.bOld ? 2.5f : 3.2f;
    link.bUploading = !head.bCompare;
    const CReplyLinkScope scope(line, link);
    CUnseenUploadHost host(head.nModelCode, head.strFirmware);
    const ReadImage read = [&](UploadImage& image) {
        if (head.bChosenReads)
            ReadChosen(head, script, image);
        else if (head.bCompare)
            FUZZ_REQUIRE(ReadProgramForCompare(host, image));
        else
            FUZZ_REQUIRE(head.bOld ? RunUploadOld(host, image) : RunUpload(host, image));
    };
    if (head.bCompare)
        Compare(head, read);
    else
        Upload(head, read);
    FUZZ_REQUIRE(link.nTold == 0);
    return 0;
}
