// The panel runner's machine played as the window plays it, its show painting the panel state itself:
// the data-register list and a text screen's set values edited while the program runs and while it
// is stopped, and what OK then stores.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "panel/panel_script.h"
#include "sim/sim_fixture.h"

namespace {

class PanelRunEdits : public ::testing::Test {
protected:
    void SetUp() override { m.EnterPanelMode(); }

    ProgramData& Program() { return *m.m_sim.m_pProgram; }
    uint8_t* Record(BlockTable table, int n) { return Program().m_blockTables.Record(table, n); }
    // Screen H01, used, with its rows as given (each padded with blanks).
    void Screen(const std::vector<std::string>& rows) {
        Record(BlockTable::H, 1)[1] = 0x10;
        std::memset(Program().m_textScreens[1].m_text, ' ', sizeof Program().m_textScreens[1].m_text);
        for (size_t r = 0; r < rows.size(); ++r)
            std::memcpy(Program().m_textScreens[1].m_text[r], rows[r].data(), rows[r].size());
    }
    // The lines played in order; the output of the last "show" or "record" lines is kept.
    void Play(const std::vector<std::string>& lines) {
        for (const std::string& strLine : lines) {
            std::string strError;
            ASSERT_TRUE(m.RunLine(strLine, m_strOut, strError)) << strError;
        }
    }
    // The LCD rows of the last show.
    std::vector<std::string> LastRows() const {
        std::vector<std::string> rows;
        std::istringstream in(m_strOut);
        for (std::string strLine; std::getline(in, strLine);)
            if (strLine.size() > 2 && strLine.front() == '|' && strLine.back() == '|')
                rows.push_back(strLine.substr(1, strLine.size() - 2));
        return rows.size() >= 4 ? std::vector<std::string>(rows.end() - 4, rows.end()) : rows;
    }
    bool Printed(const std::string& str) const { return m_strOut.find(str) != std::string::npos; }

