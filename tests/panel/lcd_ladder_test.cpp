// Tests of the LCD ladder listing and the keys that work on it: the lines as the relay lists them,
// the vertical link toggled at the cursor, the power flow while simulating, DEL on elements and
// links with the program's bytes after, and ESC through the menu with the overlays' timers.
#include <gtest/gtest.h>

#include <cstring>

#include "link/view_timer_ids.h"
#include "panel/panel_script.h"

namespace {

constexpr LcdGlyph B = LCD_GLYPH_BLANK;
// This is the wire as the listing draws it at rest. It is a different glyph from the plain minus
// 292, which the power flow uses for a lit wire, although both read back as '-'.
constexpr LcdGlyph W = 942;

LcdGlyph G(char c) {
    return CharToGlyph(c);
}

// The tests write program bytes and panel state directly, call the panel, then compare cells.
// Program lines, link marks and LCD cells all use 16 entries a line, so index 16 * n + c means
// line n, column c in each of them.
class LcdLadderTest : public ::testing::Test {
protected:
    // The program is cleared and the menu fields are set after EnterPanelMode, so each test starts
    // from an empty program with the listing open (level 2, item 1, page 0), whatever entering the
    // mode left there.
    void SetUp() override {
        m.EnterPanelMode();
        std::memset(p.m_lines, 0, sizeof p.m_lines);
        std::memset(p.m_links, 0, sizeof p.m_links);
        s.m_nLcdLevel = 2;
        s.m_nLcdItem = 1;
        s.m_nLcdPage = 0;
    }
    // Line n's 16 bytes; the text's length sets how many.
    void SetLine(int n, const char* psz, size_t nBytes = 16) { std::memcpy(p.m_lines + 16 * n, psz, nBytes); }
    // n is a line of the program, not a row of the visible window: m_lcd holds the whole listing,
    // and the window only has its top line in m_nLcdTopLine.
    std::vector<LcdGlyph> Line(int n) {
        return std::vector<LcdGlyph>(s.m_lcd + 16 * n, s.m_lcd + 16 * n + 16);
    }

