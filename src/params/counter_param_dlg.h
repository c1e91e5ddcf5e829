// Element parameter dialog: the counter page, counters C01..C1F (C01..C0F on a 200-line program).
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CCounterParamDlg : public CBlockParamPageDlg {
public:
    CCounterParamDlg() : CBlockParamPageDlg(ekCounter, res::IDD_COUNTER_PAGE, BlockTable::C) {}

    void LoadBlock(int nIndex) override;
};
