// Simulation tests in the window: the A01..A04 panel's presets, slider and typed values reaching
// I09 and the I/O panel, the A05..A08 panel's layouts and counts, and the AT value panel feeding an
// AT operand, while a program is simulated from the editor's commands.
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/two_value_dlg.h"
#include "params/controls/hover_button.h"
#include "params/controls/mask_edit.h"
#include "params/controls/multi_mask_edit.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "sim/sim_fixture.h"
#include "sim/ui/analog_sim_dlg.h"
#include "sim/ui/analog_sim_ext_dlg.h"
#include "sim/ui/analog_value_dlg.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/screen_place.h"
#include "sim/ui/sim_panels.h"
#include "support/frame_fixture.h"

namespace {

class AnalogPanelsTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
        m_pDoc->m_nModelCode = 0x10;  // the large picture: four analog inputs doubled as I09..I0C
        // Line 0: AS01 = AT01 + 0 - 0 while the rail is on.
        uint8_t* p = m_pView->m_lines;
        for (int k = 0; k < 3; ++k)
            std::memcpy(p + 4 * k, "----", 4);
        std::memcpy(p + 12, "AS01", 4);
        uint8_t* as = m_pView->m_blockTables.Record(BlockTable::AS, 1);
        as[1] = 0x60, as[2] = 0x01, as[3] = 0x00;
        Command(res::ID_SIMULATION);
        ASSERT_TRUE(m_pView->m_bSimulating);
    }
    void TearDown() override {
        if (m_pView && m_pView->m_bSimulating)
            m_pView->OnSimulation();
        CFrameTest::TearDown();
    }
    CAnalogSimDlg& Analog() { return *m_pView->m_pAnalogPanel; }
    CAnalogSimExtDlg& AnalogExt() { return *m_pView->m_pAnalogExtPanel; }
    CAnalogValueDlg& AtPanel() { return *m_pView->m_pAnalogValuePanel; }
    int ChannelCount(int nEntry) { return ChannelSetting(m_pView->m_runState, nEntry).m_nValue; }

    static void Click(wxWindow* pButton) { ClickButton(pButton); }
    // Lets the window system place and size what the panels asked for; a window's size then is the
    // one it really has.
    static void Settle() {
        for (int i = 0; i < 10; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    }
    // The panels shown now, by name, with their rectangles on the screen, in the order a start opens
    // them.
    std::vector<std::pair<std::string, wxRect>> ShownPanels() {
        std::vector<std::pair<std::string, wxRect>> shown;
        const std::pair<const char*, const wxWindow*> panels[] = {
            {"I/O", m_pView->m_pIOPanel},          {"knob values", m_pView->m_pTwoValueDlg},
            {"A01..A04", m_pView->m_pAnalogPanel}, {"A05..A08", m_pView->m_pAnalogExtPanel},
            {"AT", m_pView->m_pAnalogValuePanel},
        };
        for (const auto& [pszName, pPanel] : panels)
            if (PanelHasWindow(pPanel) && pPanel->IsShown())
                shown.emplace_back(pszName, pPanel->GetScreenRect());
        return shown;
    }
    // Whether a rectangle of the size fits anywhere in the area clear of every one of taken, tried
    // at every pixel.
    static bool HasFreePlace(const wxRect& area, wxSize size, const std::vector<wxRect>& taken) {
        for (int y = area.y; y + size.y <= area.y + area.height; ++y)
            for (int x = area.x; x + size.x <= area.x + area.width; ++x)
                if (std::none_of(taken.begin(), taken.end(),
                                 [&](const wxRect& t) { return t.Intersects(wxRect(wxPoint(x, y), size)); }))
                    return true;
        return false;
    }
    // Every shown panel whole on the screen, and clear of the panels opened before it and of the
    // rectangle keepClear wherever the screen had a free place for it when it opened.
    void ExpectApartOnTheScreen(const std::string& strWhen, const wxRect& keepClear = wxRect()) {
        const wxRect area = DisplayAreaOf(m_pCanvas);
        std::vector<wxRect> taken;
        if (!keepClear.IsEmpty())
            taken.push_back(keepClear);
        for (const auto& [strName, rc] : ShownPanels()) {
            EXPECT_TRUE(area.Contains(rc)) << strWhen << ": the " << strName << " panel leaves the screen";
            if (HasFreePlace(area, rc.GetSize(), taken)) {
                for (const wxRect& t : taken)
                    EXPECT_FALSE(rc.Intersects(t)) << strWhen << ": the " << strName << " panel covers "
                                                   << (t == keepClear ? "the relay" : "another panel");
            }
            taken.push_back(rc);
        }
    }
    // A scroll of a slider as the toolkit reports it.
    static void Scroll(wxSlider* pSlider, wxEventType type) {
        ASSERT_NE(pSlider, nullptr);
        wxScrollEvent event(type, pSlider->GetId(), pSlider->GetValue());
        event.SetEventObject(pSlider);
        pSlider->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(AnalogPanelsTest, TheFirstStartOpensThePanelsAndThePresetOnLightsI09OnTheIoPanel) {
    ASSERT_TRUE(PanelHasWindow(&Analog()));
    EXPECT_TRUE(Analog().IsShown());
    EXPECT_TRUE(Checked(res::ID_ANALOG_INPUT_PANEL));
    EXPECT_TRUE(AnalogExt().IsShown());
    EXPECT_TRUE(AtPanel().IsShown());
    ASSERT_TRUE(PanelHasWindow(m_pView->m_pIOPanel));

    Click(Analog().m_presets[0]);
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[0], 9.98f);
    EXPECT_EQ(ChannelCount(RUN_CHANNEL_A_COUNT), 4088);
    EXPECT_EQ(m_pView->m_elemState.m_i[8], 1);
    EXPECT_TRUE(Analog().m_presets[0]->GetCheck());
    EXPECT_FALSE(Analog().m_presets[1]->GetCheck());
    auto* pI09 = dynamic_cast<CIOStateButton*>(m_pView->m_pIOPanel->FindWindow(res::IDC_IO_FIRST_I + 8));
    ASSERT_NE(pI09, nullptr);
    EXPECT_TRUE(pI09->IsOn()) << "the I/O panel follows at once";
    EXPECT_EQ(Analog().m_edits[0]->GetValue(), "9.98");
    EXPECT_EQ(Analog().m_sliders[0]->GetValue(), 998);

    Click(Analog().m_presets[1]);
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[0], 4.99f);
    EXPECT_EQ(m_pView->m_elemState.m_i[8], 0);
    EXPECT_FALSE(pI09->IsOn());
    EXPECT_FALSE(Analog().m_presets[0]->GetCheck());
    EXPECT_TRUE(Analog().m_presets[1]->GetCheck());
}

