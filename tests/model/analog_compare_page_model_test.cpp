// Tests of the analog comparator record as its page changes it, and of a typed reference number.
#include "model/analog_compare_page_model.h"

#include <gtest/gtest.h>

#include <array>

#include "res/string_ids.h"

namespace {

using Record = std::array<uint8_t, 10>;

// A new record: mode 1, option 2, compare value 00.00, inputs A01 and A02 (kind 0xF3).
Record NewRecord() {
    // Each input has a number byte and a kind byte: bytes 4 and 6 for the first, 5 and 7 for the
    // second. The compare value is spread over bytes 2, 3 and 8.
    return {0x81, 0x12, 0x00, 0x00, 0x01, 0x02, 0xF3, 0xF3, 0x00, 0x00};
}

// The fraction is padded on the right and the whole part on the left, so .5 means fifty hundredths
// while 5 means five volts.
TEST(AnalogComparePageModel, TypedVoltsAreNormalisedToTwoDigitsAPointAndTwoDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"5", "05.00"},  {".5", "00.50"},  {"12.3", "12.30"},  {"", "00.00"},   {"05.", "05.00"},
        {"1.", "01.00"}, {"7.2", "07.20"}, {"99.99", "99.99"}, {"12", "12.00"},
    };
    for (const auto& [pszTyped, pszShown] : cases)
        EXPECT_EQ(NormaliseVoltText(pszTyped), pszShown) << pszTyped;
}

TEST(AnalogComparePageModel, ConstantsAreStoredAsBcdVoltsAndHundredths) {
    Record r = NewRecord();
    // A new record already has zero here, so a non-zero byte is planted to make the clearing
    // visible.
    r[8] = 0x33;
    StoreCompareConstant(r, CompareField::Input1, "75.5");
    StoreCompareConstant(r, CompareField::Input2, ".05");
    StoreCompareConstant(r, CompareField::Value, "5");
    // For an input, the kind byte takes the whole volts and the number byte the hundredths: 75.5
    // becomes 0x75 in byte 6 and 0x50 in byte 4.
    EXPECT_EQ(r[6], 0x75);
    EXPECT_EQ(r[4], 0x50);
    EXPECT_EQ(r[7], 0x00);
    EXPECT_EQ(r[5], 0x05);
    EXPECT_EQ(r[2], 0x05);
    EXPECT_EQ(r[3], 0x00);
    EXPECT_EQ(r[8], 0x00) << "the compare value's third byte is cleared";
    EXPECT_EQ(CompareKindEntry(r, CompareField::Input1), 0) << "a constant shows as N";
    EXPECT_EQ(CompareConstantText(r, CompareField::Input1), "75.50");
    EXPECT_EQ(CompareConstantText(r, CompareField::Value), "05.00");
}

TEST(AnalogComparePageModel, InputKindsAreReadFromTheLowNibble) {
    struct Case {
        uint8_t byKind;
        int nEntry;
    };
    // For a reference the entry is the low nibble less one, so 0xF2 gives 1 and 0xFD gives 12;
    // nibbles 1 and F have no entry and give -1. The high nibble still matters: 0x45 is a constant
    // of 45 volts and gives 0, not 4.
    const Case cases[] = {{0xF2, 1}, {0xF3, 2}, {0xA3, 2}, {0xFD, 12}, {0x45, 0}, {0xF1, -1}, {0xFF, -1}};
    for (const Case& c : cases) {
        Record r = NewRecord();
        r[6] = c.byKind;
        EXPECT_EQ(CompareKindEntry(r, CompareField::Input1), c.nEntry) << std::hex << int(c.byKind);
    }
}

TEST(AnalogComparePageModel, ChoosingAKindWritesItsCodeWithNumberOne) {
    Record r = NewRecord();
    EXPECT_TRUE(SetCompareKind(r, CompareField::Input2, 3, false));  // T
    EXPECT_EQ(r[7], 0xF4);
    EXPECT_EQ(r[5], 0x01);
    // Entry 0 has no reference number, so both bytes become zero, which reads as the constant
    // 00.00.
    EXPECT_TRUE(SetCompareKind(r, CompareField::Input1, 0, false));
    EXPECT_EQ(r[6], 0x00);
    EXPECT_EQ(r[4], 0x00);
    // A 200-line relay takes no constant input: the record keeps T01.
    EXPECT_FALSE(SetCompareKind(r, CompareField::Input2, 0, true));
    EXPECT_EQ(r[7], 0xF4);
    EXPECT_EQ(r[5], 0x01);
}

