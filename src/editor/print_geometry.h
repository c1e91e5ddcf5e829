// Ladder editor: the geometry of the printed pages in millimetres, turned into device units with the
// printer's resolution, and which page shows what. Pure functions: the page painter, the printout and
// the tests share them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editor/print_layout.h"
#include "panel/lcd_glyphs.h"

// The printed drawing in device units. pxX and pxY are device units per millimetre; dx and dy shift
// the whole drawing, and top is where the page's own drawing starts (30 mm lower under the title block).
struct PrintGeometry {
    double pxX = 1.0;
    double pxY = 1.0;
    int dx = 0;
    int dy = 0;
    int top = 0;
    bool bTitleBlock = false;

    // n mm from the left, and n mm below top; truncated to whole units.
    int X(double n) const { return int(dx + n * pxX); }
    int Y(double n) const { return int(top + n * pxY); }
    // The title block's own corner and positions within it (x0 + n mm, t + n mm).
    int TitleLeft() const { return X(15); }
    double TitleTop() const { return dy + 10 * pxY; }
    int TitleX(double n) const { return int(TitleLeft() + n * pxX); }
    int TitleY(double n) const { return int(TitleTop() + n * pxY); }
    // The block-parameter pages count from a base 3 mm (by the horizontal resolution) above top.
    int AppendixTop() const { return int(top - 3 * pxX); }
    int A(double n) const { return int(AppendixTop() + n * pxY); }
};

constexpr double PRINT_TITLE_HEIGHT_MM = 30;
constexpr double PRINT_FRAME_LEFT_MM = 15;
constexpr double PRINT_FRAME_RIGHT_MM = 195;

// The geometry of a page whose drawing rectangle ends at nBottom device units: the drawing moves left
// by 5 units per 288 and up by 2 per 201 of it, which keeps it inside the printable area of the
// common printers.
PrintGeometry MakePrintGeometry(double pxX, double pxY, int nBottom, bool bTitleBlock);

// One page to draw: its number (1-based), the page count the title block names, the bottom of its
// drawing rectangle and the device's resolution, in device units.
struct PrintPageRequest {
    int nPage = 1;
    int nPageCount = 1;
    int nBottom = 0;
    double pxX = 1.0;  // device units per millimetre
    double pxY = 1.0;
};

// The first cell of a wide glyph in a rendered screen: the pair (kind, glyph number) takes two cells.
constexpr int kGlyphUserPair = LCD_GLYPH_PAIR_USER;

// What a page of the printout shows besides the title block.
enum class PrintPageKind {
    Ladder,
    TimerCounterClock,  // the T, C and R parameters
    CompareScreen,      // the G and H parameters
    ScreensFirst,       // text screens 1 to 8
    ScreensSecond,      // text screens 9 to 16
    Nothing,            // past the end: the title block alone
};

// Page nPage (1-based) of a printout with nLadderPages ladder pages and the appendices chosen.
PrintPageKind PrintPageKindOf(int nPage, int nLadderPages, bool bBlockAppendix, bool bScreenAppendix);

// The range rows a ladder page shows: nFirst (1-based, in the range's count) and nCount rows; the last
// page holds what remains. nCount is 0 for a page past the ladder pages.
struct PrintPageRows {
    int nFirst = 1;
    int nCount = 0;
};
PrintPageRows PrintLadderPageRows(PrintRange range, int nRowsPerPage, int nPage);

// Where a ladder row k (0-based on its page) has its reference line, in mm below top; its wire runs
// 3 mm lower.
constexpr double PrintRowY(int k) {
    return 24.0 + 16.0 * k;
}

// A printed 16x16 glyph is the LCD's 20 x 20 pair picture (ExpandWideGlyph).
constexpr int PRINT_WIDE_GLYPH_SIZE = LCD_PAIR_PICTURE_SIZE;

// A mode text ("3:" and the mode's name) as the parameter pages print it: longer than 20 characters it
// is cut after the 20th, unless a blank follows within the rest, in which case it runs up to that blank.
std::string CutModeText(const std::string& strText);
