// Program model: the rules of the analog input and output settings dialogs.
// Window-free, so the tests run them without a display.
#include "model/analog_settings_rules.h"

#include <cstdio>

#include "model/shared_codes.h"

namespace {

// Holds the checks and byte conversions behind the analog input and output dialogs. For an input,
// the offset text must pass AnalogOffsetAccepted before StoreAnalogInput, since packing digits
// does not check them. For the outputs, PrepareAqSettings first makes counts and modes consistent,
// then the Choose and Take functions apply one edit at a time to the shared AqSettings. They keep
// the BCD value in the source bytes in step with the count, and their result tells the caller
// whether the edit took effect.
uint8_t PackDigits(char cHigh, char cLow) {
    return uint8_t((cHigh - '0') << 4 | (cLow - '0'));
}

// An empty text passes, so a cleared count edit reads as 0.
bool AllDigits(std::string_view str) {
    for (char c : str)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The characters and the highest number of a reference by OperandKind (2 V .. 13 AR).
struct RefNoRule {
    const char* pszChars;
    int nHighest;
};
constexpr const char* HEX_CHARS = "0123456789ABCDEFabcdef";
// Indexed by kind minus 2, so the row order must follow the kind numbers.
constexpr RefNoRule REF_NO_RULES[12] = {
    {"012345678", 8},   // V
    {"012345678", 8},   // A
    {HEX_CHARS, 0x1F},  // T
    {HEX_CHARS, 0x1F},  // C
    {"01234", 4},       // AT
    {"01234", 4},       // AQ
    {HEX_CHARS, 0xF0},  // DR
    {HEX_CHARS, 0x1F},  // AS
    {HEX_CHARS, 0x1F},  // MD
    {HEX_CHARS, 0x0F},  // PI
    {HEX_CHARS, 0x0F},  // MX
    {HEX_CHARS, 0x0F},  // AR
};

constexpr const char* AQ_REGISTER_NAMES[AQ_OUTPUTS] = {"  DRD4", "  DRD5", "  DRD6", "  DRD7"};

}  // namespace

// 0x10 is BCD for 10, so these bytes mean gain 10 with offset +0.
bool AnalogInputIsDefault(std::span<const uint8_t> r) {
    return r[1] == 0 && r[2] == 0x10 && r[3] == 0 && r[4] == 0;
}

int AnalogInputGain(std::span<const uint8_t> r) {
    // The hundreds are binary and the rest is BCD: gain 125 is stored as 1 and 0x25.
    return r[1] * 100 + BcdToInt(r[2]);
}

std::string AnalogInputOffsetText(std::span<const uint8_t> r) {
    return AnalogOffsetSignChar(r[3]) + std::to_string(BcdToInt(r[4]));
}

bool AnalogOffsetAccepted(std::string_view s) {
    auto lead = [](char c) { return (c >= '1' && c <= '9') || c == '+' || c == '-'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    switch (s.size()) {
        case 0:
            return true;
        case 1:
            break;
        case 2:
            if (!lead(s[0]) || !digit(s[1]))
                return false;
            break;
        case 3:
            if (!lead(s[0]) || s[1] < '1' || s[1] > '5' || !digit(s[2]))
                return false;
            break;
        default:
            return false;
    }
    // Checks the first character of a one-character text, which the switch lets through unchecked.
    if (!lead(s[0]))
        return false;
    int nValue = 0;
    for (char c : s.substr(s[0] == '+' || s[0] == '-' ? 1 : 0))
        nValue = nValue * 10 + (c - '0');
    // Catches what the character tests let pass, such as "+55", "99" or the unsigned "123".
    return nValue <= 50;
}

void StoreAnalogInput(std::span<uint8_t> r, int nGain, std::string_view strOffset) {
    r[1] = uint8_t(nGain / 100);
    r[2] = uint8_t((nGain % 100 / 10) << 4 | nGain % 10);
    std::string strDigits(strOffset);
    r[3] = 0;
    if (!strDigits.empty() && (strDigits[0] == '-' || strDigits[0] == '+')) {
        r[3] = AnalogOffsetSignByte(uint8_t(strDigits[0]));
        strDigits.erase(0, 1);
    }
    // Runs after the sign is removed: "-7" becomes "07" and is stored as 0x07, and an empty text
    // as 0x00.
    strDigits.insert(0, strDigits.size() < 2 ? 2 - strDigits.size() : 0, '0');
    r[4] = PackDigits(strDigits[0], strDigits[1]);
}

int AqValueOfCount(int nCount) {
    // The factor is 1000 / 4096, so count 2047 gives 499.76 and rounds to 500.
    return int(nCount * 0.244140625 + 0.5);
}

int AqCountOfValue(int nValue) {
    // Value 500 gives 2048 and 1000 gives 4096, each one above the highest count of its mode
    // range, so the result still has to be limited.
    return nValue * 4096 / 1000;
}

int AqSettings::Value(int k) const {
    return BcdToInt(Source(k)[1]) * 100 + BcdToInt(Source(k)[2]);
}

int AqSettings::SourceItem(int k) const {
    const int nKind = Source(k)[0] >> 4;
    // The whole tag byte must be 0 for a constant. A tag such as 0x05 has kind 0 but is no
    // constant, and yields -1.
    if (IsConstant(k))
        return 0;
    return nKind >= 2 && nKind <= 13 ? nKind - 1 : -1;
}

std::string AqSettings::RefNoText(int k) const {
    char sz[8];
    std::snprintf(sz, sizeof sz, "%.2x", Source(k)[1]);
    return sz;
}

void PrepareAqSettings(AqSettings& s) {
    // The order matters: the count is derived first, then the mode is corrected, and only then is
    // the count limited by that mode. Value 500 in mode 1 becomes 2048 and then 2047.
    for (int k = 0; k < AQ_OUTPUTS; ++k) {
        if (s.nCount[k] == 0 && s.IsConstant(k) && s.Value(k) != 0)
            s.nCount[k] = AqCountOfValue(s.Value(k));
        if (s.nMode[k] > 3 || s.nMode[k] < 0)
            s.nMode[k] = 0;
        if (s.nCount[k] > AqCountMax(s.nMode[k]))
            s.nCount[k] = AqCountMax(s.nMode[k]);
        if (s.nCount[k] < 0)
            s.nCount[k] = 0;
    }
}

bool ChooseAqSource(AqSettings& s, int k, int nItem) {
    // An unknown kind shows as -1, which equals no valid item, so choosing any item replaces it.
    if (nItem < 0 || nItem > 12 || nItem == s.SourceItem(k))
        return false;
    uint8_t* r = s.Source(k);
    r[0] = nItem == 0 ? 0 : uint8_t((nItem + 1) << 4);
    r[1] = nItem == 0 ? 0 : 1;
    r[2] = 0;
    s.nCount[k] = 0;
    return true;
}

bool TakeAqCount(AqSettings& s, int k, std::string_view strText) {
    if (strText.size() > 4 || !AllDigits(strText))
        return false;
    int nCount = 0;
    for (char c : strText)
        nCount = nCount * 10 + (c - '0');
    if (nCount > AqCountMax(s.nMode[k]))
        return false;
    char sz[8];
    // The highest value is 1000, so four digits always suffice: count 2047 gives "0500", stored as
    // 0x05 and 0x00.
    std::snprintf(sz, sizeof sz, "%.4d", AqValueOfCount(nCount));
    uint8_t* r = s.Source(k);
    r[0] = 0;
    r[1] = PackDigits(sz[0], sz[1]);
    r[2] = PackDigits(sz[2], sz[3]);
    s.nCount[k] = nCount;
    return true;
}

bool ChooseAqMode(AqSettings& s, int k, int nMode) {
    // The mode is stored even when the result is false, which only says that the count stayed.
    s.nMode[k] = nMode;
    if (!s.IsConstant(k) || !AqCurrentMode(nMode) || s.nCount[k] <= 2047)
        return false;
    s.nCount[k] = 2047;
    s.Source(k)[1] = 0x05;
    s.Source(k)[2] = 0x00;
    return true;
}

std::optional<int> ValidateRefNo(int nKind, std::string_view strText) {
    if (nKind < 2 || nKind > 13 || strText.size() > 2)
        return std::nullopt;
    const RefNoRule& rule = REF_NO_RULES[nKind - 2];
    for (char c : strText)
        if (std::string_view(rule.pszChars).find(c) == std::string_view::npos)
            return std::nullopt;
    std::string str(strText);
    str.insert(0, 2 - str.size(), '0');
    // Padding makes "A" read as 0x0A and an empty text as 0.
    const int nNumber = HexNumberValue(str[0], str[1]);
    // The character set alone is not enough: "44" uses allowed AT characters but exceeds 4.
    if (nNumber < 0 || nNumber > rule.nHighest)
        return std::nullopt;
    return nNumber;
}

bool TakeAqRefNo(AqSettings& s, int k, std::string_view strText) {
    // A constant has kind 0, which ValidateRefNo refuses, so its value bytes cannot be overwritten
    // here.
    const std::optional<int> number = ValidateRefNo(s.Source(k)[0] >> 4, strText);
    if (!number)
        return false;
    s.Source(k)[1] = uint8_t(*number == 0 ? 1 : *number);
    s.Source(k)[2] = 0;
    return true;
}

std::string AqValueLabel(const AqSettings& s, int k, const std::string& strUnitFormat) {
    if (!s.IsConstant(k))
        return {};
    const bool bCurrent = AqCurrentMode(s.nMode[k]);
    const std::string strFormat = AQ_REGISTER_NAMES[k] + strUnitFormat + (bCurrent ? "%.4d mA" : "%.4d V");
    // The format comes from the string table, so it is filled by hand: its one "%.4d" takes the number.
    const size_t nAt = strFormat.rfind("%.4d");
    char sz[16];
    std::snprintf(sz, sizeof sz, "%.4d", bCurrent ? s.Value(k) * 4 : s.Value(k));
    std::string str = strFormat.substr(0, nAt) + sz + strFormat.substr(nAt + 4);
    const size_t nColon = str.find(':');
    // The point lands two characters after the colon's successor position: ":2000" becomes
    // ":20.00" for value 500 in a current mode.
    if (nColon != std::string::npos && nColon + 3 <= str.size())
        str.insert(nColon + 3, ".");
    return str;
}
