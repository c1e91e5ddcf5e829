// Device link: monitoring the running device in the ladder view: on and off, Run, Stop and End
// monitoring, and the poll worker whose cycles bring the relay's states into the view.
#include <memory>
#include <string>

#include "core/main_frame.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "core/text_msg_dlg.h"
#include "core/two_value_dlg.h"
#include "link/monitor_poll.h"
#include "link/monitor_run.h"
#include "link/my_thread.h"
#include "link/ui/device_password_dlg.h"
#include "model/element_kinds.h"
#include "panel/lcd_menu_state.h"
#include "platform/res_archive.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "sim/ui/analog_sim_dlg.h"
#include "sim/ui/analog_sim_ext_dlg.h"
#include "sim/ui/analog_value_dlg.h"
#include "sim/ui/input_switch_panel_dlg.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/sim_panels.h"

namespace {

// Joins the ladder view to the monitoring sequences, which are handed the view as an IMonitorHost.
// OnMonitor and OnEndMonitor pass a CViewMonitorHost to MonitorOn, MonitorOff or EndMonitoring,
// and the host's overrides lead back into the view, StartMonitoring and StopMonitoring among them.
// Those two change m_bMonitoring, which the commands and the poll code test. A poll cycle is one
// thread object: StartPollWorker gives it a copy of the settings, and JoinPollWorker waits for it,
// frees it and applies its replies to m_sim.
constexpr int UPLOAD_DELAY_MS = 200;
constexpr int RUN_AFTER_UPLOAD_MS = 400;
constexpr int MONITOR_START_MS = 1000;
constexpr int MONITOR_BLINK_MS = 700;

// The view as the monitoring start and stop see it.
class CViewMonitorHost : public IMonitorHost {
public:
    explicit CViewMonitorHost(CRH5LADDERView& view) : m_view(view) {}

