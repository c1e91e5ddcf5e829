// Ladder editor: the dialog of a comment row's four lines. A line never holds more than 51 characters:
// a keystroke or a paste that would make it longer is taken back whole, never cut short.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxTextCtrl;

constexpr int RUNG_COMMENT_MAX_CHARS = 51;  // a line's 52-byte slot keeps its terminating zero

class CRungCommentDlg : public wxDialog {
public:
    CRungCommentDlg() = default;

    // Builds the window from dialog template 169; false when the resource library lacks it.
    bool Create(wxWindow* pParent = nullptr);
    // Builds the window and runs it on the four line strings: wxID_OK with the lines as typed, or
    // wxID_CANCEL with the strings unchanged.
    int DoModal(wxWindow* pParent = nullptr);

    // The length guard of line k (0..3), run on every change of its control: a change that makes the
    // line longer than 51 characters puts back the text the line had before it.
    void OnLineChanged(int k);

    // The four strings and the controls 1042, 1044, 1010 and 1011, in this order.
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxTextCtrl* LineControl(int k) const;

private:
    wxString& Line(int k);

    wxString m_strPrevious[4];  // each line's text before its last change

public:
    wxString m_strLine1;
    wxString m_strLine2;
    wxString m_strLine3;
    wxString m_strLine4;
};
