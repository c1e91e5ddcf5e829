// The monitor's value and block polls against the relay emulator with values the test sets: what each
// reply puts into the run records, which reads a tick sends, and what a skipped or failed read leaves.
#include "link/monitor_values.h"

#include <gtest/gtest.h>

#include <memory>

#include "link/link_test_env.h"
#include "model/program_data.h"
#include "sim/sim_fixture.h"

namespace {

class CMonitorValuesTest : public CLinkTest {
protected:
    void SetUp() override {
        CLinkTest::SetUp();
        m_link.bMonitoring = true;
        SetFirmware(3, 1);
        Live([](RelayLiveValues&) {});  // every value 0
    }

    void SetFirmware(int nMajor, int nMinor) {
        m_link.fFirmware = float(nMajor) + float(nMinor) / 10.0f;
        m_relay.Update([&](RelayState& s) {
            s.nFirmwareMajor = nMajor;
            s.nFirmwareMinor = nMinor;
        });
    }

    void Coil(int nLine, const std::string& strCoil) {
        WriteLine(*m_pProgram, nLine, "--- --- --- : " + strCoil);
    }
    uint8_t* Record(BlockTable table, int n) { return m_pProgram->m_blockTables.Record(table, n); }
    void SetMode(BlockTable table, int n, int nMode) {
        uint8_t* r = Record(table, n);
        r[1] = uint8_t((nMode << 4) | (r[1] & 0x0F));
    }
    RunState& Run() { return m_pProgram->m_runState; }
    void Live(const std::function<void(RelayLiveValues&)>& change) { m_relay.UpdateLiveValues(change); }

    // The requests of the last tick as letters and parameters ("BRT05", "HRDRD004").
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const RelayRequest& r : m_relay.Requests())
            sent.push_back(r.strLetters + r.strParams);
        return sent;
    }
    size_t CountSent(const std::string& strStart) const {
        size_t n = 0;
        for (const std::string& s : Sent())
            n += s.compare(0, strStart.size(), strStart) == 0;
        return n;
    }

    std::unique_ptr<ProgramData> m_pProgram = std::make_unique<ProgramData>();
    float m_fAnalogIn[8] = {};
    float m_fAnalogOut[4] = {};
    MonitorValueTarget m_target{*m_pProgram, m_fAnalogIn, m_fAnalogOut};
};

