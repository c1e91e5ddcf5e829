// Program model: the order in which find and replace walk the ladder's cells, and the find window's two
// ways of naming what it looks for.
#include "model/ladder_find.h"

#include <algorithm>
#include <cstring>

#include "model/program_data.h"

namespace {

constexpr int CELLS_PER_LINE = 4;
// The two name lengths decide how ElementNameMatcher compares, and LadderCellText returns strings
// of just these lengths, so a cell's own text can serve as a search name.
constexpr size_t SHORT_NAME = 3;  // letter and two digits
constexpr size_t LONG_NAME = 4;   // prefix, letter and two digits of a coil

// The program line of every row in use, -1 for a comment row and for a row past the store's lines.
std::vector<int> LinesOfRows(const ProgramData& program) {
    // Everything starts at -1, so a row is searched only if the loop gives it a line.
    std::vector<int> lines(size_t(program.RowsInUse()), -1);
    int nLine = 0;
    for (size_t r = 0; r < lines.size(); ++r) {
        if (LadderIsCommentRow(LadderRowFlags(program.m_rowFlags), int(r)))
            continue;
        if (nLine < PROG_MAX_LINES)
            lines[r] = nLine;
        // Counts on past PROG_MAX_LINES while the entry stays -1, so surplus program rows are
        // skipped instead of indexing beyond the line store.
        ++nLine;
    }
    return lines;
}

// Walks cells nFrom..nTo (inclusive, stepping by nStep) of display row nRow.
std::optional<LadderCellRef> ScanRow(const std::vector<int>& lines, int nRow, int nFrom, int nTo, int nStep,
                                     const CellMatcher& matches) {
    // This test lets callers pass a cursor row that is negative or past the rows in use: such a
    // row simply has no hit.
    if (nRow < 0 || size_t(nRow) >= lines.size() || lines[size_t(nRow)] < 0)
        return std::nullopt;
    // The end test follows the sign of nStep. A start already beyond nTo visits nothing, as when
    // the cursor is on the coil and the downward walk would begin at cell 4.
    for (int nCell = nFrom; nStep > 0 ? nCell <= nTo : nCell >= nTo; nCell += nStep)
        if (matches(lines[size_t(nRow)], nCell))
            return LadderCellRef{nRow, nCell};
    return std::nullopt;
}

// The first and last cell of a row that lie right, or left, of grid column nCol.
int FirstCellRightOf(int nCol) {
    // Cell k sits in column 2k and link columns are odd. Column 2 (cell 1) gives 2, and so does
    // link column 3, as cell 2 is the next one right of both.
    return nCol / 2 + 1;
}
int LastCellLeftOf(int nCol) {
    // Column 2 gives 0, leaving out the cursor's own cell 1; link column 3 gives 1; column 0 gives
    // -1, so nothing is scanned.
    return (nCol + 1) / 2 - 1;
}

std::optional<LadderCellRef> ScanDown(const std::vector<int>& lines, int nFirstRow, int nEndRow,
                                      const CellMatcher& matches) {
    for (int r = nFirstRow; r < nEndRow; ++r)
        if (auto hit = ScanRow(lines, r, 0, CELLS_PER_LINE - 1, 1, matches))
            return hit;
    return std::nullopt;
}

}  // namespace

