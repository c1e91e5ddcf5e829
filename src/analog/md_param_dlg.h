// Analog and arithmetic block pages: the MD page, MD01..MD1F: operand 1 x operand 2 / operand 3. Its
// fresh operands are the constant 1, so a new block multiplies and divides by 1.
#pragma once

#include "analog/arith_param_dlg.h"
#include "model/element_kinds.h"
#include "res/dialog_ids.h"

class CMDParamDlg : public CArithParamDlg {
public:
    CMDParamDlg() : CArithParamDlg(ekMD, res::IDD_MD_PAGE, BlockTable::MD, true) {}
};
