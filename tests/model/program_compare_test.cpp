// The comparison of the relay's program with the open one: which cells, blocks and links differ, the
// display rows the list shows them on, and the texts of a listed difference.
#include "model/program_compare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "model/program_data.h"
#include "model_test_env.h"

namespace {

// A program with coils T01 on line 0, P02 on line 5 and MX03 on line 7, a contact I01 on line 0 and
// the default block records, as both sides start.
std::unique_ptr<ProgramImage> BaseImage() {
    auto p = std::make_unique<ProgramImage>();
    // Blanks are empty cells, so the lines without the coils and contact written below hold
    // nothing to compare.
    std::memset(p->m_lines, ' ', sizeof p->m_lines);
    std::memset(p->m_links, 0, sizeof p->m_links);
    std::memset(p->m_rowFlags, 0, sizeof p->m_rowFlags);
    // Both sides get the same records, so a block difference can come only from a case's edit.
    WriteDefaultBlockRecords(p->m_blockTables, 8);
    std::memcpy(&p->m_lines[0 * 16], "I01-", 4);
    // The hex escape ends at T because T is no hex digit. A coil letter from A to F would be drawn
    // into the escape and would need a split literal.
    std::memcpy(&p->m_lines[0 * 16 + 12], "\x01T01", 4);
    std::memcpy(&p->m_lines[5 * 16 + 12], "\x01P02", 4);
    // A two-letter kind takes the prefix byte for its first letter, so no mode byte stands before
    // it.
    std::memcpy(&p->m_lines[7 * 16 + 12], "MX03", 4);
    return p;
}

void SetCoil(ProgramImage& image, int nLine, const char* szCoil) {
    // Copies exactly four bytes, so the text must include the prefix or be a two-letter kind.
    std::memcpy(&image.m_lines[nLine * 16 + 12], szCoil, 4);
}

struct CompareCase {
    const char* szWhat;
    // Changes one side or both after they start out equal; the relay's image is the first
    // argument.
    std::function<void(ProgramImage& device, ProgramImage& program)> edit;
    std::vector<std::tuple<int, int, int>> expected;  // line, column, kind
};

// Turns the differences into tuples, which can be compared as a whole list, order included.
std::vector<std::tuple<int, int, int>> Listed(const std::deque<CompareDifference>& diffs) {
    std::vector<std::tuple<int, int, int>> listed;
    // Straight after the comparison nRow still holds the program line; MapDifferencesToRows
    // replaces it with the display row.
    for (const CompareDifference& d : diffs)
        listed.emplace_back(d.nRow, d.nCell, d.nKind);
    return listed;
}

// A block's parameters are listed at column 3 of the line of its coil, since the record itself has
// no place in the ladder.
const CompareCase COMPARE_CASES[] = {
    {"identical programs differ nowhere", [](ProgramImage&, ProgramImage&) {}, {}},
    {"a contact's link byte alone is no difference",
     [](ProgramImage& d, ProgramImage&) { d.m_lines[3] = ' '; },
     {}},
    {"a contact of another number is a contact difference",
     [](ProgramImage& d, ProgramImage&) { d.m_lines[2] = '2'; },
     {{0, 0, DIFF_CONTACT}}},
    {"a vertical link on one side is listed once for its column",
     [](ProgramImage&, ProgramImage& p) {
         p.m_links[2 * 16 + 4 + 2] = 3;
         p.m_links[2 * 16 + 4 + 3] = 3;
     },
     {{2, 1, DIFF_VERTICAL_LINK}}},
    {"link bytes that differ without a link are no difference",
     [](ProgramImage& d, ProgramImage&) { d.m_links[2 * 16 + 2] = 13; },
     {}},
    {"T01 against T02 is a coil difference, not a block one",
     [](ProgramImage& d, ProgramImage&) { SetCoil(d, 0, "\x01T02"); },
     {{0, 3, DIFF_COIL}}},
    {"a timer record differing in byte 5 is a block difference",
     [](ProgramImage& d, ProgramImage&) { d.m_blockTables.Record(BlockTable::T, 1)[5] = 0x07; },
     {{0, 3, DIFF_BLOCK}}},
    {"the used marker (byte 0) is no difference",
     [](ProgramImage& d, ProgramImage&) { d.m_blockTables.Record(BlockTable::T, 1)[0] = 0x01; },
     {}},
    {"a timer no coil names is not compared",
     [](ProgramImage& d, ProgramImage&) { d.m_blockTables.Record(BlockTable::T, 9)[2] = 0x55; },
     {}},
    {"P02's parameters are listed on the line of its coil",
     [](ProgramImage& d, ProgramImage&) { d.m_blockTables.Record(BlockTable::P, 2)[9] = 0x44; },
     {{5, 3, DIFF_BLOCK}}},
    {"bytes of a P record past 9 are not compared",
     [](ProgramImage& d, ProgramImage&) { d.m_blockTables.Record(BlockTable::P, 2)[10] = 0x44; },
     {}},
    {"a multiplexer's operand 4 is compared",
     [](ProgramImage& d, ProgramImage&) { d.m_blockTables.Record(BlockTable::MX, 3)[12] = 0x12; },
     {{7, 3, DIFF_BLOCK}}},
    {"a multiplexer's select input is compared",
     [](ProgramImage& d, ProgramImage&) { d.m_blockTables.Record(BlockTable::MX, 3)[17] = 'I'; },
     {{7, 3, DIFF_BLOCK}}},
    {"a coil number that is no hex pair compares no block",
     [](ProgramImage& d, ProgramImage& p) {
         // The coil is the same on both sides, so only a block comparison could add an entry. Z is
         // no hex digit, so the changed timer record must stay unlisted.
         SetCoil(d, 9, "\x01T1Z");
         SetCoil(p, 9, "\x01T1Z");
         d.m_blockTables.Record(BlockTable::T, 15)[1] = 0x22;
     },
     {}},
    {"a coil number beyond its table compares no block",
     [](ProgramImage& d, ProgramImage& p) {
         // FF is a valid hex pair, 255, but has no record in the table. With equal coils on both
         // sides the list must stay empty.
         SetCoil(d, 9, "MXFF");
         SetCoil(p, 9, "MXFF");
     },
     {}},
    {"cell, block and link of one line are listed in scan order",
     [](ProgramImage& d, ProgramImage& p) {
         d.m_lines[2] = '5';
         d.m_blockTables.Record(BlockTable::T, 1)[1] = 0x22;
         p.m_links[12] = 3;
     },
     {{0, 0, DIFF_CONTACT}, {0, 3, DIFF_BLOCK}, {0, 3, DIFF_VERTICAL_LINK}}},
};

TEST(ProgramCompare, ListsWhatDiffersInScanOrder) {
    for (const CompareCase& row : COMPARE_CASES) {
        // Names the case in any failure up to the end of this pass of the loop.
        SCOPED_TRACE(row.szWhat);
        // New images for each case, so no edit reaches the next one.
        auto pDevice = BaseImage(), pProgram = BaseImage();
        row.edit(*pDevice, *pProgram);
        // Copied after the edit, to show that the comparison leaves the open program unchanged.
        const auto before = std::make_unique<ProgramImage>(*pProgram);
        const std::deque<CompareDifference> diffs = CompareProgramImages(*pDevice, *pProgram);
        EXPECT_EQ(Listed(diffs), row.expected);
        EXPECT_EQ(std::memcmp(before.get(), pProgram.get(), sizeof(ProgramImage)), 0);
    }
}

TEST(ProgramCompare, DisplayRowsCountTheCommentRowsAbove) {
    uint8_t rowFlags[PROG_MAX_ROWS] = {};
    rowFlags[0] = rowFlags[1] = 1;  // two comment rows over line 0
    rowFlags[4] = 1;                // and one between lines 1 and 2
    std::deque<CompareDifference> diffs = {
        {0, 0, DIFF_CONTACT}, {0, 3, DIFF_COIL}, {2, 1, DIFF_CONTACT}, {299, 3, DIFF_COIL}};
    MapDifferencesToRows(diffs, rowFlags);
    EXPECT_EQ(diffs[0].nRow, 2);
    EXPECT_EQ(diffs[1].nRow, 2);
    EXPECT_EQ(diffs[2].nRow, 5);
    EXPECT_EQ(diffs[3].nRow, 302);
}

TEST(ProgramCompare, LinesNoRowHoldsKeepTheirNumber) {
    uint8_t rowFlags[PROG_MAX_ROWS];
    // Marks every row as a comment, so that clearing one flag leaves a single program row.
    std::memset(rowFlags, 1, sizeof rowFlags);
    rowFlags[10] = 0;  // the one program row holds line 0
    std::deque<CompareDifference> diffs = {{0, 0, DIFF_CONTACT}, {7, 3, DIFF_BLOCK}, {9, 0, DIFF_CONTACT}};
    MapDifferencesToRows(diffs, rowFlags);
    EXPECT_EQ(diffs[0].nRow, 10);
    EXPECT_EQ(diffs[1].nRow, 7);
    EXPECT_EQ(diffs[2].nRow, 9);
}

TEST(ProgramCompare, TextsOfADifferenceAreTheListsColumns) {
    // The kind texts come from the string library, so they can be compared only once it is loaded.
    ASSERT_TRUE(LoadTestStrings());
    // List index and row both count from 0 and are shown from 1 with three digits: index 0 is 001
    // and row 2 is 003.
    const CompareDifferenceTexts texts = DifferenceTexts(0, {2, 3, DIFF_COIL});
    EXPECT_EQ(texts.strNumber, "001");
    EXPECT_EQ(texts.strRow, "003");
    EXPECT_EQ(texts.strKind, "Coil cell");
    EXPECT_EQ(DifferenceTexts(11, {0, 1, DIFF_VERTICAL_LINK}).strKind, "Vertical link");
}

}  // namespace
