// Tests that the panel runner and the window are one panel: the same keys and holds, clicked on the
// view's picture or released on its numeric keypad, leave the same LCD, menu state and program as the
// runner's script lines; and the window's own side of the keys: the home screen drawn on entering the
// panel mode, Ctrl's hold of the keypad inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "link/view_timer_ids.h"
#include "model/sim_clock.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/panel_script.h"
#include "support/view_fixture.h"

namespace {

// Line 0: a contact on I01 with its wire, and a coil on Q01.
void FillProgram(ProgramData& p) {
    std::memcpy(p.m_lines, "I01-            ", 16);
    p.m_lines[12] = 7;  // a normal coil
    std::memcpy(p.m_lines + 13, "Q01", 3);
}

struct Step {
    const char* pszLine;  // "key NAME" or "hold"
    PanelKey key;
};
constexpr Step SCRIPT[] = {
    {"key ESC", PanelKey::Esc},  // home to the main list
    {"key OK", PanelKey::Ok},    // LADDER opens with its status line
    {"key DEL", PanelKey::Del},  // the contact under the cursor goes
    {"hold", PanelKey::Esc},     //
    {"key ESC", PanelKey::Esc},  // held: the line status over the listing
    {"key ESC", PanelKey::Esc},  // back to the main list
    {"key ESC", PanelKey::Esc},  // and home
    {"hold", PanelKey::Esc},     //
    {"key OK", PanelKey::Ok},    // held at home: the clock page
    {"key UP", PanelKey::Up},    //
    {"key ESC", PanelKey::Esc},  // straight back home
};

// The numeric keypad key of each panel key, in the order of PanelKey.
constexpr int NUMPAD_OF[] = {WXK_NUMPAD7, WXK_NUMPAD9, WXK_NUMPAD1, WXK_NUMPAD3,
                             WXK_NUMPAD8, WXK_NUMPAD2, WXK_NUMPAD4, WXK_NUMPAD6};

class PanelScriptViewTest : public CViewTest {
protected:
    void SetUp() override {
        CViewTest::SetUp();
        View().m_byModelCode = 0x02;
        View().m_cxPanel = 1020;
        View().m_cyPanel = 612;
        m_pMachine = std::make_unique<CPanelMachine>();
        FillProgram(View());
        FillProgram(*m().m_sim.m_pProgram);
        View().OnPanelMode();
        m().EnterPanelMode();
    }
    // The view's step as the user makes it: a right click for a hold, else a click on the key or its
    // numeric keypad key.
    void PlayOnView(const Step& step, bool bNumpad) {
        if (std::string(step.pszLine) == "hold") {
            View().OnPanelRButtonDown(VIEW_MK_RBUTTON, wxPoint(2, 2));
        } else if (bNumpad) {
            View().OnKeyDown(NUMPAD_OF[int(step.key)], 1, 0);
            View().OnKeyUp(NUMPAD_OF[int(step.key)], 1, 0);
        } else {
            const PanelPoint c = View().m_panelGeometry.keyCentre[size_t(step.key)];
            View().OnPanelButtonDown(VIEW_MK_LBUTTON, wxPoint(c.x, c.y));
            View().OnPanelButtonUp(0, wxPoint(c.x, c.y));
        }
    }
    void ExpectSamePanel(const char* pszAfter) {
        const LcdPanelState& v = View();
        const LcdPanelState& r = m().m_state;
        EXPECT_EQ(v.m_nLcdLevel, r.m_nLcdLevel) << pszAfter;
        EXPECT_EQ(v.m_nLcdItem, r.m_nLcdItem) << pszAfter;
        EXPECT_EQ(v.m_nLcdPage, r.m_nLcdPage) << pszAfter;
        EXPECT_EQ(v.m_nLcdCursor, r.m_nLcdCursor) << pszAfter;
        EXPECT_EQ(v.m_nLcdCursorGlyph, r.m_nLcdCursorGlyph) << pszAfter;
        EXPECT_EQ(v.m_bKeyHold, r.m_bKeyHold) << pszAfter;
        EXPECT_EQ(LcdRows(v), LcdRows(r)) << pszAfter;
        EXPECT_TRUE(std::equal(std::begin(v.m_lcd), std::end(v.m_lcd), std::begin(r.m_lcd))) << pszAfter;
        EXPECT_EQ(0, std::memcmp(View().m_lines, m().m_sim.m_pProgram->m_lines, sizeof View().m_lines))
            << pszAfter;
    }

    CPanelMachine& m() { return *m_pMachine; }
    std::unique_ptr<CPanelMachine> m_pMachine;
};

TEST_F(PanelScriptViewTest, TheRunnersScriptAndTheWindowsClicksLeaveTheSamePanel) {
    for (const bool bNumpad : {false, true}) {
        SCOPED_TRACE(bNumpad ? "numeric keypad" : "mouse");
        if (bNumpad)
            SetUp();
        std::string strOut, strError;
        for (const Step& step : SCRIPT) {
            // The home screen shows the PC's clock: the runner's is set to the window's.
            m().m_sim.m_pcClock = PcLocalTime();
            ASSERT_TRUE(m().RunLine(step.pszLine, strOut, strError)) << strError;
            PlayOnView(step, bNumpad);
            ExpectSamePanel(step.pszLine);
        }
        EXPECT_EQ(View().m_lines[0], ' ') << "the contact was deleted";
    }
}

// Leaving the panel with a menu open and coming back shows the home screen drawn afresh.
TEST_F(PanelScriptViewTest, EnteringThePanelModeDrawsTheHomeScreen) {
    View().OnPanelEsc();  // the main list
    ASSERT_TRUE(InMenu(View()));
    View().OnLadderMode();
    std::fill(std::begin(View().m_lcd), std::end(View().m_lcd), LCD_GLYPH_CURSOR);
    View().OnPanelMode();
    EXPECT_TRUE(AtHome(View()));
    EXPECT_EQ(LcdRowText(View(), 0).substr(0, 2), "I.") << "the inputs line of the main home page";
}

// The arrows are keypad inputs only on the main home page; with Ctrl holding them a release over an
// input switch ends with the key and leaves the switch alone.
TEST_F(PanelScriptViewTest, CtrlHoldsTheKeypadInputsOnlyOnTheMainHomePageAndTakesTheRelease) {
    View().m_sysSet[SYSSET_Z_SET] = 1;
    View().m_nHomePage = 3;
    View().OnKeyDown(WXK_CONTROL, 1, 0);
    EXPECT_EQ(View().m_bCtrlDown, 0) << "a status page has no keypad inputs";
    View().m_nHomePage = 0;
    View().OnKeyDown(WXK_CONTROL, 1, 0);
    ASSERT_EQ(View().m_bCtrlDown, 1);

    View().m_bSimulating = 1;
    View().LayoutPanel(0, 0, 0);
    const PanelRect rc = View().m_panelGeometry.inputSwitches.at(0);
    View().OnPanelButtonDown(VIEW_MK_LBUTTON, wxPoint(rc.x + 5, rc.y + 5));
    View().OnPanelButtonUp(0, wxPoint(rc.x + 5, rc.y + 5));
    EXPECT_EQ(View().m_elemState.m_i[0], 0) << "the switch did not take the release";
    View().OnKeyUp(WXK_CONTROL, 1, 0);
    View().OnPanelButtonUp(0, wxPoint(rc.x + 5, rc.y + 5));
    EXPECT_EQ(View().m_elemState.m_i[0], 1) << "without Ctrl it does";
}

}  // namespace
