// Device link: the upload's reply decoders and the table of its sections.
#include "link/upload_decoders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "link/comm_protocol.h"
#include "link/device_clock.h"
#include "link/device_frame.h"
#include "link/glyph_codec.h"
#include "link/line_group_codec.h"
#include "link/system_settings_frames.h"
#include "model/analog_settings_rules.h"
#include "model/shared_codes.h"
#include "res/string_ids.h"

namespace {

uint8_t At(UploadReply reply, int nAt) {
    return nAt >= 0 && size_t(nAt) < reply.size() ? reply[size_t(nAt)] : 0;
}

// The four characters of an operand name at nAt.
std::string_view NameAt(UploadReply reply, int nAt) {
    if (nAt < 0 || size_t(nAt) + 4 > reply.size())
        return {};
    return {reinterpret_cast<const char*>(reply.data()) + nAt, 4};
}

uint8_t* Record(UploadImage& image, BlockTable table, int n) {
    return image.m_program.m_blockTables.Record(table, n);
}

// A value source: the three characters after a '0' flag as the constant's bytes, or the operand
// name after any other flag as its ValueSource code, spread over the three bytes in pBytes' order.
void StoreValueSource(int nCode, uint8_t* pHigh, uint8_t* pMid, uint8_t* pLow) {
    *pHigh = uint8_t(nCode >> 16);
    *pMid = uint8_t(nCode >> 8);
    *pLow = uint8_t(nCode);
}

void StoreOperandRef(int nCode, uint8_t* pRef) {
    pRef[0] = uint8_t(nCode / 256);
    pRef[1] = uint8_t(nCode % 256);
    pRef[2] = 0;
}

// ---- one decoder per section -------------------------------------------------------------------

void DecodeLines(UploadReply reply, int nGroup, UploadImage& image) {
    if (reply.size() < LINE_GROUP_DATA_AT + sizeof(LineGroupData))
        return;
    // The relay's lines replace the program's whole: the first group clears them all.
    if (nGroup == 1) {
        std::memset(image.m_program.m_lines, 0, sizeof image.m_program.m_lines);
        std::memset(image.m_program.m_links, 0, sizeof image.m_program.m_links);
    }
    LineGroupData data;
    std::memcpy(&data, reply.data() + LINE_GROUP_DATA_AT, sizeof data);
    DecodeLineGroup(data, nGroup, image.m_program.m_lines, image.m_program.m_links);
}

void DecodeTimer(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::T, n);
    if (!p)
        return;
    p[1] = ReplyBcd(r, 11, 12);
    if (At(r, 16) == '0') {
        p[2] = ReplyHex(r, 17, 18);
        p[3] = ReplyHex(r, 19, 20);
    } else {
        StoreValueSource(OperandDeviceCode(NameAt(r, 17)), &p[2], &p[3], &p[6]);
    }
    ReplyContact(r, 13, 13, 15, &p[4]);
}

// A counter value of three BCD bytes, or the operand named after the flag.
void CounterValue(UploadReply r, int nFlag, uint8_t* p0, uint8_t* p1, uint8_t* p2) {
    if (At(r, nFlag) == '0') {
        *p0 = ReplyBcd(r, nFlag + 1, nFlag + 2);
        *p1 = ReplyBcd(r, nFlag + 3, nFlag + 4);
        *p2 = ReplyBcd(r, nFlag + 5, nFlag + 6);
    } else {
        StoreValueSource(OperandDeviceCode(NameAt(r, nFlag + 1)), p0, p1, p2);
    }
}

void DecodeCounter(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::C, n);
    if (!p)
        return;
    const int m = ReplyDigit(r, 11);
    p[1] = uint8_t(m * 16);
    if (m < 8) {
        if (m == 7)
            p[1] = uint8_t(p[1] + ReplyDigit(r, 14));
        CounterValue(r, 18, &p[2], &p[3], &p[8]);
        ReplyContact(r, 12, 12, 14, &p[4]);
        ReplyContact(r, 15, 15, 17, &p[6]);
    } else if (m == 8) {
        uint8_t* pExtra = image.m_program.m_blockTables.CounterExtra(n);
        if (At(r, 15) == '0') {
            p[8] = ReplyBcd(r, 16, 17);
            p[9] = ReplyBcd(r, 18, 19);
        } else if (pExtra) {
            StoreValueSource(OperandDeviceCode(NameAt(r, 16)), &p[8], &p[9], pExtra);
        }
        CounterValue(r, 20, &p[2], &p[3], &p[6]);
        CounterValue(r, 27, &p[4], &p[5], &p[7]);
        p[1] = uint8_t(p[1] + ReplyDigit(r, 14));
    }
}

