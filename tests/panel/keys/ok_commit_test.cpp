// Tests of what OK writes into the program from the LCD: ladder elements and coils (with the double
// use refused on the LCD), lines inserted and deleted, block fields stored from the cells a page
// shows, and blocks cleared.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "link/view_timer_ids.h"
#include "model/program_store.h"
#include "panel/keys/key_rules.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/listing_fixture.h"

namespace {

class OkCommitTest : public LcdLadderTest {
protected:
    // Line nLine's coil as the listing shows it, the program's bytes of it blanked, and an element
    // edit open on the coil's letter.
    void EditCoil(int nLine, const char* pszCoil) {
        SetLine(nLine, "                ");
        std::memcpy(p.m_lines + 16 * nLine + 12, pszCoil, 4);
        panel.DrawLcdLadder();
        std::memset(p.m_lines + 16 * nLine + 12, ' ', 4);
        s.m_nLcdPage = LCD_PAGE_EDIT;
        Place(16 * nLine + 13);
    }
    void Place(int nCell) {
        s.m_nLcdCursor = nCell;
        s.m_nLcdCursorGlyph = s.m_lcd[nCell];
    }
    std::string Coil(int nLine) {
        return std::string(reinterpret_cast<char*>(p.m_lines + 16 * nLine + 12), 4);
    }
    uint8_t* T(int n) { return p.m_blockTables.Record(BlockTable::T, n); }
    std::vector<uint8_t> Bytes(BlockTable t, int n, int nFrom, int nCount) {
        const uint8_t* r = p.m_blockTables.Record(t, n);
        return std::vector<uint8_t>(r + nFrom, r + nFrom + nCount);
    }
    // The window cells from w show the text (' ' a blank).
    void ShowCells(int w, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            s.m_lcd[w + int(i)] = text[i] == ' ' ? B : G(text[i]);
    }
    // The FUN.BLOCK page of a block, its field at w under edit.
    void EditBlockField(const std::string& kind, int n, int w) {
        s.m_nLcdItem = ItemNumberOf(MenuItem::FunBlock, false);
        s.m_bLcdWindowFromTop = 1;
        s.m_nLcdTopLine = 0;
        panel.DrawLcdBlockPage(kind.size() == 2 ? kind[0] : ' ', kind.back(), n);
        s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
        Place(w);
    }
};

TEST_F(OkCommitTest, CoilsUsedTwiceAreRefusedOnTheLcd) {
    struct Row {
        const char* pszCase;
        const char* pszOther;  // line 0's coil
        const char* pszEdited;
        const char* pszRefusal;  // null: the coil is written
    };
    const Row rows[] = {
        {"the same timer", "\x07T05", "\x07T05", "DOUBLE USED!"},
        {"the second timer of a PT pair", "PT04", "\x07T05", "DOUBLE USED!"},
        {"a PT pair over a used timer", "\x07T06", "PT05", "DOUBLE USED!"},
        {"a plain R over an AR", "AR01", "\x07R01", "DOUBLE USED!"},
        {"an AR over a plain R", "\x07R01", "AR01", nullptr},
        {"outputs are never checked", "\x07Q01", "\x07Q01", nullptr},
        {"a PT pair at the last timer", "\x07Q01", "PT1F", "NO PTF!"},
    };
    for (const Row& r : rows) {
        s.m_nLcdPage = LCD_PAGE_EDIT;
        s.m_nLcdItem = ItemNumberOf(MenuItem::Ladder, false);
        s.m_nLcdTopLine = 0;
        m.KillViewTimer(TIMER_LCD_REOPEN_LADDER);
        m.m_bModified = false;
        SetLine(0, "                ");
        std::memcpy(p.m_lines + 12, r.pszOther, 4);
        EditCoil(1, r.pszEdited);
        panel.OnKey(PanelKey::Ok);
        if (r.pszRefusal) {
            EXPECT_EQ(LcdCellsText(s, 0, int(std::strlen(r.pszRefusal))), r.pszRefusal) << r.pszCase;
            EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_EDIT) << r.pszCase;
            EXPECT_TRUE(m.IsTimerSet(TIMER_LCD_REOPEN_LADDER)) << r.pszCase;
            EXPECT_EQ(Coil(1), "    ") << r.pszCase;
            EXPECT_FALSE(m.m_bModified) << r.pszCase;
        } else {
            EXPECT_EQ(Coil(1), r.pszEdited) << r.pszCase;
            EXPECT_TRUE(m.m_bModified) << r.pszCase;
        }
    }
}

