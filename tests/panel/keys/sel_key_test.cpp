// Tests of SEL: the listing's element edits, the field rules and kind steps of the block pages, and
// the entry values the settings pages start from, each read off the LCD cells as a user sees them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/program_store.h"
#include "model/sim_clock.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/listing_fixture.h"

namespace {

using Rows = std::vector<std::string>;

constexpr LcdGlyph COIL = 771;

void Put(LcdPanelState& s, int nCell, const char* psz) {
    for (int i = 0; psz[i]; ++i)
        s.m_lcd[nCell + i] = CharToGlyph(psz[i]);
}

// In both blink phases the blink glyph stands on the cursor's cell alone.
void ExpectBlinkOnCursorOnly(CPanelMachine& m, const char* pszStep) {
    for (int nPhase : {0, 1}) {
        const LcdPanelState saved = m.m_state;
        m.m_state.m_bLcdBlink = nPhase;
        const LcdPaintPlan plan = m.m_panel.PrepareLcdPaint();
        for (int i = 0; i < LCD_WINDOW_CELLS; ++i) {
            const int c = plan.nWindow + i;
            if (c != m.m_state.m_nLcdCursor) {
                EXPECT_NE(m.m_state.m_lcd[c], LCD_GLYPH_CURSOR)
                    << pszStep << ", phase " << nPhase << ", cell " << c;
            }
        }
        EXPECT_TRUE(plan.nUnderlineCell < 0 || plan.nWindow + plan.nUnderlineCell == m.m_state.m_nLcdCursor)
            << pszStep;
        m.m_state = saved;
    }
}

// ---- the listing ----------------------------------------------------------------------------------

class SelListingTest : public LcdLadderTest {
protected:
    void Sel() {
        panel.OnKey(PanelKey::Sel);
        ExpectBlinkOnCursorOnly(m, "after SEL");
    }
    void At(int nCell) {
        s.m_nLcdCursor = nCell;
        s.m_nLcdCursorGlyph = s.m_lcd[nCell];
        s.m_lcd[nCell] = LCD_GLYPH_CURSOR;  // as blink phase 1 left it
    }
    // The listing drawn from the program, the cursor on nCell and nothing edited.
    void ListingAt(int nCell) {
        panel.DrawLcdLadder();
        s.m_nLcdPage = LCD_PAGE_IDLE;
        At(nCell);
    }
    std::string Cells(int nFirst, int nCount) { return LcdCellsText(s, nFirst, nCount); }
};

TEST_F(SelListingTest, AContactStepsThroughItsKindsAndALetterIsKeptOnTheFirstSel) {
    SetLine(1, "    I02-        ");
    ListingAt(16 + 5);
    Sel();
    EXPECT_EQ(s.m_nLcdPage, 1);
    EXPECT_EQ(Cells(16 + 4, 4), "I02─") << "a contact that holds a letter stays";

    for (const char* pszAfter : {"i02─", "────", "    ", "I01 ", "i01 "}) {
        Sel();
        EXPECT_EQ(Cells(16 + 4, 4), pszAfter);
        EXPECT_EQ(s.m_nLcdCursor, 16 + 5);
    }

    // A blank contact becomes I01 as the edit starts; the program is not touched.
    At(0);
    s.m_nLcdPage = 0;
    Sel();
    EXPECT_EQ(Cells(0, 3), "I01");
    EXPECT_EQ(s.m_nLcdPage, 1);
    EXPECT_EQ(p.m_lines[0], 0);
    EXPECT_EQ(p.m_lines[16 + 4], 'I');
    EXPECT_FALSE(m.m_bModified);
}

TEST_F(SelListingTest, ALinkCellTogglesBelowLineZeroAndASecondSelTakesTheToggleBack) {
    SetLine(0, "I01-            ");
    SetLine(1, "I02-            ");
    ListingAt(3);
    Sel();
    EXPECT_EQ(s.m_nLcdPage, 0) << "line 0 has no line above";
    EXPECT_EQ(s.m_lcd[3], W);

    At(16 + 3);
    Sel();
    EXPECT_EQ(s.m_nLcdPage, 1);
    EXPECT_EQ(s.m_lcd[16 + 3], 774);
    EXPECT_EQ(s.m_lcd[3], 773);
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED], 1);
    Sel();
    EXPECT_EQ(s.m_lcd[16 + 3], W);
    EXPECT_EQ(s.m_lcd[3], W);
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED], 0);
    EXPECT_EQ(s.m_nLcdPage, 1);
}

