// The monitor's poll cycle against the relay emulator: which family reads a cycle sends for each
// firmware and model, what the replies put into the element states, a relay that stops or a link
// that is lost, the monitor's own power flow, the clearing when monitoring ends, and the force frame.
#include "link/monitor_poll.h"

#include <gtest/gtest.h>

#include <thread>

#include "link/link_test_env.h"
#include "link/my_thread.h"
#include "sim/sim_fixture.h"

namespace {

class CMonitorPollTest : public CLinkTest {
protected:
    void SetUp() override {
        CLinkTest::SetUp();
        m_link.bMonitoring = true;
        SetFirmware(3, 0);
        m_relay.Update([](RelayState& s) { s.bRunning = true; });
    }

    void SetFirmware(int nMajor, int nMinor) {
        m_link.fFirmware = float(nMajor) + float(nMinor) / 10.0f;
        m_setup.fFirmware = m_link.fFirmware;
        m_setup.dFirmwareText = nMajor + nMinor / 10.0;
        m_relay.Update([&](RelayState& s) {
            s.nFirmwareMajor = nMajor;
            s.nFirmwareMinor = nMinor;
        });
    }
    void Elements(const std::map<char, std::string>& elements) {
        m_relay.Update([&](RelayState& s) { s.elements = elements; });
    }

    // The requests since the last clear as letters and parameters ("MR", "CRXFF").
    std::string Sent() const {
        std::string str;
        for (const RelayRequest& r : m_relay.Requests())
            str += (str.empty() ? "" : " ") + r.strLetters + r.strParams;
        return str;
    }
    MonitorPollOutcome Cycle() {
        m_relay.ClearRequests();
        return PollDeviceState(m_sim.m_engine, m_setup);
    }
    ElemState& Elem() { return m_sim.m_elemState; }
    RunState& Run() { return m_sim.m_pProgram->m_runState; }

    CSimMachine m_sim;
    MonitorPollSetup m_setup;
};

struct CycleCase {
    const char* szWhat;
    int nMajor, nMinor;
    int nModelCode;
    const char* szSent;
};

// Each row reads as: a relay of this firmware and model gets these reads in one cycle.
TEST_F(CMonitorPollTest, CycleSendsTheReadsOfTheFirmwareAndModel) {
    const CycleCase cases[] = {
        {"3.0 without P and L", 3, 0, 0x08,
         "MR CRIFF CRQFF CRMFF CRNFF CRHFF CRTFF CRCFF CRGFF CRRFF CRSFF CRXFF CRZFF CRYFF"},
        {"3.0 with P and L", 3, 0, 0x2C,
         "MR CRIFF CRQFF CRMFF CRNFF CRHFF CRTFF CRCFF CRGFF CRRFF CRSFF CRPFF CRXFF CRZFF CRYFF CRLFF"},
        {"2.0 with P: the old reads and the step", 2, 0, 0x0C,
         "MR CRIFF CRQFF CRMFF CRHFF CRTFF CRCFF CRGFF CRRFF CRPFF BRP01 CRXFF CRZFF CRYFF"},
        {"text 1.6: no Z read", 1, 6, 0x08, "MR CRIFF CRQFF CRMFF CRHFF CRTFF CRCFF CRGFF CRRFF CRXFF CRYFF"},
    };
    for (const CycleCase& c : cases) {
        SetFirmware(c.nMajor, c.nMinor);
        m_setup.nModelCode = c.nModelCode;
        EXPECT_EQ(Cycle(), MonitorPollOutcome::Read) << c.szWhat;
        EXPECT_EQ(Sent(), c.szSent) << c.szWhat;
    }
}

TEST_F(CMonitorPollTest, RepliesBecomeTheElementStates) {
    m_setup.nModelCode = 0x2C;
    Elements({{'I', "1"},
              {'X', "001"},
              {'Q', "01"},
              {'M', std::string(62, '0') + "1"},
              {'N', "0001"},
              {'H', "1"},
              {'Z', "0001"},
              {'L', "00000001"},
              {'P', "1"},
              {'T', std::string(30, '0') + "1"}});
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);
    EXPECT_EQ(Elem().m_i[0], 1);
    EXPECT_EQ(Elem().m_x[2], 1);
    EXPECT_EQ(Elem().m_q[1], 1);
    EXPECT_EQ(Elem().m_m[62], 1);
    EXPECT_EQ(Elem().m_n[3], 1);
    EXPECT_EQ(Elem().m_z[3], 1);
    EXPECT_EQ(Elem().m_l[7], 1);
    EXPECT_EQ(Elem().m_p[0], 1);
    EXPECT_EQ(Elem().m_t[30], 1);
    EXPECT_EQ(Elem().m_h[0], 1);
    EXPECT_EQ(Elem().m_hPrev[0], 0);
    // H previous is the state before this cycle's copy.
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);
    EXPECT_EQ(Elem().m_hPrev[0], 1);
    EXPECT_EQ(Run().Reply(ReplyBuffer::X)[9], '1');
}