TEST_F(OkCommitTest, CoilCommitOpensTheBlockPageAndPairsTimers) {
    // Q has no block page: back to the listing.
    EditCoil(0, "\x07Q01");
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_IDLE);
    EXPECT_EQ(m.m_nUndoSteps, 1);

    // A PT coil on T03 puts T03 and T04 into mode 7, each linked to T04, and opens T03's page.
    T(3)[1] = 0x12;
    T(4)[1] = 0x11;
    EditCoil(1, "PT03");
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(Coil(1), "PT03");
    for (int n : {3, 4}) {
        EXPECT_EQ(T(n)[1], 0x71) << n;
        EXPECT_EQ(T(n)[4], 'T') << n;
        EXPECT_EQ(T(n)[5], 4) << n;
    }
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK);
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_RETURN_CELL], 16 + 13);

    // A timer already in mode 7 keeps its settings.
    T(7)[1] = 0x73;
    T(7)[5] = 9;
    s.m_nLcdTopLine = 0;
    EditCoil(2, "PT07");
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(T(7)[1], 0x73);
    EXPECT_EQ(T(7)[5], 9);
}

TEST_F(OkCommitTest, ContactCommitWritesTheWireWithTheContact) {
    SetLine(0, "    I02\0        ", 16);
    panel.DrawLcdLadder();
    s.m_nLcdPage = LCD_PAGE_EDIT;
    // A letter written over an empty place gets the wire.
    ShowCells(0, "I01");
    Place(2);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p.m_lines), 4), "I01-");
    EXPECT_EQ(s.m_lcd[3], W);
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_IDLE);
    EXPECT_EQ(s.m_nLcdCursor, 4);
    // A blank written over a contact takes its wire away.
    s.m_nLcdPage = LCD_PAGE_EDIT;
    s.m_lcd[7] = W;
    ShowCells(4, "   ");
    Place(4);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p.m_lines + 4), 3), "   ");
    EXPECT_EQ(p.m_lines[7], 0);
    EXPECT_EQ(s.m_lcd[7], B);
    EXPECT_TRUE(m.m_bModified);
    EXPECT_EQ(m.m_nUndoSteps, 2);
}

// SEL's steps take a contact through its inverted form and the wire to a blank, which blanks the wire
// cell too; OK then removes the wire byte with the contact, whichever of its cells it is pressed on,
// so the listing drawn again and the saved line show neither.
TEST(OkCommitScript, AContactTakenAwayWithSelLosesItsWireOnOk) {
    const struct {
        const char* pszCase;
        std::vector<std::string> keys;
    } rows[] = {
        {"OK on the letter", {"key OK"}},
        {"OK on the first digit", {"key RIGHT", "key OK"}},
        {"Left off the letter", {"key LEFT"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszCase);
        CPanelMachine m;
        m.EnterPanelMode();
        std::vector<std::string> script = {"key ESC", "key OK",   "ms 1000",  "key DOWN", "key SEL",
                                           "key OK",  "key LEFT", "key LEFT", "key LEFT", "key LEFT",
                                           "key SEL", "key SEL",  "key SEL",  "key SEL"};
        script.insert(script.end(), row.keys.begin(), row.keys.end());
        for (const char* psz : {"key DOWN", "key UP", "show", "line 1"})
            script.emplace_back(psz);
        std::string strOut, strError;
        for (const std::string& strLine : script)
            ASSERT_TRUE(m.RunLine(strLine, strOut, strError)) << strLine << ": " << strError;
        EXPECT_NE(strOut.find("line 1: 20 20 20 00 "), std::string::npos) << strOut;
        EXPECT_EQ(m.m_state.m_lcd[16 + 3], B) << "no wire drawn";
    }
}

TEST_F(OkCommitTest, HeldOkInsertsALineOnlyWhenTheLastRowIsEmpty) {
    for (int k = 0; k < 3; ++k)
        SetLine(k, "I01-            ");
    p.m_lines[16 + 1] = '2';
    p.m_lines[32 + 1] = '3';
    SetLine(299, "                ");
    // Row 1 is a comment row, so line 1 is shown on row 2.
    p.m_nRows = 301;
    std::memmove(p.m_rowFlags + 2, p.m_rowFlags + 1, PROG_MAX_ROWS - 2);
    p.m_rowFlags[1] = 1;
    panel.DrawLcdLadder();
    s.m_bKeyHold = 1;
    Place(16 + 5);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(p.m_lines[16], ' ');
    EXPECT_EQ(p.m_lines[32 + 1], '2');
    EXPECT_EQ(p.m_lines[48 + 1], '3');
    EXPECT_EQ(p.m_rowFlags[1], 1);  // the comment row stays above the line
    EXPECT_EQ(p.m_rowFlags[2], 0);
    EXPECT_EQ(s.m_nLcdCursorGlyph, B);
    EXPECT_EQ(m.m_nUndoSteps, 1);
    EXPECT_TRUE(m.m_bModified);

    // With the last line in use nothing moves.
    SetLine(299, "I09-            ");
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(p.m_lines[32 + 1], '2');
    EXPECT_EQ(m.m_nUndoSteps, 1);
}

TEST_F(OkCommitTest, DeleteQuestionDeletesTheCursorLine) {
    SetLine(0, "I01-            ");
    SetLine(1, "I02-            ");
    SetLine(2, "I03-            ");
    panel.DrawLcdLadder();
    Place(16 + 2);
    s.m_nLcdPage = LCD_PAGE_DELETE_LINE;
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(p.m_lines[1], '0');
    EXPECT_EQ(p.m_lines[16 + 2], '3');
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_IDLE);
    EXPECT_EQ(LcdRowText(s, 1).substr(0, 3), "I03");
    EXPECT_EQ(m.m_nUndoSteps, 1);
    EXPECT_TRUE(m.m_bModified);
}

