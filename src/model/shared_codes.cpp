// Application core: hex digits, packed BCD, operand names and the device's operand codes.
// The name builders and the name readers share one table per encoding, so they cannot drift apart.
#include "model/shared_codes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// The one-letter families of a ValueSource first byte, by its high nibble. Families whose number
// starts at 0 leave low nibble 0 unused: 0xA0 is the two-letter marker, 0xB0, 0xC0, 0xD0 name nothing.
struct ValueFamily {
    uint8_t byHigh;
    char cLetter;
    int nBase;  // element number of low nibble 0
    ElementKind kind;
};

constexpr ValueFamily VALUE_FAMILIES[] = {
    {0xA, 'A', 0, ekA}, {0xB, 'T', 0, ekTimer},  {0xC, 'C', 0, ekCounter},
    {0xD, 'V', 0, ekV}, {0xE, 'T', 16, ekTimer}, {0xF, 'C', 16, ekCounter},
};

// The reference kinds of an OperandRef, in the order names are matched: the two-letter kinds first, so
// "AT01" is never read as the analog input A with the digits "T0".
struct OperandKindInfo {
    OperandKind kind;
    std::string_view letters;
    const char* pszTypeText;  // the two-character text of BlockTypeText
    ElementKind elementKind;
    uint8_t bySubCode;  // the ValueSource sub-code of a two-letter kind, 0 for one-letter kinds
};

constexpr OperandKindInfo OPERAND_KINDS[] = {
    {okAT, "AT", "AT", ekAT, VS_SUB_AT},
    {okAQ, "AQ", "AQ", ekAQ, VS_SUB_AQ},
    {okDR, "DR", "DR", ekDR, VS_SUB_DR},
    {okAS, "AS", "AS", ekAS, VS_SUB_AS},
    {okMD, "MD", "MD", ekMD, VS_SUB_MD},
    {okPI, "PI", "PI", ekPI, VS_SUB_PI},
    {okMX, "MX", "MX", ekMX, VS_SUB_MX},
    {okAR, "AR", "AR", ekAR, VS_SUB_AR},
    {okV, "V", " V", ekV, 0},
    {okA, "A", " A", ekA, 0},
    {okT, "T", " T", ekTimer, 0},
    {okC, "C", " C", ekCounter, 0},
};

const OperandKindInfo* OperandKindOf(int nKind) {
    const auto it = std::find_if(std::begin(OPERAND_KINDS), std::end(OPERAND_KINDS),
                                 [nKind](const OperandKindInfo& info) { return info.kind == nKind; });
    return it == std::end(OPERAND_KINDS) ? nullptr : it;
}

const OperandKindInfo* OperandKindOfSubCode(uint8_t bySubCode) {
    const auto it =
        std::find_if(std::begin(OPERAND_KINDS), std::end(OPERAND_KINDS),
                     [bySubCode](const OperandKindInfo& info) { return info.bySubCode == bySubCode; });
    return bySubCode == 0 || it == std::end(OPERAND_KINDS) ? nullptr : it;
}

// The family of a ValueSource first byte, with the element number it names; none for constants, the
// two-letter marker and the three bytes that name nothing.
struct FamilyNumber {
    const ValueFamily* pFamily;
    int nNumber;
};

std::optional<FamilyNumber> ValueFamilyOf(uint8_t b0) {
    const int nLow = b0 & 0x0F;
    for (const ValueFamily& family : VALUE_FAMILIES)
        if (family.byHigh == b0 >> 4 && (family.nBase != 0 || nLow != 0))
            return FamilyNumber{&family, family.nBase + nLow};
    return std::nullopt;
}

void AppendHex2(std::string& str, uint8_t byValue) {
    str += HexDigit(byValue >> 4);
    str += HexDigit(byValue & 0x0F);
}

// An operand name split into its kind and number.
struct ParsedName {
    const OperandKindInfo* pKind;
    int nNumber;
};

// Reads the kind letters and the two hex digits after them. A malformed name gives none rather than
// a code made of -1 digits, which would name some other element.
std::optional<ParsedName> ParseOperandName(std::string_view strName, bool bSkipBlank) {
    if (bSkipBlank && !strName.empty() && strName.front() == ' ')
        strName.remove_prefix(1);
    for (const OperandKindInfo& info : OPERAND_KINDS) {
        if (!strName.starts_with(info.letters))
            continue;
        const size_t nDigits = info.letters.size();
        if (strName.size() < nDigits + 2)
            return std::nullopt;
        const int nNumber = HexNumberValue(strName[nDigits], strName[nDigits + 1]);
        if (nNumber < 0)
            return std::nullopt;
        return ParsedName{&info, nNumber};
    }
    return std::nullopt;
}

