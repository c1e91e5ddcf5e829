// Tests of the PARAMETER page and the DATA REGISTER list: what the LCD shows of block records and of
// the running values, row by row as a user reads them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "model/program_store.h"
#include "model/sim_clock.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/panel_script.h"

namespace {

using Rows = std::vector<std::string>;

// Writes raw bytes into block records, draws a page through the panel and compares the resulting
// LCD rows with literal text. Stored values come from the records in m_blockTables, running values
// from m_runState, and m_bRunning decides which of the two a page shows. A test therefore checks
// the stored view first and then calls Live(), which nothing here undoes. Redrawing is not neutral
// for blocks with two sub-pages: Draw turns the page, guided by the digit left in cell 63. Later
// tests go through the register list and the paint step, which refresh what is already on screen.
class ParamPageTest : public ::testing::Test {
protected:
    void SetUp() override { m.EnterPanelMode(); }
    ProgramData& Program() { return *m.m_sim.m_pProgram; }
    // Block numbers count from 1 here, while the arrays in the run state count from 0:
    // Record(BlockTable::T, 2) belongs with m_timerRun[1].
    uint8_t* Record(BlockTable table, int n) { return Program().m_blockTables.Record(table, n); }
    RunState& Live() {
        m.m_bRunning = true;  // the page reads the running values; no scan overwrites them
        return Program().m_runState;
    }
    // The rows returned are the whole window, so one call also shows what a page left blank. They
    // hold multi-byte characters such as ↥ and −, so a row of 16 cells may be longer than 16
    // bytes.
    Rows Draw(char cPrefix, char cLetter, int nNumber) {
        m.m_panel.DrawLcdParamPage(cPrefix, cLetter, nNumber);
        return LcdRows(m.m_state);
    }
    CPanelMachine m;
};

// Bytes of a record from byte 1 on (byte 0, the block number, stays).
void SetBytes(uint8_t* pRecord, std::initializer_list<std::pair<int, uint8_t>> bytes) {
    // Byte numbers count from the start of the record, and bytes not listed keep what an earlier
    // call in the same test wrote. A second SetBytes is thus a change to the record, not a fresh
    // one.
    for (const auto& [nByte, by] : bytes)
        pRecord[nByte] = by;
}

TEST_F(ParamPageTest, ATimerWithoutAModeHasNoParameterAndTheCursorOnItsLetter) {
    SetBytes(Record(BlockTable::T, 1), {{1, 0x00}});
    EXPECT_EQ(Draw(' ', 'T', 1),
              (Rows{"             T01", "                ", " No Parameter   ", "                "}));
    EXPECT_EQ(m.m_state.m_nLcdCursor, 13);
}

// Line 2 of a timer page: its preset split by the time base, or a reference as it stands.
TEST_F(ParamPageTest, ATimerPresetIsSplitByItsTimeBase) {
    struct Case {
        uint8_t byModeBase, byFirst, bySecond;
        const char* pszLine2;
    };
    // The low nibble of byte 1 picks the base: 1 hundredths, 2 tenths, 3 whole seconds, 4 minutes.
    // The preset is packed decimal, so 0x12 0x34 is 1234 and shows as 12.34, 123.4 or 1234. A
    // first byte of 0xC5 is no digit pair and shows as the reference C05, without a point.
    const Case cases[] = {
        {0x11, 0x12, 0x34, " T =12.34Sec    "}, {0x12, 0x12, 0x34, " T =123.4Sec    "},
        {0x13, 0x12, 0x34, " T =1234 Sec    "}, {0x14, 0x12, 0x34, " T =1234 Min    "},
        {0x11, 0xC5, 0x00, " T = C05 Sec    "},
    };
    for (const Case& c : cases) {
        SetBytes(Record(BlockTable::T, 1), {{1, c.byModeBase}, {2, c.byFirst}, {3, c.bySecond}, {6, 0}});
        EXPECT_EQ(Draw(' ', 'T', 1)[2], c.pszLine2) << int(c.byModeBase) << " " << int(c.byFirst);
    }
}

TEST_F(ParamPageTest, ARunningTimerShowsItsValueAboveItsPreset) {
    SetBytes(Record(BlockTable::T, 2), {{1, 0x11}});
    // Running values are plain integers in units of the time base, not packed decimal: with base
    // 1, 123 shows as 01.23 and 1500 as 15.00. The record's preset is not set here, so 15.00 can
    // come from the run state alone.
    TimerRun& run = Live().m_timerRun[1];
    run.m_nValue = 123;
    run.m_nPreset = 1500;
    EXPECT_EQ(Draw(' ', 'T', 2),
              (Rows{"             T02", "    01.23       ", " T =15.00Sec    ", "                "}));
}

TEST_F(ParamPageTest, AWindowedCounterShowsThreeLabelledLinesStoredAndRunning) {
    uint8_t* pCounter = Record(BlockTable::C, 5);
    // The bytes are listed by the value they form, since the thresholds are not contiguous: 8 and
    // 9 give the time 01.50, bytes 2, 3 and 6 give 000123, and bytes 4, 5 and 7 give 000456.
    SetBytes(
        pCounter,
        {{1, 0x80}, {8, 0x01}, {9, 0x50}, {2, 0x00}, {3, 0x01}, {6, 0x23}, {4, 0x00}, {5, 0x04}, {7, 0x56}});
    *Program().m_blockTables.CounterExtra(5) = 0;
    EXPECT_EQ(Draw(' ', 'C', 5),
              (Rows{"             C05", " T =01.50Sec    ", " C↥=000123      ", " C↧=000456      "}));
    CounterRun& run = Live().m_counterRun[4];
    // The time is again in hundredths, 250 showing as 02.50, but the running line carries no Sec.
    // The thresholds fill six digits, so 654321 tests the full width and 7 the leading zeros.
    run.m_nPresetCopy = 250;
    run.m_nOnThreshold = 7;
    run.m_nOffThreshold = 654321;
    EXPECT_EQ(Draw(' ', 'C', 5),
              (Rows{"             C05", " T =02.50       ", " C↥=000007      ", " C↧=654321      "}));
}

TEST_F(ParamPageTest, ACounterCountsToItsPresetAndWithoutAModeHasNone) {
    // The six-digit preset is spread over bytes 2, 3 and 8: 01, 23 and 45 make 012345.
    SetBytes(Record(BlockTable::C, 1), {{1, 0x10}, {2, 0x01}, {3, 0x23}, {8, 0x45}});
    EXPECT_EQ(Draw(' ', 'C', 1)[2], " C =012345      ");
    Live().m_counterRun[0].m_nCount = 42;
    EXPECT_EQ(Draw(' ', 'C', 1)[1], "    000042      ");
    SetBytes(Record(BlockTable::C, 1), {{1, 0x00}});
    // The earlier draws may already have left the cursor on 13, so it is moved away first;
    // otherwise the check below could pass without the page placing it. The machine is still
    // running here, so a missing mode also wins over a running count.
    m.m_state.m_nLcdCursor = 0;
    EXPECT_EQ(Draw(' ', 'C', 1)[2], " No Parameter   ");
    EXPECT_EQ(m.m_state.m_nLcdCursor, 13);
}

TEST_F(ParamPageTest, AnAddSubtractBlockShowsSignedConstantsAndReferences) {
    // Operands are three bytes long, and the lead byte tells how to read the other two: 0x10 makes
    // 01 23 the constant −00123, 0x20 makes 03 the reference V03, and 0x00 makes 00 05 a positive
    // 00005.
    SetBytes(
        Record(BlockTable::AS, 1),
        {{1, 0x10}, {2, 0x01}, {3, 0x23}, {4, 0x20}, {5, 0x03}, {6, 0x00}, {7, 0x00}, {8, 0x00}, {9, 0x05}});
    EXPECT_EQ(Draw(' ', 'S', 1),
              (Rows{"            AS01", " V1=−00123      ", " V2=  V03       ", " V3= 00005      "}));
    ArithRun& run = Live().m_addSubRun[0];
    run.m_nResult = -7;
    run.m_nOperand1 = 123;
    EXPECT_EQ(Draw(' ', 'S', 1)[0], "    −00007  AS01");
    EXPECT_EQ(Draw(' ', 'S', 1)[1], " V1= 00123      ");
}

// Each label shows the operand the controller reads under its name: SV, PV and Ts lead the record,
// Kp, Ti and Td follow. Each has the point and unit the controller gives it: Kp (hundredths) and SV,
// PV (plain words) none, Ts in hundredths and Ti, Td in tenths of a second. The mode (byte 1's low
// nibble) ends line 1.
TEST_F(ParamPageTest, APidPageShowsItsTwoSubPagesInTurn) {
    // The operands lie in threes from byte 2. The low nibble of a lead byte is the highest of five
    // digits: 01 23 45 is 12345, shown as it is for PV and as 1234.5 for Td.
    SetBytes(Record(BlockTable::PI, 1), {{1, 0x12},
                                         {2, 0x00},
                                         {3, 0x05},
                                         {4, 0x00},
                                         {5, 0x01},
                                         {6, 0x23},
                                         {7, 0x45},
                                         {8, 0x00},
                                         {9, 0x01},
                                         {10, 0x50},
                                         {11, 0x00},
                                         {12, 0x01},
                                         {13, 0x00},
                                         {14, 0x00},
                                         {15, 0x00},
                                         {16, 0x00},
                                         {17, 0x01},
                                         {18, 0x23},
                                         {19, 0x45}});
    EXPECT_EQ(Draw(' ', 'I', 1),
              (Rows{"            PI01", " Kp= 001.00    2", " Ti= 0000.0Sec  ", " Td= 1234.5Sec 1"}));
    EXPECT_EQ(Draw(' ', 'I', 1),
              (Rows{"            PI01", " SV= 00500     2", " PV= 12345      ", " Ts= 001.50Sec 2"}));
    EXPECT_EQ(Draw(' ', 'I', 1)[3].back(), '1') << "a third call goes back to the first sub-page";
}

// A negative set point and process value keep their sign and every digit, stored and running.
TEST_F(ParamPageTest, APidsNegativeValuesKeepTheirSignAndAllTheirDigits) {
    // In a lead byte the high nibble 1 is the sign and the low nibble the top digit: 11 23 45 is
    // −12345, and 10 00 45 is −00045. Losing either nibble would drop the sign or the first digit.
    SetBytes(Record(BlockTable::PI, 1), {{2, 0x11}, {3, 0x23}, {4, 0x45}, {5, 0x10}, {6, 0x00}, {7, 0x45}});
    // Cell 63, the last of the window, holds the sub-page digit. With a 1 there the next draw
    // turns to the second sub-page, where SV and PV stand. It has to be set again before the
    // second draw, which would otherwise turn back to the first.
    m.m_state.m_lcd[63] = LCD_GLYPH_PAGE_1;
    const Rows stored = Draw(' ', 'I', 1);
    EXPECT_EQ(stored[1], " SV=−12345     0");
    EXPECT_EQ(stored[2], " PV=−00045      ");
    PidRun& run = Live().m_pidRun[0];
    run.m_nSv = -12345;
    run.m_nPv = -45;
    m.m_state.m_lcd[63] = LCD_GLYPH_PAGE_1;
    const Rows running = Draw(' ', 'I', 1);
    EXPECT_EQ(running[1], stored[1]);
    EXPECT_EQ(running[2], stored[2]);
}

TEST_F(ParamPageTest, ARampsGainIsShownWithItsPointAndARunningNegativeGainWithItsSign) {
    uint8_t* pRamp = Record(BlockTable::AR, 1);
    // The gain is the constant of bytes 17..19 in hundredths: 00 01 00 is 1.00.
    for (const auto& [byHigh, byLow, pszLine2] :
         {std::tuple{uint8_t(0x01), uint8_t(0x00), " A = 01.00      "},
          {0x01, 0x50, " A = 01.50      "},
          {0x10, 0x00, " A = 10.00      "}}) {
        SetBytes(pRamp, {{17, 0x00}, {18, byHigh}, {19, byLow}});
        m.m_state.m_lcd[63] = LCD_GLYPH_PAGE_1;
        EXPECT_EQ(Draw('A', 'R', 1)[2], pszLine2);
    }
    SetBytes(pRamp, {{17, 0x60}, {18, 0x01}});
    m.m_state.m_lcd[63] = LCD_GLYPH_PAGE_1;
    EXPECT_EQ(Draw('A', 'R', 1)[2], " A = AT01       ");
    struct Case {
        float fGain;
        const char* pszLine2;
    };
    // The record still holds the reference AT01, so these rows prove that the gain comes from the
    // run state. 1.29f lies slightly below 1.29, so cutting off instead of rounding could show
    // 01.28.
    const Case cases[] = {
        {-1.25f, " A =−01.25      "}, {1.29f, " A = 01.29      "}, {0.0f, " A = 00.00      "}};
    for (const Case& c : cases) {
        Live().m_rampRun[0].m_fGain = c.fGain;
        m.m_state.m_lcd[63] = LCD_GLYPH_PAGE_1;
        EXPECT_EQ(Draw('A', 'R', 1)[2], c.pszLine2) << c.fGain;
    }
    // No digit is set in cell 63 this time: the last draw of the loop left a 2 there, so this one
    // turns to the first sub-page, where L1 stands.
    EXPECT_EQ(Draw('A', 'R', 1)[1], " L1= 00000     0") << "AR is named by its prefix, R alone is the clock";
    EXPECT_EQ(Draw(' ', 'R', 1)[0], "             R01");
}

TEST_F(ParamPageTest, AMoveBlockShowsARegisterOrAConstantInHex) {
    uint8_t* pMove = Record(BlockTable::MU, 1);
    // ID is stored as packed decimal but shown in hex: bytes 8 and 9 hold 00 12, which is twelve
    // and shows as 0C. A 0x80 in byte 2 makes byte 3 a register number, already in hex.
    SetBytes(pMove, {{2, 0x80}, {3, 0x1F}, {6, 0x02}, {8, 0x00}, {9, 0x12}});
    EXPECT_EQ(Draw(' ', 'U', 1),
              (Rows{"            MU01", " ID=0C          ", " V1=DR1F        ", " V2=DR02        "}));
    // Without 0x80 in byte 2, bytes 2 to 4 are a decimal constant: 00 02 55 is 255 and shows as
    // 00FF.
    SetBytes(pMove, {{2, 0x00}, {3, 0x02}, {4, 0x55}});
    EXPECT_EQ(Draw(' ', 'U', 1)[2], " V1=00FF        ");
}

TEST_F(ParamPageTest, AClockSwitchInPulseModeShowsItsTimeAndTheClockNow) {
    // The time is taken from bytes 4, 5 and 7, skipping byte 6, and the weekday from byte 3, where
    // 2 shows as TU.
    SetBytes(Record(BlockTable::R, 1), {{1, 0x40}, {3, 0x02}, {4, 0x12}, {5, 0x34}, {7, 0x56}});
    EXPECT_EQ(Draw(' ', 'R', 1),
              (Rows{"             R01", "                ", "ON              ", "  TU 12:34:56   "}));
    Live();
    m.m_sim.m_pcClock = SimClockTime{3, 8, 9, 10, 26, 12, 17};
    // The relay clock is not reached through the fixture's machine, so its time is saved and put
    // back at the end. EXPECT_EQ does not leave the test when it fails, so the restore still runs.
    const SimClockTime saved = LinkClockTime();
    SimClockTime relay;
    relay.nWeekday = 5;
    StoreLinkClockTime(relay);
    EXPECT_EQ(Draw(' ', 'R', 1)[1], "  FR 08:09:10   ") << "the PC's time with the relay clock's weekday";
    StoreLinkClockTime(saved);
}

TEST_F(ParamPageTest, AComparatorShowsItsInputsAndATwoLetterCompareValue) {
    // The bytes are again listed by value: Ax uses 6 and 4, Ay uses 7 and 5, and the compare value
    // uses 2, 3 and 8. The two-letter name AS07 takes the column that is blank in front of A02.
    SetBytes(Record(BlockTable::G, 1),
             {{1, 0x10}, {6, 0x12}, {4, 0x34}, {7, 0xA3}, {5, 0x02}, {2, 0xA0}, {3, 0x04}, {8, 0x07}});
    EXPECT_EQ(Draw(' ', 'G', 1),
              (Rows{"             G01", " Ax=12.34V      ", " Ay= A02 V      ", " G =AS07 V      "}));
    Live().m_compareRun[0].m_nCompare = 250;
    EXPECT_EQ(Draw(' ', 'G', 1)[3], " G = 02.50V     ");
}

TEST_F(ParamPageTest, ANumberNoRecordHasShowsTheNameAlone) {
    Live();
    // Names print the number's hex digits, so 0x99 reads T99 and 16 reads PI10. Running is
    // switched on beforehand because these numbers have no entry in the run state either; number 0
    // would give index -1.
    for (const auto& [cLetter, nNumber, pszLine0] : {std::tuple{'T', 0x99, "             T99"},
                                                     {'T', 0, "             T00"},
                                                     {'I', 16, "            PI10"}})
        EXPECT_EQ(Draw(' ', cLetter, nNumber),
                  (Rows{pszLine0, "                ", "                ", "                "}));
    EXPECT_EQ(Draw(' ', 'Q', 1), Rows(4, std::string(16, ' ')))
        << "a letter of no kind leaves the page blank";
}

// ---- the DATA REGISTER list ----

TEST_F(ParamPageTest, TheRegisterListShowsEachRegistersSource) {
    // Byte 1 tells the source: 0x00 a positive constant, 0x10 a negative one, 0x20 a reference.
    // Negative values in this list carry a plain hyphen, whereas the parameter pages use the
    // longer minus sign.
    SetBytes(Record(BlockTable::DR, 1), {{1, 0x00}, {2, 0x01}, {3, 0x23}});
    SetBytes(Record(BlockTable::DR, 2), {{1, 0x10}, {2, 0x01}, {3, 0x23}});
    SetBytes(Record(BlockTable::DR, 5), {{1, 0x20}, {2, 0x05}});
    m.m_panel.DrawLcdDataRegList();
    EXPECT_EQ(LcdRowText(m.m_state, 0), "DR01= 00123     ");
    EXPECT_EQ(LcdRowText(m.m_state, 1), "DR02=-00123     ");
    EXPECT_EQ(LcdRowText(m.m_state, 4), "DR05=  V05      ");
    // Register numbers are in hex and rows count from 0, so row 239 is register 240, DRF0, the
    // last one. LcdRowText takes a row of the whole list, not of the four-line window.
    EXPECT_EQ(LcdRowText(m.m_state, 239).substr(0, 5), "DRF0=");
    EXPECT_EQ(LcdRowText(m.m_state, 240), std::string(16, ' '));
}

TEST_F(ParamPageTest, RunningRegistersShowTheirValuesAndNothingPastTheLast) {
    // The list comes first because it lays down the names and numbers; the value pass then fills
    // in the running values beside them.
    m.m_panel.DrawLcdDataRegList();
    RunState& run = Live();
    run.m_dataRegRun[0].m_nValue = 42;
    run.m_dataRegRun[1].m_nValue = -5;
    run.m_dataRegRun[239].m_nValue = 7;
    m.m_panel.DrawLcdDataRegValues();
    EXPECT_EQ(LcdRowText(m.m_state, 0), "DR01= 00042     ");
    EXPECT_EQ(LcdRowText(m.m_state, 1), "DR02=-00005     ");
    // With 238 as the top line the four-line window covers rows 238 to 241, two of them past the
    // last register, which must stay blank.
    m.m_state.m_nRegisterTopLine = 238;
    m.m_panel.DrawLcdDataRegValues();
    EXPECT_EQ(LcdRowText(m.m_state, 239), "DRF0= 00007     ");
    EXPECT_EQ(LcdRowText(m.m_state, 240), std::string(16, ' '));
    EXPECT_EQ(LcdRowText(m.m_state, 241), std::string(16, ' '));
}

TEST_F(ParamPageTest, WhileANumberIsTypedTheTypedRegisterAndTheOnesAfterItShow) {
    m.m_panel.DrawLcdDataRegList();
    RunState& run = Live();
    // Register n holds the value n, so the number shown tells which register was read.
    for (int n = 0; n < RUN_DATA_REGS; ++n)
        run.m_dataRegRun[n].m_nValue = n + 1;
    // The first line is being given the number EF.
    m.m_state.m_lcd[2] = 'E' + 247;
    // Cells 2 and 3 are the number digits of the first line, and 247 is the offset from these
    // letters to their glyphs. Values then follow the typed number: EF is 239, the next line shows
    // register 240 although its label still says DR02, and the third line has no register left.
    m.m_state.m_lcd[3] = 'F' + 247;
    m.m_state.m_nLcdPage = LCD_PAGE_EDIT;
    m.m_state.m_nLcdCursor = 3;
    m.m_panel.DrawLcdDataRegValues();
    EXPECT_EQ(LcdRowText(m.m_state, 0), "DREF= 00239     ");
    EXPECT_EQ(LcdRowText(m.m_state, 1), "DR02= 00240     ");
    EXPECT_EQ(LcdRowText(m.m_state, 2), "DR03= 00000     ") << "no register after the last: the list stays";
}

TEST_F(ParamPageTest, ParameterOpensOnTheFirstTimerWithTheCursorOnItsLetter) {
    m.m_panel.OpenLcdParamPage();
    EXPECT_EQ(m.m_state.m_nLcdPage, LCD_PAGE_BLOCK);
    EXPECT_EQ(m.m_state.m_nLcdCursor, 13);
    EXPECT_EQ(m.m_state.m_nLcdCursorGlyph, 'T' + 247);
    EXPECT_EQ(LcdRowText(m.m_state, 0), "             T01");
}

}  // namespace

