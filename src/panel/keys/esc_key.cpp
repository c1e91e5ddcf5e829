// Front-panel keypad: ESC, which backs out one step at a time: out of an edit, a page, an item, the
// menu; at home out of a text screen's field and the screen, and into the menu or the password page.
#include <algorithm>
#include <iterator>

#include "link/view_timer_ids.h"
#include "panel/keys/key_rules.h"
#include "panel/keys/panel_routes.h"
#include "panel/pages/lcd_pages.h"

namespace {

using namespace panel;

constexpr int LCD_OVERLAY_MS = 1000;
constexpr int BLOCK_TIMER_CURSOR = 36;  // the next timer's page opens on its preset
constexpr int LEFT_HALF_COLUMNS = 8;    // a parameter field left of here snaps right, else left
constexpr int PARAM_UNIT_COLUMN = 13;
constexpr int REGISTER_SIGN_COLUMN = 5;
constexpr int REGISTER_LAST_DIGIT_COLUMN = 9;

void OpenPasswordPage(PanelContext& ctx) {
    DrawLcdPasswordPage(ctx);
    ctx.m_state.m_nLcdCursor = LCD_PASSWORD_CURSOR;
    ctx.m_state.m_nLcdCursorGlyph = PasswordCursorGlyph(ctx);
}

// The main list with the cursor on the line of the item now open.
KeyEnd BackToItemLine(PanelContext& ctx) {
    ShowMainListAt(ctx, ctx.m_state.m_nLcdItem - 1);
    return KeyEnd::Repaint;
}

KeyEnd LeaveValueEntry(PanelContext& ctx) {
    ctx.m_state.m_nLcdPage = LCD_PAGE_IDLE;
    return KeyEnd::Repaint;
}

// ---- home ---------------------------------------------------------------------------------------

// A shown text screen steps back from its field's edit to the field, to the screen, to home.
void EscOnTextScreen(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bScreenFieldEdit) {
        s.m_bScreenFieldEdit = 0;
        DrawTextMessage(ctx);
        ReloadCursorGlyph(ctx);
    } else if (s.m_bScreenFieldSel) {
        RestoreCursorGlyph(ctx);
        s.m_bScreenFieldSel = 0;
    } else {
        s.m_bScreenView = 0;
        if (s.m_nActiveScreens == 0)
            DrawLcdHomeScreen(ctx);
        else
            ShowMainList(ctx);
    }
}

// The whole menu is locked: ESC opens the PASSWORD page from home, and a second ESC closes it.
void EscIntoPasswordEntry(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bLcdPasswordEntry) {
        s.m_bLcdPasswordEntry = 0;
        s.m_nLcdLevel = LCD_LEVEL_HOME;
        s.m_nLcdItem = LCD_ITEM_MAIN_LIST;
        return;
    }
    s.m_bLcdPasswordEntry = 1;
    s.m_nLcdLevel = LCD_LEVEL_MENU;
    s.m_nLcdItem = LCD_PASSWORD_ENTRY_ITEM;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    OpenPasswordPage(ctx);
}

// The unlock prompt steps back from its digits to the prompt and from the prompt to home; without it
// ESC opens the menu, or, while a running program shows text screens and has a password, the prompt.
void EscAtHomeWithPrompt(PanelContext& ctx, bool bLive) {
    LcdPanelState& s = ctx.m_state;
    if (bLive)
        s.m_bScreenStepped = 0;
    if (s.m_bPasswordPrompt && EnteringValues(s)) {
        s.m_nLcdPage = bLive ? LCD_PAGE_HOME_ENTERED : LCD_PAGE_IDLE;
        DrawLcdPasswordPage(ctx);
        ReloadCursorGlyph(ctx);
    } else if (s.m_bPasswordPrompt) {
        s.m_bPasswordPrompt = 0;
        if (!bLive)
            DrawLcdHomeScreen(ctx);
    } else if (!bLive || ctx.m_program.m_nProgramPassword == 0) {
        ShowMainList(ctx);
    } else {
        s.m_bPasswordPrompt = 1;
        std::fill(s.m_lcd, s.m_lcd + LCD_WINDOW_CELLS, LCD_GLYPH_BLANK);
        std::fill(std::begin(s.m_lcdCellValue), std::end(s.m_lcdCellValue), 0);
        OpenPasswordPage(ctx);
    }
}

