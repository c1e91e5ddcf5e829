// Ladder editor: the layout of a printout that is settled before its first page: the range of rows,
// the number of pages and which printed rows continue a vertical link from the row above.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "model/program_store.h"

constexpr int PRINT_ROWS_WITH_TITLE = 12;  // ladder rows on a page under the title block
constexpr int PRINT_ROWS_PLAIN = 16;
constexpr int PRINT_APPENDIX_PAGES = 2;  // the block-parameter and the text-screen appendix have two each
constexpr int PRINT_LINK_POSITIONS = 3;

using PrintRowFlags = std::span<const uint8_t, PROG_MAX_ROWS>;
using PrintLinks = std::span<const uint8_t, PROG_LINES_BYTES>;
using PrintLinkCarry = int[PROG_MAX_ROWS][PRINT_LINK_POSITIONS];
// True when the program line shown in a display row holds no element (never for a comment row).
using PrintRowIsEmpty = std::function<bool(int nRow)>;

constexpr int PrintRowsPerPage(bool bTitleBlock) {
    return bTitleBlock ? PRINT_ROWS_WITH_TITLE : PRINT_ROWS_PLAIN;
}

// A print range counts display rows when comment rows are printed, else program lines. The number
// of those a program of nRows display rows has: the last range end there is.
int PrintRowLimit(PrintRowFlags rowFlags, int nRows, bool bPrintComments);

// The range end the program itself gives, 1-based in the range's count, 0 when nothing is used:
// with comment rows printed, the last comment row or the last line that is not empty, whichever is
// lower on the page; without them, the last program line that is not empty.
int PrintRangeEnd(PrintRowFlags rowFlags, int nRows, bool bPrintComments, const PrintRowIsEmpty& isRowEmpty);

// A range of rows, 1-based and inclusive; a first row of 0 means from the start.
struct PrintRange {
    int nFrom = 1;
    int nTo = 0;
};

// The range with its last row inside 0..nLimit, so no page reaches past the program; a range that
// starts past nLimit comes back empty.
PrintRange ClampPrintRange(PrintRange range, int nLimit);

// The rows a range covers: nTo for a range from 0, else nTo - nFrom + 1; 0 when the ends cross.
int PrintRangeRows(PrintRange range);

// The ladder pages for a range, and the whole printout with the appendices chosen. A printout has at
// least one page (an empty program prints its title block alone).
int PrintLadderPages(PrintRange range, int nRowsPerPage);
int PrintPageCount(int nLadderPages, bool bBlockAppendix, bool bScreenAppendix);

// Fills carry (cleared first) for the first nRows display rows: flag j of an entry is 1 where the
// printed row's wire at link position j joins the row above. Without comment rows the entries are
// program lines; with them they are display rows, and a link is carried up through the comment rows
// directly above its line, to the line before them.
void BuildPrintLinkCarry(PrintRowFlags rowFlags, PrintLinks links, int nRows, bool bPrintComments,
                         PrintLinkCarry& carry);
