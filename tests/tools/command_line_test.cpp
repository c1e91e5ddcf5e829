// Tests of the command lines of the test tools (program_file, sim_run, link_probe, relay_emu): an
// unknown option or a bad argument is refused with the usage line and status 2, a bad script step with
// its line and status 1, and the program check of a file refuses what its series lacks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace {

// A folder of its own for each test, removed afterwards; the tools run inside it.
class ToolCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so the test body does not run, while TearDown
        // still does and finds m_dir empty. One missing tool skips each test of the fixture, also
        // those that never start that tool.
        for (const char* pszTool :
             {"RH5_PROGRAM_FILE_TOOL", "RH5_SIM_RUN", "RH5_LINK_PROBE", "RH5_RELAY_EMU", "RH5_PANEL_RUN"})
            if (ToolPath(pszTool).empty())
                GTEST_SKIP() << "run through CTest, which names the tools";
        // mkdtemp needs the six X at the very end and writes the real name over them, so it gets
        // the string's own buffer.
        std::string strTemplate = ::testing::TempDir() + "/tool_cli_XXXXXX";
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        // Set only once the folder exists. After a skip or a failed mkdtemp it stays empty, and
        // TearDown then has nothing to remove.
        m_dir = strTemplate;
    }
    void TearDown() override {
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }
    // Runs a tool (its environment variable) with arguments inside the test's folder.
    ToolRun Tool(const char* pszVariable, const std::string& strArgs) const {
        // The line is made for a shell. The quotes keep a folder name with spaces together, the &&
        // stops the tool from running elsewhere when cd fails, and strArgs stays unquoted so that
        // it splits into separate arguments. The tool's path is used after the cd, so a relative
        // one would be looked up inside the test's folder.
        return RunCommand("cd '" + m_dir.string() + "' && " + ToolPath(pszVariable) + " " + strArgs);
    }
    std::string File(const char* pszName) const { return (m_dir / pszName).string(); }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a tool starts. Opening it truncates, so a second Write to the same name replaces the
    // first text.
    void Write(const char* pszName, const std::string& strText) const {
        std::ofstream(m_dir / pszName, std::ios::binary) << strText;
    }

    std::filesystem::path m_dir;
};

// One run of a tool. Tool() puts szArgs into the command line unchanged, so a space in it
// separates two arguments.
struct CommandCase {
    const char* szSentence;
    const char* szTool;  // the tool's environment variable
    const char* szArgs;
    int nExit;
    const char* szSays;  // a text the output holds
};

// These hold the names of environment variables, not paths; Tool() turns them into paths through
// ToolPath. A tool added here also belongs in SetUp's list, or its cases would run without a path
// instead of being skipped.
constexpr const char* PF = "RH5_PROGRAM_FILE_TOOL";
constexpr const char* SIM = "RH5_SIM_RUN";
constexpr const char* PROBE = "RH5_LINK_PROBE";
constexpr const char* EMU = "RH5_RELAY_EMU";
constexpr const char* PANEL = "RH5_PANEL_RUN";

