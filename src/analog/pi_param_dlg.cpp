// Analog and arithmetic block pages: the PI page.
#include "analog/pi_param_dlg.h"

#include "core/rh5ladder_view.h"
#include "model/pid_page_model.h"

namespace {

// Rows 5 and 6 show the derivative and the integral time, so their live values are 1288 and 1287.
constexpr int VALUE_TEXTS[PID_OPERANDS] = {res::IDC_OPERAND_VALUE1, res::IDC_OPERAND_VALUE2,
                                           res::IDC_OPERAND_VALUE3, res::IDC_OPERAND_VALUE4,
                                           res::IDC_OPERAND_VALUE6, res::IDC_OPERAND_VALUE5};

// Builds the control table handed to the base page. Index r ties together a row's kind, constant
// and number controls and its place in the record, so the three id arrays must keep the same row
// order as PidRowOffset.
COperandPageDlg::PageControls PidControls() {
    constexpr int KINDS[PID_OPERANDS] = {res::IDC_OPERAND_KIND1, res::IDC_OPERAND_KIND2,
                                         res::IDC_OPERAND_KIND3, res::IDC_OPERAND_KIND4,
                                         res::IDC_OPERAND_KIND5, res::IDC_OPERAND_KIND6};
    constexpr int CONSTANTS[PID_OPERANDS] = {res::IDC_OPERAND_CONST1, res::IDC_OPERAND_CONST2,
                                             res::IDC_OPERAND_CONST3, res::IDC_OPERAND_CONST4,
                                             res::IDC_OPERAND_CONST5, res::IDC_OPERAND_CONST6};
    constexpr int NUMBERS[PID_OPERANDS] = {res::IDC_OPERAND_NUMBER1, res::IDC_OPERAND_NUMBER2,
                                           res::IDC_OPERAND_NUMBER3, res::IDC_OPERAND_NUMBER4,
                                           res::IDC_OPERAND_NUMBER5, res::IDC_OPERAND_NUMBER6};
    COperandPageDlg::PageControls controls;
    // Rows below PID_SIGNED_ROWS accept signed constants and the rest only positive ones. Both get
    // a default ConstantRange.
    for (int r = 0; r < PID_OPERANDS; ++r)
        controls.operands.push_back({KINDS[r], CONSTANTS[r], NUMBERS[r], PidRowOffset(r), ConstantRange{},
                                     r < PID_SIGNED_ROWS ? COperandPageDlg::ConstantEntry::Signed
                                                         : COperandPageDlg::ConstantEntry::Positive});
    controls.nModeList = res::IDC_ANALOG_MODE;
    controls.nModeText = res::IDC_ANALOG_MODE_TEXT;
    controls.nOutList = res::IDC_MARKER_OUT_KIND;
    controls.nOutNumber = res::IDC_MARKER_OUT_NUMBER;
    controls.nOutOffset = PID_OUT_KIND;
    return controls;
}

}  // namespace

CPIParamDlg::CPIParamDlg() : COperandPageDlg(ekPI, res::IDD_PI_PAGE, BlockTable::PI, PidControls()) {}

// The base call comes first, because the rest works with m_nIndex rather than the argument.
// Without a record the page stays as the base left it.
void CPIParamDlg::LoadBlock(int nIndex) {
    COperandPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (record.empty())
        return;
    // The index test also guards m_pidRun[m_nIndex] below: blocks from RUN_SMALL_BLOCKS on pass a
    // null run state even while the view runs.
    const bool bRunning = IsViewRunning() && m_nIndex < RUN_SMALL_BLOCKS;
    const PidPageView view =
        ShowPidRecord(record, bRunning ? &m_pView->m_runState.m_pidRun[m_nIndex] : nullptr);
    // Raised only after the early return, so the flag cannot stay set when there is no record.
    m_bLoading = true;
    ShowOperands(view.rows, true);
    ShowModeInputsAndOutput(record);
    SetText(res::IDC_BLOCK_OUTPUT, view.strOutput);
    // r counts in the order of view.strValues, not of the text ids: r = 4 fills IDC_OPERAND_VALUE6
    // and r = 5 fills IDC_OPERAND_VALUE5.
    for (int r = 0; r < PID_OPERANDS; ++r)
        SetText(VALUE_TEXTS[r], view.strValues[size_t(r)]);
    DisableAllWhileRunning();
    Layout();
    m_bLoading = false;
}
