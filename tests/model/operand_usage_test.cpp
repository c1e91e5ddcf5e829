// Tests of the operand-usage strings, the edge-contact and free-cell counts, and the element comment
// of a ladder cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/elem_note.h"
#include "model/program_data.h"
#include "model_test_env.h"
#include "support/ladder_cells.h"

namespace {

// A new program at the full line limit, built cell by cell from the byte layout of a program line.
class OperandUsageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTestStrings());
        g_nLineLimit = 300;
        m_pProgram = std::make_unique<ProgramData>();
    }
    void TearDown() override {
        m_pProgram.reset();
        g_nLineLimit = 300;
    }

    ProgramData& View() { return *m_pProgram; }

    // The cells of a line, as tests/support/ladder_cells.h builds them.
    void BlankLine(int nLine) { ::BlankLine(View(), nLine); }
    void Contact(int nLine, int k, const char* pszCell) { ::Contact(View(), nLine, k, pszCell); }
    void Coil(int nLine, uint8_t byPrefix, const char* pszCell) { ::Coil(View(), nLine, byPrefix, pszCell); }
    // An element comment under its name ("I03", "PI02", "T1A").
    void Note(const std::string& strName, const std::string& strText) {
        CElemNote& notes = *View().m_pElemNote;
        const int nKind = CElemNote::ElemKindFromLetters(strName[0], strName[1]);
        CElemNoteMap* pTable = notes.FindTable(nKind);
        if (!pTable)
            pTable = notes.AddTable(nKind);
        pTable->SetNote(int(std::stoul(strName.substr(strName.size() - 2), nullptr, 16)) - 1, strText);
    }

    std::unique_ptr<ProgramData> m_pProgram;
};

// The usage string of a strip row with '*' under the numbers given, blanks elsewhere.
std::string Marked(size_t nLength, std::vector<int> numbers) {
    std::string str(nLength, ' ');
    for (int n : numbers)
        str[size_t(n + 1)] = '*';
    return str;
}

enum { I, Z, X, Q, Y, M, T, C, R, G, H, L };

TEST_F(OperandUsageTest, AnEmptyProgramHasBlankStringsAndEveryCellFree) {
    View().m_strUsage[M][3] = '*';  // stale marks go
    View().m_nEdgeContacts = 5;
    View().UpdateOperandUsage();
    const size_t lengths[] = {14, 6, 14, 14, 14, 18, 18, 18, 18, 18, 18, 11, 4};
    for (int i = 0; i < VIEW_USAGE_STRINGS; ++i)
        EXPECT_EQ(View().m_strUsage[i], std::string(lengths[i], ' ')) << "string " << i;
    EXPECT_EQ(View().m_nEdgeContacts, 0);
    EXPECT_EQ(View().m_nCells, 1200);

    g_nLineLimit = 200;
    View().UpdateOperandUsage();
    EXPECT_EQ(View().m_nCells, 800);
}

// Each case places cells in line 0 and 1 and names the string it marks.
struct UsageCase {
    const char* pszWhat;
    const char* pszContact;  // contact 0 of line 1, or null
    uint8_t byCoilPrefix;    // coil of line 0, when pszCoil is set
    const char* pszCoil;
    int nString;
    std::vector<int> marked;
};

TEST_F(OperandUsageTest, CellsMarkTheirNumbersWithinTheStrip) {
    const UsageCase cases[] = {
        {"a contact marks its number", "I0C", 7, nullptr, I, {12}},
        {"inverted contacts mark too", "x02", 7, nullptr, X, {2}},
        {"Z stops at its four keys", "Z05", 7, "Z04", Z, {4}},
        {"Q stops before P:1", "Q09", 7, "Q08", Q, {8}},
        {"P01 marks the last character of the Q string", "P01", 7, nullptr, Q, {12}},
        {"P02 marks nothing", "P02", 7, nullptr, Q, {}},
        {"a paired timer marks its next number", nullptr, 'P', "T05", T, {5, 6}},
        {"a paired timer at F marks F only", nullptr, 'P', "T0F", T, {15}},
        {"a plain timer marks one number", nullptr, 7, "T05", T, {5}},
        {"M numbers past F are not shown", "M10", 7, "M0F", M, {15}},
        {"H numbers past F are not shown", "H10", 7, "H03", H, {3}},
        {"L 9 is marked beyond the drawn label", "L09", 7, "L0A", L, {9}},
        {"a contact R03 after an AR coil is an R", "R03", 'A', "R0A", R, {3}},
        {"a contact R03 after a DR coil is an R", "R03", 'D', "R0D", R, {3}},
        {"a PI coil marks no input", nullptr, 'P', "I05", I, {}},
        {"an MX coil marks no expansion input", nullptr, 'M', "X03", X, {}},
        {"digits that are no hex digits mark nothing", "IZ1", 7, "P0G", Q, {}},
        {"element 0 marks nothing", "C00", 7, nullptr, C, {}},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        BlankLine(0);
        BlankLine(1);
        if (c.pszContact)
            Contact(1, 0, c.pszContact);
        if (c.pszCoil)
            Coil(0, c.byCoilPrefix, c.pszCoil);
        View().UpdateOperandUsage();
        const std::string& str = View().m_strUsage[c.nString];
        EXPECT_EQ(str, Marked(str.size(), c.marked));
        if (c.nString != I) {
            EXPECT_EQ(View().m_strUsage[I].find('*'), std::string::npos) << "nothing else is marked";
        }
    }
}

