// Test utility: runs a program file on the simulation engine, with no display.
//   sim_run PROGRAM SCRIPT
// The program is loaded and checked as the simulation start checks it, then the script runs one step a
// line (see CSimScript): after every "scan" one line with the states of I, X, Z, Q, Y, M, N, T, C, R
// and G is printed. The millisecond counter is driven by the script alone. Exits non-zero with a
// one-line message when the program cannot be loaded or started, or a script line cannot be read.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../tool_args.h"
#include "model/program_check.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "platform/mono_clock.h"
#include "platform/res_archive.h"
#include "sim/sim_machine.h"

namespace {

int Fail(const std::string& strWhat) {
    std::fprintf(stderr, "sim_run: %s\n", strWhat.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || IsOptionLike(argv[1]) || IsOptionLike(argv[2])) {
        std::fprintf(stderr, "usage: sim_run PROGRAM SCRIPT\n");
        return 2;
    }
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    const std::string strDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
    if (!CResArchive::Get().Load(strDir + "/" + CResArchive::RES_ARCHIVE_NAME))
        return Fail("cannot load the resource library");

    CManualClock msClock;
    CSimMachine sim;
    ProgramIdentity identity;
    try {
        CArchive ar = CArchive::FromFile(argv[1]);
        ReadProgramFile(ar, *sim.m_pProgram, identity);
    } catch (const CArchiveException& e) {
        return Fail(std::string(argv[1]) + ": " + e.what());
    }
    sim.m_nStationNo = identity.m_nStationNo;
    sim.m_nModelCode = identity.m_nModelCode;
    if (const std::optional<ProgramFault> fault = FindProgramFault(*sim.m_pProgram, identity.m_nModelCode))
        return Fail("refused: " + ProgramFaultMessage(*fault).utf8_string());
    if (const std::optional<SimRefFault> fault = sim.Start())
        return Fail("refused: the references of " + fault->strName + " " + std::to_string(fault->nNumber) +
                    " nest too deep");

    std::ifstream script(argv[2]);
    if (!script)
        return Fail(std::string("cannot read ") + argv[2]);
    CSimScript runner(sim, &msClock);
    std::string strLine;
    int nLine = 0;
    while (std::getline(script, strLine)) {
        ++nLine;
        std::string strOutput, strError;
        const bool bRan = runner.RunLine(strLine, strOutput, strError);
        std::fputs(strOutput.c_str(), stdout);
        if (!bRan)
            return Fail(std::string(argv[2]) + ":" + std::to_string(nLine) + ": " + strError);
    }
    return 0;
}
