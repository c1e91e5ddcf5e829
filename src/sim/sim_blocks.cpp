// Simulation: the evaluation of one block coil: timers, counters, analog comparators, real-time
// switches, PWM outputs, link blocks, the arithmetic, PID, multiplexer, ramp, register and move
// blocks and the shift block. Each reads its parameter record and its run record (whose
// coil the scan has just set) and returns the block's new element state.
#include <algorithm>

#include "model/shared_codes.h"
#include "model/shift_page_model.h"
#include "sim/sim_engine.h"
#include "sim/sim_input_states.h"
#include "sim/sim_math.h"

namespace {

// Keeps a stored count in 0..COUNT_CAP: a step down from 0 gives -1 and is stored as 0, and a
// preset or count above the cap is cut to 999999.
int HoldCount(int nCount) {
    return std::clamp(nCount, 0, COUNT_CAP);
}

// A timer's elapsed time and preset in its time base's units, as the pages show them.
struct TimerUnits {
    int nValue;
    int nPreset;
};

// Gives elapsed time and preset as whole numbers in one unit, so the modes can compare them
// directly. In bases 1 and 2 the extra 0.1 makes up for floats that land just under a whole
// number: a preset of 0.29 times 100 comes out near 28.99999 and would be cut to 28 instead of 29.
TimerUnits TimerUnitsOf(const TimerRun& run, int nBase) {
    const double fScaled = CSimEngine::ScaleElapsed(run.m_fElapsed, nBase);
    if (nBase == 1 || nBase == 2) {
        const double fFactor = nBase == 1 ? 100.0 : 10.0;
        return {TruncClamp(fScaled * fFactor + 0.1), TruncClamp(double(run.m_fPresetTime) * fFactor + 0.1)};
    }
    return {TruncClamp(fScaled), TruncClamp(double(run.m_fPresetTime))};
}

// A completed on delay shows its preset, and its elapsed time is set to the preset exactly.
void CompleteTimer(TimerRun& run, int nBase) {
    run.m_nValue = run.m_nPreset;
    // Elapsed time counts ten to one unit of the preset, or 600 in base 4: a preset of 2.5 gives
    // 25, and a preset of 3 in base 4 gives 1800. Any time run past the preset is dropped here.
    run.m_fElapsed = run.m_fPresetTime * (nBase == 4 ? 600.0f : 10.0f);
}

// The fast input of a fast or frequency counter: I01 or I02 by the low nibble of the mode byte. Any
// other number names no fast input.
bool FastInputNumber(const uint8_t* pRecord, int& k) {
    // k is written even when the result is false, so a caller has to test it again before it uses
    // k - 1 as an index.
    k = pRecord[1] & 0x0F;
    return k == 1 || k == 2;
}

}  // namespace

// cLetter is the last letter of the block's name; only R and S also need cPrefix to tell their
// blocks apart. nIndex counts from 0, while the records are asked for by nIndex + 1. An unknown
// letter reads as off.
int CSimEngine::SimulateBlock(char cPrefix, char cLetter, int nIndex) {
    switch (cLetter) {
        case 'T':
            return SimulateTimer(nIndex);
        case 'C':
            return SimulateCounter(nIndex);
        case 'G':
            return SimulateCompare(nIndex);
        case 'P':
            return SimulatePwm(nIndex);
        case 'L':
            return SimulateLink(nIndex);
        case 'R':
            if (cPrefix == 'D')
                return SimulateDataReg(nIndex);
            if (cPrefix == 'A')
                return SimulateRampBlock(nIndex);
            return SimulateRtc(nIndex);
        case 'S':
            return cPrefix == 'A' ? SimulateArith(false, nIndex) : SimulateShift(nIndex);
        case 'D':
            return SimulateArith(true, nIndex);
        case 'I':
            return SimulatePid(nIndex);
        case 'X':
            return SimulateMux(nIndex);
        case 'U':
            return SimulateMove(nIndex);
        default:
            return 0;
    }
}

// ---- timers ---------------------------------------------------------------------------------------

// What a timer's mode reads and changes in one scan: the coil's level and edges, the reset input, the
// elapsed time and the preset in the time base's units, and the element state, which the mode returns.
struct SimTimerStep {
    // A reference into the run state, so what a mode writes here outlives the scan; the other
    // members are copies for this scan.
    TimerRun& run;
    bool bOn;
    bool bRise;
    bool bFall;
    bool bReset;
    int nBase;
    // A mode that changes this copy has to store it in run.m_nValue as well, or the shown value
    // stays behind.
    int nValue;
    int p;
    // Starts as the element state of the scan before, which is what lets a mode hold or toggle its
    // output.
    int nResult;

    // Clears the stored time, the working copy and the shown value together, so a comparison later
    // in the same scan already sees 0. The running flag is left alone: the flashers go on running
    // through a restart, and other modes must clear it themselves.
    void Restart() {
        run.m_fElapsed = 0.0f;
        nValue = 0;
        run.m_nValue = 0;
    }
};

