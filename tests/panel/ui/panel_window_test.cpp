// Tests of the front panel in the editor's window: the relay stands in the middle of the window; a
// window smaller than what the panel paints scrolls until every edge of the relay's picture and
// modules is in view, and no further; a click on a switch through the window flips its input and the
// output lamp follows the program; the numeric keypad works the panel's keys, one action per release.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "link/view_timer_ids.h"
#include "panel/panel_extent.h"
#include "res/command_ids.h"
#include "sim/sim_fixture.h"
#include "support/frame_fixture.h"
#include "support/key_event.h"
#include "support/settle.h"

namespace {

class PanelWindowTest : public CFrameTest {};

// The relay is laid out in the view's window: a window smaller than what the panel paints scrolls
// until every edge of the picture and its modules is in view, and no further.
TEST_F(PanelWindowTest, AWindowScrollsOnlyAsFarAsThePanelsPictureAndModulesReach) {
    m_pFrame->SetSize(700, 500);
    OpenProgram();
    m_pView->m_sysSet[SYSSET_IO_NUMBER] = 3;
    Command(res::ID_PANEL_MODE);
    ASSERT_EQ(m_pView->m_nDisplayMode, 1);
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    ASSERT_TRUE(WaitForSettledLayout(*m_pFrame, "the frame with the running panel"));
    const PanelGeometry& g = m_pView->m_panelGeometry;
    const wxSize client = m_pCanvas->GetClientSize();
    const PanelRect lastLamp = g.expansionLamps.at(11);
    ASSERT_LT(client.y, lastLamp.y + lastLamp.h) << "the window is smaller than the panel";
    EXPECT_GE(g.origin.y, 0) << "the picture starts in the window, where scrolling reaches it";
    EXPECT_GE(g.expansionSwitches.at(0).x, 0);
    m_pCanvas->Scroll(100000, 100000);
    const wxPoint bottomRight = m_pView->ClientToLogical(wxPoint(client.x, client.y));
    EXPECT_GE(bottomRight.x, g.origin.x + g.nPictureWidth);
    EXPECT_GE(bottomRight.y, lastLamp.y + lastLamp.h) << "the last expansion lamp in view";
    EXPECT_LT(bottomRight.y, lastLamp.y + lastLamp.h + 80) << "and not much beyond it";
    m_pCanvas->Scroll(0, 0);
    EXPECT_EQ(m_pView->ClientToLogical(wxPoint(0, 0)), wxPoint(0, 0));

    // A window that holds it all does not scroll.
    m_pFrame->SetSize(1600, 1200);
    // The virtual server resizes the frame in its own time.
    ASSERT_TRUE(YieldUntil([&] { return m_pCanvas->GetClientSize().y >= lastLamp.y + lastLamp.h; },
                           "the window as tall as the panel"));
    ASSERT_TRUE(WaitForSettledLayout(*m_pFrame, "the frame at 1600 x 1200"));
    ASSERT_GE(m_pCanvas->GetClientSize().y, lastLamp.y + lastLamp.h);
    m_pView->LayoutPanel(0, 0, 0);
    EXPECT_EQ(m_pCanvas->GetScrollLines(wxVERTICAL), 0);
    EXPECT_EQ(m_pCanvas->GetScrollLines(wxHORIZONTAL), 0);
    Command(res::ID_SIMULATION);
}

// A 1024 x 768 window on a larger screen (1600 x 1200 here) shows all of a running large relay, its
// knobs and its expansion strip, without scrolling, in the middle of the window; a resized window
// has it in its new middle at the next paint.
TEST_F(PanelWindowTest, TheRelayStandsWholeInTheMiddleOfASmallWindowOnALargeScreen) {
    m_pFrame->SetSize(1024, 768);
    OpenProgram();
    m_pDoc->m_nModelCode = 0x10;  // the large picture with four knobs
    m_pView->m_sysSet[SYSSET_IO_NUMBER] = 3;
    Command(res::ID_PANEL_MODE);
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    ASSERT_TRUE(WaitForSettledLayout(*m_pFrame, "the frame with the running panel"));
    const PanelGeometry& g = m_pView->m_panelGeometry;
    const wxSize client = m_pCanvas->GetClientSize();
    ASSERT_LT(client.x, 1100);
    const PanelPoint reach = PanelContentReach(g, 0x10, m_pView->m_cxPanel, 1600, true, 3);
    EXPECT_LE(reach.x, client.x) << "the knobs in view";
    EXPECT_LE(reach.y, client.y) << "the expansion strip in view";
    EXPECT_EQ(m_pCanvas->GetScrollLines(wxVERTICAL), 0);
    EXPECT_EQ(m_pCanvas->GetScrollLines(wxHORIZONTAL), 0);
    EXPECT_EQ(g.origin.x, (client.x - g.nPictureWidth) / 2 + 70) << "centred in the window, as large running";

    m_pFrame->SetSize(1300, 900);
    ASSERT_TRUE(YieldUntil([&] { return m_pCanvas->GetClientSize() != client; }, "the window resized"));
    m_pCanvas->Refresh();
    // The paint comes in the toolkit's time, and the scroll bars may still take their room before it:
    // the width is the one of the moment of the check, once all of it holds still.
    ASSERT_TRUE(WaitForSettledLayout(*m_pFrame, "the frame at 1300 x 900"));
    const wxSize larger = m_pCanvas->GetClientSize();
    ASSERT_GT(larger.x, client.x);
    EXPECT_EQ(g.origin.x, (larger.x - g.nPictureWidth) / 2 + 70) << "in the middle of the resized window";
    Command(res::ID_SIMULATION);
}

// The press and release reach the view through the window's own mouse handling, at the window point
// of the switch; the scan then drives Q01, whose lamp picture is painted lit.
TEST_F(PanelWindowTest, AClickOnASwitchInTheWindowTogglesI01AndItsLampFollowsQ01) {
    m_pFrame->SetSize(1024, 768);
    OpenProgram();
    WriteLine(*m_pView, 0, "I01 --- --- : Q01");
    Command(res::ID_PANEL_MODE);
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    ASSERT_TRUE(WaitForSettledLayout(*m_pFrame, "the frame with the running panel"));
    const PanelGeometry& g = m_pView->m_panelGeometry;
    const PanelRect sw = g.inputSwitches.at(0), lamp = g.outputLamps.at(0);
    auto lampRed = [&] {
        wxBitmap bitmap(m_pView->m_cxPanel + 1, m_pView->m_cyPanel + 38, 24);
        {
            wxMemoryDC dc(bitmap);
            m_pView->DrawPanel(dc);
        }
        return bitmap.ConvertToImage().GetRed(lamp.x + lamp.w / 2, lamp.y + lamp.h / 2);
    };
    const int nRedOff = lampRed();
    const wxPoint at = wxPoint(sw.x + sw.w / 2, sw.y + sw.h / 2) - m_pView->GetScrollPosition();
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(m_pCanvas);
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        m_pCanvas->GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(m_pView->m_elemState.m_i[0], 1);
    m_pView->OnTimer(TIMER_SIM_SCAN);
    EXPECT_EQ(m_pView->m_elemState.m_q[0], 1);
    EXPECT_GT(lampRed(), nRedOff + 60) << "the lamp lights";
    Command(res::ID_SIMULATION);
}

// The keypad's keys reach the panel through the window, press after press. A key may come up with its
// other meaning when the NumLock state changed while it was down (3 as the page key): the release is
// still the 3's, the OK key's.
TEST_F(PanelWindowTest, KeypadKeysThroughTheWindowWorkThePanelOnePressAfterAnother) {
    OpenProgram();
    Command(res::ID_PANEL_MODE);
    ASSERT_EQ(m_pView->m_nDisplayMode, 1);
    auto press = [&](int nDown, int nUp, uint32_t nRaw) {
        CTestKeyEvent down(wxEVT_KEY_DOWN, nDown), up(wxEVT_KEY_UP, nUp);
        down.m_rawFlags = up.m_rawFlags = nRaw;
        down.SetEventObject(m_pCanvas);
        up.SetEventObject(m_pCanvas);
        m_pCanvas->GetEventHandler()->ProcessEvent(down);
        m_pCanvas->GetEventHandler()->ProcessEvent(up);
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        press(WXK_NUMPAD1, WXK_NUMPAD1, 87);  // ESC: home to the main list
        ASSERT_EQ(m_pView->m_nLcdLevel, 2);
        ASSERT_EQ(m_pView->m_nLcdItem, 0);
        press(WXK_NUMPAD3, WXK_NUMPAD_PAGEDOWN, 89);  // OK on LADDER
        ASSERT_EQ(m_pView->m_nLcdItem, 1);
        press(WXK_NUMPAD1, WXK_NUMPAD1, 87);  // back to the main list
        press(WXK_NUMPAD1, WXK_NUMPAD1, 87);  // and home
        ASSERT_EQ(m_pView->m_nLcdLevel, 1);
    }
    press(WXK_NUMPAD5, WXK_NUMPAD5, 84);
    EXPECT_EQ(m_pView->m_nLcdLevel, 1) << "5 is no panel key";
}

}  // namespace
