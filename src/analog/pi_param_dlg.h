// Analog and arithmetic block pages: the PI page, PI01..PI0F. A PID controller with a set point, a
// process value, a sampling period, a proportional gain, an integral and a derivative time, an
// optional marker output and a mode. The times and the gain take positive constants only. While the
// view monitors or simulates the page shows the controller's live values and edits nothing.
#pragma once

#include "analog/operand_page_dlg.h"
#include "model/element_kinds.h"
#include "res/dialog_ids.h"

class CPIParamDlg : public COperandPageDlg {
public:
    CPIParamDlg();

    void LoadBlock(int nIndex) override;
};
