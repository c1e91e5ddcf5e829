// Monitoring from the window against the relay emulator on a pseudo-terminal: on with the offer to
// read the relay's program taken or declined, after a write's restart, off with the link lost, End
// monitoring, a forced input from the I/O panel, and the relay's input live in the view.
#include <gtest/gtest.h>

#include <string>

#include "core/main_frame.h"
#include "core/message_dlg.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "core/text_msg_dlg.h"
#include "link/ui/link_view_fixture.h"
#include "platform/res_archive.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "sim/ui/analog_sim_ext_dlg.h"
#include "sim/ui/input_switch_panel_dlg.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/sim_panels.h"
#include "support/expect_window.h"

namespace {

// The question window: its text kept, and OK (bYes) or Cancel pressed.
CExpectWindow<CTextMsgDlg::CWindow> Answer(bool bYes, wxString& strAsked) {
    return CExpectWindow<CTextMsgDlg::CWindow>(
        bYes ? res::IDC_MSG_OK : res::IDC_MSG_CANCEL,
        [&strAsked](CTextMsgDlg::CWindow& wnd) { strAsked = wnd.GetText(); });
}

class MonitoringTest : public CLinkViewTest {
protected:
    void SetUp() override {
        CLinkViewTest::SetUp();
        GoOnline();
        m_pView->m_fFirmwareVersion = 3.0f;
        m_pView->m_strFirmware = "3.0";
        std::memcpy(m_pView->m_lines, "X01---------\x07Q01", 16);
        m_pView->GetDocument()->Modify(false);
    }
    void TearDown() override {
        if (m_pView)
            m_pView->JoinPollWorker();
        CLinkViewTest::TearDown();
    }
    std::string Sent() const {
        std::string str;
        for (const RelayRequest& r : m_relay.Requests())
            str += r.strLetters + r.strParams + " ";
        return str;
    }
    // Monitoring on with the offer declined.
    void StartMonitoring() {
        wxString strAsked;
        wxTEST_DIALOG(Command(res::ID_MONITOR), Answer(false, strAsked));
        ASSERT_EQ(strAsked, LoadResString(res::IDS_MONITOR_UPLOAD_OFFER));
        ASSERT_EQ(m_pView->m_bMonitoring, 1);
    }
    // One poll cycle as the timer runs it: a worker started, and joined by the next tick's start.
    void PollCycle() {
        m_pView->StartPollWorker();
        m_pView->JoinPollWorker();
    }
};

TEST_F(MonitoringTest, OfferDeclinedStartsTheRelayAndTheMonitorTimers) {
    StartMonitoring();
    EXPECT_NE(Sent().find("SR MR RU "), std::string::npos) << Sent();
    EXPECT_TRUE(m_relay.State().bRunning);
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_MONITOR_START));
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_UPLOAD));
    EXPECT_TRUE(Enabled(res::ID_END_MONITOR));
}

// The relay is started by the run-after-upload timer, after the upload has run.
TEST_F(MonitoringTest, OfferTakenReadsTheProgramFirstAndStartsTheRelayAfterIt) {
    wxString strAsked;
    wxTEST_DIALOG(Command(res::ID_MONITOR), Answer(true, strAsked));
    EXPECT_EQ(m_pView->m_bMonitoring, 1);
    EXPECT_EQ(m_pView->m_bUploading, 1);
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_UPLOAD));
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_RUN_AFTER_UPLOAD));
    EXPECT_EQ(Sent().find("RU"), std::string::npos) << Sent();
    m_pView->OnTimer(TIMER_UPLOAD);
    m_pView->OnTimer(TIMER_RUN_AFTER_UPLOAD);
    const std::string strSent = Sent();
    EXPECT_NE(strSent.find("LR"), std::string::npos) << strSent;
    EXPECT_GT(strSent.find("RU"), strSent.rfind("LR")) << strSent;
}

TEST_F(MonitoringTest, AfterAWritesRestartNoQuestionIsAsked) {
    m_pView->m_bRestartAfterWrite = 1;
    Command(res::ID_MONITOR);
    EXPECT_EQ(m_pView->m_bMonitoring, 1);
    EXPECT_EQ(m_pView->m_bRestartAfterWrite, 0);
    EXPECT_NE(Sent().find("RU"), std::string::npos) << Sent();
}

