// Front-panel display: the view's side of the LCD: its painter and the screens the
// landed code calls by their names, each forwarded to the window-free panel.
#include <algorithm>

#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_view.h"
#include "link/device_clock.h"
#include "model/sim_clock.h"
#include "panel/ui/lcd_blit.h"

// Runs last in DrawPanel, on the same back buffer, so the cells land on top of the LCD ground.
void CRH5LADDERView::DrawLcd(wxDC& dc) {
    const LcdPaintPlan plan = m_lcdPanel.PrepareLcdPaint();
    // The struct borrows the view's arrays for this one call. The window's start must leave 65
    // readable cells: at nWindow 64 the blit may read m_lcd[64] to m_lcd[128], the last one only
    // for a pair's number.
    const LcdBlitCells cells{m_lcd + plan.nWindow, m_userGlyphs, g_pGlyphFontFile != nullptr};
    // LayoutPanel sets m_ptLcd from the first LCD cell, so the layout must be current before this
    // paint.
    PaintLcdCells(dc, m_panelLayout.m_ptLcd, cells, plan.nUnderlineCell);
}

void CRH5LADDERView::DrawLcdHomeScreen() {
    m_lcdPanel.DrawLcdHomeScreen();
}

void CRH5LADDERView::DrawLcdBlockPage(char cPrefix, char cLetter, int nNumber) {
    m_lcdPanel.DrawLcdBlockPage(cPrefix, cLetter, nNumber);
}

void CRH5LADDERView::DrawLcdPiArPage(int nKind) {
    m_lcdPanel.DrawLcdPiArPage(nKind);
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
