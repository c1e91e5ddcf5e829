// Tests of the panel's painter steps without a window: which four lines each menu state shows and
// which cursor marks a blink phase leaves in the buffer or as the underline; and the LCD's timers.
#include "panel/lcd_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "link/view_timer_ids.h"
#include "panel/fake_panel_hooks.h"
#include "panel/lcd_menu_state.h"

namespace {

// The two values differ so that a check can tell the cursor cell's own glyph from a neighbour's.
constexpr LcdGlyph UNDER_CURSOR = 600;  // what the cursor cell really holds
constexpr LcdGlyph PAGE_GLYPH = 601;    // what the page drew everywhere else

using FakeHooks = FakePanelHooks;

// Tests write the state and the hooks directly, call the panel, and read the result back from the
// same objects, so no window is needed.
class LcdPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::fill(std::begin(state.m_lcd), std::end(state.m_lcd), PAGE_GLYPH);
        state.m_nLcdCursor = 21;
        state.m_lcd[21] = state.m_nLcdCursorGlyph = UNDER_CURSOR;
    }
    std::unique_ptr<ProgramData> program = std::make_unique<ProgramData>();
    ElemState elems{};
    LcdPanelState state;
    FakeHooks hooks;
    // Must stay below the members it is built from, since members are initialised in the order of
    // their declaration.
    CLcdPanel panel{state, *program, elems, hooks};
};

