// Tests of the operand replacement: the operand texts it takes, the cells a search text finds, the rules by
// which a found cell takes the replacement, and the replace-all run.
#include "model/operand_replace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/program_data.h"

namespace {

constexpr int MODEL_BASIC = 0x08;        // no P, no L or MU blocks
constexpr int MODEL_FULL = 0x08 | 0x24;  // P, L and MU blocks

// NormalizeOperand rewrites the text it is given, so a case states both the code returned and the
// text left behind.
struct NormalizeCase {
    const char* pszTyped;
    int nModelCode;
    // True selects the tighter limits of the 200-line series: T10 is valid without it and invalid
    // with it.
    bool bLimit200;
    int nExpected;
    const char* pszNormal;  // the text afterwards
};

// A valid text comes back in its fixed width: T1 and T001 both become T01, D becomes D-- and an
// empty text becomes three blanks. An invalid text stays as typed. An operand the model lacks is
// still normalized, as L1 becomes L01, because its form and range were accepted before the model
// was asked.
TEST(NormalizeOperand, TakesTheShortAndPaddedFormsAndTheElementRangesOfEachKind) {
    const NormalizeCase cases[] = {
        {"T1", MODEL_FULL, false, OPERAND_VALID, "T01"},
        {"T001", MODEL_FULL, false, OPERAND_VALID, "T01"},
        {"T01", MODEL_FULL, false, OPERAND_VALID, "T01"},
        {"T123", MODEL_FULL, false, OPERAND_INVALID, "T123"},  // three digits name no timer
        {"t05", MODEL_FULL, false, OPERAND_VALID, "t05"},
        {"t0a", MODEL_FULL, false, OPERAND_INVALID, "t0a"},  // hex digits are upper case only
        {"AS1", MODEL_FULL, false, OPERAND_VALID, "AS01"},
        {"as01", MODEL_FULL, false, OPERAND_INVALID, "as01"},
        {"T 1", MODEL_FULL, false, OPERAND_INVALID, "T 1"},
        {"K01", MODEL_FULL, false, OPERAND_INVALID, "K01"},
        {"T", MODEL_FULL, false, OPERAND_INVALID, "T"},
        {"T00001", MODEL_FULL, false, OPERAND_INVALID, "T00001"},
        {"D", MODEL_FULL, false, OPERAND_VALID, "D--"},
        {"d", MODEL_FULL, false, OPERAND_VALID, "d--"},
        {"D1", MODEL_FULL, false, OPERAND_INVALID, "D1"},
        {"", MODEL_FULL, false, OPERAND_VALID, "   "},
        {"  ", MODEL_FULL, false, OPERAND_VALID, "   "},
        // The ranges: the element numbers of each kind, from 01.
        {"I0C", MODEL_FULL, false, OPERAND_VALID, "I0C"},
        {"I0D", MODEL_FULL, false, OPERAND_INVALID, "I0D"},
        {"Z04", MODEL_FULL, false, OPERAND_VALID, "Z04"},
        {"Z05", MODEL_FULL, false, OPERAND_INVALID, "Z05"},
        {"Q08", MODEL_FULL, false, OPERAND_VALID, "Q08"},
        {"Q09", MODEL_FULL, false, OPERAND_INVALID, "Q09"},
        {"M00", MODEL_FULL, false, OPERAND_INVALID, "M00"},
        {"M3F", MODEL_FULL, false, OPERAND_VALID, "M3F"},
        {"n40", MODEL_FULL, false, OPERAND_INVALID, "n40"},
        {"T1F", MODEL_FULL, false, OPERAND_VALID, "T1F"},
        {"C20", MODEL_FULL, false, OPERAND_INVALID, "C20"},  // the tables end at 1F
        {"H1F", MODEL_FULL, false, OPERAND_VALID, "H1F"},
        {"MD1F", MODEL_FULL, false, OPERAND_VALID, "MD1F"},
        {"AS20", MODEL_FULL, false, OPERAND_INVALID, "AS20"},
        {"MX0F", MODEL_FULL, false, OPERAND_VALID, "MX0F"},
        {"PI10", MODEL_FULL, false, OPERAND_INVALID, "PI10"},
        {"MU0F", MODEL_FULL, false, OPERAND_VALID, "MU0F"},
        {"DR41", MODEL_FULL, false, OPERAND_VALID, "DR41"},
        {"DRF0", MODEL_FULL, false, OPERAND_VALID, "DRF0"},
        {"DRF1", MODEL_FULL, false, OPERAND_INVALID, "DRF1"},
        {"P02", MODEL_FULL, false, OPERAND_VALID, "P02"},
        {"P03", MODEL_FULL, false, OPERAND_INVALID, "P03"},
        {"S01", MODEL_FULL, false, OPERAND_VALID, "S01"},
        {"S02", MODEL_FULL, false, OPERAND_INVALID, "S02"},
        {"L09", MODEL_FULL, false, OPERAND_INVALID, "L09"},
        // The model checks, after the range.
        {"P01", MODEL_BASIC, false, OPERAND_NOT_ON_MODEL, "P01"},
        {"P03", MODEL_BASIC, false, OPERAND_INVALID, "P03"},
        {"L1", MODEL_BASIC, false, OPERAND_NOT_ON_MODEL, "L01"},
        {"L09", MODEL_BASIC, false, OPERAND_INVALID, "L09"},
        {"MU01", MODEL_BASIC, false, OPERAND_NOT_ON_MODEL, "MU01"},
        {"H01", MODEL_BASIC, false, OPERAND_VALID, "H01"},
        // The 200-line series: blocks and markers up to 0F, no N, no shift or two-letter blocks.
        {"T0F", MODEL_FULL, true, OPERAND_VALID, "T0F"},
        {"T10", MODEL_FULL, true, OPERAND_INVALID, "T10"},
        {"m10", MODEL_FULL, true, OPERAND_INVALID, "m10"},
        {"Q08", MODEL_FULL, true, OPERAND_VALID, "Q08"},
        {"N01", MODEL_FULL, true, OPERAND_NOT_ON_MODEL, "N01"},
        {"S01", MODEL_FULL, true, OPERAND_NOT_ON_MODEL, "S01"},
        {"AS01", MODEL_FULL, true, OPERAND_NOT_ON_MODEL, "AS01"},
    };
    for (const NormalizeCase& c : cases) {
        // Each case needs its own string, since the call changes it in place.
        std::string strText = c.pszTyped;
        EXPECT_EQ(NormalizeOperand(strText, c.nModelCode, c.bLimit200), c.nExpected)
            << '"' << c.pszTyped << '"';
        EXPECT_EQ(strText, c.pszNormal) << '"' << c.pszTyped << '"';
    }
}

// GoogleTest builds a new fixture for each test, so every test starts with its own ProgramData and
// no cells carry over.
class OperandReplaceTest : public ::testing::Test {
protected:
    // The line limit is a global that outlives the fixture, so it is set before each test and not
    // taken from whatever ran earlier.
    void SetUp() override { g_nLineLimit = 300; }

