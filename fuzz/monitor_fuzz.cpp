// Fuzz target: the monitor's poll cycle, the link blocks it drives, and its value and block polls, on
// good reply frames of the lengths the input gives (the seeds give each the length of its shape), over
// a program with a coil of every block kind whose records the input patches. A cycle that does not read every
// family changes no state, and a relay in STOP is reported to the main window.
//   byte 0      MONITOR_FLAG_* bits
//   byte 1      a count of record patches and the patches (see record_patch.h)
//   then        one answer per request: a length byte (the whole reply's; 0 silence) and the data
//               bytes (see reply_line.h); after the polls' answers two bytes name the kind and number
//               of one live value read, three the letter, number and state of one forced element
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fresh_program.h"
#include "fuzz_env.h"
#include "link/monitor_poll.h"
#include "link/monitor_values.h"
#include "model/element_kinds.h"
#include "model/program_data.h"
#include "monitor_script.h"
#include "record_patch.h"
#include "reply_line.h"
#include "sim/sim_engine.h"

namespace {

// The session's analog values and clocks, which the engine holds by reference.
struct PanelValues {
    float fAnalogIn[8] = {};
    float fAnalogOut[4] = {};
    int nFastPulses[2] = {};
    float fClock5 = 0;
    float fClock14 = 0;
};

bool SameStates(const ElemState& a, const ElemState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadFuzzStrings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize < 1)
        return 0;
    const MonitorScriptHead head = ReadMonitorScriptHead(pData[0]);
    CInputScript script(std::span(pData + 1, nSize - 1));
    CFreshProgram<0> programSlot;
    ProgramData& program = *programSlot;
    BuildMonitorProgram(program, head.nModelCode);
    PatchBlockRecords(program, script);

    CManualClock clock(1000);
    CReplyLine line(
        script,
        [](std::span<const uint8_t>, CInputScript& s) {
            return ScriptedReply{s.Take(), false};
        },
        clock);
    CReplyLinkHost link;
    link.bMonitoring = true;
    link.fFirmware = head.setup.fFirmware;
    const CReplyLinkScope scope(line, link);

    PanelValues values;
    CSimHooks hooks;
    ElemState elem;
    CSimEngine engine(
        program, elem,
        {values.fAnalogIn, values.fAnalogOut, values.nFastPulses, values.fClock5, values.fClock14}, hooks);
    const ElemState before = elem;
    const MonitorPollOutcome outcome = PollDeviceState(engine, head.setup);
    if (outcome != MonitorPollOutcome::Read)
        FUZZ_REQUIRE(SameStates(elem, before));
    else
        engine.MonitorLinkBlocks();  // the monitoring tick's link words from the states just read
    if (outcome == MonitorPollOutcome::Stopped)
        FUZZ_REQUIRE(link.nStopped > 0);

    MonitorValueTarget target{program, values.fAnalogIn, values.fAnalogOut};
    PollMonitorValues(target, head.bOld);
    const int nKind = script.Take();
    const int nNumber = script.Take();
    (void)ReadBlockValues(target, nKind, nNumber, 0);
    const char cForced = MONITOR_FORCE_LETTERS[script.Take() % MONITOR_FORCE_LETTERS.size()];
    const int nForced = script.Take();
    const uint8_t byState = script.Take();
    ForceMonitoredElement(program.m_runState, cForced, nForced, byState & 1);
    ClearMonitorState(program.m_runState, elem, values.fAnalogIn, values.fAnalogOut, byState & 2);
    return 0;
}