// A comparator input: two BCD bytes after a '0' flag, else the operand's kind with 0xF0 above it
// and its number.
void CompareInput(UploadReply r, int nFlag, uint8_t* pKind, uint8_t* pNumber) {
    if (At(r, nFlag) == '0') {
        *pKind = ReplyBcd(r, nFlag + 1, nFlag + 2);
        *pNumber = ReplyBcd(r, nFlag + 3, nFlag + 4);
        return;
    }
    const int nCode = OperandDeviceCode8(NameAt(r, nFlag + 1)) + 0xF000;
    *pKind = uint8_t(nCode >> 8);
    *pNumber = uint8_t(nCode);
}

void DecodeCompare(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::G, n);
    if (!p)
        return;
    // The mode digit and the hex digit of the low nibble (the download sends 'A'..'F' for 10..15).
    p[1] = uint8_t(ReplyDigit(r, 11) * 16 + std::max(HexDigitValue(char(At(r, 12))), 0));
    if (At(r, 23) == '0') {
        p[2] = ReplyBcd(r, 24, 25);
        p[3] = ReplyBcd(r, 26, 27);
    } else {
        StoreValueSource(OperandDeviceCode(NameAt(r, 24)), &p[2], &p[3], &p[8]);
    }
    CompareInput(r, 13, &p[6], &p[4]);
    CompareInput(r, 18, &p[7], &p[5]);
}

void DecodeRtc(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::R, n);
    if (!p)
        return;
    p[1] = uint8_t(16 * At(r, 11));
    if (p[1] == 0x30) {
        for (int k = 0; k < 6; ++k)
            p[2 + k] = ReplyBcd(r, 12 + 2 * k, 13 + 2 * k);
        return;
    }
    // A weekday of 0 on the line is the code 7 (Sunday) of the record.
    p[2] = ReplyDigit(r, 13);
    p[3] = ReplyDigit(r, 15);
    for (int k : {2, 3})
        if (p[k] == 0)
            p[k] = 7;
    for (int k = 0; k < 4; ++k)
        p[4 + k] = ReplyBcd(r, 16 + 2 * k, 17 + 2 * k);
}

void DecodeTextScreen(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::H, n);
    if (!p || n >= TEXT_SCREEN_COUNT)
        return;
    p[1] = uint8_t(16 * At(r, 10));
    uint8_t* pText = &image.m_textScreens[n].m_text[0][0];
    // A zero byte is a blank, except as the second byte of a built-in glyph pair (0xFF, n).
    for (int i = 0; i < 64; ++i) {
        const uint8_t by = At(r, 11 + i);
        pText[i] = by == 0 && At(r, 10 + i) != 0xFF ? ' ' : by;
    }
}

void DecodeAnalogInput(UploadReply r, int c, UploadImage& image) {
    if (uint8_t* p = Record(image, BlockTable::A, c))
        StoreAnalogInputReply(r, p);
}

// A P step value: a digit and two BCD bytes after a '0' flag, else the operand named.
void PwmValue(UploadReply r, int nFlag, uint8_t* pValue) {
    if (At(r, nFlag) == '0') {
        pValue[0] = ReplyDigit(r, nFlag + 1);
        pValue[1] = ReplyBcd(r, nFlag + 2, nFlag + 3);
        pValue[2] = ReplyBcd(r, nFlag + 4, nFlag + 5);
    } else {
        StoreValueSource(OperandDeviceCode(NameAt(r, nFlag + 1)), &pValue[0], &pValue[1], &pValue[2]);
    }
}

void DecodePwm(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::P, n);
    if (!p)
        return;
    if (At(r, 10) == '1') {
        p[1] = uint8_t(At(r, 12) - 0x20);
        p[56] = ReplyDigit(r, 11);
        for (int s = 0; s < 8; ++s) {
            const int q = 23 + 12 * s;
            PwmValue(r, q - 1, &p[5 + 6 * s]);
            PwmValue(r, q + 5, &p[2 + 6 * s]);
        }
        ReplyContact(r, 13, 13, 14, &p[50]);
        ReplyContact(r, 16, 16, 17, &p[52]);
        ReplyContact(r, 19, 19, 20, &p[54]);
        return;
    }
    p[1] = uint8_t(16 * At(r, 10));
    p[56] = 1;
    if (At(r, 12) == '0') {
        p[2] = 0;
        p[3] = ReplyBcd(r, 13, 14);
        p[4] = ReplyBcd(r, 15, 16);
    } else {
        StoreValueSource(OperandDeviceCode(NameAt(r, 13)), &p[2], &p[3], &p[4]);
    }
    PwmValue(r, 17, &p[5]);
}

