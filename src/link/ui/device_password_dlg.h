// Device link: the dialog that asks for the password of a protected relay when reading, comparing,
// monitoring or writing meets one. It presents the typed password to the relay itself; writing may
// go on without it.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include "link/ui/hex_only_edit.h"

class wxCheckBox;

class CDevicePasswordDlg : public wxDialog {
public:
    CDevicePasswordDlg() = default;

    // Builds the window from dialog template 750; false when the resource library lacks it.
    bool Create(wxWindow* pParent = nullptr);
    // Runs the dialog after the creator set m_bReadMode: wxID_OK with the result members set, or
    // wxID_CANCEL, which abandons the operation.
    int DoModal(wxWindow* pParent = nullptr);

    // The handlers, called by the dialog's events and by tests.
    void OnInitDialog();
    void OnSkipClicked();
    // Presents the password; a failed exchange keeps the dialog open, else it closes with wxID_OK,
    // also when the relay refused the password (the accepted flags then stay 0).
    void OnOK();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxCheckBox* SkipBox() const;
    CHexOnlyEdit& PasswordEdit() { return m_edit; }

    int m_bSkipPassword = 0;   // check box 1273: write without the password
    wxString m_strPassword;    // edit 1274, four hex digits at most
    int m_bReadMode = 0;       // set by the creator: 1 reading, comparing or monitoring, 0 writing
    int m_bReadAccepted = 0;   // result: the relay accepted the password for reading
    int m_bWriteAccepted = 0;  // result: accepted for writing, or writing goes on without it
    int m_nPassword = 0;       // result: the accepted password

private:
    CHexOnlyEdit m_edit;
};
