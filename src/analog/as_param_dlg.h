// Analog and arithmetic block pages: the AS page, AS01..AS1F: operand 1 + operand 2 - operand 3.
#pragma once

#include "analog/arith_param_dlg.h"
#include "model/element_kinds.h"
#include "res/dialog_ids.h"

class CASParamDlg : public CArithParamDlg {
public:
    CASParamDlg() : CArithParamDlg(ekAS, res::IDD_AS_PAGE, BlockTable::AS, false) {}
};
