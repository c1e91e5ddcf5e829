// Front-panel keypad: the long-press mode, the keypad inputs of the arrows and Ctrl, and SEL's press
// on the home screen.
#include "panel/hold_rules.h"

#include <algorithm>
#include <iterator>

#include "link/view_timer_ids.h"
#include "model/program_store.h"
#include "panel/keys/key_rules.h"
#include "panel/lcd_menu_state.h"
#include "panel/pages/lcd_pages.h"

namespace {

using namespace panel;

// The keypad input of each key, Z01 = 0: Up Z01, Left Z02, Down Z03, Right Z04.
constexpr int ARROW_INPUTS[] = {-1, -1, -1, -1, 0, 2, 1, 3};
static_assert(std::size(ARROW_INPUTS) == size_t(PanelKey::Right) + 1);

// The text-screen request of a SEL press waits this long, so that a release in between cancels it;
// while monitoring the poll is stopped for it and the wait is shorter.
constexpr int TEXT_SCREEN_DELAY_MS = 25;
constexpr int TEXT_SCREEN_DELAY_MONITORING_MS = 20;

int ArrowInput(int nKey) {
    return nKey >= 0 && nKey < int(std::size(ARROW_INPUTS)) ? ARROW_INPUTS[nKey] : -1;
}

// The items of the menu where the right button holds a key while no text screen is up; the DATA
// REGISTER list and the PARAMETER page hold it on one page, whatever is up.
bool HoldsOnItem(const LcdPanelState& s) {
    const MenuItem item = ItemOf(s);
    return item == MenuItem::Ladder || item == MenuItem::FunBlock || OnItemEight(s);
}
bool HoldsOnPage(const LcdPanelState& s) {
    const MenuItem item = ItemOf(s);
    return (item == MenuItem::DataRegister && s.m_nLcdPage == LCD_PAGE_IDLE) ||
           (item == MenuItem::Parameter && s.m_nLcdPage == LCD_PAGE_BLOCK);
}

void RequestTextScreen(PanelContext& ctx) {
    if (ctx.m_hooks.Monitoring()) {
        ctx.m_hooks.KillViewTimer(TIMER_DEVICE_POLL);
        ctx.m_hooks.SetViewTimer(TIMER_LCD_TEXT_SCREEN, TEXT_SCREEN_DELAY_MONITORING_MS);
        ctx.m_state.m_nLcdPage = LCD_PAGE_TEXT_REQUEST;
    } else {
        ctx.m_hooks.SetViewTimer(TIMER_LCD_TEXT_SCREEN, TEXT_SCREEN_DELAY_MS);
    }
}

// SEL's press at home: a plain click with no screen up asks for the first text screen; on a shown
// screen the first press selects the first value field, the next begins its edit (never while
// monitoring, which only selects), and every further press steps the field's operand kind.
void PressSelAtHome(PanelContext& ctx, bool bPlainClick) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bScreenFieldEdit) {
        CycleScreenFieldKind(ctx);
        return;
    }
    if (s.m_bScreenFieldSel) {
        if (!ctx.m_hooks.Monitoring()) {
            // The marker an M field's edit switches is the one under the cursor as the edit begins:
            // Up and Down may have moved the selection since the first press.
            ReadScreenMarkerState(ctx);
            s.m_bScreenFieldEdit = 1;
            BeginScreenFieldEdit(ctx);
        }
        return;
    }
    if (s.m_nActiveScreens < 1 && !s.m_bScreenView) {
        if (bPlainClick)
            RequestTextScreen(ctx);
        return;
    }
    if (!SelectFirstScreenField(ctx))
        return;
    if (s.m_nActiveScreens >= 1)
        s.m_bScreenView = 1;
}

}  // namespace

namespace panel {

void ToggleKeyHold(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const auto toggle = [&s] { s.m_bKeyHold = s.m_bKeyHold ? 0 : 1; };
    if (AtHome(s)) {
        toggle();
        return;
    }
    if (!s.m_bScreenView && HoldsOnItem(s)) {
        if (LadderItemOpen(s) && s.m_nLcdPage == LCD_PAGE_EDIT)
            OnPanelEsc(ctx);
        toggle();
    }
    // Asked after the ESC key has run, which may have changed the page.
    if (HoldsOnPage(s))
        toggle();
}

bool ZInputsLive(PanelContext& ctx) {
    const LcdPanelState& s = ctx.m_state;
    return s.m_nHomePage == 0 && AtHome(s) && ctx.m_program.m_sysSet[SYSSET_Z_SET] == 1 &&
           !ctx.m_hooks.Monitoring();
}

void OnKeyPress(PanelContext& ctx, int nKey, bool bPlainClick) {
    LcdPanelState& s = ctx.m_state;
    if (const int z = ArrowInput(nKey); z >= 0 && !s.m_bKeyHold && ZInputsLive(ctx))
        ctx.m_elemState.m_z[z] = !ctx.m_elemState.m_z[z];
    if (nKey == int(PanelKey::Sel) && AtHome(s) && !s.m_bPasswordPrompt)
        PressSelAtHome(ctx, bPlainClick);
}

void BeginKeyRelease(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!AtHome(s) || s.m_bScreenView)
        return;
    ctx.m_hooks.KillViewTimer(TIMER_LCD_TEXT_SCREEN);
    if (ctx.m_hooks.Monitoring() && TextScreenRequestPending(s)) {
        ctx.m_hooks.SetViewTimer(TIMER_DEVICE_POLL, ViewTimerPeriodMs(TIMER_DEVICE_POLL));
        s.m_nLcdPage = LCD_PAGE_IDLE;
    }
}

bool EndKeyRelease(PanelContext& ctx, int nKey) {
    LcdPanelState& s = ctx.m_state;
    if (!AtHome(s) || ctx.m_program.m_sysSet[SYSSET_Z_SET] != 1 || ctx.m_hooks.Monitoring())
        return true;
    if (s.m_bCtrlDown)
        return false;
    if (const int z = ArrowInput(nKey); z >= 0)
        ctx.m_elemState.m_z[z] = 0;
    return true;
}

void OnCtrlDown(PanelContext& ctx) {
    const bool bZOff = std::all_of(std::begin(ctx.m_elemState.m_z), std::end(ctx.m_elemState.m_z),
                                   [](int32_t n) { return n == 0; });
    if (ZInputsLive(ctx) && bZOff)
        ctx.m_state.m_bCtrlDown = 1;
}

void OnCtrlUp(PanelContext& ctx) {
    if (!ZInputsLive(ctx))
        return;
    if (ctx.m_state.m_bCtrlDown)
        std::fill(std::begin(ctx.m_elemState.m_z), std::end(ctx.m_elemState.m_z), 0);
    ctx.m_state.m_bCtrlDown = 0;
}

}  // namespace panel
