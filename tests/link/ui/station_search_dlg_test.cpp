// The station search dialog run for real, its timers pacing the steps, against the relay emulator.
#include "link/ui/station_search_dlg.h"

#include <gtest/gtest.h>
#include <wx/gauge.h>

#include "link/ui/link_view_fixture.h"

namespace {

class StationSearchDlgTest : public CLinkViewTest {
protected:
    void SetUp() override {
        CLinkViewTest::SetUp();
        OpenPort();
        g_bStationSearch = 1;  // offline in search mode, as while connecting
    }
};

TEST_F(StationSearchDlgTest, TheSearchWalksTheRangeOnItsTimersAndEndsAtTheRelay) {
    // The relay answers at 13, the middle of the range 12 to 14, so the search must pass one
    // silent station and stop before the last.
    m_relay.Update([](RelayState& s) { s.nStation = 13; });
    CStationSearchDlg dlg;
    dlg.m_nFirst = 12;
    dlg.m_nLast = 14;
    EXPECT_EQ(dlg.DoModal(m_pFrame), wxID_OK);
    EXPECT_TRUE(dlg.m_bFound);
    EXPECT_EQ(dlg.m_nFoundStation, 13);
    // The bar counts steps from the first station: 14 - 12 = 2 is its range, and finding 13 leaves
    // it at 1.
    EXPECT_EQ(dlg.ProgressBar()->GetRange(), 2);
    EXPECT_EQ(dlg.ProgressBar()->GetValue(), 1);
}

TEST_F(StationSearchDlgTest, AnExchangeThatLosesTheRelayInSearchModeFindsItAgainThroughTheDialog) {
    m_pView->m_bOnline = 1;
    m_pView->m_nSearchFirst = 5;
    m_pView->m_nSearchLast = 8;
    m_relay.Update([](RelayState& s) { s.nStation = 7; });
    std::array<uint8_t, 20> request{};
    std::array<uint8_t, 200> reply{};
    // The view counts as online at station 1 while the relay answers at 7, so the exchange is sure
    // to go unanswered and start the search from 5 to 8.
    g_nStationNo = 1;
    const int nLen = CCommProtocol::BuildReadMode(request);
    // The exchange still reports failure although the relay was found: the search restores the
    // link but does not repeat the request.
    EXPECT_EQ(CCommProtocol::Transact(std::span(request).first(size_t(nLen)), CMD_MR, reply),
              TRANSACT_FAILED);
    EXPECT_EQ(m_pDoc->m_nStationNo, 7);
    EXPECT_EQ(g_nStationNo, 7);
    EXPECT_EQ(m_pView->m_bOnline, 1);
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_DEVICE_POLL));
}

}  // namespace
