// The device poll while connected, against the relay emulator: the clock and mode every 400 ms,
// the status bar and the device model from the mode reply, and a silent relay that takes the link
// offline once, leaving the line, the flags and the status bar in agreement. The relay sits behind
// an in-process line, so the poll's ticks and the exchanges' time-outs all run on the driven clock.
#include <gtest/gtest.h>
#include <wx/testing.h>

#include <optional>

#include "core/message_dlg.h"
#include "link/comm_protocol.h"
#include "link/device_clock.h"
#include "link/serial_port.h"
#include "link/view_timer_ids.h"
#include "platform/mono_clock.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"
#include "support/expect_window.h"
#include "support/frame_fixture.h"
#include "support/relay_emulator.h"
#include "support/relay_line.h"

namespace {

class IdlePollTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
        m_clock.emplace();
        m_line.emplace(m_relay, *m_clock);
        CCommProtocol::SetLine(&*m_line);
        g_nStationNo = m_pDoc->m_nStationNo;
        m_relay.Update([&](RelayState& s) {
            s.nStation = m_pDoc->m_nStationNo;
            s.nFirmwareMajor = 2;
            s.nFirmwareMinor = 7;
        });
        // As connecting leaves it: online, polled every 400 ms.
        m_pView->m_bOnline = 1;
        m_pView->SetViewTimer(TIMER_DEVICE_POLL, 400);
    }
    void TearDown() override {
        if (m_pView)
            m_pView->KillViewTimer(TIMER_DEVICE_POLL);
        CCommProtocol::SetLine(nullptr);
        m_line.reset();
        m_clock.reset();
        CFrameTest::TearDown();
    }

    // Runs the view's timers by the driven clock for nMs: each set timer ticks whenever its period
    // has passed since its last tick, as the toolkit's timer would.
    void RunFor(int nMs) {
        CManualClock& clock = *m_clock;
        const int64_t tEnd = clock.Now() + nMs;
        while (clock.Now() < tEnd) {
            clock.Advance(10);
            const int nPeriod = m_pView->ViewTimerPeriod(TIMER_DEVICE_POLL);
            if (nPeriod > 0 && clock.Now() - m_tLastTick >= nPeriod) {
                m_tLastTick = clock.Now();
                m_pView->OnTimer(TIMER_DEVICE_POLL);
            }
        }
    }

    int Count(const char* szLetters) const {
        int n = 0;
        for (const RelayRequest& request : m_relay.Requests())
            n += request.strLetters == szLetters;
        return n;
    }

    CRelayEmulator m_relay{RelayWire::InProcess};
    std::optional<CManualClock> m_clock;
    std::optional<CRelayLine> m_line;
    int64_t m_tLastTick = 0;
};

TEST_F(IdlePollTest, WhileOnlineTheClockAndModeAreReadEvery400Ms) {
    m_relay.Update([](RelayState& s) { s.clock[SIM_CLOCK_MINUTE] = 41; });
    RunFor(2000);
    EXPECT_EQ(Count("BR"), 5);
    EXPECT_EQ(Count("MR"), 5);
    ASSERT_GE(m_relay.RequestCount(), 2u);
    EXPECT_EQ(m_relay.Requests()[0].strParams, "R01") << "the clock first, then the mode";
    EXPECT_EQ(m_relay.Requests()[1].strLetters, "MR");
    EXPECT_EQ(g_simClock[SIM_CLOCK_MINUTE], 41);
    EXPECT_EQ(m_pView->m_strFirmware, "2.7");
    EXPECT_FLOAT_EQ(m_pView->m_fFirmwareVersion, 2.7f);
    EXPECT_TRUE(m_pFrame->GetStatusPane(PANE_LINK).Contains(LoadResString(res::IDS_LINK_ONLINE)));
    EXPECT_TRUE(m_pFrame->GetStatusPane(PANE_FIRMWARE).Contains("2.7"));
    EXPECT_TRUE(m_pView->m_bOnline);
    EXPECT_TRUE(m_line->IsOpen());
}

TEST_F(IdlePollTest, ASilentRelayTakesTheLinkOfflineOnceAndEverythingAgrees) {
    RunFor(400);
    ASSERT_EQ(Count("MR"), 1);
    m_relay.QueueFaults(RelayFault::Silence, 1000);
    m_relay.ClearRequests();

    int nMessages = 0;
    wxTEST_DIALOG(RunFor(2000), CExpectWindow<CMessageDlg::CWindow>(wxID_OK, [&](CMessageDlg::CWindow& dlg) {
                      ++nMessages;
                      EXPECT_EQ(dlg.GetText(), LoadResString(res::IDS_DEVICE_NO_ANSWER));
                  }));
    EXPECT_EQ(nMessages, 1);
    // One tick's clock read: three silent attempts and three station reads; then no more ticks.
    EXPECT_EQ(m_relay.RequestCount(), 6u);
    EXPECT_FALSE(m_pView->m_bOnline);
    EXPECT_FALSE(m_line->IsOpen());
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_DEVICE_POLL));
    EXPECT_TRUE(m_pFrame->GetStatusPane(PANE_LINK).Contains(LoadResString(res::IDS_LINK_OFFLINE)));
    EXPECT_TRUE(m_pFrame->GetStatusPane(PANE_FIRMWARE).Contains("x.x"));
}

TEST_F(IdlePollTest, AnErrorReplyKeepsTheLinkAndThePortOpen) {
    for (int i = 0; i < 6; ++i)
        m_relay.QueueFault({RelayFault::ErrorReply, '2'});
    int nMessages = 0;
    // A poll tick that the message's event loop delivers must not start a second exchange inside
    // the first.
    const auto answer = [&](CMessageDlg::CWindow&) {
        ++nMessages;
        const size_t nBefore = m_relay.RequestCount();
        m_pView->OnTimer(TIMER_DEVICE_POLL);
        EXPECT_EQ(m_relay.RequestCount(), nBefore);
    };
    wxTEST_DIALOG(RunFor(400), CExpectWindow<CMessageDlg::CWindow>(wxID_OK, answer),
                  CExpectWindow<CMessageDlg::CWindow>(wxID_OK, answer));
    EXPECT_EQ(nMessages, 2) << "the clock read and the mode read each tell the relay's refusal";
    EXPECT_TRUE(m_pView->m_bOnline);
    EXPECT_TRUE(m_line->IsOpen());
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_DEVICE_POLL));
}

}  // namespace
