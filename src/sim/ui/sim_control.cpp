// Simulation: starting, pausing and stopping the simulation of the program on the PC, with the
// checks before a start, the run state and the LCD at either end, and the floating panels that close
// at a stop and come back at the next start.
#include <wx/msgdlg.h>

#include "core/main_frame.h"
#include "core/rh5ladder_view.h"
#include "core/two_value_dlg.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "sim/ui/analog_sim_dlg.h"
#include "sim/ui/analog_sim_ext_dlg.h"
#include "sim/ui/analog_value_dlg.h"
#include "sim/ui/input_switch_panel_dlg.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/sim_event_dlg.h"
#include "sim/ui/sim_panels.h"

namespace {

// Period in milliseconds of both the scan timer and the timers' time, set at a start and again
// when a pause ends: 400 gives 2.5 ticks a second. Using one constant for both keeps the two in
// step.
constexpr int SIM_SCAN_MS = 400;

}  // namespace

// Ties each row's command id to a handler and to the method that enables and checks its menu
// entry. The lambdas capture the row by value, so they do not depend on the loop variable once the
// loop has ended.
void CRH5LADDERView::BindSimCommands() {
    struct Command {
        int nId;
        void (CRH5LADDERView::*pHandler)();
        void (CRH5LADDERView::*pUpdate)(wxUpdateUIEvent&);
    };
    static constexpr Command COMMANDS[] = {
        {res::ID_SIMULATION, &CRH5LADDERView::OnSimulation, &CRH5LADDERView::OnUpdateSimulation},
        {res::ID_PAUSE_SIMULATION, &CRH5LADDERView::OnPauseSimulation,
         &CRH5LADDERView::OnUpdatePauseSimulation},
        {res::ID_STOP_SIMULATION, &CRH5LADDERView::OnStopSimulation, &CRH5LADDERView::OnUpdateStopSimulation},
        {res::ID_IO_PANEL, &CRH5LADDERView::OnIoPanel, &CRH5LADDERView::OnUpdateIoPanel},
        {res::ID_STATUS_PANEL, &CRH5LADDERView::OnStatusPanel, &CRH5LADDERView::OnUpdateStatusPanel},
        {res::ID_VALUE_PANEL, &CRH5LADDERView::OnValuePanel, &CRH5LADDERView::OnUpdateValuePanel},
        {res::ID_ANALOG_INPUT_PANEL, &CRH5LADDERView::OnAnalogInputPanel,
         &CRH5LADDERView::OnUpdateAnalogInputPanel},
        {res::ID_ANALOG_INPUT_PANEL_EXT, &CRH5LADDERView::OnAnalogInputPanelExt,
         &CRH5LADDERView::OnUpdateAnalogInputPanelExt},
        {res::ID_ANALOG_VALUE_PANEL, &CRH5LADDERView::OnAnalogValuePanel,
         &CRH5LADDERView::OnUpdateAnalogValuePanel},
    };
    for (const Command& cmd : COMMANDS) {
        Bind(
            wxEVT_MENU, [this, cmd](wxCommandEvent&) { (this->*cmd.pHandler)(); }, cmd.nId);
        Bind(
            wxEVT_UPDATE_UI, [this, cmd](wxUpdateUIEvent& event) { (this->*cmd.pUpdate)(event); }, cmd.nId);
    }
    // The rules may be edited while simulating; the scan goes on with the old list until OK.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnSimEventRules(*this); }, res::ID_SIM_EVENT_RULES);
}

void CRH5LADDERView::OnUpdateSimulation(wxUpdateUIEvent& event) {
    // The command stays enabled while simulating because it is a toggle: the same entry that
    // starts the run also stops it.
    event.Enable(!m_bMonitoring && !m_bUploading && !m_bDownloading);
    event.Check(m_bSimulating != 0);
}

void CRH5LADDERView::OnUpdatePauseSimulation(wxUpdateUIEvent& event) {
    event.Enable(m_bSimulating != 0);
    event.Check(m_bSimPaused != 0);
}

void CRH5LADDERView::OnUpdateStopSimulation(wxUpdateUIEvent& event) {
    event.Enable(m_bSimulating != 0);
}

void CRH5LADDERView::OnStopSimulation() {
    // OnSimulation flips the mode whatever it is, so without this test a stop while nothing runs
    // would start a simulation.
    if (m_bSimulating)
        OnSimulation();
}

// Pausing leaves m_bSimulating set, so a paused run can still be stopped and its panels stay open.
// Resuming sets the two killed timers again with a full period.
void CRH5LADDERView::OnPauseSimulation() {
    if (!m_bSimulating)
        return;
    m_bSimPaused = !m_bSimPaused;
    // The block clocks keep running; only the scan and the timers' time stop.
    if (m_bSimPaused) {
        KillViewTimer(TIMER_SIM_SCAN);
        KillViewTimer(TIMER_SIM_TIMERS);
    } else {
        SetViewTimer(TIMER_SIM_SCAN, SIM_SCAN_MS);
        SetViewTimer(TIMER_SIM_TIMERS, SIM_SCAN_MS);
    }
}