TEST_F(OkCommitTest, BlockFieldsAreStoredFromTheCellsTheyShow) {
    struct Row {
        const char* pszCase;
        const char* pszKind;
        int nCell;  // the field's first cell, also the cursor
        const char* pszShown;
        BlockTable table;
        int nByte;
        std::vector<uint8_t> bytes;
    };
    const Row rows[] = {
        {"a timer preset T0A", "T", 36, " T0A", BlockTable::T, 2, {0xBA, 0}},
        {"a timer preset T1A", "T", 36, " T1A", BlockTable::T, 2, {0xEA, 0}},
        {"a timer preset C0A", "T", 36, " C0A", BlockTable::T, 2, {0xCA, 0}},
        {"a timer preset AT02", "T", 36, "AT02", BlockTable::T, 2, {0xA0, 1}},
        {"a counter's reset Low", "C", 48, "Low", BlockTable::C, 6, {'L', 'o'}},
        {"a counter's reset M1F", "C", 48, "M1F", BlockTable::C, 6, {'M', 0x1F}},
        {"PWM row 2's select input", "P", 32, "M05", BlockTable::P, 52, {'M', 5}},
    };
    for (const Row& r : rows) {
        EditBlockField(r.pszKind, 1, r.nCell);
        ShowCells(r.nCell, r.pszShown);
        Place(r.nCell);
        panel.OnKey(PanelKey::Ok);
        EXPECT_EQ(Bytes(r.table, 1, r.nByte, int(r.bytes.size())), r.bytes) << r.pszCase;
        EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK) << r.pszCase;
    }
    // The analog reference names its number in byte 6, and P02 takes its own row 2 as P01 does.
    EXPECT_EQ(Bytes(BlockTable::T, 1, 6, 1), std::vector<uint8_t>{0x02});
    EditBlockField("P", 2, 32);
    ShowCells(32, "I07");
    Place(32);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(Bytes(BlockTable::P, 2, 52, 2), (std::vector<uint8_t>{'I', 7}));
}

TEST_F(OkCommitTest, ClearBlockKeepsAPtMemberInItsPair) {
    T(3)[1] = 0x72, T(3)[2] = 0x12, T(3)[4] = 'T', T(3)[5] = 4;
    T(5)[1] = 0x32, T(5)[2] = 0x12, T(5)[4] = 'I', T(5)[5] = 1;
    const std::vector<uint8_t> pair = {0x83, 0x71, 0, 0, 'T', 4, 0, 0, 0, 0};
    const std::vector<uint8_t> plain = {0x85, 0x11, 0, 0, 'L', 'o', 0, 0, 0, 0};
    for (int n : {3, 5}) {
        EditBlockField("T", n, 4);
        ShowCells(0, "");
        s.m_lcdSavedLine[12] = B, s.m_lcdSavedLine[13] = G('T');
        s.m_lcdSavedLine[14] = G('0'), s.m_lcdSavedLine[15] = G(char('0' + n));
        s.m_nLcdPage = LCD_PAGE_CLEAR_BLOCK;
        panel.OnKey(PanelKey::Ok);
        EXPECT_EQ(Bytes(BlockTable::T, n, 0, 10), n == 3 ? pair : plain) << n;
        EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK);
    }
    EXPECT_TRUE(m.m_bModified);

    // The question on AR01's page clears no clock switch R01.
    p.m_blockTables.Record(BlockTable::R, 1)[2] = 0x42;
    s.m_lcdSavedLine[12] = G('A'), s.m_lcdSavedLine[13] = G('R');
    s.m_lcdSavedLine[14] = G('0'), s.m_lcdSavedLine[15] = G('1');
    s.m_nLcdPage = LCD_PAGE_CLEAR_BLOCK;
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(p.m_blockTables.Record(BlockTable::R, 1)[2], 0x42);
}

