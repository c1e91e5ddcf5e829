// Front-panel keypad: the names of the panel's menu state. The level, item and page of the state are
// plain ints because the relay numbers them so; every rule of the system asks this header what they
// mean, so no other file compares them with a raw number. The items of the two main lists are named
// by what they are, and ItemOf alone knows that the RUN list numbers its items in an order of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "panel/lcd_menu_lists.h"
#include "panel/lcd_panel_state.h"

// m_nLcdLevel.
constexpr int LCD_LEVEL_HOME = 1;  // status pages, text screens, the unlock prompt
constexpr int LCD_LEVEL_MENU = 2;  // the main list or an item

// m_nLcdPage.
constexpr int LCD_PAGE_HOME_ENTERED = -1;    // the home screen has just been (re)entered
constexpr int LCD_PAGE_IDLE = 0;             // the cursor moves over a list, a listing or a page
constexpr int LCD_PAGE_EDIT = 1;             // an LCD ladder element or a data register is edited
constexpr int LCD_PAGE_EDIT_NEXT = 2;        // a later step of an element edit, left as the first is
constexpr int LCD_PAGE_BLOCK = 3;            // a block page; the cursor selects a field
constexpr int LCD_PAGE_FIELD_EDIT = 4;       // a block page's field is edited
constexpr int LCD_PAGE_VALUE_ENTRY = 10;     // values are entered on a menu page or the unlock prompt
constexpr int LCD_PAGE_DELETE_LINE = 88;     // the listing asks whether to delete the cursor's line
constexpr int LCD_PAGE_CLEAR_BLOCK = 89;     // a block page asks whether to clear the block
constexpr int LCD_PAGE_TEXT_REQUEST = 9999;  // a text screen was asked for while monitoring

// The slots of m_lcdEdit.
constexpr int LCD_EDIT_PT_COIL = 0;       // the block page came from a "PT" coil: ESC shows the next timer
constexpr int LCD_EDIT_MODE_CHANGED = 1;  // Up or Down changed a block's mode digit
constexpr int LCD_EDIT_RETURN_CELL = 2;   // the listing cell a block page was opened from
constexpr int LCD_EDIT_GROUP_GLYPHS = 3;  // four slots: the element group put back after a commit
constexpr int LCD_EDIT_LINK_TOGGLED = 7;  // a vertical link was toggled on the listing
constexpr int LCD_EDIT_STATUS_LINE = 8;   // the listing line the line-status overlay shows
constexpr int LCD_EDIT_INITIAL_CHOICE = 9;
constexpr int LCD_EDIT_ANALOG_PAIR = 10;  // three slots: the ANALOG SET channel pair
constexpr int LCD_EDIT_ANALOG_PAIR_SLOTS = 3;
constexpr int LCD_EDIT_SET_PAGE = 13;     // the SET sub-page 1..3
constexpr int LCD_EDIT_QUICK_CLOCK = 14;  // the clock page was opened by a held OK at home

// m_nLcdItem while the main list shows (no item open).
constexpr int LCD_ITEM_MAIN_LIST = 0;
// The item the quick clock borrows, and the cursor cells the items open on.
constexpr int LCD_QUICK_CLOCK_ITEM = 8;
// The PASSWORD item as the whole menu's lock opens it from home, in either run state.
constexpr int LCD_PASSWORD_ENTRY_ITEM = 12;
constexpr int LCD_PASSWORD_CURSOR = 39;
constexpr int LCD_QUESTION_CURSOR = 48;  // line 3, the NO line of a YES/NO question
constexpr int LCD_RTC_SET_CURSOR = 64;

// A stored password of this value or more locks the whole menu, not only its program items.
constexpr int LCD_WHOLE_MENU_LOCK = 0xA000;

