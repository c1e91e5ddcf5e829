// Comments, data registers and text screens: the data-register value editor.
#include "tables/cell_num_edit.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include "model/register_cell_rules.h"
#include "tables/cell_grid.h"
#include "tables/register_list_ctrl.h"

void CCellNumEdit::Create(wxWindow* pParent, wxWindowID nId, wxEvtHandler* pEvtHandler) {
    wxGridCellTextEditor::Create(pParent, nId, pEvtHandler);
    // Bound once per control, yet the check follows the edited row: Accepts reads the list and row
    // that BeginEdit last set.
    CCellGrid::BindEditorText(Text(), [this](const wxString& strText, long nFrom, long nTo, wxChar ch) {
        return Accepts(strText, nFrom, nTo, ch);
    });
    // A paste would bring characters past the checks; the value is typed or nothing.
    Text()->Bind(wxEVT_TEXT_PASTE, [](wxClipboardTextEvent&) { wxBell(); });
}

void CCellNumEdit::BeginEdit(int nRow, int nCol, wxGrid* pGrid) {
    m_pList = dynamic_cast<CRegisterListCtrl*>(pGrid);
    m_nRow = nRow;
    wxGridCellTextEditor::BeginEdit(nRow, nCol, pGrid);
}

void CCellNumEdit::ApplyEdit(int nRow, int, wxGrid* pGrid) {
    CRegisterListCtrl* pList = dynamic_cast<CRegisterListCtrl*>(pGrid);
    if (!pList)
        return;
    const wxString strShown = pList->StoreValueText(nRow, Text()->GetValue());
    // The editor shows what was stored, so 00 reads 01 at once.
    Text()->ChangeValue(strShown);
    // Enter stores the value with the editor still open, so the caret goes to the end for further
    // typing.
    Text()->SetInsertionPointEnd();
}

bool CCellNumEdit::Accepts(const wxString& strText, long nFrom, long nTo, wxChar ch) const {
    const uint8_t* pRecord = m_pList ? m_pList->Record(m_nRow) : nullptr;
    // Beyond ASCII the cast to char below would drop high bits: U+0131 would become 0x31 and pass
    // as the digit 1. With no record there is no kind to check against, so every character is
    // refused.
    if (!pRecord || ch > 0x7F)
        return false;
    return AcceptRegisterChar(RegisterKindOf(pRecord), m_pList->IsSigned(), strText.ToStdString(), nFrom, nTo,
                              char(ch));
}

void CCellNumEdit::StartingKey(wxKeyEvent& event) {
    const wxChar ch = event.GetUnicodeKey();
    // These two keys delete rather than type, so they skip the character check.
    if (ch == WXK_BACK || ch == WXK_DELETE) {
        wxGridCellTextEditor::StartingKey(event);
        return;
    }
    // A key without a character gives WXK_NONE, which is 0 and would slip under the ASCII limit in
    // Accepts, so it is refused here.
    if (ch == WXK_NONE || !Accepts(wxString(), 0, 0, ch)) {
        wxBell();
        return;
    }
    wxGridCellTextEditor::StartingKey(event);
}
