// Simulation: the view's side of the scan and of the block timers: the engine's steps with the
// text-screen follow of the LCD, the panels, the input-event rules and the repaint around them.
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "model/sim_clock.h"
#include "panel/lcd_menu_state.h"
#include "res/dialog_ids.h"
#include "sim/sim_event_rules.h"
#include "sim/sim_input_states.h"
#include "sim/ui/analog_sim_dlg.h"
#include "sim/ui/input_switch_panel_dlg.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/sim_panels.h"

// ---- the ticks ------------------------------------------------------------------------------------

void CRH5LADDERView::UpdateCellStates(int) {
    m_sim.UpdateCellStates();
    InvalidateView();
}

void CRH5LADDERView::SimScanTick() {
    // The LCD follows the text screens that the H coils switch on.
    if (m_nDisplayMode == 1 && AtHome(*this) && !m_bPasswordPrompt) {
        m_lcdPanel.FollowTextScreens();
        InvalidateView();
    }

    int32_t outputsBefore[ELEM_OUTPUT_RUN];
    m_sim.RunScan(outputsBefore);

    if (PanelHasWindow(m_pInputPanel))
        m_pInputPanel->UpdateSwitchTexts();
    if (m_pIOPanel)
        m_pIOPanel->UpdateFromView(this);
    if (m_nDisplayMode == 1 && ShowsLadderListing(*this))
        ShowEnergisedLines();
    if (!m_simEvents.empty())
        CheckSimEventRules(outputsBefore);
    InvalidateView(true);
}

void CRH5LADDERView::SimTimersTick() {
    m_sim.AdvanceTimers();
    InvalidateView();
}

void CRH5LADDERView::SimCounterClockTick() {
    m_sim.AdvanceCounterClock();
    InvalidateView();
}

void CRH5LADDERView::SimPwmClockTick() {
    m_sim.AdvancePwmClock();
    InvalidateView();
}

// ---- the input-event rules -------------------------------------------------------------------------

void CRH5LADDERView::CheckSimEventRules(const int32_t (&outputsBefore)[ELEM_OUTPUT_RUN]) {
    ::CheckSimEventRules(m_simEvents, outputsBefore, m_elemState, m_ruleTimers);
}

void CRH5LADDERView::FireSimEventRule(int n) {
    const SimRuleWrite write =
        ::FireSimEventRule(m_simEvents, n, ProgramModelCode(), m_elemState, m_fAnalogIn, m_ruleTimers);
    // The panel's preset shows the value and runs its hysteresis, which writes level and value back,
    // so input, analog value and panel agree.
    if (write.nAnalogChannel >= 0 && PanelHasWindow(m_pAnalogPanel)) {
        m_pAnalogPanel->m_nLevel[write.nAnalogChannel] = write.nValue;
        m_pAnalogPanel->OnPreset(res::IDC_ANALOG_PRESET_ON + 2 * write.nAnalogChannel +
                                 (write.nValue ? 0 : 1));
    }
}
