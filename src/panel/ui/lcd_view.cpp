// Front-panel display: the view's side of the LCD: its painter, the panel's hooks, and the screens the
// landed code calls by their names, each forwarded to the window-free panel.
#include <algorithm>

#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_view.h"
#include "link/device_clock.h"
#include "model/sim_clock.h"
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

bool CRH5LADDERView::CViewPanelHooks::Online() {
    return m_view.m_bOnline != 0;
}

std::string CRH5LADDERView::CViewPanelHooks::FirmwareText() {
    return m_view.m_strFirmware;
}

SimClockTime CRH5LADDERView::CViewPanelHooks::DeviceClock() {
    return {g_simClock[SIM_CLOCK_WEEKDAY], g_simClock[SIM_CLOCK_HOUR], g_simClock[SIM_CLOCK_MINUTE],
            g_simClock[SIM_CLOCK_SECOND],  g_simClock[SIM_CLOCK_YEAR], g_simClock[SIM_CLOCK_MONTH],
            g_simClock[SIM_CLOCK_DAY]};
}

void CRH5LADDERView::CViewPanelHooks::SetDeviceClock(const SimClockTime& clock) {
    g_bClockAbsent = 0;
    g_simClock[SIM_CLOCK_YEAR] = clock.nYear;
    g_simClock[SIM_CLOCK_MONTH] = clock.nMonth;
    g_simClock[SIM_CLOCK_DAY] = clock.nDay;
    g_simClock[SIM_CLOCK_WEEKDAY] = clock.nWeekday;
    g_simClock[SIM_CLOCK_HOUR] = clock.nHour;
    g_simClock[SIM_CLOCK_MINUTE] = clock.nMinute;
    g_simClock[SIM_CLOCK_SECOND] = clock.nSecond;
}

int CRH5LADDERView::CViewPanelHooks::TransactForReply(std::span<const uint8_t> request, int nIndex,
                                                      std::span<uint8_t> reply) {
    return CCommProtocol::TransactForReply(request, nIndex, reply);
}

void CRH5LADDERView::CViewPanelHooks::SetStationNo(int nStation) {
    m_view.m_linkHost.SetDocumentStation(nStation);
}

void CRH5LADDERView::CViewPanelHooks::ShowMessage(unsigned nStringId) {
    m_view.m_linkHost.ShowMessage(nStringId);
}

void CRH5LADDERView::CViewPanelHooks::SetProgress(int nPosition) {
    if (m_view.m_pProgress) {
        m_view.m_pProgress->SetPos(nPosition);
        m_view.m_pProgress->TransferDataToWindow();
    }
}

float CRH5LADDERView::CViewPanelHooks::AnalogIn(int nChannel) {
    return nChannel >= 0 && nChannel < 8 ? m_view.m_fAnalogIn[nChannel] : 0.0f;
}

float CRH5LADDERView::CViewPanelHooks::AnalogOut(int nChannel) {
    return nChannel >= 0 && nChannel < 4 ? m_view.m_fAnalogOut[nChannel] : 0.0f;
}

SummerTimeSettings CRH5LADDERView::CViewPanelHooks::SummerTime() {
    return m_view.m_linkHost.SummerTime();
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
