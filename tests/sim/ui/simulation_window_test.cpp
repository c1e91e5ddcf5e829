// Simulation tests in the window: a program simulated from the editor's commands, an input clicked
// on the I/O panel, the coil's state and the live colour of its wire in the ladder view, pause and
// stop, the panels' places, and a start refused for references that nest too deep.
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cstring>

#include "core/two_value_dlg.h"
#include "editor/ladder_geometry.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "sim/ui/io_panel_dlg.h"
#include "support/frame_fixture.h"
#include "support/settle.h"

namespace {

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
constexpr Rgb BLUE = {0, 0, 255};
constexpr Rgb GREEN = {0, 255, 0};
constexpr Rgb WHITE = {255, 255, 255};

class SimulationWindowTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
        // Line 0: I01 in series with two wires drives Q01.
        SetLine(0, "I01-", "---", "---", 7, "Q01");
    }
    void TearDown() override {
        if (m_pView && m_pView->m_bSimulating)
            m_pView->OnSimulation();
        CFrameTest::TearDown();
    }

    void SetLine(int nLine, const char* c0, const char* c1, const char* c2, uint8_t byPrefix,
                 const char* pszCoil) {
        uint8_t* p = m_pView->m_lines + 16 * nLine;
        for (const char* pszCell : {c0, c1, c2}) {
            std::memcpy(p, pszCell, 3);
            p[3] = '-';
            p += 4;
        }
        p[0] = byPrefix;
        std::memcpy(p + 1, pszCoil, 3);
    }

    CIOPanelDlg& Panel() { return *m_pView->m_pIOPanel; }
    CIOStateButton* Button(int nId) { return dynamic_cast<CIOStateButton*>(Panel().FindWindow(nId)); }

    static void Click(wxWindow* pButton) { ClickButton(pButton); }

    // The ladder as the view paints it at its window's size.
    wxImage PaintLadder() {
        const wxSize size = m_pCanvas->GetClientSize();
        wxBitmap bmp(size, 24);
        {
            wxMemoryDC dc(bmp);
            m_pView->DrawLadder(dc);
        }
        return bmp.ConvertToImage();
    }
    static Rgb At(const wxImage& img, int x, int y) {
        return {img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)};
    }
};

TEST_F(SimulationWindowTest, AClickedInputDrivesTheCoilAndItsWireTurnsLive) {
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    EXPECT_TRUE(Checked(res::ID_SIMULATION));
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_SIM_SCAN));
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_SIM_TIMERS));
    // The I/O panel opens with the first start, at its first place where the screen holds every panel
    // apart (on a small one the panels of a start are laid out together).
    ASSERT_TRUE(Panel().IsShown());
    if (wxGetDisplaySize().y >= 1000) {
        EXPECT_EQ(Panel().GetScreenPosition(), wxPoint(2, 200));
    }
    EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(Panel().GetScreenRect()));

    m_pView->OnTimer(TIMER_SIM_SCAN);
    m_pView->m_cellMark[0] = 0;  // the cursor's fill would cover the first cell
    const int x0 = LadderOriginX(m_pView->m_rcClient);
    wxImage before = PaintLadder();
    EXPECT_EQ(At(before, x0, 51), BLUE) << "I01 open: its contact idle";
    EXPECT_EQ(At(before, x0 + 160, 51), BLUE) << "the wires after it carry no power";
    EXPECT_EQ(At(before, x0 + 160, 50), WHITE) << "and are drawn thin";
    EXPECT_EQ(At(before, x0 + 340, 51), BLUE) << "Q01 off";

    Click(Button(res::IDC_IO_FIRST_I));
    EXPECT_EQ(m_pView->m_elemState.m_i[0], 1) << "the click flips I01";
    EXPECT_TRUE(Button(res::IDC_IO_FIRST_I)->IsOn());
    m_pView->OnTimer(TIMER_SIM_SCAN);
    EXPECT_EQ(m_pView->m_elemState.m_q[0], 1);
    wxImage after = PaintLadder();
    EXPECT_EQ(At(after, x0, 51), GREEN) << "I01 closed: live";
    EXPECT_EQ(At(after, x0, 50), GREEN) << "a live wire is two pixels wide";
    EXPECT_EQ(At(after, x0 + 160, 51), GREEN) << "the wires after it carry the power";
    EXPECT_EQ(At(after, x0 + 340, 51), GREEN) << "Q01 on: live";

    Click(Button(res::IDC_IO_FIRST_I));
    m_pView->OnTimer(TIMER_SIM_SCAN);
    EXPECT_EQ(m_pView->m_elemState.m_q[0], 0);
}