// The default records a new program holds, from byte 1 (byte 0 is 0x80 | n); -1 marks a byte the
// defaults do not name, which keeps what it held.
std::vector<int> DefaultRecordBytes(BlockTable table, bool bHighAnalog) {
    const int _ = -1, Lo1 = 0x4C, Lo2 = 0x6F;
    switch (table) {
        case BlockTable::T:
            return {0x11, 0, 0, Lo1, Lo2, 0, 0, 0, 0};
        case BlockTable::C:
            return {0x10, 0, 0, Lo1, Lo2, Lo1, Lo2, 0, 0};
        case BlockTable::G:
            return {0x12, 0, 0, bHighAnalog ? 5 : 1, bHighAnalog ? 6 : 2, 0xF3, 0xF3, 0, 0};
        case BlockTable::R:
            return {0x10, 7, 7, 0, 0, 0, 0, 0, 0};
        case BlockTable::H:
            return {0x20, 0, 0, 0, 0, 0, 0, 0, 0};
        case BlockTable::L:
            return {0x11, 0x49, 1, 1, 0, 0, 0, 0, 0};
        case BlockTable::P: {
            std::vector<int> v = {0x11};
            for (int step = 0; step < 8; ++step)
                v.insert(v.end(), {0, 0, 1, 0, 0, 0});
            v.insert(v.end(), {Lo1, Lo2, Lo1, Lo2, Lo1, Lo2, 1});
            v.resize(99, _);
            return v;
        }
        case BlockTable::AS:
            return {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, _, _, _, _, _, _, _, _};
        case BlockTable::MD:
            return {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, _, _, _, _, _, _};
        case BlockTable::MX:
            return {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, Lo1, Lo2, Lo1, Lo2, _, _};
        case BlockTable::AR:
            return {0x10, 0, 0, 0, 0, 0, 0, 0,   0x10, 0,   0,   0, 0, 0, 0,
                    0x10, 0, 1, 0, 0, 0, 0, Lo1, Lo2,  Lo1, Lo2, 0, 0, _};
        case BlockTable::PI:
            return {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, _, _, _, _, _, _, _, _};
        case BlockTable::SHIFT:
            return {1, 'Q', 1, Lo1, Lo2, _, _, _, _};
        case BlockTable::DR:
        case BlockTable::MU:
            return table == BlockTable::DR ? std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}
                                           : std::vector<int>{0x10, 0, 0, 1, 0x80, 1, 0, 0, 1};
        default:
            return {};
    }
}

