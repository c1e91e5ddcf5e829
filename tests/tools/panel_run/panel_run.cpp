// Test utility: plays a script on the simulated relay's front panel, with no display.
//   panel_run [--port PATH [--station N]] PROGRAM SCRIPT
// With --port the runner first connects to the relay there as the editor's connect does (at the
// program's station, or N), so the panel's reads go to that relay and its clock is the one shown.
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
//   show                                     the window's paint of both blink phases on the panel
//                                            (what it refreshes stays), then the LCD's four rows
//                                            as blink phase 1 shows them, the marked cursor cell
//                                            "_", "cursor ROW COL" and "menu LEVEL ITEM PAGE"
//   record NAME                              the record's bytes (A01, DRF0: the table, two hex
//                                            digits), two hex digits each, a counter's extra byte
//                                            after " + "
//   settings                                 "station=07 sys=... dev=... lang=1 ext=0 password=1234"
//   modified                                 "modified 0" or "modified 1"
//   line N                                   "line N:", program line N's 16 bytes, " |", its
//                                            16 link bytes, two hex digits each
//   save OUT                                 the program file as the editor's Save writes it
// After each line every message the window would show follows as "message ID TEXT" and every question
// of the program write or read as "question ID TEXT", each answered yes.
// Exits 1 with a one-line message when the program cannot be loaded, a line cannot be read, or a shown
// glyph has no picture in the catalogue.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../probe_hosts.h"
#include "../tool_args.h"
#include "link/serial_port.h"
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

constexpr const char* USAGE = "usage: panel_run [--port PATH [--station N]] PROGRAM SCRIPT\n";
constexpr int STATION_LAST = 99;

// The link's host, which gives the relay's clock write the summer-time rule the panel keeps.
class CPanelLink : public CProbeLink {
public:
    explicit CPanelLink(CPanelMachine& panel) : m_panel(panel) {}
    SummerTimeSettings SummerTime() const override { return m_panel.m_summerTime; }
    void SetSummerTime(int nMode, const int (&rule)[5]) override { m_panel.SetSummerTime(nMode, rule); }

private:
    CPanelMachine& m_panel;
};

// The connect of the editor on the port: true once the relay answers; the panel then counts as online.
bool ConnectRelay(const std::string& strPort, int nStation, CProbeLink& link, CPanelMachine& panel) {
    link.m_nStation = nStation;
    g_nStationNo = nStation;
    CCommProtocol::SetLinkHost(&link);
    CCommProtocol::SetLinkUser(&link);
    if (g_serialPort.OpenLocked(strPort) != SERIAL_OPEN_OK) {
        std::fprintf(stderr, "panel_run: %s\n", g_serialPort.LastErrorText().c_str());
        return false;
    }
    CProbeConnect connect(link);
    if (RunConnect(ConnectChoice{}, connect) != ConnectResult::Connected)
        return false;
    g_nStationNo = link.m_nStation;
    panel.m_sim.m_nStationNo = link.m_nStation;
    panel.m_strFirmware = connect.FirmwareText();
    panel.m_bOnline = true;
    panel.m_sim.m_bOnline = true;
    CCommProtocol::ReadClock(false);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string strPort;
    int nStation = -1;
    int i = 1;
    for (; i + 1 < argc && IsOptionLike(argv[i]); i += 2) {
        const std::string strOption = argv[i];
        if (strOption == "--port" && !IsOptionLike(argv[i + 1])) {
            strPort = argv[i + 1];
        } else if (strOption == "--station") {
            const std::optional<long long> n = WholeArgument(argv[i + 1], 0, STATION_LAST);
            if (!n) {
                std::fputs(USAGE, stderr);
                return 2;
            }
            nStation = int(*n);
        } else {
            std::fputs(USAGE, stderr);
            return 2;
        }
    }
    if (argc - i != 2 || IsOptionLike(argv[i]) || IsOptionLike(argv[i + 1]) ||
        (nStation >= 0 && strPort.empty())) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const char* pszProgram = argv[i];
    const char* pszScript = argv[i + 1];
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    const std::string strDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
    if (!CResArchive::Get().Load(strDir + "/" + CResArchive::RES_ARCHIVE_NAME))
        return Fail("cannot load the resource library");

    CPanelMachine panel;
    ProgramIdentity identity;
    try {
        CArchive ar = CArchive::FromFile(pszProgram);
        ReadProgramFile(ar, *panel.m_sim.m_pProgram, identity);
    } catch (const CArchiveException& e) {
        return Fail(std::string(pszProgram) + ": " + e.what());
    }
    panel.m_sim.m_nStationNo = identity.m_nStationNo;
    panel.m_nModelCode = identity.m_nModelCode;
    if (const std::optional<ProgramFault> fault =
            FindProgramFault(*panel.m_sim.m_pProgram, identity.m_nModelCode))
        return Fail("refused: " + ProgramFaultMessage(*fault).utf8_string());

    std::ifstream script(pszScript);
    if (!script)
        return Fail(std::string("cannot read ") + pszScript);
    CPanelLink link(panel);
    link.m_pProgram = panel.m_sim.m_pProgram.get();
    link.m_nModelCode = identity.m_nModelCode;
    // The link's host lives here; the port and the hosts are given back before the runner ends.
    struct LinkRelease {
        ~LinkRelease() {
            g_serialPort.CloseLocked();
            CCommProtocol::SetLinkHost(nullptr);
            CCommProtocol::SetLinkUser(nullptr);
        }
    } release;
    if (!strPort.empty() &&
        !ConnectRelay(strPort, nStation >= 0 ? nStation : identity.m_nStationNo, link, panel))
        return Fail("no relay answers on " + strPort);
    panel.EnterPanelMode();
    std::string strLine;
    int nLine = 0;
    while (std::getline(script, strLine)) {
        ++nLine;
        std::string strOutput, strError;
        const bool bRan = panel.RunLine(strLine, strOutput, strError);
        std::fputs(strOutput.c_str(), stdout);
        if (!bRan)
            return Fail(std::string(pszScript) + ":" + std::to_string(nLine) + ": " + strError);
    }
    return 0;
}