// Each case arranges a state, paints once and checks three results: the first cell of the window,
// the underlined cell and the glyph left under the cursor. A block mark overwrites the cell, while
// an underline leaves the buffer alone and is reported only in the plan.
TEST_F(LcdPanelTest, EachMenuStateShowsItsWindowAndMarksTheCursorForThePhase) {
    struct Case {
        const char* pszWhat;
        void (*arrange)(LcdPanelState&, FakeHooks&);
        int bPhase;
        int nWindow;
        int nUnderline;        // -1: none
        LcdGlyph nCursorCell;  // what the cursor cell holds afterwards
    };
    const Case cases[] = {
        {"the main list at top line 3 marks the cursor with the block",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdTopLine = 3;
         },
         1, 48, -1, LCD_GLYPH_CURSOR},
        {"phase 0 shows the cursor cell's own glyph",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             // The cell starts with the block in it, as phase 1 leaves it, so UNDER_CURSOR can
             // only return from the saved glyph.
             s.m_lcd[21] = LCD_GLYPH_CURSOR;
         },
         0, 0, -1, UNDER_CURSOR},
        {"the LCD ladder follows its top line",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdItem = 1;
             s.m_nLcdTopLine = 296;
         },
         1, 16 * 296, -1, LCD_GLYPH_CURSOR},
        {"a top line past the buffer keeps the window and the cell after it inside",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdTopLine = 400;
         },
         1, 16 * 308, -1, LCD_GLYPH_CURSOR},
        {"an element edit underlines",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdItem = 1;
             s.m_nLcdPage = 1;
         },
         1, 0, 21, UNDER_CURSOR},
        {"the DATA REGISTER list follows its own top line",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdItem = 5;
             // m_nLcdTopLine is still 0 here, so the expected 16 can only come from the register
             // list's own top line.
             s.m_nRegisterTopLine = 1;
             s.m_nLcdCursor = 21;
         },
         1, 16, -1, LCD_GLYPH_CURSOR},
        // While simulating the list's cursor blinks as it does stopped, so the row SEL takes shows; on
        // row 1's sign cell phase 0 shows what the refresh wrote there (a positive value's blank), not
        // the glyph the cell had before the refresh.
        {"while simulating the register list blinks its block cursor",
         [](LcdPanelState& s, FakeHooks& h) {
             s.m_nLcdLevel = 2;
             s.m_nLcdItem = 5;
             h.bSimulating = true;
         },
         1, 0, -1, LCD_GLYPH_CURSOR},
        {"while simulating the register list's cursor cell shows the refreshed value in phase 0",
         [](LcdPanelState& s, FakeHooks& h) {
             s.m_nLcdLevel = 2;
             s.m_nLcdItem = 5;
             h.bSimulating = true;
         },
         0, 0, -1, LCD_GLYPH_BLANK},
        {"item 8 shows no block cursor",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdItem = 8;
             // Phase 1 would normally mark the cursor; here neither a block nor an underline may
             // appear.
             s.m_nLcdPage = 3;
         },
         1, 0, -1, UNDER_CURSOR},
        {"the STOP list's LANGUAGE item follows the language top line",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdItem = 13;
             s.m_nLanguageTopLine = 2;
         },
         1, 32, -1, LCD_GLYPH_CURSOR},
        {"so does the RUN list's",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdItem = 9;
             s.m_bLcdRun = 1;
             s.m_nLanguageTopLine = 2;
         },
         1, 32, -1, LCD_GLYPH_CURSOR},
        {"but item 9 of the STOP list is SET, from the top",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdItem = 9;
             s.m_nLanguageTopLine = 2;
         },
         1, 0, -1, LCD_GLYPH_CURSOR},
        {"the delete question marks nothing",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdItem = 1;
             s.m_nLcdPage = 88;
         },
         1, 0, -1, UNDER_CURSOR},
        {"the lock notice marks nothing in either phase",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_bLcdMessage = 1;
             // Phase 0 would normally restore the saved glyph. The block surviving shows that the
             // cell is not touched at all.
             s.m_lcd[21] = LCD_GLYPH_CURSOR;
         },
         0, 0, -1, LCD_GLYPH_CURSOR},
        // Home page 0 puts the cursor on its blank cell 45.
        {"the home level without marks", [](LcdPanelState&, FakeHooks&) {}, 1, 0, -1, LCD_GLYPH_BLANK},
        {"a selected text-screen field blinks the block",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_bScreenView = 1;
             s.m_bScreenFieldSel = 1;
         },
         1, 0, -1, LCD_GLYPH_CURSOR},
        {"an edited text-screen field is underlined",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_bScreenView = 1;
             s.m_bScreenFieldSel = 1;
             // The edit flag turns the selected field's block into an underline, so the cell keeps
             // its glyph.
             s.m_bScreenFieldEdit = 1;
         },
         1, 0, 21, UNDER_CURSOR},
        // The prompt stands in for the menu while text screens are on.
        {"the unlock prompt's digits are underlined",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nActiveScreens = 1;
             s.m_bPasswordPrompt = 1;
             s.m_nLcdPage = 10;
         },
         1, 0, 21, UNDER_CURSOR},
        {"the unlock prompt before the digits shows the block",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nActiveScreens = 1;
             s.m_bPasswordPrompt = 1;
         },
         1, 0, -1, LCD_GLYPH_CURSOR},
        {"the PASSWORD item of a locked menu is marked like a menu page",
         [](LcdPanelState& s, FakeHooks&) {
             // The level is left at home: this flag is enough to have the page marked as a menu
             // page would be.
             s.m_bLcdPasswordEntry = 1;
             s.m_nLcdPage = 10;
         },
         1, 0, 21, UNDER_CURSOR},
        {"a cursor below the layout's rows gets no underline",
         [](LcdPanelState& s, FakeHooks&) {
             s.m_nLcdLevel = 2;
             s.m_nLcdPage = 4;
             s.m_nLcdCursor = 112;
             s.m_lcd[112] = UNDER_CURSOR;
         },
         1, 0, -1, UNDER_CURSOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Painting writes into the state, so each case starts from a new one. The order matters:
        // SetUp refills the glyphs the reset removed, and arrange runs last so that its changes
        // are not overwritten.
        state = LcdPanelState{};
        SetUp();
        state.m_nLcdPage = 0;
        hooks = FakeHooks{};
        c.arrange(state, hooks);
        state.m_bLcdBlink = c.bPhase;
        const LcdPaintPlan plan = panel.PrepareLcdPaint();
        EXPECT_EQ(plan.nWindow, c.nWindow);
        EXPECT_EQ(plan.nUnderlineCell, c.nUnderline);
        // Read through the cursor as it stands after painting, since the home page moves it from
        // 21 to 45.
        EXPECT_EQ(state.m_lcd[state.m_nLcdCursor], c.nCursorCell);
    }
}

