// Tests of the print preparation's pure part: range ends, page counts with and without the
// appendices, and the table of vertical links carried up from one printed row to the row above.
#include "editor/print_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PrintLayout, PageCounts) {
    struct Case {
        int nRowsPerPage;
        PrintRange range;
        bool bBlocks, bScreens;
        int nPages;
    };
    const Case cases[] = {
        {12, {1, 25}, false, false, 3},  // 25 lines need a third page of one line
        {12, {1, 25}, true, false, 5},   // one appendix adds its two pages
        {12, {1, 25}, true, true, 7},    {12, {1, 24}, false, false, 2},  // exactly two full pages
        {16, {1, 25}, false, false, 2},  {16, {1, 32}, false, false, 2},
        {16, {1, 33}, false, true, 5},   {12, {13, 24}, false, false, 1},  // a range in the middle
        {12, {0, 13}, false, false, 2},   // from 0: the range is the first 13 rows
        {12, {0, 0}, true, false, 2},     // nothing to print but the appendix
        {12, {0, 0}, false, false, 1},    // an empty printout still has its title page
        {12, {30, 10}, false, false, 1},  // crossed ends print no ladder page, not a negative count
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintPageCount(PrintLadderPages(c.range, c.nRowsPerPage), c.bBlocks, c.bScreens), c.nPages)
            << c.nRowsPerPage << " rows, " << c.range.nFrom << ".." << c.range.nTo;
    EXPECT_EQ(PrintRowsPerPage(true), 12);
    EXPECT_EQ(PrintRowsPerPage(false), 16);
}