namespace {

int OnDelay(SimTimerStep& s) {
    TimerRun& run = s.run;
    run.m_nValue = s.nValue;
    if (!s.bOn) {
        s.Restart();
        return 0;
    }
    // The output stays off while the preset lies ahead. A preset of 0 skips this branch, so the
    // output comes on in the first scan with the coil on.
    if (s.p > s.nValue) {
        run.m_bRunning = 1;
        return 0;
    }
    run.m_bRunning = 0;
    CompleteTimer(run, s.nBase);
    return 1;
}

int AccumulatingOnDelay(SimTimerStep& s) {
    TimerRun& run = s.run;
    s.nValue = std::min(s.nValue, s.p);
    run.m_nValue = s.nValue;
    if (s.bReset) {
        s.Restart();
        run.m_bRunning = 0;
        return 0;
    }
    // The coil only gates the running flag. Nothing here clears the elapsed time when the coil
    // drops, so 3 units on and later 4 units on count as 7 against the preset.
    run.m_bRunning = s.bOn;
    if (s.nValue < s.p)
        return 0;
    // With the time full and the coil off the last state is held, so a completed timer stays on
    // until its reset input comes.
    if (!s.bOn)
        return s.nResult;
    run.m_bRunning = 0;
    CompleteTimer(run, s.nBase);
    return 1;
}

// The output is on with the coil and for the preset time after it falls. The edges are handled
// first and the reset after them, so a reset in the same scan overrides whatever an edge has just
// set.
int OffDelay(SimTimerStep& s) {
    TimerRun& run = s.run;
    if (s.bFall && !s.bReset) {
        run.m_bRunning = 1;
        s.nResult = 1;
    }
    if (s.bRise && !s.bReset)
        run.m_bRunning = 0;
    if (s.bOn) {
        s.nResult = 1;
        if (s.bRise)
            s.Restart();
    }
    if (s.bReset) {
        s.Restart();
        run.m_bRunning = 0;
        // Clearing both coil fields wipes the memory of the coil having been on, so a coil that
        // drops as the reset ends is not taken for a fall that starts the delay.
        run.m_nCoil = 0;
        run.m_nCoilPrev = 0;
        s.nResult = 0;
    }
    run.m_nValue = s.nValue;
    if (s.nValue < s.p)
        return run.m_bRunning ? 1 : s.nResult;
    // Reached with the time at the preset. A coil that is on keeps the output, so only the off
    // delay itself can run out; with a preset of 0 the output drops in the very scan in which the
    // coil falls.
    if (s.bOn || s.bReset)
        return s.nResult;
    run.m_bRunning = 0;
    s.Restart();
    return 0;
}

// One pulse after the coil falls.
int PulseAfterFall(SimTimerStep& s) {
    TimerRun& run = s.run;
    if (s.bFall && !s.bReset)
        run.m_bRunning = 1;
    if (s.bRise && !s.bReset)
        run.m_bRunning = 0;
    // The coil coming back on, or a reset, cuts a running pulse short; the next fall then starts a
    // full one.
    if (s.bOn || s.bReset) {
        s.Restart();
        run.m_bRunning = 0;
        return 0;
    }
    run.m_nValue = s.nValue;
    if (s.nValue < s.p)
        return run.m_bRunning;
    // The running flag is itself the output during the pulse. A preset of 0 ends the pulse in the
    // scan that started it, so the output never comes on.
    if (run.m_bRunning) {
        run.m_bRunning = 0;
        s.Restart();
        return 0;
    }
    return s.nResult;
}

// The coil's rise turns the output on, then it toggles each time the preset is reached: a preset
// of 5 gives 5 units on and 5 off, until the coil falls.
int FlasherWhileOn(SimTimerStep& s) {
    TimerRun& run = s.run;
    run.m_nValue = s.nValue;
    if (s.bRise) {
        run.m_bRunning = 1;
        s.nResult = 1;
    }
    if (s.bFall) {
        run.m_bRunning = 0;
        s.Restart();
        s.nResult = 0;
    }
    // The running test matters for a preset of 0: without it the output would toggle straight
    // after the fall had turned it off.
    if (s.nValue >= s.p && run.m_bRunning) {
        s.Restart();
        s.nResult = s.nResult ? 0 : 1;
    }
    return s.nResult;
}

int FlasherUntilReset(SimTimerStep& s) {
    TimerRun& run = s.run;
    // The start goes by the coil's level and the running flag, not by an edge. A coil that drops
    // later does not stop the flasher, and one still on when the reset ends starts it again.
    if (s.bOn && !run.m_bRunning) {
        run.m_bRunning = 1;
        s.nResult = 1;
    }
    // Must follow the start above: with coil and reset both on, the start is undone in the same
    // scan and the output stays off.
    if (s.bReset) {
        run.m_bRunning = 0;
        s.Restart();
        s.nResult = 0;
    }
    run.m_nValue = s.nValue;
    if (s.nValue >= s.p && !s.bReset && run.m_bRunning) {
        s.Restart();
        s.nResult = s.nResult ? 0 : 1;
    }
    return s.nResult;
}

// Modes 1..6 by their number; mode 7 pairs two timers and is the engine's own.
using TimerMode = int (*)(SimTimerStep&);
// Entry 0 is never called: SimulateTimer returns for mode 0 before it gets here and sends mode 7
// to SimulateTimerPair, so the index stays in 1..6.
constexpr TimerMode TIMER_MODES[] = {nullptr,        OnDelay,        AccumulatingOnDelay, OffDelay,
                                     PulseAfterFall, FlasherWhileOn, FlasherUntilReset};
constexpr int TIMER_MODE_PAIR = 7;

// The modes whose reset input clears the timer.
constexpr bool TimerModeHasReset(int nMode) {
    // Modes 1 and 5 end with their coil and take no reset. For them SimulateTimer does not even
    // read the input, so the record's reset bytes have no effect.
    return nMode == 2 || nMode == 3 || nMode == 4 || nMode == 6;
}

}  // namespace

int CSimEngine::SimulateTimer(int i) {
    const uint8_t* r = RecordOf(BlockTable::T, i + 1);
    if (!r || i < 0 || i >= RUN_BLOCKS)
        return 0;
    TimerRun& run = m_run.m_timerRun[i];
    const bool bOn = run.m_nCoil != 0;
    const bool bRise = bOn && !run.m_nCoilPrev;
    const bool bFall = !bOn && run.m_nCoilPrev;
    const int nMode = r[1] >> 4;
    const int nBase = r[1] & 0x0F;
    // Mode 0 has no timing: the element just follows the coil, and the operands are not resolved.
    if (nMode == 0)
        return bOn ? 1 : 0;
    // Numbers above 7 have no entry in the mode table; the element keeps its state.
    if (nMode > TIMER_MODE_PAIR)
        return m_elem.m_t[i];

    ResolveOperandsOf<ekTimer>(i);
    const TimerUnits units = TimerUnitsOf(run, nBase);
    SimTimerStep step{
        run,   bOn,          bRise,         bFall,        TimerModeHasReset(nMode) && TimerInput(r, 4),
        nBase, units.nValue, units.nPreset, m_elem.m_t[i]};
    return nMode == TIMER_MODE_PAIR ? SimulateTimerPair(i, step) : TIMER_MODES[nMode](step);
}