TEST_F(LcdPanelTest, TheHomeScreensColonBlinksOnlyOnItsMainPage) {
    // Phase 1 goes first so that phase 0 has to erase a colon that is really there.
    for (int bPhase : {1, 0}) {
        state.m_bLcdBlink = bPhase;
        panel.PrepareLcdPaint();
        EXPECT_EQ(state.m_lcd[60], bPhase ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK);
    }
    state.m_lcd[60] = PAGE_GLYPH;
    state.m_nHomePage = 1;
    panel.PrepareLcdPaint();
    EXPECT_EQ(state.m_lcd[60], CharToGlyph('0')) << "page 1 has the day's tens digit there";
    state.m_nHomePage = 0;
    // With a text screen active the painter must leave cell 60 alone, which the sentinel written
    // next makes visible.
    state.m_nActiveScreens = 1;
    state.m_lcd[60] = PAGE_GLYPH;
    panel.PrepareLcdPaint();
    EXPECT_EQ(state.m_lcd[60], PAGE_GLYPH) << "a text screen is shown instead";
}

TEST_F(LcdPanelTest, TheClockPageBlinksItsColonAndCursorButTheSummerTimePageIsLeft) {
    state.m_nLcdLevel = 2;
    state.m_nLcdItem = 10;
    // The R in cell 0 separates the clock page from the summer-time page, which belongs to the
    // same item.
    state.m_lcd[0] = LCD_GLYPH_R;
    state.m_bLcdBlink = 1;
    panel.PrepareLcdPaint();
    EXPECT_EQ(state.m_lcd[41], LCD_GLYPH_COLON);
    EXPECT_EQ(state.m_lcd[21], LCD_GLYPH_CURSOR);
    state.m_lcd[21] = UNDER_CURSOR;  // the page is drawn again before the cursor glyph is read
    state.m_bLcdBlink = 0;
    panel.PrepareLcdPaint();
    EXPECT_EQ(state.m_lcd[41], LCD_GLYPH_BLANK);
    EXPECT_EQ(state.m_lcd[21], CharToGlyph('0')) << "the year's last digit of the page drawn again";

    state.m_nLcdPage = 10;  // values being entered: the colon stays, the cursor is underlined
    // The phase 0 paint above left cell 41 blank, so the colon expected below has to be written by
    // this paint.
    state.m_bLcdBlink = 1;
    EXPECT_EQ(panel.PrepareLcdPaint().nUnderlineCell, 21);
    EXPECT_EQ(state.m_lcd[41], LCD_GLYPH_COLON);

    state.m_nLcdPage = 0;
    state.m_lcd[0] = PAGE_GLYPH;  // the summer-time page
    // A sentinel rather than a blank: it shows that the colon is neither drawn nor erased on this
    // page.
    state.m_lcd[41] = PAGE_GLYPH;
    panel.PrepareLcdPaint();
    EXPECT_EQ(state.m_lcd[41], PAGE_GLYPH);

    state.m_lcd[0] = LCD_GLYPH_R;  // item 10 of the RUN list is not the clock, item 7 is
    // The same item 10 lies past the end of the RUN list, so despite the R nothing blinks until
    // the item becomes 7.
    state.m_bLcdRun = 1;
    panel.PrepareLcdPaint();
    EXPECT_EQ(state.m_lcd[41], PAGE_GLYPH);
    state.m_nLcdItem = 7;
    panel.PrepareLcdPaint();
    EXPECT_EQ(state.m_lcd[41], LCD_GLYPH_COLON);
}

