// Tests of the FUN.BLOCK page: each kind of block as its block symbol, from record bytes and from the
// running values, row by row as a user reads the LCD; the default fields of a new mode; the default
// PWM record; the page following the running program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "model/program_store.h"
#include "model/sim_clock.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/panel_script.h"
#include "sim/sim_fixture.h"

namespace {

using Rows = std::vector<std::string>;
using Bytes = std::vector<std::pair<int, uint8_t>>;

// Draws the panel's function block pages and compares what a user would see with expected rows. A
// test writes record bytes into the program's block tables, may turn the running flag on and fill
// the run state, then asks the panel to draw; the result is read back from the LCD buffer as text,
// together with the cursor's cell. Each test gets its own machine m, but the cases of one table
// share it, so whatever a case does not reset carries over to the next. The later tests reach the
// same pages through the menu, the command lines and the paint step.
class FunBlockPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m.EnterPanelMode();
        m.m_state.m_bLcdWindowFromTop = 1;
    }
    ProgramData& Program() { return *m.m_sim.m_pProgram; }
    // The record cleared from byte 1 on, then the bytes given.
    void SetRecord(BlockTable table, int n, const Bytes& bytes) {
        // Byte 0 holds the block number and is left as it is, which is why the fill below starts
        // at byte 1.
        uint8_t* r = Program().m_blockTables.Record(table, n);
        // A fatal assertion returns only from the function it stands in, so a missing record ends
        // this helper while the calling test goes on.
        ASSERT_NE(r, nullptr);
        // Clearing first lets a case list only the bytes that matter. Several cases in a row use
        // T01, and bytes of the one before must not show.
        std::fill(r + 1, r + BlockTableOf(table).nRecordBytes, 0);
        for (const auto& [nByte, by] : bytes)
            r[nByte] = by;
    }
    // What the buffer should hold after any page draw: the cursor's glyph is the one of its cell, and
    // no cell of the window shows the cursor block.
    void ExpectCursorGlyphKept(int nBase = 0) {
        const LcdPanelState& s = m.m_state;
        // The saved glyph is what the cell shows while the cursor block is blinked off. A draw
        // that changes the cell without saving its glyph again would bring back the old character.
        EXPECT_EQ(s.m_nLcdCursorGlyph, s.m_lcd[s.m_nLcdCursor]);
        // nBase is the first cell of the window, so a page drawn at another top line needs that
        // line times 16.
        EXPECT_EQ(std::count(s.m_lcd + nBase, s.m_lcd + nBase + LCD_WINDOW_CELLS, LCD_GLYPH_CURSOR), 0);
    }
    CPanelMachine m;
};

// One page: the record, the running values when the program runs, and what the window then shows.
struct PageCase {
    // Printed through SCOPED_TRACE, because the cases all fail on the same few lines of the test.
    const char* pszWhat;
    // The prefix is blank for one-letter kinds and the first letter of two-letter ones: 'A' with
    // 'S' is AS01, while ' ' with 'S' is the shift block S01.
    char cPrefix, cLetter;
    // Counted from 1, while the run state arrays count from 0: C05 is number 5 here and
    // m_counterRun[4] there.
    int nNumber;
    BlockTable table;
    Bytes bytes;
    // Called after the run state has been cleared. An empty function still matters, since being
    // non-null is what sets the running flag; the running clock switch cases rely on that.
    void (*pRunning)(RunState&, ElemState&);  // null: the program is stopped
    // Four lines of 16 cells, top line first, with trailing blanks included. The frame signs take
    // several bytes each, so a string's length is not its number of cells.
    Rows rows;
    int nCursor;  // a window cell
};