// The panels a start opens take the places their rules give as far as the screen has room: each one
// whole on the screen and, while the screen has room, none over another, nor in the front panel's
// display over the relay. The test command runs this once more on a 1024 x 768 screen.
TEST_F(AnalogPanelsTest, ThePanelsOfAStartLieApartOnTheScreen) {
    Settle();
    ASSERT_GE(ShownPanels().size(), 3u);
    ExpectApartOnTheScreen("a start in the ladder");

    Command(res::ID_SIMULATION);
    for (PanelPlace& place : m_pView->m_panelPlace)
        place.m_bValid = false;  // the panels open at their first places again
    Command(res::ID_PANEL_MODE);
    Settle();  // the window takes the room of the bars the panel's display hides
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    Settle();
    ASSERT_TRUE(PanelHasWindow(m_pView->m_pTwoValueDlg) && m_pView->m_pTwoValueDlg->IsShown());
    const PanelGeometry& g = m_pView->m_panelGeometry;
    const wxRect relay(m_pCanvas->ClientToScreen(m_pView->LogicalToClient(wxPoint(g.origin.x, g.origin.y))),
                       wxSize(g.nPictureWidth, g.nPictureHeight));
    ExpectApartOnTheScreen("a start in the front panel's display", relay);
}

// A panel's window takes the size its layout asks for: the A05..A08 panel's compact layout ends it at
// the mark before the scaled values, and the A01..A04 panel of a model with two analog inputs is half
// as high as its four rows.
TEST_F(AnalogPanelsTest, APanelsWindowTakesTheSizeOfItsLayout) {
    Settle();
    ASSERT_EQ(m_pView->m_nAnalogExtLayout, 0);
    EXPECT_EQ(AnalogExt().GetSize().x, AnalogExt().m_rcCompact.width) << "compact";
    wxCommandEvent press(wxEVT_BUTTON, res::IDC_ANALOG_EXT_LAYOUT);
    AnalogExt().FindWindow(res::IDC_ANALOG_EXT_LAYOUT)->GetEventHandler()->ProcessEvent(press);
    Settle();
    EXPECT_EQ(AnalogExt().GetSize().x, AnalogExt().m_rcFull.width) << "expanded";
    AnalogExt().FindWindow(res::IDC_ANALOG_EXT_LAYOUT)->GetEventHandler()->ProcessEvent(press);
    Settle();
    EXPECT_EQ(AnalogExt().GetSize().x, AnalogExt().m_rcCompact.width) << "compact again";

    const int nFourRows = Analog().GetClientSize().y;
    Command(res::ID_ANALOG_INPUT_PANEL);
    m_pDoc->m_nModelCode = 0x00;  // the small picture: two analog inputs
    Command(res::ID_ANALOG_INPUT_PANEL);
    Settle();
    ASSERT_TRUE(PanelHasWindow(&Analog()));
    EXPECT_EQ(Analog().GetClientSize().y, nFourRows - nFourRows / 2);
}

