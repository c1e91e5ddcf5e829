// Tests of Up and Down outside the block pages: the home level, the main list, the listing and its
// page steps, the LCD ladder line editor, the data registers, the questions and the settings pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "link/view_timer_ids.h"
#include "model/program_store.h"
#include "panel/keys/key_rules.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/listing_fixture.h"
#include "panel/pages/lcd_pages.h"
#include "panel/value_steps.h"

namespace {

constexpr int COIL = 771, SET_COIL = 496, RESET_COIL = 497;

// Writes one glyph per cell from nCell on and leaves the cursor and its saved glyph alone, so
// PlaceCursor has to come after it. Nothing stops the text at the end of a line: three characters
// from column 13 fill columns 13 to 15, and a fourth would land in column 0 of the next line.
void PutCells(LcdPanelState& s, int nCell, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        s.m_lcd[nCell + int(i)] = text[i] == ' ' ? B : G(text[i]);
}

// Adds key presses, cursor placement and cell reading to the ladder fixture. The tests change the
// state behind the panel's back, so the order matters: run state, then page, then cells, then
// cursor, then key.
class UpDownTest : public LcdLadderTest {
protected:
    // The press does not touch m_bKeyHold. A test that wants a held key sets the flag itself
    // first, and has to clear it again before a plain press.
    void Press(PanelKey key) { panel.OnKey(key); }
    void Up() { Press(PanelKey::Up); }
    void Down() { Press(PanelKey::Down); }
    // Saves the glyph that lies under the cursor along with the position, because the blink covers
    // that cell and the saved glyph is what goes back into it. Called before the cells are
    // written, it would save the old content, and a later restore would bring that back.
    void PlaceCursor(int nCell) {
        s.m_nLcdCursor = nCell;
        s.m_nLcdCursorGlyph = s.m_lcd[nCell];
    }
    // Sets only the level, the item and the page. Nothing is drawn, and the cells, the cursor and
    // the hold flag keep what the last step left in them, so a test that needs the page's own
    // cells calls its draw function afterwards.
    void Open(int nItem, int nPage) {
        s.m_nLcdLevel = LCD_LEVEL_MENU;
        s.m_nLcdItem = nItem;
        s.m_nLcdPage = nPage;
    }
    // The item's number depends on whether the panel shows the RUN or the STOP list, so m_bLcdRun
    // must have its final value before this is called.
    int Item(MenuItem item) const { return ItemNumberOf(item, s.m_bLcdRun != 0); }
    std::string Cells(int nCell, int nCount) const { return LcdCellsText(s, nCell, nCount); }
    // No cell but the cursor's shows the block cursor in the blink's on phase, and none in its off
    // phase.
    void ExpectCursorMarkOnlyAt(int nCell) {
        // The on phase comes first, so that the off phase also shows whether the mark painted a
        // moment ago has been taken away again.
        for (int nPhase : {1, 0}) {
            s.m_bLcdBlink = nPhase;
            panel.PrepareLcdPaint();
            for (int c = 0; c < LCD_CELLS; ++c)
                if (c != nCell || nPhase == 0) {
                    // ASSERT_NE returns from this helper at the first wrong cell, so one stray
                    // mark gives one message and not a long run of them. The calling test itself
                    // goes on.
                    ASSERT_NE(s.m_lcd[c], LCD_GLYPH_CURSOR) << "cell " << c << " phase " << nPhase;
                }
            // Puts the covered glyph back before the next phase is painted, so both phases start
            // from the page's own cells.
            panel::RestoreCursorGlyph(m_ctx);
        }
        s.m_bLcdBlink = 0;
    }
    // Lets the tests call the panel:: functions directly on the same state, program and machine
    // that the keys work on. The base class's members exist before this one is initialised, so it
    // can be built from them here.
    PanelContext m_ctx{s, p, m.m_sim.m_elemState, m};
};

// Runs the lines in order on the given machine and returns the output text as it stands after the
// last one. The machine keeps its state between calls, so a test can carry on a script with a
// second call.
std::string RunScript(CPanelMachine& m, const std::vector<std::string>& lines) {
    std::string strOut, strError;
    for (const std::string& strLine : lines) {
        // A check that returns from the function cannot be used where a value is returned, so this
        // is EXPECT_TRUE. A refused line is reported with its text and error, and the lines after
        // it still run.
        EXPECT_TRUE(m.RunLine(strLine, strOut, strError)) << strLine << ": " << strError;
    }
    return strOut;
}

// ---- scripts from a new program ------------------------------------------------------------------

TEST(UpDownScript, UpStepsTheLetterOfAContactStartedWithSel) {
    CPanelMachine m;
    m.EnterPanelMode();
    const std::string strOut =
        RunScript(m, {"key ESC", "key OK", "ms 1000", "key SEL", "key UP", "key RIGHT", "show"});
    // The underscore is the cursor, which stands in column 1 and hides the tens digit there. The
    // letter has gone to X, and the units still read 1.
    EXPECT_NE(strOut.find("|X_1"), std::string::npos) << strOut;
    EXPECT_NE(strOut.find("cursor 0 1\n"), std::string::npos) << strOut;
    // RIGHT goes on to the units, UP takes them from 1 to 2, and LEFT brings the cursor back to
    // column 1, so the same cell is hidden as before and only the last digit differs.
    const std::string strNext = RunScript(m, {"key RIGHT", "key UP", "key LEFT", "show"});
    EXPECT_NE(strNext.find("|X_2"), std::string::npos) << strNext;
}

TEST(UpDownScript, DownReachesEveryItemOfTheMainListAndStopsAtItsEnd) {
    CPanelMachine m;
    m.EnterPanelMode();
    RunScript(m, {"key ESC"});
    std::vector<std::string> downs(20, "key DOWN");
    RunScript(m, downs);
    EXPECT_EQ(m.m_state.m_nLcdCursor, 208);
    EXPECT_EQ(m.m_state.m_nLcdTopLine, 10);
    std::vector<std::string> ups(20, "key UP");
    RunScript(m, ups);
    EXPECT_EQ(m.m_state.m_nLcdCursor, 0);
    EXPECT_EQ(m.m_state.m_nLcdTopLine, 0);
}

TEST(UpDownScript, TheFourthItemIsReachedWithDownAndOpensWithOk) {
    CPanelMachine m;
    m.EnterPanelMode();
    RunScript(m, {"key ESC", "key DOWN", "key DOWN", "key OK"});
    EXPECT_EQ(ItemOf(m.m_state), MenuItemOnLine(2, false));
}

// ---- the main list and the lists ---------------------------------------------------------------

TEST_F(UpDownTest, TheMainListStopsAtItsEndsInBothRunStates) {
    struct Row {
        const char* pszCase;
        bool bRun;
        int nFrom;
        PanelKey key;
        int nTo;
    };
    const Row rows[] = {
        {"Up on line 0 stays on line 0", false, 0, PanelKey::Up, 0},
        {"Up from line 5 goes to line 4", false, 80, PanelKey::Up, 64},
        {"Down on the STOP list's line 13 stays", false, 208, PanelKey::Down, 208},
        {"Down on the RUN list's line 8 stays", true, 128, PanelKey::Down, 128},
        {"Down from the RUN list's line 7 goes to line 8", true, 112, PanelKey::Down, 128},
    };
    for (const Row& r : rows) {
        s.m_bLcdRun = r.bRun;
        Open(LCD_ITEM_MAIN_LIST, 0);
        s.m_nLcdTopLine = 0;
        s.m_nLcdCursor = r.nFrom;
        s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
        Press(r.key);
        EXPECT_EQ(s.m_nLcdCursor, r.nTo) << r.pszCase;
        // The glyph under the cursor has to stay the arrow after a move as well as after a press
        // that does nothing, since the arrow itself marks the chosen line.
        EXPECT_EQ(s.m_nLcdCursorGlyph, LCD_GLYPH_ARROW) << r.pszCase;
    }
}

TEST_F(UpDownTest, AHeldKeyDoesNothingOnTheMainList) {
    Open(LCD_ITEM_MAIN_LIST, 0);
    s.m_nLcdCursor = 32;
    s.m_bKeyHold = 1;
    Up();
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 32);
}