// The clear question's OK on any block page gives the block the record a new program holds, byte for
// byte (a counter's extra byte 0, a comparator's inputs those of the model), and leaves every other
// byte of the tables as it was. The program is marked, and a record the undo ring keeps takes a step;
// the same question on the block now at its defaults changes nothing, marks nothing, takes no step.
TEST_F(OkCommitTest, ClearBlockGivesEveryKindItsDefaultRecordAndMarksOnlyAChange) {
    struct Row {
        const char* pszName;  // as the page names the block
        BlockTable table;
        uint8_t byModelCode = 0;
    };
    const Row rows[] = {
        {" T02", BlockTable::T},    {" C02", BlockTable::C},     {" G02", BlockTable::G},
        {" G02", BlockTable::G, 8}, {" G02", BlockTable::G, 27}, {" R02", BlockTable::R},
        {" H02", BlockTable::H},    {" L02", BlockTable::L},     {" P02", BlockTable::P},
        {"AS02", BlockTable::AS},   {"MD02", BlockTable::MD},    {"MX02", BlockTable::MX},
        {"AR02", BlockTable::AR},   {"PI02", BlockTable::PI},    {" S01", BlockTable::SHIFT},
        {"MU02", BlockTable::MU},   {"DR02", BlockTable::DR},
    };
    for (const Row& row : rows) {
        const std::string name = row.pszName;
        SCOPED_TRACE(name + " model " + std::to_string(row.byModelCode));
        const int n = name[3] - '0';
        p.m_byModelCode = row.byModelCode;
        // Distinct bytes everywhere, the mode bytes of T below a PT pair's.
        for (size_t i = 0; i < sizeof p.m_blockTables; ++i)
            p.m_blockTables.Bytes()[i] = uint8_t(0x30 + i % 0x37);
        T(2)[1] = 0x21;
        const BlockParamTables before = p.m_blockTables;
        constexpr BlockTable RING_KEPT[] = {BlockTable::T, BlockTable::C, BlockTable::G, BlockTable::R,
                                            BlockTable::H, BlockTable::L, BlockTable::P};
        const bool bRingKept = std::ranges::find(RING_KEPT, row.table) != std::end(RING_KEPT);
        for (int nPass = 0; nPass < 2; ++nPass) {
            m.m_bModified = false;
            m.m_nUndoSteps = 0;
            EditBlockField(name.substr(name[0] == ' ' ? 1 : 0, name[0] == ' ' ? 1 : 2), n, 4);
            s.m_nLcdPage = LCD_PAGE_BLOCK;
            s.m_bKeyHold = 1;
            panel.OnKey(PanelKey::Del);
            ASSERT_EQ(s.m_nLcdPage, LCD_PAGE_CLEAR_BLOCK);
            panel.OnKey(PanelKey::Ok);
            EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK);
            const std::string shown = name[0] == ' ' ? name.substr(1) : name;
            const int nNameCell = row.table == BlockTable::DR ? 32 : 48 - int(shown.size());
            EXPECT_EQ(LcdCellsText(s, nNameCell, int(shown.size())), shown) << "the block's page again";
            EXPECT_EQ(m.m_bModified, nPass == 0) << "pass " << nPass;
            EXPECT_EQ(m.m_nUndoSteps, nPass == 0 && bRingKept ? 1 : 0) << "pass " << nPass;
        }
        const uint8_t* r = p.m_blockTables.Record(row.table, n);
        ASSERT_NE(r, nullptr);
        const size_t nAt = size_t(r - p.m_blockTables.Bytes());
        EXPECT_EQ(r[0], 0x80 | n);
        const std::vector<int> bytes = DefaultRecordBytes(row.table, row.byModelCode >= 8);
        for (size_t i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(r[i + 1], bytes[i] < 0 ? before.Bytes()[nAt + i + 1] : bytes[i]) << "byte " << i + 1;
        BlockParamTables expected = before;
        std::memcpy(expected.Bytes() + nAt, r, bytes.size() + 1);
        if (row.table == BlockTable::C)
            *expected.CounterExtra(n) = 0;
        EXPECT_EQ(std::memcmp(p.m_blockTables.Bytes(), expected.Bytes(), sizeof expected), 0)
            << "a byte outside the cleared record changed";
    }
}

// A register's page names it above where the clear question stands: ESC on the question brings back the
// page of the same register, as drawn before, and its OK clears that register.
TEST_F(OkCommitTest, TheClearQuestionOnARegistersPageKeepsItsRegister) {
    uint8_t* dr = p.m_blockTables.Record(BlockTable::DR, 0x2A);
    dr[1] = 0x00, dr[2] = 0x12, dr[3] = 0x34;
    EditBlockField("DR", 0x2A, 4);
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    const std::vector<LcdGlyph> page(s.m_lcd, s.m_lcd + 64);
    s.m_bKeyHold = 1;
    panel.OnKey(PanelKey::Del);
    ASSERT_EQ(s.m_nLcdPage, LCD_PAGE_CLEAR_BLOCK);
    panel.OnKey(PanelKey::Esc);
    EXPECT_EQ(std::vector<LcdGlyph>(s.m_lcd, s.m_lcd + 64), page);
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK);
    s.m_bKeyHold = 1;
    panel.OnKey(PanelKey::Del);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(Bytes(BlockTable::DR, 0x2A, 0, 4), (std::vector<uint8_t>{0xAA, 0, 0, 0}));
    EXPECT_EQ(LcdCellsText(s, 32, 4), "DR2A");
}

