// Application core: the two-value panel of the simulation. It stays open while the user types: Enter
// applies the values instead of closing it, and Escape does nothing.
#include "core/two_value_dlg.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "core/int_field.h"
#include "core/rh5ladder_view.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

bool CTwoValueDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_TWO_VALUE)))
        return false;
    Bind(wxEVT_CHAR_HOOK, &CTwoValueDlg::OnCharHook, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); }, res::IDC_TWO_VALUE_APPLY);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, res::IDC_TWO_VALUE_CLOSE);
    // The view owns the panel and only ever hides it, so closing it must not destroy the window.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            Hide();
        else
            event.Skip();
    });
    return TransferDataToWindow();
}

wxTextCtrl* CTwoValueDlg::ValueEdit(int nId) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(nId));
}

bool CTwoValueDlg::TransferDataToWindow() {
    for (auto [nId, nValue] : {std::pair{res::IDC_TWO_VALUE1, m_nValue1}, {res::IDC_TWO_VALUE2, m_nValue2}})
        if (wxTextCtrl* pEdit = ValueEdit(nId))
            pEdit->ChangeValue(wxString::Format("%d", nValue));
    return true;
}

bool CTwoValueDlg::ReadValue(int nId, int& nValue) {
    wxTextCtrl* pEdit = ValueEdit(nId);
    return pEdit && ReadIntField(*pEdit, VALUE_MIN, VALUE_MAX, nValue);
}

bool CTwoValueDlg::TransferDataFromWindow() {
    int nValue1 = 0, nValue2 = 0;
    if (!ReadValue(res::IDC_TWO_VALUE1, nValue1) || !ReadValue(res::IDC_TWO_VALUE2, nValue2))
        return false;
    m_nValue1 = nValue1;
    m_nValue2 = nValue2;
    return true;
}

void CTwoValueDlg::OnApply() {
    if (!TransferDataFromWindow() || !m_pView)
        return;
    m_pView->m_twoValues[0] = m_nValue1;
    m_pView->m_twoValues[1] = m_nValue2;
}

void CTwoValueDlg::OnCharHook(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            OnApply();
            if (wxWindow* pFocus = FindWindow(res::IDC_TWO_VALUE_CLOSE))
                pFocus->SetFocus();
            return;
        case WXK_ESCAPE:
            return;  // swallowed: the panel stays open
        default:
            event.Skip();
    }
}
