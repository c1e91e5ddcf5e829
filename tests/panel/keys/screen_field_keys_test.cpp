// Tests of a text screen's set values edited on the LCD: what OK stores from the cells a user sees,
// the PW request it sends online, the cursor's walk inside a field, the steps of a clock switch's
// lines, and the RTC SET page's steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "link/command_table.h"
#include "model/program_store.h"
#include "panel/keys/key_rules.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/listing_fixture.h"
#include "panel/pages/lcd_pages.h"
#include "res/string_ids.h"

namespace {

// A panel that counts as connected and keeps the requests it would send.
class OnlinePanel : public CPanelMachine {
public:
    bool Online() override { return m_bConnected; }
    bool Monitoring() override { return m_bMonitored; }
    // Keeps the marker's name and target state as one text, for example "M1F=0", so a test can
    // compare the whole list with a single expected vector.
    void ForceElement(const std::string& strName, bool bOn) override {
        m_forced.push_back(strName + (bOn ? "=1" : "=0"));
    }
    // Copies the request's bytes, because the span only refers to the caller's buffer, and reports
    // success. Each call adds one entry to both lists, so m_indexes[i] belongs to m_requests[i].
    bool Transact(std::span<const uint8_t> request, int nIndex) override {
        m_requests.emplace_back(request.begin(), request.end());
        m_indexes.push_back(nIndex);
        return true;
    }
    bool m_bConnected = false;
    bool m_bMonitored = false;
    std::vector<std::string> m_forced;
    std::vector<std::string> m_requests;
    std::vector<int> m_indexes;
};

// Holds one panel with screen 1 in use. The tests write records and screen rows straight into the
// program, place text on the LCD cells as if a user had stepped it, then press a key or call the
// step under test and read the record or the cells back. Table tests call SetUp again for each
// row, so what a row depends on beyond SetUp's own writes has to be set in the loop.
class ScreenFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        m.EnterPanelMode();
        s.m_nLcdLevel = LCD_LEVEL_HOME;
        std::memset(p.m_textScreens[1].m_text, ' ', sizeof p.m_textScreens[1].m_text);
        p.m_blockTables.Record(BlockTable::H, 1)[1] = 0x10;  // screen 1 is used
    }
    // Copies exactly six bytes, without the terminating null, so a shorter literal must be padded:
    // a value field is the marker byte, the kind letter, two digits, a blank and the sub-index,
    // and the M rows end in two blanks instead.
    void Row(int r, const char* pszField) { std::memcpy(p.m_textScreens[1].m_text[r], pszField, 6); }
    void AqModeSetting(int nMode) { ChannelSetting(p.m_runState, RUN_CHANNEL_AQ_MODE).m_nValue = nMode; }
    uint8_t* Rec(BlockTable table, int n) { return p.m_blockTables.Record(table, n); }
    // Screen 1 drawn, its field on line nLine being edited with the cursor on column nColumn.
    void EditAt(int nLine, int nColumn) {
        s.m_nTextScreen = 1;
        s.m_bScreenFieldEdit = 0;
        panel::DrawTextMessage(m_ctx, 1);
        s.m_bScreenView = s.m_bScreenFieldSel = s.m_bScreenFieldEdit = 1;
        Cursor(16 * nLine + nColumn);
    }
    // Screen 1 shown on the home level, no field selected yet.
    void ShowScreen() {
        s.m_nTextScreen = 1;
        s.m_bScreenView = 1;
        panel::DrawTextMessage(m_ctx, 1);
    }
    // Moves the cursor and saves the glyph beneath it together. The blinking cursor takes that
    // cell's place on the LCD, so a number changed without its glyph would later bring back a
    // character from another cell.
    void Cursor(int nCell) {
        s.m_nLcdCursor = nCell;
        s.m_nLcdCursorGlyph = s.m_lcd[nCell];
    }
    // Overwrites cells as if the user had stepped them there, then saves the cursor's glyph again,
    // since the new text may have replaced the cell under the cursor. Call it after EditAt, whose
    // drawing would overwrite the text.
    void Put(int nCell, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            s.m_lcd[nCell + int(i)] = text[i] == ' ' ? B : G(text[i]);
        s.m_nLcdCursorGlyph = s.m_lcd[s.m_nLcdCursor];
    }
    std::string Cells(int nCell, int nCount) {
        panel::RestoreCursorGlyph(m_ctx);
        return LcdRowText(s, nCell / 16).substr(size_t(nCell % 16), size_t(nCount));
    }

    // The declaration order matters: p, s and m_ctx are bound to parts of m, so m has to be
    // constructed before them.
    OnlinePanel m;
    ProgramData& p = *m.m_sim.m_pProgram;
    LcdPanelState& s = m.m_state;
    PanelContext m_ctx{s, p, m.m_sim.m_elemState, m};
};

// ---- OK stores the shown value -------------------------------------------------------------------

struct CommitCase {
    const char* pszSentence;
    const char* pszRow;  // screen row 0
    BlockTable table;
    uint8_t byMode;
    int nLine;
    const char* pszShown;  // from column 5 of the line
    // Byte number and expected value. A byte that is not listed is not checked.
    std::vector<std::pair<int, uint8_t>> bytes;
};

