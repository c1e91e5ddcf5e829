// Connecting from the window to the relay emulator on a pseudo-terminal: the port dialog answered
// as a user would, the status panes afterwards, the model adoption, the station search and a
// silent port.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "core/message_dlg.h"
#include "core/model_catalogue.h"
#include "link/ui/comm_port_dlg.h"
#include "link/ui/link_view_fixture.h"
#include "link/ui/station_search_dlg.h"
#include "platform/mono_clock.h"
#include "platform/res_archive.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "support/expect_window.h"

namespace {

// The station search runs its steps at once instead of on its timers.
class CExpectSearch : public wxExpectModalBase<CStationSearchDlg, CExpectSearch> {
protected:
    int OnInvoked(CStationSearchDlg* pDlg) const override {
        pDlg->RunToEnd();
        return wxID_OK;
    }
};

class ConnectTest : public CLinkViewTest {
protected:
    void SetUp() override {
        CLinkViewTest::SetUp();
        UseFirmware32();
    }
    std::vector<std::string> Letters() const {
        std::vector<std::string> letters;
        for (const RelayRequest& request : m_relay.Requests())
            letters.push_back(request.strLetters);
        return letters;
    }
};

TEST_F(ConnectTest, ARelayConnectedFromTheWindowShowsItsFirmwareModelAndStation) {
    EXPECT_TRUE(Enabled(res::ID_CONNECT));
    const wxString strFilePane = m_pFrame->GetStatusBar()->GetStatusText(PANE_FILE);
    wxString strShown, strStatusUnderMessage;
    wxTEST_DIALOG(Command(res::ID_CONNECT), CExpectPortChoice(m_relay.SlavePath()),
                  CExpectWindow<CMessageDlg::CWindow>(res::IDC_MSG_CANCEL, [&](CMessageDlg::CWindow& wnd) {
                      strShown = wnd.GetText();
                      strStatusUnderMessage = m_pFrame->GetStatusBar()->GetStatusText(PANE_FILE);
                  }));
    EXPECT_EQ(strShown, LoadResString(res::IDS_CONNECTED));
    EXPECT_EQ(strStatusUnderMessage, strFilePane) << "the relay answered: the wait is over";
    EXPECT_EQ(m_pView->m_bOnline, 1);
    EXPECT_EQ(Letters(), (std::vector<std::string>{"MR", "SR", "MR"}));
    EXPECT_TRUE(PaneShows(PANE_FIRMWARE, "3.2")) << Pane(PANE_FIRMWARE);
    EXPECT_TRUE(PaneShows(PANE_STATION, "01")) << Pane(PANE_STATION);
    EXPECT_TRUE(PaneShows(PANE_LINK, LoadResString(res::IDS_LINK_ONLINE).utf8_string())) << Pane(PANE_LINK);
    EXPECT_FLOAT_EQ(m_pView->m_fFirmwareVersion, 3.2f);
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_DEVICE_POLL));
    EXPECT_TRUE(Enabled(res::ID_DEVICE_PASSWORD));
}

TEST_F(ConnectTest, ARelayOfAnotherModelIsAdoptedWithOneReconnectionAndOneMessage) {
    // A relay with the reduced bit 0x01 cannot run the new program's model, which lacks it.
    m_relay.Update([](RelayState& s) { s.nModelCode = 0x03; });
    wxString strShown;
    wxTEST_DIALOG(Command(res::ID_CONNECT), CExpectPortChoice(m_relay.SlavePath()), ExpectMessage(strShown));
    EXPECT_EQ(m_pView->m_bOnline, 1);
    EXPECT_EQ(Letters(), (std::vector<std::string>{"MR", "SR", "MR", "MR", "SR"}));
    EXPECT_EQ(m_pDoc->m_nModelCode, CRH5LADDERView::ModelCodeFromIndex(m_pDoc->m_nModelIndex));
    EXPECT_EQ(m_pDoc->m_nModelIndex, m_pView->m_nDeviceModelIndex);
    EXPECT_NE(m_pDoc->m_nModelIndex, 0) << "the program took the relay's model";
    EXPECT_TRUE(PaneShows(PANE_MODEL, m_pDoc->m_pModelInfo->m_strName.utf8_string())) << Pane(PANE_MODEL);
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_DEVICE_POLL));
}

