// Element parameter dialog: the analog comparator page.
#include "params/analog_compare_param_dlg.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include <algorithm>

#include "core/rh5ladder_view.h"
#include "model/shared_codes.h"
#include "params/controls/decimal_mask_edit.h"
#include "platform/ui/res_library.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"

namespace {

// The controls of each value: kind list, number edit, constant edit.
struct FieldControls {
    // Also the key: ControlsOf and m_strNumbers both index by this enumerator's numeric value.
    CompareField field;
    int nKind;
    int nNumber;
    int nConstant;
};

// The rows must stay in the numeric order of CompareField, because ControlsOf picks a row by
// position and never looks at its field member.
constexpr FieldControls FIELDS[] = {
    {CompareField::Input1, res::IDC_COMPARE_KIND1, res::IDC_COMPARE_NUMBER1, res::IDC_COMPARE_CONST1},
    {CompareField::Input2, res::IDC_COMPARE_KIND2, res::IDC_COMPARE_NUMBER2, res::IDC_COMPARE_CONST2},
    {CompareField::Value, res::IDC_COMPARE_VALUE_KIND, res::IDC_COMPARE_VALUE_NUMBER,
     res::IDC_COMPARE_VALUE_CONST},
};

// Does no range check, so a new CompareField enumerator needs its row in FIELDS first.
const FieldControls& ControlsOf(CompareField field) {
    return FIELDS[size_t(field)];
}

// Turns a count of hundredths into the same dd.dd form as the constants: 1234 gives 12 and 34, so
// "12.34", and 5 gives "00.05".
wxString LiveText(int nHundredths) {
    return wxString::Format("%.2d.%.2d", nHundredths / 100, nHundredths % 100);
}

}  // namespace

// Prepares what stays the same for every block: masks, list entries and event bindings. The values
// of a block come later through LoadBlock.
void CAnalogCompareParamDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();
    const bool bLimit200 = IsLimit200();
    for (const FieldControls& controls : FIELDS) {
        // The handlers below capture this copy by value, since they run long after the loop has
        // ended.
        const CompareField field = controls.field;
        if (auto* pEdit = dynamic_cast<CDecimalMaskEdit*>(FindWindow(controls.nConstant))) {
            pEdit->SetMask("##.##");
            pEdit->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) { OnConstantChanged(field); });
        }
        if (wxWindow* pEdit = FindWindow(controls.nNumber))
            pEdit->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) { OnNumberChanged(field); });
        if (auto* pList = dynamic_cast<wxChoice*>(FindWindow(controls.nKind))) {
            pList->Clear();
            // The 200-line list is the front part of the full one, so a list position means the
            // same kind on both series and can be passed to the model as the kind entry. Entry 0
            // is the constant.
            const size_t nKinds = bLimit200 ? size_t(OPERAND_KINDS_LIMIT200) : g_strOperandKinds.size();
            for (size_t k = 0; k < nKinds; ++k)
                pList->Append(wxString(g_strOperandKinds[k].data(), g_strOperandKinds[k].size()));
            pList->Bind(wxEVT_CHOICE, [this, field](wxCommandEvent&) { OnSelChangeKind(field); });
        }
    }
    if (bLimit200) {
        if (auto* pMode = dynamic_cast<wxChoice*>(FindWindow(res::IDC_PAGE_MODE))) {
            pMode->Clear();
            // The list position is stored as the mode itself, so the entries have to start at 0
            // and leave no gap.
            for (int m = 0; m <= 5; ++m)
                pMode->Append(wxString::Format("%d", m));
        }
        if (auto* pRange = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_PAGE_MODE_RANGE)))
            pRange->SetLabel("(0-5)");
    }
    // Bound on the page with the control's id, which works because a choice event travels up from
    // the control to its parent.
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeMode(); }, res::IDC_PAGE_MODE);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeOption(); }, res::IDC_COMPARE_OPTION);
    BindModePicture([] { return res::IDB_ANALOG_COMPARE; });
}