void DecodeLink(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::L, n);
    if (!p)
        return;
    p[1] = ReplyBcd(r, 11, 10);
    p[2] = At(r, 12);
    // The first bit number goes as a hex pair: M and N reach 0x3F.
    p[3] = ReplyHex(r, 13, 14);
    p[4] = ReplyBcd(r, 15, 16);
}

uint8_t Bcd(int nValue) {
    return uint8_t((nValue / 10) * 16 + nValue % 10);
}

void DecodeMove(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::MU, n);
    if (!p)
        return;
    p[1] = uint8_t(16 * std::max(HexDigitValue(char(At(r, 12))), 0));
    p[8] = uint8_t(std::max(HexDigitValue(char(At(r, 15))), 0));
    p[9] = ReplyHex(r, 16, 17);
    if (At(r, 18) == '1') {
        int v = 0;
        for (int i = 19; i <= 22; ++i)
            v = v * 16 + std::max(HexDigitValue(char(At(r, i))), 0);
        p[2] = uint8_t(v / 10000);
        p[3] = Bcd(v % 10000 / 100);
        p[4] = Bcd(v % 100);
    } else {
        p[2] = 0x80;
        p[3] = ReplyHex(r, 21, 22);
        p[4] = 0;
    }
    p[6] = ReplyHex(r, 26, 27);
}

void DecodeShift(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::SHIFT, n);
    if (!p)
        return;
    p[1] = ReplyDigit(r, 13);
    p[2] = At(r, 14);
    p[3] = ReplyHex(r, 15, 16);
    ReplyContact(r, 10, 10, 11, &p[4]);
}

void DecodeArithmetic(UploadReply r, BlockTable table, int n, UploadImage& image) {
    uint8_t* p = Record(image, table, n);
    if (!p)
        return;
    ReplySignedOperand(r, 11, &p[1]);
    ReplySignedOperand(r, 18, &p[4]);
    ReplySignedOperand(r, 25, &p[7]);
    ReplyOutput(r, 32, &p[10]);
}

void DecodeAddSub(UploadReply r, int n, UploadImage& image) {
    DecodeArithmetic(r, BlockTable::AS, n, image);
}

void DecodeMulDiv(UploadReply r, int n, UploadImage& image) {
    DecodeArithmetic(r, BlockTable::MD, n, image);
}

uint8_t ModeDigit(UploadReply r, int nAt) {
    return uint8_t(0x10 + std::max(HexDigitValue(char(At(r, nAt))), 0));
}

void DecodePid(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::PI, n);
    if (!p)
        return;
    p[1] = ModeDigit(r, 11);
    ReplySignedOperand(r, 12, &p[2]);
    ReplySignedOperand(r, 19, &p[5]);
    for (int k = 0; k < 4; ++k)
        ReplyUnsignedOperand(r, 26 + 6 * k, &p[8 + 3 * k]);
    ReplyOutput(r, 50, &p[20]);
}

void DecodeMux(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::MX, n);
    if (!p)
        return;
    p[1] = ModeDigit(r, 11);
    ReplyContact(r, 12, 12, 13, &p[14]);
    ReplyContact(r, 15, 15, 16, &p[16]);
    for (int k = 0; k < 4; ++k)
        ReplySignedOperand(r, 18 + 7 * k, &p[2 + 3 * k]);
}

void DecodeRamp(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::AR, n);
    if (!p)
        return;
    p[1] = ModeDigit(r, 11);
    ReplyContact(r, 12, 12, 13, &p[23]);
    ReplyContact(r, 15, 15, 16, &p[25]);
    for (int k = 0; k < 3; ++k)
        ReplySignedOperand(r, 18 + 7 * k, &p[2 + 3 * k]);
    for (int k = 0; k < 3; ++k)
        ReplyUnsignedOperand(r, 39 + 6 * k, &p[11 + 3 * k]);
    ReplySignedOperand(r, 57, &p[20]);
    ReplyOutput(r, 64, &p[27]);
}

// A register value of a "PR" reply: flag, sign and five characters, the constant's last five as
// hex digits.
void RegisterValue(UploadReply r, int nAt, uint8_t* pRef) {
    if (At(r, nAt) != '0') {
        StoreOperandRef(OperandDeviceCode12(NameAt(r, nAt + 1)), pRef);
        return;
    }
    pRef[0] = uint8_t(std::max(HexDigitValue(char(At(r, nAt + 2))), 0) + (At(r, nAt + 1) == '-' ? 0x10 : 0));
    pRef[1] = ReplyHex(r, nAt + 3, nAt + 4);
    pRef[2] = ReplyHex(r, nAt + 5, nAt + 6);
}

