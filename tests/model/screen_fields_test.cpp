// Tests of the text-screen fields that every edit checks: fields of blocks the program no longer uses,
// or asking for a value the block's mode lacks, are blanked; everything else on the screen stays.
#include "model/screen_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "model_test_env.h"

namespace {

// A screen row of 16 device characters: "\xF0T05 ..." is a row field of T05, "\xF2C03" an inline
// counter field; the rest is padded with blanks.
std::string Row(const std::string& str) {
    // The cut and the padding together guarantee exactly 16 characters, which the tests rely on
    // when they copy 16 bytes from the string's data.
    std::string row = str.substr(0, 16);
    row.resize(16, ' ');
    return row;
}

struct Coil {
    int nLine;
    const char* pszCell;  // letter and two hex digits
};

struct Mode {
    BlockTable table;
    int n;
    uint8_t byModeByte;  // byte 1 of the record: the mode in its high nibble
};

struct Case {
    const char* pszWhat;
    std::vector<Coil> coils;
    // A block not listed here keeps the mode that a fresh ProgramData gives it. The case of the
    // T05 field that stays relies on that mode not being 0.
    std::vector<Mode> modes;
    std::array<std::string, 4> before;
    std::array<std::string, 4> after;
};

// GoogleTest finds this overload through the namespace of Case, so it must stay in the same one.
// Without it a failure would show the parameter as raw bytes instead of its description.
void PrintTo(const Case& c, std::ostream* pOut) {
    *pOut << c.pszWhat;
}

// These two must stay above CASES: objects at namespace scope in one source file are initialised
// in order of definition, and the table copies both strings.
const std::string BLANK = Row("");
const std::string TEXT = Row("TEMP IS FINE");

// A stale \xF0 clock row takes all \xF0 clock rows of its screen with it, even one of R04, which
// is in use, but leaves \xF1 rows alone. Inline fields are blanked by cells, so the text after
// them keeps its column: an unused timer loses five, a counter six and a comparator four. For
// example, "\xF2" "C0499X" becomes six spaces and the X. The last case starts a field at column
// 13, where only three cells are left, and the next row must stay unchanged.
const Case CASES[] = {
    {"a T05 row field becomes 16 spaces once the last T05 coil is gone",
     {},
     {},
     {Row("\xF0T05 1"), TEXT, BLANK, BLANK},
     {BLANK, TEXT, BLANK, BLANK}},
    {"a T05 row field stays while a T05 coil uses the timer",
     {{4, "T05"}},
     {},
     {Row("\xF0T05 1"), TEXT, BLANK, BLANK},
     {Row("\xF0T05 1"), TEXT, BLANK, BLANK}},
    {"a timer in mode 0 shows nothing, even in use",
     {{4, "T05"}},
     {{BlockTable::T, 5, 0x01}},
     {Row("\xF1T05 1"), BLANK, BLANK, BLANK},
     {BLANK, BLANK, BLANK, BLANK}},
    {"the number's digits run up to Z: T1A is timer 26",
     {{0, "T1A"}},
     {},
     {Row("\xF0T1A 1"), BLANK, BLANK, BLANK},
     {Row("\xF0T1A 1"), BLANK, BLANK, BLANK}},
    {"a stale clock-switch row blanks every clock-switch row of its screen",
     {{2, "R04"}},
     {},
     {Row("\xF0R03 1"), TEXT, Row("\xF0R04 2"), Row("\xF1R04 1")},
     {BLANK, TEXT, BLANK, Row("\xF1R04 1")}},
    {"a stale clock-switch row of the other kind blanks only itself",
     {{0, "R04"}},
     {},
     {Row("\xF0R04 1"), Row("\xF1R03 1"), BLANK, BLANK},
     {Row("\xF0R04 1"), BLANK, BLANK, BLANK}},
    {"a counter's second value exists only in mode 8",
     {{0, "C02"}, {1, "C03"}},
     {{BlockTable::C, 3, 0x81}},
     {Row("\xF0"
          "C02 2"),
      Row("\xF0"
          "C02 1"),
      Row("\xF0"
          "C03 3"),
      BLANK},
     {BLANK,
      Row("\xF0"
          "C02 1"),
      Row("\xF0"
          "C03 3"),
      BLANK}},
    {"a comparator's value 2 exists only below mode 4",
     {{0, "G01"}, {1, "G02"}},
     {{BlockTable::G, 1, 0x40}, {BlockTable::G, 2, 0x30}},
     {Row("\xF0G01 2"), Row("\xF0G01 3"), Row("\xF0G02 2"), BLANK},
     {BLANK, Row("\xF0G01 3"), Row("\xF0G02 2"), BLANK}},
    {"an inline field of an unused timer becomes five spaces; the text around it stays",
     {},
     {},
     {Row("T=\xF2T07  s AB"), BLANK, BLANK, BLANK},
     {Row("T=      s AB"), BLANK, BLANK, BLANK}},
    {"inline counters: unused six spaces, mode 3 two '#', mode 8 loses its last two cells, mode 9 stays",
     {{0, "C01"}, {1, "C02"}, {2, "C03"}},
     {{BlockTable::C, 2, 0x81}, {BlockTable::C, 3, 0x91}},
     {Row("\xF2"
          "C0499X\xF2"
          "C0199"),
      Row("\xF2"
          "C0299"),
      Row("\xF2"
          "C0399"),
      BLANK},
     {Row("      X\xF2"
          "C01##"),
      Row("\xF2"
          "C02"),
      Row("\xF2"
          "C0399"),
      BLANK}},
    {"an inline field of an unused comparator loses its marker, letter and number; what follows stays",
     {},
     {},
     {Row("AB\xF2G05XY"), BLANK, BLANK, BLANK},
     {Row("AB    XY"), BLANK, BLANK, BLANK}},
    {"inline fields of other blocks and row fields of other kinds are left alone",
     {},
     {},
     {Row("\xF2H01  \xF2R01"), Row("\xF0H02 1"),
      Row("\xF3"
          "ABC"),
      BLANK},
     {Row("\xF2H01  \xF2R01"), Row("\xF0H02 1"),
      Row("\xF3"
          "ABC"),
      BLANK}},
    {"a field cut off by the row's end touches nothing past it",
     {},
     {},
     {Row("ABCDEFGHIJKLM\xF2T0"), Row("NEXT"), BLANK, BLANK},
     {Row("ABCDEFGHIJKLM"), Row("NEXT"), BLANK, BLANK}},
};

class ScreenFieldsTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no case goes on without
        // its strings.
        ASSERT_TRUE(LoadTestStrings());
        m_pProgram = std::make_unique<ProgramData>();
    }
    std::unique_ptr<ProgramData> m_pProgram;
};