TEST_F(AnalogPanelsTest, TypedAndScrolledVoltsFollowTheHysteresis) {
    Analog().m_edits[1]->SetValue("9.99");
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[1], 9.99f);
    EXPECT_EQ(ChannelCount(RUN_CHANNEL_A_COUNT + 1), 4092);
    EXPECT_EQ(m_pView->m_elemState.m_i[9], 1);
    EXPECT_EQ(Analog().m_spins[1]->GetValue(), 999);

    Analog().m_fValue[1] = 5.5f;
    Scroll(Analog().m_sliders[1], wxEVT_SCROLL_PAGEUP);
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[1], 4.5f);
    EXPECT_EQ(m_pView->m_elemState.m_i[9], 0) << "4.50 V is below the off threshold";
    Analog().m_fValue[1] = 9.5f;
    Scroll(Analog().m_sliders[1], wxEVT_SCROLL_PAGEDOWN);
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[1], 9.99f);
    EXPECT_EQ(m_pView->m_elemState.m_i[9], 1);
    // A line step is undone: the slider goes back to the value.
    Analog().m_sliders[1]->SetValue(500);
    Scroll(Analog().m_sliders[1], wxEVT_SCROLL_LINEUP);
    EXPECT_EQ(Analog().m_sliders[1]->GetValue(), 999);
}

TEST_F(AnalogPanelsTest, TheCommandClosesThePanelWhereItStandsAndItReopensLoadedFromTheView) {
    Command(res::ID_ANALOG_INPUT_PANEL);
    EXPECT_FALSE(PanelHasWindow(&Analog()));
    EXPECT_EQ(m_pView->m_bReopenPanel[1], 0);
    m_pView->m_fAnalogIn[2] = 7.25f;
    m_pView->m_elemState.m_i[10] = 1;
    Command(res::ID_ANALOG_INPUT_PANEL);
    ASSERT_TRUE(PanelHasWindow(&Analog()));
    EXPECT_EQ(Analog().m_edits[2]->GetValue(), "7.25");
    EXPECT_TRUE(Analog().m_presets[4]->GetCheck()) << "the on lamp of A03";
    EXPECT_EQ(m_pView->m_nAnalogPanelCreated, 2);
}

TEST_F(AnalogPanelsTest, TheUpperPanelLeavesSavedCountsAloneAndItsExpandedLayoutTypesScaledValues) {
    Command(res::ID_ANALOG_INPUT_PANEL_EXT);
    ASSERT_FALSE(PanelHasWindow(&AnalogExt()));
    m_pView->m_fAnalogIn[4] = 3.0f;
    ChannelSetting(m_pView->m_runState, RUN_CHANNEL_A_EXT_COUNT).m_nValue = 1229;
    m_pView->m_nAnalogExtLayout = 1;
    Command(res::ID_ANALOG_INPUT_PANEL_EXT);
    ASSERT_TRUE(PanelHasWindow(&AnalogExt()));
    EXPECT_EQ(ChannelCount(RUN_CHANNEL_A_EXT_COUNT), 1229) << "opening keeps the saved count";
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[4], 3.0f);
    EXPECT_FALSE(AnalogExt().m_edits[0]->IsEnabled()) << "the expanded layout types scaled values";

    AnalogExt().m_scaled[1]->SetValue("40.00");
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[5], 9.99f);
    EXPECT_EQ(AnalogExt().m_edits[1]->GetValue(), "9.99");
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[4], 3.0f) << "only A06 changes";
    const int nFullWidth = AnalogExt().GetSize().x;

    wxCommandEvent press(wxEVT_BUTTON, res::IDC_ANALOG_EXT_LAYOUT);
    AnalogExt().FindWindow(res::IDC_ANALOG_EXT_LAYOUT)->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(m_pView->m_nAnalogExtLayout, 0);
    EXPECT_LT(AnalogExt().GetSize().x, nFullWidth);
    AnalogExt().m_edits[0]->SetValue("4.00");
    EXPECT_EQ(AnalogExt().m_scaled[0]->GetValue(), "16.00");
    EXPECT_EQ(ChannelCount(RUN_CHANNEL_A_EXT_COUNT), 1638);
}

