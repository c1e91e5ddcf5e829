// Element parameter dialog: the counter page.
#include "params/counter_param_dlg.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <algorithm>

#include "core/rh5ladder_view.h"
#include "model/element_dialog_rules.h"
#include "params/controls/decimal_mask_edit.h"
#include "params/controls/mask_edit.h"
#include "params/controls/mode_picture.h"
#include "params/controls/valid_edit.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// The ids of the controls that make up one value row. The braces in IdsOf fill the members by
// position, so their order must stay kind list, number edit, constant edit.
struct ValueIds {
    int nKind, nNumber, nConstant;
};

// C leaves the switch by break and takes the final return, so every path out of the function
// yields a full set of ids.
ValueIds IdsOf(CounterValue field) {
    switch (field) {
        case CounterValue::Preset:
            return {res::IDC_COUNTER_PRESET_KIND, res::IDC_COUNTER_PRESET_NUMBER,
                    res::IDC_COUNTER_PRESET_CONST};
        case CounterValue::B:
            return {res::IDC_COUNTER_B_KIND, res::IDC_COUNTER_B_NUMBER, res::IDC_COUNTER_B_CONST};
        case CounterValue::C:
            break;
    }
    return {res::IDC_COUNTER_C_KIND, res::IDC_COUNTER_C_NUMBER, res::IDC_COUNTER_C_CONST};
}

struct InputIds {
    int nList, nNumber;
};

InputIds IdsOf(CounterInput input) {
    return input == CounterInput::First
               ? InputIds{res::IDC_COUNTER_FIRST_INPUT, res::IDC_COUNTER_FIRST_NUMBER}
               : InputIds{res::IDC_COUNTER_SECOND_INPUT, res::IDC_COUNTER_SECOND_NUMBER};
}

// OnInitDialog and BindControls loop over these two arrays; a field left out would get no list
// entries on a 200-line program and no handlers.
constexpr CounterValue VALUE_FIELDS[] = {CounterValue::Preset, CounterValue::B, CounterValue::C};
constexpr CounterInput INPUTS[] = {CounterInput::First, CounterInput::Second};

// The controls that only mode 8 shows; the period's kind list stays in sight, disabled.
constexpr int RATE_ROW_IDS[] = {res::IDC_COUNTER_A_LABEL,  res::IDC_COUNTER_B_LABEL,
                                res::IDC_COUNTER_C_LABEL,  res::IDC_COUNTER_ELAPSED_LABEL,
                                res::IDC_COUNTER_C_NUMBER, res::IDC_COUNTER_C_CONST,
                                res::IDC_COUNTER_ELAPSED,  res::IDC_COUNTER_B_CONST,
                                res::IDC_COUNTER_B_KIND,   res::IDC_COUNTER_B_NUMBER};

// Mode 0 has nothing to edit but its mode.
constexpr int MODE_NONE_DISABLED_IDS[] = {res::IDC_COUNTER_PRESET_CONST,  res::IDC_COUNTER_PRESET_KIND,
                                          res::IDC_COUNTER_PRESET_NUMBER, res::IDC_COUNTER_FIRST_INPUT,
                                          res::IDC_COUNTER_FIRST_NUMBER,  res::IDC_COUNTER_SECOND_INPUT,
                                          res::IDC_COUNTER_SECOND_NUMBER};

// An entry outside the list clears the selection instead of reaching SetSelection: with 5 entries,
// both 5 and -1 become wxNOT_FOUND. The sign is tested before the cast to unsigned. SetSelection
// sends no wxEVT_CHOICE, so showing a value does not run the handlers.
void SetChoice(wxChoice* pList, int nEntry) {
    if (pList)
        pList->SetSelection(nEntry >= 0 && unsigned(nEntry) < pList->GetCount() ? nEntry : wxNOT_FOUND);
}

void Fill(wxChoice* pList, const wxArrayString& entries) {
    if (!pList)
        return;
    // Set replaces the old entries and drops the selection, so the entry to show has to be
    // selected afterwards, as LoadBlock does.
    pList->Set(entries);
}

}  // namespace

// The record is made afresh at each use because m_nIndex changes with the counter shown; a record
// kept across a load would still stand for the earlier counter.
CCounterRecord CCounterParamDlg::Current() {
    return CCounterRecord(m_table, m_nIndex);
}

void CCounterParamDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();
    // The template names the edit classes; naming them here also keeps them in the program.
    for (int nId : {res::IDC_COUNTER_PRESET_CONST, res::IDC_COUNTER_B_CONST})
        if (auto* pEdit = dynamic_cast<CMaskEdit*>(FindWindow(nId)))
            pEdit->SetMask("######");
    if (auto* pPeriod = dynamic_cast<CDecimalMaskEdit*>(FindWindow(res::IDC_COUNTER_C_CONST)))
        pPeriod->SetMask("##.##");
    // The template's own entries stay unless the program is limited to 200 lines. Then the kind
    // lists are cut to the first OPERAND_KINDS_LIMIT200 names, so a list position still equals the
    // position in g_strOperandKinds.
    if (IsLimit200()) {
        wxArrayString kinds;
        for (int i = 0; i < OPERAND_KINDS_LIMIT200; ++i)
            kinds.Add(wxString(g_strOperandKinds[size_t(i)].data(), g_strOperandKinds[size_t(i)].size()));
        for (CounterValue field : VALUE_FIELDS)
            Fill(dynamic_cast<wxChoice*>(FindWindow(IdsOf(field).nKind)), kinds);
        wxArrayString inputs;
        const auto* pFirst = dynamic_cast<wxChoice*>(FindWindow(res::IDC_COUNTER_FIRST_INPUT));
        // Entry 0 is taken over from the template's first input list, and "Low" only stands in
        // when that list is missing or empty. It must be read before Fill replaces the list below.
        // The contact letters follow from entry 1.
        inputs.Add(pFirst && pFirst->GetCount() ? pFirst->GetString(0) : wxString("Low"));
        for (char c : g_strContactLetters)
            inputs.Add(wxString(c));
        for (CounterInput input : INPUTS)
            Fill(dynamic_cast<wxChoice*>(FindWindow(IdsOf(input).nList)), inputs);
    }
    // Bound last, so that setting the masks, which validates the texts at once, and filling the
    // lists cannot run a handler before a counter is loaded.
    BindControls();
}

// Connects the controls to the public handlers. A control that the template lacks is passed over.
// The lambdas capture field and input by value, because the loop variables are gone by the time an
// event arrives.
void CCounterParamDlg::BindControls() {
    if (auto* pMode = FindWindow(res::IDC_COUNTER_MODE))
        pMode->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeMode(); });
    for (CounterValue field : VALUE_FIELDS) {
        const ValueIds ids = IdsOf(field);
        if (auto* pKind = FindWindow(ids.nKind))
            pKind->Bind(wxEVT_CHOICE, [this, field](wxCommandEvent&) { OnSelChangeKind(field); });
        if (auto* pNumber = FindWindow(ids.nNumber))
            pNumber->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) { OnChangeRefNumber(field); });
        if (auto* pConstant = FindWindow(ids.nConstant))
            pConstant->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) { OnChangeConstant(field); });
    }
    for (CounterInput input : INPUTS) {
        const InputIds ids = IdsOf(input);
        if (auto* pList = FindWindow(ids.nList))
            pList->Bind(wxEVT_CHOICE, [this, input](wxCommandEvent&) { OnSelChangeInput(input); });
        if (auto* pNumber = FindWindow(ids.nNumber))
            pNumber->Bind(wxEVT_TEXT, [this, input](wxCommandEvent&) { OnChangeInputNumber(input); });
    }
    if (auto* pPicture = FindWindow(res::IDC_COUNTER_PICTURE))
        pPicture->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaintPicture(); });
}