// Timer i times the on part and timer i + 1 the off part: presets of 3 and 2 give 3 units on, 2
// off, over and over while the coil is on. The partner's running flag tells which part is under
// way.
int CSimEngine::SimulateTimerPair(int i, SimTimerStep& s) {
    TimerRun& run = s.run;
    const uint8_t* rNext = RecordOf(BlockTable::T, i + 2);
    // The last timer, or one whose neighbour has no record, has no partner to time the off part,
    // so its output stays off.
    if (!rNext || i + 1 >= RUN_BLOCKS) {
        run.m_bRunning = 0;
        return 0;
    }
    TimerRun& next = m_run.m_timerRun[i + 1];
    s.nValue = std::min(s.nValue, s.p);
    run.m_nValue = s.nValue;
    ResolveOperandsOf<ekTimer>(i + 1);
    // The partner's time base comes from its own record, so the two parts may be timed in
    // different units.
    const TimerUnits nextUnits = TimerUnitsOf(next, rNext[1] & 0x0F);
    next.m_nValue = std::min(nextUnits.nValue, nextUnits.nPreset);
    auto restartBoth = [&s, &next] {
        s.Restart();
        next.m_fElapsed = 0.0f;
        next.m_nValue = 0;
    };
    if (!s.bOn) {
        run.m_bRunning = 0;
        next.m_bRunning = 0;
        restartBoth();
        return 0;
    }
    if (!next.m_bRunning) {
        if (s.nValue < s.p) {
            run.m_bRunning = 1;
            return 1;
        }
        // Hands over to the partner. This timer's elapsed time is left standing, so it goes on
        // showing its full preset through the off part until restartBoth clears both.
        run.m_bRunning = 0;
        run.m_nValue = run.m_nPreset;
        next.m_bRunning = 1;
        return 0;
    }
    if (nextUnits.nValue < nextUnits.nPreset) {
        run.m_bRunning = 0;
        return 0;
    }
    // The off part is over: both times go back to 0 and the output comes on in this same scan.
    run.m_bRunning = 1;
    next.m_bRunning = 0;
    restartBoth();
    return 1;
}

// ---- counters -------------------------------------------------------------------------------------

namespace {

// What a pulse counter's mode (1..6) reads in one scan: the rising coil, the direction and reset
// inputs, the count before the scan and the preset; it sets the new count and returns the state.
struct CounterStep {
    bool bEdge;
    bool bDown;
    bool bReset;
    // The outputs of modes 1..6 are judged by this count from before the scan. With a preset of 5,
    // the edge that makes the count 5 is stored, and the output comes on in the next scan.
    int nOld;
    int nPreset;
    int nResult;
    int nCount;
};

// Modes 1 and 3: counting stops once the output is on.
int CountUntilReached(CounterStep& s) {
    // nResult is still the last scan's state. If the direction turns round at the preset the
    // output goes off, but an edge in that same scan is not yet counted.
    if (s.bEdge && s.nResult == 0)
        s.nCount += s.bDown ? -1 : 1;
    // Pins the count to the end it has reached, the preset going up and 0 going down.
    if (s.nOld >= s.nPreset && !s.bDown) {
        s.nCount = s.nPreset;
        return 1;
    }
    if (s.nOld <= 0 && s.bDown) {
        s.nCount = 0;
        return 1;
    }
    return 0;
}

// Modes 2 and 4: counting up goes on past the preset.
int CountOnPastPreset(CounterStep& s) {
    // Only counting down stops while the output is on. With a preset of 5 the count may stand at
    // 8; the first scan counting down turns the output off, and later edges then bring the count
    // back.
    if (s.bEdge && !s.bDown)
        s.nCount += 1;
    else if (s.bEdge && s.bDown && s.nResult == 0)
        s.nCount -= 1;
    if (s.nOld >= s.nPreset && !s.bDown)
        return 1;
    if (s.nOld <= 0 && s.bDown) {
        s.nCount = 0;
        return 1;
    }
    return 0;
}

// Modes 5 and 6: every edge counts, and the reset input holds the output off.
int CountEveryEdge(CounterStep& s) {
    if (s.bEdge)
        s.nCount += s.bDown ? -1 : 1;
    // The direction plays no part in the output: it is on wherever the count stood at or above the
    // preset, and reaching 0 on the way down does not turn it on.
    return s.nOld >= s.nPreset && !s.bReset ? 1 : 0;
}

using CounterMode = int (*)(CounterStep&);
constexpr CounterMode COUNTER_MODES[] = {nullptr,           CountUntilReached, CountOnPastPreset,
                                         CountUntilReached, CountOnPastPreset, CountEveryEdge,
                                         CountEveryEdge};
constexpr int COUNTER_MODE_FAST = 7;
constexpr int COUNTER_MODE_RATE = 8;

}  // namespace

