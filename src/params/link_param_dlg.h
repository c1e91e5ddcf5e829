// Element parameter dialog: the link page, link blocks L01..L08.
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CLinkParamDlg : public CBlockParamPageDlg {
public:
    CLinkParamDlg() : CBlockParamPageDlg(ekLink, res::IDD_LINK_PAGE, BlockTable::L) {}

    void LoadBlock(int nIndex) override;
};
