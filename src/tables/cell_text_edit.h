// Comments, data registers and text screens: the in-place editor of an element comment. At most
// COMMENT_TYPED_MAX characters can be typed; a longer comment already stored is shown and kept whole.
// As a comment is typed the editor widens to hold the whole text, up to the grid's right edge.
#pragma once

#include <wx/grid.h>

class CCellTextEdit : public wxGridCellTextEditor {
public:
    CCellTextEdit() = default;

    void Create(wxWindow* pParent, wxWindowID nId, wxEvtHandler* pEvtHandler) override;
    void BeginEdit(int nRow, int nCol, wxGrid* pGrid) override;
    wxGridCellEditor* Clone() const override { return new CCellTextEdit; }

private:
    // The width of the whole text, measured in the grid's own font, plus 5 pixels: the editor's
    // width when it is narrower; same left edge, top and height, its right edge inside the grid.
    void WidenToText();

    // A character the editor took is on its way into the text.
    bool m_bTyping = false;
};