// Shows one counter: the base stores the index that Current uses, ShowCounterRecord works out the
// whole view from the record, and the rest copies that view into the controls. The handlers for
// mode, kind and input call this again after writing to the record, so dependent controls follow
// the change. For an invalid record the controls keep what they showed.
void CCounterParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    const CCounterRecord record = Current();
    if (!record.IsValid())
        return;
    CounterLive live;
    const bool bRunning = IsViewRunning();
    // IsViewRunning is true only with a view set, so m_pView can be used here without a test of
    // its own. The live figures are passed on only while running; otherwise the model gets a null
    // pointer.
    if (bRunning) {
        const CounterRun& run = m_pView->m_runState.m_counterRun[nIndex];
        live = {run.m_nCount, run.m_nPreset, run.m_nWindowClock};
    }
    const CounterPageView view = ShowCounterRecord(record, IsLimit200(), bRunning ? &live : nullptr);

    // From here until the flag is cleared, events raised by these writes are ignored by the
    // handlers; a return added in between would leave the page deaf to the user's edits.
    m_bLoading = true;
    // Stored before the values are shown, because ShowValue reads m_nMode to decide whether the
    // kind list of C is enabled.
    m_nMode = view.nMode;
    SetChoice(dynamic_cast<wxChoice*>(FindWindow(res::IDC_COUNTER_MODE)), view.nMode);
    SetWndText(FindWindow(res::IDC_COUNTER_MODE_RANGE), "(0~8)");
    ShowDescription(res::IDC_COUNTER_MODE_TEXT, LoadResString(view.nModeTextId));
    ShowRateRows(view.bRateRows);
    // Set here as well as in ShowValue, since ShowValue is called for C only when the mode 8 rows
    // are shown, while this list stays visible in the other modes.
    if (wxWindow* pKindC = FindWindow(res::IDC_COUNTER_C_KIND))
        pKindC->Enable(view.bValueCKindEnabled);
    if (view.bShowFields) {
        ShowValue(CounterValue::Preset, view.preset);
        if (view.bRateRows) {
            ShowValue(CounterValue::B, view.valueB);
            ShowValue(CounterValue::C, view.valueC);
        }
        ShowInput(CounterInput::First, view.first);
        ShowInput(CounterInput::Second, view.second);
    } else {
        // Only the enabled state changes here, and the texts stay. ShowValue and ShowInput set the
        // enabled state anew when a mode with fields is loaded.
        for (int nId : MODE_NONE_DISABLED_IDS)
            if (wxWindow* pControl = FindWindow(nId))
                pControl->Disable();
    }
    // An id of 0 leaves the label's present text.
    if (view.nFirstLabelId)
        SetWndText(FindWindow(res::IDC_COUNTER_FIRST_LABEL), LoadResString(view.nFirstLabelId));
    ShowKindText(res::IDS_COUNTER_DESCRIPTION);

    SetEditText(res::IDC_COUNTER_CURRENT, view.strCurrent);
    SetEditText(res::IDC_COUNTER_ELAPSED, view.strElapsed);
    // Comes after ShowValue so that a period given by the view replaces the constant written
    // there; an empty one leaves that constant in place.
    if (!view.strPeriod.empty())
        SetEditText(res::IDC_COUNTER_C_CONST, view.strPeriod);
    // Must follow ShowValue and ShowInput, whose Enable calls would otherwise switch these
    // controls back on while the view runs.
    DisableWhileRunning({res::IDC_COUNTER_MODE, res::IDC_COUNTER_C_KIND, res::IDC_COUNTER_C_NUMBER,
                         res::IDC_COUNTER_C_CONST, res::IDC_COUNTER_PRESET_CONST, res::IDC_COUNTER_B_CONST,
                         res::IDC_COUNTER_PRESET_KIND, res::IDC_COUNTER_PRESET_NUMBER,
                         res::IDC_COUNTER_B_KIND, res::IDC_COUNTER_B_NUMBER, res::IDC_COUNTER_FIRST_INPUT,
                         res::IDC_COUNTER_FIRST_NUMBER, res::IDC_COUNTER_SECOND_INPUT,
                         res::IDC_COUNTER_SECOND_NUMBER});
    m_bLoading = false;

    // Refresh only asks for a paint; OnPaintPicture reads the id when the paint event comes, so
    // the id is stored first.
    m_nPictureId = view.nPictureId;
    if (wxWindow* pPicture = FindWindow(res::IDC_COUNTER_PICTURE))
        pPicture->Refresh();
}

// Besides filling the row, this makes the shown number the field's fallback text. Without that, a
// refused key after a change of counter would bring back the number of the counter shown before.
void CCounterParamDlg::ShowValue(CounterValue field, const CounterValueView& view) {
    const ValueIds ids = IdsOf(field);
    if (auto* pKind = dynamic_cast<wxChoice*>(FindWindow(ids.nKind))) {
        // Preset and B are enabled whatever the mode, which also undoes the disabling done for
        // mode 0. C can be chosen only in mode 8.
        pKind->Enable(field != CounterValue::C || m_nMode == COUNTER_MODE_RATE);
        SetChoice(pKind, view.nKindEntry);
    }
    if (wxWindow* pNumber = FindWindow(ids.nNumber))
        pNumber->Enable(view.bNumberEnabled);
    SetEditText(ids.nNumber, view.strNumber);
    if (wxWindow* pConstant = FindWindow(ids.nConstant))
        pConstant->Enable(view.bConstantEnabled);
    SetEditText(ids.nConstant, view.strConstant);
    (field == CounterValue::Preset ? m_strPresetNumber
     : field == CounterValue::B    ? m_strBNumber
                                   : m_strCNumber) = view.strNumber;
}

