// Front-panel keypad: the mouse and key input of the simulated relay's keys, switches and knobs. The
// hit tests and the switch and knob rules are the window-free panel's; the keys' handlers are the
// panel's too.
#include "core/rh5ladder_view.h"
#include "panel/panel_input.h"

namespace {

constexpr int PANEL_ARROW_INPUTS[PANEL_KEY_COUNT] = {-1, -1, -1, -1, 0, 2, 1, 3};  // Up Z01, Left Z02, ...

}  // namespace

void CRH5LADDERView::OnPanelMouseMove(int nFlags, wxPoint pt) {
    const wxPoint p = ClientToLogical(pt);
    m_bKeyDown = 0;
    if (m_bKeyHold)
        return;
    m_nKey = HitTestPanelKey(m_panelGeometry, p.x, p.y);
    if (m_nKey >= 0 && nFlags == VIEW_MK_LBUTTON)
        m_bKeyDown = 1;
}

void CRH5LADDERView::OnPanelButtonDown(int, wxPoint pt) {
    const wxPoint p = ClientToLogical(pt);
    m_nKey = HitTestPanelKey(m_panelGeometry, p.x, p.y);
    const bool bZLive =
        !m_bKeyHold && m_nHomePage == 0 && m_nLcdLevel == 1 && m_sysSet[SYSSET_Z_SET] == 1 && !m_bMonitoring;
    if (bZLive && m_nKey >= 0 && PANEL_ARROW_INPUTS[m_nKey] >= 0)
        m_elemState.m_z[PANEL_ARROW_INPUTS[m_nKey]] = !m_elemState.m_z[PANEL_ARROW_INPUTS[m_nKey]];
    if (m_nKey >= 0)
        m_bKeyDown = 1;
    if (m_bSimulating)
        for (int b = 0; b < PANEL_KNOBS * 3; ++b)
            if (m_panelGeometry.knobButtons[size_t(b)].Contains(p.x, p.y))
                m_nPressedSwitch = b;
    InvalidateView();
}

void CRH5LADDERView::OnPanelButtonUp(int, wxPoint pt) {
    const wxPoint p = ClientToLogical(pt);
    m_bKeyDown = 0;
    m_nKey = HitTestPanelKey(m_panelGeometry, p.x, p.y);
    if (m_nKey >= 0)
        m_lcdPanel.OnKeyRelease(PanelKey(m_nKey));
    if (m_nLcdLevel == 1 && m_sysSet[SYSSET_Z_SET] == 1 && !m_bMonitoring && !m_bCtrlDown && m_nKey >= 0 &&
        PANEL_ARROW_INPUTS[m_nKey] >= 0)
        m_elemState.m_z[PANEL_ARROW_INPUTS[m_nKey]] = 0;
    if (!m_bMonitoring) {
        const int nSwitch = HitTestSwitchRects(m_panelGeometry.inputSwitches, p.x, p.y, false, 0);
        if (nSwitch >= 0)
            ToggleInputSwitch(m_elemState, ProgramModelCode(), nSwitch);
        const int nExp =
            HitTestSwitchRects(m_panelGeometry.expansionSwitches, p.x, p.y, true, m_sysSet[SYSSET_IO_NUMBER]);
        if (nExp >= 0)
            m_elemState.m_x[nExp] = !m_elemState.m_x[nExp];
        m_nPressedSwitch = -1;
        for (int k = 0; k < PANEL_KNOBS; ++k)
            for (int b = 0; b < 3; ++b) {
                if (!m_panelGeometry.knobButtons[size_t(3 * k + b)].Contains(p.x, p.y))
                    continue;
                int& nStep = m_panelLayout.m_nKnobStep[k];
                if (b == 0) {
                    nStep = NextKnobStep(nStep);
                    continue;
                }
                if (wxDocument* pDoc = GetDocument())
                    pDoc->Modify(true);
                const KnobValue v = StepKnob(m_fAnalogIn[k], nStep, b, m_elemState.m_i[8 + k]);
                m_fAnalogIn[k] = v.fVolts;
                m_elemState.m_i[8 + k] = v.nInput;
                // TODO(analog): the count goes into the channel settings' entries 30..33 once they hold
                // the analog inputs' counts.
            }
    }
    InvalidateView();
}

void CRH5LADDERView::OnPanelNumpadKeyDown(int nChar, int, int) {
    const int nKey = PanelKeyOfNumpad(nChar);
    if (nKey < 0)
        return;
    m_nKey = nKey;
    m_bKeyDown = 1;
    InvalidateView();
}

void CRH5LADDERView::OnKeyUp(int nChar, int, int) {
    const int nKey = m_nDisplayMode == 1 ? PanelKeyOfNumpad(nChar) : -1;
    if (nKey < 0)
        return;
    m_nKey = nKey;
    m_lcdPanel.OnKeyRelease(PanelKey(nKey));
    InvalidateView();
}

void CRH5LADDERView::OnPanelEsc() {
    m_lcdPanel.OnPanelEsc();
}