// Numbers are stored as decimal digits, two to a byte: a timer's 0x12, 0x34 is 1234, and time base
// 1 in the low half of byte 1 makes it 12.34. The timer's mode is the high half, but the link
// block has its count there: 0x41 is mode 1 with four words. Digits of one value may lie apart, as
// the windowed counter's 000456 in bytes 4, 5 and 7. PWM steps take six bytes each from byte 2, so
// step 2 has 00005 in bytes 8 to 10 and 00100 in bytes 11 to 13.
const PageCase PAGE_CASES[] = {
    {"a timer in mode 1 shows its time base by its input and its preset split by it",
     ' ',
     'T',
     1,
     BlockTable::T,
     {{1, 0x11}, {2, 0x12}, {3, 0x34}},
     nullptr,
     {"   ┌1       ┐   ", "  1┤        │   ", "   │12.34Sec├T01", "   └        ┘   "},
     36},
    {"a timer without a mode shows its name and the mode 0 alone",
     ' ',
     'T',
     1,
     BlockTable::T,
     {{1, 0x01}},
     nullptr,
     {"   ┌0       ┐   ", "   │        │   ", "   │        ├T01", "   └        ┘   "},
     4},
    {"a running timer of mode 3 shows its value over its preset and keeps Low on its reset input",
     ' ',
     'T',
     1,
     BlockTable::T,
     {{1, 0x31}, {2, 0x15}, {4, 'L'}, {5, 'o'}},
     [](RunState& run, ElemState&) { run.m_timerRun[0] = TimerRun{123, 1500, 1, 1, 1, 0, 0, {}}; },
     {"   ┌3       ┐   ", "  1┤01.23Sec│   ", "   │15.00Sec├T01", "Low╡        ┘   "},
     36},
    {"C05 in mode 7 counts the fast input I03 up to its preset",
     ' ',
     'C',
     5,
     BlockTable::C,
     {{1, 0x73}, {2, 0x00}, {3, 0x01}, {8, 0x23}, {6, 'I'}, {7, 0x02}},
     nullptr,
     {"   ┌7       ┐   ", "I03┤        │   ", "   │ 000123 ├C05", "I02╡        ┘   "},
     39},
    {"C05 in mode 7 while running shows the fast input, the count and the preset",
     ' ',
     'C',
     5,
     BlockTable::C,
     {{1, 0x73}, {2, 0x00}, {3, 0x01}, {8, 0x23}, {6, 'I'}, {7, 0x02}},
     [](RunState& run, ElemState&) {
         // The count takes the line that is blank on the stopped page, and the preset moves one
         // cell to the left to stand under it.
         run.m_counterRun[4].m_nCount = 42;
         run.m_counterRun[4].m_nPreset = 123;
     },
     {"   ┌7       ┐   ", "I03┤000042  │   ", "   │000123  ├C05", "I02╡        ┘   "},
     36},
    {"a windowed counter shows its window and its two thresholds",
     ' ',
     'C',
     2,
     BlockTable::C,
     {{1, 0x81}, {8, 0x01}, {9, 0x50}, {2, 0x00}, {3, 0x01}, {6, 0x23}, {4, 0x00}, {5, 0x04}, {7, 0x56}},
     nullptr,
     {"   ┌8       ┐   ", "I01┤ 01.50  │   ", "   │ 000123 ├C02", "   └ 000456 ┘   "},
     39},
    {"a running windowed counter shows its output state and its values inside the frame",
     ' ',
     'C',
     2,
     BlockTable::C,
     {{1, 0x81}},
     [](RunState& run, ElemState& state) {
         // The record has only its mode byte set, so the numbers shown must come from the run
         // state. This one is in hundredths, 250 giving 02.50, while the two thresholds are whole
         // counts.
         run.m_counterRun[1].m_nPresetCopy = 250;
         run.m_counterRun[1].m_nOnThreshold = 7;
         run.m_counterRun[1].m_nOffThreshold = 654321;
         // The ON beside the mode comes from the element state, not the run state. The loop clears
         // only the run state between cases, so this element stays on for the cases after it.
         state.m_c[1] = 1;
     },
     {"   ┌8 ON    ┐   ", "I01┤ 02.50  │   ", "   │ 000007 ├C02", "   └ 654321 ┘   "},
     39},
    {"a comparator compares to a two-letter block by its number",
     ' ',
     'G',
     1,
     BlockTable::G,
     {{1, 0x10}, {6, 0x12}, {4, 0x34}, {7, 0xA3}, {5, 0x02}, {2, 0xA0}, {3, 0x04}, {8, 0x07}},
     nullptr,
     {"   ┌1       ┐   ", "   │ 12.34V │   ", "   │  A02 V ├G01", "   └ AS07 V ┘   "},
     56},
    {"a running comparator of mode 5 shows its three values",
     ' ',
     'G',
     1,
     BlockTable::G,
     {{1, 0x50}},
     [](RunState& run, ElemState&) {
         // In hundredths again: 123, 456 and 250 show as 01.23, 04.56 and 02.50. The cursor stays
         // on cell 56, as on the stopped page.
         run.m_compareRun[0] = CompareRun{123, 456, 250, 0};
     },
     {"   ┌5       ┐   ", "   │ 01.23V │   ", "   │ 04.56  ├G01", "   └ 02.50V ┘   "},
     56},
    {"a text screen block shows its mode",
     ' ',
     'H',
     1,
     BlockTable::H,
     {{1, 0x20}},
     nullptr,
     {"   ┌2       ┐   ", "   │        │   ", "   │        ├H01", "   └        ┘   "},
     4},
    {"a link block in mode 1 on station 10 with four words uses W17 to W20",
     ' ',
     'L',
     1,
     BlockTable::L,
     {{1, 0x41}, {2, 'I'}, {3, 0x01}},
     nullptr,
     {"   ┌1       ┐   ", "  4┤I01~04  │   ", "   │ ↧  ↧   ├L01", "   └W17~20  ┘   "},
     20},
    {"a link block in mode 2 starts at its own first word",
     ' ',
     'L',
     1,
     BlockTable::L,
     {{1, 0x32}, {2, 'Q'}, {3, 0x05}, {4, 0x12}},
     nullptr,
     {"   ┌2       ┐   ", "  3┤Q05~07  │   ", "   │ ↥  ↥   ├L01", "   └W12~14  ┘   "},
     20},
    {"a PWM block in mode 1 shows its three select inputs and the values of its step",
     ' ',
     'P',
     1,
     BlockTable::P,
     {{1, 0x12},
      {10, 0x05},
      {12, 0x01},
      {50, 'I'},
      {51, 1},
      {52, 'L'},
      {53, 'o'},
      {54, 'I'},
      {55, 3},
      {56, 1}},
     nullptr,
     {"   ┌1      2┐   ", "I01┤        ├Q01", "Low┤ 00100  ├P01", "I03╡ 00005  ┘   "},
     37},
    {"a running PWM block shows the step it is on",
     ' ',
     'P',
     1,
     BlockTable::P,
     {{1, 0x12},
      {10, 0x05},
      {12, 0x01},
      {50, 'I'},
      {51, 1},
      {52, 'L'},
      {53, 'o'},
      {54, 'I'},
      {55, 3},
      {56, 1}},
     [](RunState& run, ElemState&) { run.m_pwmRun[0].m_nStep = 3; },
     {"   ┌1      2┐   ", "I01┤ 3      ├Q01", "Low┤ 00100  ├P01", "I03╡ 00005  ┘   "},
     37},
    {"a PWM block in mode 2 has no inputs and one pair of values",
     ' ',
     'P',
     2,
     BlockTable::P,
     {{1, 0x20}, {4, 0x01}, {56, 2}},
     nullptr,
     {"   ┌2       ┐   ", "   │        ├Q02", "   │ 00001  ├P02", "   └ 00000  ┘   "},
     37},
    // The value scan finds no value in the window before the name's number.
    {"a PWM record whose step digit is 0 shows no step values",
     ' ',
     'P',
     1,
     BlockTable::P,
     {{1, 0x10}, {10, 0x05}, {50, 'L'}, {51, 'o'}, {52, 'L'}, {53, 'o'}, {54, 'L'}, {55, 'o'}},
     nullptr,
     {"   ┌1      0┐   ", "Low┤        ├Q00", "Low┤        ├P01", "Low╡        ┘   "},
     46},
    {"a PWM record whose step digit is 9 shows no step values",
     ' ',
     'P',
     1,
     BlockTable::P,
     {{1, 0x19}, {50, 'L'}, {51, 'o'}, {52, 'L'}, {53, 'o'}, {54, 'L'}, {55, 'o'}},
     nullptr,
     {"   ┌1      9┐   ", "Low┤        ├Q00", "Low┤        ├P01", "Low╡        ┘   "},
     46},
    {"a clock switch in mode 1 shows its weekdays and its two times",
     ' ',
     'R',
     1,
     BlockTable::R,
     {{1, 0x10}, {2, 0x01}, {3, 0x05}, {4, 0x08}, {5, 0x30}, {6, 0x17}, {7, 0x45}},
     nullptr,
     {"   ┌ MO-FR  ┐   ", "  1┤        │   ", "   │ 08:30  ├R01", "   └ 17:45  ┘   "},
     38},
    {"a running clock switch in mode 1 shows the PC's time offline",
     ' ',
     'R',
     1,
     BlockTable::R,
     {{1, 0x10}, {2, 0x01}, {3, 0x05}, {4, 0x08}, {5, 0x30}, {6, 0x17}, {7, 0x45}},
     [](RunState&, ElemState&) {},
     {"   ┌ MO-FR  ┐   ", "  1┤ 10:26  │   ", "   │ 08:30  ├R01", "   └ 17:45  ┘   "},
     38},
    {"a running clock switch in mode 3 shows its two dates and today's",
     ' ',
     'R',
     1,
     BlockTable::R,
     {{1, 0x30}, {2, 0x12}, {3, 0x24}, {4, 0x01}, {5, 0x15}, {6, 0x02}, {7, 0x28}},
     [](RunState&, ElemState&) {},
     {"   ┌ 12-24  ┐   ", "  3┤ 260302 │   ", "   │ 01.15  ├R01", "   └ 02.28  ┘   "},
     38},
    {"AS shows its signed operands and its output",
     'A',
     'S',
     1,
     BlockTable::AS,
     {{1, 0x10}, {2, 0x01}, {3, 0x23}, {4, 0x20}, {5, 0x03}, {9, 0x05}, {10, 1}, {11, 0x05}},
     nullptr,
     {"   ┌       ┐    ", "   │−00123 ├M05 ", "   │  V03  ├AS01", "   └ 00005 ┘    "},
     56},
    {"a running MD shows its result above its operands",
     'M',
     'D',
     1,
     BlockTable::MD,
     {},
     [](RunState& run, ElemState&) { run.m_mulDivRun[0] = ArithRun{-7, 123, 0, -42, 0, 0, 0}; },
     {"   ┌−00007 ┐    ", "   │ 00123 ├Nop ", "   │ 00000 ├MD01", "   └−00042 ┘    "},
     56},
    {"the shift block shows its pulse input and its first and last output",
     ' ',
     'S',
     1,
     BlockTable::SHIFT,
     {{1, 4}, {2, 'Q'}, {3, 0x01}, {4, 'I'}, {5, 0x03}},
     nullptr,
     {"   ┌        ┐   ", "  4┤        │   ", "I03┤Q01−Q04 ├S01", "   └        ┘   "},
     18},
    {"the running shift block shows the output it sets",
     ' ',
     'S',
     1,
     BlockTable::SHIFT,
     {{1, 4}, {2, 'Q'}, {3, 0x01}, {4, 'I'}, {5, 0x03}},
     [](RunState& run, ElemState&) {
         // The range below still comes from the record: four outputs from Q01 end at 1 + 4 - 1 =
         // Q04. The run state only adds the Q02 above it.
         run.m_shiftRun = ShiftRun{1, 2, 1, 0, 0};
     },
     {"   ┌        ┐   ", "  4┤Q02     │   ", "I03┤Q01−Q04 ├S01", "   └        ┘   "},
     18},
    {"MX shows its mode, its select inputs and its four values on one page",
     'M',
     'X',
     1,
     BlockTable::MX,
     {{1, 0x12},
      {4, 0x07},
      {5, 0x20},
      {6, 0x02},
      {8, 0x10},
      {9, 0x01},
      {14, 'I'},
      {15, 1},
      {16, 'L'},
      {17, 'o'}},
     nullptr,
     {"  2┌ 00007 ┐    ", "I01┤  V02  │    ", "Low┤−00100 ├MX01", "   └ 00000 ┘    "},
     53},
    {"MU from a register shows its count and both registers",
     'M',
     'U',
     1,
     BlockTable::MU,
     {{1, 0x10}, {2, 0x80}, {3, 0x1F}, {6, 0x02}, {9, 0x12}},
     nullptr,
     {"   ┌1      ┐    ", "   │   0C  │    ", "   │ DR1F  ├MU01", "   └ DR02  ┘    "},
     56},
    {"a running MU shows its count and values in hex",
     'M',
     'U',
     1,
     BlockTable::MU,
     {{1, 0x10}},
     [](RunState& run, ElemState&) {
         // Count and values print in hex, so 0x1234 and 0xABCD appear as written. In the stopped
         // case before it the count byte 0x12 is read as decimal 12 and therefore shows as 0C.
         run.m_moveRun[0] = MoveRun{3, 0x1234, 0xABCD, 0, 0};
     },
     {"   ┌1      ┐    ", "   │   03  │    ", "   │ 1234  ├MU01", "   └ ABCD  ┘    "},
     56},
    {"a register shows its source, no symbol",
     'D',
     'R',
     5,
     BlockTable::DR,
     {{1, 0x00}, {2, 0x01}, {3, 0x23}},
     nullptr,
     {"                ", "                ", "DR05= 00123     ", "                "},
     38},
    {"a running register whose coil has not taken the value shows 00000 above it",
     'D',
     'R',
     5,
     BlockTable::DR,
     {},
     [](RunState& run, ElemState&) {
         // Both values are 77, yet the upper line reads 00000 while the last two fields are 0. The
         // next case sets them to 1 and gets its value on both lines.
         run.m_dataRegRun[4] = DataRegRun{77, 77, 0, 0};
     },
     {"                ", "       00000    ", "DR05= 00077     ", "                "},
     38},
    {"a running register whose coil is on shows its value above it too",
     'D',
     'R',
     5,
     BlockTable::DR,
     {},
     [](RunState& run, ElemState&) {
         // The minus sign takes the cell that is blank for a positive value, so the five digits
         // keep their columns.
         run.m_dataRegRun[4] = DataRegRun{-5, -5, 1, 1};
     },
     {"                ", "      −00005    ", "DR05=−00005     ", "                "},
     38},
};