    CPanelMachine m;
    std::string m_strOut;
};

// ---- the data-register list -------------------------------------------------------------------------

// I01 drives DR01's coil and stays off, so the running list shows DR01's value 0 beside its stored
// source; the RUN list's DATA REGISTER item is its fifth line.
class RunningRegisterList : public PanelRunEdits {
protected:
    // DR01's source, as its record's bytes 1..3.
    void Register(uint8_t by1, uint8_t by2, uint8_t by3) {
        WriteLine(Program(), 0, "I01 --- --- : DR01");
        uint8_t* r = Record(BlockTable::DR, 1);
        r[1] = by1, r[2] = by2, r[3] = by3;
        Program().UpdateOperandUsage();
    }
    const std::vector<std::string> OPEN_RUNNING_LIST = {
        "run", "scan", "scan", "key ESC", "key DOWN", "key DOWN", "key DOWN", "key DOWN", "key OK"};
};

// The show paints the state the keys then act on: the running value stays in the list's row, and
// the cursor blinks on the row's number.
TEST_F(RunningRegisterList, TheShowLeavesTheRunningValuesItPaintedInTheList) {
    Register(0x00, 0x00, 0x10);
    Play(OPEN_RUNNING_LIST);
    Play({"show"});
    EXPECT_EQ(LastRows()[0], "DR0_= 00000     ");
    EXPECT_EQ(GlyphToChar(m.m_state.m_lcd[9]), '0') << "the paint's refresh is in the buffer";
}

// While the program runs, the row being edited keeps what the user chose: V01 shows, and OK stores the
// reference, not a constant of the running digits.
TEST_F(RunningRegisterList, ARegisterEditedToAReferenceKeepsItOnTheRunningListAndOkStoresIt) {
    Register(0x00, 0x00, 0x10);
    Play(OPEN_RUNNING_LIST);
    Play({"key RIGHT", "show", "key SEL", "show", "key SEL", "show"});
    EXPECT_EQ(LastRows()[0].substr(0, 11), "DR01=  V0_ ") << "the cursor underlines the 1";
    Play({"ms 400", "show", "key OK", "show", "record DR01", "modified"});
    EXPECT_TRUE(Printed("DR01 81 20 01 00 ")) << m_strOut;
    EXPECT_TRUE(Printed("modified 1\n"));
}

// A stepped digit shows while the list runs, and OK stores the digits the user made.
TEST_F(RunningRegisterList, AStepOfTheEditedValueShowsAndIsStored) {
    Register(0x00, 0x00, 0x10);
    Play(OPEN_RUNNING_LIST);
    Play({"key RIGHT", "key SEL", "key UP", "show"});
    EXPECT_EQ(LastRows()[0].substr(0, 11), "DR01= _0010") << "the cursor underlines the 1";
    Play({"ms 400", "show", "key OK", "record DR01"});
    EXPECT_TRUE(Printed("DR01 81 01 00 10 ")) << m_strOut;
}

// OK on the running list with nothing edited leaves T02 a reference and the program unchanged, with
// the list's OK and with an edit opened and confirmed as it was.
TEST_F(RunningRegisterList, OkWithNoEditStoresNothingAndLeavesTheProgramUnmodified) {
    WriteLine(Program(), 1, "I01 --- --- : T02");
    Register(0x40, 0x02, 0x00);
    Play(OPEN_RUNNING_LIST);
    Play({"show", "key OK", "show", "key RIGHT", "key SEL", "show", "key OK", "show", "record DR01",
          "modified"});
    EXPECT_TRUE(Printed("DR01 81 40 02 00 ")) << m_strOut;
    EXPECT_TRUE(Printed("modified 0\n")) << m_strOut;
}

// Stopped, an OK that changes nothing leaves the program unmodified; one that changes the register
// marks it.
TEST_F(PanelRunEdits, StoppedTheListMarksTheProgramOnlyForAChangedRegister) {
    uint8_t* r = Record(BlockTable::DR, 1);
    r[1] = 0x00, r[2] = 0x01, r[3] = 0x23;
    Play({"key ESC",  "key DOWN", "key DOWN", "key DOWN", "key DOWN", "key OK",     "key RIGHT",
          "key SEL",  "key OK",   "modified", "key SEL",  "key UP",   "key DOWN",   "key OK",
          "modified", "key SEL",  "key UP",   "key OK",   "modified", "record DR01"});
    EXPECT_TRUE(Printed("modified 0\nmodified 0\nmodified 1\n")) << m_strOut;
    EXPECT_TRUE(Printed("DR01 81 01 01 23 ")) << m_strOut;
}

// ---- text-screen set values ---------------------------------------------------------------------------

// Three set values on one screen, each selected with Down after the last one's OK, a scan between the
// keys: every one is stored.
TEST_F(PanelRunEdits, ThreeSetValuesOfARunningScreenAreEditedOneAfterAnother) {
    ProgramData& p = Program();
    WriteLine(p, 0, "I01 --- --- : H01");
    WriteLine(p, 1, "I02 --- --- : T01");
    WriteLine(p, 2, "I02 --- --- : T02");
    WriteLine(p, 3, "I02 --- --- : C01");
    for (int n : {1, 2}) {
        uint8_t* t = Record(BlockTable::T, n);
        t[1] = 0x11, t[2] = 0x05, t[3] = 0x00;
    }
    uint8_t* c = Record(BlockTable::C, 1);
    c[1] = 0x10, c[2] = 0x00, c[3] = 0x01, c[8] = 0x00;  // 000100
    Screen({"\xF0T01 1", "\xF0T02 1",
            "\xF0"
            "C01 1"});
    p.UpdateOperandUsage();
    Play({"run",    "set I01 1", "scan",   "scan", "key SEL",  "scan",       "key SEL",    "scan",
          "key UP", "scan",      "key OK", "scan", "key DOWN", "scan",       "key SEL",    "scan",
          "key UP", "scan",      "key OK", "scan", "key DOWN", "scan",       "key SEL",    "scan",
          "key UP", "scan",      "key OK", "scan", "show",     "record T01", "record T02", "record C01"});
    EXPECT_TRUE(Printed("T01 81 11 15 00 ")) << m_strOut;
    EXPECT_TRUE(Printed("T02 82 11 15 00 ")) << m_strOut;
    EXPECT_TRUE(Printed("C01 81 10 10 01 ")) << m_strOut;
}

// While the program runs the screen shows the running presets; the one just stored shows at once,
// before the next scan takes it from the record: 05.00 s stepped to 15.00 s, and a counter's 000100
// to 100100.
TEST_F(PanelRunEdits, ARunningScreenShowsTheValueJustStoredAtOnce) {
    ProgramData& p = Program();
    WriteLine(p, 0, "I01 --- --- : H01");
    WriteLine(p, 1, "I02 --- --- : T01");
    WriteLine(p, 2, "I02 --- --- : C01");
    uint8_t* t = Record(BlockTable::T, 1);
    t[1] = 0x11, t[2] = 0x05, t[3] = 0x00;
    uint8_t* c = Record(BlockTable::C, 1);
    c[1] = 0x10, c[2] = 0x00, c[3] = 0x01, c[8] = 0x00;  // 000100
    Screen({"\xF0T01 1",
            "\xF0"
            "C01 1"});
    p.UpdateOperandUsage();
    Play({"run", "set I01 1", "scan", "scan", "key SEL", "key SEL", "key UP", "key RIGHT", "key OK", "show"});
    EXPECT_EQ(LastRows()[0].substr(0, 13), " T01=1_.00Sec") << m_strOut;
    Play({"key DOWN", "key SEL", "key UP", "key RIGHT", "key OK", "show"});
    EXPECT_EQ(LastRows()[1].substr(0, 11), " C01=1_0100") << m_strOut;
    Play({"scan", "show"});
    EXPECT_EQ(LastRows()[0].substr(0, 13), " T01=15.00Sec") << m_strOut;
}

// Stopped, one OK redraws the screen; Down then still reaches the next set value.
TEST_F(PanelRunEdits, AfterAnOkOnAStoppedScreenDownReachesTheNextSetValue) {
    for (int n : {1, 2}) {
        uint8_t* t = Record(BlockTable::T, n);
        t[1] = 0x11, t[2] = 0x05, t[3] = 0x00;
    }
    Screen({"\xF0T01 1", "\xF0T02 1"});
    Play({"press SEL", "ms 30", "release SEL", "key SEL", "key SEL", "key UP", "key OK", "key DOWN", "show"});
    EXPECT_TRUE(Printed("cursor 1 5\n")) << m_strOut;
    Play({"key SEL", "key UP", "key OK", "record T02"});
    EXPECT_TRUE(Printed("T02 82 11 15 00 ")) << m_strOut;
}

// A weekly switch's on time is a value of its own: Down selects it and Up steps its hour.
TEST_F(PanelRunEdits, AWeeklySwitchsOnTimeIsSelectedAndStepped) {
    uint8_t* r = Record(BlockTable::R, 1);
    r[1] = 0x10, r[2] = 1, r[3] = 5, r[4] = 0x08, r[5] = 0x30, r[6] = 0x17, r[7] = 0x45;
    Screen({"\xF0R01 1", "\xF0R01 2", "\xF0R01 3"});
    Play({"press SEL", "ms 30", "release SEL", "key SEL", "key DOWN", "show"});
    EXPECT_TRUE(Printed("cursor 1 6\n")) << m_strOut;
    Play({"key SEL", "key UP", "key OK", "key DOWN", "key SEL", "key DOWN", "key OK", "record R01"});
    EXPECT_TRUE(Printed("R01 81 10 01 05 09 30 16 45 ")) << m_strOut;
}

// While the program runs, a scan between the keys leaves the line under edit as the keys made it.
TEST_F(PanelRunEdits, ARunningWeeklySwitchsOffTimeKeepsItsStepAcrossScans) {
    WriteLine(Program(), 0, "I01 --- --- : H01");
    WriteLine(Program(), 1, "I02 --- --- : R01");
    uint8_t* r = Record(BlockTable::R, 1);
    r[1] = 0x10, r[2] = 1, r[3] = 5, r[4] = 0x08, r[5] = 0x30, r[6] = 0x17, r[7] = 0x45;
    Screen({"\xF0T01 1", "\xF0R01 1", "\xF0R01 2", "\xF0R01 3"});
    Program().UpdateOperandUsage();
    Play({"run", "set I01 1", "scan", "scan", "key SEL", "scan", "key DOWN", "key DOWN", "key DOWN", "scan",
          "key SEL", "scan", "key UP", "scan", "key UP", "scan", "key OK", "record R01"});
    EXPECT_TRUE(Printed("R01 81 10 01 05 08 30 19 45 ")) << m_strOut;
}

// A ddd.d preset walks its digits over the point: Up on the tenths makes 123.4 s 123.5 s.
TEST_F(PanelRunEdits, ATenthsPresetStepsItsTenthsDigitAndKeepsThePoint) {
    uint8_t* t = Record(BlockTable::T, 1);
    t[1] = 0x12, t[2] = 0x12, t[3] = 0x34;
    Screen({"\xF0T01 1"});
    Play({"press SEL", "ms 30", "release SEL", "key SEL", "key SEL", "key RIGHT", "key RIGHT", "key RIGHT",
          "key RIGHT", "key UP", "show"});
    EXPECT_EQ(LastRows()[0].substr(0, 13), " T01=123._Sec") << m_strOut;
    Play({"key OK", "record T01"});
    EXPECT_TRUE(Printed("T01 81 12 12 35 ")) << m_strOut;
}

// A comparator's input named as the LCD shows it: " A01" stepped to " A02" is stored as A02.
TEST_F(PanelRunEdits, AComparatorInputOfAPlainAnalogInputIsStored) {
    uint8_t* g = Record(BlockTable::G, 1);
    g[1] = 0x10, g[4] = 0x01, g[5] = 0x02, g[6] = 0xF3, g[7] = 0xF3;
    Screen({"\xF0G01 1"});
    Play({"press SEL", "ms 30", "release SEL", "key SEL", "key SEL", "key UP", "show", "key OK",
          "record G01"});
    EXPECT_EQ(LastRows()[0].substr(0, 9), " G01= A0_") << m_strOut;
    EXPECT_TRUE(Printed("G01 81 10 00 00 02 02 F3 F3 ")) << m_strOut;
}

// A window counter's reference keeps its number in the counter's extra byte: AT03 stepped is AT04.
TEST_F(PanelRunEdits, AWindowCountersReferenceKeepsItsNumberInTheExtraByte) {
    uint8_t* c = Record(BlockTable::C, 1);
    c[1] = 0x81, c[8] = 0xA0, c[9] = 0x01;  // AT03
    *Program().m_blockTables.CounterExtra(1) = 0x03;
    Screen(
        {"\xF0"
         "C01 1"});
    Play({"press SEL", "ms 30", "release SEL", "show", "key SEL", "key SEL", "key UP", "show", "key OK",
          "record C01"});
    EXPECT_EQ(LastRows()[0].substr(0, 9), " C01=AT0_") << m_strOut;
    EXPECT_TRUE(Printed(" A0 01 + 04\n")) << m_strOut;
}

}  // namespace
