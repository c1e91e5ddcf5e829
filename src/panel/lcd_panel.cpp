// Front-panel display: the painter's window choice and cursor marks, the LCD's timers and the LCD's
// side of starting and stopping the simulation.
#include "panel/lcd_panel.h"

#include <algorithm>
#include <iterator>

#include "link/view_timer_ids.h"
#include "panel/lcd_menu_state.h"

namespace {

// The home screen's colon between hour and minute, and the clock page's colon of the time.
constexpr int HOME_COLON_CELL = 60;
constexpr int RTC_COLON_CELL = 41;
constexpr int LCD_RUN_BLINK_MS = 700;
constexpr int LCD_BLINK_MS = 400;

// The window's first cell for a top line, kept so that the window and the cell after it (a pair in
// the window's last cell takes its number from there) lie inside the buffer.
int WindowOf(int nTopLine) {
    constexpr int LAST_TOP_LINE = (LCD_CELLS - LCD_WINDOW_CELLS - 1) / LCD_LINE_CELLS;
    return LCD_LINE_CELLS * std::clamp(nTopLine, 0, LAST_TOP_LINE);
}

// The block page on screen drawn again from the name its window shows, the running values or the
// stored ones as the run state now has them. The cursor stays where the keys left it and keeps the
// glyph of its cell; the glyph goes back first so that a cursor on the name leaves it readable.
void RedrawShownBlockPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    panel::RestoreCursorGlyph(ctx);
    const int nCursor = s.m_nLcdCursor;
    panel::ShowWindowBlockPage(ctx, false);
    s.m_nLcdCursor = nCursor;
    panel::ReloadCursorGlyph(ctx);
}

// A block page with its fields selected, edited or asked to be cleared.
bool BlockPageOpen(const LcdPanelState& s) {
    return s.m_nLcdPage == LCD_PAGE_BLOCK || s.m_nLcdPage == LCD_PAGE_FIELD_EDIT ||
           s.m_nLcdPage == LCD_PAGE_CLEAR_BLOCK;
}

// The open block page drawn again on its field selection: an edit drops what was typed, the clear
// question goes and its block, whose name it kept, comes back.
void RedrawOpenBlockPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_nLcdPage == LCD_PAGE_BLOCK) {
        RedrawShownBlockPage(ctx);
        return;
    }
    panel::RestoreCursorGlyph(ctx);
    const int nCursor = s.m_nLcdCursor;
    panel::ShowWindowBlockPage(ctx, s.m_nLcdPage == LCD_PAGE_CLEAR_BLOCK);
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    s.m_nLcdCursor = nCursor;
    panel::ReloadCursorGlyph(ctx);
}

// The open PARAMETER page drawn again on its field selection: an edit drops what was typed.
void RedrawOpenParamPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    panel::RestoreCursorGlyph(ctx);
    panel::RedrawLcdParamPage(ctx);
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    panel::ReloadCursorGlyph(ctx);
}

}  // namespace

using namespace panel;

void CLcdPanel::OnProgramReplaced() {
    const LcdPanelState& s = m_ctx.m_state;
    const MenuItem item = ItemOf(s);
    const bool bBlockPage = InMenu(s) && BlockPageOpen(s);
    if (bBlockPage && (item == MenuItem::FunBlock || item == MenuItem::Ladder)) {
        RedrawOpenBlockPage(m_ctx);
    } else if (bBlockPage && item == MenuItem::Parameter) {
        RedrawOpenParamPage(m_ctx);
    } else {
        panel::OnProgramReplaced(m_ctx);
        return;
    }
    panel::Repaint(m_ctx);
}

