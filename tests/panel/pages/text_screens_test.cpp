// Tests of the text screens on the LCD and in their printed and preview forms: screen bytes and block
// records in, the rows of glyphs out, stopped and while simulating, and the stepping between screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "panel/fake_panel_hooks.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_panel.h"
#include "panel/text_screen_render.h"
#include "support/screen_value_cases.h"

namespace {

struct FakeHooks : FakePanelHooks {
    SimClockTime PcClock() override { return clock; }
    float AnalogIn(int k) override { return analogIn[k]; }
    SimClockTime clock{};
    float analogIn[8] = {};
};

// A glyph as the character it shows; the marks and the degree sign as '^', 'v' and '*'.
char CharOf(LcdGlyph g) {
    switch (g) {
        case LCD_GLYPH_MARK_ON:
            return '^';
        case LCD_GLYPH_MARK_OFF:
            return 'v';
        case LCD_GLYPH_DEGREE:
            return '*';
        case LCD_GLYPH_PAIR_BUILTIN:
        case LCD_GLYPH_PAIR_USER:
            return '@';
        default:
            // A plain character's glyph is its code plus 247, so 'A' (65) is glyph 312. A glyph
            // outside the range from the blank to 'z' comes back as '?', which keeps a wrong glyph
            // from passing as a letter or a blank.
            return g >= LCD_GLYPH_BLANK && g <= 'z' + 247 ? char(g - 247) : '?';
    }
}

std::string RowText(const LcdGlyph* cells, int nRow) {
    std::string str;
    for (int c = 0; c < 16; ++c)
        str += CharOf(cells[16 * nRow + c]);
    return str;
}

class LcdTextScreenTest : public ::testing::Test {
protected:
    // The loops over cases call this again to start from blank texts and a blank LCD. It leaves
    // the block records, run values, element states and simulation flags alone, so those carry
    // over from one case to the next.
    void SetUp() override {
        BuildCharsetTable(state.m_charToGlyph, true, 0);
        std::fill(std::begin(state.m_lcd), std::end(state.m_lcd), LCD_GLYPH_BLANK);
        for (TextScreen& s : program->m_textScreens)
            std::memset(s.m_text, ' ', sizeof s.m_text);
    }
    // Row r of screen n: the bytes given, then blanks.
    void SetRow(int n, int r, const std::string& bytes) {
        std::memset(program->m_textScreens[n].m_text[r], ' ', 16);
        std::memcpy(program->m_textScreens[n].m_text[r], bytes.data(), std::min<size_t>(bytes.size(), 16));
    }
    // The pointer goes straight into the program's tables, so a write through it is there for the
    // next draw. Block numbers start at 1 while the run-state arrays start at 0: T01's record is
    // Record(BlockTable::T, 1) and its running values are m_timerRun[0].
    uint8_t* Record(BlockTable table, int n) { return program->m_blockTables.Record(table, n); }
    void Simulate() {
        hooks.bSimulating = true;
        state.m_bLcdRun = 1;
    }
    std::string Lcd(int nRow) const { return RowText(state.m_lcd, nRow); }
    TextScreenSource Source() const {
        return {*program, elems, hooks.analogIn, state.m_charToGlyph, hooks.bSimulating, state.m_bLcdRun != 0,
                {}};
    }

