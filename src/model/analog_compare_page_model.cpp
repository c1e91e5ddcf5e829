// Program model: the analog comparator record and the typed reference number.
#include "model/analog_compare_page_model.h"

#include <cstdio>

#include "model/shared_codes.h"
#include "res/string_ids.h"

namespace {

// Translates between the comparator record's bytes and what the page shows: a mode, an option and
// three values, each either a constant or a reference. The list entry is the pivot.
// CompareKindEntry derives it from the bytes, and the number reader and setter ask it first, so
// they act only on a recognised reference. Inputs keep kind and number in two separate bytes,
// while the compare value goes through DecodeValueRef and EncodeValueRef, which must stay
// inverses. Typed constants are normalised as text before they are packed as BCD.
constexpr int KIND_ENTRIES = 13;
constexpr uint8_t INPUT_KIND_BASE = 0xF1;

// The bytes of an input: its kind (or whole volts) and its number (or hundredths).
size_t KindByte(CompareField field) {
    return field == CompareField::Input1 ? 6 : 7;
}
size_t NumberByte(CompareField field) {
    return field == CompareField::Input1 ? 4 : 5;
}

// Nine bytes are needed because the compare value's last byte is record[8]. The mode and option
// functions touch only byte 1 and check the size themselves.
bool Fits(std::span<const uint8_t> record) {
    return record.size() >= 9;
}

uint8_t Bcd(char cHigh, char cLow) {
    // A character that is no digit counts as 0, so packing cannot spill into the other nibble.
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    return uint8_t(digit(cHigh) << 4 | digit(cLow));
}

// The compare value as a reference: the kind list's entry and the number, or entry -1.
struct ValueRef {
    int nEntry;
    int nNumber;
};

// One-letter kinds sit in the high nibble with the number in the low one. Entries 3 and 4 own two
// high nibbles each to reach 0x1F: 0xB5 is entry 3 number 5, 0xE5 is entry 3 number 0x15.
ValueRef DecodeValueRef(uint8_t b0, uint8_t b1, uint8_t b2) {
    // Tested before the nibble switch because here b1 holds the kind and b2 the whole number.
    if (b0 == VS_TWO_LETTER)
        return b1 >= VS_SUB_AT && b1 <= VS_SUB_AR ? ValueRef{b1 + 4, b2} : ValueRef{-1, 0};
    const int nLow = b0 & 0x0F;
    switch (b0 >> 4) {
        case 0xA:
            return {2, nLow};
        case 0xB:
            return {3, nLow};
        case 0xC:
            return {4, nLow};
        case 0xD:
            return {1, nLow};
        case 0xE:
            return {3, nLow + 0x10};
        case 0xF:
            return {4, nLow + 0x10};
        default:
            return {-1, 0};
    }
}

// Writes the compare value as a reference of list entry nEntry (1..12) to element nNumber.
void EncodeValueRef(std::span<uint8_t> record, int nEntry, int nNumber) {
    uint8_t b0 = 0, b1 = 0, b2 = 0;
    const auto low = [nNumber](int nBase) { return uint8_t(nBase + (nNumber & 0x0F)); };
    switch (nEntry) {
        case 1:
            b0 = uint8_t(0xD0 + nNumber);
            break;
        case 2:
            b0 = uint8_t(0xA0 + nNumber);
            break;
        case 3:
            b0 = nNumber < 0x10 ? low(0xB0) : low(0xE0);
            break;
        case 4:
            b0 = nNumber < 0x10 ? low(0xC0) : low(0xF0);
            break;
        default:
            b0 = VS_TWO_LETTER;
            b1 = uint8_t(nEntry - 4);
            b2 = uint8_t(nNumber);
            break;
    }
    // All three bytes are written for every kind, so nothing of an earlier two-letter reference or
    // constant stays behind.
    record[2] = b0;
    record[3] = b1;
    record[8] = b2;
}

}  // namespace

int CompareMode(std::span<const uint8_t> record) {
    return record.size() > 1 ? record[1] >> 4 : 0;
}

// Only the high nibble changes: mode 3 put into 0x12 gives 0x32, keeping option 2. A value that
// does not fit a nibble leaves the record alone.
void SetCompareMode(std::span<uint8_t> record, int nMode) {
    if (record.size() > 1 && nMode >= 0 && nMode <= 15)
        record[1] = uint8_t(nMode << 4 | (record[1] & 0x0F));
}

int CompareOption(std::span<const uint8_t> record) {
    return record.size() > 1 ? record[1] & 0x0F : 0;
}

void SetCompareOption(std::span<uint8_t> record, int nEntry) {
    if (record.size() > 1 && nEntry >= 0 && nEntry <= 15)
        record[1] = uint8_t((record[1] & 0xF0) | nEntry);
}

// Modes 0 to 5 rely on consecutive string ids, while 6 and 7 have ids of their own.
unsigned CompareModeTextId(int nMode) {
    if (nMode >= 0 && nMode <= 5)
        return res::IDS_COMPARE_MODE_FIRST + unsigned(nMode);
    if (nMode == 6)
        return res::IDS_COMPARE_MODE_6;
    if (nMode == 7)
        return res::IDS_COMPARE_MODE_7;
    return 0;
}

