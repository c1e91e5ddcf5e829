// Element parameter dialog: the PWM page.
#include "params/pwm_param_dlg.h"

#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/rh5ladder_view.h"
#include "model/pwm_page_model.h"
#include "params/controls/mask_edit.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// Shows one PWM block's record in the page's controls and writes the user's edits back into it.
// LoadBlock fills the page from the record; the list handlers change the record and call LoadBlock
// again, so the layout follows the new mode, step or kind. Number edits are checked and stored
// while typing, but a constant is only checked then and is stored when its edit loses the focus or
// OK is confirmed. m_bShowing keeps the text handlers quiet while the page sets its own controls,
// and m_strPrevious holds the texts a refused edit goes back to.
constexpr int KIND_LISTS[2] = {res::IDC_PWM_KIND1, res::IDC_PWM_KIND2};
constexpr int NUMBER_EDITS[2] = {res::IDC_PWM_NUMBER1, res::IDC_PWM_NUMBER2};
constexpr int CONSTANT_EDITS[2] = {res::IDC_PWM_CONST1, res::IDC_PWM_CONST2};
constexpr int SELECT_LISTS[3] = {res::IDC_PWM_SELECT1, res::IDC_PWM_SELECT2, res::IDC_PWM_SELECT3};
constexpr int SELECT_EDITS[3] = {res::IDC_PWM_SELECT1_NUMBER, res::IDC_PWM_SELECT2_NUMBER,
                                 res::IDC_PWM_SELECT3_NUMBER};
// Shown in mode 1 and hidden otherwise; LoadBlock walks this list on each load because the block
// before may have had the other mode.
constexpr int MODE1_ONLY[] = {res::IDC_PWM_SELECT3_NUMBER, res::IDC_PWM_SELECT3,
                              res::IDC_PWM_SELECT2_NUMBER, res::IDC_PWM_SELECT2,
                              res::IDC_PWM_SELECT1_NUMBER, res::IDC_PWM_SELECT1,
                              res::IDC_PWM_SELECT_LABEL,   res::IDC_PWM_SELECT_LABEL2};

// The places of the accepted texts in m_strPrevious.
constexpr int PREV_SELECT = 0, PREV_NUMBER = 3, PREV_CONSTANT = 5;

}  // namespace

void CPwmParamDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();
    for (int nId : CONSTANT_EDITS)
        if (auto* pEdit = dynamic_cast<CMaskEdit*>(FindWindow(nId)))
            pEdit->SetMask("#####");
    if (IsLimit200()) {
        // A 200-line program gets a single entry, 01, in place of the list the base class set up,
        // so this must follow the base call.
        if (wxOwnerDrawnComboBox* pList = NumberList()) {
            pList->Clear();
            pList->Append(wxString::Format("%.2X", 1));
        }
        Label(res::IDC_PAGE_RANGE, "(01)");
        Label(res::IDC_PWM_MODE_RANGE, "(1)");
        for (int nId : KIND_LISTS)
            if (wxWindow* pList = FindWindow(nId))
                pList->Disable();
        // Entry 0 must stay "Low": ShowSelectInput and OnChangeSelectNumber use the list position
        // as the contact index, and index 0 means an input without a number.
        for (int nId : SELECT_LISTS) {
            if (wxChoice* pList = List(nId)) {
                pList->Clear();
                pList->Append("Low");
                for (char c : g_strContactLetters)
                    pList->Append(wxString(c));
            }
        }
    }
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeMode(); }, res::IDC_PWM_MODE);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeStep(); }, res::IDC_PWM_STEP);
    // The second list of the block only reads the controls; every edit is already in the record.
    Bind(
        wxEVT_CHOICE, [](wxCommandEvent&) {}, res::IDC_PWM_BLOCK);
    // i is captured by value, since the handlers run long after the loop has ended.
    for (int i = 0; i < 2; ++i) {
        Bind(
            wxEVT_CHOICE, [this, i](wxCommandEvent&) { OnSelChangeKind(i); }, KIND_LISTS[i]);
        Bind(
            wxEVT_TEXT, [this, i](wxCommandEvent&) { OnChangeRefNumber(i); }, NUMBER_EDITS[i]);
        Bind(
            wxEVT_TEXT, [this, i](wxCommandEvent&) { OnChangeConstant(i); }, CONSTANT_EDITS[i]);
        // Focus events do not travel up to the parent window, so this one is bound on the edit
        // itself. Skip lets the control do its own focus handling as well.
        if (wxWindow* pEdit = FindWindow(CONSTANT_EDITS[i]))
            pEdit->Bind(wxEVT_KILL_FOCUS, [this, i](wxFocusEvent& event) {
                event.Skip();
                OnConstantKillFocus(i);
            });
    }
    for (int i = 0; i < 3; ++i) {
        Bind(
            wxEVT_CHOICE, [this, i](wxCommandEvent&) { OnSelChangeSelectInput(i); }, SELECT_LISTS[i]);
        Bind(
            wxEVT_TEXT, [this, i](wxCommandEvent&) { OnChangeSelectNumber(i); }, SELECT_EDITS[i]);
    }
}

