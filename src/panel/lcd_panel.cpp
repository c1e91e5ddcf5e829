// Front-panel display: the painter's window choice and cursor marks, the LCD's timers and the LCD's
// side of starting and stopping the simulation.
#include "panel/lcd_panel.h"

#include <algorithm>
#include <iterator>

#include "link/view_timer_ids.h"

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

}  // namespace

void CLcdPanel::SetCell(int nCell, LcdGlyph nGlyph) {
    if (nCell >= 0 && nCell < LCD_CELLS)
        m_state.m_lcd[nCell] = nGlyph;
}

void CLcdPanel::ReloadCursorGlyph() {
    if (m_state.m_nLcdCursor >= 0 && m_state.m_nLcdCursor < LCD_CELLS)
        m_state.m_nLcdCursorGlyph = m_state.m_lcd[m_state.m_nLcdCursor];
}

void CLcdPanel::RestoreCursorGlyph() {
    SetCell(m_state.m_nLcdCursor, m_state.m_nLcdCursorGlyph);
}

// The RTC SET item is item 10 of the STOP list and item 7 of the RUN list; the LANGUAGE list is item
// 13 and item 9.
void CLcdPanel::RefreshLiveWindow(int& nWindow) {
    LcdPanelState& s = m_state;
    const bool bPhase1 = s.m_bLcdBlink != 0;
    if (s.m_nLcdLevel == 1) {
        if (s.m_bLcdPasswordEntry)
            return;
        if (!s.m_bScreenView && s.m_nActiveScreens == 0) {
            DrawLcdHomeScreen();
            if (s.m_nHomePage == 0 && !s.m_bPasswordPrompt)
                s.m_lcd[HOME_COLON_CELL] = bPhase1 ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK;
        }
        if (s.m_bScreenFieldSel && !s.m_bScreenFieldEdit)
            SetCell(s.m_nLcdCursor, bPhase1 ? LCD_GLYPH_CURSOR : s.m_nLcdCursorGlyph);
        return;
    }
    if (s.m_nLcdLevel != 2)
        return;
    const int nItem = s.m_nLcdItem;
    if (nItem == 0 || nItem == 1) {
        nWindow = WindowOf(s.m_nLcdTopLine);
    } else if (nItem == 5) {
        nWindow = WindowOf(s.m_nRegisterTopLine);
        DrawLcdDataRegValues();
    } else if (nItem == 13 || (nItem == 9 && s.m_bLcdRun)) {
        nWindow = WindowOf(s.m_nLanguageTopLine);
    } else if (nItem == (s.m_bLcdRun ? 7 : 10)) {
        // Only the clock page runs; its summer-time page stays as it was drawn.
        if (s.m_lcd[0] != LCD_GLYPH_R)
            return;
        if (s.m_nLcdPage == 10) {
            s.m_lcd[RTC_COLON_CELL] = LCD_GLYPH_COLON;
            return;
        }
        DrawLcdRtcSetPage();
        ReloadCursorGlyph();
        s.m_lcd[RTC_COLON_CELL] = bPhase1 ? LCD_GLYPH_COLON : LCD_GLYPH_BLANK;
        SetCell(s.m_nLcdCursor, bPhase1 ? LCD_GLYPH_CURSOR : s.m_nLcdCursorGlyph);
    }
}

void CLcdPanel::MarkCursor(int nWindow, LcdPaintPlan& plan) {
    LcdPanelState& s = m_state;
    const bool bPhase1 = s.m_bLcdBlink != 0;
    // A cursor below the layout's seven rows gets no underline.
    const int nCell = s.m_nLcdCursor - nWindow;
    const int nUnderline = nCell >= 0 && nCell < LCD_LAYOUT_CELLS ? nCell : -1;
    if (s.m_nLcdLevel == 2 || s.m_bLcdPasswordEntry) {
        if (s.m_bLcdMessage)
            return;
        if (!bPhase1) {
            RestoreCursorGlyph();
            return;
        }
        switch (s.m_nLcdPage) {
            case 0:
            case 3: {
                const bool bKeepGlyph = s.m_nLcdItem == 8 ||
                                        (s.m_nLcdItem == 5 && (m_hooks.Simulating() || m_hooks.Monitoring()));
                SetCell(s.m_nLcdCursor, bKeepGlyph ? s.m_nLcdCursorGlyph : LCD_GLYPH_CURSOR);
                break;
            }
            case 88:
            case 89:
                break;
            default:
                plan.nUnderlineCell = nUnderline;
        }
        return;
    }
    if (s.m_bScreenFieldEdit) {
        if (bPhase1)
            plan.nUnderlineCell = nUnderline;
        else
            RestoreCursorGlyph();
    }
    if (s.m_bPasswordPrompt) {
        if (!bPhase1)
            RestoreCursorGlyph();
        else if (s.m_nLcdPage == 10)
            plan.nUnderlineCell = nUnderline;
        else
            SetCell(s.m_nLcdCursor, LCD_GLYPH_CURSOR);
    }
}

LcdPaintPlan CLcdPanel::PrepareLcdPaint() {
    LcdPaintPlan plan;
    RefreshLiveWindow(plan.nWindow);
    MarkCursor(plan.nWindow, plan);
    return plan;
}

