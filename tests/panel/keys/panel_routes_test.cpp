// Tests of the key route tables: a lookup prefers the exact state, then the item's any-page row, then
// the level's any-item row; no table has two rows for one state, and every row of ESC, DEL and OK is
// the one its own state finds.
#include "panel/keys/panel_routes.h"

#include <gtest/gtest.h>

namespace {

KeyEnd RuleA(PanelContext&) {
    return KeyEnd::Repaint;
}
KeyEnd RuleB(PanelContext&) {
    return KeyEnd::Quiet;
}

constexpr PanelRoute SAMPLE[] = {
    {LCD_LEVEL_HOME, MenuItem::Any, ANY_PAGE, RuleA},
    {LCD_LEVEL_MENU, MenuItem::Ladder, LCD_PAGE_IDLE, RuleA},
    {LCD_LEVEL_MENU, MenuItem::Ladder, ANY_PAGE, RuleB},
};
static_assert(RoutesAreDistinct(SAMPLE));
constexpr PanelRoute TWICE[] = {
    {LCD_LEVEL_MENU, MenuItem::Set, LCD_PAGE_VALUE_ENTRY, RuleA},
    {LCD_LEVEL_MENU, MenuItem::Set, LCD_PAGE_VALUE_ENTRY, RuleB},
};
static_assert(!RoutesAreDistinct(TWICE), "two rows for one state are refused");

LcdPanelState StateOf(int nLevel, int nItem, int nPage, bool bRunList = false) {
    LcdPanelState s;
    s.m_nLcdLevel = nLevel;
    s.m_nLcdItem = nItem;
    s.m_nLcdPage = nPage;
    s.m_bLcdRun = bRunList;
    return s;
}

TEST(PanelRoutesTest, TheExactRowWinsThenTheItemsThenTheLevels) {
    EXPECT_EQ(FindRoute(SAMPLE, StateOf(LCD_LEVEL_MENU, 1, LCD_PAGE_IDLE)), &SAMPLE[1]);
    EXPECT_EQ(FindRoute(SAMPLE, StateOf(LCD_LEVEL_MENU, 1, LCD_PAGE_BLOCK)), &SAMPLE[2]);
    EXPECT_EQ(FindRoute(SAMPLE, StateOf(LCD_LEVEL_HOME, 5, LCD_PAGE_HOME_ENTERED)), &SAMPLE[0]);
    EXPECT_EQ(FindRoute(SAMPLE, StateOf(LCD_LEVEL_MENU, 2, LCD_PAGE_BLOCK)), nullptr)
        << "no row: a repaint only";
    EXPECT_EQ(FindRoute(SAMPLE, StateOf(3, 1, LCD_PAGE_IDLE)), nullptr) << "a level with no rows";
}

// An item number of the state whose item is `item`, in either list.
bool NumberOf(MenuItem item, int& nItem, bool& bRunList) {
    for (const bool bRun : {false, true})
        for (int n = 0; n <= 14; ++n)
            if (MenuItemOnLine(n - 1, bRun) == item || (n == 0 && item == MenuItem::MainList)) {
                nItem = n;
                bRunList = bRun;
                return true;
            }
    return false;
}

TEST(PanelRoutesTest, EveryRowOfTheKeysIsTheOneItsStateFinds) {
    // A page no row names stands for the rows of any page.
    constexpr int OTHER_PAGE = 77;
    for (const auto& [pszKey, routes] :
         {std::pair{"ESC", panel::EscRoutes()}, std::pair{"DEL", panel::DelRoutes()},
          std::pair{"OK", panel::OkRoutes()}}) {
        EXPECT_TRUE(RoutesAreDistinct(routes)) << pszKey;
        for (const PanelRoute& r : routes) {
            int nItem = 0;
            bool bRunList = false;
            if (r.item == MenuItem::QuickClock) {
                LcdPanelState s = StateOf(r.nLevel, LCD_QUICK_CLOCK_ITEM, r.nPage);
                s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK] = 1;
                EXPECT_EQ(FindRoute(routes, s), &r) << pszKey << " on the quick clock";
                continue;
            }
            if (r.item != MenuItem::Any) {
                ASSERT_TRUE(NumberOf(r.item, nItem, bRunList)) << pszKey;
            }
            const LcdPanelState s =
                StateOf(r.nLevel, nItem, r.nPage == ANY_PAGE ? OTHER_PAGE : r.nPage, bRunList);
            EXPECT_EQ(FindRoute(routes, s), &r)
                << pszKey << " level " << r.nLevel << " item " << nItem << " page " << r.nPage;
        }
    }
}

}  // namespace