int Bcd3(uint8_t b0, uint8_t b1, uint8_t b2) {
    return BcdToInt(b0) * 10000 + BcdToInt(b1) * 100 + BcdToInt(b2);
}

int DecodeValueSource(const uint8_t* pBytes, int& nValue) {
    const uint8_t b0 = pBytes[0];
    if (b0 < VS_CONSTANT_END) {
        nValue = Bcd3(b0, pBytes[1], pBytes[2]);
        return ekNone;
    }
    if (b0 == VS_TWO_LETTER) {
        const OperandKindInfo* pInfo = OperandKindOfSubCode(pBytes[1]);
        if (!pInfo)
            return ekNone;
        nValue = pBytes[2];
        return pInfo->elementKind;
    }
    const auto family = ValueFamilyOf(b0);
    if (!family)
        return ekNone;
    nValue = family->nNumber;
    return family->pFamily->kind;
}

int DecodeOperandRef(const uint8_t* pBytes, int& nValue) {
    const uint8_t b0 = pBytes[0];
    int nTag = b0 >> 4;
    if (nTag == 0x0F) {
        nTag = b0 & 0x0F;  // the input-kind byte of a G record
    } else if (pBytes[2] == 0xFF) {
        nValue = BcdToInt(b0) * 100 + BcdToInt(pBytes[1]);
        return ekNone;
    }
    if (nTag == okPositive || nTag == okNegative) {
        const int nMagnitude = (b0 & 0x0F) * 10000 + BcdToInt(pBytes[1]) * 100 + BcdToInt(pBytes[2]);
        nValue = nTag == okNegative ? -nMagnitude : nMagnitude;
        return nTag == okNegative ? -1 : ekNone;
    }
    const OperandKindInfo* pInfo = OperandKindOf(nTag);
    if (!pInfo)
        return ekNone;
    nValue = pBytes[1];
    return pInfo->elementKind;
}

// LCD cells hold glyph ids; plain characters sit at a fixed offset.
constexpr LcdGlyph LCD_CHAR_GLYPH_BASE = 247;
constexpr LcdGlyph GlyphOf(char c) {
    return LCD_CHAR_GLYPH_BASE + static_cast<unsigned char>(c);
}
constexpr LcdGlyph LCD_GLYPH_BLANK = GlyphOf(' ');
static_assert(LCD_GLYPH_BLANK == 279);

constexpr int LCD_FIELD_MIN_CELLS = 4;  // two letters and two digits
constexpr int LCD_FIELD_MAX_CELLS = 10;

// One step of the SEL key on a value field, tested in order: a first letter of 0 matches any; a next
// text of null is a constant. Only the step after C depends on the program size.
struct LcdKindStep {
    char cFirst;
    char cSecond;
    const char* pszNext;
    const char* pszNextLimit200;
};

constexpr LcdKindStep LCD_KIND_STEPS[] = {
    {0, 'V', " A", " A"},   {0, 'A', " T", " T"},   {' ', 'T', " C", " C"}, {0, 'C', "AT", nullptr},
    {'A', 'T', "AQ", "AQ"}, {'A', 'Q', "DR", "DR"}, {'D', 'R', "AS", "AS"}, {'A', 'S', "MD", "MD"},
    {'M', 'D', "PI", "PI"}, {'P', 'I', "MX", "MX"}, {'M', 'X', "AR", "AR"}, {'A', 'R', nullptr, nullptr},
};

}  // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int HexNumberValue(char cHigh, char cLow) {
    const int nHigh = HexDigitValue(cHigh);
    const int nLow = HexDigitValue(cLow);
    return nHigh < 0 || nLow < 0 ? -1 : nHigh * 16 + nLow;
}

int Base36DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 0;
}

char HexDigit(uint8_t byValue) {
    return static_cast<char>(byValue < 10 ? '0' + byValue : byValue + 55);
}

char HexDigitChar(int nValue) {
    return static_cast<char>(nValue >= 0 && nValue <= 9 ? '0' + nValue : nValue + 55);
}

std::string FormatFixed(double fValue, int nWholeDigits, int nDecimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", std::fabs(fValue) + 0.001);
    std::string s(buf);
    const size_t nPoint = s.find('.');
    std::string strWhole = s.substr(0, nPoint);
    std::string strFraction = nPoint == std::string::npos ? "" : s.substr(nPoint + 1);
    if (int(strWhole.size()) < nWholeDigits)
        strWhole.insert(0, size_t(nWholeDigits - int(strWhole.size())), '0');
    strFraction.resize(size_t(std::max(nDecimals, 0)), '0');
    std::string strOut = (fValue < 0 ? "-" : "") + strWhole;
    if (nDecimals > 0)
        strOut += "." + strFraction;
    return strOut;
}

