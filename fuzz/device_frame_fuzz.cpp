// Fuzz target: the checks and readers of the relay's replies. The first three bytes choose the shape
// the reply is checked against, the station asked and how many of the bytes count as received; the
// rest is the reply, held in a buffer of its own size so that a read past it is a finding. Every
// verdict must agree with the bytes it was made from, and every field read must lie in its range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "fuzz_env.h"
#include "link/command_table.h"
#include "link/device_clock.h"
#include "link/device_frame.h"

namespace {

constexpr int FUZZ_HEAD_BYTES = 3;

bool IsDecimalDigit(uint8_t by) {
    return by >= '0' && by <= '9';
}

void CheckVerdict(std::span<const uint8_t> reply, int nReceived, int nReplyLen, int nStation) {
    const ReplyCheck check = CheckReply(reply, nReceived, nReplyLen, nStation);
    const int nHave = std::min<int>(nReceived, int(reply.size()));
    switch (check.status) {
        case ReplyStatus::Good:
            FUZZ_REQUIRE(nHave >= nReplyLen && reply[0] == FRAME_STX && reply[1] == FRAME_GOOD_MARK);
            FUZZ_REQUIRE(FrameChecksumMatches(reply.first(size_t(nHave)), nReplyLen));
            FUZZ_REQUIRE(IsDecimalDigit(reply[2]) && IsDecimalDigit(reply[3]));
            FUZZ_REQUIRE((reply[2] - '0') * 10 + (reply[3] - '0') == nStation);
            break;
        case ReplyStatus::DeviceError:
            FUZZ_REQUIRE(nHave > REPLY_ERROR_CODE_AT && reply[1] == FRAME_ERROR_MARK);
            FUZZ_REQUIRE(check.nErrorEntry == DeviceErrorEntry(reply[REPLY_ERROR_CODE_AT]));
            FUZZ_REQUIRE(check.nErrorEntry >= -1 && check.nErrorEntry <= 9);
            break;
        case ReplyStatus::BadChecksum:
        case ReplyStatus::WrongStation:
            FUZZ_REQUIRE(nHave >= nReplyLen);
            break;
        case ReplyStatus::Short:
        case ReplyStatus::NoStx:
            break;
    }
}

void ReadFields(std::span<const uint8_t> reply) {
    if (const std::optional<int> station = ReadIdReply(reply))
        FUZZ_REQUIRE(*station >= 0 && *station <= 99);
    if (const std::optional<ModeReplyFields> mode = ReadModeReply(reply)) {
        FUZZ_REQUIRE(mode->nFirmwareMajor >= 0 && mode->nFirmwareMajor <= 15);
        FUZZ_REQUIRE(mode->nFirmwareMinor >= 0 && mode->nFirmwareMinor <= 15);
        FUZZ_REQUIRE(mode->nModelCode >= 0 && mode->nModelCode <= 0xFF);
    }
    (void)ReadPasswordReply(reply);
    if (const std::optional<SystemReplyFields> system = ReadSystemReply(reply))
        FUZZ_REQUIRE(system->nLanguage >= 0 && system->nLanguage <= 15);
    if (const std::optional<SystemExtReplyFields> ext = ReadSystemExtReply(reply)) {
        FUZZ_REQUIRE(ext->nLanguage >= 0 && ext->nLanguage <= 0xFF);
        FUZZ_REQUIRE(ext->nLanguageIndex >= 0 && ext->nLanguageIndex <= 0xFF);
    }
}

// A field of the clock either keeps its marked old value or takes one within its range.
void ReadClock(std::span<const uint8_t> reply) {
    constexpr int OLD = -7;
    // Year, month, day, weekday, hour, minute, second: the order of SimClockField.
    constexpr int LAST[SIM_CLOCK_FIELDS] = {99, 12, 31, 6, 23, 59, 59};
    static_assert(SIM_CLOCK_YEAR == 0 && SIM_CLOCK_SECOND == 6);
    int clock[SIM_CLOCK_FIELDS];
    std::fill(std::begin(clock), std::end(clock), OLD);
    int bAbsent = OLD;
    if (DecodeClockReply(reply, clock, bAbsent)) {
        FUZZ_REQUIRE(bAbsent == 0 || bAbsent == 1);
        for (int i = 0; i < SIM_CLOCK_FIELDS; ++i)
            FUZZ_REQUIRE(clock[i] == OLD || (clock[i] >= 0 && clock[i] <= LAST[i]));
    } else {
        FUZZ_REQUIRE(bAbsent == OLD);
        for (int n : clock)
            FUZZ_REQUIRE(n == OLD);
    }
    int nMode = 0;
    int rule[5] = {};
    (void)DecodeSummerTimeReply(reply, nMode, rule);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize < FUZZ_HEAD_BYTES)
        return 0;
    const int nShape = pData[0] % COMMAND_COUNT;
    const int nStation = pData[1] % 100;
    // Counts beyond the buffer are the callers' too: a reply may claim more than its buffer holds.
    const std::vector<uint8_t> reply(pData + FUZZ_HEAD_BYTES, pData + nSize);
    const int nReceived = int(reply.size()) + int(pData[2] % 8) - 4;

    CheckVerdict(reply, nReceived, ReplyLength(nShape), nStation);
    CheckVerdict(reply, nReceived, int(pData[0]) - 8, nStation);  // lengths no shape has, too
    (void)FrameSum(reply, nReceived);
    (void)FrameChecksumMatches(reply, nReceived);
    ReadFields(reply);
    ReadClock(reply);
    return 0;
}