TEST_F(MonitoringTest, OffWithTheLinkLostTellsOnceAndSendsNoStop) {
    StartMonitoring();
    m_relay.ClearRequests();
    m_pView->m_bLinkDown = 1;
    g_bLinkLostNotice = 1;
    wxString strShown;
    wxTEST_DIALOG(Command(res::ID_MONITOR), ExpectMessage(strShown));
    EXPECT_EQ(strShown, LoadResString(res::IDS_DEVICE_NO_ANSWER));
    EXPECT_EQ(m_pView->m_bMonitoring, 0);
    EXPECT_EQ(g_bLinkLostNotice, 0);
    EXPECT_EQ(Sent().find("ST"), std::string::npos) << Sent();
}

// The arrows and Space move the ladder's cursor as soon as monitoring runs.
TEST_F(MonitoringTest, TheLadderTakesTheKeysWhenMonitoringStarts) {
    m_pFrame->SetFocus();
    StartMonitoring();
    EXPECT_EQ(wxWindow::FindFocus(), m_pCanvas);
}

// The offer names both buttons of its window, so the user knows that Cancel still monitors.
TEST_F(MonitoringTest, TheReadOfferSaysWhatEachButtonDoes) {
    wxString strOk, strCancel, strAsked;
    wxTEST_DIALOG(Command(res::ID_MONITOR),
                  CExpectWindow<CTextMsgDlg::CWindow>(res::IDC_MSG_CANCEL, [&](CTextMsgDlg::CWindow& wnd) {
                      strAsked = wnd.GetText();
                      strOk = wnd.FindWindow(res::IDC_MSG_OK)->GetLabel();
                      strCancel = wnd.FindWindow(res::IDC_MSG_CANCEL)->GetLabel();
                  }));
    ASSERT_FALSE(strOk.empty());
    ASSERT_FALSE(strCancel.empty());
    EXPECT_NE(strAsked.Find(strOk), wxNOT_FOUND) << strAsked;
    EXPECT_NE(strAsked.Find(strCancel), wxNOT_FOUND) << strAsked;
    EXPECT_EQ(m_pView->m_bMonitoring, 1) << "Cancel monitors";
    EXPECT_EQ(m_pView->m_bUploading, 0) << "without reading";
}

TEST_F(MonitoringTest, OffStopsTheRelayAndEndKeepsItRunningWithTheNMarkers) {
    // The pane's first text stands without the blank that later texts get.
    auto mode = [this] { return wxString::FromUTF8(Pane(PANE_MODE)).Trim(false); };
    const wxString strEditing = mode();
    StartMonitoring();
    EXPECT_NE(mode(), strEditing);
    m_pView->m_elemState.m_n[0] = 1;
    m_pView->m_elemState.m_m[0] = 1;
    Command(res::ID_END_MONITOR);
    EXPECT_EQ(m_pView->m_bMonitoring, 0);
    EXPECT_EQ(m_pView->m_elemState.m_n[0], 1);
    EXPECT_EQ(m_pView->m_elemState.m_m[0], 0);
    EXPECT_TRUE(m_relay.State().bRunning);
    // The relay runs on, so the mode pane claims no stop: it shows the editor's mode as before.
    EXPECT_EQ(mode(), strEditing);

    StartMonitoring();
    m_relay.ClearRequests();
    Command(res::ID_STOP_DEVICE);  // switching off stops the relay, and the stop of its own again
    EXPECT_EQ(m_pView->m_bMonitoring, 0);
    EXPECT_EQ(Sent(), "ST ST ");
    EXPECT_FALSE(m_relay.State().bRunning);
}

TEST_F(MonitoringTest, AnInputSetOnTheRelayTurnsItsWireLive) {
    StartMonitoring();
    m_relay.Update([](RelayState& s) { s.elements['X'] = "1"; });
    PollCycle();
    PollCycle();  // the flow follows the states of the cycle before
    EXPECT_EQ(m_pView->m_elemState.m_x[0], 1);
    EXPECT_EQ(m_pView->m_runState.m_cellConducts[0][0], 1);
    EXPECT_EQ(m_pView->m_runState.m_cellPower[0][3].m_nCurrent, 1);
}

// The panels that monitoring opens come up as the simulation's do: shown, standing on the main
// window (the window manager keeps them above it), and leaving the keys with the ladder.
TEST_F(MonitoringTest, ThePanelsOpenAboveTheMainWindowAndLeaveTheKeysWithTheLadder) {
    m_pView->m_bReopenPanel[4] = 1;
    m_pView->m_bReopenPanel[2] = 1;
    m_pFrame->SetFocus();
    StartMonitoring();
    for (const wxWindow* pPanel : {static_cast<const wxWindow*>(m_pView->m_pIOPanel),
                                   static_cast<const wxWindow*>(m_pView->m_pAnalogExtPanel)}) {
        ASSERT_TRUE(PanelHasWindow(pPanel));
        SCOPED_TRACE(pPanel->GetLabel().utf8_string());
        EXPECT_TRUE(pPanel->IsShown());
        ASSERT_NE(pPanel->GetParent(), nullptr);
        EXPECT_EQ(wxGetTopLevelParent(pPanel->GetParent()), m_pFrame);
    }
    EXPECT_EQ(wxWindow::FindFocus(), m_pCanvas);
}

