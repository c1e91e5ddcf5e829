// Device link: the view's timer handler, which every periodic or deferred activity of the
// simulation, the device link and the simulated front panel passes through, and the view's timers.
#include <algorithm>
#include <array>
#include <iterator>

#include "core/main_frame.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "link/device_clock.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/my_thread.h"
#include "link/view_timer_ids.h"
#include "panel/lcd_menu_state.h"
#include "sim/ui/analog_sim_ext_dlg.h"
#include "sim/ui/analog_value_dlg.h"
#include "sim/ui/input_switch_panel_dlg.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/sim_panels.h"

void CViewTimer::Notify() {
    m_view.OnTimer(m_nId);
}

void CViewTimers::Set(int nId, int nMs, bool bOneShot) {
    std::unique_ptr<CViewTimer>& pTimer = m_timers[nId];
    if (!pTimer)
        pTimer = std::make_unique<CViewTimer>(m_view, nId);
    pTimer->m_nPeriodMs = std::max(nMs, 1);
    pTimer->m_bOneShot = bOneShot;
    pTimer->Start(pTimer->m_nPeriodMs, bOneShot ? wxTIMER_ONE_SHOT : wxTIMER_CONTINUOUS);
}

void CViewTimers::Kill(int nId) {
    if (CViewTimer* pTimer = Find(nId))
        pTimer->Stop();
}

bool CViewTimers::IsSet(int nId) const {
    const CViewTimer* pTimer = Find(nId);
    return pTimer && pTimer->IsRunning();
}

CViewTimer* CViewTimers::Find(int nId) const {
    const auto it = m_timers.find(nId);
    return it == m_timers.end() ? nullptr : it->second.get();
}

void CViewTimers::KillAll() {
    for (auto& entry : m_timers)
        entry.second->Stop();
}

void CRH5LADDERView::SetViewTimer(int nId, int nMs, bool bOneShot) {
    m_timers.Set(nId, nMs, bOneShot);
}

void CRH5LADDERView::KillViewTimer(int nId) {
    m_timers.Kill(nId);
}

bool CRH5LADDERView::IsViewTimerSet(int nId) const {
    return m_timers.IsSet(nId);
}

int CRH5LADDERView::ViewTimerPeriod(int nId) const {
    const CViewTimer* pTimer = m_timers.Find(nId);
    return pTimer && pTimer->IsRunning() ? pTimer->m_nPeriodMs : 0;
}

CRH5LADDERView::CTickHold::CTickHold(CRH5LADDERView& view) : m_view(view) {
    ++m_view.m_nTickHolds;
}

CRH5LADDERView::CTickHold::~CTickHold() {
    --m_view.m_nTickHolds;
}

bool CRH5LADDERView::TicksHeld() const {
    return m_bInBlockDialog || m_nTickHolds > 0 || CCommProtocol::ExchangesOnThisThread() > 0;
}

void CRH5LADDERView::InvalidateView(bool bErase) {
    if (m_pCanvas)
        m_pCanvas->Refresh(bErase);
}

// A tick that may not run now is not lost when it is a one-shot: its timer has stopped with the
// tick, so it is armed again and the tick comes back once the dialog or the exchange is over. A
// periodic timer is still running and simply brings its next tick.
void CRH5LADDERView::DeferTick(int nId, const ViewTimerInfo& info) {
    const CViewTimer* pTimer = m_timers.Find(nId);
    if (pTimer && pTimer->IsRunning())
        return;
    const int nPeriod = pTimer ? pTimer->m_nPeriodMs : info.nPeriodMs;
    m_timers.Set(nId, nPeriod, true);
}

// What each fixed timer's tick does, one handler per id of VIEW_TIMER_TABLE and in its order. A
// one-shot kills its own timer first, so a handler that arms it again is not undone.
struct ViewTimerHandlers {
    using Handler = void (*)(CRH5LADDERView& view, int nId);
    struct Entry {
        int nId;
        Handler pHandler;
    };

    static void SimScan(CRH5LADDERView& view, int) { view.SimScanTick(); }
    static void SimTimers(CRH5LADDERView& view, int) { view.SimTimersTick(); }
    static void SimCounterClock(CRH5LADDERView& view, int) { view.SimCounterClockTick(); }
    static void SimPwmClock(CRH5LADDERView& view, int) { view.SimPwmClockTick(); }
    static void DevicePoll(CRH5LADDERView& view, int) { view.OnDevicePollTick(); }
    // The LCD's blink, overlays and notice are the panel's own.
    static void Lcd(CRH5LADDERView& view, int nId) { view.m_lcdPanel.OnLcdTimer(nId); }