int CSimEngine::SimulateCounter(int i) {
    const uint8_t* r = RecordOf(BlockTable::C, i + 1);
    if (!r || i < 0 || i >= RUN_BLOCKS)
        return 0;
    CounterRun& run = m_run.m_counterRun[i];
    const bool bOn = run.m_nCoil != 0;
    const int nMode = r[1] >> 4;
    const int nResult = m_elem.m_c[i];
    if (nMode == 0)
        return bOn ? 1 : 0;
    if (nMode > COUNTER_MODE_RATE)
        return nResult;

    ResolveOperandsOf<ekCounter>(i);
    // The two fast modes take their pulses from I01 or I02 and use the coil as an enable, so they
    // branch off before the coil's edge is worked out.
    if (nMode == COUNTER_MODE_FAST)
        return SimulateFastCounter(r, run, nResult);
    if (nMode == COUNTER_MODE_RATE)
        return SimulateRateCounter(r, run, nResult);

    // Modes 1..6: an edge is the coil coming on; the direction input counts down.
    CounterStep step{bOn && !run.m_nCoilPrev,
                     TimerInput(r, 4) != 0,
                     TimerInput(r, 6) != 0,
                     run.m_nCount,
                     run.m_nPreset,
                     nResult,
                     run.m_nCount};
    int nState = COUNTER_MODES[nMode](step);
    // Runs after the mode function, so a reset overrides both its count and its state. In modes
    // 1..4 a down counter is reloaded with its preset, ready to count to 0; in every other case
    // the count starts from 0.
    if (step.bReset) {
        step.nCount = nMode <= 4 && step.bDown ? step.nPreset : 0;
        nState = 0;
    }
    run.m_nCount = HoldCount(step.nCount);
    return nState;
}

int CSimEngine::SimulateFastCounter(const uint8_t* r, CounterRun& run, int nResult) {
    const bool bOn = run.m_nCoil != 0;
    const int nPreset = run.m_nPreset;
    int k = 0;
    const bool bFast = FastInputNumber(r, k) && m_elem.m_i[k - 1] != 0;
    // One rise of the input may stand for several pulses, so the number is added as a whole; k is
    // tested again because FastInputNumber sets it even when it names no fast input.
    const int nPulses = k == 1 || k == 2 ? m_values.nFastPulses[k - 1] : 0;
    const bool bReset = TimerInput(r, 6) != 0;
    // In this mode the coil's previous-state field holds the fast input's previous state.
    if (bOn && bFast && !run.m_nCoilPrev && !bReset)
        run.m_nCount = HoldCount(int(std::min<long long>(COUNT_CAP, (long long)run.m_nCount + nPulses)));
    // Compared after the pulses are added, so the output comes on in the same scan. With a preset
    // of 100, a count of 95 and 10 pulses give 105, stored as 100. With the coil off the output
    // keeps its state until a reset.
    if (run.m_nCount >= nPreset) {
        if (bReset) {
            nResult = 0;
            run.m_nCount = 0;
        } else if (bOn) {
            nResult = 1;
            run.m_nCount = nPreset;
        }
    } else if (bReset) {
        nResult = 0;
        run.m_nCount = 0;
    }
    // Written last, because the rise test above needs the state from the scan before; an input
    // that stays on adds its pulses once.
    run.m_nCoilPrev = bFast ? 1 : 0;
    return nResult;
}

int CSimEngine::SimulateRateCounter(const uint8_t* r, CounterRun& run, int nResult) {
    const bool bOn = run.m_nCoil != 0;
    int k = 0;
    const bool bFast = FastInputNumber(r, k) && m_elem.m_i[k - 1] != 0;
    const int nPulses = k == 1 || k == 2 ? m_values.nFastPulses[k - 1] : 0;
    const bool bFastRise = bFast && !run.m_nFastPrev;
    // Kept up to date with the coil off as well, so an input already on when the coil comes on
    // does not count as a rise.
    run.m_nFastPrev = bFast ? 1 : 0;
    if (!bOn) {
        if (run.m_nCoilPrev)
            m_hooks.StopClockTimer(SimClock::Counter);
        m_values.fSimClock5 = 0.0f;
        run.m_nCount = 0;
        run.m_nWindowClock = 0;
        return 0;
    }
    if (!run.m_nCoilPrev)
        m_hooks.StartClockTimer(SimClock::Counter);
    if (bFastRise)
        run.m_nCount = int(std::min<long long>(COUNT_CAP, (long long)run.m_nCount + nPulses));
    // The preset is the length of the measuring window in hundredths of the clock's unit: 50 means
    // 0.5. The count is judged only when the window is full; between windows the output keeps its
    // state.
    if (double(m_values.fSimClock5) >= double(run.m_nPreset) * 0.01) {
        const int a = run.m_nOnThreshold;
        const int b = run.m_nOffThreshold;
        // With the on threshold above the off threshold there is a band that changes nothing: on
        // 20 and off 10 switch on at 22, hold at 15 and switch off at 8. Otherwise only the off
        // threshold counts, and the output is on above it.
        if (a <= b)
            nResult = run.m_nCount > b ? 1 : 0;
        else if (run.m_nCount >= a)
            nResult = 1;
        else if (run.m_nCount <= b)
            nResult = 0;
        // Clock and count restart together, so the next window counts only its own pulses.
        m_values.fSimClock5 = 0.0f;
        run.m_nCount = 0;
    }
    run.m_nWindowClock = TruncClamp(double(m_values.fSimClock5) * 100.0 + 0.1);
    return nResult;
}

// ---- analog comparators ---------------------------------------------------------------------------

int CSimEngine::SimulateCompare(int i) {
    const uint8_t* r = RecordOf(BlockTable::G, i + 1);
    if (!r || i < 0 || i >= RUN_BLOCKS)
        return 0;
    ResolveOperandsOf<ekAnalogCompare>(i);
    const CompareRun& run = m_run.m_compareRun[i];
    if (!run.m_nCoil)
        return 0;
    // Worked out wide: a value and the tolerance may together pass the int range.
    const long long v1 = run.m_nValue1, v2 = run.m_nValue2, c = run.m_nCompare;
    switch (r[1] >> 4) {
        case 0:
            return 1;
        case 1:
            // The tolerance band includes both ends: a second value of 100 and a tolerance of 5
            // accept 95..105. A negative tolerance leaves an empty band and reads off.
            return v2 - c <= v1 && v1 <= v2 + c;
        case 2:
            return v1 <= v2;
        case 3:
            return v1 >= v2;
        case 4:
            // From here on the first value is compared with m_nCompare alone; the second value
            // plays no part.
            return v1 <= c;
        case 5:
            return v1 >= c;
        case 6:
            return v1 == c;
        case 7:
            return v1 != c;
        default:
            return 0;
    }
}

