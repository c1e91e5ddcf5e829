// Analog and arithmetic block pages: the PI page, PI01..PI0F.
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CPIParamDlg : public CBlockParamPageDlg {
public:
    CPIParamDlg() : CBlockParamPageDlg(ekPI, res::IDD_PI_PAGE, BlockTable::PI) {}

    void LoadBlock(int nIndex) override;
};