    std::unique_ptr<ProgramData> program = std::make_unique<ProgramData>();
    ElemState elems{};
    LcdPanelState state;
    FakeHooks hooks;
    // The panel is declared last because members are built in the order of declaration, and it is
    // handed the state, the program, the elements and the hooks, which must exist by then and
    // outlive it.
    CLcdPanel panel{state, *program, elems, hooks};
};

// Two letters differ from their table's name: 'D' stands for DR and 'O' for AQ. The search result
// is used unchecked, so the letter must be one of the six listed.
BlockTable TableOf(char cKind) {
    constexpr std::pair<char, BlockTable> TABLES[] = {{'T', BlockTable::T},  {'C', BlockTable::C},
                                                      {'G', BlockTable::G},  {'D', BlockTable::DR},
                                                      {'O', BlockTable::AQ}, {'R', BlockTable::R}};
    return std::ranges::find(TABLES, cKind, &std::pair<char, BlockTable>::first)->second;
}

TEST_F(LcdTextScreenTest, ASetValueRowShowsTheValueInEachRenderersLayout) {
    for (const SetValueCase& c : SET_VALUE_CASES) {
        if (!c.pszLcd)
            continue;
        SetUp();
        std::copy(c.record.begin(), c.record.end(), Record(TableOf(c.cKind), c.n));
        ChannelSetting(program->m_runState, RUN_CHANNEL_AQ_MODE + c.n - 1).m_nValue = c.nAqMode;
        char szRow[17];
        // A set-value row is the byte F0, the kind letter, the block number as two hex digits, a
        // blank and the part of the value wanted: kind T, number 1 and part 1 give the seven bytes
        // "\xF0T01 1".
        std::snprintf(szRow, sizeof szRow, "\xF0%c%.2X %d", c.cKind, c.n, c.nSub);
        SetRow(1, 0, szRow);
        panel.DrawTextMessage(1);
        EXPECT_EQ(Lcd(0), c.pszLcd) << c.pszWhat;
        LcdGlyph cells[64];
        for (auto [form, pszRow] :
             {std::pair{ScreenForm::Print, c.pszPrint}, {ScreenForm::Preview, c.pszPreview}}) {
            std::fill(std::begin(cells), std::end(cells), LCD_GLYPH_BLANK);
            RenderTextScreen(Source(), 1, form, cells, nullptr);
            EXPECT_EQ(RowText(cells, 0), pszRow)
                << c.pszWhat << (form == ScreenForm::Print ? " printed" : " preview");
        }
    }
}

TEST_F(LcdTextScreenTest, LiveFieldsShowHashesWhenStoppedAndTheValuesWhileSimulating) {
    Record(BlockTable::T, 1)[1] = 0x11;  // mode 1, time base 1
    program->m_runState.m_timerRun[0].m_nValue = 567;
    // The run state's preset differs from the record's on purpose: stopped, the F0 row shows the
    // record's 00.00, and while simulating it shows 12.34 from here.
    program->m_runState.m_timerRun[0].m_nPreset = 1234;
    Record(BlockTable::C, 2)[1] = 0x10;
    program->m_runState.m_counterRun[1].m_nCount = 4321;
    program->m_runState.m_atRun[0].m_nValue = -1234;
    // One count gives two readings: the F1 row turns it into volts, 05.00V, while the inline form
    // only sets a point before the last two digits, 20.48.
    program->m_runState.m_aqRun[0].m_nValue = 2048;
    program->m_runState.m_dataRegRun[2].m_nValue = -77;
    hooks.analogIn[1] = 5.25f;
    elems.m_m[0] = 1;
    struct Case {
        const char* pszWhat;
        const char* pszRow;
        const char* pszStopped;
        const char* pszSimulating;
    };
    const Case cases[] = {
        {"a timer's current time", "\xF1T01 1", " T01=##.##Sec   ", " T01=05.67Sec   "},
        {"a timer's preset while running", "\xF0T01 1", " T01=00.00Sec   ", " T01=12.34Sec   "},
        {"an inline timer beside text", "X\xF2T01#", "X#T01#          ", "X05.67          "},
        {"a counter's count",
         "\xF1"
         "C02 1",
         " C02=######     ", " C02=004321     "},
        {"an inline counter",
         "\xF2"
         "C02##",
         "#C02##          ", "004321          "},
        {"a register's value",
         "\xF1"
         "D03 1",
         " D03=######     ", " D03=-00077     "},
        {"an AT input in tenths of a degree", "\xF1W01", " AT01=#####.#*C ", " AT01=-0123.4*C "},
        {"an inline AT input", "\xF2W01###", "#AT01##         ", "-0123.4         "},
        {"an AQ output in a volt range", "\xF1O01 1", " AQ01=##.##V    ", " AQ01=05.00V    "},
        {"an inline AQ output shows its count", "\xF2O01#", "#AQ01#          ", "20.48           "},
        {"an analog input",
         "\xF1"
         "A02",
         " A02=##.##V     ", " A02=05.25V     "},
        {"an inline analog input takes the second digit",
         "\xF2"
         "A02#",
         "#A02#           ", "05.25           "},
        {"a marker's row", "\xF1M01", " M01=###        ", " M01=ON         "},
        {"an inline marker shows the row's state", "\xF2M01", "#M01            ", "ON              "},
        {"an input that is off", "\xF1I03", " I03=###        ", " I03=OFF        "},
    };
    for (const Case& c : cases) {
        SetRow(1, 0, c.pszRow);
        hooks.bSimulating = false;
        state.m_bLcdRun = 0;
        panel.DrawTextMessage(1);
        EXPECT_EQ(Lcd(0), c.pszStopped) << c.pszWhat << " stopped";
        Simulate();
        panel.DrawTextMessage(1);
        EXPECT_EQ(Lcd(0), c.pszSimulating) << c.pszWhat << " simulating";
    }
}

TEST_F(LcdTextScreenTest, AnAqRowInAMilliampereRangeCountsFourTimes) {
    ChannelSetting(program->m_runState, RUN_CHANNEL_AQ_MODE).m_nValue = 3;
    program->m_runState.m_aqRun[0].m_nValue = 2048;
    SetRow(1, 0, "\xF1O01 1");
    Simulate();
    panel.DrawTextMessage(1);
    EXPECT_EQ(Lcd(0), " AQ01=20.00mA   ");
}

TEST_F(LcdTextScreenTest, MarkersShownWhileRunningAreMarkedForSelection) {
    SetRow(1, 0, "\xF1M01");
    SetRow(1, 1, "ab\xF2N02");
    Simulate();
    panel.DrawTextMessage(1);
    // Fields are indexed like the cells, 16 to a row: 5 is the first cell after " M01=", and 18 is
    // column 2 of row 1, where the inline marker follows "ab". Only a value's first cell is
    // marked.
    EXPECT_EQ(state.m_screenFields[5], 1);
    EXPECT_EQ(state.m_screenFields[18], 1);
    EXPECT_EQ(std::count(std::begin(state.m_screenFields), std::end(state.m_screenFields), 1), 2);
    hooks.bSimulating = false;
    state.m_bLcdRun = 0;
    panel.DrawTextMessage(1);
    EXPECT_EQ(std::count(std::begin(state.m_screenFields), std::end(state.m_screenFields), 1), 0);
}

TEST_F(LcdTextScreenTest, ThePhoneRowShowsAWordWhileRunningAndItsDigitsOtherwise) {
    SetRow(1, 0,
           "\xF3"
           "0123456789");
    SetRow(1, 1, "abc");
    panel.DrawTextMessage(1);
    EXPECT_EQ(Lcd(0), " 0123456789     ");
    Simulate();
    panel.DrawTextMessage(1);
    EXPECT_EQ(Lcd(0), "PHONE           ");
    EXPECT_EQ(Lcd(1), "abc             ");
    LcdGlyph cells[64];
    std::fill(std::begin(cells), std::end(cells), LCD_GLYPH_BLANK);
    RenderTextScreen(Source(), 1, ScreenForm::Print, cells, nullptr);
    EXPECT_EQ(RowText(cells, 0), "phone           ");
}

TEST_F(LcdTextScreenTest, AClockSwitchTakesThreeRowsAndTheClockRowFollowsTheClock) {
    // Byte 1 holds the mode, bytes 2 and 3 the days from 1 (MO) to 5 (FR), and bytes 4 to 7 the on
    // and off times with two decimal digits to a byte, so 0x08, 0x30 is 08:30.
    const uint8_t rec[] = {0x01, 0x10, 0x01, 0x05, 0x08, 0x30, 0x17, 0x45};
    std::copy(std::begin(rec), std::end(rec), Record(BlockTable::R, 1));
    SetRow(1, 0, "\xF0R01 1");
    SetRow(1, 1, "\xF0R01 2");
    SetRow(1, 2, "\xF0R01 3");
    // The F0 rows show the record's three parts, which need no simulation. This F1 row shows the
    // clock instead, so it has hashes until the simulation runs.
    SetRow(1, 3, "\xF1R01 1");
    panel.DrawTextMessage(1);
    EXPECT_EQ(Lcd(0), " R01=MO-FR      ");
    EXPECT_EQ(Lcd(1), "     08:30ON    ");
    EXPECT_EQ(Lcd(2), "     17:45OFF   ");
    EXPECT_EQ(Lcd(3), " R01=## ##:##   ");
    Simulate();
    hooks.clock = SimClockTime{3, 9, 5, 0, 2026, 12, 16};
    panel.DrawTextMessage(1);
    // The LCD names the day in its language; the four-cell English name gives way to the blank and
    // the hour.
    EXPECT_EQ(Lcd(3), " R01=We 09:05   ");
    Record(BlockTable::R, 1)[1] = 0x30;
    panel.DrawTextMessage(1);
    EXPECT_EQ(Lcd(3), " R01=26.12.16   ");
}

// Screens a file or an upload can hold though the editor never writes them.
TEST_F(LcdTextScreenTest, CorruptScreensStayInsideTheirCellsAndShowTheStoppedForm) {
    // Only the last case uses this record: its bytes 2 and 3 show as 12-24, and its field, which
    // could take three rows, starts in the last row of the screen.
    const uint8_t rec[] = {0x01, 0x30, 0x12, 0x24, 0x01, 0x02, 0x03, 0x04};
    std::copy(std::begin(rec), std::end(rec), Record(BlockTable::R, 1));
    // Simulating matters here: a field with a usable number would show its value, so hashes or
    // plain bytes prove that the number was turned down.
    Simulate();
    struct Case {
        const char* pszWhat;
        int nRow;
        const char* pszRow;
        const char* pszShown;
    };
    const Case cases[] = {
        {"an inline analog input A09 has no input", 0,
         "\xF2"
         "A09#",
         "#A09#           "},
        {"a register field FF has no register", 0,
         "\xF1"
         "DFF 1",
         " DFF=######     "},
        {"an AT field 05 has no channel", 0, "\xF1W05", " AT05=#####.#*C "},
        {"an inline AQ field 09 has no channel", 0, "\xF2O09#", "#AQ09#          "},
        {"a marker field 7F has no marker", 0, "\xF1M7F", " M7F=###        "},
        {"a user glyph below its bias draws blank", 0,
         "\xFE\x02"
         "A",
         "  A             "},
        {"a clock switch field in row 3 keeps to row 3", 3, "\xF0R01 1", " R01=12-24      "},
    };
    for (const Case& c : cases) {
        SetUp();
        SetRow(1, c.nRow, c.pszRow);
        // Cells 64 to 95 are the two rows behind the four of the screen. They get a value other
        // than the blank, and only after SetUp has blanked the whole LCD, so that any write past
        // the screen shows up.
        std::fill(state.m_lcd + 64, state.m_lcd + 96, 7);
        panel.DrawTextMessage(1);
        EXPECT_EQ(Lcd(c.nRow), c.pszShown) << c.pszWhat;
        EXPECT_TRUE(std::all_of(state.m_lcd + 64, state.m_lcd + 96, [](LcdGlyph g) { return g == 7; }))
            << c.pszWhat << " wrote below the screen";
        std::array<LcdGlyph, 96> cells;
        cells.fill(7);
        std::fill(cells.begin(), cells.begin() + 64, LCD_GLYPH_BLANK);
        RenderTextScreen(Source(), 1, ScreenForm::Print, cells.data(), nullptr);
        EXPECT_TRUE(std::all_of(cells.begin() + 64, cells.end(), [](LcdGlyph g) { return g == 7; }))
            << c.pszWhat << " printed past the screen";
    }
}

TEST_F(LcdTextScreenTest, AnInlineTimerWithoutAModeShowsItsBytes) {
    Record(BlockTable::T, 1)[1] = 0x00;
    SetRow(1, 0, "\xF2T01#");
    Simulate();
    panel.DrawTextMessage(1);
    EXPECT_EQ(Lcd(0).substr(1, 4), "T01#");
    EXPECT_EQ(state.m_lcd[0], state.m_charToGlyph[0xF2]);
}

TEST_F(LcdTextScreenTest, StepsBetweenTheScreensThatAreOnAndOnToTheHomePages) {
    elems.m_h[1] = elems.m_h[4] = 1;  // H02 and H05 are on
    SetRow(2, 0, "two");
    SetRow(5, 0, "five");
    // Two blocks are on and the answer is 5: it is the number of the last one on, not how many
    // there are.
    EXPECT_EQ(panel.CountActiveTextScreens(), 5);
    struct Case {
        const char* pszWhat;
        int n;
        int nDirection;
        int nScreen;
        int nHomePage;  // -1: a screen shows
    };
    // Steps 32 to 45 stand for the home pages, with page 45 - n: 45 is page 0, 40 is page 5 and 32
    // is page 13. Running out of screens lands on 32 going forward and on 45 going backward.
    const Case cases[] = {
        {"forward from 3 shows H05", 3, 1, 5, -1},
        {"forward from 2 shows H02", 2, 1, 2, -1},
        {"forward past the last active screen lands on home page 13", 6, 1, 32, 13},
        {"forward from a home step goes on through the home pages", 33, 1, 33, 12},
        {"backward from 4 shows H02", 4, 0, 2, -1},
        {"backward before the first active screen lands on home page 0", 1, 0, 45, 0},
        {"backward from a home step goes back through the home pages", 40, 0, 40, 5},
    };
    for (const Case& c : cases) {
        state.m_nTextScreen = c.n;
        state.m_nHomePage = 99;
        panel.StepTextMessage(c.n, c.nDirection);
        EXPECT_EQ(state.m_nTextScreen, c.nScreen) << c.pszWhat;
        if (c.nHomePage >= 0)
            EXPECT_EQ(state.m_nHomePage, c.nHomePage) << c.pszWhat;
        else
            EXPECT_EQ(Lcd(0).substr(0, 4), c.nScreen == 2 ? "two " : "five") << c.pszWhat;
    }
}

TEST_F(LcdTextScreenTest, WithNoScreenOnSteppingShowsTheFirstUsedScreen) {
    SetRow(3, 0, "three");
    // A screen counts as used with 0x10 in byte 1 of its record and as unused with the 0x20
    // written further down. No block is on in this test, so stepping falls back on the used
    // screens.
    Record(BlockTable::H, 3)[1] = 0x10;
    panel.StepTextMessage(1, 1);
    EXPECT_EQ(state.m_nTextScreen, 3);
    EXPECT_EQ(Lcd(0).substr(0, 5), "three");
    // From past the last used screen the nearest one below is taken, and nothing is drawn.
    std::fill(std::begin(state.m_lcd), std::end(state.m_lcd), LCD_GLYPH_BLANK);
    panel.StepTextMessage(7, 1);
    EXPECT_EQ(state.m_nTextScreen, 3);
    EXPECT_EQ(Lcd(0), std::string(16, ' '));
    // With no used screen nothing changes.
    Record(BlockTable::H, 3)[1] = 0x20;
    state.m_nTextScreen = 9;
    panel.StepTextMessage(1, 1);
    EXPECT_EQ(state.m_nTextScreen, 9);
}

// The monitor follows the relay's screens from the one shown: it stays while its block is on, and the
// next one on is shown when its block goes off.
TEST_F(LcdTextScreenTest, FollowingTheScreensStepsOnFromTheShownScreen) {
    state.m_nLcdLevel = LCD_LEVEL_HOME;
    for (int n : {1, 2, 3})
        SetRow(n, 0, std::string("screen ") + char('0' + n));
    elems.m_h[0] = elems.m_h[2] = 1;  // H01 and H03
    state.m_nTextScreen = 3;
    state.m_bScreenView = 1;
    panel.FollowTextScreens();
    EXPECT_EQ(state.m_nTextScreen, 3) << "an unchanged set keeps the shown screen";
    elems.m_h[1] = 1;  // H02 comes on below the shown screen
    panel.FollowTextScreens();
    EXPECT_EQ(state.m_nTextScreen, 3) << "the shown screen stays";
    // The view is moved to H02 by hand before that block goes off. H01 and H03 are both on, so
    // landing on 3 shows that the search goes on from the shown screen instead of starting again
    // at 1.
    state.m_nTextScreen = 2;
    elems.m_h[1] = 0;  // the shown H02 goes off
    panel.FollowTextScreens();
    EXPECT_EQ(state.m_nTextScreen, 3) << "the next screen on from the shown one";
    EXPECT_EQ(Lcd(0).substr(0, 8), "screen 3");
}

TEST_F(LcdTextScreenTest, SelOnAShownScreenSelectsItsFirstSetValueFieldOnly) {
    Simulate();
    state.m_nLcdLevel = LCD_LEVEL_HOME;
    SetRow(1, 0, "plain text");
    SetRow(2, 1, "\xF0T01 1");
    Record(BlockTable::T, 1)[1] = 0x10;
    for (int n : {1, 2}) {
        state.m_nTextScreen = n;
        // The view, the selection and the cursor are set afresh for each screen, so the second
        // pass can't succeed on what the first one left.
        state.m_bScreenView = 1;
        state.m_bScreenFieldSel = 0;
        state.m_nLcdCursor = 0;
        panel.DrawTextMessage(n);
        panel.OnKeyPress(int(PanelKey::Sel), false);
        EXPECT_EQ(state.m_bScreenFieldSel, n == 2) << "screen " << n;
        if (n == 2) {
            EXPECT_EQ(state.m_nLcdCursor / 16, 1) << "the cursor on the field's row";
        }
    }
}

}  // namespace
