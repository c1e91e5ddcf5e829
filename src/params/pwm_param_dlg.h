// Element parameter dialog: the PWM page, P01 and P02.
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CPwmParamDlg : public CBlockParamPageDlg {
public:
    CPwmParamDlg() : CBlockParamPageDlg(ekPwm, res::IDD_PWM_PAGE, BlockTable::P) {}

    void LoadBlock(int nIndex) override;
};
