// Analog and arithmetic block pages: the MX page, MX01..MX0F. The multiplexer passes one of its four
// operands on, chosen by its two select inputs; the mode is stored and described. An operand shows
// only the edit its form uses: the constant edit of a constant, the number edit of a reference. While
// the view monitors or simulates the page shows the block's output and values and edits nothing.
#pragma once

#include "analog/operand_page_dlg.h"
#include "model/element_kinds.h"
#include "model/mux_page_model.h"
#include "res/dialog_ids.h"

class CMXParamDlg : public COperandPageDlg {
public:
    CMXParamDlg();

    void LoadBlock(int nIndex) override;
};
