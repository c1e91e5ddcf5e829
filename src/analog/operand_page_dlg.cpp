// Analog and arithmetic block pages: the operands, the mode, the contact inputs and the marker output.
#include "analog/operand_page_dlg.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/rh5ladder_view.h"
#include "model/analog_compare_page_model.h"
#include "model/element_kinds.h"
#include "model/hex_number_field.h"
#include "model/shared_codes.h"
#include "params/controls/valid_edit.h"
#include "platform/res_archive.h"

// Drives the controls that operand pages share, from a table of control ids and record offsets
// given by the page. OnInitDialog fills the lists and binds the handlers by position in that
// table; each handler changes the record, and choices that alter other controls load the block
// again. The text vectors run parallel to the table and keep what an edit returns to after a
// refused entry. They are sized from m_controls, which is declared before them, because the
// controls parameter has already been moved from. m_bLoading keeps the page's own writes from
// being handled as edits.
COperandPageDlg::COperandPageDlg(int nKind, unsigned nTemplate, BlockTable table, PageControls controls)
    : CBlockParamPageDlg(nKind, nTemplate, table),
      m_controls(std::move(controls)),
      m_strNumbers(m_controls.operands.size()),
      m_strConstants(m_controls.operands.size()),
      m_strContactNumbers(m_controls.contacts.size()) {}

// Id 0 stands for a control the page does not have and gives null, as does a window of another
// class. Callers rely on this to skip optional controls.
wxChoice* COperandPageDlg::Choice(int nId) const {
    return nId ? dynamic_cast<wxChoice*>(FindWindow(nId)) : nullptr;
}

wxTextCtrl* COperandPageDlg::Edit(int nId) const {
    return nId ? dynamic_cast<wxTextCtrl*>(FindWindow(nId)) : nullptr;
}

// A position outside the table gives an empty span instead of reading past it.
std::span<uint8_t> COperandPageDlg::Operand(int j) {
    if (j < 0 || size_t(j) >= m_controls.operands.size())
        return {};
    return OperandAt(Record(m_nIndex), m_controls.operands[size_t(j)].nOffset);
}

// Does not check j; the caller must have done so.
ConstantRange COperandPageDlg::RangeOf(int j) const {
    return m_controls.operands[size_t(j)].range;
}

void COperandPageDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();
    // A 200-line relay knows the first kinds only.
    const size_t nKinds = IsLimit200() ? size_t(OPERAND_KINDS_LIMIT200) : g_strOperandKinds.size();
    wxArrayString kinds;
    for (size_t k = 0; k < nKinds; ++k)
        kinds.Add(wxString(g_strOperandKinds[k].data(), g_strOperandKinds[k].size()));
    for (size_t j = 0; j < m_controls.operands.size(); ++j) {
        const OperandIds& ids = m_controls.operands[j];
        // The handlers outlive this loop, so each captures its own copy of the position by value.
        // A reference to j would be dangling by the time an event arrives.
        const int n = int(j);
        if (wxChoice* pList = Choice(ids.nKind)) {
            pList->Set(kinds);
            pList->Bind(wxEVT_CHOICE, [this, n](wxCommandEvent&) { OnSelChangeOperandKind(n); });
        }
        // Only a CValidEdit gets a mask and a handler here. Gain entries take two digits on each
        // side of the point, the other entries five digits.
        if (auto* pConstant = dynamic_cast<CValidEdit*>(FindWindow(ids.nConstant))) {
            pConstant->SetMask(ids.entry == ConstantEntry::Gain ? "##.##" : "#####");
            pConstant->Bind(wxEVT_TEXT, [this, n](wxCommandEvent&) { OnChangeOperandConstant(n); });
        }
        if (wxTextCtrl* pNumber = Edit(ids.nNumber))
            pNumber->Bind(wxEVT_TEXT, [this, n](wxCommandEvent&) { OnChangeOperandNumber(n); });
    }
    for (size_t i = 0; i < m_controls.contacts.size(); ++i) {
        const ContactIds& ids = m_controls.contacts[i];
        const int n = int(i);
        FillContactList(Choice(ids.nList));
        // Bound on the page by id, not on the control: command events travel up to the parent, so
        // the handler is reached from there.
        Bind(
            wxEVT_CHOICE, [this, n](wxCommandEvent&) { OnSelChangeContact(n); }, ids.nList);
        Bind(
            wxEVT_TEXT, [this, n](wxCommandEvent&) { OnChangeContactNumber(n); }, ids.nNumber);
    }
    if (m_controls.nModeList)
        Bind(
            wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeMode(); }, m_controls.nModeList);
    if (m_controls.nOutList) {
        Bind(
            wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeOutput(); }, m_controls.nOutList);
        Bind(
            wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeOutputNumber(); }, m_controls.nOutNumber);
    }
}