KeyEnd EscAtHome(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const bool bLive = Live(ctx);
    if (s.m_bScreenView)
        EscOnTextScreen(ctx);
    else if (WholeMenuLocked(ctx.m_program.m_nProgramPassword) &&
             (s.m_nLcdPage == LCD_PAGE_HOME_ENTERED || s.m_nLcdPage == LCD_PAGE_IDLE) &&
             s.m_nActiveScreens == 0)
        EscIntoPasswordEntry(ctx);
    else if (bLive && s.m_nActiveScreens == 0)
        ShowMainList(ctx);
    else
        EscAtHomeWithPrompt(ctx, bLive);
    return KeyEnd::Repaint;
}

// ---- the main list and LADDER -------------------------------------------------------------------

KeyEnd EscFromMainList(PanelContext& ctx) {
    GoHome(ctx);
    return KeyEnd::Repaint;
}

// Held, ESC shows the status of the cursor's line over the listing for a while; one still pending is
// ended first, so the backup stays the listing itself.
void ShowLineStatus(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    RestoreCursorGlyph(ctx);
    s.m_lcdEdit[LCD_EDIT_STATUS_LINE] = s.m_nLcdCursor / LCD_LINE_CELLS;
    if (s.m_bLineStatusShown) {
        ctx.m_hooks.KillViewTimer(TIMER_LCD_RESTORE_BLINK);
        std::copy(std::begin(s.m_lcdCopy), std::end(s.m_lcdCopy), std::begin(s.m_lcd));
        s.m_bLineStatusShown = 0;
    }
    std::copy(std::begin(s.m_lcd), std::end(s.m_lcd), std::begin(s.m_lcdCopy));
    ctx.m_hooks.KillViewTimer(TIMER_LCD_BLINK);
    s.m_bLcdBlink = 0;
    ctx.m_hooks.SetViewTimer(TIMER_LCD_RESTORE_BLINK, LCD_OVERLAY_MS);
    s.m_bLineStatusShown = 1;
    DrawLcdLineStatus(ctx);
    ReloadCursorGlyph(ctx);
    s.m_bKeyHold = 0;
}

KeyEnd EscFromListing(PanelContext& ctx) {
    if (ctx.m_state.m_bKeyHold) {
        ShowLineStatus(ctx);
    } else {
        ShowMainList(ctx);
        ctx.m_state.m_lcdEdit[LCD_EDIT_STATUS_LINE] = 0;
    }
    return KeyEnd::Repaint;
}

// An element edit or the delete question: the listing is drawn again from the program, the cursor
// and the window kept.
KeyEnd EscBackToListing(PanelContext& ctx) {
    DrawLcdLadder(ctx);
    ReloadCursorGlyph(ctx);
    ctx.m_state.m_nLcdPage = LCD_PAGE_IDLE;
    return KeyEnd::Repaint;
}

