// Element parameter dialog: the timer page, timers T01..T1F (T01..T0F on a 200-line program).
// Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CTimerParamDlg : public CBlockParamPageDlg {
public:
    CTimerParamDlg() : CBlockParamPageDlg(ekTimer, res::IDD_TIMER_PAGE, BlockTable::T) {}

    void LoadBlock(int nIndex) override;

    // 0 for a single timer, 3 for a paired one (mode 7), taken from the record by LoadBlock, so that
    // the coil's pairing always follows its T record.
    int m_nModeIndex = 0;
};
