// Analog and arithmetic block pages: the MD page, MD01..MD1F.
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CMDParamDlg : public CBlockParamPageDlg {
public:
    CMDParamDlg() : CBlockParamPageDlg(ekMD, res::IDD_MD_PAGE, BlockTable::MD) {}

    void LoadBlock(int nIndex) override;
};