TEST_F(FunBlockPageTest, EachKindShowsItsBlockSymbolStoredAndRunning) {
    // The station number gives the mode 1 link block its first word, W17 for station 10; four
    // words then end at 17 + 4 - 1 = W20.
    m.m_sim.m_nStationNo = 10;
    // The clock is fixed because running clock switch pages print it: 10:26 in mode 1, and 260302
    // for 2 March 2026 in mode 3.
    m.m_sim.m_pcClock = SimClockTime{1, 10, 26, 0, 2026, 3, 2};
    for (const PageCase& c : PAGE_CASES) {
        SCOPED_TRACE(c.pszWhat);
        SetRecord(c.table, c.nNumber, c.bytes);
        // A counter has an extra value with its own accessor, so it is reset here beside the bytes
        // that SetRecord writes.
        if (c.table == BlockTable::C)
            *Program().m_blockTables.CounterExtra(c.nNumber) = 0;
        // Set before the draw, since this flag decides whether the page takes live values or the
        // record alone.
        m.m_bRunning = c.pRunning != nullptr;
        // Cleared before the case's own function fills it, so that no value of an earlier running
        // case can appear on this page.
        Program().m_runState = RunState{};
        if (c.pRunning)
            c.pRunning(Program().m_runState, m.m_sim.m_elemState);
        m.m_state.m_lcd[40] = LCD_GLYPH_CURSOR;  // the blink phase's mark left in the window
        m.m_panel.DrawLcdBlockPage(c.cPrefix, c.cLetter, c.nNumber);
        EXPECT_EQ(LcdRows(m.m_state), c.rows);
        EXPECT_EQ(m.m_state.m_nLcdCursor, c.nCursor);
        ExpectCursorGlyphKept();
    }
}

