// Comments, data registers and text screens: what a data-register cell accepts, stores and shows.
#include "model/register_cell_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "model/shared_codes.h"

namespace {

// What the value cell of one operand kind accepts: its characters and its highest value. A constant's
// range is decided by the signed-values setting instead.
struct RegisterKindRule {
    const char* pszAccepted;
    int nMax;
    const char* pszLetters;  // as the operand text shows them, two characters
    const char* pszRange;
};

constexpr const char* HEX_CHARS = "0123456789ABCDEFabcdef";

// Indexed by the kind nibble of a record, so a row's position is its meaning. The empty character
// sets of 14 and 15 are what make those kinds refuse all typing.
constexpr std::array<RegisterKindRule, 16> REGISTER_KIND_RULES = {{
    {"0123456789", 65535, " N", ""},  // 0, 1: the constants (see ConstantRule)
    {"0123456789", 65535, " N", ""},
    {"012345678", 8, " V", "01~08"},
    {"012345678", 8, " A", "01~08"},
    {HEX_CHARS, 0x1F, " T", "01~1F"},
    {HEX_CHARS, 0x1F, " C", "01~1F"},
    {"01234", 4, "AT", "01~04"},
    {"01234", 4, "AQ", "01~04"},
    {HEX_CHARS, 0xF0, "DR", "01~F0"},
    {HEX_CHARS, 0x1F, "AS", "01~1F"},
    {HEX_CHARS, 0x1F, "MD", "01~1F"},
    {HEX_CHARS, 0x0F, "PI", "01~0F"},
    {HEX_CHARS, 0x0F, "MX", "01~0F"},
    {HEX_CHARS, 0x0F, "AR", "01~0F"},
    {"", 0, " N", ""},  // 14, 15: no kind
    {"", 0, " N", ""},
}};

// Indexed by list item, not by kind: both constant kinds share item 0, so each reference sits one
// place lower than its row in REGISTER_KIND_RULES.
constexpr std::array<const char*, REGISTER_KIND_ITEMS> REGISTER_KIND_ITEM_NAMES = {
    "N", "V", "A", "T", "C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};

bool IsIn(const char* pszSet, char ch) {
    for (; *pszSet; ++pszSet)
        if (*pszSet == ch)
            return true;
    return false;
}

int DecimalDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// The text with its selection replaced by ch, or ch inserted at the caret.
std::string Prospective(const std::string& strText, long nSelFrom, long nSelTo, char ch) {
    const size_t nLength = strText.size();
    // Ordering the two ends allows a selection made backwards, and clamping them to the text keeps
    // substr from throwing. In "123" with 1 to 2 selected, typing 9 gives "193".
    const size_t nFrom = size_t(std::clamp(std::min(nSelFrom, nSelTo), 0L, long(nLength)));
    const size_t nTo = size_t(std::clamp(std::max(nSelFrom, nSelTo), 0L, long(nLength)));
    return strText.substr(0, nFrom) + ch + strText.substr(nTo);
}

bool AcceptConstant(bool bSigned, const std::string& strNew) {
    const bool bNegative = !strNew.empty() && strNew[0] == '-';
    const std::string strDigits = bNegative ? strNew.substr(1) : strNew;
    // The limit of five digits also keeps the sum below at 99999 or less, well inside a long.
    if (strDigits.size() > 5 || strDigits.find_first_not_of("0123456789") != std::string::npos)
        return false;  // one sign, and only in front
    long nValue = 0;
    for (char c : strDigits)
        nValue = 10 * nValue + DecimalDigit(c);
    if (bNegative)
        nValue = -nValue;
    // In signed mode "-32768" passes and "32768" does not, so the sign has to be applied before
    // this comparison.
    return bSigned ? nValue >= -32768 && nValue <= 32767 : nValue <= 65535;
}

}  // namespace

int RegisterTextLimit(int nKind, bool bSigned) {
    return IsConstantKind(nKind) ? (bSigned ? 6 : 5) : 2;
}

bool AcceptRegisterChar(int nKind, bool bSigned, const std::string& strText, long nSelFrom, long nSelTo,
                        char ch) {
    if (nKind < 0 || nKind > 15 || ch == '\0')
        return false;
    const bool bConstant = IsConstantKind(nKind);
    const char* pszAccepted =
        bConstant && bSigned ? "-0123456789" : REGISTER_KIND_RULES[size_t(nKind)].pszAccepted;
    if (!IsIn(pszAccepted, ch))
        return false;
    // The smaller end of the selection is where the character lands, so a sign may still replace a
    // selection that begins at the front.
    if (ch == '-' && std::min(nSelFrom, nSelTo) > 0)
        return false;  // the sign stands only in front
    const std::string strNew =
        strText.empty() ? std::string(1, ch) : Prospective(strText, nSelFrom, nSelTo, ch);
    // The length is judged after the replacement, so a full cell still takes a character typed
    // over a selection.
    if (int(strNew.size()) > RegisterTextLimit(nKind, bSigned))
        return false;
    if (bConstant) {
        if (ch == '-')  // the sign alone is no value yet, but a second one is never accepted
            return strNew.find('-', 1) == std::string::npos;
        return AcceptConstant(bSigned, strNew);
    }
    // A single digit is read as the low one, so "F" counts as 0F. For DR, "F0" is 240 and passes,
    // while "F1" is 241 and is refused.
    const std::string strPadded = std::string(strNew.size() < 2 ? 2 - strNew.size() : 0, '0') + strNew;
    const int nValue = HexNumberValue(strPadded[0], strPadded[1]);
    // 00 is let through, as it may be a step on the way to 01; StoreRegisterText turns it into 1
    // if it stays.
    return nValue >= 0 && nValue <= REGISTER_KIND_RULES[size_t(nKind)].nMax;
}

void StoreRegisterText(uint8_t* pRecord, const std::string& strText) {
    // Later code reads the first character and pads from it, so an empty text has to become "0"
    // beforehand.
    const std::string strValue = strText.empty() ? "0" : strText;
    // The kind already in the record decides how the text is read, so SetRegisterKind has to run
    // before this when the kind changes. For a reference only byte 2 is written.
    if (!IsConstantKind(RegisterKindOf(pRecord))) {
        const std::string strPadded =
            std::string(strValue.size() < 2 ? 2 - strValue.size() : 0, '0') + strValue;
        const int nHigh = HexDigitValue(strPadded[0]);
        const int nLow = HexDigitValue(strPadded[1]);
        // Raising a negative digit result to 0 keeps a stray character from disturbing the other
        // digit.
        const int nNumber = 16 * std::max(nHigh, 0) + std::max(nLow, 0);
        pRecord[2] = uint8_t(nNumber == 0 ? 1 : nNumber);  // no element 00: the first one stands for it
        return;
    }
    const bool bNegative = strValue[0] == '-';
    std::string strDigits = bNegative ? strValue.substr(1) : strValue;
    // Padding guarantees the five characters the loop reads; characters after the fifth are
    // ignored.
    if (strDigits.size() < 5)
        strDigits.insert(0, 5 - strDigits.size(), '0');
    int d[5];
    for (int i = 0; i < 5; ++i)
        d[i] = DecimalDigit(strDigits[size_t(i)]);
    // The sign is the kind nibble itself, so storing a constant can move the record between kinds
    // 0 and 1. "-250" is padded to 00250 and stored as 10 02 50.
    pRecord[1] = uint8_t((bNegative ? 0x10 : 0x00) | d[0]);
    pRecord[2] = uint8_t(d[1] << 4 | d[2]);
    pRecord[3] = uint8_t(d[3] << 4 | d[4]);
}

std::string FormatOperand(const uint8_t* pRecord) {
    char sz[16];
    const int nKind = RegisterKindOf(pRecord);
    // Hex formats print packed BCD as its decimal digits. The mask drops the kind nibble, so 10 12
    // 34 prints 01234 behind the sign.
    if (nKind == 0)
        std::snprintf(sz, sizeof sz, " N%.1X%.2X%.2X", pRecord[1] & 0x0F, pRecord[2], pRecord[3]);
    else if (nKind == 1)
        std::snprintf(sz, sizeof sz, " N-%.1X%.2X%.2X", pRecord[1] & 0x0F, pRecord[2], pRecord[3]);
    else if (nKind >= 14)
        std::snprintf(sz, sizeof sz, " N00000");
    else
        std::snprintf(sz, sizeof sz, "%s%.2X", REGISTER_KIND_RULES[size_t(nKind)].pszLetters, pRecord[2]);
    std::string strText = sz;
    // A one-letter kind shows its letter first and the blank behind it.
    if (strText[0] == ' ')
        std::swap(strText[0], strText[1]);
    return strText;
}

std::string OperandKindText(const uint8_t* pRecord) {
    return FormatOperand(pRecord).substr(0, 2);
}

std::string OperandValueText(const uint8_t* pRecord) {
    return FormatOperand(pRecord).substr(2);
}

std::string RegisterRangeText(int nKind, bool bSigned) {
    if (nKind < 0 || nKind > 15)
        return std::string();
    if (IsConstantKind(nKind))
        return bSigned ? "-32768~32767" : "0~65535";
    return REGISTER_KIND_RULES[size_t(nKind)].pszRange;
}

const char* RegisterKindItemName(int nItem) {
    return nItem >= 0 && nItem < REGISTER_KIND_ITEMS ? REGISTER_KIND_ITEM_NAMES[size_t(nItem)] : "";
}

int RegisterKindItemOf(const uint8_t* pRecord) {
    const int nKind = RegisterKindOf(pRecord);
    // Kinds 14 and 15 give items 13 and 14, past the end of the list, and RegisterKindItemName
    // answers those with an empty text.
    return IsConstantKind(nKind) ? 0 : nKind - 1;
}

void SetRegisterKind(uint8_t* pRecord, int nItem) {
    if (nItem < 0 || nItem >= REGISTER_KIND_ITEMS)
        return;
    // Item 7 (DR) becomes kind 8 and is stored as 0x80. The low nibble is cleared too, since for a
    // constant it holds the first digit.
    pRecord[1] = nItem == 0 ? 0 : uint8_t((nItem + 1) << 4);
    pRecord[2] = nItem == 0 ? 0 : 1;
    pRecord[3] = 0;
}
