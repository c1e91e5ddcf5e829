// Tests of the AR, PI and DR pages' rules without their windows: the constants each operand takes, the
// ramp's gain typed with two decimals, the PID block's positive constants and the data register's
// range by the device's setting, each as the bytes left in the operand.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/data_reg_page_model.h"
#include "model/pid_page_model.h"
#include "model/ramp_page_model.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The copy into a vector gives operands of any length one type that can be compared with the
// expected bytes and printed on failure.
Bytes Of(std::span<const uint8_t> span) {
    return {span.begin(), span.end()};
}

// An operand's first byte holds the sign in its upper half and the leading digit in its lower
// half, so -10000 is 11 00 00. The other four digits follow two to a byte.
TEST(RampPageModel, EachOperandTakesTheConstantsOfItsRange) {
    struct {
        const char* pszSentence;
        int nOperand;
        long nValue;
        bool bAccepted;
        Bytes bytes;  // the operand afterwards; it starts as the constant 7
    } cases[] = {
        {"level 1 of 25000 is past 20000", 0, 25000, false, {0x00, 0x00, 0x07}},
        {"level 1 of 20000", 0, 20000, true, {0x02, 0x00, 0x00}},
        {"level 2 of -10000", 1, -10000, true, {0x11, 0x00, 0x00}},
        {"the highest level of -10001 is refused", 2, -10001, false, {0x00, 0x00, 0x07}},
        {"a start/stop level of -1 is refused", 3, -1, false, {0x00, 0x00, 0x07}},
        {"a start/stop level of 0", 3, 0, true, {0x00, 0x00, 0x00}},
        {"a rate of 0 is stored as 1", 4, 0, true, {0x00, 0x00, 0x01}},
        {"a rate of 10001 is refused", 4, 10001, false, {0x00, 0x00, 0x07}},
        {"an offset of -10000", 6, -10000, true, {0x11, 0x00, 0x00}},
        {"an offset of 10001 is refused", 6, 10001, false, {0x00, 0x00, 0x07}},
    };
    for (const auto& c : cases) {
        // Starting at 7 separates the outcomes: a refused value leaves 7, whereas clamping would
        // leave the limit. The rate of 0 is the exception that is accepted and changed to 1.
        std::array<uint8_t, 3> operand = {0x00, 0x00, 0x07};
        EXPECT_EQ(StoreOperandConstant(operand, c.nValue, RampConstantRange(c.nOperand)), c.bAccepted)
            << c.pszSentence;
        EXPECT_EQ(Of(operand), c.bytes) << c.pszSentence;
    }
}

// The gain is kept as a whole number of hundredths up to 1000. When a text goes past that, the
// outcome depends on the caret: at 1 with a leading '1', the entry becomes 10.00; otherwise the
// stored value returns to the edit.
TEST(RampPageModel, TheGainIsTypedAsHundredthsWithTheCaretRuleOfItsFirstDigit) {
    struct {
        const char* pszSentence;
        const char* pszText;  // the edit's text after the key
        int nCaret;
        bool bRewrite;
        const char* pszShown;  // what the edit shows afterwards ("" keeps the typed text)
        Bytes bytes;
    } cases[] = {
        {"1 over the first digit of 05.00 gives 10.00", "15.00", 1, true, "1000", {0x00, 0x10, 0x00}},
        {"2 over the first digit puts 05.00 back", "25.00", 1, true, "0500", {0x00, 0x05, 0x00}},
        {"9.99 is taken", "09.99", 5, false, "", {0x00, 0x09, 0x99}},
        {"10.01 is past 10.00", "10.01", 5, true, "0500", {0x00, 0x05, 0x00}},
        {"01.50 is 150 hundredths", "01.50", 5, false, "", {0x00, 0x01, 0x50}},
        {"a lone 5 is 05.00", "5", 1, false, "", {0x00, 0x05, 0x00}},
        {"12.3 is 12.30, past 10.00", "12.3", 4, true, "0500", {0x00, 0x05, 0x00}},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 3> gain = {0x00, 0x05, 0x00};  // 05.00
        const GainEntry entry = EnterGain(gain, c.pszText, c.nCaret);
        EXPECT_EQ(entry.bRewrite, c.bRewrite) << c.pszSentence;
        // The text of the entry is looked at only when the edit is to be rewritten; otherwise what
        // the user typed stays, and there is nothing to compare.
        if (c.bRewrite) {
            EXPECT_EQ(entry.strText, c.pszShown) << c.pszSentence;
        }
        EXPECT_EQ(Of(gain), c.bytes) << c.pszSentence;
    }
}