// A block page opened from a coil: a "PT" coil shows its next timer first, then the listing comes back
// with the cursor on the coil.
KeyEnd EscFromListingBlockPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_lcdEdit[LCD_EDIT_PT_COIL]) {
        s.m_lcdEdit[LCD_EDIT_PT_COIL] = 0;
        const int b = WindowBase(ctx);
        DrawLcdBlockPage(ctx, ' ', 'T', HexNumberOf(s.m_lcd[b + 46], s.m_lcd[b + 47]) + 1);
        s.m_nLcdCursor = b + BLOCK_TIMER_CURSOR;
    } else {
        DrawLcdLadder(ctx);
        s.m_nLcdCursor = s.m_lcdEdit[LCD_EDIT_RETURN_CELL];
        s.m_bLcdPagedBlock = 0;
        s.m_nLcdPage = LCD_PAGE_IDLE;
    }
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// A field edit drops what was typed: the page is drawn again and the cursor goes back to the cell the
// edit began on, off a blank or a point onto the field's digit.
KeyEnd EscFromListingFieldEdit(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    ShowWindowBlockPage(ctx, false);
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    s.m_nLcdCursor = std::clamp(s.m_nLcdEditCell, 0, LCD_CELLS - 1);
    const LcdGlyph g = s.m_lcd[s.m_nLcdCursor];
    if (g == LCD_GLYPH_BLANK || g == LCD_GLYPH_DOT)
        s.m_nLcdCursor = std::min(s.m_nLcdCursor + 1, LCD_CELLS - 1);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// The clear question goes; the block page comes back from the name kept while it asked.
KeyEnd EscFromClearQuestion(PanelContext& ctx) {
    ShowWindowBlockPage(ctx, true);
    ReloadCursorGlyph(ctx);
    ctx.m_state.m_nLcdPage = LCD_PAGE_BLOCK;
    return KeyEnd::Repaint;
}

// ---- FUN.BLOCK and PARAMETER --------------------------------------------------------------------

KeyEnd EscFromBlockItemPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const int nLine = s.m_nLcdItem - 1;
    DrawLcdMainMenu(ctx);
    s.m_nLcdItem = LCD_ITEM_MAIN_LIST;
    s.m_nLcdCursor = LCD_LINE_CELLS * nLine;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    SetCell(ctx, s.m_nLcdCursor, LCD_GLYPH_ARROW);
    s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
    s.m_bLcdWindowFromTop = 0;
    s.m_bLcdPagedBlock = 0;
    ctx.m_hooks.SetViewTimer(TIMER_DEVICE_POLL, ViewTimerPeriodMs(TIMER_DEVICE_POLL));
    return KeyEnd::Repaint;
}