    CPanelMachine m;
    // These references point into m, so m has to stay declared above them: members are initialised
    // in order of declaration.
    ProgramData& p = *m.m_sim.m_pProgram;
    LcdPanelState& s = m.m_state;
    CLcdPanel& panel = m.m_panel;
};

TEST_F(LcdLadderTest, ListsContactsWiresEdgesAndCoilsAsTheRelayDoes) {
    SetLine(1, "----------------");
    SetLine(2, "d  -I01 -   \x07Q01");
    SetLine(3, "X0A-i02-x03-AR01");
    SetLine(4, "I01 I02 I03 PA01");  // a coil letter up to "A" leaves the coil blank
    SetLine(5, "            \xE2M02");
    SetLine(6, "            \x07I01");  // PI shows its first letter
    SetLine(7, "            DR1F");
    panel.DrawLcdLadder();
    EXPECT_EQ(Line(0), std::vector<LcdGlyph>(16, B));
    EXPECT_EQ(Line(1), (std::vector<LcdGlyph>{W, W, W, W, W, W, W, W, W, W, W, W, B, B, B, B}));
    EXPECT_EQ(Line(2), (std::vector<LcdGlyph>{G('d'), W, W, W, G('I'), G('0'), G('1'), B, W, W, W, W, 771,
                                              G('Q'), G('0'), G('1')}));
    EXPECT_EQ(Line(3), (std::vector<LcdGlyph>{G('X'), G('0'), G('A'), W, G('i'), G('0'), G('2'), W, G('x'),
                                              G('0'), G('3'), W, G('A'), G('R'), G('0'), G('1')}));
    EXPECT_EQ(std::vector<LcdGlyph>(s.m_lcd + 76, s.m_lcd + 80), std::vector<LcdGlyph>(4, B));
    EXPECT_EQ(s.m_lcd[80 + 12], 496);
    EXPECT_EQ(s.m_lcd[96 + 12], G('P'));
    EXPECT_EQ(s.m_lcd[112 + 12], G('D'));
}

TEST_F(LcdLadderTest, VerticalLinksShowWhereTheyStartPassAndEnd) {
    p.m_links[16 + 2] = LINK_MARKER;  // line 0 to line 1 at column 3
    p.m_links[48 + 6] = LINK_MARKER;  // lines 2, 3 and 4 joined at column 7
    p.m_links[64 + 6] = LINK_MARKER;
    p.m_links[299 * 16 + 10] = LINK_MARKER;  // the last line's link is the only one read there
    p.m_links[300 * 16 + 10] = LINK_MARKER;  // past the program: no link
    panel.DrawLcdLadder();
    EXPECT_EQ(s.m_lcd[3], 773);
    EXPECT_EQ(s.m_lcd[19], 774);
    EXPECT_EQ(s.m_lcd[39], 773);
    EXPECT_EQ(s.m_lcd[55], 772);
    EXPECT_EQ(s.m_lcd[71], 774);
    EXPECT_EQ(s.m_lcd[299 * 16 + 11], 774);
}

TEST_F(LcdLadderTest, ToggleLcdLinkFollowsTheCellsAboveAndBeside) {
    struct Row {
        const char* pszCase;
        LcdGlyph above, aboveLeft, left, cell;
        LcdGlyph newAbove, newCell;
    };
    const Row rows[] = {
        {"a blank below an ending link joins it", 774, W, W, B, 772, 774},
        {"a wire below nothing starts a link above", W, W, W, 292, 773, 774},
        {"a starting link becomes a passing one", 774, W, W, 773, 772, 772},
        {"a passing link below a passing one ends there", 772, W, W, 772, 774, 773},
        {"a passing link below a start loses it: a wire", 773, W, W, 772, 292, 773},
        {"an ending link under a start with blank left clears both", 773, B, B, 774, B, B},
        {"an ending link with a wire left leaves wires", 773, W, W, 774, W, W},
        {"a letter is left alone", 774, W, W, G('I'), 774, G('I')},
    };
    for (const Row& r : rows) {
        s.m_lcd[35 - 16] = r.above;
        s.m_lcd[34 - 16] = r.aboveLeft;
        s.m_lcd[34] = r.left;
        s.m_lcd[35] = r.cell;
        s.m_nLcdCursor = 35;
        // The toggle moves the page to 1, even when it leaves a letter alone, so the page goes
        // back to 0 before each row.
        s.m_nLcdPage = 0;
        panel.ToggleLcdLink();
        EXPECT_EQ(s.m_lcd[19], r.newAbove) << r.pszCase;
        EXPECT_EQ(s.m_lcd[35], r.newCell) << r.pszCase;
        EXPECT_EQ(s.m_nLcdCursorGlyph, r.newCell) << r.pszCase;
        EXPECT_EQ(s.m_nLcdPage, 1) << r.pszCase;
    }
    // The cell above would be at index 3 - 16, before the array, so the toggle has to return
    // before it touches a cell or the page.
    s.m_nLcdCursor = 3;  // line 0 has no line above
    s.m_nLcdPage = 0;
    s.m_lcd[3] = B;
    panel.ToggleLcdLink();
    EXPECT_EQ(s.m_lcd[3], B);
    EXPECT_EQ(s.m_nLcdPage, 0);
}

TEST_F(LcdLadderTest, PowerFlowLightsTheWiresOnlyWhileSimulating) {
    SetLine(0, "----I01-----    ");
    p.m_links[16 + 10] = LINK_MARKER;
    panel.DrawLcdLadder();
    // Every node starts at -1 so that just the two set below carry current.
    for (auto& line : p.m_runState.m_cellPower)
        for (CellPower& node : line)
            node.m_nCurrent = -1;
    p.m_runState.m_cellPower[0][1].m_nCurrent = 1;  // out of contact 0
    p.m_runState.m_cellPower[0][3].m_nCurrent = 1;  // out of contact 2
    m.m_bRunning = true;
    panel.ShowEnergisedLines();
    EXPECT_EQ(Line(0)[0], 292);
    EXPECT_EQ(Line(0)[3], 292);
    EXPECT_EQ(Line(0)[7], W);
    EXPECT_EQ(Line(0)[11], 944);
    EXPECT_EQ(Line(1)[11], 774);
    // With the simulation off, the same call has to put the resting glyphs back.
    m.m_bRunning = false;
    panel.ShowEnergisedLines();
    EXPECT_EQ(Line(0)[0], W);
    EXPECT_EQ(Line(0)[11], 773);
}

TEST_F(LcdLadderTest, DelRemovesLinksAndElementsAndMarksTheProgram) {
    SetLine(0, "I01\x03   \x05   \x03\x07Q01");
    SetLine(1, "I02\x0D   \x05I03\x05\x07Q02");
    p.m_links[16 + 2] = LINK_MARKER;
    p.m_links[16 + 6] = LINK_MARKER;
    p.m_links[16 + 10] = LINK_MARKER;
    panel.DrawLcdLadder();
    struct Row {
        const char* pszCase;
        int nCursor;
        int nByte;
        uint8_t byAfter;
    };
    // The rows run in order on one program and build on each other. Each checks a single byte, so
    // cursors 23 and 27 are pressed twice to look at both the cell and the one above it. A removed
    // link leaves '-' if the contact to its left is filled and 0 if it is empty, while a removed
    // element leaves spaces.
    const Row rows[] = {
        {"a link ending after a contact leaves a wire", 19, 19, '-'},
        {"a junction after an empty place leaves nothing", 23, 23, 0},
        {"the line above loses its downward part", 23, 7, 13},
        {"a junction after a contact leaves a wire", 27, 27, '-'},
        {"the link above after an empty place goes", 27, 11, 0},
        {"the coil group goes to blanks", 30, 29, ' '},
        {"a link cell of line 0 changes no line above", 3, 3, '-'},
        {"a contact's units digit on line 0 clears it", 2, 0, ' '},
        {"on a later line the units digit deletes nothing", 18, 16, 'I'},
    };
    for (const Row& r : rows) {
        s.m_nLcdCursor = r.nCursor;
        // The cursor is moved by hand here, so the glyph under it has to be brought into step
        // before the key is handled.
        s.m_nLcdCursorGlyph = s.m_lcd[r.nCursor];
        m.KillViewTimer(0);
        panel.OnKey(PanelKey::Del);
        EXPECT_EQ(p.m_lines[r.nByte], r.byAfter) << r.pszCase;
    }
    // The deletions at cells 19, 23 and 27 must also clear the marks at 18, 22 and 26, or the next
    // drawing would bring the links back.
    EXPECT_EQ(std::vector<uint8_t>(p.m_links + 16, p.m_links + 32), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p.m_lines + 28), 4), "    ");
    EXPECT_TRUE(m.m_bModified);
    // Nine presses less the last one make 8: the repeated presses at 23 and 27 each count as a
    // step too.
    EXPECT_EQ(m.m_nUndoSteps, 8);  // the units digit below line 0 changed nothing
    EXPECT_EQ(s.m_lcd[16 + 12], B);

    // Simulating, DEL leaves the listing alone.
    m.m_bRunning = true;
    // The cursor is on the letter because at the units digit, cell 18, nothing is deleted on this
    // line even when stopped, and the check would prove nothing.
    s.m_nLcdCursor = 16;
    panel.OnKey(PanelKey::Del);
    EXPECT_EQ(p.m_lines[16], 'I');
}