// The open item by what it is. None is an item number neither list has; Any stands for every item in
// the key routes and is never the item of a state.
enum class MenuItem : uint8_t {
    MainList,
    Ladder,
    FunBlock,
    Parameter,
    RunStop,
    DataRegister,
    ClearProg,
    Write,
    Read,
    Set,
    RtcSet,
    AnalogSet,
    Password,
    Language,
    Initial,
    QuickClock,
    None,
    Any,
};

constexpr MenuItem MenuItemOfWord(LcdWord word) {
    switch (word) {
        case LcdWord::Ladder:
            return MenuItem::Ladder;
        case LcdWord::FunBlock:
            return MenuItem::FunBlock;
        case LcdWord::Parameter:
            return MenuItem::Parameter;
        case LcdWord::Run:
        case LcdWord::Stop:
            return MenuItem::RunStop;
        case LcdWord::DataRegister:
            return MenuItem::DataRegister;
        case LcdWord::ClearProg:
            return MenuItem::ClearProg;
        case LcdWord::Write:
            return MenuItem::Write;
        case LcdWord::Read:
            return MenuItem::Read;
        case LcdWord::Set:
            return MenuItem::Set;
        case LcdWord::RtcSet:
            return MenuItem::RtcSet;
        case LcdWord::AnalogSet:
            return MenuItem::AnalogSet;
        case LcdWord::Password:
            return MenuItem::Password;
        case LcdWord::Language:
            return MenuItem::Language;
        case LcdWord::Initial:
            return MenuItem::Initial;
        default:
            return MenuItem::None;
    }
}

// The item on line nLine of the main list of the run state, None past its end.
constexpr MenuItem MenuItemOnLine(int nLine, bool bRunList) {
    if (bRunList)
        return nLine >= 0 && nLine < int(std::size(LCD_RUN_LIST)) ? MenuItemOfWord(LCD_RUN_LIST[nLine])
                                                                  : MenuItem::None;
    return nLine >= 0 && nLine < int(std::size(LCD_STOP_LIST)) ? MenuItemOfWord(LCD_STOP_LIST[nLine])
                                                               : MenuItem::None;
}

// The item number (its line in the list of the run state + 1) of an item, LCD_ITEM_MAIN_LIST for
// one the list does not hold.
constexpr int ItemNumberOf(MenuItem item, bool bRunList) {
    for (int nLine = 0; MenuItemOnLine(nLine, bRunList) != MenuItem::None; ++nLine)
        if (MenuItemOnLine(nLine, bRunList) == item)
            return nLine + 1;
    return LCD_ITEM_MAIN_LIST;
}

// The open item of the state: item n is line n - 1 of the list shown, item 0 the list itself. The
// quick clock borrows item 8 but is neither READ nor PASSWORD: the keys treat it as the clock it shows.
constexpr MenuItem ItemOf(const LcdPanelState& s) {
    if (s.m_nLcdItem == LCD_ITEM_MAIN_LIST)
        return MenuItem::MainList;
    if (s.m_nLcdItem == LCD_QUICK_CLOCK_ITEM && s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK])
        return MenuItem::QuickClock;
    if (s.m_nLcdItem == LCD_PASSWORD_ENTRY_ITEM && s.m_bLcdPasswordEntry)
        return MenuItem::Password;
    return MenuItemOnLine(s.m_nLcdItem - 1, s.m_bLcdRun != 0);
}

