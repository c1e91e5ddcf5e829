// Tests of the shift page's rules without its window: how many outputs a first output leaves room
// for, and when typing a first output resets the number of outputs.
#include "model/shift_page_model.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The choices are the outputs left from the first one to the kind's last, at most 8. Y0A leaves
// 0A, 0B and 0C, so 3; M01 has far more room and still gives 8. An unknown kind gives 0.
TEST(ShiftPageModel, TheCountListOffersNoRunPastTheKindsLastOutput) {
    struct {
        char cKind;
        int nFirst;
        int nChoices;
    } cases[] = {{'Q', 5, 4},    {'Q', 1, 8},    {'Y', 0x0A, 3}, {'M', 1, 8},
                 {'M', 0x38, 8}, {'N', 0x3C, 4}, {'?', 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ShiftCountChoices(uint8_t(c.cKind), c.nFirst), c.nChoices) << c.cKind << c.nFirst;
}

// A run ends at first + count - 1: Y05 with 8 ends at 5 + 8 - 1 = 12, which is Y0C, and stays,
// while Y06 would end one later and drops to 1. Q is stricter and goes back to 1 even where the
// run would fit.
TEST(ShiftPageModel, TypingAFirstOutputResetsTheCountOnlyWhenTheRunWouldPassTheLastOutput) {
    struct {
        const char* pszSentence;
        char cKind;
        int nFirst;
        int nCount;
        int nAfter;
    } cases[] = {
        {"a Q register goes back to one output", 'Q', 2, 3, 1},
        {"a Q register of one output keeps it", 'Q', 4, 1, 1},
        {"Y05 with 8 outputs ends at Y0C", 'Y', 5, 8, 8},
        {"Y06 with 8 outputs would pass Y0C", 'Y', 6, 8, 1},
        {"M38 with 8 outputs ends at M3F and keeps its count", 'M', 0x38, 8, 8},
        {"M39 with 8 outputs would pass M3F", 'M', 0x39, 8, 1},
        {"N38 with 8 outputs ends at N3F", 'N', 0x38, 8, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftCountAfterFirst(uint8_t(c.cKind), c.nFirst, c.nCount), c.nAfter) << c.pszSentence;
}

TEST(ShiftPageModel, AKindStartsAtItsFirstOutputAndAnInputAtNumberOne) {
    std::array<uint8_t, 10> record = {0x01, 5, 'Q', 4, 'L', 'o', 0, 0, 0, 0};
    // Changing the kind must also reset the first output, because the old number, 4 here, belonged
    // to the old kind.
    ShiftSetKind(record, 2);
    EXPECT_EQ(record[SHIFT_KIND], 'M');
    EXPECT_EQ(record[SHIFT_FIRST], 1);
    EXPECT_EQ(record[SHIFT_COUNT], 5) << "the number of outputs stays";
    ShiftSetInput(record, 12);  // i
    EXPECT_EQ(record[SHIFT_INPUT], 'i');
    EXPECT_EQ(record[SHIFT_INPUT_NUMBER], 1);
    // Entry 0 means no input and writes "Lo" over both bytes, so the number byte then holds a
    // letter and must not be read as a number.
    ShiftSetInput(record, 0);
    EXPECT_EQ(record[SHIFT_INPUT], 'L');
    EXPECT_EQ(record[SHIFT_INPUT_NUMBER], 'o');
}

}  // namespace