    void EndSimulation() override {
        // OnSimulation works as a switch, and OnRun calls it to start a simulation. Without this
        // test an idle view would begin simulating here.
        if (m_view.m_bSimulating)
            m_view.OnSimulation();
    }
    bool CheckProgram() override { return m_view.CheckProgram(); }
    int DocumentStation() const override {
        // A view without a document falls back to the global station number.
        const CRH5LADDERDoc* pDoc = m_view.GetProgramDoc();
        return pDoc ? pDoc->m_nStationNo : g_nStationNo;
    }
    float FirmwareVersion() const override { return m_view.m_fFirmwareVersion; }
    void ShowMessage(unsigned nStringId) override {
        m_view.m_dlgMessage.m_strText = LoadResString(nStringId);
        m_view.m_dlgMessage.DoModal(m_view.GetFrame());
    }
    bool Confirm(unsigned nStringId) override {
        CTextMsgDlg dlg;
        dlg.m_strText = LoadResString(nStringId);
        return dlg.DoModal(m_view.GetFrame()) == res::IDC_MSG_OK;
    }
    void PauseLcdBlink() override {
        // StartMonitoring sets this timer again in the same display mode, with the monitoring
        // period.
        if (m_view.m_nDisplayMode == 1)
            m_view.KillViewTimer(TIMER_LCD_BLINK);
    }
    unsigned ProgramPassword() const override { return unsigned(m_view.m_nProgramPassword); }
    MonitorPasswordAnswer AskReadPassword() override {
        CDevicePasswordDlg dlg;
        dlg.m_bReadMode = 1;
        MonitorPasswordAnswer answer;
        // All three values are filled in after a Cancel too, so the caller has to look at bOk
        // before using the others.
        answer.bOk = dlg.DoModal(m_view.GetFrame()) == wxID_OK;
        answer.bAccepted = dlg.m_bReadAccepted != 0;
        answer.nPassword = dlg.m_nPassword;
        return answer;
    }
    void SetPasswords(int nPassword) override {
        m_view.m_nDevicePassword = m_view.m_nProgramPassword = nPassword;
    }
    bool IsModified() const override {
        const CRH5LADDERDoc* pDoc = m_view.GetProgramDoc();
        return pDoc && pDoc->IsModified();
    }
    void SaveProgramAs() override {
        if (CRH5LADDERDoc* pDoc = m_view.GetProgramDoc())
            pDoc->OnSaveProgramAs();
    }
    void ArmUpload(int nModelCode) override {
        // Nothing is transferred here; the work is left to the timer. The model index is read only
        // after CheckDeviceModel has seen the model code, so keep these two calls in order.
        m_view.m_bUploading = 1;
        m_view.CheckDeviceModel(nModelCode, 1);
        m_view.SetDeviceModel(m_view.m_nDeviceModelIndex, DocumentStation());
        m_view.SetViewTimer(TIMER_UPLOAD, UPLOAD_DELAY_MS, true);
        m_view.Refresh();
    }
    bool IsUploading() const override { return m_view.m_bUploading != 0; }
    bool RestartAfterWrite() const override { return m_view.m_bRestartAfterWrite != 0; }
    void ClearRestartAfterWrite() override { m_view.m_bRestartAfterWrite = 0; }
    void SetLcdLanguage(int nLanguage) override { m_view.m_nLcdLanguage = nLanguage; }
    // The span refers to the view's own array: what the caller writes through it changes the view
    // at once.
    std::span<int, SYSSET_COUNT> SystemSettings() override { return m_view.m_sysSet; }
    void SetLanguages(int nLanguage, int nLanguageExt) override {
        // Unlike SetLcdLanguage this also rebuilds the character table, and does so after both
        // languages are in place.
        m_view.m_nLcdLanguage = nLanguage;
        m_view.m_nLcdLanguageExt = nLanguageExt;
        m_view.BuildCharsetTable();
    }
    void ArmRunAfterUpload() override {
        m_view.SetViewTimer(TIMER_RUN_AFTER_UPLOAD, RUN_AFTER_UPLOAD_MS, true);
    }
    void StartMonitoring() override {
        m_view.StartMonitoring();
        // A relay of the link network is watched with its input switches at hand.
        const CInputSwitchPanelDlg* pSwitches = m_view.m_pInputPanel;
        // The switches are looked up after StartMonitoring, which may have opened panels. The
        // pointer can be null or have no window, so PanelHasWindow is asked before IsShown.
        if ((m_view.ProgramModelCode() & MODEL_HAS_LINK) &&
            !(PanelHasWindow(pSwitches) && pSwitches->IsShown()))
            m_view.OnStatusPanel();
    }
    void JoinPollWorker() override { m_view.JoinPollWorker(); }
    void StopMonitoring(bool bEndOnly) override { m_view.StopMonitoring(bEndOnly); }
    // Without a relay on the line there is nothing to stop.
    bool LinkDown() const override {
        // The line's state is kept by the link view, which may be another view than this one,
        // while m_bOnline is asked of this view. Either one is enough to count as down.
        const CRH5LADDERView* pLink = g_pLinkView ? g_pLinkView : &m_view;
        return pLink->m_bLinkDown != 0 || !m_view.m_bOnline;
    }
    void FinishStop() override {
        m_view.LayoutPanel(1, 0, 0);
        m_view.Refresh();
    }

private:
    CRH5LADDERView& m_view;
};

}  // namespace

// Switches monitoring on or off by the present m_bMonitoring. The flag is not changed here but by
// StartMonitoring and StopMonitoring, when the sequence calls them through the host.
void CRH5LADDERView::OnMonitor() {
    CViewMonitorHost host(*this);
    if (!m_bMonitoring) {
        MonitorOn(host);
    } else {
        // The panels shown now come back when monitoring starts again.
        auto shown = [](const wxWindow* p) { return PanelHasWindow(p) && p->IsShown() ? 1 : 0; };
        // A panel without a window keeps the flag it had; one with a window records 1 when shown
        // and 0 when hidden.
        auto record = [&](int nSlot, const wxWindow* p) {
            if (PanelHasWindow(p))
                m_bReopenPanel[nSlot] = shown(p);
        };
        // Must come before MonitorOff: StopMonitoring closes panel windows, and record skips a
        // panel whose window is gone.
        record(0, m_pAnalogValuePanel);
        record(1, m_pAnalogPanel);
        record(2, m_pAnalogExtPanel);
        record(3, m_pTwoValueDlg);
        if (m_nDisplayMode == 0)
            record(4, m_pIOPanel);
        MonitorOff(host);
    }
    InvalidateView();
}