TEST_F(FunBlockPageTest, ATimerShowsSecondsUpToTimeBase3AndMinutesFrom4) {
    // The digits stay 1234 throughout and only the low half of byte 1 changes: base 2 gives one
    // decimal, bases 3 and 4 none, and 4 also turns Sec into Min.
    const std::pair<uint8_t, const char*> cases[] = {
        {0x12, "   │123.4Sec├T01"}, {0x13, "   │1234 Sec├T01"}, {0x14, "   │1234 Min├T01"}};
    for (const auto& [byModeBase, pszLine2] : cases) {
        SetRecord(BlockTable::T, 1, {{1, byModeBase}, {2, 0x12}, {3, 0x34}});
        m.m_panel.DrawLcdBlockPage(' ', 'T', 1);
        EXPECT_EQ(LcdRowText(m.m_state, 2), pszLine2) << int(byModeBase);
    }
    // The high half 0xC makes the preset a reference to a counter instead of digits, and the low
    // half is its number, so 0xC5 reads C05.
    SetRecord(BlockTable::T, 1, {{1, 0x11}, {2, 0xC5}});
    m.m_panel.DrawLcdBlockPage(' ', 'T', 1);
    EXPECT_EQ(LcdRowText(m.m_state, 2), "   │ C05 Sec├T01") << "a preset from C05";
    EXPECT_EQ(m.m_state.m_nLcdCursor, 37) << "off the blank before the reference";
}