KeyEnd EscFromFunBlockFieldEdit(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    ShowWindowBlockPage(ctx, false);
    s.m_nLcdCursor = s.m_nLcdEditCell;
    s.m_nLcdEditCell = 0;
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// Off a blank or a letter onto the nearest digit of the field: rightwards in the left half of the
// line, leftwards in the right half; the unit column stays.
void SnapToParamDigit(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    for (int i = 0; i < LCD_LINE_CELLS && s.m_nLcdCursor % LCD_LINE_CELLS != PARAM_UNIT_COLUMN; ++i) {
        const int c = s.m_nLcdCursor;
        if (c < 0 || c >= LCD_CELLS || (s.m_lcd[c] != LCD_GLYPH_BLANK && s.m_lcd[c] <= LCD_GLYPH_DIGIT_LAST))
            break;
        s.m_nLcdCursor += c % LCD_LINE_CELLS < LEFT_HALF_COLUMNS ? 1 : -1;
    }
}

KeyEnd EscFromParamFieldEdit(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    const int b = WindowBase(ctx);
    if (s.m_bLcdPagedBlock)
        SetCell(ctx, b + 63, s.m_lcd[b + 63] == LCD_GLYPH_PAGE_1 ? LCD_GLYPH_PAGE_2 : LCD_GLYPH_PAGE_1);
    DrawLcdParamPage(ctx, GlyphToChar(s.m_lcd[12]), GlyphToChar(s.m_lcd[13]),
                     HexNumberOf(s.m_lcd[14], s.m_lcd[15]));
    s.m_nLcdCursor = s.m_nLcdEditCell;
    SnapToParamDigit(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// ---- the data registers and the settings pages --------------------------------------------------

KeyEnd EscFromRegisterEdit(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    DrawLcdDataRegList(ctx);
    const int c = s.m_nLcdCursor, nColumn = c % LCD_LINE_CELLS;
    if (c >= 0 && c + 1 < LCD_CELLS && s.m_lcd[c] == LCD_GLYPH_BLANK) {
        if (nColumn == REGISTER_SIGN_COLUMN && s.m_lcd[c + 1] == LCD_GLYPH_BLANK)
            ++s.m_nLcdCursor;
        else if (nColumn > REGISTER_LAST_DIGIT_COLUMN)
            --s.m_nLcdCursor;
    }
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

KeyEnd EscFromRegisterList(PanelContext& ctx) {
    BackToItemLine(ctx);
    ctx.m_hooks.SetViewTimer(TIMER_DEVICE_POLL, ViewTimerPeriodMs(TIMER_DEVICE_POLL));
    return KeyEnd::Repaint;
}

// A page's entry ends with the page drawn again as stored: what was typed is dropped.
template <void (*DRAW)(PanelContext&)>
KeyEnd EscRedrawingPage(PanelContext& ctx) {
    ctx.m_state.m_nLcdPage = LCD_PAGE_IDLE;
    DRAW(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

KeyEnd EscFromSetPage(PanelContext& ctx) {
    BackToItemLine(ctx);
    ctx.m_state.m_lcdEdit[LCD_EDIT_SET_PAGE] = 1;
    return KeyEnd::Repaint;
}

KeyEnd EscFromClockEntry(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    if (s.m_lcd[0] == LCD_GLYPH_R)
        DrawLcdRtcSetPage(ctx);
    else
        DrawLcdSummerTimePage(ctx);
    s.m_nLcdCursor = LCD_RTC_SET_CURSOR;
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

KeyEnd EscFromAnalogPage(PanelContext& ctx) {
    int* pair = ctx.m_state.m_lcdEdit + LCD_EDIT_ANALOG_PAIR;
    std::fill(pair, pair + LCD_EDIT_ANALOG_PAIR_SLOTS, 0);
    return BackToItemLine(ctx);
}

// The digits entered are dropped; the stored password stays.
KeyEnd EscFromPasswordEntry(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    DrawLcdPasswordPage(ctx);
    std::fill(s.m_lcdCellValue + 4, s.m_lcdCellValue + 8, 0);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// Opened from home because the whole menu is locked, the page goes back to home; the list is drawn
// behind it either way.
KeyEnd EscFromPasswordPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bLcdPasswordEntry) {
        s.m_bLcdPasswordEntry = 0;
        s.m_nLcdLevel = LCD_LEVEL_HOME;
    }
    BackToItemLine(ctx);
    s.m_nLcdPage = LCD_PAGE_IDLE;
    return KeyEnd::Repaint;
}

constexpr int HOME = LCD_LEVEL_HOME, MENU = LCD_LEVEL_MENU;
constexpr PanelRoute ESC_ROUTES[] = {
    {HOME, MenuItem::Any, ANY_PAGE, EscAtHome},
    {MENU, MenuItem::MainList, ANY_PAGE, EscFromMainList},
    {MENU, MenuItem::Ladder, LCD_PAGE_IDLE, EscFromListing},
    {MENU, MenuItem::Ladder, LCD_PAGE_EDIT, EscBackToListing},
    {MENU, MenuItem::Ladder, LCD_PAGE_DELETE_LINE, EscBackToListing},
    {MENU, MenuItem::Ladder, LCD_PAGE_BLOCK, EscFromListingBlockPage},
    {MENU, MenuItem::Ladder, LCD_PAGE_FIELD_EDIT, EscFromListingFieldEdit},
    {MENU, MenuItem::Ladder, LCD_PAGE_CLEAR_BLOCK, EscFromClearQuestion},
    {MENU, MenuItem::FunBlock, LCD_PAGE_BLOCK, EscFromBlockItemPage},
    {MENU, MenuItem::FunBlock, LCD_PAGE_CLEAR_BLOCK, EscFromClearQuestion},
    {MENU, MenuItem::FunBlock, ANY_PAGE, EscFromFunBlockFieldEdit},
    {MENU, MenuItem::Parameter, LCD_PAGE_BLOCK, EscFromBlockItemPage},
    {MENU, MenuItem::Parameter, ANY_PAGE, EscFromParamFieldEdit},
    {MENU, MenuItem::DataRegister, LCD_PAGE_EDIT, EscFromRegisterEdit},
    {MENU, MenuItem::DataRegister, ANY_PAGE, EscFromRegisterList},
    {MENU, MenuItem::Set, LCD_PAGE_VALUE_ENTRY, EscRedrawingPage<DrawLcdSetValues>},
    {MENU, MenuItem::Set, ANY_PAGE, EscFromSetPage},
    {MENU, MenuItem::RtcSet, LCD_PAGE_VALUE_ENTRY, EscFromClockEntry},
    {MENU, MenuItem::RtcSet, ANY_PAGE, BackToItemLine},
    {MENU, MenuItem::AnalogSet, LCD_PAGE_VALUE_ENTRY, EscRedrawingPage<DrawLcdAnalogPage>},
    {MENU, MenuItem::AnalogSet, ANY_PAGE, EscFromAnalogPage},
    {MENU, MenuItem::Password, LCD_PAGE_VALUE_ENTRY, EscFromPasswordEntry},
    {MENU, MenuItem::Password, ANY_PAGE, EscFromPasswordPage},
    {MENU, MenuItem::Language, LCD_PAGE_VALUE_ENTRY, EscRedrawingPage<DrawLcdLanguageList>},
    {MENU, MenuItem::Language, ANY_PAGE, BackToItemLine},
    {MENU, MenuItem::RunStop, LCD_PAGE_VALUE_ENTRY, LeaveValueEntry},
    {MENU, MenuItem::RunStop, ANY_PAGE, BackToItemLine},
    {MENU, MenuItem::ClearProg, LCD_PAGE_VALUE_ENTRY, LeaveValueEntry},
    {MENU, MenuItem::ClearProg, ANY_PAGE, BackToItemLine},
    {MENU, MenuItem::Write, LCD_PAGE_VALUE_ENTRY, LeaveValueEntry},
    {MENU, MenuItem::Write, ANY_PAGE, BackToItemLine},
    {MENU, MenuItem::Read, LCD_PAGE_VALUE_ENTRY, LeaveValueEntry},
    {MENU, MenuItem::Read, ANY_PAGE, BackToItemLine},
    {MENU, MenuItem::Initial, LCD_PAGE_VALUE_ENTRY, LeaveValueEntry},
    {MENU, MenuItem::Initial, ANY_PAGE, BackToItemLine},
    {MENU, MenuItem::QuickClock, LCD_PAGE_VALUE_ENTRY, LeaveValueEntry},
};
static_assert(RoutesAreDistinct(ESC_ROUTES));

// Held, ESC acts only in the menu, and neither on the data registers nor on the block items' pages.
bool HoldIgnoresEsc(const LcdPanelState& s) {
    const MenuItem item = ItemOf(s);
    return s.m_bKeyHold && (!InMenu(s) || item == MenuItem::DataRegister || item == MenuItem::FunBlock ||
                            item == MenuItem::Parameter);
}

}  // namespace

namespace panel {

std::span<const PanelRoute> EscRoutes() {
    return ESC_ROUTES;
}

void OnPanelEsc(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (HoldIgnoresEsc(s))
        return;
    // The clock page of a held OK goes straight back home, unless its values are being entered.
    if (s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK] && !EnteringValues(s)) {
        s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK] = 0;
        GoHome(ctx);
        return;
    }
    EndListingOverlay(ctx);
    RunRoute(ESC_ROUTES, ctx);
}

}  // namespace panel