TEST_F(UpDownTest, TheLanguageListMovesTheArrowAndStopsAtTheTenthLanguage) {
    // The run state is set before Item is called, because the language item's number is looked up
    // for that state.
    s.m_bLcdRun = 1;
    Open(Item(MenuItem::Language), 0);
    panel::DrawLcdLanguageList(m_ctx);
    PlaceCursor(128);
    // PlaceCursor has just saved whatever the drawn list shows in cell 128. On a list the cursor's
    // glyph is the arrow, so it is set here by hand.
    s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 144);
    EXPECT_EQ(s.m_nLanguageTopLine, 6);
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 144);
    EXPECT_EQ(s.m_lcd[128], B) << "the arrow left line 8";
    for (int i = 0; i < 7; ++i)
        Up();
    EXPECT_EQ(s.m_nLcdCursor, 32);
    EXPECT_EQ(s.m_nLanguageTopLine, 2);
}

TEST_F(UpDownTest, TheQuestionsMoveBetweenTheYesAndNoLines) {
    Open(Item(MenuItem::RunStop), 0);
    PlaceCursor(48);
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 32);
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 32);
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 48);
    s.m_bKeyHold = 1;
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 48) << "RUN/STOP takes no held key";
    // The hold flag is still set and the cursor still on cell 48, so the Up below is a held press
    // that starts from the lower line.
    Open(Item(MenuItem::Initial), 0);
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 32) << "INITIAL takes a held key";
}

// ---- the listing ---------------------------------------------------------------------------------

TEST_F(UpDownTest, TheListingStopsOnItsFirstAndLastLines) {
    panel.DrawLcdLadder();
    PlaceCursor(5);
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 5);
    // Cell 4784 is 299 * 16, the start of the last of 300 lines. The window shows four lines, so
    // 296 is the last top line it can have.
    PlaceCursor(4784);
    s.m_nLcdTopLine = 296;
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 4784);
    PlaceCursor(4784 - 16 * 5);
    s.m_nLcdTopLine = 292;
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 4784 - 16 * 4);
    EXPECT_EQ(s.m_nLcdTopLine, 292);
    Down();
    EXPECT_EQ(s.m_nLcdTopLine, 293) << "the window follows the cursor down";
}

TEST_F(UpDownTest, AHeldUpPagesUpShowsTheLineStatusAndTheTickRestoresTheListing) {
    SetLine(0, "I01-            ");
    panel.DrawLcdLadder();
    PlaceCursor(32);
    const std::string strLine3 = LcdRowText(s, 3);
    // With the top line at 0, cells 48 to 63 are the window's last row, the one the status text
    // will cover. The copy is taken before the key so that it holds the true listing.
    const std::vector<LcdGlyph> listingLine3(s.m_lcd + 48, s.m_lcd + 64);
    s.m_bKeyHold = 1;
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 0);
    EXPECT_EQ(s.m_nLcdTopLine, 0);
    EXPECT_NE(LcdRowText(s, 3).find("001"), std::string::npos) << LcdRowText(s, 3);
    EXPECT_TRUE(m.IsTimerSet(TIMER_LCD_RESTORE_BLINK));
    EXPECT_FALSE(m.IsTimerSet(TIMER_LCD_BLINK));
    // A second page step before the tick starts from the listing, not from the status line.
    Up();
    const std::vector<LcdGlyph> copiedLine3(s.m_lcdCopy + 48, s.m_lcdCopy + 64);
    EXPECT_EQ(copiedLine3, std::vector<LcdGlyph>(listingLine3.begin(), listingLine3.end()));
    std::string strOut, strError;
    ASSERT_TRUE(m.RunLine("ms 1000", strOut, strError)) << strError;
    EXPECT_EQ(LcdRowText(s, 3), strLine3);
    EXPECT_EQ(s.m_bLineStatusShown, 0);
}

// A key after a held page step ends the step's status line: the tick a second later no longer puts
// the old listing over what the key did, and the cursor blinks again.
TEST(UpDownScript, AKeyAfterAHeldPageStepKeepsWhatItShowsPastTheStatusLinesSecond) {
    struct Row {
        const char* pszCase;
        std::vector<std::string> keys;
        const char* pszShown;  // the window's first row after the key
        const char* pszLine4;  // line 4's first bytes once OK has committed what the key began
    };
    const Row rows[] = {
        {"ESC shows the main list", {"key ESC"}, "|_LADDER         |", "49 30 31 2D"},
        {"DEL removes the contact", {"key DEL"}, "|_               |", "20 20 20 00"},
        {"SEL inverts the contact", {"key SEL", "key SEL"}, "|_01─            |", "69 30 31 2D"},
        {"SEL writes a contact on a blank cell",
         {"key RIGHT", "key RIGHT", "key RIGHT", "key RIGHT", "key SEL"},
         "|I01─_01         |",
         "49 30 31 2D 49 30 31 2D"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszCase);
        // A new machine for each row, because the keys change the program, the page and the
        // timers, and every row has to begin with the same contact and a status line that is still
        // showing.
        CPanelMachine m;
        m.EnterPanelMode();
        // I01 on line 4, then a held Down from line 0 onto it.
        RunScript(m, {"key ESC", "key OK", "ms 1100",  "key DOWN", "key DOWN", "key DOWN", "key DOWN",
                      "key SEL", "key OK", "key LEFT", "key LEFT", "key LEFT", "key LEFT", "key UP",
                      "key UP",  "key UP", "key UP",   "hold",     "key DOWN", "hold"});
        // The rows mean something only while the restore is still pending. Without this check a
        // step that never started the timer would pass them too.
        ASSERT_TRUE(m.IsTimerSet(TIMER_LCD_RESTORE_BLINK));
        RunScript(m, row.keys);
        const std::string strShown = RunScript(m, {"show"});
        EXPECT_NE(strShown.find(row.pszShown), std::string::npos) << strShown;
        EXPECT_TRUE(m.IsTimerSet(TIMER_LCD_BLINK));
        // 1100 ms is longer than the second the status line lasts, so a restore that was still due
        // would have happened by now and changed the shown text.
        EXPECT_EQ(RunScript(m, {"ms 1100", "show"}), strShown);
        // OK commits what the key began, and the line's bytes are then read from the program and
        // not from the display. The search covers only the front of the line, so the rest of its
        // bytes do not matter.
        const std::string strLine = RunScript(m, {"key OK", "line 4"});
        EXPECT_NE(strLine.find(std::string("line 4: ") + row.pszLine4), std::string::npos) << strLine;
    }
}

