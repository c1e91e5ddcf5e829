// Comments, data registers and text screens: the data-register table, a modal dialog over a copy of the
// program's DR parameter table. Kinds and values of the 240 registers are edited in its grid; OK hands
// the copy back, Cancel drops it, kind changes too.
#pragma once

#include <wx/dialog.h>

#include <cstdint>

class CRegisterListCtrl;

class CDataRegTableDlg : public wxDialog {
public:
    CDataRegTableDlg() = default;

    // Builds the window from dialog template 268 over the 2,500 bytes of pTable, shown with the device's
    // signed-values setting bSigned; false when the resource library lacks the template.
    bool Create(wxWindow* pParent, const uint8_t* pTable, bool bSigned);
    // Fills the grid from the working copy.
    bool OnInitDialog();
    // Closes an open editor, so its value is in the working copy, and ends the dialog with OK.
    void OnOK();

    CRegisterListCtrl* GetList() const { return m_list; }
    // The working copy, as OK hands it back.
    const uint8_t* GetTable() const;

private:
    CRegisterListCtrl* m_list = nullptr;
    bool m_bSigned = false;
};