// The clock page a held OK opens from home runs as the menu's RTC SET page does: the time follows the
// clock, the colon blinks and so does the cursor on its cell 17.
TEST_F(LcdPanelTest, TheQuickClockRunsAsTheMenusClockPage) {
    state = LcdPanelState{};
    hooks.pcClock = {1, 9, 5, 0, 26, 3, 2};
    // The hold flag makes this OK a held press, which opens the clock from home; it is cleared
    // again before painting.
    state.m_bKeyHold = 1;
    panel.OnKey(PanelKey::Ok);
    state.m_bKeyHold = 0;
    ASSERT_EQ(ItemOf(state), MenuItem::QuickClock);
    ASSERT_EQ(state.m_nLcdCursor, 17);
    const LcdGlyph under = state.m_nLcdCursorGlyph;
    // The time changes after the page was opened, so the 6 in cell 43 proves that painting reads
    // the clock again.
    hooks.pcClock.nMinute = 6;
    for (int bPhase : {1, 0}) {
        SCOPED_TRACE(bPhase);
        state.m_bLcdBlink = bPhase;
        panel.PrepareLcdPaint();
        EXPECT_EQ(state.m_lcd[43], CharToGlyph('6')) << "the minute runs";
        EXPECT_EQ(state.m_lcd[41], bPhase ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK);
        EXPECT_EQ(state.m_lcd[17], bPhase ? LCD_GLYPH_CURSOR : under);
    }
}

TEST_F(LcdPanelTest, TheBlinkFlipsItsPhaseAndTheOverlayTimersPutTheBackupBack) {
    panel.OnLcdTimer(TIMER_LCD_BLINK);
    EXPECT_EQ(state.m_bLcdBlink, 1);
    EXPECT_EQ(hooks.nRepaints, 100) << "a repaint with erasing";

    // The listing's status line of a held page step.
    state.m_nLcdLevel = 2;
    state.m_nLcdItem = 1;
    state.m_nLcdPage = 0;
    // The backup gets a value found nowhere else in the buffer, and checking the far cell 4999
    // shows that the copy runs to the end.
    std::fill(std::begin(state.m_lcdCopy), std::end(state.m_lcdCopy), 700);
    state.m_bLineStatusShown = 1;
    hooks.timers[TIMER_LCD_RESTORE_BLINK] = 1000;
    EXPECT_TRUE(panel.OnLcdTimer(TIMER_LCD_RESTORE_BLINK));
    EXPECT_EQ(state.m_lcd[4999], 700);
    // The saved glyph has to follow the restored buffer, or the next phase 0 would put an outdated
    // glyph into the cursor cell.
    EXPECT_EQ(state.m_nLcdCursorGlyph, 700);
    EXPECT_EQ(state.m_bLineStatusShown, 0);
    EXPECT_EQ(state.m_bLcdBlink, 0);
    EXPECT_EQ(hooks.timers.count(TIMER_LCD_RESTORE_BLINK), 0u);
    EXPECT_EQ(hooks.timers[TIMER_LCD_BLINK], 400);

    // The cursor stands on the last cell of its group, 4996 to 4999. The edit cells must be
    // written from the group's start, so m_lcdEdit[3] lands in 4996 and nothing passes cell 4999.
    state.m_nLcdCursor = 4999;
    state.m_lcdEdit[3] = 801;
    panel.OnLcdTimer(TIMER_LCD_REOPEN_LADDER);
    EXPECT_EQ(state.m_lcd[4996], 801) << "the cursor's group of four, inside the buffer";
    // A timer that is not the LCD's is refused with false, while the restore timer above returned
    // true.
    EXPECT_FALSE(panel.OnLcdTimer(TIMER_SIM_SCAN));
}

