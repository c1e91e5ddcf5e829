// Application core: the progress window, a step text and a bar, hidden until a transfer runs.
// The device code drives it one step at a time on the user interface thread.
#include "core/progress_bar_dlg.h"

#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "res/dialog_ids.h"

bool CProgressBarDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_PROGRESS)))
        return false;
    m_progress = dynamic_cast<wxGauge*>(FindWindow(res::IDC_PROGRESS_BAR));
    if (!m_progress)
        return false;
    m_progress->SetRange(1);
    m_progress->SetValue(0);
    return TransferDataToWindow();
}

void CProgressBarDlg::SetRange(int nSteps) {
    if (!m_progress)
        return;
    // The bar needs a range of at least one; a transfer of no steps shows an empty bar.
    m_progress->SetRange(std::max(1, nSteps));
    m_progress->SetValue(std::min(m_progress->GetValue(), m_progress->GetRange()));
}

void CProgressBarDlg::SetPos(int nStep) {
    if (m_progress)
        m_progress->SetValue(std::clamp(nStep, 0, m_progress->GetRange()));
}

bool CProgressBarDlg::TransferDataToWindow() {
    if (auto* pText = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_PROGRESS_TEXT)))
        pText->SetLabelText(m_strText);  // step texts are shown as they stand, '&' included
    return wxDialog::TransferDataToWindow();
}

void CProgressBarDlg::Repaint() {
    if (!IsShown())
        return;
    // Outside an event loop (a transfer run straight from a test) a loop of its own lets the drawing
    // through.
    if (wxEventLoopBase* pLoop = wxEventLoopBase::GetActive()) {
        pLoop->YieldFor(wxEVT_CATEGORY_UI);
    } else {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        loop.YieldFor(wxEVT_CATEGORY_UI);
    }
    Update();
}
