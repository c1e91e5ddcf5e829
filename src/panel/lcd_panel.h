// Front-panel display: the simulated relay's LCD and menus without a window. The panel owns no window
// and no picture: it writes glyph ids into the state's buffer, decides which four lines a paint shows
// and marks the cursor, and reaches the rest of the system through one small set of hooks. The view
// implements the hooks and forwards its painter, timers and keys here; the panel runner does the same
// with a clock it drives.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "link/link_host.h"
#include "model/program_data.h"
#include "panel/lcd_menu_words.h"
#include "panel/lcd_panel_state.h"
#include "sim/sim_engine.h"

class CPanelHooks {
public:
    virtual ~CPanelHooks() = default;
    virtual bool Simulating() = 0;
    virtual bool Monitoring() = 0;
    // The view's timers by id (link/view_timer_ids.h), one-shot or repeating.
    virtual void SetViewTimer(int nId, int nPeriodMs) = 0;
    virtual void KillViewTimer(int nId) = 0;
    virtual void RequestRepaint(bool bErase) = 0;
    virtual void SetModified() = 0;
    // An undo step of the program as it stands, after an edit on the panel.
    virtual void SaveUndoState() = 0;
    virtual SimClockTime PcClock() = 0;

    // The relay, each default standing for none connected. Its firmware version as the relay reports
    // it ("3.1"), its clock as the link last read it, and the quick clock's commit of a new one (the
    // relay then counts as having a clock); nothing is sent by that commit.
    virtual bool Online() { return false; }
    virtual std::string FirmwareText() { return {}; }
    virtual SimClockTime DeviceClock() { return {}; }
    virtual void SetDeviceClock(const SimClockTime&) {}
    // One exchange whose reply is read: TRANSACT_GOOD with a checked reply in reply, anything else
    // after the user was told.
    virtual int TransactForReply(std::span<const uint8_t> /*request*/, int /*nIndex*/,
                                 std::span<uint8_t> /*reply*/) {
        return 0;
    }
    // The program's station number, as the relay reported it.
    virtual void SetStationNo(int) {}
    // A message of the string table in the program's modal message box.
    virtual void ShowMessage(unsigned /*nStringId*/) {}
    // The progress window's bar, stepped by the reads of a page.
    virtual void SetProgress(int /*nPosition*/) {}

    // The values the home pages show: A01..A08 in volts, the AT01..AT04 readings, and the relay's
    // summer-time rule as the view keeps it.
    virtual float AnalogIn(int /*nChannel*/) { return 0.0f; }
    virtual float AnalogOut(int /*nChannel*/) { return 0.0f; }
    virtual SummerTimeSettings SummerTime() { return {}; }
};

// What a paint shows: the first buffer cell of its four lines, and the window cell that gets the
// cursor underline now (-1 for none).
struct LcdPaintPlan {
    int nWindow = 0;
    int nUnderlineCell = -1;
};

// The keys in the order of their codes 0..7.
enum class PanelKey { Del, Sel, Esc, Ok, Up, Down, Left, Right };

class CLcdPanel {
public:
    CLcdPanel(LcdPanelState& state, ProgramData& program, ElemState& elemState, CPanelHooks& hooks)
        : m_state(state), m_program(program), m_elemState(elemState), m_hooks(hooks) {}

    // The painter's steps before and after the cells are drawn, for the current blink phase: the
    // window of the menu state with the live screens refreshed, then the cursor marks written into the
    // buffer (they show on the next paint) and the underline cell of this one.
    LcdPaintPlan PrepareLcdPaint();

    // The timers of the LCD; false for an id that is not one of them.
    bool OnLcdTimer(int nId);

    // The panel's part of starting and stopping the simulation: the RUN list, an item the run state
    // does not keep closed to the main list; in the panel mode a start leaves an open element edit, puts
    // the cursor glyph back and redraws the home screen, and a stop ends the text screens.
    void OnRunStateChanged(bool bRunning, bool bPanelMode);

