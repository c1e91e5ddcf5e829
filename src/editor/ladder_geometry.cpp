// Ladder editor: the page geometry of the ladder diagram (rows, cells, link positions, hit tests),
// shared by painting, the mouse and keyboard code and printing.
#include "editor/ladder_geometry.h"

#include <algorithm>

#include "core/program_store.h"

namespace {

constexpr int ClampRows(int nRows) {
    return std::clamp(nRows, 0, PROG_MAX_ROWS);
}

}  // namespace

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

int LadderLinesAbove(LadderRowFlags rowFlags, int nRow) {
    if (nRow <= 0)
        return 0;
    const size_t nScan = std::min(size_t(nRow), rowFlags.size());
    const auto nComments =
        std::count(rowFlags.begin(), rowFlags.begin() + ptrdiff_t(nScan), LADDER_COMMENT_FLAG);
    return nRow - int(nComments);
}

int LadderLineOfRow(LadderRowFlags rowFlags, int nRow) {
    if (nRow < 0 || LadderIsCommentRow(rowFlags, nRow))
        return -1;
    return LadderLinesAbove(rowFlags, nRow);
}

int LadderLinkTopY(LadderRowFlags rowFlags, int nRow) {
    int nUpper = nRow;
    while (nUpper > 0 && LadderIsCommentRow(rowFlags, nUpper - 1))
        --nUpper;
    // One pixel below the wire of the row above nUpper.
    return nUpper == 0 ? LADDER_TOP : LadderWireY(nUpper - 1) + 1;
}

LadderHit LadderHitTest(wxPoint ptLogical, int x0, LadderRowFlags rowFlags, int nRows) {
    LadderHit hit{LadderGridColumn(ptLogical.x, x0 + LADDER_HIT_LEFT), LadderDisplayRow(ptLogical.y), -1,
                  LadderPart::None};
    if (hit.nCol < 0 || hit.nCol >= LADDER_COLUMNS || hit.nRow < 0 || hit.nRow >= ClampRows(nRows))
        return hit;
    if (LadderIsCommentRow(rowFlags, hit.nRow)) {
        hit.part = LadderPart::CommentRow;
        return hit;
    }
    const int nLine = LadderLineOfRow(rowFlags, hit.nRow);
    if (nLine >= PROG_MAX_LINES)
        return hit;
    hit.nLine = nLine;
    hit.part = hit.nCol == LADDER_COIL_COL ? LadderPart::Coil
               : hit.nCol % 2 == 0         ? LadderPart::Contact
                                           : LadderPart::Link;
    return hit;
}