TEST_F(SelListingTest, CoilsAreWrittenAndRemovedAndOnlyEditableModesStartAnEdit) {
    SetLine(0, "I01-        \x07Y01");
    SetLine(1, "I01-        \x07N01");
    SetLine(2, "I01-        \x07M01");
    SetLine(3, "                ");
    struct Case {
        const char* pszCase;
        int nCursor;
        int nPageAfter;
    };
    const Case cases[] = {
        {"the mode glyph of a Y coil", 12, 0},
        {"the mode glyph of an N coil", 16 + 12, 0},
        {"the mode glyph of an M coil", 32 + 12, 1},
        {"the letter of a Y coil", 13, 1},
    };
    for (const Case& c : cases) {
        ListingAt(c.nCursor);
        Sel();
        EXPECT_EQ(s.m_nLcdPage, c.nPageAfter) << c.pszCase;
    }

    // A line without a coil gets a normal Q01 on any coil column; page 1 removes it from 13..15.
    ListingAt(48 + 14);
    Sel();
    EXPECT_EQ(s.m_lcd[48 + 12], COIL);
    EXPECT_EQ(Cells(48 + 13, 3), "Q01");
    EXPECT_EQ(s.m_nLcdPage, 1);
    At(48 + 12);
    Sel();
    EXPECT_EQ(s.m_lcd[48 + 12], COIL) << "the mode glyph changes nothing in the edit";
    At(48 + 15);
    Sel();
    EXPECT_EQ(Cells(48 + 12, 4), "    ");
    Sel();
    EXPECT_EQ(s.m_lcd[48 + 12], COIL);
    EXPECT_EQ(Cells(48 + 13, 3), "Q01");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p.m_lines + 48), 16), std::string(16, ' '));
}

TEST_F(SelListingTest, WhileTheProgramRunsTheListingIgnoresSel) {
    ListingAt(0);
    m.m_bRunning = true;
    panel.OnKey(PanelKey::Sel);
    EXPECT_EQ(s.m_nLcdPage, 0);
    EXPECT_EQ(s.m_lcd[0], LCD_GLYPH_CURSOR) << "not even the cursor glyph is touched";
}

// SEL changes the LCD only: "line N" shows the program's bytes as they stand, and OK or Left and Right
// write them.
TEST(SelScript, TheLineStepPrintsAProgramLineAndItsLinks) {
    CPanelMachine m;
    m.EnterPanelMode();
    ProgramData& p = *m.m_sim.m_pProgram;
    std::memcpy(p.m_lines + 16, "I01\x0D        \x07Q01", 16);
    p.m_links[16 + 2] = 0x0F;
    std::string strOut, strError;
    for (const char* pszLine : {"key ESC", "key OK", "ms 1000", "line 0", "key SEL", "line 0", "line 1"})
        ASSERT_TRUE(m.RunLine(pszLine, strOut, strError)) << strError;
    const std::string strLine0 =
        "line 0: 20 20 20 00 20 20 20 00 20 20 20 00 20 20 20 20 |"
        " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n";
    EXPECT_EQ(strOut, strLine0 + strLine0 +
                          "line 1: 49 30 31 0D 20 20 20 20 20 20 20 20 07 51 30 31 |"
                          " 00 00 0F 00 00 00 00 00 00 00 00 00 00 00 00 00\n");
    EXPECT_EQ(LcdCellsText(m.m_state, 0, 3), "I01") << "the contact exists on the LCD alone";
    for (const char* pszBad : {"line", "line 300", "line -1", "line 1 2", "line x"})
        EXPECT_FALSE(m.RunLine(pszBad, strOut, strError)) << pszBad;
}

// A coil started with SEL on a new program's listing is written when Left leaves it.
TEST(SelScript, ACoilStartedWithSelIsWrittenWhenLeftLeavesIt) {
    CPanelMachine m;
    m.EnterPanelMode();
    std::vector<std::string> lines = {"key ESC", "key OK", "ms 1000"};
    lines.insert(lines.end(), 12, "key RIGHT");  // column 12 is passed over
    for (const char* psz : {"key SEL", "key LEFT", "key LEFT", "line 0", "modified", "show"})
        lines.push_back(psz);
    std::string strOut, strError;
    for (const std::string& strLine : lines)
        ASSERT_TRUE(m.RunLine(strLine, strOut, strError)) << strError;
    EXPECT_NE(strOut.find("line 0: 20 20 20 00 20 20 20 00 20 20 20 00 07 51 30 31 |"), std::string::npos)
        << strOut;
    EXPECT_NE(strOut.find("modified 1\n"), std::string::npos);
    EXPECT_NE(strOut.find("|           _○Q01|\n"), std::string::npos) << strOut;
    EXPECT_NE(strOut.find("cursor 0 11\n"), std::string::npos);
}