// One tick of the value poll over a program with every block kind that has a live value.
TEST_F(CMonitorValuesTest, ValuePollFillsEveryRunRecordFromTheRelay) {
    const char* coils[] = {"T01",  "T03",  "C01",  "C02",  "P01", "P02",  "AS01", "MD02",
                           "PI03", "MX04", "AR05", "DR06", "G01", "MU01", "Q01"};
    for (int i = 0; i < int(std::size(coils)); ++i)
        Coil(i, coils[i]);
    SetMode(BlockTable::T, 3, 7);
    Live([](RelayLiveValues& v) {
        v.analogIn[0] = 512;
        v.analogIn[7] = 1000;
        v.timer[1] = 11, v.timer[3] = 33, v.timer[4] = 44;
        v.counter[1] = 123456;
        v.counter[2] = 7, v.windowClock[2] = 250, v.counterLong[2] = true;
        v.pwmPeriod[1] = 1500, v.pwmStep[1] = 3;
        v.pwmLong[2] = true, v.pwmStep[2] = 5, v.pwmOnTime[2] = 400, v.pwmPeriod[2] = 900;
        v.hold = {{"AS01", -321},  {"MD02", 4000},  {"PI03", 77},  {"MX04", -1},
                  {"AR05", 20000}, {"DR06", 65000}, {"AQ01", 250}, {"AQ04", 1000},
                  {"AT02", -150},  {"DRD4", 42},    {"DRD7", -9},  {"DREF", 5}};
    });
    PollAnalogValues(m_target);

    EXPECT_FLOAT_EQ(m_fAnalogIn[0], 5.12f);
    EXPECT_FLOAT_EQ(m_fAnalogIn[7], 10.0f);
    EXPECT_FLOAT_EQ(Run().m_fAqValue[0], 2.5f);
    EXPECT_FLOAT_EQ(Run().m_fAqValue[3], 10.0f);
    EXPECT_EQ(Run().m_atRun[1].m_nValue, -150);
    EXPECT_FLOAT_EQ(m_fAnalogOut[1], -1.5f);
    EXPECT_EQ(Run().m_dataRegRun[0xD4 - 1].m_nValue, 42);
    EXPECT_EQ(Run().m_aqRun[0].m_nValue, 42);
    EXPECT_EQ(Run().m_aqRun[3].m_nValue, -9);
    EXPECT_EQ(Run().m_dataRegRun[0xEF - 1].m_nValue, 5);
    EXPECT_EQ(Run().m_timerRun[0].m_nValue, 11);
    EXPECT_EQ(Run().m_timerRun[2].m_nValue, 33);
    EXPECT_EQ(Run().m_timerRun[3].m_nValue, 44);  // T03's partner in mode 7
    EXPECT_EQ(Run().m_counterRun[0].m_nCount, 123456);
    EXPECT_EQ(Run().m_counterRun[1].m_nCount, 7);  // the long reply: the window clock and the count
    EXPECT_EQ(Run().m_counterRun[1].m_nWindowClock, 250);
    EXPECT_EQ(Run().m_pwmRun[0].m_nPeriod, 1500);
    EXPECT_EQ(Run().m_pwmRun[0].m_nStep, 3);
    EXPECT_EQ(Run().m_pwmRun[1].m_nStep, 5);
    EXPECT_EQ(Run().m_pwmRun[1].m_nOnTime, 400);
    EXPECT_EQ(Run().m_pwmRun[1].m_nPeriod, 900);
    EXPECT_EQ(Run().m_addSubRun[0].m_nResult, -321);
    EXPECT_EQ(Run().m_mulDivRun[1].m_nResult, 4000);
    EXPECT_EQ(Run().m_pidRun[2].m_nOutput, 77);
    EXPECT_EQ(Run().m_muxRun[3].m_nOutput, -1);
    EXPECT_EQ(Run().m_rampRun[4].m_nOutput, 20000);
    EXPECT_EQ(Run().m_dataRegRun[5].m_nValue, 65000);

    // Three fixed reads, eight data-register reads, one per served coil, one more for the pair, and
    // the long "BRC" and "BRP" replies asked for once more at their length.
    EXPECT_EQ(Sent().size(), 3u + 8u + 12u + 1u + 2u);
    EXPECT_EQ(CountSent("BRG01"), 1u);
}

TEST_F(CMonitorValuesTest, DataRegistersAreReadAboveFirmware30Only) {
    struct Case {
        int nMinor;
        size_t nDataRegReads;
    };
    for (const Case c : {Case{0, 0}, Case{1, 8}}) {
        SetFirmware(3, c.nMinor);
        m_relay.ClearRequests();
        PollAnalogValues(m_target);
        EXPECT_EQ(CountSent("HRDR"), c.nDataRegReads) << "3." << c.nMinor;
    }
    const std::vector<std::string> sent = Sent();
    for (int k = 0; k < 8; ++k) {
        char sz[16];
        std::snprintf(sz, sizeof sz, "HRDR%02X04", 0xD0 + 4 * k);
        EXPECT_EQ(CountSent(sz), 1u) << sz;
    }
}

// A timer in mode 7 reads its partner too: the next one, or with the old firmware the one after it;
// the last timers have no partner beyond the family, and a coil numbered outside it reads nothing.
TEST_F(CMonitorValuesTest, TimerPairsReadTheirPartnerWithinTheFamily) {
    struct Case {
        int nMajor, nMinor;
        const char* szCoil;
        std::vector<std::string> reads;
    };
    const Case cases[] = {
        {3, 0, "T05", {"BRT05", "BRT06"}}, {2, 4, "T05", {"BRT05", "BRT07"}}, {3, 0, "T1F", {"BRT1F"}},
        {2, 4, "T1E", {"BRT1E"}},          {2, 4, "T1F", {"BRT1F"}},          {3, 0, "T20", {}},
    };
    for (const Case& c : cases) {
        SetFirmware(c.nMajor, c.nMinor);
        m_pProgram->ResetProgram();
        Coil(0, c.szCoil);
        const int n = std::stoi(std::string(c.szCoil + 1), nullptr, 16);
        if (uint8_t* r = Record(BlockTable::T, n))
            r[1] = uint8_t(0x70 | (r[1] & 0x0F));
        m_relay.ClearRequests();
        c.nMajor == 3 ? PollAnalogValues(m_target) : PollAnalogValuesOld(m_target);
        std::vector<std::string> timerReads;
        for (const std::string& s : Sent())
            if (s.compare(0, 3, "BRT") == 0)
                timerReads.push_back(s);
        EXPECT_EQ(timerReads, c.reads) << c.szCoil << " at " << c.nMajor << "." << c.nMinor;
    }
}

