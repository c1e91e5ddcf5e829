// Ladder editor: the replace-operand window: checking both texts, finding, asking and replacing.
#include "editor/find_operand_dlg.h"

#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "core/message_dlg.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "core/text_msg_dlg.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

constexpr int OPERAND_CHARS = 4;
// The index of a button here is the value of m_nDirection, which is later cast to FindDirection,
// so this order must stay that of the enumeration.
constexpr int DIRECTION_RADIOS[] = {res::IDC_REPLACE_UP, res::IDC_REPLACE_DOWN, res::IDC_REPLACE_DOWN_WRAP};

wxString Text(const std::string& str) {
    return wxString::FromUTF8(str);
}

// The cell of a found position: the coil's letter lies at byte 13 of its line, contact k's at byte 4k.
int CellOfPos(int nPos) {
    // The remainder drops the line number and leaves the byte within the line. The coil has to be
    // tested first: byte 13 divided by 4 would give 3, which is a contact. Byte 8 gives contact 2.
    const int nByte = nPos % PROG_LINE_BYTES;
    return nByte == LINE_COIL_LETTER ? LINE_COIL_CELL : nByte / 4;
}

}  // namespace

bool CFindOperandDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_REPLACE_OPERAND)))
        return false;
    for (wxTextCtrl* pEdit : {SearchEdit(), ReplacementEdit()})
        if (pEdit)
            pEdit->SetMaxLength(OPERAND_CHARS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReplaceAll(); }, res::IDC_REPLACE_ALL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The view owns the window and only ever hides it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            OnCancel();
        else
            event.Skip();
    });
    // OnInitDialog returns true in every case, so once the template has loaded, Create succeeds.
    return OnInitDialog();
}

// View and document are set together, because NormalizeOperand takes the model from the document
// when there is one.
void CFindOperandDlg::SetView(CRH5LADDERView* pView) {
    m_pView = pView;
    m_pDoc = pView ? pView->GetProgramDoc() : nullptr;
}

bool CFindOperandDlg::OnInitDialog() {
    // The document is fetched again from the current view, so one that changed since SetView is
    // picked up.
    m_pDoc = m_pView ? m_pView->GetProgramDoc() : nullptr;
    TransferDataToWindow();
    if (wxTextCtrl* pEdit = SearchEdit())
        pEdit->SetFocus();
    return true;
}

wxTextCtrl* CFindOperandDlg::SearchEdit() const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_REPLACE_SEARCH));
}

wxTextCtrl* CFindOperandDlg::ReplacementEdit() const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_REPLACE_WITH));
}

bool CFindOperandDlg::TransferDataToWindow() {
    if (wxTextCtrl* pEdit = SearchEdit())
        pEdit->ChangeValue(m_strSearch);
    if (wxTextCtrl* pEdit = ReplacementEdit())
        pEdit->ChangeValue(m_strReplacement);
    // Exactly one button matches while m_nDirection is 0 to 2.
    for (int i = 0; i < 3; ++i)
        if (auto* pRadio = dynamic_cast<wxRadioButton*>(FindWindow(DIRECTION_RADIOS[i])))
            pRadio->SetValue(m_nDirection == i);
    return true;
}

bool CFindOperandDlg::TransferDataFromWindow() {
    if (const wxTextCtrl* pEdit = SearchEdit())
        m_strSearch = pEdit->GetValue();
    if (const wxTextCtrl* pEdit = ReplacementEdit())
        m_strReplacement = pEdit->GetValue();
    // If no button is on, m_nDirection keeps its former value.
    for (int i = 0; i < 3; ++i)
        if (const auto* pRadio = dynamic_cast<wxRadioButton*>(FindWindow(DIRECTION_RADIOS[i])))
            if (pRadio->GetValue())
                m_nDirection = i;
    return true;
}

int CFindOperandDlg::NormalizeOperand(std::string& strText) const {
    // Without a document (a view on its own) the program's header names the model.
    const int nModelCode = m_pDoc ? m_pDoc->m_nModelCode : m_pView ? m_pView->m_byModelCode : 0;
    // The leading :: is needed to reach the free function, since the member of the same name hides
    // it. With neither document nor view, the model code passed is 0.
    return ::NormalizeOperand(strText, nModelCode, m_pView && m_pView->m_bLimit200 != 0);
}