    // A released key of the panel. The handlers join with the menus; until then a key repaints.
    void OnKey(PanelKey key);
    // A key released by the mouse or the numeric keypad: while the lock notice is on the LCD the release
    // only ends it, otherwise the key's handler runs.
    void OnKeyRelease(PanelKey key);

    // The home level: the text screen the display cycle stands on, else status page m_nHomePage
    // (0..13; any other number leaves the LCD blank). Leaves the level at 1.
    void DrawLcdHomeScreen();
    // The two pages of the RTC SET item: the clock and the summer-time rule, over cells 0..181.
    void DrawLcdRtcSetPage();
    void DrawLcdSummerTimePage();
    // The weekday names of the LCD language: the two-letter form into cells a and b; the long form
    // into a, b and, where it has four characters, b + 1 and b + 2. A weekday outside 0..6 or a language
    // outside 1..10 writes nothing.
    void PutLcdWeekdayName(int nWeekday, int a, int b);
    void PutLcdWeekdayLongName(int nWeekday, int a, int b);
    // The weekday a two-letter form in cells a and b names, 0 for a pair the language does not know.
    // An English "S" that is not Sunday is Saturday, and its second cell is made "A".
    int LcdWeekdayFromGlyphs(int a, int b);

    // OK: opens the item under the main list's cursor, checks the unlock digits, commits what the keys
    // changed, and, with a relay connected, reads its settings before the SET and ANALOG SET pages.
    void OnPanelOk();

    // The screens still to come. Each leaves the LCD as it is until its screen joins.
    void DrawLcdDataRegValues() {}
    void DrawLcdDataRegList() {}
    void DrawLcdBlockPage(char, char, int) {}
    void DrawLcdParamPage(char, char, int) {}
    void DrawLcdPiArPage(int = 22) {}
    void DrawLcdPasswordPage() {}
    void DrawLcdSetValues() {}
    void DrawLcdAnalogPage() {}
    void DrawLcdLanguageList() {}
    void DrawLcdLineStatus() {}
    void DrawLcdDeleteLineQuestion() {}
    void DrawLcdClearBlockQuestion() {}
    // Text screen n (1..31) on lines 0..3 with its fields' values; while a field is edited the LCD is
    // not cleared first and the edited line keeps its values. Without a number, the shown screen.
    void DrawTextMessage(int n);
    void DrawTextMessage() { DrawTextMessage(m_state.m_nTextScreen); }
    // The next screen whose H block is on from n (nDirection 1) or the previous one (else); past the
    // last the home pages follow, before the first the main home page. With no screen on, the first
    // screen from n whose H block is used.
    void StepTextMessage(int n, int nDirection);
    // Counts the H blocks that are on into the active-screen counts; the highest of them becomes
    // m_nTextScreen, which is also returned (0 for none).
    int CountActiveTextScreens();
    // A scan's follow of the text screens on the home level: the shown screen stays while the set of
    // screens that are on keeps its count, else the highest one shows, or the home screen.
    void FollowTextScreens();
    void DrawLcdInitialPage() {}
    // The openers and commits OK calls that are still to come; each does nothing until it joins.
    void OpenLcdFunBlockPage() {}
    void OpenLcdParamPage() {}
    void OpenLcdClearProgPage() {}
    void LcdMenuWrite() {}
    void LcdMenuRead() {}
    void CommitLcdLadder() {}
    void CommitLcdBlockPage() {}
    void CommitLcdParamPage() {}
    void ApplyLcdRunStop() {}
    void ApplyLcdDataRegister() {}
    void ApplyLcdClearProgram() {}
    void ApplyLcdSetPage() {}
    void ApplyLcdLanguage() {}
    void ApplyLcdRtcSet() {}
    void ApplyLcdSummerTime() {}
    void ApplyLcdAnalogSet() {}
    void ApplyLcdPassword() {}
    void ApplyLcdInitial() {}
    void CommitScreenField() {}

