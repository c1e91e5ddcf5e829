// Analog and arithmetic block pages: the MU page.
#include "analog/mu_param_dlg.h"

#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>

#include "core/rh5ladder_view.h"
#include "params/controls/hex_mask_edit.h"
#include "params/controls/valid_edit.h"
#include "platform/res_archive.h"

namespace {

// Edits a move block directly in its record: every handler writes one field, and those for the
// mode, the source form and the source register then load the block again so that dependent
// controls follow. Loading runs under m_bLoading, which makes the two hex edits ignore text set by
// the page itself. The register lists hold two-digit hex names counted from 01, so item 0 is
// register 01 and item 9 is register 0A.
void FillRegisters(wxOwnerDrawnComboBox* pList, int nRegisters) {
    if (!pList)
        return;
    wxArrayString registers;
    registers.Alloc(size_t(nRegisters));
    for (int n = 1; n <= nRegisters; ++n)
        registers.Add(wxString::Format("%.2X", n));
    pList->Set(registers);
}

// An item that is negative or past the end clears the selection. The list handlers return on
// wxNOT_FOUND, so a value the list cannot show is not written back.
void SelectItem(wxItemContainer* pList, int nItem) {
    if (pList)
        pList->SetSelection(nItem >= 0 && unsigned(nItem) < pList->GetCount() ? nItem : wxNOT_FOUND);
}

}  // namespace

// Null when the control is absent or of another class, so callers test the result before using it.
wxOwnerDrawnComboBox* CMUParamDlg::RegisterList(int nId) const {
    return dynamic_cast<wxOwnerDrawnComboBox*>(FindWindow(nId));
}

// Each list has its own typing state, so a first digit typed in one cannot pair with a digit typed
// in the other. An id other than the destination's goes to the source list.
bool CMUParamDlg::OnRegisterListKey(int nId, int nKey) {
    return (nId == res::IDC_MOVE_DEST ? m_destTyping : m_sourceTyping).OnKey(nKey);
}

void CMUParamDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();
    FillRegisters(RegisterList(res::IDC_MOVE_DEST), MOVE_DEST_REGISTERS);
    FillRegisters(RegisterList(res::IDC_MOVE_SOURCE_REGISTER), MOVE_SOURCE_REGISTERS);
    // The masks and zero texts are set before the text events are bound below. m_bLoading is still
    // false here, so with the handlers already bound these texts could be taken as edits of the
    // record.
    if (auto* pConstant = dynamic_cast<CHexMaskEdit*>(FindWindow(res::IDC_MOVE_CONSTANT))) {
        pConstant->SetMask("####");
        SetWndText(pConstant, "0000");
    }
    if (auto* pCount = dynamic_cast<CHexMaskEdit*>(FindWindow(res::IDC_MOVE_COUNT))) {
        pCount->SetMask("##");
        SetWndText(pCount, "00");
    }
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeMode(); }, res::IDC_MOVE_MODE);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnClickedSource(false); }, res::IDC_MOVE_FROM_CONSTANT);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnClickedSource(true); }, res::IDC_MOVE_FROM_REGISTER);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeConstant(); }, res::IDC_MOVE_CONSTANT);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeCount(); }, res::IDC_MOVE_COUNT);
    if (wxOwnerDrawnComboBox* pSource = RegisterList(res::IDC_MOVE_SOURCE_REGISTER)) {
        pSource->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelChangeSourceRegister(); });
        // Typed digits end in the same handler as a choice made with the mouse, so both write the
        // record the same way.
        m_sourceTyping.Attach(pSource, [this] { OnSelChangeSourceRegister(); });
    }
    if (wxOwnerDrawnComboBox* pDest = RegisterList(res::IDC_MOVE_DEST)) {
        pDest->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelChangeDest(); });
        m_destTyping.Attach(pDest, [this] { OnSelChangeDest(); });
    }
}

void CMUParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (record.empty())
        return;
    // The index is tested before it reaches m_moveRun. A block beyond that table is shown from its
    // record alone.
    const bool bRunning = IsViewRunning() && m_nIndex < RUN_SMALL_BLOCKS;
    const MovePageView view =
        ShowMoveRecord(record, bRunning ? &m_pView->m_runState.m_moveRun[m_nIndex] : nullptr);
    m_bLoading = true;
    SelectItem(dynamic_cast<wxChoice*>(FindWindow(res::IDC_MOVE_MODE)), view.nModeItem);
    ShowDescription(res::IDC_MOVE_MODE_TEXT, view.nModeTextId ? LoadResString(view.nModeTextId) : wxString());
    // The source form decides which control is usable: a constant source enables the hex edit and
    // disables the register list, a register source the reverse.
    m_nSourceKind = view.bRegisterSource ? 1 : 0;
    if (wxWindow* pConstant = FindWindow(res::IDC_MOVE_CONSTANT))
        pConstant->Enable(!view.bRegisterSource);
    wxOwnerDrawnComboBox* pSource = RegisterList(res::IDC_MOVE_SOURCE_REGISTER);
    if (pSource) {
        pSource->Enable(view.bRegisterSource);
        SelectItem(pSource, view.nSourceRegisterItem);
    }
    SelectItem(RegisterList(res::IDC_MOVE_DEST), view.nDestItem);
    ShowDescription(res::IDC_MOVE_HINT, view.strHint);
    // Must follow the Enable calls above, which would otherwise turn the constant edit or the
    // source list back on while the view runs.
    DisableWhileRunning({res::IDC_MOVE_MODE, res::IDC_MOVE_COUNT, res::IDC_MOVE_CONSTANT,
                         res::IDC_MOVE_SOURCE_REGISTER, res::IDC_MOVE_DEST, res::IDC_MOVE_FROM_CONSTANT,
                         res::IDC_MOVE_FROM_REGISTER});
    if (auto* pRadio = dynamic_cast<wxRadioButton*>(
            FindWindow(view.bRegisterSource ? res::IDC_MOVE_FROM_REGISTER : res::IDC_MOVE_FROM_CONSTANT)))
        pRadio->SetValue(true);
    // Setting these texts can raise change notices, so m_bLoading stays set until both are in
    // place.
    SetWndText(FindWindow(res::IDC_MOVE_CONSTANT), view.strSource);
    SetWndText(FindWindow(res::IDC_MOVE_COUNT), view.strCount);
    m_bLoading = false;
}

void CMUParamDlg::OnSelChangeMode() {
    const auto* pList = dynamic_cast<wxChoice*>(FindWindow(res::IDC_MOVE_MODE));
    if (!pList || pList->GetSelection() == wxNOT_FOUND || Record(m_nIndex).empty())
        return;
    SetMoveMode(Record(m_nIndex), pList->GetSelection());
    // The mode's description is filled in only by a load, so the page is loaded again after the
    // write.
    LoadBlock(m_nIndex);
}

void CMUParamDlg::OnClickedSource(bool bRegister) {
    if (Record(m_nIndex).empty())
        return;
    ChooseMoveSource(Record(m_nIndex), bRegister);
    LoadBlock(m_nIndex);
    // The load has just enabled the list. Focus asked for earlier would go to a control still
    // disabled by the constant form.
    if (wxWindow* pSource = RegisterList(res::IDC_MOVE_SOURCE_REGISTER); pSource && bRegister)
        pSource->SetFocus();
}

void CMUParamDlg::OnSelChangeSourceRegister() {
    const wxOwnerDrawnComboBox* pList = RegisterList(res::IDC_MOVE_SOURCE_REGISTER);
    if (!pList || pList->GetSelection() == wxNOT_FOUND || Record(m_nIndex).empty())
        return;
    SetMoveSourceRegister(Record(m_nIndex), pList->GetSelection());
    LoadBlock(m_nIndex);
}

void CMUParamDlg::OnSelChangeDest() {
    const wxOwnerDrawnComboBox* pList = RegisterList(res::IDC_MOVE_DEST);
    if (pList && pList->GetSelection() != wxNOT_FOUND)
        SetMoveDest(Record(m_nIndex), pList->GetSelection());
}

void CMUParamDlg::OnChangeConstant() {
    TakeHexText(res::IDC_MOVE_CONSTANT, StoreMoveConstant, MoveConstantText);
}

void CMUParamDlg::OnChangeCount() {
    TakeHexText(res::IDC_MOVE_COUNT, StoreMoveCount, MoveCountText);
}

// The two function pointers are a pair for one field: store writes the number or returns false,
// stored gives the text of what the record holds. A count edit reading 1F passes 31 to store; if
// that is refused, the edit returns to the record's count.
void CMUParamDlg::TakeHexText(int nId, bool (*store)(std::span<uint8_t>, long),
                              std::string (*stored)(std::span<const uint8_t>)) {
    wxWindow* pEdit = FindWindow(nId);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (m_bLoading || !pEdit || record.empty())
        return;
    if (store(record, CHexMaskEdit::GetHexValue(GetWndText(pEdit))))
        return;
    // Without the flag, writing the text back would enter this method again through the change
    // notice.
    m_bLoading = true;
    SetWndText(pEdit, stored(record));
    m_bLoading = false;
}