TEST_F(CMonitorValuesTest, CounterReplyOfNoKnownLengthChangesNothing) {
    Coil(0, "C05");
    Run().m_counterRun[4].m_nCount = 99;
    Run().m_counterRun[4].m_nWindowClock = 98;
    m_relay.SetReply("BRC05", "C0512345678");  // ETX at byte 21: neither the short nor the long reply
    PollAnalogValues(m_target);
    EXPECT_EQ(Run().m_counterRun[4].m_nCount, 99);
    EXPECT_EQ(Run().m_counterRun[4].m_nWindowClock, 98);
}

// A live read the relay does not answer in time is skipped: its value stays, the tick goes on. A
// read that fails for good ends the tick and leaves the rest as they were.
TEST_F(CMonitorValuesTest, SkippedReadKeepsItsValueAndFailedReadEndsTheTick) {
    SetFirmware(3, 0);
    Coil(0, "T01");
    Coil(1, "AS01");
    Coil(2, "T02");
    Live([](RelayLiveValues& v) {
        v.timer[1] = 10, v.timer[2] = 20;
        v.hold["AS01"] = 30;
    });
    Run().m_timerRun[0].m_nValue = -1;
    // "BR" "G01", the AQ and the AT reads answer; the first timer read gets no reply.
    m_relay.QueueFaults(RelayFault::None, 3);
    m_relay.QueueFault({RelayFault::Silence});
    PollAnalogValues(m_target);
    EXPECT_EQ(Run().m_timerRun[0].m_nValue, -1);
    EXPECT_EQ(Run().m_addSubRun[0].m_nResult, 30);
    EXPECT_EQ(Run().m_timerRun[1].m_nValue, 20);

    // The AS read is refused three times: the tick ends before T02.
    Live([](RelayLiveValues& v) { v.timer[1] = 11, v.timer[2] = 21, v.hold["AS01"] = 31; });
    m_relay.QueueFaults(RelayFault::None, 4);
    m_relay.QueueFaults(RelayFault::ErrorReply, 3);
    PollAnalogValues(m_target);
    EXPECT_EQ(Run().m_timerRun[0].m_nValue, 11);
    EXPECT_EQ(Run().m_addSubRun[0].m_nResult, 30);
    EXPECT_EQ(Run().m_timerRun[1].m_nValue, 20);
}

// An "HR" read the relay leaves unanswered while it still answers to its station gives no reply to
// read: the value stays instead of turning 0, and the tick goes on.
TEST_F(CMonitorValuesTest, UnansweredHoldReadKeepsItsValue) {
    SetFirmware(3, 0);
    Coil(0, "AS01");
    Coil(1, "T01");
    Live([](RelayLiveValues& v) { v.hold["AS01"] = 5, v.timer[1] = 7; });
    Run().m_addSubRun[0].m_nResult = 1234;
    m_relay.QueueFaults(RelayFault::None, 3);
    m_relay.QueueFaults(RelayFault::Silence, 3);  // the station read after them is answered
    PollAnalogValues(m_target);
    EXPECT_EQ(Run().m_addSubRun[0].m_nResult, 1234);
    EXPECT_EQ(Run().m_timerRun[0].m_nValue, 7);
}