// Unlike OnMonitor this never starts anything, and it leaves m_bReopenPanel as it was.
void CRH5LADDERView::OnEndMonitor() {
    if (m_bSimulating)
        OnSimulation();
    if (m_bMonitoring) {
        CViewMonitorHost host(*this);
        EndMonitoring(host);
        LayoutPanel(1, 0, 0);
    }
    InvalidateView();
}

// Idle and offline it starts the simulation; online and not monitoring it starts monitoring, even
// from a simulation. Otherwise it only repaints.
void CRH5LADDERView::OnRun() {
    if (!m_bOnline && !m_bSimulating)
        OnSimulation();
    else if (m_bOnline && !m_bMonitoring)
        OnMonitor();
    InvalidateView();
}

void CRH5LADDERView::OnStopDevice() {
    if (m_bSimulating)
        OnSimulation();
    else if (m_bOnline && m_bMonitoring)
        OnMonitor();
    // Offline, StopDevice is not called at all. Online, a failed stop returns before the Stop text
    // is set below.
    if (m_bOnline && !StopDevice())
        return;
    if (CMainFrame* pMain = FindMainFrame())
        pMain->SetStatusPane(2, LoadResString(res::IDS_MODE_STOP));
    InvalidateView();
}

void CRH5LADDERView::StartMonitoring() {
    m_lcdPanel.OnRunStateChanged(true, m_nDisplayMode == 1);
    m_lcdPanel.OnMonitoringStarted(m_nDisplayMode == 1);
    ResetRunCells(*this, m_runState);
    // Raised before the panels open, because JoinPollWorker drops its result and
    // SimulateLinkBlocks does nothing while it is 0.
    m_bMonitoring = 1;
    // The named object lives to the end of the function, so its scope covers both panel calls and
    // the layout; an unnamed temporary would end on this line.
    const CPanelsOpenedTogether together(*this);
    if (m_bReopenPanel[4])
        OnIoPanel();
    if (m_bReopenPanel[2])
        OnAnalogInputPanelExt();
    if (m_nDisplayMode == 1)
        SetViewTimer(TIMER_LCD_BLINK, MONITOR_BLINK_MS);
    LayoutPanel(1, 0, 0);
    // The link-down flag cleared next is the one LinkDown reads, on the link view when there is
    // one, so a line lost earlier does not count against this run.
    SetViewTimer(TIMER_MONITOR_START, MONITOR_START_MS, true);
    (g_pLinkView ? g_pLinkView : this)->m_bLinkDown = 0;
    if (CMainFrame* pMain = FindMainFrame()) {
        pMain->SetStatusPane(2, LoadResString(res::IDS_MODE_RUN));
        pMain->GetDockManager().Update();
    }
    // The arrows and Space move the ladder's cursor at once: the ladder, not its frame, takes the keys.
    if (m_pCanvas)
        m_pCanvas->SetFocus();
    InvalidateView();
}

