// Tests of the view's front panel: a click on a switch toggles its input and the painted switch
// follows, a key release ends the lock notice without running the key.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "support/view_fixture.h"

namespace {

class PanelViewTest : public CViewTest {
protected:
    void SetUp() override {
        CViewTest::SetUp();
        View().m_byModelCode = 0x02;
        View().m_nDisplayMode = 1;
        View().m_bSimulating = 1;
        View().m_cxPanel = 1020;
        View().m_cyPanel = 612;
        View().LayoutPanel(0, 0, 0);
    }
    wxImage Painted() {
        wxBitmap bitmap(1021, 650, 24);
        {
            wxMemoryDC dc(bitmap);
            View().DrawPanel(dc);
        }
        return bitmap.ConvertToImage();
    }
};

TEST_F(PanelViewTest, AClickOnTheFirstSwitchTogglesI01AndThePaintedSwitchFollows) {
    const PanelRect rc = View().m_panelGeometry.inputSwitches.at(0);
    const int yTop = rc.y + 4, yBottom = rc.y + rc.h - 4;
    const wxImage before = Painted();
    EXPECT_GT(before.GetRed(rc.x + 5, yTop), 200) << "off: the lever down";
    EXPECT_LT(before.GetRed(rc.x + 5, yBottom), 120);
    View().OnPanelButtonUp(VIEW_MK_LBUTTON, wxPoint(rc.x + 5, rc.y + 5));
    EXPECT_EQ(View().m_elemState.m_i[0], 1);
    const wxImage after = Painted();
    EXPECT_LT(after.GetRed(rc.x + 5, yTop), 120) << "on: the lever up";
    View().OnPanelButtonUp(VIEW_MK_LBUTTON, wxPoint(rc.x + 5, rc.y + 5));
    EXPECT_EQ(View().m_elemState.m_i[0], 0);
}

TEST_F(PanelViewTest, AKeyReleaseEndsTheLockNoticeAndAReleaseBesideTheKeysLeavesIt) {
    View().m_bLcdMessage = 1;
    View().OnPanelButtonUp(0, wxPoint(2, 2));
    EXPECT_EQ(View().m_bLcdMessage, 1);
    const PanelPoint c = View().m_panelGeometry.keyCentre[int(PanelKey::Ok)];
    View().OnPanelButtonUp(0, wxPoint(c.x, c.y));
    EXPECT_EQ(View().m_bLcdMessage, 0);
}

}  // namespace