TEST_F(LcdLadderTest, HeldDelAsksAndEscReturnsToTheSameCursorAndWindow) {
    s.m_nLcdTopLine = 5;
    s.m_nLcdCursor = 16 * 6 + 4;
    s.m_bKeyHold = 1;
    panel.OnKey(PanelKey::Del);
    EXPECT_EQ(s.m_nLcdPage, 88);
    EXPECT_EQ(s.m_bKeyHold, 0);
    panel.OnKey(PanelKey::Esc);
    EXPECT_EQ(s.m_nLcdPage, 0);
    EXPECT_EQ(s.m_nLcdCursor, 16 * 6 + 4);
    EXPECT_EQ(s.m_nLcdTopLine, 5);
}

TEST_F(LcdLadderTest, TheOverlaysRestoreTheBackupWhenTheirTimersFire) {
    SetLine(2, "I01-------- \x07Q01");
    panel.OpenLcdLadder(0);
    EXPECT_TRUE(m.IsTimerSet(TIMER_LCD_RESTORE));
    s.m_lcd[0] = 600;  // as the status line would
    // A position other than 0 shows that the restore also sends the cursor home.
    s.m_nLcdCursor = 40;
    std::string strOut, strError;
    ASSERT_TRUE(m.RunLine("ms 1000", strOut, strError)) << strError;
    EXPECT_EQ(s.m_lcd[0], B);
    EXPECT_EQ(s.m_nLcdCursor, 0);
    EXPECT_EQ(Line(2)[0], G('I'));

    // A held ESC on the listing shows the line status; a second one while it is pending restores the
    // listing before it backs it up again, so the backup never holds the overlay.
    s.m_nLcdCursor = 32;
    s.m_nLcdCursorGlyph = s.m_lcd[32];
    ASSERT_TRUE(m.RunLine("hold", strOut, strError));
    panel.OnKey(PanelKey::Esc);
    EXPECT_EQ(s.m_bLineStatusShown, 1);
    EXPECT_EQ(s.m_lcdEdit[8], 2);
    EXPECT_TRUE(m.IsTimerSet(TIMER_LCD_RESTORE_BLINK));
    // Blinking stops while the overlay is up and is set again once the restore timer has fired, as
    // the last check of this step shows.
    EXPECT_FALSE(m.IsTimerSet(TIMER_LCD_BLINK));
    s.m_lcd[32] = 600;  // the overlay's cells
    ASSERT_TRUE(m.RunLine("hold", strOut, strError));
    panel.OnKey(PanelKey::Esc);
    EXPECT_EQ(s.m_lcdCopy[32], G('I'));
    s.m_lcd[32] = 600;
    ASSERT_TRUE(m.RunLine("ms 1000", strOut, strError));
    EXPECT_EQ(s.m_lcd[32], G('I'));
    EXPECT_EQ(s.m_bLineStatusShown, 0);
    EXPECT_TRUE(m.IsTimerSet(TIMER_LCD_BLINK));

    // The reopening timer draws the listing again and puts the edited group's cells back.
    s.m_nLcdCursor = 34;
    for (int i = 0; i < 4; ++i)
        s.m_lcdEdit[3 + i] = G('A') + i;
    m.SetViewTimer(TIMER_LCD_REOPEN_LADDER, 1000);
    ASSERT_TRUE(m.RunLine("ms 1000", strOut, strError));
    EXPECT_EQ(Line(2)[0], G('A'));
    EXPECT_EQ(Line(2)[2], G('C'));
    EXPECT_EQ(Line(2)[4], W);
}

