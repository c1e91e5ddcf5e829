// Tests of the view's front panel: a click on a switch toggles its input and the painted switch
// follows, a key release ends the lock notice without running the key.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "link/view_timer_ids.h"
#include "model/run_state.h"
#include "panel/lcd_glyphs.h"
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

// With PANEL_SHOT_DIR set, the painted panel is saved there with the key polygons (red) and the LCD
// cells (blue) drawn over it, for a look at how the pictures and the layout meet.
void SaveOutlined(const wxImage& image, const PanelGeometry& g, const wxString& strName) {
    wxString strDir;
    if (!wxGetEnv("PANEL_SHOT_DIR", &strDir) || strDir.empty())
        return;
    wxBitmap bitmap(image);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(*wxBLUE_PEN);
        for (const PanelRect& rc : g.lcdCells)
            dc.DrawRectangle(rc.x, rc.y, rc.w, rc.h);
        dc.SetPen(*wxRED_PEN);
        for (const auto& poly : g.keyPolygons) {
            std::vector<wxPoint> points;
            for (const PanelPoint& p : poly)
                points.emplace_back(p.x, p.y);
            dc.DrawPolygon(int(points.size()), points.data());
        }
    }
    bitmap.SaveFile(strDir + "/" + strName + ".png", wxBITMAP_TYPE_PNG);
}