// Writes the finished text over the cells and presses OK, so a failure points at the commit and
// not at the digit steps.
TEST_F(ScreenFieldTest, OkStoresTheShownValueIntoTheBytesOfItsKindAndField) {
    // Constants are stored two decimal digits a byte: 12.34 gives 12 34. In a T or C preset a
    // one-letter reference fits in byte 2, its high digit giving the letter and the group of
    // sixteen, its low digit the rest of the number: T05 is B5, T1A is EA, C0A is CA. A two-letter
    // one needs more room: AT02 is A0 in byte 2, 01 in byte 3 and its number 02 in byte 6. A
    // comparator's Ax and Ay hold the number in one byte and the kind in another, F3 for A and F6
    // for AT.
    const CommitCase cases[] = {
        {"a timer constant drops its point",
         "\xF0"
         "T01 1",
         BlockTable::T,
         0x11,
         0,
         "12.34",
         {{2, 0x12}, {3, 0x34}}},
        {"a timer of time base 2 keeps four digits",
         "\xF0"
         "T01 1",
         BlockTable::T,
         0x12,
         0,
         "012.3",
         {{2, 0x01}, {3, 0x23}}},
        {"a timer preset from T05",
         "\xF0"
         "T01 1",
         BlockTable::T,
         0x11,
         0,
         " T05",
         {{2, 0xB5}}},
        {"a timer preset from T1A",
         "\xF0"
         "T01 1",
         BlockTable::T,
         0x11,
         0,
         " T1A",
         {{2, 0xEA}}},
        {"a timer preset from AT02 names it in bytes 2, 3 and 6",
         "\xF0"
         "T01 1",
         BlockTable::T,
         0x11,
         0,
         "AT02",
         {{2, 0xA0}, {3, 0x01}, {6, 0x02}}},
        {"a counter's six digits",
         "\xF0"
         "C01 1",
         BlockTable::C,
         0x10,
         0,
         "123456",
         {{2, 0x12}, {3, 0x34}, {8, 0x56}}},
        {"a counter preset from C0A",
         "\xF0"
         "C01 1",
         BlockTable::C,
         0x10,
         0,
         " C0A",
         {{2, 0xCA}}},
        {"a mode-8 counter's window",
         "\xF0"
         "C01 1",
         BlockTable::C,
         0x80,
         0,
         "12.34",
         {{8, 0x12}, {9, 0x34}}},
        {"a mode-8 counter's switch-on value",
         "\xF0"
         "C01 2",
         BlockTable::C,
         0x80,
         0,
         "001234",
         {{2, 0x00}, {3, 0x12}, {6, 0x34}}},
        {"a mode-8 counter's switch-off value",
         "\xF0"
         "C01 3",
         BlockTable::C,
         0x80,
         0,
         "000050",
         {{4, 0x00}, {5, 0x00}, {7, 0x50}}},
        {"a comparator's Ax constant: hundredths by the number, integer by the kind",
         "\xF0"
         "G01 1",
         BlockTable::G,
         0x10,
         0,
         "12.34",
         {{4, 0x34}, {6, 0x12}}},
        // The LCD shows a one-letter kind after a blank, as the operand-kind step writes it.
        {"a comparator's Ay from A03",
         "\xF0"
         "G01 2",
         BlockTable::G,
         0x10,
         0,
         " A03",
         {{5, 0x03}, {7, 0xF3}}},
        {"a comparator's Ax from AT02",
         "\xF0"
         "G01 1",
         BlockTable::G,
         0x10,
         0,
         "AT02",
         {{4, 0x02}, {6, 0xF6}}},
        {"a comparator's compare value",
         "\xF0"
         "G01 3",
         BlockTable::G,
         0x10,
         0,
         "05.50",
         {{2, 0x05}, {3, 0x50}}},
        {"a weekly switch's Sunday is stored as 7",
         "\xF0"
         "R01 1",
         BlockTable::R,
         0x10,
         0,
         "SU-MO",
         {{2, 0x07}, {3, 0x01}}},
        {"a weekly switch's off time",
         "\xF0"
         "R01 1",
         BlockTable::R,
         0x20,
         2,
         "17:45",
         {{6, 0x17}, {7, 0x45}}},
        {"a data register's constant goes in as the register list stores it",
         "\xF0"
         "D01 1",
         BlockTable::DR,
         0x00,
         0,
         " 00129",
         {{1, 0x00}, {2, 0x01}, {3, 0x29}}},
        {"a date switch's on date",
         "\xF0"
         "R01 1",
         BlockTable::R,
         0x30,
         1,
         "12.31",
         {{4, 0x12}, {5, 0x31}}},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.pszSentence);
        SetUp();
        Row(0, c.pszRow);
        uint8_t* rec = Rec(c.table, 1);
        // Several cases use the same block, so the record is cleared first; otherwise bytes an
        // earlier case stored could satisfy this one.
        std::memset(rec + 1, 0, 9);
        rec[1] = c.byMode;
        // Reset for each case, so the mark and the undo count below come from this OK alone.
        m.m_bModified = false;
        m.m_nUndoSteps = 0;
        EditAt(c.nLine, 5);
        Put(16 * c.nLine + 5, c.pszShown);
        m.m_panel.OnKey(PanelKey::Ok);
        for (const auto& [nByte, byValue] : c.bytes)
            EXPECT_EQ(rec[nByte], byValue) << "byte " << nByte;
        // Each case expects at least one nonzero byte in a record that was just cleared, so the
        // commit is a real change and has to mark the program.
        EXPECT_TRUE(m.m_bModified);
        // The undo ring keeps the T, C, G and R records, not the data registers.
        EXPECT_EQ(m.m_nUndoSteps, c.table == BlockTable::DR ? 0 : 1);
        EXPECT_FALSE(s.m_bScreenFieldEdit);
    }
}

