// Ladder editor: the print options dialog: the range of rows to print and the switches for the title
// block, the element comments, the comment rows and the two appendices; OK prints, Preview previews.
#pragma once

#include <wx/dialog.h>

#include "editor/print_layout.h"

class CRH5LADDERView;
class wxCheckBox;
class wxTextCtrl;

// The range the dialog stores for the two numbers typed: a start of 0 before a real end is the first
// row, crossed ends are swapped, and the range is kept to the nLimit rows the program has.
PrintRange DialogPrintRange(int nFrom, int nTo, int nLimit);

class CPrintOptionDlg : public wxDialog {
public:
    enum Result { RESULT_PRINT = 1, RESULT_CANCEL = 2, RESULT_PREVIEW = 3 };

    // The dialog works on pView's settings: it shows them and writes them back on OK and Preview.
    explicit CPrintOptionDlg(CRH5LADDERView* pView) : m_pView(pView) {}

    // Builds the window from dialog template 220; false when the resource library lacks it.
    bool Create(wxWindow* pParent = nullptr);
    // Builds and runs the dialog; returns the result code.
    int DoModal(wxWindow* pParent = nullptr);

    bool TransferDataToWindow() override;
    // OK and Preview: the typed range and the switches into the view, the range marked as set.
    bool TransferDataFromWindow() override;
    void OnOK(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxTextCtrl* FromControl() const;
    wxTextCtrl* ToControl() const;
    wxCheckBox* SwitchControl(int k) const;  // k 0..4, and 5 the sixth switch

    int m_nResult = RESULT_CANCEL;
    int m_nFromLine = 1;
    int m_nToLine = 0;
    int m_bSwitch[6] = {};  // m_printOpt[0..4], then m_bPrintOption8

private:
    CRH5LADDERView* m_pView;
};
