// Device link: one poll cycle of a monitored relay and what the running relay's states do to the run
// state: the family reads ("CR"), the power flow of the shown diagram with the relay's own rules, the
// clearing when monitoring ends, and the force frame that switches one element. The reads run on
// the monitor's worker into a private result; the result is applied where the painter runs, so
// nothing the painter reads is written from another thread. Window-free.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/run_state.h"
#include "sim/sim_engine.h"

struct ProgramImage;

// Model code bits that add reads to a cycle.
constexpr int MONITOR_MODEL_PWM = 0x04;
constexpr int MONITOR_MODEL_LINK = 0x20;

// What a cycle depends on besides the relay, taken when the cycle starts.
struct MonitorPollSetup {
    float fFirmware = 3.0f;      // the version from the mode reply: above 2.5 the new reads
    double dFirmwareText = 3.0;  // the firmware text as a number: above 1.65 the Z inputs are read
    int nModelCode = 0;          // the program's capability bits
};

enum class MonitorPollOutcome {
    Failed,   // an exchange failed: nothing changes (the exchange told the user or gave the link up)
    Stopped,  // the relay is in STOP: the main window was told, nothing changes
    Read,     // every family was read
};

// The replies of one cycle, one buffer per family as ReplyBuffer numbers them; bRead says which
// families this cycle filled (the others keep their last reply when applied).
struct MonitorPollReplies {
    uint8_t reply[RUN_REPLY_BUFFERS][RUN_REPLY_BYTES]{};
    bool bRead[RUN_REPLY_BUFFERS]{};
    int nPwmStep = -1;  // old firmware with P blocks: P01's selected step, -1 when not read
};

// The exchanges of one cycle: "MR" (a relay in STOP is reported through the link host's
// PostDeviceStopped), then every family of the relay's model in the relay's order. The first
// exchange that fails ends the cycle. Touches nothing but out and the line.
MonitorPollOutcome ReadDeviceState(const MonitorPollSetup& setup, MonitorPollReplies& out);

// A read cycle into the run state: the cell states from the states before, the monitor's power flow,
// the replies copied into the element states (H previous first), and the cell states again.
void ApplyDeviceState(CSimEngine& engine, const MonitorPollSetup& setup, const MonitorPollReplies& replies);

// Both on the calling thread; the states change only when the cycle read everything.
MonitorPollOutcome PollDeviceState(CSimEngine& engine, const MonitorPollSetup& setup);

// The flow description the monitor uses: the edge contacts of each line and its links down, taken
// from the link byte after each contact (3: a link leaves downwards, 5: a junction).
void BuildMonitorFlowLines(const ProgramImage& program, FlowLine (&lines)[RUN_LINES]);

// The run state when monitoring is switched off (bEndOnly false) or only ended (bEndOnly true): the
// element states (N kept by the end), the analog values and the block run records, with the P, AR
// and DR records cleared as each needs; AT, AQ and the shift record stay, and so do registers
// 201..240.
void ClearMonitorState(RunState& run, ElemState& elem, float (&fAnalogIn)[8], float (&fAnalogOut)[4],
                       bool bEndOnly);

// The force frame "CW": the first three characters of strName (letter and two upper-case hex digits)
// and '1' or '0'; the result is not looked at.
void ForceElement(const std::string& strName, bool bOn);

// A forced change of one element while monitoring: writes its new state nState into the family's
// last reply (byte 7 + number - 1) and sends the force frame named "%c%02X". The caller holds the
// display lock around the flip, the display of the new state and this.
void ForceMonitoredElement(RunState& run, char cLetter, int nNumber, int nState);

// The reply buffer of a family letter (I, X, Z, M, N and the others a cycle reads).
ReplyBuffer ReplyBufferOf(char cLetter);