constexpr int REGISTERS_PER_READ = 16;

void DecodeDataRegisters(UploadReply r, int nOrdinal, UploadImage& image) {
    const int nFirst = 1 + REGISTERS_PER_READ * (nOrdinal - 1);
    for (int k = 0; k < REGISTERS_PER_READ; ++k)
        if (uint8_t* p = Record(image, BlockTable::DR, nFirst + k))
            RegisterValue(r, 13 + 7 * k, &p[1]);
}

void DecodeAnalogOutputs(UploadReply r, int, UploadImage& image) {
    for (int k = 0; k < 4; ++k)
        if (uint8_t* p = Record(image, BlockTable::AQ, 1 + k))
            RegisterValue(r, 13 + 7 * k, &p[1]);
}

constexpr int REGISTER_VALUE_FIRST = 0xD0;
constexpr int REGISTER_VALUE_ENTRY_BASE = 202;  // register r is channel settings entry r - 202

void DecodeRegisterValues(UploadReply r, int nOrdinal, UploadImage& image) {
    const int nFirst = REGISTER_VALUE_FIRST + 4 * (nOrdinal - 1);
    for (int k = 0; k < 4; ++k) {
        const int nAt = 13 + 6 * k;
        int nValue = 0;
        for (int i = 1; i <= 5; ++i) {
            const uint8_t c = At(r, nAt + i);
            nValue = nValue * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
        }
        const int nEntry = nFirst + k - REGISTER_VALUE_ENTRY_BASE;
        if (nEntry >= 0 && nEntry < RUN_CHANNEL_SETTINGS)
            image.m_channelValues[nEntry] = At(r, nAt) == '-' ? -nValue : nValue;
    }
}

void DecodeGlyph(UploadReply r, int nOrdinal, UploadImage& image) {
    if (nOrdinal < 1 || nOrdinal > VIEW_USER_GLYPHS || r.size() < GLYPH_HEX_AT + sizeof(GlyphHexData))
        return;
    image.m_nUserGlyphs = VIEW_USER_GLYPHS;
    GlyphHexData hex;
    std::memcpy(&hex, r.data() + GLYPH_HEX_AT, sizeof hex);
    DecodeGlyphBitmap(hex, image.m_userGlyphs[nOrdinal - 1]);
}

// The settings come back into the entries the write took them from.
void DecodeSystem(UploadReply r, int, UploadImage& image) {
    StoreSystemReply(r, image.m_sysSet);
}

void DecodeSystemM(UploadReply r, int, UploadImage& image) {
    StoreSystemMReply(r, image.m_nDeviceSet);
}

void DecodeSummerTime(UploadReply r, int, UploadImage& image) {
    UploadSummerTime summer;
    if (DecodeSummerTimeReply(r, summer.nMode, summer.rule))
        image.m_summerTime = summer;
}

void DecodeX(UploadReply r, int, UploadImage& image) {
    StoreXReply(r, image.m_sysSet, image.m_nXSettings);
}

void DecodeE(UploadReply r, int, UploadImage& image) {
    image.m_nExpansionsFound = ReplyDigit(r, 8);
}

// ---- the old frame set -----------------------------------------------------------------------

// An old value field at nAt into the bytes pBytes names: a constant's digit pairs at the positions
// given, or the reference the kind letter and the value character two places on make.
void OldValueField(UploadReply r, int nAt, std::initializer_list<int> pairs,
                   std::initializer_list<uint8_t*> bytes) {
    const uint8_t c = At(r, nAt);
    if (c >= '0' && c <= '9') {
        auto pByte = bytes.begin();
        for (const int* pPair = pairs.begin(); pPair != pairs.end() && pByte != bytes.end();
             pPair += 2, ++pByte)
            **pByte = ReplyBcd(r, pPair[0], pPair[1]);
        return;
    }
    const int nKind = c == 'A' ? 0xA : c == 'C' ? 0xC : c == 'V' ? 0xD : 0xB;
    const uint8_t v = At(r, nAt + 2);
    const int nValue = v >= 'A' && v <= 'F' ? v - 'A' + 10 : v - '0';
    for (uint8_t* pByte : bytes)
        *pByte = 0;
    **bytes.begin() = uint8_t(16 * nKind + nValue);
}

// Two reply characters as an old input reference: the no-input mark when both are blanks, else the
// characters themselves, which the conversion afterwards reads.
void OldInputRef(UploadReply r, int a, int b, uint8_t* pRef) {
    if (At(r, a) == ' ' && At(r, b) == ' ') {
        pRef[0] = 'L';
        pRef[1] = 'o';
        return;
    }
    pRef[0] = At(r, a);
    pRef[1] = At(r, b);
}