TEST_F(FunBlockPageTest, ANumberNoRecordHasOrALetterOfNoKindShowsTheFrameAlone) {
    // Running is on so that the draw meets these cases on the path that looks for live values too.
    m.m_bRunning = true;
    // The number passed below is 0x99, and the name prints its two hex digits as 99. The letter Q
    // belongs to no block kind, so its page has no name at all.
    const std::pair<char, const char*> cases[] = {{'T', "   ┤        ├T99"}, {'Q', "   ┤        ├   "}};
    for (const auto& [cLetter, pszLine2] : cases) {
        m.m_panel.DrawLcdBlockPage(' ', cLetter, 0x99);
        EXPECT_EQ(LcdRows(m.m_state),
                  (Rows{"   ┌        ┐   ", "   │        │   ", pszLine2, "   └        ┘   "}))
            << cLetter;
        ExpectCursorGlyphKept();
    }
    EXPECT_EQ(m.m_state.m_nLcdCursor, 45) << "T99 puts the cursor on its letter";
}

TEST_F(FunBlockPageTest, ThePageFollowsTheListingsTopLine) {
    m.m_state.m_bLcdWindowFromTop = 0;
    m.m_state.m_nLcdTopLine = 12;
    // With the cursor block in every cell, both a window cell the draw misses and a cell it
    // touches outside the window can be told from the rest.
    std::fill(std::begin(m.m_state.m_lcd), std::end(m.m_state.m_lcd), LCD_GLYPH_CURSOR);
    SetRecord(BlockTable::T, 1, {{1, 0x11}, {2, 0x12}, {3, 0x34}});
    m.m_panel.DrawLcdBlockPage(' ', 'T', 1);
    EXPECT_EQ(LcdRows(m.m_state, 12),
              (Rows{"   ┌1       ┐   ", "  1┤        │   ", "   │12.34Sec├T01", "   └        ┘   "}));
    EXPECT_EQ(m.m_state.m_nLcdCursor, 192 + 36);
    EXPECT_EQ(m.m_state.m_lcd[191], LCD_GLYPH_CURSOR) << "the lines above the window stay";
    EXPECT_EQ(m.m_state.m_lcd[256], LCD_GLYPH_CURSOR) << "and the lines below it";
}

