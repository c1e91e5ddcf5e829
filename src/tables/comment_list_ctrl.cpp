// Comments, data registers and text screens: the element comment grid.
#include "tables/comment_list_ctrl.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "editor/ladder_paint_kit.h"
#include "tables/cell_text_edit.h"

namespace {

// The painted area of a comment cell lies 2 pixels in from its left edge and ends 1 pixel above its
// bottom; the text starts 5 pixels right of that area, 1 pixel in from the cell's top and bottom.
constexpr int COMMENT_AREA_LEFT_INSET = 2;
constexpr int COMMENT_AREA_BOTTOM_INSET = 1;
constexpr int COMMENT_TEXT_INDENT = 5;
constexpr int COMMENT_TEXT_VERTICAL_INSET = 1;

}  // namespace

bool CCommentListCtrl::Create(wxWindow* pParent, wxWindowID nId) {
    if (!CCellGrid::Create(pParent, nId, COL_COUNT))
        return false;
    wxFontInfo info(wxSize(0, 15));
    info.Family(wxFONTFAMILY_TELETYPE).Light();
    if (!PaintFixedFace().empty())
        info.FaceName(PaintFixedFace());
    m_font = wxFont(info);
    wxGridCellAttr* pComment = new wxGridCellAttr;
    pComment->SetEditor(new CCellTextEdit);
    pComment->SetFont(m_font);
    SetColAttr(COL_COMMENT, pComment);
    for (int nCol : {COL_NAME, COL_USED, COL_LIVE}) {
        wxGridCellAttr* pFixed = new wxGridCellAttr;
        pFixed->SetReadOnly();
        SetColAttr(nCol, pFixed);
    }
    SetColumnShares({1, 2, 1, 1});
    // A comment longer than its column is drawn whole and its editor widens to it, so the user may
    // make the column wider or narrower, down to hiding it.
    LetColumnsBeResized();
    GetGridWindow()->Bind(wxEVT_PAINT, &CCommentListCtrl::OnGridPaint, this);
    return true;
}

wxRect CCommentListCtrl::CommentCell(int nRow) const {
    wxRect rc = CellToRect(nRow, COL_COMMENT);
    const int nClientRight = CalcUnscrolledPosition(wxPoint(GetGridWindow()->GetClientSize().x, 0)).x;
    rc.SetRight(std::min(rc.GetRight(), nClientRight - 1));
    return rc;
}

wxRect CCommentListCtrl::CommentTextBox(int nRow) const {
    const wxRect rcCell = CommentCell(nRow);
    const int nChars = int(GetCellValue(nRow, COL_COMMENT).length());
    return wxRect(rcCell.x + COMMENT_AREA_LEFT_INSET + COMMENT_TEXT_INDENT,
                  rcCell.y + COMMENT_TEXT_VERTICAL_INSET, COMMENT_CHAR_WIDTH * nChars,
                  rcCell.height - 2 * COMMENT_TEXT_VERTICAL_INSET);
}

void CCommentListCtrl::OnGridPaint(wxPaintEvent&) {
    wxPaintDC dc(GetGridWindow());
    PaintGridWindow(dc, GetGridWindow()->GetUpdateRegion());
}

// The grid's own painting, as its window paints itself, and the comments drawn over it.
void CCommentListCtrl::PaintGridWindow(wxDC& dc, const wxRegion& region) {
    wxGridWindow* pGridWindow = CellToGridWindow(0, 0);
    PrepareDCFor(dc, pGridWindow);
    const wxGridCellCoordsArray cells = CalcCellsExposed(region, pGridWindow);
    DrawGridCellArea(dc, cells);
    DrawGridSpace(dc, pGridWindow);
    DrawAllGridWindowLines(dc, region, pGridWindow);
    DrawHighlight(dc, cells);
    PaintComments(dc);
}

void CCommentListCtrl::PaintComments(wxDC& dc) {
    const wxPoint ptTop = CalcUnscrolledPosition(wxPoint(0, 0));
    const int nBottom = ptTop.y + GetGridWindow()->GetClientSize().y;
    dc.SetFont(m_font);
    const PaintFontInfo font{m_font, std::max(dc.GetTextExtent("M").x, 1), COMMENT_CHAR_WIDTH};
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (int nRow = std::max(YToRow(ptTop.y), 0); nRow < GetNumberRows(); ++nRow) {
        const wxRect rcCell = CommentCell(nRow);
        if (rcCell.y >= nBottom)
            break;
        wxRect rcArea = rcCell;
        rcArea.x += COMMENT_AREA_LEFT_INSET;
        rcArea.width -= COMMENT_AREA_LEFT_INSET;
        rcArea.height -= COMMENT_AREA_BOTTOM_INSET;
        if (rcArea.width <= 0 || rcArea.height <= 0)
            continue;
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(rcArea);
        const wxRect rcText = CommentTextBox(nRow);
        dc.SetTextForeground(GetCellTextColour(nRow, COL_COMMENT));
        DrawFixedText(dc, GetCellValue(nRow, COL_COMMENT), rcText.x,
                      rcText.y + (rcText.height - dc.GetCharHeight()) / 2, font);
    }
}
