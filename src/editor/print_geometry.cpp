// Ladder editor: printed page geometry, the page sequence and the two small shapes of the appendix
// pages (the wide glyph's picture and the cut of a long mode text).
#include "editor/print_geometry.h"

#include <algorithm>
#include <string>

PrintGeometry MakePrintGeometry(double pxX, double pxY, int nBottom, bool bTitleBlock) {
    PrintGeometry g;
    g.pxX = pxX;
    g.pxY = pxY;
    g.dx = -5 * (nBottom / 288);
    g.dy = -2 * (nBottom / 201);
    g.bTitleBlock = bTitleBlock;
    g.top = bTitleBlock ? int(g.dy + PRINT_TITLE_HEIGHT_MM * pxY) : g.dy;
    return g;
}

PrintPageKind PrintPageKindOf(int nPage, int nLadderPages, bool bBlockAppendix, bool bScreenAppendix) {
    if (nPage < 1)
        return PrintPageKind::Nothing;
    if (nPage <= nLadderPages)
        return PrintPageKind::Ladder;
    int n = nPage - std::max(nLadderPages, 0);
    if (bBlockAppendix) {
        if (n == 1)
            return PrintPageKind::TimerCounterClock;
        if (n == 2)
            return PrintPageKind::CompareScreen;
        n -= PRINT_APPENDIX_PAGES;
    }
    if (bScreenAppendix) {
        if (n == 1)
            return PrintPageKind::ScreensFirst;
        if (n == 2)
            return PrintPageKind::ScreensSecond;
    }
    return PrintPageKind::Nothing;
}

PrintPageRows PrintLadderPageRows(PrintRange range, int nRowsPerPage, int nPage) {
    const int nPerPage = std::max(nRowsPerPage, 1);
    const int nRows = PrintRangeRows(range);
    // A range from 0 is the range from the first row: its length counts the same rows.
    const int nFirstOfRange = std::max(range.nFrom, 1);
    PrintPageRows rows;
    rows.nFirst = nFirstOfRange + (nPage - 1) * nPerPage;
    const int nDone = (nPage - 1) * nPerPage;
    rows.nCount = nPage < 1 ? 0 : std::clamp(nRows - nDone, 0, nPerPage);
    return rows;
}

std::string CutModeText(const std::string& strText) {
    constexpr size_t CUT = 20;
    if (strText.size() <= CUT)
        return strText;
    const std::string strRest = strText.substr(CUT);
    const size_t nBlank = strRest.find(' ');
    if (nBlank != std::string::npos && nBlank > 0)
        return strText.substr(0, CUT) + strRest.substr(0, nBlank);
    return strText.substr(0, CUT);
}
