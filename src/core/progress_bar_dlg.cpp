// Application core: the progress window, a title and a bar, hidden until a transfer runs.
#include "core/progress_bar_dlg.h"

#include <wx/gauge.h>
#include <wx/sizer.h>

bool CProgressBarDlg::Create(wxWindow* pParent) {
    if (!wxDialog::Create(pParent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxCAPTION))
        return false;
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    m_pGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(320, 20));
    pSizer->Add(m_pGauge, 0, wxALL | wxEXPAND, 12);
    SetSizerAndFit(pSizer);
    return true;
}