// ---- the default fields of a new mode ----

struct ModeCase {
    // The letter alone is enough, since no case here expects the redraw to touch the name in the
    // last three columns.
    char cKind;
    int nMode;
    // A blank is not the same as '#': it is a cell the redraw has to clear.
    Rows rows;  // '#' a cell the redraw leaves
};

const ModeCase MODE_CASES[] = {
    {'G', 0, {"################", "#####      #####", "#####      #####", "#####      #####"}},
    {'G', 2, {"################", "##### A01 V#####", "##### A02 V#####", "#####00.00V#####"}},
    {'G', 4, {"################", "##### A01 V#####", "#####      #####", "#####00.00V#####"}},
    {'R', 0, {"#####      #####", "################", "#####      #####", "#####      #####"}},
    {'R', 1, {"#####SU-SU######", "################", "#####00:00######", "#####00:00######"}},
    {'R', 3, {"#####00-00######", "################", "#####01.01######", "#####01.01######"}},
    {'R', 4, {"#####   SU######", "################", "#####00:00######", "#####  :00######"}},
    {'T', 0, {"################", "## │############", "####        ####", "   └############"}},
    {'T', 1, {"################", "##1┤############", "####00.00Sec####", "   └############"}},
    {'T', 3, {"################", "##1┤############", "####00.00Sec####", "Low╡############"}},
    {'C', 0, {"################", "   │#       ####", "   ##       ####", "   └#       ####"}},
    {'C', 1, {"################", "Low┤#      #####", "#####000000#####", "Low╡#      #####"}},
    {'C', 4, {"################", "Low┤############", "#####000000#####", "Low╡############"}},
    {'C', 7, {"################", "I01┤#      #####", "#####000000#####", "Low╡#      #####"}},
    {'C', 8, {"################", "I01┤#00.00######", "#####000000#####", "   └#000000#####"}},
    {'L', 1, {"################", "##4#############", "#####↧##↧#######", "####W17~20######"}},
    {'L', 2, {"################", "##4#############", "#####↥##↥#######", "####W01~04######"}},
    {'P', 1, {"###########1####", "Low┤##    ######", "Low┤#00000######", "Low╡#00001######"}},
    {'P', 2, {"########### ####", "   │############", "   │#00001######", "   └#00000######"}},
    {'H', 1, {"################", "################", "################", "################"}},
};

TEST_F(FunBlockPageTest, ANewModeGetsTheDefaultTextsOfItsFieldsAndNothingElseChanges) {
    m.m_sim.m_nStationNo = 10;
    for (const ModeCase& c : MODE_CASES) {
        SCOPED_TRACE(std::string(1, c.cKind) + std::to_string(c.nMode));
        // The character '#' is 35, so this is glyph 282, which the row text turns back into '#'.
        std::fill(m.m_state.m_lcd, m.m_state.m_lcd + LCD_WINDOW_CELLS, LcdGlyph('#' + 247));  // '#'
        if (c.cKind == 'L')
            m.m_state.m_lcd[18] = CharToGlyph('4');  // the link block's word count
        m.m_panel.RedrawLcdBlockMode(c.cKind, c.nMode);
        EXPECT_EQ(LcdRows(m.m_state), c.rows);
    }
}

