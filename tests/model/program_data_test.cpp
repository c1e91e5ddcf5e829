// Tests of the program model: the defaults of a new program, the default block records byte for
// byte, File New's reset, the series switch and the rules that read lines and rows.
#include "model/program_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "model/elem_note.h"
#include "model_test_env.h"

namespace {

// The default records as the relay's manual lists them: byte 0 is 0x80 | n, the rest as written;
// -1 marks a byte the defaults leave alone.
struct ExpectedDefault {
    int nOffset;  // table offset in the block tables
    // The distance from one record to the next, byte 0 included.
    int nRecordBytes;
    int nRecords;
    std::vector<int> bytes;  // bytes 1.. of each record
};

// Builds bytes 1 to 99 of a 100-byte record: 1 byte, 8 groups of 6 and 7 more make 56, and the
// remaining 43 become -1, which the comparison leaves as they were.
std::vector<int> P_DEFAULT() {
    std::vector<int> v = {0x11};
    for (int g = 0; g < 8; ++g)
        v.insert(v.end(), {0, 0, 1, 0, 0, 0});
    v.insert(v.end(), {0x4C, 0x6F, 0x4C, 0x6F, 0x4C, 0x6F, 0x01});
    v.resize(99, -1);
    return v;
}

const std::vector<ExpectedDefault>& ExpectedDefaults(bool bHighAnalog) {
    // Each of the two variants is built on first use and kept, so the returned reference stays
    // valid for the whole run.
    static std::vector<ExpectedDefault> tables[2];
    auto& t = tables[bHighAnalog];
    if (!t.empty())
        return t;
    // The only two bytes that depend on the model; they appear in the records at offset 800.
    const int b4 = bHighAnalog ? 5 : 1, b5 = bHighAnalog ? 6 : 2;
    // Shorthand that keeps the columns of the table below narrow.
    const int _ = -1;
    t = {
        {0, 10, 31, {0x11, 0, 0, 0x4C, 0x6F, 0, 0, 0, 0}},
        {400, 10, 31, {0x10, 0, 0, 0x4C, 0x6F, 0x4C, 0x6F, 0, 0}},
        {800, 10, 31, {0x12, 0, 0, b4, b5, 0xF3, 0xF3, 0, 0}},
        {1200, 10, 31, {0x10, 7, 7, 0, 0, 0, 0, 0, 0}},
        {1600, 10, 31, {0x20, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2000, 10, 31, {0x11, 0x49, 1, 1, 0, 0, 0, 0, 0}},
        {2400, 10, 31, {0, 0x10, 0, 0, 0, 0, 0, 0, 0}},
        {2800, 100, 2, P_DEFAULT()},
        {3200, 20, 31, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, _, _, _, _, _, _, _, _}},
        {4000, 20, 31, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, _, _, _, _, _, _}},
        {4800, 20, 15, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x4C, 0x6F, 0x4C, 0x6F, _, _}},
        {5200, 30, 15, {0x10, 0, 0, 0, 0, 0, 0, 0,    0x10, 0,    0,    0, 0, 0, 0,
                        0x10, 0, 1, 0, 0, 0, 0, 0x4C, 0x6F, 0x4C, 0x6F, 0, 0, _}},
        {5800, 30, 15, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0,
                        1,    0, 0, 1, 0, 0, _, _, _, _, _, _, _, _}},
        {6300, 10, 1, {0x01, 'Q', 0x01, 0x4C, 0x6F, _, _, _, _}},
        {6320, 10, 240, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {8820, 10, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {8870, 10, 15, {0x10, 0, 0, 1, 0x80, 1, 0, 0, 1}},
    };
    return t;
}

// The block-table image a store must hold after the defaults were written over `before`.
std::vector<uint8_t> ExpectedImage(std::vector<uint8_t> before, bool bHighAnalog) {
    std::fill(before.begin() + 400, before.begin() + 800, 0);  // the C table is cleared whole
    // The C table must be cleared before this loop; done afterwards, it would wipe the counter
    // records at 401 to 710.
    for (const ExpectedDefault& def : ExpectedDefaults(bHighAnalog)) {
        for (int n = 1; n <= def.nRecords; ++n) {
            // Records count from 1 and start one byte after the table's offset: record 2 of the
            // table at 400 starts at 400 + 1 + 10 = 411.
            const int nStart = def.nOffset + 1 + def.nRecordBytes * (n - 1);
            before[size_t(nStart)] = uint8_t(0x80 | n);
            // The list leaves out byte 0, so entry i belongs to byte i + 1 of the record.
            for (size_t i = 0; i < def.bytes.size(); ++i)
                if (def.bytes[i] >= 0)
                    before[size_t(nStart) + 1 + i] = uint8_t(def.bytes[i]);
        }
    }
    return before;
}