void CLcdPanel::RefreshLiveWindow(int& nWindow) {
    LcdPanelState& s = m_ctx.m_state;
    const bool bPhase1 = s.m_bLcdBlink != 0;
    if (AtHome(s)) {
        if (s.m_bLcdPasswordEntry)
            return;
        if (!s.m_bScreenView && s.m_nActiveScreens == 0) {
            panel::DrawLcdHomeScreen(m_ctx);
            if (s.m_nHomePage == 0 && !s.m_bPasswordPrompt)
                s.m_lcd[HOME_COLON_CELL] = bPhase1 ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK;
        }
        if (s.m_bScreenFieldSel && !s.m_bScreenFieldEdit)
            panel::SetCell(m_ctx, s.m_nLcdCursor, bPhase1 ? LCD_GLYPH_CURSOR : s.m_nLcdCursorGlyph);
        return;
    }
    if (!InMenu(s))
        return;
    const MenuItem item = ItemOf(s);
    // A block page follows the running program; a field being edited or the clear question over it
    // stays as it is.
    if ((item == MenuItem::FunBlock || item == MenuItem::Ladder) && OnBlockPage(s) && panel::Live(m_ctx))
        RedrawShownBlockPage(m_ctx);
    if (item == MenuItem::MainList || item == MenuItem::Ladder) {
        nWindow = WindowOf(s.m_nLcdTopLine);
    } else if (item == MenuItem::DataRegister) {
        nWindow = WindowOf(s.m_nRegisterTopLine);
        panel::DrawLcdDataRegValues(m_ctx);
    } else if (item == MenuItem::Parameter && OnBlockPage(s)) {
        panel::RefreshLcdParamPage(m_ctx);
    } else if (item == MenuItem::Language) {
        nWindow = WindowOf(s.m_nLanguageTopLine);
    } else if (item == MenuItem::RtcSet || item == MenuItem::QuickClock) {
        // Only the clock page runs, opened from the menu or by a held OK at home; the summer-time page
        // stays as it was drawn.
        if (s.m_lcd[0] != LCD_GLYPH_R)
            return;
        if (EnteringValues(s)) {
            s.m_lcd[RTC_COLON_CELL] = LCD_GLYPH_COLON;
            return;
        }
        panel::DrawLcdRtcSetPage(m_ctx);
        panel::ReloadCursorGlyph(m_ctx);
        s.m_lcd[RTC_COLON_CELL] = bPhase1 ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK;
        panel::SetCell(m_ctx, s.m_nLcdCursor, bPhase1 ? LCD_GLYPH_CURSOR : s.m_nLcdCursorGlyph);
    }
}

void CLcdPanel::MarkCursor(int nWindow, LcdPaintPlan& plan) {
    LcdPanelState& s = m_ctx.m_state;
    const bool bPhase1 = s.m_bLcdBlink != 0;
    // A cursor below the layout's seven rows gets no underline.
    const int nCell = s.m_nLcdCursor - nWindow;
    const int nUnderline = nCell >= 0 && nCell < LCD_LAYOUT_CELLS ? nCell : -1;
    if (InMenu(s) || s.m_bLcdPasswordEntry) {
        if (s.m_bLcdMessage)
            return;
        if (!bPhase1) {
            panel::RestoreCursorGlyph(m_ctx);
            return;
        }
        if (s.m_nLcdPage == LCD_PAGE_IDLE || OnBlockPage(s)) {
            const bool bKeepGlyph = CursorCellStaysPlain(s);
            panel::SetCell(m_ctx, s.m_nLcdCursor, bKeepGlyph ? s.m_nLcdCursorGlyph : LCD_GLYPH_CURSOR);
        } else if (s.m_nLcdPage != LCD_PAGE_DELETE_LINE && s.m_nLcdPage != LCD_PAGE_CLEAR_BLOCK) {
            plan.nUnderlineCell = nUnderline;
        }
        return;
    }
    if (s.m_bScreenFieldEdit) {
        if (bPhase1)
            plan.nUnderlineCell = nUnderline;
        else
            panel::RestoreCursorGlyph(m_ctx);
    }
    if (s.m_bPasswordPrompt) {
        if (!bPhase1)
            panel::RestoreCursorGlyph(m_ctx);
        else if (EnteringValues(s))
            plan.nUnderlineCell = nUnderline;
        else
            panel::SetCell(m_ctx, s.m_nLcdCursor, LCD_GLYPH_CURSOR);
    }
}

LcdPaintPlan CLcdPanel::PrepareLcdPaint() {
    LcdPaintPlan plan;
    RefreshLiveWindow(plan.nWindow);
    MarkCursor(plan.nWindow, plan);
    return plan;
}

