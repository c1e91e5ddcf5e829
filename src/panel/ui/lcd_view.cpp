// Front-panel display: the view's side of the LCD: its painter, the panel's hooks, and the screens the
// landed code calls by their names, each forwarded to the window-free panel.
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_view.h"
#include "panel/ui/lcd_blit.h"

bool CRH5LADDERView::CViewPanelHooks::Simulating() {
    return m_view.m_bSimulating != 0;
}

bool CRH5LADDERView::CViewPanelHooks::Monitoring() {
    return m_view.m_bMonitoring != 0;
}

void CRH5LADDERView::CViewPanelHooks::SetViewTimer(int nId, int nPeriodMs) {
    const ViewTimerInfo* pInfo = FindViewTimer(nId);
    m_view.SetViewTimer(nId, nPeriodMs, pInfo && pInfo->bOneShot);
}

void CRH5LADDERView::CViewPanelHooks::KillViewTimer(int nId) {
    m_view.KillViewTimer(nId);
}

void CRH5LADDERView::CViewPanelHooks::RequestRepaint(bool bErase) {
    m_view.InvalidateView(bErase);
}

void CRH5LADDERView::CViewPanelHooks::SetModified() {
    if (wxDocument* pDoc = m_view.GetDocument())
        pDoc->Modify(true);
}

void CRH5LADDERView::CViewPanelHooks::SaveUndoState() {
    m_view.SaveUndoState();
}

SimClockTime CRH5LADDERView::CViewPanelHooks::PcClock() {
    return PcLocalTime();
}

const float* CRH5LADDERView::CViewPanelHooks::AnalogInputs() {
    return m_view.m_fAnalogIn;
}

void CRH5LADDERView::DrawLcd(wxDC& dc) {
    const LcdPaintPlan plan = m_lcdPanel.PrepareLcdPaint();
    const LcdBlitCells cells{m_lcd + plan.nWindow, m_userGlyphs, g_pGlyphFontFile != nullptr};
    PaintLcdCells(dc, m_panelLayout.m_ptLcd, cells, plan.nUnderlineCell);
}

void CRH5LADDERView::DrawLcdHomeScreen() {
    m_lcdPanel.DrawLcdHomeScreen();
}

void CRH5LADDERView::DrawLcdBlockPage(char cPrefix, char cLetter, int nNumber) {
    m_lcdPanel.DrawLcdBlockPage(cPrefix, cLetter, nNumber);
}

void CRH5LADDERView::DrawLcdPiArPage() {
    m_lcdPanel.DrawLcdPiArPage();
}

void CRH5LADDERView::ShowEnergisedLines() {
    m_lcdPanel.ShowEnergisedLines();
}

void CRH5LADDERView::StepTextMessage(int n, int nDirection) {
    m_lcdPanel.StepTextMessage(n, nDirection);
}

void CRH5LADDERView::DrawLcdMainMenu() {
    m_lcdPanel.DrawLcdMainMenu();
}

void CRH5LADDERView::DrawLcdLadder() {
    m_lcdPanel.DrawLcdLadder();
}

void CRH5LADDERView::DrawLcdRtcSetPage() {
    m_lcdPanel.DrawLcdRtcSetPage();
}

void CRH5LADDERView::OpenLcdLadder(int nMode) {
    m_lcdPanel.OpenLcdLadder(nMode);
}
