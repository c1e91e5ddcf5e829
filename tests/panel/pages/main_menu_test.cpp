// Tests of the main list and its words: every word of every language as the LCD shows it, the two
// list forms, the RUN/STOP page, and ESC from the home screen through the panel machine.
#include <gtest/gtest.h>

#include "panel/panel_script.h"

namespace {

// Copies the cells into a vector so that EXPECT_EQ compares and prints them whole. The range is
// not checked, so p + n must stay within the LCD array.
std::vector<LcdGlyph> Cells(const LcdGlyph* p, int n) {
    return std::vector<LcdGlyph>(p, p + n);
}

// A line's 16 cells as they should read: the text from column 1, blanks elsewhere.
std::vector<LcdGlyph> LineOf(std::string_view text, int nColumn = 1) {
    // Starting from a full line of blanks makes a comparison fail on a stray cell before or after
    // the text, not just on a wrong letter.
    std::vector<LcdGlyph> line(LCD_LINE_CELLS, LCD_GLYPH_BLANK);
    int i = nColumn;
    // Every parsed glyph takes one cell, so a pair such as {1216:16} advances two columns. The
    // writes are unchecked: nColumn plus the parsed length must not exceed the line's 16 cells.
    for (LcdGlyph g : ParseLcdText(text))
        line[static_cast<size_t>(i++)] = g;
    return line;
}

// Plays keys through the machine's script commands, then reads the result either as the text of
// "show" or straight from the LCD cells, which also hold the lines below the four-line window.
class LcdMenuTest : public ::testing::Test {
protected:
    void SetUp() override { m.EnterPanelMode(); }
    std::string Show() {
        std::string strOut, strError;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(m.RunLine("show", strOut, strError)) << strError;
        return strOut;
    }
    // A failed ASSERT here leaves this helper only; the calling test goes on with its next
    // statement.
    void Key(const char* pszKey) {
        std::string strOut, strError;
        ASSERT_TRUE(m.RunLine(std::string("key ") + pszKey, strOut, strError)) << strError;
    }
    CPanelMachine m;
    // Bound to the machine declared just above, so it must stay after m.
    LcdPanelState& s = m.m_state;
};

TEST(LcdTextTest, ReadsGlyphIdsPairsAndPlainCharacters) {
    // The text parses to six cells: the letter, the single id 391, a blank for the space, two
    // cells for the pair and the dot.
    EXPECT_EQ(ParseLcdText("A{391} {1216:16}."),
              (std::vector<LcdGlyph>{CharToGlyph('A'), 391, LCD_GLYPH_BLANK, 1216, 16, CharToGlyph('.')}));
    // A brace that opens nothing well formed is a plain (blank) character.
    EXPECT_EQ(ParseLcdText("{x}").size(), 3u);
    // With no closing brace the "{" turns into a blank and the digits are read as ordinary
    // characters, so nothing of the text is dropped.
    EXPECT_EQ(ParseLcdText("{12"),
              (std::vector<LcdGlyph>{LCD_GLYPH_BLANK, CharToGlyph('1'), CharToGlyph('2')}));
}

// The words a language's table holds, one row per word, as the relay's LCD shows them.
struct WordRow {
    LcdWord word;
    int nLanguage;
    const char* pszText;
};
constexpr WordRow WORD_ROWS[] = {
    {LcdWord::Ladder, 2, "{391}CHELLE"},
    {LcdWord::Ladder, 4, "LADDER"},
    {LcdWord::Ladder, 6, "LADDER"},
    {LcdWord::Ladder, 9, "LADDER"},
    {LcdWord::Ladder, 10, "LADDER"},
    {LcdWord::Ladder, 7, "{1216:16}{1216:17}{1216:18}"},
    {LcdWord::FunBlock, 9, "{685}{684}{678}{675}{687}.{665}{676}{679}{675}"},
    {LcdWord::Parameter, 3, "PAR{470}METRO"},
    {LcdWord::Run, 9, "{680}{684}{682}{675}"},
    {LcdWord::Stop, 7, "{1216:24}{1216:25}"},
    {LcdWord::DataRegister, 7, "DR{1216:89}{1216:75}{1216:77}"},
    {LcdWord::DataRegister, 10, "VERI REGISTER"},
    {LcdWord::ClearProg, 8, "WYCZY{420}{415} PROG."},
    {LcdWord::ClearProg, 5, "L{397}ESC.PROG."},
    {LcdWord::Write, 7, "{1216:81}{1216:31}{1216:32}{1216:33}{1216:34}"},
    {LcdWord::Read, 9, "{682}{688}{673}{683}{664}{683}{691}"},
    {LcdWord::Set, 6, "CONFIG."},
    {LcdWord::RtcSet, 9, "{678}{664}{682}{683}{681}{679}{674}{675}{664} RTC"},
    // The relay's own LCD spells the Russian word with {680} here.
    {LcdWord::AnalogSet, 9, "{664}{678}{664}{680}.{678}{664}{682}{683}{681}-{675}{673}"},
    {LcdWord::Password, 10, "{724}{713}FRE"},
    {LcdWord::Password, 3, "CONTRASE{392}A"},
    {LcdWord::Language, 8, "J{416}ZYK"},
    {LcdWord::Initial, 10, "BA{724}LANGI{705}"},
    {LcdWord::Yes, 9, "{668}{664}"},
    {LcdWord::No, 6, "N{471}O"},
    {LcdWord::No, 0, "NO"},  // a language outside 1..10 reads English
};

// Compares the unparsed notation, so a table entry that reaches the same cells by other spelling
// still fails.
TEST(LcdWordsTest, EachWordReadsAsTheLcdShowsIt) {
    for (const WordRow& row : WORD_ROWS)
        EXPECT_EQ(LcdWordText(row.word, row.nLanguage), row.pszText)
            << static_cast<int>(row.word) << " in language " << row.nLanguage;
}

TEST(LcdWordsTest, EveryWordFitsTheLineAndTheLongestEndInColumn13) {
    for (int w = 0; w < LCD_WORD_COUNT; ++w)
        for (int nLanguage = 1; nLanguage <= LCD_LANGUAGES; ++nLanguage) {
            // Counts cells, not characters of the notation: "{1216:24}{1216:25}" is four cells.
            const size_t n = ParseLcdText(LcdWordText(LcdWord(w), nLanguage)).size();
            EXPECT_GE(n, 2u);
            EXPECT_LE(n, 13u) << w << " in language " << nLanguage;
        }
    // Shows that the limit of 13 is really reached. In language 8 CLEAR PROG. is 5 letters, 2
    // glyph ids, a blank and "PROG.", so 5 + 2 + 1 + 5 = 13, which from column 1 ends in column
    // 13.
    for (const auto& [word, nLanguage] : {std::pair{LcdWord::DataRegister, 1},
                                          {LcdWord::DataRegister, 9},
                                          {LcdWord::ClearProg, 9},
                                          {LcdWord::AnalogSet, 9},
                                          {LcdWord::ClearProg, 8}})
        EXPECT_EQ(ParseLcdText(LcdWordText(word, nLanguage)).size(), 13u);
}

TEST_F(LcdMenuTest, EscFromHomeShowsTheStopListWithTheCursorOnLadder) {
    m.m_sim.m_pProgram->m_nLcdLanguage = 1;
    Key("ESC");
    EXPECT_EQ(Show(),
              "+----------------+\n"
              "|_LADDER         |\n"
              "| FUN.BLOCK      |\n"
              "| PARAMETER      |\n"
              "| RUN            |\n"
              "+----------------+\n"
              "cursor 0 0\n"
              "menu 2 0 0\n");
    const LcdWord stopList[] = {
        LcdWord::Ladder,    LcdWord::FunBlock, LcdWord::Parameter, LcdWord::Run,    LcdWord::DataRegister,
        LcdWord::ClearProg, LcdWord::Write,    LcdWord::Read,      LcdWord::Set,    LcdWord::RtcSet,
        LcdWord::AnalogSet, LcdWord::Password, LcdWord::Language,  LcdWord::Initial};
    for (int n = 1; n < 14; ++n)
        EXPECT_EQ(Cells(s.m_lcd + 16 * n, 16), LineOf(LcdWordText(stopList[n], 1))) << "line " << n;
}

TEST_F(LcdMenuTest, TheRussianListHasItsOwnRunWordWhileItsRunStopPageSaysRun) {
    m.m_sim.m_pProgram->m_nLcdLanguage = 9;
    Key("ESC");
    EXPECT_EQ(Cells(s.m_lcd + 48, 16), LineOf("{680}{684}{682}{675}"));
    EXPECT_EQ(Cells(s.m_lcd, 16), LineOf("LADDER"));
    s.m_nLcdCursor = 48;
    m.m_panel.DrawLcdRunStopPage();
    // The page's title starts in column 0, unlike the list's entries.
    EXPECT_EQ(Cells(s.m_lcd, 16), LineOf("RUN", 0));
    EXPECT_EQ(Cells(s.m_lcd + 32, 16), LineOf("{668}{664}"));
    std::vector<LcdGlyph> no = LineOf("{678}{669}{683}");
    no[0] = LCD_GLYPH_ARROW;  // the cursor marks the NO line
    EXPECT_EQ(Cells(s.m_lcd + 48, 16), no);
}

TEST_F(LcdMenuTest, TheRunListOffersStopAndLeavesLinesNineToThirteenBlank) {
    m.m_sim.m_pProgram->m_nLcdLanguage = 7;
    std::string strOut, strError;
    ASSERT_TRUE(m.RunLine("run", strOut, strError)) << strError;
    Key("ESC");
    EXPECT_EQ(s.m_nLcdLevel, 2);
    EXPECT_EQ(Cells(s.m_lcd + 48, 16), LineOf("{1216:24}{1216:25}"));
    EXPECT_EQ(Cells(s.m_lcd + 64, 16), LineOf("DR{1216:89}{1216:75}{1216:77}"));
    EXPECT_EQ(Cells(s.m_lcd + 80, 16), LineOf(LcdWordText(LcdWord::Write, 7)));
    EXPECT_EQ(Cells(s.m_lcd + 128, 16), LineOf(LcdWordText(LcdWord::Language, 7)));
    EXPECT_EQ(Cells(s.m_lcd + 144, 5 * 16), std::vector<LcdGlyph>(5 * 16, LCD_GLYPH_BLANK));
}

}  // namespace