TEST_F(CMonitorPollTest, OldFirmwareCopiesFifteenAndClearsTheNMarkers) {
    SetFirmware(2, 0);
    m_setup.nModelCode = 0x0C;
    Elem().m_n[2] = 1;
    Elem().m_m[20] = 1;
    Elements({{'M', std::string(15, '1')}, {'P', "1"}});
    m_relay.Update([](RelayState& s) { s.nPwmStep = 3; });
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);
    EXPECT_EQ(Elem().m_m[14], 1);
    EXPECT_EQ(Elem().m_m[20], 1);  // beyond the old reply: untouched
    EXPECT_EQ(Elem().m_n[2], 0);
    EXPECT_EQ(Elem().m_p[0], 1);
    EXPECT_EQ(Run().m_pwmRun[0].m_nStep, 3);
}

TEST_F(CMonitorPollTest, FirmwareTextBelowZReadsTheZInputsAsOff) {
    SetFirmware(1, 6);
    Elem().m_z[0] = 1;
    Elements({{'Z', "1111"}});
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);
    EXPECT_EQ(Elem().m_z[0], 0);
}

TEST_F(CMonitorPollTest, RelayThatStopsIsReportedAndKeepsTheStates) {
    Elements({{'X', "1"}});
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);
    m_relay.Update([](RelayState& s) {
        s.elements['X'] = "0";
        s.nStopAfter = 1;  // the next request finds the relay in STOP
    });
    EXPECT_EQ(Cycle(), MonitorPollOutcome::Stopped);
    EXPECT_EQ(Sent(), "MR");
    EXPECT_EQ(m_link.nDeviceStopped, 1);
    EXPECT_EQ(Elem().m_x[0], 1);
}

TEST_F(CMonitorPollTest, LostLinkEndsTheCycleAndLaterWorkersPollNothing) {
    Elements({{'X', "1"}});
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);
    m_relay.Update([](RelayState& s) { s.elements['X'] = "0"; });
    m_relay.ClearRequests();
    m_relay.QueueFaults(RelayFault::Silence, 200);
    EXPECT_EQ(PollDeviceState(m_sim.m_engine, m_setup), MonitorPollOutcome::Failed);
    EXPECT_EQ(Elem().m_x[0], 1);
    ASSERT_TRUE(g_bLinkLost);

    m_relay.ClearRequests();
    CMyThread worker(m_setup);
    worker.CreateThread();
    worker.Join();
    EXPECT_EQ(worker.Outcome(), MonitorPollOutcome::Failed);
    EXPECT_EQ(worker.ExitCode(), 0);
    EXPECT_EQ(m_relay.RequestCount(), 0u);
}

