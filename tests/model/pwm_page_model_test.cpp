// Tests of the PWM page's rules without its window: what switching modes writes, P02 kept to mode 1,
// the step values as the kind lists read and write them, the constant limit and its stored form, and
// the select inputs of both program series.
#include "model/pwm_page_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

#include "model/element_kinds.h"

namespace {

using PwmRecord = std::array<uint8_t, PWM_RECORD_BYTES>;

// A mode-1 record on step 5 whose steps hold 12345 / 00678 and whose inputs are I01, x02, Q03.
PwmRecord Mode1Record() {
    // The record starts as zeros, so a later 1 in the mark byte can only come from the call under
    // test.
    PwmRecord record{};
    // The upper half of this byte is the mode and the lower half the step, so 0x15 is mode 1, step
    // 5.
    record[PWM_MODE_STEP] = 0x15;
    for (int k = 0; k < PWM_STEP_COUNT; ++k) {
        // A step holds two values of three bytes each. A constant uses the lower half of its first
        // byte for the leading digit, so 01 23 45 reads 12345.
        const uint8_t step[6] = {0x01, 0x23, 0x45, 0x00, 0x06, 0x78};
        std::copy(std::begin(step), std::end(step), record.begin() + PWM_STEPS + 6 * k);
    }
    const uint8_t inputs[6] = {'I', 1, 'x', 2, 'Q', 3};
    std::copy(std::begin(inputs), std::end(inputs), record.begin() + PWM_SELECT_INPUTS);
    return record;
}

TEST(PwmPageModel, SwitchingToMode2WritesPfAndPnOnlyAndEditsThenGoToStep1) {
    PwmRecord record = Mode1Record();
    ASSERT_TRUE(PwmSetMode(record, 2));
    // The step goes back to 1 along with the change of mode: 0x15 becomes 0x21, not 0x25.
    EXPECT_EQ(record[PWM_MODE_STEP], 0x21);
    // PF starts as 00001 and PN as 00000, three bytes each. They take the place of step 1's
    // values, whose 12345 is lost.
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 2, record.begin() + 8),
              (std::vector<uint8_t>{0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(record[PWM_MARK], 1);
    EXPECT_EQ(record[8], 0x01) << "step 2 is left as it was";
    EXPECT_EQ(record[PWM_SELECT_INPUTS], 'I') << "the inputs too";
    EXPECT_EQ(PwmValueOffset(record, 0), 2) << "PF";
    EXPECT_EQ(PwmValueOffset(record, 1), 5) << "PN";
    EXPECT_FALSE(PwmSetMode(record, 2)) << "the same mode writes nothing";
}

TEST(PwmPageModel, SwitchingToMode1ResetsEveryStepAndTheSelectInputs) {
    PwmRecord record = Mode1Record();
    // The record is turned into mode 2, step 3 by hand, so the switch back is a real change.
    // PwmSetMode returns false when the mode is already the one asked for.
    record[PWM_MODE_STEP] = 0x23;
    ASSERT_TRUE(PwmSetMode(record, 1));
    EXPECT_EQ(record[PWM_MODE_STEP], 0x11);
    for (int k = 0; k < PWM_STEP_COUNT; ++k) {
        // The first value of each step gets 1 and the second 0. All steps are checked, since the
        // switch to mode 2 touches only the first.
        EXPECT_EQ(ReadPwmValue(&record[size_t(PWM_STEPS + 6 * k)]).strConstant, "00001") << k;
        EXPECT_EQ(ReadPwmValue(&record[size_t(PWM_STEPS + 6 * k + 3)]).strConstant, "00000") << k;
    }
    for (int i = 0; i < 6; i += 2) {
        EXPECT_EQ(record[size_t(PWM_SELECT_INPUTS + i)], 'L');
        EXPECT_EQ(record[size_t(PWM_SELECT_INPUTS + i + 1)], 'o');
    }
    EXPECT_EQ(record[PWM_MARK], 1);
}

// Mode 2 needs both conditions, the first block and a program without the 200-line limit; the
// three calls fail one condition at a time.
TEST(PwmPageModel, OnlyP01OfA300LineProgramHasMode2) {
    EXPECT_TRUE(PwmOffersMode2(0, false));
    EXPECT_FALSE(PwmOffersMode2(1, false));
    EXPECT_FALSE(PwmOffersMode2(0, true));
    PwmRecord p02{};
    p02[PWM_MODE_STEP] = 0x24;
    // Only the upper half of the byte is corrected, 0x24 to 0x14. The same byte in block 0 must
    // come through unchanged.
    PwmKeepModeOfBlock(p02, 1, false);
    EXPECT_EQ(p02[PWM_MODE_STEP], 0x14) << "P02 is a mode-1 block, its step kept";
    PwmRecord p01 = p02;
    p01[PWM_MODE_STEP] = 0x24;
    PwmKeepModeOfBlock(p01, 0, false);
    EXPECT_EQ(p01[PWM_MODE_STEP], 0x24);
}

TEST(PwmPageModel, AConstantUpTo32767IsStoredAsFiveBcdDigits) {
    EXPECT_TRUE(PwmConstantAccepted("32767"));
    EXPECT_FALSE(PwmConstantAccepted("32768"));
    EXPECT_FALSE(PwmConstantAccepted("40000"));
    EXPECT_TRUE(PwmConstantAccepted("12"));
    EXPECT_TRUE(PwmConstantAccepted(""));
    // The value starts as the reference C01. Storing a constant has to replace the upper half of
    // the first byte as well: 0xC1 becomes 0x03, or the digits would still be taken for a
    // reference.
    uint8_t value[3] = {0xC1, 0, 0};
    WritePwmConstant(value, "32767");
    EXPECT_EQ(value[0], 0x03);
    EXPECT_EQ(value[1], 0x27);
    EXPECT_EQ(value[2], 0x67);
    WritePwmConstant(value, "12");
    EXPECT_EQ(ReadPwmValue(value).strConstant, "00012");
    WritePwmConstant(value, "40000");
    EXPECT_EQ(ReadPwmValue(value).strConstant, "00012") << "a refused constant is not stored";
}

// Kinds 1 to 4 pack kind and number into the first byte. For C and T a number from 0x10 up changes
// the upper half: C01 is 0xC1, C1F is 0xFF. The later kinds put 0xA0 first, then the kind less 4,
// then the number, so DRF0 is A0 03 F0. This works because 0xA0 would otherwise be A with number
// 0.
TEST(PwmPageModel, TheKindListsReadAndWriteEveryValueSourceForm) {
    struct {
        const char* pszSentence;
        int nKind;
        int nNumber;
        uint8_t b0, b1, b2;
    } cases[] = {
        {"C01", 4, 0x01, 0xC1, 0, 0},      {"C1F", 4, 0x1F, 0xFF, 0, 0}, {"T10", 3, 0x10, 0xE0, 0, 0},
        {"V08", 1, 0x08, 0xD8, 0, 0},      {"A03", 2, 0x03, 0xA3, 0, 0}, {"DRF0", 7, 0xF0, 0xA0, 3, 0xF0},
        {"AR0F", 12, 0x0F, 0xA0, 8, 0x0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszSentence);
        uint8_t value[3] = {};
        WritePwmValueNumber(value, c.nKind, c.nNumber);
        EXPECT_EQ(value[0], c.b0);
        EXPECT_EQ(value[1], c.b1);
        EXPECT_EQ(value[2], c.b2);
        const PwmValueView view = ReadPwmValue(value);
        EXPECT_EQ(view.nKind, c.nKind);
        char number[8];
        std::snprintf(number, sizeof number, "%.2X", c.nNumber);
        EXPECT_EQ(view.strNumber, number);
        // A reference must show no digits as a constant, although bytes like 0xF0 lie where a
        // constant keeps them.
        EXPECT_EQ(view.strConstant, "00000");
    }
    uint8_t value[3] = {0xC5, 0, 0};
    // The last argument tells which value of the step is meant. It matters only in the starting
    // constant: T begins at 1, t at 0.
    WritePwmValueKind(value, 0, true);
    EXPECT_EQ(ReadPwmValue(value).strConstant, "00001") << "a new constant of T";
    WritePwmValueKind(value, 0, false);
    EXPECT_EQ(ReadPwmValue(value).strConstant, "00000") << "and of t";
    // Kind 9 gives the code 5, again the kind less 4, and a newly chosen reference starts at
    // number 1.
    WritePwmValueKind(value, 9, true);
    EXPECT_EQ(value[0], 0xA0);
    EXPECT_EQ(value[1], 5) << "MD";
    EXPECT_EQ(value[2], 1);
    EXPECT_EQ(PwmRefNumberLimit(7), 0xF0);
    EXPECT_TRUE(PwmRefNumberClamps(7));
    EXPECT_EQ(PwmRefNumberLimit(5), 0x04);
}

// The list for 200 lines has no 'N', so 'T' is entry 7 there and entry 8 in the other. The same
// entry number means different letters, which is why every call needs the limit.
TEST(PwmPageModel, TheSelectInputListsOfBothSeriesNameTheirLetters) {
    struct {
        bool bLimit200;
        int nEntry;
        char cLetter;
    } cases[] = {{false, 7, 'N'}, {false, 8, 'T'}, {false, 22, 'g'},
                 {true, 7, 'T'},  {true, 17, 't'}, {true, 20, 'g'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bLimit200 << " entry " << c.nEntry);
        PwmRecord record{};
        // Input 2 is the third pair of letter and number from byte 50 on, so it lands in bytes 54
        // and 55. A newly chosen letter starts with number 1.
        PwmSetSelectInput(record, 2, c.nEntry, c.bLimit200);
        EXPECT_EQ(record[54], c.cLetter);
        EXPECT_EQ(record[55], 1);
        EXPECT_EQ(ContactIndexFromLetter(record[54], c.bLimit200), c.nEntry) << "and the list shows it again";
    }
    PwmRecord record{};
    // Entry 0 means no input and is written as the characters 'L' and 'o', so the second byte is
    // no number in this case.
    PwmSetSelectInput(record, 0, 0, true);
    EXPECT_EQ(record[50], 'L');
    EXPECT_EQ(record[51], 'o');
    EXPECT_EQ(ContactIndexFromLetter('L', false), 0);
    EXPECT_EQ(ContactNumberLimit('t', true), 0x0F);
    EXPECT_EQ(ContactNumberLimit('t', false), 0x1F);
    EXPECT_EQ(ContactNumberLimit('z', false), 0x04);
}

}  // namespace
