// Analog and arithmetic block pages: the AS page, AS01..AS1F.
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CASParamDlg : public CBlockParamPageDlg {
public:
    CASParamDlg() : CBlockParamPageDlg(ekAS, res::IDD_AS_PAGE, BlockTable::AS) {}

    void LoadBlock(int nIndex) override;
};