// The arrows and Space move the ladder's cursor as soon as the simulation runs, though its panel opens.
TEST_F(SimulationWindowTest, TheLadderTakesTheKeysWhenTheSimulationStarts) {
    m_pFrame->SetFocus();
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    ASSERT_TRUE(Panel().IsShown());
    EXPECT_EQ(wxWindow::FindFocus(), m_pCanvas);
}

TEST_F(SimulationWindowTest, PauseStopsTheScanAndTheTimersAndAStopClearsThePause) {
    SetLine(1, "I01-", "---", "---", 7, "T01");
    Command(res::ID_SIMULATION);
    m_pView->m_elemState.m_i[0] = 1;
    m_pView->OnTimer(TIMER_SIM_SCAN);
    Command(res::ID_PAUSE_SIMULATION);
    EXPECT_TRUE(Checked(res::ID_PAUSE_SIMULATION));
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_SIM_SCAN));
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_SIM_TIMERS));
    EXPECT_EQ(m_pView->m_elemState.m_q[0], 1) << "states are kept while paused";
    Command(res::ID_PAUSE_SIMULATION);
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_SIM_SCAN));
    Command(res::ID_PAUSE_SIMULATION);
    Command(res::ID_STOP_SIMULATION);
    EXPECT_FALSE(m_pView->m_bSimulating);
    EXPECT_FALSE(m_pView->m_bSimPaused);
    EXPECT_EQ(m_pView->m_elemState.m_q[0], 0);
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_SIM_SCAN));
    Command(res::ID_SIMULATION);
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_SIM_SCAN)) << "the next start runs at once";
}

TEST_F(SimulationWindowTest, APanelOpenAtTheStopReopensAtTheNextStartWhereItStood) {
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(Panel().IsShown());
    Panel().Move(22, 210);  // a place clear of the bars and inside the smallest screen the tests run on
    // The server moves the window in its own time.
    ASSERT_TRUE(
        YieldUntil([&] { return Panel().GetScreenPosition() == wxPoint(22, 210); }, "the panel moved"));
    ASSERT_TRUE(WaitForSettledLayout(Panel(), "the moved panel"));
    const wxRect rcBefore = Panel().GetScreenRect();
    Command(res::ID_SIMULATION);
    EXPECT_FALSE(Panel().GetHandle()) << "the stop closes the panel's window";
    EXPECT_TRUE(m_pView->m_panelPlace[2].m_bValid);
    EXPECT_EQ(m_pView->m_bReopenPanel[4], 1);
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(Panel().GetHandle());
    EXPECT_EQ(Panel().GetScreenRect(), rcBefore);

    // Closed by its command, it stays closed at the next start.
    EXPECT_TRUE(Checked(res::ID_IO_PANEL));
    Command(res::ID_IO_PANEL);
    EXPECT_FALSE(Checked(res::ID_IO_PANEL));
    Command(res::ID_SIMULATION);
    Command(res::ID_SIMULATION);
    EXPECT_FALSE(Panel().GetHandle());
}