TEST_F(UpDownTest, AHeldDownPagesDownAndStopsAtTheLastWindow) {
    struct Row {
        const char* pszCase;
        int nTop;
        int nLine;
        int nToTop;
        int nToCell;
    };
    // The cursor and the window's top each move by four lines and are limited separately, to 299
    // and to 296. In the second row 295 + 4 gives exactly 299, while 294 + 4 = 298 is cut to 296.
    const Row rows[] = {
        {"from line 290 in the window 288 the cursor goes to line 294, the window to 292", 288, 290, 292,
         294 * 16},
        {"in the window 294 the window stops at 296 and the cursor on line 299", 294, 295, 296, 4784},
        {"near the window's top the window goes to the cursor's line", 10, 10, 14, 14 * 16},
    };
    panel.DrawLcdLadder();
    for (const Row& r : rows) {
        s.m_nLcdTopLine = r.nTop;
        PlaceCursor(16 * r.nLine);
        s.m_bKeyHold = 1;
        Down();
        EXPECT_EQ(s.m_nLcdTopLine, r.nToTop) << r.pszCase;
        EXPECT_EQ(s.m_nLcdCursor, r.nToCell) << r.pszCase;
        // The status line reports the cursor's line, not the window's top: in the first row that
        // is 294 and not 292.
        EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_STATUS_LINE], r.nToCell / 16) << r.pszCase;
        // Letting go of the key and running the clock for a second removes the status line, so the
        // next row starts from the plain listing with no restore pending.
        s.m_bKeyHold = 0;
        std::string strOut, strError;
        ASSERT_TRUE(m.RunLine("ms 1000", strOut, strError));
    }
}

// ---- the line editor -----------------------------------------------------------------------------

struct EditRow {
    const char* pszCase;
    bool bLimit200;
    const char* pszBefore;  // columns 0..3 of line 1
    int nColumn;
    PanelKey key;
    const char* pszAfter;
};

TEST_F(UpDownTest, TheContactCellsStepThroughTheirCyclesAndRanges) {
    // A new letter starts again at number 01, or at no number for D, and a lower-case letter stays
    // lower case. A digit key wraps only its own digit and then has to give a number the kind has.
    // T1F on the units gives T10, but T01 down gives T0F, since there is no T00; for the same
    // reason T10 on the tens gives T01. Where no other tens digit fits, as with Q08, the number
    // stays.
    const EditRow rows[] = {
        {"M05 on the 300-line model goes to N01", false, "M05", 0, PanelKey::Up, "N01"},
        {"M05 on the 200-line model goes to D with no number", true, "M05", 0, PanelKey::Up, "D--"},
        {"N07 goes to D", false, "N07", 0, PanelKey::Up, "D--"},
        {"G goes round to I", false, "G03", 0, PanelKey::Up, "I01"},
        {"an inverted contact stays lower case", false, "i03", 0, PanelKey::Up, "x01"},
        {"Down: I01 goes to G01", false, "I01", 0, PanelKey::Down, "G01"},
        {"Down: G05 goes to R01", false, "G05", 0, PanelKey::Down, "R01"},
        {"Down: T07 goes to D", false, "T07", 0, PanelKey::Down, "D--"},
        {"Down: D goes to N01", false, "D--", 0, PanelKey::Down, "N01"},
        {"Down: D goes to M01 on the 200-line model", true, "D--", 0, PanelKey::Down, "M01"},
        {"tens of Q08 give Q08", false, "Q08", 1, PanelKey::Up, "Q08"},
        {"tens of T10 give T01", false, "T10", 1, PanelKey::Up, "T01"},
        {"units of T15 give T16", false, "T15", 2, PanelKey::Up, "T16"},
        {"units of T1F give T10", false, "T1F", 2, PanelKey::Up, "T10"},
        {"units of I0C give I01", false, "I0C", 2, PanelKey::Up, "I01"},
        {"tens of M25 give M35", false, "M25", 1, PanelKey::Up, "M35"},
        {"tens of T05 on the 200-line model stay", true, "T05", 1, PanelKey::Up, "T05"},
        {"Down: units of T10 give T1F", false, "T10", 2, PanelKey::Down, "T1F"},
        {"Down: units of T01 give T0F", false, "T01", 2, PanelKey::Down, "T0F"},
        {"Down: units of Q01 give Q08", false, "Q01", 2, PanelKey::Down, "Q08"},
        {"Down: tens of T05 give T15", false, "T05", 1, PanelKey::Down, "T15"},
        {"Down: tens of T15 give T05", false, "T15", 1, PanelKey::Down, "T05"},
        {"Down: tens of M05 give M35", false, "M05", 1, PanelKey::Down, "M35"},
        {"a D contact's number does not step", false, "D--", 2, PanelKey::Up, "D--"},
    };
    for (const EditRow& r : rows) {
        // Set for every row, since the 200-line limit changes both the letter cycle and the number
        // ranges and would otherwise carry over from the row before.
        p.m_bLimit200 = r.bLimit200;
        Open(1, LCD_PAGE_EDIT);
        PutCells(s, 16, r.pszBefore);
        PlaceCursor(16 + r.nColumn);
        Press(r.key);
        EXPECT_EQ(Cells(16, 3), r.pszAfter) << r.pszCase;
        EXPECT_EQ(s.m_nLcdCursor, 16 + r.nColumn) << r.pszCase;
    }
}

// Columns 12..15 of line 1: the mode or prefix glyph, the letter and the number.
void PutCoil(LcdPanelState& s, LcdGlyph mode, const std::string& rest) {
    // The mode is written as a glyph number because the coil, set and reset marks are not made
    // from a character. For the two-letter kinds the same cell holds the first letter. The rest
    // has to be three characters long, or it leaves the line or keeps an old cell.
    s.m_lcd[16 + 12] = mode;
    PutCells(s, 16 + 13, rest);
}