wxChoice* CPwmParamDlg::List(int nId) const {
    return dynamic_cast<wxChoice*>(FindWindow(nId));
}

wxTextCtrl* CPwmParamDlg::Edit(int nId) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(nId));
}

void CPwmParamDlg::Label(int nId, const wxString& strText) {
    if (wxWindow* pLabel = FindWindow(nId))
        pLabel->SetLabel(strText);
}

// Points at the value inside the record, or is null without a record. The offset is worked out
// from the record's contents on each call, so fetch the pointer again after changing the mode or
// step.
uint8_t* CPwmParamDlg::Value(int nValue) {
    const std::span<uint8_t> record = Record(m_nIndex);
    return record.empty() ? nullptr : record.data() + PwmValueOffset(record, nValue);
}

// ShowValue and ShowSelectInput read the record of m_nIndex, not of nIndex, so the two must name
// the same block by the time they run.
void CPwmParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Record(nIndex);
    wxChoice* pMode = List(res::IDC_PWM_MODE);
    wxChoice* pStep = List(res::IDC_PWM_STEP);
    if (record.empty() || !pMode || !pStep)
        return;
    // Set only after the early return above, so that a load without a record cannot leave the text
    // handlers switched off.
    m_bShowing = true;
    // Cleared first because ShowSelectInput writes no text for a "Low" input; without this the
    // number of the block shown before would remain.
    for (int nId : SELECT_EDITS)
        if (wxTextCtrl* pEdit = Edit(nId))
            pEdit->ChangeValue(wxString());
    for (int nId : NUMBER_EDITS)
        if (wxTextCtrl* pEdit = Edit(nId))
            pEdit->ChangeValue(wxString());
    // The entries are rebuilt on each load, as mode 2 is offered only for some blocks and program
    // sizes. Mode 1 is entry 0 and mode 2 entry 1; another value in the record selects nothing.
    pMode->Clear();
    pMode->Append("1");
    if (PwmOffersMode2(nIndex, IsLimit200())) {
        pMode->Append("2");
        pMode->SetSelection(PwmMode(record) == 2 ? 1 : PwmMode(record) == 1 ? 0 : wxNOT_FOUND);
    } else {
        // Runs before bMode1 is read below, so the layout follows the mode the record has after
        // this call.
        PwmKeepModeOfBlock(record, nIndex, IsLimit200());
        pMode->SetSelection(0);
    }
    if (wxChoice* pBlock = List(res::IDC_PWM_BLOCK); pBlock && nIndex < int(pBlock->GetCount()))
        pBlock->SetSelection(nIndex);
    const bool bMode1 = PwmMode(record) == 1;
    // The clock times 1000, cut to a whole number and padded to five digits. The added 0.1 makes
    // up for rounding: a product of 289.99997 becomes 290.09997 and shows 00290, where plain
    // cutting would give 00289.
    const wxString strClock =
        wxString::Format("%.5d", int(m_pView ? m_pView->m_fSimClock14 * 1000 + 0.1 : 0));
    FindWindow(res::IDC_PWM_STEP_LABEL)->Enable(bMode1);
    pStep->Enable(bMode1);
    for (int nId : MODE1_ONLY)
        if (wxWindow* pWindow = FindWindow(nId))
            pWindow->Show(bMode1);
    SetWndText(FindWindow(res::IDC_PWM_CLOCK), strClock);
    if (bMode1) {
        for (int nId : {res::IDC_PWM_UNIT1A, res::IDC_PWM_UNIT1B, res::IDC_PWM_UNIT2A, res::IDC_PWM_UNIT2B})
            Label(nId, "ms");
        ShowDescription(res::IDC_PWM_MODE_TEXT, LoadResString(res::IDS_PWM_MODE1));
        const int nStepNo = PwmStep(record);
        // Steps count from 1 and list entries from 0, so step 3 selects entry 2; a step outside
        // 1..PWM_STEP_COUNT selects nothing.
        pStep->SetSelection(nStepNo >= 1 && nStepNo <= PWM_STEP_COUNT ? nStepNo - 1 : wxNOT_FOUND);
        Label(res::IDC_PWM_NAME1, "T");
        Label(res::IDC_PWM_NAME2, "t");
    } else {
        FindWindow(res::IDC_PWM_LIVE_STEP)->Disable();
        Label(res::IDC_PWM_UNIT1A, " ");
        Label(res::IDC_PWM_UNIT1B, "Hz");
        Label(res::IDC_PWM_UNIT2A, " ");
        Label(res::IDC_PWM_UNIT2B, " ");
        ShowDescription(res::IDC_PWM_MODE_TEXT, LoadResString(res::IDS_PWM_MODE2));
        Label(res::IDC_PWM_NAME1, "PF");
        Label(res::IDC_PWM_NAME2, "PN");
    }
    ShowValue(0);
    ShowValue(1);
    if (bMode1)
        for (int i = 2; i >= 0; --i)
            ShowSelectInput(i);
    ShowKindText(res::IDS_PWM_KIND_TEXT);
    // These overwrite the constants ShowValue has just put in, so the edits show live values and
    // not the record's. OnConstantKillFocus stores nothing while the view runs, which keeps the
    // live values out of the record.
    if (bMode1 && IsViewRunning() && m_pView) {
        // The running block's step and values, as the last scan left them.
        const PwmRun& run = m_pView->m_runState.m_pwmRun[nIndex];
        SetWndText(FindWindow(res::IDC_PWM_LIVE_STEP), wxString::Format("%.1d", run.m_nStep));
        SetWndText(FindWindow(res::IDC_PWM_CONST1), wxString::Format("%.5d", run.m_nPeriod));
        SetWndText(FindWindow(res::IDC_PWM_CONST2), wxString::Format("%.5d", run.m_nOnTime));
        SetWndText(FindWindow(res::IDC_PWM_CLOCK2), strClock);
    }
    // Has to come after ShowValue and ShowSelectInput, which enable controls according to the
    // record and would undo it.
    DisableWhileRunning({res::IDC_PWM_BLOCK, res::IDC_PWM_MODE, res::IDC_PWM_STEP, res::IDC_PWM_SELECT3,
                         res::IDC_PWM_SELECT3_NUMBER, res::IDC_PWM_SELECT2, res::IDC_PWM_SELECT2_NUMBER,
                         res::IDC_PWM_SELECT1, res::IDC_PWM_SELECT1_NUMBER, res::IDC_PWM_CONST1,
                         res::IDC_PWM_KIND1, res::IDC_PWM_NUMBER1, res::IDC_PWM_CONST2, res::IDC_PWM_KIND2,
                         res::IDC_PWM_NUMBER2});
    // The texts now on the page become the accepted ones, so a first refused keystroke returns to
    // what was loaded.
    for (int i = 0; i < 3; ++i)
        m_strPrevious[PREV_SELECT + i] = GetWndText(FindWindow(SELECT_EDITS[i]));
    for (int i = 0; i < 2; ++i) {
        m_strPrevious[PREV_NUMBER + i] = GetWndText(FindWindow(NUMBER_EDITS[i]));
        m_strPrevious[PREV_CONSTANT + i] = GetWndText(FindWindow(CONSTANT_EDITS[i]));
    }
    Layout();
    m_bShowing = false;
}

