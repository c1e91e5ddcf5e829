// Comments, data registers and text screens: the phone-text dialog.
#include "tables/name_dlg.h"

#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "res/dialog_ids.h"
#include "res/screen_field_ids.h"

// Keeps m_strName as the last accepted text: Create cuts it to the limit before showing it, and
// OnNameChanged either takes over the box's text or puts the old one back.
bool CNameDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_PHONE_TEXT)))
        return false;
    m_pEdit = dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_PHONE_TEXT));
    if (!m_pEdit)
        return false;
    m_pEdit->ChangeValue(m_strName.Left(NAME_LENGTH_MAX));
    m_strName = m_pEdit->GetValue();
    m_pEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNameChanged(); });
    return true;
}

void CNameDlg::OnNameChanged() {
    const wxString strText = m_pEdit->GetValue();
    if (strText.length() <= NAME_LENGTH_MAX) {
        m_strName = strText;
        return;
    }
    // ChangeValue raises no wxEVT_TEXT, so restoring the text does not re-enter this handler.
    m_pEdit->ChangeValue(m_strName);
    m_pEdit->SetInsertionPointEnd();
}