// clang-format off
const CommandCase COMMAND_CASES[] = {
    {"program_file without a command shows the usage", PF, "", 2, "usage:"},
    {"program_file refuses an unknown command", PF, "make a.prg", 2, "usage:"},
    {"program_file new takes no option for the file to write", PF, "new --help", 2, "usage:"},
    {"program_file new refuses an unknown option", PF, "new a.prg --limit100", 2, "usage:"},
    {"program_file new refuses a model code that is no number", PF, "new a.prg --model abc", 2, "usage:"},
    {"program_file new refuses a model code with text behind it", PF, "new a.prg --model 24x", 2, "usage:"},
    {"program_file new refuses a model code above 127", PF, "new a.prg --model 300", 2, "usage:"},
    {"program_file new refuses --model without a code", PF, "new a.prg --model", 2, "usage:"},
    {"program_file new refuses a second file", PF, "new a.prg b.prg", 2, "usage:"},
    {"program_file copy needs two files", PF, "copy a.prg", 2, "usage:"},
    {"program_file check takes no option for the file to read", PF, "check -v", 2, "usage:"},
    {"program_file new with a model code writes the file", PF, "new a.prg --model 24", 0, ""},
    {"program_file check of a missing file fails to load", PF, "check missing.prg", 1, "missing.prg"},
    {"sim_run needs a program and a script", SIM, "a.prg", 2, "usage:"},
    {"sim_run refuses an option", SIM, "--help a.prg", 2, "usage:"},
    {"sim_run refuses a third argument", SIM, "a.prg s.txt more", 2, "usage:"},
    {"link_probe refuses a port index that is no number", PROBE, "--index abc MR", 2, "usage:"},
    {"link_probe refuses a negative port index", PROBE, "--index -1 MR", 2, "usage:"},
    {"link_probe refuses a station above 99", PROBE, "--port /dev/null --station 100 MR", 2, "usage:"},
    {"link_probe refuses a station with text behind it", PROBE, "--port /dev/null --station 3x MR", 2, "usage:"},
    {"link_probe refuses no rounds", PROBE, "--port /dev/null --repeat 0 MR", 2, "usage:"},
    {"link_probe refuses a budget that does not fit", PROBE, "--port /dev/null --budget 99999999999 MR", 2,
     "usage:"},
    {"link_probe refuses a search with one station", PROBE, "--port /dev/null connect --search 15", 2, "usage:"},
    {"link_probe refuses an option for the port", PROBE, "--port --station MR", 2, "usage:"},
    {"link_probe refuses an unknown exchange", PROBE, "--port /dev/null XX", 2, "usage:"},
    {"link_probe with good arguments gets as far as the port", PROBE, "--port /dev/no-such-port --station 5 MR",
     1, "no-such-port"},
    {"panel_run needs a program and a script", PANEL, "a.prg", 2, "usage:"},
    {"panel_run refuses an option", PANEL, "--help a.prg", 2, "usage:"},
    {"panel_run of a missing program fails to load it", PANEL, "missing.prg s.txt", 1, "missing.prg"},
    {"relay_emu refuses a station that is no number", EMU, "--station abc", 2, "usage:"},
    {"relay_emu refuses a station above 99", EMU, "--station 123", 2, "usage:"},
    {"relay_emu refuses a firmware that is no version", EMU, "--firmware 3.x", 2, "usage:"},
    {"relay_emu refuses a model code that is no hex byte", EMU, "--model 1G", 2, "usage:"},
    {"relay_emu refuses a password of more than four hex digits", EMU, "--password 12345", 2, "usage:"},
    {"relay_emu refuses an option without its value", EMU, "--station", 2, "usage:"},
    {"relay_emu refuses an unknown option", EMU, "--stations 3", 2, "usage:"},
};
// clang-format on

TEST_F(ToolCommandLine, BadArgumentsAreRefusedWithTheUsageAndStatus2) {
    // The rows run in order in one folder. The row with "--model 24" is the one that succeeds in
    // writing a.prg, and the file stays there for the rows after it and for the check behind the
    // loop.
    for (const CommandCase& c : COMMAND_CASES) {
        // Names the row in each failure message. The checks below are EXPECTs, so one bad row does
        // not hide the results of the next.
        SCOPED_TRACE(c.szSentence);
        const ToolRun run = Tool(c.szTool, c.szArgs);
        EXPECT_EQ(run.nExit, c.nExit) << run.strOut;
        EXPECT_NE(run.strOut.find(c.szSays), std::string::npos) << run.strOut;
    }
    // Tools run inside m_dir, so a "new --help" that took the option for a file name would leave
    // its file exactly here, even if it also printed the usage.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "--help")) << "no file is named after an option";
    EXPECT_TRUE(std::filesystem::exists(m_dir / "a.prg"));
}

// szSays holds the script's name and line number as well as the reason, so a case also fails when
// the wrong step is blamed: "scan\nscan now\n" must report s.txt:2, not s.txt:1.
struct ScriptCase {
    const char* szSentence;
    const char* szScript;
    int nExit;
    const char* szSays;
};

