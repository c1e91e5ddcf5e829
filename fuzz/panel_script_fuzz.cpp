// Fuzz target: the simulated relay's front panel, played as the panel runner plays a script, on every
// program that passes the program check: the programs made in panel_script_head.h on any model, with
// any LCD language, character set, series and password, or a program file the input carries. The
// steps (panel_steps.h) press the keys, toggle the long press, run and stop the simulation, scan,
// move the clock on, switch inputs, show the LCD and click the picture, so every key and page of the
// panel is reached from the states the others leave. Crashes, sanitizer reports and hangs are the
// findings; besides them only a line the runner should always take and refuses is one.
// RH5_FUZZ_PRINT_SCRIPT=1 prints each input's program and lines to stderr, with what they print as
// remarks: a script for panel_run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fresh_program.h"
#include "fuzz_env.h"
#include "input_script.h"
#include "model/program_check.h"
#include "model/program_data.h"
#include "panel/panel_script.h"
#include "panel_script_head.h"
#include "panel_steps.h"
#include "program_bytes.h"

namespace {

bool g_bPrint = false;

// The program file that follows the head: its length (two bytes, low first), then as many bytes as
// the input still holds of it.
std::vector<uint8_t> TakeProgramBytes(CInputScript& script) {
    const size_t nLength = script.Take() | size_t(script.Take()) << 8;
    std::vector<uint8_t> bytes;
    while (bytes.size() < nLength && !script.AtEnd())
        bytes.push_back(script.Take());
    return bytes;
}

// Whether the reader and the check take the file. Most inputs' files are refused, so they are tried on
// a program that needs no heap before a machine is made.
bool FilePasses(const std::vector<uint8_t>& bytes) {
    CFreshProgram<0> program;
    ProgramIdentity identity;
    return LoadProgramBytes(bytes, *program, identity) && !FindProgramFault(*program, identity.m_nModelCode);
}

void LoadFile(const std::vector<uint8_t>& bytes, CPanelMachine& panel) {
    ProgramIdentity identity;
    FUZZ_REQUIRE(LoadProgramBytes(bytes, *panel.m_sim.m_pProgram, identity));
    panel.m_sim.m_nStationNo = identity.m_nStationNo;
    panel.m_sim.m_nModelCode = identity.m_nModelCode;
}

bool BuildChecked(const PanelScriptHead& head, CPanelMachine& panel) {
    ProgramData& program = *panel.m_sim.m_pProgram;
    BuildPanelProgram(program, head);
    panel.m_sim.m_nModelCode = head.nModelCode;
    return !FindProgramFault(program, head.nModelCode);
}

void PrintHead(const PanelScriptHead& head, size_t nFileBytes) {
    static constexpr const char* PROGRAM_NAMES[] = {"ladder", "screens", "blocks"};
    if (head.program == PanelProgram::FromInput)
        std::fprintf(stderr, "# a program file of %zu bytes\n", nFileBytes);
    else
        std::fprintf(stderr,
                     "# the %s program, model %02X, language %d, new set %d, Turkish %d, 200 lines %d, "
                     "password %04X\n",
                     PROGRAM_NAMES[int(head.program)], head.nModelCode, head.nLanguage, head.bNewSet,
                     head.bTurkish, head.bLimit200, head.nPassword);
}

// The line, then what it printed or why it was refused as remarks, so the text still plays as a script.
void PrintLine(const std::string& strLine, const std::string& strOutput, const std::string& strError) {
    std::fprintf(stderr, "%s\n", strLine.c_str());
    std::istringstream output(strOutput);
    for (std::string strRow; std::getline(output, strRow);)
        std::fprintf(stderr, "# %s\n", strRow.c_str());
    if (!strError.empty())
        std::fprintf(stderr, "# refused: %s\n", strError.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadFuzzStrings();
    const char* pszPrint = std::getenv("RH5_FUZZ_PRINT_SCRIPT");
    g_bPrint = pszPrint && *pszPrint == '1';
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    CInputScript script(std::span(pData, nSize));
    const PanelScriptHead head = ReadPanelScriptHead(script);
    const bool bFile = head.program == PanelProgram::FromInput;
    const std::vector<uint8_t> file = bFile ? TakeProgramBytes(script) : std::vector<uint8_t>();
    if (bFile && !FilePasses(file))
        return 0;
    auto pPanel = std::make_unique<CPanelMachine>();
    CPanelMachine& panel = *pPanel;
    if (bFile)
        LoadFile(file, panel);
    else if (!BuildChecked(head, panel))
        return 0;
    if (g_bPrint)
        PrintHead(head, file.size());

    panel.EnterPanelMode();
    bool bRunning = false;
    int nLines = 0;
    int nMs = 0;
    while (nLines < PANEL_LINES_LAST) {
        const std::optional<PanelStep> step = ReadPanelStep(script, bRunning);
        if (!step)
            break;
        if (step->nMs > 0 && nMs + step->nMs > PANEL_MS_TOTAL_LAST)
            continue;
        nMs += step->nMs;
        for (int i = 0; i < step->nTimes && nLines < PANEL_LINES_LAST; ++i, ++nLines) {
            std::string strOutput, strError;
            const bool bRan = panel.RunLine(step->strLine, strOutput, strError);
            if (g_bPrint)
                PrintLine(step->strLine, strOutput, strError);
            FUZZ_REQUIRE(bRan || step->bMayRefuse);
            if (bRan && (step->strLine == "run" || step->strLine == "stop"))
                bRunning = step->strLine == "run";
        }
    }
    return 0;
}
