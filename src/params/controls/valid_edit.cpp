// Element parameter dialog: the validating edit control's events and the text helpers.
#include "params/controls/valid_edit.h"

#include <wx/clipbrd.h>

#include <cstdlib>

// Runs a text control whose editing rules live in a separate model object. Each edit first loads
// the control's text and selection into the model, lets the model apply the key, paste, cut or
// mask, then writes the result back. Plain value changes pass through the model too, by way of
// DoSetValue. A flag marks the write-back, so a value set meanwhile goes straight to the base
// control. The free functions at the end read and write any window's text.
EditString ToEditString(const wxString& str) {
    EditString strOut;
    for (wxUniChar c : str)
        strOut += char32_t(c.GetValue());
    return strOut;
}

wxString FromEditString(const EditString& str) {
    wxString strOut;
    for (char32_t c : str)
        strOut += wxUniChar(unsigned(c));
    return strOut;
}

CValidEdit::CValidEdit(ValidEditKind kind, int nWholeDigits, int nDecimalPlaces)
    : m_pModel(std::make_unique<CValidEditModel>(kind, nWholeDigits, nDecimalPlaces)) {
    // Binding needs no window yet, so an edit built without a parent has its handlers in place
    // before Create is called.
    BindEvents();
}

CValidEdit::CValidEdit(wxWindow* pParent, wxWindowID nId, ValidEditKind kind, int nWholeDigits,
                       int nDecimalPlaces)
    : CValidEdit(kind, nWholeDigits, nDecimalPlaces) {
    Create(pParent, nId);
}

void CValidEdit::BindEvents() {
    Bind(wxEVT_CHAR, &CValidEdit::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CValidEdit::OnKeyDown, this);
    Bind(wxEVT_TEXT_PASTE, &CValidEdit::OnPaste, this);
    Bind(wxEVT_TEXT_CUT, &CValidEdit::OnCut, this);
}

void CValidEdit::Sync() {
    // The control holds the current text and selection, so this must run before the model is asked
    // to act; otherwise it would work on stale text or an old caret.
    long nFrom = 0, nTo = 0;
    GetSelection(&nFrom, &nTo);
    m_pModel->Load(ToEditString(GetValue()), int(nFrom), int(nTo));
}

void CValidEdit::ShowModelText(const EditString& strBefore) {
    m_bWriting = true;
    // The text is written, and the change event sent, only when the model altered it; a refused
    // key raises no event. The selection is restored either way.
    if (m_pModel->Text() != strBefore)
        wxTextCtrl::DoSetValue(FromEditString(m_pModel->Text()), SetValue_SendEvent);
    SetSelection(m_pModel->SelStart(), m_pModel->SelEnd());
    m_bWriting = false;
}

void CValidEdit::TypeChar(wxUniChar c) {
    Sync();
    const EditString strBefore = m_pModel->Text();
    m_pModel->OnChar(char32_t(c.GetValue()));
    ShowModelText(strBefore);
}

void CValidEdit::PressDelete() {
    Sync();
    const EditString strBefore = m_pModel->Text();
    m_pModel->OnKeyDown(EditKey::Delete);
    ShowModelText(strBefore);
}

void CValidEdit::PasteText(const wxString& strClip) {
    Sync();
    const EditString strBefore = m_pModel->Text();
    m_pModel->OnPaste(ToEditString(strClip));
    ShowModelText(strBefore);
}

void CValidEdit::CutSelection() {
    Sync();
    const EditString strBefore = m_pModel->Text();
    const EditString strCut = m_pModel->OnCut();
    if (!strCut.empty() && wxTheClipboard->Open()) {
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(FromEditString(strCut)));
        wxTheClipboard->Close();
    }
    ShowModelText(strBefore);
}

void CValidEdit::OnChar(wxKeyEvent& event) {
    const wxChar cUnicode = event.GetUnicodeKey();
    // Navigation, Enter, Escape and the shortcut keys stay the control's and the dialog's.
    if (event.HasAnyModifiers() && !event.ShiftDown()) {
        event.Skip();
        return;
    }
    // Backspace (8) goes to the model, while Tab (9), Enter (13) and Escape (27) lie below the
    // blank (32) and are skipped. Delete is left out because OnKeyDown handles it.
    if (cUnicode == WXK_BACK || (cUnicode != WXK_NONE && cUnicode >= WXK_SPACE && cUnicode != WXK_DELETE)) {
        TypeChar(cUnicode);
        return;
    }
    event.Skip();
}

void CValidEdit::OnKeyDown(wxKeyEvent& event) {
    if ((event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_NUMPAD_DELETE) &&
        !event.HasAnyModifiers()) {
        // Without Skip the native control does not delete a second time.
        PressDelete();
        return;
    }
    event.Skip();
}

void CValidEdit::OnPaste(wxClipboardTextEvent&) {
    wxString strClip;
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
            wxTextDataObject data;
            wxTheClipboard->GetData(data);
            strClip = data.GetText();
        }
        wxTheClipboard->Close();
    }
    // With no text on the clipboard the model still gets a paste, of an empty string.
    PasteText(strClip);
}

void CValidEdit::OnCut(wxClipboardTextEvent&) {
    CutSelection();
}

void CValidEdit::DoSetValue(const wxString& strValue, int nFlags) {
    if (m_bWriting) {
        wxTextCtrl::DoSetValue(strValue, nFlags);
        return;
    }
    m_pModel->SetWindowText(ToEditString(strValue));
    m_bWriting = true;
    // Passing nFlags on keeps the caller's choice of whether a text event is sent.
    wxTextCtrl::DoSetValue(FromEditString(m_pModel->Text()), nFlags);
    SetInsertionPoint(0);
    m_bWriting = false;
}

void CValidEdit::SetText(const wxString& strText) {
    SetValue(strText);
    Redisplay();
}

void CValidEdit::Redisplay() {
    Sync();
    const EditString strBefore = m_pModel->Text();
    m_pModel->Redisplay();
    ShowModelText(strBefore);
}

wxString CValidEdit::GetValidText() {
    // Only the model is refreshed; the displayed text stays as it is.
    Sync();
    return FromEditString(m_pModel->GetValidText());
}

void CValidEdit::SetMask(const wxString& strMask) {
    Sync();
    const EditString strBefore = m_pModel->Text();
    m_pModel->SetMask(ToEditString(strMask));
    ShowModelText(strBefore);
}

wxString CValidEdit::GetMask() const {
    return FromEditString(m_pModel->GetMask());
}

wxString GetWndText(const wxWindow* pWnd) {
    if (!pWnd)
        return {};
    if (const auto* pText = dynamic_cast<const wxTextCtrl*>(pWnd))
        return pText->GetValue();
    return pWnd->GetLabel();
}

void SetWndText(wxWindow* pWnd, const wxString& strText) {
    if (!pWnd)
        return;
    // For a validating edit, SetValue reaches its DoSetValue, so the model sees the text.
    if (auto* pText = dynamic_cast<wxTextCtrl*>(pWnd))
        pText->SetValue(strText);
    else
        pWnd->SetLabel(strText);
}

long GetWndLong(const wxWindow* pWnd) {
    // Reading stops at the first character that is not part of a whole number: "12.7" gives 12,
    // and a null window or text without leading digits gives 0.
    return std::atol(GetWndText(pWnd).utf8_str());
}
