// Simulation tests: the input-event rules' check after a scan, their firing on the model's inputs,
// their delays on the millisecond counter, the dialog's list edits and the runner that plays them.
#include "sim/sim_event_rules.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include "model/program_file.h"
#include "platform/archive.h"
#include "platform/mono_clock.h"
#include "sim_fixture.h"

namespace {

// Stands in for real timers: it records the requests and runs nothing, so a test can check which
// rule was armed, with what delay, and which timers were ended.
class CTimerLog : public ISimRuleTimers {
public:
    // A second request for the same index replaces the first, as the map holds one delay per rule.
    void SetRuleTimer(int nIndex, int nDelayMs) override { m_set[nIndex] = nDelayMs; }
    void KillRuleTimer(int nIndex) override { m_killed.push_back(nIndex); }
    std::map<int, int> m_set;
    std::vector<int> m_killed;
};

// A condition state of 0 waits for the output to be on and 1 for it to be off. The second
// condition and the target keep their defaults unless the caller sets them.
SimEventRule Rule(int nOut1, int nState1, int nDelay = 0) {
    SimEventRule rule;
    rule.cond1Output = nOut1;
    rule.cond1State = nState1;
    rule.delayMs = nDelay;
    return rule;
}

SimEventRule Rule2(int nOut1, int nState1, int nOut2, int nState2) {
    SimEventRule rule = Rule(nOut1, nState1);
    rule.cond2Enabled = 1;
    rule.cond2Output = nOut2;
    rule.cond2State = nState2;
    return rule;
}

// Outputs by run index: 0 = Q01, 8 = Y01.
struct CheckCase {
    const char* pszSentence;
    // Placed at index 1 of the list that is checked.
    SimEventRule rule;
    std::vector<int> before;  // outputs on at the start of the scan
    std::vector<int> now;     // outputs on after it
    int nArmedDelay;          // -1: no timer set
};

// What counts is the change of the whole condition from false to true over the scan, not of one
// output. With Q01 on throughout and Y01 turning on, the pair was false before and is true now, so
// the rule fires; if both were already on, nothing changed and it does not.
TEST(SimEventRuleCheck, ARuleTriggersWhenItsConditionsHaveJustBecomeTrue) {
    const CheckCase cases[] = {
        {"Q01 turning on starts the timer of a rule waiting for on", Rule(0, 0, 500), {}, {0}, 500},
        {"Q01 staying on does not", Rule(0, 0, 500), {0}, {0}, -1},
        {"Y0C staying off from the start does not fire a rule waiting for off", Rule(19, 1), {}, {}, -1},
        {"Y0C turning off fires it", Rule(19, 1), {19}, {}, 0},
        {"Q01 turning off does not fire a rule waiting for on", Rule(0, 0), {0}, {}, -1},
        {"the second condition becoming true while the first holds fires", Rule2(0, 0, 8, 0), {0}, {0, 8}, 0},
        {"both becoming true in one scan fire", Rule2(0, 0, 8, 0), {}, {0, 8}, 0},
        {"both merely staying true do not", Rule2(0, 0, 8, 0), {0, 8}, {0, 8}, -1},
        {"the first changing while the second is not wanted does not", Rule2(0, 0, 8, 1), {8}, {0, 8}, -1},
        {"a disabled second condition is not read", Rule(0, 0), {}, {0, 8}, 0},
        {"an output index past Y0C never triggers", Rule(20, 1), {}, {}, -1},
        {"a negative output index never triggers", Rule(-1, 1), {}, {}, -1},
        {"a second output index past Y0C never triggers", Rule2(0, 0, 99, 1), {}, {0}, -1},
        {"a delay past an hour from a file is armed at an hour", Rule(0, 0, 5000000), {}, {0}, 3600000},
        {"a negative delay is armed at 0", Rule(0, 0, -7), {}, {0}, 0},
    };
    for (const CheckCase& c : cases) {
        int32_t before[ELEM_OUTPUT_RUN] = {};
        for (int n : c.before)
            before[n] = 1;
        ElemState state{};
        // The run index counts Q first and then Y, so 19 becomes m_y[11], which is Y0C.
        for (int n : c.now)
            (n < 8 ? state.m_q[n] : state.m_y[n - 8]) = 1;
        CTimerLog timers;
        // The still rule at index 0 makes a timer armed under the wrong index show up.
        std::vector<SimEventRule> rules = {Rule(5, 0), c.rule};  // rule 1 watches a still Q06
        CheckSimEventRules(rules, before, state, timers);
        if (c.nArmedDelay < 0) {
            EXPECT_TRUE(timers.m_set.empty()) << c.pszSentence;
        } else {
            // Comparing the whole map also proves that rule 0 armed nothing.
            EXPECT_EQ(timers.m_set, (std::map<int, int>{{1, c.nArmedDelay}})) << c.pszSentence;
        }
    }
}

struct FireCase {
    const char* pszSentence;
    // Targets 0 to 11 are I01 to I0C and 12 to 23 are X01 to X0C.
    int nTarget;
    int nTargetValue;  // 0 writes on, anything else off
    int nModelCode;
    int nWritten;  // index into I01..I0C, X01..X0C written, -1 none
    int nChannel;  // analog channel set, -1 none
    float fVolts;
};

// Targets 8 to 11 can double as analog channels 0 to 3, depending on the model code. Off is 4.99 V
// and not 0, so I0A written off sets channel 1 to 4.99 while the digital input goes to 0.
TEST(SimEventRuleFire, ARuleWritesItsInputAsTheModelAllowsAndTheAnalogInputsItDoubles) {
    const FireCase cases[] = {
        {"I01 is written on any model", 0, 0, 0x02, 0, -1, 0},
        {"X0C is written off", 23, 1, 0x00, 23, -1, 0},
        {"I07 is not written on a model with analog inputs", 6, 0, 0x00, -1, -1, 0},
        {"I07 is written on a model without", 6, 0, 0x08, 6, -1, 0},
        {"I09 doubles as A01 at 9.98 V", 8, 0, 0x00, 8, 0, 9.98f},
        {"I0A off doubles as A02 at 4.99 V", 9, 1, 0x00, 9, 1, 4.99f},
        {"I0B is not written where the code's bits are 0", 10, 0, 0x00, -1, -1, 0},
        {"I0B doubles as A03 where they are 0x08", 10, 0, 0x08, 10, 2, 9.98f},
        {"I0C off doubles as A04 there", 11, 1, 0x08, 11, 3, 4.99f},
        {"I09 on a panel model is not written without both bits of 0x24", 8, 0, 0x06, -1, -1, 0},
        {"I09 on a panel model with them is written without its analog", 8, 0, 0x26, 8, -1, 0},
        {"I0C on a model with both bits is written without its analog", 11, 0, 0x0A, 11, -1, 0},
        {"a target past X0C writes nothing", 24, 0, 0x08, -1, -1, 0},
        {"a negative target writes nothing", -1, 0, 0x08, -1, -1, 0},
    };
    for (const FireCase& c : cases) {
        ElemState state{};
        // Starting every input at the opposite value makes each write visible, including a write
        // of 0.
        const int nPreset = c.nTargetValue == 0 ? 0 : 1;  // the opposite of what the rule writes
        for (int32_t& v : state.m_i)
            v = nPreset;
        for (int32_t& v : state.m_x)
            v = nPreset;
        float fAnalog[8] = {};
        SimEventRule rule;
        rule.targetInput = c.nTarget;
        rule.targetValue = c.nTargetValue;
        CTimerLog timers;
        const SimRuleWrite write =
            FireSimEventRule({Rule(0, 0), rule}, 1, c.nModelCode, state, fAnalog, timers);
        // All the inputs are compared, so a write to a neighbour of the target fails too.
        for (int n = 0; n < SIM_RULE_INPUTS; ++n) {
            const int32_t v = n < 12 ? state.m_i[n] : state.m_x[n - 12];
            EXPECT_EQ(v, n == c.nWritten ? 1 - nPreset : nPreset) << c.pszSentence << ", input " << n;
        }
        EXPECT_EQ(write.nAnalogChannel, c.nChannel) << c.pszSentence;
        for (int k = 0; k < 8; ++k)
            EXPECT_FLOAT_EQ(fAnalog[k], k == c.nChannel ? c.fVolts : 0.0f) << c.pszSentence;
        // The timer is ended even in the cases where the model or the target index forbids the
        // write, so a rule fires once for each time it is armed.
        EXPECT_EQ(timers.m_killed, std::vector<int>{1}) << c.pszSentence;
    }
    CTimerLog timers;
    ElemState state{};
    float fAnalog[8] = {};
    // The list has one rule, so index 1 is just past its end.
    EXPECT_FALSE(FireSimEventRule({Rule(0, 0)}, 1, 0x08, state, fAnalog, timers).bWritten);
    EXPECT_EQ(timers.m_killed, std::vector<int>{1}) << "a timer past the list is killed";
}

// Q01 follows I01; rule 1 sets I02 500 ms after Q01 turns on.
class CSimRuleTimingTest : public CSimTest {
protected:
    // Declared before the script, which takes its address, so the clock is constructed first and
    // destroyed last.
    CManualClock m_clock;
    CSimScript m_script{m_sim, &m_clock};
    void SetUp() override {
        Line(0, "I01 --- --- : Q01");
        SimEventRule rule = Rule(0, 0, 500);
        // Input index 1 is I02.
        rule.targetInput = 1;
        Program().m_simEvents = {rule};
        Start();
    }
    // Runs script steps separated by semicolons. A failed ASSERT returns from this helper only, so
    // the calling test carries on with its next statement.
    void Steps(const std::string& strSteps) {
        std::istringstream in(strSteps);
        std::string strStep, strOutput, strError;
        while (std::getline(in, strStep, ';'))
            ASSERT_TRUE(m_script.RunLine(strStep, strOutput, strError)) << strError;
    }
};

TEST_F(CSimRuleTimingTest, ARetriggerRestartsTheDelayAndTheInputIsWrittenOnce) {
    // The first scan arms the rule for 500 ms. Q01 falls and rises again at 300 ms, which moves
    // the due time to 800 ms, and this line ends at 799 ms.
    Steps("set I01 1; scan; ms 300; set I01 0; scan; set I01 1; scan; ms 499");
    EXPECT_EQ(State("I02"), 0) << "the delay started again at 300 ms";
    Steps("ms 1");
    EXPECT_EQ(State("I02"), 1);
    // Q01 stays on here, so there is no new trigger, and a timer that repeated would set I02 again
    // within the 2000 ms.
    Steps("set I02 0; ms 2000; scan");
    EXPECT_EQ(State("I02"), 0) << "the timer ended when it fired";
    EXPECT_TRUE(m_sim.PendingRules().empty());
}

TEST_F(CSimRuleTimingTest, APendingRuleSurvivesAStopAndWritesTheRuleThatHasItsIndexThen) {
    Steps("set I01 1; scan");
    m_sim.Stop();
    // A pending timer holds the rule's index and not a copy of the rule, so the edited target is
    // the one written. Index 14 is 12 + 2, the third X input.
    Program().m_simEvents[0].targetInput = 14;  // X03
    Steps("ms 500");
    EXPECT_EQ(State("X03"), 1);
    EXPECT_EQ(State("I02"), 0);

    Steps("set I01 0; scan; set I01 1; scan");
    Program().m_simEvents.clear();
    Steps("ms 500");
    EXPECT_TRUE(m_sim.PendingRules().empty()) << "a timer past the list ends and writes nothing";
}

// A delay of 0 still goes through the timer: the write comes after the scan that triggered it has
// ended, so I02 is still 0 when that scan returns.
TEST_F(CSimRuleTimingTest, ARuleWithNoDelayFiresBeforeTheNextScan) {
    Program().m_simEvents[0].delayMs = 0;
    Steps("set I01 1; scan");
    EXPECT_EQ(State("I02"), 0);
    Steps("scan");
    EXPECT_EQ(State("I02"), 1);
}

// Rules are numbered from 1 here, with 0 for the root. The result is the number to show next, 0
// when the list has become empty, or -1 when nothing was removed.
TEST(SimEventRuleList, DeletingRenumbersAndNamesTheRuleToShow) {
    // Each rule carries its original number as its delay, so the delays tell which rules are left
    // after a deletion.
    auto list = [](int nCount) {
        std::vector<SimEventRule> rules;
        for (int n = 1; n <= nCount; ++n)
            rules.push_back(Rule(0, 0, n));
        return rules;
    };
    auto delays = [](const std::vector<SimEventRule>& rules) {
        std::vector<int> v;
        for (const SimEventRule& r : rules)
            v.push_back(r.delayMs);
        return v;
    };
    std::vector<SimEventRule> rules = list(5);
    EXPECT_EQ(DeleteSimEventRule(rules, 3), 3) << "the rule that followed is shown as the new 3";
    EXPECT_EQ(delays(rules), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(DeleteSimEventRule(rules, 4), 3) << "the new last rule is shown";
    EXPECT_EQ(delays(rules), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(DeleteSimEventRule(rules, 0), -1) << "the root removes nothing";
    // Three rules are left, so number 4 is past the end.
    EXPECT_EQ(DeleteSimEventRule(rules, 4), -1);
    EXPECT_EQ(rules.size(), 3u);
    rules = list(1);
    EXPECT_EQ(DeleteSimEventRule(rules, 1), 0) << "no rule left: the page hides";
    EXPECT_TRUE(rules.empty());

    // One short of the limit, so the first addition fills the list and the second is refused.
    rules = list(SIM_RULE_LIMIT - 1);
    EXPECT_TRUE(AddSimEventRule(rules));
    EXPECT_EQ(rules.back().targetNoText, "1");
    EXPECT_FALSE(AddSimEventRule(rules)) << "the 257th rule is refused";
    EXPECT_EQ(rules.size(), size_t(SIM_RULE_LIMIT));
}

// The runner plays the rules of the program file: rule 1 sets I02 500 ms after Q01 turns on, rule 2
// sets X01 at once when Q01 and Q02 are both on.
TEST(SimRun, PlaysTheRulesOfTheProgramFileOnTheScriptsClock) {
    const std::string strTool = ToolPath("RH5_SIM_RUN");
    const std::string strMaker = ToolPath("RH5_PROGRAM_FILE_TOOL");
    if (strTool.empty() || strMaker.empty())
        GTEST_SKIP() << "run through CTest, which names the tools";
    // The process id keeps test processes running at the same time from overwriting each other's
    // files.
    const std::string strProgram =
        ::testing::TempDir() + "/sim_run_rules_" + std::to_string(getpid()) + ".prg";
    const std::string strScript =
        ::testing::TempDir() + "/sim_run_rules_" + std::to_string(getpid()) + ".txt";
    MakeProgramFile(strMaker, strProgram, [](ProgramData& program) {
        WriteLine(program, 0, "I01 --- --- : Q01");
        WriteLine(program, 1, "I03 --- --- : Q02");
        SimEventRule delayed = Rule(0, 0, 500);
        delayed.targetInput = 1;
        SimEventRule both = Rule2(0, 0, 1, 0);
        both.targetInput = 12;
        program.m_simEvents = {delayed, both};
    });
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool reads it.
    std::ofstream(strScript) << "set I01 1\nscan\nms 499\nscan\nms 1\nscan\nset I03 1\nscan\nscan\n";
    int nStatus = -1;
    const std::string strOutput = RunTool(strTool + " " + strProgram + " " + strScript, nStatus);
    ASSERT_EQ(nStatus, 0) << strOutput;
    // Builds an expected output line from zero-based element indices, using the same formatter as
    // the simulator's state line.
    auto line = [](std::vector<int> inputs, std::vector<int> expansions, std::vector<int> outputs) {
        ElemState e{};
        for (int n : inputs)
            e.m_i[n] = 1;
        for (int n : expansions)
            e.m_x[n] = 1;
        for (int n : outputs)
            e.m_q[n] = 1;
        return CSimMachine::StateLineOf(e) + "\n";
    };
    // The script has five scans and the tool prints one state line for each; the set and ms steps
    // print nothing.
    EXPECT_EQ(strOutput, line({0}, {}, {0}) +                // Q01 on: rule 1 is due at 500 ms
                             line({0}, {}, {0}) +            // 499 ms
                             line({0, 1}, {}, {0}) +         // 500 ms: I02 on
                             line({0, 1, 2}, {}, {0, 1}) +   // Q02 on too: rule 2 is due at once
                             line({0, 1, 2}, {0}, {0, 1}));  // it fires before the next scan
}

}  // namespace
