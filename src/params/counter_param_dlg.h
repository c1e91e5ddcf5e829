// Element parameter dialog: the counter page, counters C01..C1F (C01..C0F on a 200-line program).
// The page shows one counter of its working copy of the counter table: the mode with its picture, the
// preset (value A in mode 8), the values B and C of mode 8, the direction or fast input and the reset
// input. What each control shows and what each edit writes is the window-free counter page model's;
// this window only carries texts and choices between the controls and that model.
#pragma once

#include <wx/string.h>

#include "model/counter_page_model.h"
#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class wxChoice;
class wxTextCtrl;

class CCounterParamDlg : public CBlockParamPageDlg {
public:
    CCounterParamDlg() : CBlockParamPageDlg(ekCounter, res::IDD_COUNTER_PAGE, BlockTable::C) {}

    void LoadBlock(int nIndex) override;

    // The handlers of the page's controls, called by their events and by tests.
    void OnSelChangeMode();
    void OnSelChangeKind(CounterValue field);
    void OnChangeRefNumber(CounterValue field);
    void OnChangeConstant(CounterValue field);
    void OnSelChangeInput(CounterInput input);
    void OnChangeInputNumber(CounterInput input);

    // A typed reference number of the field whose kind list is pKindList: true when accepted, with
    // strText as the edit then shows it; false when the edit takes back its previous text.
    bool CheckRefNumber(wxString& strText, const wxChoice* pKindList, wxTextCtrl* pEdit, int& nNumber);
    // The same for an input number, with the ranges of the letter chosen in pInputList.
    bool CheckInputNumber(wxString& strText, const wxChoice* pInputList, wxTextCtrl* pEdit, int& nNumber);
    // Both through CheckTypedNumber for an element of kind nKind; an accepted text goes into the edit.
    bool TakeTypedNumber(wxString& strText, int nKind, wxTextCtrl* pEdit, int& nNumber);

    // The mode shown (0..8).
    int m_nMode = 0;

protected:
    void OnInitDialog() override;

private:
    CCounterRecord Current();
    void ShowValue(CounterValue field, const CounterValueView& view);
    void ShowInput(CounterInput input, const CounterInputView& view);
    void ShowRateRows(bool bShow);
    void SetEditText(int nId, const std::string& strText);
    void OnPaintPicture();
    void BindControls();

    // The last accepted text of each number edit, put back when a new text is refused.
    wxString m_strPresetNumber, m_strBNumber, m_strCNumber, m_strFirstNumber, m_strSecondNumber;
    int m_nPictureId = 0;
    bool m_bLoading = false;  // the page's own writing of its controls, which no handler acts on
};