void COperandPageDlg::SelectItem(wxChoice* pList, int nItem) {
    if (pList)
        pList->SetSelection(nItem >= 0 && unsigned(nItem) < pList->GetCount() ? nItem : wxNOT_FOUND);
}

// ChangeValue replaces an edit's text without sending wxEVT_TEXT, which SetValue would send. A
// window that is not a text control gets the text as its label.
void COperandPageDlg::SetText(int nId, const wxString& strText) {
    if (wxTextCtrl* pEdit = Edit(nId))
        pEdit->ChangeValue(strText);
    else if (wxWindow* pText = nId ? FindWindow(nId) : nullptr)
        pText->SetLabel(strText);
}

void COperandPageDlg::EnableControl(int nId, bool bEnable) {
    if (wxWindow* pControl = nId ? FindWindow(nId) : nullptr)
        pControl->Enable(bEnable);
}

void COperandPageDlg::ShowOperands(std::span<const OperandView> views, bool bHideUnused) {
    // Stops at the shorter of the two lists, so a page may pass fewer views than it has operands.
    for (size_t j = 0; j < m_controls.operands.size() && j < views.size(); ++j) {
        const OperandIds& ids = m_controls.operands[j];
        const OperandView& view = views[j];
        SelectItem(Choice(ids.nKind), view.nKindItem);
        SetText(ids.nConstant, view.strConstant);
        SetText(ids.nNumber, view.strNumber);
        // The text shown becomes the one to return to, so a refused entry after a load brings back
        // this block's text and not that of the block shown before.
        m_strNumbers[j] = view.strNumber;
        m_strConstants[j] = view.strConstant;
        // Bytes of a kind the list cannot show are kept as they are: no field edits them.
        const bool bKnown = view.nKindItem >= 0;
        for (const auto& [nId, bUsed] :
             {std::pair{ids.nConstant, view.bConstant}, std::pair{ids.nNumber, !view.bConstant}}) {
            wxWindow* pControl = FindWindow(nId);
            if (!pControl)
                continue;
            // For a reference without bHideUnused the number edit is enabled and the constant edit
            // disabled. With bHideUnused both are enabled, but the constant edit is hidden below.
            // A kind item of -1 disables both in either case.
            pControl->Enable(bKnown && (bUsed || bHideUnused));
            if (bHideUnused)
                pControl->Show(bUsed);
        }
    }
}

void COperandPageDlg::ShowModeInputsAndOutput(std::span<const uint8_t> record) {
    if (m_controls.nModeList) {
        SelectItem(Choice(m_controls.nModeList), AnalogModeItem(record));
        // Byte 1 is read only when the record has it, and only its low four bits are the mode:
        // 0x23 gives mode 3. A text id of 0 leaves the description empty.
        const unsigned nText = record.size() > 1 ? AnalogModeTextId(record[1] & 0x0F) : 0;
        ShowDescription(m_controls.nModeText, nText ? LoadResString(nText) : wxString());
    }
    for (size_t i = 0; i < m_controls.contacts.size(); ++i) {
        const ContactIds& ids = m_controls.contacts[i];
        const ContactInputView input = ShowContactInput(record, ids.nOffset, IsLimit200());
        SelectItem(Choice(ids.nList), input.nItem);
        EnableControl(ids.nNumber, input.bNumberUsable);
        SetText(ids.nNumber, input.strNumber);
        // Kept per contact, as CheckContactNumber needs each edit's own earlier text.
        m_strContactNumbers[i] = input.strNumber;
    }
    if (m_controls.nOutList) {
        const MarkerOutputView output = ShowMarkerOutput(record, m_controls.nOutOffset);
        SelectItem(Choice(m_controls.nOutList), output.nItem);
        EnableControl(m_controls.nOutNumber, output.bNumberUsable);
        SetText(m_controls.nOutNumber, output.strNumber);
        m_strOutNumber = output.strNumber;
    }
}

