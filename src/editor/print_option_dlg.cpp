// Ladder editor: the print options dialog and the range it stores.
#include "editor/print_option_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "core/rh5ladder_view.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"

namespace {

constexpr int PRINT_RANGE_DIGITS = 3;

// An empty or unreadable field counts as 0. The clamp comes before the narrowing from long to int.
int ReadNumber(const wxTextCtrl* pEdit) {
    long n = 0;
    if (!pEdit || !pEdit->GetValue().ToLong(&n))
        return 0;
    return int(std::clamp(n, 0L, 999L));
}

}  // namespace

// The start of 0 is settled before the swap, and the order matters: with a limit of 20, 0 and 5
// give 1..5, while 5 and 0 are swapped to 0..5, which PrintRangeRows counts as five rows from the
// start. With a limit of 6, 4 and 9 give 4..6, and 8 and 9 give 7..6, which covers no rows.
PrintRange DialogPrintRange(int nFrom, int nTo, int nLimit) {
    if (nFrom == 0 && nTo > 0)
        nFrom = 1;
    if (nTo < nFrom)
        std::swap(nFrom, nTo);
    return ClampPrintRange({nFrom, nTo}, nLimit);
}

bool CPrintOptionDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_PRINT_OPTIONS)))
        return false;
    // Checked here because the transfer methods use the controls without a null test.
    if (!FromControl() || !ToControl() || !FindWindow(res::IDC_PRINT_PREVIEW))
        return false;
    for (int k = 0; k < 6; ++k)
        if (!SwitchControl(k))
            return false;
    // The two numbers take digits only, three at most.
    for (wxTextCtrl* pEdit : {FromControl(), ToControl()}) {
        pEdit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
        pEdit->SetMaxLength(PRINT_RANGE_DIGITS);
    }
    // These handlers do not skip the event, so wxDialog's own button handling does not follow;
    // each has to end the dialog itself, and OK and Preview must also call the transfer.
    Bind(wxEVT_BUTTON, &CPrintOptionDlg::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CPrintOptionDlg::OnPreview, this, res::IDC_PRINT_PREVIEW);
    Bind(wxEVT_BUTTON, &CPrintOptionDlg::OnCancel, this, wxID_CANCEL);

    // What the dialog shows: the stored range once one was confirmed, else the program's own end.
    const CRH5LADDERView& v = *m_pView;
    // Entry 5 is no switch but the mark that a range was stored; the sixth switch is kept in
    // m_bPrintOption8.
    if (v.m_printOpt[5]) {
        m_nFromLine = v.m_nPrintFromLine;
        m_nToLine = v.m_nPrintToLine;
    } else {
        const int nEnd = PrintRangeEnd(PrintRowFlags(v.m_rowFlags), v.m_nRows, v.m_printOpt[2] != 0,
                                       [&v](int nRow) { return v.IsLineEmpty(nRow); });
        // A last used row of 12 gives 1..12; with nothing used the range is 0..0, which covers no
        // rows.
        m_nFromLine = nEnd > 0 ? 1 : 0;
        m_nToLine = nEnd;
    }
    for (int k = 0; k < 5; ++k)
        m_bSwitch[k] = v.m_printOpt[k] != 0;
    m_bSwitch[5] = v.m_bPrintOption8 != 0;
    return true;
}

int CPrintOptionDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return RESULT_CANCEL;
    // wxWidgets calls TransferDataToWindow as the dialog opens, which puts the values loaded by
    // Create into the controls. ShowModal's own code is ignored, since the handlers leave the
    // result in m_nResult.
    ShowModal();
    return m_nResult;
}

wxTextCtrl* CPrintOptionDlg::FromControl() const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_PRINT_FROM));
}

wxTextCtrl* CPrintOptionDlg::ToControl() const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_PRINT_TO));
}

wxCheckBox* CPrintOptionDlg::SwitchControl(int k) const {
    if (k < 0 || k > 5)
        return nullptr;
    // The first five switches must have consecutive ids.
    return dynamic_cast<wxCheckBox*>(
        FindWindow(k < 5 ? res::IDC_PRINT_FIRST_SWITCH + k : res::IDC_PRINT_OPTION8));
}

bool CPrintOptionDlg::TransferDataToWindow() {
    FromControl()->ChangeValue(wxString::Format("%d", m_nFromLine));
    ToControl()->ChangeValue(wxString::Format("%d", m_nToLine));
    for (int k = 0; k < 6; ++k)
        SwitchControl(k)->SetValue(m_bSwitch[k] != 0);
    return true;
}

bool CPrintOptionDlg::TransferDataFromWindow() {
    for (int k = 0; k < 6; ++k)
        m_bSwitch[k] = SwitchControl(k)->GetValue() ? 1 : 0;
    CRH5LADDERView& v = *m_pView;
    for (int k = 0; k < 5; ++k)
        v.m_printOpt[k] = m_bSwitch[k];
    v.m_bPrintOption8 = m_bSwitch[5];
    // Kept to the rows there are in the count the comment-row switch chose, so no page reaches past
    // the program, and never with its ends crossed.
    const PrintRange range =
        DialogPrintRange(ReadNumber(FromControl()), ReadNumber(ToControl()),
                         PrintRowLimit(PrintRowFlags(v.m_rowFlags), v.m_nRows, m_bSwitch[2] != 0));
    m_nFromLine = v.m_nPrintFromLine = range.nFrom;
    m_nToLine = v.m_nPrintToLine = range.nTo;
    // From now on Create shows this range instead of working out the program's end.
    v.m_printOpt[5] = 1;
    return true;
}

void CPrintOptionDlg::OnOK(wxCommandEvent&) {
    TransferDataFromWindow();
    m_nResult = RESULT_PRINT;
    EndDialog(wxID_OK);
}

void CPrintOptionDlg::OnPreview(wxCommandEvent&) {
    TransferDataFromWindow();
    m_nResult = RESULT_PREVIEW;
    // The preview opens once the dialog has closed, from the view's own command.
    m_pView->QueueEvent(new wxCommandEvent(wxEVT_MENU, res::ID_FILE_PRINT_PREVIEW));
    // DoModal still reports RESULT_PREVIEW, because it returns m_nResult and not this code.
    EndDialog(wxID_CANCEL);
}

void CPrintOptionDlg::OnCancel(wxCommandEvent&) {
    m_nResult = RESULT_CANCEL;
    EndDialog(wxID_CANCEL);
}