// OK on a value as it is stored changes no record: no save question, no undo step for it.
TEST_F(ScreenFieldTest, OkOnTheValueAsStoredMarksNothingAndTakesNoUndoStep) {
    struct Case {
        const char* pszRow;
        BlockTable table;
        std::vector<uint8_t> record;  // from byte 1
        const char* pszShown;         // from column 5
    };
    // Each text is the record written out: 12 34 under mode 11 reads 12.34, and the register bytes
    // 00 01 29 read 00129.
    const Case cases[] = {
        {"\xF0"
         "T01 1",
         BlockTable::T,
         {0x11, 0x12, 0x34},
         "12.34"},
        {"\xF0"
         "D01 1",
         BlockTable::DR,
         {0x00, 0x01, 0x29},
         " 00129"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszRow + 1);
        SetUp();
        Row(0, c.pszRow);
        // The record goes in before the screen is drawn, so both the drawing and the commit meet
        // the stored value.
        std::copy(c.record.begin(), c.record.end(), Rec(c.table, 1) + 1);
        m.m_bModified = false;
        m.m_nUndoSteps = 0;
        EditAt(0, 5);
        Put(5, c.pszShown);
        m.m_panel.OnKey(PanelKey::Ok);
        EXPECT_FALSE(m.m_bModified);
        EXPECT_EQ(m.m_nUndoSteps, 0);
        EXPECT_FALSE(s.m_bScreenFieldEdit);
    }
}

// The stored digits depend on the channel's mode. Mode 0 keeps hundredths, so 05.00 is stored as
// 05 00. Modes 1 and 3 store a quarter, rounded by adding 2 first: 20.00 is 2000, (2000 + 2) / 4 =
// 500, stored as 05 00 too. The same bytes therefore mean different values in different modes.
TEST_F(ScreenFieldTest, AnAnalogOutputStoresItsValueAsTheRelayCountsItAndItsSimulatedCount) {
    struct Case {
        int nMode;
        const char* pszShown;  // from column 6
        uint8_t by2, by3;
        int nCount;
    };
    const Case cases[] = {
        {0, "10.00", 0x10, 0x00, 4095},  // the full count is one short of 4096
        {0, "05.00", 0x05, 0x00, 2048},
        {1, "20.00", 0x05, 0x00, 2047},  // a current range keeps quarters: 2000 gives 500
        {3, "05.01", 0x01, 0x25, 512},   // (501 + 2) / 4 = 125
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszShown);
        SetUp();
        Row(0,
            "\xF0"
            "O01 1");
        // The mode is kept in the run state and not in the AQ record, so it is set apart from the
        // record and before the screen is drawn.
        AqModeSetting(c.nMode);
        EditAt(0, 6);
        Put(6, c.pszShown);
        m.m_panel.OnKey(PanelKey::Ok);
        const uint8_t* rec = Rec(BlockTable::AQ, 1);
        // Byte 1 holds the kind of a reference, such as 40 for a timer, so zero here says that
        // bytes 2 and 3 are a constant.
        EXPECT_EQ(rec[1], 0);
        EXPECT_EQ(rec[2], c.by2);
        EXPECT_EQ(rec[3], c.by3);
        // Counts are numbered from 0 and records from 1, so O01 is count 0 and record 1.
        EXPECT_EQ(AqCount(p.m_runState, 0), c.nCount);
    }
}

// The extra byte starts at 99 so that clearing it can be seen. The two fields are on different
// lines of one screen, and the second commit must also show its new value with the unit.
TEST_F(ScreenFieldTest, AStoredWindowClearsTheCountersExtraByteAndTheScreenShowsTheNewValue) {
    Row(0,
        "\xF0"
        "T01 1");
    Row(1,
        "\xF0"
        "C02 1");
    Rec(BlockTable::T, 1)[1] = 0x11;
    Rec(BlockTable::C, 2)[1] = 0x80;
    *p.m_blockTables.CounterExtra(2) = 0x99;
    EditAt(1, 5);
    Put(16 + 5, "12.34");
    m.m_panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(*p.m_blockTables.CounterExtra(2), 0);
    EditAt(0, 5);
    Put(5, "15.00");
    m.m_panel.OnKey(PanelKey::Ok);
    // Column 1 starts the name, column 5 the value and column 10 the unit, which gives twelve
    // characters in all.
    EXPECT_EQ(LcdRowText(s, 0).substr(1, 12), "T01=15.00Sec");
    EXPECT_TRUE(m.m_requests.empty()) << "offline nothing is sent";
}

