// Program model: bounded access to the records of the program store's block tables, and the rules
// that read lines and rows. Every record lookup checks the block number before it touches a byte.
#include "model/program_store.h"

int g_nLineLimit = PROG_MAX_LINES;

bool FollowSeries(bool bLimit200) {
    const int nLimit = LineLimitOf(bLimit200);
    // Compared before the assignment below, which would otherwise make the result always false.
    const bool bChanged = g_nLineLimit != nLimit;
    g_nLineLimit = nLimit;
    return bChanged;
}

uint8_t* BlockParamTables::Record(BlockTable table, int n) {
    const BlockTableInfo& info = BlockTableOf(table);
    if (n < 1 || n > info.nRecords)
        return nullptr;
    // The 1 skips the lead byte: record 31 of T starts at 1 + 10 * 30 = 301.
    return Area(table) + 1 + info.nRecordBytes * (n - 1);
}

const uint8_t* BlockParamTables::Record(BlockTable table, int n) const {
    // The cast is harmless because the other overload only computes an address and writes nothing.
    return const_cast<BlockParamTables*>(this)->Record(table, n);
}

uint8_t* BlockParamTables::CounterExtra(int n) {
    if (n < 1 || n > BlockTableOf(BlockTable::C).nRecords)
        return nullptr;
    // Adds n, not n - 1: counter 1 is at 350 and counter 31 at 380, past the last record byte,
    // 310.
    return m_C + BLOCK_C_EXTRA_OFFSET + n;
}

int LadderLinesAbove(LadderRowFlags rowFlags, int nRow) {
    if (nRow <= 0)
        return 0;
    // Rows past the end of the flags count as program lines: flags {0, 1, 0} and nRow 5 give 5 - 1
    // = 4.
    const size_t nScan = std::min(size_t(nRow), rowFlags.size());
    const auto nComments =
        std::count(rowFlags.begin(), rowFlags.begin() + ptrdiff_t(nScan), ROW_COMMENT_FLAG);
    return nRow - int(nComments);
}

int LadderLineOfRow(LadderRowFlags rowFlags, int nRow) {
    if (nRow < 0 || LadderIsCommentRow(rowFlags, nRow))
        return -1;
    return LadderLinesAbove(rowFlags, nRow);
}

int LadderRowOfLine(LadderRowFlags rowFlags, int nLine, int nRows) {
    if (nLine < 0)
        return -1;
    int nLinesSeen = 0;
    for (int nRow = 0; nRow < ClampRows(nRows); ++nRow) {
        if (LadderIsCommentRow(rowFlags, nRow))
            continue;
        if (nLinesSeen++ == nLine)
            return nRow;
    }
    return -1;
}

bool LineHoldsNothing(const ProgramImage& program, int nLine) {
    if (nLine < 0)
        return false;
    if (nLine >= PROG_MAX_LINES)
        return true;
    const ProgramLine& line = program.Line(nLine);
    auto blank = [](uint8_t by) { return by == ' '; };
    for (const ProgramLine::Contact& contact : line.m_contacts)
        if (!blank(contact.m_byLetter) || !blank(contact.m_szNumber[0]))
            return false;
    // The coil's prefix byte is not tested, so a prefix alone does not make the line count as
    // filled.
    if (!blank(line.m_byCoilLetter) || !blank(line.m_szCoilNumber[0]))
        return false;
    // Link records hold 0 or 1 where no link runs.
    const uint8_t* pLinks = program.m_links + PROG_LINE_BYTES * nLine;
    return std::all_of(pLinks, pLinks + PROG_LINE_BYTES, [](uint8_t b) { return b <= 1; });
}
