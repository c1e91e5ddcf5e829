// Device link: the password dialog of a protected relay.
#include "link/ui/device_password_dlg.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "link/password_flows.h"
#include "res/dialog_ids.h"

// Builds the password dialog and carries a typed password to the relay and its answer back to the
// caller. Create finds the controls and binds the events, and the two Transfer methods copy
// between controls and members. OnOK passes the members to PresentPassword, whose answer decides
// whether the dialog closes and which result is set. The mode must be set before DoModal, because
// the opening event already reads it.
bool CDevicePasswordDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_DEVICE_PASSWORD)))
        return false;
    auto* pEdit = dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_DEVICE_PASSWORD_EDIT));
    if (!pEdit || !SkipBox())
        return false;
    m_edit.Attach(pEdit);
    // The handler does not skip the event, so the default one stays out and OnInitDialog has to
    // fill the controls itself.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSkipClicked(); }, res::IDC_DEVICE_PASSWORD_SKIP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    return true;
}

int CDevicePasswordDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

wxCheckBox* CDevicePasswordDlg::SkipBox() const {
    return dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_DEVICE_PASSWORD_SKIP));
}

void CDevicePasswordDlg::OnInitDialog() {
    TransferDataToWindow();
    // Reading needs the password; only writing may go on without it.
    if (m_bReadMode)
        SkipBox()->Disable();
    if (m_edit.Edit())
        m_edit.Edit()->SetFocus();
}

bool CDevicePasswordDlg::TransferDataToWindow() {
    if (wxCheckBox* pSkip = SkipBox())
        pSkip->SetValue(m_bSkipPassword != 0);
    m_edit.SetText(m_strPassword);
    return true;
}

bool CDevicePasswordDlg::TransferDataFromWindow() {
    if (const wxCheckBox* pSkip = SkipBox())
        m_bSkipPassword = pSkip->GetValue() ? 1 : 0;
    m_strPassword = m_edit.GetText();
    return true;
}

void CDevicePasswordDlg::OnSkipClicked() {
    TransferDataFromWindow();
    // Disabling keeps the typed text, so clearing the box brings the same password back into use.
    if (m_edit.Edit())
        m_edit.Edit()->Enable(!m_bSkipPassword);
}

void CDevicePasswordDlg::OnOK() {
    TransferDataFromWindow();
    const PresentedPassword presented =
        PresentPassword(m_bReadMode != 0, m_bSkipPassword != 0, PasswordValue(m_strPassword.utf8_string()));
    // The result members are still untouched here, so the user can press OK again.
    if (!presented.bClose)
        return;
    if (presented.bAccepted) {
        (m_bReadMode ? m_bReadAccepted : m_bWriteAccepted) = 1;
        m_nPassword = presented.nPassword;
    }
    // EndModal is valid only in a modal loop; a dialog driven by direct handler calls just records
    // the code.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}
