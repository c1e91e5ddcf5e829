// Device link: the system settings to and from their places in the relay's frames.
#include "link/system_settings_frames.h"

#include "link/command_table.h"
#include "link/firmware_version.h"

namespace {

// A setting digit as the upload reads every digit: the character less '0', modulo 256, so a character
// that is no digit never gives a negative setting.
int ReplyDigitAt(std::span<const uint8_t> reply, int nAt) {
    return uint8_t(reply[size_t(nAt)] - '0');
}

}  // namespace

SystemFrameValues SystemSettingsToFrames(std::span<const int, SYSSET_COUNT> sysSet, double fFirmwareText) {
    SystemFrameValues values{};
    for (int k = 0; k < SYSTEM_SETTING_DIGITS; ++k)
        values.s[k] = sysSet[SYSTEM_FRAME_SETTINGS[k]];
    values.nXNumber = sysSet[SYSSET_IO_NUMBER];
    values.nXFlags = sysSet[SYSSET_IO_ALARM];
    if (FirmwareAbove(fFirmwareText, X_FLAGS_Z_KEYS_ABOVE))
        values.nXFlags += 2 * sysSet[SYSSET_Z_SET];
    return values;
}

void StoreSystemReply(std::span<const uint8_t> reply, std::span<int, SYSSET_COUNT> sysSet, int nDigits) {
    if (reply.size() < size_t(ReplyLength(CMD_SR)))
        return;
    for (int k = 0; k < nDigits && k < SYSTEM_SETTING_DIGITS; ++k)
        sysSet[SYSTEM_FRAME_SETTINGS[k]] = ReplyDigitAt(reply, SYSTEM_SETTINGS_AT + k);
}

void StoreSystemMReply(std::span<const uint8_t> reply, std::span<int, DEVICE_SETTINGS> deviceSet) {
    constexpr int FIRST_DIGIT_AT = 8, PAIR_AT = 12, LAST_DIGIT_AT = 14;
    if (reply.size() < size_t(ReplyLength(CMD_SRM)))
        return;
    for (int k = 0; k < 4; ++k)
        deviceSet[size_t(k)] = ReplyDigitAt(reply, FIRST_DIGIT_AT + k);
    deviceSet[4] = 10 * ReplyDigitAt(reply, PAIR_AT) + ReplyDigitAt(reply, PAIR_AT + 1);
    deviceSet[5] = ReplyDigitAt(reply, LAST_DIGIT_AT);
}

void StoreXReply(std::span<const uint8_t> reply, std::span<int, SYSSET_COUNT> sysSet, int& nXSettings) {
    if (reply.size() < size_t(ReplyLength(CMD_XR)))
        return;
    sysSet[SYSSET_IO_NUMBER] = ReplyDigitAt(reply, X_NUMBER_AT);
    const int nFlags = ReplyDigitAt(reply, X_FLAGS_AT);
    nXSettings = nFlags;
    sysSet[SYSSET_IO_ALARM] = nFlags % 2;
    sysSet[SYSSET_Z_SET] = nFlags / 2;
}
