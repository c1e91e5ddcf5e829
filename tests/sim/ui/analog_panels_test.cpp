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

#include "core/main_frame.h"
#include "core/tool_bar_ex.h"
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
        m_pDoc->m_nModelIndex = 12;   // RH5-12DC-A, a model with AT inputs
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
    bool Enabled(int nId) {
        wxUpdateUIEvent event(nId);
        event.SetEventObject(m_pFrame);
        m_pFrame->ProcessWindowEvent(event);
        return event.GetEnabled();
    }
    // The size of a window once the window system has given it the one asked for: two reads a
    // yield apart that agree, waited for at most two seconds.
    static wxSize SettledSize(const wxWindow& window) {
        wxSize last = window.GetSize();
        for (int i = 0; i < 200; ++i) {
            wxYield();
            wxMilliSleep(10);
            const wxSize now = window.GetSize();
            if (now == last && i > 0)
                break;
            last = now;
        }
        return last;
    }
    // Waits until every shown panel and the main window keep their sizes.
    void SettleWindows() {
        SettledSize(*m_pFrame);
        for (const auto& [strName, pPanel] : ShownPanels())
            SettledSize(*pPanel);
    }
    // The panels shown now, by name, in the order a start opens them.
    std::vector<std::pair<std::string, const wxWindow*>> ShownPanels() {
        std::vector<std::pair<std::string, const wxWindow*>> shown;
        const std::pair<const char*, const wxWindow*> panels[] = {
            {"I/O", m_pView->m_pIOPanel},          {"knob values", m_pView->m_pTwoValueDlg},
            {"A01..A04", m_pView->m_pAnalogPanel}, {"A05..A08", m_pView->m_pAnalogExtPanel},
            {"AT", m_pView->m_pAnalogValuePanel},
        };
        for (const auto& [pszName, pPanel] : panels)
            if (PanelHasWindow(pPanel) && pPanel->IsShown())
                shown.emplace_back(pszName, pPanel);
        return shown;
    }
    // The menu bar and the shown tool bars of the main window, on the screen.
    std::vector<wxRect> Bars() {
        std::vector<wxRect> bars;
        if (m_pFrame->GetMenuBar())
            bars.push_back(m_pFrame->GetMenuBar()->GetScreenRect());
        for (int i = 0; i < 4; ++i)
            if (m_pFrame->GetBar(i) && m_pFrame->GetBar(i)->IsShownOnScreen())
                bars.push_back(m_pFrame->GetBar(i)->GetScreenRect());
        return bars;
    }
    // The controls of a panel on the screen: every window in it that holds no other, as far as it
    // shows inside the panel.
    static void AddControls(const wxWindow& window, std::vector<wxRect>& controls) {
        const wxWindow* pPanel = &window;
        while (!pPanel->IsTopLevel() && pPanel->GetParent())
            pPanel = pPanel->GetParent();
        const wxRect client(pPanel->ClientToScreen(wxPoint(0, 0)), pPanel->GetClientSize());
        for (const wxWindow* pChild : window.GetChildren()) {
            if (!pChild->IsShown() || pChild->IsTopLevel())
                continue;
            if (pChild->GetChildren().empty()) {
                if (const wxRect shown = pChild->GetScreenRect().Intersect(client); !shown.IsEmpty())
                    controls.push_back(shown);
            } else {
                AddControls(*pChild, controls);
            }
        }
    }
    // Whether a rectangle of the size fits anywhere in the area clear of every one of taken, tried
    // at every second pixel.
    static bool HasFreePlace(const wxRect& area, wxSize size, const std::vector<wxRect>& taken) {
        for (int y = area.y; y + size.y <= area.y + area.height; y += 2)
            for (int x = area.x; x + size.x <= area.x + area.width; x += 2)
                if (std::none_of(taken.begin(), taken.end(),
                                 [&](const wxRect& t) { return t.Intersects(wxRect(wxPoint(x, y), size)); }))
                    return true;
        return false;
    }
    // Every shown panel whole on the screen, over no bar of the main window, and clear of the
    // controls of the panels opened before it and of the rectangle keepClear wherever the screen had
    // a free place for it when it opened.
    void ExpectApartOnTheScreen(const std::string& strWhen, const wxRect& keepClear = wxRect()) {
        SettleWindows();
        const wxRect area = DisplayAreaOf(m_pCanvas);
        const std::vector<wxRect> bars = Bars();
        std::vector<wxRect> taken;
        if (!keepClear.IsEmpty())
            taken.push_back(keepClear);
        for (const auto& [strName, pPanel] : ShownPanels()) {
            const wxRect rc = pPanel->GetScreenRect();
            EXPECT_TRUE(area.Contains(rc)) << strWhen << ": the " << strName << " panel leaves the screen";
            for (const wxRect& bar : bars)
                EXPECT_FALSE(rc.Intersects(bar))
                    << strWhen << ": the " << strName << " panel covers a bar " << bar.x << "," << bar.y
                    << " " << bar.width << "x" << bar.height << " panel " << rc.x << "," << rc.y << " "
                    << rc.width << "x" << rc.height;
            std::vector<wxRect> clear = bars;
            clear.insert(clear.end(), taken.begin(), taken.end());
            if (HasFreePlace(area, rc.GetSize(), clear)) {
                for (const wxRect& t : taken)
                    EXPECT_FALSE(rc.Intersects(t))
                        << strWhen << ": the " << strName << " panel covers "
                        << (t == keepClear ? "the relay" : "another panel's control");
            }
            AddControls(*pPanel, taken);
        }
    }
    // Every shown panel covers no control of any other shown panel, whichever opened first.
    void ExpectNoneOverAnothersControls(const std::string& strWhen) {
        SettleWindows();
        const auto shown = ShownPanels();
        for (const auto& [strName, pPanel] : shown) {
            const wxRect rc = pPanel->GetScreenRect();
            for (const auto& [strOther, pOther] : shown) {
                if (pOther == pPanel)
                    continue;
                std::vector<wxRect> controls;
                AddControls(*pOther, controls);
                for (const wxRect& c : controls)
                    EXPECT_FALSE(rc.Intersects(c))
                        << strWhen << ": the " << strName << " panel at " << rc.x << "," << rc.y
                        << " covers a control of the " << strOther << " panel at " << c.x << "," << c.y;
            }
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
// whole on the screen, over none of the main window's bars and, while the screen has room, over no
// control of another, nor in the front panel's display over the relay; the same after the user moved
// the I/O panel. The test command runs this once more on screens of 1024 x 768 and 800 x 600.
TEST_F(AnalogPanelsTest, ThePanelsOfAStartLieApartOnTheScreen) {
    ASSERT_GE(ShownPanels().size(), 3u);
    ExpectApartOnTheScreen("a start in the ladder");

    // An eight-input model with two analog inputs (RH5-8DC): its four panels lie apart on a screen
    // of 1024 x 768 or more, none over another's controls, whichever opened first.
    Command(res::ID_SIMULATION);
    m_pDoc->m_nModelCode = 0x00;
    m_pDoc->m_nModelIndex = 1;
    for (PanelPlace& place : m_pView->m_panelPlace)
        place.m_bValid = false;
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    ASSERT_EQ(ShownPanels().size(), 4u);
    ExpectApartOnTheScreen("a start of RH5-8DC in the ladder");
    if (const wxRect screen = DisplayAreaOf(m_pCanvas); screen.width >= 1024 && screen.height >= 768)
        ExpectNoneOverAnothersControls("a start of RH5-8DC in the ladder");

    // The user moves the I/O panel to the middle of the ladder: the others open around it.
    const wxRect area = DisplayAreaOf(m_pCanvas);
    m_pView->m_pIOPanel->Move(area.x + (area.width - m_pView->m_pIOPanel->GetSize().x) / 2,
                              area.y + area.height / 3);
    SettleWindows();
    Command(res::ID_SIMULATION);
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    ExpectApartOnTheScreen("a start after the I/O panel was moved");

    Command(res::ID_SIMULATION);
    for (PanelPlace& place : m_pView->m_panelPlace)
        place.m_bValid = false;  // the panels open at their first places again
    Command(res::ID_PANEL_MODE);
    SettledSize(*m_pCanvas);  // the window takes the room of the bars the panel's display hides
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    ASSERT_TRUE(PanelHasWindow(m_pView->m_pTwoValueDlg) && m_pView->m_pTwoValueDlg->IsShown());
    SettleWindows();
    const PanelGeometry& g = m_pView->m_panelGeometry;
    const wxRect relay(m_pCanvas->ClientToScreen(m_pView->LogicalToClient(wxPoint(g.origin.x, g.origin.y))),
                       wxSize(g.nPictureWidth, g.nPictureHeight));
    ExpectApartOnTheScreen("a start in the front panel's display", relay);
}

// The AT values stand for AT inputs: on a model without them (RH5-12DC-LP) the panel does not open,
// neither at a start nor by its command, which is disabled.
TEST_F(AnalogPanelsTest, TheAtPanelNeedsAModelWithAtInputs) {
    Command(res::ID_SIMULATION);
    m_pDoc->m_nModelIndex = 16;  // RH5-12DC-LP
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    EXPECT_FALSE(PanelHasWindow(&AtPanel()));
    EXPECT_TRUE(PanelHasWindow(&AnalogExt()));
    Command(res::ID_ANALOG_VALUE_PANEL);
    EXPECT_FALSE(PanelHasWindow(&AtPanel()));
    EXPECT_FALSE(Enabled(res::ID_ANALOG_VALUE_PANEL));
}

// A panel's window takes the size its layout asks for: the A05..A08 panel's compact layout ends it at
// the mark before the scaled values, and the A01..A04 panel of a model with two analog inputs is half
// as high as its four rows.
TEST_F(AnalogPanelsTest, APanelsWindowTakesTheSizeOfItsLayout) {
    ASSERT_EQ(m_pView->m_nAnalogExtLayout, 0);
    EXPECT_EQ(SettledSize(AnalogExt()).x, AnalogExt().m_rcCompact.width) << "compact";
    wxCommandEvent press(wxEVT_BUTTON, res::IDC_ANALOG_EXT_LAYOUT);
    AnalogExt().FindWindow(res::IDC_ANALOG_EXT_LAYOUT)->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(SettledSize(AnalogExt()).x, AnalogExt().m_rcFull.width) << "expanded";
    AnalogExt().FindWindow(res::IDC_ANALOG_EXT_LAYOUT)->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(SettledSize(AnalogExt()).x, AnalogExt().m_rcCompact.width) << "compact again";

    SettledSize(Analog());
    const int nFourRows = Analog().GetClientSize().y;
    Command(res::ID_ANALOG_INPUT_PANEL);
    m_pDoc->m_nModelCode = 0x00;  // the small picture: two analog inputs
    Command(res::ID_ANALOG_INPUT_PANEL);
    ASSERT_TRUE(PanelHasWindow(&Analog()));
    SettledSize(Analog());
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