// Drawing a block page from its record and committing any field unchanged leaves the record as it was:
// each field goes back into the bytes it was drawn from.
TEST_F(OkCommitTest, EveryFieldCommittedUnchangedKeepsTheRecord) {
    using panel::BlockLayout;
    struct Kind {
        const char* pszKind;
        BlockTable table;
        const char* pszChains;  // the kind's row of the page's stops
        BlockLayout layout;
        int nNumber;
        uint8_t byMode;  // byte 1 the record gets first; 0 keeps the default
    };
    T(1)[2] = 0x05, T(1)[3] = 0x00;
    uint8_t* pwm = p.m_blockTables.Record(BlockTable::P, 1);
    for (int i = 2; i <= 7; ++i)
        pwm[i] = uint8_t(i);  // mode 2: row 2 shows bytes 2..4, row 3 bytes 5..7
    // A counter of mode 8 holds values, not contacts, in bytes 4..9.
    std::memset(p.m_blockTables.Record(BlockTable::C, 2) + 2, 0, 8);
    const Kind kinds[] = {
        {"T", BlockTable::T, "T", BlockLayout::New, 1, 0x21},  // mode 2 has its third input on line 3
        {"C", BlockTable::C, "C", BlockLayout::New, 1, 0},
        {"C", BlockTable::C, "C", BlockLayout::CounterMode8, 2, 0x81},
        {"G", BlockTable::G, "G", BlockLayout::New, 1, 0},
        {"R", BlockTable::R, "R", BlockLayout::New, 1, 0},
        {"R", BlockTable::R, "R", BlockLayout::ClockMode3, 2, 0x30},
        {"R", BlockTable::R, "R", BlockLayout::ClockMode4, 3, 0x40},
        {"L", BlockTable::L, "L", BlockLayout::New, 1, 0},
        {"P", BlockTable::P, "P", BlockLayout::New, 1, 0x20},
        {"P", BlockTable::P, "P", BlockLayout::PwmSteps, 2, 0x10},
        {"MD", BlockTable::MD, "AS MD", BlockLayout::New, 1, 0},
        {"AS", BlockTable::AS, "AS MD", BlockLayout::New, 1, 0},
        {"MX", BlockTable::MX, "MX", BlockLayout::New, 1, 0},
        {"AR", BlockTable::AR, "AR", BlockLayout::New, 1, 0},
        {"PI", BlockTable::PI, "PI", BlockLayout::New, 1, 0},
        {"MU", BlockTable::MU, "MU", BlockLayout::New, 1, 0},
        {"S", BlockTable::SHIFT, "S", BlockLayout::New, 1, 0},
        {"H", BlockTable::H, "H", BlockLayout::New, 1, 0},
    };
    for (const Kind& k : kinds) {
        const panel::StopChainRow* pRow = nullptr;
        for (const panel::StopChainRow& r : panel::BlockPageStopChains())
            if (r.kinds == k.pszChains && r.layout == k.layout && r.nPage != LCD_PAGE_FIELD_EDIT)
                pRow = &r;
        ASSERT_NE(pRow, nullptr) << k.pszKind;
        if (k.byMode)
            p.m_blockTables.Record(k.table, k.nNumber)[1] = k.byMode;
        const panel::StopChains chains = panel::ParseStopChains(pRow->right);
        const std::vector<uint8_t> before = Bytes(k.table, k.nNumber, 0, BlockTableOf(k.table).nRecordBytes);
        for (int i = 0; i < chains.nChains; ++i)
            for (int j = 0; j < chains.counts[i]; ++j) {
                EditBlockField(k.pszKind, k.nNumber, chains.cells[i][j]);
                if (s.m_lcd[chains.cells[i][j]] == B)
                    continue;  // a cell the record leaves blank is no stop
                panel.OnKey(PanelKey::Ok);
                EXPECT_EQ(Bytes(k.table, k.nNumber, 0, int(before.size())), before)
                    << k.pszKind << k.nNumber << " at cell " << chains.cells[i][j];
            }
    }
    EXPECT_FALSE(m.m_bModified);
}

