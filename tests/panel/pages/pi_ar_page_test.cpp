// Tests of the two sub-pages of the PI and AR block symbols: turning between them, their stored and
// running values, and the sub-page on screen following the running program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/element_kinds.h"
#include "model/program_store.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/panel_script.h"
#include "sim/sim_fixture.h"

namespace {

using Rows = std::vector<std::string>;

class PiArPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m.EnterPanelMode();
        m.m_state.m_nLcdLevel = LCD_LEVEL_MENU;
        m.m_state.m_nLcdItem = ItemNumberOf(MenuItem::FunBlock, false);
        m.m_state.m_bLcdWindowFromTop = 1;
    }
    ProgramData& Program() { return *m.m_sim.m_pProgram; }
    void SetRecord(BlockTable table, int n, std::initializer_list<std::pair<int, uint8_t>> bytes) {
        uint8_t* r = Program().m_blockTables.Record(table, n);
        std::fill(r + 1, r + BlockTableOf(table).nRecordBytes, 0);
        for (const auto& [nByte, by] : bytes)
            r[nByte] = by;
    }
    // PI01 in mode 3: SV 00500, PV 12345, Ts 001.50 s, Kp 001.00, Ti 0000.0 s, Td 1234.5 s, no output;
    // each in the bytes the controller reads it from, with the point it gives the value.
    void SetPid() {
        SetRecord(BlockTable::PI, 1,
                  {{1, 0x13},
                   {3, 0x05},
                   {5, 0x01},
                   {6, 0x23},
                   {7, 0x45},
                   {9, 0x01},
                   {10, 0x50},
                   {12, 0x01},
                   {17, 0x01},
                   {18, 0x23},
                   {19, 0x45}});
    }
    // AR01 from I01, stopped by nothing, into N03: S 00010, A 02.50, the rest 00000.
    void SetRamp() {
        SetRecord(
            BlockTable::AR, 1,
            {{13, 0x10}, {18, 0x02}, {19, 0x50}, {23, 'I'}, {24, 1}, {25, 'L'}, {26, 'o'}, {27, 2}, {28, 3}});
    }
    Rows Turn(int nKind) {
        m.m_panel.DrawLcdPiArPage(nKind);
        return LcdRows(m.m_state);
    }
    CPanelMachine m;
};

const Rows PID_FIRST = {"  3┌       ┐    ", "   │ 001.00├Nop ", "   │ 0000.0├PI01", "   └ 1234.5┘   1"};
const Rows PID_SECOND = {"  3┌       ┐    ", "   │ 00500 ├Nop ", "   │ 12345 ├PI01", "   └ 001.50┘   2"};

// The main list's top line stays 1 after it was scrolled; the FUN.BLOCK page stands in cells 0..63 all
// the same, and turning it reads and writes nothing else.
TEST_F(PiArPageTest, APidPageTurnsToItsSecondSubPageAndBack) {
    SetPid();
    m.m_state.m_nLcdTopLine = 1;
    std::fill(m.m_state.m_lcd + LCD_WINDOW_CELLS, m.m_state.m_lcd + 2 * LCD_WINDOW_CELLS, LCD_GLYPH_CURSOR);
    m.m_panel.DrawLcdBlockPage(' ', 'I', 1);
    EXPECT_EQ(LcdRows(m.m_state), PID_FIRST);
    EXPECT_EQ(m.m_state.m_bLcdPagedBlock, 1);
    EXPECT_EQ(m.m_state.m_nLcdCursor, 53) << "on the first digit from cell 52";
    m.m_state.m_nLcdCursorGlyph = 0;
    EXPECT_EQ(Turn(ekPI), PID_SECOND);
    EXPECT_EQ(m.m_state.m_nLcdCursor, 53);
    EXPECT_EQ(m.m_state.m_nLcdCursorGlyph, 0) << "the cursor's glyph is the caller's to take";
    EXPECT_EQ(Turn(ekPI), PID_FIRST);
    EXPECT_TRUE(std::all_of(m.m_state.m_lcd + LCD_WINDOW_CELLS, m.m_state.m_lcd + 2 * LCD_WINDOW_CELLS,
                            [](LcdGlyph g) { return g == LCD_GLYPH_CURSOR; }));
}