// The relay's falling-edge contact decides its own line; the simulation's feeds the whole group.
TEST_F(CMonitorPollTest, MonitorFlowDiffersFromTheSimulationAtFallingEdgesAndLinks) {
    RunState run{};
    FlowLine lines[RUN_LINES]{};
    lines[0].m_edge[1] = 'd';
    lines[0].m_linkDown = 0b010;
    for (int nLine = 0; nLine < 2; ++nLine)
        for (int c = 0; c < RUN_CELLS; ++c)
            run.m_cellConducts[nLine][c] = 1;
    // The left rails are off: node 1 of line 0 falls in this flow, so its falling-edge contact
    // conducts; line 1 was off before and is not fed.
    run.m_cellPower[0][1] = {1, 1};
    run.m_cellPower[1][1] = {-1, -1};
    RunState sim = run;
    RunPowerFlow(sim, lines, 2, FlowRules::Simulation);
    RunPowerFlow(run, lines, 2, FlowRules::Monitor);
    EXPECT_EQ(sim.m_cellPower[1][2].m_nCurrent, 1);
    EXPECT_EQ(run.m_cellPower[0][2].m_nCurrent, 1);
    EXPECT_EQ(run.m_cellPower[1][2].m_nCurrent, -1);
}

// A junction byte after contact 1 of line 3 joins node 2 of lines 3 and 4; the program's m_links
// marks, which the simulation follows, are not looked at.
TEST_F(CMonitorPollTest, JunctionByteJoinsTheLinesBelowInTheMonitorFlow) {
    ProgramData& program = *m_sim.m_pProgram;
    WriteLine(program, 3, "I01 I02 --- : Q01");
    WriteLine(program, 4, "I03 I04 --- : Q02");
    program.m_program.Line(3).m_contacts[1].m_byLink = LINK_JUNCTION;
    Elements({{'I', "11"}});
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);  // the flow follows the states of the cycle before
    EXPECT_EQ(Run().m_cellPower[3][2].m_nCurrent, 1);
    EXPECT_EQ(Run().m_cellPower[4][1].m_nCurrent, -1);
    EXPECT_EQ(Run().m_cellPower[4][2].m_nCurrent, 1);
    EXPECT_EQ(Run().m_cellPower[4][3].m_nCurrent, 1);

    FlowLine lines[RUN_LINES]{};
    BuildMonitorFlowLines(program.m_program, lines);
    EXPECT_EQ(lines[3].m_linkDown, 0b010);
    EXPECT_EQ(lines[4].m_linkDown, 0);
}

// The link blocks the relay's flow powers move their words; an L number outside L01..L08 (a file can
// hold one) is passed over.
TEST_F(CMonitorPollTest, PoweredLinkBlocksMoveTheirWordsAndStrayNumbersArePassedOver) {
    ProgramData& program = *m_sim.m_pProgram;
    WriteLine(program, 0, "--- --- --- : L01");
    WriteLine(program, 1, "--- --- --- : L09");
    WriteLine(program, 2, "--- --- --- : L02");
    uint8_t* r = program.m_blockTables.Record(BlockTable::L, 1);
    r[1] = 0x11;  // one word, send
    r[2] = 'M';
    r[3] = 1;  // from M01
    Elem().m_m[0] = 1;
    Run().m_cellPower[0][3] = {1, 1};
    Run().m_cellPower[1][3] = {1, 1};
    Run().m_cellPower[2][3] = {-1, 1};  // L02 is not powered
    m_sim.m_engine.MonitorLinkBlocks();
    EXPECT_EQ(m_sim.m_linkTable.m_nValue[8], 1);  // station 1's slot
}