void DecodeLinesOld(UploadReply reply, int nGroup, UploadImage& image) {
    if (reply.size() < LINE_GROUP_DATA_AT + sizeof(LineGroupDataOld))
        return;
    // The old lines fill the first 200 x 12 bytes; the first group clears them.
    if (nGroup == 1) {
        std::memset(image.m_program.m_lines, ' ', OLD_LINE_GROUP_COUNT * LINE_GROUP_LINES * OLD_LINE_BYTES);
        std::memset(image.m_program.m_links, 0, OLD_LINE_GROUP_COUNT * LINE_GROUP_LINES * OLD_LINE_BYTES);
    }
    LineGroupDataOld data;
    std::memcpy(&data, reply.data() + LINE_GROUP_DATA_AT, sizeof data);
    DecodeLineGroupOld(data, nGroup, image.m_program.m_lines, image.m_program.m_links);
}

void DecodeTimerOld(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::T, n);
    if (!p)
        return;
    // Mode 0 comes as '8', with the time base alone.
    p[1] = At(r, 15) == '8' ? ReplyDigit(r, 13) : ReplyBcd(r, 15, 13);
    OldValueField(r, 16, {17, 18, 19, 20}, {&p[2], &p[3]});
    OldInputRef(r, 10, 12, &p[4]);
}

void DecodeCounterOld(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::C, n);
    if (!p)
        return;
    const int m = ReplyDigit(r, 16);
    p[1] = uint8_t(m * 16);
    if (m < 8) {
        if (m == 7)
            p[1] = uint8_t(p[1] + ReplyDigit(r, 12));
        OldValueField(r, 17, {17, 18, 19, 20, 21, 22}, {&p[2], &p[3], &p[8]});
        OldInputRef(r, 10, 12, &p[4]);
        OldInputRef(r, 13, 15, &p[6]);
    } else if (m == 8) {
        OldValueField(r, 17, {18, 19, 20, 21}, {&p[8], &p[9]});
        OldValueField(r, 22, {22, 23, 24, 25, 26, 27}, {&p[2], &p[3], &p[6]});
        OldValueField(r, 28, {28, 29, 30, 31, 32, 33}, {&p[4], &p[5], &p[7]});
        p[1] = uint8_t(p[1] + ReplyDigit(r, 12));
    }
}

// A mode character's own value times 16: the digit in the high nibble.
uint8_t OldModeByte(UploadReply r, int nAt, uint8_t byModeZero) {
    return At(r, nAt) == byModeZero ? 0 : uint8_t(16 * At(r, nAt));
}

void DecodeCompareOld(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::G, n);
    if (!p)
        return;
    p[1] = OldModeByte(r, 10, '6');
    OldValueField(r, 17, {17, 18, 19, 20}, {&p[2], &p[3]});
    p[6] = At(r, 11);
    p[4] = At(r, 13);
    p[7] = At(r, 14);
    p[5] = At(r, 16);
}

// The reply of mode 3 has room for five digit pairs; where a sixth would be the checksum stands, so
// the end day (byte 7) keeps what the record held.
void DecodeRtcOld(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::R, n);
    if (!p)
        return;
    p[1] = OldModeByte(r, 10, '5');
    if (p[1] == 0x30) {
        for (int k = 0; k < 5; ++k)
            p[2 + k] = ReplyBcd(r, 11 + 2 * k, 12 + 2 * k);
        return;
    }
    p[2] = ReplyDigit(r, 11);
    p[3] = ReplyDigit(r, 12);
    for (int k : {2, 3})
        if (p[k] == 0)
            p[k] = 7;
    for (int k = 0; k < 4; ++k)
        p[4 + k] = ReplyBcd(r, 13 + 2 * k, 14 + 2 * k);
}

void DecodeTextScreenOld(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::H, n);
    if (!p || n >= TEXT_SCREEN_COUNT)
        return;
    p[1] = uint8_t(16 * At(r, 10));
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 12; ++k) {
            const int nAt = 11 + 12 * row + k;
            const uint8_t c = At(r, nAt);
            image.m_textScreens[n].m_text[row][k] = c == 0 && At(r, nAt - 1) != 0xFF ? ' ' : c;
        }
}

void DecodePwmOld(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::P, n);
    if (!p)
        return;
    p[1] = ReplyDigit(r, 19);
    for (int s = 0; s < 8; ++s) {
        const int q = 20 + 10 * s;
        p[5 + 6 * s] = ReplyDigit(r, q);
        p[6 + 6 * s] = ReplyBcd(r, q + 1, q + 2);
        p[7 + 6 * s] = ReplyBcd(r, q + 3, q + 4);
        p[2 + 6 * s] = ReplyDigit(r, q + 5);
        p[3 + 6 * s] = ReplyBcd(r, q + 6, q + 7);
        p[4 + 6 * s] = ReplyBcd(r, q + 8, q + 9);
    }
    OldInputRef(r, 10, 12, &p[50]);
    OldInputRef(r, 13, 15, &p[52]);
    OldInputRef(r, 16, 18, &p[54]);
}

