// Tests of whole program files through the program_file utility: a new program, a copy through
// the editor's own reader and writer, and the program check of a file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/test_env.h"
#include "support/tool_run.h"

namespace {

std::string ProgramFileToolPath() {
    // The result of ToolPath comes first; when it is empty, the tool is looked for at a fixed
    // place relative to the program directory.
    const std::string strTool = ToolPath("RH5_PROGRAM_FILE_TOOL");
    return strTool.empty() ? std::string(RH5_PROGRAM_DIR) + "/../tests/program_file" : strTool;
}

ToolRun RunTool(const std::string& strArgs) {
    return RunCommand(ProgramFileToolPath() + " " + strArgs);
}

std::vector<char> ReadAll(const std::string& strPath) {
    // A file that cannot be opened gives an empty vector and no error, so the tests check the size
    // before they index into the bytes.
    std::ifstream in(strPath, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ProgramFileTool, NewProgramCopiesUnchangedAndPassesTheCheck) {
    CScratchDir dir;
    ASSERT_EQ(RunTool("new " + dir.File("a.prg") + " --model 24").nExit, 0);
    ASSERT_EQ(RunTool("copy " + dir.File("a.prg") + " " + dir.File("b.prg")).nExit, 0);
    const std::vector<char> a = ReadAll(dir.File("a.prg"));
    EXPECT_EQ(a, ReadAll(dir.File("b.prg")));
    ASSERT_GT(a.size(), 14u);
    // Offset 14 holds the model code plus 0x80, here 152. The cast is needed because char may be
    // signed and would then compare as a negative number.
    EXPECT_EQ(uint8_t(a[14]), 24 + 0x80);
    const ToolRun check = RunTool("check " + dir.File("a.prg"));
    EXPECT_EQ(check.nExit, 0);
    EXPECT_EQ(check.strOut, "ok\n");
}

TEST(ProgramFileTool, TwoHundredLineProgramKeepsItsSeries) {
    CScratchDir dir;
    ASSERT_EQ(RunTool("new " + dir.File("a.prg") + " --limit200").nExit, 0);
    const std::vector<char> a = ReadAll(dir.File("a.prg"));
    ASSERT_GE(a.size(), 4u);
    // The 200-line flag is the last int of the file, stored low byte first, so 1 appears as 1, 0,
    // 0, 0.
    EXPECT_EQ(std::vector<char>(a.end() - 4, a.end()), (std::vector<char>{1, 0, 0, 0}));
}

TEST(ProgramFileTool, DoubleCoilIsReportedByTheCheck) {
    CScratchDir dir;
    ASSERT_EQ(RunTool("new " + dir.File("a.prg")).nExit, 0);
    std::vector<char> file = ReadAll(dir.File("a.prg"));
    // Lines 0 and 1 both drive T01: the coil cell is bytes 12..15 of a line, interleaved with links.
    for (int nLine : {0, 1})
        for (int i = 0; i < 4; ++i)
            file[31 + 2 * size_t(nLine * 16 + 12 + i)] = " T01"[i];
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the tool opens the file.
    std::ofstream(dir.File("b.prg"), std::ios::binary).write(file.data(), std::streamsize(file.size()));
    const ToolRun check = RunTool("check " + dir.File("b.prg"));
    // A refused program is still a completed check, so the exit code is 0 and the verdict is in
    // the output.
    EXPECT_EQ(check.nExit, 0);
    EXPECT_NE(check.strOut.find("refused"), std::string::npos) << check.strOut;
    EXPECT_NE(check.strOut.find("T01"), std::string::npos) << check.strOut;
}

TEST(ProgramFileTool, BadFilesFailWithAOneLineMessage) {
    CScratchDir dir;
    // The 15 bytes are the 14-character header and the model byte, so the file is recognised but
    // ends where the password flag should follow.
    std::ofstream(dir.File("cut.prg"), std::ios::binary).write("RH5-LADDER V27\x80", 15);
    for (const std::string& strArgs :
         {"copy " + dir.File("cut.prg") + " " + dir.File("out.prg"), "check " + dir.File("missing.prg")}) {
        const ToolRun result = RunTool(strArgs);
        EXPECT_NE(result.nExit, 0) << strArgs;
        EXPECT_EQ(std::count(result.strOut.begin(), result.strOut.end(), '\n'), 1) << result.strOut;
    }
    // A copy whose source cannot be read must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.prg")));
}
