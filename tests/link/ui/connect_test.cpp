// Connecting from the window to the relay emulator on a pseudo-terminal: the port dialog answered
// as a user would, the status panes afterwards, the model adoption, the station search and a
// silent port.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "core/message_dlg.h"
#include "core/model_catalogue.h"
#include "link/ui/comm_port_dlg.h"
#include "link/ui/link_view_fixture.h"
#include "link/ui/station_search_dlg.h"
#include "platform/res_archive.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "support/expect_window.h"

namespace {

// The user of the port dialog: types the relay's path, chooses how the station is found, OK.
class CExpectPortChoice : public wxExpectModalBase<CCommPortDlg, CExpectPortChoice> {
public:
    CExpectPortChoice(std::string strPath, int nSearchMode = 0, int nFirst = 0, int nLast = 99)
        : m_strPath(std::move(strPath)), m_nSearchMode(nSearchMode), m_nFirst(nFirst), m_nLast(nLast) {}

protected:
    int OnInvoked(CCommPortDlg* pDlg) const override {
        pDlg->InitDialog();
        pDlg->PortList()->SetValue(wxString::FromUTF8(m_strPath));
        if (m_nSearchMode == 1) {
            dynamic_cast<wxRadioButton*>(pDlg->FindWindow(res::IDC_PORT_SEARCH_RANGE))->SetValue(true);
            pDlg->OnSearchMode(1);
            pDlg->StationEdit(res::IDC_PORT_FIRST_STATION)->SetValue(wxString::Format("%d", m_nFirst));
            pDlg->StationEdit(res::IDC_PORT_LAST_STATION)->SetValue(wxString::Format("%d", m_nLast));
        }
        pDlg->OnOK();
        // The tests' short read budget, once the dialog opened the port.
        g_serialPort.SetReadTimeoutConstant(LINK_VIEW_TEST_BUDGET_MS);
        return pDlg->GetReturnCode();
    }

private:
    std::string m_strPath;
    int m_nSearchMode, m_nFirst, m_nLast;
};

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
    wxString strShown;
    wxTEST_DIALOG(Command(res::ID_CONNECT), CExpectPortChoice(m_relay.SlavePath()), ExpectMessage(strShown));
    EXPECT_EQ(strShown, LoadResString(res::IDS_CONNECTED));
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

}  // namespace