// ---- block pages ----------------------------------------------------------------------------------

class SelBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        m.EnterPanelMode();
        s.m_nLcdLevel = LCD_LEVEL_MENU;
        s.m_nLcdItem = ItemNumberOf(MenuItem::FunBlock, false);
        std::fill(s.m_lcd, s.m_lcd + LCD_WINDOW_CELLS, LCD_GLYPH_BLANK);
    }
    // The page of block 1 of the kind, a new block's page.
    void Draw(const char* pszKind) { m.m_panel.DrawLcdBlockPage(pszKind[0], pszKind[1], 1); }
    void Cursor(int nCell) {
        s.m_nLcdCursor = nCell;
        s.m_nLcdCursorGlyph = s.m_lcd[nCell];
    }
    void Sel() {
        m.m_panel.OnKey(PanelKey::Sel);
        ExpectBlinkOnCursorOnly(m, "after SEL");
    }
    // The kind a page names: one letter, or two.
    std::string KindShown(int nPrefixCell) {
        const std::string str{GlyphToChar(s.m_lcd[nPrefixCell]), GlyphToChar(s.m_lcd[nPrefixCell + 1])};
        return str[0] == ' ' ? str.substr(1) : str;
    }

    CPanelMachine m;
    LcdPanelState& s = m.m_state;
    ProgramData& p = *m.m_sim.m_pProgram;
};

// One SEL on a field of a block page of the listing or of FUN.BLOCK: the field's cells before and
// after, and the cursor.
struct FieldCase {
    const char* pszKind;  // cells 44, 45; "DR" draws the DR page's name at cell 32 instead
    int nField;
    const char* pszBefore;
    int nCursor;
    const char* pszAfter;
    int nCursorAfter;
    bool bLimit200 = false;
    int nExtraCell = -1;  // a digit the rule reads: the mode (4), the time base (18), the sub-page (63)
    const char* pszExtra = "";
};

const FieldCase BLOCK_FIELD_CASES[] = {
    // Inputs: I01, i01, Low, I01; a counter of mode 7 or 8 keeps its first, of mode 8 its third.
    {" C", 16, "I01", 17, "i01", 17},
    {" C", 16, "i01", 16, "Low", 16},
    {" C", 16, "Low", 18, "I01", 18},
    {" C", 16, "I01", 16, "I01", 16, false, 4, "7"},
    {" C", 48, "I01", 48, "I01", 48, false, 4, "8"},
    {" C", 48, "I01", 48, "i01", 48, false, 4, "7"},
    {" S", 32, "L01", 32, "I01", 32},
    {"AR", 16, "X03", 16, "x03", 16},
    {"MX", 32, "x03", 34, "Low", 34},
    // The P page's inputs and line 3 of the T page move the cursor with the text.
    {" P", 32, "i01", 34, "Low", 33},
    {" P", 48, "Low", 49, "I01", 48},
    {" T", 48, "i01", 48, "Low", 50},
    // Outputs: Nop, M01, N01, Nop.
    {"AS", 28, "Nop", 29, "M01", 29},
    {"PI", 28, "M05", 28, "N01", 28},
    {"AR", 28, "N01", 30, "Nop", 30},
    // Counter preset: an AR reference comes back as 00.00; on the 200-line model C01 becomes zeros.
    {" C", 21, "AR01 ", 24, "00.00", 21},
    {" C", 21, "00000", 22, " V01 ", 24},
    {" C", 21, " C01 ", 24, "00000", 21, true},
    {" C", 37, "000000", 40, " V01  ", 40},
    {" C", 53, " V01  ", 56, " A01  ", 56},
    // AS and MD: the sign cell goes blank.
    {"MD", 36, "-00012", 40, "  V01 ", 40},
    {"AS", 52, " AR01 ", 55, " 00000", 53},
    // Comparator: a constant keeps its point; the 200-line model steps past the constant to V01.
    {" G", 21, "AR01 ", 24, "00.00", 21},
    {" G", 37, " C01 ", 40, "AT01 ", 40},
    {" G", 21, " C01 ", 24, " V01 ", 24, true},
    {" G", 53, "AR01 ", 56, "00.00", 53, true},
    // PI: the point or the blank after hangs on the sub-page digit in cell 63: Kp ddd.dd, Ti and Td
    // dddd.d on sub-page 1, SV and PV plain and Ts ddd.dd on sub-page 2.
    {"PI", 20, "-AR01  ", 24, " 000.00", 21},
    {"PI", 21, "AR01  ", 24, "00000 ", 21, false, 63, "2"},
    {"PI", 36, " AR01  ", 40, " 0000.0", 37, false, 63, "1"},
    {"PI", 36, " AR01  ", 40, " 00000 ", 37, false, 63, "2"},
    {"PI", 52, "-AR01  ", 56, " 0000.0", 53},
    {"PI", 52, "-AR01  ", 56, " 000.00", 53, false, 63, "2"},
    // P: nothing on the 200-line model.
    {" P", 37, "00000", 37, " V01 ", 40},
    {" P", 53, "00000", 53, "00000", 53, true},
    // AR.
    {"AR", 4, "-00005", 5, "  V01 ", 8},
    {"AR", 20, "-00005", 25, "  V01 ", 24},
    {"AR", 36, " AR01", 40, " 00.00", 37, false, 63, "2"},
    {"AR", 36, " AR01", 40, " 00000", 37, false, 63, "1"},
    {"AR", 52, "-MX01", 56, " AR01", 56},
    // MX.
    {"MX", 4, "-00005", 9, "  V01 ", 8},
    {"MX", 52, "-00005", 58, "  V01 ", 56},
    // Timer preset from AR: the form of the time base in cell 18.
    {" T", 36, "AR01 ", 39, "00.00", 36, false, 18, "1"},
    {" T", 36, "AR01 ", 39, "000.0", 36, false, 18, "2"},
    {" T", 36, "AR01 ", 39, "0000 ", 36, false, 18, "3"},
    {" T", 36, "00.00", 37, " V01 ", 39, false, 18, "1"},
    // MU: a constant source becomes DR01, the cursor off its letters; DR01 becomes 0001.
    {"MU", 37, "0001", 37, "DR01", 39},
    {"MU", 37, "0001", 40, "DR01", 40},
    {"MU", 37, "DR05", 39, "0001", 39},
    // Kinds whose fields SEL leaves alone.
    {" R", 20, "00000", 20, "00000", 20},
    {" H", 20, "00000", 21, "00000", 21},
    {" T", 20, "00000", 21, "00000", 21},
};