    // A transfer's tick that comes after the link went offline has no relay to talk to.
    static void Upload(CRH5LADDERView& view, int nId) {
        view.KillViewTimer(nId);
        if (!view.m_bOnline)
            ;
        else if (HasNewFrameSet(view.m_fFirmwareVersion))
            view.ReceiveProgram();
        else
            view.ReceiveProgramOld();
        view.m_bUploading = 0;
        view.InvalidateView();
    }

    static void Download(CRH5LADDERView& view, int nId) {
        view.KillViewTimer(nId);
        if (!view.m_bOnline)
            ;
        else if (HasNewFrameSet(view.m_fFirmwareVersion))
            view.SendProgram();
        else
            view.SendProgramOld();
        view.m_bDownloading = 0;
        view.InvalidateView();
    }

    static void RunAfterUpload(CRH5LADDERView& view, int nId) {
        view.KillViewTimer(nId);
        view.RunAfterUpload();
    }

    static void MonitorStart(CRH5LADDERView& view, int nId) {
        view.KillViewTimer(nId);
        view.SetViewTimer(TIMER_DEVICE_POLL, VIEW_MONITOR_POLL_TIMER.nPeriodMs);
        view.SetViewTimer(TIMER_MONITOR_VALUES, ViewTimerPeriodMs(TIMER_MONITOR_VALUES));
        view.SetViewTimer(TIMER_MONITOR_BLOCKS, ViewTimerPeriodMs(TIMER_MONITOR_BLOCKS));
    }

    // The last tick after monitoring ended still reads once, so the values shown are the device's
    // last ones.
    static void MonitorValues(CRH5LADDERView& view, int nId) {
        if (!view.m_bMonitoring)
            view.KillViewTimer(nId);
        HasNewFrameSet(view.m_fFirmwareVersion) ? view.PollAnalogValues() : view.PollAnalogValuesOld();
        view.InvalidateView();
    }

    static void MonitorBlocks(CRH5LADDERView& view, int nId) {
        if (!view.m_bMonitoring)
            view.KillViewTimer(nId);
        HasNewFrameSet(view.m_fFirmwareVersion) ? view.PollBlockValues() : view.PollBlockValuesOld();
        view.InvalidateView();
    }

    static constexpr Entry TABLE[] = {
        {TIMER_SIM_SCAN, SimScan},
        {TIMER_SIM_TIMERS, SimTimers},
        {TIMER_SIM_COUNTER_CLOCK, SimCounterClock},
        {TIMER_DEVICE_POLL, DevicePoll},
        {TIMER_LCD_TEXT_SCREEN, Lcd},
        {TIMER_LCD_NOTICE, Lcd},
        {TIMER_LCD_BLINK, Lcd},
        {TIMER_UPLOAD, Upload},
        {TIMER_DOWNLOAD, Download},
        {TIMER_RUN_AFTER_UPLOAD, RunAfterUpload},
        {TIMER_SIM_PWM_CLOCK, SimPwmClock},
        {TIMER_MONITOR_START, MonitorStart},
        {TIMER_LCD_RESTORE, Lcd},
        {TIMER_LCD_REOPEN_LADDER, Lcd},
        {TIMER_LCD_RESTORE_BLINK, Lcd},
        {TIMER_MONITOR_VALUES, MonitorValues},
        {TIMER_MONITOR_BLOCKS, MonitorBlocks},
    };

    // Every id of the timer table has its handler, in the table's order, so the entry found for an
    // id also names its handler.
    static constexpr bool MatchesTimerTable() {
        if (std::size(TABLE) != std::size(VIEW_TIMER_TABLE))
            return false;
        for (size_t i = 0; i < std::size(TABLE); ++i)
            if (TABLE[i].nId != VIEW_TIMER_TABLE[i].nId)
                return false;
        return true;
    }

    // The handler of a timer id that FindViewTimer knows. It is found by id, not by the entry's
    // address, so it does not depend on which copy of the timer table the entry came from.
    static Handler Of(int nId) {
        if (nId >= TIMER_SIM_RULE_BASE)
            return [](CRH5LADDERView& view, int nRuleId) {
                view.FireSimEventRule(nRuleId - TIMER_SIM_RULE_BASE);
            };
        const auto* it = std::find_if(std::begin(TABLE), std::end(TABLE),
                                      [nId](const Entry& entry) { return entry.nId == nId; });
        return it == std::end(TABLE) ? nullptr : it->pHandler;
    }
};
static_assert(ViewTimerHandlers::MatchesTimerTable());

void CRH5LADDERView::OnTimer(int nId) {
    const ViewTimerInfo* pInfo = FindViewTimer(nId);
    if (!pInfo)
        return;
    // A modal window of an exchange or a transfer pumps events while it waits for the user; a tick
    // served then would run a second exchange or transfer inside the first.
    if (TicksHeld()) {
        DeferTick(nId, *pInfo);
        return;
    }
    CTickHold hold(*this);
    if (const ViewTimerHandlers::Handler pHandler = ViewTimerHandlers::Of(nId))
        pHandler(*this, nId);
}

