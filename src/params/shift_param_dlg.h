// Element parameter dialog: the shift page, the one shift block.
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CShiftParamDlg : public CBlockParamPageDlg {
public:
    CShiftParamDlg() : CBlockParamPageDlg(ekShift, res::IDD_SHIFT_PAGE, BlockTable::SHIFT) {}

    void LoadBlock(int nIndex) override;
    // The one block has no number list: its first field takes the focus.
    int FocusControlId() const override { return res::IDC_SHIFT_FIRST; }
};
