// Front-panel keypad: Up and Down, which step a value or move the cursor; they mirror each other. Every
// rule takes the direction as a step of +1 (Up) or -1 (Down), so one table of rules serves both keys:
// Down runs Up's rule with the step -1, and where Down is not Up's mirror (other limits, other cells, a
// test only one key makes) its own rule stands in the table beside the Up rule it replaces.
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string_view>

#include "link/view_timer_ids.h"
#include "model/ladder_edit.h"
#include "model/model_analog_inputs.h"
#include "model/program_store.h"
#include "panel/keys/key_rules.h"
#include "panel/keys/panel_routes.h"
#include "panel/keys/up_down_tables.h"
#include "panel/pages/lcd_pages.h"
#include "panel/value_steps.h"

namespace {

using namespace panel;

constexpr int UP = 1, DOWN = -1;
constexpr int WINDOW_LINES = 4;
constexpr int LISTING_LAST_CELL = (PROG_MAX_LINES - 1) * LCD_LINE_CELLS;  // 4784, line 299
constexpr int LISTING_LAST_TOP_LINE = PROG_MAX_LINES - WINDOW_LINES;      // 296
constexpr int LINE_STATUS_MS = 1000;

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}
int Line(int nCell) {
    return nCell / LCD_LINE_CELLS;
}
int Column(int nCell) {
    return nCell % LCD_LINE_CELLS;
}
bool ZKeysOn(const PanelContext& ctx) {
    return ctx.m_program.m_sysSet[SYSSET_Z_SET] == 1;
}

// ---- window scrolling --------------------------------------------------------------------------

// Up: a cursor above the window takes the window one line up with it.
void ScrollUpTo(int nCursor, int& nTopLine) {
    if (Line(nCursor) < nTopLine)
        nTopLine = nTopLine - 1;
}
// Down: a cursor below the window's last line takes the window down so that it is the last line.
void ScrollDownTo(int nCursor, int& nTopLine) {
    const int nLine = Line(nCursor);
    if (nLine > WINDOW_LINES - 1 && nLine - nTopLine > WINDOW_LINES - 1)
        nTopLine = nLine - (WINDOW_LINES - 1);
}
// nMove +1: the cursor went down a line, -1 up.
void ScrollTo(int nMove, int nCursor, int& nTopLine) {
    if (nMove > 0)
        ScrollDownTo(nCursor, nTopLine);
    else
        ScrollUpTo(nCursor, nTopLine);
}

// A page step of a list (nMove +1 down, -1 up): the window moves by a page, or to the cursor's
// line when that is nearer.
void PageWindow(int nMove, int nLine, int& nTopLine) {
    const int nDistance = nMove > 0 ? nLine - nTopLine : nTopLine - nLine;
    nTopLine = nDistance < WINDOW_LINES ? nLine : nTopLine + nMove * WINDOW_LINES;
}

// ---- the home level ------------------------------------------------------------------------------

constexpr int HOME_PAGES = 14;
constexpr int LAST_TEXT_SCREEN = 31;
constexpr int LAST_SCREEN_CYCLE = 45;  // the screens and, past 31, the home pages they lead to
constexpr int PROMPT_FIRST_CELL = 36;  // the four digits of the unlock prompt and the PASSWORD page
constexpr int PASSWORD_DIGITS = 4;
constexpr int PASSWORD_DIGIT_ELEMENT = 4;