TEST_F(SelBlockTest, EachFieldRuleStepsItsFieldOnTheFunBlockPage) {
    for (const FieldCase& c : BLOCK_FIELD_CASES) {
        p.m_bLimit200 = c.bLimit200;
        Draw(c.pszKind);
        Put(s, c.nField, c.pszBefore);
        if (c.nExtraCell >= 0)
            Put(s, c.nExtraCell, c.pszExtra);
        s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
        Cursor(c.nCursor);
        Sel();
        const std::string strCase = std::string(c.pszKind) + " cell " + std::to_string(c.nCursor) + " \"" +
                                    c.pszBefore + "\"" + (c.bLimit200 ? " (200 lines)" : "");
        EXPECT_EQ(LcdCellsText(s, c.nField, int(std::strlen(c.pszAfter))), c.pszAfter) << strCase;
        EXPECT_EQ(s.m_nLcdCursor, c.nCursorAfter) << strCase;
    }
}

// A DR page opened from the listing: the window is the listing's, the name on line 2.
TEST_F(SelBlockTest, TheDrPageCyclesItsSourceFromAnyCellInTheListingsWindow) {
    s.m_nLcdItem = ItemNumberOf(MenuItem::Ladder, false);
    s.m_nLcdTopLine = 5;
    const int u = 80;
    m.m_panel.DrawLcdBlockPage('D', 'R', 3);
    ASSERT_EQ(LcdCellsText(s, u + 32, 4), "DR03");
    Put(s, u + 37, "-00012");
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    Cursor(u + 40);
    Sel();
    EXPECT_EQ(LcdCellsText(s, u + 37, 6), "  V01 ");
    EXPECT_EQ(s.m_nLcdCursor, u + 41);
}

TEST_F(SelBlockTest, OnThePageSelStartsTheFieldEditOrOnlyParksTheCursorWhileRunning) {
    Draw(" C");
    Put(s, 21, "00123");
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    Cursor(22);
    s.m_lcd[22] = LCD_GLYPH_CURSOR;
    Sel();
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_FIELD_EDIT);
    EXPECT_EQ(s.m_nLcdEditCell, 22);
    EXPECT_EQ(LcdCellsText(s, 21, 5), "00123");

    s.m_nLcdPage = LCD_PAGE_BLOCK;
    m.m_bRunning = true;
    Cursor(22);
    Sel();
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK);
    EXPECT_EQ(s.m_nLcdCursor, 42);

    // From the listing the kind cell starts nothing; while running SEL is ignored there.
    m.m_bRunning = false;
    s.m_nLcdItem = ItemNumberOf(MenuItem::Ladder, false);
    Cursor(45);
    Sel();
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK);
    EXPECT_EQ(KindShown(44), "C");
}