// Kind 0 is a constant and the other kinds refer to a number, so one of the two edits is enabled
// and the other disabled. A kind the list does not have leaves the list without a selection.
void CPwmParamDlg::ShowValue(int nValue) {
    wxChoice* pKind = List(KIND_LISTS[nValue]);
    wxTextCtrl* pNumber = Edit(NUMBER_EDITS[nValue]);
    wxWindow* pConstant = FindWindow(CONSTANT_EDITS[nValue]);
    const uint8_t* pValue = Value(nValue);
    if (!pKind || !pNumber || !pConstant || !pValue)
        return;
    const PwmValueView view = ReadPwmValue(pValue);
    pKind->SetSelection(view.nKind >= 0 && view.nKind < int(pKind->GetCount()) ? view.nKind : wxNOT_FOUND);
    pConstant->Enable(view.nKind == 0);
    pNumber->Enable(view.nKind != 0);
    SetWndText(pConstant, view.strConstant);
    pNumber->ChangeValue(view.strNumber);
}

void CPwmParamDlg::ShowSelectInput(int nInput) {
    wxChoice* pList = List(SELECT_LISTS[nInput]);
    wxTextCtrl* pEdit = Edit(SELECT_EDITS[nInput]);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (!pList || !pEdit || record.empty())
        return;
    // Each select input takes two bytes, the contact letter and then its number: input 2 has its
    // letter at PWM_SELECT_INPUTS + 4 and its number at + 5.
    const int nEntry = ContactIndexFromLetter(record[PWM_SELECT_INPUTS + 2 * nInput], IsLimit200());
    pList->SetSelection(nEntry < int(pList->GetCount()) ? nEntry : 0);
    pEdit->Enable(nEntry != 0);
    if (nEntry != 0)
        pEdit->ChangeValue(wxString::Format("%.2X", record[PWM_SELECT_INPUTS + 2 * nInput + 1]));
}

