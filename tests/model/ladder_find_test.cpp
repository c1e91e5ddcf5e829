// Tests of the find window's search: the order in which the cells are walked in each direction, what an
// element name and a comment text find, and the list of every occurrence.
#include "model/ladder_find.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/program_data.h"

namespace {

// The rows of the fixture program, top to bottom:
//   row 0  line 0   T05 | ... | ... | coil T05
//   row 1  a comment row
//   row 2  line 1   I07 | T05 | ... | coil Q01
//   row 3  line 2   t05 | ... | ... | coil Q02
//   row 4  line 3   D-- | ... | ... | coil AS01
//   row 5  line 4   ... | ... | T05 | coil S01
class LadderFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The limit is a global that outlives a test, so it is set again before each one.
        g_nLineLimit = 300;
        m_program->m_rowFlags[1] = ROW_COMMENT_FLAG;
        m_program->m_nRows = 301;
        Contact(0, 0, "T05");
        // The first byte is the normal coil prefix 7. The escape ends at T because T is no hex
        // digit; a name starting with A to F would be swallowed into it and would need a split
        // string.
        Coil(0, "\x07T05");
        Contact(1, 0, "I07");
        Contact(1, 1, "T05");
        Coil(1, "\x07Q01");
        Contact(2, 0, "t05");
        Coil(2, "\x07Q02");
        Contact(3, 0, "D--");
        Coil(3, "AS01");
        Contact(4, 2, "T05");
        Coil(4, "\x07S01");
    }

    void Contact(int nLine, int k, const char* pszCell) {
        std::memcpy(m_program->m_lines + PROG_LINE_BYTES * nLine + 4 * k, pszCell, 3);
    }
    // Copies prefix and name together, so the text must hold four characters.
    void Coil(int nLine, const char* pszCell) {
        std::memcpy(m_program->m_lines + PROG_LINE_BYTES * nLine + LINE_COIL_PREFIX, pszCell, 4);
    }
    void Note(int nKind, int nNumber, const std::string& strText) {
        CElemNoteMap* pTable = m_program->m_pElemNote->FindTable(nKind);
        // The first note of a kind creates its table; later notes of that kind go into the same
        // one.
        if (!pTable)
            pTable = m_program->m_pElemNote->AddTable(nKind);
        // Notes are stored from index 0 while elements count from 1, so the note of T05 goes to
        // index 4.
        pTable->SetNote(nNumber - 1, strText);
    }

    std::optional<LadderCellRef> Find(const std::string& strName, std::optional<LadderCursor> cursor,
                                      FindDirection direction) {
        return FindLadderCell(*m_program, cursor, direction, ElementNameMatcher(*m_program, strName));
    }

    std::unique_ptr<ProgramData> m_program = std::make_unique<ProgramData>();
};

// The two positions are written in opposite order. A cursor is column then row, with contacts in
// columns 0, 2 and 4, links between them and the coil in column 6. A found cell is row then cell,
// with contacts 0 to 2 and the coil as 3. So cursor {6, 0} and cell {0, 3} are the same coil.
struct OrderCase {
    const char* pszWhat;
    const char* pszName;
    std::optional<LadderCursor> cursor;
    FindDirection direction;
    std::optional<LadderCellRef> expected;
};

// Down reads a row from left to right, ending with its coil, and up goes exactly backwards. The
// search starts beyond the cursor's own cell, so repeating it moves on instead of finding the same
// place again. Only the wrapping direction comes back to that cell, and it looks there last.
TEST_F(LadderFindTest, EachDirectionWalksTheCellsInItsOrder) {
    constexpr auto UP = FindDirection::Up;
    constexpr auto DOWN = FindDirection::Down;
    constexpr auto WRAP = FindDirection::DownAndOnFromTop;
    const OrderCase cases[] = {
        {"down from a coil goes on with the next row, past the comment row", "T05", LadderCursor{6, 0}, DOWN,
         LadderCellRef{2, 1}},
        {"up from the first contact starts with the previous row's coil", "T05", LadderCursor{0, 2}, UP,
         LadderCellRef{0, 3}},
        {"up from a coil takes the contacts of its own row", "T05", LadderCursor{6, 0}, UP,
         LadderCellRef{0, 0}},
        {"down from a link column takes the cells right of it", "T05", LadderCursor{1, 2}, DOWN,
         LadderCellRef{2, 1}},
        {"down on a comment row starts with the line below it", "T05", LadderCursor{0, 1}, DOWN,
         LadderCellRef{2, 1}},
        {"down skips an inverted contact of the same number", "T05", LadderCursor{2, 2}, DOWN,
         LadderCellRef{5, 2}},
        {"down ends after the last row", "T05", LadderCursor{4, 5}, DOWN, std::nullopt},
        {"up ends at the first cell", "T05", LadderCursor{0, 0}, UP, std::nullopt},
        {"down and on from the top goes round to the first row", "T05", LadderCursor{4, 5}, WRAP,
         LadderCellRef{0, 0}},
        {"going round reaches the cells left of the cursor on its own row", "I07", LadderCursor{6, 2}, WRAP,
         LadderCellRef{2, 0}},
        {"going round ends on the cursor's own cell", "I07", LadderCursor{0, 2}, WRAP, LadderCellRef{2, 0}},
        {"without a cursor down starts at the first cell", "T05", std::nullopt, DOWN, LadderCellRef{0, 0}},
        {"without a cursor up finds nothing", "T05", std::nullopt, UP, std::nullopt},
        {"lower case finds the inverted contact and not the coil", "t05", LadderCursor{0, 0}, DOWN,
         LadderCellRef{3, 0}},
        {"a four-character name finds the two-letter coil going down", "AS01", LadderCursor{0, 0}, DOWN,
         LadderCellRef{4, 3}},
        {"and going up", "AS01", LadderCursor{0, 5}, UP, LadderCellRef{4, 3}},
        {"a three-character name is sought in the coil's last three bytes", "S01", LadderCursor{0, 0}, DOWN,
         LadderCellRef{4, 3}},
        {"the edge contact's name", "D--", LadderCursor{0, 0}, DOWN, LadderCellRef{4, 0}},
        {"a name of two characters finds nothing", "T5", std::nullopt, DOWN, std::nullopt},
    };
    for (const OrderCase& c : cases)
        EXPECT_EQ(Find(c.pszName, c.cursor, c.direction), c.expected) << c.pszWhat;
}