// The kinds FUN.BLOCK's kind cell visits from T, by the model code and the line limit.
TEST_F(SelBlockTest, TheFunBlockKindCycleFollowsTheModelBitsAndTheLineLimit) {
    struct Case {
        int nModelCode;
        bool bLimit200;
        Rows kinds;
    };
    const Case cases[] = {
        {0x00, false, {"C", "R", "G", "H", "S", "AS", "MD", "PI", "MX", "AR", "MU", "T"}},
        {0x04, false, {"C", "R", "G", "H", "P", "S", "AS", "MD", "PI", "MX", "AR", "MU", "T"}},
        {0x20, false, {"C", "R", "G", "H", "L", "S", "AS", "MD", "PI", "MX", "AR", "MU", "T"}},
        {0x24, false, {"C", "R", "G", "H", "L", "P", "S", "AS", "MD", "PI", "MX", "AR", "MU", "T"}},
        {0x00, true, {"C", "R", "G", "H", "T"}},
        {0x24, true, {"C", "R", "G", "H", "L", "P", "T"}},
    };
    for (const Case& c : cases) {
        p.m_byModelCode = uint8_t(c.nModelCode);
        p.m_bLimit200 = c.bLimit200;
        Draw(" T");
        s.m_nLcdPage = LCD_PAGE_BLOCK;
        Cursor(45);
        Rows visited;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            Sel();
            visited.push_back(KindShown(44));
            EXPECT_EQ(LcdCellsText(s, 46, 2), "01");
            EXPECT_EQ(s.m_nLcdCursor, 45);
        }
        EXPECT_EQ(visited, c.kinds) << "model " << c.nModelCode << (c.bLimit200 ? ", 200 lines" : "");
    }
}

TEST_F(SelBlockTest, TheFunBlockKindStepClearsThePageDigitAndThePagedMark) {
    Draw("MD");
    Put(s, 63, "2");
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    Cursor(45);
    Sel();
    EXPECT_EQ(KindShown(44), "PI");
    EXPECT_NE(LcdCellsText(s, 63, 1), "2");
    s.m_bLcdPagedBlock = 1;
    Sel();
    EXPECT_EQ(KindShown(44), "MX");
    EXPECT_EQ(s.m_bLcdPagedBlock, 0);

    // A DR page is no kind of the cycle.
    Draw("DR");
    const Rows drPage = LcdRows(s);
    Cursor(45);
    Sel();
    EXPECT_EQ(LcdRows(s), drPage);
}

// ---- the PARAMETER page ---------------------------------------------------------------------------

class SelParamTest : public SelBlockTest {
protected:
    void SetUp() override {
        SelBlockTest::SetUp();
        s.m_nLcdItem = ItemNumberOf(MenuItem::Parameter, false);
    }
    void Draw(char cPrefix, char cLetter) {
        m.m_panel.DrawLcdParamPage(cPrefix, cLetter, 1);
        s.m_nLcdPage = LCD_PAGE_BLOCK;
        Cursor(13);
    }
};

TEST_F(SelParamTest, TheKindCellStepsThroughTheParameterKinds) {
    const Rows lines300 = {"C", "R", "G", "AS", "MD", "PI", "MX", "AR", "MU", "T"};
    const Rows lines200 = {"C", "R", "G", "T"};
    for (const bool bLimit200 : {false, true}) {
        p.m_bLimit200 = bLimit200;
        Draw(' ', 'T');
        Rows visited;
        for (size_t i = 0; i < (bLimit200 ? lines200 : lines300).size(); ++i) {
            Sel();
            visited.push_back(KindShown(12));
            EXPECT_EQ(s.m_nLcdCursor, 13);
            EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK);
            if (visited.back() == "PI" || visited.back() == "MU") {
                EXPECT_EQ(s.m_bLcdPagedBlock, visited.back() == "PI" ? 1 : 0);
            }
        }
        EXPECT_EQ(visited, bLimit200 ? lines200 : lines300);
    }
}

// One SEL on a field of the PARAMETER page drawn for block 1 of its kind.
struct ParamCase {
    char cPrefix, cLetter;
    int nField;
    const char* pszBefore;
    int nCursor;
    const char* pszAfter;
    int nCursorAfter;
    bool bLimit200 = false;
};

