// Simulation: the input-event rules' check after each scan, their firing and the rule list's edits.
#include "sim/sim_event_rules.h"

#include <algorithm>

namespace {

// How a rule may write one pair of I07..I0C on a model.
enum class PairWrite { None, Write, Doubled, WriteIfLargeAnalog };

// Rows by the model code's LCD-panel (0x02) and no-analog (0x08) bits, columns I07/I08, I09/I0A,
// I0B/I0C.
constexpr PairWrite PAIR_WRITES[4][3] = {
    {PairWrite::None, PairWrite::Doubled, PairWrite::None},             // 0x00
    {PairWrite::None, PairWrite::WriteIfLargeAnalog, PairWrite::None},  // 0x02
    {PairWrite::Write, PairWrite::Doubled, PairWrite::Doubled},         // 0x08
    {PairWrite::Write, PairWrite::Write, PairWrite::Write},             // 0x0A
};
// The two bits pick the row of PAIR_WRITES: the LCD-panel bit adds 1 and the no-analog bit adds 2,
// so code 0x0A reads the last row.
constexpr int MODEL_LCD_PANEL = 0x02;
constexpr int MODEL_NO_ANALOG = 0x08;
// Both bits of this mask must be set in the model code; one of them alone leaves I09 and I0A
// unwritten on the models of row 0x02.
constexpr int MODEL_I09_WRITABLE = 0x24;

bool OutputIndexValid(int32_t n) {
    return n >= 0 && n < SIM_RULE_OUTPUTS;
}

const int32_t* OutputRun(const ElemState& state) {
    return state.m_q;  // Q01..Q08 and Y01..Y0C lie in one run of 20 ints
}

}  // namespace

int ArmedRuleDelay(int32_t nDelayMs) {
    return std::clamp<int32_t>(nDelayMs, 0, SIM_RULE_DELAY_LAST);
}

void CheckSimEventRules(const std::vector<SimEventRule>& rules, const int32_t (&before)[ELEM_OUTPUT_RUN],
                        const ElemState& state, ISimRuleTimers& timers) {
    const int32_t* now = OutputRun(state);
    for (size_t i = 0; i < rules.size(); ++i) {
        const SimEventRule& rule = rules[i];
        if (!OutputIndexValid(rule.cond1Output))
            continue;
        // The stored state is inverted: 0 asks for an output that is on (1), anything else for one
        // that is off (0).
        const int32_t want1 = rule.cond1State == 0 ? 1 : 0;
        const bool bHolds1 = now[rule.cond1Output] == want1;
        bool bChanged = before[rule.cond1Output] != now[rule.cond1Output];
        bool bHolds = bHolds1;
        if (rule.cond2Enabled) {
            // An enabled second condition with an output outside the run skips the whole rule,
            // even when the first condition holds.
            if (!OutputIndexValid(rule.cond2Output))
                continue;
            const int32_t want2 = rule.cond2State == 0 ? 1 : 0;
            bHolds = bHolds && now[rule.cond2Output] == want2;
            bChanged = bChanged || before[rule.cond2Output] != now[rule.cond2Output];
        }
        // Requiring a change keeps a condition that merely stays true from restarting the delay on
        // every scan. With two conditions a change of either output is enough, provided both hold
        // now: Q01 on for long and Q02 going from 0 to 1 arms a rule that wants both on.
        if (bHolds && bChanged)
            timers.SetRuleTimer(int(i), ArmedRuleDelay(rule.delayMs));
    }
}

SimRuleWrite FireSimEventRule(const std::vector<SimEventRule>& rules, int nIndex, int nModelCode,
                              ElemState& state, float (&fAnalogIn)[8], ISimRuleTimers& timers) {
    // The timer is killed before the index is checked, so one left pending for an index past the
    // list goes too.
    timers.KillRuleTimer(nIndex);
    SimRuleWrite write;
    if (nIndex < 0 || size_t(nIndex) >= rules.size())
        return write;
    const SimEventRule& rule = rules[size_t(nIndex)];
    write.nValue = rule.targetValue == 0 ? 1 : 0;
    const int t = rule.targetInput;
    // Targets 0..11 are I01..I0C and 12..23 are X01..X0C, so target 12 writes m_x[0].
    if (t >= 12 && t < SIM_RULE_INPUTS) {
        state.m_x[t - 12] = write.nValue;
        write.bWritten = true;
    } else if (t >= 0 && t < 6) {
        state.m_i[t] = write.nValue;
        write.bWritten = true;
    } else if (t >= 6 && t < 12) {
        const int nRow = ((nModelCode & MODEL_LCD_PANEL) ? 1 : 0) + ((nModelCode & MODEL_NO_ANALOG) ? 2 : 0);
        // Each column serves two inputs: targets 8 and 9 (I09 and I0A) both give column 1.
        const PairWrite how = PAIR_WRITES[nRow][(t - 6) / 2];
        write.bWritten =
            how == PairWrite::Write || how == PairWrite::Doubled ||
            (how == PairWrite::WriteIfLargeAnalog && (nModelCode & MODEL_I09_WRITABLE) == MODEL_I09_WRITABLE);
        if (write.bWritten)
            state.m_i[t] = write.nValue;
        if (how == PairWrite::Doubled) {
            // The table has Doubled in its last two columns alone, so t is 8..11 here and the
            // channel 0..3. A Doubled entry in the first column would index fAnalogIn below its
            // start.
            write.nAnalogChannel = t - 8;  // I09 is A01
            fAnalogIn[write.nAnalogChannel] =
                write.nValue ? SIM_RULE_ANALOG_ON_VOLTS : SIM_RULE_ANALOG_OFF_VOLTS;
        }
    }
    return write;
}

bool AddSimEventRule(std::vector<SimEventRule>& rules) {
    if (rules.size() >= size_t(SIM_RULE_LIMIT))
        return false;
    rules.emplace_back();
    return true;
}

int DeleteSimEventRule(std::vector<SimEventRule>& rules, int n) {
    if (n < 1 || size_t(n) > rules.size())
        return -1;
    rules.erase(rules.begin() + (n - 1));
    // Rule n + 1 has moved into place n, so n itself is shown next unless the last rule went: of
    // three rules, deleting 3 gives 2, and deleting a sole rule gives 0.
    return std::min<int>(n, int(rules.size()));
}
