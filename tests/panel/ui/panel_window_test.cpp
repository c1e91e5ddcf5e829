// Tests of the front panel in the editor's window: a window smaller than what the panel paints
// scrolls until every edge of the relay's picture and modules is in view, and no further.
#include <gtest/gtest.h>
#include <wx/utils.h>

#include "res/command_ids.h"
#include "support/frame_fixture.h"

namespace {

class PanelWindowTest : public CFrameTest {};

// The panel area is the screen's (1600 x 1200 here), so the relay stands near its middle.
TEST_F(PanelWindowTest, AWindowScrollsOnlyAsFarAsThePanelsPictureAndModulesReach) {
    m_pFrame->SetSize(1024, 768);
    OpenProgram();
    m_pView->m_sysSet[SYSSET_IO_NUMBER] = 3;
    Command(res::ID_PANEL_MODE);
    ASSERT_EQ(m_pView->m_nDisplayMode, 1);
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    wxYield();
    const PanelGeometry& g = m_pView->m_panelGeometry;
    const wxSize client = m_pCanvas->GetClientSize();
    const PanelRect lastLamp = g.expansionLamps.at(11);
    ASSERT_LT(client.y, lastLamp.y + lastLamp.h) << "the window is smaller than the panel";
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
    for (int i = 0; i < 100 && m_pCanvas->GetClientSize().y < lastLamp.y + lastLamp.h; ++i) {
        wxMilliSleep(10);
        wxYield();
    }
    ASSERT_GE(m_pCanvas->GetClientSize().y, lastLamp.y + lastLamp.h);
    m_pView->LayoutPanel(0, 0, 0);
    EXPECT_EQ(m_pCanvas->GetScrollLines(wxVERTICAL), 0);
    EXPECT_EQ(m_pCanvas->GetScrollLines(wxHORIZONTAL), 0);
    Command(res::ID_SIMULATION);
}

}  // namespace