const ParamCase PARAM_FIELD_CASES[] = {
    {' ', 'C', 20, "AR01 ", 23, "00.00", 20},    {' ', 'C', 36, "000000", 38, " V01  ", 39},
    {'M', 'D', 20, "-00012", 22, "  V01 ", 24},  {'P', 'I', 20, "-AR01 ", 24, " 000.00", 21},
    {'P', 'I', 52, "-00012", 58, "  V01  ", 56}, {'A', 'R', 4, "-00012", 6, "  V01 ", 8},
    {' ', 'G', 20, "AR01 ", 23, "00.00", 20},    {' ', 'G', 36, " C01 ", 39, " V01 ", 39, true},
    {' ', 'G', 52, "AR01 ", 55, "00.00", 52},    {'M', 'X', 36, "-00012", 42, "  V01 ", 40},
    {'M', 'U', 36, "0001", 37, "DR01", 39},      {'M', 'U', 36, "DR02", 39, "0001", 39},
    {' ', 'R', 20, "00000", 21, "00000", 21},
};

TEST_F(SelParamTest, EachFieldRuleStepsItsFieldOnTheParameterPage) {
    for (const ParamCase& c : PARAM_FIELD_CASES) {
        p.m_bLimit200 = c.bLimit200;
        Draw(c.cPrefix, c.cLetter);
        Put(s, c.nField, c.pszBefore);
        s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
        Cursor(c.nCursor);
        Sel();
        const std::string strCase = std::string{c.cPrefix, c.cLetter} + " cell " + std::to_string(c.nCursor);
        EXPECT_EQ(LcdCellsText(s, c.nField, int(std::strlen(c.pszAfter))), c.pszAfter) << strCase;
        EXPECT_EQ(s.m_nLcdCursor, c.nCursorAfter) << strCase;
    }
}

// The timer's preset takes the form of the time base its record keeps.
TEST_F(SelParamTest, ATimerPresetFromArTakesTheFormOfTheRecordsTimeBase) {
    const std::pair<uint8_t, const char*> cases[] = {{0x11, "00.00"}, {0x12, "000.0"}, {0x13, "0000 "}};
    for (const auto& [byModeBase, pszAfter] : cases) {
        p.m_blockTables.Record(BlockTable::T, 1)[1] = byModeBase;
        Draw(' ', 'T');
        Put(s, 36, "AR01 ");
        s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
        Cursor(39);
        Sel();
        EXPECT_EQ(LcdCellsText(s, 36, 5), pszAfter);
        EXPECT_EQ(s.m_nLcdCursor, 36);
    }
}

// ESC after a field edit goes back to the cell the edit began on.
TEST_F(SelParamTest, TheFieldEditKeepsTheCellItBeganOnForEsc) {
    Draw(' ', 'C');
    Cursor(36 + 9);
    Sel();
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_FIELD_EDIT);
    EXPECT_EQ(s.m_nLcdEditCell, 36 + 9);
}

// ---- the settings pages and the home prompt ------------------------------------------------------

class SelMenuTest : public ::testing::Test {
protected:
    void SetUp() override { m.EnterPanelMode(); }
    void Open(MenuItem item, int nPage = LCD_PAGE_IDLE) {
        s.m_nLcdLevel = LCD_LEVEL_MENU;
        s.m_nLcdItem = ItemNumberOf(item, s.m_bLcdRun != 0);
        s.m_nLcdPage = nPage;
    }
    void Key(const char* pszLine) { ASSERT_TRUE(m.RunLine(pszLine, m_strOut, m_strError)) << m_strError; }
    std::vector<int> Values(std::initializer_list<int> cells) {
        std::vector<int> v;
        for (int c : cells)
            v.push_back(s.m_lcdCellValue[c]);
        return v;
    }
    std::string Show() {
        std::string strText, strError;
        EXPECT_TRUE(m.ShowText(strText, strError)) << strError;
        return strText;
    }

    CPanelMachine m;
    LcdPanelState& s = m.m_state;
    ProgramData& p = *m.m_sim.m_pProgram;
    std::string m_strOut, m_strError;
};

TEST_F(SelMenuTest, SetLoadsTheEntryValuesOfItsSubPage) {
    m.m_sim.m_nStationNo = 47;
    const int sys[] = {1, 0, 1, 1, 1, 0, 1};
    std::copy(std::begin(sys), std::end(sys), p.m_sysSet);
    const int dev[] = {2, 5, 0, 0, 0, 1};
    std::copy(std::begin(dev), std::end(dev), p.m_nDeviceSet);
    struct Case {
        int nSubPage;
        std::initializer_list<int> cells;
        std::vector<int> values;
    };
    const Case cases[] = {
        {1, {13, 14, 30, 46, 62}, {4, 7, 0, 1, 1}},
        {2, {14, 30, 46, 62}, {1, 0, 1, 1}},
        {3, {13, 14, 30}, {2, 5, 1}},
    };
    for (const Case& c : cases) {
        std::fill(std::begin(s.m_lcdCellValue), std::end(s.m_lcdCellValue), -7);
        Open(MenuItem::Set);
        s.m_lcdEdit[LCD_EDIT_SET_PAGE] = c.nSubPage;
        m.m_panel.DrawLcdSetValues();
        s.m_nLcdCursor = 14;
        Key("key SEL");
        EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_VALUE_ENTRY);
        EXPECT_EQ(Values(c.cells), c.values) << "sub-page " << c.nSubPage;
    }
}

