// Application core: the display text of a block parameter's three-byte value field.
// One formatter for the screen, the printer and the front panel, so the three never disagree.
#include "model/param_ref.h"

#include <cstdio>
#include <string_view>

#include "model/shared_codes.h"

namespace {

// The two-letter kinds, by ValueSource sub-code 1..8 and by OperandKind okAT..okAR alike.
constexpr std::string_view TWO_LETTER_KINDS[] = {"AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};

// The one-letter families of a ValueSource first byte from 0xA1 on: each runs from 0x?1 to the next
// 0x?0 and is named by the low nibble, so 0xB0 still reads as A00.
struct ValueRange {
    uint8_t byFirst;
    uint8_t byLast;
    const char* pszFormat;
};

constexpr ValueRange VALUE_RANGES[] = {
    {0xA1, 0xB0, "A%.2X"}, {0xB1, 0xC0, "T%.2X"}, {0xC1, 0xD0, "C%.2X"},
    {0xD1, 0xDF, "V%.2X"}, {0xE0, 0xEF, "T1%X"},  {0xF0, 0xFF, "C1%X"},
};

// The one-letter references of an OperandRef, OperandKind okV..okC.
constexpr std::string_view ONE_LETTER_KINDS[] = {" V", " A", " T", " C"};

std::string Printf(const char* pszFormat, int nValue) {
    char sz[32];
    std::snprintf(sz, sizeof sz, pszFormat, nValue);
    return sz;
}

std::string Hex2(uint8_t by) {
    return Printf("%.2X", by);
}

// A constant of nWidth digits: width 4 takes the first two bytes, widths 5 and 6 all three.
std::string Constant(int nFour, int nSix, int nWidth) {
    switch (nWidth) {
        case 4:
            return Printf("%.4d", nFour);
        case 5:
            return Printf("%.5d", nSix);
        case 6:
            return Printf("%.6d", nSix);
        default:
            return {};
    }
}

std::string ValueSourceText(uint8_t b0, uint8_t b1, uint8_t b2, int nWidth) {
    if (b0 < VS_CONSTANT_END)
        return Constant(100 * BcdToInt(b0) + BcdToInt(b1),
                        10000 * BcdToInt(b0) + 100 * BcdToInt(b1) + BcdToInt(b2), nWidth);
    if (b0 == VS_TWO_LETTER)
        return b1 >= VS_SUB_AT && b1 <= VS_SUB_AR ? std::string(TWO_LETTER_KINDS[b1 - VS_SUB_AT]) + Hex2(b2)
                                                  : std::string();
    for (const ValueRange& range : VALUE_RANGES)
        if (b0 >= range.byFirst && b0 <= range.byLast)
            return Printf(range.pszFormat, b0 & 0x0F);
    return {};
}

// The widths 4 and 6 are table columns: a reference is set off by a blank and the column kept full.
void FillToWidth(std::string& str, int nWidth) {
    if (nWidth == 4) {
        if (str.empty())
            str = "0000";
        else if (str.size() <= 3 && str.front() != ' ')
            str.insert(0, 1, ' ');
        if (str.size() < 4)
            str.resize(4, ' ');
    } else if (nWidth == 6) {
        if (str.empty())
            str = "000000";
        else if (str.size() == 3)
            str.insert(0, 1, ' ');
        if (str.size() < 6)
            str.resize(6, ' ');
    }
}

std::string OperandRefText(uint8_t b0, uint8_t b1, uint8_t b2, int nWidth) {
    const int nKind = b0 >> 4;
    if (nKind == okPositive)
        return Constant(100 * BcdToInt(b0) + BcdToInt(b1),
                        10000 * BcdToInt(b0) + 100 * BcdToInt(b1) + BcdToInt(b2), nWidth);
    if (nKind == okNegative) {
        const int nDigit = b0 & 0x0F;
        return Constant(-(100 * nDigit + BcdToInt(b1)), -(10000 * nDigit + 100 * BcdToInt(b1) + BcdToInt(b2)),
                        nWidth);
    }
    if (nKind >= okV && nKind <= okC)
        return std::string(ONE_LETTER_KINDS[nKind - okV]) + Hex2(b1);
    if (nKind >= okAT && nKind <= okAR)
        return std::string(TWO_LETTER_KINDS[nKind - okAT]) + Hex2(b1);
    return {};
}

}  // namespace

std::string FormatParamRef(const uint8_t* pBytes, int nWidth, int nEncoding) {
    const uint8_t b0 = pBytes[0], b1 = pBytes[1], b2 = pBytes[2];
    if (nEncoding == OPERAND_ENCODING_VALUE_SOURCE) {
        std::string str = ValueSourceText(b0, b1, b2, nWidth);
        FillToWidth(str, nWidth);
        return str;
    }
    if (nEncoding == OPERAND_ENCODING_OPERAND_REF)
        return OperandRefText(b0, b1, b2, nWidth);
    return {};
}
