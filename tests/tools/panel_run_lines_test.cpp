// The panel runner's lines that print the program as the panel left it, run as the runner itself: a
// saved program the file tool accepts and the runner reads back with the same settings, and a record
// it cannot name ending the script with status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/tool_run.h"

namespace {

class PanelRunLines : public ::testing::Test {
protected:
    void SetUp() override {
        m_strPanel = ToolPath("RH5_PANEL_RUN");
        m_strFile = ToolPath("RH5_PROGRAM_FILE_TOOL");
        if (m_strPanel.empty() || m_strFile.empty())
            GTEST_SKIP() << "run through CTest, which names the tools";
        std::string strTemplate = ::testing::TempDir() + "/panel_lines_XXXXXX";
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        m_dir = strTemplate;
    }
    void TearDown() override {
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }
    std::string Path(const char* pszName) const { return (m_dir / pszName).string(); }
    ToolRun Panel(const char* pszProgram, const std::string& strScript) const {
        std::ofstream(m_dir / "script.txt") << strScript;
        return RunCommand(m_strPanel + " " + Path(pszProgram) + " " + Path("script.txt"));
    }

    std::string m_strPanel, m_strFile;
    std::filesystem::path m_dir;
};

TEST_F(PanelRunLines, ASavedProgramIsAcceptedAndReadsBackTheSame) {
    ASSERT_EQ(RunCommand(m_strFile + " new " + Path("a.prg")).nExit, 0);
    const ToolRun first =
        Panel("a.prg", "settings\nrecord C01\nmodified\nsave " + Path("b.prg") + "\nmodified\n");
    ASSERT_EQ(first.nExit, 0) << first.strOut;
    // A new program: station 1, the default settings, no password; a counter record with its extra byte.
    EXPECT_NE(first.strOut.find("station=01 sys=0 1 0 0 0 1 0 dev=0 3 0 0 0 0 lang=1 ext=0 password=0000\n"),
              std::string::npos)
        << first.strOut;
    EXPECT_NE(first.strOut.find("\nC01 "), std::string::npos) << first.strOut;
    EXPECT_NE(first.strOut.find(" + "), std::string::npos) << first.strOut;
    EXPECT_NE(first.strOut.find("modified 0\nmodified 0\n"), std::string::npos) << first.strOut;

    const ToolRun check = RunCommand(m_strFile + " check " + Path("b.prg"));
    EXPECT_EQ(check.nExit, 0) << check.strOut;
    const ToolRun again = Panel("b.prg", "settings\nrecord C01\n");
    ASSERT_EQ(again.nExit, 0) << again.strOut;
    EXPECT_EQ(again.strOut, first.strOut.substr(0, again.strOut.size()));
}

TEST_F(PanelRunLines, ARecordOfNoTableEndsTheScriptWithItsLine) {
    ASSERT_EQ(RunCommand(m_strFile + " new " + Path("a.prg")).nExit, 0);
    const ToolRun run = Panel("a.prg", "record A01\nrecord Q01\nshow\n");
    EXPECT_EQ(run.nExit, 1) << run.strOut;
    EXPECT_NE(run.strOut.find("A01 "), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("script.txt:2"), std::string::npos) << run.strOut;
    EXPECT_EQ(run.strOut.find("+----"), std::string::npos) << "nothing after the refused line";
}

}  // namespace