TEST_F(UpDownTest, TheCoilKindCycleFollowsTheModelsBlocks) {
    struct Row {
        const char* pszCase;
        int nModelCode;
        bool bLimit200;
        PanelKey key;
        std::vector<std::string> cycle;  // the kinds from the first, each one key further
    };
    // In these rows model code 0x20 brings in L, 0x04 brings in P and 0x24 brings in both; a kind
    // the model does not have is passed over in either direction. The 200-line model also leaves
    // out N and the two-letter kinds, so there H, or the last of L and P it has, is next to Q.
    const std::vector<Row> rows = {
        {"a link and P model passes L and P",
         0x24,
         false,
         PanelKey::Up,
         {"H", "L", "P", "AS", "MD", "PI", "MX", "AR", "DR", "S", "Q", "Y", "M", "N", "T"}},
        {"a model with neither goes from H to AS", 0x00, false, PanelKey::Up, {"H", "AS"}},
        {"a P model goes from H to P", 0x04, false, PanelKey::Up, {"H", "P", "AS"}},
        {"a link model goes from L to AS", 0x20, false, PanelKey::Up, {"H", "L", "AS"}},
        {"the 200-line model has no N and no two-letter kinds",
         0x24,
         true,
         PanelKey::Up,
         {"Q", "Y", "M", "T", "C", "R", "G", "H", "L", "P", "Q"}},
        {"the 200-line model without link or P blocks goes from H to Q",
         0x00,
         true,
         PanelKey::Up,
         {"H", "Q"}},
        {"Down runs the cycle backwards",
         0x24,
         false,
         PanelKey::Down,
         {"Q", "S", "DR", "AR", "MX", "PI", "MD", "AS", "P", "L", "H"}},
        {"Down from Q on a 200-line P model goes to P", 0x04, true, PanelKey::Down, {"Q", "P", "H"}},
        {"Down from Q on a 200-line link model goes to L", 0x20, true, PanelKey::Down, {"Q", "L", "H"}},
        {"Down from Q on a plain 200-line model goes to H", 0x00, true, PanelKey::Down, {"Q", "H", "G"}},
        {"Down from AS on a model with neither goes to H", 0x00, false, PanelKey::Down, {"AS", "H"}},
    };
    for (const Row& r : rows) {
        p.m_byModelCode = uint8_t(r.nModelCode);
        p.m_bLimit200 = r.bLimit200;
        Open(1, LCD_PAGE_EDIT);
        const std::string& first = r.cycle.front();
        // A two-letter kind is split over two cells: for AS the A goes into column 12 and S05 into
        // columns 13 to 15. A one-letter kind gets the coil glyph in column 12. The start number
        // is 05, so the 01 expected after a step shows that the number was reset.
        PutCoil(s, first.size() == 2 ? G(first[0]) : COIL, std::string(1, first.back()) + "05");
        PlaceCursor(16 + 13);
        // The cells are not written again between steps, so each press works on what the last one
        // left, and a wrong step is likely to make the later ones fail as well.
        for (size_t i = 1; i < r.cycle.size(); ++i) {
            Press(r.key);
            const std::string& kind = r.cycle[i];
            const std::string strShown = kind.size() == 2 ? Cells(16 + 12, 4) : Cells(16 + 13, 3);
            EXPECT_EQ(strShown, kind + "01") << r.pszCase << ", step " << i;
            // After a two-letter kind such as DR the next kind S needs the coil glyph back in
            // column 12; a D left there would make it read as a different kind.
            if (kind.size() == 1) {
                EXPECT_EQ(s.m_lcd[16 + 12], COIL) << r.pszCase << ", step " << i;
            }
        }
    }
}

TEST_F(UpDownTest, AnMuCoilKeepsItsKindAndItsNumberStaysWithin0F) {
    Open(1, LCD_PAGE_EDIT);
    // Written again because the first Up has already taken the number from 0F to 01, and the tens
    // have to be tried at the top of the range.
    PutCoil(s, G('M'), "U0F");
    PlaceCursor(16 + 13);
    Up();
    EXPECT_EQ(Cells(16 + 12, 4), "MU01");
    PutCoil(s, G('M'), "U0F");
    PlaceCursor(16 + 14);
    const LcdGlyph nextLine = s.m_lcd[32];
    Up();
    EXPECT_EQ(Cells(16 + 12, 4), "MU0F");
    EXPECT_EQ(s.m_lcd[32], nextLine) << "no third digit runs into the next line";
    // On the units 0F wraps round past 00, which is no valid number, and so gives 01.
    PlaceCursor(16 + 15);
    Up();
    EXPECT_EQ(Cells(16 + 12, 4), "MU01");
}

TEST_F(UpDownTest, TheCoilModesOfQMAndTStepAndOthersStay) {
    struct Row {
        const char* pszCase;
        char cLetter;
        PanelKey key;
        std::vector<LcdGlyph> modes;
    };
    const LcdGlyph P = G('P');
    // The first glyph is the start and each later one is expected after one more key. A list that
    // ends with its first glyph checks the wrap, and a list of two equal glyphs says that the key
    // changes nothing.
    const std::vector<Row> rows = {
        {"a Q coil: normal, P, reset, set, normal", 'Q', PanelKey::Up, {COIL, P, RESET_COIL, SET_COIL, COIL}},
        {"an M coil the same", 'M', PanelKey::Up, {COIL, P, RESET_COIL, SET_COIL, COIL}},
        {"Down on a Q coil: normal, set, reset, P",
         'Q',
         PanelKey::Down,
         {COIL, SET_COIL, RESET_COIL, P, COIL}},
        {"a T coil alternates normal and P", 'T', PanelKey::Up, {COIL, P, COIL}},
        {"a C coil stays", 'C', PanelKey::Up, {COIL, COIL}},
        {"a Y coil stays", 'Y', PanelKey::Down, {COIL, COIL}},
    };
    for (const Row& r : rows) {
        Open(1, LCD_PAGE_EDIT);
        PutCoil(s, r.modes.front(), std::string(1, r.cLetter) + "01");
        PlaceCursor(16 + 12);
        for (size_t i = 1; i < r.modes.size(); ++i) {
            Press(r.key);
            EXPECT_EQ(s.m_lcd[16 + 12], r.modes[i]) << r.pszCase << ", step " << i;
            // The saved glyph has to change together with the cell. Otherwise the next restore
            // after a blink would put the old mode back on the display.
            EXPECT_EQ(s.m_nLcdCursorGlyph, r.modes[i]) << r.pszCase;
        }
    }
}

