// Analog and arithmetic block pages: the AR page, AR01..AR0F. A ramp moves its output towards level 1
// or level 2 (chosen by its select input) at a rate, up to a highest level, scaled by a gain and an
// offset, and returns to its start/stop level while its stop input is on. Seven operands with ranges
// of their own, the gain typed with two decimals, two contact inputs, a marker output and a mode. While
// the view monitors or simulates the page shows the block's live values and edits nothing.
#pragma once

#include "analog/operand_page_dlg.h"
#include "model/element_kinds.h"
#include "res/dialog_ids.h"

class CARParamDlg : public COperandPageDlg {
public:
    CARParamDlg();

    void LoadBlock(int nIndex) override;
};
