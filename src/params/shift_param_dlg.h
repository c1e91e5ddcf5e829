// Element parameter dialog: the shift page, the one shift block S01: a bit moved through a run of
// outputs of one kind on each pulse of its input.
#pragma once

#include <wx/string.h>

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class wxChoice;
class wxTextCtrl;

class CShiftParamDlg : public CBlockParamPageDlg {
public:
    CShiftParamDlg() : CBlockParamPageDlg(ekShift, res::IDD_SHIFT_PAGE, BlockTable::SHIFT) {}

    void LoadBlock(int nIndex) override;
    // The one block has no number list: its input list takes the focus.
    int FocusControlId() const override { return res::IDC_SHIFT_FIRST; }

    // What the user does, as the controls' events deliver it.
    void OnSelChangeKind();
    void OnSelChangeCount();
    void OnSelChangeInput();
    void OnChangeFirstOutput();
    void OnChangeInputNumber();

    wxChoice* List(int nId) const;
    wxTextCtrl* Edit(int nId) const;

protected:
    void OnInitDialog() override;
    bool FillsNumberList() const override { return false; }

private:
    wxString m_strFirstOutput;  // the texts of the two number edits as last accepted
    wxString m_strInputNumber;
};
