// Tests of the windowless panel machine behind panel_run: the text "show" prints for a buffer the
// panel filled, the timers the clock sets off, the run and stop steps and the lines it refuses.
#include "panel/panel_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "link/view_timer_ids.h"
#include "model/model_test_env.h"
#include "model/program_file.h"
#include "panel/panel_geometry.h"
#include "platform/archive.h"
#include "res/string_ids.h"
#include "sim/sim_fixture.h"

namespace {

class PanelScriptTest : public ::testing::Test {
protected:
    void SetUp() override { m.EnterPanelMode(); }

    bool Run(const std::string& strLine) {
        m_strError.clear();
        return m.RunLine(strLine, m_strOutput, m_strError);
    }
    void Put(int nCell, std::initializer_list<LcdGlyph> glyphs) {
        for (LcdGlyph g : glyphs)
            m.m_state.m_lcd[nCell++] = g;
    }

    CPanelMachine m;
    std::string m_strOutput, m_strError;
};

TEST_F(PanelScriptTest, ShowPrintsTheWindowWithWiresPairsAndTheMarkedCursor) {
    LcdPanelState& s = m.m_state;
    s.m_nLcdLevel = 2;
    s.m_nLcdPage = 0;
    s.m_nLcdTopLine = 1;  // the window starts at line 1
    std::fill(std::begin(s.m_lcd), std::end(s.m_lcd), LCD_GLYPH_BLANK);
    Put(16, {942, 942, 772, 942, LCD_GLYPH_PAIR_BUILTIN, 4, LCD_GLYPH_PAIR_USER, 0, CharToGlyph('O'),
             CharToGlyph('K')});
    Put(16 + 14, {LCD_GLYPH_PAIR_BUILTIN, 95});  // a pair outside the set shows blank
    Put(32, {CharToGlyph('x'), 258, 937, 523});
    s.m_nLcdCursor = 33;
    s.m_nLcdCursorGlyph = 258;
    ASSERT_TRUE(Run("show")) << m_strError;
    EXPECT_EQ(m_strOutput,
              "+----------------+\n"
              "|──┼─年 ■ OK      |\n"
              "|x_×−            |\n"
              "|                |\n"
              "|                |\n"
              "+----------------+\n"
              "cursor 1 1\n"
              "menu 2 0 0\n");
    // The show paints the panel state as the window's paint does: the mark of the cursor's blink
    // phase stays in the buffer, its glyph kept aside, and the timer's phase is kept.
    EXPECT_EQ(s.m_lcd[33], LCD_GLYPH_CURSOR);
    EXPECT_EQ(s.m_nLcdCursorGlyph, 258);
    EXPECT_EQ(s.m_bLcdBlink, 0);
}

TEST_F(PanelScriptTest, ShowRefusesAGlyphWithoutAPicture) {
    m.m_state.m_nLcdLevel = 2;  // the home level would be drawn again
    Put(5, {1209});
    EXPECT_FALSE(Run("show"));
    EXPECT_EQ(m_strError, "glyph 1209 has no picture");
    EXPECT_TRUE(m_strOutput.empty());
}

TEST_F(PanelScriptTest, TheClockSetsOffTheBlinkAndWhileRunningTheScans) {
    ASSERT_TRUE(Run("ms 399"));
    EXPECT_EQ(m.m_state.m_bLcdBlink, 0);
    ASSERT_TRUE(Run("ms 1"));
    EXPECT_EQ(m.m_state.m_bLcdBlink, 1);
    ASSERT_TRUE(Run("ms 800"));
    EXPECT_EQ(m.m_state.m_bLcdBlink, 1) << "two more flips";

    ASSERT_TRUE(Run("run")) << m_strError;
    EXPECT_EQ(m.m_state.m_bLcdRun, 1);
    EXPECT_TRUE(m.IsTimerSet(TIMER_SIM_SCAN));
    ASSERT_TRUE(Run("set I01 1"));
    ASSERT_TRUE(Run("scan"));
    ASSERT_TRUE(Run("ms 400"));
    ASSERT_TRUE(Run("stop"));
    EXPECT_EQ(m.m_state.m_bLcdRun, 0);
    EXPECT_FALSE(m.IsTimerSet(TIMER_SIM_SCAN));
    EXPECT_TRUE(m.IsTimerSet(TIMER_LCD_BLINK));
}

TEST_F(PanelScriptTest, ClicksReachTheKeysAndSwitchesOfThePictureAndStatePrintsTheElements) {
    ProgramData& program = *m.m_sim.m_pProgram;
    program.m_byModelCode = 0;                             // the small picture with two knobs
    std::memcpy(program.m_lines, "I01------------Q", 16);  // I01 drives Q01
    program.m_lines[12] = 7;
    std::memcpy(program.m_lines + 13, "Q01", 3);
    auto centre = [](const PanelRect& rc) {
        return std::to_string(rc.x + rc.w / 2) + " " + std::to_string(rc.y + rc.h / 2);
    };

    const PanelPoint esc = LayoutPanel(0, false, 1024, 1020, 612).keyCentre[size_t(PanelKey::Esc)];
    ASSERT_TRUE(Run("click " + std::to_string(esc.x) + " " + std::to_string(esc.y))) << m_strError;
    EXPECT_EQ(m.m_state.m_nLcdLevel, 2) << "ESC at home opens the main list";

    ASSERT_TRUE(Run("run")) << m_strError;
    const PanelGeometry running = LayoutPanel(0, true, 1024, 1020, 612);
    ASSERT_TRUE(Run("click " + centre(running.inputSwitches[0])));
    ASSERT_TRUE(Run("click 0 0")) << "a click beside everything does nothing";
    ASSERT_TRUE(Run("scan"));
    m_strOutput.clear();
    ASSERT_TRUE(Run("state"));
    EXPECT_EQ(m_strOutput.substr(0, 15), "I=100000000000 ");
    EXPECT_NE(m_strOutput.find(" Q=10000000 "), std::string::npos) << m_strOutput;
    EXPECT_EQ(m_strOutput.back(), '\n');

    // The knob's up button of A01 steps its value by the unit digit.
    ASSERT_TRUE(Run("click " + centre(running.knobButtons[2])));
    EXPECT_FLOAT_EQ(m.m_sim.m_fAnalogIn[0], 1.0f);
    ASSERT_TRUE(Run("click " + centre(running.inputSwitches[0])));
    EXPECT_EQ(m.m_sim.m_elemState.m_i[0], 0) << "a second click opens the switch again";
}

TEST_F(PanelScriptTest, LinesItCannotDoAreRefusedWithTheLine) {
    for (const char* pszLine : {"key ENTER", "key", "key OK OK", "scan", "stop", "show me", "jump", "ms x",
                                "set Q99 1", "click 5", "click 1 2 3", "state now"}) {
        EXPECT_FALSE(Run(pszLine)) << pszLine;
        EXPECT_NE(m_strError.find(pszLine), std::string::npos) << m_strError;
    }
    EXPECT_TRUE(Run("# a remark"));
    EXPECT_TRUE(Run(""));
    EXPECT_TRUE(Run("key ESC"));
    EXPECT_TRUE(Run("run"));
    EXPECT_FALSE(Run("run"));
}

// H01 follows I01 and its screen shows T01's preset in a set-value row and its running time inline:
// the LCD shows both once the input is on and the timer runs. Each scan draws the screen before it
// runs, so the time shown is the one the timer had reached by the scan before.
TEST_F(PanelScriptTest, ATextScreenShowsItsTimersPresetAndRunningTime) {
    ProgramData& program = *m.m_sim.m_pProgram;
    WriteLine(program, 0, "I01 --- --- : H01");
    WriteLine(program, 1, "I01 --- --- : T01");
    uint8_t* t = program.m_blockTables.Record(BlockTable::T, 1);
    t[1] = 0x11;  // mode 1, time base 1
    t[2] = 0x12;
    t[3] = 0x34;
    program.m_blockTables.Record(BlockTable::H, 1)[1] = 0x10;
    std::memset(program.m_textScreens[1].m_text, ' ', 64);
    std::memcpy(program.m_textScreens[1].m_text[0], "\xF0T01 1", 6);
    std::memcpy(program.m_textScreens[1].m_text[1], "run \xF2T01#", 9);
    for (const char* pszLine : {"run", "set I01 1", "scan", "ms 1200", "show"})
        ASSERT_TRUE(Run(pszLine)) << m_strError;
    EXPECT_EQ(m.m_state.m_nTextScreen, 1);
    EXPECT_EQ(m_strOutput.substr(0, 4 * 19),
              "+----------------+\n"
              "| T01=12.34Sec   |\n"
              "|run 00.40       |\n"
              "|                |\n");
}

}  // namespace

