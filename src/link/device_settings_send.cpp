// Device link: the settings dialogs' exchanges at OK.
// Window-free, so the tests drive them against the relay emulator.
#include "link/device_settings_send.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/device_settings_rules.h"
#include "link/download_frames.h"
#include "link/firmware_version.h"
#include "link/system_settings_frames.h"
#include "model/program_data.h"
#include "model/shared_codes.h"

namespace {

using Reply = std::array<uint8_t, REPLY_BUFFER_BYTES>;

// Carries the settings dialogs' values to the relay as short runs of request and reply. A build
// callback fills a cleared request buffer and returns the request's length, and a length of 0 or
// less counts as a failed exchange without anything going out. The dialog functions use Exchange,
// which goes straight to CCommProtocol, and stop at the first failure without taking back what was
// already written. SendSetPageSetting uses SendThrough and the caller's hook instead, because it
// must read the relay's present settings before it builds its single write. A station number that
// was written is taken over into the global g_nStationNo.
template <typename Build>
int Exchange(int nIndex, Reply& reply, Build build) {
    std::array<uint8_t, DOWNLOAD_FRAME_BYTES> request{};
    const int nLen = build(std::span<uint8_t>(request));
    if (nLen <= 0)
        return TRANSACT_FAILED;
    return CCommProtocol::Transact(std::span(request).first(size_t(nLen)), nIndex, reply);
}

// A character outside '0'..'9' reads as 0, so the caller needs no error path: '3' gives 3, a blank
// gives 0.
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
    // Taken over before the remaining frames are built, and kept even when one of them fails and
    // the function returns false.
    g_nStationNo = nNewStation;
    const SystemFrameValues v = SystemSettingsToFrames(p.m_sysSet, target.fFirmwareText);
    // The language rule goes by the reported version, while the setting digits above go by the
    // version text. The two numbers are separate fields of the target and are not interchangeable.
    const int nLanguage = SystemSetLanguageSent(p.m_nLcdLanguage, target.fFirmware, target.bYorBrand);
    if (Exchange(CMD_SW, reply, [&](std::span<uint8_t> f) {
            return CCommProtocol::BuildWriteSystem(f, nLanguage, v.s[0], v.s[1], v.s[2], v.s[3]);
        }) == TRANSACT_FAILED)
        return false;
    const int* d = p.m_nDeviceSet;
    // The short circuit makes an older relay skip this frame and go on to "XW"; only a frame that
    // was tried and failed ends the run.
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
    // "SW" carries the language and all four settings in one frame, so the digits just read must
    // go back with it or a change of language would overwrite them.
    int s[SYSTEM_SETTING_DIGITS];
    for (int k = 0; k < SYSTEM_SETTING_DIGITS; ++k)
        s[k] = DigitAt(reply, SYSTEM_SETTINGS_AT + k);
    if (Exchange(CMD_SW, reply, [&](std::span<uint8_t> f) {
            return CCommProtocol::BuildWriteSystem(f, sent.nSwLanguage, s[0], s[1], s[2], s[3]);
        }) == TRANSACT_FAILED)
        return false;
    // A combo without a selection (-1) goes out as 0, since the frame field needs a number. When
    // bSendExt is false the function succeeds after "SW" alone.
    if (sent.bSendExt && Exchange(CMD_SW_EXT, reply, [&](std::span<uint8_t> f) {
                             return CCommProtocol::BuildWriteSystemExt(f, 'U', sent.nExtLanguage,
                                                                       std::max(nExtChoice, 0), 0, 0, 0, 0);
                         }) == TRANSACT_FAILED)
        return false;
    return true;
}

