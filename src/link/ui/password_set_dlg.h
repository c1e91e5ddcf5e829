// Device link: the dialog that gives an unprotected relay a password, shown modeless over the view
// by the device-password command. Like the change dialog, the view holds the object and the object
// makes and destroys its window.
#pragma once

#include <wx/string.h>
#include <wx/weakref.h>

#include "link/ui/hex_only_edit.h"

class wxDialog;
class wxDocument;
class wxTextCtrl;
class wxWindow;
class CRH5LADDERView;

class CPasswordSetDlg {
public:
    CPasswordSetDlg() = default;
    ~CPasswordSetDlg();
    CPasswordSetDlg(const CPasswordSetDlg&) = delete;
    CPasswordSetDlg& operator=(const CPasswordSetDlg&) = delete;

    // Builds the window over pParent from dialog template 779; false when the resource library
    // lacks it.
    bool Create(wxWindow* pParent);
    bool HasWindow() const { return m_pWindow != nullptr; }
    wxDialog* GetWindow() const { return m_pWindow.get(); }
    void DestroyWindow();
    void UpdateData(bool bSaveAndValidate);

    // Sends the password (FFFF: none); the window closes and the program is modified when the relay
    // took it, and stays open after a failed exchange.
    void OnOK();

    // The edit of the window; null without one.
    wxTextCtrl* PasswordEdit() const { return m_pWindow ? m_edit.Edit() : nullptr; }

    wxString m_strPassword;             // edit 1324
    wxDocument* m_pDocument = nullptr;  // the program's document, marked modified; set by the creator
    CRH5LADDERView* m_pView = nullptr;  // the program whose passwords are set; set by the creator

private:
    wxWeakRef<wxDialog> m_pWindow;
    CHexOnlyEdit m_edit;
};