TEST_F(UpDownTest, TheCoilNumbersStepWithinTheirKindsRanges) {
    struct Row {
        const char* pszCase;
        bool bLimit200;
        LcdGlyph mode;
        const char* pszBefore;  // columns 13..15
        int nColumn;
        PanelKey key;
        const char* pszAfter;
    };
    const LcdGlyph D = G('D');
    // The DR numbers are hexadecimal and end at F0. DR05 down on the tens would be F5, which is
    // too high, so it becomes F0; DRE5 up would be F5 too, and wraps to 05. On DRF0 no other units
    // digit fits, so it stays. P shows how the model changes a range: down from P01 gives P02
    // where there are two, and P01 again on the 200-line model.
    const Row rows[] = {
        {"Down: DR11 units give DR10", false, D, "R11", 15, PanelKey::Down, "R10"},
        {"Down: DR10 units give DR1F", false, D, "R10", 15, PanelKey::Down, "R1F"},
        {"Down: DR01 units give DR0F", false, D, "R01", 15, PanelKey::Down, "R0F"},
        {"Down: DR05 tens give DRF0", false, D, "R05", 14, PanelKey::Down, "RF0"},
        {"Up: DRF0 units stay DRF0", false, D, "RF0", 15, PanelKey::Up, "RF0"},
        {"Up: DRE5 tens give DR05", false, D, "RE5", 14, PanelKey::Up, "R05"},
        {"Up: Q08 units give Q01", false, COIL, "Q08", 15, PanelKey::Up, "Q01"},
        {"Down: Y01 units give Y0C", false, COIL, "Y01", 15, PanelKey::Down, "Y0C"},
        {"Down: P01 units give P02", false, COIL, "P01", 15, PanelKey::Down, "P02"},
        {"Down: P01 units give P01 on the 200-line model", true, COIL, "P01", 15, PanelKey::Down, "P01"},
        {"Up: C1F tens give C0F", false, COIL, "C1F", 14, PanelKey::Up, "C0F"},
        {"Up: C05 tens stay on the 200-line model", true, COIL, "C05", 14, PanelKey::Up, "C05"},
        {"Down: N02 tens give N32", false, COIL, "N02", 14, PanelKey::Down, "N32"},
    };
    for (const Row& r : rows) {
        p.m_bLimit200 = r.bLimit200;
        Open(1, LCD_PAGE_EDIT);
        PutCoil(s, r.mode, r.pszBefore);
        PlaceCursor(16 + r.nColumn);
        Press(r.key);
        EXPECT_EQ(Cells(16 + 13, 3), r.pszAfter) << r.pszCase;
    }
}

TEST_F(UpDownTest, TheLinkCellWritesTheToggledLinkIntoTheProgramAndEndsTheEdit) {
    SetLine(0, "I01-            ");
    SetLine(1, "I02-            ");
    panel.DrawLcdLadder();
    std::vector<uint8_t> before(p.m_lines + 16, p.m_lines + 32);
    PlaceCursor(16 + 3);
    panel::ToggleLcdLink(m_ctx);
    // Read after the toggle, so that the one extra step counted below comes from the Up key's
    // commit alone.
    const int nUndo = m.m_nUndoSteps;
    Up();
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_IDLE);
    EXPECT_EQ(s.m_nLcdCursor, 3);
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED], 0);
    EXPECT_NE(std::vector<uint8_t>(p.m_lines + 16, p.m_lines + 32), before) << "the link reached the program";
    EXPECT_TRUE(m.m_bModified);
    EXPECT_EQ(m.m_nUndoSteps, nUndo + 1);
    ExpectCursorMarkOnlyAt(3);
    // Toggled back through Down, the program is as it was.
    PlaceCursor(16 + 3);
    // The second toggle undoes the first, this time committed by Down. Equal bytes at the end show
    // that the commit writes the link and leaves nothing else changed in the line.
    panel::ToggleLcdLink(m_ctx);
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 32 + 3);
    EXPECT_EQ(std::vector<uint8_t>(p.m_lines + 16, p.m_lines + 32), before);
}

TEST_F(UpDownTest, OnABlankElementTheKeysCommitAndMoveALine) {
    struct Row {
        const char* pszCase;
        int nColumn;
        PanelKey key;
        int nToLine;
    };
    const Row rows[] = {
        {"Up on a blank contact letter goes a line up", 0, PanelKey::Up, 1},
        {"Down on a blank contact's tens goes a line down", 5, PanelKey::Down, 3},
        {"Up on a blank coil letter goes a line up", 13, PanelKey::Up, 1},
        {"Down on a blank coil's units goes a line down", 15, PanelKey::Down, 3},
    };
    for (const Row& r : rows) {
        panel.DrawLcdLadder();
        Open(1, LCD_PAGE_EDIT);
        PlaceCursor(32 + r.nColumn);
        Press(r.key);
        EXPECT_EQ(s.m_nLcdCursor, 16 * r.nToLine + r.nColumn) << r.pszCase;
    }
    Open(1, LCD_PAGE_EDIT);
    // Column 6 holds the units of the contact in columns 4 to 6. Unlike the letter and the tens,
    // this cell does not lead to another line when the contact is blank.
    PlaceCursor(32 + 6);
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 32 + 6) << "a blank contact's units do nothing";
}

TEST_F(UpDownTest, AfterEveryEditorKeyOnlyTheCursorCellBlinks) {
    // The \x07 escape ends at the Q because Q is no hexadecimal digit; a letter from A to F in its
    // place would be read as part of the escape. With it the text is exactly 16 characters long,
    // with the contact in columns 0 to 3 and the coil in 12 to 15.
    SetLine(1, "I05-        \x07Q01");
    panel.DrawLcdLadder();
    for (int nColumn : {0, 1, 2, 12, 13, 14, 15})
        for (PanelKey key : {PanelKey::Up, PanelKey::Down}) {
            Open(1, LCD_PAGE_EDIT);
            PlaceCursor(16 + nColumn);
            // The mark is painted before the key, so the cursor's cell shows the block and not its
            // own glyph when the press comes. A key that steps that cell or moves away without
            // first restoring it would leave the mark behind or step the wrong glyph.
            s.m_bLcdBlink = 1;
            panel.PrepareLcdPaint();
            Press(key);
            // The cursor is read after the press, since some of these keys move it to another
            // line.
            ExpectCursorMarkOnlyAt(s.m_nLcdCursor);
        }
}

TEST_F(UpDownTest, AfterEveryKeyOnTheMenuPagesOnlyTheCursorCellBlinks) {
    struct Row {
        const char* pszCase;
        MenuItem item;
        int nPage;
        int nCursor;
        // Each row carries its page's draw function, because Open sets the page but draws nothing.
        void (*draw)(PanelContext&);
    };
    const Row rows[] = {
        {"the listing", MenuItem::Ladder, 0, 32, panel::DrawLcdLadder},
        {"the register list", MenuItem::DataRegister, 0, 19, panel::DrawLcdDataRegList},
        {"SET", MenuItem::Set, 0, 30, panel::DrawLcdSetValues},
        {"ANALOG SET", MenuItem::AnalogSet, 0, 43, panel::DrawLcdAnalogPage},
        {"ANALOG SET's entry", MenuItem::AnalogSet, LCD_PAGE_VALUE_ENTRY, 28, panel::DrawLcdAnalogPage},
        {"PASSWORD's entry", MenuItem::Password, LCD_PAGE_VALUE_ENTRY, 37, panel::DrawLcdPasswordPage},
        {"RTC SET", MenuItem::RtcSet, 0, 64, panel::DrawLcdRtcSetPage},
    };
    for (const Row& r : rows)
        for (PanelKey key : {PanelKey::Up, PanelKey::Down, PanelKey::Up}) {
            // The helper's messages name only a cell and a phase, so the trace adds which page was
            // being tested.
            SCOPED_TRACE(r.pszCase);
            Open(Item(r.item), r.nPage);
            r.draw(m_ctx);
            PlaceCursor(r.nCursor);
            s.m_bLcdBlink = 1;
            panel.PrepareLcdPaint();
            Press(key);
            ExpectCursorMarkOnlyAt(s.m_nLcdCursor);
        }
}

