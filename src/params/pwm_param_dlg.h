// Element parameter dialog: the PWM page, P01 and P02. Mode 1 holds eight steps of two times (T and t)
// and the three select inputs that choose the running step; mode 2 (P01 of a 300-line program only)
// holds PF and PN.
#pragma once

#include <wx/string.h>

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class wxChoice;
class wxTextCtrl;
class CMaskEdit;

class CPwmParamDlg : public CBlockParamPageDlg {
public:
    CPwmParamDlg() : CBlockParamPageDlg(ekPwm, res::IDD_PWM_PAGE, BlockTable::P) {}

    void LoadBlock(int nIndex) override;

    // What the user does, as the controls' events deliver it. nValue is 0 for the first value of a
    // step (T or PF), 1 for the second; nInput 0..2 the select input.
    void OnSelChangeMode();
    void OnSelChangeStep();
    void OnSelChangeKind(int nValue);
    void OnChangeRefNumber(int nValue);
    void OnChangeConstant(int nValue);
    void OnConstantKillFocus(int nValue);
    void OnSelChangeSelectInput(int nInput);
    void OnChangeSelectNumber(int nInput);

    wxChoice* List(int nId) const;
    wxTextCtrl* Edit(int nId) const;

protected:
    void OnInitDialog() override;
    void BeforeConfirm(wxWindow* pFocus) override;

private:
    void ShowValue(int nValue);
    void ShowSelectInput(int nInput);
    uint8_t* Value(int nValue);
    void Label(int nId, const wxString& strText);

    wxString m_strPrevious[3 + 2 + 2];  // accepted texts: select numbers 0..2, reference numbers, constants
    bool m_bShowing = false;            // the page sets its controls; their change events are its own
};