    // Copies three characters only. The cell's fourth byte, the link to the next cell, keeps its
    // value, so a wire has to be set separately.
    void Contact(int nLine, int k, const char* pszCell) {
        std::memcpy(m_program->m_lines + PROG_LINE_BYTES * nLine + 4 * k, pszCell, 3);
    }
    // The coil's four bytes: prefix, letter, two digits.
    void Coil(int nLine, const char* pszCell) {
        std::memcpy(m_program->m_lines + PROG_LINE_BYTES * nLine + LINE_COIL_PREFIX, pszCell, 4);
    }
    // The length of 4 is given explicitly because an empty link is a zero byte, at which a plain C
    // string would end. Cells 0 to 2 are the contacts and 3 is the coil, whose first byte is the
    // prefix.
    std::string Cell(int nLine, int nCell) const {
        return std::string(
            reinterpret_cast<const char*>(m_program->m_lines) + PROG_LINE_BYTES * nLine + 4 * nCell, 4);
    }

    std::unique_ptr<ProgramData> m_program = std::make_unique<ProgramData>();
};

// The last three bytes of AS01 read S01, so comparing only those would find the wrong block. The
// prefix must be taken into account: A or D before the letter makes another name, while P before T
// is only a mode of the same timer.
TEST_F(OperandReplaceTest, AOneLetterNameNeverStandsForATwoLetterBlock) {
    Coil(0, "AS01");
    Coil(1, "AR01");
    Coil(2, "DR01");
    Coil(3, "PT01");  // a paired timer is a timer coil
    const ProgramLine* lines = &m_program->m_program.Line(0);
    EXPECT_FALSE(CellHoldsOperand(lines[0], 3, "S01"));
    EXPECT_TRUE(CellHoldsOperand(lines[0], 3, "AS01"));
    EXPECT_FALSE(CellHoldsOperand(lines[1], 3, "R01"));
    EXPECT_FALSE(CellHoldsOperand(lines[2], 3, "R01"));
    EXPECT_TRUE(CellHoldsOperand(lines[3], 3, "T01"));
}

struct RuleCase {
    const char* pszWhat;
    // A hex escape runs on through every following hex digit, so "\x07T01" is fine, but a letter
    // from A to F straight after the escape would be absorbed into it. Such a cell needs the
    // literal split in two.
    const char* pszCell;  // the found cell's four bytes before
    int nCell;            // 0 a contact, 3 the coil
    const char* pszReplacement;
    ReplaceOutcome expected;
    const char* pszAfter;
};

// A coil's first byte holds either a mode or the first letter of a two-letter name, so it can't
// simply be kept. AS01 replaced by Q01 must become "\x07Q01", since keeping the prefix would leave
// "AQ01". Only an output replaced by an output keeps its mode. In a contact the fourth byte is the
// link and stays in every case.
TEST_F(OperandReplaceTest, TheFoundCellTakesTheReplacementByItsRules) {
    using enum ReplaceOutcome;
    const RuleCase cases[] = {
        {"an output keeps its set mode from another output", "\xE2Q01", 3, "Q02", Replaced, "\xE2Q02"},
        {"and its toggle mode", "PQ01", 3, "Y03", Replaced, "PY03"},
        {"a block coil in place of an output has the plain mode", "\xE2Q01", 3, "T05", Replaced, "\x07T05"},
        {"an output in place of a two-letter block has the plain mode", "AS01", 3, "Q01", Replaced,
         "\x07Q01"},
        {"an output in place of a paired timer has the plain mode", "PT01", 3, "M01", Replaced, "\x07M01"},
        {"a two-letter block spells itself in the prefix", "\x07T01", 3, "AS02", Replaced, "AS02"},
        {"a blank replacement empties the coil", "\x07T01", 3, "   ", Replaced, "    "},
        {"a contact keeps its wire", "I01-", 0, "T05", Replaced, "T05-"},
        {"a blank contact keeps its wire", "I01-", 0, "   ", Replaced, "   -"},
        {"a contact keeps a vertical link's code", "I01\x05", 0, "t02", Replaced, "t02\x05"},
        {"an edge contact goes into a contact", "I01-", 0, "D--", Replaced, "D---"},
        {"an input into a coil is refused", "\x07Q01", 3, "I01", KindRefused, "\x07Q01"},
        {"an inverted output into a coil is refused", "\x07Q01", 3, "q01", KindRefused, "\x07Q01"},
        {"an inverted timer into a coil is refused", "\x07Q01", 3, "t01", KindRefused, "\x07Q01"},
        {"an edge into a coil is refused", "\x07Q01", 3, "D--", KindRefused, "\x07Q01"},
        {"a text screen into a contact is refused", "I01-", 0, "H01", KindRefused, "I01-"},
        {"a shift block into a contact is refused", "I01-", 0, "S01", KindRefused, "I01-"},
        {"a two-letter block into a contact is refused", "I01-", 0, "AS01", KindRefused, "I01-"},
    };
    for (const RuleCase& c : cases) {
        std::memcpy(m_program->m_lines + LadderCellIndex(0, c.nCell), c.pszCell, 4);
        EXPECT_EQ(ReplaceOperandAt(*m_program, 0, c.nCell, c.pszReplacement), c.expected) << c.pszWhat;
        EXPECT_EQ(Cell(0, c.nCell), c.pszAfter) << c.pszWhat;
    }
}

TEST_F(OperandReplaceTest, ABlockThatACoilDrivesAlreadyIsRefused_AnOutputIsNot) {
    Coil(0, "\x07T01");
    Coil(5, "\x07T02");
    Coil(6, "AS02");
    Coil(7, "\x07Q02");
    Coil(8, "DR01");
    EXPECT_EQ(ReplaceOperandAt(*m_program, 0, 3, "T02"), ReplaceOutcome::BlockDriven);
    EXPECT_EQ(Cell(0, 3), "\x07T01") << "the cell keeps its operand";
    // A driven two-letter block has an outcome of its own because replace-all treats it
    // differently: it ends the run, where BlockDriven lets the user skip the cell.
    EXPECT_EQ(ReplaceOperandAt(*m_program, 0, 3, "AS02"), ReplaceOutcome::TwoLetterBlockDriven);
    EXPECT_EQ(ReplaceOperandAt(*m_program, 0, 3, "R01"), ReplaceOutcome::Replaced) << "DR01 drives no R01";
    EXPECT_EQ(ReplaceOperandAt(*m_program, 0, 3, "Q02"), ReplaceOutcome::Replaced)
        << "an output may have several coils";
    EXPECT_EQ(Cell(0, 3), "\x07Q02");
}

// Replace all from a cursor on row 2 (program lines only): X01 in rows 0, 2, 4 and 6, one of them wired.
class ReplaceAllTest : public OperandReplaceTest {
protected:
    void SetUp() override {
        OperandReplaceTest::SetUp();
        for (int nLine : {0, 2, 4, 6})
            Contact(nLine, 1, "X01");
        // One of the four contacts is wired, so a blank replacement can be checked both with and
        // without a link to keep.
        m_program->m_lines[LadderLinkIndex(4, 1)] = LINK_WIRE;
    }