bool CFindOperandDlg::IsHexDigit(char c) {
    return IsOperandHexDigit(c);
}

// The operand must already be normalised, as CheckOperand leaves it. A failed search changes
// neither the cursor nor m_nFoundPos.
bool CFindOperandDlg::FindNext(const std::string& strOperand) {
    if (!m_pView)
        return false;
    std::optional<LadderCursor> cursor;
    int nCol = 0, nRow = 0;
    if (m_pView->FindCursorCell(nCol, nRow))
        cursor = LadderCursor{nCol, nRow};
    // The clamp keeps the cast within the three directions, even if the public member was set to
    // something else.
    const auto direction = FindDirection(std::clamp(m_nDirection, 0, 2));
    const std::optional<LadderCellRef> hit =
        FindLadderCell(*m_pView, cursor, direction, OperandMatcher(*m_pView, strOperand));
    if (!hit)
        return false;
    // The hit names a display row, while the byte position counts program lines only, so comment
    // rows are taken out first.
    const int nLine = LadderLineOfRow(LadderRowFlags(m_pView->m_rowFlags), hit->nRow);
    // Coil and contacts have different layouts within a line, so each has its own index function.
    // CellOfPos and the division by PROG_LINE_BYTES in OnOK turn the index back into cell and
    // line.
    m_nFoundPos =
        hit->nCell == LINE_COIL_CELL ? LadderCoilLetterIndex(nLine) : LadderCellIndex(nLine, hit->nCell);
    m_pView->ShowFoundCell(*hit);
    return true;
}

// The normalised text is written to strOperand even when it is refused, and the message below uses
// it to name the kind. The message also repeats the text as it was typed.
bool CFindOperandDlg::CheckOperand(const wxString& strTyped, std::string& strOperand) {
    strOperand = std::string(strTyped.utf8_str());
    const int nResult = NormalizeOperand(strOperand);
    if (nResult == OPERAND_VALID)
        return true;
    CMessageDlg message;
    message.m_strText =
        LoadResString(res::IDS_OPERAND_BEFORE) + strTyped + LoadResString(res::IDS_OPERAND_AFTER);
    // The kind is named by its letters: the digits are the last two characters of the normalised text.
    if (nResult == OPERAND_NOT_ON_MODEL)
        message.m_strText += "\n" + wxString::Format(LoadResString(res::IDS_OPERAND_NOT_ON_MODEL),
                                                     Text(strOperand.substr(0, strOperand.size() - 2)));
    message.m_strCaption = LoadResString(res::IDS_OPERAND_BEFORE) + LoadResString(res::IDS_OPERAND_CAPTION) +
                           LoadResString(res::IDS_OPERAND_AFTER);
    message.DoModal(this);
    return false;
}

bool CFindOperandDlg::PrepareTexts(std::string& strSearch, std::string& strReplacement) {
    // The second check is skipped when the first fails, so two bad texts bring up one message,
    // about the search text.
    return CheckOperand(m_strSearch, strSearch) && CheckOperand(m_strReplacement, strReplacement);
}

void CFindOperandDlg::ShowNotFound() {
    // Up and Down search from the cursor one way and leave out the cursor's own cell, so the message
    // names the range searched: an occurrence under the cursor or on the other side is not denied.
    unsigned nAfter = res::IDS_NOT_FOUND_AFTER;
    if (m_nDirection == int(FindDirection::Down))
        nAfter = res::IDS_NOT_FOUND_BELOW;
    else if (m_nDirection == int(FindDirection::Up))
        nAfter = res::IDS_NOT_FOUND_ABOVE;
    CMessageDlg message;
    message.m_strText = LoadResString(res::IDS_NOT_FOUND_BEFORE) + m_strSearch + LoadResString(nAfter);
    message.m_strCaption = LoadResString(res::IDS_FIND_CAPTION);
    message.DoModal(this);
}