TEST_F(OkCommitTest, EveryParameterFieldCommittedUnchangedKeepsTheRecord) {
    struct Kind {
        const char* pszKind;
        BlockTable table;
        const char* pszChains;
    };
    T(1)[1] = 0x11, T(1)[2] = 0x05, T(1)[3] = 0x00;
    // AR keeps its default gain 00 01 00 (1.00), PI gets a value of its own in each operand.
    ASSERT_EQ(Bytes(BlockTable::AR, 1, 17, 3), (std::vector<uint8_t>{0x00, 0x01, 0x00}));
    const uint8_t pid[] = {0x10, 0x12, 0x34, 0x00, 0x56, 0x78, 0x00, 0x21, 0x43,
                           0x00, 0x09, 0x87, 0x00, 0x06, 0x54, 0x00, 0x03, 0x21};
    std::memcpy(p.m_blockTables.Record(BlockTable::PI, 1) + 2, pid, sizeof pid);
    const Kind kinds[] = {
        {"T", BlockTable::T, "T"},    {"C", BlockTable::C, "C"},       {"G", BlockTable::G, "G"},
        {"R", BlockTable::R, "R"},    {"MD", BlockTable::MD, "AS MD"}, {"AS", BlockTable::AS, "AS MD"},
        {"MX", BlockTable::MX, "MX"}, {"AR", BlockTable::AR, "AR"},    {"PI", BlockTable::PI, "PI"},
        {"MU", BlockTable::MU, "MU"},
    };
    s.m_nLcdItem = ItemNumberOf(MenuItem::Parameter, false);
    for (const Kind& k : kinds) {
        const panel::StopChainRow* pRow = nullptr;
        for (const panel::StopChainRow& r : panel::ParamPageStopChains())
            if (r.kinds == k.pszChains && r.layout == panel::BlockLayout::New &&
                r.nPage != LCD_PAGE_FIELD_EDIT)
                pRow = &r;
        ASSERT_NE(pRow, nullptr) << k.pszKind;
        const panel::StopChains chains = panel::ParseStopChains(pRow->right);
        const std::vector<uint8_t> before = Bytes(k.table, 1, 0, BlockTableOf(k.table).nRecordBytes);
        for (int i = 0; i < chains.nChains; ++i)
            for (int j = 0; j < chains.counts[i]; ++j) {
                const std::string name = k.pszKind;
                panel.DrawLcdParamPage(name.size() == 2 ? name[0] : ' ', name.back(), 1);
                s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
                Place(chains.cells[i][j]);
                panel.OnKey(PanelKey::Ok);
                EXPECT_EQ(Bytes(k.table, 1, 0, int(before.size())), before)
                    << k.pszKind << " at cell " << chains.cells[i][j];
                EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK);
            }
    }
}

// The user's way to a timer's preset: the listing, the coil's page, one digit up, OK.
TEST(OkCommitScript, APresetEditedOnTheCoilsPageReachesTheRecord) {
    CPanelMachine m;
    ProgramData& p = *m.m_sim.m_pProgram;
    std::memcpy(p.m_lines, "I01-   -   -\x07T01", 16);
    uint8_t* t = p.m_blockTables.Record(BlockTable::T, 1);
    t[1] = 0x11, t[2] = 0x05, t[3] = 0x00;  // mode 1, 05.00 s
    m.EnterPanelMode();
    std::vector<std::string> script = {"key ESC", "key OK", "ms 1000"};
    script.insert(script.end(), 13, "key RIGHT");
    script.insert(script.end(), {"key OK", "key SEL", "key UP", "key OK"});
    std::string strOut, strError;
    for (const std::string& line : script)
        ASSERT_TRUE(m.RunLine(line, strOut, strError)) << line << ": " << strError;
    strOut.clear();
    ASSERT_TRUE(m.RunLine("record T01", strOut, strError)) << strError;
    EXPECT_EQ(strOut.substr(0, 16), "T01 81 11 15 00 ");
    EXPECT_TRUE(m.m_bModified);
    EXPECT_EQ(m.m_state.m_nLcdPage, LCD_PAGE_BLOCK);
}

TEST_F(OkCommitTest, TheRefusalGivesTheCoilBackAfterASecond) {
    SetLine(0, "            \x07T05");
    EditCoil(1, "\x07T05");
    panel.OnKey(PanelKey::Ok);
    ASSERT_EQ(LcdCellsText(s, 0, 12), "DOUBLE USED!");
    std::string strOut, strError;
    ASSERT_TRUE(m.RunLine("ms 1000", strOut, strError)) << strError;
    EXPECT_EQ(LcdCellsText(s, 16 + 13, 3), "T05");
    EXPECT_EQ(LcdCellsText(s, 0, 4), "    ");
}

TEST_F(OkCommitTest, APlainCoilTakesAPairBackToModeOneWithinTheTimers) {
    // T1F in mode 7 has no partner record: only T1F changes.
    T(31)[1] = 0x72;
    const std::vector<uint8_t> counter = Bytes(BlockTable::C, 1, 0, 10);
    EditCoil(0, "\x07T1F");
    Place(12);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(T(31)[1], 0x12);
    EXPECT_EQ(Bytes(BlockTable::C, 1, 0, 10), counter);
    EXPECT_EQ(Coil(0), "\x07T1F");

    // Each timer of the pair keeps its own time base.
    T(5)[1] = 0x72;
    T(6)[1] = 0x74;
    EditCoil(1, "\x07T05");
    Place(16 + 12);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(T(5)[1], 0x12);
    EXPECT_EQ(T(6)[1], 0x14);
}

