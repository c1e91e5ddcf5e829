// Program model: the set-value text of a text screen's block field.
#include "model/screen_set_value.h"

#include <cctype>
#include <cstdio>

#include "model/param_ref.h"
#include "model/shared_codes.h"

namespace {

// Index 0 is Sunday, so the order must match the weekday numbers stored in the clock records.
constexpr const char* WEEKDAY_NAMES[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
constexpr int COUNTER_MODE_WINDOW = 8;
constexpr uint8_t G_REF_FIRST = 0xF2;  // G inputs name a reference kind 2..13 as 0xF0 + kind
constexpr uint8_t G_REF_LAST = 0xFD;

// Printing a packed BCD byte in hex gives its two decimal digits unchanged: 0x45 becomes "45".
std::string Hex2(uint8_t by) {
    char sz[4];
    std::snprintf(sz, sizeof sz, "%.2X", unsigned(by));
    return sz;
}

// The remainder keeps the index inside the seven names whatever the byte holds: 0x06 gives "SA",
// 0x07 wraps to "SU", and 0xFF, which converts to 165, gives "TH".
std::string Weekday(uint8_t by) {
    return WEEKDAY_NAMES[BcdToInt(by) % 7];
}

// A ValueSource of nDigits (4 or 6): the constant's digits, or its reference filled to the width. A
// reference that names nothing stays empty, where the tables' columns would show zeros.
std::string ValueSourceText(uint8_t b0, uint8_t b1, uint8_t b2, int nDigits) {
    const uint8_t bytes[3] = {b0, b1, b2};
    // Constants skip this probe, since a first byte below 0xA0 already holds BCD digits; for the
    // others an empty result means that there is no element to show.
    if (b0 >= VS_CONSTANT_END && FormatParamRef(bytes, 5, OPERAND_ENCODING_VALUE_SOURCE).empty())
        return {};
    return FormatParamRef(bytes, nDigits, OPERAND_ENCODING_VALUE_SOURCE);
}

// Only lengthens: a text already at or over the width comes back uncut.
std::string Pad(std::string str, size_t nWidth) {
    if (str.size() < nWidth)
        str.resize(nWidth, ' ');
    return str;
}

std::string CounterText(const BlockParamTables& tables, const uint8_t* rec, int n, int nSub) {
    const int nMode = rec[1] >> 4;
    // Below mode 8 a counter has a single preset, so nSub is ignored, and its third byte is at 8.
    // In mode 8 bytes 8 and 9 belong to sub 1 instead, so the mode must be tested before the bytes
    // are read.
    if (nMode < COUNTER_MODE_WINDOW)
        return ValueSourceText(rec[2], rec[3], rec[8], 6);
    if (nMode > COUNTER_MODE_WINDOW)
        return {};
    switch (nSub) {
        case 1:
            // The third byte of this value lies outside the record, in an area of the C table with
            // one byte per block, indexed by the block number.
            return ValueSourceText(rec[8], rec[9], tables.Area(BlockTable::C)[BLOCK_C_EXTRA_OFFSET + n], 4);
        case 2:
            return ValueSourceText(rec[2], rec[3], rec[6], 6);
        case 3:
            return ValueSourceText(rec[4], rec[5], rec[7], 6);
        default:
            return {};
    }
}

// The kind byte does double duty: below 0xA0 it is the upper digit pair of a constant, so 0x12 and
// 0x34 give "1234"; from 0xF2 to 0xFD its low nibble is the reference kind, so 0xF6 and 0x01 give
// "AT01". Other kind bytes give an empty text.
std::string CompareInputText(uint8_t byKind, uint8_t byNumber) {
    if (byKind < VS_CONSTANT_END)
        return Hex2(byKind) + Hex2(byNumber);
    if (byKind >= G_REF_FIRST && byKind <= G_REF_LAST)
        return BlockTypeText(byKind - 0xF0) + Hex2(byNumber);
    return {};
}

std::string CompareText(const uint8_t* rec, int nSub) {
    switch (nSub) {
        case 1:
            return CompareInputText(rec[6], rec[4]);
        case 2:
            return CompareInputText(rec[7], rec[5]);
        case 3:
            return ValueSourceText(rec[2], rec[3], rec[8], 4);
        default:
            return {};
    }
}

// An OperandRef's reference name, or empty for a constant.
std::string OperandRefName(const uint8_t* pRef) {
    const int nKind = pRef[0] >> 4;
    if (nKind == okPositive || nKind == okNegative)
        return {};
    return FormatParamRef(pRef, 5, OPERAND_ENCODING_OPERAND_REF);
}

// Returns the magnitude only; the sign is in the high nibble, which is masked off here. Bytes 0x11
// 0x23 0x45 give 1 * 10000 + 23 * 100 + 45 = 12345.
int OperandConstant(const uint8_t* pRef) {
    return (pRef[0] & 0x0F) * 10000 + BcdToInt(pRef[1]) * 100 + BcdToInt(pRef[2]);
}

std::string DataRegText(const uint8_t* rec) {
    const uint8_t* pRef = rec + 1;
    const int nKind = pRef[0] >> 4;
    if (nKind > okNegative)
        return Pad(OperandRefName(pRef), 6);
    char sz[16];
    // The sign takes a column of its own, blank when positive, so constants fill the same six
    // characters as padded references.
    std::snprintf(sz, sizeof sz, nKind == okNegative ? "-%.5d" : " %.5d", OperandConstant(pRef));
    return sz;
}

std::string AqText(const RunState& run, const uint8_t* rec, int n) {
    const int nMode = AqOutputMode(run, n);
    const uint8_t* pRef = rec + 1;
    std::string str;
    if ((pRef[0] >> 4) > okNegative) {
        str = Pad(OperandRefName(pRef), 4);
    } else {
        char sz[16];
        // A stored 500 shows as "2000" in a current range and "0500" otherwise. At least four
        // digits are printed, so the four-character copy below stays within the text.
        std::snprintf(sz, sizeof sz, "%.4d", OperandConstant(pRef) * (IsCurrentRange(nMode) ? 4 : 1));
        str.assign(sz, 4);
    }
    // The blank after V makes both units two characters wide.
    return str + (IsCurrentRange(nMode) ? "mA" : "V ");
}

std::string ClockText(const uint8_t* rec) {
    switch (rec[1] >> 4) {
        case 1:
        case 2:
            return Weekday(rec[2]) + Weekday(rec[3]) + Hex2(rec[4]) + Hex2(rec[5]) + Hex2(rec[6]) +
                   Hex2(rec[7]);
        case 3:
            return Hex2(rec[2]) + Hex2(rec[3]) + Hex2(rec[4]) + Hex2(rec[5]) + Hex2(rec[6]) + Hex2(rec[7]);
        case 4:
            // Mode 4 has one weekday and three digit pairs, and passes over bytes 2 and 6 of the
            // record.
            return Weekday(rec[3]) + Hex2(rec[4]) + Hex2(rec[5]) + Hex2(rec[7]);
        default:
            return {};
    }
}

}  // namespace

int AqOutputMode(const RunState& run, int n) {
    // Channels count from 1 here but from 0 in AqMode; the range test comes first so that no other
    // number reaches it.
    return n >= 1 && n <= RUN_ANALOG_CHANNELS ? AqMode(run, n - 1) : 0;
}

bool IsReferenceText(const std::string& strText) {
    // Only the first character counts, so the leading blank of " T05" already marks a reference,
    // while an empty text is none. The cast is needed because isdigit is undefined for negative
    // char values.
    return !strText.empty() && !std::isdigit(static_cast<unsigned char>(strText[0]));
}

// Picks the table by the kind letter and hands the record to that kind's formatter. A null record
// or an unlisted letter ends at the final empty return.
std::string ScreenSetValueText(const BlockParamTables& tables, const RunState& run, char cKind, int n,
                               int nSub) {
    switch (cKind) {
        case 'T':
            if (const uint8_t* rec = tables.Record(BlockTable::T, n))
                return ValueSourceText(rec[2], rec[3], rec[6], 4);
            break;
        case 'C':
            if (const uint8_t* rec = tables.Record(BlockTable::C, n))
                return CounterText(tables, rec, n, nSub);
            break;
        case 'G':
            if (const uint8_t* rec = tables.Record(BlockTable::G, n))
                return CompareText(rec, nSub);
            break;
        case 'D':
            if (const uint8_t* rec = tables.Record(BlockTable::DR, n))
                return DataRegText(rec);
            break;
        case 'O':
            if (const uint8_t* rec = tables.Record(BlockTable::AQ, n))
                return AqText(run, rec, n);
            break;
        case 'R':
            if (const uint8_t* rec = tables.Record(BlockTable::R, n))
                return ClockText(rec);
            break;
        default:
            break;
    }
    return {};
}