// The answer is returned for OnReplaceAll, which needs it to decide what comes next; OnOK ignores
// it because it handles a single cell.
int CFindOperandDlg::ShowRefusal(ReplaceOutcome outcome, const std::string& strSearch,
                                 const std::string& strReplacement) {
    CTextMsgDlg message;
    message.m_strText =
        wxString::Format(LoadResString(res::IDS_REPLACE_REFUSED), Text(strSearch), Text(strReplacement));
    // Just these two outcomes add the second line, which names the replacement as an output used
    // twice.
    if (outcome == ReplaceOutcome::BlockDriven || outcome == ReplaceOutcome::TwoLetterBlockDriven)
        message.m_strText +=
            "\n" + wxString::Format(LoadResString(res::IDS_OUTPUT_USED_TWICE), Text(strReplacement));
    return message.DoModal(this);
}

void CFindOperandDlg::OnOK() {
    TransferDataFromWindow();
    std::string strSearch, strReplacement;
    if (!m_pView || !PrepareTexts(strSearch, strReplacement))
        return;
    // The search runs before the question, so the cell in question is already shown and under the
    // cursor when the user is asked.
    if (!FindNext(strSearch)) {
        ShowNotFound();
        return;
    }
    CTextMsgDlg ask;
    ask.m_strText =
        wxString::Format(LoadResString(res::IDS_REPLACE_ASK), Text(strSearch), Text(strReplacement));
    // Anything but OK leaves the found cell marked, so the next press goes on from it.
    if (ask.DoModal(this) != res::IDC_MSG_OK)
        return;
    // The quotient is the program line and CellOfPos gives the cell, both from the position
    // FindNext has just stored.
    const ReplaceOutcome outcome =
        ReplaceOperandAt(*m_pView, m_nFoundPos / PROG_LINE_BYTES, CellOfPos(m_nFoundPos), strReplacement);
    // After a refusal OnOperandsReplaced is not called, and m_nFoundPos still names the refused
    // cell.
    if (outcome != ReplaceOutcome::Replaced) {
        ShowRefusal(outcome, strSearch, strReplacement);
        return;
    }
    // The position is dropped because the cell there now holds the replacement.
    m_nFoundPos = -1;
    m_pView->OnOperandsReplaced();
}

void CFindOperandDlg::OnReplaceAll() {
    TransferDataFromWindow();
    std::string strSearch, strReplacement;
    if (!m_pView || !PrepareTexts(strSearch, strReplacement))
        return;
    std::optional<LadderCursor> cursor;
    int nCol = 0, nRow = 0;
    if (m_pView->FindCursorCell(nCol, nRow))
        cursor = LadderCursor{nCol, nRow};
    // The view is passed for editing along with two callbacks that run during the replacement: the
    // first asks once at the first occurrence, the second reports a refused cell. Both hold the
    // local texts by reference, which works because the call ends before this method does.
    const ReplaceAllResult result = ReplaceAllOperands(
        *m_pView, cursor, strSearch, strReplacement, FindDirection(std::clamp(m_nDirection, 0, 2)),
        [&](LadderCellRef first) {
            m_pView->ShowFoundCell(first);
            CTextMsgDlg ask;
            ask.m_strText =
                wxString::Format(LoadResString(res::IDS_REPLACE_ASK), Text(strSearch), Text(strReplacement));
            // Closing the question in any way other than OK counts as a no.
            return ask.DoModal(this) == res::IDC_MSG_OK;
        },
        [&](ReplaceOutcome outcome, LadderCellRef cell) {
            // The cells replaced so far show before the question about this one.
            m_pView->ShowFoundCell(cell);
            if (m_pView->m_pCanvas)
                m_pView->m_pCanvas->Refresh();
            // The result tells the replacement whether the user pressed OK on the refusal.
            return ShowRefusal(outcome, strSearch, strReplacement) == res::IDC_MSG_OK;
        });
    // Found and replaced are separate results: if the user declines the first question, the
    // operand was found, so no message denies it.
    if (!result.bFound) {
        ShowNotFound();
        return;
    }
    if (result.lastCell)
        m_pView->ShowFoundCell(*result.lastCell);
    m_nFoundPos = -1;
    // With nothing replaced, the follow-up of an edit is left out. Otherwise it runs once for the
    // whole batch, not once for each cell.
    if (result.nReplaced > 0)
        m_pView->OnOperandsReplaced();
}

void CFindOperandDlg::OnCancel() {
    Hide();
}