bool SendAnalogInputs(const ProgramData& p, const SettingsTarget& target) {
    Reply reply{};
    // The channel count comes from the version text: 8 above 1.6, otherwise 4. A channel whose
    // record is the default is passed over and does not count as a failure.
    for (int n = 1; n <= AnalogInputChannels(target.fFirmwareText); ++n) {
        // Declared inside the loop so that each channel starts from a zeroed buffer;
        // BuildDownloadFrame does not clear it.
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

namespace {

// The relay's LCD language and four setting digits as its "SR" reply gave them.
struct RelaySystemDigits {
    int nLanguage;
    int s[SYSTEM_SETTING_DIGITS];
};

// What the relay reported just before the write; nothing for a read that failed.
struct RelaySettingsRead {
    // Each read has its own optional, so a failed "SR" still lets an "XW" go out, and a failed
    // "XR" an "SW".
    std::optional<RelaySystemDigits> system;
    std::optional<XReplyFields> x;
};

// The counterpart of Exchange for replies that are read. A builder that returns 0 stops here
// before the hook is called, which is how BuildSetPageWrite holds back a write whose read failed.
template <typename Build>
int SendThrough(const ReplyTransact& transact, int nIndex, Reply& reply, Build build) {
    std::array<uint8_t, DOWNLOAD_FRAME_BYTES> request{};
    const int nLen = build(std::span<uint8_t>(request));
    if (nLen <= 0)
        return TRANSACT_FAILED;
    // The same reply buffer serves several exchanges, so it is cleared to keep an earlier answer
    // from being taken for this one.
    reply.fill(0);
    return transact(std::span<const uint8_t>(request).first(size_t(nLen)), nIndex, reply);
}

// The setting digits go back as the relay sent them, so a digit that is no hex digit makes the whole
// reply unusable rather than writing something the relay never held.
std::optional<RelaySystemDigits> ReadRelaySystem(const ReplyTransact& transact) {
    Reply reply{};
    if (SendThrough(transact, CMD_SR, reply, CCommProtocol::BuildReadSystem) != TRANSACT_GOOD)
        return std::nullopt;
    const std::optional<SystemReplyFields> fields = ReadSystemReply(reply);
    if (!fields)
        return std::nullopt;
    RelaySystemDigits digits{fields->nLanguage, {}};
    for (int k = 0; k < SYSTEM_SETTING_DIGITS; ++k) {
        digits.s[k] = HexDigitValue(char(fields->settings[k]));
        if (digits.s[k] < 0)
            return std::nullopt;
    }
    return digits;
}

std::optional<XReplyFields> ReadRelayX(const ReplyTransact& transact) {
    Reply reply{};
    if (SendThrough(transact, CMD_XR, reply, CCommProtocol::BuildReadX) != TRANSACT_GOOD)
        return std::nullopt;
    return ReadXReply(reply);
}

// "SW" with the relay's language and digits, the edited setting in its own place among them.
int BuildSystemWrite(std::span<uint8_t> f, const RelaySystemDigits& relay, SysSetIndex nSetting,
                     const ProgramData& p) {
    int s[SYSTEM_SETTING_DIGITS];
    // Exactly the position whose table entry equals nSetting is replaced. If that is position 2,
    // the frame carries relay.s[0], relay.s[1], the program's value and relay.s[3].
    for (int k = 0; k < SYSTEM_SETTING_DIGITS; ++k)
        s[k] = SYSTEM_FRAME_SETTINGS[k] == nSetting ? p.m_sysSet[nSetting] : relay.s[k];
    return CCommProtocol::BuildWriteSystem(f, relay.nLanguage, s[0], s[1], s[2], s[3]);
}

// The request of the write, or 0 when the read it carries failed and nothing may be sent.
int BuildSetPageWrite(std::span<uint8_t> f, const SetPageWriteRule& rule, const ProgramData& p, int nStation,
                      const RelaySettingsRead& relay) {
    const int* d = p.m_nDeviceSet;
    switch (rule.write) {
        case SetPageWrite::Station:
            return CCommProtocol::BuildWriteId(f, nStation);
        case SetPageWrite::System:
            return relay.system ? BuildSystemWrite(f, *relay.system, rule.nSetting, p) : 0;
        case SetPageWrite::XNumber:
            // The number comes from the program, so no successful "XR" is required; the flag digit
            // was brought up to date by SendSetPageSetting before this runs.
            return CCommProtocol::BuildWriteX(f, p.m_sysSet[SYSSET_IO_NUMBER], p.m_nXSettings);
        case SetPageWrite::XFlags:
            return relay.x ? CCommProtocol::BuildWriteX(f, relay.x->nNumber, p.m_nXSettings) : 0;
        case SetPageWrite::DeviceM:
            return CCommProtocol::BuildWriteSystemM(f, d[0], d[1], d[2], d[3], d[4], d[5]);
        case SetPageWrite::None:
            break;
    }
    return 0;
}

// Indexed by SetPageWrite, so the entries must follow the enum's order; both X writes share one
// command. The assertion below catches a changed count but not a changed order. The -1 for None is
// not used, as the caller returns first.
constexpr int SET_PAGE_WRITE_COMMAND[] = {-1, CMD_IW, CMD_SW, CMD_XW, CMD_XW, CMD_SWM};
static_assert(std::size(SET_PAGE_WRITE_COMMAND) == size_t(SetPageWrite::DeviceM) + 1);

}  // namespace

void SendSetPageSetting(ProgramData& p, int nStation, const SetPageEdit& edit, double fFirmwareText,
                        const ReplyTransact& transact) {
    Reply reply{};
    // The station read only wakes the relay's link up; whatever it answers, the reads go on.
    SendThrough(transact, CMD_IR, reply, CCommProtocol::BuildReadId);
    // Braced initialisation evaluates from left to right, so "SR" goes out before "XR". Neither
    // failure ends the function here.
    RelaySettingsRead relay{ReadRelaySystem(transact), ReadRelayX(transact)};
    if (relay.x)
        p.m_nXSettings = relay.x->nFlags;
    // On sub-page 2 the flag digit is worked out from the program's own settings and replaces the
    // one the relay just reported. This must come before the write is built, because both X writes
    // send m_nXSettings.
    if (edit.nSubPage == 2)
        p.m_nXSettings = SystemSettingsToFrames(p.m_sysSet, fFirmwareText).nXFlags;
    const SetPageWriteRule rule = SetPageWriteFor(edit.nSubPage, edit.nCursorCell);
    // The reads have already gone out and the flag digit is already stored when a cell without a
    // setting ends the function here.
    if (rule.write == SetPageWrite::None)
        return;
    const int nResult =
        SendThrough(transact, SET_PAGE_WRITE_COMMAND[size_t(rule.write)], reply,
                    [&](std::span<uint8_t> f) { return BuildSetPageWrite(f, rule, p, nStation, relay); });
    // The new number counts only after a checked reply; with another result the link keeps
    // addressing the old station.
    if (rule.write == SetPageWrite::Station && nResult == TRANSACT_GOOD)
        g_nStationNo = nStation;
}
