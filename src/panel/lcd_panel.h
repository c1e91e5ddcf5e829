// Front-panel display: the simulated relay's LCD and menus without a window, as one facade. The panel
// owns no window and no picture: its keys are route tables (keys/), its screens free functions
// (pages/), both over one PanelContext, and it reaches the rest of the system through the hooks. The
// view implements the hooks and forwards its painter, timers and keys here; the panel runner does the
// same with a clock it drives. The system's names of the screens and keys are kept here as one-line
// calls.
#pragma once

#include "panel/hold_rules.h"
#include "panel/keys/key_rules.h"
#include "panel/lcd_cell_geometry.h"
#include "panel/menu_actions.h"
#include "panel/pages/lcd_pages.h"
#include "panel/panel_context.h"
#include "panel/panel_hooks.h"
#include "panel/value_steps.h"

// What a paint shows: the first buffer cell of its four lines, and the window cell that gets the
// cursor underline now (-1 for none).
struct LcdPaintPlan {
    int nWindow = 0;
    int nUnderlineCell = -1;
};

class CLcdPanel {
public:
    CLcdPanel(LcdPanelState& state, ProgramData& program, ElemState& elemState, CPanelHooks& hooks)
        : m_ctx{state, program, elemState, hooks} {}

    // The painter's steps before and after the cells are drawn, for the current blink phase: the
    // window of the menu state with the live screens refreshed, then the cursor marks written into the
    // buffer (they show on the next paint) and the underline cell of this one.
    LcdPaintPlan PrepareLcdPaint();

    // The timers of the LCD; false for an id that is not one of them.
    bool OnLcdTimer(int nId);

    // The panel's part of starting and stopping the simulation or monitoring: the RUN list, an item the
    // run state does not keep closed to the main list, the text screens' state reset; in the panel mode
    // a start leaves an open element edit, puts the cursor glyph back and redraws the home screen.
    void OnRunStateChanged(bool bRunning, bool bPanelMode);
    // Monitoring started: in the panel display the main list is drawn from its top, whatever the level.
    void OnMonitoringStarted(bool bPanelMode);

    // The key handler of a released key.
    void OnKey(PanelKey key);
    // A key released by the numeric keypad, or the handler part of a mouse release: while the lock
    // notice is on the LCD the release only ends it, otherwise the key's handler runs.
    void OnKeyRelease(PanelKey key);
    // A mouse press and release on the picture, key nKey under the pointer (-1 for none); bPlainClick
    // is the left button alone. The release is false when Ctrl holds the keypad inputs: it ends there,
    // and the switches and knobs under the pointer are left alone.
    void OnKeyPress(int nKey, bool bPlainClick) { panel::OnKeyPress(m_ctx, nKey, bPlainClick); }
    bool OnMouseRelease(int nKey);
    // The right button: the long-press mode.
    void OnHold() { panel::ToggleKeyHold(m_ctx); }
    void OnCtrlDown() { panel::OnCtrlDown(m_ctx); }
    void OnCtrlUp() { panel::OnCtrlUp(m_ctx); }

