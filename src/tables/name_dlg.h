// Comments, data registers and text screens: the phone-text dialog, one line of at most 15 characters.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxTextCtrl;

class CNameDlg : public wxDialog {
public:
    static constexpr size_t NAME_LENGTH_MAX = 15;

    CNameDlg() = default;
    // Builds the window from template 273 with m_strName in its box; false without the template.
    bool Create(wxWindow* pParent);
    // A change of the box: a text longer than 15 characters gives way to the previous one.
    void OnNameChanged();
    wxTextCtrl* GetEdit() const { return m_pEdit; }

    wxString m_strName;

private:
    wxTextCtrl* m_pEdit = nullptr;
};
