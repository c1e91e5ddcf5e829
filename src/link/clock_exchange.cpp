// Device link: the exchanges that read and write the relay's clock and its summer-time rule.
#include <array>

#include "link/comm_protocol.h"
#include "link/command_table.h"
#include "link/device_clock.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/link_host.h"
#include "model/shared_codes.h"

// Builds the requests that read and write the relay's clock and summer-time rule, exchanges them
// and decodes the replies. A read passes from a builder through TransactForReply to a decoder,
// which fills g_simClock and g_bClockAbsent or yields the rule handed to the host. A write first
// asks the relay for its station, because the request head is made from g_nStationNo at the moment
// a frame is built. Decoders reject a reply before they change anything of the caller's.
int g_bClockAbsent = 0;

namespace {

// The day, the last field, ends at byte 20, so an ETX found here shows that the clock fields all
// lie before it.
constexpr int CLOCK_REPLY_ETX_AT = 23;

// A non-digit gives -1, which lies below every field's range, so the range test in
// DecodeClockReply also catches garbled bytes.
int DigitAt(std::span<const uint8_t> frame, int i) {
    return frame[i] >= '0' && frame[i] <= '9' ? frame[i] - '0' : -1;
}

// One bad character spoils the whole pair: "1?" gives -1, not 1 or 10.
int PairAt(std::span<const uint8_t> frame, int i) {
    const int nTens = DigitAt(frame, i), nUnits = DigitAt(frame, i + 1);
    return nTens < 0 || nUnits < 0 ? -1 : nTens * 10 + nUnits;
}

// A summer-time field as the relay writes it back, digit characters minus '0': the rule's values are
// carried as stored, unchecked.
int RawPair(std::span<const uint8_t> frame, int i) {
    // A byte outside '0'..'9' shifts the value instead of failing: ":5" gives 10 * 10 + 5 = 105.
    return (frame[i] - '0') * 10 + (frame[i + 1] - '0');
}

// Keeps the last two decimal digits: 7 goes out as "07", 2024 as "24". nValue must not be
// negative, or the bytes fall below '0'.
void PutPair(std::span<uint8_t> frame, int i, int nValue) {
    frame[i] = uint8_t('0' + nValue / 10 % 10);
    frame[i + 1] = uint8_t('0' + nValue % 10);
}

// The builders store at fixed offsets, so they ask this before the first write; the length
// includes checksum and ETX.
bool Fits(std::span<const uint8_t> frame, int nIndex) {
    return int(frame.size()) >= RequestLength(nIndex);
}

// Where each field stands in the clock reply, its width and its range.
struct ClockReplyField {
    SimClockField field;
    int nAt;
    bool bPair;
    int nLast;
};
constexpr ClockReplyField CLOCK_REPLY_FIELDS[] = {
    {SIM_CLOCK_WEEKDAY, 8, false, 6}, {SIM_CLOCK_HOUR, 9, true, 23},  {SIM_CLOCK_MINUTE, 11, true, 59},
    {SIM_CLOCK_SECOND, 13, true, 59}, {SIM_CLOCK_YEAR, 15, true, 99}, {SIM_CLOCK_MONTH, 17, true, 12},
    {SIM_CLOCK_DAY, 19, true, 31},
};

}  // namespace

int BuildReadClock(std::span<uint8_t> frame) {
    if (!Fits(frame, CMD_BR_RTC))
        return 0;
    CCommProtocol::WriteRequestHead(frame, "BR");
    frame[7] = 'R';
    frame[8] = '0';
    frame[9] = '1';
    CCommProtocol::AddChecksum(frame, RequestLength(CMD_BR_RTC));
    return RequestLength(CMD_BR_RTC);
}

int BuildWriteClock(std::span<uint8_t> frame, const int (&clock)[SIM_CLOCK_FIELDS]) {
    if (!Fits(frame, CMD_BW_RTC))
        return 0;
    CCommProtocol::WriteRequestHead(frame, "BW");
    frame[7] = 'R';
    frame[8] = '0';
    frame[9] = '1';
    frame[10] = '0';
    // The mask keeps the weekday to one nibble, so it fills exactly one byte and the pairs can
    // start at byte 12.
    frame[11] = uint8_t(HexDigit(uint8_t(clock[SIM_CLOCK_WEEKDAY] & 15)));
    int nAt = 12;
    // Year stands before month and day, as in the reply. 14:05:09 fills bytes 12 to 17 with
    // "140509"; the day ends at byte 23.
    for (SimClockField field : {SIM_CLOCK_HOUR, SIM_CLOCK_MINUTE, SIM_CLOCK_SECOND, SIM_CLOCK_YEAR,
                                SIM_CLOCK_MONTH, SIM_CLOCK_DAY}) {
        PutPair(frame, nAt, clock[field]);
        nAt += 2;
    }
    CCommProtocol::AddChecksum(frame, RequestLength(CMD_BW_RTC));
    return RequestLength(CMD_BW_RTC);
}