// ESC row by row: the state before, the state after.
TEST_F(LcdLadderTest, EscStepsBackOutOfItemsAndTheMenu) {
    struct Row {
        const char* pszCase;
        int nLevel, nItem, nPage, nPassword;
        bool bRun;
        int nLevelAfter, nItemAfter, nPageAfter, nCursorAfter;
    };
    // Leaving an item's first page returns to the main list with the cursor on the item's line, at
    // 16 * (item - 1): item 8 gives 112. An entry on page 10 goes back only to its own item's page
    // 0. From home, a password of 0xA000 or more leads to PASSWORD instead of the list; 0xA000 - 1
    // is the largest that does not.
    const Row rows[] = {
        {"home to the main list", 1, 0, -1, 0, false, 2, 0, 0, 0},
        {"home with a small password still opens the list", 1, 0, -1, 0x1234, false, 2, 0, 0, 0},
        {"home with the whole menu locked opens PASSWORD", 1, 0, -1, 0xA000, false, 2, 12, 0, 39},
        {"home while simulating with no screen: the list", 1, 0, -1, 0xA000 - 1, true, 2, 0, 0, 0},
        {"the main list to home", 2, 0, 0, 0, false, 1, 0, -1, 45},
        {"LADDER back to its line", 2, 1, 0, 0, false, 2, 0, 0, 0},
        {"an element edit back to the listing", 2, 1, 1, 0, false, 2, 1, 0, 0},
        {"FUN.BLOCK's page back to line 1", 2, 2, 3, 0, false, 2, 0, 0, 16},
        {"PARAMETER's page back to line 2", 2, 3, 3, 0, false, 2, 0, 0, 32},
        {"RUN back to line 3", 2, 4, 0, 0, false, 2, 0, 0, 48},
        {"DATA REGISTER back to line 4", 2, 5, 0, 0, false, 2, 0, 0, 64},
        {"CLEAR PROG. back to line 5", 2, 6, 0, 0, false, 2, 0, 0, 80},
        {"READ back to line 7", 2, 8, 0, 0, false, 2, 0, 0, 112},
        {"SET back to line 8", 2, 9, 0, 0, false, 2, 0, 0, 128},
        {"SET's entry back to its page", 2, 9, 10, 0, false, 2, 9, 0, 0},
        {"RTC SET back to line 9", 2, 10, 0, 0, false, 2, 0, 0, 144},
        {"RTC SET's entry back to its page", 2, 10, 10, 0, false, 2, 10, 0, 64},
        {"ANALOG SET back to line 10", 2, 11, 0, 0, false, 2, 0, 0, 160},
        {"PASSWORD back to line 11", 2, 12, 0, 0, false, 2, 0, 0, 176},
        {"LANGUAGE back to line 12", 2, 13, 0, 0, false, 2, 0, 0, 192},
        {"INITIAL back to line 13", 2, 14, 0, 0, false, 2, 0, 0, 208},
        {"INITIAL's entry back to its page", 2, 14, 10, 0, false, 2, 14, 0, 0},
    };
    std::string strOut, strError;
    for (const Row& r : rows) {
        s.m_nLcdLevel = r.nLevel;
        s.m_nLcdItem = r.nItem;
        s.m_nLcdPage = r.nPage;
        s.m_nLcdCursor = 0;
        s.m_bLcdPasswordEntry = 0;
        p.m_nProgramPassword = r.nPassword;
        if (r.bRun != m.m_bRunning) {
            ASSERT_TRUE(m.RunLine(r.bRun ? "run" : "stop", strOut, strError)) << strError;
        }
        // The row's state is set again because the run or stop line may have changed it, and ESC
        // must start from exactly these values.
        s.m_nLcdLevel = r.nLevel;
        s.m_nLcdItem = r.nItem;
        s.m_nLcdPage = r.nPage;
        panel.OnKey(PanelKey::Esc);
        EXPECT_EQ(s.m_nLcdLevel, r.nLevelAfter) << r.pszCase;
        EXPECT_EQ(s.m_nLcdItem, r.nItemAfter) << r.pszCase;
        EXPECT_EQ(s.m_nLcdPage, r.nPageAfter) << r.pszCase;
        EXPECT_EQ(s.m_nLcdCursor, r.nCursorAfter) << r.pszCase;
    }
}

