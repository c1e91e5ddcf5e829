// Device link: the upload's sequence of reads.
#include "link/upload_run.h"

#include <array>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/link_host.h"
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

}  // namespace

bool RunUpload(IUploadHost& host, UploadImage& image) {
    const int nModelCode = host.ModelCode();
    for (const UploadSection& section : UploadSections()) {
        if (!SectionApplies(section, nModelCode))
            continue;
        const bool bAnalogInputs = section.nShape == CMD_AR;
        const int nRequests =
            bAnalogInputs ? AnalogInputCount(host.FirmwareText().c_str()) : section.nRequests;
        if (section.nTextId)
            host.ShowSection(section.nTextId, nRequests);
        for (int k = 1; k <= nRequests; ++k) {
            if (section.nTextId)
                host.ShowStep(k);
            // The summer-time read stores its rule itself, and the upload goes on whatever it gave.
            if (section.nShape == CMD_SRN) {
                CCommProtocol::ReadSystemN();
                continue;
            }
            std::array<uint8_t, 24> request{};
            std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
            const int nLen = BuildUploadRequest(section, k, request);
            // Only a checked reply is decoded: a reply accepted without one would bring the buffer's
            // leftovers into the program.
            if (CCommProtocol::TransactForReply(std::span(request).first(size_t(nLen)), section.nShape,
                                                reply) != TRANSACT_GOOD) {
                CCommProtocol::LinkUser().ShowMessage(res::IDS_UPLOAD_FAILED);
                return false;
            }
            section.pDecoder(reply, k, image);
        }
        if (bAnalogInputs && nRequests < 8)
            ClearMissingAnalogInputs(image);
    }
    return true;
}