// ---- the PW request ------------------------------------------------------------------------------

TEST_F(ScreenFieldTest, OnlineOkSendsTheStoredTimerAsAPwRequest) {
    m.m_bConnected = true;
    Row(0,
        "\xF0"
        "T05 1");
    Rec(BlockTable::T, 5)[1] = 0x11;
    EditAt(0, 5);
    Put(5, "12.34");
    m.m_panel.OnKey(PanelKey::Ok);
    // Stops the test here if nothing was sent, because the lines below index the first request.
    ASSERT_EQ(m.m_requests.size(), 1u);
    const std::string& r = m.m_requests[0];
    // 5 bytes of head, the 10 characters "PWT0501234" and 3 closing bytes, the last of them 03.
    // After the block number 05 comes a 0 and then the four preset digits.
    EXPECT_EQ(r.size(), 18u);
    EXPECT_EQ(r.substr(5, 10), "PWT0501234");
    EXPECT_EQ(m.m_indexes[0], CMD_SPARE_51);
    EXPECT_EQ(r.back(), '\x03');
}

struct PwCase {
    const char* pszSentence;
    BlockTable table;
    int nNumber;
    std::vector<std::pair<int, uint8_t>> bytes;  // byte 1 the mode
    const char* pszAfterHead;                    // from the letters "PW" on
};

// Builds the request straight from a record, with no key or screen involved, and checks its length
// as well as its text.
TEST_F(ScreenFieldTest, EachBlockShapeHasItsPayloadAndLength) {
    // A reference is padded with blanks to the width of the constant it replaces: "T03  " takes
    // the place of "01234", "C12   " of "123456", "C1F " of "0500". The mode-8 counter sends a 0,
    // then bytes 8 and 9 (0150), bytes 2, 3 and 6 (000100) and bytes 4, 5 and 7 (000050). A
    // weekday 7 goes out as 7 modulo 7 = 0.
    const PwCase cases[] = {
        {"a timer preset from T03", BlockTable::T, 5, {{1, 0x11}, {2, 0xB3}}, "PWT05T03  "},
        {"a timer preset from T1A", BlockTable::T, 5, {{1, 0x11}, {2, 0xEA}}, "PWT05T1A  "},
        {"a counter preset from C12", BlockTable::C, 1, {{1, 0x10}, {2, 0xF2}}, "PWC01C12   "},
        {"a comparator's value from C1F",
         BlockTable::G,
         1,
         {{1, 0x10}, {2, 0xFF}, {6, 0xF3}, {7, 0xF3}},
         "PWG01A00A00C1F "},
        {"block T12 names its number in two hex digits",
         BlockTable::T,
         0x12,
         {{1, 0x11}, {2, 0x12}, {3, 0x00}},
         "PWT1201200"},
        {"a counter of mode 1",
         BlockTable::C,
         1,
         {{1, 0x10}, {2, 0x12}, {3, 0x34}, {8, 0x56}},
         "PWC01123456"},
        {"a counter of mode 8: window, on and off values",
         BlockTable::C,
         2,
         {{1, 0x80}, {8, 0x01}, {9, 0x50}, {2, 0x00}, {3, 0x01}, {6, 0x00}, {4, 0x00}, {5, 0x00}, {7, 0x50}},
         "PWC0200150000100000050"},
        {"a comparator of A01, A02 and 5.00",
         BlockTable::G,
         1,
         {{1, 0x10}, {4, 0x01}, {6, 0xF3}, {5, 0x02}, {7, 0xF3}, {2, 0x05}, {3, 0x00}},
         "PWG01A01A020500"},
        {"a weekly switch sends its weekdays modulo 7",
         BlockTable::R,
         1,
         {{1, 0x10}, {2, 7}, {3, 1}, {4, 0x08}, {5, 0x30}, {6, 0x17}, {7, 0x45}},
         "PWR010108301745"},
        {"a date switch",
         BlockTable::R,
         2,
         {{1, 0x30}, {2, 0x01}, {3, 0x02}, {4, 0x03}, {5, 0x04}, {6, 0x05}, {7, 0x06}},
         "PWR02010203040506"},
        {"a mode-4 switch",
         BlockTable::R,
         3,
         {{1, 0x40}, {3, 2}, {4, 0x08}, {5, 0x30}, {7, 0x45}},
         "PWR0302083000"
         "45"},
    };
    for (const PwCase& c : cases) {
        SCOPED_TRACE(c.pszSentence);
        uint8_t* rec = Rec(c.table, c.nNumber);
        ASSERT_NE(rec, nullptr);
        // Clears bytes 1 to 9, so a byte the case does not list counts as 0, as byte 6 of the
        // mode-4 switch does with its "00".
        std::memset(rec + 1, 0, 9);
        for (const auto& [nByte, byValue] : c.bytes)
            rec[nByte] = byValue;
        std::array<uint8_t, 64> frame{};
        // A table other than T, C or G is taken as R, so a case for a further kind needs its own
        // branch here.
        const char cKind = c.table == BlockTable::T   ? 'T'
                           : c.table == BlockTable::C ? 'C'
                           : c.table == BlockTable::G ? 'G'
                                                      : 'R';
        const int nLength = panel::BuildScreenBlockParam(frame, p.m_blockTables, cKind, c.nNumber);
        const std::string text(frame.begin(), frame.begin() + nLength);
        // The frame adds 5 bytes before the text and 3 after it; a timer's 10 characters give 18.
        EXPECT_EQ(nLength, 5 + int(std::strlen(c.pszAfterHead)) + 3);
        EXPECT_EQ(text.substr(5, std::strlen(c.pszAfterHead)), c.pszAfterHead);
    }
    std::array<uint8_t, 64> frame{};
    // A length of 0 means that there is nothing to send; the cases below use the same answer for a
    // value the request cannot express.
    EXPECT_EQ(panel::BuildScreenBlockParam(frame, p.m_blockTables, 'T', 40), 0) << "no record, no request";
    // A two-letter reference has no place in the request's one letter.
    uint8_t* t = Rec(BlockTable::T, 1);
    t[1] = 0x11, t[2] = 0xA0, t[3] = 0x01, t[6] = 0x02;  // AT02
    EXPECT_EQ(panel::BuildScreenBlockParam(frame, p.m_blockTables, 'T', 1), 0);
    uint8_t* g = Rec(BlockTable::G, 1);
    // Ay is A02, which the request can carry, so Ax alone must make the builder refuse.
    g[1] = 0x10, g[4] = 0x03, g[6] = 0xF6, g[5] = 0x02, g[7] = 0xF3;  // Ax AT03
    EXPECT_EQ(panel::BuildScreenBlockParam(frame, p.m_blockTables, 'G', 1), 0);
}