void DecodeLinkOld(UploadReply r, int n, UploadImage& image) {
    uint8_t* p = Record(image, BlockTable::L, n);
    if (!p)
        return;
    p[1] = ReplyBcd(r, 11, 10);
    p[2] = At(r, 12);
    p[3] = At(r, 14);
    p[4] = ReplyBcd(r, 15, 16);
}

void DecodeGlyphOld(UploadReply r, int nOrdinal, UploadImage& image) {
    if (nOrdinal > OLD_USER_GLYPHS)
        return;
    DecodeGlyph(r, nOrdinal, image);
    image.m_nUserGlyphs = OLD_USER_GLYPHS;
}

using enum UploadParam;
using enum UploadWhen;

constexpr UploadSection UPLOAD_SECTIONS[] = {
    {res::IDS_UPLOAD_LINES, "LR", CMD_LR, LINE_GROUP_COUNT, Decimal, Always, DecodeLines},
    {res::IDS_UPLOAD_T, "FRT", CMD_FRT, 31, Hex, Always, DecodeTimer},
    {res::IDS_UPLOAD_C, "FRC", CMD_FRC, 31, Hex, Always, DecodeCounter},
    {res::IDS_UPLOAD_G, "FRG", CMD_FRG, 31, Hex, Always, DecodeCompare},
    {res::IDS_UPLOAD_R, "FRR", CMD_FRR, 31, Hex, Always, DecodeRtc},
    {res::IDS_UPLOAD_H, "FRH", CMD_FRH, 31, Hex, Always, DecodeTextScreen},
    {res::IDS_UPLOAD_ANALOG_IN, "AR", CMD_AR, 8, OneHexDigit, Always, DecodeAnalogInput},
    {res::IDS_UPLOAD_P, "FRP", CMD_FRP, 2, Hex, PwmModel, DecodePwm},
    {res::IDS_UPLOAD_L, "FRL", CMD_FRL, 8, Hex, LinkModel, DecodeLink},
    {res::IDS_UPLOAD_MU, "GRMU", CMD_GRMU, 15, Hex, LinkModel, DecodeMove},
    {res::IDS_UPLOAD_S, "FRS", CMD_FRS, 1, Hex, Always, DecodeShift},
    {res::IDS_UPLOAD_AS, "GRAS", CMD_GR_ASMD, 31, Hex, Always, DecodeAddSub},
    {res::IDS_UPLOAD_MD, "GRMD", CMD_GR_ASMD, 31, Hex, Always, DecodeMulDiv},
    {res::IDS_UPLOAD_PI, "GRPI", CMD_GRPI, 15, Hex, Always, DecodePid},
    {res::IDS_UPLOAD_MX, "GRMX", CMD_GRMX, 15, Hex, Always, DecodeMux},
    {res::IDS_UPLOAD_AR, "GRAR", CMD_GRAR, 15, Hex, Always, DecodeRamp},
    {res::IDS_UPLOAD_DR, "PRDR", CMD_PRDR, 15, RegisterGroup, Always, DecodeDataRegisters},
    {res::IDS_UPLOAD_AQ, "PRAQ", CMD_PRAQ, 1, AnalogOutputs, Always, DecodeAnalogOutputs},
    {res::IDS_UPLOAD_DR_VALUES, "HRDR", CMD_HR_FOUR, 5, RegisterValues, Always, DecodeRegisterValues},
    {res::IDS_UPLOAD_GLYPHS, "UR", CMD_UR, VIEW_USER_GLYPHS, Glyph, Always, DecodeGlyph},
    {0, "SR", CMD_SR, 1, None, Always, DecodeSystem},
    {0, "SRM", CMD_SRM, 1, None, Always, DecodeSystemM},
    {0, "SRN", CMD_SRN, 1, None, Always, DecodeSummerTime},
    {0, "XR", CMD_XR, 1, None, Always, DecodeX},
    {0, "ER", CMD_ER, 1, None, Always, DecodeE},
};