// ---- real-time switches ---------------------------------------------------------------------------

SimClockTime CSimEngine::ClockNow() {
    // Within a scan the first reading is reused, so all real-time switches judge the same moment
    // even if a minute turns meanwhile. A scan must begin with m_bClockRead clear to get a fresh
    // time.
    if (m_bInScan && m_bClockRead)
        return m_clock;
    m_clock = m_hooks.DeviceOnline() ? m_hooks.DeviceClock() : m_hooks.PcClock();
    m_bClockRead = true;
    return m_clock;
}

int CSimEngine::SimulateRtc(int i) {
    const uint8_t* r = RecordOf(BlockTable::R, i + 1);
    if (!r || i < 0 || i >= RUN_BLOCKS || !m_run.m_rtcCoil[i])
        return 0;
    const int nMode = r[1] >> 4;
    if (nMode == 0)
        return 1;
    if (nMode > 4)
        return 0;
    const SimClockTime t = ClockNow();
    const int wd = t.nWeekday;
    // Times of day are compared as minutes since midnight: 08:30 is 510.
    const int now = t.nHour * 60 + t.nMinute;
    const int on = BcdToInt(r[4]) * 60 + BcdToInt(r[5]);
    const int off = BcdToInt(r[6]) * 60 + BcdToInt(r[7]);
    switch (nMode) {
        case 1: {  // the same window on the days from .. to
            const int from = r[2];
            const int to = BcdToInt(r[3]);
            if (on < off) {
                // A from day after the to day wraps round the week's end: 5 to 1 covers days 5, 6,
                // 0 and 1. Equal days mean every day.
                const bool bDay = from < to    ? from <= wd && wd <= to
                                  : from == to ? true
                                               : wd >= from || wd <= to;
                return bDay && on <= now && now < off;
            }
            if (on == off)
                return 0;
            // The window runs over midnight: its end falls on the day after.
            if (from >= to)
                return now >= on || now < off;
            // The first day has only the evening part. For days 1 to 3 from 22:00 to 06:00, day 1
            // is on from 22:00, days 2 and 3 before 06:00 and again from 22:00, and day 4 until
            // 06:00.
            if (wd == from)
                return now >= on;
            if (from < wd && wd <= to)
                return now >= on || now < off;
            // The modulo lets a window that starts on day 6 end on the morning of day 0.
            return wd == (to + 1) % 7 && now < off;
        }
        case 2: {  // one period over the week
            const int onDay = r[2];
            const int offDay = BcdToInt(r[3]);
            // Day and time become one number of minutes into the week, so the two ends compare
            // directly: day 2 at 10:15 is 2880 + 615 = 3495.
            const int e = wd * 1440 + now;
            const int f = onDay * 1440 + on;
            const int g = offDay * 1440 + off;
            if (onDay < offDay)
                return f <= e && e < g;
            // The period runs over the end of the week, so it is the later part of this week
            // together with the earlier part of the next.
            if (onDay > offDay)
                return e >= f || e < g;
            if (off >= on)
                return wd == onDay && on <= now && now < off;
            // Same day with the off time before the on time: the switch is on all week except for
            // that gap. On at 18:00 and off at 06:00 on day 3 leaves it off only that day from
            // 06:00 to 18:00.
            return !(wd == onDay && off <= now && now < on);
        }
        case 3: {  // a period of dates
            const int onDate = BcdToInt(r[2]) * 10000 + BcdToInt(r[4]) * 100 + BcdToInt(r[5]);
            const int offDate = BcdToInt(r[3]) * 10000 + BcdToInt(r[6]) * 100 + BcdToInt(r[7]);
            // Year, month and day are packed so that larger means later: year 5, month 3, day 15
            // gives 50315. The record holds only two digits of the year, so nYear has to come in
            // that form too.
            const int today = t.nYear * 10000 + t.nMonth * 100 + t.nDay;
            if (onDate < offDate)
                return onDate <= today && today < offDate;
            if (onDate == offDate)
                return 0;
            // An on date after the off date turns the period inside out: on at all times except
            // from the off date up to the day before the on date.
            return !(offDate <= today && today < onDate);
        }
        default:  // one moment each week
            // The second has to match as well, so the output is on only for the scans that fall
            // within that one second.
            return wd == BcdToInt(r[3]) && t.nHour == BcdToInt(r[4]) && t.nMinute == BcdToInt(r[5]) &&
                   t.nSecond == BcdToInt(r[7]);
    }
}

// ---- PWM ------------------------------------------------------------------------------------------

int CSimEngine::SimulatePwm(int i) {
    const uint8_t* r = RecordOf(BlockTable::P, i + 1);
    if (!r || i < 0 || i >= RUN_PWM_BLOCKS || (r[1] >> 4) != 1)
        return 0;
    ResolveOperandsOf<ekPwm>(i);
    PwmRun& run = m_run.m_pwmRun[i];
    const int nStep = PwmStep(r);
    // A new step starts its period from the beginning instead of taking over the time already run
    // in the old one.
    if (nStep != run.m_nStep)
        m_values.fSimClock14 = 0.0f;
    // Storing 0 while the coil is off makes any nonzero step look new when the coil returns, which
    // restarts the clock above.
    run.m_nStep = run.m_nCoil ? nStep : 0;
    if (!run.m_nCoil) {
        if (run.m_nCoilPrev)
            m_hooks.StopClockTimer(SimClock::Pwm);
        return 0;
    }
    if (!run.m_nCoilPrev)
        m_hooks.StartClockTimer(SimClock::Pwm);
    const int t = TruncClamp(double(m_values.fSimClock14) * 1000.0 + 0.1);
    const int a = run.m_nPeriod;
    const int b = run.m_nOnTime;
    // An on time as long as the period or longer leaves no off part, so the output stays on and
    // only the clock wraps.
    if (a <= b) {
        if (t >= a)
            m_values.fSimClock14 = 0.0f;
        return 1;
    }
    if (t < b)
        return 1;
    // The scan that restarts the clock still returns off. With a period of 100 and an on time of
    // 30, the output is on for 0..29 and off from 30 until the restart; the next scan begins the
    // new on part.
    if (t > a)
        m_values.fSimClock14 = 0.0f;
    return 0;
}