// The search runs in up to four stages that return at the first hit: the rest of the cursor's row,
// the rows beyond it, then for DownAndOnFromTop the rows above and the start of the cursor's row.
std::optional<LadderCellRef> FindLadderCell(const ProgramData& program, std::optional<LadderCursor> cursor,
                                            FindDirection direction, const CellMatcher& matches) {
    const std::vector<int> lines = LinesOfRows(program);
    const int nRows = int(lines.size());
    if (!cursor) {
        if (direction == FindDirection::Up)
            return std::nullopt;
        return ScanDown(lines, 0, nRows, matches);
    }
    const int nRow = cursor->nRow;
    const int nCol = std::clamp(cursor->nCol, 0, 2 * (CELLS_PER_LINE - 1));
    if (direction == FindDirection::Up) {
        if (auto hit = ScanRow(lines, nRow, LastCellLeftOf(nCol), 0, -1, matches))
            return hit;
        // A cursor below the rows in use starts the upward walk at the last used row.
        for (int r = std::min(nRow, nRows) - 1; r >= 0; --r)
            if (auto hit = ScanRow(lines, r, CELLS_PER_LINE - 1, 0, -1, matches))
                return hit;
        return std::nullopt;
    }
    if (auto hit = ScanRow(lines, nRow, FirstCellRightOf(nCol), CELLS_PER_LINE - 1, 1, matches))
        return hit;
    if (auto hit = ScanDown(lines, nRow + 1, nRows, matches))
        return hit;
    if (direction != FindDirection::DownAndOnFromTop)
        return std::nullopt;
    if (auto hit = ScanDown(lines, 0, std::min(nRow, nRows), matches))
        return hit;
    // Ends just before the cell where the first stage began. With the cursor in column 2, that
    // stage took cells 2 and 3 and this one takes 0 and 1, so the cursor's own cell comes last and
    // none is tested twice.
    return ScanRow(lines, nRow, 0, FirstCellRightOf(nCol) - 1, 1, matches);
}

std::vector<LadderCellRef> FindAllLadderCells(const ProgramData& program, const CellMatcher& matches) {
    const std::vector<int> lines = LinesOfRows(program);
    std::vector<LadderCellRef> hits;
    for (size_t r = 0; r < lines.size(); ++r)
        if (lines[r] >= 0)
            for (int nCell = 0; nCell < CELLS_PER_LINE; ++nCell)
                if (matches(lines[r], nCell))
                    hits.push_back({int(r), nCell});
    return hits;
}

std::string FindNameOfElement(const std::string& strTyped) {
    if (strTyped == "D" || strTyped == "d")
        return strTyped + "--";
    return strTyped;
}

// The matcher owns its name but holds the program by reference, so the program must outlive it,
// and edits made between calls are seen.
CellMatcher ElementNameMatcher(const ProgramData& program, std::string strName) {
    return [&program, strName = std::move(strName)](int nLine, int nCell) {
        const uint8_t* pLine = program.m_lines + PROG_LINE_BYTES * nLine;
        if (strName.size() == SHORT_NAME) {
            // Contacts lie four bytes apart, cell 2 at byte 8. Only the first three bytes are
            // compared, so the fourth has no influence on a match.
            const uint8_t* pCell = nCell == LINE_COIL_CELL ? pLine + LINE_COIL_LETTER : pLine + 4 * nCell;
            return std::memcmp(pCell, strName.data(), SHORT_NAME) == 0;
        }
        return strName.size() == LONG_NAME && nCell == LINE_COIL_CELL &&
               std::memcmp(pLine + LINE_COIL_PREFIX, strName.data(), LONG_NAME) == 0;
    };
}

CellMatcher CommentMatcher(const ProgramData& program, std::vector<std::string> texts) {
    // Blank texts are dropped once, up front; if none is left, the matcher answers false without
    // looking up a comment.
    std::erase_if(texts, [](const std::string& str) { return str.empty(); });
    return [&program, texts = std::move(texts)](int nLine, int nCell) {
        if (texts.empty())
            return false;
        // The coil has an index function of its own, so its comment is looked up by its letter
        // position and not as a fourth contact.
        const int nPos =
            nCell == LINE_COIL_CELL ? LadderCoilLetterIndex(nLine) : LadderCellIndex(nLine, nCell);
        const std::string strComment = program.GetOperandComment(nPos);
        return !strComment.empty() && std::ranges::find(texts, strComment) != texts.end();
    };
}

std::string LadderCellText(const ProgramLine& line, int nCell) {
    const auto* p = reinterpret_cast<const char*>(&line);
    if (nCell != LINE_COIL_CELL)
        return std::string(p + 4 * nCell, SHORT_NAME);
    // Only a two-letter coil includes its prefix byte; searching for that four-character text then
    // finds coils alone, never a contact.
    if (line.HasTwoLetterCoil())
        return std::string(p + LINE_COIL_PREFIX, LONG_NAME);
    return std::string(p + LINE_COIL_LETTER, SHORT_NAME);
}
