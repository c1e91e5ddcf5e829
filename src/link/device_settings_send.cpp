// Device link: the settings dialogs' exchanges at OK.
// Window-free, so the tests drive them against the relay emulator.
#include "link/device_settings_send.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/device_settings_rules.h"
#include "link/download_frames.h"
#include "link/firmware_version.h"
#include "link/system_settings_frames.h"
#include "model/program_data.h"

namespace {

using Reply = std::array<uint8_t, REPLY_BUFFER_BYTES>;

template <typename Build>
int Exchange(int nIndex, Reply& reply, Build build) {
    std::array<uint8_t, DOWNLOAD_FRAME_BYTES> request{};
    const int nLen = build(std::span<uint8_t>(request));
    if (nLen <= 0)
        return TRANSACT_FAILED;
    return CCommProtocol::Transact(std::span(request).first(size_t(nLen)), nIndex, reply);
}

int DigitAt(const Reply& reply, int n) {
    const uint8_t c = reply[size_t(n)];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

bool SendSystemSettings(const ProgramData& p, int nNewStation, const SettingsTarget& target) {
    Reply reply{};
    if (Exchange(CMD_IW, reply, [&](std::span<uint8_t> f) {
            return CCommProtocol::BuildWriteId(f, nNewStation);
        }) == TRANSACT_FAILED)
        return false;
    g_nStationNo = nNewStation;
    const SystemFrameValues v = SystemSettingsToFrames(p.m_sysSet, target.fFirmwareText);
    const int nLanguage = SystemSetLanguageSent(p.m_nLcdLanguage, target.fFirmware, target.bYorBrand);
    if (Exchange(CMD_SW, reply, [&](std::span<uint8_t> f) {
            return CCommProtocol::BuildWriteSystem(f, nLanguage, v.s[0], v.s[1], v.s[2], v.s[3]);
        }) == TRANSACT_FAILED)
        return false;
    const int* d = p.m_nDeviceSet;
    if (HasNewFrameSet(target.fFirmware) && Exchange(CMD_SWM, reply, [&](std::span<uint8_t> f) {
                                                return CCommProtocol::BuildWriteSystemM(f, d[0], d[1], d[2],
                                                                                        d[3], d[4], d[5]);
                                            }) == TRANSACT_FAILED)
        return false;
    Exchange(CMD_XW, reply,
             [&](std::span<uint8_t> f) { return CCommProtocol::BuildWriteX(f, v.nXNumber, v.nXFlags); });
    return true;
}

bool SendLcdLanguage(int nChoice, int nExtChoice, const SettingsTarget& target) {
    const LcdLanguageFrames sent = LcdLanguageSent(nChoice, nExtChoice, target.fFirmware, target.bYorBrand);
    Reply reply{};
    // The relay's own four settings go back with the language, so only a checked reply counts.
    std::array<uint8_t, DOWNLOAD_FRAME_BYTES> request{};
    const int nLen = CCommProtocol::BuildReadSystem(request);
    if (CCommProtocol::TransactForReply(std::span(request).first(size_t(nLen)), CMD_SR, reply) !=
        TRANSACT_GOOD)
        return false;
    int s[SYSTEM_SETTING_DIGITS];
    for (int k = 0; k < SYSTEM_SETTING_DIGITS; ++k)
        s[k] = DigitAt(reply, SYSTEM_SETTINGS_AT + k);
    if (Exchange(CMD_SW, reply, [&](std::span<uint8_t> f) {
            return CCommProtocol::BuildWriteSystem(f, sent.nSwLanguage, s[0], s[1], s[2], s[3]);
        }) == TRANSACT_FAILED)
        return false;
    if (sent.bSendExt && Exchange(CMD_SW_EXT, reply, [&](std::span<uint8_t> f) {
                             return CCommProtocol::BuildWriteSystemExt(f, 'U', sent.nExtLanguage,
                                                                       std::max(nExtChoice, 0), 0, 0, 0, 0);
                         }) == TRANSACT_FAILED)
        return false;
    return true;
}

bool SendAnalogInputs(const ProgramData& p, const SettingsTarget& target) {
    Reply reply{};
    for (int n = 1; n <= AnalogInputChannels(target.fFirmwareText); ++n) {
        std::array<uint8_t, DOWNLOAD_FRAME_BYTES> request{};
        const int nIndex = BuildDownloadFrame(request, p, DownloadFrame::AnalogIn, n, target.fFirmware);
        if (nIndex == DOWNLOAD_SKIPPED)
            continue;
        const int nLen = RequestLength(nIndex);
        if (CCommProtocol::Transact(std::span(request).first(size_t(nLen)), nIndex, reply) == TRANSACT_FAILED)
            return false;
    }
    return true;
}

void SendSetPageSetting(ProgramData&, int, const SetPageEdit&, double, const ReplyTransact&) {}
