// Ladder editor: print preparation, the pure part: range ends, page counts and the link-carry table.
// The view's print preparation feeds these from its store; the page painter reads what they leave.
#include "editor/print_layout.h"

#include <algorithm>

namespace {

bool HasVerticalLink(PrintLinks links, int nLine, int nPosition) {
    return links[size_t(LadderVLinkIndex(nLine, nPosition))] == LINK_DOWN;
}

}  // namespace

int PrintRowLimit(PrintRowFlags rowFlags, int nRows, bool bPrintComments) {
    const int n = ClampRows(nRows);
    if (bPrintComments)
        return n;
    int nLines = 0;
    for (int r = 0; r < n; ++r)
        nLines += !LadderIsCommentRow(rowFlags, r);
    return std::min(nLines, PROG_MAX_LINES);
}

int PrintRangeEnd(PrintRowFlags rowFlags, int nRows, bool bPrintComments, const PrintRowIsEmpty& isRowEmpty) {
    const int n = ClampRows(nRows);
    if (bPrintComments) {
        for (int r = n - 1; r >= 0; --r)
            if (LadderIsCommentRow(rowFlags, r) || !isRowEmpty(r))
                return r + 1;
        return 0;
    }
    // Counted in program lines, a trailing comment row ends nothing: the last used line above it does.
    int nLine = PrintRowLimit(rowFlags, n, false);
    for (int r = n - 1; r >= 0 && nLine > 0; --r) {
        if (LadderIsCommentRow(rowFlags, r))
            continue;
        --nLine;
        if (!isRowEmpty(r))
            return nLine + 1;
    }
    return 0;
}

PrintRange ClampPrintRange(PrintRange range, int nLimit) {
    const int nMax = std::max(nLimit, 0);
    // A first row past the end stays past it, so that the range is empty rather than the last row.
    return {std::clamp(range.nFrom, 0, nMax + 1), std::clamp(range.nTo, 0, nMax)};
}

int PrintRangeRows(PrintRange range) {
    if (range.nFrom == 0)
        return std::max(range.nTo, 0);
    return std::max(range.nTo - range.nFrom + 1, 0);
}

int PrintLadderPages(PrintRange range, int nRowsPerPage) {
    const int nRows = PrintRangeRows(range);
    const int nPerPage = std::max(nRowsPerPage, 1);
    return (nRows + nPerPage - 1) / nPerPage;
}

int PrintPageCount(int nLadderPages, bool bBlockAppendix, bool bScreenAppendix) {
    const int nPages = std::max(nLadderPages, 0) + (bBlockAppendix ? PRINT_APPENDIX_PAGES : 0) +
                       (bScreenAppendix ? PRINT_APPENDIX_PAGES : 0);
    return std::max(nPages, 1);
}

void BuildPrintLinkCarry(PrintRowFlags rowFlags, PrintLinks links, int nRows, bool bPrintComments,
                         PrintLinkCarry& carry) {
    std::fill(&carry[0][0], &carry[0][0] + PROG_MAX_ROWS * PRINT_LINK_POSITIONS, 0);
    const int n = ClampRows(nRows);
    int nLine = 0;
    int nRunStart = -1;  // the first of the comment rows directly above the current row
    for (int r = 0; r < n && nLine < PROG_MAX_LINES; ++r) {
        if (LadderIsCommentRow(rowFlags, r)) {
            if (nRunStart < 0)
                nRunStart = r;
            continue;
        }
        const int nFirst = nRunStart < 0 ? r : nRunStart;
        nRunStart = -1;
        for (int j = 0; j < PRINT_LINK_POSITIONS; ++j) {
            if (!HasVerticalLink(links, nLine, j))
                continue;
            if (!bPrintComments)
                carry[nLine][j] = 1;
            else
                for (int i = nFirst; i <= r; ++i)
                    carry[i][j] = 1;
        }
        ++nLine;
    }
}