constexpr bool AtHome(const LcdPanelState& s) {
    return s.m_nLcdLevel == LCD_LEVEL_HOME;
}
constexpr bool InMenu(const LcdPanelState& s) {
    return s.m_nLcdLevel == LCD_LEVEL_MENU;
}
// The menu shows item `item` (any page of it).
constexpr bool MenuShows(const LcdPanelState& s, MenuItem item) {
    return InMenu(s) && ItemOf(s) == item;
}
// The LADDER item is open, on any of its pages.
constexpr bool LadderItemOpen(const LcdPanelState& s) {
    return MenuShows(s, MenuItem::Ladder);
}
// The LCD ladder listing itself is shown, with no edit or page over it: the power flow paints it.
constexpr bool ShowsLadderListing(const LcdPanelState& s) {
    return LadderItemOpen(s) && s.m_nLcdPage == LCD_PAGE_IDLE;
}
constexpr bool OnBlockPage(const LcdPanelState& s) {
    return s.m_nLcdPage == LCD_PAGE_BLOCK;
}
// An element edit of the listing is open: mode changes and connecting leave it through ESC first.
constexpr bool ElementEditOpen(const LcdPanelState& s) {
    return s.m_nLcdPage == LCD_PAGE_EDIT || s.m_nLcdPage == LCD_PAGE_EDIT_NEXT;
}
constexpr bool EnteringValues(const LcdPanelState& s) {
    return s.m_nLcdPage == LCD_PAGE_VALUE_ENTRY;
}
constexpr bool TextScreenRequestPending(const LcdPanelState& s) {
    return s.m_nLcdPage == LCD_PAGE_TEXT_REQUEST;
}
// The DATA REGISTER list's row under edit keeps, in the entry value of its '=' cell (column 4, which
// holds no digit), whether the user changed its value since the edit began: OK stores only a changed
// row. Null for a cursor outside the window.
constexpr int LCD_REGISTER_EDITED_COLUMN = 4;
constexpr int* RegisterEditedMark(LcdPanelState& s) {
    const int w = s.m_nLcdCursor / LCD_LINE_CELLS - s.m_nRegisterTopLine;
    return w >= 0 && w < LCD_WINDOW_CELLS / LCD_LINE_CELLS
               ? &s.m_lcdCellValue[LCD_LINE_CELLS * w + LCD_REGISTER_EDITED_COLUMN]
               : nullptr;
}
// The SET page is open: a station or settings change made elsewhere is shown on it at once.
constexpr bool ShowsSetPage(const LcdPanelState& s) {
    return MenuShows(s, MenuItem::Set);
}
// The RTC SET item or the quick clock shows its clock page (cell 0 holds "R"), not its summer-time
// page, and no value is being entered on it: the clock on it runs with the relay's.
constexpr bool ShowsRunningClock(const LcdPanelState& s) {
    return (MenuShows(s, MenuItem::RtcSet) || MenuShows(s, MenuItem::QuickClock)) &&
           s.m_lcd[0] == LCD_GLYPH_R && !EnteringValues(s);
}
// The home screen a connect draws again: the home level with no text screen up and the LADDER item
// not the one last open, so a menu or a screen the user left stays as it was.
constexpr bool HomeRedrawnOnConnect(const LcdPanelState& s) {
    return AtHome(s) && ItemOf(s) != MenuItem::Ladder && !s.m_bScreenView && s.m_nActiveScreens == 0;
}
// The password locks the items that change or reveal the program, or, from LCD_WHOLE_MENU_LOCK on,
// the whole menu.
constexpr bool ProgramItemsLocked(int nPassword) {
    return nPassword != 0;
}
constexpr bool WholeMenuLocked(int nPassword) {
    return nPassword >= LCD_WHOLE_MENU_LOCK;
}
// The relay's item 8: READ in the STOP list, PASSWORD in the RUN list, and the quick clock, which
// borrows it. The right button holds keys on it, and on pages 0 and 3 its cursor cell shows its glyph
// steady.
constexpr bool OnItemEight(const LcdPanelState& s) {
    return s.m_nLcdItem == LCD_QUICK_CLOCK_ITEM;
}
// On pages 0 and 3 the cursor cell of item 8 blinks nothing over its glyph (but not the quick clock
// that borrows it, whose cursor blinks as the clock page's does). The running data registers' list
// blinks its cursor as the stopped one does, so the user sees the row SEL takes.
constexpr bool CursorCellStaysPlain(const LcdPanelState& s) {
    return OnItemEight(s) && ItemOf(s) != MenuItem::QuickClock;
}