void CPwmParamDlg::OnSelChangeMode() {
    wxChoice* pMode = List(res::IDC_PWM_MODE);
    const int nEntry = pMode->GetSelection();
    if (nEntry == wxNOT_FOUND || Record(m_nIndex).empty())
        return;
    // The selection was read before this point because LoadBlock empties and refills the mode
    // list. Entry 1 stores mode 2.
    PwmSetMode(Record(m_nIndex), nEntry + 1);
    LoadBlock(m_nIndex);
    pMode->SetFocus();
}

void CPwmParamDlg::OnSelChangeStep() {
    const int nEntry = List(res::IDC_PWM_STEP)->GetSelection();
    if (nEntry == wxNOT_FOUND || Record(m_nIndex).empty())
        return;
    // The entry is passed on counted from 0, unlike the mode above. Loading again brings up the
    // two values of the chosen step.
    PwmSetStep(Record(m_nIndex), nEntry);
    LoadBlock(m_nIndex);
}

// Needs no m_bShowing test: wxChoice sends no event when the program sets its selection, so
// LoadBlock cannot call back into here.
void CPwmParamDlg::OnSelChangeKind(int nValue) {
    wxChoice* pKind = List(KIND_LISTS[nValue]);
    uint8_t* pValue = Value(nValue);
    if (!pKind || pKind->GetSelection() == wxNOT_FOUND || !pValue)
        return;
    WritePwmValueKind(pValue, pKind->GetSelection(), nValue == 0);
    LoadBlock(m_nIndex);
    pKind->SetFocus();
}