// ---- the default PWM record ----

TEST_F(FunBlockPageTest, APwmBlockGetsEightStepsOfOneAndZeroAndTheOutputQ01) {
    // The expected byte 1 holds the mode and the step digit: mode 1 starts on step 1, hence 11,
    // and mode 2 has no step to choose, hence 20.
    for (const auto& [nMode, pszMode] : {std::pair{1, "11"}, {2, "20"}}) {
        uint8_t* r = Program().m_blockTables.Record(BlockTable::P, 2);
        // The 0xEE bytes make it visible which bytes the defaults write and which they leave.
        std::fill(r + 1, r + 100, 0xEE);
        // The last argument counts PWM blocks from 0, so 1 here is the record fetched above as
        // number 2, P02.
        m.m_panel.SetBlockDefaults('P', nMode, 1);
        char szBlock[4];
        std::snprintf(szBlock, sizeof szBlock, "%02X", r[0]);  // the block number byte stays
        std::string strExpected = "P02 " + std::string(szBlock) + " " + pszMode;
        // Eight steps of six bytes fill bytes 2 to 49. In each, 00 00 01 is the first value, 1,
        // and 00 00 00 the second, 0.
        for (int s = 0; s < 8; ++s)
            strExpected += " 00 00 01 00 00 00";
        // From byte 50 on only byte 56, the output number, is written, and it is 1 even for P02.
        // The select inputs in bytes 50 to 55 keep their 0xEE.
        for (int i = 50; i < 100; ++i)
            strExpected += i == 56 ? " 01" : " EE";
        std::string strOutput, strError;
        ASSERT_TRUE(m.RunLine("record P02", strOutput, strError)) << strError;
        EXPECT_EQ(strOutput, strExpected + "\n");
    }
    // The copy spans far more than one PWM record, so a write that lands in a neighbouring record
    // is noticed as well.
    const std::vector<uint8_t> before(Program().m_blockTables.Bytes(),
                                      Program().m_blockTables.Bytes() + 9070);
    m.m_panel.SetBlockDefaults('P', 1, 2);
    m.m_panel.SetBlockDefaults('T', 1, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Program().m_blockTables.Bytes()))
        << "a third PWM block or another kind writes nothing";
}

// ---- FUN.BLOCK opening and following the running program ----

class FunBlockItemTest : public FunBlockPageTest {
protected:
    // The base SetUp comes first because it enters panel mode; after that the menu is put on
    // FUN.BLOCK directly instead of by keys.
    void SetUp() override {
        FunBlockPageTest::SetUp();
        m.m_state.m_nLcdLevel = LCD_LEVEL_MENU;
        m.m_state.m_nLcdItem = ItemNumberOf(MenuItem::FunBlock, false);
    }
    // A refused command is reported as a failure, but the test goes on with whatever output there
    // was.
    std::string Run(const std::string& strLine) {
        std::string strOutput, strError;
        EXPECT_TRUE(m.RunLine(strLine, strOutput, strError)) << strError;
        return strOutput;
    }
};

TEST_F(FunBlockItemTest, FunBlockOpensOnT01WithTheCursorOnItsLetterAndOnlyAChangeMarksTheProgram) {
    SetRecord(BlockTable::T, 1, {{1, 0x11}, {2, 0x12}, {3, 0x34}});
    m.m_state.m_nLcdTopLine = 1;  // the main list was scrolled
    m.m_panel.OpenLcdFunBlockPage();
    // The cursor prints as an underscore over the T, so the name reads _01; the letter itself is
    // checked through the saved glyph just after.
    EXPECT_EQ(Run("show"),
              "+----------------+\n"
              "|   ┌1       ┐   |\n"
              "|  1┤        │   |\n"
              "|   │12.34Sec├_01|\n"
              "|   └        ┘   |\n"
              "+----------------+\n"
              "cursor 2 13\n"
              "menu 2 2 3\n");
    EXPECT_EQ(m.m_state.m_nLcdCursorGlyph, CharToGlyph('T'));
    EXPECT_EQ(Run("modified"), "modified 0\n") << "a look changes nothing";
    // Together these keys have to reach the preset, change it and accept it.
    for (const char* pszKey : {"key LEFT", "key SEL", "key UP", "key OK"})
        Run(pszKey);
    EXPECT_EQ(Run("modified"), "modified 1\n") << "a changed preset marks the program";
}