int CompareKindEntry(std::span<const uint8_t> record, CompareField field) {
    if (!Fits(record))
        return -1;
    if (field == CompareField::Value) {
        if (record[2] < VS_CONSTANT_END)
            return 0;
        const int nEntry = DecodeValueRef(record[2], record[3], record[8]).nEntry;
        return nEntry >= 1 && nEntry < KIND_ENTRIES ? nEntry : -1;
    }
    const uint8_t byKind = record[KindByte(field)];
    if (byKind < VS_CONSTANT_END)
        return 0;
    // The low nibble names the kind, so the older code 0xA3 reads as A like 0xF3.
    const int nEntry = (byKind & 0x0F) - 1;
    // Nibble 3 gives entry 2. Nibble 1 would give 0, which means a constant, so it is reported as
    // -1 like the nibbles past the list.
    return nEntry >= 1 && nEntry < KIND_ENTRIES ? nEntry : -1;
}

int CompareRefNumber(std::span<const uint8_t> record, CompareField field) {
    // Entry 0 and entry -1 both end here, so a constant's hundredths are never returned as an
    // element number.
    if (!Fits(record) || CompareKindEntry(record, field) <= 0)
        return 0;
    if (field == CompareField::Value)
        return DecodeValueRef(record[2], record[3], record[8]).nNumber;
    return record[NumberByte(field)];
}

// The bytes are formatted without looking at the kind, so ask CompareKindEntry for 0 first. BCD
// bytes 0x12 and 0x34 give "12.34" on either branch.
std::string CompareConstantText(std::span<const uint8_t> record, CompareField field) {
    if (!Fits(record))
        return {};
    char sz[16];
    if (field == CompareField::Value)
        std::snprintf(sz, sizeof sz, "%d%d.%d%d", record[2] >> 4, record[2] & 0x0F, record[3] >> 4,
                      record[3] & 0x0F);
    else
        std::snprintf(sz, sizeof sz, "%.2X.%.2X", record[KindByte(field)], record[NumberByte(field)]);
    return sz;
}

bool SetCompareKind(std::span<uint8_t> record, CompareField field, int nEntry, bool bLimit200) {
    if (!Fits(record) || nEntry < 0 || nEntry >= KIND_ENTRIES)
        return false;
    // The compare value returns before the 200-line check, so that limit restricts the inputs
    // alone.
    if (field == CompareField::Value) {
        if (nEntry == 0)
            record[2] = record[3] = record[8] = 0;
        else
            EncodeValueRef(record, nEntry, 1);
        return true;
    }
    if (nEntry == 0 && bLimit200)
        return false;
    // Inverse of the nibble rule in CompareKindEntry: entry 2 is stored as 0xF3. Zero in both
    // bytes reads back as the constant 00.00.
    record[KindByte(field)] = nEntry == 0 ? 0 : uint8_t(INPUT_KIND_BASE + nEntry);
    record[NumberByte(field)] = nEntry == 0 ? 0 : 1;
    return true;
}

void SetCompareRefNumber(std::span<uint8_t> record, CompareField field, int nNumber) {
    // The kind comes from the record itself, so SetCompareKind has to run before a number can be
    // stored.
    const int nEntry = CompareKindEntry(record, field);
    if (nEntry <= 0 || nNumber < 1 || nNumber > 0xFF)
        return;
    if (field == CompareField::Value)
        EncodeValueRef(record, nEntry, nNumber);
    else
        record[NumberByte(field)] = uint8_t(nNumber);
}

std::string NormaliseVoltText(const std::string& strText) {
    std::string str = strText;
    const size_t nPoint = str.find('.');
    if (nPoint == std::string::npos) {
        str += ".00";
        // An empty text becomes ".00" and then "00.00".
        if (str.size() < 5)
            str.insert(0, 5 - str.size(), '0');
        return str;
    }
    // Two digits before the point. Zeros are inserted as a count of characters, not as a literal:
    // GCC 12 at -O3 takes an inserted literal for an overlapping copy.
    if (nPoint < 2)
        str.insert(str.begin(), 2 - nPoint, '0');
    // The point is searched again because the zeros put in front have moved it: ".5" is "00.5" by
    // now and has one fraction digit.
    const size_t nFraction = str.size() - str.find('.') - 1;
    if (nFraction == 0)
        str += "00";
    else if (nFraction == 1)
        str += "0";
    return str;
}

void StoreCompareConstant(std::span<uint8_t> record, CompareField field, const std::string& strText) {
    if (!Fits(record))
        return;
    std::string str = NormaliseVoltText(strText);
    // Guarantees that indices 0 to 4 exist and drops further decimals: "12.345" is stored as
    // 12.34. Index 2 is the point and is skipped.
    str.resize(5, '0');
    const uint8_t byVolts = Bcd(str[0], str[1]), byHundredths = Bcd(str[3], str[4]);
    if (field == CompareField::Value) {
        record[2] = byVolts;
        record[3] = byHundredths;
        record[8] = 0;
    } else {
        record[KindByte(field)] = byVolts;
        record[NumberByte(field)] = byHundredths;
    }
}

HexFieldResult CheckRefNumber(const std::string& strText, int nCaret, int nKindEntry, bool bLimit200) {
    return CheckTypedNumber(strText, nCaret, ElementKindOfOperandEntry(nKindEntry), bLimit200);
}