// The digit of the four under the cursor steps within 0..nLast; the page is drawn again.
KeyEnd StepPasswordDigit(PanelContext& ctx, int nStep, int nLast) {
    LcdPanelState& s = ctx.m_state;
    const int i = s.m_nLcdCursor - PROMPT_FIRST_CELL;
    if (i >= 0 && i < PASSWORD_DIGITS) {
        int& v = s.m_lcdCellValue[PASSWORD_DIGIT_ELEMENT + i];
        v = WrapStepValue(v, 0, nLast, nStep);
    }
    DrawLcdPasswordPage(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// The unlock prompt of the home level takes decimal digits.
KeyEnd StepPromptDigit(PanelContext& ctx, int nStep) {
    if (!EnteringValues(ctx.m_state))
        return KeyEnd::Repaint;
    if (ctx.m_state.m_bKeyHold)
        return KeyEnd::Quiet;
    return StepPasswordDigit(ctx, nStep, 9);
}

// The home status pages turn while no text screen stands in their way.
void TurnHomePage(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    if ((s.m_bKeyHold || !ZKeysOn(ctx)) && !s.m_nActiveScreens && !s.m_bScreenView) {
        s.m_nHomePage = WrapStepValue(s.m_nHomePage, 0, HOME_PAGES - 1, nStep);
        DrawLcdHomeScreen(ctx);
    }
}

// The arrows are free of the Z keys when those are off or the key is held.
bool FreeArrowKeys(const PanelContext& ctx) {
    return !ZKeysOn(ctx) || ctx.m_state.m_bKeyHold;
}

// The text screens: a stopped program's screens are walked within 1..31; while it runs the active
// screens are stepped round the whole cycle and the user's choice is kept.
void StepShownScreens(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    const bool bLive = Live(ctx);
    if (s.m_bScreenView && !s.m_bScreenFieldSel && !s.m_nActiveScreens) {
        s.m_nTextScreen = std::clamp(s.m_nTextScreen - nStep, 1, LAST_TEXT_SCREEN);
        StepTextMessage(ctx, s.m_nTextScreen, nStep > 0 ? 0 : 1);
    } else if (bLive && !s.m_bScreenFieldSel && s.m_nActiveScreens) {
        if (s.m_nActiveScreens > 1)
            s.m_bScreenStepped = 1;
        s.m_nTextScreen = WrapStepValue(s.m_nTextScreen, 1, LAST_SCREEN_CYCLE, -nStep);
        StepTextMessage(ctx, s.m_nTextScreen, nStep > 0 ? 0 : 1);
    }
}
// Up asks nothing of the Z keys on a stopped program's screens; while it runs it does.
void StepTextScreens(PanelContext& ctx, int nStep) {
    if (!Live(ctx) || FreeArrowKeys(ctx))
        StepShownScreens(ctx, nStep);
}
// Down asks in both cases.
void StepTextScreensDown(PanelContext& ctx, int nStep) {
    if (FreeArrowKeys(ctx))
        StepShownScreens(ctx, nStep);
}

// Up looks for a field in the first twelve columns of a line, Down in all of them.
constexpr int UP_FIELD_COLUMNS = 12;

// Field selection on a text screen: the first field of the nearest line above (Up) or below (Down)
// that has one within its first nColumns; without one the cursor stays.
void SelectScreenFieldInLine(PanelContext& ctx, int nStep, int nColumns) {
    LcdPanelState& s = ctx.m_state;
    RestoreCursorGlyph(ctx);
    for (int nLine = Line(s.m_nLcdCursor) - nStep; nLine >= 0 && nLine < WINDOW_LINES; nLine -= nStep) {
        const int* pFirst = s.m_screenFields + nLine * LCD_LINE_CELLS;
        const int* pField = std::find_if(pFirst, pFirst + nColumns, [](int v) { return v != 0; });
        if (pField != pFirst + nColumns) {
            s.m_nLcdCursor = int(pField - s.m_screenFields);
            break;
        }
    }
    ReloadCursorGlyph(ctx);
}

// The parts of the home level where Down is not Up's mirror.
struct HomeSteps {
    void (*screens)(PanelContext& ctx, int nStep);
    int nFieldColumns;
    KeyEnd (*registerValue)(PanelContext& ctx, int nStep);
};

// A text screen's field under edit, by the kind of the row the cursor stands on.
void StepScreenFieldEdit(PanelContext& ctx, int nStep, const HomeSteps& steps) {
    LcdPanelState& s = ctx.m_state;
    const int nScreen = s.m_nTextScreen;
    const int nRow = Line(s.m_nLcdCursor);
    if (nScreen < 1 || nScreen >= TEXT_SCREEN_COUNT || nRow < 0 || nRow >= WINDOW_LINES)
        return;
    const uint8_t* pRow = ctx.m_program.m_textScreens[nScreen].m_text[nRow];
    if (pRow[0] == kScreenSetValueRow && pRow[1] == 'D')
        steps.registerValue(ctx, nStep);
    else if (pRow[0] == kScreenSetValueRow && pRow[1] == 'O')
        StepScreenOutputDigit(ctx, nStep > 0);
    else
        StepLcdScreenField(ctx, nStep > 0);
    ReloadCursorGlyph(ctx);
}

KeyEnd StepHome(PanelContext& ctx, int nStep, const HomeSteps& steps) {
    LcdPanelState& s = ctx.m_state;
    // With the Z keys on, the arrows are keypad inputs on home page 0 and do nothing elsewhere.
    if (ZKeysOn(ctx) && !s.m_bKeyHold && s.m_nHomePage != 0)
        return KeyEnd::Quiet;
    // The unlock prompt owns the arrows: a home page drawn under it would take its cursor away.
    if (s.m_bPasswordPrompt)
        return StepPromptDigit(ctx, nStep);
    TurnHomePage(ctx, nStep);
    steps.screens(ctx, nStep);
    if (s.m_bScreenFieldSel && !s.m_bScreenFieldEdit)
        SelectScreenFieldInLine(ctx, nStep, steps.nFieldColumns);
    else if (s.m_bScreenFieldEdit)
        StepScreenFieldEdit(ctx, nStep, steps);
    return KeyEnd::Repaint;
}

KeyEnd StepRegisterValue(PanelContext& ctx, int nStep);
KeyEnd StepRegisterValueDown(PanelContext& ctx, int nStep);

KeyEnd StepAtHome(PanelContext& ctx, int nStep) {
    return StepHome(ctx, nStep, {StepTextScreens, UP_FIELD_COLUMNS, StepRegisterValue});
}
KeyEnd StepAtHomeDown(PanelContext& ctx) {
    return StepHome(ctx, DOWN, {StepTextScreensDown, LCD_LINE_CELLS, StepRegisterValueDown});
}

// ---- the data registers ------------------------------------------------------------------------------

// A register's line: its number in columns 2 and 3, then either a sign cell and five digits or a
// reference.
constexpr int REGISTER_SIGN_COLUMN = 5;
constexpr int REGISTER_FIRST_DIGIT_COLUMN = 6;
constexpr int REGISTER_LAST_DIGIT_COLUMN = 10;
constexpr int REGISTER_LIST_LAST_CELL = 3824;  // line 239, the last register's
constexpr int REGISTER_LIST_LAST_TOP = 236;
constexpr int REGISTER_NUMBER_CELL = 3;
constexpr int REGISTER_REFERENCE_COLUMN = 9;

// The signed setting's sign cell: Up starts a new negative value from nothing, Down keeps the digits.
void ToggleRegisterSignUp(PanelContext& ctx, int nRow) {
    const int c = nRow + REGISTER_SIGN_COLUMN;
    const bool bNegative = CellChar(ctx, c) == '-';
    SetCell(ctx, c, bNegative ? LCD_GLYPH_BLANK : LCD_GLYPH_MINUS);
    if (!bNegative)
        for (int i = REGISTER_FIRST_DIGIT_COLUMN; i <= REGISTER_LAST_DIGIT_COLUMN; ++i)
            SetCell(ctx, nRow + i, CharToGlyph('0'));
}
void ToggleRegisterSignDown(PanelContext& ctx, int nRow) {
    const int c = nRow + REGISTER_SIGN_COLUMN;
    SetCell(ctx, c, CellChar(ctx, c) == '-' ? LCD_GLYPH_BLANK : LCD_GLYPH_MINUS);
}

// The value under edit: the digit under the cursor steps within the register's range, the sign cell
// of the signed setting toggles, or the number of a reference or of the register itself steps.
KeyEnd StepRegisterCell(PanelContext& ctx, int nStep, void (*toggleSign)(PanelContext& ctx, int nRow)) {
    LcdPanelState& s = ctx.m_state;
    const int c = s.m_nLcdCursor;
    const int nColumn = Column(c);
    const int nRow = c - nColumn;
    const bool bSigned = ctx.m_program.m_nDeviceSet[5] == 1;
    if (nColumn == 2 || nColumn == 3 || !IsDigitChar(CellChar(ctx, nRow + REGISTER_FIRST_DIGIT_COLUMN))) {
        RestoreCursorGlyph(ctx);
        StepLcdOperandNumber(ctx, nStep > 0);
        return KeyEnd::Repaint;
    }
    if (nColumn == REGISTER_SIGN_COLUMN && bSigned) {
        toggleSign(ctx, nRow);
        return KeyEnd::Repaint;
    }
    if (nColumn < REGISTER_FIRST_DIGIT_COLUMN || nColumn > REGISTER_LAST_DIGIT_COLUMN)
        return KeyEnd::Repaint;
    std::array<LcdGlyph, 6> field{};
    field[0] = CellChar(ctx, nRow + REGISTER_SIGN_COLUMN) == '-' ? LCD_GLYPH_SIGN_MINUS : LCD_GLYPH_BLANK;
    std::copy_n(s.m_lcd + nRow + REGISTER_FIRST_DIGIT_COLUMN, 5, field.begin() + 1);
    const DigitRange range = bSigned ? DigitRange{-32768, 32767} : DigitRange{0, 65535};
    SetCell(ctx, c,
            StepSignedDigit(std::span<LcdGlyph, 6>(field), nColumn - REGISTER_SIGN_COLUMN, nStep > 0, range));
    return KeyEnd::Repaint;
}
KeyEnd StepRegisterValue(PanelContext& ctx, int nStep) {
    return StepRegisterCell(ctx, nStep, ToggleRegisterSignUp);
}
KeyEnd StepRegisterValueDown(PanelContext& ctx, int nStep) {
    return StepRegisterCell(ctx, nStep, ToggleRegisterSignDown);
}

// A cursor past column 4 on a cell without a digit (a reference) goes onto the reference's number.
void FitRegisterColumn(PanelContext& ctx) {
    int& c = ctx.m_state.m_nLcdCursor;
    if (Column(c) > 4 && !IsDigitChar(CellChar(ctx, c)))
        c = c - Column(c) + REGISTER_REFERENCE_COLUMN;
}

// Up above the first register lands on its number; its page step also names the line for the status.
KeyEnd StepRegisterList(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    const int nMove = -nStep;
    int& c = s.m_nLcdCursor;
    const int nLines = s.m_bKeyHold ? WINDOW_LINES : 1;
    c += nMove * nLines * LCD_LINE_CELLS;
    if (c < 0)
        c = REGISTER_NUMBER_CELL;
    FitRegisterColumn(ctx);
    if (s.m_bKeyHold) {
        PageWindow(nMove, Line(c), s.m_nRegisterTopLine);
        s.m_lcdEdit[LCD_EDIT_STATUS_LINE] = Line(c);
    } else {
        ScrollTo(nMove, c, s.m_nRegisterTopLine);
    }
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// Down stops on the last register and pages onto its number, with the last full window; its page
// step keeps the column and names no status line.
KeyEnd StepRegisterListDown(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    int& c = s.m_nLcdCursor;
    if (!s.m_bKeyHold) {
        if (c >= REGISTER_LIST_LAST_CELL)
            return KeyEnd::Repaint;
        c += LCD_LINE_CELLS;
        FitRegisterColumn(ctx);
        ReloadCursorGlyph(ctx);
        ScrollTo(1, c, s.m_nRegisterTopLine);
        return KeyEnd::Repaint;
    }
    c = std::min(c + WINDOW_LINES * LCD_LINE_CELLS, REGISTER_LIST_LAST_CELL + REGISTER_NUMBER_CELL);
    PageWindow(1, Line(c), s.m_nRegisterTopLine);
    if (s.m_nRegisterTopLine > REGISTER_LIST_LAST_TOP) {
        s.m_nRegisterTopLine = REGISTER_LIST_LAST_TOP;
        c = REGISTER_LIST_LAST_CELL + REGISTER_NUMBER_CELL;
    }
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// A step of the value (not of the register's number) is an edit that OK stores.
void MarkRegisterValueStepped(LcdPanelState& s) {
    if (int* pEdited = RegisterEditedMark(s); pEdited && Column(s.m_nLcdCursor) >= REGISTER_SIGN_COLUMN)
        *pEdited = 1;
}

KeyEnd StepDataRegisters(PanelContext& ctx, int nStep) {
    if (ctx.m_state.m_nLcdPage == LCD_PAGE_IDLE)
        return StepRegisterList(ctx, nStep);
    StepRegisterValue(ctx, nStep);
    MarkRegisterValueStepped(ctx.m_state);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}
KeyEnd StepDataRegistersDown(PanelContext& ctx) {
    if (ctx.m_state.m_nLcdPage == LCD_PAGE_IDLE)
        return StepRegisterListDown(ctx);
    StepRegisterValueDown(ctx, DOWN);
    MarkRegisterValueStepped(ctx.m_state);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// ---- the main list and the lists of the menu pages ---------------------------------------------

constexpr int STOP_LIST_LAST_CELL = 208;  // line 13
constexpr int RUN_LIST_LAST_CELL = 128;   // line 8
constexpr int LANGUAGE_LAST_CELL = 144;   // line 9, the tenth language

KeyEnd StepMainList(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bKeyHold)
        return KeyEnd::Quiet;
    const int nLast = s.m_bLcdRun ? RUN_LIST_LAST_CELL : STOP_LIST_LAST_CELL;
    s.m_nLcdCursor = std::clamp(s.m_nLcdCursor - nStep * LCD_LINE_CELLS, 0, nLast);
    ScrollTo(-nStep, s.m_nLcdCursor, s.m_nLcdTopLine);
    DrawLcdMainMenu(ctx);
    return KeyEnd::Repaint;
}

// The arrow moves with the cursor's glyph; the cell it leaves is blank.
KeyEnd StepLanguageList(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bKeyHold)
        return KeyEnd::Quiet;
    SetCell(ctx, s.m_nLcdCursor, LCD_GLYPH_BLANK);
    s.m_nLcdCursor = std::clamp(s.m_nLcdCursor - nStep * LCD_LINE_CELLS, 0, LANGUAGE_LAST_CELL);
    ScrollTo(-nStep, s.m_nLcdCursor, s.m_nLanguageTopLine);
    return KeyEnd::Repaint;
}

// The YES and NO lines of a question: Up onto YES, Down onto NO; a cursor on neither stays.
constexpr int YES_CURSOR = 32;

KeyEnd StepYesNo(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    SetCell(ctx, s.m_nLcdCursor, LCD_GLYPH_BLANK);
    int& c = s.m_nLcdCursor;
    if (c == YES_CURSOR || c == LCD_QUESTION_CURSOR)
        c = std::clamp(c - nStep * LCD_LINE_CELLS, YES_CURSOR, LCD_QUESTION_CURSOR);
    return KeyEnd::Repaint;
}
// RUN/STOP and CLEAR PROG. do not take a held key; INITIAL does.
KeyEnd StepQuestion(PanelContext& ctx, int nStep) {
    return ctx.m_state.m_bKeyHold ? KeyEnd::Quiet : StepYesNo(ctx, nStep);
}

// ---- SET -------------------------------------------------------------------------------------------

// The entry values of SET by sub-page and cell: each steps within its range and wraps; a range of 0..1
// is a switch.
struct EntryRange {
    int nSubPage;
    int nCell;
    int nLow;
    int nHigh;
};
constexpr EntryRange SET_ENTRY_RANGES[] = {
    {1, 13, 0, 9}, {1, 14, 0, 9}, {1, 30, 1, 3}, {1, 46, 0, 1}, {1, 62, 0, 1},  // station, baud, switches
    {2, 14, 0, 3}, {2, 30, 0, 1}, {2, 46, 0, 1}, {2, 62, 0, 1},                 //
    {3, 13, 0, 2}, {3, 14, 0, 5}, {3, 30, 0, 1},                                //
};
constexpr int SET_FIRST_CELL = 13;
constexpr int SET_SUBPAGE_CELL = 14;  // where the cursor lands on a sub-page reached by a line step
constexpr int SET_SECOND_LINE_CELL = 30;
constexpr int SET_LAST_SUBPAGE = 3;

void StepSetEntry(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    for (const EntryRange& r : SET_ENTRY_RANGES)
        if (r.nSubPage == s.m_lcdEdit[LCD_EDIT_SET_PAGE] && r.nCell == s.m_nLcdCursor) {
            int& v = s.m_lcdCellValue[r.nCell];
            v = WrapStepValue(v, r.nLow, r.nHigh, nStep);
        }
}

// Up from the first line goes back a sub-page (on the first, to its first cell).
void StepSetLineUp(LcdPanelState& s) {
    int& nSubPage = s.m_lcdEdit[LCD_EDIT_SET_PAGE];
    s.m_nLcdCursor -= LCD_LINE_CELLS;
    if (s.m_nLcdCursor >= 0)
        return;
    if (nSubPage <= 1) {
        s.m_nLcdCursor = SET_FIRST_CELL;
        return;
    }
    nSubPage = std::max(nSubPage - 1, 1);
    s.m_nLcdCursor = SET_SUBPAGE_CELL;
}

// Down past the page's lines goes on to the next sub-page; the last has its one line below the first.
void StepSetLineDown(LcdPanelState& s) {
    int& nSubPage = s.m_lcdEdit[LCD_EDIT_SET_PAGE];
    int& c = s.m_nLcdCursor;
    if (nSubPage >= SET_LAST_SUBPAGE) {
        c = SET_SECOND_LINE_CELL;
        return;
    }
    c = nSubPage == 1 && c == SET_FIRST_CELL ? SET_SECOND_LINE_CELL : c + LCD_LINE_CELLS;
    if (c >= LCD_WINDOW_CELLS) {
        ++nSubPage;
        c = SET_SUBPAGE_CELL;
    }
}

// The entry values step either way; a line step is the key's own.
KeyEnd SetPageKey(PanelContext& ctx, int nStep, void (*stepLine)(LcdPanelState& s)) {
    LcdPanelState& s = ctx.m_state;
    if (EnteringValues(s))
        StepSetEntry(ctx, nStep);
    else
        stepLine(s);
    DrawLcdSetValues(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}
KeyEnd StepSetPage(PanelContext& ctx, int nStep) {
    return SetPageKey(ctx, nStep, StepSetLineUp);
}
KeyEnd StepSetPageDown(PanelContext& ctx) {
    return SetPageKey(ctx, DOWN, StepSetLineDown);
}

// ---- ANALOG SET ----------------------------------------------------------------------------------

constexpr int ANALOG_GAIN_CELLS[] = {11, 12, 13, 43, 44, 45};
constexpr int ANALOG_SIGN_CELLS[] = {27, 59};
constexpr int ANALOG_TENS_CELLS[] = {28, 60};
constexpr int ANALOG_UNITS_CELLS[] = {29, 61};
constexpr int ANALOG_SUBPAGE_CELL = 11;
constexpr int ANALOG_LAST_LINE_CELL = 60;
constexpr int ANALOG_PAIRS = 4;

bool Holds(std::span<const int> cells, int nCell) {
    return std::find(cells.begin(), cells.end(), nCell) != cells.end();
}

// The offset stays within 50: its tens reach 5 only over units 0, and its units stay 0 under tens 5.
void StepAnalogEntry(LcdPanelState& s, int nStep) {
    const int c = s.m_nLcdCursor;
    if (c < 1 || c + 1 >= LCD_WINDOW_CELLS)
        return;
    int* v = s.m_lcdCellValue;
    int nHigh = -1;
    if (Holds(ANALOG_GAIN_CELLS, c))
        nHigh = 9;
    else if (Holds(ANALOG_SIGN_CELLS, c))
        nHigh = 1;
    else if (Holds(ANALOG_TENS_CELLS, c))
        nHigh = v[c + 1] == 0 ? 5 : 4;
    else if (Holds(ANALOG_UNITS_CELLS, c))
        nHigh = v[c - 1] == 5 ? 0 : 9;
    if (nHigh >= 0)
        v[c] = WrapStepValue(v[c], 0, nHigh, nStep);
}

// The channel pair shown: 0 for A01/A02 .. 3 for A07/A08, kept as one flag per later pair.
int AnalogPairShown(const LcdPanelState& s) {
    for (int k = 0; k < LCD_EDIT_ANALOG_PAIR_SLOTS; ++k)
        if (s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + k])
            return k + 1;
    return 0;
}
void ShowAnalogPair(LcdPanelState& s, int nPair) {
    for (int k = 0; k < LCD_EDIT_ANALOG_PAIR_SLOTS; ++k)
        s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + k] = nPair == k + 1;
}

// A model with two analog inputs has one channel pair and no sub-pages; any other model shows all four.
int AnalogPairsOf(const PanelContext& ctx) {
    return ModelAnalogInputs(ctx.m_program.m_byModelCode) == 2 ? 1 : ANALOG_PAIRS;
}

// A line step off the page turns to channel pair nPair with the cursor on its first gain digit; past
// the first or the last pair, or with one pair only (which the page then shows), the cursor goes to
// nEdgeCell, the page's first or last line in its column.
void TurnAnalogPair(LcdPanelState& s, int nPair, int nPairs, int nEdgeCell) {
    if (nPairs == 1)
        ShowAnalogPair(s, 0);
    if (nPairs == 1 || nPair < 0 || nPair >= nPairs) {
        s.m_nLcdCursor = nEdgeCell;
        return;
    }
    ShowAnalogPair(s, nPair);
    s.m_nLcdCursor = ANALOG_SUBPAGE_CELL;
}

// Up off the first line goes back a pair.
void StepAnalogLineUp(LcdPanelState& s, int nPairs) {
    const int n = s.m_nLcdCursor - LCD_LINE_CELLS;
    if (n >= 0)
        s.m_nLcdCursor = n;
    else
        TurnAnalogPair(s, AnalogPairShown(s) - 1, nPairs, Column(s.m_nLcdCursor));
}
// Down goes on a pair as soon as the line below would reach cell 60: from the last gain digits too.
void StepAnalogLineDown(LcdPanelState& s, int nPairs) {
    const int n = s.m_nLcdCursor + LCD_LINE_CELLS;
    if (n < ANALOG_LAST_LINE_CELL)
        s.m_nLcdCursor = n;
    else
        TurnAnalogPair(s, AnalogPairShown(s) + 1, nPairs,
                       Column(s.m_nLcdCursor) + LCD_WINDOW_CELLS - LCD_LINE_CELLS);
}

KeyEnd AnalogPageKey(PanelContext& ctx, int nStep, void (*stepLine)(LcdPanelState& s, int nPairs)) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bKeyHold)
        return KeyEnd::Quiet;
    if (EnteringValues(s))
        StepAnalogEntry(s, nStep);
    else
        stepLine(s, AnalogPairsOf(ctx));
    DrawLcdAnalogPage(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}
KeyEnd StepAnalogPage(PanelContext& ctx, int nStep) {
    return AnalogPageKey(ctx, nStep, StepAnalogLineUp);
}
KeyEnd StepAnalogPageDown(PanelContext& ctx) {
    return AnalogPageKey(ctx, DOWN, StepAnalogLineDown);
}

// ---- PASSWORD and RTC SET ----------------------------------------------------------------------

KeyEnd StepPasswordPage(PanelContext& ctx, int nStep) {
    const LcdPanelState& s = ctx.m_state;
    if (s.m_bKeyHold)
        return KeyEnd::Quiet;
    if (!EnteringValues(s))
        return KeyEnd::Repaint;
    return StepPasswordDigit(ctx, nStep, 15);
}

bool ClockPageShown(const LcdPanelState& s) {
    return s.m_lcd[0] == LCD_GLYPH_R;
}

// While values are entered the page shown steps its value and stays; otherwise the key turns to the
// other page.
void StepClockPages(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    const bool bClock = ClockPageShown(s);
    if (EnteringValues(s)) {
        if (bClock)
            StepLcdRtcValue(ctx, nStep > 0);
        else
            StepLcdSummerTimeValue(ctx, nStep > 0);
    }
    const bool bShowClock = EnteringValues(s) ? bClock : !bClock;
    if (bShowClock)
        DrawLcdRtcSetPage(ctx);
    else
        DrawLcdSummerTimePage(ctx);
    ReloadCursorGlyph(ctx);
}

// The RUN list's RTC SET acts only while the program runs live.
KeyEnd StepRtcSet(PanelContext& ctx, int nStep) {
    const LcdPanelState& s = ctx.m_state;
    if (s.m_bKeyHold)
        return KeyEnd::Quiet;
    if (!s.m_bLcdRun || Live(ctx))
        StepClockPages(ctx, nStep);
    return KeyEnd::Repaint;
}

// The quick clock is RTC SET's clock page alone: it steps its values and has no page to turn to.
KeyEnd StepQuickClock(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bKeyHold || !EnteringValues(s))
        return s.m_bKeyHold ? KeyEnd::Quiet : KeyEnd::Repaint;
    StepLcdRtcValue(ctx, nStep > 0);
    DrawLcdRtcSetPage(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// ---- the LADDER listing --------------------------------------------------------------------------

// The status line covers the listing's last window line for a second; a second page step before the
// tick first puts the listing back, so the copy stays the listing itself.
void ShowListingPageStatus(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_lcdEdit[LCD_EDIT_STATUS_LINE] = Line(s.m_nLcdCursor);
    if (s.m_bLineStatusShown) {
        ctx.m_hooks.KillViewTimer(TIMER_LCD_RESTORE_BLINK);
        std::copy(std::begin(s.m_lcdCopy), std::end(s.m_lcdCopy), std::begin(s.m_lcd));
    }
    std::copy(std::begin(s.m_lcd), std::end(s.m_lcd), std::begin(s.m_lcdCopy));
    ctx.m_hooks.KillViewTimer(TIMER_LCD_BLINK);
    s.m_bLcdBlink = 0;
    ctx.m_hooks.SetViewTimer(TIMER_LCD_RESTORE_BLINK, LINE_STATUS_MS);
    s.m_bLineStatusShown = 1;
    DrawLcdLineStatus(ctx);
}

bool InListing(int nCell) {
    return nCell >= 0 && nCell < LISTING_LAST_CELL + LCD_LINE_CELLS;
}

// A line step stays on the first and last lines; a page step stops at the listing's first cell or
// its last line's first cell, and the window at the last full window. nMove +1 down, -1 up.
KeyEnd MoveListingCursor(PanelContext& ctx, int nMove) {
    LcdPanelState& s = ctx.m_state;
    int& c = s.m_nLcdCursor;
    if (!s.m_bKeyHold) {
        if (InListing(c + nMove * LCD_LINE_CELLS))
            c += nMove * LCD_LINE_CELLS;
        ReloadCursorGlyph(ctx);
        ScrollTo(nMove, c, s.m_nLcdTopLine);
        return KeyEnd::Repaint;
    }
    c = std::clamp(c + nMove * WINDOW_LINES * LCD_LINE_CELLS, 0, LISTING_LAST_CELL);
    PageWindow(nMove, Line(c), s.m_nLcdTopLine);
    if (s.m_nLcdTopLine > LISTING_LAST_TOP_LINE) {
        s.m_nLcdTopLine = LISTING_LAST_TOP_LINE;
        c = LISTING_LAST_CELL;
    }
    ReloadCursorGlyph(ctx);
    ShowListingPageStatus(ctx);
    return KeyEnd::Repaint;
}

// Up draws the listing again; Down only puts the cursor's glyph back, as the key began with.
KeyEnd StepListing(PanelContext& ctx, int nStep) {
    DrawLcdLadder(ctx);
    return MoveListingCursor(ctx, -nStep);
}
KeyEnd StepListingDown(PanelContext& ctx) {
    return MoveListingCursor(ctx, 1);
}

// ---- the LCD ladder line editor ------------------------------------------------------------------

constexpr int COIL_MODE_COLUMN = 12;
constexpr int COIL_LETTER_COLUMN = 13;
constexpr int COIL_TENS_COLUMN = 14;
constexpr LcdGlyph GLYPH_NORMAL_COIL = 771, GLYPH_SET_COIL = 496, GLYPH_RESET_COIL = 497;
constexpr LcdGlyph GLYPH_TOGGLE_COIL = 'P' + 247;  // a letter's glyph is its code + 247
constexpr uint8_t MODEL_LINK_BLOCKS = 0x20, MODEL_P_BLOCKS = 0x04;

bool Limit200(const PanelContext& ctx) {
    return ctx.m_program.m_bLimit200 != 0;
}

// The listing's window follows a cursor the editor moved.
void FollowCursor(LcdPanelState& s) {
    const int nLine = Line(s.m_nLcdCursor);
    if (nLine < s.m_nLcdTopLine)
        s.m_nLcdTopLine = nLine;
    else if (nLine > s.m_nLcdTopLine + WINDOW_LINES - 1)
        s.m_nLcdTopLine = nLine - (WINDOW_LINES - 1);
}

// On a blank element OK places one; the cursor then goes a line up (Up) or down (Down) when there
// is one.
void CommitBlankElement(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    const int c = s.m_nLcdCursor;
    OnPanelOk(ctx);
    const int n = c - nStep * LCD_LINE_CELLS;
    s.m_nLcdCursor = InListing(n) ? n : c;
    FollowCursor(s);
    ReloadCursorGlyph(ctx);
}

// The next letter of the cycle, nStep on; upper or lower case as the cell has it. 0 for a letter the
// cycle lacks.
char StepInCycle(std::string_view cycle, char c, int nStep) {
    const bool bLower = c >= 'a' && c <= 'z';
    const char cUpper = bLower ? char(c - 'a' + 'A') : c;
    const size_t i = cycle.find(cUpper);
    if (i == std::string_view::npos)
        return 0;
    const int n = int(cycle.size());
    const char cNext = cycle[size_t((int(i) + nStep + n) % n)];
    return bLower ? char(cNext - 'A' + 'a') : cNext;
}

void PutNumberCells(PanelContext& ctx, int nCell, char cHigh, char cLow) {
    SetCell(ctx, nCell, CharToGlyph(cHigh));
    SetCell(ctx, nCell + 1, CharToGlyph(cLow));
}

// The contact letters in Up's order; the 200-line model has no N.
constexpr std::string_view CONTACT_CYCLE = "IXZQYMNDTCRG";
constexpr std::string_view CONTACT_CYCLE_LIMIT200 = "IXZQYMDTCRG";

void StepContactLetter(PanelContext& ctx, int nStep) {
    const int c = ctx.m_state.m_nLcdCursor;
    if (CellBlank(ctx, c)) {
        CommitBlankElement(ctx, nStep);
        return;
    }
    PutNumberCells(ctx, c + 1, '0', '1');
    const char cNext =
        StepInCycle(Limit200(ctx) ? CONTACT_CYCLE_LIMIT200 : CONTACT_CYCLE, CellChar(ctx, c), nStep);
    if (cNext == 0)
        return;
    SetCell(ctx, c, CharToGlyph(cNext));
    // An edge contact has no number.
    if (cNext == 'D' || cNext == 'd')
        PutNumberCells(ctx, c + 1, '-', '-');
}

// The largest number of an element kind; 0 for a kind without numbers. The 200-line model has fewer.
struct NumberLimit {
    std::string_view kind;
    int nMax;
    int nMax200;
};
constexpr NumberLimit NUMBER_LIMITS[] = {
    {"I", 0x0C, 0x0C},  {"X", 0x0C, 0x0C},  {"Y", 0x0C, 0x0C},  {"Q", 0x08, 0x08},  {"Z", 0x04, 0x04},
    {"C", 0x1F, 0x0F},  {"G", 0x1F, 0x0F},  {"R", 0x1F, 0x0F},  {"T", 0x1F, 0x0F},  {"H", 0x1F, 0x0F},
    {"M", 0x3F, 0x0F},  {"N", 0x3F, 0x0F},  {"L", 0x08, 0x08},  {"P", 0x02, 0x01},  {"S", 0x1F, 0x0F},
    {"MD", 0x1F, 0x0F}, {"AS", 0x1F, 0x0F}, {"PI", 0x0F, 0x0F}, {"MX", 0x0F, 0x0F}, {"AR", 0x0F, 0x0F},
    {"DR", 0xF0, 0xF0}, {"MU", 0x0F, 0x0F},
};
int NumberLimitOf(std::string_view kind, bool bLimit200) {
    for (const NumberLimit& l : NUMBER_LIMITS)
        if (l.kind == kind)
            return bLimit200 ? l.nMax200 : l.nMax;
    return 0;
}

// One step of the tens (bTens) or the units of a two-hex-digit number 1..nMax. The tens wrap to the
// lowest or highest group keeping the units (a units 0 read as 1); the units wrap within their group
// (x0..xF, 01..0F in the first, up to nMax in the last).
int StepElementNumber(int n, int nMax, bool bTens, int nStep) {
    const int nGroup = n & 0xF0, nUnits = n & 0x0F;
    if (bTens) {
        const int m = n + 0x10 * nStep;
        if (m >= 1 && m <= nMax)
            return m;
        const int nKept = nUnits == 0 ? 1 : nUnits;
        return std::min(nKept + (nStep > 0 ? 0 : nMax & 0xF0), nMax);
    }
    const int nFirst = nGroup == 0 ? 1 : nGroup;
    const int nLast = std::min(nGroup | 0x0F, nMax);
    return WrapStepValue(n, nFirst, std::max(nLast, nFirst), nStep);
}

int HexPairAt(const PanelContext& ctx, int nCell) {
    return HexNumberOf(ctx.m_state.m_lcd[nCell], ctx.m_state.m_lcd[nCell + 1]);
}
void PutHexPair(PanelContext& ctx, int nCell, int n) {
    SetCell(ctx, nCell, HexDigitGlyph(n >> 4 & 0x0F));
    SetCell(ctx, nCell + 1, HexDigitGlyph(n & 0x0F));
}

// The number of the element whose letter is in nLetterCell and kind is kind, under the cursor. On
// the 200-line model the tens of the kinds with more than one group do not change.
void StepNumberCells(PanelContext& ctx, std::string_view kind, int nLetterCell, int nStep) {
    const int c = ctx.m_state.m_nLcdCursor;
    const bool bTens = c == nLetterCell + 1;
    const int nMax = NumberLimitOf(kind, Limit200(ctx));
    if (nMax == 0 || (bTens && Limit200(ctx) && nMax <= 0x0F && NumberLimitOf(kind, false) > 0x0F))
        return;
    PutHexPair(ctx, nLetterCell + 1, StepElementNumber(HexPairAt(ctx, nLetterCell + 1), nMax, bTens, nStep));
}

void StepContactNumber(PanelContext& ctx, int nStep) {
    const int c = ctx.m_state.m_nLcdCursor;
    const int nLetterCell = c - Column(c) % 4;
    if (CellBlank(ctx, nLetterCell)) {
        if (c == nLetterCell + 1)
            CommitBlankElement(ctx, nStep);
        return;
    }
    const char cLetter = CellChar(ctx, nLetterCell);
    const char cUpper = cLetter >= 'a' && cLetter <= 'z' ? char(cLetter - 'a' + 'A') : cLetter;
    if (cUpper == 'D')
        return;
    StepNumberCells(ctx, std::string_view(&cUpper, 1), nLetterCell, nStep);
}

// The link cell writes the toggled vertical link into the program the way the ladder editor's link
// tool does, so both lines' codes and the marker agree; the edit then ends a line further on.
void StepLinkCell(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    const int c = s.m_nLcdCursor;
    if (s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED]) {
        s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED] = 0;
        ToggleVerticalLink(ctx.m_program, Line(c), Column(c) / 4);
        ProgramLinesEdited(ctx);
        DrawLcdLadder(ctx);
    }
    const int n = c - nStep * LCD_LINE_CELLS;
    if (InListing(n))
        s.m_nLcdCursor = n;
    FollowCursor(s);
    s.m_nLcdPage = LCD_PAGE_IDLE;
}