TEST(RampPageModel, TheGainShowsFourDigitsAndItsLiveFactorTwoDecimals) {
    std::array<uint8_t, RAMP_RECORD_BYTES> record{};
    // The byte in the middle holds the hundreds and thousands digits, so 0x01 there is 100. The
    // leading fifth digit is left out of the display.
    record[RampOperandOffset(RAMP_GAIN) + 1] = 0x01;  // 100, that is 1.00
    EXPECT_EQ(ShowRampRecord(record, nullptr).operands[RAMP_GAIN].strConstant, "0100");
    RampRun run{};
    run.m_fGain = 1.5f;
    run.m_nLevel1 = -25;
    run.m_nOutput = 25;
    // With a run the live values appear beside the stored constant. They keep a place for the
    // sign, a blank when positive, so columns stay aligned: " 01.50" and "-00025".
    const RampPageView live = ShowRampRecord(record, &run);
    EXPECT_EQ(live.strValues[RAMP_GAIN], " 01.50");
    EXPECT_EQ(live.strValues[0], "-00025");
    EXPECT_EQ(live.strOutput, " 00025");
}

// The decimal point is passed over and not rounded at, so "1.5" becomes 15. An empty text counts
// as 0 and is therefore stored as 1, like a typed "0".
TEST(PidPageModel, PositiveConstantsStoreZeroAsOneAndRefuse32768) {
    struct {
        const char* pszText;
        bool bAccepted;
        Bytes bytes;  // the operand starts as the constant 1
    } cases[] = {
        {"0", true, {0x00, 0x00, 0x01}},      {"32767", true, {0x03, 0x27, 0x67}},
        {"32768", false, {0x00, 0x00, 0x01}}, {"1.5", true, {0x00, 0x00, 0x15}},
        {"", true, {0x00, 0x00, 0x01}},       {"40000", false, {0x00, 0x00, 0x01}},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 3> operand = {0x00, 0x00, 0x01};
        EXPECT_EQ(StorePositiveConstant(operand, c.pszText), c.bAccepted) << c.pszText;
        EXPECT_EQ(Of(operand), c.bytes) << c.pszText;
    }
}

// Rows count from 0 here, and the last two are crossed against the record: row 4 reads offset 17
// and row 5 offset 14. The live values must cross in the same way.
TEST(PidPageModel, RowsFiveAndSixAreTheDerivativeAndTheIntegralTime) {
    EXPECT_EQ(PidRowOffset(4), 17);
    EXPECT_EQ(PidRowOffset(5), 14);
    std::array<uint8_t, PID_RECORD_BYTES> record{};
    // The operand begins at byte 8, and a 1 in its upper half is the minus sign. It must not be
    // mistaken for the code of a reference.
    record[8] = 0x10;  // the sampling period as -00005: only a file can hold it
    record[10] = 0x05;
    const PidPageView view = ShowPidRecord(record, nullptr);
    EXPECT_TRUE(view.rows[2].bConstant) << "a negative constant is a constant";
    EXPECT_EQ(view.rows[2].strConstant, "-00005");
    PidRun run{};
    // Different times make a swap visible: 7 has to appear in row 5 and 9 in row 4.
    run.m_nTi = 7;
    run.m_nTd = 9;
    const PidPageView live = ShowPidRecord(record, &run);
    EXPECT_EQ(live.strValues[4], " 00009") << "row 5 the derivative time";
    EXPECT_EQ(live.strValues[5], " 00007") << "row 6 the integral time";
}

// Mode 0 is unsigned, 0 to 65535, and mode 1 signed, -32768 to 32767. The same 32768 is thus
// refused in mode 1, while mode 0 goes on to 65535.
TEST(DataRegPageModel, TheConstantRangeFollowsTheRegisterSetting) {
    struct {
        int nMode;
        long nValue;
        bool bAccepted;
        Bytes bytes;
    } cases[] = {
        {0, 65535, true, {0x06, 0x55, 0x35}},  {0, -1, false, {0x00, 0x00, 0x00}},
        {0, 65536, false, {0x00, 0x00, 0x00}}, {1, -32768, true, {0x13, 0x27, 0x68}},
        {1, 32768, false, {0x00, 0x00, 0x00}}, {1, 32767, true, {0x03, 0x27, 0x67}},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 3> source = {0x00, 0x00, 0x00};
        EXPECT_EQ(StoreOperandConstant(source, c.nValue, DataRegConstantRange(c.nMode)), c.bAccepted)
            << c.nMode << " " << c.nValue;
        EXPECT_EQ(Of(source), c.bytes) << c.nMode << " " << c.nValue;
    }
    // Byte 0 is the block's own, and the operand follows in bytes 1 to 3: 10 00 05 is -5. The
    // display goes by the stored sign and not by the mode.
    const std::array<uint8_t, DATA_REG_RECORD_BYTES> record = {0x81, 0x10, 0x00, 0x05};
    EXPECT_EQ(ShowDataRegRecord(record, nullptr).strConstant, "-00005")
        << "a stored -5 after the mode went unsigned";
    const DataRegRun run = {1234, 0, 1, 1};
    // With a run the current value takes the place of the stored constant, so 01234 appears
    // although the record still holds -5.
    EXPECT_EQ(ShowDataRegRecord(record, &run).strConstant, "01234");
}

}  // namespace
