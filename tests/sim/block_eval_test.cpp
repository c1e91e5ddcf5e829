// Simulation tests: analog comparators, real-time switches over midnight and over the week with an
// injected clock, PWM steps and link blocks.
#include <optional>

#include "sim_fixture.h"

namespace {

// ---- analog comparators ---------------------------------------------------------------------------

// G01 compares A01 (value 1) with the constant 100 (value 2) and the constant c.
struct CompareCase {
    const char* pszWhat;
    int nMode;
    // In volts; the comparison works in hundredths, so 0.90 is compared as 90.
    float fA01;
    int nExpected;
};

// Mode 1 asks whether value 1 lies within c of value 2. With c = 10 that is 90 to 110, and both
// ends belong to it, so the rows stand on each end and one hundredth outside. The other modes
// compare value 1 with value 2 (2 and 3) or with c (4 to 7).
const CompareCase COMPARE_CASES[] = {
    {"within the band of 100 +- 10, low end", 1, 0.90f, 1},
    {"just below the band", 1, 0.89f, 0},
    {"within the band, high end", 1, 1.10f, 1},
    {"just above the band", 1, 1.11f, 0},
    {"value 1 at most value 2", 2, 1.00f, 1},
    {"value 1 over value 2", 2, 1.01f, 0},
    {"value 1 at least value 2", 3, 0.99f, 0},
    {"value 1 at most c", 4, 0.10f, 1},
    {"value 1 at least c", 5, 0.09f, 0},
    {"value 1 equal to c", 6, 0.10f, 1},
    {"value 1 not equal to c", 7, 0.10f, 0},
    {"mode 0 is always on", 0, 0.0f, 1},
    {"an unknown mode is off", 9, 0.10f, 0},
};

class CompareTable : public CSimTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(CompareTable, ComparesItsValues) {
    const CompareCase& c = GetParam();
    // A line without contacts keeps its coil on, so the mode alone decides the result.
    Line(0, "--- --- --- : G01");
    uint8_t* r = Rec(BlockTable::G, 1);
    // The mode sits in the high nibble of its byte.
    r[1] = uint8_t(c.nMode << 4);
    r[2] = 0x00, r[3] = 0x10;  // c = 10
    // The two bytes of a value are not adjacent: value 1 uses bytes 6 and 4, value 2 bytes 7 and
    // 5.
    r[6] = 0xF3, r[4] = 0x01;  // value 1: A01
    r[7] = 0x01, r[5] = 0x00;  // value 2: 0100
    Start();
    m_sim.m_fAnalogIn[0] = c.fA01;
    m_sim.Scan();
    EXPECT_EQ(State("G01"), c.nExpected) << c.pszWhat;
}

INSTANTIATE_TEST_SUITE_P(Modes, CompareTable, ::testing::ValuesIn(COMPARE_CASES));

TEST_F(CSimTest, AComparatorWithoutItsCoilIsOffButKeepsItsValuesLive) {
    Line(0, "I01 --- --- : G01");
    uint8_t* r = Rec(BlockTable::G, 1);
    // Mode 0 would be on with any values, so the coil that is off is the one reason for G01 to
    // stay off.
    r[1] = 0x00, r[6] = 0xF3, r[4] = 0x02;
    Start();
    m_sim.m_fAnalogIn[1] = 2.5f;
    Script("scan; expect G01 0");
    // 2.5 V on A02 is read as 250 even though the block is off.
    EXPECT_EQ(Run().m_compareRun[0].m_nValue1, 250);
}

// ---- real-time switches ---------------------------------------------------------------------------

// One R01 record (bytes 1..7 as the page writes them), a clock, and whether the switch is on.
struct RtcCase {
    const char* pszWhat;
    // The first byte holds the mode in its high nibble. Modes 1 and 2 go on with the first and
    // last day, 1 being Monday, then the on and off times as BCD hours and minutes. Mode 3 holds
    // the two years, then month and day of each date. Mode 4 holds a day, hour and minute, and its
    // seconds in the last byte.
    uint8_t bytes[7];
    // The time decides together with the weekday. In mode 1 a window past midnight belongs to the
    // day on which it begins, so early Saturday still counts as Friday's night while early Monday
    // is off.
    const char* pszClock;
    // The start of a window belongs to it and the end does not: 08:00 is on and 17:00 is off. When
    // the end comes before the start, modes 2 and 3 are on outside the gap between them.
    int nExpected;
};

// 2026-03-02 is a Monday.
const RtcCase RTC_CASES[] = {
    {"Monday to Friday 08:00-17:00 is on Monday at 08:00",
     {0x10, 1, 0x05, 0x08, 0x00, 0x17, 0x00},
     "2026-03-02T08:00:00",
     1},
    {"... and off on Monday at 17:00", {0x10, 1, 0x05, 0x08, 0x00, 0x17, 0x00}, "2026-03-02T17:00:00", 0},
    {"... and off on Saturday at 10:00", {0x10, 1, 0x05, 0x08, 0x00, 0x17, 0x00}, "2026-03-07T10:00:00", 0},
    {"a night window 22:00-06:00 on Monday to Friday is on Monday night",
     {0x10, 1, 0x05, 0x22, 0x00, 0x06, 0x00},
     "2026-03-02T23:00:00",
     1},
    {"... and on early Tuesday", {0x10, 1, 0x05, 0x22, 0x00, 0x06, 0x00}, "2026-03-03T03:00:00", 1},
    {"... and off early Monday, before its first night",
     {0x10, 1, 0x05, 0x22, 0x00, 0x06, 0x00},
     "2026-03-02T03:00:00",
     0},
    {"... and on early Saturday, the end of Friday's night",
     {0x10, 1, 0x05, 0x22, 0x00, 0x06, 0x00},
     "2026-03-07T05:59:00",
     1},
    {"... and off on Saturday night", {0x10, 1, 0x05, 0x22, 0x00, 0x06, 0x00}, "2026-03-07T23:00:00", 0},
    {"a night window from Friday to Monday runs every night",
     {0x10, 5, 0x01, 0x22, 0x00, 0x06, 0x00},
     "2026-03-04T02:00:00",
     1},
    {"the same on and off time is never on",
     {0x10, 1, 0x05, 0x08, 0x00, 0x08, 0x00},
     "2026-03-02T08:00:00",
     0},
    {"Friday 18:00 to Monday 06:00 is on over the weekend",
     {0x20, 5, 0x01, 0x18, 0x00, 0x06, 0x00},
     "2026-03-08T12:00:00",
     1},
    {"... on Friday at 18:00", {0x20, 5, 0x01, 0x18, 0x00, 0x06, 0x00}, "2026-03-06T18:00:00", 1},
    {"... off on Friday at 17:59", {0x20, 5, 0x01, 0x18, 0x00, 0x06, 0x00}, "2026-03-06T17:59:00", 0},
    {"... on on Monday at 05:59", {0x20, 5, 0x01, 0x18, 0x00, 0x06, 0x00}, "2026-03-02T05:59:00", 1},
    {"... off on Monday at 06:00", {0x20, 5, 0x01, 0x18, 0x00, 0x06, 0x00}, "2026-03-02T06:00:00", 0},
    {"Tuesday 08:00 to Thursday 12:00 is on on Wednesday",
     {0x20, 2, 0x04, 0x08, 0x00, 0x12, 0x00},
     "2026-03-04T01:00:00",
     1},
    {"one day 20:00 to 04:00 is off only between them on that day",
     {0x20, 1, 0x01, 0x20, 0x00, 0x04, 0x00},
     "2026-03-02T12:00:00",
     0},
    {"... and on the other days all day", {0x20, 1, 0x01, 0x20, 0x00, 0x04, 0x00}, "2026-03-03T12:00:00", 1},
    {"1 March to 1 April 2026 is on on 2 March",
     {0x30, 0x26, 0x26, 0x03, 0x01, 0x04, 0x01},
     "2026-03-02T00:00:00",
     1},
    {"... and off on 1 April", {0x30, 0x26, 0x26, 0x03, 0x01, 0x04, 0x01}, "2026-04-01T00:00:00", 0},
    {"20 December 2026 to 5 January 2026 is on outside that gap",
     {0x30, 0x26, 0x26, 0x12, 0x20, 0x01, 0x05},
     "2026-12-25T00:00:00",
     1},
    {"... and off inside it", {0x30, 0x26, 0x26, 0x12, 0x20, 0x01, 0x05}, "2026-06-01T00:00:00", 0},
    {"the moment Monday 08:00:30 is on at it",
     {0x40, 0, 0x01, 0x08, 0x00, 0x00, 0x30},
     "2026-03-02T08:00:30",
     1},
    {"... and off a second later", {0x40, 0, 0x01, 0x08, 0x00, 0x00, 0x30}, "2026-03-02T08:00:31", 0},
    {"mode 0 is on while its coil is", {0x00, 0, 0, 0, 0, 0, 0}, "2026-03-02T08:00:31", 1},
    {"an unknown mode is off", {0x50, 1, 0x05, 0x00, 0x00, 0x23, 0x59}, "2026-03-02T08:00:31", 0},
};

class RtcTable : public CSimTest, public ::testing::WithParamInterface<RtcCase> {};

TEST_P(RtcTable, ReadsThePcClock) {
    const RtcCase& c = GetParam();
    Line(0, "--- --- --- : R01");
    // The row holds bytes 1 to 7 of the record; byte 0 is left as it is.
    std::copy(std::begin(c.bytes), std::end(c.bytes), Rec(BlockTable::R, 1) + 1);
    Start();
    // The clock is set before the scan, because the switch is worked out during it.
    Script(std::string("clock ") + c.pszClock + "; scan");
    EXPECT_EQ(State("R01"), c.nExpected) << c.pszWhat;
}

INSTANTIATE_TEST_SUITE_P(Windows, RtcTable, ::testing::ValuesIn(RTC_CASES));

TEST_F(CSimTest, ARealTimeSwitchReadsTheRelaysClockWhileOnline) {
    Line(0, "--- --- --- : R01");
    const uint8_t bytes[] = {0x10, 1, 0x05, 0x08, 0x00, 0x17, 0x00};
    std::copy(std::begin(bytes), std::end(bytes), Rec(BlockTable::R, 1) + 1);
    Start();
    Script("clock 2026-03-02T09:00:00; scan; expect R01 1");
    // The PC clock stays on Monday at 09:00, inside the window. The relay's clock says Saturday,
    // so R01 can go off only if that one is read.
    m_sim.m_bOnline = true;
    m_sim.m_deviceClock = *ParseClockTime("2026-03-07T09:00:00");
    Script("scan; expect R01 0");
}

// ---- PWM ------------------------------------------------------------------------------------------

// P01 in mode 1; step s holds period and on time (ms) in six BCD digits each; no select inputs.
void WritePwmStep(uint8_t* r, int nStep, int nPeriod, int nOnTime) {
    // Steps count from 1 and take six bytes each from byte 2, so step 4 starts at byte 20. The
    // select inputs begin at byte 50, which leaves room for steps 1 to 8.
    uint8_t* p = r + 2 + 6 * (nStep - 1);
    // Writes six decimal digits, two to a byte and the highest first: 1000 becomes 00 10 00. The
    // number must not pass 999999, since the top digit is not reduced.
    auto bcd6 = [](uint8_t* q, int n) {
        q[0] = uint8_t((n / 100000) << 4 | (n / 10000 % 10));
        q[1] = uint8_t((n / 1000 % 10) << 4 | (n / 100 % 10));
        q[2] = uint8_t((n / 10 % 10) << 4 | (n % 10));
    };
    bcd6(p, nPeriod);
    bcd6(p + 3, nOnTime);
}

TEST_F(CSimTest, APwmStepIsOnForItsOnTimeAndOffForTheRestOfItsPeriod) {
    Line(0, "I01 --- --- : P01");
    uint8_t* r = Rec(BlockTable::P, 1);
    r[1] = 0x10;
    WritePwmStep(r, 1, 1000, 400);
    Start();
    // 14 ticks are already past the on time of 400 ms, and 28 are still within the period of 1000
    // ms.
    Script("set I01 1; scan; expect P01 1; tick 14; scan; expect P01 0; tick 14; scan; expect P01 0");
    EXPECT_TRUE(m_sim.ClockRunning(SimClock::Pwm));
    // The scan that finds the period over still gives 0 and restarts the clock; the new on time
    // shows from the next scan.
    Script("tick 14; scan; expect P01 0; scan; expect P01 1");  // past the period the clock restarts
    Script("set I01 0; scan; expect P01 0");
    // The clock runs only while a block needs it, so the coil going off stops it.
    EXPECT_FALSE(m_sim.ClockRunning(SimClock::Pwm));
}

TEST_F(CSimTest, ThePwmSelectInputsChooseTheStepAndAChangeRestartsTheClock) {
    Line(0, "I01 --- --- : P01");
    uint8_t* r = Rec(BlockTable::P, 1);
    r[1] = 0x10;
    WritePwmStep(r, 1, 1000, 400);
    // The on time fills the whole period, so P01 cannot be off in this step, whatever the clock
    // reads.
    WritePwmStep(r, 4, 2000, 2000);  // I02 and I03 on: step 1 + 1 + 2
    // The third select holds the letters L and o instead of an input and adds nothing to the step.
    r[50] = 'I', r[51] = 2, r[52] = 'I', r[53] = 3, r[54] = 'L', r[55] = 'o';
    Start();
    Script("set I01 1; scan; tick 14; scan; expect P01 0; set I02 1; set I03 1; scan; expect P01 1");
    EXPECT_EQ(Run().m_pwmRun[0].m_nStep, 4);
    EXPECT_EQ(Run().m_pwmRun[0].m_nPeriod, 2000);
    // P01 being on does not prove the restart, because step 4 has no off time. The clock itself
    // has to read 0.
    EXPECT_FLOAT_EQ(m_sim.m_fSimClock14, 0.0f);
}

TEST_F(CSimTest, OnlyPwmMode1IsSimulated) {
    Line(0, "I01 --- --- : P01");
    // Mode 2 with the coil on: the output stays off rather than following the coil.
    Rec(BlockTable::P, 1)[1] = 0x20;
    Start();
    Script("set I01 1; scan; expect P01 0");
}

// ---- link blocks ----------------------------------------------------------------------------------

TEST_F(CSimTest, ASendingLinkBlockWritesItsStationsSlotAndAReceivingOneReadsAnyWords) {
    Line(0, "--- --- --- : L01");
    Line(1, "--- --- --- : L02");
    uint8_t* send = Rec(BlockTable::L, 1);
    // The high nibble of the first byte is the number of words, the low nibble the direction: 1
    // sends and 2 receives.
    send[1] = 0x41, send[2] = 'I', send[3] = 3, send[4] = 0x01;  // 4 words from I03
    uint8_t* receive = Rec(BlockTable::L, 2);
    // The element number is binary but the table word is BCD and counts from 1: 0x17 is word 17,
    // stored at index 16.
    receive[1] = 0x32, receive[2] = 'M', receive[3] = 0x0A, receive[4] = 0x17;  // 3 words from 17 to M0A
    // A sender writes to its station's own slot of eight words. The stations used here fit the
    // station number modulo 8: 9 gives slot 1, which starts at index 8.
    m_sim.m_nStationNo = 9;                                                     // slot 1: words 8..15
    Start();
    // I04 and I06 are the second and fourth of the words sent from I03, so they arrive at indexes
    // 9 and 11.
    State("I04") = 1, State("I06") = 1;
    // The second of the three words received, so it ends up in M0B and its neighbours stay 0.
    m_sim.m_linkTable.m_nValue[17] = 1;  // word 18
    Script("scan; expect L01 1; expect L02 1");
    EXPECT_EQ(m_sim.m_linkTable.m_nValue[8], 0);
    EXPECT_EQ(m_sim.m_linkTable.m_nValue[9], 1);
    EXPECT_EQ(m_sim.m_linkTable.m_nValue[11], 1);
    Script("expect M0A 0; expect M0B 1; expect M0C 0");
    EXPECT_EQ(m_sim.m_nLinkInputNotices, 1);
}

TEST_F(CSimTest, ALinkBlocksFirstElementIsABinaryNumberAndNoneBeyondTheFamilyOrTableMoves) {
    Line(0, "--- --- --- : L01");
    Line(1, "--- --- --- : L02");
    uint8_t* send = Rec(BlockTable::L, 1);
    // The count asks for more elements than are left after Q07, so the transfer has to stop at the
    // end of the family.
    send[1] = 0xF1, send[2] = 'Q', send[3] = 0x07, send[4] = 0x01;  // 15 words from Q07: Q07, Q08 only
    uint8_t* receive = Rec(BlockTable::L, 2);
    // 0x0B is element 11; read as BCD it would be no valid number. From word 63 the table has two
    // words left, which go to Y0B and Y0C.
    receive[1] = 0xF2, receive[2] = 'Y', receive[3] = 0x0B, receive[4] = 0x63;  // from word 63 to Y0B
    m_sim.m_nStationNo = 7;                                                     // slot 7: words 56..63
    Start();
    State("Q07") = 1;
    m_sim.m_linkTable.m_nValue[62] = 1, m_sim.m_linkTable.m_nValue[63] = 1;
    m_sim.Scan();
    EXPECT_EQ(m_sim.m_linkTable.m_nValue[56], 1);  // Q07
    EXPECT_EQ(m_sim.m_linkTable.m_nValue[57], 0);  // Q08
    Script("expect Y0B 1; expect Y0C 1");
}

TEST_F(CSimTest, ALinkBlockWithoutItsCoilMovesNothing) {
    Line(0, "I01 --- --- : L01");
    uint8_t* send = Rec(BlockTable::L, 1);
    send[1] = 0x11, send[2] = 'I', send[3] = 2, send[4] = 0x01;
    Start();
    // I02 is on, so a word moved in spite of the coil would be seen as a 1.
    State("I02") = 1;
    Script("scan; expect L01 0");
    EXPECT_EQ(m_sim.m_linkTable.m_nValue[8], 0);
}

// The contacts of the inputs are stored again after the coils only while a link block receives into
// them; a record changed to receive there is seen from the next scan on.
TEST_F(CSimTest, AContactShowsTheInputAReceivingLinkBlockWroteInTheSameScan) {
    Line(0, "--- --- --- : L01");
    Line(1, "I03 --- --- : Q01");
    uint8_t* receive = Rec(BlockTable::L, 1);
    // Receiving into M first shows that the contact of I03 stays as it was.
    receive[1] = 0x12, receive[2] = 'M', receive[3] = 3, receive[4] = 0x01;  // word 1 to M03
    Start();
    m_sim.m_linkTable.m_nValue[0] = 1;
    Script("scan; expect M03 1; expect I03 0");
    // The first cell of the second line, the contact of I03.
    EXPECT_EQ(Run().m_cellConducts[1][0], 0);
    // The record is changed without another Start, so the next scan has to read the direction and
    // the family afresh.
    receive[2] = 'I';  // word 1 to I03
    // The coil read I03 before the link block moved it; the contact shows it at the end of the scan.
    Script("scan; expect I03 1; expect Q01 0");
    EXPECT_EQ(Run().m_cellConducts[1][0], 1);
    // The coil follows one scan after the contact, once the line is worked out with the new input.
    Script("scan; expect Q01 1");
}

}  // namespace