// The modes a coil's mode cell steps through in Up's order: Q and M all four, T normal and toggle.
constexpr LcdGlyph QM_COIL_MODES[] = {GLYPH_NORMAL_COIL, GLYPH_TOGGLE_COIL, GLYPH_RESET_COIL, GLYPH_SET_COIL};
constexpr LcdGlyph T_COIL_MODES[] = {GLYPH_NORMAL_COIL, GLYPH_TOGGLE_COIL};

void StepCoilMode(PanelContext& ctx, int nStep) {
    const int c = ctx.m_state.m_nLcdCursor;
    const char cLetter = CellChar(ctx, c + 1);
    std::span<const LcdGlyph> modes;
    if (cLetter == 'Q' || cLetter == 'M')
        modes = QM_COIL_MODES;
    else if (cLetter == 'T')
        modes = T_COIL_MODES;
    const auto it = std::find(modes.begin(), modes.end(), ctx.m_state.m_lcd[c]);
    if (it == modes.end())
        return;
    const int n = int(modes.size());
    SetCell(ctx, c, modes[size_t((int(it - modes.begin()) + nStep + n) % n)]);
}

// The coil kinds in Up's order; L and P only on models with link or P blocks, the two-letter kinds
// not on the 200-line model, N neither there.
enum class CoilNeeds : uint8_t { Any, LinkBlocks, PBlocks };
struct CoilKind {
    std::string_view kind;
    CoilNeeds needs;
    bool bOn200;
};
constexpr CoilKind COIL_CYCLE[] = {
    {"Q", CoilNeeds::Any, true},        {"Y", CoilNeeds::Any, true},     {"M", CoilNeeds::Any, true},
    {"N", CoilNeeds::Any, false},       {"T", CoilNeeds::Any, true},     {"C", CoilNeeds::Any, true},
    {"R", CoilNeeds::Any, true},        {"G", CoilNeeds::Any, true},     {"H", CoilNeeds::Any, true},
    {"L", CoilNeeds::LinkBlocks, true}, {"P", CoilNeeds::PBlocks, true}, {"AS", CoilNeeds::Any, false},
    {"MD", CoilNeeds::Any, false},      {"PI", CoilNeeds::Any, false},   {"MX", CoilNeeds::Any, false},
    {"AR", CoilNeeds::Any, false},      {"DR", CoilNeeds::Any, false},   {"S", CoilNeeds::Any, false},
};