// The run state after monitoring off and after End monitoring, element by element.
TEST_F(CMonitorPollTest, ClearingKeepsWhatEachStopKeeps) {
    for (const bool bEndOnly : {false, true}) {
        RunState& r = Run();
        ElemState& e = Elem();
        e.m_m[0] = e.m_n[0] = e.m_q[0] = 1;
        r.m_timerRun[0].m_nValue = 5;
        r.m_dataRegRun[0].m_nValue = 7;
        r.m_dataRegRun[0xD0 - 1].m_nValue = 9;
        r.m_dataRegRun[150].m_nCoilPrev = 1;
        r.m_atRun[0].m_nValue = 11;
        r.m_aqRun[0].m_nValue = 12;
        r.m_pwmRun[0] = {2, 100, 50, 1, 1};
        r.m_rampRun[0].m_nOutput = 3;
        r.m_rampRun[0].m_fCurrent = 4.5f;
        r.m_shiftRun.m_nPosition = 2;
        m_sim.m_fAnalogIn[0] = 1.5f;
        ClearMonitorState(r, e, m_sim.m_fAnalogIn, m_sim.m_fAnalogOut, bEndOnly);
        const char* szWhat = bEndOnly ? "end monitoring" : "monitoring off";
        EXPECT_EQ(e.m_m[0], 0) << szWhat;
        EXPECT_EQ(e.m_q[0], 0) << szWhat;
        EXPECT_EQ(e.m_n[0], bEndOnly ? 1 : 0) << szWhat;
        EXPECT_EQ(r.m_timerRun[0].m_nValue, 0) << szWhat;
        EXPECT_EQ(r.m_dataRegRun[0].m_nValue, 0) << szWhat;
        EXPECT_EQ(r.m_dataRegRun[0xD0 - 1].m_nValue, 9) << szWhat;
        EXPECT_EQ(r.m_dataRegRun[150].m_nCoilPrev, bEndOnly ? 0 : 1) << szWhat;
        EXPECT_EQ(r.m_atRun[0].m_nValue, 11) << szWhat;
        EXPECT_EQ(r.m_aqRun[0].m_nValue, 12) << szWhat;
        EXPECT_EQ(r.m_pwmRun[0].m_nStep, bEndOnly ? 2 : -1) << szWhat;
        EXPECT_EQ(r.m_pwmRun[0].m_nCoil, bEndOnly ? 1 : 0) << szWhat;
        EXPECT_EQ(r.m_rampRun[0].m_nOutput, 0) << szWhat;
        EXPECT_FLOAT_EQ(r.m_rampRun[0].m_fCurrent, 4.5f) << szWhat;
        EXPECT_EQ(r.m_shiftRun.m_nPosition, 2) << szWhat;
        EXPECT_FLOAT_EQ(m_sim.m_fAnalogIn[0], 0.0f) << szWhat;
    }
}

TEST_F(CMonitorPollTest, ForceSendsOneFrameNamingTheElementAndTheNextCycleAgrees) {
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);
    m_relay.ClearRequests();
    Elem().m_x[2] = 1;
    ForceMonitoredElement(Run(), 'X', 3, 1);
    ASSERT_EQ(m_relay.RequestCount(), 1u);
    const RelayRequest force = m_relay.Requests()[0];
    EXPECT_EQ(force.strLetters + force.strParams, "CWX031");
    EXPECT_EQ(force.bytes.size(), 14u);
    EXPECT_EQ(Run().Reply(ReplyBuffer::X)[9], '1');
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);
    EXPECT_EQ(Elem().m_x[2], 1);

    m_relay.ClearRequests();
    ForceElement("M1A", false);
    EXPECT_EQ(m_relay.Requests()[0].strParams, "M1A0");
}

// The painter's reads and the panel's forces on the user-interface thread while workers read the
// relay: the worker writes only its own result, which is applied after the join.
TEST_F(CMonitorPollTest, ForcesAndPaintingWhileWorkersRunShareNothingUnguarded) {
    m_setup.nModelCode = 0x2C;
    int nSeen = 0;
    for (int nCycle = 0; nCycle < 6; ++nCycle) {
        CMyThread worker(m_setup);
        worker.CreateThread();
        for (int nLine = 0; nLine < RUN_LINES; ++nLine)
            nSeen += Run().m_cellConducts[nLine][0] + Run().m_cellPower[nLine][3].m_nCurrent;
        Elem().m_m[nCycle] = 1;
        ForceMonitoredElement(Run(), 'M', nCycle + 1, 1);
        worker.Join();
        if (worker.Outcome() == MonitorPollOutcome::Read)
            ApplyDeviceState(m_sim.m_engine, worker.Setup(), worker.Replies());
    }
    EXPECT_NE(nSeen, 0);
    ASSERT_EQ(Cycle(), MonitorPollOutcome::Read);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Elem().m_m[i], 1) << "M0" << i + 1;
}

}  // namespace
