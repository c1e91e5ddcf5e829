// The panel runner's scripts that edit a text screen's set value, end to end: a timer's preset changed
// on its coil's page shows on the running screen and runs in the simulation of the saved file, and the
// same preset changed on the text screen itself reaches a relay on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "link/panel_run_fixture.h"
#include "sim/sim_fixture.h"
#include "support/relay_emulator.h"

namespace {

constexpr int FIXTURE_MODEL = 0x24;

class PanelScreenFieldScripts : public PanelRunFolderTest {
protected:
    // I01 drives the coil of T01 (mode 1, 05.00 s) and H01, whose screen shows T01's preset.
    std::string WriteFixture() const {
        auto pProgram = std::make_unique<ProgramData>();
        ProgramData& p = *pProgram;
        WriteLine(p, 0, "I01 --- --- : T01");
        WriteLine(p, 1, "I01 --- --- : H01");
        uint8_t* t = p.m_blockTables.Record(BlockTable::T, 1);
        t[1] = 0x11, t[2] = 0x05, t[3] = 0x00;
        p.m_blockTables.Record(BlockTable::H, 1)[1] = 0x10;
        std::memset(p.m_textScreens[1].m_text, ' ', sizeof p.m_textScreens[1].m_text);
        std::memcpy(p.m_textScreens[1].m_text[0], "\xF0T01 1", 6);
        p.UpdateOperandUsage();
        return SaveProgram("fixture.prg", p, FIXTURE_MODEL, 1);
    }
};

TEST_F(PanelScreenFieldScripts, APresetEditedOnTheCoilsPageShowsOnTheScreenAndRunsFromTheSavedFile) {
    const std::string strFixture = WriteFixture();
    const std::string strSaved = Path("out.prg");
    std::vector<std::string> script = {"key ESC", "key OK", "ms 1000"};
    script.insert(script.end(), 13, "key RIGHT");
    script.insert(script.end(),
                  {"key OK", "key SEL", "key UP", "key OK", "record T01", "save " + strSaved, "key ESC",
                   "key ESC", "key ESC", "run", "set I01 1", "scan", "scan", "show"});
    const ToolRun run = RunScript(RH5_PANEL_RUN, strFixture, script);
    ASSERT_EQ(run.nExit, 0) << run.strOut;
    EXPECT_NE(run.strOut.find("T01 81 11 15 00 "), std::string::npos) << run.strOut;
    const std::vector<std::string> rows = ShownLcdRows(run.strOut);
    ASSERT_GE(rows.size(), 4u) << run.strOut;
    EXPECT_EQ(rows[rows.size() - 4].substr(1, 13), "T01=15.00Sec ") << run.strOut;

    const std::unique_ptr<ProgramData> pSaved = ReadProgram(strSaved);
    const uint8_t* t = pSaved->m_blockTables.Record(BlockTable::T, 1);
    EXPECT_EQ(t[2], 0x15);
    EXPECT_EQ(t[3], 0x00);

    // The saved timer runs to its new preset: a timer tick is 0.4 s, so T01 is still off after 37 ticks
    // (14.8 s) and on after 38 (15.2 s); with the old 05.00 it was on after 13.
    const std::string strSimRun = ToolPath("RH5_SIM_RUN");
    ASSERT_FALSE(strSimRun.empty());
    std::vector<std::string> simScript = {"set I01 1", "scan"};
    for (int i = 0; i < 38; ++i)
        simScript.insert(simScript.end(), {"tick", "scan"});
    const ToolRun sim = RunScript(strSimRun, strSaved, simScript);
    ASSERT_EQ(sim.nExit, 0) << sim.strOut;
    std::vector<std::string> states;
    std::istringstream in(sim.strOut);
    for (std::string strLine; std::getline(in, strLine);)
        if (strLine.starts_with("I="))
            states.push_back(strLine.substr(strLine.find(" T=") + 3, 1));
    ASSERT_EQ(states.size(), 39u) << sim.strOut;
    EXPECT_EQ(states[13], "0");
    EXPECT_EQ(states[37], "0");
    EXPECT_EQ(states[38], "1");
}

// Stopped, with a relay: SEL held past 25 ms shows the first screen, the next SEL selects its set value,
// the one after begins its edit; Up and OK store 15.00 s and write T01 into the relay, and ESC leaves the
// field with the new value shown.
TEST_F(PanelScreenFieldScripts, APresetEditedOnTheTextScreenIsStoredAndWrittenToTheRelay) {
    CRelayEmulator relay;
    relay.Update([](RelayState& s) {
        s.nModelCode = FIXTURE_MODEL;
        s.nFirmwareMinor = 2;
    });
    const ToolRun run = RunScript(
        RH5_PANEL_RUN, "--port " + relay.SlavePath() + " " + WriteFixture(),
        {"press SEL", "ms 30", "release SEL", "show", "press SEL", "release SEL", "show", "press SEL",
         "release SEL", "key UP", "key OK", "key ESC", "show", "record T01", "modified"});
    ASSERT_EQ(run.nExit, 0) << run.strOut;
    const std::vector<std::string> rows = ShownLcdRows(run.strOut);
    ASSERT_EQ(rows.size(), 12u) << run.strOut;
    EXPECT_EQ(rows[0], " T01=05.00Sec   ") << run.strOut;
    EXPECT_NE(run.strOut.find("cursor 0 5\n"), std::string::npos) << run.strOut;
    EXPECT_EQ(rows[8], " T01=15.00Sec   ") << run.strOut;
    EXPECT_NE(run.strOut.find("T01 81 11 15 00 "), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("modified 1\n"), std::string::npos) << run.strOut;
    EXPECT_EQ(relay.Stored("PWT01"), std::optional<std::string>("01500"));
}

// Presets that name T1A and C12 go to the relay as references in the PW request's form: the letter
// and the two digits of the number, blanks to the field's width.
TEST_F(PanelScreenFieldScripts, ReferencePresetsAboveTheFifteenthBlockReachTheRelayAsReferences) {
    auto pProgram = std::make_unique<ProgramData>();
    ProgramData& p = *pProgram;
    WriteLine(p, 0, "I01 --- --- : T01");
    WriteLine(p, 1, "I01 --- --- : C01");
    WriteLine(p, 2, "I01 --- --- : H01");
    uint8_t* t = p.m_blockTables.Record(BlockTable::T, 1);
    t[1] = 0x11, t[2] = 0xEA, t[3] = 0x00;  // T1A
    uint8_t* c = p.m_blockTables.Record(BlockTable::C, 1);
    c[1] = 0x10, c[2] = 0xF2, c[3] = 0x00, c[8] = 0x00;  // C12
    p.m_blockTables.Record(BlockTable::H, 1)[1] = 0x10;
    std::memset(p.m_textScreens[1].m_text, ' ', sizeof p.m_textScreens[1].m_text);
    std::memcpy(p.m_textScreens[1].m_text[0], "\xF0T01 1", 6);
    std::memcpy(p.m_textScreens[1].m_text[1],
                "\xF0"
                "C01 1",
                6);
    p.UpdateOperandUsage();
    const std::string strFixture = SaveProgram("references.prg", p, FIXTURE_MODEL, 1);

    CRelayEmulator relay;
    relay.Update([](RelayState& s) {
        s.nModelCode = FIXTURE_MODEL;
        s.nFirmwareMinor = 2;
    });
    const ToolRun run = RunScript(RH5_PANEL_RUN, "--port " + relay.SlavePath() + " " + strFixture,
                                  {"press SEL", "ms 30", "release SEL", "key SEL", "key SEL", "key OK",
                                   "key DOWN", "key SEL", "key OK", "show", "record T01", "record C01"});
    ASSERT_EQ(run.nExit, 0) << run.strOut;
    EXPECT_NE(run.strOut.find("T01 81 11 EA 00 "), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("C01 81 10 F2 00 "), std::string::npos) << run.strOut;
    EXPECT_EQ(relay.Stored("PWT01"), std::optional<std::string>("T1A  ")) << run.strOut;
    EXPECT_EQ(relay.Stored("PWC01"), std::optional<std::string>("C12   ")) << run.strOut;
    EXPECT_EQ(run.strOut.find("message"), std::string::npos) << run.strOut;
}

// A comparator input that is a constant has no name in the PW request's three characters: the edited
// compare value is kept in the program, nothing goes to the relay and the user is told. With the
// analog input A02 in its place the block goes out, inputs and compare value.
TEST_F(PanelScreenFieldScripts, AComparatorWithAConstantInputIsKeptFromTheRelay) {
    for (const bool bConstant : {true, false}) {
        SCOPED_TRACE(bConstant ? "Ay 02.50" : "Ay A02");
        auto pProgram = std::make_unique<ProgramData>();
        ProgramData& p = *pProgram;
        WriteLine(p, 0, "I01 --- --- : G01");
        WriteLine(p, 1, "I01 --- --- : H01");
        uint8_t* g = p.m_blockTables.Record(BlockTable::G, 1);
        g[1] = 0x10, g[2] = 0x05, g[3] = 0x00, g[4] = 0x01, g[6] = 0xF3;  // 05.00 V, Ax A01
        g[5] = bConstant ? 0x50 : 0x02, g[7] = bConstant ? 0x02 : 0xF3;
        p.m_blockTables.Record(BlockTable::H, 1)[1] = 0x10;
        std::memset(p.m_textScreens[1].m_text, ' ', sizeof p.m_textScreens[1].m_text);
        std::memcpy(p.m_textScreens[1].m_text[0], "\xF0G01 3", 6);
        p.UpdateOperandUsage();
        const std::string strFixture =
            SaveProgram(bConstant ? "constant.prg" : "input.prg", p, FIXTURE_MODEL, 1);

        CRelayEmulator relay;
        relay.Update([](RelayState& s) {
            s.nModelCode = FIXTURE_MODEL;
            s.nFirmwareMinor = 2;
        });
        const ToolRun run = RunScript(
            RH5_PANEL_RUN, "--port " + relay.SlavePath() + " " + strFixture,
            {"press SEL", "ms 30", "release SEL", "key SEL", "key SEL", "key UP", "key OK", "record G01"});
        ASSERT_EQ(run.nExit, 0) << run.strOut;
        const std::string strInputs = bConstant ? "01 50 F3 02 " : "01 02 F3 F3 ";
        EXPECT_NE(run.strOut.find("G01 81 10 15 00 " + strInputs), std::string::npos) << run.strOut;
        if (bConstant) {
            EXPECT_EQ(relay.Stored("PWG01"), std::nullopt) << run.strOut;
            EXPECT_NE(run.strOut.find("message 62014 "), std::string::npos) << run.strOut;
        } else {
            EXPECT_EQ(relay.Stored("PWG01"), std::optional<std::string>("A01A021500")) << run.strOut;
            EXPECT_EQ(run.strOut.find("message"), std::string::npos) << run.strOut;
        }
    }
}

}  // namespace