// The sections of an old relay: its 200 lines, 15 blocks a family, one P block and 40 glyphs.
constexpr UploadSection OLD_UPLOAD_SECTIONS[] = {
    {res::IDS_UPLOAD_LINES, "LR", CMD_LR_OLD, OLD_LINE_GROUP_COUNT, Decimal, Always, DecodeLinesOld},
    {res::IDS_UPLOAD_T, "FRT", CMD_FRT_OLD, 15, Hex, Always, DecodeTimerOld},
    {res::IDS_UPLOAD_C, "FRC", CMD_FRC_OLD, 15, Hex, Always, DecodeCounterOld},
    {res::IDS_UPLOAD_G, "FRG", CMD_FRG_OLD, 15, Hex, Always, DecodeCompareOld},
    {res::IDS_UPLOAD_R, "FRR", CMD_FRR_OLD, 15, Hex, Always, DecodeRtcOld},
    {res::IDS_UPLOAD_H, "FRH", CMD_FRH_OLD, 15, Hex, Always, DecodeTextScreenOld},
    {res::IDS_UPLOAD_ANALOG_IN, "AR", CMD_AR_OLD, 8, OneHexDigit, Always, DecodeAnalogInput},
    {res::IDS_UPLOAD_P, "FRP", CMD_FRP_OLD, 1, Hex, PwmModel, DecodePwmOld},
    {res::IDS_UPLOAD_L, "FRL", CMD_FRL_OLD, 8, Hex, LinkModel, DecodeLinkOld},
    {res::IDS_UPLOAD_GLYPHS, "UR", CMD_UR, OLD_USER_GLYPHS, Glyph, Always, DecodeGlyphOld},
    {0, "SR", CMD_SR, 1, None, Always, DecodeSystem},
    {0, "XR", CMD_XR, 1, None, Always, DecodeX},
};

}  // namespace

void StoreAnalogInputReply(UploadReply r, uint8_t* p) {
    p[1] = ReplyDigit(r, 7);
    p[2] = ReplyBcd(r, 8, 9);
    p[3] = AnalogOffsetSignByte(At(r, 10));
    p[4] = ReplyBcd(r, 11, 12);
}

uint8_t ReplyBcd(UploadReply reply, int nHigh, int nLow) {
    return uint8_t(16 * (At(reply, nHigh) + 13) + At(reply, nLow));
}

uint8_t ReplyHex(UploadReply reply, int nHigh, int nLow) {
    return uint8_t(16 * HexDigitValue(char(At(reply, nHigh))) + HexDigitValue(char(At(reply, nLow))));
}

uint8_t ReplyDigit(UploadReply reply, int nAt) {
    return uint8_t(At(reply, nAt) - '0');
}

void ReplyContact(UploadReply reply, int nAt, int nBlank1, int nBlank2, uint8_t* pRef) {
    if (At(reply, nBlank1) == ' ' && At(reply, nBlank2) == ' ') {
        pRef[0] = 'L';
        pRef[1] = 'o';
        return;
    }
    pRef[0] = At(reply, nAt);
    pRef[1] = ReplyHex(reply, nAt + 1, nAt + 2);
}

void ReplySignedOperand(UploadReply reply, int nAt, uint8_t* pRef) {
    if (At(reply, nAt) != '0') {
        StoreOperandRef(OperandDeviceCode12(NameAt(reply, nAt + 1)), pRef);
        return;
    }
    // High nibble 1 marks a negative constant.
    pRef[0] = uint8_t(At(reply, nAt + 2) - (At(reply, nAt + 1) == '-' ? 0x20 : '0'));
    pRef[1] = ReplyBcd(reply, nAt + 3, nAt + 4);
    pRef[2] = ReplyBcd(reply, nAt + 5, nAt + 6);
}

void ReplyUnsignedOperand(UploadReply reply, int nAt, uint8_t* pRef) {
    if (At(reply, nAt) != '0') {
        StoreOperandRef(OperandDeviceCode12(NameAt(reply, nAt + 1)), pRef);
        return;
    }
    pRef[0] = ReplyDigit(reply, nAt + 1);
    pRef[1] = ReplyBcd(reply, nAt + 2, nAt + 3);
    pRef[2] = ReplyBcd(reply, nAt + 4, nAt + 5);
}

void ReplyOutput(UploadReply reply, int nAt, uint8_t* pField) {
    const uint8_t c = At(reply, nAt);
    if (c != 'M' && c != 'N') {
        pField[0] = pField[1] = 0;
        return;
    }
    pField[0] = c == 'M' ? 1 : 2;
    pField[1] = ReplyHex(reply, nAt + 1, nAt + 2);
}

std::span<const UploadSection> UploadSections() {
    return UPLOAD_SECTIONS;
}

std::span<const UploadSection> OldUploadSections() {
    return OLD_UPLOAD_SECTIONS;
}

int AnalogInputCount(const char* szFirmware) {
    return szFirmware && std::strtod(szFirmware, nullptr) > 1.6 + 0.0005 ? 8 : 4;
}

