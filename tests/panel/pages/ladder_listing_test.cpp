// Tests of the LCD ladder listing: the lines as the relay lists them, the vertical link toggled at the
// cursor, the power flow while simulating and the overlays' timers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "link/view_timer_ids.h"
#include "panel/lcd_rows.h"
#include "panel/listing_fixture.h"
#include "panel/panel_script.h"

namespace {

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
        s.m_nLcdPage = 0;
        panel.ToggleLcdLink();
        EXPECT_EQ(s.m_lcd[19], r.newAbove) << r.pszCase;
        EXPECT_EQ(s.m_lcd[35], r.newCell) << r.pszCase;
        EXPECT_EQ(s.m_nLcdCursorGlyph, r.newCell) << r.pszCase;
        EXPECT_EQ(s.m_nLcdPage, 1) << r.pszCase;
    }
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
    m.m_bRunning = false;
    panel.ShowEnergisedLines();
    EXPECT_EQ(Line(0)[0], W);
    EXPECT_EQ(Line(0)[11], 773);
}

// A held Down pages the listing and names the new line; left without ESC (the panel display closed
// over it), the listing opens again on line 1 and its status says so.
TEST_F(LcdLadderTest, OpeningTheListingNamesTheCursorsLineInItsStatus) {
    std::string strOut, strError;
    panel.OpenLcdLadder(0);
    EXPECT_EQ(LcdRowText(s, 3).substr(0, 12), "STOP LINE001");
    ASSERT_TRUE(m.RunLine("ms 1000", strOut, strError)) << strError;
    ASSERT_TRUE(m.RunLine("hold", strOut, strError));
    panel.OnKey(PanelKey::Down);
    ASSERT_EQ(s.m_nLcdCursor / 16, 4);
    EXPECT_EQ(LcdRowText(s, 3 + s.m_nLcdTopLine).substr(0, 12), "STOP LINE005");
    s.m_bKeyHold = 0;

    s.m_nLcdTopLine = 0;  // the main list's window, from which LADDER opens
    panel.OpenLcdLadder(0);
    ASSERT_EQ(s.m_nLcdCursor, 0);
    EXPECT_EQ(LcdRowText(s, 3).substr(0, 12), "STOP LINE001");
}

TEST_F(LcdLadderTest, TheOverlaysRestoreTheBackupWhenTheirTimersFire) {
    SetLine(2, "I01-------- \x07Q01");
    panel.OpenLcdLadder(0);
    EXPECT_TRUE(m.IsTimerSet(TIMER_LCD_RESTORE));
    s.m_lcd[0] = 600;  // as the status line would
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

}  // namespace
