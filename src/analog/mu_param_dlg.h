// Analog and arithmetic block pages: the MU page, MU01..MU0F.
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CMUParamDlg : public CBlockParamPageDlg {
public:
    CMUParamDlg() : CBlockParamPageDlg(ekMU, res::IDD_MU_PAGE, BlockTable::MU) {}

    void LoadBlock(int nIndex) override;
};
