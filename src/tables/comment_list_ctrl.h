// Comments, data registers and text screens: the grid of the element comment table. Only the comment
// column is edited; an edit changes the cell, and the table stores the cells into the comment store on a
// kind change and on Apply.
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

protected:
    bool IsEditableColumn(int nCol) const override { return nCol == COL_COMMENT; }
    bool MovesByPage() const override { return true; }

private:
    wxFont m_font;
};
