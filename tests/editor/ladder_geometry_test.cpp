// Tests of the ladder page geometry that painting, the mouse and printing share: hit tests at the
// cell edges, in link columns and on comment rows, the rows a band covers, and links over comments.
#include "editor/ladder_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

constexpr int X0 = 400;  // grid origin of a 1200-pixel client; the mouse's column 0 starts at 380

// Rows: 0 program line 0, 1 and 2 comment rows, 3 program line 1, 4 program line 2, then a comment row.
constexpr std::array<uint8_t, 6> ROW_FLAGS = {0, 1, 1, 0, 0, 1};

TEST(LadderGeometry, HitTestAtCellEdgesLinkColumnsAndCommentRows) {
    struct Case {
        int x, y;
        LadderHitKind part;
        int nCol, nRow, nLine;
    };
    const Case cases[] = {
        {380, 20, LadderHitKind::Contact, 0, 0, 0},  // the grid's first pixel
        {379, 50, LadderHitKind::None, -1, 0, -1},   // one pixel left of it: never column 0
        {441, 81, LadderHitKind::Contact, 0, 0, 0},  // column 0's last pixel, row 0's last line
        {442, 81, LadderHitKind::Link, 1, 0, 0},     // link position 0 starts
        {503, 30, LadderHitKind::Link, 1, 0, 0},
        {504, 30, LadderHitKind::Contact, 2, 0, 0},
        {690, 30, LadderHitKind::Link, 5, 0, 0},
        {752, 30, LadderHitKind::Coil, 6, 0, 0},
        {813, 30, LadderHitKind::Coil, 6, 0, 0},    // the coil column's last pixel
        {814, 30, LadderHitKind::None, 7, 0, -1},   // past the grid
        {450, 19, LadderHitKind::None, 1, -1, -1},  // above row 0: never row 0
        {450, 82, LadderHitKind::CommentRow, 1, 1, -1},
        {752, 205, LadderHitKind::CommentRow, 6, 2, -1},
        {752, 206, LadderHitKind::Coil, 6, 3, 1},  // the line after two comment rows
        {380, 268, LadderHitKind::Contact, 0, 4, 2},
        {500, 20 + 62 * 5, LadderHitKind::CommentRow, 1, 5, -1},
        {500, 20 + 62 * 302, LadderHitKind::None, 1, 302, -1},  // below the page's 302 rows
    };
    for (const Case& c : cases) {
        const LadderHit hit = LadderHitTest(wxPoint(c.x, c.y), X0, ROW_FLAGS, 302);
        EXPECT_EQ(hit.part, c.part) << "(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(hit.nCol, c.nCol) << "(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(hit.nRow, c.nRow) << "(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(hit.nLine, c.nLine) << "(" << c.x << ", " << c.y << ")";
    }
}

TEST(LadderGeometry, RowsBeyondTheStoresLinesOrTheRowLimitAreOutside) {
    // 300 program lines, then a 301st row that no line of the store could show.
    EXPECT_EQ(LadderHitTest(wxPoint(400, 20 + 62 * 299), X0, {}, 301).nLine, 299);
    EXPECT_EQ(LadderHitTest(wxPoint(400, 20 + 62 * 300), X0, {}, 301).part, LadderHitKind::None);
    // A row count past 800 is taken as 800.
    EXPECT_EQ(LadderHitTest(wxPoint(400, 20 + 62 * 800), X0, {}, 5000).part, LadderHitKind::None);
}

// Painting and the mouse use different left edges; every painted cell must still be hit as itself.
TEST(LadderGeometry, EveryPaintedCellIsHitAsItsOwnColumn) {
    for (int nCol = 0; nCol < LADDER_COLUMNS; ++nCol) {
        const wxRect rc = LadderCellRect(X0, nCol, 3);
        for (wxPoint pt :
             {rc.GetTopLeft(), rc.GetBottomRight(), wxPoint(rc.x + rc.width / 2, rc.y + rc.height / 2)}) {
            const LadderHit hit = LadderHitTest(pt, X0, ROW_FLAGS, 300);
            EXPECT_EQ(hit.nCol, nCol) << "(" << pt.x << ", " << pt.y << ")";
            EXPECT_EQ(hit.nRow, 3);
        }
    }
}

TEST(LadderGeometry, BandsCoverTheRowsTheyMeet) {
    struct Case {
        int yTop, yBottom, nRows;
        int nFirst, nEnd;
    };
    const Case cases[] = {
        {0, 20, 300, 0, 0},  // above the grid
        {0, 21, 300, 0, 1},
        {20, 82, 300, 0, 1},          // exactly row 0
        {81, 83, 300, 0, 2},          // the line between rows 0 and 1
        {-500, 100000, 300, 0, 300},  // the whole page
        {18600, 19000, 300, 299, 300},
        {18620, 19000, 300, 300, 300},  // below the last row
        {100, 90, 300, 0, 0},           // an empty band
        {0, 100000, 2000, 0, 800},      // no page has more than 800 rows
    };
    for (const Case& c : cases) {
        const LadderRowRange rows = LadderRowsInBand(c.yTop, c.yBottom, c.nRows);
        EXPECT_EQ(rows.nFirst, c.nFirst) << c.yTop << ".." << c.yBottom;
        EXPECT_EQ(rows.nEnd, c.nEnd) << c.yTop << ".." << c.yBottom;
    }
}

TEST(LadderGeometry, LinksClimbOverCommentRowsToThePreviousLinesWire) {
    EXPECT_EQ(LadderLinkTopY(ROW_FLAGS, 4), LadderWireY(3) + 1);
    EXPECT_EQ(LadderLinkTopY(ROW_FLAGS, 3), LadderWireY(0) + 1) << "over rows 1 and 2";
    EXPECT_EQ(LadderLinkBottomY(3), LadderWireY(3) + 1);
    // The first line has no line above it: its link stays inside the grid.
    EXPECT_EQ(LadderLinkTopY(ROW_FLAGS, 0), LADDER_TOP);
    constexpr std::array<uint8_t, 3> LEADING = {1, 1, 0};
    EXPECT_EQ(LadderLinkTopY(LEADING, 2), LADDER_TOP);
}

TEST(LadderGeometry, ProgramLinesOfDisplayRows) {
    const int expected[] = {0, -1, -1, 1, 2, -1, 3, 4};
    for (int nRow = 0; nRow < 8; ++nRow)
        EXPECT_EQ(LadderLineOfRow(ROW_FLAGS, nRow), expected[nRow]) << "row " << nRow;
    EXPECT_EQ(LadderLineOfRow(ROW_FLAGS, -1), -1);
    EXPECT_EQ(LadderLinesAbove(ROW_FLAGS, 2), 1) << "a comment row's next line";
}

}  // namespace
