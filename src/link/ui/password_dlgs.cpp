// Device link: the password change and set dialogs, modeless windows over the view.
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "core/message_dlg.h"
#include "core/rh5ladder_view.h"
#include "link/password_flows.h"
#include "link/ui/password_change_dlg.h"
#include "link/ui/password_set_dlg.h"
#include "platform/res_archive.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

// Loads a modeless dialog of the resource library; its Cancel and close box destroy it.
wxDialog* LoadModeless(wxWindow* pParent, unsigned nTemplate) {
    auto* pWindow = new wxDialog;
    // XRC finds a dialog by a text name, so the template number is formatted: 751 is looked up as
    // "751".
    if (!wxXmlResource::Get()->LoadDialog(pWindow, pParent, wxString::Format("%u", nTemplate))) {
        delete pWindow;
        return nullptr;
    }
    // By default wxDialog only hides a modeless window on Cancel or close. Destroying it also
    // clears the owner's weak reference, so HasWindow turns false without the owner being told.
    pWindow->Bind(
        wxEVT_BUTTON, [pWindow](wxCommandEvent&) { pWindow->Destroy(); }, wxID_CANCEL);
    pWindow->Bind(wxEVT_CLOSE_WINDOW, [pWindow](wxCloseEvent&) { pWindow->Destroy(); });
    return pWindow;
}

wxTextCtrl* EditIn(wxDialog* pWindow, int nId) {
    // Null both for a missing control and for one of another class; the Create methods treat the
    // two alike.
    return dynamic_cast<wxTextCtrl*>(pWindow->FindWindow(nId));
}

// The window goes at once: the object may go before the next idle time would delete it.
void DeleteWindow(wxWeakRef<wxDialog>& pWindow) {
    // The weak reference is null once the window has been deleted elsewhere, so nothing is deleted
    // twice.
    if (pWindow)
        delete pWindow.get();
}

}  // namespace

CPasswordChangeDlg::~CPasswordChangeDlg() {
    DeleteWindow(m_pWindow);
}

bool CPasswordChangeDlg::Create(wxWindow* pParent) {
    // A repeated Create replaces the window instead of leaving a second one open.
    DestroyWindow();
    wxDialog* pWindow = LoadModeless(pParent, res::IDD_PASSWORD_CHANGE);
    if (!pWindow)
        return false;
    wxTextCtrl* pOld = EditIn(pWindow, res::IDC_PASSWORD_OLD);
    wxTextCtrl* pNew = EditIn(pWindow, res::IDC_PASSWORD_NEW);
    if (!pOld || !pNew) {
        // The window is not in m_pWindow yet, so DestroyWindow would not reach it.
        delete pWindow;
        return false;
    }
    m_pWindow = pWindow;
    m_oldEdit.Attach(pOld);
    m_newEdit.Attach(pNew);
    // The event is not skipped, so wxDialog's own OK handling does not run and OnOK alone decides
    // whether the window closes.
    pWindow->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    // Comes last because it reaches the old-password edit through m_pWindow and the attached
    // m_oldEdit.
    OnInitDialog();
    return true;
}

void CPasswordChangeDlg::DestroyWindow() {
    if (m_pWindow)
        m_pWindow->Destroy();
    // Destroy puts off the deletion to idle time. Clearing the reference makes HasWindow false at
    // once and lets Create go on with a new window.
    m_pWindow = nullptr;
}

void CPasswordChangeDlg::UpdateData(bool bSaveAndValidate) {
    if (!m_pWindow)
        return;
    if (bSaveAndValidate) {
        m_strOldPassword = m_oldEdit.GetText();
        m_strNewPassword = m_newEdit.GetText();
    } else {
        m_oldEdit.SetText(m_strOldPassword);
        m_newEdit.SetText(m_strNewPassword);
    }
}

void CPasswordChangeDlg::OnInitDialog() {
    // Without an answer the dialog opens as it is: the user may still cancel or try OK.
    if (const std::optional<bool> bHasPassword = ReadDevicePasswordFlag()) {
        // The condition above tests whether the relay answered; the value says what it answered. A
        // relay without a password gets its old-password edit disabled.
        m_bDeviceHasPassword = *bHasPassword ? 1 : 0;
        if (OldEdit())
            OldEdit()->Enable(m_bDeviceHasPassword != 0);
    }
}

void CPasswordChangeDlg::OnOK() {
    if (!m_pView)
        return;
    UpdateData(true);
    const PasswordOutcome outcome =
        ChangeDevicePassword(m_bDeviceHasPassword != 0, PasswordValue(m_strOldPassword.utf8_string()),
                             PasswordValue(m_strNewPassword.utf8_string()), m_pView->m_nProgramPassword,
                             m_pView->m_nDevicePassword);
    if (outcome == PasswordOutcome::StayOpen)
        return;
    // The message is shown before the window goes, because the window is its parent.
    if (outcome == PasswordOutcome::Refused) {
        CMessageDlg dlg;
        dlg.m_strText = LoadResString(res::IDS_PASSWORD_REFUSED);
        dlg.DoModal(m_pWindow);
    }
    DestroyWindow();
}

CPasswordSetDlg::~CPasswordSetDlg() {
    DeleteWindow(m_pWindow);
}

bool CPasswordSetDlg::Create(wxWindow* pParent) {
    DestroyWindow();
    wxDialog* pWindow = LoadModeless(pParent, res::IDD_PASSWORD_SET);
    if (!pWindow)
        return false;
    wxTextCtrl* pEdit = EditIn(pWindow, res::IDC_PASSWORD_SET_EDIT);
    if (!pEdit) {
        // As in the change dialog, m_pWindow is set only once the edit is known to exist, so the
        // window is deleted directly.
        delete pWindow;
        return false;
    }
    m_pWindow = pWindow;
    m_edit.Attach(pEdit);
    pWindow->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    return true;
}

void CPasswordSetDlg::DestroyWindow() {
    if (m_pWindow)
        m_pWindow->Destroy();
    m_pWindow = nullptr;
}

void CPasswordSetDlg::UpdateData(bool bSaveAndValidate) {
    if (!m_pWindow)
        return;
    if (bSaveAndValidate)
        m_strPassword = m_edit.GetText();
    else
        m_edit.SetText(m_strPassword);
}

void CPasswordSetDlg::OnOK() {
    if (!m_pView)
        return;
    UpdateData(true);
    // A false result returns with the window open, the typed text kept and the document unmarked,
    // so OK can be tried again.
    if (!SetDevicePassword(PasswordValue(m_strPassword.utf8_string()), m_pView->m_nProgramPassword,
                           m_pView->m_nDevicePassword))
        return;
    // A missing document skips only the marking; the window still closes.
    if (m_pDocument)
        m_pDocument->Modify(true);
    DestroyWindow();
}