    // The main list of the current run state in the program's LCD language: lines 0..13 of the
    // buffer, then a repaint. The cursor, the window and the menu state stay.
    void DrawLcdMainMenu();
    // The words, each written from column 1 of a line (the LADDER word from cell + 1) or from the
    // column given; only the word's own cells change.
    void DrawLcdLadderItem(int nCell);
    void DrawLcdFunBlockItem(int nLine);
    void DrawLcdParameterItem(int nLine);
    void DrawLcdDataRegisterItem(int nLine);
    void DrawLcdClearProgItem(int nLine, int nColumn);
    void DrawLcdWriteItem(int nLine);
    void DrawLcdReadItem(int nLine);
    void DrawLcdSetItem(int nLine);
    void DrawLcdRtcSetItem(int nLine);
    void DrawLcdAnalogSetItem(int nLine);
    void DrawLcdPasswordItem(int nLine, int nColumn);
    void DrawLcdLanguageItem(int nLine);
    void DrawLcdInitialItem(int nLine);
    void DrawLcdYesLine();
    void DrawLcdNoLine();
    // The question whether to change the run state: lines 0..8 and the cursor mark.
    void DrawLcdRunStopPage();

    // The program's 300 lines as the relay lists them, over the whole buffer.
    void DrawLcdLadder();
    // Mode 0 opens the listing with its status line on top until TIMER_LCD_RESTORE; mode 2 only draws it.
    void OpenLcdLadder(int nMode);
    // SEL on a connection cell of the listing: toggles the vertical link that ends at the cursor, on the
    // LCD only (page 1 then holds the edit).
    void ToggleLcdLink();
    // The wires and links of the listing in their energised or plain pictures, from the power flow.
    void ShowEnergisedLines();

    // ESC: back out of an edit, a page, an item, the menu. DEL: delete the element or link under the
    // listing's cursor; held, ask to delete the line or clear the block.
    void OnPanelEsc();
    void OnPanelDel();

    // The cursor cell's glyph, from the buffer or back into it; a cursor outside the buffer is left.
    void ReloadCursorGlyph();
    void RestoreCursorGlyph();

private:
    void RefreshLiveWindow(int& nWindow);
    void MarkCursor(int nWindow, LcdPaintPlan& plan);
    void SetCell(int nCell, LcdGlyph nGlyph);
    void WriteWord(LcdWord word, int nCell);
    void ShowMainListAt(int nLine);
    void ShowMainList();
    void GoHome();
    void ShowWindowBlockPage(bool bSaved);
    int WindowBase() const;
    void OnHomeLevelEsc();
    bool OnMenuEsc();
    void DeleteAtCursor();
    void PutText(int nCell, std::string_view text);
    void PutStateDigits(int nCell, std::string_view digits, const int32_t* pStates);
    void PutTwoDigits(int nCell, int nValue);
    void DrawHomeBlockPage(int nPage);
    void DrawHomeAnalogPage(int nPage);
    SimClockTime ShownClock();
    void ShowLockNotice(int nCells, int nLine);
    void OpenMainListItem();
    void CommitItem();
    void ReadSetPageValues();
    bool ReadAnalogSetValues();

    LcdPanelState& m_state;
    ProgramData& m_program;
    ElemState& m_elemState;
    CPanelHooks& m_hooks;
};

// The top-left corner of window cell i (row i / 16, column i % 16) of an LCD whose first cell is at
// (x0, y0): cells stand 8 pixels apart in a row and 21 pixels apart in a column.
constexpr int LCD_CELL_PITCH_X = 8;
constexpr int LCD_CELL_PITCH_Y = 21;
constexpr int LCD_LAYOUT_CELLS = 112;  // seven rows: the window and three below it
struct LcdCellPoint {
    int x, y;
};
constexpr LcdCellPoint LcdCellOrigin(int x0, int y0, int i) {
    return {x0 + LCD_CELL_PITCH_X * (i % LCD_LINE_CELLS), y0 + LCD_CELL_PITCH_Y * (i / LCD_LINE_CELLS)};
}
