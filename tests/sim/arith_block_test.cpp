// Simulation tests: the add/subtract, multiply/divide, PID, multiplexer, ramp, register and move
// blocks, the shift register and the analog outputs, on records written byte by byte and a
// millisecond counter driven by hand.
#include <cmath>

#include "platform/mono_clock.h"
#include "sim_fixture.h"

namespace {

// A five-digit constant as an OperandRef: sign nibble, ten-thousands digit, then two BCD bytes.
void Constant(uint8_t* p, int nValue) {
    // The sign goes into the high nibble of the first byte, so the digits are taken from the
    // absolute value: -32768 becomes 0x13 0x27 0x68. The value must stay within +-99999, because
    // the ten-thousands digit is not reduced and a larger one would run out of its decimal digit.
    const int n = std::abs(nValue);
    p[0] = uint8_t((nValue < 0 ? 0x10 : 0x00) | (n / 10000));
    p[1] = uint8_t(((n / 1000) % 10) << 4 | ((n / 100) % 10));
    p[2] = uint8_t(((n / 10) % 10) << 4 | (n % 10));
}

// A reference of OperandKind nKind to element nNumber.
void Reference(uint8_t* p, int nKind, int nNumber) {
    // The kind takes the nibble in which Constant puts the sign. The number is plain binary and
    // not BCD, so element 12 is stored as 0x0C.
    p[0] = uint8_t(nKind << 4), p[1] = uint8_t(nNumber), p[2] = 0;
}

class BlockTest : public CSimTest {
protected:
    CManualClock m_clock{0};
    // Moves the millisecond counter to nMs and scans once.
    void ScanAt(int64_t nMs) {
        // Advance takes a difference, while the tests give absolute times. The difference is
        // negative when a test starts again at 0.
        m_clock.Advance(nMs - m_clock.Now());
        m_sim.Scan();
    }
};

// ---- AS and MD --------------------------------------------------------------------------------------

struct ArithCase {
    const char* pszWhat;
    bool bMul;
    // The operands as the record orders them: AS works out a + b - c, MD a x b / c.
    int a, b, c;
    int nResult;
    // The expected state of M05, which is 1 when the result had to be held at an end of the word
    // range.
    int nMarker;
};

// The marker tells a held result from one that just fits: 32767 + 0 - 0 leaves it off although the
// value is the same. Intermediate values need more than 32 bits: 99999 x 99999 is 9999800001, and
// only the division brings it back to 99999, which is then held. -7 x 5 / 2 is -17.5 and is cut to
// -17.
const ArithCase ARITH_CASES[] = {
    {"AS 100 + 23 - 3 is 120", false, 100, 23, 3, 120, 0},
    {"AS 20000 + 20000 - 0 holds at 32767 and sets its marker", false, 20000, 20000, 0, 32767, 1},
    {"AS -30000 + -30000 holds at -32768 and sets its marker", false, -30000, -30000, 0, -32768, 1},
    {"AS 99999 + 99999 - -99999 is worked out wide", false, 99999, 99999, -99999, 32767, 1},
    {"AS 32767 + 0 - 0 is the top without the marker", false, 32767, 0, 0, 32767, 0},
    {"AS -32768 is the bottom without the marker", false, -32768, 0, 0, -32768, 0},
    {"MD 300 x 300 / 1 holds at 32767 and sets its marker", true, 300, 300, 1, 32767, 1},
    {"MD by 0 gives 0", true, 7, 5, 0, 0, 0},
    {"MD truncates toward zero", true, -7, 5, 2, -17, 0},
    {"MD 99999 x 99999 / 99999 does not wrap in 32 bits", true, 99999, 99999, 99999, 32767, 1},
    {"MD 99999 x 99999 / -99999 holds at -32768", true, 99999, 99999, -99999, -32768, 1},
};

class ArithTable : public BlockTest, public ::testing::WithParamInterface<ArithCase> {};

TEST_P(ArithTable, ComputesWideThenHoldsAndMarks) {
    const ArithCase& c = GetParam();
    Line(0, c.bMul ? "I01 --- --- : MD01" : "I01 --- --- : AS01");
    // Blocks are numbered from 1, here and in the ladder text, while the run arrays below start at
    // 0.
    uint8_t* r = Rec(c.bMul ? BlockTable::MD : BlockTable::AS, 1);
    // Each operand takes three bytes, so the three stand at bytes 1, 4 and 7 and the marker
    // follows at byte 10.
    Constant(r + 1, c.a), Constant(r + 4, c.b), Constant(r + 7, c.c);
    // The marker is a family byte, 1 for M or 2 for N, and a binary element number.
    r[10] = 1, r[11] = 0x05;  // marker M05
    Start();
    Script("set I01 1; scan");
    const ArithRun& run = (c.bMul ? Run().m_mulDivRun : Run().m_addSubRun)[0];
    EXPECT_EQ(run.m_nResult, c.nResult) << c.pszWhat;
    EXPECT_EQ(State("M05"), c.nMarker) << c.pszWhat;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArithTable, ::testing::ValuesIn(ARITH_CASES));

TEST_F(BlockTest, AnArithmeticMarkerStaysUntilTheCoilGoesOffAndKeepsThePreviousResult) {
    Line(0, "I01 --- --- : AS01");
    uint8_t* r = Rec(BlockTable::AS, 1);
    // The first operand refers to AT01, so the test can change the result between scans without
    // touching the record.
    Reference(r + 1, okAT, 1), Constant(r + 4, 0), Constant(r + 7, 0);
    r[10] = 2, r[11] = 0x3F;  // marker N3F
    Start();
    // 40000 does not fit the word range, so the first scan holds the result at 32767 and sets the
    // marker.
    Run().m_atRun[0].m_nValue = 40000;
    Script("set I01 1; scan; expect N3F 1");
    Run().m_atRun[0].m_nValue = 12;
    // 12 fits, yet the marker stays: a good result does not take it back.
    Script("scan; expect N3F 1");
    EXPECT_EQ(Run().m_addSubRun[0].m_nResult, 12);
    // The previous result is the held value, not the 40000 it was worked out from.
    EXPECT_EQ(Run().m_addSubRun[0].m_nResultPrev, 32767);
    // Switching the coil off clears the marker but leaves the last result standing.
    Script("set I01 0; scan; expect N3F 0");
    EXPECT_EQ(Run().m_addSubRun[0].m_nResult, 12);
}

TEST_F(BlockTest, AMarkerNumberOutsideItsFamilyWritesNothing) {
    Line(0, "I01 --- --- : AS01");
    uint8_t* r = Rec(BlockTable::AS, 1);
    // 60000 overflows, so the block has a reason to set its marker in each round and just the
    // invalid reference stops it.
    Constant(r + 1, 30000), Constant(r + 4, 30000), Constant(r + 7, 0);
    // M40, a kind that is neither M nor N, and M00.
    const uint8_t markers[][2] = {{1, 0x40}, {3, 0x01}, {1, 0x00}};
    for (const auto& marker : markers) {
        r[10] = marker[0], r[11] = marker[1];
        // Start runs again for each marker, after the record has been changed.
        Start();
        Script("set I01 1; scan");
        EXPECT_EQ(Run().m_addSubRun[0].m_nResult, 32767);
        // M and N hold 63 elements each, 01 to 3F, so 0x40 is the first number past the end. All
        // of both families are checked, since a stray write could land on a neighbour.
        const ElemState& e = m_sim.m_elemState;
        for (int i = 0; i < 63; ++i)
            EXPECT_EQ(e.m_m[i] + e.m_n[i], 0) << "kind " << int(marker[0]) << " number " << int(marker[1]);
    }
}

// ---- PI -----------------------------------------------------------------------------------------------

// PI01 with SV 100 and PV from AT01; Ts 100 ms, Kp 1.00, Ti 1.0 s, Td as given. One step of a run: the
// millisecond counter, PV, and the output expected after the scan.
struct PidStep {
    int64_t nMs;
    int nPv;
    int nOutput;
};

class PidTest : public BlockTest {
protected:
    // Times and gain are scaled integers: nKp is in hundredths and nTi in tenths of a second, so
    // 100 and 10 mean 1.00 and 1.0 s. The operands start at byte 2 here, one byte later than in
    // the AS and MD records.
    void Write(int nTs, int nKp, int nTi, int nTd) {
        Line(0, "I01 --- --- : PI01");
        uint8_t* r = Rec(BlockTable::PI, 1);
        Constant(r + 2, 100);
        Reference(r + 5, okAT, 1);
        Constant(r + 8, nTs), Constant(r + 11, nKp), Constant(r + 14, nTi), Constant(r + 17, nTd);
        Start();
        // Set after Start, so that the coil is on from the first scan that Play makes.
        State("I01") = 1;
    }
    void Play(std::initializer_list<PidStep> steps) {
        for (const PidStep& s : steps) {
            // PV is set before the scan of the same step, so a sample due at that time already
            // uses it.
            Run().m_atRun[0].m_nValue = s.nPv;
            ScanAt(s.nMs);
            EXPECT_EQ(Run().m_pidRun[0].m_nOutput, s.nOutput) << "at " << s.nMs << " ms";
        }
    }
};

TEST_F(PidTest, SamplesOnlyOnceTsHasPassedAndSumsProportionalIntegralAndDerivative) {
    Write(100, 100, 10, 10);
    // First evaluation: accumulator 1.00 x (100 + 100 x 1.0 / 1.0) = 200, output unchanged. At 100 ms:
    // i 100, delta 100 - 100 + 0 + 100 = 100, output 300. At 200 ms with PV 50: e 50, d (0 - 0 - 50)
    // = -50, i 50, delta 50 - 100 - 50 + 50 = -50, output 250.
    Play({{0, 0, 0}, {50, 0, 0}, {99, 0, 0}, {100, 0, 300}, {150, 50, 300}, {200, 50, 250}});
    EXPECT_FLOAT_EQ(Run().m_pidRun[0].m_fAccum, 250.0f);
}

TEST_F(PidTest, WithoutAnIntegralTimeTheIntegralIsDropped) {
    Write(100, 100, 0, 0);
    // With no integral and no derivative the first evaluation leaves 1.00 x 100 = 100 in the
    // accumulator. An unchanged error then adds nothing, and at 300 ms the error falls from 100 to
    // 40, so 60 comes off and 40 is left.
    Play({{0, 0, 0}, {100, 0, 100}, {200, 0, 100}, {300, 60, 40}});
}

TEST_F(PidTest, TheAccumulatorIsHeldInTheWordRange) {
    Write(100, 9999, 1, 0);
    // The error is 100 + 32768 = 32868 and the gain 99.99, so the sum passes three million. It is
    // held at 32767, and a further sample with the same error leaves it there.
    Play({{0, -32768, 0}, {100, -32768, 32767}, {200, -32768, 32767}});
}

TEST_F(PidTest, NoSampleTimeOrNoGainStopsTheBlockAndTheMarkerClearsEveryEvaluation) {
    // Each pair switches off one of the two conditions, with the other at a working value.
    for (const auto& [nTs, nKp] : {std::pair{0, 100}, std::pair{100, 0}}) {
        Write(nTs, nKp, 10, 0);
        // Write has already called Start, so these marker bytes reach the block only because it
        // reads its record during the scan.
        Rec(BlockTable::PI, 1)[20] = 1, Rec(BlockTable::PI, 1)[21] = 0x07;
        // The marker is set by hand so that its clearing can be seen.
        State("M07") = 1;
        Play({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
        EXPECT_EQ(State("M07"), 0);
        // A sample taken at 100 or 200 ms would have left its time here.
        EXPECT_EQ(Run().m_pidRun[0].m_nLastSampleMs, 0);
    }
}

// ---- MX, DR and MU ------------------------------------------------------------------------------------

TEST_F(BlockTest, AMultiplexerPicksItsValueByTheTwoSelectInputs) {
    Line(0, "I01 --- --- : MX01");
    uint8_t* r = Rec(BlockTable::MX, 1);
    for (int j = 0; j < 4; ++j)
        Constant(r + 2 + 3 * j, 11 * (j + 1));
    // Each select input is a family letter followed by an element number, here I02 and I03.
    r[14] = 'I', r[15] = 2, r[16] = 'I', r[17] = 3;
    Start();
    // The first select input weighs 2 and the second 1, so the value taken is number 1 + 2 x s1 +
    // s2: 1 and 0 give the third, 33.
    const struct { int s1, s2, nOutput; } rows[] = {{0, 0, 11}, {0, 1, 22}, {1, 0, 33}, {1, 1, 44}};
    for (const auto& row : rows) {
        State("I01") = 1, State("I02") = row.s1, State("I03") = row.s2;
        m_sim.Scan();
        EXPECT_EQ(Run().m_muxRun[0].m_nOutput, row.nOutput) << row.s1 << row.s2;
    }
    Script("set I01 0; scan");
    // Unlike a register, the multiplexer does not keep its output when the coil goes off.
    EXPECT_EQ(Run().m_muxRun[0].m_nOutput, 0);
}

TEST_F(BlockTest, ARegisterTakesItsSourceWhileItsCoilIsOnAndKeepsIt) {
    Line(0, "I01 --- --- : DR05");
    Reference(Rec(BlockTable::DR, 5) + 1, okAT, 2);
    Start();
    Run().m_atRun[1].m_nValue = 4321;
    Script("scan");
    // The coil is still off, so the register stays 0 although its source already reads 4321.
    EXPECT_EQ(Run().m_dataRegRun[4].m_nValue, 0);
    Script("set I01 1; scan; set I01 0");
    Run().m_atRun[1].m_nValue = 7;
    Script("scan");
    EXPECT_EQ(Run().m_dataRegRun[4].m_nValue, 4321);
    // The source is resolved in every scan here, with the coil on or off; the coil decides just
    // whether the stored value takes it over.
    EXPECT_EQ(Run().m_dataRegRun[4].m_nResolved, 7);
}

TEST_F(BlockTest, ARegisterThatIsItsOwnSourceIsRefusedAtTheStart) {
    Line(0, "I01 --- --- : DR01");
    Reference(Rec(BlockTable::DR, 1) + 1, okDR, 1);
    // Called on the simulation itself, since the test needs the fault that Start returns. It names
    // the block's family and its number counted from 1.
    const std::optional<SimRefFault> fault = m_sim.Start();
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->strName, "DR");
    EXPECT_EQ(fault->nNumber, 1);
}

TEST_F(BlockTest, AMoveBlockIsOnWithItsCoil) {
    Line(0, "I01 --- --- : MU01");
    Start();
    Script("set I01 1; scan");
    EXPECT_EQ(m_sim.m_elemState.m_mu[0], 1);
    Script("set I01 0; scan");
    EXPECT_EQ(m_sim.m_elemState.m_mu[0], 0);
}

// ---- AR -----------------------------------------------------------------------------------------------

// AR01 on I01, select I02, stop I03: level 1, level 2, maximum, start/stop level, rate, gain in
// hundredths and offset; its marker is M02.
class RampTest : public BlockTest {
protected:
    // The parameters follow the order of the record, three bytes each from byte 2 to byte 22. The
    // select and stop inputs and the marker come after them. A gain of 100 means 1.00.
    void Write(int nLevel1, int nLevel2, int nMax, int nStartStop, int nRate, int nGain, int nOffset) {
        Line(0, "I01 --- --- : AR01");
        uint8_t* r = Rec(BlockTable::AR, 1);
        const int values[] = {nLevel1, nLevel2, nMax, nStartStop, nRate, nGain, nOffset};
        for (int j = 0; j < 7; ++j)
            Constant(r + 2 + 3 * j, values[j]);
        r[23] = 'I', r[24] = 2, r[25] = 'I', r[26] = 3, r[27] = 1, r[28] = 2;
        Start();
        State("I01") = 1;
    }
    void Expect(int64_t nMs, int nOutput) {
        // Each call is a scan and moves the ramp on, so the order and spacing of the calls are
        // part of the test.
        ScanAt(nMs);
        EXPECT_EQ(Run().m_rampRun[0].m_nOutput, nOutput) << "at " << nMs << " ms";
    }
};

TEST_F(RampTest, RisesByItsRatePerSecondAfterAHoldUpToItsLevelOrItsMaximum) {
    // The rise is 100 a second, counted from the end of the hold at 100 ms: 1000 ms later 50 has
    // become 150, and 500 ms more give 200. The next second would reach 300, but the maximum of
    // 250 is below level 1 and holds it.
    Write(1000, 500, 250, 50, 100, 100, 0);
    Expect(0, 50);  // the start/stop level, held
    Expect(60, 50);
    Expect(100, 50);  // the hold ends
    Expect(1100, 150);
    Expect(1600, 200);
    Expect(2600, 250);  // the maximum
    Expect(3600, 250);
}

TEST_F(RampTest, TheSelectInputChoosesTheSecondLevel) {
    Write(1000, 100, 20000, 0, 100, 100, 0);
    Expect(0, 0), Expect(100, 0), Expect(1100, 100);
    State("I02") = 1;
    Expect(1600, 100);  // level 2 reached
    State("I02") = 0;
    // The 500 ms spent at level 2 are not made up. The rise goes on from the scan at 1600, so 1000
    // ms add 100.
    Expect(2600, 200);
}

TEST_F(RampTest, AStopRampsDownToTheStartStopLevelHoldsThenRestsAtTheOffset) {
    Write(1000, 0, 20000, 50, 100, 100, 0);
    // 2000 ms after the hold the output is 50 + 200 = 250, which leaves the stop two full seconds
    // to ramp down.
    Expect(0, 50), Expect(100, 50), Expect(2100, 250);
    State("I03") = 1;
    // The scan that sees the stop come on still gives the old output; the fall of 100 a second
    // counts from here.
    Expect(2200, 250);  // the stop's edge
    Expect(3200, 150);
    Expect(4200, 50);  // the end: the start/stop level with a hold
    Expect(4250, 50);
    // The closing hold lasts 100 ms like the one at the start: begun at 4200, still on at 4250 and
    // over at 4300.
    Expect(4300, 0);  // the offset over the gain
    Expect(9300, 0);
    EXPECT_EQ(Run().m_rampRun[0].m_bHold, 0);
}

TEST_F(RampTest, AStopAtOrBelowTheOffsetEndsAtOnceInsteadOfSticking) {
    // The offset of 100 lies above the start/stop level of 0, and over a gain of 1.00 the resting
    // output is 100.
    Write(100, 0, 20000, 0, 100, 100, 100);
    Expect(0, 0), Expect(100, 0), Expect(1100, 0);
    State("I03") = 1;
    Expect(1200, 0);
    Expect(2200, 0);  // ends: the start/stop level with a hold
    // The output was 0 before as well, so the hold flag is what shows that the ramp has really
    // ended.
    EXPECT_EQ(Run().m_rampRun[0].m_bHold, 1);
    Expect(2300, 100);  // then the offset over the gain, at rest
    Expect(5300, 100);
}

// The resting output is the offset over the gain, so a gain of 0 has no result; the marker reports
// it while the coil is on.
TEST_F(RampTest, AGainOfZeroRaisesTheMarkerAndComputesNothing) {
    Write(1000, 0, 20000, 0, 100, 0, 0);
    Expect(0, 0);
    EXPECT_EQ(State("M02"), 1);
    Expect(2000, 0);
    State("I01") = 0;
    Expect(2100, 0);
    EXPECT_EQ(State("M02"), 0);
}

// ---- the shift register -------------------------------------------------------------------------------

TEST_F(BlockTest, TheShiftRegisterSetsOneOutputThatMovesOnEachPulseAndClearsWhenOff) {
    Line(0, "I01 --- --- : S01");
    uint8_t* r = Rec(BlockTable::SHIFT, 1);
    // Three outputs starting at Q02, moved on by I02.
    r[1] = 3, r[2] = 'Q', r[3] = 2, r[4] = 'I', r[5] = 2;
    Start();
    Script("set I01 1; scan; expect Q02 0");
    // The move comes with the rising edge: Q02 stays on when I02 falls. I02 has to be seen off in
    // a scan before it can count as a new pulse.
    Script("set I02 1; scan; expect Q02 1; expect Q03 0; set I02 0; scan; expect Q02 1");
    Script("set I02 1; scan; expect Q02 0; expect Q03 1; set I02 0; scan");
    Script("set I02 1; scan; expect Q04 1; set I02 0; scan");
    // The fourth pulse wraps from the last of the three outputs back to the first.
    Script("set I02 1; scan; expect Q02 1; expect Q04 0; set I02 0; scan");
    Script("set I01 0; scan; expect Q02 0; expect Q03 0; expect Q04 0");
    EXPECT_EQ(Run().m_shiftRun.m_nPosition, 1);
    Script("set Q03 1; scan; expect Q03 1");  // off and was off: nothing is written
}

TEST_F(BlockTest, TheShiftRegisterWritesNoOutputPastItsFamily) {
    Line(0, "I01 --- --- : S01");
    uint8_t* r = Rec(BlockTable::SHIFT, 1);
    // Three outputs from M3F would reach past the last M element, so just the first position has
    // an element to write.
    r[1] = 3, r[2] = 'M', r[3] = 0x3F, r[4] = 'I', r[5] = 2;
    Start();
    // The second pulse moves to a position without an element, yet M3F is still switched off.
    Script("set I01 1; set I02 1; scan; expect M3F 1; set I02 0; scan; set I02 1; scan; expect M3F 0");
    EXPECT_EQ(m_sim.m_elemState.m_t[0], 0);  // the family after M is untouched
}

// ---- the analog outputs -------------------------------------------------------------------------------

struct AqCase {
    const char* pszWhat;
    uint8_t bytes[3];
    int nMode;
    int nValue;
    // A constant source leaves the count alone, so those rows expect the value set beforehand.
    int nCount;  // -1: the count given before stays
};

// A constant is held by its mode at the full count, a reference at 1000 or, in mode 3, at 500. The
// count of a reference is then cut, not rounded: 700 x 4095 / 1000 = 2866.5 gives 2866, and 500
// gives 2047.
const AqCase AQ_CASES[] = {
    {"a constant of 5000 holds at 4095 in a voltage mode", {0x00, 0x50, 0x00}, 0, 4095, -1},
    {"... and at 2047 in a current mode", {0x00, 0x50, 0x00}, 1, 2047, -1},
    {"a constant of 250 stays", {0x00, 0x02, 0x50}, 2, 250, -1},
    {"a register's value counts 4095 per 1000", {0x80, 0x03, 0x00}, 0, 700, 2866},
    {"... held at 500 in current mode 3", {0x80, 0x03, 0x00}, 3, 500, 2047},
    {"a register number of no register reads 0", {0x80, 0xF5, 0x00}, 0, 0, 0},
    {"an AT reference is held at 1000", {0x60, 0x01, 0x00}, 0, 1000, 4095},
    {"a negative reference is raised to 0", {0x60, 0x02, 0x00}, 0, 0, 0},
};

class AqTable : public BlockTest, public ::testing::WithParamInterface<AqCase> {};

TEST_P(AqTable, TheOutputFollowsItsSourceAndMode) {
    const AqCase& c = GetParam();
    uint8_t* r = Rec(BlockTable::AQ, 2);
    std::copy(std::begin(c.bytes), std::end(c.bytes), r + 1);
    Start();
    // The second output takes its mode from the second mode channel. It is set after Start and
    // before the scan that uses it.
    ChannelSetting(Run(), RUN_CHANNEL_AQ_MODE + 1).m_nValue = c.nMode;
    // An arbitrary value that no row computes, so a count left alone can be told from one that was
    // written.
    AqCount(Run(), 1) = 7;
    // The sources that the rows refer to: register 3, then AT01 above the limit and AT02 below
    // zero.
    Run().m_dataRegRun[2].m_nValue = 700;
    Run().m_atRun[0].m_nValue = 1234;
    Run().m_atRun[1].m_nValue = -50;
    m_sim.Scan();
    EXPECT_EQ(Run().m_aqRun[1].m_nValue, c.nValue) << c.pszWhat;
    EXPECT_EQ(AqCount(Run(), 1), c.nCount < 0 ? 7 : c.nCount) << c.pszWhat;
    // The shown value is in hundredths plus half a hundredth: 250 gives 2.505.
    EXPECT_FLOAT_EQ(Run().m_fAqValue[1], float(c.nValue * 0.01 + 0.005)) << c.pszWhat;
}

INSTANTIATE_TEST_SUITE_P(Cases, AqTable, ::testing::ValuesIn(AQ_CASES));

}  // namespace