int BuildReadSystemN(std::span<uint8_t> frame) {
    if (!Fits(frame, CMD_SRN))
        return 0;
    CCommProtocol::WriteRequestHead(frame, "SR");
    frame[7] = 'N';
    CCommProtocol::AddChecksum(frame, RequestLength(CMD_SRN));
    return RequestLength(CMD_SRN);
}

bool DecodeClockReply(std::span<const uint8_t> reply, int (&clock)[SIM_CLOCK_FIELDS], int& bAbsent) {
    // The size test guards the index; the ETX test judges the shape, since the caller's buffer is
    // longer than the reply.
    if (int(reply.size()) <= CLOCK_REPLY_ETX_AT || reply[CLOCK_REPLY_ETX_AT] != FRAME_ETX)
        return false;
    bAbsent = reply[7] != '1';
    for (const ClockReplyField& f : CLOCK_REPLY_FIELDS) {
        const int nValue = f.bPair ? PairAt(reply, f.nAt) : DigitAt(reply, f.nAt);
        // A field out of range keeps its earlier value: hour "24" leaves the old hour standing,
        // while the other fields are taken and the reply still counts as decoded.
        if (nValue >= 0 && nValue <= f.nLast)
            clock[f.field] = nValue;
    }
    return true;
}

bool DecodeSummerTimeReply(std::span<const uint8_t> reply, int& nMode, int (&rule)[5]) {
    if (int(reply.size()) < ReplyLength(CMD_SRN))
        return false;
    nMode = reply[8] - '0';
    // Byte 25 is where BuildWriteSystemN puts its third rule, after the mode and two rules of
    // eight bytes. Value 2 comes last here too, so "03110002" decodes to 3, 1, 2, 10, 0.
    rule[0] = RawPair(reply, 25);
    rule[1] = reply[27] - '0';
    rule[3] = RawPair(reply, 28);
    rule[4] = reply[30] - '0';
    rule[2] = RawPair(reply, 31);
    return true;
}

bool CCommProtocol::ReadClock(bool bTellUser) {
    std::array<uint8_t, 32> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    const int nLen = BuildReadClock(request);
    // A reply of no good shape (a read skipped while monitoring) changes nothing.
    return TransactForReply(std::span(request).first(size_t(nLen)), CMD_BR_RTC, reply, bTellUser) ==
               TRANSACT_GOOD &&
           DecodeClockReply(reply, g_simClock, g_bClockAbsent);
}

void CCommProtocol::WriteClock() {
    std::array<uint8_t, 48> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    int nLen = BuildReadId(request);
    if (TransactForReply(std::span(request).first(size_t(nLen)), CMD_IR, reply) == TRANSACT_FAILED)
        return;
    // Must come before the clock request is built, whose head and checksum include the station.
    if (const std::optional<int> station = ReadIdReply(reply))
        g_nStationNo = *station;
    nLen = BuildWriteClock(request, g_simClock);
    if (Transact(std::span(request).first(size_t(nLen)), CMD_BW_RTC, reply) == TRANSACT_FAILED)
        return;
    ILinkHost& host = LinkHost();
    // The clock is already written here; only the summer-time rule is left out.
    if (!HasNewFrameSet(host.FirmwareVersion()) || host.IsMonitoring())
        return;
    const SummerTimeSettings summer = host.SummerTime();
    nLen = BuildWriteSystemN(request, summer.nMode, summer.preset1, summer.preset2, summer.rule);
    Transact(std::span(request).first(size_t(nLen)), CMD_SWN, reply);
}

void CCommProtocol::ReadSystemN() {
    std::array<uint8_t, 32> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    const int nLen = BuildReadSystemN(request);
    if (TransactForReply(std::span(request).first(size_t(nLen)), CMD_SRN, reply) != TRANSACT_GOOD)
        return;
    // Decoded into locals, so the host gets a complete set or none.
    int nMode = 0;
    int rule[5] = {};
    if (DecodeSummerTimeReply(reply, nMode, rule))
        LinkHost().SetSummerTime(nMode, rule);
}