TEST_F(ConnectTest, TheStationSearchFindsARelayAtAnotherStation) {
    m_relay.Update([](RelayState& s) { s.nStation = 13; });
    wxString strShown;
    wxTEST_DIALOG(Command(res::ID_CONNECT), CExpectPortChoice(m_relay.SlavePath(), 1, 14, 12),
                  CExpectSearch(), ExpectMessage(strShown));
    EXPECT_EQ(m_pView->m_bOnline, 1);
    EXPECT_EQ(m_pDoc->m_nStationNo, 13);
    EXPECT_EQ(m_pView->m_nSearchFirst, 12);
    EXPECT_EQ(m_pView->m_nSearchLast, 14);
    EXPECT_TRUE(PaneShows(PANE_STATION, "13")) << Pane(PANE_STATION);
}

TEST_F(ConnectTest, ASilentPortEndsWithTheMessageAndTheViewOffline) {
    m_relay.QueueFaults(RelayFault::Silence, 6);
    wxString strShown;
    wxTEST_DIALOG(Command(res::ID_CONNECT), CExpectPortChoice(m_relay.SlavePath()), ExpectMessage(strShown));
    EXPECT_EQ(strShown, LoadResString(res::IDS_DEVICE_NO_ANSWER));
    EXPECT_EQ(m_pView->m_bOnline, 0);
    EXPECT_FALSE(g_serialPort.IsOpen());
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_DEVICE_POLL));
    EXPECT_TRUE(PaneShows(PANE_LINK, LoadResString(res::IDS_LINK_OFFLINE).utf8_string())) << Pane(PANE_LINK);
}

// The three attempts run on the window's thread: while they wait for the relay the busy cursor
// shows and the status bar says the relay is tried, until the connect ends. The message that ends
// the wait shows the ordinary cursor over every window.
TEST_F(ConnectTest, ASilentRelayIsTriedUnderTheBusyCursor) {
    m_relay.QueueFaults(RelayFault::Silence, 6);
    const wxString strFilePane = m_pFrame->GetStatusBar()->GetStatusText(PANE_FILE);
    // Every wait of the exchanges reads the clock; each read notes whether the cursor was busy and
    // what the status bar said.
    const std::thread::id window = std::this_thread::get_id();
    std::vector<bool> busyAtWait;
    std::vector<wxString> statusAtWait;
    bool bMessageShown = false;
    bool bBusyUnderMessage = true;
    wxString strStatusUnderMessage;
    SetMonotonicSource([&] {
        if (std::this_thread::get_id() == window && !bMessageShown) {
            busyAtWait.push_back(wxIsBusy());
            statusAtWait.push_back(m_pFrame->GetStatusBar()->GetStatusText(PANE_FILE));
        }
        return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count());
    });
    wxTEST_DIALOG(Command(res::ID_CONNECT), CExpectPortChoice(m_relay.SlavePath()),
                  CExpectWindow<CMessageDlg::CWindow>(res::IDC_MSG_CANCEL, [&](CMessageDlg::CWindow&) {
                      bMessageShown = true;
                      bBusyUnderMessage = wxIsBusy();
                      strStatusUnderMessage = m_pFrame->GetStatusBar()->GetStatusText(PANE_FILE);
                  }));
    SetMonotonicSource({});
    EXPECT_TRUE(bMessageShown);
    EXPECT_FALSE(bBusyUnderMessage) << "the message shows the ordinary cursor";
    EXPECT_EQ(strStatusUnderMessage, strFilePane) << "the wait has ended";
    // The waits of the attempts, after the port dialog had opened the port.
    const auto first = std::find(busyAtWait.begin(), busyAtWait.end(), true);
    ASSERT_NE(first, busyAtWait.end()) << "no wait under the busy cursor";
    EXPECT_GE(busyAtWait.end() - first, 6) << "each of the attempts waits";
    EXPECT_TRUE(std::all_of(first, busyAtWait.end(), [](bool b) { return b; }));
    const auto firstStatus = statusAtWait.begin() + (first - busyAtWait.begin());
    EXPECT_TRUE(std::all_of(firstStatus, statusAtWait.end(), [](const wxString& str) {
        return str == LoadResString(res::IDS_TRYING_RELAY);
    })) << "the status bar says the relay is tried";
    EXPECT_FALSE(wxIsBusy()) << "the connect has ended";
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetStatusText(PANE_FILE), strFilePane) << "the file's name again";
}

