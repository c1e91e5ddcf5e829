// Simulation: a simulated relay with no window around it. It holds a program, the element states,
// the values the panels would give and a timer service that records which block clocks run; the
// command-line runner, the tests and the benchmarks drive it one scan and one tick at a time.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sim/sim_engine.h"
#include "sim/sim_event_rules.h"
#include "sim/sim_input_states.h"

class CSimMachine : public CSimHooks, public ISimRuleTimers {
public:
    CSimMachine();
    CSimMachine(const CSimMachine&) = delete;
    CSimMachine& operator=(const CSimMachine&) = delete;

    // The start's reference check and run-state clearing (markers too when the program's system
    // setting asks for it); the refused block, nothing started, or nothing.
    std::optional<SimRefFault> Start();
    // The stop's clearing; every block clock ends.
    void Stop();
    // One scan, and the ticks of the block timers. A block clock only advances while its timer runs.
    // The scan first fires the rules already due, as the window's timers would have before it, and
    // afterwards checks the rules against the outputs at its start.
    void Scan();
    // Fires the pending rules whose due time the millisecond counter has reached, earliest first.
    void FireDueRules();
    void TickTimers();
    void TickClock(SimClock clock);
    bool ClockRunning(SimClock clock) const { return m_bClockRunning[int(clock)]; }

    // One line of the states of I, X, Z, Q, Y, M, N, T, C, R and G, one digit per element in number
    // order: "I=000000000000 X=... G=...".
    std::string StateLine() const { return StateLineOf(m_elemState); }
    static std::string StateLineOf(const ElemState& state);

    // The hooks: the block clocks' timers, the clocks and the link table.
    void StartClockTimer(SimClock clock) override { m_bClockRunning[int(clock)] = true; }
    void StopClockTimer(SimClock clock) override { m_bClockRunning[int(clock)] = false; }
    SimClockTime PcClock() override { return m_pcClock; }
    bool DeviceOnline() override { return m_bOnline; }
    SimClockTime DeviceClock() override { return m_deviceClock; }
    int StationNo() override { return m_nStationNo; }
    CSimInputStates* LinkTable() override { return &m_linkTable; }
    void OnLinkInputsReceived() override { ++m_nLinkInputNotices; }

    // The rule timers: a due time on the millisecond counter per pending rule index. Stopping the
    // simulation leaves them pending.
    void SetRuleTimer(int nIndex, int nDelayMs) override { m_ruleDue[nIndex] = NowMs() + nDelayMs; }
    void KillRuleTimer(int nIndex) override { m_ruleDue.erase(nIndex); }
    const std::map<int, int64_t>& PendingRules() const { return m_ruleDue; }

    std::unique_ptr<ProgramData> m_pProgram = std::make_unique<ProgramData>();
    ElemState m_elemState{};
    float m_fAnalogIn[8] = {};
    float m_fAnalogOut[4] = {};
    int m_nFastPulses[2] = {1, 1};
    float m_fSimClock5 = 0.0f;
    float m_fSimClock14 = 0.0f;
    CSimInputStates m_linkTable;
    SimClockTime m_pcClock{};
    SimClockTime m_deviceClock{};
    bool m_bOnline = false;
    int m_nStationNo = 1;
    int m_nModelCode = 8;  // the program's model code, which decides the inputs a rule may write
    int m_nLinkInputNotices = 0;
    int32_t m_outputsBefore[ELEM_OUTPUT_RUN] = {};  // Q and Y as the last scan found them
    CSimEngine m_engine;

private:
    bool m_bClockRunning[2] = {};
    std::map<int, int64_t> m_ruleDue;
};

// A clock time written "2026-03-02T08:00:00"; nothing when the text is not one. The weekday follows
// from the date.
std::optional<SimClockTime> ParseClockTime(const std::string& strText);

class CManualClock;

// Runs a script of one step a line on a simulated relay:
//   set NAME VALUE   an element's state (I01, X0C, Z01, M3F, ...) or an analog input's volts (A01 4.5)
//   analog ANN V     analog input A01..A08 typed into its panel: 0.00..9.99 V, cut to hundredths with
//                    I09..I0C following A01..A04 by the hysteresis, the count stored beside it
//   at ATNN V        AT01..AT04 typed into the AT panel: -100.0..600.0, and its run value in tenths
//   scan             one scan; its state line (CSimMachine::StateLine) is appended to the output
//   tick [ID]        a tick of the block timers (2, the default) or of a block clock (5, 14)
//   clock TIME       the PC clock, "2026-03-02T08:00:00"
//   ms N             moves the millisecond counter on by N and fires the input-event rules now due,
//   0..SCRIPT_MS_STEP_LAST (needs a hand-driven
//                    clock); refused when the counter would pass SCRIPT_MS_TOTAL_LAST
//   pulses N1 N2     the pulses per scan of the fast inputs
// Blank lines and lines starting with '#' do nothing. False, with the reason, for a line it cannot read:
// an unknown step, a word that is not the number the step needs, or words after the step's own.
// One step moves the counter on by a day at most, and a step that would carry the counter past what
// its 64 bits hold is refused, so no script can make it wrap.
constexpr long long SCRIPT_MS_STEP_LAST = 24LL * 60 * 60 * 1000;
constexpr long long SCRIPT_MS_TOTAL_LAST = std::numeric_limits<int64_t>::max();
class CSimScript {
public:
    explicit CSimScript(CSimMachine& machine, CManualClock* pMsClock = nullptr)
        : m_machine(machine), m_pMsClock(pMsClock) {}
    bool RunLine(const std::string& strLine, std::string& strOutput, std::string& strError);

private:
    CSimMachine& m_machine;
    CManualClock* m_pMsClock;
};

// The state of the element named (I01, q03, T1F, ...): its family's entry, or null for a name of no
// element of I, X, Z, Q, Y, M, N, T, C, R, G, H, P or L.
int32_t* FindElement(ElemState& state, const std::string& strName);