// Online, a value the request cannot carry is stored, nothing is sent, and the user is told.
TEST_F(ScreenFieldTest, AValueThePwRequestCannotCarryIsReportedNotSent) {
    m.m_bConnected = true;
    Row(0,
        "\xF0"
        "T01 1");
    Rec(BlockTable::T, 1)[1] = 0x11;
    EditAt(0, 5);
    // The closing blank covers the last column of the constant drawn there, as the kind step
    // leaves it.
    Put(5, "AT02 ");
    m.m_panel.OnKey(PanelKey::Ok);
    // The value is in the record although the request was refused: storing does not depend on
    // sending.
    EXPECT_EQ(Rec(BlockTable::T, 1)[2], 0xA0);
    EXPECT_TRUE(m.m_requests.empty());
    // Comparing the whole list also shows that the user is told exactly once.
    EXPECT_EQ(m.m_messages, std::vector<unsigned>{res::IDS_SCREEN_VALUE_NOT_SENT});
}

// ---- the cursor and the steps inside a field ------------------------------------------------------

TEST_F(ScreenFieldTest, LeftAndRightWalkTheFieldsDigitsPassingThePoint) {
    struct Walk {
        const char* pszRow;
        uint8_t byMode;
        const char* pszShown;
        int nStart;
        bool bRight;
        std::vector<int> columns;  // after each press
    };
    // A column given twice at the end of a list means the press had no further digit to reach and
    // the cursor stayed. From column 5 of 12.34, Right goes to 6, passes the point in column 7 to
    // 8, then reaches 9 and stops. A reference such as T05 offers only its number, columns 7 and
    // 8. Weekdays have one stop each, on the second letter, columns 6 and 9.
    const Walk walks[] = {
        {"\xF0"
         "T01 1",
         0x11,
         "12.34",
         5,
         true,
         {6, 8, 9, 9}},
        {"\xF0"
         "T01 1",
         0x11,
         "12.34",
         9,
         false,
         {8, 6, 5, 5}},
        {"\xF0"
         "T01 1",
         0x13,
         "1234 ",
         7,
         true,
         {8, 8}},
        // A tenths preset's point stands in column 8, before its last digit.
        {"\xF0"
         "T01 1",
         0x12,
         "123.4",
         6,
         true,
         {7, 9, 9}},
        {"\xF0"
         "T01 1",
         0x12,
         "123.4",
         9,
         false,
         {7, 6, 5, 5}},
        {"\xF0"
         "T01 1",
         0x11,
         " T05 ",
         8,
         true,
         {8}},
        {"\xF0"
         "T01 1",
         0x11,
         " T05 ",
         8,
         false,
         {7, 7}},
        {"\xF0"
         "R01 1",
         0x10,
         "SU-MO",
         6,
         true,
         {9, 9}},
        {"\xF0"
         "R01 1",
         0x10,
         "SU-MO",
         9,
         false,
         {6, 6}},
        {"\xF0"
         "R01 1",
         0x30,
         "12-31",
         6,
         true,
         {8, 9, 9}},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(std::string(w.pszShown) + (w.bRight ? " right" : " left"));
        SetUp();
        Row(0, w.pszRow);
        // The letter after the marker byte picks the record; a row that is not T counts as R.
        Rec(w.pszRow[1] == 'T' ? BlockTable::T : BlockTable::R, 1)[1] = w.byMode;
        EditAt(0, w.nStart);
        Put(5, w.pszShown);
        for (int nColumn : w.columns) {
            m.m_panel.OnKey(w.bRight ? PanelKey::Right : PanelKey::Left);
            EXPECT_EQ(s.m_nLcdCursor, nColumn);
        }
    }
}