// Redraws the whole page from the working copy. It is also the way the mode, option and kind
// handlers refresh the page after they have changed the record, so it must set every control's
// state and not count on what the last block left.
void CAnalogCompareParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    // A view into m_table, not a copy. It is empty when the table has no such record, and the
    // return then comes before m_bLoading is set, so the flag cannot stay on.
    const std::span<uint8_t> record = Shown();
    if (record.empty())
        return;
    m_bLoading = true;
    auto show = [this](int nId, bool bShow) {
        if (wxWindow* p = FindWindow(nId))
            p->Show(bShow);
    };
    auto enable = [this](int nId, bool bEnable) {
        if (wxWindow* p = FindWindow(nId))
            p->Enable(bEnable);
    };
    // ChangeValue is used because, unlike SetValue, it sends no wxEVT_TEXT that would come back as
    // a user's edit.
    auto text = [this](int nId, const wxString& str) {
        if (auto* p = dynamic_cast<wxTextCtrl*>(FindWindow(nId)))
            p->ChangeValue(str);
        else if (wxWindow* pLive = FindWindow(nId))
            pLive->SetLabel(str);  // a live value, shown as plain text
    };
    // An entry the list does not have clears the selection: a record with mode 6 shows no mode in
    // the 200-line list, which ends at 5.
    auto select = [this](int nId, int nEntry) {
        if (auto* p = dynamic_cast<wxChoice*>(FindWindow(nId)))
            p->SetSelection(nEntry >= 0 && nEntry < int(p->GetCount()) ? nEntry : wxNOT_FOUND);
    };
    // Undoes the disabling done for the previous block or mode; the steps further down only take
    // controls away again.
    for (const FieldControls& controls : FIELDS)
        for (int nId : {controls.nKind, controls.nNumber, controls.nConstant})
            enable(nId, true);
    enable(res::IDC_COMPARE_OPTION, true);
    show(res::IDC_COMPARE_NUMBER1, true);
    show(res::IDC_COMPARE_LIVE2, true);
    enable(res::IDC_COMPARE_LIVE1, false);
    enable(res::IDC_COMPARE_LIVE2, false);
    show(res::IDC_COMPARE_LABEL2, true);
    if (auto* pLabel = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_COMPARE_INPUTS_LABEL)))
        pLabel->SetLabel(LoadResString(res::IDS_COMPARE_INPUTS));
    show(res::IDC_COMPARE_LABEL3, true);
    enable(res::IDC_COMPARE_LABEL3, true);

    const int nMode = CompareMode(record);
    select(res::IDC_PAGE_MODE, nMode);
    select(res::IDC_COMPARE_OPTION, CompareOption(record));
    const unsigned nModeText = CompareModeTextId(nMode);
    ShowDescription(res::IDC_PAGE_MODE_TEXT, nModeText ? LoadResString(nModeText) : wxString());
    // Entry 0 means a constant, so the number edit is emptied; any other entry shows the reference
    // number as two hex digits.
    for (const FieldControls& controls : FIELDS) {
        const int nEntry = CompareKindEntry(record, controls.field);
        const bool bConstant = nEntry == 0;
        select(controls.nKind, nEntry);
        const wxString strNumber =
            bConstant ? wxString() : wxString::Format("%.2X", CompareRefNumber(record, controls.field));
        text(controls.nNumber, strNumber);
        // Kept in step with the edit, so that a refused entry goes back to this block's number and
        // not to the last block's.
        m_strNumbers[size_t(controls.field)] = strNumber;
        text(controls.nConstant, bConstant || controls.field != CompareField::Value
                                     ? wxString(CompareConstantText(record, controls.field))
                                     : wxString("00.00"));
        // The compare value keeps both edits visible and greys the one not in use, while an input
        // shows only the one that applies.
        if (controls.field == CompareField::Value) {
            enable(controls.nConstant, bConstant);
            enable(controls.nNumber, !bConstant);
        } else {
            show(controls.nConstant, bConstant);
            show(controls.nNumber, !bConstant);
        }
    }
    ShowKindText(res::IDS_COMPARE_KIND);

    const int valueControls[] = {res::IDC_COMPARE_VALUE_CONST, res::IDC_COMPARE_VALUE_KIND,
                                 res::IDC_COMPARE_VALUE_NUMBER, res::IDC_COMPARE_OPTION};
    const int input2Controls[] = {res::IDC_COMPARE_KIND2, res::IDC_COMPARE_NUMBER2, res::IDC_COMPARE_CONST2};
    // Mode 0 locks all three values, modes 2 and 3 leave the two inputs, and modes 4 to 7 leave
    // input 1 and the compare value. Mode 1 matches no branch and keeps everything open.
    if (nMode == 0) {
        for (int nId : {res::IDC_COMPARE_KIND1, res::IDC_COMPARE_NUMBER1, res::IDC_COMPARE_CONST1})
            enable(nId, false);
        for (int nId : input2Controls)
            enable(nId, false);
        for (int nId : valueControls)
            enable(nId, false);
    } else if (nMode == 2 || nMode == 3) {
        for (int nId : valueControls)
            enable(nId, false);
    } else if (nMode >= 4 && nMode <= 7) {
        for (int nId : input2Controls)
            enable(nId, false);
    }
    // The index is checked against RUN_BLOCKS because it goes straight into the array of run
    // values.
    if (IsViewRunning() && m_pView && m_nIndex >= 0 && m_nIndex < RUN_BLOCKS) {
        const CompareRun& run = m_pView->m_runState.m_compareRun[m_nIndex];
        text(res::IDC_COMPARE_LIVE1, LiveText(run.m_nValue1));
        if (nMode <= 3)
            text(res::IDC_COMPARE_LIVE2, LiveText(run.m_nValue2));
        // Comes after the loop that filled this edit from the record, so the running value
        // replaces the stored one on screen; the record itself is untouched.
        text(res::IDC_COMPARE_VALUE_CONST, LiveText(run.m_nCompare));
    }
    // Has to follow the mode's enabling above, which would otherwise open these controls again.
    DisableWhileRunning({res::IDC_COMPARE_KIND1, res::IDC_PAGE_MODE, res::IDC_COMPARE_NUMBER1,
                         res::IDC_COMPARE_CONST1, res::IDC_COMPARE_KIND2, res::IDC_COMPARE_NUMBER2,
                         res::IDC_COMPARE_CONST2, res::IDC_COMPARE_VALUE_CONST, res::IDC_COMPARE_VALUE_KIND,
                         res::IDC_COMPARE_VALUE_NUMBER, res::IDC_COMPARE_OPTION});
    // A 200-line relay takes no constant inputs.
    if (IsLimit200()) {
        enable(res::IDC_COMPARE_CONST1, false);
        enable(res::IDC_COMPARE_CONST2, false);
    }
    // Showing and hiding edits changes the space they need, so the page is laid out again.
    Layout();
    RefreshModePicture();
    m_bLoading = false;
}

