// Ladder editor: the page geometry of the ladder diagram, shared by painting, the mouse and keyboard
// code and printing. Pure functions of the grid origin x0 and of display rows; nothing here reads the view.
//
// Coordinates are logical page pixels (scroll position included). x0 is the grid origin,
// LadderOriginX(m_rcClient): the client rectangle's left edge plus a third of its width. Display row r
// spans y = 20 + 62 r to 82 + 62 r (exclusive); its wire runs at y = 51 + 62 r. The grid has seven
// columns of 62 pixels: 0, 2, 4 the contact cells 0..2, 1, 3, 5 the link positions 0..2, 6 the coil.
//
// Two left edges are in use and both are kept on purpose: the painted cells start at x0 - 18 (marks,
// symbols), while the mouse's columns start at X0 = x0 - 20, two pixels further left, so a click on
// the left rail still lands in column 0.
#pragma once

#include <wx/gdicmn.h>

#include <cstdint>
#include <span>

#include "core/ladder_canvas.h"
#include "model/program_store.h"

constexpr int LADDER_COLUMNS = 7;
constexpr int LADDER_CONTACT_CELLS = 3;
constexpr int LADDER_CELL_PITCH = 2 * LADDER_COL_WIDTH;  // from one contact cell to the next: 124
constexpr int LADDER_PAINT_LEFT = -18;                   // painted column 0 starts at x0 - 18
constexpr int LADDER_HIT_LEFT = -20;                     // the mouse's column 0 starts at X0 = x0 - 20
constexpr int LADDER_HIT_WIDTH = LADDER_COLUMNS * LADDER_COL_WIDTH;  // 434
constexpr int LADDER_MARK_WIDTH = 60;                                // a painted cell mark is 60 x 62
constexpr int LADDER_LEFT_RAIL = -20;                                // rails, relative to x0
constexpr int LADDER_RIGHT_RAIL = 414;
constexpr int LADDER_ROW_RIGHT = 414;   // a selected row is filled from x0 - 18 to x0 + 414
constexpr int LADDER_WIRE_OFFSET = 31;  // the wire, below the row's top
constexpr int LADDER_COMMENT_FLAG = ROW_COMMENT_FLAG;

// ---- rows --------------------------------------------------------------------------------------

constexpr int LadderRowTop(int nRow) {
    return LADDER_TOP + LADDER_ROW_HEIGHT * nRow;
}
// One past the row's last pixel line: the next row's top.
constexpr int LadderRowBottom(int nRow) {
    return LadderRowTop(nRow + 1);
}
constexpr int LadderWireY(int nRow) {
    return LadderRowTop(nRow) + LADDER_WIRE_OFFSET;
}

// Display rows [nFirst, nEnd) of a page with nRows rows (clamped to 0..800) that meet the logical
// band yTop <= y < yBottom. Empty (nFirst == nEnd) when the band misses every row.
struct LadderRowRange {
    int nFirst;
    int nEnd;
};
LadderRowRange LadderRowsInBand(int yTop, int yBottom, int nRows);

// ---- columns and cells -------------------------------------------------------------------------

constexpr int LadderOriginX(const wxRect& rcClient) {
    return LadderOriginX(rcClient.x, rcClient.width);
}
// Left edge of painted column nCol (0..6).
constexpr int LadderColumnLeft(int x0, int nCol) {
    return x0 + LADDER_PAINT_LEFT + LADDER_COL_WIDTH * nCol;
}
// The painted rectangle of a cell: the editor's mark of column nCol, row nRow (60 x 62 pixels).
wxRect LadderCellRect(int x0, int nCol, int nRow);
// The painted rectangle of a whole display row, as the row selection fills it.
wxRect LadderRowRect(int x0, int nRow);

// Contact cell k (0..2): the wire comes in at LadderContactWireLeft (the left rail's end for k = 0,
// else the link position before it) and leaves at LadderContactWireRight; the two bars of the symbol
// stand at LadderContactBarX(k, 0) and (k, 1), from y = wire - 13 to wire + 13.
constexpr int LadderContactWireRight(int x0, int k) {
    return x0 + 75 + LADDER_CELL_PITCH * k;
}
constexpr int LadderContactWireLeft(int x0, int k) {
    return k == 0 ? x0 + LADDER_PAINT_LEFT : LadderContactWireRight(x0, k - 1);
}
constexpr int LadderContactBarX(int x0, int k, int nBar) {
    return x0 + 7 + 10 * nBar + LADDER_CELL_PITCH * k;
}
constexpr int LADDER_BAR_HALF = 13;

// The x of link position k (0..2): where a vertical link after contact k runs, and where that
// contact's wire ends.
constexpr int LadderLinkX(int x0, int k) {
    return LadderContactWireRight(x0, k);
}

// The coil cell: its wire starts at the last link position and ends two pixels past the right rail;
// the coil's circle sits in a 27 x 27 box whose top-left corner is given here.
constexpr int LadderCoilWireLeft(int x0) {
    return LadderLinkX(x0, 2);
}
constexpr int LadderCoilWireRight(int x0) {
    return x0 + 416;
}
inline wxPoint LadderCoilCircleOrigin(int x0, int nRow) {
    return wxPoint(x0 + 376, LadderRowTop(nRow) + 20);
}
constexpr int LADDER_COIL_DIAMETER = 27;

// ---- rows and program lines --------------------------------------------------------------------

// A vertical link of the line in row nRow reaches up to the wire of the previous program line,
// across any comment rows in between: it runs from LadderLinkTopY to LadderLinkBottomY (exclusive),
// one pixel below each of the two wires so that the wires' ends meet it. A line with no program
// line above it has its link start at the top of the grid, never above it.
int LadderLinkTopY(LadderRowFlags rowFlags, int nRow);
constexpr int LadderLinkBottomY(int nRow) {
    return LadderWireY(nRow) + 1;
}

// ---- hit test ----------------------------------------------------------------------------------

enum class LadderHitKind : int {
    None,        // outside the grid or below the last row
    Contact,     // a contact cell (columns 0, 2, 4)
    Link,        // a link position (columns 1, 3, 5)
    Coil,        // the coil cell (column 6)
    CommentRow,  // any column of a comment row
};

struct LadderHit {
    int nCol;   // 0..6 inside the grid; the floor column otherwise
    int nRow;   // the display row (floor), may be out of range when part is None
    int nLine;  // the program line of the row, -1 for a comment row or outside
    LadderHitKind part;
};

// What lies under a logical point. Columns are floor((x - X0) / 62) with X0 = x0 - 20 and rows
// floor((y - 20) / 62), so a point left of or above the grid never lands in column or row 0; the
// grid is exactly columns 0..6 (X0 <= x < X0 + 434) of rows 0..nRows - 1 (nRows clamped to 0..800).
// A row whose program line would lie past the store's 300 lines is None.
LadderHit LadderHitTest(wxPoint ptLogical, int x0, LadderRowFlags rowFlags, int nRows);
