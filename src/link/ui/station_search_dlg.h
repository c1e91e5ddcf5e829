// Device link: the station search dialog. It walks the stations of a range on two short timers, one
// step about 80 ms after the previous step's exchange ended, with a progress bar and a Cancel
// button; connecting runs it when the user chose to search, and the exchange when an online relay
// falls silent in search mode.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include "link/station_search.h"

class wxGauge;

class CStationSearchDlg : public wxDialog, public CStationSearch {
public:
    CStationSearchDlg();
    ~CStationSearchDlg() override;

    // Builds the window from dialog template 789; false when the resource library lacks it.
    bool Create(wxWindow* pParent = nullptr);
    // Runs the search over m_nFirst..m_nLast: wxID_OK when it ended (m_bFound tells how), wxID_CANCEL
    // when the user cancelled (nothing found).
    int DoModal(wxWindow* pParent = nullptr);

    // The handlers, called by the dialog's events and by tests.
    void OnInitDialog();
    void OnStepTimer();   // timer 1: one search step
    void OnPauseTimer();  // timer 2: the pause before the next step
    void OnCancel();

    void ShowProgress(int nRange, int nPosition) override;
    wxGauge* ProgressBar() const;

    static constexpr int SEARCH_FIRST_STEP_MS = 300;
    static constexpr int SEARCH_PAUSE_MS = 40;

private:
    void EndSearch(int nCode);

    wxTimer m_stepTimer;
    wxTimer m_pauseTimer;
};