bool OffersCoil(const CoilKind& k, uint8_t byModelCode, bool bLimit200) {
    if (bLimit200 && !k.bOn200)
        return false;
    switch (k.needs) {
        case CoilNeeds::LinkBlocks:
            return (byModelCode & MODEL_LINK_BLOCKS) != 0;
        case CoilNeeds::PBlocks:
            return (byModelCode & MODEL_P_BLOCKS) != 0;
        default:
            return true;
    }
}

// The coil kind nStep on from kind in the cycle the model offers; kind itself when it has no place
// there (an MU coil).
std::string_view NextCoilKind(std::string_view kind, uint8_t byModelCode, bool bLimit200, int nStep) {
    std::array<std::string_view, std::size(COIL_CYCLE)> offered{};
    int n = 0, nAt = -1;
    for (const CoilKind& k : COIL_CYCLE)
        if (OffersCoil(k, byModelCode, bLimit200)) {
            if (k.kind == kind)
                nAt = n;
            offered[size_t(n++)] = k.kind;
        }
    return nAt < 0 ? kind : offered[size_t((nAt + nStep + n) % n)];
}

// The coil's kind as columns 12 and 13 show it: a two-letter block, else the letter alone.
std::string_view CoilKindAt(const PanelContext& ctx, int nModeCell, std::array<char, 2>& name) {
    name = {CellChar(ctx, nModeCell), CellChar(ctx, nModeCell + 1)};
    if (IsTwoLetterCoil(uint8_t(name[0]), uint8_t(name[1])))
        return {name.data(), 2};
    return {name.data() + 1, 1};
}

