// Ladder editor: the cursor of the ladder view and scrolling to a program line.
// The keyboard and mouse handling joins this file with the ladder editor.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::ScrollToLine(int nLine) {
    if (nLine < 0 || nLine >= g_nLineLimit)
        return;
    std::fill(std::begin(m_cellMark), std::end(m_cellMark), 0);
    int nRow = 0;
    for (int nLines = -1; nRow < PROG_MAX_ROWS; ++nRow)
        if (m_rowFlags[nRow] != 1 && ++nLines == nLine)
            break;
    if (nRow < PROG_MAX_ROWS)
        m_cellMark[nRow] = 1;
}
