// The clock exchanges: clock replies decoded from golden frames, and the frames the clock write and
// the summer-time read send, as the relay emulator receives them.
#include "link/device_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "link/link_test_env.h"

namespace {

// A clock reply of station 01 whose bytes 7..20 are szData.
std::vector<uint8_t> ClockReply(const std::string& strData) {
    const std::string str = CRelayEmulator::Close(std::string("\x02#011BR") + strData);
    return std::vector<uint8_t>(str.begin(), str.end());
}

struct ClockCase {
    const char* szSentence;
    std::string strData;  // bytes 7..20
    bool bTaken;
    int expected[SIM_CLOCK_FIELDS];  // year, month, day, weekday, hour, minute, second
    int bAbsent;
};

constexpr int OLD[SIM_CLOCK_FIELDS] = {99, 12, 31, 6, 23, 59, 58};

const ClockCase CLOCK_CASES[] = {
    {"Wednesday 19 May 2010, 08:30:15", "13083015100519", true, {10, 5, 19, 3, 8, 30, 15}, 0},
    {"an hour of 25 keeps the old hour and takes the rest",
     "13253015100519",
     true,
     {10, 5, 19, 3, 23, 30, 15},
     0},
    {"a weekday 7, minute 60 and month 13 keep theirs",
     "17086015101319",
     true,
     {10, 12, 19, 6, 8, 59, 15},
     0},
    {"a field of no digits keeps its value", "130830 5100519", true, {10, 5, 19, 3, 8, 30, 58}, 0},
    {"a relay without a clock says so in byte 7", "03083015100519", true, {10, 5, 19, 3, 8, 30, 15}, 1},
    {"a reply one byte short changes nothing", "1308301510051", false, {99, 12, 31, 6, 23, 59, 58}, 0},
};

TEST(DeviceClock, ClockRepliesAreDecodedFieldByField) {
    for (const ClockCase& row : CLOCK_CASES) {
        SCOPED_TRACE(row.szSentence);
        int clock[SIM_CLOCK_FIELDS];
        std::copy(std::begin(OLD), std::end(OLD), clock);
        int bAbsent = 0;
        std::vector<uint8_t> reply = ClockReply(row.strData);
        reply.resize(200, 0);
        EXPECT_EQ(DecodeClockReply(reply, clock, bAbsent), row.bTaken);
        EXPECT_TRUE(std::equal(clock, clock + SIM_CLOCK_FIELDS, row.expected))
            << clock[0] << " " << clock[1] << " " << clock[2] << " " << clock[3] << " " << clock[4] << " "
            << clock[5] << " " << clock[6];
        EXPECT_EQ(bAbsent, row.bAbsent);
    }
}

TEST(DeviceClock, TheSummerTimeReplyGivesTheModeAndTheUsersRule) {
    // Bytes 8..32: mode 3, the two presets, then the user's rule 04 1 10 5 07.
    const std::string str = CRelayEmulator::Close("\x02#011SRN3" + std::string(16, '0') + "04110507");
    std::vector<uint8_t> reply(str.begin(), str.end());
    reply.resize(200, 0);
    int nMode = 0, rule[5] = {};
    ASSERT_TRUE(DecodeSummerTimeReply(reply, nMode, rule));
    EXPECT_EQ(nMode, 3);
    EXPECT_EQ(std::vector<int>(rule, rule + 5), (std::vector<int>{4, 1, 7, 10, 5}));
}

class ClockExchangeTest : public CLinkTest {
protected:
    void SetUp() override {
        CLinkTest::SetUp();
        std::fill(g_simClock, g_simClock + SIM_CLOCK_FIELDS, 0);
    }
    // Requests the relay received, as text without STX.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const RelayRequest& request : m_relay.Requests())
            sent.emplace_back(request.bytes.begin() + 1, request.bytes.end() - 3);
        return sent;
    }
};

TEST_F(ClockExchangeTest, TheClockReadTakesTheRelaysClock) {
    m_relay.Update([](RelayState& s) {
        const int clock[SIM_CLOCK_FIELDS] = {26, 12, 16, 3, 7, 5, 9};
        std::copy(clock, clock + SIM_CLOCK_FIELDS, s.clock);
    });
    CCommProtocol::ReadClock();
    EXPECT_EQ(Sent(), std::vector<std::string>{"?011BRR01"});
    EXPECT_EQ(std::vector<int>(g_simClock, g_simClock + SIM_CLOCK_FIELDS),
              (std::vector<int>{26, 12, 16, 3, 7, 5, 9}));
}

TEST_F(ClockExchangeTest, TheClockWriteGoesToTheStationTheRelayReportsWithItsSummerTimeAboveTwoPointFive) {
    const int clock[SIM_CLOCK_FIELDS] = {10, 5, 19, 3, 8, 30, 15};
    std::copy(clock, clock + SIM_CLOCK_FIELDS, g_simClock);
    m_link.fFirmware = 2.6f;
    CCommProtocol::WriteClock();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"?011IR", "?011BWR0103083015100519",
                                                "?011SWN0"
                                                "02009001"
                                                "02210102"
                                                "01101101"}));
    EXPECT_EQ(m_relay.State().clock[SIM_CLOCK_HOUR], 8);
    for (const RelayRequest& request : m_relay.Requests())
        EXPECT_TRUE(request.bChecksumOk) << request.strLetters;
}

TEST_F(ClockExchangeTest, NoSummerTimeIsSentAtTwoPointFiveOrWhileMonitoring) {
    for (const auto& [fFirmware, bMonitoring] : {std::pair{2.5f, false}, std::pair{3.0f, true}}) {
        m_relay.ClearRequests();
        m_link.fFirmware = fFirmware;
        m_link.bMonitoring = bMonitoring;
        CCommProtocol::WriteClock();
        ASSERT_EQ(m_relay.RequestCount(), 2u) << fFirmware;
        EXPECT_EQ(m_relay.Requests()[1].strLetters, "BW");
    }
}

TEST_F(ClockExchangeTest, AClockWriteEndsWhenTheStationReadFails) {
    m_relay.QueueFaults(RelayFault::ErrorReply, 3);
    CCommProtocol::WriteClock();
    EXPECT_EQ(m_relay.RequestCount(), 3u);
    EXPECT_EQ(m_relay.State().clock[SIM_CLOCK_HOUR], RelayState{}.clock[SIM_CLOCK_HOUR]);
}

TEST_F(ClockExchangeTest, TheSummerTimeReadSetsTheModeAndRuleOfTheView) {
    struct CHost : CRecordingLink {
        void SetSummerTime(int n, const int (&r)[5]) override {
            nMode = n;
            std::copy(r, r + 5, rule);
        }
        int nMode = -1;
        int rule[5] = {};
    } host;
    CCommProtocol::SetLinkHost(&host);
    m_relay.Update([](RelayState& s) { s.strSummerTime = "2" + std::string(16, '0') + "03205091"; });
    CCommProtocol::ReadSystemN();
    EXPECT_EQ(host.nMode, 2);
    EXPECT_EQ(std::vector<int>(host.rule, host.rule + 5), (std::vector<int>{3, 2, 91, 5, 0}));
}

}  // namespace