// Starts the simulation when it is off and stops it when it is on. The checks come before anything
// changes, so a program that fails them leaves the mode, the timers and the panels as they were.
void CRH5LADDERView::OnSimulation() {
    if (!m_bSimulating) {
        if (!CheckProgram())
            return;
        if (const std::optional<SimRefFault> fault = m_sim.CheckAllBlockReferences()) {
            wxMessageDialog(
                m_pCanvas ? static_cast<wxWindow*>(m_pCanvas) : nullptr,
                wxString::Format(LoadResString(res::IDS_REFS_TOO_DEEP), fault->strName, fault->nNumber),
                LoadResString(res::IDS_APP_NAME), wxOK | wxICON_EXCLAMATION)
                .ShowModal();
            m_nRefDepth = 0;
            return;
        }
    } else {
        // A panel counts as shown only if its window exists and is visible. The flags must be
        // taken here, before the stop branch below closes the windows, because the next start
        // reads them to decide what to reopen.
        auto shown = [](const wxWindow* p) { return PanelHasWindow(p) && p->IsShown() ? 1 : 0; };
        m_bReopenPanel[0] = shown(m_pAnalogValuePanel);
        m_bReopenPanel[1] = shown(m_pAnalogPanel);
        m_bReopenPanel[2] = shown(m_pAnalogExtPanel);
        m_bReopenPanel[3] = shown(m_pTwoValueDlg);
        // In display mode 1 the start itself hides the I/O panel, so its visibility says nothing
        // about the user's choice then; the flag keeps its earlier value.
        if (m_nDisplayMode == 0)
            m_bReopenPanel[4] = shown(m_pIOPanel);
    }

    // Both ways: the mode flips and the LCD leaves a menu it cannot stay in.
    m_bSimulating = !m_bSimulating;
    // From here on m_bSimulating holds the new mode, so the test below reads true for a start and
    // false for a stop.
    LayoutPanel(1, 0, 0);
    m_lcdPanel.OnRunStateChanged(m_bSimulating != 0, m_nDisplayMode == 1);
    if (m_bSimulating) {
        // The simulation state is cleared before the timers are set, so the first scan begins from
        // the cleared state.
        m_sim.ClearForStart(m_sysSet[SYSSET_M_KEEP] != 0);
        if (CMainFrame* pMain = FindMainFrame())
            pMain->SetStatusPane(2, LoadResString(res::IDS_MODE_RUN));
        SetViewTimer(TIMER_SIM_SCAN, SIM_SCAN_MS);
        SetViewTimer(TIMER_SIM_TIMERS, SIM_SCAN_MS);

        // The object lives to the end of this branch, so its lifetime spans every panel opened
        // below.
        const CPanelsOpenedTogether together(*this);
        if (m_bReopenPanel[4])
            OnIoPanel();
        // Display mode 1 opens the value panel whatever its flag says and hides the I/O panel,
        // even one reopened just above. In other modes the value panel comes back only if it was
        // shown at the last stop.
        if (m_nDisplayMode == 1) {
            if (PanelHasWindow(m_pIOPanel))
                m_pIOPanel->Hide();
            OnValuePanel();
        } else if (m_bReopenPanel[3]) {
            OnValuePanel();
        }
        // The model is asked again at each start, since the flag may date from a run with a model
        // that has analog inputs.
        if (m_bReopenPanel[1] && m_nDisplayMode == 0 && !(ProgramModelCode() & MODEL_NO_ANALOG))
            OnAnalogInputPanel();
        if (m_bReopenPanel[2])
            OnAnalogInputPanelExt();
        if (m_bReopenPanel[0])
            OnAnalogValuePanel();
        // The arrows and Space move the ladder's cursor at once: the ladder, not its frame, takes the keys.
        if (m_pCanvas)
            m_pCanvas->SetFocus();
    } else {
        // A pause leaves the counter and PWM clocks running, so a stop has to kill all four
        // timers, paused or not.
        KillViewTimer(TIMER_SIM_COUNTER_CLOCK);
        // If this stayed 1, the next run would start with its timers going but marked as paused,
        // and the first Pause click would set the timers again instead of killing them.
        m_bSimPaused = 0;
        KillViewTimer(TIMER_SIM_PWM_CLOCK);
        KillViewTimer(TIMER_SIM_SCAN);
        KillViewTimer(TIMER_SIM_TIMERS);

        ClosePanelWindow(m_pAnalogPanel, m_panelPlace[PANEL_SLOT_ANALOG_IN]);
        ClosePanelWindow(m_pInputPanel, m_panelPlace[PANEL_SLOT_INPUT_SWITCH]);
        ClosePanelWindow(m_pIOPanel, m_panelPlace[PANEL_SLOT_IO]);
        ClosePanelWindow(m_pTwoValueDlg, m_panelPlace[PANEL_SLOT_TWO_VALUE]);
        ClosePanelWindow(m_pAnalogExtPanel, m_panelPlace[PANEL_SLOT_ANALOG_IN_EXT]);
        ClosePanelWindow(m_pAnalogValuePanel, m_panelPlace[PANEL_SLOT_AT_VALUE]);

        // Comes after the timers are killed and the panels closed, so no scan tick works on the
        // cleared state.
        m_sim.ClearForStop();

        if (CMainFrame* pMain = FindMainFrame())
            pMain->SetStatusPane(2, LoadResString(res::IDS_MODE_STOP));
    }
    InvalidateView();
}