    // ---- pages -------------------------------------------------------------------------------------
    void DrawLcdHomeScreen() { panel::DrawLcdHomeScreen(m_ctx); }
    void DrawLcdRtcSetPage() { panel::DrawLcdRtcSetPage(m_ctx); }
    void DrawLcdSummerTimePage() { panel::DrawLcdSummerTimePage(m_ctx); }
    void PutLcdWeekdayName(int nWeekday, int a, int b) { panel::PutLcdWeekdayName(m_ctx, nWeekday, a, b); }
    void PutLcdWeekdayLongName(int nWeekday, int a, int b) {
        panel::PutLcdWeekdayLongName(m_ctx, nWeekday, a, b);
    }
    int LcdWeekdayFromGlyphs(int a, int b) { return panel::LcdWeekdayFromGlyphs(m_ctx, a, b); }
    void DrawLcdMainMenu() { panel::DrawLcdMainMenu(m_ctx); }
    void DrawLcdLadderItem(int nCell) { panel::DrawLcdLadderItem(m_ctx, nCell); }
    void DrawLcdFunBlockItem(int nLine) { panel::DrawLcdFunBlockItem(m_ctx, nLine); }
    void DrawLcdParameterItem(int nLine) { panel::DrawLcdParameterItem(m_ctx, nLine); }
    void DrawLcdDataRegisterItem(int nLine) { panel::DrawLcdDataRegisterItem(m_ctx, nLine); }
    void DrawLcdClearProgItem(int nLine, int nColumn) { panel::DrawLcdClearProgItem(m_ctx, nLine, nColumn); }
    void DrawLcdWriteItem(int nLine) { panel::DrawLcdWriteItem(m_ctx, nLine); }
    void DrawLcdReadItem(int nLine) { panel::DrawLcdReadItem(m_ctx, nLine); }
    void DrawLcdSetItem(int nLine) { panel::DrawLcdSetItem(m_ctx, nLine); }
    void DrawLcdRtcSetItem(int nLine) { panel::DrawLcdRtcSetItem(m_ctx, nLine); }
    void DrawLcdAnalogSetItem(int nLine) { panel::DrawLcdAnalogSetItem(m_ctx, nLine); }
    void DrawLcdPasswordItem(int nLine, int nColumn) { panel::DrawLcdPasswordItem(m_ctx, nLine, nColumn); }
    void DrawLcdLanguageItem(int nLine) { panel::DrawLcdLanguageItem(m_ctx, nLine); }
    void DrawLcdInitialItem(int nLine) { panel::DrawLcdInitialItem(m_ctx, nLine); }
    void DrawLcdYesLine() { panel::DrawLcdYesLine(m_ctx); }
    void DrawLcdNoLine() { panel::DrawLcdNoLine(m_ctx); }
    void DrawLcdRunStopPage() { panel::DrawLcdRunStopPage(m_ctx); }
    void DrawLcdLadder() { panel::DrawLcdLadder(m_ctx); }
    void OpenLcdLadder(int nMode) { panel::OpenLcdLadder(m_ctx, nMode); }
    void ToggleLcdLink() { panel::ToggleLcdLink(m_ctx); }
    void ShowEnergisedLines() { panel::ShowEnergisedLines(m_ctx); }
    void DrawTextMessage(int n) { panel::DrawTextMessage(m_ctx, n); }
    void DrawTextMessage() { panel::DrawTextMessage(m_ctx); }
    void StepTextMessage(int n, int nDirection) { panel::StepTextMessage(m_ctx, n, nDirection); }
    int CountActiveTextScreens() { return panel::CountActiveTextScreens(m_ctx); }
    void FollowTextScreens() { panel::FollowTextScreens(m_ctx); }
    void DrawLcdPasswordPage() { panel::DrawLcdPasswordPage(m_ctx); }
    static LcdGlyph HexDigitGlyph(int nValue) { return panel::HexDigitGlyph(nValue); }
    void DrawLcdSetPage() { panel::DrawLcdSetPage(m_ctx); }
    void DrawLcdAnalogTexts() { panel::DrawLcdAnalogTexts(m_ctx); }
    void DrawLcdSetValues() { panel::DrawLcdSetValues(m_ctx); }
    void DrawLcdAnalogPage() { panel::DrawLcdAnalogPage(m_ctx); }
    void DrawLcdLanguageList() { panel::DrawLcdLanguageList(m_ctx); }
    void DrawLcdInitialPage() { panel::DrawLcdInitialPage(m_ctx); }
    void DrawLcdBlockPage(char cPrefix, char cLetter, int nNumber) {
        panel::DrawLcdBlockPage(m_ctx, cPrefix, cLetter, nNumber);
    }
    void DrawLcdParamPage(char cPrefix, char cLetter, int nNumber) {
        panel::DrawLcdParamPage(m_ctx, cPrefix, cLetter, nNumber);
    }
    void DrawLcdPiArPage(int nKind) { panel::DrawLcdPiArPage(m_ctx, nKind); }
    void RedrawLcdBlockMode(char cKind, int nMode) { panel::RedrawLcdBlockMode(m_ctx, cKind, nMode); }
    void SetBlockDefaults(char cKind, int nMode, int nIndex) {
        panel::SetBlockDefaults(m_ctx, cKind, nMode, nIndex);
    }
    void DrawLcdDataRegList() { panel::DrawLcdDataRegList(m_ctx); }
    void DrawLcdDataRegValues() { panel::DrawLcdDataRegValues(m_ctx); }
    void OpenLcdFunBlockPage() { panel::OpenLcdFunBlockPage(m_ctx); }
    void OpenLcdParamPage() { panel::OpenLcdParamPage(m_ctx); }

