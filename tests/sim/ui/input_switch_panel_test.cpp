// The link network's input switch panel in the window: its command and the models and modes that
// enable it, the clicks that flip the link table's values, where it opens and reopens, and the scan
// and File New that it follows.
#include <wx/button.h>

#include <algorithm>

#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "sim/sim_fixture.h"
#include "sim/sim_input_states.h"
#include "sim/ui/input_switch_panel_dlg.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/screen_place.h"
#include "sim/ui/sim_panels.h"
#include "support/frame_fixture.h"

namespace {

class InputSwitchPanelTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
        m_pDoc->m_nModelCode = 0x30;
    }
    void TearDown() override {
        if (m_pView && m_pView->m_bSimulating)
            m_pView->OnSimulation();
        if (m_pView)
            m_pView->m_bMonitoring = 0;
        CFrameTest::TearDown();
    }

    CInputSwitchPanelDlg& Panel() { return *m_pView->m_pInputPanel; }
    wxString Text(int k) {
        wxWindow* pButton = Panel().FindWindow(res::IDC_SWITCH_FIRST + k);
        return pButton ? pButton->GetLabel() : wxString("?");
    }
    int Value(int k) { return m_pView->m_pSimInputs->m_nValue[k]; }

    // A click on switch k as the button reports it to its window.
    void Click(int k) {
        wxWindow* pButton = Panel().FindWindow(res::IDC_SWITCH_FIRST + k);
        ASSERT_NE(pButton, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, pButton->GetId());
        event.SetEventObject(pButton);
        pButton->ProcessWindowEvent(event);
    }
    bool Enabled(int nId) {
        wxUpdateUIEvent event(nId);
        event.SetEventObject(m_pFrame);
        m_pFrame->ProcessWindowEvent(event);
        return event.GetEnabled();
    }
    void OpenWhileSimulating() {
        Command(res::ID_SIMULATION);
        ASSERT_TRUE(m_pView->m_bSimulating);
        Command(res::ID_STATUS_PANEL);
        ASSERT_TRUE(Panel().GetHandle());
        ASSERT_TRUE(Panel().IsShown());
    }
};

TEST_F(InputSwitchPanelTest, AClickFlipsItsValueAndTheButtonShowsIt) {
    OpenWhileSimulating();
    EXPECT_TRUE(Checked(res::ID_STATUS_PANEL));
    EXPECT_EQ(Text(5), "0");
    Click(5);  // button 1150: slot 0, bit 5
    EXPECT_EQ(Value(5), 1);
    EXPECT_EQ(Panel().m_values[5], 1);
    EXPECT_EQ(Text(5), "1");
    for (int k = 0; k < CInputSwitchPanelDlg::SWITCHES; ++k)
        EXPECT_EQ(Value(k), k == 5 ? 1 : 0) << k;
    Click(5);
    EXPECT_EQ(Value(5), 0);
    EXPECT_EQ(Text(5), "0");
}

TEST_F(InputSwitchPanelTest, ClicksChangeNothingWhileMonitoring) {
    m_pView->m_bMonitoring = 1;
    Command(res::ID_STATUS_PANEL);
    ASSERT_TRUE(Panel().IsShown());
    Click(5);
    Click(63);
    EXPECT_EQ(Value(5), 0);
    EXPECT_EQ(Value(63), 0);
    EXPECT_EQ(Text(5), "0");

    // While monitoring the table holds the relay's link values: each poll tick shows them.
    m_pView->m_pSimInputs->m_nValue[40] = 1;
    m_pView->OnTimer(TIMER_DEVICE_POLL);
    EXPECT_EQ(Text(40), "1");
    m_pView->KillViewTimer(TIMER_DEVICE_POLL);
}

TEST_F(InputSwitchPanelTest, TheCommandNeedsALinkModelAndASimulationOrMonitoring) {
    struct Case {
        int nModelCode;
        bool bLinkModel;
    };
    const Case cases[] = {{0x30, true},  {0x34, true},  {0x70, true},  {0x74, true},
                          {0x08, false}, {0x2C, false}, {0x31, false}, {0x20, false}};
    for (const Case& c : cases) {
        m_pDoc->m_nModelCode = c.nModelCode;
        m_pView->m_bSimulating = 0, m_pView->m_bMonitoring = 0;
        EXPECT_FALSE(Enabled(res::ID_STATUS_PANEL)) << std::hex << c.nModelCode << " idle";
        m_pView->m_bSimulating = 1;
        EXPECT_EQ(Enabled(res::ID_STATUS_PANEL), c.bLinkModel) << std::hex << c.nModelCode << " simulating";
        m_pView->m_bSimulating = 0, m_pView->m_bMonitoring = 1;
        EXPECT_EQ(Enabled(res::ID_STATUS_PANEL), c.bLinkModel) << std::hex << c.nModelCode << " monitoring";
    }
    m_pView->m_bMonitoring = 0;
}

