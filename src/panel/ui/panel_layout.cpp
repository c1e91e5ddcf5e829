// Front-panel display: the view's copy of the front panel's layout for the program's model, and the
// LCD blink's start.
#include <wx/display.h>

#include "core/rh5ladder_view.h"
#include "panel/panel_extent.h"

void CRH5LADDERView::LayoutPanel(int, int, int) {
    const bool bRunning = m_bSimulating || m_bMonitoring;
    const int nScreenWidth = wxGetDisplaySize().x;
    // The relay stands in the middle of the view's window, whatever the screen; where the window is
    // too small for it, the panel scrolls.
    if (const wxSize client = m_pCanvas ? m_pCanvas->GetClientSize() : wxSize();
        client.x > 0 && client.y > 0) {
        const PanelPoint area = PanelAreaFor(ProgramModelCode(), bRunning, nScreenWidth, client.x, client.y,
                                             m_sysSet[SYSSET_IO_NUMBER]);
        m_cxPanel = area.x;
        m_cyPanel = area.y;
    }
    m_panelGeometry = ::LayoutPanel(ProgramModelCode(), bRunning, nScreenWidth, m_cxPanel, m_cyPanel);
    const PanelGeometry& g = m_panelGeometry;
    m_panelLayout.m_ptLcd = wxPoint(g.lcdCells[0].x, g.lcdCells[0].y);
    for (size_t i = 0; i < std::size(m_panelLayout.m_knobButtons); ++i) {
        const PanelRect& rc = g.knobButtons[i];
        m_panelLayout.m_knobButtons[i] = wxRect(rc.x, rc.y, rc.w, rc.h);
    }
    for (int k = 0; k < PANEL_KEY_COUNT; ++k) {
        std::vector<wxPoint> points;
        for (const PanelPoint& p : g.keyPolygons[size_t(k)])
            points.emplace_back(p.x, p.y);
        m_rgnKeys[k] = wxRegion(points.size(), points.data(), wxWINDING_RULE);
        m_ptKeyBitmap[2 * k] = g.keyHighlight[size_t(k)].x;
        m_ptKeyBitmap[2 * k + 1] = g.keyHighlight[size_t(k)].y;
        m_ptKeyCentre[2 * k] = g.keyCentre[size_t(k)].x;
        m_ptKeyCentre[2 * k + 1] = g.keyCentre[size_t(k)].y;
    }
    if (m_nDisplayMode == 1)
        SetPanelScrollSizes();
}

void CRH5LADDERView::StartLcdBlink() {
    SetViewTimer(TIMER_LCD_BLINK, ViewTimerPeriodMs(TIMER_LCD_BLINK));
}
