// Simulation: the view as the engine's host and as the timers of the input-event rules.
#include "sim/ui/view_sim_hooks.h"

#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "sim/sim_input_states.h"
#include "sim/ui/input_switch_panel_dlg.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/sim_panels.h"

void CViewSimHooks::StartClockTimer(SimClock clock) {
    if (clock == SimClock::Counter)
        m_view.SetViewTimer(TIMER_SIM_COUNTER_CLOCK, SIM_COUNTER_CLOCK_MS);
    else
        m_view.SetViewTimer(TIMER_SIM_PWM_CLOCK, SIM_PWM_CLOCK_MS);
}

void CViewSimHooks::StopClockTimer(SimClock clock) {
    m_view.KillViewTimer(clock == SimClock::Counter ? TIMER_SIM_COUNTER_CLOCK : TIMER_SIM_PWM_CLOCK);
}

bool CViewSimHooks::DeviceOnline() {
    return m_view.m_bOnline != 0;
}

SimClockTime CViewSimHooks::DeviceClock() {
    return LinkClockTime();
}

int CViewSimHooks::StationNo() {
    const CRH5LADDERDoc* pDoc = m_view.GetProgramDoc();
    return pDoc ? pDoc->m_nStationNo : ProgramIdentity().m_nStationNo;
}

CSimInputStates* CViewSimHooks::LinkTable() {
    return m_view.m_pSimInputs;
}

void CViewSimHooks::OnLinkInputsReceived() {
    if (m_view.m_pIOPanel)
        m_view.m_pIOPanel->UpdateFromView(&m_view);
}

// The link blocks moved values between the program and the link table: the switches show them.
void CViewSimHooks::OnLinkWordsChanged() {
    if (PanelHasWindow(m_view.m_pInputPanel))
        m_view.m_pInputPanel->UpdateSwitchTexts();
}

void CViewRuleTimers::SetRuleTimer(int nIndex, int nDelayMs) {
    m_view.SetViewTimer(TIMER_SIM_RULE_BASE + nIndex, nDelayMs);
}

void CViewRuleTimers::KillRuleTimer(int nIndex) {
    m_view.KillViewTimer(TIMER_SIM_RULE_BASE + nIndex);
}