TEST_F(LadderFindTest, TheEdgeLettersStandForTheirEdgeContacts) {
    EXPECT_EQ(FindNameOfElement("D"), "D--");
    EXPECT_EQ(FindNameOfElement("d"), "d--");
    EXPECT_EQ(FindNameOfElement("DR01"), "DR01");
    Contact(6, 1, "d--");
    EXPECT_EQ(Find(FindNameOfElement("d"), std::nullopt, FindDirection::Down), (LadderCellRef{7, 1}))
        << "d finds the falling edge only";
}

TEST_F(LadderFindTest, FindAllListsEveryOccurrenceInProgramOrder) {
    const std::vector<LadderCellRef> expected = {{0, 0}, {0, 3}, {2, 1}, {5, 2}};
    EXPECT_EQ(FindAllLadderCells(*m_program, ElementNameMatcher(*m_program, "T05")), expected);
    // However many occurrences there are, none is dropped.
    for (int nLine = 10; nLine < 300; ++nLine)
        for (int k = 0; k < 3; ++k)
            Contact(nLine, k, "T05");
    EXPECT_EQ(FindAllLadderCells(*m_program, ElementNameMatcher(*m_program, "T05")).size(), 4u + 290u * 3u);
}

// A note belongs to a kind and a number, not to a cell, so one note on timer 5 covers its
// contacts, its coil and the inverted t05 alike.
TEST_F(LadderFindTest, AComment_FindsEveryElementThatCarriesIt_EachOnItsOwn) {
    Note(nkTimer, 5, "Pump");
    Note(nkInput, 7, "Pump");
    Note(nkAS, 1, "Pump");
    Note(nkOutput, 2, "Pump 1");
    const CellMatcher pump = CommentMatcher(*m_program, {"Pump"});
    // The T05 contacts and coil, I07, the inverted t05 and the AS01 coil; never Q02, whose comment only
    // starts the same, nor the shift coil S01, which no comment names although AS01's name ends in S01.
    const std::vector<LadderCellRef> expected = {{0, 0}, {0, 3}, {2, 0}, {2, 1}, {3, 0}, {4, 3}, {5, 2}};
    EXPECT_EQ(FindAllLadderCells(*m_program, pump), expected);
    // The search leaves the coil of row 3, passes the D-- in row 4, which has no comment, and
    // stops at the AS01 coil in the same row.
    EXPECT_EQ(FindLadderCell(*m_program, LadderCursor{6, 3}, FindDirection::Down, pump),
              (LadderCellRef{4, 3}));

    // The whole comment has to match: "Pump 2" begins like the stored notes but equals none of
    // them.
    EXPECT_TRUE(FindAllLadderCells(*m_program, CommentMatcher(*m_program, {"Pump 2"})).empty());
    EXPECT_TRUE(FindAllLadderCells(*m_program, CommentMatcher(*m_program, {""})).empty())
        << "a blank comment finds nothing";
}

// The arguments are a program line and a cell, not a row. The normal prefix 7 is left out of the
// coil's text, while the A of AS01 is part of it.
TEST_F(LadderFindTest, ACellNamesItsElement) {
    EXPECT_EQ(LadderCellText(m_program->m_program.Line(3), 3), "AS01");
    EXPECT_EQ(LadderCellText(m_program->m_program.Line(2), 0), "t05");
    EXPECT_EQ(LadderCellText(m_program->m_program.Line(0), 3), "T05");
}

}  // namespace
