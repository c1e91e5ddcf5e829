// Tests of the home level's status pages, the RTC SET item's two pages and the weekday names, as the
// four LCD lines a user reads, for a fixed clock and chosen element states.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "panel/fake_panel_hooks.h"
#include "panel/lcd_glyphs.h"
#include "panel/lcd_panel.h"
#include "panel/lcd_rows.h"

namespace {

using Rows = std::vector<std::string>;

// Gives the LCD panel chosen hook answers and element states and checks the home level's pages as
// text. A test sets fields of the hooks, the program or the element arrays, draws a page and
// compares its lines; the weekday tests write names into the buffer and read them back. The
// running and online flags steer where a page takes its values: live or recorded outputs, the PC's
// clock or the relay's. Fields may be changed between two draws, and the next page must show the
// change.
struct HomeHooks : FakePanelHooks {
    bool Simulating() override { return bRunning; }
    bool Online() override { return bOnline; }
    std::string FirmwareText() override { return "3.1"; }
    SimClockTime DeviceClock() override { return deviceClock; }
    float AnalogIn(int k) override { return analogIn[k]; }
    float AnalogOut(int k) override { return analogOut[k]; }
    SummerTimeSettings SummerTime() override { return summer; }

    bool bRunning = false, bOnline = false;
    // Monday, 2 March 2026, 08:05; the relay's clock a Saturday evening of 2010.
    HomeHooks() { pcClock = {1, 8, 5, 0, 26, 3, 2}; }
    // The year is kept as two digits, 10 showing as 2010. Weekday, time and date all differ from
    // the PC clock's, so a page reveals which clock it used.
    SimClockTime deviceClock{6, 23, 59, 0, 10, 12, 31};
    float analogIn[8] = {};
    float analogOut[4] = {};
    SummerTimeSettings summer;
};

class LcdHomeTest : public ::testing::Test {
protected:
    Rows Home(int nPage) {
        state.m_nHomePage = nPage;
        panel.DrawLcdHomeScreen();
        return LcdRows(state);
    }