namespace {

// A page left open while the program runs follows its values on every paint, on the sub-page shown.
TEST_F(ParamPageTest, AnOpenPageFollowsTheRunningValuesOnEveryPaint) {
    SetBytes(Record(BlockTable::T, 1), {{1, 0x11}});
    // The menu level and item tell the paint step which page is open, so they are set before it is
    // expected to refresh the values.
    m.m_state.m_nLcdLevel = LCD_LEVEL_MENU;
    m.m_state.m_nLcdItem = ItemNumberOf(MenuItem::Parameter, false);
    m.m_panel.OpenLcdParamPage();
    Live().m_timerRun[0].m_nValue = 250;
    m.m_panel.PrepareLcdPaint();
    EXPECT_EQ(LcdRowText(m.m_state, 1), "    02.50       ");
    EXPECT_EQ(m.m_state.m_nLcdCursor, 13);

    // The first call shows the first sub-page and the second turns to the other. The paint that
    // follows must refresh SV without turning the page again, although another plain draw would.
    m.m_panel.DrawLcdParamPage(' ', 'I', 1);
    m.m_panel.DrawLcdParamPage(' ', 'I', 1);
    m.m_state.m_nLcdCursorGlyph = m.m_state.m_lcd[13];  // as the key that turns the page leaves it
    Program().m_runState.m_pidRun[0].m_nSv = 77;
    m.m_panel.PrepareLcdPaint();
    EXPECT_EQ(LcdRowText(m.m_state, 1), " SV= 00077     0") << "the second sub-page stays";
}

}  // namespace