TEST_F(LcdPanelTest, StartingTheSimulationClosesAnItemTheRunListLacksAndStoppingEndsTheTextScreens) {
    state.m_nLcdLevel = 2;
    // The RUN list ends before item 10, so item 11 cannot stay open: item, page and top line fall
    // back to the main list's start.
    state.m_nLcdItem = 11;
    state.m_nLcdPage = 10;
    state.m_nLcdTopLine = 5;
    panel.OnRunStateChanged(true, true);
    EXPECT_EQ(state.m_bLcdRun, 1);
    EXPECT_EQ(state.m_nLcdItem, 0);
    EXPECT_EQ(state.m_nLcdPage, 0);
    EXPECT_EQ(state.m_nLcdTopLine, 0);
    EXPECT_EQ(state.m_nLcdCursorGlyph, LCD_GLYPH_ARROW);
    EXPECT_EQ(hooks.timers[TIMER_LCD_BLINK], 700);

    state.m_nLcdLevel = 1;
    // Any non-zero value will do; the sum checked below shows that stopping clears them together.
    state.m_nActiveScreens = state.m_nFirstActiveScreen = state.m_bScreenView = 3;
    panel.OnRunStateChanged(false, true);
    EXPECT_EQ(state.m_bLcdRun, 0);
    EXPECT_EQ(state.m_nActiveScreens + state.m_nFirstActiveScreen + state.m_bScreenView, 0);
}

// A run starts from a settled panel: a text screen's view, selection and edit end, and only a block
// page stays open.
TEST_F(LcdPanelTest, ARunStartsWithNoTextScreenSelectedAndNoPageButABlockPageOpen) {
    struct Case {
        const char* pszWhat;
        int nItem, nPage, nPageAfter;
    };
    const Case cases[] = {
        {"the listing's element edit", 1, LCD_PAGE_EDIT, LCD_PAGE_IDLE},
        {"a block page of FUN.BLOCK", 2, LCD_PAGE_BLOCK, LCD_PAGE_BLOCK},
        {"home with a value entered", 0, LCD_PAGE_VALUE_ENTRY, LCD_PAGE_IDLE},
    };
    for (const Case& c : cases) {
        // Item 0 stands for the home level in this table; the other rows are menu items.
        state.m_nLcdLevel = c.nItem == 0 ? LCD_LEVEL_HOME : LCD_LEVEL_MENU;
        state.m_nLcdItem = c.nItem;
        state.m_nLcdPage = c.nPage;
        state.m_bScreenView = state.m_bScreenFieldSel = state.m_bScreenFieldEdit = state.m_bScreenStepped = 1;
        panel.OnRunStateChanged(true, false);
        EXPECT_EQ(state.m_nLcdPage, c.nPageAfter) << c.pszWhat;
        EXPECT_EQ(
            state.m_bScreenView + state.m_bScreenFieldSel + state.m_bScreenFieldEdit + state.m_bScreenStepped,
            0)
            << c.pszWhat;
    }
}

TEST_F(LcdPanelTest, MonitoringInPanelModeStartsOnTheMainListFromItsTop) {
    state.m_nLcdLevel = LCD_LEVEL_MENU;
    state.m_nLcdItem = 4;
    state.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
    state.m_nLcdTopLine = 6;
    // Without panel mode only the open page is closed; the second call, with true, also resets
    // item, top line and cursor.
    panel.OnMonitoringStarted(false);
    EXPECT_EQ(state.m_nLcdPage, LCD_PAGE_IDLE);
    EXPECT_EQ(state.m_nLcdItem, 4) << "outside panel mode the item stays";
    panel.OnMonitoringStarted(true);
    EXPECT_EQ(state.m_nLcdItem, 0);
    EXPECT_EQ(state.m_nLcdTopLine, 0);
    EXPECT_EQ(state.m_nLcdCursor, 0);
    EXPECT_EQ(state.m_nLcdCursorGlyph, LCD_GLYPH_ARROW);
    // No paint has been requested, so the list must have been drawn into the buffer by
    // OnMonitoringStarted itself, with cell 0 left to the arrow.
    EXPECT_EQ(state.m_lcd[1], CharToGlyph('L')) << "the main list's first line is drawn";
    EXPECT_EQ(hooks.timers[TIMER_LCD_BLINK], 700);
}

}  // namespace
