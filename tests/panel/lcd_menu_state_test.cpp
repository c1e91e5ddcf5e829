// Tests of the menu state's names: the item each number means in the two lists, and the questions the
// hosts ask of the state instead of comparing its numbers.
#include "panel/lcd_menu_state.h"

#include <gtest/gtest.h>

namespace {

// Only level, item, page and list are set; everything else keeps its default, so a test adds the
// glyphs or flags it depends on to the returned copy.
LcdPanelState MenuAt(int nItem, bool bRunList, int nPage = LCD_PAGE_IDLE) {
    LcdPanelState s;
    s.m_nLcdLevel = LCD_LEVEL_MENU;
    s.m_nLcdItem = nItem;
    s.m_nLcdPage = nPage;
    s.m_bLcdRun = bRunList;
    return s;
}

// An item number has no meaning without m_bLcdRun: 7 is WRITE in the STOP list but RTC SET in the
// RUN list. The rows also step just past each list's end, 10 running and 15 stopped, where None
// must come back.
TEST(LcdMenuStateTest, ItemOfNamesTheItemOfEitherListByWhatItIs) {
    struct Row {
        const char* pszCase;
        int nItem;
        bool bRunList;
        MenuItem item;
    };
    const Row rows[] = {
        {"item 0 is the main list", 0, false, MenuItem::MainList},
        {"LADDER is item 1 in both lists", 1, true, MenuItem::Ladder},
        {"item 4 of the STOP list is RUN", 4, false, MenuItem::RunStop},
        {"item 4 of the RUN list is STOP", 4, true, MenuItem::RunStop},
        {"item 6 of the STOP list is CLEAR PROG.", 6, false, MenuItem::ClearProg},
        {"item 6 of the RUN list is WRITE", 6, true, MenuItem::Write},
        {"item 7 of the STOP list is WRITE", 7, false, MenuItem::Write},
        {"item 7 of the RUN list is RTC SET", 7, true, MenuItem::RtcSet},
        {"item 8 of the STOP list is READ", 8, false, MenuItem::Read},
        {"item 8 of the RUN list is PASSWORD", 8, true, MenuItem::Password},
        {"item 9 of the STOP list is SET", 9, false, MenuItem::Set},
        {"item 9 of the RUN list is LANGUAGE", 9, true, MenuItem::Language},
        {"item 10 of the STOP list is RTC SET", 10, false, MenuItem::RtcSet},
        {"item 10 is past the RUN list", 10, true, MenuItem::None},
        {"item 14 of the STOP list is INITIAL", 14, false, MenuItem::Initial},
        {"item 15 is past the STOP list", 15, false, MenuItem::None},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ItemOf(MenuAt(r.nItem, r.bRunList)), r.item) << r.pszCase;

    // Number and list alone would give READ, as in the table's row for item 8; the flag in
    // m_lcdEdit has to win over them.
    LcdPanelState quickClock = MenuAt(LCD_QUICK_CLOCK_ITEM, false);
    quickClock.m_lcdEdit[LCD_EDIT_QUICK_CLOCK] = 1;
    EXPECT_EQ(ItemOf(quickClock), MenuItem::QuickClock) << "the held OK's clock borrows item 8";
    LcdPanelState lockedMenu = MenuAt(LCD_PASSWORD_ENTRY_ITEM, true);
    lockedMenu.m_bLcdPasswordEntry = 1;
    EXPECT_EQ(ItemOf(lockedMenu), MenuItem::Password)
        << "the locked menu's PASSWORD page, also while running";
}

TEST(LcdMenuStateTest, TheHostsQuestionsFollowTheItemNotItsNumber) {
    EXPECT_TRUE(ShowsSetPage(MenuAt(9, false)));
    EXPECT_FALSE(ShowsSetPage(MenuAt(7, false))) << "item 7 of the STOP list is WRITE";

    // A running clock takes three things together: the RTC SET item, an R in cell 0 and a page
    // that is not value entry. The states below break them one at a time.
    LcdPanelState clock = MenuAt(7, true);
    clock.m_lcd[0] = LCD_GLYPH_R;
    EXPECT_TRUE(ShowsRunningClock(clock));
    clock.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
    EXPECT_FALSE(ShowsRunningClock(clock)) << "the values being entered stay";
    // Same number and same R as the clock above, so only the list can make the answer false.
    LcdPanelState write = MenuAt(7, false);
    write.m_lcd[0] = LCD_GLYPH_R;
    EXPECT_FALSE(ShowsRunningClock(write)) << "item 7 of the STOP list is WRITE";
    LcdPanelState summer = MenuAt(10, false);
    EXPECT_FALSE(ShowsRunningClock(summer)) << "the summer-time page has no R in cell 0";

    // Item 1 stays the ladder in all three checks; the page alone decides between the listing and
    // an opened element.
    EXPECT_TRUE(ShowsLadderListing(MenuAt(1, true)));
    EXPECT_FALSE(ShowsLadderListing(MenuAt(1, true, LCD_PAGE_BLOCK)));
    EXPECT_TRUE(LadderItemOpen(MenuAt(1, true, LCD_PAGE_BLOCK)));

    // A default state is home with no text screen, the one case here that is redrawn.
    LcdPanelState home;
    EXPECT_TRUE(HomeRedrawnOnConnect(home));
    home.m_bScreenView = 1;
    EXPECT_FALSE(HomeRedrawnOnConnect(home)) << "a text screen stays up";
    EXPECT_FALSE(HomeRedrawnOnConnect(MenuAt(3, false))) << "a menu stays up";
}

}  // namespace
