// Tests of the old-layout program file: the reader over files built byte by byte from the old layout,
// and the conversion of its lines, block records, text screens and names into the current layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "model/elem_note.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "model_test_env.h"
#include "platform/archive.h"
#include "support/old_program_file.h"

namespace {

// A fresh program and the document's identity, the way File Open reads a file into them.
struct Program {
    // Load reads into whatever the program already holds, so a second call on the same Program
    // tests a reload. Anything ReadProgramFile throws passes straight through to the caller.
    void Load(const OldProgramFile& file) {
        CArchive ar = CArchive::ForLoading(file.Bytes());
        ReadProgramFile(ar, *pData, id);
    }
    // A kind without a table and a key without a note both come back as an empty string, so a test
    // cannot tell them apart here. The name test therefore counts the stored entries as well.
    std::string Note(int nKind, int nKey) const {
        const CElemNoteMap* pTable = pData->m_pElemNote->FindTable(nKind);
        return pTable ? pTable->GetNote(nKey) : std::string();
    }
    // The pointer leads into the program's own tables, so it must not outlive this Program. The
    // tests number records as blocks are numbered, from 1.
    const uint8_t* Record(BlockTable table, int n) const { return pData->m_blockTables.Record(table, n); }

    std::unique_ptr<ProgramData> pData = std::make_unique<ProgramData>();  // 200 KB: never on the stack
    // The identity is passed beside the data because ReadProgramFile fills both. The early-end
    // test checks that a failed read leaves this part alone too.
    ProgramIdentity id;
};

// The text ends at the first zero byte. A slot filled to the brim must still carry that zero, or
// this would run on into the next slot and the comparison would fail.
std::string SlotText(const uint8_t* pSlot) {
    return reinterpret_cast<const char*>(pSlot);
}

class OldFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its strings.
        ASSERT_TRUE(LoadTestStrings());
        // The line limit is a global that the expected row counts build on: 302 rows in the
        // comment row test are these 300 lines and two comment rows.
        g_nLineLimit = 300;
    }
    // The global outlives the fixture, so it is put back here in case a test or a load changed it.
    // Otherwise the result of later tests would depend on their order.
    void TearDown() override { g_nLineLimit = 300; }
};

// This checks the test's own builder before the reader is judged by it. An empty text costs one
// byte, so 3,351 bytes follow the fixed part, and the sum only works out if a default file writes
// no optional item.
TEST_F(OldFormatTest, BuilderFollowsTheOldLayout) {
    // 143 empty names, 3,200 empty comment lines and 8 empty title slots of one length byte each.
    EXPECT_EQ(OldProgramFile().Bytes().size(), OLD_OFF_NAMES + 143 + 3200 + 8);
}

// Loading must replace and not append. Rules and names are lists that grow, so a reader that only
// added to them would pass every test that loads once.
TEST_F(OldFormatTest, ASecondLoadIntoOneProgramReplacesItsRulesAndNames) {
    OldProgramFile file;
    file.nOptionalItems = 4;
    file.zNames[0] = "up";
    file.rules = {SimEventRule{}, SimEventRule{}};
    Program p;
    // This marker name is in no file, so it can only disappear if the load drops the old names.
    // Overwriting the names the file brings would leave it standing.
    p.pData->m_pElemNote->AddTable(nkMarker)->SetNote(2, "from before");
    p.Load(file);
    // The file holds two rules, so appending on the second load would give four and fail the count
    // below.
    p.Load(file);
    EXPECT_EQ(p.pData->m_simEvents.size(), 2u);
    EXPECT_EQ(p.Note(nkZInput, 0), "up");
    EXPECT_EQ(p.Note(nkMarker, 2), "") << "the names are the file's alone";
    // A file without rules leaves none of those read before.
    file.nOptionalItems = 2;
    // The builder still holds two rules, but with two optional items it does not write them. The
    // reader never reaches a rule count here, so it has to empty the list by itself.
    p.Load(file);
    EXPECT_TRUE(p.pData->m_simEvents.empty());
}

