// Simulation: the input-event rules without any window: the check after each scan that starts a
// rule's delay, the firing that writes its input, and the rule list's edits the rule dialog makes.
#pragma once

#include <cstdint>
#include <vector>

#include "model/run_state.h"
#include "model/sim_event_rule.h"

constexpr int SIM_RULE_OUTPUTS = 20;  // Q01..Q08, Y01..Y0C
constexpr int SIM_RULE_INPUTS = 24;   // I01..I0C, X01..X0C
constexpr int SIM_RULE_DELAY_LAST = 3600000;
constexpr int SIM_RULE_LIMIT = 256;  // the dialog adds no rule past this; a loaded list is not limited
constexpr float SIM_RULE_ANALOG_ON_VOLTS = 9.98f;
constexpr float SIM_RULE_ANALOG_OFF_VOLTS = 4.99f;

// The timer service of the rules: one one-shot timer per rule index. Setting a pending timer again
// restarts its delay.
class ISimRuleTimers {
public:
    virtual ~ISimRuleTimers() = default;
    virtual void SetRuleTimer(int nIndex, int nDelayMs) = 0;
    virtual void KillRuleTimer(int nIndex) = 0;
};

// A delay read from a file may lie outside 0..SIM_RULE_DELAY_LAST; it is armed within that range.
int ArmedRuleDelay(int32_t nDelayMs);

// Starts the timer of every rule whose conditions have just become true: true now, and at least one
// of them not yet in `before`, the outputs at the start of the same scan. A rule whose output index
// lies outside Q01..Y0C never triggers.
void CheckSimEventRules(const std::vector<SimEventRule>& rules, const int32_t (&before)[ELEM_OUTPUT_RUN],
                        const ElemState& state, ISimRuleTimers& timers);

// What a firing wrote: whether the input was written, and for an input that doubles as an analog
// input its channel 0..3 (else -1), whose volts are set too.
struct SimRuleWrite {
    bool bWritten = false;
    int nAnalogChannel = -1;
    int nValue = 0;
};

// Fires rule nIndex: writes its target input as the model allows (I07..I0C depend on the model
// code), sets the analog volts of an input that doubles as A01..A04 and kills its timer. An index
// past the list, or a target outside I01..X0C, writes nothing.
SimRuleWrite FireSimEventRule(const std::vector<SimEventRule>& rules, int nIndex, int nModelCode,
                              ElemState& state, float (&fAnalogIn)[8], ISimRuleTimers& timers);

// The rule dialog's list edits. Add appends a default rule unless SIM_RULE_LIMIT rules exist.
bool AddSimEventRule(std::vector<SimEventRule>& rules);
// Removes rule n (1-based) and returns the number of the rule to show next: the one that followed,
// else the new last one, 0 when none is left. An n outside 1..count removes nothing and returns -1.
int DeleteSimEventRule(std::vector<SimEventRule>& rules, int n);