TEST_F(CMonitorValuesTest, ReadBlockValuesServesEachKind) {
    SetFirmware(3, 0);
    Live([](RelayLiveValues& v) {
        v.timer[2] = 222;
        v.counter[3] = 333;
        v.hold = {{"AT01", -45}, {"AQ02", -600}, {"PI01", 9}};
    });
    m_fAnalogIn[1] = 2.5f;
    uint8_t* a = Record(BlockTable::A, 2);  // gain 2.00 -> 200, offset -3
    a[1] = 0x02, a[2] = 0x00, a[3] = 0x10, a[4] = 0x03;

    EXPECT_EQ(ReadBlockValues(m_target, ekTimer, 2, 1), 222);
    EXPECT_EQ(Run().m_timerRun[1].m_nValue, 222);
    EXPECT_EQ(ReadBlockValues(m_target, ekCounter, 3, 4), 333);
    EXPECT_EQ(Run().m_counterRun[2].m_nCount, 333);
    EXPECT_EQ(ReadBlockValues(m_target, ekAT, 1, 5), -45);
    EXPECT_FLOAT_EQ(m_fAnalogOut[0], -0.45f);
    EXPECT_EQ(ReadBlockValues(m_target, ekAQ, 2, 6), 600);  // read without its sign
    EXPECT_EQ(Run().m_aqRun[1].m_nValue, 600);
    EXPECT_EQ(ReadBlockValues(m_target, ekPI, 1, 1), 9);
    EXPECT_EQ(ReadBlockValues(m_target, ekV, 2, 1), 49700);  // (200 x 2.5 V - 3) x 100
    EXPECT_EQ(Run().m_vValue[1], 49700);
    EXPECT_EQ(ReadBlockValues(m_target, ekA, 2, 1), 250);
    const size_t nSent = m_relay.RequestCount();
    EXPECT_EQ(ReadBlockValues(m_target, ekMarker, 2, 1), 0);
    EXPECT_EQ(ReadBlockValues(m_target, ekTimer, 32, 1), 0);
    EXPECT_EQ(m_relay.RequestCount(), nSent);
}

// ---- the block poll ------------------------------------------------------------------------------

// An OperandRef naming element n of kind k.
void PutRef(uint8_t* p, int nKind, int n) {
    p[0] = uint8_t(nKind << 4), p[1] = uint8_t(n), p[2] = 0;
}
// A positive five-digit OperandRef constant.
void PutConstant(uint8_t* p, int nValue) {
    p[0] = uint8_t(nValue / 10000);
    p[1] = uint8_t(((nValue / 1000 % 10) << 4) | (nValue / 100 % 10));
    p[2] = uint8_t(((nValue / 10 % 10) << 4) | (nValue % 10));
}

TEST_F(CMonitorValuesTest, BlockPollHoldsReferencedValuesInTheirRanges) {
    SetFirmware(3, 0);
    Coil(0, "AR01");
    Coil(1, "DR01");
    Coil(2, "T01");
    Coil(3, "MX01");
    uint8_t* ar = Record(BlockTable::AR, 1);
    PutConstant(ar + 2, 1500);
    PutRef(ar + 11, okAS, 1);  // start-stop level
    PutRef(ar + 17, okAS, 2);  // gain
    PutConstant(ar + 20, 12);
    PutRef(Record(BlockTable::DR, 1) + 1, okAS, 3);
    uint8_t* t = Record(BlockTable::T, 1);  // preset constant 123456: six digits to four
    t[2] = 0x12, t[3] = 0x34, t[6] = 0x56;
    PutRef(Record(BlockTable::MX, 1) + 5, okMD, 1);
    Live([](RelayLiveValues& v) {
        v.hold = {{"AS01", 25000}, {"AS02", 1500}, {"AS03", -5}, {"MD01", -40000}};
    });

    PollBlockValues(m_target);
    const RampRun& ramp = Run().m_rampRun[0];
    EXPECT_EQ(ramp.m_nLevel1, 1500);
    EXPECT_EQ(ramp.m_nStartStopLevel, 20000);
    EXPECT_FLOAT_EQ(ramp.m_fGain, 10.0f);
    EXPECT_EQ(ramp.m_nOffset, 12);
    EXPECT_EQ(Run().m_dataRegRun[0].m_nResolved, 0);  // unsigned registers
    EXPECT_EQ(Run().m_timerRun[0].m_nPreset, 1234);
    EXPECT_EQ(Run().m_muxRun[0].m_nValue[1], -32768);
    EXPECT_EQ(Run().m_addSubRun[0].m_nResult, 25000);  // the referenced block's record is refreshed too
    EXPECT_EQ(Sent().front(), "MR");

    m_pProgram->m_nDeviceSet[5] = 1;  // signed registers
    PollBlockValues(m_target);
    EXPECT_EQ(Run().m_dataRegRun[0].m_nResolved, -5);
}

