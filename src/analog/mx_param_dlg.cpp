// Analog and arithmetic block pages: the MX page.
#include "analog/mx_param_dlg.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "core/rh5ladder_view.h"
#include "platform/res_archive.h"

namespace {

constexpr int SELECT_LISTS[MUX_SELECTS] = {res::IDC_MUX_SELECT1, res::IDC_MUX_SELECT2};
constexpr int SELECT_NUMBERS[MUX_SELECTS] = {res::IDC_MUX_SELECT1_NUMBER, res::IDC_MUX_SELECT2_NUMBER};
constexpr int VALUE_TEXTS[MUX_OPERANDS] = {res::IDC_MUX_VALUE1, res::IDC_MUX_VALUE2, res::IDC_MUX_VALUE3,
                                           res::IDC_MUX_VALUE4};

}  // namespace

CMXParamDlg::CMXParamDlg()
    : COperandPageDlg(ekMX, res::IDD_MX_PAGE, BlockTable::MX,
                      {{res::IDC_MUX_KIND1, res::IDC_MUX_CONST1, res::IDC_MUX_NUMBER1},
                       {res::IDC_MUX_KIND2, res::IDC_MUX_CONST2, res::IDC_MUX_NUMBER2},
                       {res::IDC_MUX_KIND3, res::IDC_MUX_CONST3, res::IDC_MUX_NUMBER3},
                       {res::IDC_MUX_KIND4, res::IDC_MUX_CONST4, res::IDC_MUX_NUMBER4}},
                      0) {}

void CMXParamDlg::OnInitDialog() {
    COperandPageDlg::OnInitDialog();
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeMode(); }, res::IDC_MUX_MODE);
    for (int s = 0; s < MUX_SELECTS; ++s) {
        FillContactList(Choice(SELECT_LISTS[s]));
        Bind(
            wxEVT_CHOICE, [this, s](wxCommandEvent&) { OnSelChangeSelect(s); }, SELECT_LISTS[s]);
        Bind(
            wxEVT_TEXT, [this, s](wxCommandEvent&) { OnChangeSelectNumber(s); }, SELECT_NUMBERS[s]);
    }
}

void CMXParamDlg::LoadBlock(int nIndex) {
    COperandPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (record.empty())
        return;
    const bool bRunning = IsViewRunning() && m_nIndex < RUN_SMALL_BLOCKS;
    const MuxPageView view =
        ShowMuxRecord(record, IsLimit200(), bRunning ? &m_pView->m_runState.m_muxRun[m_nIndex] : nullptr);
    m_bLoading = true;
    SelectItem(Choice(res::IDC_MUX_MODE), view.nMode);
    ShowDescription(res::IDC_MUX_MODE_TEXT, view.nModeTextId ? LoadResString(view.nModeTextId) : wxString());
    ShowOperands(view.operands, true);
    for (int s = 0; s < MUX_SELECTS; ++s) {
        const MuxSelectView& select = view.selects[size_t(s)];
        SelectItem(Choice(SELECT_LISTS[s]), select.nItem);
        EnableControl(SELECT_NUMBERS[s], select.bNumberUsable);
        SetText(SELECT_NUMBERS[s], select.strNumber);
        m_strSelectNumbers[size_t(s)] = select.strNumber;
    }
    SetText(res::IDC_BLOCK_OUTPUT, view.strOutput);
    for (int j = 0; j < MUX_OPERANDS; ++j)
        SetText(VALUE_TEXTS[j], view.strValues[size_t(j)]);
    DisableWhileRunning({res::IDC_MUX_MODE, res::IDC_MUX_KIND1, res::IDC_MUX_KIND2, res::IDC_MUX_KIND3,
                         res::IDC_MUX_KIND4, res::IDC_MUX_CONST1, res::IDC_MUX_CONST2, res::IDC_MUX_CONST3,
                         res::IDC_MUX_CONST4, res::IDC_MUX_NUMBER1, res::IDC_MUX_NUMBER2,
                         res::IDC_MUX_NUMBER3, res::IDC_MUX_NUMBER4, res::IDC_MUX_SELECT1,
                         res::IDC_MUX_SELECT1_NUMBER, res::IDC_MUX_SELECT2, res::IDC_MUX_SELECT2_NUMBER});
    Layout();
    m_bLoading = false;
}

void CMXParamDlg::OnSelChangeMode() {
    wxChoice* pList = Choice(res::IDC_MUX_MODE);
    if (!pList || pList->GetSelection() == wxNOT_FOUND || Record(m_nIndex).empty())
        return;
    SetMuxMode(Record(m_nIndex), pList->GetSelection());
    LoadBlock(m_nIndex);
    pList->SetFocus();
}

void CMXParamDlg::OnSelChangeSelect(int nSelect) {
    wxChoice* pList = nSelect >= 0 && nSelect < MUX_SELECTS ? Choice(SELECT_LISTS[nSelect]) : nullptr;
    if (!pList || pList->GetSelection() == wxNOT_FOUND)
        return;
    if (ChooseMuxSelect(Record(m_nIndex), nSelect, pList->GetSelection(), IsLimit200()))
        LoadBlock(m_nIndex);
    pList->SetFocus();
}

void CMXParamDlg::OnChangeSelectNumber(int nSelect) {
    const std::span<uint8_t> record = Record(m_nIndex);
    if (m_bLoading || record.empty() || nSelect < 0 || nSelect >= MUX_SELECTS)
        return;
    const int nNumber = CheckContactNumber(Edit(SELECT_NUMBERS[nSelect]), m_strSelectNumbers[size_t(nSelect)],
                                           MuxSelectLetter(record, nSelect));
    if (nNumber)
        StoreMuxSelectNumber(record, nSelect, nNumber);
}
