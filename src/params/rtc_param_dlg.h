// Element parameter dialog: the real-time-clock page, clock switches R01..R1F (R01..R0F on a 200-line
// program). Its fields come with its own issue; until then the page shows its number list only, and OK writes
// the coil's kind and number with the table as it was.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CRtcParamDlg : public CBlockParamPageDlg {
public:
    CRtcParamDlg() : CBlockParamPageDlg(ekRtc, res::IDD_RTC_PAGE, BlockTable::R) {}

    void LoadBlock(int nIndex) override;
};
