// Analog and arithmetic block pages: the AR page.
#include "analog/ar_param_dlg.h"

#include "core/rh5ladder_view.h"
#include "model/ramp_page_model.h"

namespace {

// The order must match the operand order of strValues, since LoadBlock pairs the two by index.
constexpr int VALUE_TEXTS[RAMP_OPERANDS] = {
    res::IDC_OPERAND_VALUE1, res::IDC_OPERAND_VALUE2, res::IDC_OPERAND_VALUE3, res::IDC_OPERAND_VALUE4,
    res::IDC_OPERAND_VALUE5, res::IDC_OPERAND_VALUE6, res::IDC_OPERAND_VALUE7};

// Builds the description that the base page works from. The three id arrays run in parallel: index
// j ties a kind list, a constant edit and a number control to the record offset and constant range
// of operand j. Only the operand at RAMP_GAIN gets the Gain entry; the others are Signed.
COperandPageDlg::PageControls RampControls() {
    constexpr int KINDS[RAMP_OPERANDS] = {
        res::IDC_OPERAND_KIND1, res::IDC_OPERAND_KIND2, res::IDC_OPERAND_KIND3, res::IDC_OPERAND_KIND4,
        res::IDC_OPERAND_KIND5, res::IDC_OPERAND_KIND6, res::IDC_OPERAND_KIND7};
    constexpr int CONSTANTS[RAMP_OPERANDS] = {
        res::IDC_OPERAND_CONST1, res::IDC_OPERAND_CONST2, res::IDC_OPERAND_CONST3, res::IDC_OPERAND_CONST4,
        res::IDC_OPERAND_CONST5, res::IDC_OPERAND_CONST6, res::IDC_OPERAND_CONST7};
    constexpr int NUMBERS[RAMP_OPERANDS] = {res::IDC_OPERAND_NUMBER1, res::IDC_OPERAND_NUMBER2,
                                            res::IDC_OPERAND_NUMBER3, res::IDC_OPERAND_NUMBER4,
                                            res::IDC_OPERAND_NUMBER5, res::IDC_OPERAND_NUMBER6,
                                            res::IDC_OPERAND_NUMBER7};
    COperandPageDlg::PageControls controls;
    for (int j = 0; j < RAMP_OPERANDS; ++j)
        controls.operands.push_back(
            {KINDS[j], CONSTANTS[j], NUMBERS[j], RampOperandOffset(j), RampConstantRange(j),
             j == RAMP_GAIN ? COperandPageDlg::ConstantEntry::Gain : COperandPageDlg::ConstantEntry::Signed});
    controls.contacts = {{res::IDC_CONTACT_INPUT1, res::IDC_CONTACT_INPUT1_NUMBER, RAMP_SELECT_INPUT},
                         {res::IDC_CONTACT_INPUT2, res::IDC_CONTACT_INPUT2_NUMBER, RAMP_STOP_INPUT}};
    controls.nModeList = res::IDC_ANALOG_MODE;
    controls.nModeText = res::IDC_ANALOG_MODE_TEXT;
    controls.nOutList = res::IDC_MARKER_OUT_KIND;
    controls.nOutNumber = res::IDC_MARKER_OUT_NUMBER;
    controls.nOutOffset = RAMP_OUT_KIND;
    return controls;
}

}  // namespace

// RampControls is a free function because its result is needed before the base class, and so this
// object, is constructed.
CARParamDlg::CARParamDlg() : COperandPageDlg(ekAR, res::IDD_AR_PAGE, BlockTable::AR, RampControls()) {}

void CARParamDlg::LoadBlock(int nIndex) {
    // The base call comes first, and from here on the code uses m_nIndex rather than the argument.
    COperandPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (record.empty())
        return;
    // Live data is taken only while the view runs and only for an index below RUN_SMALL_BLOCKS,
    // the bound that guards m_rampRun. Otherwise the null pointer tells ShowRampRecord that there
    // are no live values.
    const bool bRunning = IsViewRunning() && m_nIndex < RUN_SMALL_BLOCKS;
    const RampPageView view =
        ShowRampRecord(record, bRunning ? &m_pView->m_runState.m_rampRun[m_nIndex] : nullptr);
    // The flag covers every control write below and is lowered last, so a return added in between
    // would leave the page marked as loading.
    m_bLoading = true;
    ShowOperands(view.operands, true);
    ShowModeInputsAndOutput(record);
    SetText(res::IDC_BLOCK_OUTPUT, view.strOutput);
    for (int j = 0; j < RAMP_OPERANDS; ++j)
        SetText(VALUE_TEXTS[j], view.strValues[size_t(j)]);
    DisableAllWhileRunning();
    Layout();
    m_bLoading = false;
}