bool Inside(const PanelRect& inner, const PanelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The LCD, its keys and, on the models with an LCD panel, the module's ground and the status lamp lie
// on the relay's body (the part of the picture as wide as the stopped one), the lamp clear of the
// module.
void ExpectModuleOnTheBody(const PanelGeometry& g, int nModel, const std::string& strCase) {
    const PanelRect body{g.origin.x, g.origin.y, (nModel & MODEL_LARGE_PANEL) ? 449 : 263, g.nPictureHeight};
    const PanelRect& last = g.lcdCells[LCD_WINDOW_CELLS - 1];
    const PanelRect lcd{g.lcdCells[0].x, g.lcdCells[0].y, last.x + last.w - g.lcdCells[0].x,
                        last.y + last.h - g.lcdCells[0].y};
    const PanelRect module = g.bLcdPanel ? PanelRect{g.lcdBackground.x, g.lcdBackground.y, 258, 155} : body;
    EXPECT_TRUE(Inside(module, body)) << strCase << ": the module";
    EXPECT_TRUE(Inside(lcd, module)) << strCase << ": the LCD";
    for (const auto& poly : g.keyPolygons)
        for (const PanelPoint& p : poly)
            EXPECT_TRUE(module.Contains(p.x, p.y)) << strCase << ": a key's corner " << p.x << ", " << p.y;
    if (!g.bLcdPanel)
        return;
    const PanelRect lamp{g.statusLamp.x, g.statusLamp.y, 15, 15};
    EXPECT_TRUE(Inside(lamp, body)) << strCase << ": the status lamp";
    EXPECT_TRUE(lamp.y >= module.y + module.h || lamp.x >= module.x + module.w)
        << strCase << ": the lamp clear";
}

// The device pictures put each key under its polygon: dark at rest, and the pressed key's highlight
// picture lights the same place, for each key layout; the LCD and keys sit on the relay's body.
TEST_F(PanelViewTest, EveryKeyIsDrawnUnderItsPolygonAndLightsWhenPressed) {
    struct Case {
        int nModel;
        int bRunning;
    };
    // Each flag mix: LCD panel 0x02, no knobs 0x08, large 0x10, eight switches 0x40, stopped and running.
    std::vector<Case> cases;
    for (int nModel : {0, 2, 8, 10, 16, 18, 24, 26, 64, 72, 88, 90})
        for (int bRunning : {0, 1})
            cases.push_back({nModel, bRunning});
    for (const Case c : cases) {
        View().m_byModelCode = uint8_t(c.nModel);
        View().m_bSimulating = c.bRunning;
        View().LayoutPanel(0, 0, 0);
        const PanelGeometry& g = View().m_panelGeometry;
        const wxImage rest = Painted();
        SaveOutlined(rest, g,
                     wxString::Format("panel-%02x-%s", c.nModel, c.bRunning ? "running" : "stopped"));
        ExpectModuleOnTheBody(g, c.nModel,
                              "model " + std::to_string(c.nModel) + (c.bRunning ? " running" : " stopped"));
        for (int k = 0; k < PANEL_KEY_COUNT; ++k) {
            // A point well inside, halfway from the middle to a corner, clear of the key's mark.
            const auto& poly = g.keyPolygons[size_t(k)];
            int mx = 0, my = 0;
            for (const PanelPoint& p : poly)
                mx += p.x, my += p.y;
            mx /= int(poly.size()), my /= int(poly.size());
            auto dark = [&](int x, int y) {
                return rest.GetRed(x, y) + rest.GetGreen(x, y) + rest.GetBlue(x, y) < 300;
            };
            int x = -1, y = -1;
            for (const PanelPoint& p : poly)
                if (x < 0 && dark((mx + p.x) / 2, (my + p.y) / 2))
                    x = (mx + p.x) / 2, y = (my + p.y) / 2;
            ASSERT_GE(x, 0) << "model " << c.nModel << " running " << c.bRunning << " key " << k
                            << " not drawn";
            ASSERT_EQ(HitTestPanelKey(g, x, y), k);
            View().m_nKey = k;
            View().m_bKeyDown = 1;
            const wxImage pressed = Painted();
            View().m_bKeyDown = 0;
            EXPECT_GT(pressed.GetRed(x, y), 140) << "model " << c.nModel << " key " << k << " pressed";
            EXPECT_LT(pressed.GetBlue(x, y), 80);
        }
    }
}

// The module strip and its modules show under the picture while running with expansion modules.
TEST_F(PanelViewTest, TheExpansionSwitchesSitOnTheModuleStrip) {
    View().m_sysSet[SYSSET_IO_NUMBER] = 2;
    const PanelRect& last = View().m_panelGeometry.expansionSwitches.at(7);
    const wxImage image = Painted();
    // Beside the switch, on the strip: not the white of the panel's ground.
    EXPECT_LT(image.GetRed(last.x + 15, last.y + 10), 240);
    View().m_sysSet[SYSSET_IO_NUMBER] = 0;
    EXPECT_EQ(Painted().GetRed(last.x + 15, last.y + 10), 255);
}

// A knob's readout shows the LCD's own glyphs: each character's dots exactly as its glyph picture has
// them, all four at one height, so "0.00" reads as it does on the LCD.
TEST_F(PanelViewTest, AKnobReadoutShowsTheDotsOfTheLcdsGlyphs) {
    View().m_fAnalogIn[0] = 0.0f;
    const wxImage image = Painted();
    auto dark = [](const wxImage& img, int x, int y) { return img.GetRed(x, y) < 128; };
    std::vector<wxPoint> glyphDots[4], cellDots[4];
    for (int d = 0; d < 4; ++d) {
        const wxImage glyph = CResLibrary::Get().GetImage(unsigned(CharToGlyph("0.00"[d])));
        ASSERT_TRUE(glyph.IsOk());
        for (int y = 0; y < glyph.GetHeight(); ++y)
            for (int x = 0; x < glyph.GetWidth(); ++x)
                if (dark(glyph, x, y))
                    glyphDots[d].emplace_back(x, y);
        const PanelRect& rc = View().m_panelGeometry.knobDigits[size_t(d)];
        for (int y = 0; y < rc.h; ++y)
            for (int x = 0; x < rc.w; ++x)
                if (dark(image, rc.x + x, rc.y + y))
                    cellDots[d].emplace_back(x, y);
    }
    ASSERT_FALSE(glyphDots[0].empty());
    ASSERT_FALSE(cellDots[0].empty());
    // Where the glyph's dots land in a cell, taken from the first 0; every character keeps it.
    const wxPoint shift = cellDots[0].front() - glyphDots[0].front();
    for (int d = 0; d < 4; ++d) {
        std::vector<wxPoint> moved;
        for (const wxPoint& p : glyphDots[d])
            moved.push_back(p + shift);
        EXPECT_EQ(cellDots[d], moved) << "character " << d << " of \"0.00\"";
    }
}

// The knob's up button writes the analog input's count into its channel entry.
TEST_F(PanelViewTest, AKnobStepWritesTheInputsCountToItsChannel) {
    const PanelRect rc = View().m_panelGeometry.knobButtons[2];  // knob 0, up
    View().m_fAnalogIn[0] = 4.0f;
    View().OnPanelButtonUp(VIEW_MK_LBUTTON, wxPoint(rc.x + 2, rc.y + 2));
    EXPECT_FLOAT_EQ(View().m_fAnalogIn[0], 5.0f);
    EXPECT_EQ(ChannelSetting(View().m_runState, RUN_CHANNEL_A_COUNT).m_nValue, 2048);
}

// With Ctrl held the arrows' keypad inputs stay on after their release; the Ctrl release lets them
// go, and any key's release ends the Shift hold.
TEST_F(PanelViewTest, ReleasingCtrlLetsGoOfTheHeldKeypadInputs) {
    View().m_sysSet[SYSSET_Z_SET] = 1;
    View().m_nLcdLevel = 1;
    View().m_bShiftDown = 1;
    View().OnKeyDown(WXK_CONTROL, 1, 0);
    ASSERT_EQ(View().m_bCtrlDown, 1);
    for (const PanelKey key : {PanelKey::Up, PanelKey::Right}) {
        const PanelPoint c = View().m_panelGeometry.keyCentre[int(key)];
        View().OnPanelButtonDown(VIEW_MK_LBUTTON, wxPoint(c.x, c.y));
        View().OnPanelButtonUp(0, wxPoint(c.x, c.y));
    }
    EXPECT_EQ(View().m_elemState.m_z[0], 1);
    EXPECT_EQ(View().m_elemState.m_z[3], 1);
    View().OnKeyUp(WXK_CONTROL, 1, 0);
    EXPECT_EQ(View().m_bCtrlDown, 0);
    EXPECT_EQ(View().m_elemState.m_z[0], 0);
    EXPECT_EQ(View().m_elemState.m_z[3], 0);
    EXPECT_EQ(View().m_bShiftDown, 0);
}

// A plain click on SEL at home asks for the text screen on a timer; releasing first cancels it.
TEST_F(PanelViewTest, ASelPressAtHomeRequestsTheTextScreenAndItsReleaseCancelsIt) {
    View().m_nLcdLevel = 1;
    const PanelPoint c = View().m_panelGeometry.keyCentre[int(PanelKey::Sel)];
    View().OnPanelButtonDown(VIEW_MK_LBUTTON, wxPoint(c.x, c.y));
    EXPECT_TRUE(View().IsViewTimerSet(TIMER_LCD_TEXT_SCREEN));
    View().OnPanelButtonUp(0, wxPoint(c.x, c.y));
    EXPECT_FALSE(View().IsViewTimerSet(TIMER_LCD_TEXT_SCREEN));
}

}  // namespace