// clang-format off
const ScriptCase SCRIPT_CASES[] = {
    {"a timer id that is no number is refused", "tick abc\n", 1, "s.txt:1: no such timer"},
    {"a timer id with text behind it is refused", "tick 2x\n", 1, "s.txt:1: no such timer"},
    {"the block clocks tick by their ids", "tick 5\ntick 14\ntick\n", 0, ""},
    {"a count beyond a day is refused", "ms 86400001\n", 1, "s.txt:1: ms needs a count"},
    {"a count that does not fit is refused", "ms 9223372036854775807\nms 9223372036854775807\n", 1,
     "s.txt:1: ms needs a count"},
    {"a negative count is refused", "ms -1\n", 1, "s.txt:1: ms needs a count"},
    {"counts up to a day move the counter on", "ms 86400000\nms 86400000\nms 0\n", 0, ""},
    {"a value that is no number is refused", "set I01 1x\n", 1, "s.txt:1: set needs a number"},
    {"words after a step are refused", "scan\nscan now\n", 1, "s.txt:2: unexpected text"},
    {"pulses need two counts", "pulses 3\n", 1, "s.txt:1: pulses needs two counts"},
    {"analog inputs and AT values at their ends are taken", "analog A01 9.99\nanalog A08 0\nat AT01 600\n"
     "at AT04 -100\nset A01 4.5\n", 0, ""},
    {"an analog input above 9.99 V is refused", "analog A01 10\n", 1, "s.txt:1: an analog input lies in"},
    {"a negative analog input is refused", "analog A05 -0.01\n", 1, "s.txt:1: an analog input lies in"},
    {"an analog input past A08 is refused", "analog A09 1\n", 1, "s.txt:1: no such analog input"},
    {"an AT channel named as an input is refused", "analog AT1 1\n", 1, "s.txt:1: no such analog input"},
    {"an AT value of 600.1 is refused", "at AT01 600.1\n", 1, "s.txt:1: an AT value lies in"},
    {"AT05 is refused", "at AT05 1\n", 1, "s.txt:1: no such AT channel"},
    {"an AT value that is no number is refused", "at AT01 x\n", 1, "s.txt:1: at needs a number"},
};
// clang-format on

TEST_F(ToolCommandLine, ScriptStepsTakeOnlyTheNumbersTheyNeed) {
    // One new program serves all the scripts. Without it each run would fail at the load, so the
    // test stops here if it cannot be made.
    ASSERT_EQ(Tool(PF, "new a.prg").nExit, 0);
    // The limit on ms holds for each step, not for their sum: 24 * 60 * 60 * 1000 = 86400000 is
    // taken twice in a row, while 86400001 is refused in a single step.
    for (const ScriptCase& c : SCRIPT_CASES) {
        SCOPED_TRACE(c.szSentence);
        // The name is fixed because the expected messages begin with it.
        Write("s.txt", c.szScript);
        // Each script gets a new process, so inputs set and time passed in one case do not reach
        // the next.
        const ToolRun run = Tool(SIM, "a.prg s.txt");
        EXPECT_EQ(run.nExit, c.nExit) << run.strOut;
        EXPECT_NE(run.strOut.find(c.szSays), std::string::npos) << run.strOut;
    }
}

TEST_F(ToolCommandLine, ThePanelRunnerShowsTheLcdAndStopsAtALineItCannotDo) {
    ASSERT_EQ(Tool(PF, "new a.prg").nExit, 0);
    // There is a single show, and the comparison below covers the whole output, so the test also
    // proves that ms, key, run and stop print nothing themselves.
    Write("s.txt", "ms 400\nshow\nkey ESC\nrun\nstop\n");
    ToolRun run = Tool(PANEL, "a.prg s.txt");
    EXPECT_EQ(run.nExit, 0) << run.strOut;
    // A show prints the frame with four rows of 16 characters, then the cursor and menu lines. The
    // × takes more than one byte in UTF-8, so the second row is longer in bytes than the others
    // though equally wide.
    EXPECT_EQ(run.strOut,
              "+----------------+\n"
              "|I.123456789ABC  |\n|Z.1234        × |\n|Q.12345678      |\n"
              "|STOP Sun. 00:00 |\n"  // the home screen's colon in the blink's first phase
              "+----------------+\n"
              "cursor 2 13\n"
              "menu 1 0 -1\n");
    // START is not a key the runner knows. The show before it must still print, and the one after
    // it must not be reached.
    Write("s.txt", "show\nkey START\nshow\n");
    run = Tool(PANEL, "a.prg s.txt");
    EXPECT_EQ(run.nExit, 1);
    EXPECT_NE(run.strOut.find("s.txt:2: key needs one of"), std::string::npos) << run.strOut;
    EXPECT_EQ(run.strOut.find("menu"), run.strOut.rfind("menu")) << "the run ends at the bad line";
}

