// The connect runs against the relay emulator: the exchanges in their order, the station search,
// the model adoption with its one reconnection, and what each failure leaves.
#include "link/connect_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/link_test_env.h"
#include "link/station_search.h"
#include "link/view_timer_ids.h"
#include "model/element_kinds.h"
#include "model/program_store.h"
#include "res/string_ids.h"

namespace {

// Records what the runs ask of the program; the search runs for real.
class CRecordingConnect : public IConnectHost {
public:
    void SetSearchRange(int nFirst, int nLast) override { calls.push_back(Range("range", nFirst, nLast)); }
    std::optional<int> SearchStation(int nFirst, int nLast) override {
        calls.push_back(Range("search", nFirst, nLast));
        CStationSearch search;
        search.m_nFirst = nFirst;
        search.m_nLast = nLast;
        search.RunToEnd();
        return search.m_bFound ? std::optional<int>(search.m_nFoundStation) : std::nullopt;
    }
    BlockParamTables* LinkBlockTables() override { return &tables; }
    int ProgramModelCode() const override { return nModelCode; }
    void TakeDeviceIdentity(std::span<const uint8_t> reply) override {
        calls.push_back("identity " + std::string(reply.begin() + 8, reply.begin() + 12));
    }
    bool AdoptDeviceModel(std::span<const uint8_t>) override {
        calls.push_back("adopt");
        return bFits;
    }
    void StoreDeviceModel(int nStation) override { calls.push_back("store " + std::to_string(nStation)); }
    void ShowConnected(bool bReconnected) override {
        calls.push_back(bReconnected ? "shown again" : "shown");
    }
    void StartMonitoring() override { calls.push_back("monitor"); }
    void RefreshAfterConnect(bool) override { calls.push_back("refresh"); }

    static std::string Range(const char* szWhat, int nFirst, int nLast) {
        return std::string(szWhat) + " " + std::to_string(nFirst) + ".." + std::to_string(nLast);
    }

    bool bFits = true;
    std::vector<std::string> calls;
    BlockParamTables tables{};
    int nModelCode = MODEL_HAS_LINK;
};

// Connecting starts offline on a freshly opened port.
class ConnectRunTest : public CLinkTest {
protected:
    void SetUp() override {
        CLinkTest::SetUp();
        m_link.bOnline = false;
        m_relay.Update([](RelayState& s) {
            s.nFirmwareMajor = 3;
            s.nFirmwareMinor = 2;
            s.nModelCode = 0x0A;
        });
    }
    std::vector<std::string> Letters() const {
        std::vector<std::string> letters;
        for (const RelayRequest& request : m_relay.Requests())
            letters.push_back(request.strLetters);
        return letters;
    }

    CRecordingConnect m_host;
};

TEST_F(ConnectRunTest, AStoppedRelayAtTheProgramsStationIsConnectedAndPolled) {
    EXPECT_EQ(RunConnect({}, m_host), ConnectResult::Connected);
    EXPECT_EQ(Letters(), (std::vector<std::string>{"MR", "SR", "MR"}));
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"identity 320A", "adopt", "shown", "refresh"}));
    EXPECT_TRUE(m_link.bOnline);
    EXPECT_EQ(m_link.timers.at(TIMER_DEVICE_POLL), CONNECT_IDLE_POLL_MS);
    EXPECT_TRUE(CCommProtocol::Line().IsOpen());
    EXPECT_EQ(g_bStationSearch, 0);
}

TEST_F(ConnectRunTest, AModeReplyLostOnTheLineIsAskedForAgainBeforeItsFieldsAreTaken) {
    m_relay.QueueFaults(RelayFault::None, 2);  // the first mode read and the settings read
    m_relay.QueueFaults(RelayFault::Silence, 3);
    EXPECT_EQ(RunConnect({}, m_host), ConnectResult::Connected);
    EXPECT_EQ(Letters(), (std::vector<std::string>{"MR", "SR", "MR", "MR", "MR", "IR", "MR"}));
    ASSERT_FALSE(m_host.calls.empty());
    EXPECT_EQ(m_host.calls.front(), "identity 320A") << "never the fields of a reply that did not come";
}

