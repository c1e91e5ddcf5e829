// Analog and arithmetic block pages: the MX page, MX01..MX0F.
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CMXParamDlg : public CBlockParamPageDlg {
public:
    CMXParamDlg() : CBlockParamPageDlg(ekMX, res::IDD_MX_PAGE, BlockTable::MX) {}

    void LoadBlock(int nIndex) override;
};
