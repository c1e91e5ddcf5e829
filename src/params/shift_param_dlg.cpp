// Element parameter dialog: the shift page.
#include "params/shift_param_dlg.h"

#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include "model/shift_page_model.h"

// The page edits one shift record in place: LoadBlock copies its bytes into the controls, and each
// control event writes a change back into Record(0). The kind, count and input handlers finish
// with LoadBlock(0), because one choice can alter what the other controls offer. The two hex edits
// write straight to the record without a reload, which would rewrite the field being typed in.
// LoadBlock fills those edits with ChangeValue, which sends no text event, so loading never comes
// back through the handlers.
void CShiftParamDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();
    if (wxOwnerDrawnComboBox* pList = NumberList(); pList && pList->GetCount() > 0)
        pList->SetSelection(0);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeKind(); }, res::IDC_SHIFT_KIND);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeCount(); }, res::IDC_SHIFT_COUNT);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeInput(); }, res::IDC_SHIFT_INPUT);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeFirstOutput(); }, res::IDC_SHIFT_FIRST_OUTPUT);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeInputNumber(); }, res::IDC_SHIFT_INPUT_NUMBER);
}

// Null when the id has no window or the window is of another class.
wxChoice* CShiftParamDlg::List(int nId) const {
    return dynamic_cast<wxChoice*>(FindWindow(nId));
}

wxTextCtrl* CShiftParamDlg::Edit(int nId) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(nId));
}

void CShiftParamDlg::LoadBlock(int nIndex) {
    m_nIndex = nIndex;
    const std::span<uint8_t> record = Record(nIndex);
    wxChoice* pKind = List(res::IDC_SHIFT_KIND);
    wxChoice* pCount = List(res::IDC_SHIFT_COUNT);
    wxChoice* pInput = List(res::IDC_SHIFT_INPUT);
    wxTextCtrl* pFirst = Edit(res::IDC_SHIFT_FIRST_OUTPUT);
    wxTextCtrl* pNumber = Edit(res::IDC_SHIFT_INPUT_NUMBER);
    // The controls are filled together or not at all: an empty record or one missing control
    // leaves the page as it was.
    if (record.empty() || !pKind || !pCount || !pInput || !pFirst || !pNumber)
        return;
    m_strFirstOutput = wxString::Format("%.2X", record[SHIFT_FIRST]);
    pFirst->ChangeValue(m_strFirstOutput);
    pCount->Clear();
    pKind->SetSelection(ShiftKindEntry(record));
    // How many counts are offered depends on the kind and the first output, so the list is rebuilt
    // on each load. Entry n - 1 stands for count n: with 4 choices a count of 3 selects entry 2,
    // while a count of 0 or 5 selects nothing.
    const int nChoices = ShiftCountChoices(record[SHIFT_KIND], record[SHIFT_FIRST]);
    for (int n = 1; n <= nChoices; ++n)
        pCount->Append(wxString::Format("%.1d", n));
    const int nCount = record[SHIFT_COUNT];
    pCount->SetSelection(nCount >= 1 && nCount <= nChoices ? nCount - 1 : wxNOT_FOUND);
    const int nInput = ContactIndexFromLetter(record[SHIFT_INPUT], false);
    pInput->SetSelection(nInput < int(pInput->GetCount()) ? nInput : 0);
    // Input entry 0 takes no number, so its field is blank and disabled.
    m_strInputNumber = nInput == 0 ? wxString() : wxString::Format("%.2X", record[SHIFT_INPUT_NUMBER]);
    pNumber->ChangeValue(m_strInputNumber);
    pNumber->Enable(nInput != 0);
    // This follows the Enable above, which could otherwise switch the number field back on.
    DisableWhileRunning({res::IDC_SHIFT_INPUT, res::IDC_SHIFT_INPUT_NUMBER, res::IDC_SHIFT_COUNT,
                         res::IDC_SHIFT_KIND, res::IDC_SHIFT_FIRST_OUTPUT});
}

void CShiftParamDlg::OnSelChangeKind() {
    const int nEntry = List(res::IDC_SHIFT_KIND)->GetSelection();
    if (nEntry == wxNOT_FOUND || Record(0).empty())
        return;
    ShiftSetKind(Record(0), nEntry);
    LoadBlock(0);
}

void CShiftParamDlg::OnSelChangeCount() {
    const int nEntry = List(res::IDC_SHIFT_COUNT)->GetSelection();
    if (nEntry == wxNOT_FOUND || Record(0).empty())
        return;
    // The inverse of LoadBlock's mapping: entry 0 is count 1.
    Record(0)[SHIFT_COUNT] = uint8_t(nEntry + 1);
    LoadBlock(0);
}

void CShiftParamDlg::OnSelChangeInput() {
    wxChoice* pInput = List(res::IDC_SHIFT_INPUT);
    const int nEntry = pInput->GetSelection();
    if (nEntry == wxNOT_FOUND || Record(0).empty())
        return;
    ShiftSetInput(Record(0), nEntry);
    LoadBlock(0);
    pInput->SetFocus();
}

void CShiftParamDlg::OnChangeFirstOutput() {
    const std::span<uint8_t> record = Record(0);
    wxChoice* pKind = List(res::IDC_SHIFT_KIND);
    if (record.empty() || !pKind)
        return;
    // The range is the kind the list shows.
    const int nEntry = std::max(pKind->GetSelection(), 0);
    // With nothing selected the first kind applies, and the modulo keeps the index inside the
    // table.
    const uint8_t byKind = uint8_t(SHIFT_OUTPUT_KINDS[size_t(nEntry) % SHIFT_OUTPUT_KINDS.size()]);
    const int nFirst =
        CheckHexEdit(Edit(res::IDC_SHIFT_FIRST_OUTPUT), m_strFirstOutput, ShiftOutputLimit(byKind));
    // A result of 0 means there is no number to store, so the record keeps its first output and
    // count.
    if (nFirst == 0)
        return;
    record[SHIFT_FIRST] = uint8_t(nFirst);
    // The old count may not suit the new first output, so both bytes are updated together.
    record[SHIFT_COUNT] = uint8_t(ShiftCountAfterFirst(byKind, nFirst, record[SHIFT_COUNT]));
    // The count list keeps its entries until the next load, but never shows a count the record lacks.
    if (wxChoice* pCount = List(res::IDC_SHIFT_COUNT))
        pCount->SetSelection(record[SHIFT_COUNT] <= pCount->GetCount() ? record[SHIFT_COUNT] - 1
                                                                       : wxNOT_FOUND);
}

void CShiftParamDlg::OnChangeInputNumber() {
    const std::span<uint8_t> record = Record(0);
    wxChoice* pInput = List(res::IDC_SHIFT_INPUT);
    if (record.empty() || !pInput)
        return;
    // The selected input's letter decides the highest number the edit accepts.
    const char cLetter = ContactLetterFromIndex(pInput->GetSelection(), false);
    const int nNumber = CheckHexEdit(Edit(res::IDC_SHIFT_INPUT_NUMBER), m_strInputNumber,
                                     ContactNumberLimit(uint8_t(cLetter), false));
    // A record that holds no input keeps its number byte untouched, whatever the edit contains.
    if (nNumber != 0 && !IsNoInput({record[SHIFT_INPUT], record[SHIFT_INPUT_NUMBER]}))
        record[SHIFT_INPUT_NUMBER] = uint8_t(nNumber);
}
