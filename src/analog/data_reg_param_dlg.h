// Analog and arithmetic block pages: the data register page, DR01..DRF0. A register has one
// parameter, its source: a constant, whose range follows the device's data register setting, or a
// reference. While the view monitors or simulates the page shows the register's value and edits
// nothing.
#pragma once

#include "analog/operand_page_dlg.h"
#include "model/element_kinds.h"
#include "res/dialog_ids.h"

class CDataRegParamDlg : public COperandPageDlg {
public:
    CDataRegParamDlg();

    void LoadBlock(int nIndex) override;

protected:
    // The range is read from the view at every change: the setting may have changed since the load.
    ConstantRange RangeOf(int j) const override;
};