TEST_P(ScreenFieldsTest, BlanksWhatNoBlockCanFill) {
    const Case& c = GetParam();
    ProgramData& p = *m_pProgram;
    for (const Coil& coil : c.coils) {
        ProgramLine& line = p.m_program.Line(coil.nLine);
        line.m_byCoilPrefix = uint8_t(CoilMode::Normal);
        // The three characters cover the letter and both digits, which must directly follow each
        // other in the line. The terminator is not copied.
        std::memcpy(&line.m_byCoilLetter, coil.pszCell, 3);
    }
    for (const Mode& mode : c.modes)
        p.m_blockTables.Record(mode.table, mode.n)[1] = mode.byModeByte;
    // The copy is taken before the call, so the comparison at the end can show that cleaning
    // screen 7 did not write to this one.
    const TextScreen other = p.m_textScreens[9];
    for (int r = 0; r < 4; ++r)
        std::memcpy(p.m_textScreens[7].m_text[r], c.before[size_t(r)].data(), 16);

    RemoveStaleScreenFields(p);

    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.m_textScreens[7].m_text[r]), 16),
                  c.after[size_t(r)])
            << "row " << r;
    EXPECT_EQ(std::memcmp(&other, &p.m_textScreens[9], sizeof other), 0) << "another screen changed";
}

// Test names may hold only letters, digits and underscores and must be unique, so the index is
// used and the description is left to PrintTo.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenFieldsTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ScreenFields, FollowTheBlockUsageOfTheCoils) {
    ASSERT_TRUE(LoadTestStrings());
    auto pProgram = std::make_unique<ProgramData>();
    ProgramLine& line = pProgram->m_program.Line(12);
    line.m_byCoilPrefix = 'P';  // a paired timer takes T05 and T06
    std::memcpy(&line.m_byCoilLetter, "T05", 3);
    std::memcpy(pProgram->m_textScreens[1].m_text[0], Row("\xF0T06 1").data(), 16);
    // The test writes only the coil and never marks T06 as used. The call must derive that from
    // the coils before it looks at the screens; with stale usage data it would blank the T06 row.
    RemoveStaleScreenFields(*pProgram);
    EXPECT_EQ(pProgram->m_blockUsed.m_T[6], 1) << "the block usage is rebuilt first";
    // The marker byte is enough as proof, because a blanked row would begin with a space, 0x20.
    EXPECT_EQ(pProgram->m_textScreens[1].m_text[0][0], 0xF0);
}

// The cells of an inline field on the display, by its kind letter.
TEST(InlineFieldWidth, IsTheKindsWidthAndOneCellForALetterWithoutAField) {
    // The letter is matched by case, so 'T' gives 5 but 't' gives 1. The function knows only the
    // letter and not the block's mode: 'C' is 6 here, although a counter in mode 8 fills just four
    // cells. 'G' counts as one cell, even though the removal of a stale comparator field blanks
    // four.
    struct {
        char cKind;
        int nWidth;
    } rows[] = {
        {'T', 5}, {'C', 6}, {'D', 6}, {'O', 6}, {'A', 5}, {'W', 7}, {'I', 4}, {'X', 4},
        {'Z', 4}, {'M', 4}, {'N', 4}, {'G', 1}, {'R', 1}, {'H', 1}, {'t', 1}, {' ', 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(InlineFieldWidth(uint8_t(row.cKind)), row.nWidth) << row.cKind;
}

}  // namespace