TEST_F(ScreenFieldTest, UpAndDownStepAClockSwitchsPairsEachInItsRange) {
    struct Step {
        uint8_t byMode;
        int nLine;
        const char* pszShown;
        int nColumn;
        bool bUp;
        const char* pszAfter;
    };
    // The column picks the pair and the size of the step: column 8 steps the tens, so 23-45
    // becomes 23-55. A pair wraps without carrying into its neighbour: minute 59 goes to 00 and
    // the hour stays 23. The day's limit comes from the month shown beside it.
    const Step steps[] = {
        {0x30, 1, "12.31", 6, true, "00.31"},                                         // month 12 goes on to 0
        {0x30, 1, "01.31", 6, false, "12.31"},                                        // Down from 1 gives 12
        {0x30, 1, "00.31", 9, true, "00.01"},                                         // month 0 has 31 days
        {0x30, 1, "04.30", 9, false, "04.29"}, {0x30, 2, "02.29", 9, true, "02.29"},  // February keeps to 29
        {0x30, 0, "23-45", 8, true, "23-55"},  {0x10, 1, "23:59", 6, true, "00:59"},
        {0x10, 1, "23:59", 9, true, "23:00"},  {0x10, 2, "00:00", 6, false, "23:00"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(st.pszShown) + " line " + std::to_string(st.nLine));
        SetUp();
        Row(0,
            "\xF0"
            "R01 1");
        Rec(BlockTable::R, 1)[1] = st.byMode;
        EditAt(st.nLine, st.nColumn);
        Put(16 * st.nLine + 5, st.pszShown);
        panel::StepLcdScreenField(m_ctx, st.bUp);
        EXPECT_EQ(Cells(16 * st.nLine + 5, 5), st.pszAfter);
    }
}

TEST_F(ScreenFieldTest, UpStepsAWeekdayAndOkStoresTheSteppedDigit) {
    Row(0,
        "\xF0"
        "R01 1");
    Row(3,
        "\xF0"
        "T01 1");
    Rec(BlockTable::R, 1)[1] = 0x10;
    Rec(BlockTable::T, 1)[1] = 0x11;
    Rec(BlockTable::T, 1)[2] = 0x05;
    EditAt(0, 9);
    Put(5, "SU-SA");
    panel::StepLcdScreenField(m_ctx, true);
    EXPECT_EQ(Cells(8, 2), "SU") << "Saturday wraps to Sunday";
    // Column 5 is the tens digit of the stored 05.00, so one Up gives 15.00 and OK stores 15 in
    // byte 2.
    EditAt(3, 5);
    panel::StepLcdScreenField(m_ctx, true);
    m.m_panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(Rec(BlockTable::T, 1)[2], 0x15);
}

// ---- the RTC SET pages ---------------------------------------------------------------------------

TEST_F(ScreenFieldTest, TheClockDayWrapsByTheMonthAndTheWeekdayFollowsTheDate) {
    // The page keeps its date in two places: the year as two single digits in cell values 20 and
    // 21, the month and day as whole numbers in m_rtcEdit[3] and [4].
    auto setDate = [&](int nYear, int nMonth, int nDay) {
        s.m_lcdCellValue[20] = nYear / 10;
        s.m_lcdCellValue[21] = nYear % 10;
        s.m_rtcEdit[3] = nMonth;
        s.m_rtcEdit[4] = nDay;
    };
    struct Case {
        int nYear, nMonth, nDay, nCell;
        bool bUp;
        int nMonthAfter, nDayAfter, nWeekday;
    };
    // The cursor's cell chooses what is stepped: 21 the year, 24 the month, 27 the day, 37 the
    // weekday. The weekday is worked out again from the date after each step, with Thursday as 4.
    // A month wrapping from 12 to 1 leaves the year alone: 2024-12-25 becomes 2024-01-25, a
    // Thursday.
    const Case cases[] = {
        {24, 2, 29, 27, true, 2, 1, 4},    // 2024-02-01 a Thursday
        {24, 2, 1, 27, false, 2, 29, 4},   // 2024-02-29 a Thursday
        {23, 2, 1, 27, false, 2, 28, 2},   // 2023-02-28 a Tuesday
        {24, 1, 31, 24, true, 2, 29, 4},   // a new month keeps the day to its length
        {24, 12, 25, 24, true, 1, 25, 4},  // the month wraps
        {24, 3, 15, 37, true, 3, 15, 5},   // a weekday step does not last
        {23, 2, 29, 21, true, 2, 29, 4},   // to 2024: the 29th is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nYear) + "-" + std::to_string(c.nMonth) + "-" + std::to_string(c.nDay));
        setDate(c.nYear, c.nMonth, c.nDay);
        s.m_nLcdCursor = c.nCell;
        panel::StepLcdRtcValue(m_ctx, c.bUp);
        EXPECT_EQ(s.m_rtcEdit[3], c.nMonthAfter);
        EXPECT_EQ(s.m_rtcEdit[4], c.nDayAfter);
        EXPECT_EQ(s.m_rtcEdit[0], c.nWeekday);
    }
    s.m_rtcEdit[1] = 23;
    s.m_nLcdCursor = 40;
    panel::StepLcdRtcValue(m_ctx, true);
    EXPECT_EQ(s.m_rtcEdit[1], 0) << "the hour wraps";
}