    // ---- value steps -------------------------------------------------------------------------------
    void DrawLcdLineStatus() { panel::DrawLcdLineStatus(m_ctx); }
    // An undo or redo step replaced the program: an open block page of FUN.BLOCK, LADDER or PARAMETER
    // shows its block's record again on its field selection, as a stop draws it, and the listing its
    // lines.
    void OnProgramReplaced();
    void DrawLcdDeleteLinePage() { panel::DrawLcdDeleteLinePage(m_ctx); }
    void DrawLcdClearBlockPage() { panel::DrawLcdClearBlockPage(m_ctx); }
    // The steppers of the value under the cursor, the operand reader and the cursor correction.
    void StepLcdElementNumber(bool bUp) { panel::StepLcdElementNumber(m_ctx, bUp); }
    void StepLcdOperandNumber(bool bUp) { panel::StepLcdOperandNumber(m_ctx, bUp); }
    int LcdOperandAt(int nFirst, int nWidth) { return panel::LcdOperandAt(m_ctx, nFirst, nWidth); }
    void StepLcdElementLetter(bool bUp) { panel::StepLcdElementLetter(m_ctx, bUp); }
    LcdGlyph StepSignedDigit(std::span<LcdGlyph, 6> field, int nPosition, bool bUp, bool bSigned) {
        return panel::StepSignedDigit(m_ctx, field, nPosition, bUp, bSigned);
    }
    void SkipLcdFixedGlyph() { panel::SkipLcdFixedGlyph(m_ctx); }
    void StepScreenOutputDigit(bool bUp) { panel::StepScreenOutputDigit(m_ctx, bUp); }

    // ---- keys --------------------------------------------------------------------------------------
    void OnPanelEsc() { panel::OnPanelEsc(m_ctx); }
    void OnPanelDel() { panel::OnPanelDel(m_ctx); }
    void OnPanelOk() { panel::OnPanelOk(m_ctx); }
    void OnPanelUp() { panel::OnPanelUp(m_ctx); }
    void OnPanelDown() { panel::OnPanelDown(m_ctx); }
    void OnPanelSel() { panel::OnPanelSel(m_ctx); }
    void OnPanelLeft() { panel::OnPanelLeft(m_ctx); }
    void OnPanelRight() { panel::OnPanelRight(m_ctx); }
    void CommitLcdLadder() { panel::CommitLcdLadder(m_ctx); }
    void CommitLcdBlockPage() { panel::CommitLcdBlockPage(m_ctx); }
    void CommitLcdParamPage() { panel::CommitLcdParamPage(m_ctx); }
    void CommitScreenField() { panel::CommitScreenField(m_ctx); }

    // ---- menu actions ------------------------------------------------------------------------------
    void OpenLcdClearProgPage() { panel::OpenLcdClearProgPage(m_ctx); }
    void LcdMenuWrite() { panel::LcdMenuWrite(m_ctx); }
    void LcdMenuRead() { panel::LcdMenuRead(m_ctx); }
    void ApplyLcdSetPage() { panel::ApplyLcdSetPage(m_ctx); }
    void ApplyLcdLanguage() { panel::ApplyLcdLanguage(m_ctx); }
    void ApplyLcdAnalogSet() { panel::ApplyLcdAnalogSet(m_ctx); }
    void ApplyLcdPassword() { panel::ApplyLcdPassword(m_ctx); }
    void ApplyLcdDataRegister() { panel::ApplyLcdDataRegister(m_ctx); }
    void ApplyLcdInitial() { panel::ApplyLcdInitial(m_ctx); }
    void ApplyLcdRunStop() { panel::ApplyLcdRunStop(m_ctx); }
    void ApplyLcdClearProgram() { panel::ApplyLcdClearProgram(m_ctx); }
    void ApplyLcdRtcSet() { panel::ApplyLcdRtcSet(m_ctx); }
    void ApplyLcdSummerTime() { panel::ApplyLcdSummerTime(m_ctx); }
    static int ClampRtcDay(int nYear, int nMonth, int nDay) {
        return panel::ClampRtcDay(nYear, nMonth, nDay);
    }

    // ---- cells -------------------------------------------------------------------------------------
    void ReloadCursorGlyph() { panel::ReloadCursorGlyph(m_ctx); }
    void RestoreCursorGlyph() { panel::RestoreCursorGlyph(m_ctx); }

private:
    void RefreshLiveWindow(int& nWindow);
    void MarkCursor(int nWindow, LcdPaintPlan& plan);

    PanelContext m_ctx;
};