// A rule on I09, which doubles as A01, drives the panel's preset when it fires.
TEST_F(AnalogPanelsTest, ARuleOnAnInputDoubledAsAnAnalogInputFiresOnItsTimerAndThePanelFollows) {
    WriteLine(*m_pView, 1, "I01 --- --- : Q01");
    SimEventRule rule;
    rule.delayMs = 500;
    rule.targetInput = 8;
    m_pView->m_simEvents = {rule};
    m_pView->m_elemState.m_i[0] = 1;
    m_pView->OnTimer(TIMER_SIM_SCAN);
    ASSERT_EQ(m_pView->m_elemState.m_q[0], 1);
    EXPECT_EQ(m_pView->ViewTimerPeriod(TIMER_SIM_RULE_BASE), 500);
    EXPECT_EQ(m_pView->m_elemState.m_i[8], 0);

    m_pView->OnTimer(TIMER_SIM_RULE_BASE);
    EXPECT_EQ(m_pView->m_elemState.m_i[8], 1);
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[0], 9.98f);
    EXPECT_EQ(Analog().m_nLevel[0], 1);
    EXPECT_EQ(Analog().m_edits[0]->GetValue(), "9.98");
    EXPECT_TRUE(Analog().m_presets[0]->GetCheck());
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_SIM_RULE_BASE)) << "a rule writes once per trigger";
}

TEST_F(AnalogPanelsTest, AnAtValueTypedReachesTheAtOperandAndTheReopenedPanelShowsTheViewsValues) {
    ASSERT_TRUE(PanelHasWindow(&AtPanel()));
    // Typed key by key over the selected text, as the user types it.
    AtPanel().m_edits[0]->SelectAll();
    for (wxUniChar c : wxString("23.5"))
        AtPanel().m_edits[0]->TypeChar(c);
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogOut[0], 23.5f) << AtPanel().m_edits[0]->GetValue();
    EXPECT_EQ(m_pView->m_runState.m_atRun[0].m_nValue, 235);
    EXPECT_EQ(AtPanel().m_sliders[0]->GetValue(), 1235);
    m_pView->OnTimer(TIMER_SIM_SCAN);
    EXPECT_EQ(m_pView->m_runState.m_addSubRun[0].m_nResult, 235) << "AS01 reads AT01";

    AtPanel().m_edits[0]->SetValue("600.1");
    EXPECT_EQ(m_pView->m_runState.m_atRun[0].m_nValue, 235) << "out of range: the previous value";
    EXPECT_EQ(AtPanel().m_edits[0]->GetValue().Strip(wxString::both), "23.5");

    Command(res::ID_ANALOG_VALUE_PANEL);
    ASSERT_FALSE(PanelHasWindow(&AtPanel()));
    m_pView->m_fAnalogOut[1] = -12.3f;
    Command(res::ID_ANALOG_VALUE_PANEL);
    ASSERT_TRUE(PanelHasWindow(&AtPanel()));
    EXPECT_EQ(AtPanel().m_edits[1]->GetValue().Strip(wxString::both), "-12.3");
    EXPECT_EQ(AtPanel().m_sliders[1]->GetValue(), 877);
    EXPECT_EQ(m_pView->m_runState.m_atRun[1].m_nValue, 0) << "opening stores nothing";
    EXPECT_FLOAT_EQ(AtPanel().m_fValue[0], 23.5f) << "the panel keeps its values";
}

}  // namespace