bool CLcdPanel::OnLcdTimer(int nId) {
    LcdPanelState& s = m_ctx.m_state;
    switch (nId) {
        case TIMER_LCD_BLINK:
            s.m_bLcdBlink = !s.m_bLcdBlink;
            m_ctx.m_hooks.RequestRepaint(true);
            return true;
        case TIMER_LCD_TEXT_SCREEN:
            m_ctx.m_hooks.KillViewTimer(nId);
            s.m_bScreenView = 1;
            panel::StepTextMessage(m_ctx, 1, 1);
            m_ctx.m_hooks.SetViewTimer(TIMER_DEVICE_POLL, ViewTimerPeriodMs(TIMER_DEVICE_POLL));
            s.m_nLcdPage = LCD_PAGE_IDLE;
            m_ctx.m_hooks.RequestRepaint(false);
            return true;
        case TIMER_LCD_NOTICE:
            if (++s.m_nNoticeTicks < 1)
                return true;
            m_ctx.m_hooks.KillViewTimer(nId);
            s.m_nLcdPage = LCD_PAGE_IDLE;
            s.m_bLcdMessage = 0;
            s.m_nNoticeTicks = 0;
            panel::DrawLcdMainMenu(m_ctx);
            return true;
        case TIMER_LCD_RESTORE:
            m_ctx.m_hooks.KillViewTimer(nId);
            panel::RestoreListingBackup(m_ctx);
            s.m_nLcdPage = LCD_PAGE_IDLE;
            s.m_nLcdCursor = 0;
            s.m_nLcdCursorGlyph = s.m_lcd[0];
            m_ctx.m_hooks.RequestRepaint(false);
            return true;
        case TIMER_LCD_REOPEN_LADDER: {
            m_ctx.m_hooks.KillViewTimer(nId);
            panel::OpenLcdLadder(m_ctx, 2);
            const int nFirst = s.m_nLcdCursor / 4 * 4;
            for (int i = 0; i < 4; ++i)
                panel::SetCell(m_ctx, nFirst + i, s.m_lcdEdit[LCD_EDIT_GROUP_GLYPHS + i]);
            panel::ReloadCursorGlyph(m_ctx);
            m_ctx.m_hooks.RequestRepaint(false);
            return true;
        }
        case TIMER_LCD_RESTORE_BLINK:
            m_ctx.m_hooks.KillViewTimer(nId);
            s.m_bLineStatusShown = 0;
            // The backup is the listing: it goes back only over the listing's status line.
            if (ShowsLadderListing(s)) {
                std::copy(std::begin(s.m_lcdCopy), std::end(s.m_lcdCopy), std::begin(s.m_lcd));
                panel::ReloadCursorGlyph(m_ctx);
            }
            m_ctx.m_hooks.KillViewTimer(TIMER_LCD_BLINK);
            s.m_bLcdBlink = 0;
            m_ctx.m_hooks.SetViewTimer(TIMER_LCD_BLINK, LCD_BLINK_MS);
            m_ctx.m_hooks.RequestRepaint(false);
            return true;
        default:
            return false;
    }
}