TEST_F(LcdLadderTest, TheLockedMenuOpensAndClosesThePasswordPageAndKeepsThePassword) {
    p.m_nProgramPassword = 0xA123;
    s.m_nLcdLevel = 1;
    s.m_nLcdItem = 0;
    s.m_nLcdPage = -1;
    panel.OnKey(PanelKey::Esc);
    EXPECT_EQ(s.m_bLcdPasswordEntry, 1);
    EXPECT_EQ(s.m_nLcdCursorGlyph, 289);
    s.m_nLcdPage = 10;
    s.m_lcdCellValue[4] = 7;
    panel.OnKey(PanelKey::Esc);  // the digits entered are dropped
    EXPECT_EQ(s.m_nLcdPage, 0);
    EXPECT_EQ(s.m_lcdCellValue[4], 0);
    EXPECT_EQ(p.m_nProgramPassword, 0xA123);
    panel.OnKey(PanelKey::Esc);  // and the home screen shows again
    EXPECT_EQ(s.m_bLcdPasswordEntry, 0);
    EXPECT_EQ(s.m_nLcdLevel, 1);

    // With text screens on while simulating, a password puts the unlock prompt in the menu's place.
    p.m_nProgramPassword = 0x1234;
    m.m_bRunning = true;
    // The active screen is what brings up the prompt: the ESC table has a run with a password but
    // no screen, and there the list opens. The level stays at 1, since the menu is not entered
    // until the prompt is answered.
    s.m_nActiveScreens = 1;
    s.m_nLcdPage = 0;
    panel.OnKey(PanelKey::Esc);
    EXPECT_EQ(s.m_bPasswordPrompt, 1);
    EXPECT_EQ(s.m_nLcdLevel, 1);
    EXPECT_EQ(s.m_nLcdCursor, 39);
    panel.OnKey(PanelKey::Esc);
    EXPECT_EQ(s.m_bPasswordPrompt, 0);
}

}  // namespace