TEST(AnalogComparePageModel, TheCompareValueIsWrittenAsAValueSource) {
    struct Case {
        int nEntry;
        int nNumber;
        std::array<uint8_t, 3> bytes;  // bytes 2, 3 and 8
    };
    // Entries 1 to 4 pack kind and number into byte 2: entry 3 gives 0xBF for 0F but 0xEA for 1A,
    // the high nibble changing once the number passes 0F. The later entries here put 0xA0 in byte
    // 2, the entry less four in byte 3 and the number in byte 8, so 7 with F0 becomes A0, 3, F0.
    // Entry 2 shares the high nibble A, and its non-zero low digit tells 0xA8 from that marker.
    const Case cases[] = {
        {1, 0x05, {0xD5, 0, 0}},    {2, 0x08, {0xA8, 0, 0}},     {3, 0x0F, {0xBF, 0, 0}},
        {3, 0x1A, {0xEA, 0, 0}},    {4, 0x10, {0xF0, 0, 0}},     {5, 0x04, {0xA0, 1, 4}},
        {7, 0xF0, {0xA0, 3, 0xF0}}, {12, 0x0F, {0xA0, 8, 0x0F}},
    };
    for (const Case& c : cases) {
        Record r = NewRecord();
        // The kind goes first because choosing one resets the number and the number's encoding
        // depends on it.
        ASSERT_TRUE(SetCompareKind(r, CompareField::Value, c.nEntry, false));
        SetCompareRefNumber(r, CompareField::Value, c.nNumber);
        // The extra parentheses keep the macro from splitting its argument at the comma inside the
        // template brackets.
        EXPECT_EQ((std::array<uint8_t, 3>{r[2], r[3], r[8]}), c.bytes) << c.nEntry << " " << c.nNumber;
        EXPECT_EQ(CompareKindEntry(r, CompareField::Value), c.nEntry);
        EXPECT_EQ(CompareRefNumber(r, CompareField::Value), c.nNumber);
    }
    Record r = NewRecord();
    SetCompareKind(r, CompareField::Value, 8, false);  // AS01
    // Going back to a constant must clear all three bytes, or remains of the reference would be
    // read as part of the value.
    SetCompareKind(r, CompareField::Value, 0, false);
    EXPECT_EQ((std::array<uint8_t, 3>{r[2], r[3], r[8]}), (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST(AnalogComparePageModel, ModeAndOptionShareByteOne) {
    Record r = NewRecord();
    SetCompareMode(r, 7);
    SetCompareOption(r, 3);
    // The mode is the high nibble and the option the low one, so each setter must preserve the
    // other's half.
    EXPECT_EQ(r[1], 0x73);
    // The text ids jump between modes 5 and 6, so one base plus the mode cannot give them all.
    EXPECT_EQ(CompareModeTextId(5), 61498u);
    EXPECT_EQ(CompareModeTextId(6), 61685u);
    EXPECT_EQ(CompareModeTextId(7), 61686u);
}

TEST(RefNumber, TypedNumbersAreCheckedAgainstTheKindsRange) {
    struct Case {
        const char* pszWhat;
        const char* pszText;
        int nCaret;
        int nKind;
        bool bLimit200;
        bool bAccepted;
        const char* pszShown;
        int nNumber;
    };
    // Numbers are read as hex, and the upper limit depends on the kind and, for T, on the relay
    // size. A refused row's last two values are only fillers.
    const Case cases[] = {
        {"an empty field counts as 01", "", 0, 2, false, true, "", 1},
        {"0 stands", "0", 1, 2, false, true, "0", 1},
        {"00 is refused", "00", 2, 2, false, false, "", 0},
        {"one digit", "5", 1, 1, false, true, "5", 5},
        {"V stops at 08", "09", 2, 1, false, false, "", 0},
        {"T to 1F", "1f", 2, 3, false, true, "1f", 0x1F},
        {"T to 0F on 200 lines", "10", 2, 3, true, false, "", 0},
        {"AT stops at 04", "05", 2, 5, false, false, "", 0},
        {"DR above F0 becomes F0", "FA", 2, 7, false, true, "F0", 0xF0},
        {"PI stops at 0F", "10", 2, 10, false, false, "", 0},
        {"no hex digit", "0G", 2, 7, false, false, "", 0},
        {"a third character overtypes the one right of the caret", "132", 2, 3, false, true, "13", 0x13},
    };
    for (const Case& c : cases) {
        const HexFieldResult entry = CheckRefNumber(c.pszText, c.nCaret, c.nKind, c.bLimit200);
        EXPECT_EQ(entry.bAccepted, c.bAccepted) << c.pszWhat;
        if (entry.bAccepted) {
            EXPECT_EQ(entry.strText, c.pszShown) << c.pszWhat;
            EXPECT_EQ(entry.nNumber, c.nNumber) << c.pszWhat;
        }
    }
    // The caret stands after the typed 3, so the 1 to its right is dropped and 32 is what gets
    // checked.
    EXPECT_FALSE(CheckRefNumber("312", 1, 3, false).bAccepted) << "32 is beyond T1F";
    const HexFieldResult overtyped = CheckRefNumber("112", 1, 3, false);
    EXPECT_TRUE(overtyped.bAccepted);
    EXPECT_EQ(overtyped.strText, "12");
    EXPECT_EQ(CheckRefNumber("5", 1, 3, false).nCaret, 1) << "after the end of one character";
    EXPECT_EQ(CheckRefNumber("15", 2, 3, false).nCaret, 0) << "back to the start after the second";
}

}  // namespace
