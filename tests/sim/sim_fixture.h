// Simulation tests: a simulated relay with a small text form for its program lines and a driver
// that runs a script of steps and checks element states on the way.
//
// A line is written as three contacts and a coil: "I01 i02 --- : Q01". A contact is a letter with two
// hex digits (lower case inverted), "---" a plain wire, "..." a blank cell, "D" or "d" an edge contact.
// A coil is a letter with two hex digits; '+', '-' or '~' before it make a set, reset or toggle coil;
// two-letter blocks are written with both letters ("DR05"); nothing after ':' leaves the coil blank.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include "model/program_file.h"
#include "model/shared_codes.h"
#include "platform/archive.h"
#include "sim/sim_machine.h"
#include "support/tool_run.h"

inline void WriteLine(ProgramData& program, int nLine, const std::string& strText) {
    ProgramLine& line = program.m_program.Line(nLine);
    std::istringstream in(strText);
    std::string strToken;
    int k = 0;
    while (in >> strToken && strToken != ":") {
        ASSERT_LT(k, 3) << strText;
        ProgramLine::Contact& cell = line.m_contacts[k++];
        if (strToken == "---") {
            cell = {'-', {'-', '-'}, LINK_WIRE};
        } else if (strToken == "...") {
            cell = {' ', {' ', ' '}, LINK_NONE};
        } else if (strToken == "D" || strToken == "d") {
            cell = {uint8_t(strToken[0]), {'0', '0'}, LINK_WIRE};
        } else {
            ASSERT_EQ(strToken.size(), 3u) << strToken;
            cell = {uint8_t(strToken[0]), {uint8_t(strToken[1]), uint8_t(strToken[2])}, LINK_WIRE};
        }
    }
    std::string strCoil;
    if (!(in >> strCoil)) {
        line.m_byCoilPrefix = line.m_byCoilLetter = line.m_szCoilNumber[0] = line.m_szCoilNumber[1] = ' ';
        return;
    }
    uint8_t byPrefix = uint8_t(CoilMode::Normal);
    if (strCoil[0] == '+' || strCoil[0] == '-' || strCoil[0] == '~') {
        byPrefix = uint8_t(strCoil[0] == '+'   ? CoilMode::Set
                           : strCoil[0] == '-' ? CoilMode::Reset
                                               : CoilMode::Toggle);
        strCoil.erase(0, 1);
    } else if (strCoil.size() == 4) {
        byPrefix = uint8_t(strCoil[0]);
        strCoil.erase(0, 1);
    }
    ASSERT_EQ(strCoil.size(), 3u) << strText;
    line.m_byCoilPrefix = byPrefix;
    line.m_byCoilLetter = uint8_t(strCoil[0]);
    line.m_szCoilNumber[0] = uint8_t(strCoil[1]);
    line.m_szCoilNumber[1] = uint8_t(strCoil[2]);
}

// A vertical link that joins the right end of contact k of line nLine with the same point of the
// line below, with all three of its marks.
inline void WriteLink(ProgramData& program, int nLine, int k) {
    program.m_lines[LadderLinkIndex(nLine, k)] = LINK_DOWN;
    program.m_lines[LadderLinkIndex(nLine + 1, k)] = LINK_UP_END;
    program.m_links[LadderVLinkIndex(nLine + 1, k)] = LINK_MARKER;
}

class CSimTest : public ::testing::Test {
protected:
    CSimMachine m_sim;
    ProgramData& Program() { return *m_sim.m_pProgram; }
    CSimEngine& Engine() { return m_sim.m_engine; }
    RunState& Run() { return m_sim.m_pProgram->m_runState; }

    void Line(int nLine, const std::string& strText) { WriteLine(Program(), nLine, strText); }
    void Link(int nLine, int k) { WriteLink(Program(), nLine, k); }
    // Record n of a block table, to write its parameter bytes.
    uint8_t* Rec(BlockTable table, int n) { return Program().m_blockTables.Record(table, n); }

    void Start() { ASSERT_FALSE(m_sim.Start().has_value()); }
    int& State(const std::string& strName) {
        int32_t* p = FindElement(m_sim.m_elemState, strName);
        EXPECT_NE(p, nullptr) << strName;
        static int32_t nDummy;
        return p ? *p : nDummy;
    }

    // Runs the steps of a script separated by ';'. Beside the runner's steps it knows
    // "expect NAME V" (the element's state) and "N x STEP" (a step repeated N times).
    void Script(const std::string& strScript) {
        CSimScript script(m_sim);
        std::istringstream in(strScript);
        std::string strStep;
        int nStep = 0;
        while (std::getline(in, strStep, ';')) {
            ++nStep;
            std::istringstream words(strStep);
            std::string strFirst;
            if (!(words >> strFirst))
                continue;
            if (strFirst == "expect") {
                std::string strName;
                int nValue = 0;
                words >> strName >> nValue;
                EXPECT_EQ(State(strName), nValue)
                    << "step " << nStep << " (" << strStep << ") of: " << strScript;
                continue;
            }
            int nTimes = 1;
            std::string strRest = strStep;
            if (std::isdigit(static_cast<unsigned char>(strFirst[0]))) {
                std::string strX;
                nTimes = std::stoi(strFirst);
                words >> strX;
                std::getline(words, strRest);
            }
            for (int i = 0; i < nTimes; ++i) {
                std::string strOutput, strError;
                ASSERT_TRUE(script.RunLine(strRest, strOutput, strError)) << strError;
            }
        }
    }
};

// ---- the runner's tools ------------------------------------------------------------------------

inline std::string RunTool(const std::string& strCommand, int& nStatus) {
    std::string strOutput;
    FILE* pPipe = popen((strCommand + " 2>&1").c_str(), "r");
    if (!pPipe)
        return strOutput;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pPipe))
        strOutput += buffer.data();
    nStatus = pclose(pPipe);
    return strOutput;
}

// A new program file made by the program-file tool at strPath, changed by edit and saved again.
inline void MakeProgramFile(const std::string& strMaker, const std::string& strPath,
                            const std::function<void(ProgramData&)>& edit) {
    int nStatus = -1;
    RunTool(strMaker + " new " + strPath, nStatus);
    ASSERT_EQ(nStatus, 0);
    CArchive in = CArchive::FromFile(strPath);
    ProgramData program;
    ProgramIdentity identity;
    ReadProgramFile(in, program, identity);
    edit(program);
    CArchive out = CArchive::ForStoring();
    WriteProgramFile(out, program, identity);
    out.SaveToFile(strPath);
}
