// Device link: the checksum and the builders of the relay's common request frames.
#include "link/comm_protocol.h"

#include "link/device_frame.h"
#include "model/shared_codes.h"

// Builds the relay's request frames in three steps: a room check and head, the parameters from
// byte 7 on, then checksum and ETX. Begin and Finish bracket the builders with parameters of their
// own, and BuildPlain does it all for requests with at most one extra letter. The checksum has to
// come last because it covers what was written before it. The builders share g_nStationNo, which
// is copied into the frame, so a later change of station needs a newly built request.
int g_nStationNo = 0;

namespace {

// Only the low nibble counts, so callers can pass a shifted value without masking it; 16 goes out
// as '0'.
uint8_t Digit(int nValue) {
    return uint8_t(HexDigit(uint8_t(nValue & 15)));
}

// The digits of v / 10 and v % 10; values outside 0..99 are taken modulo 100 so no digit goes astray.
void PutDecimalPair(std::span<uint8_t> frame, int nAt, int nValue) {
    // The remainder of a negative number is negative in C++, hence the added 100: -3 becomes 97,
    // while 105 becomes 5 and goes out as "05".
    const int v = ((nValue % 100) + 100) % 100;
    frame[nAt] = Digit(v / 10);
    frame[nAt + 1] = Digit(v % 10);
}

// Digit masks both halves, so only the low eight bits are sent: 0x2F gives "2F" and 0x12F gives
// the same.
void PutHexPair(std::span<uint8_t> frame, int nAt, int nValue) {
    frame[nAt] = Digit(nValue >> 4);
    frame[nAt + 1] = Digit(nValue);
}

// The frame of a shape: checked for room, headed, and handed back for the parameters.
bool Begin(std::span<uint8_t> frame, CommandIndex nShape, const char (&szLetters)[3]) {
    // Tested before the head is written, so a frame that is too short stays untouched. The array
    // type of szLetters admits just two letters and the terminator.
    if (int(frame.size()) < g_nRequestLen[nShape])
        return false;
    CCommProtocol::WriteRequestHead(frame, szLetters);
    return true;
}

// The length comes from the shape, not from what was written, so a builder must fill every
// parameter byte the table counts for nShape.
int Finish(std::span<uint8_t> frame, CommandIndex nShape) {
    CCommProtocol::AddChecksum(frame, g_nRequestLen[nShape]);
    return g_nRequestLen[nShape];
}

// A request of letters alone, plus an optional fixed letter in byte 7.
int BuildPlain(std::span<uint8_t> frame, CommandIndex nShape, const char (&szLetters)[3], char cSub = 0) {
    if (!Begin(frame, nShape, szLetters))
        return 0;
    // Zero means no letter. The character '0' is not zero and is written like any other.
    if (cSub)
        frame[FRAME_PARAM_START] = uint8_t(cSub);
    return Finish(frame, nShape);
}

}  // namespace

void CCommProtocol::WriteRequestHead(std::span<uint8_t> frame, const char (&szLetters)[3]) {
    // Returns without a sign to the caller, so one that builds its own request has to check the
    // room first.
    if (frame.size() < size_t(FRAME_HEAD_BYTES))
        return;
    frame[0] = FRAME_STX;
    frame[1] = FRAME_REQUEST_MARK;
    PutDecimalPair(frame, 2, g_nStationNo);
    frame[4] = FRAME_REQUEST_UNIT;
    frame[5] = uint8_t(szLetters[0]);
    frame[6] = uint8_t(szLetters[1]);
}

void CCommProtocol::AddChecksum(std::span<uint8_t> frame, int n) {
    // Below 4 no byte would be left to sum ahead of the two digits and the ETX.
    if (n < 4 || n > int(frame.size()))
        return;
    const uint8_t bySum = FrameSum(frame, n);
    // The high nibble goes first: a sum of 0x3C is written as '3', 'C'.
    frame[n - 3] = Digit(bySum >> 4);
    frame[n - 2] = Digit(bySum);
    frame[n - 1] = FRAME_ETX;
}

int CCommProtocol::BuildReadId(std::span<uint8_t> frame) {
    return BuildPlain(frame, CMD_IR, "IR");
}

int CCommProtocol::BuildWriteId(std::span<uint8_t> frame, int nStation) {
    if (!Begin(frame, CMD_IW, "IW"))
        return 0;
    // This is the station to be assigned; the head still addresses the relay by g_nStationNo.
    PutDecimalPair(frame, 7, nStation);
    return Finish(frame, CMD_IW);
}

int CCommProtocol::BuildReadMode(std::span<uint8_t> frame) {
    return BuildPlain(frame, CMD_MR, "MR");
}

int CCommProtocol::BuildClear(std::span<uint8_t> frame) {
    return BuildPlain(frame, CMD_CL, "CL");
}

int CCommProtocol::BuildStop(std::span<uint8_t> frame) {
    return BuildPlain(frame, CMD_ST, "ST");
}

