// What a data-register cell accepts as typed, what it stores into the record and what it shows.
#include "model/register_cell_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The text is the edit's content before the key. The selection is what the key would replace, and
// equal ends mean a bare caret, so a case describes the text that would result.
struct TypedKey {
    const char* pszCase;
    int nKind;
    bool bSigned;
    const char* pszText;
    long nSelFrom;
    long nSelTo;
    char ch;
    bool bAccepted;
};

// The check is made on the resulting text, not on the key alone. '7' over a fully selected 65535
// leaves "7" and is taken, while '6' behind "6553" would make 65536 and is refused. Numbers of
// references are hexadecimal, so T ends at 1F and 20 is already too large.
constexpr TypedKey TYPED_KEYS[] = {
    {"a signed constant takes -32768", 0, true, "-3276", 5, 5, '8', true},
    {"a signed constant refuses -32769", 0, true, "-3276", 5, 5, '9', false},
    {"a signed constant refuses 32768", 0, true, "3276", 4, 4, '8', false},
    {"a minus into an empty edit is taken", 0, true, "", 0, 0, '-', true},
    {"a minus past the front is refused", 0, true, "12", 1, 1, '-', false},
    {"a second minus in front is refused", 1, true, "-12", 0, 0, '-', false},
    {"a minus over the old sign is taken", 1, true, "-12", 0, 1, '-', true},
    {"a digit in front of the sign is refused", 1, true, "-12", 0, 0, '5', false},
    {"an unsigned constant refuses the minus", 0, false, "", 0, 0, '-', false},
    {"an unsigned constant takes 65535", 0, false, "6553", 4, 4, '5', true},
    {"an unsigned constant refuses 65536", 0, false, "6553", 4, 4, '6', false},
    {"a digit over a selected 65535 is taken", 0, false, "65535", 0, 5, '7', true},
    {"a sixth unsigned digit is refused", 0, false, "12345", 5, 5, '0', false},
    {"a sixth signed digit without a sign is refused", 0, true, "12345", 5, 5, '0', false},
    {"a constant refuses a letter", 0, true, "1", 1, 1, 'A', false},
    {"DR takes F0", 8, false, "F", 1, 1, '0', true},
    {"DR refuses F1", 8, false, "F", 1, 1, '1', false},
    {"T takes 1F", 4, false, "1", 1, 1, 'f', true},
    {"T refuses 20", 4, false, "2", 1, 1, '0', false},
    {"a reference refuses a third digit", 4, false, "01", 2, 2, '1', false},
    {"a reference takes 00", 4, false, "0", 1, 1, '0', true},
    {"V refuses 9", 2, false, "0", 1, 1, '9', false},
    {"V refuses 10", 2, false, "1", 1, 1, '0', false},
    {"AT takes 4", 6, false, "", 0, 0, '4', true},
    {"AQ refuses 5", 7, false, "", 0, 0, '5', false},
    {"PI refuses 10", 11, false, "1", 1, 1, '0', false},
    {"kind 14 takes no digit", 14, false, "", 0, 0, '1', false},
    {"kind 15 takes no letter", 15, true, "", 0, 0, 'x', false},
};

TEST(RegisterCellRulesTest, TypedCharactersAreCheckedByTheRowsKind) {
    for (const TypedKey& key : TYPED_KEYS)
        EXPECT_EQ(AcceptRegisterChar(key.nKind, key.bSigned, key.pszText, key.nSelFrom, key.nSelTo, key.ch),
                  key.bAccepted)
            << key.pszCase;
}

// A signed constant needs six places, five digits and the minus, and an unsigned one five. The two
// digits of a reference do not depend on the signed setting.
TEST(RegisterCellRulesTest, TextLimitFollowsTheKindAndTheSignedSetting) {
    EXPECT_EQ(RegisterTextLimit(0, true), 6);
    EXPECT_EQ(RegisterTextLimit(1, false), 5);
    EXPECT_EQ(RegisterTextLimit(8, true), 2);
}

// The kind byte before the store is part of the input, because the same text is read as decimal
// for a constant and as hexadecimal for a reference.
struct StoredText {
    const char* pszCase;
    uint8_t byKind;  // byte 1 before the store
    const char* pszText;
    uint8_t bytes[3];  // bytes 1..3 after it
    const char* pszShown;
};

// For constants the first byte is rebuilt: 12345 over 0x10 clears the old minus and gives 0x01,
// and an emptied edit also removes the old leading digit. For references the kind byte stays, the
// number goes into the second byte, and 0 is raised to 1 because numbering starts there.
constexpr StoredText STORED_TEXTS[] = {
    {"-1234 is stored negative as BCD", 0x00, "-1234", {0x10, 0x12, 0x34}, "-01234"},
    {"12345 is stored as BCD", 0x10, "12345", {0x01, 0x23, 0x45}, "12345"},
    {"an emptied constant stores zero", 0x01, "", {0x00, 0x00, 0x00}, "00000"},
    {"00 for a reference is stored as 01", 0x40, "00", {0x40, 0x01, 0x00}, "01"},
    {"an emptied reference is stored as 01", 0x80, "", {0x80, 0x01, 0x00}, "01"},
    {"a lower-case hex number is read", 0x80, "f0", {0x80, 0xF0, 0x00}, "F0"},
    {"one digit is the low digit", 0x20, "7", {0x20, 0x07, 0x00}, "07"},
};

