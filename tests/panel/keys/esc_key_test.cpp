// Tests of ESC: back out of the items and the menu one step at a time, and the password page of a
// locked menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/view_timer_ids.h"
#include "model/program_store.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/listing_fixture.h"

namespace {

TEST_F(LcdLadderTest, EscStepsBackOutOfItemsAndTheMenu) {
    struct Row {
        const char* pszCase;
        int nLevel, nItem, nPage, nPassword;
        bool bRun;
        int nLevelAfter, nItemAfter, nPageAfter, nCursorAfter;
    };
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
    s.m_nActiveScreens = 1;
    s.m_nLcdPage = 0;
    panel.OnKey(PanelKey::Esc);
    EXPECT_EQ(s.m_bPasswordPrompt, 1);
    EXPECT_EQ(s.m_nLcdLevel, 1);
    EXPECT_EQ(s.m_nLcdCursor, 39);
    panel.OnKey(PanelKey::Esc);
    EXPECT_EQ(s.m_bPasswordPrompt, 0);
}

// An abandoned field edit of a block page puts the cursor back on the cell the edit began on, for the
// pages opened from the listing, FUN.BLOCK and PARAMETER alike.
TEST_F(LcdLadderTest, EscFromAFieldEditPutsTheCursorBackWhereTheEditBegan) {
    // T01 with the preset 12.34 s, whose second digit both block pages show in cell 37.
    uint8_t* pTimer = p.m_blockTables.Record(BlockTable::T, 1);
    pTimer[1] = 0x11;
    pTimer[2] = 0x12;
    pTimer[3] = 0x34;
    for (const MenuItem item : {MenuItem::Ladder, MenuItem::FunBlock, MenuItem::Parameter}) {
        s.m_nLcdItem = ItemNumberOf(item, false);
        s.m_bLcdWindowFromTop = item == MenuItem::FunBlock;
        if (item == MenuItem::Parameter)
            panel.DrawLcdParamPage(' ', 'T', 1);
        else
            panel.DrawLcdBlockPage(' ', 'T', 1);
        s.m_lcd[37] = G('2');
        s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
        s.m_nLcdEditCell = 37;
        s.m_nLcdCursor = 50;  // the edit moved on
        panel.OnKey(PanelKey::Esc);
        EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK) << "item " << s.m_nLcdItem;
        EXPECT_EQ(s.m_nLcdCursor, 37) << "item " << s.m_nLcdItem;
        EXPECT_EQ(s.m_nLcdCursorGlyph, G('2')) << "item " << s.m_nLcdItem;
    }
}

// The RUN list numbers its items apart; ESC acts by what the item is.
TEST_F(LcdLadderTest, EscOnTheRunListsItemsActsAsOnTheSameItemsOfTheStopList) {
    std::string strOut, strError;
    ASSERT_TRUE(m.RunLine("run", strOut, strError)) << strError;
    struct Row {
        const char* pszCase;
        int nItem, nPage;
        int nItemAfter, nPageAfter, nCursorAfter;
    };
    const Row rows[] = {
        {"RTC SET's entry back to its page", 7, LCD_PAGE_VALUE_ENTRY, 7, LCD_PAGE_IDLE, LCD_RTC_SET_CURSOR},
        {"RTC SET back to its line 6", 7, LCD_PAGE_IDLE, 0, LCD_PAGE_IDLE, 6 * 16},
        {"PASSWORD's entry back to its page", 8, LCD_PAGE_VALUE_ENTRY, 8, LCD_PAGE_IDLE, 39},
        {"LANGUAGE back to its line 8", 9, LCD_PAGE_IDLE, 0, LCD_PAGE_IDLE, 8 * 16},
    };
    s.m_lcdCellValue[4] = 7;
    for (const Row& r : rows) {
        s.m_nLcdLevel = LCD_LEVEL_MENU;
        s.m_nLcdItem = r.nItem;
        s.m_nLcdPage = r.nPage;
        s.m_nLcdCursor = 39;
        panel.OnKey(PanelKey::Esc);
        EXPECT_EQ(s.m_nLcdItem, r.nItemAfter) << r.pszCase;
        EXPECT_EQ(s.m_nLcdPage, r.nPageAfter) << r.pszCase;
        EXPECT_EQ(s.m_nLcdCursor, r.nCursorAfter) << r.pszCase;
    }
    EXPECT_EQ(s.m_lcdCellValue[4], 0) << "the PASSWORD digits entered are dropped";
}

// The listing's status line goes after a second; an ESC within it is not painted over by the listing.
TEST(EscKeyTest, EscWithinTheListingsFirstSecondIsNotPaintedOver) {
    CPanelMachine m;
    m.EnterPanelMode();
    std::string strOut, strError;
    for (const char* pszLine : {"key ESC", "key OK", "key ESC"})
        ASSERT_TRUE(m.RunLine(pszLine, strOut, strError)) << strError;
    const std::vector<std::string> mainList = LcdRows(m.m_state);
    ASSERT_EQ(mainList[0].substr(0, 7), " LADDER");
    ASSERT_TRUE(m.RunLine("ms 1000", strOut, strError)) << strError;
    EXPECT_EQ(LcdRows(m.m_state), mainList);
    EXPECT_FALSE(m.IsTimerSet(TIMER_LCD_RESTORE));
}

}  // namespace
