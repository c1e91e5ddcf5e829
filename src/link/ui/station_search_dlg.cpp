// Device link: the station search dialog and its two timers.
#include "link/ui/station_search_dlg.h"

#include <wx/gauge.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "res/dialog_ids.h"

namespace {

// Runs a station search in small steps from two timers that start each other, so the dialog can
// handle Cancel between steps. OnInitDialog starts the search, OnStepTimer does one SearchStep,
// and OnPauseTimer arms the next. EndSearch stops both timers and closes the dialog, whether the
// search finished or was cancelled.
constexpr int STEP_TIMER_ID = 1;
constexpr int PAUSE_TIMER_ID = 2;

}  // namespace

CStationSearchDlg::CStationSearchDlg()
    : m_stepTimer(this, STEP_TIMER_ID), m_pauseTimer(this, PAUSE_TIMER_ID) {}

CStationSearchDlg::~CStationSearchDlg() {
    m_stepTimer.Stop();
    m_pauseTimer.Stop();
}

bool CStationSearchDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_STATION_SEARCH)))
        return false;
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { OnStepTimer(); }, STEP_TIMER_ID);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { OnPauseTimer(); }, PAUSE_TIMER_ID);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    return true;
}

int CStationSearchDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

wxGauge* CStationSearchDlg::ProgressBar() const {
    return dynamic_cast<wxGauge*>(FindWindow(res::IDC_SEARCH_PROGRESS));
}

void CStationSearchDlg::OnInitDialog() {
    StartSearch();
    m_stepTimer.StartOnce(SEARCH_FIRST_STEP_MS);
}

void CStationSearchDlg::OnStepTimer() {
    m_stepTimer.Stop();
    // Armed before the step is made, so after the last step EndSearch has to stop it again.
    m_pauseTimer.StartOnce(SEARCH_PAUSE_MS);
    const Step step = SearchStep();
    ++m_nCurrent;
    if (step == Step::Done)
        EndSearch(wxID_OK);
}

void CStationSearchDlg::OnPauseTimer() {
    m_pauseTimer.Stop();
    m_stepTimer.StartOnce(SEARCH_PAUSE_MS);
}

void CStationSearchDlg::OnCancel() {
    // Cleared so that a cancelled search does not report a station.
    m_bFound = 0;
    EndSearch(wxID_CANCEL);
}

void CStationSearchDlg::EndSearch(int nCode) {
    m_stepTimer.Stop();
    m_pauseTimer.Stop();
    // EndModal is valid only inside ShowModal; a dialog run without it is just hidden.
    if (IsModal())
        EndModal(nCode);
    else
        Hide();
}

void CStationSearchDlg::ShowProgress(int nRange, int nPosition) {
    if (wxGauge* pBar = ProgressBar()) {
        // The range is kept at 1 or more and the position within it: range 0 with position 5 shows
        // 1 of 1.
        pBar->SetRange(std::max(1, nRange));
        pBar->SetValue(std::clamp(nPosition, 0, std::max(1, nRange)));
    }
}
