// Comments, data registers and text screens: the comment editor.
#include "tables/cell_text_edit.h"

#include <wx/dcclient.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "model/comment_table_model.h"
#include "tables/cell_grid.h"

namespace {

constexpr int EDITOR_TEXT_MARGIN = 5;

}  // namespace

void CCellTextEdit::Create(wxWindow* pParent, wxWindowID nId, wxEvtHandler* pEvtHandler) {
    wxGridCellTextEditor::Create(pParent, nId, pEvtHandler);
    // Bound before the check, so it sees only the characters the check lets through.
    Text()->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
        m_bTyping = true;
        event.Skip();
    });
    // The limit counts what the text would hold: a character typed over a selection replaces it.
    CCellGrid::BindEditorText(Text(), [](const wxString& strText, long nFrom, long nTo, wxChar) {
        return long(strText.length()) - (nTo - nFrom) + 1 <= COMMENT_TYPED_MAX;
    });
    Text()->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        if (m_bTyping) {
            m_bTyping = false;
            WidenToText();
        }
    });
}

void CCellTextEdit::BeginEdit(int nRow, int nCol, wxGrid* pGrid) {
    m_bTyping = false;
    wxGridCellTextEditor::BeginEdit(nRow, nCol, pGrid);
}

void CCellTextEdit::WidenToText() {
    wxTextCtrl* pText = Text();
    const wxWindow* pGridWindow = pText->GetParent();
    const wxWindow* pGrid = pGridWindow ? pGridWindow->GetParent() : nullptr;
    if (!pGrid)
        return;
    wxClientDC dc(pText);
    dc.SetFont(pGrid->GetFont());
    const int nWanted = dc.GetTextExtent(pText->GetValue()).x + EDITOR_TEXT_MARGIN;
    if (pText->GetClientSize().x >= nWanted)
        return;
    const wxRect rc = pText->GetRect();
    const int nRight = std::min(rc.x + nWanted, pGridWindow->GetClientSize().x);
    if (nRight > rc.GetRight() + 1)
        pText->SetSize(rc.x, rc.y, nRight - rc.x, rc.height);
}
