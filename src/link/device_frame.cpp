// Device link: the checksum rule, the check of a received reply and the readers of the common replies.
#include "link/device_frame.h"

#include <algorithm>

#include "link/command_table.h"
#include "model/shared_codes.h"

// The bound leaves out the two checksum digits and ETX: a 12-byte frame sums bytes 0 to 8. The
// second bound stops at the end of a span shorter than n.
uint8_t FrameSum(std::span<const uint8_t> frame, int n) {
    unsigned nSum = 0;
    for (int i = 0; i + 3 < n && i < int(frame.size()); ++i)
        nSum += frame[i];
    return uint8_t(nSum & 0xFF);
}

bool FrameChecksumMatches(std::span<const uint8_t> frame, int n) {
    if (n < 3 || n > int(frame.size()))
        return false;
    const uint8_t bySum = FrameSum(frame, n);
    // The high digit comes first, so a sum of 0x2C5 is cut to 0xC5 and must stand as 'C', '5'.
    return frame[n - 3] == uint8_t(HexDigit(bySum >> 4)) && frame[n - 2] == uint8_t(HexDigit(bySum & 15)) &&
           frame[n - 1] == FRAME_ETX;
}

// '1' to '9' give 0 to 8 and 'A' continues with 9. '0' and lower-case 'a' are unknown codes.
int DeviceErrorEntry(uint8_t byCode) {
    if (byCode >= '1' && byCode <= '9')
        return byCode - '1';
    return byCode == 'A' ? 9 : -1;
}

namespace {

// Two decimal digit characters as 0..99, or -1.
int DecimalPairValue(uint8_t cHigh, uint8_t cLow) {
    if (cHigh < '0' || cHigh > '9' || cLow < '0' || cLow > '9')
        return -1;
    return (cHigh - '0') * 10 + (cLow - '0');
}

int HexPairValue(uint8_t cHigh, uint8_t cLow) {
    return HexNumberValue(char(cHigh), char(cLow));
}

// This measures the span, not the bytes received, so a full-size buffer passes whatever arrived.
// CheckReply must have accepted the reply first.
bool Holds(std::span<const uint8_t> reply, CommandIndex nShape) {
    return int(reply.size()) >= g_nReplyLen[nShape];
}

}  // namespace

// The order of the tests decides the status: error mark, length, head, checksum, then station. A
// truncated reply is therefore Short even if its first byte is wrong too.
ReplyCheck CheckReply(std::span<const uint8_t> reply, int nReceived, int nReplyLen, int nStation) {
    const int nHave = std::min<int>(nReceived, int(reply.size()));
    // An error reply is recognised from its first six bytes; its length is not the shape's.
    if (nHave >= 2 && reply[0] == FRAME_STX && reply[1] == FRAME_ERROR_MARK) {
        // The code is the sixth byte, so five bytes are still Short. Neither checksum nor station
        // is compared for an error reply.
        if (nHave <= REPLY_ERROR_CODE_AT)
            return {ReplyStatus::Short, -1};
        return {ReplyStatus::DeviceError, DeviceErrorEntry(reply[REPLY_ERROR_CODE_AT])};
    }
    // Ten bytes is the least a frame can have, which keeps the checksum digits clear of the head.
    if (nReplyLen < FRAME_HEAD_BYTES + FRAME_TAIL_BYTES || nHave < nReplyLen)
        return {ReplyStatus::Short, -1};
    if (reply[0] != FRAME_STX || reply[1] != FRAME_GOOD_MARK)
        return {ReplyStatus::NoStx, -1};
    // The sum is taken at the shape's length, so bytes received beyond nReplyLen are ignored.
    if (!FrameChecksumMatches(reply.first(nHave), nReplyLen))
        return {ReplyStatus::BadChecksum, -1};
    // Station characters that are no digits give -1, which matches no station from 0 to 99.
    if (DecimalPairValue(reply[2], reply[3]) != nStation)
        return {ReplyStatus::WrongStation, -1};
    return {ReplyStatus::Good, -1};
}

std::optional<int> ReadIdReply(std::span<const uint8_t> reply) {
    if (!Holds(reply, CMD_IR))
        return std::nullopt;
    const int nStation = DecimalPairValue(reply[7], reply[8]);
    if (nStation < 0)
        return std::nullopt;
    return nStation;
}

std::optional<ModeReplyFields> ReadModeReply(std::span<const uint8_t> reply) {
    if (!Holds(reply, CMD_MR))
        return std::nullopt;
    const int nMajor = HexDigitValue(char(reply[MODE_FIRMWARE_AT]));
    const int nMinor = HexDigitValue(char(reply[MODE_FIRMWARE_AT + 1]));
    const int nModel = HexPairValue(reply[MODE_MODEL_AT], reply[MODE_MODEL_AT + 1]);
    if (nMajor < 0 || nMinor < 0 || nModel < 0)
        return std::nullopt;
    // The three flags are plain comparisons: any unexpected character there reads as false and
    // does not reject the reply, unlike a bad digit in the numbers.
    return ModeReplyFields{
        reply[MODE_BRAND_AT] == MODE_YOR_BRAND, reply[MODE_RUNNING_AT] == '1', nMajor, nMinor, nModel,
        reply[MODE_PASSWORD_AT] == '1'};
}

std::optional<bool> ReadPasswordReply(std::span<const uint8_t> reply) {
    if (!Holds(reply, CMD_PA))
        return std::nullopt;
    // Here '0' is the yes answer, the reverse of the '1' flags in the mode reply.
    return reply[7] == '0';
}

std::optional<SystemReplyFields> ReadSystemReply(std::span<const uint8_t> reply) {
    if (!Holds(reply, CMD_SR))
        return std::nullopt;
    const int nLanguage = HexDigitValue(char(reply[SYSTEM_LANGUAGE_AT]));
    if (nLanguage < 0)
        return std::nullopt;
    // Status and settings stay raw characters, so compare them with '0', not 0. Only the language
    // digit is checked.
    SystemReplyFields fields{nLanguage, reply[SYSTEM_STATUS_AT], {}};
    std::copy_n(reply.begin() + SYSTEM_SETTINGS_AT, SYSTEM_SETTING_DIGITS, fields.settings);
    return fields;
}

std::optional<SystemExtReplyFields> ReadSystemExtReply(std::span<const uint8_t> reply) {
    if (!Holds(reply, CMD_SR_EXT))
        return std::nullopt;
    const int nLanguage = HexPairValue(reply[8], reply[9]);
    const int nIndex = HexPairValue(reply[10], reply[11]);
    if (nLanguage < 0 || nIndex < 0)
        return std::nullopt;
    return SystemExtReplyFields{nLanguage, nIndex};
}

std::optional<XReplyFields> ReadXReply(std::span<const uint8_t> reply) {
    if (!Holds(reply, CMD_XR))
        return std::nullopt;
    // The two fields are one decimal digit each, side by side.
    const int nPair = DecimalPairValue(reply[7], reply[8]);
    if (nPair < 0)
        return std::nullopt;
    // The characters "47" arrive as 47 and split into number 4 and flags 7.
    return XReplyFields{nPair / 10, nPair % 10};
}
