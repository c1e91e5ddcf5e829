// Test utility: plays a script on the simulated relay's front panel, with no display.
//   panel_run PROGRAM SCRIPT
// The program is loaded and checked, the panel mode entered, then the script runs one step a line:
//   key ESC|OK|UP|DOWN|LEFT|RIGHT|SEL|DEL   a released panel key
//   set NAME VALUE, clock TIME               as sim_run: an input or analog value, the PC clock
//   scan                                     one scan of the running simulation
//   ms N                                     the clock moves on; the timers that fall due fire, the
//                                            simulation's too while it runs
//   run, stop                                the simulation starts or stops, and the LCD follows
//   click X Y                                a left click at (X, Y) of the panel as a 1024-pixel
//                                            screen lays it out: a key, a switch or a knob button
//   state                                    the element states, as sim_run prints them after a scan
//   show                                     the LCD's four rows as blink phase 1 shows them, the
//                                            marked cursor cell "_", then "cursor ROW COL" and
//                                            "menu LEVEL ITEM PAGE"
// Exits 1 with a one-line message when the program cannot be loaded, a line cannot be read, or a shown
// glyph has no picture in the catalogue.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../tool_args.h"
#include "model/program_check.h"
#include "model/program_file.h"
#include "panel/panel_script.h"
#include "platform/archive.h"
#include "platform/res_archive.h"

namespace {

int Fail(const std::string& strWhat) {
    std::fprintf(stderr, "panel_run: %s\n", strWhat.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || IsOptionLike(argv[1]) || IsOptionLike(argv[2])) {
        std::fprintf(stderr, "usage: panel_run PROGRAM SCRIPT\n");
        return 2;
    }
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    const std::string strDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
    if (!CResArchive::Get().Load(strDir + "/" + CResArchive::RES_ARCHIVE_NAME))
        return Fail("cannot load the resource library");

    CPanelMachine panel;
    ProgramIdentity identity;
    try {
        CArchive ar = CArchive::FromFile(argv[1]);
        ReadProgramFile(ar, *panel.m_sim.m_pProgram, identity);
    } catch (const CArchiveException& e) {
        return Fail(std::string(argv[1]) + ": " + e.what());
    }
    panel.m_sim.m_nStationNo = identity.m_nStationNo;
    if (const std::optional<ProgramFault> fault =
            FindProgramFault(*panel.m_sim.m_pProgram, identity.m_nModelCode))
        return Fail("refused: " + ProgramFaultMessage(*fault).utf8_string());

    std::ifstream script(argv[2]);
    if (!script)
        return Fail(std::string("cannot read ") + argv[2]);
    panel.EnterPanelMode();
    std::string strLine;
    int nLine = 0;
    while (std::getline(script, strLine)) {
        ++nLine;
        std::string strOutput, strError;
        const bool bRan = panel.RunLine(strLine, strOutput, strError);
        std::fputs(strOutput.c_str(), stdout);
        if (!bRan)
            return Fail(std::string(argv[2]) + ":" + std::to_string(nLine) + ": " + strError);
    }
    return 0;
}