// The first opening puts the panel at the right edge of the view's width, 200 pixels down, where no
// other panel stands; on a screen narrower than the view it stands at the screen's right edge
// instead. Closed by its command it reopens where it stood. Its close box only hides it, and the
// command shows it again.
TEST_F(InputSwitchPanelTest, ItOpensAtTheRightEdgeAndReopensWhereItStood) {
    for (int& bReopen : m_pView->m_bReopenPanel)
        bReopen = 0;  // no other panel opens with the start to stand in the way
    Command(res::ID_SIMULATION);
    ASSERT_FALSE(PanelHasWindow(m_pView->m_pIOPanel));
    Command(res::ID_STATUS_PANEL);
    ASSERT_TRUE(Panel().IsShown());
    const wxRect area = DisplayAreaOf(m_pCanvas);
    const int nRight = std::min(m_pCanvas->GetClientSize().x, area.GetRight() + 1);
    EXPECT_EQ(Panel().GetScreenPosition(), wxPoint(nRight - Panel().GetSize().x, 200));
    Panel().Move(area.x + 40, area.y + 100);  // below the tool bar, inside the smallest screen
    wxYield();
    const wxRect rcMoved = Panel().GetScreenRect();
    Command(res::ID_STATUS_PANEL);
    EXPECT_FALSE(Panel().GetHandle()) << "the command closes the window";
    EXPECT_FALSE(Checked(res::ID_STATUS_PANEL));
    Command(res::ID_STATUS_PANEL);
    ASSERT_TRUE(Panel().GetHandle());
    EXPECT_EQ(Panel().GetScreenRect(), rcMoved);

    Panel().Close();
    EXPECT_TRUE(Panel().GetHandle());
    EXPECT_FALSE(Panel().IsShown());
    Command(res::ID_STATUS_PANEL);
    EXPECT_TRUE(Panel().IsShown());
}

TEST_F(InputSwitchPanelTest, EnterAndEscDoNothing) {
    OpenWhileSimulating();
    for (const int nKey : {WXK_RETURN, WXK_ESCAPE, WXK_NUMPAD_ENTER}) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = nKey;
        event.SetEventObject(Panel().FindWindow(res::IDC_SWITCH_FIRST));
        Panel().ProcessWindowEvent(event);
        wxYield();
        EXPECT_TRUE(Panel().IsShown()) << nKey;
    }
    EXPECT_EQ(Value(0), 0);
}

// The panel follows the link table after every scan, and File New starts the table again at 0.
TEST_F(InputSwitchPanelTest, TheScanRefreshesTheButtonsAndFileNewClearsTheTable) {
    OpenWhileSimulating();
    m_pView->m_pSimInputs->m_nValue[17] = 1;
    m_pView->OnTimer(TIMER_SIM_SCAN);
    EXPECT_EQ(Text(17), "1");
    EXPECT_EQ(Panel().m_values[17], 1);

    Command(res::ID_SIMULATION);
    m_pView->ResetProgramData();
    for (int k = 0; k < CSimInputStates::SIM_INPUT_COUNT; ++k)
        EXPECT_EQ(Value(k), 0) << k;
}

// The program's link blocks and the switches meet in the one table: a receiving block reads what a
// click set, and what a sending block writes shows on its station's row after the scan.
TEST_F(InputSwitchPanelTest, LinkBlocksReadTheSwitchesAndTheirSendsShow) {
    WriteLine(*m_pView, 0, "--- --- --- : L01");
    WriteLine(*m_pView, 1, "--- --- --- : L02");
    uint8_t* receive = m_pView->m_blockTables.Record(BlockTable::L, 1);
    receive[1] = 0x12, receive[2] = 'M', receive[3] = 1, receive[4] = 0x06;  // word 6 to M01
    uint8_t* send = m_pView->m_blockTables.Record(BlockTable::L, 2);
    send[1] = 0x11, send[2] = 'I', send[3] = 2, send[4] = 0x01;  // I02 to its station's slot
    m_pDoc->m_nStationNo = 3;                                    // slot 3: values 24..31
    OpenWhileSimulating();
    Click(5);
    m_pView->m_elemState.m_i[1] = 1;
    m_pView->OnTimer(TIMER_SIM_SCAN);
    EXPECT_EQ(m_pView->m_elemState.m_m[0], 1);
    EXPECT_EQ(Value(24), 1);
    EXPECT_EQ(Text(24), "1");
}

}  // namespace