KeyEnd StepCoilLetter(PanelContext& ctx, int nStep) {
    const int c = ctx.m_state.m_nLcdCursor;
    if (CellBlank(ctx, c + 1)) {
        CommitBlankElement(ctx, nStep);
        return KeyEnd::Quiet;
    }
    PutNumberCells(ctx, c + 1, '0', '1');
    std::array<char, 2> name{};
    const std::string_view kind = CoilKindAt(ctx, c - 1, name);
    const std::string_view next = NextCoilKind(kind, ctx.m_program.m_byModelCode, Limit200(ctx), nStep);
    if (next == kind)
        return KeyEnd::Repaint;
    SetCell(ctx, c - 1, next.size() == 2 ? CharToGlyph(next[0]) : GLYPH_NORMAL_COIL);
    SetCell(ctx, c, CharToGlyph(next.back()));
    return KeyEnd::Repaint;
}

void StepCoilNumber(PanelContext& ctx, int nStep) {
    const int c = ctx.m_state.m_nLcdCursor;
    const int nLetterCell = c - Column(c) + COIL_LETTER_COLUMN;
    if (CellBlank(ctx, nLetterCell)) {
        CommitBlankElement(ctx, nStep);
        return;
    }
    std::array<char, 2> name{};
    StepNumberCells(ctx, CoilKindAt(ctx, nLetterCell - 1, name), nLetterCell, nStep);
}

