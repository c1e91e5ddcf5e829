// Analog and arithmetic block pages: the AS and MD page.
#include "analog/arith_param_dlg.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "core/rh5ladder_view.h"
#include "res/dialog_ids.h"

CArithParamDlg::CArithParamDlg(int nKind, unsigned nTemplate, BlockTable table, bool bMulDiv)
    : COperandPageDlg(nKind, nTemplate, table,
                      {{res::IDC_ARITH_KIND1, res::IDC_ARITH_CONST1, res::IDC_ARITH_NUMBER1},
                       {res::IDC_ARITH_KIND2, res::IDC_ARITH_CONST2, res::IDC_ARITH_NUMBER2},
                       {res::IDC_ARITH_KIND3, res::IDC_ARITH_CONST3, res::IDC_ARITH_NUMBER3}},
                      ArithFreshConstant(bMulDiv)),
      m_bMulDiv(bMulDiv) {}

void CArithParamDlg::OnInitDialog() {
    COperandPageDlg::OnInitDialog();
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeOutput(); }, res::IDC_ARITH_OUT_KIND);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeOutputNumber(); }, res::IDC_ARITH_OUT_NUMBER);
}

const ArithRun* CArithParamDlg::LiveRun() const {
    if (!IsViewRunning() || m_nIndex < 0 || m_nIndex >= RUN_BLOCKS)
        return nullptr;
    const RunState& run = m_pView->m_runState;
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
    SelectItem(Choice(res::IDC_ARITH_OUT_KIND), view.nOutKind);
    EnableControl(res::IDC_ARITH_OUT_NUMBER, view.bOutNumberUsable);
    SetText(res::IDC_ARITH_OUT_NUMBER, view.strOutNumber);
    m_strOutNumber = view.strOutNumber;
    SetText(res::IDC_BLOCK_OUTPUT, view.strResult);
    DisableWhileRunning({res::IDC_ARITH_OUT_KIND, res::IDC_ARITH_OUT_NUMBER, res::IDC_ARITH_KIND1,
                         res::IDC_ARITH_KIND2, res::IDC_ARITH_KIND3, res::IDC_ARITH_CONST1,
                         res::IDC_ARITH_CONST2, res::IDC_ARITH_CONST3, res::IDC_ARITH_NUMBER1,
                         res::IDC_ARITH_NUMBER2, res::IDC_ARITH_NUMBER3});
    m_bLoading = false;
}

void CArithParamDlg::OnSelChangeOutput() {
    const wxChoice* pList = Choice(res::IDC_ARITH_OUT_KIND);
    if (pList && pList->GetSelection() != wxNOT_FOUND &&
        ChooseArithOutput(Record(m_nIndex), pList->GetSelection()))
        LoadBlock(m_nIndex);
}

void CArithParamDlg::OnChangeOutputNumber() {
    const std::span<uint8_t> record = Record(m_nIndex);
    if (m_bLoading || record.empty())
        return;
    const int nNumber =
        CheckContactNumber(Edit(res::IDC_ARITH_OUT_NUMBER), m_strOutNumber, ArithOutputLetter(record));
    if (nNumber)
        StoreArithOutputNumber(record, nNumber);
}