namespace {

TEST_F(PanelScriptTest, TheHomePageFollowsTheSimulationAndTheScriptsClock) {
    for (const char* pszLine : {"clock 2026-03-02T08:05:00", "run", "set I01 1", "scan"})
        ASSERT_TRUE(Run(pszLine)) << m_strError;
    ASSERT_TRUE(Run("show")) << m_strError;
    EXPECT_NE(m_strOutput.find("|RUN  Mon. 08:05 |"), std::string::npos) << m_strOutput;
    m.m_panel.DrawLcdHomeScreen();
    EXPECT_EQ(m.m_state.m_lcd[2], CharToGlyph('1') - 55) << "I01's digit in its on form";
    EXPECT_EQ(m.m_state.m_lcd[3], CharToGlyph('2'));
}

// A record prints byte 0 first, a counter's extra byte after " + ", and a name that names no record
// is refused with its line.
TEST_F(PanelScriptTest, RecordPrintsTheBytesOfTheNamedRecord) {
    BlockParamTables& tables = m.m_sim.m_pProgram->m_blockTables;
    const uint8_t counter[10] = {0x01, 0x00, 0x12, 0x34, 0xAB, 0, 0, 0, 0, 0xFF};
    std::copy(std::begin(counter), std::end(counter), tables.Record(BlockTable::C, 2));
    *tables.CounterExtra(2) = 0x05;
    uint8_t* dr = tables.Record(BlockTable::DR, 0xF0);  // the last data register
    dr[1] = 0x13, dr[2] = 0x45, dr[3] = 0x67;
    ASSERT_TRUE(Run("record C02")) << m_strError;
    ASSERT_TRUE(Run("record DRF0")) << m_strError;
    EXPECT_EQ(m_strOutput,
              "C02 01 00 12 34 AB 00 00 00 00 FF + 05\n"
              "DRF0 F0 13 45 67 00 00 00 00 00 00\n");  // byte 0: the register's number
    for (const char* szLine :
         {"record X01", "record A20", "record DRF1", "record A1", "record", "record A01 A02"}) {
        EXPECT_FALSE(Run(szLine)) << szLine;
        EXPECT_NE(m_strError.find(szLine), std::string::npos) << m_strError;
    }
}

TEST_F(PanelScriptTest, SettingsAndModifiedPrintWhatThePagesStored) {
    ProgramData& p = *m.m_sim.m_pProgram;
    const int sys[SYSSET_COUNT] = {1, 0, 1, 1, 0, 0, 3};
    std::copy(std::begin(sys), std::end(sys), p.m_sysSet);
    const int device[6] = {1, 2, 0, 1, 30, 1};
    std::copy(std::begin(device), std::end(device), p.m_nDeviceSet);
    p.m_nLcdLanguage = 10, p.m_nLcdLanguageExt = 1, p.m_nProgramPassword = 0xA01F;
    m.m_sim.m_nStationNo = 7;
    ASSERT_TRUE(Run("settings")) << m_strError;
    ASSERT_TRUE(Run("modified")) << m_strError;
    m.SetModified();
    ASSERT_TRUE(Run("modified")) << m_strError;
    EXPECT_EQ(m_strOutput,
              "station=07 sys=1 0 1 1 0 0 3 dev=1 2 0 1 30 1 lang=10 ext=1 password=A01F\n"
              "modified 0\nmodified 1\n");
}

// Save writes the file the editor's Open reads back: records, settings, station and model.
TEST_F(PanelScriptTest, SaveWritesTheProgramFileAndClearsTheModifiedMark) {
    ASSERT_TRUE(LoadTestStrings());
    ProgramData& p = *m.m_sim.m_pProgram;
    // The header of the edition, which a file opens with; the machine was made before it was loaded.
    const std::string strHeader = LoadResString(res::IDS_PROGRAM_HEADER).ToStdString();
    std::memset(p.m_szHeader, ' ', sizeof p.m_szHeader);
    std::memcpy(p.m_szHeader, strHeader.data(), std::min(strHeader.size(), sizeof p.m_szHeader));
    p.m_blockTables.Record(BlockTable::A, 1)[1] = 0x02;
    *p.m_blockTables.CounterExtra(1) = 0x07;
    p.m_sysSet[SYSSET_IO_NUMBER] = 2;
    p.m_nProgramPassword = 0x1234;
    m.m_sim.m_nStationNo = 12;
    m.m_nModelCode = p.m_byModelCode;
    m.SetModified();
    const std::string strPath =
        ::testing::TempDir() + "panel_script_save_" + std::to_string(getpid()) + ".prg";
    ASSERT_TRUE(Run("save " + strPath)) << m_strError;
    ASSERT_TRUE(Run("modified"));
    EXPECT_EQ(m_strOutput, "modified 0\n");

    ProgramData back;
    ProgramIdentity identity;
    CArchive ar = CArchive::FromFile(strPath);
    ReadProgramFile(ar, back, identity);
    EXPECT_EQ(identity.m_nStationNo, 12);
    EXPECT_EQ(identity.m_nModelCode, p.m_byModelCode);
    EXPECT_EQ(back.m_blockTables.Record(BlockTable::A, 1)[1], 0x02);
    EXPECT_EQ(*back.m_blockTables.CounterExtra(1), 0x07);
    EXPECT_EQ(back.m_sysSet[SYSSET_IO_NUMBER], 2);
    EXPECT_EQ(back.m_nProgramPassword, 0x1234);
    std::remove(strPath.c_str());
    EXPECT_FALSE(Run("save /nonexistent-folder/x.prg"));
}

// What the panel shows during a line follows the line's output with the string's text.
TEST_F(PanelScriptTest, AMessageThePanelShowsPrintsItsIdAndText) {
    ASSERT_TRUE(LoadTestStrings());
    m.ShowMessage(res::IDS_WRITE_NO_RELAY);
    ASSERT_TRUE(Run("modified"));
    const std::string strText = LoadResString(res::IDS_WRITE_NO_RELAY).utf8_string();
    ASSERT_FALSE(strText.empty());
    EXPECT_EQ(m_strOutput, "modified 0\nmessage 61572 " + strText + "\n");
    m_strOutput.clear();
    ASSERT_TRUE(Run("modified"));
    EXPECT_EQ(m_strOutput, "modified 0\n") << "a message prints once";
}

}  // namespace