// ---- link blocks ----------------------------------------------------------------------------------

int CSimEngine::SimulateLink(int i) {
    if (i < 0 || i >= RUN_LINK_BLOCKS || !m_run.m_linkCoil[i])
        return 0;
    return MoveLinkWords(i) ? 1 : 0;
}

// Does the same moves as SimulateLink, but goes by the power in the program lines' cells instead
// of m_linkCoil, and sets no element state.
void CSimEngine::MonitorLinkBlocks() {
    const ProgramImage& program = m_program.m_program;
    for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
        const ProgramLine& line = program.Line(nLine);
        if (line.m_byCoilLetter != 'L' || m_run.m_cellPower[nLine][3].m_nCurrent != 1)
            continue;
        const int nNumber = HexNumberValue(char(line.m_szCoilNumber[0]), char(line.m_szCoilNumber[1]));
        if (nNumber >= 1 && nNumber <= RUN_LINK_BLOCKS)
            MoveLinkWords(nNumber - 1);
    }
}

// True means only that the block has a record, even if no word was moved, so a link element with a
// record follows its coil. Mode 1 writes elements into the link table, mode 2 reads them from it.
bool CSimEngine::MoveLinkWords(int i) {
    const uint8_t* r = RecordOf(BlockTable::L, i + 1);
    if (!r)
        return false;
    const int nWords = r[1] >> 4;
    const int nMode = r[1] & 0x0F;
    // The first element is a 1-based binary number; elements past the family's end are not moved.
    const int nFirst = int(r[3]) - 1;
    // A BCD number counted from 1. Only mode 2 uses it; mode 1 takes its place in the table from
    // the station number.
    const int nFirstWord = BcdToInt(r[4]) - 1;
    int32_t* pFamily = nullptr;
    int nCount = 0;
    switch (r[2]) {
        case 'I':
            pFamily = m_elem.m_i, nCount = 12;
            break;
        case 'X':
            pFamily = m_elem.m_x, nCount = 12;
            break;
        case 'Q':
            pFamily = m_elem.m_q, nCount = 8;
            break;
        case 'Y':
            pFamily = m_elem.m_y, nCount = 12;
            break;
        case 'M':
            pFamily = m_elem.m_m, nCount = 63;
            break;
        default:
            break;
    }
    CSimInputStates* pTable = m_hooks.LinkTable();
    if (pTable && pFamily && (nMode == 1 || nMode == 2)) {
        // Each station has a slot of eight words. Adding 8 before the second modulo keeps a
        // negative number in range: station 9 gives word 8, and station -1 gives word 56.
        const int nSlot = 8 * (((m_hooks.StationNo() % 8) + 8) % 8);
        for (int j = 0; j < nWords; ++j) {
            const int nElem = nFirst + j;
            // Skips just this element instead of ending the loop, so a start below the family
            // still moves the elements that lie inside it.
            if (nElem < 0 || nElem >= nCount)
                continue;
            const int nWord = nMode == 1 ? nSlot + j : nFirstWord + j;
            if (nWord < 0 || nWord >= CSimInputStates::SIM_INPUT_COUNT)
                continue;
            if (nMode == 1)
                pTable->m_nValue[nWord] = pFamily[nElem];
            else
                pFamily[nElem] = pTable->m_nValue[nWord];
        }
    }
    // The hooks run after the loop, when the whole block has been moved. They are called even if
    // there is no table or no word fitted.
    if (nMode == 2)
        m_hooks.OnLinkInputsReceived();
    if (nMode == 1 || nMode == 2)
        m_hooks.OnLinkWordsChanged();
    return true;
}

// ---- arithmetic, PID, multiplexer, ramp, registers, move and shift blocks --------------------------

namespace {

constexpr int WORD_LOW = -32768;
constexpr int WORD_HIGH = 32767;

// Holds at the end of the signed 16-bit range instead of wrapping: 40000 becomes 32767.
int HoldWord(long long nValue) {
    return int(std::clamp<long long>(nValue, WORD_LOW, WORD_HIGH));
}
int HoldWord(double fValue) {
    return std::clamp(TruncClamp(fValue), WORD_LOW, WORD_HIGH);
}

// The record bytes of a block's marker output.
constexpr int AS_MD_MARKER = 10;
constexpr int PI_MARKER = 20;
constexpr int AR_MARKER = 27;
// The record bytes of the inputs, each a contact letter and its number.
constexpr int MX_SELECT1 = 14;
constexpr int MX_SELECT2 = 16;
constexpr int AR_SELECT = 23;
constexpr int AR_STOP = 25;

// An AR operand read as the level before gain and offset would pass the float range only for a gain
// of a hundredth or so; the ramp's steps work in doubles and store floats.
constexpr int RAMP_HOLD_MS = 100;

}  // namespace

// Byte 0 picks the family, 1 for M and 2 for N, and byte 1 the number 1..63. Anything else means
// the block has no marker, so callers must test for null before writing.
int32_t* CSimEngine::MarkerAt(const uint8_t* p) const {
    const int n = p[1];
    if (n < 1 || n > 63)
        return nullptr;
    return p[0] == 1 ? &m_elem.m_m[n - 1] : p[0] == 2 ? &m_elem.m_n[n - 1] : nullptr;
}

// Like ClockNow, one reading serves the whole scan, so the PID and ramp blocks measure by the same
// time. m_bMsRead has to be clear when a scan begins.
int64_t CSimEngine::ScanMs() {
    if (m_bInScan && m_bMsRead)
        return m_nScanMs;
    m_nScanMs = m_hooks.NowMs();
    m_bMsRead = true;
    return m_nScanMs;
}