TEST(PrintLayout, RangeNeverReachesPastTheProgram) {
    struct Case {
        PrintRange range;
        int nLimit;
        PrintRange expected;
    };
    const Case cases[] = {
        {{1, 800}, 300, {1, 300}},
        {{-5, 40}, 300, {0, 40}},
        {{350, 400}, 300, {301, 300}},  // a range behind the program is empty, not its last row
        {{1, 12}, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        const PrintRange range = ClampPrintRange(c.range, c.nLimit);
        EXPECT_EQ(range.nFrom, c.expected.nFrom) << c.range.nFrom << ".." << c.range.nTo;
        EXPECT_EQ(range.nTo, c.expected.nTo) << c.range.nFrom << ".." << c.range.nTo;
    }
    EXPECT_EQ(PrintLadderPages(ClampPrintRange({1, 800}, 300), 12), 25);
    EXPECT_EQ(PrintLadderPages(ClampPrintRange({350, 400}, 300), 12), 0);
}

// A program drawn as one character per display row: 'C' a comment row, 'L' a used program line,
// '.' an empty one.
struct RowPicture {
    uint8_t rowFlags[PROG_MAX_ROWS] = {};
    std::string strRows;

    explicit RowPicture(std::string str) : strRows(std::move(str)) {
        for (size_t r = 0; r < strRows.size(); ++r)
            rowFlags[r] = strRows[r] == 'C';
    }
    int Rows() const { return int(strRows.size()); }
    PrintRowIsEmpty IsEmpty() const {
        return [this](int r) { return strRows[size_t(r)] == '.'; };
    }
};

TEST(PrintLayout, RangeEndFromTheProgram) {
    struct Case {
        const char* pszRows;
        int nEndWithComments;
        int nEndWithoutComments;  // counted in program lines
    };
    const Case cases[] = {
        {"LL....", 2, 2},  // empty lines behind the last used one are not printed
        {"......", 0, 0},
        {"L.C...", 3, 1},     // a trailing comment row ends the range only where comments print
        {"C.L.C.L..", 7, 5},  // the last used line is program line 5 of 7
        {"C", 1, 0},
        {"LLC", 3, 2},
    };
    for (const Case& c : cases) {
        const RowPicture pic(c.pszRows);
        EXPECT_EQ(PrintRangeEnd(pic.rowFlags, pic.Rows(), true, pic.IsEmpty()), c.nEndWithComments)
            << c.pszRows;
        EXPECT_EQ(PrintRangeEnd(pic.rowFlags, pic.Rows(), false, pic.IsEmpty()), c.nEndWithoutComments)
            << c.pszRows;
    }
}

TEST(PrintLayout, RowLimitCountsTheRangesUnits) {
    const RowPicture pic("LCCL.C.");
    EXPECT_EQ(PrintRowLimit(pic.rowFlags, pic.Rows(), true), 7);
    EXPECT_EQ(PrintRowLimit(pic.rowFlags, pic.Rows(), false), 4);
    EXPECT_EQ(PrintRowLimit(pic.rowFlags, 900, true), PROG_MAX_ROWS);
}

using CarryMarks = std::set<std::pair<int, int>>;  // (entry, link position)

// Rows as tokens: "C" a comment row, "-" a line without vertical links, digits the link positions of
// the line whose marker says a link joins it to the line above.
struct CarryCase {
    std::vector<std::string> rows;
    CarryMarks withoutComments;  // entries are program lines
    CarryMarks withComments;     // entries are display rows
};

class PrintLinkCarryTest : public ::testing::TestWithParam<CarryCase> {
protected:
    CarryMarks Build(bool bPrintComments, int nRows) {
        static PrintLinkCarry carry;
        std::memset(carry, 0x55, sizeof carry);  // whatever an earlier print left must go
        BuildPrintLinkCarry(m_rowFlags, m_links, nRows, bPrintComments, carry);
        CarryMarks marks;
        for (int i = 0; i < PROG_MAX_ROWS; ++i)
            for (int j = 0; j < PRINT_LINK_POSITIONS; ++j)
                if (carry[i][j])
                    marks.insert({i, j});
        return marks;
    }
    void SetUp() override {
        int nLine = 0;
        for (size_t r = 0; r < GetParam().rows.size(); ++r) {
            const std::string& strRow = GetParam().rows[r];
            m_rowFlags[r] = strRow == "C";
            if (strRow == "C")
                continue;
            for (char cPos : strRow)
                if (cPos >= '0' && cPos <= '2')
                    m_links[PROG_LINE_BYTES * nLine + 2 + 4 * (cPos - '0')] = LINK_DOWN;
            ++nLine;
        }
    }

    uint8_t m_rowFlags[PROG_MAX_ROWS] = {};
    uint8_t m_links[PROG_LINES_BYTES] = {};
};

TEST_P(PrintLinkCarryTest, CarriesLinksUpToTheRowAbove) {
    const int nRows = int(GetParam().rows.size());
    EXPECT_EQ(Build(false, nRows), GetParam().withoutComments);
    EXPECT_EQ(Build(true, nRows), GetParam().withComments);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, PrintLinkCarryTest,
    ::testing::Values(
        // A link between lines 0 and 1 without comment rows: both tables agree.
        CarryCase{{"-", "0", "-"}, {{1, 0}}, {{1, 0}}},
        // Two comment rows between the lines: printed, the link runs through them.
        CarryCase{{"-", "C", "C", "1", "-"}, {{1, 1}}, {{1, 1}, {2, 1}, {3, 1}}},
        // Only the comment rows directly above the line carry it; an earlier run does not.
        CarryCase{{"C", "-", "C", "2"}, {{1, 2}}, {{2, 2}, {3, 2}}},
        // Several positions on one line, and lines without markers carry nothing.
        CarryCase{{"-", "02", "-", "C", "1"}, {{1, 0}, {1, 2}, {3, 1}}, {{1, 0}, {1, 2}, {3, 1}, {4, 1}}}));

// Only the rows the program has are read, and never a line past the store's 300.
TEST(PrintLayout, LinkCarryStaysInsideTheProgram) {
    static uint8_t rowFlags[PROG_MAX_ROWS] = {};
    static uint8_t links[PROG_LINES_BYTES] = {};
    links[PROG_LINE_BYTES * 1 + 2] = LINK_DOWN;
    links[PROG_LINE_BYTES * 299 + 10] = LINK_DOWN;
    static PrintLinkCarry carry;
    for (bool bComments : {false, true}) {
        BuildPrintLinkCarry(rowFlags, links, 1, bComments, carry);
        EXPECT_EQ(carry[1][0], 0) << "line 1 is not shown in a program of one row";
        BuildPrintLinkCarry(rowFlags, links, 900, bComments, carry);
        EXPECT_EQ(carry[1][0], 1);
        EXPECT_EQ(carry[299][2], 1);
        for (int i = 300; i < PROG_MAX_ROWS; ++i)
            ASSERT_EQ(carry[i][0] | carry[i][1] | carry[i][2], 0) << "entry " << i;
    }
}

}  // namespace