TEST_F(ConnectTest, ConnectWhileSimulatingAsksFirstAndNoKeepsTheSimulation) {
    m_pView->m_bSimulating = 1;
    wxTEST_DIALOG(Command(res::ID_CONNECT), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(m_pView->m_bSimulating, 1);
    EXPECT_EQ(m_relay.RequestCount(), 0u);
    m_pView->m_bSimulating = 0;
}

TEST_F(ConnectTest, ConnectIsNotOfferedWhileMonitoring) {
    m_pView->m_bMonitoring = 1;
    EXPECT_FALSE(Enabled(res::ID_CONNECT));
    m_pView->m_bMonitoring = 0;
}

// Taking the relay's model is a change of the program to save, which the model pane shows; the lines
// and the block records stay as they were. Each row: the program's model, the relay's.
TEST_F(ConnectTest, TakingTheRelaysModelMarksTheProgramModifiedAndChangesNothingElse) {
    struct Case {
        const char* szWhat;
        int nProgramIndex;
        int nRelayCode;
    };
    const Case cases[] = {
        {"the relay runs the program's model too: no reconnection", 1, 0x04},
        {"the relay cannot run it: one reconnection", 1, 0x03},
    };
    for (const Case& c : cases) {
        m_pDoc->m_nModelIndex = c.nProgramIndex;
        m_pDoc->m_nModelCode = CRH5LADDERView::ModelCodeFromIndex(c.nProgramIndex);
        std::memcpy(m_pView->m_lines, "X01---------\x07Q01", 16);
        m_pDoc->Modify(false);
        const std::vector<uint8_t> lines(m_pView->m_lines, m_pView->m_lines + sizeof m_pView->m_lines);
        const std::vector<uint8_t> tables(m_pView->m_blockTables.Bytes(),
                                          m_pView->m_blockTables.Bytes() + sizeof(BlockParamTables));
        m_relay.Update([&](RelayState& s) { s.nModelCode = c.nRelayCode; });
        wxString strShown;
        wxTEST_DIALOG(Command(res::ID_CONNECT), CExpectPortChoice(m_relay.SlavePath()),
                      ExpectMessage(strShown));
        ASSERT_EQ(m_pView->m_bOnline, 1) << c.szWhat;
        EXPECT_NE(m_pDoc->m_nModelIndex, c.nProgramIndex) << c.szWhat;
        EXPECT_TRUE(m_pDoc->IsModified()) << c.szWhat;
        EXPECT_TRUE(PaneShows(PANE_MODEL, m_pDoc->m_pModelInfo->m_strName.utf8_string()))
            << c.szWhat << ": " << Pane(PANE_MODEL);
        EXPECT_TRUE(std::equal(lines.begin(), lines.end(), m_pView->m_lines)) << c.szWhat;
        EXPECT_TRUE(std::equal(tables.begin(), tables.end(), m_pView->m_blockTables.Bytes())) << c.szWhat;
        m_pView->CloseDeviceLink();
    }
}

}  // namespace
