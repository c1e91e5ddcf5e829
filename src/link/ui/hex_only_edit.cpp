// Device link: the hex-only guard of the password edits.
#include "link/ui/hex_only_edit.h"

#include <wx/textctrl.h>

#include <algorithm>

#include "link/password_flows.h"

// Keeps an edit to hex digits by remembering the last good text and restoring it when a change
// breaks the rule. Attach takes the edit's present text as the first one kept; with a null edit,
// SetText and GetText work on the kept text alone.
void CHexOnlyEdit::Attach(wxTextCtrl* pEdit, int nMaxLength) {
    m_pEdit = pEdit;
    if (!m_pEdit)
        return;
    m_pEdit->SetMaxLength(unsigned(nMaxLength));
    m_strKept = m_pEdit->GetValue();
    m_pEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChanged(); });
}

void CHexOnlyEdit::SetText(const wxString& strText) {
    m_strKept = strText;
    if (m_pEdit)
        m_pEdit->ChangeValue(strText);
}

wxString CHexOnlyEdit::GetText() const {
    return m_pEdit ? m_pEdit->GetValue() : m_strKept;
}

void CHexOnlyEdit::OnChanged() {
    if (!m_pEdit)
        return;
    const wxString strNew = m_pEdit->GetValue();
    if (IsHexText(strNew.utf8_string())) {
        m_strKept = strNew;
        return;
    }
    // Read before the text is put back, since ChangeValue moves the caret. With "12" kept and
    // "1g2" typed, the caret is 2 and one character was added, so it returns to 1.
    const long nCaret = m_pEdit->GetInsertionPoint();
    const long nAdded = long(strNew.length()) - long(m_strKept.length());
    m_pEdit->ChangeValue(m_strKept);
    // The caret goes back to where the refused characters started.
    m_pEdit->SetInsertionPoint(std::clamp(nCaret - nAdded, 0L, long(m_strKept.length())));
}