TEST_F(ToolCommandLine, ThePanelRunnerShowsTheHomePageOfTheRunningProgram) {
    ASSERT_EQ(Tool(PF, "new a.prg").nExit, 0);
    // The order matters: the input is set before the scan, and the show comes after both, so the
    // screen can reflect them. 2 March 2026 is a Monday, which gives the "Mon." expected below.
    Write("s.txt", "clock 2026-03-02T08:05:00\nrun\nset I01 1\nscan\nshow\n");
    const ToolRun run = Tool(PANEL, "a.prg s.txt");
    EXPECT_EQ(run.nExit, 0) << run.strOut;
    // I01 is on: its digit shows in its on form, apart from the plain digits of the inputs that are off.
    EXPECT_NE(run.strOut.find("|I.①23456789ABC  |\n"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("|RUN  Mon. 08:05 |\n"), std::string::npos) << run.strOut;
}

TEST_F(ToolCommandLine, ThePanelRunnerOpensTheMainListInBothRunStates) {
    ASSERT_EQ(Tool(PF, "new a.prg").nExit, 0);
    Write("s.txt", "key ESC\nshow\nrun\nkey ESC\nkey ESC\nkey DOWN\nshow\nhold\nkey ESC\n");
    const ToolRun run = Tool(PANEL, "a.prg s.txt");
    EXPECT_EQ(run.nExit, 0) << run.strOut;
    // The two screens differ in the last entry, RUN while stopped and STOP once running, and in
    // the marker, which the one DOWN moves from row 0 to row 1. The hold and the ESC after the
    // second show must add no output.
    EXPECT_EQ(run.strOut,
              "+----------------+\n"
              "|_LADDER         |\n| FUN.BLOCK      |\n| PARAMETER      |\n| RUN            |\n"
              "+----------------+\n"
              "cursor 0 0\n"
              "menu 2 0 0\n"
              "+----------------+\n"
              "| LADDER         |\n|_FUN.BLOCK      |\n| PARAMETER      |\n| STOP           |\n"
              "+----------------+\n"
              "cursor 1 0\n"
              "menu 2 0 0\n");
}

// The coil cell of line 0 in a program file: lines start at byte 31 with every byte of a line followed
// by its link byte, and the coil is bytes 12..15 of its line.
void WriteCoilOfLine0(std::vector<char>& file, const char* pszCoil) {
    // The four letters land on bytes 55, 57, 59 and 61; the link bytes between them keep their
    // values. The file must hold at least 62 bytes and pszCoil at least four characters, neither
    // of which is checked here.
    for (size_t i = 0; i < 4; ++i)
        file[31 + 2 * (12 + i)] = pszCoil[i];
}

TEST_F(ToolCommandLine, TheCheckRefusesAnElementTheProgramsSeriesLacks) {
    struct Case {
        const char* szSentence;
        const char* szNewArgs;
        const char* szCoil;
        const char* szSays;
    };
    // The first two rows use the same coil and model and differ only in --limit200, so the refusal
    // must come from the program's size and not from the coil itself.
    const Case cases[] = {
        {"an MU coil on a 200-line program is refused", "--model 32 --limit200", "MU01", "refused: "},
        {"an MU coil on a 300-line program passes", "--model 32", "MU01", "ok"},
        {"a DR coil on a 200-line program is refused", "--limit200", "DR05", "refused: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szSentence);
        // Writes a.prg anew for each case, so the series of the previous case does not carry over.
        ASSERT_EQ(Tool(PF, std::string("new a.prg ") + c.szNewArgs).nExit, 0);
        std::ifstream in(File("a.prg"), std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Covers the last byte WriteCoilOfLine0 touches, 61.
        ASSERT_GT(file.size(), 100u);
        WriteCoilOfLine0(file, c.szCoil);
        std::ofstream(File("b.prg"), std::ios::binary).write(file.data(), std::streamsize(file.size()));
        const ToolRun run = Tool(PF, "check b.prg");
        // A refusal is a verdict and not a failure of the tool: the status is 0 either way, and
        // only the text tells the two apart. Status 1 is what a file that cannot be loaded gives.
        EXPECT_EQ(run.nExit, 0);
        // rfind with position 0 can match only at the start, so this asks whether the output
        // begins with szSays.
        EXPECT_EQ(run.strOut.rfind(c.szSays, 0), 0u) << run.strOut;
        // A refusal must also name the element, so the first two letters of the coil, MU or DR,
        // are looked for.
        if (run.strOut.rfind("refused", 0) == 0) {
            EXPECT_NE(run.strOut.find(std::string(c.szCoil, 2)), std::string::npos) << run.strOut;
        }
    }
}

}  // namespace
