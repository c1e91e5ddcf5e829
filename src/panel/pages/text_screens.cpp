// Front-panel display: the text screens on the LCD while the program runs: drawing one with its
// values, stepping between the screens whose H blocks are on and the home pages, and following them
// from scan to scan.
#include <algorithm>
#include <cctype>
#include <iterator>

#include "panel/lcd_menu_state.h"
#include "panel/pages/lcd_pages.h"
#include "panel/text_screen_reader.h"
#include "panel/text_screen_render.h"

namespace {

constexpr int LAST_SCREEN = TEXT_SCREEN_COUNT - 1;
// m_nTextScreen past the screens stands for a home page: value v shows page 45 - v.
constexpr int HOME_STEP_END = 45;
constexpr int HOME_STEP_FIRST = 32;
constexpr int HOME_PAGE_AFTER_SCREENS = HOME_STEP_END - HOME_STEP_FIRST;
constexpr uint8_t H_MODE_USED = 1;  // the high nibble of an H record's mode byte while its screen is used

}  // namespace

namespace panel {

namespace {

// The analog inputs A01..A08 in volts, as the screens' rows read them.
struct AnalogInputs {
    float fVolts[8];
    explicit AnalogInputs(PanelContext& ctx) {
        for (int k = 0; k < 8; ++k)
            fVolts[k] = ctx.m_hooks.AnalogIn(k);
    }
};

// What the LCD's screens show their fields from; with bRun the set values as the run uses them.
TextScreenSource LcdScreenSource(PanelContext& ctx, const AnalogInputs& analog, bool bRun) {
    return TextScreenSource{
        ctx.m_program,
        ctx.m_elemState,
        analog.fVolts,
        ctx.m_state.m_charToGlyph,
        ctx.m_hooks.Simulating() || ctx.m_hooks.Monitoring(),
        bRun,
        ShownClock(ctx),
        [&ctx](int nWeekday, int nCell) { PutLcdWeekdayLongName(ctx, nWeekday, nCell, nCell + 1); }};
}

}  // namespace

void DrawTextMessage(PanelContext& ctx, int n) {
    LcdPanelState& s = ctx.m_state;
    if (!s.m_bScreenFieldEdit) {
        std::fill(s.m_lcd, s.m_lcd + LCD_WINDOW_CELLS, LCD_GLYPH_BLANK);
        std::fill(std::begin(s.m_lcdCellValue), std::end(s.m_lcdCellValue), 0);
        std::fill(std::begin(s.m_screenFields), std::end(s.m_screenFields), 0);
    }
    const AnalogInputs analog(ctx);
    const TextScreenSource source = LcdScreenSource(ctx, analog, s.m_bLcdRun != 0);
    const TextScreenFreeze freeze{s.m_bScreenFieldEdit != 0, s.m_nLcdCursor / LCD_LINE_CELLS};
    RenderTextScreen(source, n, ScreenForm::Lcd, s.m_lcd, s.m_screenFields, freeze);
    // A selection outlives a scan's or a commit's redraw: Up and Down still reach every set value.
    if (s.m_bScreenFieldSel && n == s.m_nTextScreen)
        MarkScreenFields(ctx);
}

void DrawTextMessage(PanelContext& ctx) {
    DrawTextMessage(ctx, ctx.m_state.m_nTextScreen);
}

void DrawStoredScreenLine(PanelContext& ctx, int nLine) {
    constexpr int VALUE_COLUMN = 5;
    LcdPanelState& s = ctx.m_state;
    if (nLine < 0 || nLine >= LCD_WINDOW_CELLS / LCD_LINE_CELLS)
        return;
    const AnalogInputs analog(ctx);
    TextScreenSource source = LcdScreenSource(ctx, analog, false);
    source.putWeekday = nullptr;  // the live clock's name would go straight onto the LCD
    LcdGlyph cells[LCD_WINDOW_CELLS];
    std::fill(std::begin(cells), std::end(cells), LCD_GLYPH_BLANK);
    RenderTextScreen(source, s.m_nTextScreen, ScreenForm::Lcd, cells, nullptr);
    for (int c = LCD_LINE_CELLS * nLine + VALUE_COLUMN; c < LCD_LINE_CELLS * (nLine + 1); ++c)
        SetCell(ctx, c, cells[c]);
}

void StepTextMessage(PanelContext& ctx, int n, int nDirection) {
    LcdPanelState& s = ctx.m_state;
    auto active = [&](int k) { return k >= 1 && k <= LAST_SCREEN && ctx.m_elemState.m_h[k - 1] != 0; };
    auto show = [&](int k) {
        s.m_nTextScreen = k;
        DrawTextMessage(ctx, k);
    };
    auto home = [&](int nScreenValue, int nPage) {
        if (nScreenValue)
            s.m_nTextScreen = nScreenValue;
        s.m_nHomePage = nPage;
        DrawLcdHomeScreen(ctx);
    };
    if (s.m_nLastActiveScreen > 0) {
        if (nDirection == 1) {
            if (n > s.m_nLastActiveScreen) {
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
        const uint8_t* rec = ctx.m_program.m_blockTables.Record(BlockTable::H, k);
        return rec && rec[1] >> 4 == H_MODE_USED;
    };
    for (int k = std::max(n, 1); k <= LAST_SCREEN; ++k) {
        if (used(k)) {
            show(k);
            ReloadCursorGlyph(ctx);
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

int CountActiveTextScreens(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nTextScreen = 0;
    s.m_nActiveScreens = s.m_nLastActiveScreen = s.m_nFirstActiveScreen = s.m_nNewActiveScreen = 0;
    for (int n = 1; n <= int(std::size(ctx.m_elemState.m_h)); ++n) {
        if (!ctx.m_elemState.m_h[n - 1])
            continue;
        s.m_nActiveScreens += 1;
        s.m_nTextScreen = n;
        s.m_nLastActiveScreen = n;
        if (s.m_nFirstActiveScreen == 0)
            s.m_nFirstActiveScreen = n;
        if (!ctx.m_elemState.m_hPrev[n - 1])
            s.m_nNewActiveScreen = n;
    }
    return s.m_nTextScreen;
}

void FollowTextScreens(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!AtHome(s) || s.m_bPasswordPrompt)
        return;
    const int nShown = s.m_nTextScreen;
    const int nSavedCount = s.m_nActiveScreens;
    CountActiveTextScreens(ctx);
    s.m_nTextScreen = nShown;
    // A screen the user stepped to, or an unchanged set of screens, keeps the shown screen (or the
    // next one on, should its own block have gone off); a change steps on from the shown screen.
    if (s.m_nActiveScreens > 0 || s.m_nActiveScreens == nSavedCount || s.m_bScreenStepped)
        StepTextMessage(ctx, nShown, 1);
    else if (s.m_bScreenView)
        StepTextMessage(ctx, 0, 1);
    else
        DrawLcdHomeScreen(ctx);
    ReloadCursorGlyph(ctx);
}

// The column of a set-value row's field where the cursor lands: a constant's first digit, else the
// reference's number.
int SetValueFieldColumn(PanelContext& ctx, const ScreenItem& item) {
    const LcdGlyph* line = ctx.m_state.m_lcd + LCD_LINE_CELLS * item.nRow;
    auto digitAt = [line](int nColumn) {
        return std::isdigit(static_cast<unsigned char>(GlyphToChar(line[nColumn])));
    };
    switch (item.byKind) {
        case 'T':
        case 'C':
        case 'G':
            return digitAt(5) ? 5 : 8;
        case 'O':
            return digitAt(6) ? 6 : 9;
        case 'D':
            return digitAt(6) ? 6 : 8;
        case 'R': {
            const uint8_t* rec = ctx.m_program.m_blockTables.Record(BlockTable::R, item.nNumber);
            return rec && rec[1] >> 4 == 3 ? 5 : 6;
        }
        case 'M':
            return ctx.m_state.m_bLcdRun ? 5 : -1;
        default:
            return -1;
    }
}

void MarkScreenFields(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_nTextScreen < 1 || s.m_nTextScreen > LAST_SCREEN)
        return;
    for (const ScreenItem& item : ReadTextScreen(ctx.m_program.m_textScreens[s.m_nTextScreen])) {
        if (item.kind != ScreenItemKind::RowField || !item.bSetValue || item.nRow < 0 || item.nRow > 3)
            continue;
        // Each row of a clock switch's field is a value of its own: the weekdays or dates, the on and
        // the off time.
        const int nColumn = SetValueFieldColumn(ctx, item);
        for (int r = item.nRow; r < item.nRow + item.nRows && r < 4; ++r) {
            int* row = s.m_screenFields + LCD_LINE_CELLS * r;
            std::fill(row, row + LCD_LINE_CELLS, 0);
            if (nColumn >= 0)
                row[nColumn] = 1;
        }
    }
}

bool SelectFirstScreenField(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    MarkScreenFields(ctx);
    const int* first = std::find(std::begin(s.m_screenFields), std::end(s.m_screenFields), 1);
    if (first == std::end(s.m_screenFields))
        return false;
    RestoreCursorGlyph(ctx);
    s.m_nLcdCursor = int(first - std::begin(s.m_screenFields));
    ReloadCursorGlyph(ctx);
    s.m_bScreenFieldSel = 1;
    return true;
}

}  // namespace panel