    // Runs one replace-all and records what it asked. The answers are used up in the order of the
    // obstacles; an obstacle beyond the end of the list is answered with false, so by default the
    // first one stops the run.
    ReplaceAllResult Run(const char* pszSearch, const char* pszReplacement, FindDirection direction,
                         std::vector<bool> answers = {}) {
        // Both records are cleared because a test may call Run several times and checks each run
        // by itself.
        m_nConfirms = 0;
        m_obstacles.clear();
        return ReplaceAllOperands(
            *m_program, LadderCursor{6, 2}, pszSearch, pszReplacement, direction,
            [this](LadderCellRef) {
                ++m_nConfirms;
                return m_bConfirm;
            },
            [this, answers](ReplaceOutcome outcome, LadderCellRef) {
                m_obstacles.push_back(outcome);
                // The outcome is pushed first, so the size is the number of this obstacle: the
                // first one gives 1 and reads answers[0].
                return m_obstacles.size() <= answers.size() && answers[m_obstacles.size() - 1];
            });
    }
    int X01Left() const {
        int n = 0;
        // Rows 0 to 7 cover the four places SetUp fills. Only three characters are compared, as
        // the wired contact differs in its link byte.
        for (int nLine = 0; nLine < 8; ++nLine)
            n += Cell(nLine, 1).substr(0, 3) == "X01";
        return n;
    }