int CSimEngine::SimulateArith(bool bMul, int i) {
    const uint8_t* r = RecordOf(bMul ? BlockTable::MD : BlockTable::AS, i + 1);
    if (!r || i < 0 || i >= RUN_BLOCKS)
        return 0;
    if (bMul)
        ResolveOperandsOf<ekMD>(i);
    else
        ResolveOperandsOf<ekAS>(i);
    ArithRun& run = (bMul ? m_run.m_mulDivRun : m_run.m_addSubRun)[i];
    int32_t* pMarker = MarkerAt(r + AS_MD_MARKER);
    // With the coil off the marker is cleared, but the last result stays readable.
    if (!run.m_nCoil) {
        if (pMarker)
            *pMarker = 0;
        return 0;
    }
    run.m_nResultPrev = run.m_nResult;
    // Worked out in 64 bits: three word operands, or references that reach the int range, never wrap.
    const long long a = run.m_nOperand1, b = run.m_nOperand2, c = run.m_nOperand3;
    // The product is formed before the division, so 7 * 5 / 2 gives 17. Division by 0 gives 0 and
    // leaves the marker as it was.
    const long long r64 = bMul ? (c == 0 ? 0 : a * b / c) : a + b - c;
    // Tested on the wide result, before HoldWord hides the overflow. Nothing here clears the
    // marker while the coil stays on, so a passing overflow remains marked until the coil goes
    // off.
    if ((r64 > WORD_HIGH || r64 < WORD_LOW) && pMarker)
        *pMarker = 1;
    run.m_nResult = HoldWord(r64);
    return 0;
}

int CSimEngine::SimulatePid(int i) {
    const uint8_t* r = RecordOf(BlockTable::PI, i + 1);
    if (!r || i < 0 || i >= RUN_SMALL_BLOCKS)
        return 0;
    ResolveOperandsOf<ekPI>(i);
    PidRun& run = m_run.m_pidRun[i];
    if (int32_t* pMarker = MarkerAt(r + PI_MARKER))
        *pMarker = 0;
    // Ts is a divisor below, so 0 must not get past here. The output keeps its last value in all
    // three cases.
    if (!run.m_nCoil || run.m_nTs == 0 || run.m_nKp == 0)
        return 0;
    const int64_t nNow = ScanMs();
    // The parameters are stored as whole numbers: a stored Kp of 150 works as 1.5, and a stored Td
    // of 25 as 2.5.
    const double kp = run.m_nKp * 0.01, ts = run.m_nTs * 0.01, ti = run.m_nTi * 0.1, td = run.m_nTd * 0.1;
    const int e = HoldWord((long long)run.m_nSv - run.m_nPv);
    if (!run.m_nCoilPrev) {
        run.m_nErrPrev = e;
        // Both earlier process values start at the present one, so the first derivative sees no
        // jump from an old run.
        run.m_nPvPrev1 = run.m_nPvPrev2 = run.m_nPv;
        run.m_fAccum = float(run.m_nTi != 0 ? kp * (e + e * ts / ti) : kp * e);
        run.m_nLastSampleMs = nNow;
        return 0;
    }
    if (nNow - run.m_nLastSampleMs < run.m_nTs)
        return 0;
    // The derivative, integral and step are whole words; only the accumulator keeps its fraction.
    const int d = HoldWord((2.0 * run.m_nPvPrev1 - run.m_nPvPrev2 - run.m_nPv) * td / ts);
    // A Ti of 0 turns the integral part off, which also avoids dividing by it.
    const int in = run.m_nTi != 0 ? HoldWord(e * ts / ti) : 0;
    // Only the change of the output is worked out: an error going from 8 to 10, with an integral
    // of 2, no derivative and a gain of 1.5, adds (2 + 0 + 2) * 1.5 = 6.
    const int delta = HoldWord((double(e) - run.m_nErrPrev + d + in) * kp);
    // Clamping the sum itself, not just the output, keeps it from piling up beyond the word range,
    // so it leaves the limit as soon as the steps change sign.
    run.m_fAccum = std::clamp(run.m_fAccum + float(delta), float(WORD_LOW), float(WORD_HIGH));
    run.m_nOutput = TruncClamp(run.m_fAccum);
    run.m_nErrPrev = e;
    // The older value has to be moved on before the newer one is overwritten, or both would end up
    // the same.
    run.m_nPvPrev2 = run.m_nPvPrev1;
    run.m_nPvPrev1 = run.m_nPv;
    run.m_nLastSampleMs = nNow;
    return 0;
}

int CSimEngine::SimulateMux(int i) {
    const uint8_t* r = RecordOf(BlockTable::MX, i + 1);
    if (!r || i < 0 || i >= RUN_SMALL_BLOCKS)
        return 0;
    ResolveOperandsOf<ekMX>(i);
    MuxRun& run = m_run.m_muxRun[i];
    // The two inputs form a binary number with the first as the higher digit: first on and second
    // off picks m_nValue[2].
    const int nPick = (TimerInput(r, MX_SELECT1) ? 2 : 0) + (TimerInput(r, MX_SELECT2) ? 1 : 0);
    run.m_nOutput = run.m_nCoil ? run.m_nValue[nPick] : 0;
    return 0;
}

int CSimEngine::SimulateRampBlock(int i) {
    ResolveOperandsOf<ekAR>(i);
    SimulateRamp(i);
    return 0;
}

