// Analog and arithmetic block pages: the AR page, AR01..AR0F.
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CARParamDlg : public CBlockParamPageDlg {
public:
    CARParamDlg() : CBlockParamPageDlg(ekAR, res::IDD_AR_PAGE, BlockTable::AR) {}

    void LoadBlock(int nIndex) override;
};