TEST_F(SimulationWindowTest, MarkerButtonsFollowTheirPage) {
    Command(res::ID_SIMULATION);
    EXPECT_FALSE(Button(res::IDC_IO_FIRST_M)->IsShown()) << "M00 does not exist";
    EXPECT_TRUE(Button(res::IDC_IO_FIRST_M + 1)->IsShown());
    Panel().m_cmbMPage->SetSelection(2);
    Panel().OnMPageChange();
    EXPECT_TRUE(Button(res::IDC_IO_FIRST_M)->IsShown());
    Click(Button(res::IDC_IO_FIRST_M + 5));
    EXPECT_EQ(m_pView->m_elemState.m_m[0x25 - 1], 1) << "page 2, button 5 is M25";
    EXPECT_EQ(Button(res::IDC_IO_FIRST_M + 5)->GetLabel(), "M25");
}

TEST_F(SimulationWindowTest, AnInputDoubledAsAnAnalogInputSwingsItsChannel) {
    m_pDoc->m_nModelCode = 0x10;
    Command(res::ID_SIMULATION);
    CIOStateButton* pI0A = Button(res::IDC_IO_FIRST_I + 9);
    ASSERT_TRUE(pI0A->IsEnabled());
    Click(pI0A);
    EXPECT_EQ(m_pView->m_elemState.m_i[9], 1);
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[1], 9.98f);
    Click(pI0A);
    EXPECT_EQ(m_pView->m_elemState.m_i[9], 0);
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[1], 4.99f);
}

TEST_F(SimulationWindowTest, InputButtonsAreEnabledByTheModel) {
    struct Case {
        int nModelCode;
        int nEnabled;
    };
    for (const Case& c : {Case{0x10, 12}, Case{0x08, 6}, Case{0x00, 8}, Case{0x48, 8}}) {
        bool enabled[CIOPanelDlg::BUTTONS_I] = {};
        EXPECT_EQ(CIOPanelDlg::EnabledInputs(c.nModelCode, enabled), c.nEnabled) << c.nModelCode;
    }
    // The model of a new program has no analog inputs: I07 and up stay disabled.
    Command(res::ID_SIMULATION);
    EXPECT_TRUE(Button(res::IDC_IO_FIRST_I + 5)->IsEnabled());
    EXPECT_FALSE(Button(res::IDC_IO_FIRST_I + 6)->IsEnabled());
}

TEST_F(SimulationWindowTest, TheTwoValuePanelNeedsAModelWithAnalogInputsAndPrintingWaitsForTheStop) {
    Command(res::ID_SIMULATION);
    EXPECT_FALSE(m_pView->PrintAllowed());
    Command(res::ID_VALUE_PANEL);
    EXPECT_FALSE(m_pView->m_pTwoValueDlg->GetHandle()) << "model 8 has no analog inputs";
    Command(res::ID_SIMULATION);
    EXPECT_TRUE(m_pView->PrintAllowed());

    m_pDoc->m_nModelCode = 0x10;
    Command(res::ID_SIMULATION);
    Command(res::ID_VALUE_PANEL);
    ASSERT_TRUE(m_pView->m_pTwoValueDlg->GetHandle());
    EXPECT_TRUE(m_pView->m_pTwoValueDlg->IsShown());
    EXPECT_TRUE(Checked(res::ID_VALUE_PANEL));
    Command(res::ID_VALUE_PANEL);
    EXPECT_FALSE(m_pView->m_pTwoValueDlg->GetHandle());
    EXPECT_EQ(m_pView->m_bReopenPanel[3], 0);
}

TEST_F(SimulationWindowTest, AReferenceLoopRefusesTheStartWithItsMessage) {
    SetLine(1, "I01-", "---", "---", 7, "T01");
    uint8_t* t = m_pView->m_blockTables.Record(BlockTable::T, 1);
    t[1] = 0x12, t[2] = 0xA0, t[3] = 0x03, t[6] = 0x05;  // the preset is DR05
    uint8_t* dr = m_pView->m_blockTables.Record(BlockTable::DR, 5);
    dr[1] = 0x80, dr[2] = 0x05, dr[3] = 0x00;  // whose source is DR05
    wxTEST_DIALOG(Command(res::ID_SIMULATION),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("message 61684"));
    EXPECT_FALSE(m_pView->m_bSimulating);
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_SIM_SCAN));
    EXPECT_EQ(m_pView->m_nRefDepth, 0);
}

}  // namespace
