// The panel runner's commands that reach a connected relay, against the relay emulator: the program
// write and read behind the WRITE and READ items, the clock read and the plain exchange of CL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "link/link_test_env.h"
#include "panel/panel_script.h"
#include "res/string_ids.h"
#include "sim/sim_fixture.h"

namespace {

// Each machine brings a clock of its own, which becomes the system's clock when it is made; made
// before the link's, they leave the line's driven clock the one the exchanges wait on.
struct TwoPanelMachines {};

class PanelMachineLinkTest : public TwoPanelMachines, public CLinkTest {
protected:
    void SetUp() override {
        CLinkTest::SetUp();
        SetMonotonicSource([this] { return m_clock.Now(); });
        for (CPanelMachine* p : {&m, &m_other}) {
            p->m_bOnline = true;
            p->m_strFirmware = "3.0";
            p->m_nModelCode = p->m_sim.m_pProgram->m_byModelCode;
        }
        m_relay.Update([&](RelayState& s) { s.nModelCode = m.m_nModelCode; });
    }
    // Each machine brings a clock of its own and makes it the system's; the exchanges must wait on
    // the line's driven clock instead.
    CPanelMachine m, m_other;
    bool Sent(const std::string& strCommand) const {
        const std::vector<RelayRequest> requests = m_relay.Requests();
        return std::ranges::any_of(
            requests, [&](const RelayRequest& r) { return r.strLetters + r.strParams == strCommand; });
    }
};

// What one machine writes, another reads back from the relay: the line arrives, the
// write's questions are answered yes and its end is shown.
TEST_F(PanelMachineLinkTest, TheProgramWrittenToTheRelayIsReadBackByAnother) {
    ProgramData& program = *m.m_sim.m_pProgram;
    WriteLine(program, 0, "I01 --- --- : Q01");
    program.UpdateOperandUsage();
    m.WriteProgram();
    EXPECT_TRUE(Sent("CL"));
    EXPECT_FALSE(m.m_questions.empty());
    EXPECT_NE(std::ranges::find(m.m_messages, res::IDS_WRITE_DONE), m.m_messages.end());

    m_other.ReadProgram();
    const ProgramData& back = *m_other.m_sim.m_pProgram;
    EXPECT_EQ(std::string(back.m_program.m_lines, back.m_program.m_lines + PROG_LINE_BYTES),
              std::string(program.m_program.m_lines, program.m_program.m_lines + PROG_LINE_BYTES));
    EXPECT_TRUE(m_other.m_bModified);
}

TEST_F(PanelMachineLinkTest, ARunningRelayIsNotReadAndOfflineNothingIsSent) {
    m_relay.Update([](RelayState& s) { s.bRunning = true; });
    WriteLine(*m_other.m_sim.m_pProgram, 0, "I02 --- --- : Q02");
    m_other.ReadProgram();
    EXPECT_FALSE(Sent("LR00"));
    EXPECT_FALSE(m_other.m_bModified);

    m_relay.ClearRequests();
    m.m_bOnline = false;
    m.WriteProgram();
    m.ReadProgram();
    const uint8_t cl[] = {0};
    EXPECT_FALSE(m.Transact(cl, CMD_CL));
    EXPECT_FALSE(m.ReadDeviceClock());
    m.WriteDeviceClock();
    EXPECT_EQ(m_relay.RequestCount(), 0u);
}

TEST_F(PanelMachineLinkTest, TheClockIsReadIntoTheLinksClockAndClGoesThrough) {
    m_relay.Update([](RelayState& s) {
        const int clock[7] = {24, 2, 29, 4, 17, 45, 5};
        std::copy(clock, clock + 7, s.clock);
    });
    std::array<uint8_t, 16> request{};
    const int nLen = CCommProtocol::BuildClear(request);
    EXPECT_TRUE(m.Transact(std::span(request).first(size_t(nLen)), CMD_CL));
    EXPECT_TRUE(Sent("CL"));

    ASSERT_TRUE(m.ReadDeviceClock());
    EXPECT_EQ(m.DeviceClock().nHour, 17);
    EXPECT_EQ(m.DeviceClock().nMinute, 45);
    EXPECT_EQ(m.DeviceClock().nDay, 29);
    // A relay that stays silent leaves the clock as it was read.
    m_relay.Update([](RelayState& s) { s.clock[4] = 9; });
    m_relay.SetCommandFault("BRR01", RelayFault::Silence);
    EXPECT_FALSE(m.ReadDeviceClock());
    EXPECT_EQ(m.DeviceClock().nHour, 17);
}

}  // namespace
