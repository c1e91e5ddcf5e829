// The station search against the relay emulator: the stations asked and in what order, the
// progress shown, and what ends the search.
#include "link/station_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/link_test_env.h"
#include "res/string_ids.h"

namespace {

class CRecordedSearch : public CStationSearch {
public:
    // Keeps the steps in call order, so a test can compare the whole run of (range, position)
    // pairs.
    void ShowProgress(int nRange, int nPosition) override { progress.emplace_back(nRange, nPosition); }
    std::vector<std::pair<int, int>> progress;
};

// The search runs while the view is offline in search mode, so a silent station costs its three
// attempts and nothing more.
class StationSearchTest : public CLinkTest {
protected:
    // The search flag and the offline state are set after the base fixture's own setup. With the
    // link offline, a silent station costs three requests and no station read.
    void SetUp() override {
        CLinkTest::SetUp();
        g_bStationSearch = 1;
        m_link.bOnline = false;
    }
    // The stations of the mode requests the relay saw, in order, once each.
    std::vector<int> StationsAsked() const {
        // Only neighbouring repeats are dropped, so the retries 10, 10, 10, 11 come out as 10, 11,
        // while a station asked again after another one would be listed twice.
        std::vector<int> stations;
        for (const RelayRequest& request : m_relay.Requests())
            if (request.strLetters == "MR" && (stations.empty() || stations.back() != request.nStation))
                stations.push_back(request.nStation);
        return stations;
    }
};

TEST_F(StationSearchTest, TheModeRequestGoesToTheStationAskedAndLeavesTheProgramsStationAlone) {
    std::array<uint8_t, 10> frame{};
    g_nStationNo = 1;
    ASSERT_EQ(CStationSearch::BuildModeRequest(5, frame), 10);
    // The station goes in as the two digits "05". The digits "76" before the ETX are the low byte,
    // in hex, of the sum of the first seven bytes, 0x176.
    EXPECT_EQ(frame, (std::array<uint8_t, 10>{0x02, 0x3F, 0x30, 0x35, 0x31, 0x4D, 0x52, 0x37, 0x36, 0x03}));
    EXPECT_EQ(g_nStationNo, 1);
    // Nine bytes are one too few for the frame, and the builder answers with length 0.
    std::array<uint8_t, 9> shortFrame{};
    EXPECT_EQ(CStationSearch::BuildModeRequest(5, shortFrame), 0);
}

TEST_F(StationSearchTest, ARelayWithinTheRangeIsFoundAtItsStation) {
    m_relay.Update([](RelayState& s) { s.nStation = 11; });
    CRecordedSearch search;
    search.m_nFirst = 10;
    search.m_nLast = 12;
    search.RunToEnd();
    EXPECT_TRUE(search.m_bFound);
    EXPECT_EQ(search.m_nFoundStation, 11);
    EXPECT_EQ(StationsAsked(), (std::vector<int>{10, 11}));
    // The range is last minus first, 12 - 10 = 2, and the position counts from the first station.
    // No step (2, 2) follows, because the search stops at station 11.
    EXPECT_EQ(search.progress, (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}}));
    EXPECT_TRUE(m_link.shown.empty());
}

TEST_F(StationSearchTest, NothingInTheRangeAsksTheProgramsStationLastAndSaysTheRelayIsSilent) {
    m_relay.Update([](RelayState& s) { s.nStation = 50; });
    m_link.nStation = 4;
    CRecordedSearch search;
    search.m_nFirst = 10;
    search.m_nLast = 12;
    search.RunToEnd();
    EXPECT_FALSE(search.m_bFound);
    EXPECT_EQ(StationsAsked(), (std::vector<int>{10, 11, 12, 4}));
    // Stations 10, 11, 12 and 4 get three requests each, which makes 12.
    EXPECT_EQ(m_relay.RequestCount(), 12u) << "three attempts per silent station";
    EXPECT_EQ(search.progress.front(), std::make_pair(2, 0));
    EXPECT_EQ(search.progress[2], std::make_pair(2, 2));
    EXPECT_EQ(m_link.shown, std::vector<std::string>{"#" + std::to_string(res::IDS_DEVICE_NO_ANSWER)});
}

TEST_F(StationSearchTest, ARelayAtTheProgramsStationIsFoundLastAndASearchOfAnExchangeSaysNothing) {
    m_relay.Update([](RelayState& s) { s.nStation = 4; });
    m_link.nStation = 4;
    CRecordedSearch search;
    // Station 20 is the whole range, so finding the relay at 4 proves that the program's own
    // station is asked as well.
    search.m_nFirst = search.m_nLast = 20;
    search.RunToEnd();
    EXPECT_TRUE(search.m_bFound);
    EXPECT_EQ(search.m_nFoundStation, 4);
    EXPECT_EQ(g_nStationNo, 4);

    // Station 60 is neither in the range nor the program's, so this search fails too, but with
    // m_bFromExchange set it shows no message.
    m_relay.Update([](RelayState& s) { s.nStation = 60; });
    m_link.shown.clear();
    CRecordedSearch fromExchange;
    fromExchange.m_nFirst = fromExchange.m_nLast = 20;
    fromExchange.m_bFromExchange = 1;
    fromExchange.RunToEnd();
    EXPECT_FALSE(fromExchange.m_bFound);
    EXPECT_TRUE(m_link.shown.empty());
}

TEST_F(StationSearchTest, AnErrorReplyEndsTheSearchAtTheNextStepWithNothingFound) {
    m_relay.Update([](RelayState& s) { s.nStation = 10; });
    // One error reply for each of the three attempts at station 10. With fewer, a retry would get
    // a good reply and the relay would be found.
    for (int i = 0; i < 3; ++i)
        m_relay.QueueFault({RelayFault::ErrorReply, '2'});
    CRecordedSearch search;
    search.m_nFirst = 10;
    search.m_nLast = 30;
    search.RunToEnd();
    EXPECT_FALSE(search.m_bFound);
    // Neither the rest of the range nor the program's station is asked after the error.
    EXPECT_EQ(StationsAsked(), std::vector<int>{10});
    EXPECT_EQ(m_link.shown.size(), 1u) << "the exchange told the relay's error text";
}

}  // namespace