TEST_F(ScreenFieldTest, TheSummerRuleStepsTheTwoDigitsEndingAtTheCursor) {
    // Each cell value holds one digit, so a number is ten times the cell before the cursor plus
    // the cursor's own.
    int* v = s.m_lcdCellValue;
    v[30] = 2, v[31] = 3;
    s.m_nLcdCursor = 31;
    panel::StepLcdSummerTimeValue(m_ctx, true);
    EXPECT_EQ(10 * v[30] + v[31], 0) << "the switch hour wraps after 23";
    v[46] = 0, v[47] = 0;
    s.m_nLcdCursor = 47;
    panel::StepLcdSummerTimeValue(m_ctx, false);
    EXPECT_EQ(v[47], 5) << "the summer day wraps below 0";
    v[57] = 1, v[58] = 2;
    s.m_nLcdCursor = 58;
    panel::StepLcdSummerTimeValue(m_ctx, true);
    // This month goes from 12 to 1, whereas a date switch's month goes from 12 to 0.
    EXPECT_EQ(10 * v[57] + v[58], 1) << "the winter month wraps after 12";
}

}  // namespace

// ---- SEL on a shown screen: select, begin the edit, step the kind ----------------------------------

namespace {

// A whole key stroke, press and then release, where the other keys in these tests go straight to
// OnKey.
void PressSel(CPanelMachine& m) {
    m.m_panel.OnKeyPress(int(PanelKey::Sel), true);
    m.m_panel.OnMouseRelease(int(PanelKey::Sel));
}

}  // namespace

TEST_F(ScreenFieldTest, SelSelectsTheFieldThenBeginsItsEditThenStepsItsKind) {
    Row(0, "\xF0T01 1");
    uint8_t* t = Rec(BlockTable::T, 1);
    t[1] = 0x11, t[2] = 0x05, t[3] = 0x00;
    ShowScreen();
    PressSel(m);
    EXPECT_TRUE(s.m_bScreenFieldSel);
    EXPECT_EQ(s.m_nLcdCursor, 5);
    PressSel(m);
    EXPECT_TRUE(s.m_bScreenFieldEdit);
    EXPECT_EQ(Cells(5, 8), "05.00Sec");
    // Thirteen presses make the full round. Each reference starts at number 01, and the round ends
    // on a zero constant, not on the 05.00 the edit began with.
    const char* kinds[] = {" V01 ", " A01 ", " T01 ", " C01 ", "AT01 ", "AQ01 ", "DR01 ",
                           "AS01 ", "MD01 ", "PI01 ", "MX01 ", "AR01 ", "00.00"};
    for (const char* pszKind : kinds) {
        PressSel(m);
        EXPECT_EQ(Cells(5, 5), pszKind);
        // A constant puts the cursor on its first digit, a reference on the last digit of its
        // number. The blank before a one-letter kind keeps that digit in column 8 for both lengths
        // of name.
        EXPECT_EQ(s.m_nLcdCursor, pszKind[0] == '0' ? 5 : 8) << pszKind;
    }
    // The edit so far is only on the LCD; ESC leaves the record as it was.
    EXPECT_EQ(t[2], 0x05);
}

TEST_F(ScreenFieldTest, WhileMonitoringAFieldIsSelectedButNeverEdited) {
    Row(0, "\xF0T01 1");
    Rec(BlockTable::T, 1)[1] = 0x11;
    m.m_bMonitored = true;
    ShowScreen();
    PressSel(m);
    PressSel(m);
    EXPECT_TRUE(s.m_bScreenFieldSel);
    EXPECT_FALSE(s.m_bScreenFieldEdit);
}

// The edit shows the stored preset whatever the running screen showed, with its time base's point; a
// reference puts the cursor on its number, and a stray cell after the field gives way to the unit.
TEST_F(ScreenFieldTest, TheEditBeginsOnTheStoredPresetInItsTimeBasesForm) {
    struct Begin {
        uint8_t byMode, by2, by3;
        const char* pszShown;  // columns 5..10 before
        const char* pszEdit;   // columns 5..10 after
        int nCursorColumn;
    };
    // The bytes 12 34 keep their digits and only the point moves: 12.34 for time base 1, 123.4 for
    // 2, 1234 for 3 and 4. Byte 2 as B5 is the reference T05. The texts with nines are stale cells
    // the edit must replace.
    const Begin begins[] = {
        {0x11, 0x12, 0x34, "99.99S", "12.34S", 5}, {0x12, 0x12, 0x34, "999.9S", "123.4S", 5},
        {0x13, 0x12, 0x34, "9999 S", "1234 S", 5}, {0x14, 0x12, 0x34, "9999 M", "1234 M", 5},
        {0x11, 0xB5, 0x00, "99.99S", " T05 S", 8}, {0x11, 0x05, 0x00, "99.99x", "05.00S", 5},
    };
    for (const Begin& b : begins) {
        SCOPED_TRACE(b.pszEdit);
        SetUp();
        Row(0, "\xF0T01 1");
        uint8_t* t = Rec(BlockTable::T, 1);
        t[1] = b.byMode, t[2] = b.by2, t[3] = b.by3;
        EditAt(0, 5);
        Put(5, b.pszShown);
        panel::BeginScreenFieldEdit(m_ctx);
        EXPECT_EQ(Cells(5, 6), b.pszEdit);
        EXPECT_EQ(s.m_nLcdCursor, b.nCursorColumn);
    }
}

