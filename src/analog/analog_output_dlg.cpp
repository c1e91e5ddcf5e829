// Analog settings: the analog output settings dialog.
#include "analog/analog_output_dlg.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "core/rh5ladder_view.h"
#include "platform/res_archive.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

// Entry 0 doubles as the fallback name and as the focus text shown when no output has the focus.
constexpr unsigned MODE_NAMES[AQ_OUTPUTS] = {res::IDS_AQ_MODE_0, res::IDS_AQ_MODE_1, res::IDS_AQ_MODE_2,
                                             res::IDS_AQ_MODE_3};

// Modes 1 to 3 pick their own name; anything else, such as -1 or 4, falls back to entry 0, so the
// array is never read out of bounds.
wxString ModeName(int nMode) {
    return LoadResString(MODE_NAMES[nMode >= 1 && nMode <= 3 ? nMode : 0]);
}

void ShowText(wxTextCtrl& edit, const wxString& strText) {
    if (edit.GetValue() == strText)
        return;
    edit.ChangeValue(strText);
    edit.SetInsertionPointEnd();
}

}  // namespace

bool CAnalogOutputDlg::Create(wxWindow* pParent, const CRH5LADDERView& view) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_ANALOG_OUTPUT)))
        return false;
    // Every control is checked before the first use, because the handlers and RefreshChannels
    // dereference them untested.
    for (int k = 0; k < AQ_OUTPUTS; ++k)
        if (!SourceList(k) || !ModeList(k) || !CountEdit(k) || !RefNoEdit(k) || !Description(k))
            return false;
    if (!FocusText())
        return false;
    // The modes are copied in before PrepareAqSettings runs, so it works on the complete settings:
    // the caller's area and counts plus the view's modes.
    for (int k = 0; k < AQ_OUTPUTS; ++k)
        m_settings.nMode[k] = AqMode(view.m_runState, k);
    PrepareAqSettings(m_settings);
    for (int k = 0; k < AQ_OUTPUTS; ++k) {
        CountEdit(k)->SetMaxLength(4);
        RefNoEdit(k)->SetMaxLength(2);
        // The handlers capture k by value, since they run long after this loop has ended.
        SourceList(k)->Bind(wxEVT_CHOICE, [this, k](wxCommandEvent&) { OnChangeSourceKind(k); });
        ModeList(k)->Bind(wxEVT_CHOICE, [this, k](wxCommandEvent&) { OnChangeMode(k); });
        CountEdit(k)->Bind(wxEVT_TEXT, [this, k](wxCommandEvent&) { OnChangeCount(k); });
        RefNoEdit(k)->Bind(wxEVT_TEXT, [this, k](wxCommandEvent&) { OnChangeRefNo(k); });
        for (wxWindow* pControl :
             {static_cast<wxWindow*>(SourceList(k)), static_cast<wxWindow*>(ModeList(k)),
              static_cast<wxWindow*>(CountEdit(k)), static_cast<wxWindow*>(RefNoEdit(k))})
            pControl->Bind(wxEVT_SET_FOCUS, [this, k](wxFocusEvent& event) {
                // Skipping passes the focus event on to the control's own handling, which it needs
                // to take the focus properly.
                event.Skip();
                ShowFocusText(k);
            });
    }
    // Filling the controls after binding is harmless: SetSelection and ChangeValue send no events,
    // so no change handler runs during the refresh.
    RefreshChannels();
    return true;
}

int CAnalogOutputDlg::DoModal(wxWindow* pParent, const CRH5LADDERView& view) {
    // A failed build looks like a cancel to the caller, which then leaves its own data alone.
    if (!Create(pParent, view))
        return wxID_CANCEL;
    return ShowModal();
}

wxChoice* CAnalogOutputDlg::SourceList(int k) const {
    // The ids start one above the base, so output 0 is base + 1 and output 3 is base + 4. The
    // count edits are the exception and take their ids from a table.
    return dynamic_cast<wxChoice*>(FindWindow(res::IDC_AQ_SOURCE_BASE + 1 + k));
}

wxChoice* CAnalogOutputDlg::ModeList(int k) const {
    return dynamic_cast<wxChoice*>(FindWindow(res::IDC_AQ_MODE_BASE + 1 + k));
}

wxTextCtrl* CAnalogOutputDlg::CountEdit(int k) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_AQ_COUNT[k]));
}

wxTextCtrl* CAnalogOutputDlg::RefNoEdit(int k) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_AQ_REF_NO_BASE + 1 + k));
}