void CRH5LADDERView::StopMonitoring(bool bEndOnly) {
    // Lowered first, so that a poll result joined later is dropped instead of being laid over the
    // state cleared below.
    m_bMonitoring = 0;
    m_nLcdPage = LCD_PAGE_IDLE;
    // Switched off, the poll goes back to the idle status read; ended, it keeps its period.
    if (!bEndOnly)
        SetViewTimer(TIMER_DEVICE_POLL, ViewTimerPeriodMs(TIMER_DEVICE_POLL));
    KillViewTimer(TIMER_MONITOR_VALUES);
    KillViewTimer(TIMER_MONITOR_BLOCKS);
    if (CMainFrame* pMain = FindMainFrame())
        pMain->SetStatusPane(2, LoadResString(res::IDS_MODE_STOP));
    LayoutPanel(1, 0, 0);
    ClosePanelWindow(m_pInputPanel, m_panelPlace[PANEL_SLOT_INPUT_SWITCH]);
    ClosePanelWindow(m_pIOPanel, m_panelPlace[PANEL_SLOT_IO]);
    ClosePanelWindow(m_pAnalogExtPanel, m_panelPlace[PANEL_SLOT_ANALOG_IN_EXT]);
    ClosePanelWindow(m_pAnalogValuePanel, m_panelPlace[PANEL_SLOT_AT_VALUE]);
    // The run state is cleared before ResetRunCells receives it and before the energised lines are
    // shown again, so neither works from the last poll.
    ClearMonitorState(m_runState, m_elemState, m_fAnalogIn, m_fAnalogOut, bEndOnly);
    ResetRunCells(*this, m_runState);
    m_lcdPanel.OnRunStateChanged(false, m_nDisplayMode == 1);
    if (m_nDisplayMode == 1 && LadderItemOpen(*this))
        ShowEnergisedLines();
    m_sim.UpdateCellStates();
}

// ---- the poll worker ------------------------------------------------------------------------------

MonitorPollSetup CRH5LADDERView::PollSetup() const {
    MonitorPollSetup setup;
    setup.fFirmware = m_fFirmwareVersion;
    // atof reads a leading number and gives 0 when there is none: "2.5" becomes 2.5, but a text
    // starting with a letter becomes 0.
    setup.dFirmwareText = std::atof(m_strFirmware.c_str());
    setup.nModelCode = ProgramModelCode();
    return setup;
}

// False also for a worker that has finished but not been joined; its object stays until
// JoinPollWorker takes it.
bool CRH5LADDERView::PollWorkerRunning() const {
    return m_pPollThread && m_pPollThread->IsRunning();
}

void CRH5LADDERView::StartPollWorker() {
    // An earlier worker must have been joined by now, since the pointer to it is overwritten
    // below. From here on LinkDown reads this view's flag.
    g_pPollView = g_pLinkView = this;
    // Noted before the thread starts, so a change forced at any moment of the cycle makes the
    // counts differ: 4 here and 5 at the join drops the result.
    m_nForcesAtPollStart = m_nForces;
    m_pPollThread = new CMyThread(PollSetup());
    m_pPollThread->CreateThread();
}

// The worker wrote only its own result; it is taken into the view here, on the thread that paints,
// under the display lock. A cycle that read the relay before a forced change is dropped: it would
// show the element as it was until the next cycle.
void CRH5LADDERView::JoinPollWorker() {
    if (!m_pPollThread)
        return;
    // Blocks until the thread has ended, which is why the replies can be read below without a lock
    // of their own.
    m_pPollThread->Join();
    // Takes ownership, so each return below frees the worker, also when its result is dropped.
    const std::unique_ptr<CMyThread> pWorker(m_pPollThread);
    m_pPollThread = nullptr;
    if (pWorker->Outcome() != MonitorPollOutcome::Read || m_nForces != m_nForcesAtPollStart || !m_bMonitoring)
        return;
    // Only this thread takes the lock; it is taken when free and never waited for.
    if (!g_evtStateLock.TryWait())
        return;
    ApplyDeviceState(m_sim, pWorker->Setup(), pWorker->Replies());
    // No return may come between TryWait and this line: the lock would stay taken and later cycles
    // would be dropped.
    g_evtStateLock.Set();
    if (m_nDisplayMode == 1 && LadderItemOpen(*this))
        ShowEnergisedLines();
    InvalidateView();
}

void CRH5LADDERView::SimulateLinkBlocks() {
    if (!m_bMonitoring)
        return;
    m_sim.MonitorLinkBlocks();
}