TEST_F(ConnectRunTest, ARunningRelayIsMonitoredAtOnceWithoutTheIdlePoll) {
    m_relay.Update([](RelayState& s) { s.bRunning = true; });
    EXPECT_EQ(RunConnect({}, m_host), ConnectResult::Connected);
    EXPECT_EQ(m_host.calls,
              (std::vector<std::string>{"identity 320A", "adopt", "shown", "monitor", "refresh"}));
    EXPECT_EQ(m_link.timers.count(TIMER_DEVICE_POLL), 0u);
}

TEST_F(ConnectRunTest, ASearchTypedBackwardsIsOrderedAndFindsTheRelayAtAnotherStation) {
    m_relay.Update([](RelayState& s) { s.nStation = 13; });
    EXPECT_EQ(RunConnect({1, 14, 12}, m_host), ConnectResult::Connected);
    ASSERT_GE(m_host.calls.size(), 2u);
    EXPECT_EQ(m_host.calls[0], "range 12..14");
    EXPECT_EQ(m_host.calls[1], "search 12..14");
    EXPECT_EQ(m_link.nStation, 13) << "the program takes the station found";
    EXPECT_EQ(g_nStationNo, 13);
    EXPECT_TRUE(m_link.bOnline);
    EXPECT_EQ(g_bStationSearch, 1);
}

TEST_F(ConnectRunTest, ASilentPortEndsOfflineWithThePortClosedAndTheRelayNotAnswering) {
    m_relay.QueueFaults(RelayFault::Silence, 6);
    EXPECT_EQ(RunConnect({}, m_host), ConnectResult::Failed);
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_FALSE(m_link.bOnline);
    EXPECT_FALSE(CCommProtocol::Line().IsOpen());
    EXPECT_EQ(m_link.shown, std::vector<std::string>{"#" + std::to_string(res::IDS_DEVICE_NO_ANSWER)});
}

TEST_F(ConnectRunTest, ARelayThatRefusesTheFirstModeReadIsNotSearchedFor) {
    m_relay.QueueFaults(RelayFault::ErrorReply, 3);
    EXPECT_EQ(RunConnect({1, 0, 99}, m_host), ConnectResult::Failed);
    EXPECT_TRUE(m_host.calls.empty()) << "no search: the relay is there and said no";
    EXPECT_FALSE(CCommProtocol::Line().IsOpen());
    EXPECT_EQ(m_link.shown.size(), 1u) << "the relay's error text";
}

TEST_F(ConnectRunTest, ASearchThatFindsNothingClosesThePortAndKeepsTheProgramsStation) {
    m_relay.Update([](RelayState& s) { s.nStation = 40; });
    EXPECT_EQ(RunConnect({1, 10, 11}, m_host), ConnectResult::Failed);
    EXPECT_FALSE(CCommProtocol::Line().IsOpen());
    EXPECT_EQ(m_link.nStation, 1);
    EXPECT_FALSE(m_link.bOnline);
}

TEST_F(ConnectRunTest, ARelayOfAnotherModelIsAdoptedWithOneReconnection) {
    m_host.bFits = false;
    EXPECT_EQ(RunConnect({}, m_host), ConnectResult::ModelAdopted);
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"identity 320A", "adopt", "store 1"}));
    EXPECT_FALSE(m_link.bOnline) << "not online before the reconnection";
    EXPECT_TRUE(CCommProtocol::Line().IsOpen());

    m_host.calls.clear();
    EXPECT_TRUE(RunReconnect(m_host));
    EXPECT_EQ(Letters(), (std::vector<std::string>{"MR", "SR", "MR", "MR", "SR"}));
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"identity 320A", "shown again", "refresh"}));
    EXPECT_TRUE(m_link.bOnline);
    EXPECT_EQ(m_link.timers.at(TIMER_DEVICE_POLL), CONNECT_IDLE_POLL_MS);
}

