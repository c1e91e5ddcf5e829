// Analog and arithmetic block pages: the data register page, DR01..DRF0.
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CDataRegParamDlg : public CBlockParamPageDlg {
public:
    CDataRegParamDlg() : CBlockParamPageDlg(ekDR, res::IDD_DATA_REG_PAGE, BlockTable::DR) {}

    void LoadBlock(int nIndex) override;
};