// Does not load the page again, as the list handlers do, because rewriting the text would disturb
// the user's typing.
void CPwmParamDlg::OnChangeRefNumber(int nValue) {
    wxChoice* pKind = List(KIND_LISTS[nValue]);
    uint8_t* pValue = Value(nValue);
    if (m_bShowing || !pKind || !pValue)
        return;
    const int nKind = pKind->GetSelection();
    // The limit, and whether a number above it is clamped, depend on the kind chosen. A result of
    // 0 stores nothing, so the record keeps its last number.
    const int nNumber = CheckHexEdit(Edit(NUMBER_EDITS[nValue]), m_strPrevious[PREV_NUMBER + nValue],
                                     PwmRefNumberLimit(nKind), PwmRefNumberClamps(nKind));
    if (nNumber != 0 && nKind > 0)
        WritePwmValueNumber(pValue, nKind, nNumber);
}

// Only judges the text and leaves the record alone. An accepted text is remembered; a refused one
// is replaced by the last accepted.
void CPwmParamDlg::OnChangeConstant(int nValue) {
    wxWindow* pEdit = FindWindow(CONSTANT_EDITS[nValue]);
    if (m_bShowing || !pEdit)
        return;
    const wxString strText = GetWndText(pEdit);
    if (PwmConstantAccepted(strText.ToStdString())) {
        m_strPrevious[PREV_CONSTANT + nValue] = strText;
        return;
    }
    // Putting the old text back can raise another text event, which must not be judged as typing.
    m_bShowing = true;
    SetWndText(pEdit, m_strPrevious[PREV_CONSTANT + nValue]);
    m_bShowing = false;
}

void CPwmParamDlg::OnConstantKillFocus(int nValue) {
    wxWindow* pEdit = FindWindow(CONSTANT_EDITS[nValue]);
    uint8_t* pValue = Value(nValue);
    // The edit holds the record's constant only when it is enabled, the view is stopped and the
    // value's kind is 0; in other cases its text must not be stored.
    if (!pEdit || !pValue || !pEdit->IsEnabled() || IsViewRunning() || ReadPwmValue(pValue).nKind != 0)
        return;
    WritePwmConstant(pValue, GetWndText(pEdit).ToStdString());
    // The page is shown again after the focus has moved on, so the new focus is not disturbed.
    CallAfter([this] { LoadBlock(m_nIndex); });
}

// A constant is stored when its edit loses the focus, which Enter's confirmation does not wait for.
void CPwmParamDlg::BeforeConfirm(wxWindow* pFocus) {
    // Only the constant edit with the focus can hold unstored text. The handler writes the record
    // before it returns and puts off just the redisplay, so the confirmation finds the new value.
    for (int i = 0; i < 2; ++i)
        if (pFocus && pFocus == FindWindow(CONSTANT_EDITS[i]))
            OnConstantKillFocus(i);
}

void CPwmParamDlg::OnSelChangeSelectInput(int nInput) {
    wxChoice* pList = List(SELECT_LISTS[nInput]);
    if (!pList || pList->GetSelection() == wxNOT_FOUND || Record(m_nIndex).empty())
        return;
    // The list position goes in as the contact index; the reload then enables or disables the
    // number edit to suit it.
    PwmSetSelectInput(Record(m_nIndex), nInput, pList->GetSelection(), IsLimit200());
    LoadBlock(m_nIndex);
    pList->SetFocus();
}

void CPwmParamDlg::OnChangeSelectNumber(int nInput) {
    wxChoice* pList = List(SELECT_LISTS[nInput]);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (m_bShowing || !pList || record.empty())
        return;
    // The highest number allowed depends on the contact letter, so the letter is taken from the
    // list before the text is checked.
    const char cLetter = ContactLetterFromIndex(pList->GetSelection(), IsLimit200());
    const int nNumber = CheckHexEdit(Edit(SELECT_EDITS[nInput]), m_strPrevious[PREV_SELECT + nInput],
                                     ContactNumberLimit(uint8_t(cLetter), IsLimit200()), false);
    // An input without a contact has no number, so its second byte is left as it is.
    if (nNumber != 0 && record[PWM_SELECT_INPUTS + 2 * nInput] != CONTACT_REF_NONE.m_byLetter)
        record[PWM_SELECT_INPUTS + 2 * nInput + 1] = uint8_t(nNumber);
}
