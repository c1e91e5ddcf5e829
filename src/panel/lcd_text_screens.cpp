// Front-panel display: the text screens on the LCD while the program runs: drawing one with its
// values, stepping between the screens whose H blocks are on and the home pages, and following them
// from scan to scan.
#include <algorithm>
#include <iterator>

#include "panel/lcd_panel.h"
#include "panel/text_screen_render.h"

namespace {

// Keeps one display position, m_nTextScreen, and turns it into a drawn text screen or a home page.
// FollowTextScreens has CountActiveTextScreens rebuild the cached first, last and number of H
// blocks that are on, then picks the start for StepTextMessage, which searches from there and
// draws. Stepping trusts those cached bounds, so they must be counted beforehand; a last active
// screen of 0 makes it choose by the stored H records instead.
constexpr int LAST_SCREEN = TEXT_SCREEN_COUNT - 1;
// m_nTextScreen past the screens stands for a home page: value v shows page 45 - v.
constexpr int HOME_STEP_END = 45;
constexpr int HOME_STEP_FIRST = 32;
constexpr int HOME_PAGE_AFTER_SCREENS = HOME_STEP_END - HOME_STEP_FIRST;
constexpr uint8_t H_MODE_USED = 1;  // the high nibble of an H record's mode byte while its screen is used

}  // namespace

void CLcdPanel::DrawTextMessage(int n) {
    LcdPanelState& s = m_state;
    // During a field edit these arrays hold the entry in progress, so a redraw must not clear
    // them.
    if (!s.m_bScreenFieldEdit) {
        std::fill(s.m_lcd, s.m_lcd + LCD_WINDOW_CELLS, LCD_GLYPH_BLANK);
        std::fill(std::begin(s.m_lcdCellValue), std::end(s.m_lcdCellValue), 0);
        std::fill(std::begin(s.m_screenFields), std::end(s.m_screenFields), 0);
    }
    float fAnalogIn[8];
    for (int k = 0; k < 8; ++k)
        fAnalogIn[k] = m_hooks.AnalogIn(k);
    const TextScreenSource source{
        m_program,
        m_elemState,
        fAnalogIn,
        s.m_charToGlyph,
        m_hooks.Simulating() || m_hooks.Monitoring(),
        s.m_bLcdRun != 0,
        ShownClock(),
        [this](int nWeekday, int nCell) { PutLcdWeekdayLongName(nWeekday, nCell, nCell + 1); }};
    const TextScreenFreeze freeze{s.m_bScreenFieldEdit != 0, s.m_nLcdCursor / LCD_LINE_CELLS};
    RenderTextScreen(source, n, ScreenForm::Lcd, s.m_lcd, s.m_screenFields, freeze);
}

// The search includes n itself, so leaving the current screen means passing its neighbour: with 3
// and 7 on, n = 4 goes to 7 upward and to 3 downward.
void CLcdPanel::StepTextMessage(int n, int nDirection) {
    LcdPanelState& s = m_state;
    auto active = [&](int k) { return k >= 1 && k <= LAST_SCREEN && m_elemState.m_h[k - 1] != 0; };
    auto show = [&](int k) {
        s.m_nTextScreen = k;
        DrawTextMessage(k);
    };
    // A screen value of 0 keeps m_nTextScreen, for steps where n already stands for a home page.
    auto home = [&](int nScreenValue, int nPage) {
        if (nScreenValue)
            s.m_nTextScreen = nScreenValue;
        s.m_nHomePage = nPage;
        DrawLcdHomeScreen();
    };
    if (s.m_nLastActiveScreen > 0) {
        if (nDirection == 1) {
            if (n > s.m_nLastActiveScreen) {
                // With 7 the last screen on, n = 8 enters the home pages at value 32, page 13,
                // while n = 33 gives page 12.
                if (n < HOME_STEP_FIRST)
                    home(HOME_STEP_FIRST, HOME_PAGE_AFTER_SCREENS);
                else
                    home(0, std::max(0, HOME_STEP_END - n));
                return;
            }
            for (int k = std::max(n, 1); k <= LAST_SCREEN; ++k)
                if (active(k))
                    return show(k);
            home(HOME_STEP_FIRST, HOME_PAGE_AFTER_SCREENS);
        } else {
            if (n < s.m_nFirstActiveScreen) {
                home(HOME_STEP_END, 0);
                return;
            }
            if (n > LAST_SCREEN) {
                home(0, std::max(0, HOME_STEP_END - n));
                return;
            }
            for (int k = n; k >= 1; --k)
                if (active(k))
                    return show(k);
            home(HOME_STEP_END, 0);
        }
        return;
    }
    if (n > LAST_SCREEN)
        return;
    auto used = [&](int k) {
        const uint8_t* rec = m_program.m_blockTables.Record(BlockTable::H, k);
        return rec && rec[1] >> 4 == H_MODE_USED;
    };
    // With no H block on, nDirection plays no part: the first used screen from n upward is drawn;
    // failing that, one below n only becomes the position, without a redraw.
    for (int k = std::max(n, 1); k <= LAST_SCREEN; ++k) {
        if (used(k)) {
            show(k);
            ReloadCursorGlyph();
            return;
        }
    }
    for (int k = std::min(n, LAST_SCREEN + 1) - 1; k >= 1; --k) {
        if (used(k)) {
            s.m_nTextScreen = k;
            return;
        }
    }
}

// Overwrites m_nTextScreen with the highest screen that is on, or 0, so a caller that needs its
// position must save it first.
int CLcdPanel::CountActiveTextScreens() {
    LcdPanelState& s = m_state;
    s.m_nTextScreen = 0;
    s.m_nActiveScreens = s.m_nLastActiveScreen = s.m_nFirstActiveScreen = s.m_nNewActiveScreen = 0;
    for (int n = 1; n <= int(std::size(m_elemState.m_h)); ++n) {
        if (!m_elemState.m_h[n - 1])
            continue;
        s.m_nActiveScreens += 1;
        s.m_nTextScreen = n;
        s.m_nLastActiveScreen = n;
        if (s.m_nFirstActiveScreen == 0)
            s.m_nFirstActiveScreen = n;
        if (!m_elemState.m_hPrev[n - 1])
            s.m_nNewActiveScreen = n;
    }
    return s.m_nTextScreen;
}

void CLcdPanel::FollowTextScreens() {
    LcdPanelState& s = m_state;
    if (s.m_nLcdLevel != 1 || s.m_bPasswordPrompt)
        return;
    const int nSavedScreen = s.m_nTextScreen;
    const int nSavedCount = s.m_nActiveScreens;
    const int nHighest = CountActiveTextScreens();
    // Only the number is compared, not which blocks are on. With 2 and 5 on and 2 shown, 2 going
    // off as 7 comes on still counts two, so the step from 2 lands on 5.
    if (s.m_nActiveScreens == nSavedCount) {
        s.m_nTextScreen = nSavedScreen;
        StepTextMessage(nSavedScreen, 1);
    } else if (nHighest > 0) {
        StepTextMessage(nHighest, 1);
    } else if (s.m_bScreenView) {
        StepTextMessage(0, 1);
    } else {
        DrawLcdHomeScreen();
    }
    ReloadCursorGlyph();
}