// ---- the data registers --------------------------------------------------------------------------

TEST_F(UpDownTest, TheRegisterValueStepsWithinItsRange) {
    struct Row {
        const char* pszCase;
        bool bSigned;
        const char* pszBefore;  // columns 5..10: sign and digits
        int nColumn;
        PanelKey key;
        const char* pszAfter;
    };
    // A digit that steps too far is fitted to the range. Up on 65535's units would give 65536, so
    // the digit goes to 0; on 59999's first digit it would give 69999, so that goes to 0 too. Down
    // on 65505's tens would give 65595, so the tens take 3, the highest that fits. Putting a minus
    // on clears the digits, while taking it off keeps them.
    const Row rows[] = {
        {"65535 on the units gives 65530", false, " 65535", 10, PanelKey::Up, " 65530"},
        {"59999 on the first digit gives 09999", false, " 59999", 6, PanelKey::Up, " 09999"},
        {"signed: the sign of 00123 starts -00000", true, " 00123", 5, PanelKey::Up, "-00000"},
        {"signed: Up on the sign of -00123 removes it", true, "-00123", 5, PanelKey::Up, " 00123"},
        {"Down: 05535 on the first digit gives 65535", false, " 05535", 6, PanelKey::Down, " 65535"},
        {"Down: 00005 on the tens gives 00095", false, " 00005", 9, PanelKey::Down, " 00095"},
        {"Down: 65505 on the tens gives 65535", false, " 65505", 9, PanelKey::Down, " 65535"},
        {"Down: signed, the sign of -00123 goes, the digits stay", true, "-00123", 5, PanelKey::Down,
         " 00123"},
        {"Down: signed 02767 on the first digit gives 32767", true, " 02767", 6, PanelKey::Down, " 32767"},
        {"Down: signed -02768 on the first digit gives -32768", true, "-02768", 6, PanelKey::Down, "-32768"},
        {"unsigned: the sign cell does nothing", false, " 00123", 5, PanelKey::Up, " 00123"},
    };
    for (const Row& r : rows) {
        p.m_nDeviceSet[5] = r.bSigned;
        Open(Item(MenuItem::DataRegister), LCD_PAGE_EDIT);
        // The name and the equals sign fill columns 0 to 4, so the value starts in column 5 with
        // its sign, and the five digits follow in columns 6 to 10.
        PutCells(s, 16, "DR02=");
        PutCells(s, 16 + 5, r.pszBefore);
        PlaceCursor(16 + r.nColumn);
        Press(r.key);
        EXPECT_EQ(Cells(16 + 5, 6), r.pszAfter) << r.pszCase;
        EXPECT_EQ(s.m_nLcdCursorGlyph, s.m_lcd[16 + r.nColumn]) << r.pszCase;
    }
}

TEST_F(UpDownTest, TheRegisterListWrapsToColumn3AndPagesToItsLastRegister) {
    Open(Item(MenuItem::DataRegister), 0);
    panel::DrawLcdDataRegList(m_ctx);
    PlaceCursor(9);
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 3) << "above the first register the cursor goes to its number";
    // 3824 is 239 * 16, the line of the last of 240 registers, and 236 is the top line that shows
    // it at the bottom of the window.
    PlaceCursor(3824 + 3);
    s.m_nRegisterTopLine = 236;
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 3824 + 3) << "the last register stays";
    PlaceCursor(236 * 16 + 3);
    s.m_nRegisterTopLine = 233;
    s.m_bKeyHold = 1;
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 3827);
    EXPECT_EQ(s.m_nRegisterTopLine, 236);
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 235 * 16 + 3);
    EXPECT_EQ(s.m_nRegisterTopLine, 235) << "the window goes to the cursor's line less than a page up";
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_STATUS_LINE], 235);
}

// ---- SET, ANALOG SET, PASSWORD ------------------------------------------------------------------

TEST_F(UpDownTest, TheSetEntryValuesStepWithinTheirRanges) {
    struct Row {
        const char* pszCase;
        int nSubPage;
        int nCell;
        int nFrom;
        PanelKey key;
        int nTo;
    };
    // These digits are kept as plain numbers in m_lcdCellValue, indexed by cell, so the checks
    // read that array and not the glyphs. The range belongs to the cell and its sub-page together:
    // cell 14 runs from 0 to 3 on sub-page 2 and from 0 to 5 on sub-page 3. Cell 30 on sub-page 1
    // starts at 1, so 3 wraps to 1 and not to 0.
    const Row rows[] = {
        {"sub-page 1, cell 13: 9 goes to 0", 1, 13, 9, PanelKey::Up, 0},
        {"sub-page 1, cell 30: 3 goes to 1", 1, 30, 3, PanelKey::Up, 1},
        {"sub-page 1, cell 30 Down: 1 goes to 3", 1, 30, 1, PanelKey::Down, 3},
        {"sub-page 1, cell 46 toggles", 1, 46, 1, PanelKey::Up, 0},
        {"sub-page 2, cell 14: 3 goes to 0", 2, 14, 3, PanelKey::Up, 0},
        {"sub-page 2, cell 14 Down: 0 goes to 3", 2, 14, 0, PanelKey::Down, 3},
        {"sub-page 3, cell 13: 2 goes to 0", 3, 13, 2, PanelKey::Up, 0},
        {"sub-page 3, cell 14 Down: 0 goes to 5", 3, 14, 0, PanelKey::Down, 5},
        {"sub-page 3, cell 14: 5 goes to 0", 3, 14, 5, PanelKey::Up, 0},
    };
    for (const Row& r : rows) {
        Open(Item(MenuItem::Set), LCD_PAGE_VALUE_ENTRY);
        s.m_lcdEdit[LCD_EDIT_SET_PAGE] = r.nSubPage;
        s.m_lcdCellValue[r.nCell] = r.nFrom;
        PlaceCursor(r.nCell);
        Press(r.key);
        EXPECT_EQ(s.m_lcdCellValue[r.nCell], r.nTo) << r.pszCase;
    }
}