std::vector<int> COperandPageDlg::ControlIds() const {
    std::vector<int> ids;
    for (const OperandIds& operand : m_controls.operands)
        ids.insert(ids.end(), {operand.nKind, operand.nConstant, operand.nNumber});
    for (const ContactIds& contact : m_controls.contacts)
        ids.insert(ids.end(), {contact.nList, contact.nNumber});
    // These three are optional and 0 when unused, so zeros are dropped here.
    for (int nId : {m_controls.nModeList, m_controls.nOutList, m_controls.nOutNumber})
        if (nId)
            ids.push_back(nId);
    return ids;
}

// Call this last in a load: ShowOperands and ShowModeInputsAndOutput set the enabled state from
// the record alone and would undo it.
void COperandPageDlg::DisableAllWhileRunning(std::initializer_list<int> extra) {
    if (!IsViewRunning())
        return;
    DisableWhileRunning(extra);
    for (int nId : ControlIds())
        EnableControl(nId, false);
}

void COperandPageDlg::OnSelChangeOperandKind(int j) {
    const wxChoice* pList = j >= 0 && size_t(j) < m_controls.operands.size()
                                ? Choice(m_controls.operands[size_t(j)].nKind)
                                : nullptr;
    if (!pList || pList->GetSelection() == wxNOT_FOUND)
        return;
    // The load happens only when ChooseOperandKind returns true; otherwise the page stays as it
    // is. Loading swaps the usable edit and refreshes the remembered texts.
    if (ChooseOperandKind(Operand(j), pList->GetSelection(), m_controls.nFreshConstant))
        LoadBlock(m_nIndex);
}

void COperandPageDlg::OnChangeOperandConstant(int j) {
    if (m_bLoading || j < 0 || size_t(j) >= m_controls.operands.size())
        return;
    const OperandIds& ids = m_controls.operands[size_t(j)];
    const std::span<uint8_t> operand = Operand(j);
    wxTextCtrl* pEdit = Edit(ids.nConstant);
    // A reference's constant edit only shows a placeholder or a live value.
    if (!pEdit || OperandKindItem(operand) != OPERAND_ITEM_CONSTANT)
        return;
    const wxString strText = GetWndText(pEdit);
    wxString strBack;
    switch (ids.entry) {
        case ConstantEntry::Signed:
            // With a range ending at 100, typing 100 stores it; one more 0 makes 1000, which is
            // refused, and the stored 100 comes back.
            if (!StoreOperandConstant(operand, GetWndLong(pEdit), RangeOf(j)))
                strBack = OperandConstantText(operand);
            break;
        case ConstantEntry::Positive:
            // The accepted text is remembered as typed, so a refused entry restores the user's own
            // text and not one formed from the stored number.
            if (StorePositiveConstant(operand, strText.ToStdString()))
                m_strConstants[size_t(j)] = strText;
            else
                strBack = m_strConstants[size_t(j)];
            break;
        case ConstantEntry::Gain: {
            long nFrom = 0, nTo = 0;
            pEdit->GetSelection(&nFrom, &nTo);
            // The caret position is passed only when nothing is selected; a selection is reported
            // as -1.
            const GainEntry gain = EnterGain(operand, strText.ToStdString(), nFrom == nTo ? int(nFrom) : -1);
            if (gain.bRewrite)
                strBack = gain.strText;
            break;
        }
    }
    // An empty strBack means the typed text stands, and the caret is left where the user has it.
    if (strBack.empty())
        return;
    // Rewriting the edit can send another change notice; the flag makes that nested call return at
    // once.
    m_bLoading = true;
    SetWndText(pEdit, strBack);
    pEdit->SetInsertionPointEnd();
    m_bLoading = false;
}