bool CLcdPanel::OnLcdTimer(int nId) {
    LcdPanelState& s = m_state;
    switch (nId) {
        case TIMER_LCD_BLINK:
            s.m_bLcdBlink = !s.m_bLcdBlink;
            m_hooks.RequestRepaint(true);
            return true;
        case TIMER_LCD_TEXT_SCREEN:
            m_hooks.KillViewTimer(nId);
            s.m_bScreenView = 1;
            StepTextMessage(1, 1);
            m_hooks.SetViewTimer(TIMER_DEVICE_POLL, ViewTimerPeriodMs(TIMER_DEVICE_POLL));
            s.m_nLcdPage = 0;
            m_hooks.RequestRepaint(false);
            return true;
        case TIMER_LCD_NOTICE:
            if (++s.m_nNoticeTicks < 1)
                return true;
            m_hooks.KillViewTimer(nId);
            s.m_nLcdPage = 0;
            s.m_bLcdMessage = 0;
            s.m_nNoticeTicks = 0;
            DrawLcdMainMenu();
            return true;
        case TIMER_LCD_RESTORE:
            m_hooks.KillViewTimer(nId);
            RestoreCursorGlyph();
            std::copy(std::begin(s.m_lcdCopy), std::end(s.m_lcdCopy), std::begin(s.m_lcd));
            s.m_nLcdPage = 0;
            s.m_nLcdCursor = 0;
            s.m_nLcdCursorGlyph = s.m_lcd[0];
            m_hooks.RequestRepaint(false);
            return true;
        case TIMER_LCD_REOPEN_LADDER: {
            m_hooks.KillViewTimer(nId);
            OpenLcdLadder(2);
            const int nFirst = s.m_nLcdCursor / 4 * 4;
            for (int i = 0; i < 4; ++i)
                SetCell(nFirst + i, s.m_lcdEdit[3 + i]);
            ReloadCursorGlyph();
            m_hooks.RequestRepaint(false);
            return true;
        }
        case TIMER_LCD_RESTORE_BLINK:
            m_hooks.KillViewTimer(nId);
            s.m_bLineStatusShown = 0;
            std::copy(std::begin(s.m_lcdCopy), std::end(s.m_lcdCopy), std::begin(s.m_lcd));
            ReloadCursorGlyph();
            m_hooks.KillViewTimer(TIMER_LCD_BLINK);
            s.m_bLcdBlink = 0;
            m_hooks.SetViewTimer(TIMER_LCD_BLINK, LCD_BLINK_MS);
            m_hooks.RequestRepaint(false);
            return true;
        default:
            return false;
    }
}

void CLcdPanel::OnRunStateChanged(bool bRunning, bool bPanelMode) {
    LcdPanelState& s = m_state;
    s.m_bLcdRun = bRunning;
    if (s.m_nLcdLevel == 2) {
        auto resetMenu = [&] {
            DrawLcdMainMenu();
            s.m_nLcdTopLine = 0;
            s.m_nLcdCursor = 0;
            s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
        };
        if (s.m_nLcdItem != 1 && s.m_nLcdItem != 2) {
            s.m_nLcdItem = 0;
            if (s.m_nLcdPage == 10)
                s.m_nLcdPage = 0;
            resetMenu();
            m_hooks.SetViewTimer(TIMER_LCD_BLINK, LCD_RUN_BLINK_MS);
        } else if (s.m_nLcdPage == -1) {
            resetMenu();
        } else if (s.m_nLcdPage == 3) {
            DrawLcdBlockPage(' ', ' ', 0);
        }
    }
    if (bRunning) {
        if (!bPanelMode)
            return;
        if (s.m_nLcdPage == 1 || s.m_nLcdPage == 2)
            OnPanelEsc();
        RestoreCursorGlyph();
        if (s.m_nLcdLevel == 1 && !s.m_bLcdMessage)
            DrawLcdHomeScreen();
        return;
    }
    s.m_nLcdPage = 0;
    s.ClearTextScreenState();
    if (s.m_nLcdLevel == 1 && !s.m_bPasswordPrompt)
        DrawLcdHomeScreen();
    if (bPanelMode && s.m_nLcdItem == 1 && s.m_nLcdLevel == 2)
        ShowEnergisedLines();
    if (s.m_nLcdCursor >= 0 && s.m_nLcdCursor < LCD_CELLS) {
        const LcdGlyph glyph = s.m_lcd[s.m_nLcdCursor];
        if (glyph != LCD_GLYPH_CURSOR && s.m_nLcdItem != 0 && s.m_nLcdLevel != 2)
            s.m_nLcdCursorGlyph = glyph;
    }
}

void CLcdPanel::OnKey(PanelKey key) {
    if (key == PanelKey::Esc)
        OnPanelEsc();
    else if (key == PanelKey::Del)
        OnPanelDel();
    else if (key == PanelKey::Ok)
        OnPanelOk();
    else
        m_hooks.RequestRepaint(false);
}

void CLcdPanel::OnKeyRelease(PanelKey key) {
    if (!m_state.m_bLcdMessage) {
        OnKey(key);
        return;
    }
    m_hooks.KillViewTimer(TIMER_LCD_NOTICE);
    m_state.m_nNoticeTicks = 0;
    m_state.m_bLcdMessage = 0;
    DrawLcdMainMenu();
}