// One tick of the block poll over the kinds the first test leaves out: each operand as its field
// holds it, a constant as decoded, a reference read from the relay and held in its field's range.
TEST_F(CMonitorValuesTest, BlockPollRefreshesTheOperandsOfEveryKind) {
    SetFirmware(3, 0);
    const char* coils[] = {"C01", "C02", "G01", "P02", "PI01", "MU01", "MD01"};
    for (int i = 0; i < int(std::size(coils)); ++i)
        Coil(i, coils[i]);
    // A ValueSource naming ASn, and an OperandRef naming it.
    auto sourceAs = [](uint8_t* p0, uint8_t* p1, uint8_t* p2, int n) {
        *p0 = VS_TWO_LETTER, *p1 = VS_SUB_AS, *p2 = uint8_t(n);
    };
    uint8_t* c1 = Record(BlockTable::C, 1);
    sourceAs(c1 + 2, c1 + 3, c1 + 8, 1);  // preset: AS01 = -5, raised to 0
    SetMode(BlockTable::C, 2, 8);
    uint8_t* c2 = Record(BlockTable::C, 2);
    sourceAs(c2 + 2, c2 + 3, c2 + 6, 2);  // on threshold: AS02 = 12000
    sourceAs(c2 + 4, c2 + 5, c2 + 7, 1);  // off threshold: AS01, raised to 0
    sourceAs(c2 + 8, c2 + 9, m_pProgram->m_blockTables.CounterExtra(2), 2);  // preset copy: held at 9999
    uint8_t* g = Record(BlockTable::G, 1);
    g[2] = 0x12, g[3] = 0x34, g[8] = 0x56;  // compare value 123456: six digits to four
    g[6] = uint8_t(0xF0 | okAS), g[4] = 2;  // value 1: AS02, held at 9999
    g[7] = 0x12, g[5] = 0x34;               // value 2: the constant 1234
    SetMode(BlockTable::P, 2, 2);
    uint8_t* p = Record(BlockTable::P, 2);
    p[2] = 0x00, p[3] = 0x15, p[4] = 0x00;  // period 1500
    sourceAs(p + 5, p + 6, p + 7, 2);       // on time: AS02, no range
    uint8_t* pi = Record(BlockTable::PI, 1);
    PutRef(pi + 2, okAS, 3);  // SV: AS03 = 40000, held at 32767
    PutRef(pi + 8, okAS, 1);  // Ts: AS01 = -5, raised to 1
    uint8_t* mu = Record(BlockTable::MU, 1);
    PutRef(mu + 2, okAS, 1);  // source: raised to 0
    mu[8] = 3, mu[9] = 0x25;  // count 325
    uint8_t* md = Record(BlockTable::MD, 1);
    md[7] = uint8_t(okNegative << 4), md[8] = 0x12, md[9] = 0x34;  // operand 3: -1234
    Live([](RelayLiveValues& v) { v.hold = {{"AS01", -5}, {"AS02", 12000}, {"AS03", 40000}}; });

    PollBlockValues(m_target);
    EXPECT_EQ(Run().m_counterRun[0].m_nPreset, 0);
    EXPECT_EQ(Run().m_counterRun[1].m_nOnThreshold, 12000);
    EXPECT_EQ(Run().m_counterRun[1].m_nOffThreshold, 0);
    EXPECT_EQ(Run().m_counterRun[1].m_nPresetCopy, 9999);
    EXPECT_EQ(Run().m_compareRun[0].m_nCompare, 1234);
    EXPECT_EQ(Run().m_compareRun[0].m_nValue1, 9999);
    EXPECT_EQ(Run().m_compareRun[0].m_nValue2, 1234);
    EXPECT_EQ(Run().m_pwmRun[1].m_nPeriod, 1500);
    EXPECT_EQ(Run().m_pwmRun[1].m_nOnTime, 12000);
    EXPECT_EQ(Run().m_pidRun[0].m_nSv, 32767);
    EXPECT_EQ(Run().m_pidRun[0].m_nTs, 1);
    EXPECT_EQ(Run().m_moveRun[0].m_nSource, 0);
    EXPECT_EQ(Run().m_moveRun[0].m_nCount, 325);
    EXPECT_EQ(Run().m_mulDivRun[0].m_nOperand3, -1234);
}