void CAnalogCompareParamDlg::OnSelChangeMode() {
    auto* pMode = dynamic_cast<wxChoice*>(FindWindow(res::IDC_PAGE_MODE));
    if (!pMode || pMode->GetSelection() == wxNOT_FOUND || Shown().empty())
        return;
    // Writes into the working copy at once; the reload then opens and locks the fields that the
    // new mode uses.
    SetCompareMode(Shown(), pMode->GetSelection());
    LoadBlock(m_nIndex);
    pMode->SetFocus();
}

void CAnalogCompareParamDlg::OnSelChangeOption() {
    auto* pList = dynamic_cast<wxChoice*>(FindWindow(res::IDC_COMPARE_OPTION));
    if (!pList || pList->GetSelection() == wxNOT_FOUND || Shown().empty())
        return;
    SetCompareOption(Shown(), pList->GetSelection());
    LoadBlock(m_nIndex);
}

void CAnalogCompareParamDlg::OnSelChangeKind(CompareField field) {
    auto* pList = dynamic_cast<wxChoice*>(FindWindow(ControlsOf(field).nKind));
    if (!pList || pList->GetSelection() == wxNOT_FOUND || Shown().empty())
        return;
    // A refused choice (a constant input on a 200-line relay) shows the record's kind again.
    SetCompareKind(Shown(), field, pList->GetSelection(), IsLimit200());
    LoadBlock(m_nIndex);
    pList->SetFocus();
}

// Runs on each change of the text. CheckRefNumber judges it against the record's current kind;
// accepted text is stored at once, refused text is replaced by the last accepted one.
void CAnalogCompareParamDlg::OnNumberChanged(CompareField field) {
    auto* pEdit = dynamic_cast<wxTextCtrl*>(FindWindow(ControlsOf(field).nNumber));
    if (m_bLoading || !pEdit || Shown().empty())
        return;
    const int nEntry = CompareKindEntry(Shown(), field);
    const HexFieldResult entry = CheckRefNumber(pEdit->GetValue().utf8_string(),
                                                int(pEdit->GetInsertionPoint()), nEntry, IsLimit200());
    wxString& strPrevious = m_strNumbers[size_t(field)];
    // Keeps the corrections below from entering this handler again.
    m_bLoading = true;
    if (!entry.bAccepted) {
        const long nCaret = pEdit->GetInsertionPoint();
        pEdit->ChangeValue(strPrevious);
        // The caret goes back one place, to where it stood before the refused key, and is held
        // within the restored text. With "12" shown, typing G after the 1 gives "1G2" with the
        // caret at 2; "12" returns with the caret at 1.
        pEdit->SetInsertionPoint(std::min<long>(nCaret > 0 ? nCaret - 1 : 0, long(strPrevious.size())));
    } else {
        strPrevious = wxString::FromUTF8(entry.strText);
        // Rewritten only when the check returned a different form of the text, and the caret is
        // then put where the check asks.
        if (pEdit->GetValue() != strPrevious)
            pEdit->ChangeValue(strPrevious);
        pEdit->SetInsertionPoint(entry.nCaret);
        SetCompareRefNumber(Shown(), field, entry.nNumber);
    }
    m_bLoading = false;
}

// Stores only while the record's kind is a constant. With a reference chosen, the text in this
// edit is just a display and must not overwrite the reference.
void CAnalogCompareParamDlg::OnConstantChanged(CompareField field) {
    const wxWindow* pEdit = FindWindow(ControlsOf(field).nConstant);
    if (m_bLoading || !pEdit || Shown().empty() || CompareKindEntry(Shown(), field) != 0)
        return;
    StoreCompareConstant(Shown(), field, GetWndText(pEdit).utf8_string());
}