std::vector<uint8_t> BlockImage(const ProgramData& view) {
    // The bytes are copied, so the result serves as a snapshot that later writes to the tables do
    // not change.
    const uint8_t* p = view.m_blockTables.Bytes();
    return std::vector<uint8_t>(p, p + sizeof(BlockParamTables));
}

class ProgramStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTestStrings());
        g_nLineLimit = 300;
        m_pView = std::make_unique<ProgramData>();
    }
    // A test may leave the global limit at 200, as the reset of a 200-line program does.
    void TearDown() override { g_nLineLimit = 300; }

    std::unique_ptr<ProgramData> m_pView;
};

// Shared picture of an empty program for either series. A failed ASSERT in here leaves only this
// function, and the calling test goes on.
void ExpectNewProgram(const ProgramData& view) {
    // Goes through all lines the store can hold, not just those within the program's limit.
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        const uint8_t* pLine = view.m_lines + nLine * PROG_LINE_BYTES;
        for (int i = 0; i < PROG_LINE_BYTES; ++i) {
            // The fourth byte of each of the three contact cells is 0 and not a blank; the coil
            // cell has no such byte.
            const bool bLinkByte = i == 3 || i == 7 || i == 11;
            ASSERT_EQ(pLine[i], bLinkByte ? 0 : ' ') << "line " << nLine << " byte " << i;
        }
    }
    EXPECT_EQ(std::count(view.m_links, view.m_links + PROG_LINES_BYTES, 0), PROG_LINES_BYTES);
    EXPECT_EQ(std::count(view.m_rowFlags, view.m_rowFlags + PROG_MAX_ROWS, 0), PROG_MAX_ROWS);
    // A screen's 70 bytes as one run: its four rows of text, then its settings.
    auto screenBytes = [&view](int n) { return reinterpret_cast<const uint8_t*>(&view.m_textScreens[n]); };
    // Screen 0 differs from the rest: its text is zeros too, where the others hold 64 blanks and 6
    // zero bytes of settings.
    EXPECT_EQ(std::count(screenBytes(0), screenBytes(0) + 70, 0), 70);
    for (int n = 1; n < TEXT_SCREEN_COUNT; ++n) {
        const uint8_t* p = screenBytes(n);
        EXPECT_EQ(std::count(p, p + 64, ' '), 64) << "screen " << n;
        EXPECT_EQ(std::count(p + 64, p + 70, 0), 6) << "screen " << n;
    }
    // Taken from the program's own series and not from the global limit: 300 rows and 1200 cells,
    // or 200 and 800.
    const int nLimit = LineLimitOf(view.m_bLimit200 != 0);
    EXPECT_EQ(view.m_nRows, nLimit);
    EXPECT_EQ(view.m_nCells, nLimit * 4);
    EXPECT_EQ(view.m_nEdgeContacts, 0);
    EXPECT_EQ(view.m_nProgramPassword, 0);
    EXPECT_EQ(view.m_bHasPassword, 0);
    EXPECT_EQ(std::string(view.m_szHeader, 14), LoadResString(61458).ToStdString());
    const int expectedSysSet[SYSSET_COUNT] = {0, 1, 0, 0, 0, 1, 0};
    EXPECT_TRUE(std::equal(view.m_sysSet, view.m_sysSet + SYSSET_COUNT, expectedSysSet));
    EXPECT_EQ(view.m_strUsage[0], std::string(14, ' '));
    EXPECT_EQ(view.m_strUsage[12], std::string(4, ' '));
    // Looks at the last cell of the last line, so an initialisation that stops short is noticed.
    EXPECT_EQ(view.m_runState.m_cellPower[299][3].m_nCurrent, 1);
    EXPECT_EQ(view.m_runState.m_cellPower[299][3].m_nPrevious, 1);
    // Fatal because the next line goes through the pointer.
    ASSERT_NE(view.m_pElemNote, nullptr);
    EXPECT_EQ(view.m_pElemNote->GetTableCount(), 0u);
}

}  // namespace

TEST_F(ProgramStoreTest, DefaultBlockRecordsByteForByte) {
    const std::vector<uint8_t> zero(sizeof(BlockParamTables), 0);
    // Nothing but the constructor has run on this program, so the test shows that it writes the
    // defaults over zeroed tables.
    EXPECT_EQ(BlockImage(*m_pView), ExpectedImage(zero, false));
    // DR records from 128 on carry n itself, since 0x80 | n leaves it unchanged.
    EXPECT_EQ(m_pView->m_blockTables.Record(BlockTable::DR, 200)[0], 200);
}