// The ramp goes through phases: a hold at the start/stop level, ramping to the chosen level,
// ramping down after a stop, a second hold, then rest. m_bHold and m_bStopping carry the phase
// from scan to scan, and m_nLastTimeMs tells when the last step or hold began.
void CSimEngine::SimulateRamp(int i) {
    uint8_t* r = RecordOf(BlockTable::AR, i + 1);
    if (!r || i < 0 || i >= RUN_SMALL_BLOCKS)
        return;
    RampRun& run = m_run.m_rampRun[i];
    run.m_nSelectPrev = run.m_nSelect;
    run.m_nSelect = TimerInput(r, AR_SELECT);
    // The old input has to be saved before the new one is read, since a stop begins only on its
    // rise.
    run.m_nStopPrev = run.m_nStop;
    run.m_nStop = TimerInput(r, AR_STOP);
    run.m_nMarker = 0;
    const double gain = run.m_fGain;
    // m_fCurrent holds the level with offset and gain taken out and keeps its fraction for the
    // next step; the output is its whole part.
    auto setCurrent = [&run](double fCurrent) {
        run.m_fCurrent = float(fCurrent);
        run.m_nOutput = TruncClamp(fCurrent);
    };
    if (!run.m_nCoil) {
        run.m_bStopping = 0;
        run.m_bHold = 0;
        run.m_nOutput = 0;
        run.m_fCurrent = 0.0f;
    } else if (gain == 0.0) {
        // Every branch below divides by the gain, so a gain of 0 only sets the marker and leaves
        // level and output standing.
        run.m_nMarker = 1;
    } else if (!run.m_nCoilPrev) {
        setCurrent(run.m_nStartStopLevel / gain);
        run.m_bHold = 1;
        run.m_nLastTimeMs = ScanMs();
    } else if (run.m_nStop && !run.m_nStopPrev) {
        // A stop also breaks off a starting hold. The time restarts here, so the first step down
        // covers only the time since the stop.
        run.m_bStopping = 1;
        run.m_bHold = 0;
        run.m_nLastTimeMs = ScanMs();
    } else {
        const int64_t nNow = ScanMs();
        const double dt = double(nNow - run.m_nLastTimeMs);
        // The rate is per second and dt in milliseconds: a rate of 500 over 20 ms is a step of 10.
        const double step = dt * run.m_nRate * 0.001;
        // Puts gain and offset back so that the level compares with the operands: a gain of 2, an
        // offset of 10 and a current value of 45 give 100.
        const double level = run.m_fCurrent * gain + run.m_nOffset;
        // A stop ends at the start/stop level with a hold, then rests at the offset (m_bStopping 2).
        auto endStop = [&] {
            setCurrent(run.m_nStartStopLevel / gain);
            run.m_bHold = 1;
        };
        if (run.m_bHold) {
            // m_nLastTimeMs stays put during a hold, so dt is the time since the hold began. The
            // level is set again each scan and so follows a changed operand.
            if (dt < RAMP_HOLD_MS) {
                setCurrent(run.m_nStartStopLevel / gain);
            } else {
                run.m_bHold = 0;
                // Restarted so that the first ramp step does not take in the time spent holding.
                run.m_nLastTimeMs = nNow;
                if (run.m_bStopping) {
                    setCurrent(run.m_nOffset / gain);
                    run.m_bStopping = 2;
                }
            }
        } else if (run.m_bStopping == 1) {
            // A stop that starts at or below the offset has nothing to ramp down: it ends at once, so
            // it never sticks; one that reaches the offset exactly ends there too.
            const double target = double(run.m_nStartStopLevel) + run.m_nOffset;
            const double n = level - step;
            // With a start/stop level of 100 and an offset of 50 the target is 150: from 160, a
            // step of 5 goes on to 155, while a step of 20 would pass it and ends the stop.
            if (level > run.m_nOffset && n > target)
                setCurrent((n - run.m_nOffset) / gain);
            else
                endStop();
            // When the stop has just ended, this is also the start of its hold.
            run.m_nLastTimeMs = nNow;
        } else if (run.m_bStopping == 0) {
            const double target = std::min(run.m_nSelect ? run.m_nLevel2 : run.m_nLevel1, run.m_nMaxLevel);
            // Moves towards the target from either side without passing it: at 95 with a step of
            // 10 and a target of 100, the new level is 100.
            const double n = level < target ? std::min(level + step, target) : std::max(level - step, target);
            setCurrent((n - run.m_nOffset) / gain);
            run.m_nLastTimeMs = nNow;
        }
    }
    // Written on every scan, so the marker also goes off again once the coil drops or the gain is
    // no longer 0.
    if (int32_t* pMarker = MarkerAt(r + AR_MARKER))
        *pMarker = run.m_nMarker;
}

int CSimEngine::SimulateDataReg(int i) {
    const uint8_t* r = RecordOf(BlockTable::DR, i + 1);
    if (!r || i < 0 || i >= RUN_DATA_REGS)
        return 0;
    ResolveOperandsOf<ekDR>(i);
    DataRegRun& run = m_run.m_dataRegRun[i];
    // The register follows its source while the coil is on and keeps the last value afterwards.
    if (run.m_nCoil)
        run.m_nValue = RegisterSourceValue(i);
    return 0;
}

int CSimEngine::SimulateMove(int i) {
    if (i < 0 || i >= RUN_SMALL_BLOCKS)
        return 0;
    // Resolved whether or not the coil is on; the element then simply follows the coil.
    ResolveOperandsOf<ekMU>(i);
    return m_run.m_moveRun[i].m_nCoil ? 1 : 0;
}

int CSimEngine::SimulateShift(int i) {
    const uint8_t* r = RecordOf(BlockTable::SHIFT, i + 1);
    if (!r)
        return 0;
    // There is one run state for the shift block, so i only selects the record.
    ShiftRun& run = m_run.m_shiftRun;
    if (!run.m_nCoil) {
        run.m_nPosition = 1;
        return 0;
    }
    // Saved before the input is read again, so that a held input moves the position once. With a
    // length of 4, successive pulses give 2, 3, 4 and then 1 again.
    run.m_nPulsePrev = run.m_nPulse;
    run.m_nPulse = TimerInput(r, SHIFT_INPUT);
    // A position at or past the length (a record changed since) starts over at the first output.
    if (run.m_nPulse && !run.m_nPulsePrev)
        run.m_nPosition = run.m_nPosition >= r[SHIFT_COUNT] ? 1 : run.m_nPosition + 1;
    // The element is on as long as the coil is; m_nPosition tells which output is due.
    return 1;
}