// Expects a checked j. The flag covers TakeHexResult because it may rewrite the edit, and the
// remembered text is passed along for that. The kind selected in the list is part of the check.
int COperandPageDlg::CheckOperandNumber(int j) {
    const OperandIds& ids = m_controls.operands[size_t(j)];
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
    if (m_bLoading || j < 0 || size_t(j) >= m_controls.operands.size())
        return;
    // 0 means refused or not checkable, so the record keeps its last accepted number.
    if (const int nNumber = CheckOperandNumber(j))
        StoreOperandNumber(Operand(j), nNumber);
}

void COperandPageDlg::OnSelChangeMode() {
    wxChoice* pList = Choice(m_controls.nModeList);
    if (!pList || pList->GetSelection() == wxNOT_FOUND || Record(m_nIndex).empty())
        return;
    SetAnalogMode(Record(m_nIndex), pList->GetSelection());
    LoadBlock(m_nIndex);
    pList->SetFocus();
}

void COperandPageDlg::OnSelChangeContact(int i) {
    wxChoice* pList = i >= 0 && size_t(i) < m_controls.contacts.size()
                          ? Choice(m_controls.contacts[size_t(i)].nList)
                          : nullptr;
    if (!pList || pList->GetSelection() == wxNOT_FOUND)
        return;
    // The 200-line limit goes to this call and to FillContactList alike, since the item number has
    // meaning only against the list built for that relay.
    if (ChooseContactInput(Record(m_nIndex), m_controls.contacts[size_t(i)].nOffset, pList->GetSelection(),
                           IsLimit200()))
        LoadBlock(m_nIndex);
    // The focus returns to the list whether or not the block was loaded again.
    pList->SetFocus();
}

void COperandPageDlg::OnChangeContactNumber(int i) {
    const std::span<uint8_t> record = Record(m_nIndex);
    if (m_bLoading || record.empty() || i < 0 || size_t(i) >= m_controls.contacts.size())
        return;
    const ContactIds& ids = m_controls.contacts[size_t(i)];
    // The letter comes from the record, not from the list, so the number is checked against the
    // contact that will receive it.
    const int nNumber = CheckContactNumber(Edit(ids.nNumber), m_strContactNumbers[size_t(i)],
                                           ContactInputLetter(record, ids.nOffset));
    if (nNumber)
        StoreContactInputNumber(record, ids.nOffset, nNumber);
}

void COperandPageDlg::OnSelChangeOutput() {
    const wxChoice* pList = Choice(m_controls.nOutList);
    if (pList && pList->GetSelection() != wxNOT_FOUND &&
        ChooseMarkerOutput(Record(m_nIndex), m_controls.nOutOffset, pList->GetSelection()))
        LoadBlock(m_nIndex);
}

void COperandPageDlg::OnChangeOutputNumber() {
    const std::span<uint8_t> record = Record(m_nIndex);
    if (m_bLoading || record.empty())
        return;
    // Same path as a contact number, with the output's own letter and remembered text.
    const int nNumber = CheckContactNumber(Edit(m_controls.nOutNumber), m_strOutNumber,
                                           MarkerOutputLetter(record, m_controls.nOutOffset));
    if (nNumber)
        StoreMarkerOutputNumber(record, m_controls.nOutOffset, nNumber);
}

// Shared by the contact inputs and the output. strPrevious is a reference to the text remembered
// for this one edit, so each edit falls back to its own. The letter is turned into an element
// kind, by which the number is checked.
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
    // The first item comes from the dialog resource and is kept as the entry for no contact; an
    // empty list has none to keep and is left alone. Letters follow from item 1, so a list of n
    // letters ends with n + 1 items, and filling it twice gives the same result.
    const wxString strNone = pList->GetString(0);
    pList->Clear();
    pList->Append(strNone);
    for (char c : IsLimit200() ? g_strContactLetters : CONTACT_LETTERS_ALL)
        pList->Append(wxString(c));
}