    std::unique_ptr<ProgramData> program = std::make_unique<ProgramData>();
    ElemState elems{};
    LcdPanelState state;
    HomeHooks hooks;
    // Declared last because members are built in order of declaration and the panel is given
    // references to the four above; *program exists only once program does.
    CLcdPanel panel{state, *program, elems, hooks};
};

TEST_F(LcdHomeTest, PageZeroShowsInputsKeysOutputsRunStateAndTheClock) {
    // Indices count from 0 and the page from 1 in hex digits, so 2 is I03 and 11 is I0C. A '*' in
    // the expected rows is an element that is on.
    elems.m_i[2] = elems.m_i[11] = 1;
    elems.m_z[0] = 1;  // Z SET is clear: the keys show plain whatever their states
    elems.m_q[1] = 1;
    EXPECT_EQ(Home(0),
              (Rows{"I.12*456789AB*  ", "Z.1234        × ", "Q.1*345678      ", "STOP Mon. 08 05 "}));
    EXPECT_EQ(state.m_nLcdCursor, 45);
    EXPECT_EQ(state.m_nLcdLevel, 1);

    program->m_sysSet[SYSSET_Z_SET] = 1;
    hooks.bRunning = true;
    hooks.bOnline = true;  // online the relay's clock is shown
    EXPECT_EQ(Home(0)[1], "Z.*234        ✓ ");
    EXPECT_EQ(Home(0)[3], "RUN  Sat. 23 59 ");
}

TEST_F(LcdHomeTest, PageOneShowsExpansionsWithAtMostThreeMarksAndTheDate) {
    elems.m_x[8] = elems.m_x[11] = 1;
    // Two configured and one found give one filled and one open mark; the 7 and 9 further down
    // stop at three filled ones.
    program->m_sysSet[SYSSET_IO_NUMBER] = 2;
    program->m_nExpansionsFound = 1;
    EXPECT_EQ(Home(1),
              (Rows{"X.12345678*AB*  ", "Y.123456789ABC  ", "EXE.■□          ", "    2026.03.02  "}));
    // The row text shows both marks as '*', so the glyphs are compared directly: each position has
    // its own, 249 in the cell of 9 and 259 in that of C.
    EXPECT_EQ(state.m_lcd[10], 249) << "X09 on";
    EXPECT_EQ(state.m_lcd[13], 259) << "X0C on";

    program->m_sysSet[SYSSET_IO_NUMBER] = 7;
    program->m_nExpansionsFound = 9;
    EXPECT_EQ(Home(1)[2], "EXE.■■■         ");
}

TEST_F(LcdHomeTest, BlockPagesShowTheirElementsAsRowsOfHexDigits) {
    elems.m_m[0x20 - 1] = elems.m_m[0x3F - 1] = 1;
    EXPECT_EQ(Home(3),
              (Rows{"M2.*123456789   ", " 2.ABCDEF       ", " 3.0123456789   ", " 3.ABCDE*       "}));
    // No T00 exists, so its cell stays blank. T01 and T1F are the first and last elements of the
    // page.
    elems.m_t[0] = elems.m_t[0x1F - 1] = 1;
    EXPECT_EQ(Home(6),
              (Rows{"T0. *23456789   ", " 0.ABCDEF       ", " 1.0123456789   ", " 1.ABCDE*       "}));
    elems.m_g[0x0A - 1] = 1;
    EXPECT_EQ(Home(9)[1], " 0.*BCDEF       ");
    EXPECT_EQ(Home(14),
              (Rows{std::string(16, ' '), std::string(16, ' '), std::string(16, ' '), std::string(16, ' ')}))
        << "no page 14";
}

TEST_F(LcdHomeTest, AnalogPagesShowVoltsCurrentsAndTemperatures) {
    hooks.analogIn[0] = 5.0f;
    // The third decimal is dropped, giving 12.34.
    hooks.analogIn[1] = 12.345f;
    hooks.analogIn[4] = 5.0f;
    // The two temperatures on page 12 are read through the analog output hook.
    hooks.analogOut[0] = -12.5f;
    hooks.analogOut[1] = 23.5f;
    EXPECT_EQ(Home(10)[0], " A01=05.00V     ");
    EXPECT_EQ(Home(10)[1], " A02=12.34V     ");
    EXPECT_EQ(Home(11)[0], " A05=05.00V     ");
    // Scaled, the same 5 V reads as 20 mA, a factor of 4.
    state.m_bHomeAnalogScaled = 1;
    EXPECT_EQ(Home(11)[0], " A05=20.00mA    ");
    EXPECT_EQ(Home(12)[0], " AT01=-0012.5°C ");
    EXPECT_EQ(Home(12)[1], " AT02= 0023.5°C ");
}

TEST_F(LcdHomeTest, AnalogOutputsShowTheirValuesRunningAndTheirRecordsStopped) {
    RunState& run = program->m_runState;
    // The setting of AQ n is channel 5 + n, and both 1 and 3 mean a current output. It decides the
    // unit on the stopped page too.
    ChannelSetting(run, 6).m_nValue = 1;  // AQ01 a current output
    ChannelSetting(run, 9).m_nValue = 3;  // AQ04 too
    // Cut to 2.49 first and then multiplied by 4, this gives 9.96 mA; cutting after the
    // multiplication would give 9.99.
    run.m_fAqValue[0] = 2.499f;
    run.m_fAqValue[1] = 5.0f;
    run.m_fAqValue[3] = 5.0f;
    hooks.bRunning = true;
    EXPECT_EQ(Home(13),
              (Rows{" AQ01=09.96mA   ", " AQ02=05.00V    ", " AQ03=00.00V    ", " AQ04=20.00mA   "}));

    hooks.bRunning = false;
    auto setRecord = [&](int n, uint8_t b1, uint8_t b2, uint8_t b3) {
        uint8_t* r = program->m_blockTables.Record(BlockTable::AQ, n);
        r[1] = b1, r[2] = b2, r[3] = b3;
    };
    setRecord(1, 0x20, 0x05, 0x00);  // V05
    setRecord(2, 0x00, 0x12, 0x34);  // 12.34 V
    setRecord(4, 0x00, 0x05, 0x00);  // a quarter of 20.00 mA
    const Rows rows = Home(13);
    // A reference has no number to scale, so V05 appears by name with the unit of the output's
    // setting.
    EXPECT_EQ(rows[0], " AQ01= V05 mA   ");
    EXPECT_EQ(rows[1], " AQ02=12.34V    ");
    EXPECT_EQ(rows[3], " AQ04=20.00mA   ");
}

TEST_F(LcdHomeTest, TheDisplayCycleShowsATextScreenOnlyBelowItsHomePositions) {
    state.m_nActiveScreens = 2;
    state.m_nTextScreen = 42;  // home page 3 of the cycle
    EXPECT_EQ(Home(3)[0], "M2.0123456789   ");
    // Text screen 5, all blanks: its own screen, nothing of the page.
    BuildCharsetTable(state.m_charToGlyph, true, 0);
    for (TextScreen& screen : program->m_textScreens)
        std::memset(screen.m_text, ' ', sizeof screen.m_text);
    state.m_nTextScreen = 5;
    EXPECT_EQ(Home(3)[0], std::string(16, ' '));
}

TEST_F(LcdHomeTest, TheClockPageShowsThePcClockOfflineAndTheRelaysOrTheEntryOnline) {
    panel.DrawLcdRtcSetPage();
    EXPECT_EQ(LcdRows(state),
              (Rows{"RTC SET Vx.x    ", "  2026.03.02    ", "  Mon. 08 05    ", std::string(16, ' ')}));
    hooks.bOnline = true;
    panel.DrawLcdRtcSetPage();
    EXPECT_EQ(LcdRows(state),
              (Rows{"RTC SET V3.1    ", "  2010.12.31    ", "  Sat. 23 59    ", std::string(16, ' ')}));
    state.m_nLcdPage = 10;
    state.m_lcdCellValue[20] = 2, state.m_lcdCellValue[21] = 7;
    // In order: weekday 3 for Wed., hour 14, minute 30, month 11 and day 30.
    const int entry[5] = {3, 14, 30, 11, 30};
    std::copy(entry, entry + 5, state.m_rtcEdit);
    panel.DrawLcdRtcSetPage();
    EXPECT_EQ(LcdRows(state)[1], "  2027.11.30    ");
    EXPECT_EQ(LcdRows(state)[2], "  Wed. 14 30    ");
}

TEST_F(LcdHomeTest, TheSummerTimePageShowsTheRuleAndItsValues) {
    // Only rule 3 shows these: summer month 3, day 5 and hour 2, then winter month 10 and day 4.
    // Rules 1 and 2 bring their own values.
    hooks.summer.rule[0] = 3, hooks.summer.rule[1] = 5, hooks.summer.rule[2] = 2;
    hooks.summer.rule[3] = 10, hooks.summer.rule[4] = 4;
    const struct {
        int nRule;
        Rows rows;
    } cases[] = {
        {0, {"SUM/WIN SET     ", "NO          H:  ", "SUM    M:   D:  ", "WINTER M:   D:  "}},
        {1, {"SUM/WIN SET     ", "EUROPE      H:01", "SUM    M:02 D:00", "WINTER M:09 D:00"}},
        {2, {"SUM/WIN SET     ", "USA         H:02", "SUM    M:02 D:02", "WINTER M:10 D:01"}},
        {3, {"SUM/WIN SET     ", "OTHER       H:02", "SUM    M:03 D:05", "WINTER M:10 D:04"}},
    };
    for (const auto& c : cases) {
        hooks.summer.nMode = c.nRule;
        panel.DrawLcdSummerTimePage();
        EXPECT_EQ(LcdRows(state), c.rows) << "rule " << c.nRule;
    }
    // While values are entered the page shows the working rule and digits.
    state.m_nLcdPage = 10;
    state.m_lcdCellValue[16] = 3;
    // Cells 41 and 42 are the summer month's digits, giving 12. The day's cells are still 0, so
    // D:00 appears instead of the stored 05.
    state.m_lcdCellValue[41] = 1, state.m_lcdCellValue[42] = 2;
    panel.DrawLcdSummerTimePage();
    EXPECT_EQ(LcdRows(state)[2], "SUM    M:12 D:00");
}

TEST_F(LcdHomeTest, WeekdayNamesOfTenLanguagesReadBackAsTheirDays) {
    const struct {
        int nLanguage;
        const char* pszShort;  // Sunday first, two cells each
        const char* pszLong;   // four cells each
    } languages[] = {
        {1, "SUMOTUWETHFRSA", "Sun.Mon.TuesWed.ThurFri.Sat."},
        {2, "DILUMAMEJEVESA", "DI  LU  MA  ME  JE  VE  Sat."},
        {3, "DOLUMAMIJUVISA", "DO  LU  MA  MI  JU  VI  Sat."},
        {4, "DOLUMAMEGIVESA", "DO  LU  MA  ME  GI  VE  Sat."},
        {5, "SOMODIMIDOFRSA", "SO  MO  DI  MI  DO  FR  Sat."},
        {6, "DOSGTEQAQISXSA", "DO  SG  TE  QA  QI  SX  Sat."},
        {7, "SUMOTUWETHFRSA", "Sun.Mon.TuesWed.ThurFri.Sat."},
        {8, "N PNWTSRCZPTSP", "N   PN  WT  SR  CZ  PT  SP  "},
        {9, "ВСПНВТСРЧТПТСБ", "ВС  ПН  ВТ  СР  ЧТ  ПТ  СБ  "},
        {10, "PzPtSaÇrPrCuCt", "Pz  Pt  Sa  Çr  Pr  Cu  Ct  "},
    };
    for (const auto& l : languages) {
        program->m_nLcdLanguage = l.nLanguage;
        std::string strShort, strLong;
        for (int d = 0; d < 7; ++d) {
            std::fill(state.m_lcd, state.m_lcd + 16, LCD_GLYPH_BLANK);
            panel.PutLcdWeekdayName(d, 0, 1);
            strShort += LcdCellsText(state, 0, 2);
            // The reader works on the cells just written, so it has to run before they are blanked
            // for the long name.
            EXPECT_EQ(panel.LcdWeekdayFromGlyphs(0, 1), d) << "language " << l.nLanguage << " day " << d;
            // Blanked again so that nothing of the short name remains; names such as DI must come
            // out padded to four cells.
            std::fill(state.m_lcd, state.m_lcd + 16, LCD_GLYPH_BLANK);
            panel.PutLcdWeekdayLongName(d, 0, 1);
            strLong += LcdCellsText(state, 0, 4);
        }
        EXPECT_EQ(strShort, l.pszShort) << "language " << l.nLanguage;
        EXPECT_EQ(strLong, l.pszLong) << "language " << l.nLanguage;
    }
}

TEST_F(LcdHomeTest, WeekdayReaderFixesAnEnglishSaturdayAndIgnoresWhatItDoesNotKnow) {
    auto put = [&](char a, char b) {
        state.m_lcd[0] = CharToGlyph(a);
        state.m_lcd[1] = b == ' ' ? LCD_GLYPH_BLANK : CharToGlyph(b);
    };
    // Here Sa counts as Saturday, 6, although the same letters are Tuesday in language 10.
    put('S', 'a');
    EXPECT_EQ(panel.LcdWeekdayFromGlyphs(0, 1), 6);
    EXPECT_EQ(state.m_lcd[1], CharToGlyph('A')) << "the second cell is rewritten";
    // An unknown pair gives 0, the same number as Sunday.
    put('X', 'Y');
    EXPECT_EQ(panel.LcdWeekdayFromGlyphs(0, 1), 0);
    program->m_nLcdLanguage = 8;
    put('N', ' ');
    EXPECT_EQ(panel.LcdWeekdayFromGlyphs(0, 1), 0) << "Polish Sunday";
    // The names tested above belong to languages 1 to 10; with 11 even MO, day 1 in English, gives
    // 0.
    program->m_nLcdLanguage = 11;
    put('M', 'O');
    EXPECT_EQ(panel.LcdWeekdayFromGlyphs(0, 1), 0);

    // A weekday outside 0..6, as a relay's clock reply may carry, writes no name.
    program->m_nLcdLanguage = 1;
    for (int nWeekday : {7, -1, 9}) {
        std::fill(state.m_lcd, state.m_lcd + 16, LCD_GLYPH_BLANK);
        panel.PutLcdWeekdayName(nWeekday, 0, 1);
        // Starting at cell 4, the long name keeps clear of the short one, so a single look at the
        // line covers both.
        panel.PutLcdWeekdayLongName(nWeekday, 4, 5);
        EXPECT_EQ(LcdRowText(state, 0), std::string(16, ' ')) << nWeekday;
    }
    // The same through a whole page: only the name's cells stay blank, and the time is still
    // drawn.
    hooks.pcClock.nWeekday = 7;
    EXPECT_EQ(Home(0)[3], "STOP      08 05 ");
}

}  // namespace
