// The view's value timers while monitoring, against the relay emulator: timer 100 reads the live
// values and timer 101 the block operands into the run records the view paints from, in the frame set
// of the relay's firmware.
#include <gtest/gtest.h>
#include <wx/modalhook.h>

#include <string>
#include <vector>

#include "link/ui/link_view_fixture.h"
#include "link/view_timer_ids.h"
#include "sim/sim_fixture.h"

namespace {

// Counts the modal windows shown while it lives, and closes each at once.
class CCountDialogs : public wxModalDialogHook {
public:
    CCountDialogs() { Register(); }
    ~CCountDialogs() override { Unregister(); }
    int m_nShown = 0;

protected:
    int Enter(wxDialog*) override {
        ++m_nShown;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class MonitorValuesViewTest : public CLinkViewTest {
protected:
    void Monitor(int nMajor, int nMinor) {
        m_relay.Update([&](RelayState& s) {
            s.nStation = m_pDoc->m_nStationNo;
            s.nFirmwareMajor = nMajor;
            s.nFirmwareMinor = nMinor;
        });
        g_nStationNo = m_pDoc->m_nStationNo;
        GoOnline();
        m_pView->m_fFirmwareVersion = float(nMajor) + float(nMinor) / 10.0f;
        m_pView->m_bMonitoring = 1;
        m_pView->SetViewTimer(TIMER_MONITOR_VALUES, 800);
        m_pView->SetViewTimer(TIMER_MONITOR_BLOCKS, 800);
    }
    void TearDown() override {
        if (m_pView) {
            m_pView->KillViewTimer(TIMER_MONITOR_VALUES);
            m_pView->KillViewTimer(TIMER_MONITOR_BLOCKS);
        }
        CLinkViewTest::TearDown();
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const RelayRequest& r : m_relay.Requests())
            sent.push_back(r.strLetters + r.strParams);
        return sent;
    }
    RunState& Run() { return m_pView->m_runState; }
};

TEST_F(MonitorValuesViewTest, TheValueTimersFillTheViewsRunRecordsFromTheRelay) {
    WriteLine(*m_pView, 0, "--- --- --- : T01");
    WriteLine(*m_pView, 1, "--- --- --- : AS01");
    uint8_t* as = m_pView->m_blockTables.Record(BlockTable::AS, 1);
    as[1] = uint8_t(okAS << 4), as[2] = 2, as[3] = 0;  // operand 1: AS02
    m_relay.UpdateLiveValues([](RelayLiveValues& v) {
        v.analogIn[0] = 512;
        v.timer[1] = 42;
        v.hold = {{"AS01", -7}, {"AS02", 77}, {"AT02", -150}};
    });
    Monitor(3, 2);

    m_pView->OnTimer(TIMER_MONITOR_VALUES);
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogIn[0], 5.12f);
    EXPECT_FLOAT_EQ(m_pView->m_fAnalogOut[1], -1.5f);
    EXPECT_EQ(Run().m_timerRun[0].m_nValue, 42);
    EXPECT_EQ(Run().m_addSubRun[0].m_nResult, -7);

    m_pView->OnTimer(TIMER_MONITOR_BLOCKS);
    EXPECT_EQ(Run().m_addSubRun[0].m_nOperand1, 77);
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_MONITOR_VALUES));
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_MONITOR_BLOCKS));
}

TEST_F(MonitorValuesViewTest, ARelayOfTheOldFirmwareIsReadInTheOldFrames) {
    WriteLine(*m_pView, 0, "--- --- --- : T01");
    WriteLine(*m_pView, 1, "--- --- --- : AS01");
    uint8_t* t = m_pView->m_blockTables.Record(BlockTable::T, 1);
    t[2] = 0xB1, t[3] = 0, t[6] = 0;  // the preset: T01's own value, in the old encoding
    m_relay.UpdateLiveValues([](RelayLiveValues& v) { v.timer[1] = 17; });
    Monitor(2, 4);

    m_pView->OnTimer(TIMER_MONITOR_VALUES);
    m_pView->OnTimer(TIMER_MONITOR_BLOCKS);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"BRG01", "BRT01", "MR"}));
    EXPECT_EQ(Run().m_timerRun[0].m_nValue, 17);
    EXPECT_EQ(Run().m_timerRun[0].m_nPreset, 17);
}

// Monitoring ended on a lost line: the value timers' last ticks find the link offline and neither
// read nor tell the user anything.
TEST_F(MonitorValuesViewTest, TicksAfterTheLinkWentOfflineReadNothing) {
    WriteLine(*m_pView, 0, "--- --- --- : T01");
    Monitor(3, 2);
    m_pView->m_bMonitoring = 0;
    m_pView->m_bOnline = 0;
    g_serialPort.CloseLocked();
    CCountDialogs dialogs;
    m_pView->OnTimer(TIMER_MONITOR_VALUES);
    m_pView->OnTimer(TIMER_MONITOR_BLOCKS);
    EXPECT_EQ(dialogs.m_nShown, 0);
    EXPECT_EQ(m_relay.RequestCount(), 0u);
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_MONITOR_VALUES));
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_MONITOR_BLOCKS));
}

}  // namespace
