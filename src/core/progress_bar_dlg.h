// Application core: the modeless progress window of transfers, compare and the protocol.
// Created once with the view and shown and hidden as work starts and ends.
#pragma once

#include <wx/dialog.h>

class wxGauge;

class CProgressBarDlg : public wxDialog {
public:
    CProgressBarDlg() = default;
    // Creates the hidden window; false when it cannot be created.
    bool Create(wxWindow* pParent = nullptr);

private:
    wxGauge* m_pGauge = nullptr;
};