TEST_F(OperandUsageTest, HFlagsCoverEveryTextScreenAndEdgesAreCounted) {
    Contact(0, 0, "H1F");
    Contact(0, 1, "D");
    Contact(0, 2, "d");
    Coil(0, 'M', "D01");  // the MD block is no edge contact
    Contact(1, 0, "H00");
    Coil(1, 7, "H20");  // 32: beyond the screens
    View().UpdateOperandUsage();
    EXPECT_EQ(View().m_blockUsed.m_H[31], 1);
    EXPECT_EQ(std::count(std::begin(View().m_blockUsed.m_H), std::end(View().m_blockUsed.m_H), 1), 1);
    EXPECT_EQ(View().m_nEdgeContacts, 2);
    EXPECT_EQ(View().m_nCells, 1200 - 6);
}

TEST_F(OperandUsageTest, WiresOccupyCellsAndTheLinesPastTheLimitCount) {
    Contact(0, 0, "-");
    Coil(0, 7, "-");
    Contact(250, 1, "M01");  // a line past the 200-line limit
    g_nLineLimit = 200;
    View().UpdateOperandUsage();
    EXPECT_EQ(View().m_nCells, 800 - 3);
    EXPECT_EQ(View().m_strUsage[M], Marked(18, {1}));
}

TEST_F(OperandUsageTest, PositionsThatAreNoCellLetterMarkNothing) {
    for (int nPos : {-16, -1, 1, 3, 12, 14, 300 * 16, 4999, 1 << 30}) {
        View().MarkOperandUsed(nPos);
        EXPECT_EQ(View().GetOperandComment(nPos), "") << nPos;
    }
    // Bytes past the 300 lines hold letters of no cell.
    std::memcpy(View().m_lines + 300 * 16, "I01 ", 4);
    View().MarkOperandUsed(300 * 16);
    EXPECT_EQ(View().m_strUsage[I].find('*'), std::string::npos);
}

// A comment is stored under each name; each cell below must find exactly its own.
TEST_F(OperandUsageTest, CommentsAreFoundByTheCellsElementName) {
    for (const char* psz :
         {"I03",  "PI02", "Q01", "R03", "AR05", "DR0D", "S01", "AS01", "X02", "MX03", "MD02",
          "MU04", "T1A",  "N3F", "P01", "Z04",  "L08",  "H1F", "G01",  "C02", "Y0C",  "M01"})
        Note(psz, std::string("note ") + psz);

    struct CommentCase {
        int nCell;  // 0..2 a contact of line 0, 3 its coil
        uint8_t byPrefix;
        const char* pszCell;
        const char* pszName;  // null: no comment
    };
    const CommentCase cases[] = {
        {0, 0, "I03", "I03"},    {0, 0, "i03", "I03"},    {3, 'P', "I02", "PI02"}, {3, 'p', "I02", "PI02"},
        {3, 7, "I03", "I03"},    {3, 'A', "R05", "AR05"}, {3, 'D', "R0D", "DR0D"}, {1, 0, "R03", "R03"},
        {3, 'A', "S01", "AS01"}, {3, 7, "S01", "S01"},    {3, 'M', "X03", "MX03"}, {0, 0, "X02", "X02"},
        {3, 'M', "D02", "MD02"}, {0, 0, "D", nullptr},    {3, 'M', "U04", "MU04"}, {3, 'M', "u04", nullptr},
        {3, 'P', "T1A", "T1A"},  {1, 0, "n3F", "N3F"},    {2, 0, "P01", "P01"},    {2, 0, "Z04", "Z04"},
        {3, 7, "L08", "L08"},    {3, 0xE2, "Y0C", "Y0C"}, {3, 'P', "Q01", "Q01"},  {1, 0, "h1F", "H1F"},
        {0, 0, "G01", "G01"},    {0, 0, "c02", "C02"},    {0, 0, "M01", "M01"},    {0, 0, "IZ3", nullptr},
        {0, 0, "A01", nullptr},  {0, 0, "-", nullptr},
    };
    for (const CommentCase& c : cases) {
        SCOPED_TRACE(std::string(c.pszCell) + " in cell " + std::to_string(c.nCell));
        BlankLine(0);
        if (c.nCell < 3)
            Contact(0, c.nCell, c.pszCell);
        else
            Coil(0, c.byPrefix, c.pszCell);
        const int nPos = c.nCell < 3 ? 4 * c.nCell : 13;
        EXPECT_EQ(View().GetOperandComment(nPos), c.pszName ? std::string("note ") + c.pszName : "");
    }
}

// The prefix tests read the coil's prefix byte only: before a contact lies the previous cell's
// link byte, which must not turn R03 into AR03.
TEST_F(OperandUsageTest, AContactIsNeverReadAsABlockPair) {
    Note("R03", "relay");
    Note("AR03", "ramp");
    Contact(0, 1, "R03");
    View().m_lines[3] = 'A';
    EXPECT_EQ(View().GetOperandComment(4), "relay");
    View().UpdateOperandUsage();
    EXPECT_EQ(View().m_strUsage[R], Marked(18, {3}));
}

}  // namespace
