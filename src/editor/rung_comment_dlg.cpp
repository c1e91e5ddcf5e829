// Ladder editor: the rung-comment dialog and its length guard.
#include "editor/rung_comment_dlg.h"

#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "res/dialog_ids.h"

namespace {

constexpr int RUNG_LINE_CONTROLS[4] = {res::IDC_RUNG_LINE1, res::IDC_RUNG_LINE2, res::IDC_RUNG_LINE3,
                                       res::IDC_RUNG_LINE4};

}  // namespace

// The result is also false when one of the four line controls is missing or is not a text control,
// so after a successful Create the guard can use LineControl(0..3) without a null check.
bool CRungCommentDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_RUNG_COMMENT)))
        return false;
    for (int k = 0; k < 4; ++k) {
        if (!LineControl(k))
            return false;
        // k is captured by value, so each control reports its own index. The change event rises
        // from the control to the dialog, which is why it can be bound here by control id.
        Bind(
            wxEVT_TEXT, [this, k](wxCommandEvent&) { OnLineChanged(k); }, RUNG_LINE_CONTROLS[k]);
    }
    return true;
}

int CRungCommentDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

wxTextCtrl* CRungCommentDlg::LineControl(int k) const {
    return k >= 0 && k < 4 ? dynamic_cast<wxTextCtrl*>(FindWindow(RUNG_LINE_CONTROLS[k])) : nullptr;
}

// Unlike LineControl this has no range check: k must be 0..3.
wxString& CRungCommentDlg::Line(int k) {
    wxString* lines[4] = {&m_strLine1, &m_strLine2, &m_strLine3, &m_strLine4};
    return *lines[k];
}

bool CRungCommentDlg::TransferDataToWindow() {
    // Written without change events, so the guard never sees its own writing.
    for (int k = 0; k < 4; ++k)
        if (wxTextCtrl* pEdit = LineControl(k))
            pEdit->ChangeValue(Line(k));
    return true;
}

bool CRungCommentDlg::TransferDataFromWindow() {
    for (int k = 0; k < 4; ++k)
        if (const wxTextCtrl* pEdit = LineControl(k))
            Line(k) = pEdit->GetValue();
    return true;
}

void CRungCommentDlg::OnLineChanged(int k) {
    if (k < 0 || k >= 4)
        return;
    // This must come before the strings are read back from the controls, because until then
    // Line(k) still holds the text from before this change.
    m_strPrevious[k] = Line(k);
    TransferDataFromWindow();
    const int nLength = int(Line(k).length());
    if (nLength == RUNG_COMMENT_MAX_CHARS)
        m_strPrevious[k] = Line(k);
    if (nLength <= RUNG_COMMENT_MAX_CHARS)
        return;
    wxTextCtrl* pEdit = LineControl(k);
    // The caret is read before the rewrite, which can move it. Example: 5 characters pasted at the
    // end of a 50-character line give length 55, caret 55 and nAdded 5, so the caret returns to
    // 50.
    const long nCaret = pEdit->GetInsertionPoint();
    const long nAdded = long(nLength) - long(m_strPrevious[k].length());
    Line(k) = m_strPrevious[k];
    TransferDataToWindow();
    // The caret goes back to where the refused characters started.
    pEdit->SetInsertionPoint(std::clamp(nCaret - nAdded, 0L, long(Line(k).length())));
}