TEST_F(MonitoringTest, ClickedX03IsForcedOnceAndShownAtOnce) {
    m_pView->m_bReopenPanel[4] = 1;
    StartMonitoring();
    ASSERT_TRUE(PanelHasWindow(m_pView->m_pIOPanel));
    m_relay.ClearRequests();
    m_pView->m_pIOPanel->OnButton(res::IDC_IO_FIRST_X + 2);
    EXPECT_EQ(Sent(), "CWX031 ");
    EXPECT_EQ(m_pView->m_elemState.m_x[2], 1);
    PollCycle();
    EXPECT_EQ(m_pView->m_elemState.m_x[2], 1);
}

// The force's exchange fails with the relay's error message; inside that message a worker waits for
// the port and the relay's stop is reported. Ending monitoring there would join a worker that waits
// for this thread: the stop is told again by the next tick and ends monitoring then.
TEST_F(MonitoringTest, AFailingForceWhileAWorkerWaitsAndTheRelayStopsEndsCleanly) {
    m_pView->m_bReopenPanel[4] = 1;
    StartMonitoring();
    ASSERT_TRUE(PanelHasWindow(m_pView->m_pIOPanel));
    m_relay.Update([](RelayState& s) { s.bRunning = false; });
    m_relay.QueueFaults(RelayFault::ErrorReply, 3);  // every attempt of the force
    bool bShown = false;
    wxTEST_DIALOG(m_pView->m_pIOPanel->OnButton(res::IDC_IO_FIRST_X + 2),
                  CExpectWindow<CMessageDlg::CWindow>(res::IDC_MSG_CANCEL, [&](CMessageDlg::CWindow&) {
                      bShown = true;
                      m_pView->StartPollWorker();
                      wxQueueEvent(m_pFrame, new wxThreadEvent(WM_DEVICE_STOPPED));
                      wxTheApp->ProcessPendingEvents();
                      EXPECT_EQ(m_pView->m_bMonitoring, 1);
                  }));
    ASSERT_TRUE(bShown);
    EXPECT_EQ(m_pView->m_bDeviceStoppedPending, 1);
    EXPECT_EQ(m_pView->m_elemState.m_x[2], 1) << "the flip stays";
    m_pView->OnTimer(TIMER_DEVICE_POLL);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(m_pView->m_bMonitoring, 0);
    EXPECT_EQ(m_pView->m_pPollThread, nullptr);
}

// A relay that stops during monitoring: the poll reports it and the main window ends monitoring.
TEST_F(MonitoringTest, ARelayThatStopsEndsMonitoringWithoutAStop) {
    StartMonitoring();
    m_relay.Update([](RelayState& s) { s.bRunning = false; });
    m_relay.ClearRequests();
    PollCycle();
    wxTheApp->ProcessPendingEvents();
    wxYield();
    EXPECT_EQ(m_pView->m_bMonitoring, 0);
}

// The input switch panel comes with monitoring on a model of the link network, and not on another.
TEST_F(MonitoringTest, MonitoringALinkModelOpensTheInputSwitchPanel) {
    auto switchesShown = [this] {
        return PanelHasWindow(m_pView->m_pInputPanel) && m_pView->m_pInputPanel->IsShown();
    };
    StartMonitoring();
    EXPECT_FALSE(switchesShown()) << "the program's model has no link blocks";
    Command(res::ID_END_MONITOR);

    constexpr int LINK_MODEL_INDEX = 21;
    m_pDoc->m_nModelIndex = LINK_MODEL_INDEX;
    m_pDoc->m_nModelCode = CRH5LADDERView::ModelCodeFromIndex(LINK_MODEL_INDEX);
    ASSERT_TRUE(m_pDoc->m_nModelCode & 0x20);
    StartMonitoring();
    EXPECT_TRUE(switchesShown());
    Command(res::ID_END_MONITOR);
    EXPECT_FALSE(switchesShown()) << "ending monitoring closes it again";
}