void CRH5LADDERView::ReloadLcdCursorGlyph() {
    m_lcdPanel.ReloadCursorGlyph();
}

// The device poll: the idle status read while connected, the monitor's bookkeeping and panel
// refresh, and the start of one poll cycle of the monitor's worker, in this order.
void CRH5LADDERView::OnDevicePollTick() {
    // A stop of the relay that came while an exchange of this thread was waiting is told now.
    if (m_bDeviceStoppedPending) {
        m_bDeviceStoppedPending = 0;
        if (wxEvtHandler* pMain = FindMainFrame())
            wxQueueEvent(pMain, new wxThreadEvent(WM_DEVICE_STOPPED));
    }
    if (m_bOnline && !m_bUploading && !m_bDownloading) {
        g_pPollView = this;
        if (!ReadDeviceStatus())
            return;
    }

    if (m_bMonitoring && !m_bUploading) {
        // The LCD follows the text screens the relay's H blocks switch on, as in the simulation.
        if (AtHome(*this) && !m_bPasswordPrompt) {
            if (m_nDisplayMode == 1) {
                m_lcdPanel.FollowTextScreens();
                InvalidateView();
            } else if (!m_bScreenStepped) {
                CountActiveTextScreens();
            }
        }
        SimulateLinkBlocks();
    }

    if (m_nDisplayMode == 1 && ShowsRunningClock(*this))
        DrawLcdRtcSetPage();
    // While monitoring the A05..A08 and AT value panels follow the relay's values.
    if (m_bMonitoring) {
        for (int k = 0; k < 4; ++k) {
            if (PanelHasWindow(m_pAnalogExtPanel))
                m_pAnalogExtPanel->ShowChannelValue(k, m_fAnalogIn[4 + k]);
            if (PanelHasWindow(m_pAnalogValuePanel))
                m_pAnalogValuePanel->ShowChannelValue(k, m_fAnalogOut[k]);
        }
    }
    if (m_bMonitoring && PanelHasWindow(m_pIOPanel))
        m_pIOPanel->UpdateFromView(this);
    if (m_nDisplayMode == 1 || m_bMonitoring)
        InvalidateView();

    if (m_bMonitoring) {
        if (m_bUploading)
            return;
        if (PollWorkerRunning())
            return;  // the previous cycle is still reading: at most one worker at a time
        JoinPollWorker();
        g_pPollView = this;
        StartPollWorker();
        if (PanelHasWindow(m_pInputPanel))
            m_pInputPanel->UpdateSwitchTexts();
        InvalidateView();
    } else if (m_pPollThread) {
        JoinPollWorker();
        KillViewTimer(TIMER_DEVICE_POLL);
    }
}

int CRH5LADDERView::CountActiveTextScreens() {
    return m_lcdPanel.CountActiveTextScreens();
}

// The idle poll while connected: the device's clock, then its mode, firmware and model. Only an
// exchange that took the link offline closes the port, and whenever it is closed the flags and the
// status bar say so; a relay that merely refused (an error reply) keeps the link.
bool CRH5LADDERView::ReadDeviceStatus() {
    // A reply that stays unreadable is not told on every tick: the next tick asks again.
    CCommProtocol::ReadClock(false);
    if (!m_bOnline) {
        CloseDeviceLink();
        return false;
    }
    std::array<uint8_t, 16> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    const int nLen = BuildReadMode(request);
    if (TransactForReply(std::span(request).first(size_t(nLen)), CMD_MR, reply, false) != TRANSACT_GOOD) {
        if (!m_bOnline)
            CloseDeviceLink();
        return false;
    }
    TakeDeviceIdentity(reply);
    ShowLinkState();
    const int nModelCode =
        HexCharToInt(char(reply[MODE_MODEL_AT])) * 16 + HexCharToInt(char(reply[MODE_MODEL_AT + 1]));
    CheckDeviceModel(nModelCode, 1);
    const CRH5LADDERDoc* pDoc = GetProgramDoc();
    SetDeviceModel(m_nDeviceModelIndex, pDoc ? pDoc->m_nStationNo : g_nStationNo);
    if (CMainFrame* pMain = FindMainFrame())
        pMain->GetDockManager().Update();
    RenumberLinkBlocks();
    return true;
}

// The result is not used: a relay that does not start has told the user through the exchange.
void CRH5LADDERView::RunAfterUpload() {
    std::array<uint8_t, 16> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    const int nLen = BuildRun(request);
    Transact(std::span(request).first(size_t(nLen)), CMD_RU, reply);
}