TEST_F(ProgramStoreTest, DefaultsWrittenAgainKeepTheBytesTheyDoNotName) {
    // A filler that differs from zero makes every byte that is wrongly cleared visible.
    std::memset(m_pView->m_blockTables.Bytes(), 0x5A, sizeof(BlockParamTables));
    // Must be taken before the defaults are written, as the expected image is built on top of it.
    const std::vector<uint8_t> before = BlockImage(*m_pView);
    m_pView->InitBlockTables();
    EXPECT_EQ(BlockImage(*m_pView), ExpectedImage(before, false));
}

TEST_F(ProgramStoreTest, ComparatorDefaultsFollowTheModelCode) {
    struct Case {
        uint8_t byModelCode;
        uint8_t b4, b5;
    };
    // In these codes the bytes are 5 and 6 just where bit 0x08 is set and 0x04 is not: 8, 11, 24
    // and 27 have them, while 12 and 28 carry both bits and get 1 and 2.
    for (const Case& c : {Case{0, 1, 2}, Case{2, 1, 2}, Case{8, 5, 6}, Case{11, 5, 6}, Case{12, 1, 2},
                          Case{24, 5, 6}, Case{27, 5, 6}, Case{28, 1, 2}}) {
        // InitBlockTables goes by the code stored in the program, so it must be set first.
        m_pView->m_byModelCode = c.byModelCode;
        m_pView->InitBlockTables();
        const uint8_t* pG = m_pView->m_blockTables.Record(BlockTable::G, 7);
        EXPECT_EQ(pG[4], c.b4) << "model code " << int(c.byModelCode);
        EXPECT_EQ(pG[5], c.b5) << "model code " << int(c.byModelCode);
    }
}

TEST_F(ProgramStoreTest, RecordsOutsideATableAreNoElement) {
    BlockParamTables& tables = m_pView->m_blockTables;
    struct Case {
        BlockTable table;
        int n;
        bool bExists;
    };
    // Records are numbered from 1, so 0, negative numbers and the number after the last one must
    // all give null.
    for (const Case& c :
         {Case{BlockTable::T, 0, false}, Case{BlockTable::T, 1, true}, Case{BlockTable::T, 31, true},
          Case{BlockTable::T, 32, false}, Case{BlockTable::P, 3, false}, Case{BlockTable::DR, 240, true},
          Case{BlockTable::DR, 241, false}, Case{BlockTable::SHIFT, 2, false},
          Case{BlockTable::MU, -1, false}}) {
        EXPECT_EQ(tables.Record(c.table, c.n) != nullptr, c.bExists)
            << "table " << int(c.table) << " record " << c.n;
    }
    // Byte 380 lies behind the 31 ten-byte counter records, which end at byte 310, and still
    // within the table's 400 bytes.
    EXPECT_EQ(tables.CounterExtra(31), tables.m_C + 380);
    EXPECT_EQ(tables.CounterExtra(32), nullptr);
}

TEST_F(ProgramStoreTest, ResetReturnsANewProgramAndKeepsTheSeriesChoice) {
    ProgramData& view = *m_pView;
    // From here on each part of the program is given a value that a new one does not have, so that
    // a part the reset misses shows up.
    CElemNoteMap* pTable = view.m_pElemNote->AddTable(6);
    ASSERT_NE(pTable, nullptr);
    pTable->SetNote(0, "pump");
    std::memcpy(view.m_textScreens[3].m_text[0], "HELLO", 5);
    std::memcpy(view.m_lines, "I01-", 4);
    view.m_rowFlags[2] = 1;
    std::strcpy(reinterpret_cast<char*>(view.m_rowComments[2][0]), "rung");
    view.m_titleBlock.m_bytes[0] = 'X';
    view.m_nProgramPassword = 0x1234;
    view.m_bHasPassword = 1;
    view.m_sysSet[SYSSET_IO_NUMBER] = 3;
    view.m_blockTables.Record(BlockTable::T, 1)[1] = 0x99;
    view.m_blockTables.Record(BlockTable::AS, 1)[15] = 0x77;  // a byte the defaults leave alone
    view.m_nEdgeContacts = 3;
    view.m_nLcdLanguage = 4;
    view.m_nLcdLanguageExt = 2;
    // Set before the reset, which keeps this flag and takes the line limit and row count from it.
    view.m_bLimit200 = 1;
    view.m_simEvents.emplace_back();

    view.ResetProgram();

    // Covers what both series share; the checks after it deal with what the reset keeps and with
    // parts the helper does not look at.
    ExpectNewProgram(view);
    EXPECT_EQ(view.m_blockTables.Record(BlockTable::T, 1)[1], 0x11);
    // The reset writes the block defaults over the old tables without clearing them, so a byte the
    // defaults do not name survives.
    EXPECT_EQ(view.m_blockTables.Record(BlockTable::AS, 1)[15], 0x77);
    EXPECT_EQ(view.m_bLimit200, 1);
    EXPECT_EQ(g_nLineLimit, 200) << "the line limit follows the program's series";
    EXPECT_EQ(view.m_nRows, 200);
    // The two language values are treated differently: this one goes back to 1, while the
    // extension keeps its 2.
    EXPECT_EQ(view.m_nLcdLanguage, 1);
    EXPECT_EQ(view.m_nLcdLanguageExt, 2);
    EXPECT_EQ(view.m_simEvents.size(), 1u) << "the rules are not part of the reset";
    EXPECT_EQ(view.m_titleBlock.m_bytes[0], 0);
}