// A relay that dies while monitored: the worker's lost link reaches the view on this thread, and the
// main window's stop ends monitoring offline with the notice and without a stop request.
TEST_F(MonitoringTest, ARelayThatDiesWhileMonitoredEndsMonitoringOfflineWithTheNotice) {
    StartMonitoring();
    m_relay.ClearRequests();
    m_relay.QueueFaults(RelayFault::Cut, 1);
    PollCycle();
    EXPECT_EQ(m_pView->m_bOnline, 1) << "the worker changed no flag of the view";
    EXPECT_EQ(m_pView->m_bLinkDown, 0);
    wxString strShown;
    wxTEST_DIALOG(wxTheApp->ProcessPendingEvents(), ExpectMessage(strShown));
    EXPECT_EQ(strShown, LoadResString(res::IDS_DEVICE_NO_ANSWER));
    EXPECT_EQ(m_pView->m_bOnline, 0);
    EXPECT_EQ(m_pView->m_bMonitoring, 0);
    EXPECT_TRUE(PaneShows(PANE_LINK, LoadResString(res::IDS_LINK_OFFLINE).utf8_string())) << Pane(PANE_LINK);
    EXPECT_EQ(Sent().find("ST"), std::string::npos) << Sent();
}

// The Online menu and its tool buttons tell what the relay does, as its answers told it: run ticked
// while it runs, stop while it stands, neither offline or while nothing told; end monitoring only
// while monitoring. A connect to a standing and to a running relay, run, end, stop, and the link
// lost.
TEST_F(MonitoringTest, TheOnlineMenuTicksWhatTheRelayDoes) {
    struct Menu {
        bool bRun, bStop, bEnd;
        bool operator==(const Menu&) const = default;
    };
    auto menu = [this] {
        wxUpdateUIEvent run(res::ID_RUN), stop(res::ID_STOP_DEVICE);
        run.SetEventObject(m_pFrame);
        stop.SetEventObject(m_pFrame);
        m_pFrame->ProcessWindowEvent(run);
        m_pFrame->ProcessWindowEvent(stop);
        return Menu{run.GetChecked(), stop.GetChecked(), Enabled(res::ID_END_MONITOR)};
    };
    // A connect from the window; a running relay is monitored at once, its offer to read the
    // program declined.
    auto connect = [this](bool bRunning) {
        g_serialPort.CloseLocked();
        m_pView->m_bOnline = 0;
        wxString strShown, strAsked;
        if (bRunning) {
            wxTEST_DIALOG(Command(res::ID_CONNECT), CExpectPortChoice(m_relay.SlavePath()),
                          ExpectMessage(strShown), Answer(false, strAsked));
        } else {
            wxTEST_DIALOG(Command(res::ID_CONNECT), CExpectPortChoice(m_relay.SlavePath()),
                          ExpectMessage(strShown));
        }
        ASSERT_EQ(strShown, LoadResString(res::IDS_CONNECTED));
        ASSERT_EQ(m_pView->m_bOnline, 1);
    };
    EXPECT_EQ(menu(), (Menu{false, false, false})) << "online, nothing told yet";

    connect(false);
    EXPECT_EQ(menu(), (Menu{false, true, false})) << "a standing relay connected";
    wxString strAsked;
    wxTEST_DIALOG(Command(res::ID_RUN), Answer(false, strAsked));
    ASSERT_EQ(m_pView->m_bMonitoring, 1);
    EXPECT_EQ(menu(), (Menu{true, false, true})) << "run starts the relay and monitors it";
    Command(res::ID_END_MONITOR);
    ASSERT_TRUE(m_relay.State().bRunning);
    EXPECT_EQ(menu(), (Menu{true, false, false})) << "monitoring ended, the relay runs on";
    Command(res::ID_STOP_DEVICE);
    ASSERT_FALSE(m_relay.State().bRunning);
    EXPECT_EQ(menu(), (Menu{false, true, false})) << "stopped";

    m_pView->KillViewTimer(TIMER_DEVICE_POLL);
    m_relay.Update([](RelayState& r) { r.bRunning = true; });
    connect(true);
    ASSERT_EQ(m_pView->m_bMonitoring, 1) << "a running relay is monitored at once";
    EXPECT_EQ(menu(), (Menu{true, false, true})) << "a running relay connected";
    Command(res::ID_END_MONITOR);
    EXPECT_EQ(menu(), (Menu{true, false, false})) << "its monitoring ended";

    wxTEST_DIALOG(Command(res::ID_RUN), Answer(false, strAsked));
    ASSERT_EQ(m_pView->m_bMonitoring, 1);
    m_relay.QueueFaults(RelayFault::Cut, 1);
    PollCycle();
    wxString strShown;
    wxTEST_DIALOG(wxTheApp->ProcessPendingEvents(), ExpectMessage(strShown));
    ASSERT_EQ(m_pView->m_bOnline, 0);
    EXPECT_EQ(menu(), (Menu{false, true, false})) << "the link lost: offline, nothing runs in the editor";
}

}  // namespace