int CCommProtocol::BuildRun(std::span<uint8_t> frame) {
    return BuildPlain(frame, CMD_RU, "RU");
}

int CCommProtocol::BuildPassword(std::span<uint8_t> frame, unsigned nPassword) {
    if (!Begin(frame, CMD_PA, "PA"))
        return 0;
    // Shifts of 12, 8, 4 and 0 send the highest digit first: 0x1A2B goes out as "1A2B".
    for (int i = 0; i < 4; ++i)
        frame[7 + i] = Digit(int(nPassword >> (12 - 4 * i)));
    return Finish(frame, CMD_PA);
}

int CCommProtocol::BuildReadSystem(std::span<uint8_t> frame) {
    return BuildPlain(frame, CMD_SR, "SR");
}

int CCommProtocol::BuildWriteSystem(std::span<uint8_t> frame, int nLanguage, int s1, int s2, int s3, int s4) {
    if (!Begin(frame, CMD_SW, "SW"))
        return 0;
    frame[7] = Digit(nLanguage);
    frame[8] = '0';
    frame[9] = Digit(s1);
    frame[10] = Digit(s2);
    frame[11] = Digit(s3);
    frame[12] = Digit(s4);
    return Finish(frame, CMD_SW);
}

int CCommProtocol::BuildReadSystemExt(std::span<uint8_t> frame, char cLetter) {
    return BuildPlain(frame, CMD_SR_EXT, "SR", cLetter);
}

int CCommProtocol::BuildWriteSystemExt(std::span<uint8_t> frame, char cLetter, int v1, int v2, int v3, int v4,
                                       int v5, int v6) {
    if (!Begin(frame, CMD_SW_EXT, "SW"))
        return 0;
    frame[7] = uint8_t(cLetter);
    const int values[6] = {v1, v2, v3, v4, v5, v6};
    // The pairs fill bytes 8 to 19, two for each value in argument order.
    for (int i = 0; i < 6; ++i)
        PutHexPair(frame, 8 + 2 * i, values[i]);
    return Finish(frame, CMD_SW_EXT);
}

int CCommProtocol::BuildReadSystemM(std::span<uint8_t> frame) {
    return BuildPlain(frame, CMD_SRM, "SR", 'M');
}

int CCommProtocol::BuildWriteSystemM(std::span<uint8_t> frame, int a, int b, int c, int d, int e, int f) {
    if (!Begin(frame, CMD_SWM, "SW"))
        return 0;
    frame[7] = 'M';
    frame[8] = Digit(a);
    frame[9] = Digit(b);
    frame[10] = Digit(c);
    frame[11] = Digit(d);
    // The limits themselves are sent: 6 gives "06" and 90 gives "90", while 5 and 91 both give
    // "00". The pair takes bytes 12 and 13, so f follows at 14.
    PutDecimalPair(frame, 12, e >= 6 && e <= 90 ? e : 0);
    frame[14] = Digit(f);
    return Finish(frame, CMD_SWM);
}

int CCommProtocol::BuildWriteSystemN(std::span<uint8_t> frame, int nMode, const int (&preset1)[5],
                                     const int (&preset2)[5], const int (&rtcRule)[5]) {
    if (!Begin(frame, CMD_SWN, "SW"))
        return 0;
    frame[7] = 'N';
    frame[8] = Digit(nMode);
    // Each rule takes eight bytes: its values 0, 1, 3, 4, 2 as pair, digit, pair, digit, pair.
    int nAt = 9;
    // The rules start at bytes 9, 17 and 25, and DecodeSummerTimeReply relies on the last of
    // these. A rule of 3, 1, 2, 10, 0 goes out as "03110002": value 3, the 10, comes before value
    // 2.
    for (const int* rule : {preset1, preset2, rtcRule}) {
        PutDecimalPair(frame, nAt, rule[0]);
        frame[nAt + 2] = Digit(rule[1]);
        PutDecimalPair(frame, nAt + 3, rule[3]);
        frame[nAt + 5] = Digit(rule[4]);
        PutDecimalPair(frame, nAt + 6, rule[2]);
        nAt += 8;
    }
    return Finish(frame, CMD_SWN);
}

int CCommProtocol::BuildReadX(std::span<uint8_t> frame) {
    return BuildPlain(frame, CMD_XR, "XR");
}

int CCommProtocol::BuildWriteX(std::span<uint8_t> frame, int a, int b) {
    if (!Begin(frame, CMD_XW, "XW"))
        return 0;
    frame[7] = Digit(a);
    frame[8] = Digit(b);
    return Finish(frame, CMD_XW);
}

int CCommProtocol::BuildReadAnalogInput(std::span<uint8_t> frame, int nChannel) {
    // Channel 11 becomes 'B'. Channel 0 would become the character '0', so BuildPlain still writes
    // the byte.
    return BuildPlain(frame, CMD_AR, "AR", char(Digit(nChannel)));
}

int CCommProtocol::BuildReadE(std::span<uint8_t> frame) {
    return BuildPlain(frame, CMD_ER, "ER");
}
