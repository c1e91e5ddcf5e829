// Tests of the cells the element dialogs read and write: a coil cell's kind, the coil each kind spells,
// the contact letter a tool starts the contact dialog on, and the contact cell written back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "model/element_kinds.h"
#include "model/ladder_edit.h"
#include "model_test_env.h"

namespace {

std::string CoilText(const ProgramLine& line) {
    // Reads prefix, letter and two digits as one run of four bytes, so those fields must stay
    // adjacent in ProgramLine. The length is given because a prefix may be an unprintable code
    // such as 7.
    return std::string(reinterpret_cast<const char*>(&line.m_byCoilPrefix), 4);
}

TEST(DialogCells, ACoilCellsKindComesFromItsLetterAndForSomeLettersItsPrefix) {
    struct Case {
        uint8_t byPrefix;
        uint8_t byLetter;
        int nKind;
    };
    // The prefix decides only where several kinds share a letter: R is RTC with 7, AR with 'A' and
    // DR with 'D', and S is the shift block with 7 but AS with 'A'. For letters like Q or N the
    // prefix is a coil mode and says nothing about the kind.
    const Case cases[] = {
        {7, 'Q', ekOutput},
        {0xE2, 'M', ekMarker},
        {7, 'N', ekNMarker},
        {'P', 'T', ekTimer},
        {7, 'R', ekRtc},
        {'A', 'R', ekAR},
        {'D', 'R', ekDR},
        {7, 'S', ekShift},
        {'A', 'S', ekAS},
        {'M', 'D', ekMD},
        {'P', 'I', ekPI},
        {'M', 'X', ekMX},
        {'M', 'U', ekMU},
        {7, 'H', ekTextScreen},
        {7, 'G', ekAnalogCompare},
        {7, 'L', ekLink},
        {7, 'Z', EK_NOT_A_BLOCK_COIL},
        {' ', ' ', EK_NOT_A_BLOCK_COIL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElemKindFromCoil(c.byPrefix, c.byLetter), c.nKind) << char(c.byPrefix) << char(c.byLetter);

    ProgramLine line;
    // An empty cell is made of blanks, not zero bytes, so the line is filled with spaces before it
    // is read.
    std::memset(&line, ' ', sizeof line);
    EXPECT_EQ(CoilChoiceOf(line).nKind, ekBlankCoil) << "an empty coil opens on the blank coil";
    // Blanks are no number, and -1 keeps them apart from a real one; DRF0 below reads as hex,
    // 0xF0.
    EXPECT_EQ(CoilChoiceOf(line).nNumber, -1);
    std::memcpy(&line.m_byCoilPrefix, "DRF0", 4);
    EXPECT_EQ(CoilChoiceOf(line).nKind, ekDR);
    EXPECT_EQ(CoilChoiceOf(line).nNumber, 0xF0);
}

TEST(DialogCells, EachKindSpellsItsCoilAndTheBlankCoilLeavesTheCellAlone) {
    struct Case {
        const char* pszWhat;
        int nKind;
        uint8_t byPrefix;
        int nNumber;
        const char* pszCell;  // prefix, letter, digits
    };
    // Kinds with a two-letter name overwrite the prefix passed in, so 7 becomes 'A' for AS.
    // Outputs, markers and timers keep it, as it holds their coil mode or pairing. Numbers are
    // written as two hex digits, 0x1F as "1F"; the shift block ignores its 9.
    const Case cases[] = {
        {"a set output keeps its coil mode", ekOutput, 0xE2, 3, "\xE2Q03"},
        {"a paired timer keeps its prefix", ekTimer, 'P', 0x1F, "PT1F"},
        {"an AS block spells itself in the prefix", ekAS, 7, 2, "AS02"},
        {"an MD block likewise", ekMD, 7, 0x1F, "MD1F"},
        {"a DR coil numbered F0 is written F0", ekDR, 7, 0xF0, "DRF0"},
        {"the shift block is always 01", ekShift, 7, 9, "\x07S01"},
        {"a PI block", ekPI, 7, 0x0A, "PI0A"},
        {"an N marker", ekNMarker, 0xE3, 0x3F, "\xE3N3F"},
    };
    for (const Case& c : cases) {
        ProgramLine line;
        std::memset(&line, ' ', sizeof line);
        EXPECT_TRUE(WriteCoilCell(line, c.nKind, c.byPrefix, c.nNumber)) << c.pszWhat;
        EXPECT_EQ(CoilText(line), std::string(c.pszCell, 4)) << c.pszWhat;
    }
    ProgramLine line;
    std::memset(&line, ' ', sizeof line);
    std::memcpy(&line.m_byCoilPrefix, "\x07Q01", 4);
    // The false result tells the caller that nothing was written. The cell starts as a filled Q01
    // because a blank one could not show whether it was left alone.
    EXPECT_FALSE(WriteCoilCell(line, ekBlankCoil, 7, 1));
    EXPECT_EQ(CoilText(line), std::string("\x07Q01", 4));
}

TEST(DialogCells, AContactCellKeepsTheCodeOfAVerticalLinkFromAbove) {
    ASSERT_TRUE(LoadTestStrings());
    auto pProgram = std::make_unique<ProgramData>();
    ProgramData& p = *pProgram;
    EXPECT_EQ(ContactLetterOfTool(ekEdge), 'D');
    EXPECT_EQ(ContactLetterOfTool(ekNMarker), 'N');
    EXPECT_EQ(ContactLetterOfTool(ekLine), ' ');

    // A link is planted at the cell first, so that the 0 expected below proves the write cleared
    // it.
    p.m_links[LadderCellIndex(5, 1)] = 1;
    WriteContactCell(p, 5, 1, {'i', {'0', 'C'}, LINK_WIRE});
    const ProgramLine::Contact& written = p.m_program.Line(5).m_contacts[1];
    // A contact cell is four bytes: letter, two digits and the link code, where LINK_WIRE is '-'.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&written), 4), "i0C-");
    EXPECT_EQ(p.m_links[LadderCellIndex(5, 1)], 0);

    // Here the vertical link is present in both places, as a marker in the link table and as
    // LINK_UP_END in the cell. The write asks for LINK_WIRE, yet only the letter and digits may
    // change; replacing the code would cut the link to the row above.
    p.m_links[LadderVLinkIndex(6, 2)] = LINK_MARKER;
    p.m_program.Line(6).m_contacts[2].m_byLink = LINK_UP_END;
    WriteContactCell(p, 6, 2, {'X', {'0', '1'}, LINK_WIRE});
    EXPECT_EQ(p.m_program.Line(6).m_contacts[2].m_byLetter, 'X');
    EXPECT_EQ(p.m_program.Line(6).m_contacts[2].m_byLink, LINK_UP_END);
}

}  // namespace
