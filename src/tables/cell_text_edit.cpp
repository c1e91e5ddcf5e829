// Comments, data registers and text screens: the comment editor.
#include "tables/cell_text_edit.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include "model/comment_table_model.h"
#include "tables/cell_grid.h"

void CCellTextEdit::Create(wxWindow* pParent, wxWindowID nId, wxEvtHandler* pEvtHandler) {
    wxGridCellTextEditor::Create(pParent, nId, pEvtHandler);
    CCellGrid::BindEditorControl(Text());
    Text()->Bind(wxEVT_CHAR, &CCellTextEdit::OnChar, this);
    Text()->Bind(wxEVT_KEY_DOWN, &CCellTextEdit::OnKeyDown, this);
}

void CCellTextEdit::BeginEdit(int nRow, int nCol, wxGrid* pGrid) {
    m_pList = dynamic_cast<CCellGrid*>(pGrid);
    wxGridCellTextEditor::BeginEdit(nRow, nCol, pGrid);
}

void CCellTextEdit::OnChar(wxKeyEvent& event) {
    const wxChar ch = event.GetUnicodeKey();
    if (ch == WXK_TAB)
        return;
    if (ch == WXK_NONE || ch < WXK_SPACE || ch == WXK_DELETE || event.ControlDown()) {
        event.Skip();
        return;
    }
    // The limit counts what the text would hold: a character typed over a selection replaces it.
    long nFrom = 0, nTo = 0;
    Text()->GetSelection(&nFrom, &nTo);
    if (long(Text()->GetValue().length()) - (nTo - nFrom) + 1 > COMMENT_TYPED_MAX) {
        wxBell();
        return;
    }
    event.Skip();
}

void CCellTextEdit::OnKeyDown(wxKeyEvent& event) {
    if (!m_pList || !m_pList->HandleEditorKey(event))
        event.Skip();
}
