// Analog and arithmetic block pages: the data register page.
#include "analog/data_reg_param_dlg.h"

#include "core/rh5ladder_view.h"
#include "model/data_reg_page_model.h"

namespace {

// Shows one data register's source as the only operand of the shared operand page. A load builds a
// view from the record, plus the live entry while the view runs, then fills the controls under
// m_bLoading so their change notices write nothing. Disabling comes last because ShowOperands
// enables the edits again.
COperandPageDlg::PageControls DataRegControls() {
    COperandPageDlg::PageControls controls;
    controls.operands = {
        {res::IDC_DR_SOURCE_KIND, res::IDC_DR_SOURCE_CONST, res::IDC_DR_SOURCE_NUMBER, DATA_REG_SOURCE}};
    return controls;
}

}  // namespace

CDataRegParamDlg::CDataRegParamDlg()
    : COperandPageDlg(ekDR, res::IDD_DATA_REG_PAGE, BlockTable::DR, DataRegControls()) {}

ConstantRange CDataRegParamDlg::RangeOf(int /*j*/) const {
    return DataRegConstantRange(m_pView ? m_pView->m_nDeviceSet[5] : 0);
}

void CDataRegParamDlg::LoadBlock(int nIndex) {
    COperandPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (record.empty())
        return;
    // An index past the run table gets no live entry, so its stored source is shown even while
    // running.
    const bool bRunning = IsViewRunning() && m_nIndex < RUN_DATA_REGS;
    const OperandView view =
        ShowDataRegRecord(record, bRunning ? &m_pView->m_runState.m_dataRegRun[m_nIndex] : nullptr);
    m_bLoading = true;
    ShowOperands({&view, 1}, false);
    DisableAllWhileRunning();
    m_bLoading = false;
}