wxStaticText* CAnalogOutputDlg::Description(int k) const {
    return dynamic_cast<wxStaticText*>(FindWindow(res::IDC_AQ_TEXT_BASE + 1 + k));
}

wxStaticText* CAnalogOutputDlg::FocusText() const {
    return dynamic_cast<wxStaticText*>(FindWindow(res::IDC_AQ_FOCUS_TEXT));
}

wxString CAnalogOutputDlg::ChannelText(int k) const {
    const std::string strLabel =
        AqValueLabel(m_settings, k, LoadResString(res::IDS_AQ_VALUE_UNIT).utf8_string());
    return ModeName(m_settings.nMode[k]) + wxString::FromUTF8(strLabel);
}

int CAnalogOutputDlg::FocusedOutput() const {
    // FindFocus gives null when no window of the program has the focus; the result is then -1 and
    // ShowFocusText shows mode name 0.
    const wxWindow* pFocus = FindFocus();
    for (int k = 0; k < AQ_OUTPUTS; ++k)
        if (pFocus && (pFocus == SourceList(k) || pFocus == ModeList(k) || pFocus == CountEdit(k) ||
                       pFocus == RefNoEdit(k)))
            return k;
    return -1;
}

void CAnalogOutputDlg::ShowFocusText(int nFocused) {
    FocusText()->SetLabel(nFocused >= 0 ? ChannelText(nFocused) : ModeName(0));
}

void CAnalogOutputDlg::RefreshChannels() {
    for (int k = 0; k < AQ_OUTPUTS; ++k) {
        const bool bConstant = m_settings.IsConstant(k);
        // A source kind outside the list selects nothing and stays until the user chooses.
        SourceList(k)->SetSelection(m_settings.SourceItem(k) >= 0 ? m_settings.SourceItem(k) : wxNOT_FOUND);
        ModeList(k)->SetSelection(m_settings.nMode[k]);
        // Only the text of the edit in use is rebuilt from the settings; the hidden one keeps its
        // last text. A count of 25 is shown as 0025.
        if (bConstant)
            m_strCount[k] = wxString::Format("%.4d", m_settings.nCount[k]);
        else
            m_strRefNo[k] = m_settings.RefNoText(k);
        ShowText(*CountEdit(k), m_strCount[k]);
        ShowText(*RefNoEdit(k), m_strRefNo[k]);
        // Exactly one of the two edits is visible for each output, which is why Layout must run
        // once the loop is done.
        CountEdit(k)->Show(bConstant);
        RefNoEdit(k)->Show(!bConstant);
        Description(k)->SetLabel(ChannelText(k));
    }
    ShowFocusText(FocusedOutput());
    Layout();
}

// A list that is being chosen from may not hold the focus while its choice arrives (its pop-up
// does), so the focus text is of the output whose list changed.
void CAnalogOutputDlg::OnChangeSourceKind(int k) {
    // A refused choice returns before anything is redrawn. After an accepted one the focus text is
    // set last, because RefreshChannels has just set it from the real focus.
    if (!ChooseAqSource(m_settings, k, SourceList(k)->GetSelection()))
        return;
    RefreshChannels();
    ShowFocusText(k);
}

void CAnalogOutputDlg::OnChangeCount(int k) {
    wxTextCtrl& edit = *CountEdit(k);
    // m_strCount holds the last accepted text, so a refused keystroke is undone from it. ShowText
    // sends no text event, so this handler is not entered again.
    if (!TakeAqCount(m_settings, k, edit.GetValue().utf8_string())) {
        ShowText(edit, m_strCount[k]);
        return;
    }
    m_strCount[k] = edit.GetValue();
    // Only the labels are renewed here. A full RefreshChannels would pad the count to four digits
    // while the user is still typing, turning 2 into 0002 and moving the caret.
    Description(k)->SetLabel(ChannelText(k));
    ShowFocusText(FocusedOutput());
}

void CAnalogOutputDlg::OnChangeRefNo(int k) {
    wxTextCtrl& edit = *RefNoEdit(k);
    // The edit keeps the text as typed, though 0 is stored as 1.
    if (TakeAqRefNo(m_settings, k, edit.GetValue().utf8_string()))
        m_strRefNo[k] = edit.GetValue();
    else
        ShowText(edit, m_strRefNo[k]);
}

void CAnalogOutputDlg::OnChangeMode(int k) {
    const int nMode = ModeList(k)->GetSelection();
    // With nothing selected there is no mode to store, and -1 must not reach the settings.
    if (nMode == wxNOT_FOUND)
        return;
    ChooseAqMode(m_settings, k, nMode);
    RefreshChannels();
    ShowFocusText(k);
}
