// Element parameter dialog: the analog comparator page, G01..G1F (G01..G0F on a 200-line program).
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CAnalogCompareParamDlg : public CBlockParamPageDlg {
public:
    CAnalogCompareParamDlg()
        : CBlockParamPageDlg(ekAnalogCompare, res::IDD_ANALOG_COMPARE_PAGE, BlockTable::G) {}

    void LoadBlock(int nIndex) override;
};