TEST_F(ScreenFieldTest, EachKindStepsFromItsLastReferenceToItsOwnConstant) {
    struct Cycle {
        const char* pszRow;
        BlockTable table;
        uint8_t byMode;
        int nFirst;
        const char* pszBefore;  // from column nFirst
        const char* pszAfter;
        int nCursorColumn;
    };
    // The new constant is zero in the form of the block's mode. AQ fields start one column later,
    // at 6, and a register's six-cell constant puts the reference's last digit in column 9 instead
    // of 8. A clock switch has no kinds to step, so its text and cursor stay.
    const Cycle cycles[] = {
        {"\xF0T01 1", BlockTable::T, 0x11, 5, "AR01 ", "00.00", 5},
        {"\xF0T01 1", BlockTable::T, 0x12, 5, "AR01 ", "000.0", 5},
        {"\xF0T01 1", BlockTable::T, 0x13, 5, "AR01 ", "0000 ", 5},
        {"\xF0T01 1", BlockTable::T, 0x11, 5, "12.34", " V01 ", 8},
        {"\xF0"
         "C01 1",
         BlockTable::C, 0x10, 5, "AR01  ", "000000", 5},
        {"\xF0"
         "C01 1",
         BlockTable::C, 0x80, 5, "AR01 ", "00.00", 5},
        {"\xF0G01 3", BlockTable::G, 0x10, 5, "AR01 ", "00.00", 5},
        {"\xF0O01 1", BlockTable::AQ, 0x00, 6, "AR01 ", "00.00", 6},
        {"\xF0"
         "D01 1",
         BlockTable::DR, 0x00, 5, "-00123", "  V01 ", 9},
        {"\xF0R01 2", BlockTable::R, 0x10, 5, "12:34", "12:34", 6},
    };
    for (const Cycle& c : cycles) {
        SCOPED_TRACE(std::string(c.pszRow + 1, 3) + " from " + c.pszBefore);
        SetUp();
        Row(0, c.pszRow);
        Rec(c.table, 1)[1] = c.byMode;
        // The cursor starts one column into the field, so an expected column equal to nFirst shows
        // that the step moved it back to the start.
        EditAt(0, c.nFirst + 1);
        Put(c.nFirst, c.pszBefore);
        panel::CycleScreenFieldKind(m_ctx);
        EXPECT_EQ(Cells(c.nFirst, int(std::strlen(c.pszAfter))), c.pszAfter);
        EXPECT_EQ(s.m_nLcdCursor, c.nCursorColumn);
    }
}

// ---- M fields -------------------------------------------------------------------------------------

// A marker's field is selectable while the program runs; OK switches the marker, in the relay too
// while monitoring, and stores nothing in the program.
TEST_F(ScreenFieldTest, OkOnAMarkersFieldSwitchesTheMarker) {
    Row(0, "\xF1M1F  ");
    Row(1, "\xF1M02  ");
    // Marker states are indexed from 0 while names count from 1 in hex: M02 is entry 1 and M1F
    // entry 0x1F - 1 = 30.
    m.m_sim.m_elemState.m_m[1] = 1;
    s.m_bLcdRun = 1;
    ShowScreen();
    PressSel(m);
    ASSERT_TRUE(s.m_bScreenFieldSel);
    EXPECT_EQ(s.m_nLcdCursor, 5);
    PressSel(m);
    m.m_panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(m.m_sim.m_elemState.m_m[0x1F - 1], 1);
    EXPECT_FALSE(s.m_bScreenFieldEdit);
    // The switched state belongs to the simulation's elements, not to the program, so there is
    // nothing to save.
    EXPECT_FALSE(m.m_bModified);
    EXPECT_TRUE(m.m_forced.empty());

    // Down selects the next marker, which is on: the edit begun there switches that one off.
    m.m_panel.OnKey(PanelKey::Down);
    ASSERT_EQ(s.m_nLcdCursor, 16 + 5);
    PressSel(m);
    m.m_panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(m.m_sim.m_elemState.m_m[1], 0);
    EXPECT_EQ(m.m_sim.m_elemState.m_m[0x1F - 1], 1);
    s.m_nLcdCursor = 5;

    m.m_bMonitored = true;
    // Reads the marker's present state before the commit, which switches from it: M1F is on, so
    // the commit turns it off.
    panel::ReadScreenMarkerState(m_ctx);
    s.m_bScreenFieldEdit = 1;
    panel::CommitScreenField(m_ctx);
    EXPECT_EQ(m.m_sim.m_elemState.m_m[0x1F - 1], 0);
    // The list was empty until monitoring began, so this one entry shows that just the last commit
    // reached the relay, with the new state and not the old one.
    EXPECT_EQ(m.m_forced, std::vector<std::string>{"M1F=0"});
}