TEST_F(UpDownTest, TheSetLinesLeadOntoTheNeighbouringSubPages) {
    struct Row {
        const char* pszCase;
        int nSubPage;
        int nFrom;
        PanelKey key;
        int nToSubPage;
        int nTo;
    };
    // Outside the entry the arrows move between lines. Changing the sub-page lands on cell 14, the
    // first line, in both directions, so going back up does not lead to the earlier sub-page's
    // last line.
    const Row rows[] = {
        {"Up on sub-page 2's first line goes to sub-page 1, cell 14", 2, 14, PanelKey::Up, 1, 14},
        {"Up on sub-page 1's first line goes to cell 13", 1, 14, PanelKey::Up, 1, 13},
        {"Up from sub-page 1's second line goes to cell 14", 1, 30, PanelKey::Up, 1, 14},
        {"Down from cell 13 goes to cell 30", 1, 13, PanelKey::Down, 1, 30},
        {"Down from sub-page 1's last line goes to sub-page 2, cell 14", 1, 62, PanelKey::Down, 2, 14},
        {"Down from sub-page 2's last line goes to sub-page 3, cell 14", 2, 62, PanelKey::Down, 3, 14},
        {"Down on sub-page 3 goes to cell 30 from anywhere", 3, 14, PanelKey::Down, 3, 30},
        {"Down on sub-page 3's cell 30 stays", 3, 30, PanelKey::Down, 3, 30},
    };
    for (const Row& r : rows) {
        Open(Item(MenuItem::Set), 0);
        s.m_lcdEdit[LCD_EDIT_SET_PAGE] = r.nSubPage;
        // Drawn after the sub-page is chosen and before the cursor is placed, so the saved glyph
        // comes from the sub-page the row starts on.
        panel::DrawLcdSetValues(m_ctx);
        PlaceCursor(r.nFrom);
        Press(r.key);
        EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_SET_PAGE], r.nToSubPage) << r.pszCase;
        EXPECT_EQ(s.m_nLcdCursor, r.nTo) << r.pszCase;
        // After a change of sub-page the saved glyph has to come from the newly drawn cells; one
        // from the old sub-page would appear at the next blink.
        EXPECT_EQ(s.m_nLcdCursorGlyph, s.m_lcd[r.nTo]) << r.pszCase;
    }
}

TEST_F(UpDownTest, TheAnalogOffsetStaysWithin50) {
    struct Row {
        const char* pszCase;
        int nTens, nUnits;
        int nCell;
        PanelKey key;
        int nToTens, nToUnits;
    };
    // The two digits make one number that may not pass 50. From 49 the tens would give 59, so they
    // wrap to 0 and leave 09, while 40 may go on to 50. Down from 01 would give 51, so the tens
    // take 4. With 50 in place no other units digit fits, and it stays.
    const Row rows[] = {
        {"49 on the tens gives 09", 4, 9, 28, PanelKey::Up, 0, 9},
        {"40 on the tens gives 50", 4, 0, 28, PanelKey::Up, 5, 0},
        {"50 on the units stays 50", 5, 0, 29, PanelKey::Up, 5, 0},
        {"Down: 00 on the tens gives 50", 0, 0, 28, PanelKey::Down, 5, 0},
        {"Down: 01 on the tens gives 41", 0, 1, 28, PanelKey::Down, 4, 1},
        {"Down: 10 on the units gives 19", 1, 0, 29, PanelKey::Down, 1, 9},
    };
    for (const Row& r : rows) {
        Open(Item(MenuItem::AnalogSet), LCD_PAGE_VALUE_ENTRY);
        s.m_lcdCellValue[28] = r.nTens;
        s.m_lcdCellValue[29] = r.nUnits;
        PlaceCursor(r.nCell);
        Press(r.key);
        EXPECT_EQ(s.m_lcdCellValue[28], r.nToTens) << r.pszCase;
        EXPECT_EQ(s.m_lcdCellValue[29], r.nToUnits) << r.pszCase;
    }
}

TEST_F(UpDownTest, TheAnalogLinesLeadOntoTheNeighbouringChannelPairs) {
    p.m_byModelCode = 0x10;  // a large model: four analog inputs, and all four sub-pages
    Open(Item(MenuItem::AnalogSet), 0);
    panel::DrawLcdAnalogPage(m_ctx);
    PlaceCursor(59);
    Down();
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR], 1);
    EXPECT_EQ(s.m_nLcdCursor, 11);
    Up();
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR], 0) << "back to A01/A02";
    EXPECT_EQ(s.m_nLcdCursor, 11);
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 11) << "the first pair's first line stays";
    // Here the index two places after the first pair's is set, which stands for the last sub-page.
    // Down has to leave both this index and the cursor as they are.
    s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + 2] = 1;
    PlaceCursor(59);
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 59) << "the last pair's last line stays";
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + 2], 1);
}

TEST_F(UpDownTest, PasswordDigitsAreHexOnThePageAndDecimalOnTheHomePrompt) {
    Open(Item(MenuItem::Password), LCD_PAGE_VALUE_ENTRY);
    s.m_lcdCellValue[7] = 15;
    PlaceCursor(39);
    Up();
    EXPECT_EQ(s.m_lcdCellValue[7], 0);
    Down();
    EXPECT_EQ(s.m_lcdCellValue[7], 15);
    s.m_nLcdLevel = LCD_LEVEL_HOME;
    s.m_bPasswordPrompt = 1;
    s.m_lcdCellValue[6] = 9;
    PlaceCursor(38);
    Up();
    EXPECT_EQ(s.m_lcdCellValue[6], 0);
    Down();
    EXPECT_EQ(s.m_lcdCellValue[6], 9);
}

// ---- the home level ------------------------------------------------------------------------------

TEST_F(UpDownTest, TheHomePagesTurnRoundUnlessTheZKeysTakeTheArrows) {
    s.m_nLcdLevel = LCD_LEVEL_HOME;
    // The home pages are numbered 0 to 13. Up counts forward and Down back, so from 13 one Up
    // gives 0 and one Down returns to 13.
    s.m_nHomePage = 13;
    Up();
    EXPECT_EQ(s.m_nHomePage, 0);
    Down();
    EXPECT_EQ(s.m_nHomePage, 13);
    p.m_sysSet[SYSSET_Z_SET] = 1;
    Up();
    EXPECT_EQ(s.m_nHomePage, 13) << "with the Z keys on a plain arrow does nothing off page 0";
    // The page is still 13 because the plain Up above changed nothing, so a held Up wraps it to 0.
    s.m_bKeyHold = 1;
    Up();
    EXPECT_EQ(s.m_nHomePage, 0) << "a held arrow still turns the page";
}