// The element's cell under the cursor: a contact's letter, number digits or link cell, the coil's
// mode, letter or number digits.
void StepElementCell(PanelContext& ctx, int nColumn, int nStep) {
    if (nColumn == COIL_MODE_COLUMN)
        StepCoilMode(ctx, nStep);
    else if (nColumn >= COIL_TENS_COLUMN)
        StepCoilNumber(ctx, nStep);
    else if (nColumn % 4 == 0)
        StepContactLetter(ctx, nStep);
    else if (nColumn % 4 == 3)
        StepLinkCell(ctx, nStep);
    else
        StepContactNumber(ctx, nStep);
}

KeyEnd StepLineEditor(PanelContext& ctx, int nStep) {
    const int c = ctx.m_state.m_nLcdCursor;
    if (!InListing(c))
        return KeyEnd::Repaint;
    if (Column(c) == COIL_LETTER_COLUMN) {
        // OK on a coil letter without a number ends the key without a repaint.
        if (StepCoilLetter(ctx, nStep) == KeyEnd::Quiet)
            return KeyEnd::Quiet;
    } else {
        StepElementCell(ctx, Column(c), nStep);
    }
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// ---- the block pages -----------------------------------------------------------------------------

KeyEnd StepBlockPage(PanelContext& ctx, int nStep) {
    return UpDownOnBlockPage(ctx, nStep);
}
KeyEnd StepParamPage(PanelContext& ctx, int nStep) {
    return UpDownOnParamPage(ctx, nStep);
}

// ---- the table -----------------------------------------------------------------------------------

constexpr int HOME = LCD_LEVEL_HOME, MENU = LCD_LEVEL_MENU;
constexpr int P0 = LCD_PAGE_IDLE, P1 = LCD_PAGE_EDIT, P3 = LCD_PAGE_BLOCK, P4 = LCD_PAGE_FIELD_EDIT;
using MI = MenuItem;

// A row with Up's rule alone is a mirror: Down runs it with the step -1. A second rule is Down's own.
// The block pages' rows mirror here; their tables carry Down's own moves and steps.
constexpr UpDownRoute ROUTES[] = {
    {HOME, MI::Any, ANY_PAGE, StepAtHome, StepAtHomeDown},
    {MENU, MI::MainList, ANY_PAGE, StepMainList},
    {MENU, MI::Ladder, P0, StepListing, StepListingDown},
    {MENU, MI::Ladder, P1, StepLineEditor},
    {MENU, MI::Ladder, P3, StepBlockPage},
    {MENU, MI::Ladder, P4, StepBlockPage},
    {MENU, MI::FunBlock, P0, StepListing, StepListingDown},
    {MENU, MI::FunBlock, P1, StepLineEditor},
    {MENU, MI::FunBlock, P3, StepBlockPage},
    {MENU, MI::FunBlock, P4, StepBlockPage},
    {MENU, MI::Parameter, P3, StepParamPage},
    {MENU, MI::Parameter, P4, StepParamPage},
    {MENU, MI::DataRegister, ANY_PAGE, StepDataRegisters, StepDataRegistersDown},
    {MENU, MI::RunStop, ANY_PAGE, StepQuestion},
    {MENU, MI::ClearProg, ANY_PAGE, StepQuestion},
    {MENU, MI::Initial, ANY_PAGE, StepYesNo},
    {MENU, MI::Set, ANY_PAGE, StepSetPage, StepSetPageDown},
    {MENU, MI::Language, ANY_PAGE, StepLanguageList},
    {MENU, MI::RtcSet, ANY_PAGE, StepRtcSet},
    {MENU, MI::QuickClock, ANY_PAGE, StepQuickClock},
    {MENU, MI::AnalogSet, ANY_PAGE, StepAnalogPage, StepAnalogPageDown},
    {MENU, MI::Password, ANY_PAGE, StepPasswordPage},
};
static_assert(RoutesAreDistinct<UpDownRoute>(ROUTES));

KeyEnd RunUpDownRoute(const UpDownRoute& r, PanelContext& ctx, int nStep) {
    return nStep < 0 && r.down ? r.down(ctx) : r.up(ctx, nStep);
}

void OnUpDown(PanelContext& ctx, int nStep) {
    LcdPanelState& s = ctx.m_state;
    if (InMenu(s)) {
        EndListingOverlay(ctx);
        RestoreCursorGlyph(ctx);
    }
    const UpDownRoute* pRoute = FindRoute<UpDownRoute>(ROUTES, s);
    if (!pRoute || RunUpDownRoute(*pRoute, ctx, nStep) == KeyEnd::Repaint)
        ctx.m_hooks.RequestRepaint(false);
}

}  // namespace

namespace panel {

void OnPanelUp(PanelContext& ctx) {
    // The menu's lock opens the PASSWORD page whatever item the state names.
    if (ctx.m_state.m_bLcdPasswordEntry) {
        RestoreCursorGlyph(ctx);
        if (StepPasswordPage(ctx, UP) == KeyEnd::Repaint)
            ctx.m_hooks.RequestRepaint(false);
        return;
    }
    OnUpDown(ctx, UP);
}

void OnPanelDown(PanelContext& ctx) {
    OnUpDown(ctx, DOWN);
}

std::span<const UpDownRoute> UpDownRoutes() {
    return ROUTES;
}

}  // namespace panel
