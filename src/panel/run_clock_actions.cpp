// Front-panel keypad: what OK does on the RUN/STOP and CLEAR PROG. questions and on the two pages of
// RTC SET: start or stop, clear the whole program, set the relay's clock and its summer-time rule.
#include <algorithm>
#include <iterator>
#include <memory>

#include "link/comm_protocol.h"
#include "link/command_table.h"
#include "model/rtc_page_model.h"
#include "model/screen_fields.h"
#include "panel/keys/key_rules.h"
#include "panel/lcd_menu_state.h"
#include "panel/menu_actions.h"
#include "panel/pages/lcd_pages.h"
#include "sim/sim_engine.h"

namespace {

using namespace panel;

constexpr int YES_LINE_CURSOR = 32;
constexpr int RUN_STOP_LINE = 3;
constexpr int RTC_YEAR_CELL = 20;  // the clock page's two year digits
constexpr int SUMMER_RULE_CELL = 16;
constexpr int SUMMER_USER_RULE = 3;
// The cells of the user rule's two-digit values, in the order the rule keeps them: summer month and
// day, the switch hour, winter month and day.
constexpr int SUMMER_VALUE_CELLS[5] = {41, 46, 30, 57, 62};

bool OnYesLine(const LcdPanelState& s) {
    return s.m_nLcdCursor == YES_LINE_CURSOR;
}

// Every line blank with no wire or link left, every block at its default, no password; the run cells
// follow the empty lines, so nothing stays lit from the program that was.
void ClearWholeProgram(PanelContext& ctx) {
    ProgramData& p = ctx.m_program;
    BlankLadderLines(p.m_lines, p.m_links);
    ctx.m_hooks.ClearEditorMarks();
    ResetRunCells(p, p.m_runState);
    p.InitBlockTables();
    p.m_nProgramPassword = 0;
    ctx.m_hooks.SetModified();
}

// The relay's program goes too; a relay that does not answer was told of by the exchange, and the
// program here stays cleared.
void ClearRelayProgram(PanelContext& ctx) {
    uint8_t request[16] = {};
    const int nLength = CCommProtocol::BuildClear(request);
    if (nLength > 0)
        ctx.m_hooks.Transact(std::span<const uint8_t>(request, size_t(nLength)), CMD_CL);
}

int TwoDigits(const int* v, int nCell) {
    return 10 * v[nCell] + v[nCell + 1];
}

// The value entry ends on line 4 of the page, the cursor keeping what that cell shows.
void EndClockEntry(PanelContext& ctx) {
    ctx.m_state.m_nLcdPage = LCD_PAGE_IDLE;
    ctx.m_state.m_nLcdCursor = LCD_RTC_SET_CURSOR;
    ReloadCursorGlyph(ctx);
}

}  // namespace

namespace panel {

// The run and stop commands set the run state, so the main list drawn after them is already the
// list of the new state.
void ApplyLcdRunStop(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (OnYesLine(s)) {
        if (s.m_bLcdRun)
            ctx.m_hooks.Stop();
        else
            ctx.m_hooks.Run();
    }
    ShowMainListAt(ctx, RUN_STOP_LINE);
}

// The display rows and their comments stay: only the program is cleared.
void ApplyLcdClearProgram(PanelContext& ctx) {
    const bool bCleared = OnYesLine(ctx.m_state);
    const int nPasswordBefore = ctx.m_program.m_nProgramPassword;
    std::unique_ptr<BlockParamTables> pBefore;
    if (bCleared) {
        pBefore = std::make_unique<BlockParamTables>(ctx.m_program.m_blockTables);
        ClearWholeProgram(ctx);
        if (ctx.m_hooks.Online())
            ClearRelayProgram(ctx);
    }
    ShowMainListAt(ctx, ctx.m_state.m_nLcdItem - 1);
    ctx.m_program.UpdateOperandUsage();
    RemoveStaleScreenFields(ctx.m_program);
    // The step holds the emptied program with the screen fields it no longer names, and the store as
    // it stood before, so one Undo brings back the whole program as it was.
    if (pBefore)
        ctx.m_hooks.SaveWholeStoreUndoState(*pBefore, nPasswordBefore);
}

// Without a relay there is no clock to set: the entry stays open until ESC. The seconds run on.
void ApplyLcdRtcSet(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!ctx.m_hooks.Online() || !EnteringValues(s))
        return;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    SimClockTime clock = ctx.m_hooks.DeviceClock();
    clock.nWeekday = s.m_rtcEdit[0];
    clock.nHour = s.m_rtcEdit[1];
    clock.nMinute = s.m_rtcEdit[2];
    clock.nYear = TwoDigits(s.m_lcdCellValue, RTC_YEAR_CELL);
    clock.nMonth = s.m_rtcEdit[3];
    s.m_rtcEdit[4] = ClampRtcDay(clock.nYear, clock.nMonth, s.m_rtcEdit[4]);
    clock.nDay = s.m_rtcEdit[4];
    ctx.m_hooks.SetDeviceClock(clock);
    DrawLcdRtcSetPage(ctx);
    EndClockEntry(ctx);
    ctx.m_hooks.WriteDeviceClock();
}

int ClampRtcDay(int nYear, int nMonth, int nDay) {
    if (nDay < 1)
        return nDay;
    return std::min(nDay, RtcMonthDays(nMonth, nYear));
}

// The rule goes to the relay with its clock, so the clock is read just before: the write would
// otherwise set the relay back to the time last read. A failed read sends nothing; the rule is kept
// here all the same. The preset rules keep the user rule's dates as they were.
void ApplyLcdSummerTime(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!EnteringValues(s))
        return;
    const int* v = s.m_lcdCellValue;
    SummerTimeSettings summer = ctx.m_hooks.SummerTime();
    const int nMode = v[SUMMER_RULE_CELL];
    if (nMode == SUMMER_USER_RULE)
        for (int i = 0; i < int(std::size(SUMMER_VALUE_CELLS)); ++i)
            summer.rule[i] = TwoDigits(v, SUMMER_VALUE_CELLS[i]);
    ctx.m_hooks.SetSummerTime(nMode, summer.rule);
    if (ctx.m_hooks.Online() && ctx.m_hooks.ReadDeviceClock())
        ctx.m_hooks.WriteDeviceClock();
    DrawLcdSummerTimePage(ctx);
    EndClockEntry(ctx);
}

}  // namespace panel
