// Analog and arithmetic block pages: the page of the add/subtract and multiply/divide blocks, whose
// records share one layout. Three operands, each a constant or a reference, and an optional M or N
// marker that the block sets when its result leaves -32768..32767. While the view monitors or
// simulates the page shows the block's result and operand values and edits nothing.
#pragma once

#include "analog/operand_page_dlg.h"
#include "model/arith_page_model.h"

class CArithParamDlg : public COperandPageDlg {
public:
    // bMulDiv: the MD page, whose fresh operands are the constant 1 and whose live values are MD's.
    CArithParamDlg(int nKind, unsigned nTemplate, BlockTable table, bool bMulDiv);

    void LoadBlock(int nIndex) override;

private:
    const ArithRun* LiveRun() const;

    bool m_bMulDiv;
};
