// Analog and arithmetic block pages: the AS and MD page.
#include "analog/arith_param_dlg.h"

#include "core/rh5ladder_view.h"
#include "res/dialog_ids.h"

namespace {

// The operands lie three bytes apart in the record, at offsets 1, 4 and 7. The two block kinds
// share all of this and differ only in the constant from ArithFreshConstant.
COperandPageDlg::PageControls ArithControls(bool bMulDiv) {
    COperandPageDlg::PageControls controls;
    controls.operands = {{res::IDC_ARITH_KIND1, res::IDC_ARITH_CONST1, res::IDC_ARITH_NUMBER1, 1},
                         {res::IDC_ARITH_KIND2, res::IDC_ARITH_CONST2, res::IDC_ARITH_NUMBER2, 4},
                         {res::IDC_ARITH_KIND3, res::IDC_ARITH_CONST3, res::IDC_ARITH_NUMBER3, 7}};
    controls.nOutList = res::IDC_ARITH_OUT_KIND;
    controls.nOutNumber = res::IDC_ARITH_OUT_NUMBER;
    controls.nOutOffset = ARITH_OUT_KIND;
    controls.nFreshConstant = ArithFreshConstant(bMulDiv);
    return controls;
}

}  // namespace

// The flag is used twice: for the base's controls, built before any member exists, and as
// m_bMulDiv, which later selects the run array and the way the record is shown.
CArithParamDlg::CArithParamDlg(int nKind, unsigned nTemplate, BlockTable table, bool bMulDiv)
    : COperandPageDlg(nKind, nTemplate, table, ArithControls(bMulDiv)), m_bMulDiv(bMulDiv) {}

const ArithRun* CArithParamDlg::LiveRun() const {
    // The index is checked before either array is touched; null means there are no live values to
    // show.
    if (!IsViewRunning() || m_nIndex < 0 || m_nIndex >= RUN_BLOCKS)
        return nullptr;
    const RunState& run = m_pView->m_runState;
    // This points into the view's own run state rather than to a copy.
    return &(m_bMulDiv ? run.m_mulDivRun : run.m_addSubRun)[m_nIndex];
}

void CArithParamDlg::LoadBlock(int nIndex) {
    COperandPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (record.empty())
        return;
    const ArithPageView view = ShowArithRecord(record, m_bMulDiv, LiveRun());
    m_bLoading = true;
    ShowOperands(view.operands, false);
    ShowModeInputsAndOutput(record);
    SetText(res::IDC_BLOCK_OUTPUT, view.strResult);
    DisableAllWhileRunning();
    m_bLoading = false;
}