TEST(RegisterCellRulesTest, ClosingTheEditorStoresItsTextIntoTheRecord) {
    for (const StoredText& row : STORED_TEXTS) {
        // The bytes around the operand have values of their own, so a write before or behind it is
        // noticed. The 0x99 shows that the second byte is replaced and not merged.
        uint8_t record[DR_RECORD_BYTES] = {0xA5, row.byKind, 0x99, 0x00, 1, 2, 3, 4, 5, 6};
        StoreRegisterText(record, row.pszText);
        EXPECT_EQ(record[1], row.bytes[0]) << row.pszCase;
        EXPECT_EQ(record[2], row.bytes[1]) << row.pszCase;
        EXPECT_EQ(record[3], row.bytes[2]) << row.pszCase;
        EXPECT_EQ(record[0], 0xA5) << row.pszCase;
        EXPECT_EQ(record[4], 1) << row.pszCase;
        // Reading the text back from the stored bytes checks that storing and showing agree, for
        // instance that "7" comes back as "07".
        EXPECT_EQ(OperandValueText(record), row.pszShown) << row.pszCase;
    }
}

struct ShownOperand {
    uint8_t bytes[3];
    const char* pszKind;
    const char* pszValue;
    const char* pszRange;  // unsigned setting
};

// The upper half of the first byte is the kind. 0 and 1 are both constants, plus and minus. 0xE0
// and 0xF7 belong to no listed kind: they show "N " with 00000 and an empty range, whatever digits
// follow.
constexpr ShownOperand SHOWN_OPERANDS[] = {
    {{0x01, 0x23, 0x45}, "N ", "12345", "0~65535"}, {{0x10, 0x12, 0x34}, "N ", "-01234", "0~65535"},
    {{0x20, 0x03, 0x00}, "V ", "03", "01~08"},      {{0x60, 0x02, 0x00}, "AT", "02", "01~04"},
    {{0x80, 0xF0, 0x00}, "DR", "F0", "01~F0"},      {{0x40, 0x1F, 0x00}, "T ", "1F", "01~1F"},
    {{0xD0, 0x0F, 0x00}, "AR", "0F", "01~0F"},      {{0xE0, 0x12, 0x34}, "N ", "00000", ""},
    {{0xF7, 0x12, 0x34}, "N ", "00000", ""},
};

TEST(RegisterCellRulesTest, OperandTextsAndRangesOfARecord) {
    for (const ShownOperand& row : SHOWN_OPERANDS) {
        const uint8_t record[DR_RECORD_BYTES] = {0, row.bytes[0], row.bytes[1], row.bytes[2]};
        EXPECT_EQ(OperandKindText(record), row.pszKind) << FormatOperand(record);
        EXPECT_EQ(OperandValueText(record), row.pszValue) << FormatOperand(record);
        EXPECT_EQ(RegisterRangeText(RegisterKindOf(record), false), row.pszRange) << FormatOperand(record);
    }
    // Kind 1 is the negative constant, so it shares the range of kind 0. The signed setting
    // changes that range from 0~65535 to this one.
    EXPECT_EQ(RegisterRangeText(1, true), "-32768~32767");
}

// List items and kinds are offset by one: both constant kinds share item 0, so item 3 is kind 4
// and writes 0x40. A constant starts at 0 and a reference at 1.
TEST(RegisterCellRulesTest, AKindChangeWritesTheKindsFirstValue) {
    struct KindChange {
        int nItem;
        uint8_t bytes[3];
        const char* pszKind;
        const char* pszValue;
        const char* pszRange;
    };
    constexpr KindChange CHANGES[] = {
        {0, {0x00, 0x00, 0x00}, "N ", "00000", "0~65535"}, {3, {0x40, 0x01, 0x00}, "T ", "01", "01~1F"},
        {7, {0x80, 0x01, 0x00}, "DR", "01", "01~F0"},      {12, {0xD0, 0x01, 0x00}, "AR", "01", "01~0F"},
        {5, {0x60, 0x01, 0x00}, "AT", "01", "01~04"},      {1, {0x20, 0x01, 0x00}, "V ", "01", "01~08"},
    };
    for (const KindChange& change : CHANGES) {
        // The record starts as the constant 12345, so digits left over from it would show in the
        // new value. The 7 and the 9s guard the bytes on both sides.
        uint8_t record[DR_RECORD_BYTES] = {7, 0x01, 0x23, 0x45, 9, 9, 9, 9, 9, 9};
        SetRegisterKind(record, change.nItem);
        EXPECT_EQ(record[1], change.bytes[0]) << change.nItem;
        EXPECT_EQ(record[2], change.bytes[1]) << change.nItem;
        EXPECT_EQ(record[3], change.bytes[2]) << change.nItem;
        EXPECT_EQ(record[0], 7);
        EXPECT_EQ(record[4], 9);
        EXPECT_EQ(OperandKindText(record), change.pszKind);
        EXPECT_EQ(OperandValueText(record), change.pszValue);
        EXPECT_EQ(RegisterRangeText(RegisterKindOf(record), false), change.pszRange);
        // The way back from the record must give the chosen item again, or the list would jump to
        // another entry after a change.
        EXPECT_EQ(RegisterKindItemOf(record), change.nItem);
    }
}

}  // namespace