TEST_F(PiArPageTest, ARunningPidShowsItsGainAndTimesWithTheirPointsOnBothSubPages) {
    SetPid();
    m.m_bRunning = true;
    PidRun& run = Program().m_runState.m_pidRun[0];
    run.m_nOutput = -12;
    run.m_nKp = 100;
    run.m_nTd = 12345;
    run.m_nSv = 77;
    run.m_nPv = 12345;
    run.m_nTs = 150;
    m.m_panel.DrawLcdBlockPage(' ', 'I', 1);
    EXPECT_EQ(LcdRows(m.m_state),
              (Rows{"  3┌−00012 ┐    ", "   │ 001.00├Nop ", "   │ 0000.0├PI01", "   └ 1234.5┘   1"}));
    EXPECT_EQ(Turn(ekPI),
              (Rows{"  3┌       ┐    ", "   │ 00077 ├Nop ", "   │ 12345 ├PI01", "   └ 001.50┘   2"}));
    run.m_nTd = -250;
    EXPECT_EQ(Turn(ekPI)[3], "   └−0025.0┘   1");
}

TEST_F(PiArPageTest, ARampsGainIsShownWithItsPointAReferenceAsItStandsAndRunningWithTwoDecimals) {
    SetRamp();
    m.m_panel.DrawLcdBlockPage('A', 'R', 1);
    EXPECT_EQ(LcdRows(m.m_state),
              (Rows{"  0┌       ┐    ", "I01┤ 00000 ├N03 ", "Low┤ 00000 ├AR01", "   └ 00000 ┘   1"}));
    EXPECT_EQ(Turn(ekAR),
              (Rows{"  0┌ 00010 ┐    ", "I01┤ 00000 ├N03 ", "Low┤ 02.50 ├AR01", "   └ 00000 ┘   2"}));
    Program().m_blockTables.Record(BlockTable::AR, 1)[17] = 0x20;  // V05
    Program().m_blockTables.Record(BlockTable::AR, 1)[18] = 0x05;
    m.m_state.m_lcd[63] = LCD_GLYPH_PAGE_1;  // the same sub-page again
    EXPECT_EQ(Turn(ekAR)[2], "Low┤  V05  ├AR01");

    m.m_bRunning = true;
    RampRun& run = Program().m_runState.m_rampRun[0];
    run.m_nStartStopLevel = 10;
    run.m_nRate = 20;
    run.m_nOffset = -3;
    for (const auto& [fGain, pszLine2] :
         {std::pair{1.25f, "Low┤ 01.25 ├AR01"}, {-0.5f, "Low┤−00.50 ├AR01"}}) {
        run.m_fGain = fGain;
        m.m_state.m_lcd[63] = LCD_GLYPH_PAGE_1;
        EXPECT_EQ(Turn(ekAR), (Rows{"  0┌ 00010 ┐    ", "I01┤ 00020 ├N03 ", pszLine2, "   └−00003 ┘   2"}))
            << fGain;
    }
}

TEST_F(PiArPageTest, ABlockNoRecordHasTurnsWithAnEmptyValueAreaAndAnotherKindTurnsNothing) {
    m.m_bRunning = true;
    m.m_panel.DrawLcdBlockPage(' ', 'I', 16);
    EXPECT_EQ(Turn(ekPI),
              (Rows{"   ┌       ┐    ", "   │       ├    ", "   ┤       ├PI10", "   └       ┘   2"}));
    EXPECT_EQ(m.m_state.m_nLcdCursor, 63) << "no value before the sub-page digit";
    const std::vector<LcdGlyph> before(m.m_state.m_lcd, m.m_state.m_lcd + LCD_WINDOW_CELLS);
    m.m_panel.DrawLcdPiArPage(ekMX);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), m.m_state.m_lcd));
}

