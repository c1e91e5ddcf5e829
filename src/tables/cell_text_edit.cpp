// Comments, data registers and text screens: the comment editor.
#include "tables/cell_text_edit.h"

#include <wx/textctrl.h>

#include "model/comment_table_model.h"
#include "tables/cell_grid.h"

void CCellTextEdit::Create(wxWindow* pParent, wxWindowID nId, wxEvtHandler* pEvtHandler) {
    wxGridCellTextEditor::Create(pParent, nId, pEvtHandler);
    // The limit counts what the text would hold: a character typed over a selection replaces it.
    CCellGrid::BindEditorText(Text(), [](const wxString& strText, long nFrom, long nTo, wxChar) {
        return long(strText.length()) - (nTo - nFrom) + 1 <= COMMENT_TYPED_MAX;
    });
}
