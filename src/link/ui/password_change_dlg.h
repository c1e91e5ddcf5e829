// Device link: the dialog that changes the password of a protected relay, shown modeless over the
// view by the device-password command. The view holds the object for its whole life, and the object
// makes its window each time it is shown and destroys it when it closes: the view may outlive any
// window system, and a window of the view's own would be deleted with the frame around it.
#pragma once

#include <wx/string.h>
#include <wx/weakref.h>

#include "link/ui/hex_only_edit.h"

class wxDialog;
class wxTextCtrl;
class wxWindow;
class CRH5LADDERView;

class CPasswordChangeDlg {
public:
    CPasswordChangeDlg() = default;
    ~CPasswordChangeDlg();
    CPasswordChangeDlg(const CPasswordChangeDlg&) = delete;
    CPasswordChangeDlg& operator=(const CPasswordChangeDlg&) = delete;

    // Builds the window over pParent from dialog template 751 and runs its opening, which asks the
    // relay whether it has a password; false when the resource library lacks the template.
    bool Create(wxWindow* pParent);
    bool HasWindow() const { return m_pWindow != nullptr; }
    wxDialog* GetWindow() const { return m_pWindow.get(); }
    void DestroyWindow();
    // Members to controls (false) or back (true).
    void UpdateData(bool bSaveAndValidate);

    // The handlers, called by the window's events and by tests.
    void OnInitDialog();
    // Presents the old password when the relay has one, then the new one; a failed exchange keeps
    // the window open, anything else closes it (a refused old password after message 61592).
    void OnOK();

    // The edits of the window; null without one.
    wxTextCtrl* OldEdit() const { return m_pWindow ? m_oldEdit.Edit() : nullptr; }
    wxTextCtrl* NewEdit() const { return m_pWindow ? m_newEdit.Edit() : nullptr; }

    wxString m_strNewPassword;     // edit 1171
    wxString m_strOldPassword;     // edit 1170
    int m_bDeviceHasPassword = 0;  // what the relay said when the window opened
    // The program whose passwords change; set by the creator.
    CRH5LADDERView* m_pView = nullptr;

private:
    wxWeakRef<wxDialog> m_pWindow;
    CHexOnlyEdit m_oldEdit;
    CHexOnlyEdit m_newEdit;
};