// The second sub-page of PI01 stays on screen while the program runs, its SV following A01.
TEST_F(PiArPageTest, TheSubPageOnScreenFollowsTheRunningProgram) {
    WriteLine(Program(), 0, "I01 --- --- : PI01");
    SetRecord(BlockTable::PI, 1,
              {{2, 0x30}, {3, 0x01}, {9, 0x01}, {12, 0x01}});  // SV from A01, Ts 1.00, Kp 1.00
    m.m_panel.OpenLcdFunBlockPage();
    m.m_panel.DrawLcdBlockPage(' ', 'I', 1);
    m.m_panel.DrawLcdPiArPage(ekPI);
    m.m_panel.ReloadCursorGlyph();
    std::string strOutput, strError;
    for (const char* pszLine : {"run", "set I01 1", "set A01 2.5", "ms 800", "show"})
        ASSERT_TRUE(m.RunLine(pszLine, strOutput, strError)) << pszLine << ": " << strError;
    EXPECT_NE(strOutput.find("|   │ 00250 ├Nop |\n"
                             "|   │ 00000 ├PI01|\n"
                             "|   └ _01.00┘   2|\n"
                             "+----------------+\n"
                             "cursor 3 5\n"),
              std::string::npos)
        << strOutput;
    for (int nPhase : {1, 0}) {
        m.m_state.m_bLcdBlink = nPhase;
        m.m_panel.PrepareLcdPaint();
        EXPECT_EQ(m.m_state.m_lcd[63], LCD_GLYPH_PAGE_2);
        EXPECT_EQ(m.m_state.m_nLcdCursor, 53);
        EXPECT_EQ(m.m_state.m_nLcdCursorGlyph, CharToGlyph('0'));
    }
}

// ESC on the clear question, a stop with the question open and ESC on a dropped edit of an input or
// the output bring the whole page back as it opens, its name and values with it; a dropped edit keeps
// the sub-page it was made on.
TEST_F(PiArPageTest, ThePageComesBackWholeAfterTheClearQuestionAStopOrADroppedEdit) {
    SetPid();
    Program().m_blockTables.Record(BlockTable::PI, 1)[20] = 1;  // output M05
    Program().m_blockTables.Record(BlockTable::PI, 1)[21] = 5;
    SetRamp();
    std::string strOutput, strError;
    auto play = [&](std::initializer_list<const char*> lines) {
        for (const char* pszLine : lines)
            ASSERT_TRUE(m.RunLine(pszLine, strOutput, strError)) << pszLine << ": " << strError;
    };
    // The page as it opens, on the sub-page asked for; the cursor cell read as its own glyph.
    auto open = [&](char cPrefix, char cLetter, bool bSecondPage) {
        m.m_state.m_nLcdPage = LCD_PAGE_BLOCK;
        m.m_panel.DrawLcdBlockPage(cPrefix, cLetter, 1);
        if (bSecondPage)
            m.m_panel.DrawLcdPiArPage(cLetter == 'I' ? ekPI : ekAR);
        m.m_panel.ReloadCursorGlyph();
        return LcdRows(m.m_state);
    };
    auto shown = [&] {
        m.m_panel.RestoreCursorGlyph();
        return LcdRows(m.m_state);
    };
    struct Kind {
        char cPrefix, cLetter;
        const char* pszName;
    };
    for (const Kind& k : {Kind{' ', 'I', "PI"}, Kind{'A', 'R', "AR"}}) {
        SCOPED_TRACE(k.pszName);
        const Rows first = open(k.cPrefix, k.cLetter, false);
        const Rows second = open(k.cPrefix, k.cLetter, true);
        for (const bool bSecondPage : {false, true}) {
            open(k.cPrefix, k.cLetter, bSecondPage);
            play({"hold", "key DEL"});
            ASSERT_EQ(m.m_state.m_nLcdPage, LCD_PAGE_CLEAR_BLOCK);
            play({"key ESC"});
            EXPECT_EQ(shown(), first) << "ESC on the clear question, from sub-page " << (bSecondPage ? 2 : 1);
            EXPECT_EQ(m.m_state.m_nLcdPage, LCD_PAGE_BLOCK);
        }
        play({"run"});
        open(k.cPrefix, k.cLetter, true);
        play({"hold", "key DEL", "stop"});
        EXPECT_EQ(shown(), first) << "a stop with the clear question open";
        EXPECT_EQ(m.m_state.m_nLcdPage, LCD_PAGE_BLOCK);
        // The output, and AR's first input, edited and dropped on either sub-page.
        for (const int nField : k.cLetter == 'I' ? std::vector<int>{28} : std::vector<int>{28, 16})
            for (const bool bSecondPage : {false, true}) {
                open(k.cPrefix, k.cLetter, bSecondPage);
                m.m_state.m_nLcdCursor = nField;
                m.m_panel.ReloadCursorGlyph();
                play({"key SEL", "key SEL"});
                ASSERT_NE(shown(), bSecondPage ? second : first) << "cell " << nField << " was edited";
                play({"key ESC"});
                EXPECT_EQ(shown(), bSecondPage ? second : first)
                    << "the edit of cell " << nField << " dropped on sub-page " << (bSecondPage ? 2 : 1);
            }
    }
}

