// Tests of what the listing shows over itself: the line status for a second after LADDER opens and
// while ESC is held, and the questions of a held DEL on the listing and on a block page, played as
// the window plays the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/lcd_rows.h"
#include "panel/panel_script.h"

namespace {

class LineQuestionsTest : public ::testing::Test {
protected:
    void SetUp() override { m.EnterPanelMode(); }
    void Run(std::initializer_list<const char*> lines) {
        std::string strOut, strError;
        for (const char* pszLine : lines)
            ASSERT_TRUE(m.RunLine(pszLine, strOut, strError)) << pszLine << ": " << strError;
    }
    std::string Row(int n) const { return LcdRowText(m.m_state, m.m_state.m_nLcdTopLine + n); }
    CPanelMachine m;
};

TEST_F(LineQuestionsTest, TheLineStatusShowsForASecondAndAgainWhileEscIsHeld) {
    Run({"key ESC", "key OK"});
    EXPECT_EQ(Row(3).substr(0, 12), "STOP LINE001");
    Run({"ms 1000"});
    EXPECT_EQ(Row(3), std::string(16, ' ')) << "the plain listing comes back";
    Run({"hold", "key ESC"});
    EXPECT_EQ(Row(3).substr(0, 12), "STOP LINE001");
    Run({"ms 1000", "run", "key ESC", "key OK", "ms 1000", "hold", "key ESC"});
    EXPECT_EQ(Row(3).substr(0, 12), "RUN LINE001 ");
}

// The question's line 2 in each language, the line number in columns 9..11 of the delete question;
// line 3 is the same in every language.
TEST_F(LineQuestionsTest, AHeldDelAsksInTheProgramsLanguage) {
    struct Case {
        int nLanguage;
        std::vector<LcdGlyph> line2;  // the first cells of line 2
    };
    const LcdGlyph B = LCD_GLYPH_BLANK;
    auto text = [](const char* psz) {
        std::vector<LcdGlyph> cells;
        for (const char* p = psz; *p; ++p)
            cells.push_back(*p == ' ' ? LCD_GLYPH_BLANK : *p == '.' ? LCD_GLYPH_DOT : LcdGlyph(*p) + 247);
        return cells;
    };
    std::vector<Case> cases = {
        {1, text("DEL. Ln  001")},
        {2, text("EFFAC. Ln001")},
        {7, {1216, 26, 1216, 27, 1216, 23, B, B, B, 295, 295, 296}},
        {9, {684, 668, 664, 676, 673, 683, 694, 'L' + 247, 'n' + 247, 295, 295, 296}},
        {10,
         {'S' + 247, 713, 'L' + 247, B, 'S' + 247, 'A' + 247, 'T' + 247, 'I' + 247, 'R' + 247, 295, 295,
          296}},
    };
    for (const Case& c : cases) {
        m.m_sim.m_pProgram->m_nLcdLanguage = c.nLanguage;
        Run({"key ESC", "key OK", "ms 1000", "hold", "key DEL"});
        const LcdGlyph* line2 = m.m_state.m_lcd + 16 * (m.m_state.m_nLcdTopLine + 2);
        EXPECT_EQ(std::vector<LcdGlyph>(line2, line2 + c.line2.size()), c.line2)
            << "language " << c.nLanguage;
        EXPECT_EQ(Row(3), "ESC ?   OK ?    ") << "language " << c.nLanguage;
        Run({"key ESC", "key ESC", "key ESC"});
    }
}

TEST_F(LineQuestionsTest, TheClearBlockQuestionKeepsTheBlocksNameAbove) {
    m.m_state.m_nLcdTopLine = 0;
    std::fill(std::begin(m.m_state.m_lcd), std::end(m.m_state.m_lcd), CharToGlyph('X'));
    m.m_panel.DrawLcdClearBlockPage();
    EXPECT_EQ(Row(0), std::string(16, 'X'));
    EXPECT_EQ(Row(2), "CLEAR BLOCK     ");
    EXPECT_EQ(Row(3), "ESC ?   OK ?    ");
    EXPECT_EQ(m.m_state.m_lcd[3 * 16 + 4], LcdGlyph('?') + 247) << "the question mark's own glyph";
}

}  // namespace