TEST_F(OldFormatTest, HeaderFieldsReachDocumentAndView) {
    OldProgramFile file;
    // The file byte is 0x9A. The top bit is no part of the model code, so both the identity and
    // the document must end up with 0x1A.
    file.byModel = 0x80 | 0x1A;  // a model of the edition's list, so the document keeps it
    file.bySpare = 0x5A;
    // The number is stored as text and read as decimal: the leading zero must not turn it into
    // octal, where 042 would be 34.
    file.strHeaderNum = "042";
    // The two settings differ, so swapping them on the way into their places would show.
    file.fixedSysSet = {2, 1};
    Program p;
    p.Load(file);
    EXPECT_EQ(p.id.m_nModelCode, 0x1A);
    EXPECT_EQ(p.pData->m_byModelCode, 0x1A);
    EXPECT_EQ(p.pData->m_byHeaderSpare, 0x5A);
    EXPECT_EQ(p.pData->m_nHeaderNum, 42);
    EXPECT_EQ(p.pData->m_sysSet[SYSSET_REMOTE_IO], 2);
    EXPECT_EQ(p.pData->m_sysSet[SYSSET_M_KEEP], 1);
}

// Each decimal digit fills four bits, so "1234" becomes 0x1234, which is 4660 and not 1234. The
// value reads as the password only when printed in hexadecimal.
TEST_F(OldFormatTest, PasswordDecimalDigitsBecomeHexDigits) {
    struct Case {
        uint8_t byFlag;
        const char* pszChars;
        int nExpected;
    };
    // "0905" checks that zeros at the front and in the middle keep their places. The last case
    // leaves digits in the file with the flag off, so the flag alone must decide whether they are
    // taken.
    const Case cases[] = {
        {1, "1234", 0x1234},
        {1, "0905", 0x0905},
        {1, "9999", 0x9999},
        {0, "1234", 0},  // no password: the new program's none stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszChars);
        OldProgramFile file;
        file.byPasswordFlag = c.byFlag;
        file.strPassword = c.pszChars;
        Program p;
        p.Load(file);
        EXPECT_EQ(p.pData->m_bHasPassword, c.byFlag);
        EXPECT_EQ(p.pData->m_nProgramPassword, c.nExpected);
    }
}

// An old cell has three bytes and a new one four, and the added byte goes in directly behind the
// letter. Contacts have their letter first, coils have a mode byte first and the letter second, so
// the place of the insertion depends on the cell.
TEST_F(OldFormatTest, OneDigitCellsGainTheirTensDigit) {
    struct Case {
        int nLine, nCell;
        std::array<uint8_t, 3> old;
        std::array<uint8_t, 4> converted;
    };
    const Case cases[] = {
        {0, 0, {'I', '3', '-'}, {'I', '0', '3', '-'}},    // contact
        {0, 1, {'-', ' ', ' '}, {'-', '-', ' ', ' '}},    // wire
        {0, 2, {' ', ' ', ' '}, {' ', ' ', ' ', ' '}},    // empty
        {0, 3, {7, 'Q', '8'}, {7, 'Q', '0', '8'}},        // coil
        {5, 0, {'m', 'A', 3}, {'m', '0', 'A', 3}},        // inverted contact
        {5, 3, {0xE2, 'M', 'F'}, {0xE2, 'M', '0', 'F'}},  // set coil
        {5, 1, {0, 0, 0}, {0, ' ', 0, 0}},                // no letter at all
        {199, 2, {'X', 'C', '-'}, {'X', '0', 'C', '-'}},  // last old line
        {199, 3, {' ', ' ', ' '}, {' ', ' ', ' ', ' '}},
    };
    // One file carries all the cases, which works because no two of them name the same cell.
    OldProgramFile file;
    for (const Case& c : cases)
        file.SetCell(c.nLine, c.nCell, c.old);
    Program p;
    p.Load(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.nLine << " cell " << c.nCell);
        const uint8_t* pCell = p.pData->m_lines + 16 * c.nLine + 4 * c.nCell;
        EXPECT_EQ(std::vector<uint8_t>(pCell, pCell + 4),
                  std::vector<uint8_t>(c.converted.begin(), c.converted.end()));
    }
    // Lines the old program did not have stay blank.
    EXPECT_EQ(p.pData->m_lines[16 * 200], ' ');
    EXPECT_EQ(p.pData->m_lines[16 * 200 + 3], 0);
}

