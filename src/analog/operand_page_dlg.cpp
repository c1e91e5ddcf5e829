// Analog and arithmetic block pages: the operands' kind lists, constant edits and number edits.
#include "analog/operand_page_dlg.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/rh5ladder_view.h"
#include "model/analog_compare_page_model.h"
#include "model/element_kinds.h"
#include "model/hex_number_field.h"
#include "model/shared_codes.h"
#include "params/controls/integer_edit.h"

COperandPageDlg::COperandPageDlg(int nKind, unsigned nTemplate, BlockTable table,
                                 std::vector<OperandIds> operands, int nFreshConstant)
    : CBlockParamPageDlg(nKind, nTemplate, table),
      m_operands(std::move(operands)),
      m_strNumbers(m_operands.size()),
      m_nFreshConstant(nFreshConstant) {}

wxChoice* COperandPageDlg::Choice(int nId) const {
    return dynamic_cast<wxChoice*>(FindWindow(nId));
}

wxTextCtrl* COperandPageDlg::Edit(int nId) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(nId));
}

void COperandPageDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();
    // A 200-line relay knows the first kinds only.
    const size_t nKinds = IsLimit200() ? size_t(OPERAND_KINDS_LIMIT200) : g_strOperandKinds.size();
    wxArrayString kinds;
    for (size_t k = 0; k < nKinds; ++k)
        kinds.Add(wxString(g_strOperandKinds[k].data(), g_strOperandKinds[k].size()));
    for (size_t j = 0; j < m_operands.size(); ++j) {
        const OperandIds& ids = m_operands[j];
        const int n = int(j);
        if (wxChoice* pList = Choice(ids.nKind)) {
            pList->Set(kinds);
            pList->Bind(wxEVT_CHOICE, [this, n](wxCommandEvent&) { OnSelChangeOperandKind(n); });
        }
        if (auto* pConstant = dynamic_cast<CIntegerEdit*>(FindWindow(ids.nConstant))) {
            pConstant->SetMask("#####");
            pConstant->Bind(wxEVT_TEXT, [this, n](wxCommandEvent&) { OnChangeOperandConstant(n); });
        }
        if (wxTextCtrl* pNumber = Edit(ids.nNumber))
            pNumber->Bind(wxEVT_TEXT, [this, n](wxCommandEvent&) { OnChangeOperandNumber(n); });
    }
}

void COperandPageDlg::SelectItem(wxChoice* pList, int nItem) {
    if (pList)
        pList->SetSelection(nItem >= 0 && unsigned(nItem) < pList->GetCount() ? nItem : wxNOT_FOUND);
}

void COperandPageDlg::SetText(int nId, const wxString& strText) {
    if (wxTextCtrl* pEdit = Edit(nId))
        pEdit->ChangeValue(strText);
    else if (wxWindow* pText = FindWindow(nId))
        pText->SetLabel(strText);
}

void COperandPageDlg::EnableControl(int nId, bool bEnable) {
    if (wxWindow* pControl = FindWindow(nId))
        pControl->Enable(bEnable);
}

void COperandPageDlg::ShowOperands(std::span<const OperandView> views, bool bHideUnused) {
    for (size_t j = 0; j < m_operands.size() && j < views.size(); ++j) {
        const OperandIds& ids = m_operands[j];
        const OperandView& view = views[j];
        SelectItem(Choice(ids.nKind), view.nKindItem);
        SetText(ids.nConstant, view.strConstant);
        SetText(ids.nNumber, view.strNumber);
        m_strNumbers[j] = view.strNumber;
        for (const auto& [nId, bUsed] :
             {std::pair{ids.nConstant, view.bConstant}, {ids.nNumber, !view.bConstant}}) {
            wxWindow* pControl = FindWindow(nId);
            if (!pControl)
                continue;
            pControl->Enable(bUsed || bHideUnused);
            if (bHideUnused)
                pControl->Show(bUsed);
        }
    }
}

void COperandPageDlg::OnSelChangeOperandKind(int j) {
    const wxChoice* pList =
        j >= 0 && size_t(j) < m_operands.size() ? Choice(m_operands[size_t(j)].nKind) : nullptr;
    if (!pList || pList->GetSelection() == wxNOT_FOUND)
        return;
    if (ChooseOperandKind(Operand(j), pList->GetSelection(), m_nFreshConstant))
        LoadBlock(m_nIndex);
}

void COperandPageDlg::OnChangeOperandConstant(int j) {
    if (m_bLoading || j < 0 || size_t(j) >= m_operands.size())
        return;
    const std::span<uint8_t> operand = Operand(j);
    wxTextCtrl* pEdit = Edit(m_operands[size_t(j)].nConstant);
    // A reference's constant edit only shows a placeholder or a live value.
    if (!pEdit || OperandKindItem(operand) != OPERAND_ITEM_CONSTANT)
        return;
    if (StoreOperandConstant(operand, GetWndLong(pEdit)))
        return;
    m_bLoading = true;
    pEdit->ChangeValue(OperandConstantText(operand));
    pEdit->SetInsertionPointEnd();
    m_bLoading = false;
}

int COperandPageDlg::CheckOperandNumber(int j) {
    const OperandIds& ids = m_operands[size_t(j)];
    wxTextCtrl* pEdit = Edit(ids.nNumber);
    const wxChoice* pList = Choice(ids.nKind);
    if (!pEdit || !pList)
        return 0;
    m_bLoading = true;
    const int nNumber =
        TakeHexResult(pEdit, m_strNumbers[size_t(j)],
                      CheckRefNumber(pEdit->GetValue().ToStdString(), int(pEdit->GetInsertionPoint()),
                                     pList->GetSelection(), IsLimit200()));
    m_bLoading = false;
    return nNumber;
}

void COperandPageDlg::OnChangeOperandNumber(int j) {
    if (m_bLoading || j < 0 || size_t(j) >= m_operands.size())
        return;
    if (const int nNumber = CheckOperandNumber(j))
        StoreOperandNumber(Operand(j), nNumber);
}

int COperandPageDlg::CheckContactNumber(wxTextCtrl* pEdit, wxString& strPrevious, uint8_t byLetter) {
    if (!pEdit)
        return 0;
    m_bLoading = true;
    const int nNumber =
        TakeHexResult(pEdit, strPrevious,
                      CheckTypedNumber(pEdit->GetValue().ToStdString(), int(pEdit->GetInsertionPoint()),
                                       ElementKindOfContactLetter(char(byLetter)), IsLimit200()));
    m_bLoading = false;
    return nNumber;
}

void COperandPageDlg::FillContactList(wxChoice* pList) const {
    if (!pList || pList->IsEmpty())
        return;
    const wxString strNone = pList->GetString(0);
    pList->Clear();
    pList->Append(strNone);
    for (char c : IsLimit200() ? g_strContactLetters : CONTACT_LETTERS_ALL)
        pList->Append(wxString(c));
}