// The mode of PI, AR and MX (byte 1's low nibble) stands in r0c2 of the block symbol and at the end of
// line 1 of the PARAMETER page: Up from the first value row reaches it (Down from it goes back), SEL,
// Up and OK step it and store it, and the page shows the stored mode.
TEST_F(PiArPageTest, TheModeDigitIsShownReachedSteppedAndStored) {
    std::string strOutput, strError;
    auto play = [&](std::initializer_list<const char*> lines) {
        for (const char* pszLine : lines)
            ASSERT_TRUE(m.RunLine(pszLine, strOutput, strError)) << pszLine << ": " << strError;
    };
    struct Case {
        const char* pszWhat;
        BlockTable table;
        char cPrefix, cLetter;
        bool bParameter;
        int nFrom;  // a digit of the first value row
        int nMode;  // the mode cell
    };
    const Case cases[] = {
        {"FUN.BLOCK PI", BlockTable::PI, ' ', 'I', false, 21, 2},
        {"FUN.BLOCK AR", BlockTable::AR, 'A', 'R', false, 21, 2},
        {"FUN.BLOCK MX", BlockTable::MX, 'M', 'X', false, 5, 2},
        {"PARAMETER PI", BlockTable::PI, ' ', 'I', true, 26, 31},
        {"PARAMETER AR", BlockTable::AR, 'A', 'R', true, 25, 31},
        {"PARAMETER MX", BlockTable::MX, 'M', 'X', true, 25, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        SetRecord(c.table, 1, {{1, 0x12}});
        LcdPanelState& s = m.m_state;
        s.m_nLcdPage = LCD_PAGE_BLOCK;
        s.m_lcd[63] = LCD_GLYPH_BLANK;
        if (c.bParameter) {
            s.m_nLcdItem = ItemNumberOf(MenuItem::Parameter, false);
            m.m_panel.DrawLcdParamPage(c.cPrefix, c.cLetter, 1);
        } else {
            s.m_nLcdItem = ItemNumberOf(MenuItem::FunBlock, false);
            m.m_panel.DrawLcdBlockPage(c.cPrefix, c.cLetter, 1);
        }
        EXPECT_EQ(s.m_lcd[c.nMode], CharToGlyph('2'));
        s.m_nLcdCursor = c.nFrom;
        m.m_panel.ReloadCursorGlyph();
        play({c.bParameter ? "key RIGHT" : "key UP"});
        ASSERT_EQ(s.m_nLcdCursor, c.nMode);
        play({"key SEL", "key UP", "key OK"});
        EXPECT_EQ(Program().m_blockTables.Record(c.table, 1)[1], 0x13)
            << "the low nibble stepped, the high kept";
        m.m_panel.RestoreCursorGlyph();
        EXPECT_EQ(s.m_lcd[c.nMode], CharToGlyph('3'));
        m.m_panel.ReloadCursorGlyph();
        if (!c.bParameter) {
            play({"key DOWN"});
            EXPECT_EQ(s.m_nLcdCursor, c.nFrom) << "Down goes back to the row Up came from";
        }
    }
}

}  // namespace
