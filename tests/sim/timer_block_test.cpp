// Simulation tests: the timer blocks in every mode, driven by their coil, their reset input and the
// 400 ms timer ticks.
#include <climits>
#include <cmath>

#include "sim/sim_math.h"
#include "sim_fixture.h"

namespace {

// A timer's record: mode and time base, a four-digit preset and its reset input (none: 'L', 'o').
void WriteTimer(uint8_t* r, int nMode, int nBase, int nPreset, const char* pszReset = "Lo") {
    r[1] = uint8_t(nMode << 4 | nBase);
    r[2] = uint8_t((nPreset / 1000) << 4 | (nPreset / 100 % 10));
    r[3] = uint8_t((nPreset / 10 % 10) << 4 | (nPreset % 10));
    r[4] = uint8_t(pszReset[0]);
    r[5] = pszReset[0] == 'L' ? uint8_t(pszReset[1]) : uint8_t(pszReset[1] - '0');
}

// One mode: its record, and a script of steps over the program "I01 : T01" with I02 as reset.
struct TimerCase {
    const char* pszWhat;
    int nMode, nBase, nPreset;
    const char* pszScript;
};

const TimerCase TIMER_CASES[] = {
    {"an on delay of 1.0 s comes on at the first scan after three ticks", 1, 2, 10,
     "set I01 1; scan; expect T01 0; 2 x tick; scan; expect T01 0; tick; scan; expect T01 1;"
     "set I01 0; scan; expect T01 0"},
    {"an on delay starts again from nothing when its coil drops early", 1, 3, 2,
     "set I01 1; scan; 4 x tick; set I01 0; scan; set I01 1; scan; 4 x tick; scan; expect T01 0; tick; scan;"
     "expect T01 1"},
    {"an accumulating on delay adds up its coil's on times and holds until reset", 2, 2, 10,
     "set I01 1; scan; 2 x tick; set I01 0; scan; 5 x tick; set I01 1; scan; expect T01 0; tick; scan;"
     "expect T01 1; set I01 0; scan; expect T01 1; set I02 1; scan; expect T01 0"},
    {"an off delay holds its output for the preset after the coil drops", 3, 2, 8,
     "set I01 1; scan; expect T01 1; set I01 0; scan; expect T01 1; tick; scan; expect T01 1; tick; scan;"
     "expect T01 0"},
    {"an off delay's reset drops the output at once", 3, 2, 8,
     "set I01 1; scan; set I01 0; scan; tick; set I02 1; scan; expect T01 0"},
    {"a pulse after the coil falls lasts the preset", 4, 2, 8,
     "set I01 1; scan; expect T01 0; set I01 0; scan; expect T01 1; tick; scan; expect T01 1; tick; scan;"
     "expect T01 0; 3 x tick; scan; expect T01 0"},
    {"a flasher flips every preset while its coil is on and stops with it", 5, 2, 4,
     "set I01 1; scan; expect T01 1; tick; scan; expect T01 0; tick; scan; expect T01 1; set I01 0; scan;"
     "expect T01 0; 3 x tick; scan; expect T01 0"},
    {"a flasher until reset goes on flashing after its coil drops", 6, 2, 4,
     "set I01 1; scan; expect T01 1; set I01 0; tick; scan; expect T01 0; tick; scan; expect T01 1;"
     "set I02 1; scan; expect T01 0; tick; scan; expect T01 0"},
    {"a one-minute delay counts in minutes", 1, 4, 1,
     "set I01 1; scan; 149 x tick; scan; expect T01 0; tick; scan; expect T01 1"},
    {"an unknown mode keeps the state it has", 9, 2, 4, "set I01 1; scan; 3 x tick; scan; expect T01 0"},
};

class TimerTable : public CSimTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTable, FollowsItsScript) {
    const TimerCase& c = GetParam();
    Line(0, "I01 --- --- : T01");
    WriteTimer(Rec(BlockTable::T, 1), c.nMode, c.nBase, c.nPreset, "I2");
    Start();
    SCOPED_TRACE(c.pszWhat);
    Script(c.pszScript);
}

INSTANTIATE_TEST_SUITE_P(Modes, TimerTable, ::testing::ValuesIn(TIMER_CASES));

TEST_F(CSimTest, ACompletedOnDelayShowsItsPresetAndKeepsItsElapsedTimeAtIt) {
    Line(0, "I01 --- --- : T01");
    WriteTimer(Rec(BlockTable::T, 1), 1, 2, 10);
    Start();
    Script("set I01 1; scan; 3 x tick; scan; expect T01 1");
    EXPECT_EQ(Run().m_timerRun[0].m_nValue, 10);
    EXPECT_FLOAT_EQ(Run().m_timerRun[0].m_fElapsed, 10.0f);
    EXPECT_EQ(Run().m_timerRun[0].m_bRunning, 0);
}

TEST_F(CSimTest, APulsePairIsOnForItsOwnPresetAndOffForTheNextTimersPreset) {
    Line(0, "I01 --- --- : T01");
    WriteTimer(Rec(BlockTable::T, 1), 7, 3, 2);
    WriteTimer(Rec(BlockTable::T, 2), 1, 3, 1);
    Start();
    // 2 s on (five ticks), then off until the next timer reaches 1 s (three ticks), and again.
    Script("set I01 1; scan; expect T01 1; 4 x tick; scan; expect T01 1; tick; scan; expect T01 0");
    Script(
        "2 x tick; scan; expect T01 0; tick; scan; expect T01 1; 4 x tick; scan; expect T01 1; tick; scan;"
        "expect T01 0");
    Script("set I01 0; scan; expect T01 0");
    EXPECT_EQ(Run().m_timerRun[1].m_bRunning, 0);
}

TEST_F(CSimTest, ThePulsePairOfTheLastTimerHasNoSecondPhaseToReadAndStaysOff) {
    Line(0, "I01 --- --- : T1F");
    WriteTimer(Rec(BlockTable::T, 31), 7, 3, 1);
    Start();
    Script("set I01 1; 5 x scan; 3 x tick; scan; expect T1F 0");
}

TEST_F(CSimTest, TimeStandsStillWhileNoTickComes) {
    Line(0, "I01 --- --- : T01");
    WriteTimer(Rec(BlockTable::T, 1), 1, 2, 4);
    Start();
    Script("set I01 1; 20 x scan; expect T01 0; tick; scan; expect T01 1");
}

}  // namespace

namespace {

// Times are worked out wide and held in the int range, so a clock left running for ever still
// compares as a long time rather than overflowing.
TEST(SimMath, ValuesOutsideTheIntRangeAreHeldAtItsEnds) {
    EXPECT_EQ(TruncClamp(1e12), INT_MAX);
    EXPECT_EQ(TruncClamp(-1e12), INT_MIN);
    EXPECT_EQ(TruncClamp(std::nan("")), 0);
    EXPECT_EQ(TruncClamp(-2.7), -2);
}

TEST_F(CSimTest, ATimerWhoseElapsedTimeOutgrowsTheIntRangeStillCompletes) {
    Line(0, "I01 --- --- : T01");
    WriteTimer(Rec(BlockTable::T, 1), 1, 1, 10);
    Start();
    Script("set I01 1; scan; expect T01 0");
    Run().m_timerRun[0].m_fElapsed = 3e12f;
    Script("scan; expect T01 1");
    m_sim.m_fSimClock14 = 3e12f;  // and the PWM clock
    Line(1, "I01 --- --- : P01");
    Rec(BlockTable::P, 1)[1] = 0x10;
    Script("scan");
}

}  // namespace
