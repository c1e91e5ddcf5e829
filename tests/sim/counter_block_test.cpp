// Simulation tests: the counter blocks in every mode, the fast counter and the frequency window.
#include "sim_fixture.h"

namespace {

// Three packed BCD bytes of a six-digit number, most significant first.
void Bcd6(uint8_t& b0, uint8_t& b1, uint8_t& b2, int n) {
    b0 = uint8_t((n / 100000) << 4 | (n / 10000 % 10));
    b1 = uint8_t((n / 1000 % 10) << 4 | (n / 100 % 10));
    b2 = uint8_t((n / 10 % 10) << 4 | (n % 10));
}

// A counter of modes 1..7: the preset, direction input I02 and reset input I03.
void WriteCounter(uint8_t* r, int nMode, int nPreset, int nFastInput = 0) {
    r[1] = uint8_t(nMode << 4 | nFastInput);
    Bcd6(r[2], r[3], r[8], nPreset);
    r[4] = 'I', r[5] = 2;
    r[6] = 'I', r[7] = 3;
}

struct CounterCase {
    const char* pszWhat;
    int nMode, nPreset;
    const char* pszScript;
    int nCount;  // the count at the end
};

const CounterCase COUNTER_CASES[] = {
    {"three edges reach a preset of three; a fourth does not count", 1, 3,
     "set I01 1; scan; set I01 0; scan; set I01 1; scan; set I01 0; scan; set I01 1; scan; expect C01 0;"
     "set I01 0; scan; expect C01 1; set I01 1; scan; set I01 0; scan; expect C01 1",
     3},
    {"the reset clears the count and the output", 1, 3,
     "set I01 1; scan; set I01 0; scan; set I01 1; scan; set I01 0; scan; set I01 1; scan; set I01 0; scan;"
     "expect C01 1; set I03 1; scan; expect C01 0",
     0},
    {"counting down from the preset, the output comes at zero", 1, 2,
     "set I02 1; set I03 1; scan; set I03 0; scan; set I01 1; scan; set I01 0; scan; expect C01 0;"
     "set I01 1; scan; set I01 0; scan; expect C01 1",
     0},
    {"a mode 2 counter counts past its preset", 2, 2,
     "set I01 1; scan; set I01 0; scan; set I01 1; scan; set I01 0; scan; set I01 1; scan; set I01 0; scan;"
     "expect C01 1",
     3},
    {"a mode 5 counter counts on while on and its reset gives zero", 5, 1,
     "set I01 1; scan; set I01 0; scan; set I01 1; scan; set I01 0; scan; expect C01 1", 2},
    {"a mode 6 counter's reset drops its output", 6, 1,
     "set I01 1; scan; set I01 0; scan; scan; expect C01 1; set I03 1; scan; expect C01 0", 0},
    {"an unknown mode keeps its state", 9, 1,
     "set I01 1; scan; set I01 0; scan; set I01 1; scan; expect C01 0", 0},
};

class CounterTable : public CSimTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTable, FollowsItsScript) {
    const CounterCase& c = GetParam();
    Line(0, "I01 --- --- : C01");
    WriteCounter(Rec(BlockTable::C, 1), c.nMode, c.nPreset);
    Start();
    SCOPED_TRACE(c.pszWhat);
    Script(c.pszScript);
    EXPECT_EQ(Run().m_counterRun[0].m_nCount, c.nCount);
}

INSTANTIATE_TEST_SUITE_P(Modes, CounterTable, ::testing::ValuesIn(COUNTER_CASES));

TEST_F(CSimTest, AFastCounterAddsThePanelsPulsesOnEveryRisingFastInput) {
    Line(0, "I04 --- --- : C01");
    WriteCounter(Rec(BlockTable::C, 1), 7, 10, 1);  // fast input I01
    Rec(BlockTable::C, 1)[6] = 'L', Rec(BlockTable::C, 1)[7] = 'o';
    Start();
    Script("pulses 3 0; set I04 1; scan");
    for (int i = 0; i < 3; ++i)
        Script("set I01 1; scan; set I01 0; scan");
    EXPECT_EQ(Run().m_counterRun[0].m_nCount, 9);
    Script("expect C01 0; set I01 1; scan; expect C01 1");
    EXPECT_EQ(Run().m_counterRun[0].m_nCount, 10);
}

TEST_F(CSimTest, AFrequencyWindowSwitchesOnWhenTheWindowsCountReachesTheOnThreshold) {
    Line(0, "I02 --- --- : C01");
    uint8_t* r = Rec(BlockTable::C, 1);
    r[1] = 0x81;                 // mode 8, fast input I01
    Bcd6(r[2], r[3], r[6], 10);  // on at 10
    Bcd6(r[4], r[5], r[7], 5);   // off at 5
    r[8] = 0x01, r[9] = 0x00;    // a window of 100 hundredths
    *Program().m_blockTables.CounterExtra(1) = 0;
    Start();
    Script("pulses 3 0; set I02 1; scan");
    EXPECT_TRUE(m_sim.ClockRunning(SimClock::Counter));
    for (int i = 0; i < 4; ++i)
        Script("set I01 1; scan; set I01 0; scan");
    Script("expect C01 0; tick 5; scan; expect C01 0; tick 5; scan; expect C01 1");
    EXPECT_EQ(Run().m_counterRun[0].m_nCount, 0);  // a new window begins
    // One more window with a single edge (3 pulses) falls to the off threshold.
    Script("set I01 1; scan; set I01 0; 2 x tick 5; scan; expect C01 0");
    Script("set I02 0; scan; expect C01 0");
    EXPECT_FALSE(m_sim.ClockRunning(SimClock::Counter));
}

}  // namespace