// A program whose T01 runs from I01: the open page shows its value moving on each paint, the cursor
// and its glyph where they were; stopping shows the stored page again.
TEST_F(FunBlockItemTest, TheOpenPageFollowsTheRunningTimerAndStopShowsTheStoredPage) {
    WriteLine(Program(), 0, "I01 --- --- : T01");
    // Time base 2 counts tenths, so 0x01, 0x00 is 0100, a preset of 10.0 seconds.
    SetRecord(BlockTable::T, 1, {{1, 0x12}, {2, 0x01}, {3, 0x00}, {4, 'L'}, {5, 'o'}});
    m.m_panel.OpenLcdFunBlockPage();
    Run("run");
    Run("set I01 1");
    const std::string strStart = Run("show");
    EXPECT_NE(strStart.find("|  2┤000.0Sec│   |"), std::string::npos) << strStart;
    // Two of the ten seconds pass, so the timer is still short of its preset. The checks ask only
    // that the value has left 000.0, not for an exact reading.
    Run("ms 2000");
    const std::string strLater = Run("show");
    EXPECT_EQ(strLater.find("|  2┤000.0Sec│   |"), std::string::npos) << "the value moved on:\n" << strLater;
    EXPECT_NE(strLater.find("|   │010.0Sec├_01|\n"), std::string::npos) << strLater;
    EXPECT_NE(strLater.find("cursor 2 13\n"), std::string::npos) << strLater;
    // Phase 1 puts the cursor block in the cell and phase 0 puts the letter back. The second 1
    // checks that the saved glyph is still T and not the block drawn by an earlier paint.
    for (int nPhase : {1, 0, 1}) {
        m.m_state.m_bLcdBlink = nPhase;
        m.m_panel.PrepareLcdPaint();
        EXPECT_EQ(m.m_state.m_nLcdCursor, 45);
        EXPECT_EQ(m.m_state.m_nLcdCursorGlyph, CharToGlyph('T')) << nPhase;
        EXPECT_EQ(std::count(m.m_state.m_lcd, m.m_state.m_lcd + LCD_WINDOW_CELLS, LCD_GLYPH_CURSOR), nPhase);
    }
    // The rows are read with no paint in between, so stopping itself has to redraw the page: the
    // live value goes blank and the stored preset stays.
    Run("stop");
    EXPECT_EQ(LcdRows(m.m_state),
              (Rows{"   ┌1       ┐   ", "  2┤        │   ", "   │010.0Sec├T01", "   └        ┘   "}));
    EXPECT_EQ(m.m_state.m_nLcdCursorGlyph, m.m_state.m_lcd[m.m_state.m_nLcdCursor]);
}

// A page the listing opened stands in the listing's window; a register's page is found by the number
// after its "DR", and a field being edited is not drawn over.
TEST_F(FunBlockItemTest, ARegisterPageOpenedFromTheListingFollowsItsValue) {
    LcdPanelState& s = m.m_state;
    s.m_nLcdItem = ItemNumberOf(MenuItem::Ladder, false);
    s.m_bLcdWindowFromTop = 0;
    s.m_nLcdTopLine = 2;
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    SetRecord(BlockTable::DR, 5, {{1, 0x00}, {2, 0x01}, {3, 0x23}});
    // Drawn while stopped, this shows the record's 00123. The paint below has to recognise DR05
    // from the text on the screen and replace the number.
    m.m_panel.DrawLcdBlockPage('D', 'R', 5);
    // The flag and the value are set directly, so no program line is needed to give DR05 its 42.
    m.m_bRunning = true;
    Program().m_runState.m_dataRegRun[4] = DataRegRun{42, 42, 1, 1};
    m.m_panel.PrepareLcdPaint();
    EXPECT_EQ(LcdRows(s, 2),
              (Rows{"                ", "       00042    ", "DR05= 00042     ", "                "}));
    // The register moves on to 7, but with a field edit open the paint must leave 00042 standing,
    // or it would overwrite digits being entered.
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    Program().m_runState.m_dataRegRun[4].m_nValue = 7;
    m.m_panel.PrepareLcdPaint();
    EXPECT_EQ(LcdRowText(s, 4), "DR05= 00042     ") << "the field edit stays as it is";
}

}  // namespace
