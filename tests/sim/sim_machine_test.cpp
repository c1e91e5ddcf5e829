// Simulation tests: the run state a start and a stop leave, and the runner that plays a script
// against a program file.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "model/program_file.h"
#include "model/run_state.h"
#include "platform/archive.h"
#include "sim_fixture.h"

namespace {

TEST_F(CSimTest, AStartClearsInputsOutputsAndBlocksButKeepsMarkersUnlessTheSettingAsks) {
    Line(0, "I01 d --- : Q01");
    for (const char* pszName :
         {"I01", "X02", "Q03", "Y04", "Z01", "T05", "C06", "R07", "G08", "H09", "L01", "M01", "N02", "P01"})
        State(pszName) = 1;
    Run().m_dataRegRun[3].m_nValue = 99;
    Start();
    EXPECT_EQ(m_sim.StateLine(), CSimMachine::StateLineOf([] {
                  ElemState e{};
                  e.m_m[0] = 1;
                  e.m_n[1] = 1;
                  return e;
              }()));
    EXPECT_EQ(State("P01"), 1);
    EXPECT_EQ(Run().m_dataRegRun[3].m_nValue, 99);
    EXPECT_EQ(Run().m_cellPower[0][1].m_nCurrent, 0);  // left of the falling edge

    Program().m_sysSet[SYSSET_M_KEEP] = 1;
    Start();
    EXPECT_EQ(State("M01"), 0);
    EXPECT_EQ(State("N02"), 1);
}

TEST_F(CSimTest, AStopClearsTheRunButKeepsTheChannelSettingsAndThePwmRecords) {
    Line(0, "I01 --- --- : Q01");
    Line(1, "--- --- --- : T01");
    Start();
    Script("set I01 1; set M05 1; set N06 1; set A03 4.5; scan");
    Run().m_timerRun[0].m_nValue = 5;
    Run().m_dataRegRun[0].m_nValue = 11;
    Run().m_dataRegRun[210].m_nValue = 12;  // a channel setting
    Run().m_pwmRun[1].m_nPeriod = 13;
    m_sim.m_fSimClock14 = 1.2f;
    m_sim.Stop();
    EXPECT_EQ(m_sim.StateLine().find('1'), std::string::npos);
    EXPECT_EQ(m_sim.m_fAnalogIn[2], 0.0f);
    EXPECT_EQ(Run().m_timerRun[0].m_nValue, 0);
    EXPECT_EQ(Run().m_dataRegRun[0].m_nValue, 0);
    EXPECT_EQ(Run().m_dataRegRun[210].m_nValue, 12);
    EXPECT_EQ(Run().m_pwmRun[1].m_nPeriod, 13);
    EXPECT_EQ(m_sim.m_fSimClock14, 0.0f);
    // Plain wires show live, everything else idle; every node is powered now and before.
    EXPECT_EQ(Run().m_cellConducts[0][0], 0);
    EXPECT_EQ(Run().m_cellConducts[0][1], 1);
    EXPECT_EQ(Run().m_cellConducts[0][3], 0);
    EXPECT_EQ(Run().m_cellPower[0][3].m_nCurrent, 1);
    EXPECT_EQ(Run().m_cellPower[0][3].m_nPrevious, 1);
}

TEST_F(CSimTest, MarkersOfTheLastRunAreOffAfterAStopAndAStart) {
    Line(0, "I01 --- --- : +M01");
    Start();
    Script("set I01 1; scan; expect M01 1");
    m_sim.Stop();
    Start();
    Script("expect M01 0");
}

// ---- the runner -------------------------------------------------------------------------------

TEST(SimRun, PlaysAScriptAgainstAProgramFileAndPrintsTheStatesAfterEveryScan) {
    const std::string strTool = ToolPath("RH5_SIM_RUN");
    const std::string strMaker = ToolPath("RH5_PROGRAM_FILE_TOOL");
    if (strTool.empty() || strMaker.empty())
        GTEST_SKIP() << "run through CTest, which names the tools";
    const std::string strDir = ::testing::TempDir();
    const std::string strProgram = strDir + "/sim_run_test_" + std::to_string(getpid()) + ".prg";
    const std::string strScript = strDir + "/sim_run_test_" + std::to_string(getpid()) + ".txt";
    int nStatus = -1;
    // The program: I01 in series with an on delay of 0.8 s (T01) drives Q01.
    MakeProgramFile(strMaker, strProgram, [](ProgramData& program) {
        WriteLine(program, 0, "I01 --- --- : T01");
        WriteLine(program, 1, "T01 --- --- : Q01");
        uint8_t* t = program.m_blockTables.Record(BlockTable::T, 1);
        t[1] = 0x12, t[2] = 0x00, t[3] = 0x08;
    });
    std::ofstream(strScript) << "set I01 1\nscan\ntick\ntick\nscan\nscan\n# done\n";
    const std::string strOutput = RunTool(strTool + " " + strProgram + " " + strScript, nStatus);
    ASSERT_EQ(nStatus, 0) << strOutput;
    std::istringstream lines(strOutput);
    std::string strLine;
    std::vector<std::string> scans;
    while (std::getline(lines, strLine))
        scans.push_back(strLine);
    ASSERT_EQ(scans.size(), 3u) << strOutput;
    EXPECT_EQ(scans[0].substr(0, 18), "I=100000000000 X=0");
    EXPECT_NE(scans[0].find(" Q=00000000 "), std::string::npos);
    EXPECT_NE(scans[1].find(" T=1000"), std::string::npos);
    EXPECT_NE(scans[1].find(" Q=00000000 "), std::string::npos);  // Q01 reads T01 of the scan before
    EXPECT_NE(scans[2].find(" Q=10000000 "), std::string::npos);

    std::ofstream(strScript) << "scan\nset W01 1\n";
    const std::string strRefused = RunTool(strTool + " " + strProgram + " " + strScript, nStatus);
    EXPECT_NE(nStatus, 0);
    EXPECT_NE(strRefused.find("sim_run_test_" + std::to_string(getpid()) + ".txt:2: no such element"),
              std::string::npos)
        << strRefused;
}

// The analog steps of the runner on a program whose comparators watch an adder, a ramp and a PID
// loop: G01 is AS01 (A01 + AT01) >= 600, G02 AR01 >= 500, G03 PI01 >= 200; the inputs feed I09 too.
TEST(SimRun, AnalogInputsAndAtValuesDriveTheArithmeticBlocksOnTheScriptsClock) {
    const std::string strTool = ToolPath("RH5_SIM_RUN");
    const std::string strMaker = ToolPath("RH5_PROGRAM_FILE_TOOL");
    if (strTool.empty() || strMaker.empty())
        GTEST_SKIP() << "run through CTest, which names the tools";
    const std::string strDir = ::testing::TempDir();
    const std::string strProgram = strDir + "/sim_run_analog_" + std::to_string(getpid()) + ".prg";
    const std::string strScript = strDir + "/sim_run_analog_" + std::to_string(getpid()) + ".txt";
    int nStatus = -1;
    MakeProgramFile(strMaker, strProgram, [](ProgramData& program) {
        WriteLine(program, 0, "I01 --- --- : AS01");
        WriteLine(program, 1, "I01 --- --- : AR01");
        WriteLine(program, 2, "I01 --- --- : PI01");
        WriteLine(program, 3, "--- --- --- : G01");
        WriteLine(program, 4, "--- --- --- : G02");
        WriteLine(program, 5, "--- --- --- : G03");
        BlockParamTables& t = program.m_blockTables;
        // AS01: A01 + AT01 - 0.
        const uint8_t as[] = {0x30, 0x01, 0x00, 0x60, 0x01, 0x00, 0x00, 0x00, 0x00};
        std::copy(std::begin(as), std::end(as), t.Record(BlockTable::AS, 1) + 1);
        // AR01: level 1 1000, level 2 0, maximum 20000, start/stop 0, rate 1000/s, gain 1.00, offset 0.
        const uint8_t ar[] = {0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00,
                              0x00, 0x00, 0x10, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
        std::copy(std::begin(ar), std::end(ar), t.Record(BlockTable::AR, 1) + 2);
        // PI01: SV 500, PV AT01, Ts 100 ms, Kp 1.00, no Ti, no Td.
        const uint8_t pi[] = {0x00, 0x05, 0x00, 0x60, 0x01, 0x00, 0x00, 0x01, 0x00,
                              0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
        std::copy(std::begin(pi), std::end(pi), t.Record(BlockTable::PI, 1) + 2);
        // G01..G03 in mode 5 (value 1 at least the constant) on AS01, AR01 and PI01.
        const struct {
            uint8_t byKind, byHi, byLo;
        } watches[] = {{0xF9, 0x06, 0x00}, {0xFD, 0x05, 0x00}, {0xFB, 0x02, 0x00}};
        for (int n = 1; n <= 3; ++n) {
            uint8_t* g = t.Record(BlockTable::G, n);
            g[1] = 0x50, g[2] = watches[n - 1].byHi, g[3] = watches[n - 1].byLo, g[8] = 0;
            g[6] = watches[n - 1].byKind, g[4] = 1, g[7] = 0x00, g[5] = 0;
        }
    });
    // The ramp holds 100 ms, then climbs 1000 a second and passes 500 at 600 ms; the PID loop samples
    // its error 500 - 235 at 100 ms; at the end 9.99 V switches I09 on and AT01 -50.0 (-500 tenths)
    // takes the adder down to 499.
    std::ofstream(strScript) << "set I01 1\nanalog A01 5.25\nat AT01 23.5\nscan\nms 100\nscan\nms 400\nscan\n"
                                "ms 100\nscan\nanalog A01 9.99\nat AT01 -50\nscan\n";
    const std::string strG = " R=0000000000000000000000000000000 G=";
    const std::string strRest = "0000000000000000000000000000";
    auto line = [&](const char* pszI, const char* pszG) {
        return std::string("I=") + pszI +
               " X=000000000000 Z=0000 Q=00000000 Y=000000000000 "
               "M=000000000000000000000000000000000000000000000000000000000000000 "
               "N=000000000000000000000000000000000000000000000000000000000000000 "
               "T=0000000000000000000000000000000 C=0000000000000000000000000000000" +
               strG + pszG + strRest + "\n";
    };
    const std::string strExpected = line("100000000000", "100") + line("100000000000", "101") +
                                    line("100000000000", "101") + line("100000000000", "111") +
                                    line("100000001000", "011");
    for (int nRun = 0; nRun < 2; ++nRun) {
        const std::string strOutput = RunTool(strTool + " " + strProgram + " " + strScript, nStatus);
        ASSERT_EQ(nStatus, 0) << strOutput;
        EXPECT_EQ(strOutput, strExpected);
    }
}

}  // namespace