TEST_F(OkCommitTest, OkOnTheListingOpensTheCoilsBlockPage) {
    SetLine(0, "I01-        \x07Q01");
    SetLine(1,
            "I01-        \x07"
            "C02");
    panel.DrawLcdLadder();
    Place(13);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_IDLE);
    Place(16 + 14);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_BLOCK);
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_RETURN_CELL], 16 + 14);
    EXPECT_EQ(LcdCellsText(s, 45, 3), "C02");  // the window starts at the listing's top line
    EXPECT_FALSE(m.m_bModified);
}

TEST_F(OkCommitTest, TimerPresetsOnTheParameterPage) {
    struct Row {
        const char* pszCase;
        const char* pszShown;  // cells 36..41
        int nCursor;
        std::vector<uint8_t> bytes;  // bytes 1, 2, 3, 6
    };
    const Row rows[] = {
        {"dd.dd", "12.34S", 36, {0x11, 0x12, 0x34, 0}},
        {"ddd.d", "123.4S", 37, {0x11, 0x12, 0x34, 0}},
        {"dddd", "1234 S", 39, {0x11, 0x12, 0x34, 0}},
        {"a reference", " T0A S", 37, {0x11, 0xBA, 0, 0}},
        {"seconds with two decimals", "12.34S", 41, {0x11, 0, 0, 0}},
        {"seconds with one", "123.4S", 41, {0x12, 0, 0, 0}},
        {"whole seconds", "1234 S", 41, {0x13, 0, 0, 0}},
        {"minutes", "12.34M", 41, {0x14, 0, 0, 0}},
    };
    s.m_nLcdItem = ItemNumberOf(MenuItem::Parameter, false);
    for (const Row& r : rows) {
        uint8_t* t = T(2);
        t[1] = 0x11, t[2] = t[3] = t[6] = 0;
        panel.DrawLcdParamPage(' ', 'T', 2);
        ShowCells(36, r.pszShown);
        s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
        Place(r.nCursor);
        panel.OnKey(PanelKey::Ok);
        EXPECT_EQ((std::vector<uint8_t>{t[1], t[2], t[3], t[6]}), r.bytes) << r.pszCase;
    }
}

}  // namespace

namespace {

// A panel whose host keeps the editor's information marks, one int per display row and kind.
class MarkedRowsPanel : public CPanelMachine {
public:
    RowMarkArrays InfoMarkArrays() override {
        m_arrays = {m_hover, m_pin, m_drag};
        return m_arrays;
    }
    int m_hover[PROG_MAX_ROWS] = {};
    int m_pin[PROG_MAX_ROWS] = {};
    int m_drag[PROG_MAX_ROWS] = {};
    std::array<int*, 3> m_arrays{};
};

// The editor's marks go with their rows when the panel inserts a line above them or deletes one.
TEST(OkCommitRows, TheEditorsRowMarksMoveWithTheLinesThePanelInsertsAndDeletes) {
    MarkedRowsPanel m;
    ProgramData& p = *m.m_sim.m_pProgram;
    LcdPanelState& s = m.m_state;
    m.EnterPanelMode();
    std::memcpy(p.m_lines + 16, "I02-", 4);
    m.m_hover[1] = 7, m.m_pin[1] = 8, m.m_drag[1] = 9;
    s.m_nLcdLevel = LCD_LEVEL_MENU;
    s.m_nLcdItem = ItemNumberOf(MenuItem::Ladder, false);
    m.m_panel.DrawLcdLadder();
    auto okOnLine1 = [&](bool bHeld, int nPage) {
        s.m_bKeyHold = bHeld;
        s.m_nLcdPage = nPage;
        s.m_nLcdCursor = 16;
        s.m_nLcdCursorGlyph = s.m_lcd[16];
        m.m_panel.OnKey(PanelKey::Ok);
    };
    auto marks = [&](int nRow) { return std::array<int, 3>{m.m_hover[nRow], m.m_pin[nRow], m.m_drag[nRow]}; };
    constexpr std::array<int, 3> NONE{}, SET{7, 8, 9};

    okOnLine1(true, LCD_PAGE_IDLE);  // a blank line comes in above I02
    ASSERT_EQ(p.m_lines[32], 'I');
    EXPECT_EQ(marks(1), NONE);
    EXPECT_EQ(marks(2), SET);

    okOnLine1(false, LCD_PAGE_DELETE_LINE);
    ASSERT_EQ(p.m_lines[16], 'I');
    EXPECT_EQ(marks(1), SET);
    EXPECT_EQ(marks(2), NONE);
}

}  // namespace