TEST(UpDownScript, SetIsReachedWithDownAndUpStepsTheStationNumber) {
    CPanelMachine m;
    m.EnterPanelMode();
    // The station number is set before the SET page is opened, so the entry starts from 7, and one
    // Up followed by OK has to store 8.
    m.m_sim.m_nStationNo = 7;
    std::vector<std::string> lines = {"key ESC"};
    lines.insert(lines.end(), 8, "key DOWN");
    for (const char* psz : {"key OK", "key SEL", "key UP", "key OK", "settings"})
        lines.push_back(psz);
    const std::string strOut = RunScript(m, lines);
    EXPECT_NE(strOut.find("station=08"), std::string::npos) << strOut;
}

TEST(UpDownScript, FromHomeUpShowsHomePage1) {
    CPanelMachine m;
    m.EnterPanelMode();
    RunScript(m, {"key UP"});
    EXPECT_EQ(m.m_state.m_nHomePage, 1);
}

TEST_F(UpDownTest, TheTextScreensStopAtTheFirstWhenStoppedAndWrapWhileRunning) {
    s.m_nLcdLevel = LCD_LEVEL_HOME;
    s.m_bScreenView = 1;
    s.m_nTextScreen = 1;
    Up();
    EXPECT_EQ(s.m_nTextScreen, 1);
    // An Up that cannot move must not set the flag that says a screen was chosen with the keys.
    EXPECT_EQ(s.m_bScreenStepped, 0);
}

TEST_F(UpDownTest, WhileRunningTheKeysStepOverTheActiveScreensAndKeepTheChoice) {
    m.m_bRunning = true;
    // The element arrays count from 0 and the screens from 1, so indexes 1 and 4 switch on screens
    // 2 and 5.
    m.m_sim.m_elemState.m_h[1] = m.m_sim.m_elemState.m_h[4] = 1;  // H02 and H05 are on
    s.m_nLcdLevel = LCD_LEVEL_HOME;
    // The call gives 5, the number of the later active screen, and not the number of active ones,
    // which it leaves in m_nActiveScreens as 2. It is made before the first key so that both are
    // checked on their own.
    ASSERT_EQ(panel::CountActiveTextScreens(m_ctx), 5);
    ASSERT_EQ(s.m_nActiveScreens, 2);
    Up();
    EXPECT_EQ(s.m_nTextScreen, 2) << "Up steps back to the previous screen that is on";
    EXPECT_EQ(s.m_bScreenStepped, 1);
    Down();
    EXPECT_EQ(s.m_nTextScreen, 5) << "Down steps on to the next";
    s.m_nTextScreen = 2;
    Up();
    EXPECT_EQ(s.m_nTextScreen, 45) << "before the first screen the cycle's last: home page 0";
}

TEST_F(UpDownTest, FieldSelectionLooksAboveInTheFirstTwelveColumnsAndBelowInAll) {
    s.m_nLcdLevel = LCD_LEVEL_HOME;
    s.m_bScreenView = s.m_bScreenFieldSel = 1;
    s.m_screenFields[0 * 16 + 5] = 1;
    s.m_screenFields[1 * 16 + 13] = 1;
    PlaceCursor(2 * 16 + 5);
    Up();
    EXPECT_EQ(s.m_nLcdCursor, 5) << "Up passes line 1, whose field lies past column 11";
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 16 + 13) << "Down finds it";
    Down();
    EXPECT_EQ(s.m_nLcdCursor, 16 + 13) << "no field below: the cursor stays";
}

TEST_F(UpDownTest, ARegisterRowOfAnEditedTextScreenStepsItsValue) {
    s.m_nLcdLevel = LCD_LEVEL_HOME;
    s.m_bScreenView = s.m_bScreenFieldSel = s.m_bScreenFieldEdit = 1;
    s.m_nTextScreen = 1;
    // The row's first byte makes it a set-value row and the D after it makes it a register row, so
    // the keys step the value as they do on the register page.
    p.m_textScreens[1].m_text[1][0] = kScreenSetValueRow;
    p.m_textScreens[1].m_text[1][1] = 'D';
    // The text puts the sign in column 5 and the digits in 6 to 10, so column 10 is the units. Up
    // takes 9 to 0 with no carry into the tens: 00129 becomes 00120, not 00130.
    PutCells(s, 16, "DR01  00129");
    PlaceCursor(16 + 10);
    Up();
    EXPECT_EQ(Cells(16 + 5, 6), " 00120");
    EXPECT_EQ(s.m_nLcdCursorGlyph, G('0'));
    Down();
    EXPECT_EQ(Cells(16 + 5, 6), " 00129");
}

TEST_F(UpDownTest, OutsideTheEntryRtcSetTurnsToItsOtherPage) {
    Open(Item(MenuItem::RtcSet), 0);
    panel::DrawLcdRtcSetPage(m_ctx);
    PlaceCursor(LCD_RTC_SET_CURSOR);
    Up();
    // The two pages are told apart by their first cell alone, which shows the R glyph only on the
    // clock page.
    EXPECT_NE(s.m_lcd[0], LCD_GLYPH_R) << "the summer-time page";
    Down();
    EXPECT_EQ(s.m_lcd[0], LCD_GLYPH_R) << "the clock page again";
    s.m_bKeyHold = 1;
    Up();
    EXPECT_EQ(s.m_lcd[0], LCD_GLYPH_R) << "a held key does nothing";
}

// ---- the stepping helper -------------------------------------------------------------------------

TEST(WrapStepValue, StepsWithinTheRangeAndWrapsAtBothEnds) {
    EXPECT_EQ(panel::WrapStepValue(9, 0, 9, 1), 0);
    EXPECT_EQ(panel::WrapStepValue(0, 0, 9, -1), 9);
    // The wrap goes to the lower bound that was passed in, so 3 in the range 1 to 3 becomes 1 and
    // not 0.
    EXPECT_EQ(panel::WrapStepValue(3, 1, 3, 1), 1);
    EXPECT_EQ(panel::WrapStepValue(4, 0, 9, 1), 5);
}

}  // namespace

namespace {

TEST(UpDownScript, AHeldKeyStepsTheBlockOfFunBlockAndParameterAfterTheListScrolled) {
    CPanelMachine m;
    m.EnterPanelMode();
    std::vector<std::string> lines = {"key ESC"};
    lines.insert(lines.end(), 4, "key DOWN");
    lines.insert(lines.end(), 3, "key UP");
    for (const char* psz : {"key OK", "hold", "key UP", "show"})
        lines.push_back(psz);
    const std::string strOut = RunScript(m, lines);
    // The underscore is the cursor in column 13, where it hides the block's letter, so only the
    // stepped number 02 can be read next to it.
    EXPECT_NE(strOut.find("_02|\n"), std::string::npos) << strOut;
    EXPECT_NE(strOut.find("cursor 2 13\n"), std::string::npos) << strOut;
    const std::string strParam =
        RunScript(m, {"hold", "key ESC", "key DOWN", "key OK", "hold", "key DOWN", "show"});
    EXPECT_NE(strParam.find("_1F|\n"), std::string::npos) << strParam;
    EXPECT_NE(strParam.find("cursor 0 13\n"), std::string::npos) << strParam;
}

}  // namespace