// The Z SET digit is Up's and Down's 0/1 toggle; SEL leaves it, as it leaves every SET entry value.
TEST_F(SelMenuTest, SelLeavesTheZSetEntryAlone) {
    Open(MenuItem::Set, LCD_PAGE_VALUE_ENTRY);
    s.m_lcdEdit[LCD_EDIT_SET_PAGE] = 2;
    for (int nValue : {0, 1}) {
        for (int nCursor : {61, 62}) {
            s.m_lcdCellValue[61] = 0;
            s.m_lcdCellValue[62] = nValue;
            s.m_nLcdCursor = nCursor;
            Key("key SEL");
            EXPECT_EQ(Values({61, 62}), (std::vector<int>{0, nValue}));
            EXPECT_EQ(s.m_nLcdCursor, nCursor);
            EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_VALUE_ENTRY);
        }
    }
}

TEST_F(SelMenuTest, AnalogSetLoadsTheChannelPairItShows) {
    uint8_t* a5 = p.m_blockTables.Record(BlockTable::A, 5);
    uint8_t* a6 = p.m_blockTables.Record(BlockTable::A, 6);
    a5[1] = 1, a5[2] = 0x23, a5[3] = 0x10, a5[4] = 0x45;
    a6[1] = 0, a6[2] = 0x98, a6[3] = 0x00, a6[4] = 0x07;
    Open(MenuItem::AnalogSet);
    s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + 1] = 1;
    s.m_nLcdCursor = 11;
    Key("key SEL");
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_VALUE_ENTRY);
    EXPECT_EQ(Values({11, 12, 13, 27, 28, 29}), (std::vector<int>{1, 2, 3, 0, 4, 5}))
        << "A05, a negative offset";
    EXPECT_EQ(Values({43, 44, 45, 59, 60, 61}), (std::vector<int>{0, 9, 8, 1, 0, 7}))
        << "A06, a positive one";
}

TEST_F(SelMenuTest, ARegistersEditStartsOnItsValueCellsWithItsStoredSource) {
    uint8_t* dr3 = p.m_blockTables.Record(BlockTable::DR, 3);
    dr3[1] = 0x1A, dr3[2] = 0x34, dr3[3] = 0x56;
    Open(MenuItem::DataRegister);
    s.m_nRegisterTopLine = 1;
    m.m_panel.DrawLcdDataRegList();
    struct Case {
        int nColumn;
        int nSigned;
        int nPageAfter;
    };
    for (const Case& c : {Case{5, 0, 0}, Case{5, 1, 1}, Case{4, 1, 0}, Case{7, 0, 1}}) {
        std::fill(std::begin(s.m_lcdCellValue), std::end(s.m_lcdCellValue), 0);
        p.m_nDeviceSet[5] = c.nSigned;
        s.m_nLcdPage = LCD_PAGE_IDLE;
        s.m_nLcdCursor = 2 * 16 + c.nColumn;
        Key("key SEL");
        EXPECT_EQ(s.m_nLcdPage, c.nPageAfter) << "column " << c.nColumn << ", signed " << c.nSigned;
        EXPECT_EQ(Values({16, 17, 18, 19}),
                  c.nPageAfter ? (std::vector<int>{1, 10, 0x34, 0x56}) : (std::vector<int>{0, 0, 0, 0}));
    }

    // In the edit SEL steps the source's kind; the sign cell goes.
    Put(s, 32 + 5, "-00012");
    s.m_nLcdCursor = 32 + 7;
    Key("key SEL");
    EXPECT_EQ(LcdRowText(s, 2).substr(5, 6), "  V01 ");
    EXPECT_EQ(s.m_nLcdCursor, 32 + 9);
}

