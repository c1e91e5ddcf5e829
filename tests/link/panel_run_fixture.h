// Link tests: the runner's end-to-end scripts, each in a scratch folder of its own with the program
// files it writes, reads back and hands to the command-line tools.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/model_test_env.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "support/tool_run.h"

class PanelRunFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTestStrings());  // the program header is the edition's
        std::string strTemplate = ::testing::TempDir() + "/panel_run_XXXXXX";
        ASSERT_NE(::mkdtemp(strTemplate.data()), nullptr);
        m_dir = strTemplate;
    }
    void TearDown() override {
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }
    std::string Path(const std::string& strName) const { return (m_dir / strName).string(); }

    // The program as the editor saves it, of model nModel at station nStation, under strName.
    std::string SaveProgram(const std::string& strName, ProgramData& program, int nModel,
                            int nStation) const {
        ProgramIdentity identity;
        identity.m_nStationNo = nStation;
        identity.m_nModelCode = nModel;
        CArchive ar = CArchive::ForStoring();
        WriteProgramFile(ar, program, identity);
        ar.SaveToFile(Path(strName));
        return Path(strName);
    }
    static std::unique_ptr<ProgramData> ReadProgram(const std::string& strPath) {
        auto pProgram = std::make_unique<ProgramData>();
        ProgramIdentity identity;
        CArchive ar = CArchive::FromFile(strPath);
        ReadProgramFile(ar, *pProgram, identity);
        return pProgram;
    }
    // A tool run with strArgs and then the path of a script file holding the lines.
    ToolRun RunScript(const std::string& strTool, const std::string& strArgs,
                      const std::vector<std::string>& script) const {
        std::ofstream out(m_dir / "script.txt");
        for (const std::string& strLine : script)
            out << strLine << '\n';
        out.close();
        return RunCommand(strTool + " " + strArgs + " " + Path("script.txt"));
    }

    std::filesystem::path m_dir;
};

// The LCD rows of every `show` the runner printed, without their frame.
inline std::vector<std::string> ShownLcdRows(const std::string& strOut) {
    std::vector<std::string> rows;
    std::istringstream in(strOut);
    for (std::string strLine; std::getline(in, strLine);)
        if (strLine.size() > 2 && strLine.front() == '|' && strLine.back() == '|')
            rows.push_back(strLine.substr(1, strLine.size() - 2));
    return rows;
}