// Links widen from three bytes a cell to four, as the cells do, but the added byte goes to the end
// and is 0.
TEST_F(OldFormatTest, LinkBytesMoveToTheirNewCells) {
    OldProgramFile file;
    // The first two bytes carry the cell number in their upper half: cell 3 gets 0x31 and 0x32.
    // Bytes landing in the wrong cell are recognised by their value.
    for (int nLine : {0, 199})
        for (int nCell = 0; nCell < 4; ++nCell)
            file.SetCellLinks(nLine, nCell,
                              {uint8_t(0x10 * nCell + 1), uint8_t(0x10 * nCell + 2), LINK_DOWN});
    Program p;
    p.Load(file);
    for (int nLine : {0, 199})
        for (int nCell = 0; nCell < 4; ++nCell) {
            SCOPED_TRACE(testing::Message() << "line " << nLine << " cell " << nCell);
            const uint8_t* pLinks = p.pData->m_links + 16 * nLine + 4 * nCell;
            // The fourth byte held an old link byte of the next cell before the move; now it is free.
            EXPECT_EQ(
                std::vector<uint8_t>(pLinks, pLinks + 4),
                (std::vector<uint8_t>{uint8_t(0x10 * nCell + 1), uint8_t(0x10 * nCell + 2), LINK_DOWN, 0}));
        }
}

// Records keep their byte positions and only the codes inside them change, which is why one byte
// index serves both the file and the loaded record.
TEST_F(OldFormatTest, BlockRecordsTakeTheCurrentCodes) {
    struct Case {
        BlockTable table;
        int n, nByte;
        uint8_t byFile, byLoaded;
    };
    // Where a digit is converted, the character becomes its value: '7' gives 7 and 'b' gives 11.
    // Blank and 'o' stay as they are, and other letters give 0xFF. In G bytes 6 and 7 a letter
    // stands for a kind instead, so 'A' becomes 0xF3 there and not 10. Some bytes depend on a
    // neighbour: C digits follow the mode in byte 1, and a P number follows the letter before it,
    // so '3' behind 'L' becomes 'o'.
    const Case cases[] = {
        {BlockTable::T, 1, 5, '7', 7},
        {BlockTable::T, 2, 5, ' ', ' '},
        {BlockTable::T, 3, 5, 'o', 'o'},
        {BlockTable::T, 15, 5, 'G', 0xFF},  // no hex digit
        {BlockTable::C, 1, 1, 0x10, 0x10},
        {BlockTable::C, 1, 5, 'A', 10},
        {BlockTable::C, 1, 7, 'o', 'o'},
        {BlockTable::C, 2, 1, 0x81, 0x81},  // this counter mode keeps its digits as characters
        {BlockTable::C, 2, 5, '3', '3'},
        {BlockTable::C, 2, 7, '4', '4'},
        {BlockTable::G, 1, 6, 'A', 0xF3},
        {BlockTable::G, 1, 7, 'V', 0xF2},
        {BlockTable::G, 1, 4, '4', 4},
        {BlockTable::G, 1, 5, 'b', 11},
        {BlockTable::G, 2, 6, 'T', 0xF4},
        {BlockTable::G, 2, 7, 'C', 0xF5},
        {BlockTable::G, 3, 6, 0xA3, 0xA3},
        {BlockTable::G, 3, 5, 'x', 0xFF},
        {BlockTable::L, 5, 3, '7', 7},
        {BlockTable::R, 4, 9, 0x44, 0x44},  // the other records land unchanged in their own tables
        {BlockTable::H, 7, 2, 0x77, 0x77},
        {BlockTable::A, 15, 9, 0xA5, 0xA5},
        {BlockTable::P, 1, 1, 0x11, 0x21},  // the mode moves up by one
        {BlockTable::P, 1, 20, 0x42, 0x42},
        {BlockTable::P, 1, 50, 'L', 'L'},
        {BlockTable::P, 1, 51, 'o', 'o'},
        {BlockTable::P, 1, 52, 'L', 'L'},
        {BlockTable::P, 1, 53, '3', 'o'},  // Low is always no input
        {BlockTable::P, 1, 54, 'I', 'I'},
        {BlockTable::P, 1, 55, 'A', 10},
    };
    OldProgramFile file;
    // Every byte is in place before the load, so cases that share a record work together: the mode
    // 0x81 of C record 2 decides what happens to its bytes 5 and 7.
    for (const Case& c : cases)
        file.Record(c.table, c.n)[c.nByte] = c.byFile;
    Program p;
    p.Load(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "table " << int(c.table) << " record " << c.n << " byte " << c.nByte);
        EXPECT_EQ(p.Record(c.table, c.n)[c.nByte], c.byLoaded);
    }
    // Blocks the old format did not have, and the P bytes it did not carry, keep the new defaults.
    EXPECT_EQ(p.Record(BlockTable::T, 16)[0], 0x80 | 16);
    // T16 is the first timer past the fifteen that the old names cover, so the load must not reach
    // it.
    EXPECT_EQ(p.Record(BlockTable::T, 16)[1], 0x11);
    EXPECT_EQ(p.Record(BlockTable::P, 1)[56], 1);
}

