// Device link: the guard of the password edits: only hex digits get in, at most four of them. A
// change that brings in any other character is taken back whole.
#pragma once

#include <wx/string.h>

class wxTextCtrl;

class CHexOnlyEdit {
public:
    // Limits pEdit to nMaxLength characters and runs the guard on each of its changes.
    void Attach(wxTextCtrl* pEdit, int nMaxLength = 4);
    // Writes strText into the edit without a change event; the guard takes it as the text to keep.
    void SetText(const wxString& strText);
    wxString GetText() const;
    // The guard: the new text stays when it is all hex digits, else the text before comes back.
    void OnChanged();
    wxTextCtrl* Edit() const { return m_pEdit; }

private:
    wxTextCtrl* m_pEdit = nullptr;
    wxString m_strKept;
};
