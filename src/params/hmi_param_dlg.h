// Element parameter dialog: the text display page, H01..H1F (H01..H0F on a 200-line program).
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CHmiParamDlg : public CBlockParamPageDlg {
public:
    CHmiParamDlg() : CBlockParamPageDlg(ekTextScreen, res::IDD_HMI_PAGE, BlockTable::H) {}

    void LoadBlock(int nIndex) override;
};