    bool m_bConfirm = true;
    int m_nConfirms = 0;
    std::vector<ReplaceOutcome> m_obstacles;
};

// The cursor stands on the coil of row 2. Down therefore reaches rows 4 and 6, and Up afterwards
// takes row 2's contact and row 0. The runs share one program, so the third finds nothing.
TEST_F(ReplaceAllTest, EachDirectionReplacesTheOccurrencesItReachesAfterOneQuestion) {
    ReplaceAllResult result = Run("X01", "X02", FindDirection::Down);
    EXPECT_EQ(result.nReplaced, 2);
    EXPECT_EQ(m_nConfirms, 1);
    EXPECT_EQ(Cell(0, 1).substr(0, 3), "X01") << "above the cursor";
    EXPECT_EQ(Cell(2, 1).substr(0, 3), "X01") << "the cursor's row, left of the coil";
    // A cell reference names the line first and the cell second, whereas the cursor passed in Run
    // has its row second.
    EXPECT_EQ(result.lastCell, (LadderCellRef{6, 1}));

    result = Run("X01", "X02", FindDirection::Up);
    EXPECT_EQ(result.nReplaced, 2);
    EXPECT_EQ(X01Left(), 0);

    result = Run("X01", "X02", FindDirection::Down);
    EXPECT_FALSE(result.bFound);
    EXPECT_EQ(m_nConfirms, 0) << "nothing to replace, nothing asked";
}

TEST_F(ReplaceAllTest, DownAndOnFromTheTopReplacesEveryOccurrence_ABlankKeepsTheWires) {
    const ReplaceAllResult result = Run("X01", "   ", FindDirection::DownAndOnFromTop);
    EXPECT_EQ(result.nReplaced, 4);
    EXPECT_EQ(X01Left(), 0);
    EXPECT_EQ(Cell(4, 1), "   -") << "the wire stays";
    // The explicit length keeps the zero link byte in the expected text; without it the string
    // would end after the three blanks.
    EXPECT_EQ(Cell(2, 1), std::string("   \0", 4));
}

// bFound stays true when the user declines, which tells this result apart from a search that found
// nothing.
TEST_F(ReplaceAllTest, NoIsAnswerEnough_NothingChanges) {
    m_bConfirm = false;
    const ReplaceAllResult result = Run("X01", "X02", FindDirection::DownAndOnFromTop);
    EXPECT_TRUE(result.bFound);
    EXPECT_EQ(result.nReplaced, 0);
    EXPECT_EQ(X01Left(), 4);
}

// The answer true counts only for a driven one-letter block. The other two obstacles, a driven
// two-letter block and a refused kind, end the run despite it.
TEST_F(ReplaceAllTest, ADrivenBlockIsSkippedOrEndsTheRun_ARefusalEndsIt) {
    // T01 drives coils in lines 1 and 3 (a double coil) and is a contact in line 5.
    Coil(1, "\x07T01");
    Coil(3, "\x07T01");
    Contact(5, 0, "T01");
    Run("T01", "T02", FindDirection::DownAndOnFromTop, {true});
    EXPECT_EQ(m_obstacles, std::vector<ReplaceOutcome>{ReplaceOutcome::BlockDriven});
    EXPECT_EQ(Cell(1, 3), "\x07T02");
    EXPECT_EQ(Cell(3, 3), "\x07T01") << "skipped: T02 has its coil now";
    EXPECT_EQ(Cell(5, 0).substr(0, 3), "T02") << "the run went on";

    Coil(7, "AS01");
    Coil(8, "AS01");
    Coil(9, "AS02");
    const ReplaceAllResult result = Run("AS01", "AS02", FindDirection::DownAndOnFromTop, {true});
    EXPECT_EQ(result.nReplaced, 0) << "a driven two-letter block ends the run whatever the answer";
    EXPECT_EQ(Cell(8, 3), "AS01");

    // I01 may not stand in a coil: the contact before the coil is replaced, the run ends at the coil.
    Contact(0, 2, "T01");
    Run("T01", "I01", FindDirection::DownAndOnFromTop, {true});
    EXPECT_EQ(m_obstacles, std::vector<ReplaceOutcome>{ReplaceOutcome::KindRefused});
    EXPECT_EQ(Cell(0, 2).substr(0, 3), "I01");
    EXPECT_EQ(Cell(3, 3), "\x07T01");
}

}  // namespace