TEST_F(ConnectRunTest, AReconnectionWhoseSettingsReadFailsStaysOnlineWithoutThePoll) {
    m_relay.QueueFaults(RelayFault::None, 1);  // the mode read
    for (int i = 0; i < 3; ++i)
        m_relay.QueueFault({RelayFault::ErrorReply, '2'});
    EXPECT_FALSE(RunReconnect(m_host));
    EXPECT_TRUE(m_link.bOnline);
    EXPECT_TRUE(CCommProtocol::Line().IsOpen());
    EXPECT_EQ(m_link.timers.count(TIMER_DEVICE_POLL), 0u);
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"identity 320A", "shown again"}));
}

// L records: block number, mode (low nibble, 1 sends, 2 receives; words in the high nibble), I/O
// letter, first I/O, first word as BCD.
void SetLinkRecord(BlockParamTables& tables, int n, uint8_t byMode, uint8_t byWord) {
    uint8_t* r = tables.Record(BlockTable::L, n);
    r[1] = byMode;
    r[2] = 'Q';
    r[3] = 0x01;
    r[4] = byWord;
}

struct RenumberCase {
    const char* szWhat;
    int nStation;
    int nModelCode;
    uint8_t bySendWord;     // L01, sending
    uint8_t byReceiveWord;  // L02, receiving, which keeps 0x33
};

// Each row reads as: a relay at this station gives the program's sending link block this first word.
TEST_F(ConnectRunTest, TheLinkBlocksThatSendTakeTheStationsSlotWhenTheLinkIsUp) {
    const RenumberCase cases[] = {
        {"station 13: slot 5, word 41", 13, MODEL_HAS_LINK, 0x41, 0x33},
        {"station 8: slot 0, word 01", 8, MODEL_HAS_LINK | MODEL_HAS_PWM, 0x01, 0x33},
        {"station 7: slot 7, word 57", 7, MODEL_HAS_LINK, 0x57, 0x33},
        {"a model without link blocks keeps every word", 13, MODEL_HAS_PWM, 0x99, 0x33},
    };
    for (const RenumberCase& c : cases) {
        m_relay.Update([&](RelayState& s) { s.nStation = c.nStation; });
        m_link.nStation = c.nStation;
        m_link.bOnline = false;
        m_host.nModelCode = c.nModelCode;
        SetLinkRecord(m_host.tables, 1, 0x21, 0x99);
        SetLinkRecord(m_host.tables, 2, 0x22, 0x33);
        ASSERT_EQ(RunConnect({}, m_host), ConnectResult::Connected) << c.szWhat;
        EXPECT_EQ(m_host.tables.Record(BlockTable::L, 1)[4], c.bySendWord) << c.szWhat;
        EXPECT_EQ(m_host.tables.Record(BlockTable::L, 2)[4], c.byReceiveWord) << c.szWhat;
    }
}

// The reconnection after a model adoption gives the adopted model's link blocks their word too.
TEST_F(ConnectRunTest, TheReconnectionRenumbersTheLinkBlocksOfTheAdoptedModel) {
    m_relay.Update([](RelayState& s) { s.nStation = 13; });
    m_link.nStation = 13;
    m_host.bFits = false;
    m_host.nModelCode = MODEL_HAS_PWM;
    SetLinkRecord(m_host.tables, 1, 0x21, 0x99);
    ASSERT_EQ(RunConnect({}, m_host), ConnectResult::ModelAdopted);
    m_host.nModelCode = MODEL_HAS_LINK;  // the relay's model, which the program took
    EXPECT_TRUE(RunReconnect(m_host));
    EXPECT_EQ(m_host.tables.Record(BlockTable::L, 1)[4], 0x41);
}

}  // namespace
