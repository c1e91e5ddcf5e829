// Comments, data registers and text screens: the grid of the element comment table. Only the comment
// column is edited; an edit changes the cell, and the table stores the cells into the comment store on a
// kind change and on Apply. The comments are drawn over the grid's own painting at a fixed 10 pixels
// per character, so a comment longer than its column is still shown whole.
#pragma once

#include <wx/font.h>

#include "tables/cell_grid.h"

class CCommentListCtrl : public CCellGrid {
public:
    // The columns: element name, comment, used mark, live state.
    enum Column { COL_NAME, COL_COMMENT, COL_USED, COL_LIVE, COL_COUNT };

    CCommentListCtrl() = default;
    bool Create(wxWindow* pParent, wxWindowID nId);

    // The fixed-pitch face the comments are shown and typed in.
    const wxFont& GetCommentFont() const { return m_font; }

    // Where the comment of a row is drawn: the box from 5 pixels right of the cell's painted area,
    // 1 pixel in from its top and bottom, 10 pixels wide per character (logical coordinates).
    static constexpr int COMMENT_CHAR_WIDTH = 10;
    wxRect CommentTextBox(int nRow) const;
    // The picture of the grid's cell window in region (its client coordinates): the grid's own
    // painting, then the comments over it. Its paint handler draws with it.
    void PaintGridWindow(wxDC& dc, const wxRegion& region);

protected:
    bool IsEditableColumn(int nCol) const override { return nCol == COL_COMMENT; }
    bool MovesByPage() const override { return true; }

private:
    void OnGridPaint(wxPaintEvent& event);
    // The cell of the comment column as the editor covers it: cut at the grid's client right edge.
    wxRect CommentCell(int nRow) const;
    void PaintComments(wxDC& dc);

    wxFont m_font;
};