void ClearMissingAnalogInputs(UploadImage& image) {
    for (int c = 5; c <= 8; ++c)
        if (uint8_t* p = Record(image, BlockTable::A, c)) {
            p[1] = 0;
            p[2] = 0x10;
            p[3] = 0;
            p[4] = 0;
        }
}

int BuildUploadRequest(const UploadSection& section, int nOrdinal, std::span<uint8_t> frame) {
    const int nLen = RequestLength(section.nShape);
    if (frame.size() < size_t(nLen) || nLen < FRAME_HEAD_BYTES + FRAME_TAIL_BYTES)
        return 0;
    char szParams[24] = {};
    const char* szRest = section.szCommand + 2;
    switch (section.param) {
        case Decimal:
            std::snprintf(szParams, sizeof szParams, "%s%02d", szRest, nOrdinal % 100);
            break;
        case Hex:
            std::snprintf(szParams, sizeof szParams, "%s%02X", szRest, nOrdinal & 0xFF);
            break;
        case OneHexDigit:
            std::snprintf(szParams, sizeof szParams, "%s%X", szRest, nOrdinal & 0xF);
            break;
        case RegisterGroup:
            std::snprintf(szParams, sizeof szParams, "%s%02X10", szRest, (1 + 16 * (nOrdinal - 1)) & 0xFF);
            break;
        case AnalogOutputs:
            std::snprintf(szParams, sizeof szParams, "%s0104", szRest);
            break;
        case RegisterValues:
            std::snprintf(szParams, sizeof szParams, "%s%02X04", szRest,
                          (REGISTER_VALUE_FIRST + 4 * (nOrdinal - 1)) & 0xFF);
            break;
        case Glyph:
            std::snprintf(szParams, sizeof szParams, "%s%02X", szRest, (nOrdinal - 1 + 5) & 0xFF);
            break;
        case None:
            std::snprintf(szParams, sizeof szParams, "%s", szRest);
            break;
    }
    CCommProtocol::WriteRequestHead(frame, {section.szCommand[0], section.szCommand[1], 0});
    const size_t nParams =
        std::min(std::strlen(szParams), size_t(nLen - FRAME_HEAD_BYTES - FRAME_TAIL_BYTES));
    std::memcpy(frame.data() + FRAME_PARAM_START, szParams, nParams);
    CCommProtocol::AddChecksum(frame, nLen);
    return nLen;
}

void TakeUploadImage(const ProgramData& program, UploadImage& image) {
    image.m_program = program.m_program;
    std::memcpy(image.m_textScreens, program.m_textScreens, sizeof image.m_textScreens);
    std::memcpy(image.m_userGlyphs, program.m_userGlyphs, sizeof image.m_userGlyphs);
    image.m_nUserGlyphs = program.m_nUserGlyphs;
    for (int k = 0; k < RUN_CHANNEL_SETTINGS; ++k)
        image.m_channelValues[k] = ChannelSetting(program.m_runState, k).m_nValue;
    std::copy(std::begin(program.m_sysSet), std::end(program.m_sysSet), image.m_sysSet);
    std::copy(std::begin(program.m_nDeviceSet), std::end(program.m_nDeviceSet), image.m_nDeviceSet);
    image.m_nXSettings = program.m_nXSettings;
    image.m_nExpansionsFound = program.m_nExpansionsFound;
    image.m_summerTime.reset();
}

void StoreUploadImage(const UploadImage& image, ProgramData& program) {
    // The display rows are the program's own: the upload leaves them as they are.
    std::memcpy(program.m_lines, image.m_program.m_lines, sizeof program.m_lines);
    std::memcpy(program.m_links, image.m_program.m_links, sizeof program.m_links);
    program.m_blockTables = image.m_program.m_blockTables;
    std::memcpy(program.m_textScreens, image.m_textScreens, sizeof program.m_textScreens);
    std::memcpy(program.m_userGlyphs, image.m_userGlyphs, sizeof program.m_userGlyphs);
    program.m_nUserGlyphs = image.m_nUserGlyphs;
    for (int k = 0; k < RUN_CHANNEL_SETTINGS; ++k)
        ChannelSetting(program.m_runState, k).m_nValue = image.m_channelValues[k];
    std::copy(std::begin(image.m_sysSet), std::end(image.m_sysSet), program.m_sysSet);
    std::copy(std::begin(image.m_nDeviceSet), std::end(image.m_nDeviceSet), program.m_nDeviceSet);
    program.m_nXSettings = image.m_nXSettings;
    program.m_nExpansionsFound = image.m_nExpansionsFound;
}