// Each field in a row gains a '0' before its digit and pushes the rest one place to the right. Two
// fields in one row push the text after them by two, and the 12 old characters still fit into 16.
TEST_F(OldFormatTest, TextScreenFieldsWidenToTwoDigits) {
    struct Case {
        int nScreen, nRow;
        std::vector<uint8_t> old;        // the old 12 characters, blanks after
        std::vector<uint8_t> converted;  // the 16 bytes of the row
    };
    // Filling up with blanks makes each case check the whole row, so a stray byte behind the text
    // fails too. The vector is taken by value because it is resized here.
    auto row = [](std::vector<uint8_t> v) {
        v.resize(16, ' ');
        return v;
    };
    // A 0xF2 field with T or A also claims the character after its digit: 'x' becomes a blank
    // behind T, 'y' becomes '#' behind A. A 0xF1 field claims none, so "abc" survives. In the last
    // case the digit itself is missing at the row's end and counts as a blank: '0', ' ' and '#'
    // land in bytes 12 to 14.
    const Case cases[] = {
        {1, 0, {0xF2, 'T', '5', 'x'}, row({0xF2, 'T', '0', '5'})},
        {1, 1, {0xF2, 'A', '2', 'y', 'z'}, row({0xF2, 'A', '0', '2', '#', 'z'})},
        {2,
         0,
         {0xF1, 'T', '3', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'},
         row({0xF1, 'T', '0', '3', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'})},
        {3,
         2,
         {'N', 'o', 0xF2, 'I', '4', 0xF2, 'M', '9'},
         row({'N', 'o', 0xF2, 'I', '0', '4', 0xF2, 'M', '0', '9'})},
        {4, 0, {'A', 'B', 0, 0, 'C'}, row({'A', 'B', ' ', ' ', 'C'})},  // zero is a blank
        {5, 0, {0xF0, 'C', 0, '7'}, row({0xF0, 'C', '0', ' ', '7'})},
        // A field at the row's end widens into the bytes the old rows did not have, never further.
        {15,
         3,
         {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 0xF2, 'A'},
         row({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 0xF2, 'A', '0', ' ', '#'})},
    };
    OldProgramFile file;
    // The builder counts screens from 0 and the loaded program by screen number, so screen 1 is
    // entry 0 here and entry 1 in the checks below.
    for (const Case& c : cases)
        std::copy(c.old.begin(), c.old.end(), file.screens[c.nScreen - 1][c.nRow]);
    Program p;
    p.Load(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.nScreen << " row " << c.nRow);
        const uint8_t* pRow = p.pData->m_textScreens[c.nScreen].m_text[c.nRow];
        EXPECT_EQ(std::vector<uint8_t>(pRow, pRow + 16), c.converted);
    }
    // Screen 15 has just had a row widened beyond its old end, so its settings and the next screen
    // are checked for bytes that ran over.
    EXPECT_EQ(p.pData->m_textScreens[15].m_settings[0], 0);
    EXPECT_EQ(p.pData->m_textScreens[16].m_text[0][0], ' ');
}

// The 143 names have no labels in the file: the slot alone tells the kind and the key. Each kind
// owns a run of slots, and the key is the distance from the start of that run.
TEST_F(OldFormatTest, NamesBecomeElementComments) {
    struct Case {
        int nSlot;  // place among the 143 names
        const char* pszName;
        int nKind, nKey;
        const char* pszComment;
    };
    // The cases probe the runs mostly at their ends. Markers fill slots 44 to 58, so slot 58 is
    // key 14 and slot 59 already belongs to timer 0. A run taken one too long or too short would
    // shift every kind after it.
    const Case cases[] = {
        {0, "PUMP", nkInput, 0, "PUMP"},
        {1, "ABCDEFGHIJKLMNOPQRST", nkInput, 1, "ABCDEFGHIJKL"},  // kept to its slot
        {2, "NEXT", nkInput, 2, "NEXT"},                          // read in step after the long one
        {3, "", nkInput, 3, ""},
        {14, "X3", nkExpInput, 2, "X3"},
        {31, "lamp", nkOutput, 7, "lamp"},
        {43, "Y12", nkExpOutput, 11, "Y12"},
        {58, "M15", nkMarker, 14, "M15"},
        {59, "T1", nkTimer, 0, "T1"},
        {75, "C2", nkCounter, 1, "C2"},
        {92, "R4", nkRtc, 3, "R4"},
        {118, "G15", nkAnalogCompare, 14, "G15"},
        {119, "H1", nkTextScreen, 0, "H1"},
        {134, "pwm", nkPwm, 0, "pwm"},
        {142, "L8", nkLink, 7, "L8"},
    };
    OldProgramFile file;
    for (const Case& c : cases)
        file.names[size_t(c.nSlot)] = c.pszName;
    // The Z names belong to the second optional item, so with fewer items they would not be in the
    // file.
    file.nOptionalItems = 2;
    file.zNames = {"up", "", "", "right"};
    Program p;
    p.Load(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSlot);
        EXPECT_EQ(p.Note(c.nKind, c.nKey), c.pszComment);
    }
    EXPECT_EQ(p.Note(nkZInput, 0), "up");
    // The two empty names between still take their turn in the file. Skipping them without
    // counting would give "right" the key 1.
    EXPECT_EQ(p.Note(nkZInput, 3), "right");
    // Only the names that were given became comments.
    size_t nEntries = 0;
    // The sum runs over all tables, so a name filed under a wrong kind is counted as well.
    for (size_t i = 0; i < p.pData->m_pElemNote->GetTableCount(); ++i)
        nEntries += p.pData->m_pElemNote->GetTable(i)->GetEntries().size();
    // That is 15 cases, less the one with an empty name, plus two Z names: 16 entries. An empty
    // name must leave no entry at all, which Note alone could not show.
    EXPECT_EQ(nEntries, std::size(cases) - 1 + 2);
}

// A text's length byte can exceed its slot. The reader must keep what fits and still pass over the
// rest, because the next item starts directly behind it.
TEST_F(OldFormatTest, OverlongTextsKeepWhatFitsAndLaterItemsStayInStep) {
    OldProgramFile file;
    file.comments[{5, 2}] = "abc";
    // Of the 60 characters 51 are kept, and the nine left over must not become the start of
    // comment {7, 1}.
    file.comments[{7, 0}] = std::string(60, 'c');
    file.comments[{7, 1}] = "next";
    // This is the last of the 3,200 comments, so it comes out right only if every comment before
    // it was passed over at its full length.
    file.comments[{799, 3}] = "end";
    // Of the 30 characters 26 are kept. Slot 1 is checked to be empty, so the remaining four may
    // not spill into it.
    file.title[0] = std::string(30, 't');
    file.title[7] = "checked";
    // The optional item comes after the title block. Its value 2, checked last, shows that the
    // reader is still in step there; a new program has 0.
    file.nOptionalItems = 1;
    Program p;
    p.Load(file);
    const ProgramData& v = *p.pData;
    EXPECT_EQ(SlotText(v.m_rowComments[5][2]), "abc");
    EXPECT_EQ(SlotText(v.m_rowComments[7][0]), std::string(51, 'c'));
    EXPECT_EQ(SlotText(v.m_rowComments[7][1]), "next");
    EXPECT_EQ(SlotText(v.m_rowComments[799][3]), "end");
    EXPECT_EQ(SlotText(v.m_titleBlock.Slot(0)), std::string(26, 't'));
    EXPECT_EQ(SlotText(v.m_titleBlock.Slot(1)), "");
    EXPECT_EQ(SlotText(v.m_titleBlock.Slot(7)), "checked");
    EXPECT_EQ(v.m_sysSet[SYSSET_IO_NUMBER], 2);
}

// Each comment row adds one to the row count, and its flag is kept only if the row directly
// continues or lies inside the program as counted so far. With 300 lines, rows 0 to 299 exist: row
// 300 still joins on, row 700 would leave a gap and is dropped.
TEST_F(OldFormatTest, CommentRowsCountOnlyWhileTheyFit) {
    struct Case {
        const char* pszWhat;
        std::vector<int> rows;  // rows flagged in the file
        int nRows;
        std::vector<int> kept;  // rows still flagged after the load
    };
    std::vector<int> all(PROG_MAX_ROWS), first500(500);
    std::iota(all.begin(), all.end(), 0);
    // When every row is flagged, the 300 lines still need their room, so only the first 500
    // comment rows fit and the other flags must be cleared.
    std::iota(first500.begin(), first500.end(), 0);
    const Case cases[] = {
        {"two comment rows", {3, 10}, 302, {3, 10}},
        {"a comment right after the last line", {300}, 301, {300}},
        {"a comment far below the last line", {700}, 300, {}},
        {"every row a comment", all, PROG_MAX_ROWS, first500},
    };
    // Each case needs its own file and program, since flags left from an earlier case would add to
    // the count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        OldProgramFile file;
        for (int r : c.rows)
            file.rowFlags[size_t(r)] = 1;
        Program p;
        p.Load(file);
        EXPECT_EQ(p.pData->m_nRows, c.nRows);
        std::vector<int> kept;
        // The flags are collected over the whole table in rising order, so comparing the lists
        // finds both a lost flag and one that should have been cleared.
        for (int r = 0; r < PROG_MAX_ROWS; ++r)
            if (p.pData->m_rowFlags[r] == 1)
                kept.push_back(r);
        EXPECT_EQ(kept, c.kept);
    }
}

// The optional items come in a fixed order and the file simply stops after the last one it has.
// The reader has to tell the end of the file between two items, which is valid, from an end inside
// one, which the next test expects to fail.
TEST_F(OldFormatTest, OptionalItemsAreReadWhenPresent) {
    struct Case {
        int nItems;
        int ioNumber, ioAlarm, cKeep, backlight, zSet;
        const char* pszZName;
        uint8_t byGlyph;  // last byte of glyph 40
        size_t nRules;
    };
    // Settings the file lacks keep the new program's values (I/O ALARM starts at 1).
    const Case cases[] = {
        {0, 0, 1, 0, 0, 0, "", 0, 0},      {1, 2, 0, 1, 0, 0, "", 0, 0},      {2, 2, 0, 1, 1, 1, "up", 0, 0},
        {3, 2, 0, 1, 1, 1, "up", 0x5C, 0}, {4, 2, 0, 1, 1, 1, "up", 0x5C, 1},
    };
    SimEventRule rule;
    // The delay of 2500 does not fit into one byte, so reading it too narrow would show.
    rule.cond1Output = 3, rule.cond2Enabled = 1, rule.delayMs = 2500, rule.targetInput = 14;
    rule.targetNoText = "X03";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nItems << " optional items");
        OldProgramFile file;
        file.nOptionalItems = c.nItems;
        // The Z name, the glyph byte and the rule are set in every case. Only the number of items
        // decides whether they are written, so a loaded value must come from the file's length and
        // not from the test data.
        file.zNames[0] = "up";
        file.glyphs[39][31] = 0x5C;
        file.rules = {rule};
        Program p;
        p.Load(file);
        const ProgramData& v = *p.pData;
        EXPECT_EQ(v.m_sysSet[SYSSET_IO_NUMBER], c.ioNumber);
        EXPECT_EQ(v.m_sysSet[SYSSET_IO_ALARM], c.ioAlarm);
        EXPECT_EQ(v.m_sysSet[SYSSET_C_KEEP], c.cKeep);
        EXPECT_EQ(v.m_sysSet[SYSSET_BACKLIGHT], c.backlight);
        EXPECT_EQ(v.m_sysSet[SYSSET_Z_SET], c.zSet);
        EXPECT_EQ(p.Note(nkZInput, 0), c.pszZName);
        EXPECT_EQ(v.m_userGlyphs[39][31], c.byGlyph);
        // This must be a fatal check, because the lines below use the first rule and would reach
        // past an empty list.
        ASSERT_EQ(v.m_simEvents.size(), c.nRules);
        if (c.nRules) {
            EXPECT_EQ(v.m_simEvents[0].cond1Output, 3);
            EXPECT_EQ(v.m_simEvents[0].cond2Enabled, 1);
            EXPECT_EQ(v.m_simEvents[0].delayMs, 2500);
            EXPECT_EQ(v.m_simEvents[0].targetInput, 14);
            EXPECT_EQ(v.m_simEvents[0].targetNoText, "X03");
        }
    }
}

