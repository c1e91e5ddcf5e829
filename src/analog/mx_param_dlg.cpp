// Analog and arithmetic block pages: the MX page.
#include "analog/mx_param_dlg.h"

#include "core/rh5ladder_view.h"

namespace {

// Describes the multiplexer's controls to the operand base and fills them on each load. The record
// and, while running, the live entry become one view, which supplies the operands, the output text
// and the four value texts; the base reads the mode and the select inputs from the record itself.
constexpr int VALUE_TEXTS[MUX_OPERANDS] = {res::IDC_OPERAND_VALUE1, res::IDC_OPERAND_VALUE2,
                                           res::IDC_OPERAND_VALUE3, res::IDC_OPERAND_VALUE4};

COperandPageDlg::PageControls MuxControls() {
    COperandPageDlg::PageControls controls;
    // The last number is the operand's offset. Operands are three bytes long, so they follow each
    // other from byte 2: the third takes bytes 8 to 10 and the fourth starts at 11.
    controls.operands = {{res::IDC_OPERAND_KIND1, res::IDC_OPERAND_CONST1, res::IDC_OPERAND_NUMBER1, 2},
                         {res::IDC_OPERAND_KIND2, res::IDC_OPERAND_CONST2, res::IDC_OPERAND_NUMBER2, 5},
                         {res::IDC_OPERAND_KIND3, res::IDC_OPERAND_CONST3, res::IDC_OPERAND_NUMBER3, 8},
                         {res::IDC_OPERAND_KIND4, res::IDC_OPERAND_CONST4, res::IDC_OPERAND_NUMBER4, 11}};
    controls.contacts = {{res::IDC_CONTACT_INPUT1, res::IDC_CONTACT_INPUT1_NUMBER, MuxSelect(0)},
                         {res::IDC_CONTACT_INPUT2, res::IDC_CONTACT_INPUT2_NUMBER, MuxSelect(1)}};
    controls.nModeList = res::IDC_ANALOG_MODE;
    controls.nModeText = res::IDC_ANALOG_MODE_TEXT;
    return controls;
}

}  // namespace

CMXParamDlg::CMXParamDlg() : COperandPageDlg(ekMX, res::IDD_MX_PAGE, BlockTable::MX, MuxControls()) {}

void CMXParamDlg::LoadBlock(int nIndex) {
    COperandPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (record.empty())
        return;
    // Guards the index into m_muxRun; blocks past its end show no live data.
    const bool bRunning = IsViewRunning() && m_nIndex < RUN_SMALL_BLOCKS;
    const MuxPageView view =
        ShowMuxRecord(record, IsLimit200(), bRunning ? &m_pView->m_runState.m_muxRun[m_nIndex] : nullptr);
    m_bLoading = true;
    ShowOperands(view.operands, true);
    ShowModeInputsAndOutput(record);
    SetText(res::IDC_BLOCK_OUTPUT, view.strOutput);
    for (int j = 0; j < MUX_OPERANDS; ++j)
        SetText(VALUE_TEXTS[j], view.strValues[size_t(j)]);
    // Comes after the operands and inputs are shown, since both steps enable controls.
    DisableAllWhileRunning();
    // ShowOperands has hidden one edit of each pair and shown the other, so the controls are
    // placed anew.
    Layout();
    m_bLoading = false;
}