// Works as ShowValue does, with the fallback text kept per input, but here the model also decides
// whether the list is enabled.
void CCounterParamDlg::ShowInput(CounterInput input, const CounterInputView& view) {
    const InputIds ids = IdsOf(input);
    if (auto* pList = dynamic_cast<wxChoice*>(FindWindow(ids.nList))) {
        pList->Enable(view.bListEnabled);
        SetChoice(pList, view.nEntry);
    }
    if (wxWindow* pNumber = FindWindow(ids.nNumber))
        pNumber->Enable(view.bNumberEnabled);
    SetEditText(ids.nNumber, view.strNumber);
    (input == CounterInput::First ? m_strFirstNumber : m_strSecondNumber) = view.strNumber;
}

void CCounterParamDlg::ShowRateRows(bool bShow) {
    for (int nId : RATE_ROW_IDS)
        if (wxWindow* pControl = FindWindow(nId))
            pControl->Show(bShow);
    // Hidden controls give up their place in the sizers only when the page is laid out again.
    Layout();
}

void CCounterParamDlg::SetEditText(int nId, const std::string& strText) {
    wxWindow* pWindow = FindWindow(nId);
    // An unchanged text is not written again, which leaves the caret and selection of an edit
    // where they are.
    if (!pWindow || GetWndText(pWindow) == strText)
        return;
    // ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so writing a text does not count as a
    // user's edit.
    if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pWindow))
        pEdit->ChangeValue(strText);
    else
        pWindow->SetLabel(strText);  // a live value, shown as plain text
}

// ---- the user's edits -------------------------------------------------------------------------------

void CCounterParamDlg::OnSelChangeMode() {
    const auto* pMode = dynamic_cast<wxChoice*>(FindWindow(res::IDC_COUNTER_MODE));
    if (m_bLoading || !pMode || pMode->GetSelection() == wxNOT_FOUND)
        return;
    CCounterRecord record = Current();
    ChangeCounterMode(record, pMode->GetSelection());
    // The mode decides which rows, labels and picture are shown, so the page is rebuilt from the
    // changed record rather than patched.
    LoadBlock(m_nIndex);
}

void CCounterParamDlg::OnSelChangeKind(CounterValue field) {
    auto* pKind = dynamic_cast<wxChoice*>(FindWindow(IdsOf(field).nKind));
    if (m_bLoading || !pKind || pKind->GetSelection() == wxNOT_FOUND)
        return;
    CCounterRecord record = Current();
    SelectCounterValueKind(record, field, pKind->GetSelection());
    LoadBlock(m_nIndex);
    // The reload may have enabled or disabled the neighbouring controls; the focus is put back on
    // the list the user was working in.
    pKind->SetFocus();
}

// The chosen operand entry is turned into an element kind, and that kind governs which numbers are
// accepted. A missing list counts as entry 0.
bool CCounterParamDlg::CheckRefNumber(wxString& strText, const wxChoice* pKindList, wxTextCtrl* pEdit,
                                      int& nNumber) {
    const int nKind = ElementKindOfOperandEntry(pKindList ? pKindList->GetSelection() : 0);
    return TakeTypedNumber(strText, nKind, pEdit, nNumber);
}

bool CCounterParamDlg::CheckInputNumber(wxString& strText, const wxChoice* pInputList, wxTextCtrl* pEdit,
                                        int& nNumber) {
    const int nEntry = pInputList ? pInputList->GetSelection() : 0;
    // The entry goes through its contact letter to the element kind. The 200-line flag is needed
    // because the same list position can mean another letter there.
    const int nKind = ElementKindOfContactLetter(ContactLetterFromIndex(nEntry, IsLimit200()));
    return TakeTypedNumber(strText, nKind, pEdit, nNumber);
}

// On refusal the text, the number and the edit are left untouched, and the caller restores the old
// text. pEdit must not be null.
bool CCounterParamDlg::TakeTypedNumber(wxString& strText, int nKind, wxTextCtrl* pEdit, int& nNumber) {
    const HexFieldResult verdict =
        CheckTypedNumber(strText.ToStdString(), int(pEdit->GetInsertionPoint()), nKind, IsLimit200());
    if (!verdict.bAccepted)
        return false;
    strText = verdict.strText;
    nNumber = verdict.nNumber;
    if (pEdit->GetValue() != strText)
        pEdit->ChangeValue(strText);
    // Set after the text, because ChangeValue moves the caret.
    pEdit->SetInsertionPoint(verdict.nCaret);
    return true;
}