// A read that fails must not leave half a program behind. The checks look at the model code, which
// comes early in the file, and at the rules, which come last.
TEST_F(OldFormatTest, FileThatEndsEarlyFailsAndLeavesTheDocument) {
    struct Case {
        const char* pszWhat;
        int nItems;
        long nKeep;  // bytes kept: from the start when 0 or more, else short of the end
        int32_t nClaimedRules;
    };
    // A cut of one byte hits whichever item was written last, so the number of items chooses the
    // place of the break. The last case cuts nothing: a keep value of 0 enters neither branch
    // below.
    const Case cases[] = {
        {"inside the lines", 0, 4000, -1},     {"before the names", 0, long(OLD_OFF_NAMES), -1},
        {"inside the title block", 0, -1, -1}, {"inside the I/O settings", 1, -1, -1},
        {"inside the Z names", 2, -1, -1},     {"inside the glyphs", 3, -100, -1},
        {"inside a rule", 4, -1, -1},          {"with more rules claimed than the file holds", 4, 0, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        OldProgramFile file;
        file.nOptionalItems = c.nItems;
        // With text in the last Z name a one-byte cut falls inside its characters; an empty name
        // would lose its length byte instead.
        file.zNames[3] = "right";
        file.rules = {SimEventRule{}};
        file.nClaimedRules = c.nClaimedRules;
        std::vector<uint8_t> bytes = file.Bytes();
        if (c.nKeep > 0)
            bytes.resize(size_t(c.nKeep));
        else if (c.nKeep < 0)
            bytes.resize(bytes.size() - size_t(-c.nKeep));
        Program p;
        // The model code is set to a value the file does not supply, so finding 5 afterwards
        // proves that the identity was not written before the failure.
        p.id.m_nModelCode = 5;
        CArchive ar = CArchive::ForLoading(bytes);
        // The exception type matters for the million claimed rules: running out of memory while
        // making room for them would throw something else and fail here.
        EXPECT_THROW(ReadProgramFile(ar, *p.pData, p.id), CArchiveException);
        EXPECT_EQ(p.id.m_nModelCode, 5);
        EXPECT_TRUE(p.pData->m_simEvents.empty());
    }
}

}  // namespace
