// Front-panel keypad: the mouse and key input of the simulated relay's keys, switches and knobs. The
// hit tests and the switch and knob rules are the window-free panel's; the keys' handlers are the
// panel's too.
#include <algorithm>

#include "core/rh5ladder_view.h"
#include "editor/tool_cursors.h"
#include "panel/panel_input.h"
#include "res/view_input_ids.h"

namespace {

void ShowPanelCursor(CRH5LADDERView& view, int nCursorId) {
    if (view.m_pCanvas)
        view.m_pCanvas->SetCursor(ToolCursor(nCursorId));
}

// While simulating, a point on an input switch, a fitted expansion switch or a knob button.
bool OverSimulatedControl(const CRH5LADDERView& view, wxPoint p) {
    const PanelGeometry& g = view.m_panelGeometry;
    return view.m_bSimulating &&
           (HitTestSwitchRects(g.inputSwitches, p.x, p.y, false, 0) >= 0 ||
            HitTestSwitchRects(g.expansionSwitches, p.x, p.y, true, view.m_sysSet[SYSSET_IO_NUMBER]) >= 0 ||
            std::ranges::any_of(g.knobButtons, [&](const PanelRect& rc) { return rc.Contains(p.x, p.y); }));
}

}  // namespace

void CRH5LADDERView::OnPanelMouseMove(int nFlags, wxPoint pt) {
    const wxPoint p = ClientToLogical(pt);
    m_bKeyDown = 0;
    if (m_bKeyHold) {
        ShowPanelCursor(*this, res::IDCUR_KEY_HOLD);
        return;
    }
    m_nKey = HitTestPanelKey(m_panelGeometry, p.x, p.y);
    if (m_nKey >= 0 && nFlags == VIEW_MK_LBUTTON)
        m_bKeyDown = 1;
    ShowPanelCursor(
        *this, m_nKey >= 0 || OverSimulatedControl(*this, p) ? res::IDCUR_PANEL_KEY : res::IDCUR_STANDARD);
}

void CRH5LADDERView::OnPanelButtonDown(int nFlags, wxPoint pt) {
    const wxPoint p = ClientToLogical(pt);
    m_nKey = HitTestPanelKey(m_panelGeometry, p.x, p.y);
    if (m_nKey >= 0 || OverSimulatedControl(*this, p))
        ShowPanelCursor(*this, res::IDCUR_PANEL_KEY);
    if (m_nKey >= 0)
        m_bKeyDown = 1;
    if (m_bSimulating)
        for (int b = 0; b < PANEL_KNOBS * 3; ++b)
            if (m_panelGeometry.knobButtons[size_t(b)].Contains(p.x, p.y))
                m_nPressedSwitch = b;
    if (m_bKeyHold)
        ShowPanelCursor(*this, res::IDCUR_KEY_HOLD);
    m_lcdPanel.OnKeyPress(m_nKey, nFlags == VIEW_MK_LBUTTON);
    InvalidateView();
}

void CRH5LADDERView::OnPanelButtonUp(int, wxPoint pt) {
    const wxPoint p = ClientToLogical(pt);
    m_bKeyDown = 0;
    m_nKey = HitTestPanelKey(m_panelGeometry, p.x, p.y);
    if (m_nKey >= 0)
        ShowPanelCursor(*this, res::IDCUR_PANEL_KEY);
    // With Ctrl holding the keypad inputs the release ends with the key: no switch or knob takes it.
    if (m_lcdPanel.OnMouseRelease(m_nKey) && !m_bMonitoring) {
        m_nPressedSwitch = -1;
        const PanelControls controls{m_elemState, m_fAnalogIn, m_panelLayout.m_nKnobStep, m_runState};
        if (ReleasePanelControls(m_panelGeometry, p.x, p.y, ProgramModelCode(), m_sysSet[SYSSET_IO_NUMBER],
                                 controls))
            if (wxDocument* pDoc = GetDocument())
                pDoc->Modify(true);
    }
    if (m_bKeyHold)
        ShowPanelCursor(*this, res::IDCUR_KEY_HOLD);
    InvalidateView();
}

void CRH5LADDERView::WarpToPanelKey(int nKey) {
    const PanelPoint c = m_panelGeometry.keyCentre[size_t(nKey)];
    const wxPoint scroll = GetScrollPosition();
    if (m_pCanvas)
        m_pCanvas->WarpPointer(c.x - scroll.x, c.y - scroll.y);
    m_nKey = HitTestPanelKey(m_panelGeometry, c.x, c.y);
    if (m_nKey >= 0)
        ShowPanelCursor(*this, res::IDCUR_PANEL_KEY);
}

void CRH5LADDERView::OnPanelNumpadKeyDown(int nChar, int, int) {
    const int nKey = PanelKeyOfNumpad(nChar);
    if (nKey < 0)
        return;
    WarpToPanelKey(nKey);
    if (m_nKey >= 0)
        m_bKeyDown = 1;
    InvalidateView();
}

void CRH5LADDERView::OnKeyUp(int nChar, int, int) {
    const int nKey = m_nDisplayMode == 1 ? PanelKeyOfNumpad(nChar) : -1;
    if (nKey >= 0) {
        // The key acts once per release, however long the keyboard repeated its press.
        WarpToPanelKey(nKey);
        if (m_nKey >= 0)
            m_lcdPanel.OnKeyRelease(PanelKey(m_nKey));
        InvalidateView();
        return;
    }
    m_bShiftDown = 0;
    if (nChar == WXK_CONTROL && m_nDisplayMode == 1)
        m_lcdPanel.OnCtrlUp();
}

void CRH5LADDERView::OnPanelEsc() {
    m_lcdPanel.OnPanelEsc();
}