TEST_F(ProgramStoreTest, ANewProgramLeavesTheLineLimitOfTheOpenOneAlone) {
    // Stands for an open 200-line program while a second one is created beside it.
    g_nLineLimit = 200;
    const auto pOther = std::make_unique<ProgramData>();
    EXPECT_EQ(g_nLineLimit, 200);
    EXPECT_EQ(pOther->m_nRows, 300) << "a new program is of the full series";
}

TEST_F(ProgramStoreTest, SeriesSwitchMovesTheRowsByTheLinesThatComeOrGo) {
    struct Case {
        // The count includes comment rows, so it can be larger than the line limit.
        int nRowsBefore;
        int bLimit200;
        int nLimitBefore;
        int nRowsAfter;
        bool bChanged;
    };
    // 310 rows at 300 lines lose 100 and become 210, and 210 grow back to 310. 250 would fall to
    // 150 but stops at the 200 lines themselves; 750 would reach 850 but stops at 800. In the last
    // two cases the limit already fits the series, so nothing changes.
    for (const Case& c :
         {Case{310, 1, 300, 210, true}, Case{250, 1, 300, 200, true}, Case{210, 0, 200, 310, true},
          Case{750, 0, 200, 800, true}, Case{310, 0, 300, 310, false}, Case{210, 1, 200, 210, false}}) {
        // The old limit is read from the global, so each case sets it before the switch.
        g_nLineLimit = c.nLimitBefore;
        m_pView->m_nRows = c.nRowsBefore;
        m_pView->m_bLimit200 = c.bLimit200;
        // The switch itself happens here, once per case; the lines below check its results.
        EXPECT_EQ(m_pView->SwitchLineLimit(), c.bChanged) << c.nRowsBefore << " rows, series " << c.bLimit200;
        EXPECT_EQ(m_pView->m_nRows, c.nRowsAfter) << c.nRowsBefore << " rows, series " << c.bLimit200;
        EXPECT_EQ(g_nLineLimit, LineLimitOf(c.bLimit200 != 0));
        EXPECT_EQ(m_pView->m_nCells, 4 * g_nLineLimit);
    }
}

TEST_F(ProgramStoreTest, ALineHoldsNothingWithoutLettersNumbersAndLinks) {
    ProgramData& p = *m_pView;
    p.m_rowFlags[1] = ROW_COMMENT_FLAG;  // row 2 shows line 1
    struct Case {
        const char* pszWhat;
        int nOffset;  // in line 1; -1 writes nothing
        uint8_t byValue;
        bool bLinkRecord;
        bool bEmpty;
    };
    for (const Case& c :
         {Case{"a blank line", -1, 0, false, true}, Case{"a contact letter", 4, 'I', false, false},
          Case{"a contact's first digit", 9, '1', false, false}, Case{"a coil letter", 13, 'Q', false, false},
          Case{"a coil prefix alone", 12, 7, false, true}, Case{"a link record byte of 1", 2, 1, true, true},
          Case{"a vertical link", 6, LINK_DOWN, true, false}}) {
        // Removes the byte of the case before, and the row flags with it, which is why the comment
        // flag is set again.
        p.ResetProgram();
        p.m_rowFlags[1] = ROW_COMMENT_FLAG;
        if (c.nOffset >= 0)
            (c.bLinkRecord ? p.m_links : p.m_lines)[PROG_LINE_BYTES + c.nOffset] = c.byValue;
        EXPECT_EQ(p.IsLineEmpty(2), c.bEmpty) << c.pszWhat;
    }
    EXPECT_FALSE(p.IsLineEmpty(1)) << "a comment row is no empty line";
    // Rows outside the table also give false, so false does not mean that the row holds something.
    EXPECT_FALSE(p.IsLineEmpty(-1));
    EXPECT_FALSE(p.IsLineEmpty(PROG_MAX_ROWS));
}
