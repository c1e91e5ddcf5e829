// Ladder editor: the page geometry of the ladder diagram (rows, cells, link positions, hit tests),
// shared by painting, the mouse and keyboard code and printing.
#include "editor/ladder_geometry.h"

#include <algorithm>

#include "model/program_store.h"

// Converts between page pixels and the rows, columns and program lines of the grid. Painting asks
// for the rows in a band and for rectangles, while input asks what lies under a point. The results
// depend only on the arguments, so callers must pass the current origin, row flags and row count.
LadderRowRange LadderRowsInBand(int yTop, int yBottom, int nRows) {
    const int nCount = ClampRows(nRows);
    if (yBottom <= yTop)
        return {0, 0};
    const int nFirst = std::clamp(LadderDisplayRow(yTop), 0, nCount);
    const int nEnd = std::clamp(LadderDisplayRow(yBottom - 1) + 1, nFirst, nCount);
    return {nFirst, nEnd};
}

wxRect LadderCellRect(int x0, int nCol, int nRow) {
    return wxRect(LadderColumnLeft(x0, nCol), LadderRowTop(nRow), LADDER_MARK_WIDTH, LADDER_ROW_HEIGHT);
}

wxRect LadderRowRect(int x0, int nRow) {
    return wxRect(x0 + LADDER_PAINT_LEFT, LadderRowTop(nRow), LADDER_ROW_RIGHT - LADDER_PAINT_LEFT,
                  LADDER_ROW_HEIGHT);
}

// Steps up over the comment rows directly above. With rows 1 and 2 comments, row 3 ends at nUpper
// 1 and the link starts at 52, just under row 0's wire at 51.
int LadderLinkTopY(LadderRowFlags rowFlags, int nRow) {
    int nUpper = nRow;
    while (nUpper > 0 && LadderIsCommentRow(rowFlags, nUpper - 1))
        --nUpper;
    // One pixel below the wire of the row above nUpper.
    return nUpper == 0 ? LADDER_TOP : LadderWireY(nUpper - 1) + 1;
}

LadderHit LadderHitTest(wxPoint ptLogical, int x0, LadderRowFlags rowFlags, int nRows) {
    LadderHit hit{LadderGridColumn(ptLogical.x, x0 + LADDER_HIT_LEFT), LadderDisplayRow(ptLogical.y), -1,
                  LadderHitKind::None};
    if (hit.nCol < 0 || hit.nCol >= LADDER_COLUMNS || hit.nRow < 0 || hit.nRow >= ClampRows(nRows))
        return hit;
    if (LadderIsCommentRow(rowFlags, hit.nRow)) {
        hit.part = LadderHitKind::CommentRow;
        return hit;
    }
    // Comment rows hold no program line, so they must be dealt with before the row is turned into
    // one.
    const int nLine = LadderLineOfRow(rowFlags, hit.nRow);
    if (nLine >= PROG_MAX_LINES)
        return hit;
    hit.nLine = nLine;
    // The coil is tested first because its column, 6, is even and would otherwise count as a
    // contact.
    hit.part = hit.nCol == LADDER_COIL_COL ? LadderHitKind::Coil
               : hit.nCol % 2 == 0         ? LadderHitKind::Contact
                                           : LadderHitKind::Link;
    return hit;
}
