// Ladder editor: the cursor cell of the ladder view and scrolling a display row into view.
// The cursor is the one m_cellMark entry equal to 1; the keys, the mouse and the editing actions move it.
#include <algorithm>

#include "core/rh5ladder_view.h"
#include "editor/ladder_geometry.h"

namespace {

// Keys act 10 pixels inside a cell, from the mouse's left edge of its column.
constexpr int CURSOR_POINT_INSET = 10;

}  // namespace

bool CRH5LADDERView::FindCursorCell(int& nCol, int& nRow) const {
    const int nRows = RowsInUse();
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < LADDER_COLUMNS; ++c)
            if (m_cellMark[c * PROG_MAX_ROWS + r] == 1) {
                nCol = c;
                nRow = r;
                return true;
            }
    return false;
}

bool CRH5LADDERView::SetCursorCell(int nCol, int nRow) {
    if (nCol < 0 || nCol >= LADDER_COLUMNS || nRow < 0 || nRow >= RowsInUse())
        return false;
    // The cells that lose and gain the mark repaint, with the header that names the cursor's element.
    int nOldCol = 0, nOldRow = 0;
    if (FindCursorCell(nOldCol, nOldRow))
        InvalidateRows(nOldRow, nOldRow + 1);
    std::fill(std::begin(m_cellMark), std::end(m_cellMark), 0);
    m_cellMark[nCol * PROG_MAX_ROWS + nRow] = 1;
    InvalidateRows(nRow, nRow + 1);
    return true;
}

wxPoint CRH5LADDERView::CellPoint(int nCol, int nRow) const {
    return {LadderOriginX(m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH * nCol + CURSOR_POINT_INSET,
            LadderRowTop(nRow) + CURSOR_POINT_INSET};
}

// The view scrolls in whole rows. Row nBottom is the first whose top is at or below the window's
// bottom edge less the top margin, so rows nTop..nBottom - 1 show whole.
void CRH5LADDERView::ScrollToLine(int nRow) {
    if (!m_pCanvas || m_nDisplayMode != 0)
        return;
    const int nTarget = ClampRowTo(nRow, RowsInUse());
    const int y = GetScrollPosition().y;
    const int yBottom = y + m_pCanvas->GetClientSize().y;
    const int nTop = y / LADDER_ROW_HEIGHT;
    const int nBottom = (yBottom - LADDER_TOP) / LADDER_ROW_HEIGHT;
    int yNew = y;
    if (nTarget > nBottom - 1)
        yNew = y + LADDER_ROW_HEIGHT * (nTarget - nBottom + 1);
    else if (nTarget < nTop)
        yNew = y + LADDER_ROW_HEIGHT * (nTarget - nTop);
    else
        return;
    m_pCanvas->Scroll(-1, std::max(yNew, 0) / LADDER_ROW_HEIGHT);
}