TEST_F(SelMenuTest, TheSummerRuleEntryStartsFromTheStoredRuleAndCyclesWithItsDates) {
    m.m_summerTime.nMode = 3;
    const int rule[5] = {4, 2, 3, 11, 1};
    std::copy(std::begin(rule), std::end(rule), m.m_summerTime.rule);
    Open(MenuItem::RtcSet);
    m.m_panel.DrawLcdSummerTimePage();
    s.m_nLcdCursor = 64;
    Key("key SEL");
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_VALUE_ENTRY);
    EXPECT_EQ(s.m_nLcdCursor, 16);
    const std::initializer_list<int> cells = {16, 30, 31, 41, 42, 46, 47, 57, 58, 62, 63};
    EXPECT_EQ(Values(cells), (std::vector<int>{3, 0, 3, 0, 4, 0, 2, 1, 1, 0, 1}));
    EXPECT_EQ(LcdRowText(s, 1), "OTHER       H:03");

    // 3, 0 (the values stay), 1, 2, 3: each rule shows its own dates.
    const SummerTimeSettings& st = m.m_summerTime;
    for (int nRule : {0, 1, 2, 3}) {
        Key("key SEL");
        EXPECT_EQ(s.m_lcdCellValue[16], nRule);
        const int* d = nRule ? st.Dates(nRule) : rule;
        EXPECT_EQ(Values({41, 42, 46, 47, 30, 31, 57, 58, 62, 63}),
                  (std::vector<int>{d[0] / 10, d[0] % 10, d[1] / 10, d[1] % 10, d[2] / 10, d[2] % 10,
                                    d[3] / 10, d[3] % 10, d[4] / 10, d[4] % 10}))
            << "rule " << nRule;
    }
    // Off the rule cell SEL changes nothing.
    s.m_nLcdCursor = 41;
    Key("key SEL");
    EXPECT_EQ(s.m_lcdCellValue[16], 3);
}

TEST_F(SelMenuTest, TheClockIsEnteredOnlyWithARelay) {
    Open(MenuItem::RtcSet);
    m.m_panel.DrawLcdRtcSetPage();
    s.m_nLcdCursor = 64;
    const std::string strBefore = Show();
    Key("key SEL");
    EXPECT_EQ(Show(), strBefore);

    m.m_bOnline = true;
    m.m_strFirmware = "3.1";
    m.SetDeviceClock(SimClockTime{3, 14, 25, 0, 26, 7, 9});
    Key("key SEL");
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_VALUE_ENTRY);
    EXPECT_EQ(s.m_nLcdCursor, 21);
    EXPECT_EQ(Values({18, 19, 20, 21}), (std::vector<int>{2, 0, 2, 6}));
    EXPECT_EQ(std::vector<int>(s.m_rtcEdit, s.m_rtcEdit + 5), (std::vector<int>{3, 14, 25, 7, 9}));
    EXPECT_EQ(LcdRowText(s, 1).substr(2, 10), "2026.07.09");
}

// The clock page of a held OK takes RTC SET's rows while it borrows item 8, PASSWORD in the RUN list.
TEST_F(SelMenuTest, TheQuickClockWhileSimulatingIsLeftAsItWasWithoutARelay) {
    for (const char* pszLine : {"run", "hold", "key OK", "hold"})
        Key(pszLine);
    ASSERT_EQ(s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK], 1);
    const std::string strBefore = Show();
    Key("key SEL");
    EXPECT_EQ(Show(), strBefore);
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_IDLE);

    // With a relay the clock is entered, as on RTC SET's clock page.
    m.m_bOnline = true;
    m.m_strFirmware = "3.1";
    Key("key SEL");
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_VALUE_ENTRY);
    EXPECT_EQ(s.m_nLcdCursor, 21);
    EXPECT_EQ(LcdCellsText(s, 0, 3), "RTC");
}

TEST_F(SelMenuTest, PasswordEntriesStartWithTheirPageInValueEntry) {
    // The home prompt starts from no digits.
    s.m_bPasswordPrompt = 1;
    s.m_lcdCellValue[5] = 9;
    m.m_panel.OnKey(PanelKey::Sel);
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_VALUE_ENTRY);
    EXPECT_EQ(s.m_lcdCellValue[5], 0);
    m.m_panel.OnKey(PanelKey::Sel);
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_VALUE_ENTRY) << "a second SEL at home changes nothing";
    s.m_bPasswordPrompt = 0;

    // The RUN list's PASSWORD clears the digits too; held, SEL does nothing in the menu.
    Key("run");
    Open(MenuItem::Password);
    s.m_lcdCellValue[5] = 9;
    s.m_bKeyHold = 1;
    m.m_panel.OnKey(PanelKey::Sel);
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_IDLE);
    s.m_bKeyHold = 0;
    m.m_panel.OnKey(PanelKey::Sel);
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_VALUE_ENTRY);
    EXPECT_EQ(s.m_lcdCellValue[5], 0);
}

}  // namespace