// The P block's step comes from the relay: a step outside 1..8 refreshes nothing of the block.
TEST_F(CMonitorValuesTest, PwmStepOutsideItsRangeRefreshesNothing) {
    SetFirmware(3, 0);
    Coil(0, "P01");
    SetMode(BlockTable::P, 1, 1);
    uint8_t* p = Record(BlockTable::P, 1);
    p[2 + 6 * 2] = 0x00, p[3 + 6 * 2] = 0x12, p[4 + 6 * 2] = 0x34;  // step 3's period 1234
    for (const int nStep : {0, 9, 40, -1}) {
        Run().m_pwmRun[0] = {nStep, -7, -8, 0, 0};
        PollBlockValues(m_target);
        EXPECT_EQ(Run().m_pwmRun[0].m_nPeriod, -7) << nStep;
        EXPECT_EQ(Run().m_pwmRun[0].m_nOnTime, -8) << nStep;
    }
    Run().m_pwmRun[0].m_nStep = 3;
    PollBlockValues(m_target);
    EXPECT_EQ(Run().m_pwmRun[0].m_nPeriod, 1234);
}

// The old firmware: the old frames, and references in the old records' encoding taken from the run
// records as the value poll left them.
TEST_F(CMonitorValuesTest, OldFirmwareReadsOldFramesAndOldEncodings) {
    SetFirmware(2, 4);
    Coil(0, "T01");
    Coil(1, "C01");
    Coil(2, "C02");
    Coil(3, "G01");
    Coil(4, "AS01");  // not served by the old firmware
    SetMode(BlockTable::C, 2, 8);
    Live([](RelayLiveValues& v) {
        v.analogIn[2] = 345;
        v.timer[1] = 17;
        v.counter[1] = 654321;
        v.counterLong[2] = true, v.windowClock[2] = 12, v.counter[2] = 34;
    });
    uint8_t* t = Record(BlockTable::T, 1);
    t[2] = 0xB1, t[3] = 0, t[6] = 0;  // T01's preset: T01's value
    uint8_t* c = Record(BlockTable::C, 1);
    c[2] = 0xA3, c[3] = 0, c[8] = 0;  // C01's preset: A03
    uint8_t* g = Record(BlockTable::G, 1);
    g[2] = 0xC1, g[3] = 0, g[8] = 0;  // compare value: C01's count, held in 0..9999
    g[6] = 0xD2, g[4] = 0;            // value 1: V02
    g[7] = 0x12, g[5] = 0x34;         // value 2: the constant 1234
    Run().m_vValue[1] = 777;

    PollAnalogValuesOld(m_target);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"BRG01", "BRT01", "BRC01", "BRC02"}));
    EXPECT_FLOAT_EQ(m_fAnalogIn[2], 3.45f);
    EXPECT_EQ(Run().m_timerRun[0].m_nValue, 17);
    EXPECT_EQ(Run().m_counterRun[0].m_nCount, 654321);
    EXPECT_EQ(Run().m_counterRun[1].m_nWindowClock, 12);
    EXPECT_EQ(Run().m_counterRun[1].m_nCount, 34);

    m_relay.ClearRequests();
    PollBlockValuesOld(m_target);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"MR"}));
    EXPECT_EQ(Run().m_timerRun[0].m_nPreset, 17);
    EXPECT_EQ(Run().m_counterRun[0].m_nPreset, 345);
    EXPECT_EQ(Run().m_compareRun[0].m_nCompare, 9999);
    EXPECT_EQ(Run().m_compareRun[0].m_nValue1, 777);
    EXPECT_EQ(Run().m_compareRun[0].m_nValue2, 1234);
}

}  // namespace