// Runs at each change of the text. A refused text is replaced by the field's last accepted one and
// nothing is stored; an accepted one becomes the new fallback and goes into the record. The page
// is not reloaded, so typing goes on undisturbed.
void CCounterParamDlg::OnChangeRefNumber(CounterValue field) {
    const ValueIds ids = IdsOf(field);
    auto* pEdit = dynamic_cast<wxTextCtrl*>(FindWindow(ids.nNumber));
    if (m_bLoading || !pEdit)
        return;
    wxString& strPrevious = field == CounterValue::Preset ? m_strPresetNumber
                            : field == CounterValue::B    ? m_strBNumber
                                                          : m_strCNumber;
    wxString strText = pEdit->GetValue();
    int nNumber = 1;
    if (!CheckRefNumber(strText, dynamic_cast<wxChoice*>(FindWindow(ids.nKind)), pEdit, nNumber)) {
        // The caret already stands behind the refused character, so it goes back by one, within
        // the restored text. If "1F" became "1GF" with the caret at 2 and is refused, "1F" returns
        // with the caret at 1. It is read before ChangeValue moves it.
        const long nCaret = std::max(0L, pEdit->GetInsertionPoint() - 1);
        pEdit->ChangeValue(strPrevious);
        pEdit->SetInsertionPoint(std::min<long>(nCaret, long(strPrevious.length())));
        return;
    }
    strPrevious = strText;
    CCounterRecord record = Current();
    StoreCounterReference(record, field, nNumber);
}

// There is no refusal here: the edit's mask has already shaped the text. While the view runs
// nothing is stored, as the controls then only show values.
void CCounterParamDlg::OnChangeConstant(CounterValue field) {
    if (m_bLoading || IsViewRunning())
        return;
    CCounterRecord record = Current();
    StoreCounterConstant(record, field, GetWndText(FindWindow(IdsOf(field).nConstant)).ToStdString());
}

void CCounterParamDlg::OnSelChangeInput(CounterInput input) {
    const auto* pList = dynamic_cast<wxChoice*>(FindWindow(IdsOf(input).nList));
    if (m_bLoading || !pList || pList->GetSelection() == wxNOT_FOUND)
        return;
    CCounterRecord record = Current();
    SelectCounterInput(record, input, pList->GetSelection(), IsLimit200());
    // The new entry can change the number and whether its edit is enabled, so both are shown again
    // from the record.
    LoadBlock(m_nIndex);
}

void CCounterParamDlg::OnChangeInputNumber(CounterInput input) {
    const InputIds ids = IdsOf(input);
    auto* pEdit = dynamic_cast<wxTextCtrl*>(FindWindow(ids.nNumber));
    if (m_bLoading || !pEdit)
        return;
    wxString& strPrevious = input == CounterInput::First ? m_strFirstNumber : m_strSecondNumber;
    wxString strText = pEdit->GetValue();
    int nNumber = 1;
    CCounterRecord record = Current();
    // A number can be refused twice: by the check of the typed text, or by the record when it is
    // stored. The order matters, because nNumber is set only by a passed check. In the second case
    // the edit may already hold the adjusted text, so it is restored in the same way, and the
    // fallback changes only after both succeed.
    if (!CheckInputNumber(strText, dynamic_cast<wxChoice*>(FindWindow(ids.nList)), pEdit, nNumber) ||
        !StoreCounterInputNumber(record, input, nNumber)) {
        const long nCaret = std::max(0L, pEdit->GetInsertionPoint() - 1);
        pEdit->ChangeValue(strPrevious);
        pEdit->SetInsertionPoint(std::min<long>(nCaret, long(strPrevious.length())));
        return;
    }
    strPrevious = strText;
}

void CCounterParamDlg::OnPaintPicture() {
    wxWindow* pPicture = FindWindow(res::IDC_COUNTER_PICTURE);
    if (!pPicture)
        return;
    // A wxPaintDC has to be made inside the paint handler, even if little is drawn, because it
    // marks the window's damaged area as repainted; on Windows the paint events would otherwise
    // keep coming.
    wxPaintDC dc(pPicture);
    DrawModePicture(dc, wxRect(pPicture->GetClientSize()), m_nPictureId);
}