std::string BlockTypeText(int nKind) {
    const OperandKindInfo* pInfo = OperandKindOf(nKind);
    return pInfo ? pInfo->pszTypeText : "  ";
}

DeviceOperandText DeviceOperandName(uint8_t b0, uint8_t b1, uint8_t b2) {
    if (b0 == VS_TWO_LETTER) {
        const OperandKindInfo* pInfo = OperandKindOfSubCode(b1);
        return pInfo ? BlockOperandName(pInfo->kind, b2) : DeviceOperandText(DEVICE_OPERAND_NONE);
    }
    const auto family = ValueFamilyOf(b0);  // none for constants too: the families start at 0xA1
    if (!family)
        return DeviceOperandText(DEVICE_OPERAND_NONE);
    DeviceOperandText strText(1, family->pFamily->cLetter);
    AppendHex2(strText, static_cast<uint8_t>(family->nNumber));
    return strText + '0';
}

DeviceOperandText BlockOperandName(int nKind, uint8_t byNumber) {
    const OperandKindInfo* pInfo = OperandKindOf(nKind);
    if (!pInfo)
        return DeviceOperandText(DEVICE_OPERAND_NONE);
    DeviceOperandText strText(pInfo->letters);
    AppendHex2(strText, byNumber);
    // One-letter names are padded to the four characters every name has in a frame.
    if (strText.size() < DEVICE_OPERAND_NONE.size())
        strText += '0';
    return strText;
}

int OperandDeviceCode(std::string_view strName) {
    const auto name = ParseOperandName(strName, true);
    if (!name)
        return -1;
    if (name->pKind->bySubCode != 0)
        return (VS_TWO_LETTER << 16) | (name->pKind->bySubCode << 8) | name->nNumber;
    // A number the family's nibble cannot hold would turn into an element of the next family.
    for (const ValueFamily& family : VALUE_FAMILIES)
        if (family.cLetter == name->pKind->letters[0] && name->nNumber >= family.nBase &&
            name->nNumber < family.nBase + 16)
            return ((family.byHigh << 4) | (name->nNumber - family.nBase)) << 16;
    return -1;
}

int OperandDeviceCode8(std::string_view strName) {
    const auto name = ParseOperandName(strName, false);
    return name ? name->pKind->kind * 0x100 + name->nNumber : -1;
}

int OperandDeviceCode12(std::string_view strName) {
    const auto name = ParseOperandName(strName, true);
    return name ? name->pKind->kind * 0x1000 + name->nNumber : -1;
}

int DecodeMonitorOperand(const uint8_t* pBytes, int& nValue, int nEncoding) {
    if (nEncoding == OPERAND_ENCODING_VALUE_SOURCE)
        return DecodeValueSource(pBytes, nValue);
    if (nEncoding == OPERAND_ENCODING_OPERAND_REF)
        return DecodeOperandRef(pBytes, nValue);
    return ekNone;
}

void StepLcdOperandKind(std::span<LcdGlyph> lcd, int nIndex, int nCount, bool bLimit200, int& nLcdCursor) {
    if (nCount < LCD_FIELD_MIN_CELLS || nCount > LCD_FIELD_MAX_CELLS || nIndex < 0 ||
        size_t(nIndex) + size_t(nCount) > lcd.size())
        return;
    const std::span<LcdGlyph> field = lcd.subspan(size_t(nIndex), size_t(nCount));
    const LcdGlyph first = field[0];
    const LcdGlyph second = field[1];

    auto showConstant = [&] {
        std::fill(field.begin(), field.end(), GlyphOf('0'));
        nLcdCursor = nIndex;
    };
    auto showKind = [&](const char* pszLetters) {
        std::fill(field.begin(), field.end(), LCD_GLYPH_BLANK);
        field[0] = GlyphOf(pszLetters[0]);
        field[1] = GlyphOf(pszLetters[1]);
        field[2] = GlyphOf('0');
        field[3] = GlyphOf('1');
        nLcdCursor = nIndex + 3;
    };

    if (first >= GlyphOf('0') && first <= GlyphOf('9')) {
        showKind(" V");
        return;
    }
    for (const LcdKindStep& step : LCD_KIND_STEPS) {
        if (second != GlyphOf(step.cSecond) || (step.cFirst != 0 && first != GlyphOf(step.cFirst)))
            continue;
        const char* pszNext = bLimit200 ? step.pszNextLimit200 : step.pszNext;
        if (pszNext)
            showKind(pszNext);
        else
            showConstant();
        return;
    }
    std::fill(field.begin(), field.end(), LCD_GLYPH_BLANK);
}