// The RUN list replaces the STOP list at once: an open item other than the listing and the block pages
// goes back to the main list. A block page of the listing or of FUN.BLOCK stays, drawn again for the new
// run state, with its field selection (an edit or the clear question over it ends).
void CLcdPanel::OnRunStateChanged(bool bRunning, bool bPanelMode) {
    LcdPanelState& s = m_ctx.m_state;
    s.m_bLcdRun = bRunning;
    bool bBlockPageKept = false;
    if (InMenu(s)) {
        auto resetMenu = [&] {
            panel::DrawLcdMainMenu(m_ctx);
            s.m_nLcdTopLine = 0;
            s.m_nLcdCursor = 0;
            s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
            s.m_bLcdPagedBlock = 0;
        };
        const MenuItem item = ItemOf(s);
        if (item != MenuItem::Ladder && item != MenuItem::FunBlock) {
            s.m_nLcdItem = LCD_ITEM_MAIN_LIST;
            s.m_nLcdPage = LCD_PAGE_IDLE;
            resetMenu();
            m_ctx.m_hooks.SetViewTimer(TIMER_LCD_BLINK, LCD_RUN_BLINK_MS);
        } else if (s.m_nLcdPage == LCD_PAGE_HOME_ENTERED) {
            resetMenu();
        } else if (BlockPageOpen(s)) {
            RedrawOpenBlockPage(m_ctx);
            bBlockPageKept = true;
        } else if (s.m_nLcdPage == LCD_PAGE_DELETE_LINE) {
            // The running listing deletes no line: the question goes and the listing comes back,
            // the cursor and the window kept, as ESC leaves it.
            panel::DrawLcdLadder(m_ctx);
            panel::ReloadCursorGlyph(m_ctx);
        }
    }
    if (bRunning) {
        if (bPanelMode && ElementEditOpen(s))
            panel::OnPanelEsc(m_ctx);
        // The run starts from a settled panel: no text screen or field stays selected, and no page but
        // a block page, which was drawn again for the run, stays open.
        s.m_bScreenView = s.m_bScreenFieldSel = s.m_bScreenFieldEdit = 0;
        s.m_bScreenStepped = 0;
        if (!bBlockPageKept)
            s.m_nLcdPage = LCD_PAGE_IDLE;
        if (!bPanelMode)
            return;
        panel::RestoreCursorGlyph(m_ctx);
        if (AtHome(s) && !s.m_bLcdMessage)
            panel::DrawLcdHomeScreen(m_ctx);
        return;
    }
    if (!bBlockPageKept)
        s.m_nLcdPage = LCD_PAGE_IDLE;
    s.ClearTextScreenState();
    if (AtHome(s) && !s.m_bPasswordPrompt)
        panel::DrawLcdHomeScreen(m_ctx);
    if (bPanelMode && LadderItemOpen(s))
        panel::ShowEnergisedLines(m_ctx);
    if (s.m_nLcdCursor >= 0 && s.m_nLcdCursor < LCD_CELLS) {
        const LcdGlyph glyph = s.m_lcd[s.m_nLcdCursor];
        if (glyph != LCD_GLYPH_CURSOR && ItemOf(s) != MenuItem::MainList && !InMenu(s))
            s.m_nLcdCursorGlyph = glyph;
    }
}

void CLcdPanel::OnMonitoringStarted(bool bPanelMode) {
    LcdPanelState& s = m_ctx.m_state;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    if (!bPanelMode)
        return;
    panel::DrawLcdMainMenu(m_ctx);
    s.m_bLcdPagedBlock = 0;
    s.m_nLcdTopLine = 0;
    s.m_nLcdItem = LCD_ITEM_MAIN_LIST;
    s.m_nLcdCursor = 0;
    s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
    m_ctx.m_hooks.SetViewTimer(TIMER_LCD_BLINK, LCD_RUN_BLINK_MS);
}

// The keys by their codes, in the order of PanelKey.
constexpr void (*KEY_HANDLERS[])(PanelContext&) = {OnPanelDel, OnPanelSel,  OnPanelEsc,  OnPanelOk,
                                                   OnPanelUp,  OnPanelDown, OnPanelLeft, OnPanelRight};
static_assert(std::size(KEY_HANDLERS) == size_t(PanelKey::Right) + 1);

void CLcdPanel::OnKey(PanelKey key) {
    KEY_HANDLERS[size_t(key)](m_ctx);
}

void CLcdPanel::OnKeyRelease(PanelKey key) {
    LcdPanelState& s = m_ctx.m_state;
    if (!s.m_bLcdMessage) {
        OnKey(key);
        return;
    }
    m_ctx.m_hooks.KillViewTimer(TIMER_LCD_NOTICE);
    s.m_nNoticeTicks = 0;
    s.m_bLcdMessage = 0;
    panel::DrawLcdMainMenu(m_ctx);
}

bool CLcdPanel::OnMouseRelease(int nKey) {
    panel::BeginKeyRelease(m_ctx);
    if (nKey >= 0 && nKey <= int(PanelKey::Right))
        OnKeyRelease(PanelKey(nKey));
    return panel::EndKeyRelease(m_ctx, nKey);
}
