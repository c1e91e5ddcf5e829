// The analog input gain and offset edits and the bytes they store; the analog outputs' counts,
// values, modes, reference numbers and labels.
#include "model/analog_settings_rules.h"

#include <gtest/gtest.h>

namespace {

// A text passes with an optional sign and at most two digits, no leading zero and a magnitude of 1
// to 50. The empty text and a lone sign pass too, so the edit can hold them before a digit
// follows; storing them gives a magnitude of 0.
TEST(AnalogOffset, AcceptanceTable) {
    const struct {
        const char* pszText;
        bool bAccepted;
    } cases[] = {
        {"", true},    {"+", true},    {"-", true},    {"5", true},     {"0", false},   {"-50", true},
        {"+50", true}, {"-51", false}, {"-55", false}, {"+05", false},  {"050", false}, {"+5", true},
        {"45", true},  {"x", false},   {"-5a", false}, {"+500", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalogOffsetAccepted(c.pszText), c.bAccepted) << '"' << c.pszText << '"';
}

// Bytes 1 and 2 take the gain as four BCD digits, byte 3 is 0x10 for minus, and byte 4 takes the
// offset's magnitude in BCD: gain 125 with "5" gives 01 25 00 05. A lone "-" still sets the sign
// byte.
TEST(AnalogInput, OkStoresGainAndOffsetBytes) {
    const struct {
        int nGain;
        const char* pszOffset;
        uint8_t bytes[4];
    } cases[] = {
        {1, "", {0x00, 0x01, 0x00, 0x00}},     {999, "+", {0x09, 0x99, 0x00, 0x00}},
        {10, "-", {0x00, 0x10, 0x10, 0x00}},   {125, "5", {0x01, 0x25, 0x00, 0x05}},
        {10, "-50", {0x00, 0x10, 0x10, 0x50}}, {10, "+7", {0x00, 0x10, 0x00, 0x07}},
    };
    for (const auto& c : cases) {
        // The 0xEE filler exposes a target byte left unwritten, and 0x83 and 0x55 expose a write
        // just outside bytes 1 to 4.
        uint8_t r[10] = {0x83, 0xEE, 0xEE, 0xEE, 0xEE, 0x55, 0x55, 0x55, 0x55, 0x55};
        StoreAnalogInput(r, c.nGain, c.pszOffset);
        EXPECT_EQ(std::vector<uint8_t>(r + 1, r + 5), std::vector<uint8_t>(c.bytes, c.bytes + 4))
            << c.nGain << " " << c.pszOffset;
        EXPECT_EQ(r[0], 0x83);
        EXPECT_EQ(r[5], 0x55);
    }
    const uint8_t def[10] = {0x81, 0x00, 0x10, 0x00, 0x00};
    EXPECT_TRUE(AnalogInputIsDefault(def));
    EXPECT_EQ(AnalogInputGain(def), 10);
    EXPECT_EQ(AnalogInputOffsetText(def), "+0");
    // Minus zero differs from the default in the sign byte alone, so the default check has to
    // compare that byte and not just the offset's size.
    const uint8_t minus0[10] = {0x81, 0x00, 0x10, 0x10, 0x00};
    EXPECT_FALSE(AnalogInputIsDefault(minus0));
    EXPECT_EQ(AnalogInputOffsetText(minus0), "-0");
    EXPECT_FALSE(AnalogGainAccepted(0));
    EXPECT_FALSE(AnalogGainAccepted(1000));
}

// A first source byte of 0 makes output 0 a constant. The count is set apart from the two value
// bytes and may disagree with them until PrepareAqSettings derives it.
AqSettings ConstantOutput(uint8_t byHi, uint8_t byLo, int nCount, int nMode) {
    AqSettings s;
    s.Source(0)[0] = 0;
    s.Source(0)[1] = byHi;
    s.Source(0)[2] = byLo;
    s.nCount[0] = nCount;
    s.nMode[0] = nMode;
    return s;
}

TEST(AnalogOutput, CountsAndValues) {
    const struct {
        int nCount, nMode, nValue;
        const char* pszLabel;
    } cases[] = {
        {4095, 0, 1000, "  DRD4 Out:10.00 V"}, {2047, 1, 500, "  DRD4 Out:20.00 mA"},
        {1, 0, 0, "  DRD4 Out:00.00 V"},       {2, 2, 0, "  DRD4 Out:00.00 V"},
        {3, 0, 1, "  DRD4 Out:00.01 V"},
    };
    for (const auto& c : cases) {
        AqSettings s = ConstantOutput(0, 0, 0, c.nMode);
        ASSERT_TRUE(TakeAqCount(s, 0, std::to_string(c.nCount)));
        EXPECT_EQ(s.Value(0), c.nValue) << c.nCount;
        EXPECT_EQ(s.nCount[0], c.nCount);
        EXPECT_EQ(AqValueLabel(s, 0, " Out:"), c.pszLabel);
    }
    // Mode 1 ends at count 2047, so 2048 is refused here though mode 0 would take it.
    AqSettings s = ConstantOutput(0, 0, 0, 1);
    EXPECT_FALSE(TakeAqCount(s, 0, "2048"));
    EXPECT_FALSE(TakeAqCount(s, 0, "1a"));
    ASSERT_TRUE(TakeAqCount(s, 0, "12"));
    EXPECT_EQ(s.nCount[0], 12);
}

TEST(AnalogOutput, ModeLimitsOnOpeningAndOnChoice) {
    // The stored constant is BCD: 05 00 is 500, which is 2047.5 of 4095 counts in mode 0 and
    // rounds to 2048. In mode 1 the same 500 is full scale, 2047.
    AqSettings s = ConstantOutput(0x05, 0x00, 0, 0);
    PrepareAqSettings(s);
    EXPECT_EQ(s.nCount[0], 2048);
    s = ConstantOutput(0x05, 0x00, 0, 1);
    PrepareAqSettings(s);
    EXPECT_EQ(s.nCount[0], 2047);
    s = ConstantOutput(0x10, 0x00, 0, 0);
    PrepareAqSettings(s);
    EXPECT_EQ(s.nCount[0], 4095);
    // A mode number outside the known ones falls back to mode 0 on opening.
    s = ConstantOutput(0, 0, 0, 7);
    PrepareAqSettings(s);
    EXPECT_EQ(s.nMode[0], 0);

    // Entering mode 1 cuts 3000 to its limit of 2047. Going back to mode 0 does not restore 3000,
    // and 2047 of 4095 counts still rounds to 500.
    s = ConstantOutput(0, 0, 0, 0);
    ASSERT_TRUE(TakeAqCount(s, 0, "3000"));
    EXPECT_TRUE(ChooseAqMode(s, 0, 1));
    EXPECT_EQ(s.nCount[0], 2047);
    EXPECT_EQ(s.Value(0), 500);
    EXPECT_FALSE(ChooseAqMode(s, 0, 0));
    EXPECT_EQ(s.nCount[0], 2047);
    EXPECT_EQ(s.Value(0), 500);
}

TEST(AnalogOutput, SourcesAndReferenceNumbers) {
    AqSettings s = ConstantOutput(0, 0, 100, 0);
    s.area[1] = 0x81;  // the record's block number, ahead of its source
    // List item 7 stores kind 0x80, starts at reference 01 and clears the count of 100. Choosing
    // the item already set returns false.
    ASSERT_TRUE(ChooseAqSource(s, 0, 7));
    EXPECT_EQ(s.area[1], 0x81);
    EXPECT_EQ(s.area[2], 0x80);
    EXPECT_EQ(s.RefNoText(0), "01");
    EXPECT_EQ(s.nCount[0], 0);
    EXPECT_FALSE(ChooseAqSource(s, 0, 7));
    EXPECT_FALSE(TakeAqRefNo(s, 0, "f1"));
    // Zero is accepted as text but stored as reference 1, while a number above F0 is refused.
    ASSERT_TRUE(TakeAqRefNo(s, 0, "00"));
    EXPECT_EQ(s.Source(0)[1], 1);
    ASSERT_TRUE(TakeAqRefNo(s, 0, "f0"));
    EXPECT_EQ(s.Source(0)[1], 0xF0);
    EXPECT_EQ(AqValueLabel(s, 0, " Out:"), "");

    // Texts are read as hex in either letter case, with one or two digits, and the upper limit
    // depends on the kind: kind 4 takes 1F and refuses 20.
    const struct {
        int nKind;
        const char* pszText;
        int nNumber;  // -1 refused
    } cases[] = {
        {2, "9", -1},   {2, "8", 8},  {3, "08", 8},    {4, "1F", 0x1F}, {4, "20", -1},
        {6, "4", 4},    {7, "5", -1}, {8, "f0", 0xF0}, {8, "f1", -1},   {11, "0f", 15},
        {13, "10", -1}, {2, "g", -1}, {1, "1", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidateRefNo(c.nKind, c.pszText).value_or(-1), c.nNumber) << c.nKind << " " << c.pszText;

    s.Source(1)[0] = 0xE0;  // a kind the list does not hold
    EXPECT_EQ(s.SourceItem(1), -1);
}

}  // namespace
