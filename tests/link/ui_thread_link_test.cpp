// The link flags on the user-interface thread: a relay that dies while the monitor's worker polls it
// takes the link offline and down, and the flags change only when the user-interface thread takes the
// worker's hand-overs, never beside that thread's own reads of them.
#include "link/ui_thread_link.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "link/link_test_env.h"
#include "link/my_thread.h"
#include "link/view_timer_ids.h"

namespace {

// A host with plain flags, as the view has them, whose event queue the test turns by hand.
class CUiFlagsLink : public CUiThreadLink, public ILinkUser {
public:
    CUiFlagsLink()
        : CUiThreadLink([this](std::function<void()> fn) {
              std::lock_guard lock(m_mutex);
              m_queue.push_back(std::move(fn));
          }) {}

    // The event loop's turn: what the worker handed over runs, in order.
    void RunHandedOver() {
        std::deque<std::function<void()>> calls;
        {
            std::lock_guard lock(m_mutex);
            calls.swap(m_queue);
        }
        for (const std::function<void()>& fn : calls)
            fn();
    }

    int DocumentStation() const override { return 1; }
    void SetDocumentStation(int) override {}
    int SearchFirst() const override { return 0; }
    int SearchLast() const override { return 9; }
    void SetViewTimer(int nId, int nMs) override {
        OnUiThread([this, nId, nMs] { timers[nId] = nMs; });
    }
    void KillViewTimer(int nId) override {
        OnUiThread([this, nId] { timers.erase(nId); });
    }
    void HideProgress() override {}
    void PostDeviceStopped() override {
        OnUiThread([this] { Applied("device stopped"); });
    }
    void ShowError(const wxString&) override {}
    void ShowMessage(unsigned) override {}
    bool AskAdoptStation(int) override { return false; }
    void SearchStation(int, int, std::function<void(std::optional<int>)> done) override {
        done(std::nullopt);
    }

    bool bMonitoring = true, bOnline = true, bUploading = false, bDownloading = false;
    float fFirmware = 3.0f;
    bool bLinkDown = false, bPostUploadFix = false;
    std::map<int, int> timers{{TIMER_DEVICE_POLL, 100}};
    std::vector<std::string> applied;
    int nAppliedElsewhere = 0;

protected:
    bool MonitoringNow() const override { return bMonitoring; }
    bool OnlineNow() const override { return bOnline; }
    bool UploadingNow() const override { return bUploading; }
    bool DownloadingNow() const override { return bDownloading; }
    float FirmwareVersionNow() const override { return fFirmware; }
    void ApplyOnline(bool b) override {
        Applied(b ? "online" : "offline");
        bOnline = b;
    }
    void ApplyUploading(bool b) override {
        Applied("uploading");
        bUploading = b;
    }
    void ApplyDownloading(bool b) override {
        Applied("downloading");
        bDownloading = b;
    }
    void ApplyLinkDown() override {
        Applied("link down");
        bLinkDown = true;
    }
    void ApplyPostUploadFix() override {
        Applied("post-upload fix");
        bPostUploadFix = true;
    }

private:
    void Applied(const char* szWhat) {
        applied.emplace_back(szWhat);
        nAppliedElsewhere += OnUiThreadNow() ? 0 : 1;
    }

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
};

class UiThreadLinkTest : public CLinkTest {
protected:
    void SetUp() override {
        CLinkTest::SetUp();
        CCommProtocol::SetLinkHost(&m_host);
        CCommProtocol::SetLinkUser(&m_host);
        m_relay.Update([](RelayState& s) { s.bRunning = true; });
    }

    CUiFlagsLink m_host;
};

TEST_F(UiThreadLinkTest, ARelayThatDiesWhileMonitoredTakesTheLinkDownOnTheUserInterfaceThread) {
    m_relay.QueueFaults(RelayFault::Cut, 1);
    MonitorPollSetup setup;
    setup.nModelCode = 0x2C;
    CMyThread worker(setup);
    worker.CreateThread();
    // Meanwhile the update rules and the timers read the flags, as the window does on every idle turn.
    int nSeenDown = 0;
    while (worker.IsRunning())
        nSeenDown += (!m_host.bOnline || m_host.bLinkDown || m_host.bPostUploadFix) ? 1 : 0;
    worker.Join();
    EXPECT_EQ(worker.Outcome(), MonitorPollOutcome::Failed);
    EXPECT_FALSE(CCommProtocol::Line().IsOpen());
    EXPECT_TRUE(g_bLinkLost);
    EXPECT_TRUE(g_bLinkLostNotice);
    EXPECT_EQ(nSeenDown, 0) << "the flags changed under the window's reads";
    EXPECT_TRUE(m_host.bOnline) << "nothing changed before the hand-overs ran";
    EXPECT_FALSE(m_host.bLinkDown);

    m_host.RunHandedOver();
    EXPECT_FALSE(m_host.bOnline);
    EXPECT_TRUE(m_host.bLinkDown);
    EXPECT_TRUE(m_host.bPostUploadFix);
    EXPECT_TRUE(m_host.timers.empty());
    EXPECT_EQ(m_host.nAppliedElsewhere, 0);
    // The main window's stop handler finds the link marked down, so it sends no stop.
    EXPECT_EQ(m_host.applied, (std::vector<std::string>{"uploading", "downloading", "offline",
                                                        "post-upload fix", "link down", "device stopped"}));
}

// The user-interface thread changes the link flags and the firmware version as a connect or a
// command does while the worker's exchanges run: the worker reads what the host held when it started,
// never the fields being written (the thread sanitizer's run sees every access of both threads).
TEST_F(UiThreadLinkTest, TheWorkerReadsTheFlagsAsTheyWereWhenItStarted) {
    MonitorPollSetup setup;
    setup.nModelCode = 0x2C;
    for (int nCycle = 0; nCycle < 4; ++nCycle) {
        m_host.bOnline = true;
        m_host.fFirmware = 3.0f;
        CMyThread worker(setup);
        worker.CreateThread();
        int nTurn = 0;
        while (worker.IsRunning()) {
            ++nTurn;
            m_host.bOnline = nTurn % 2 == 0;
            m_host.bUploading = nTurn % 3 == 0;
            m_host.bDownloading = nTurn % 5 == 0;
            m_host.fFirmware = nTurn % 2 == 0 ? 3.0f : 2.0f;
        }
        worker.Join();
        EXPECT_EQ(worker.Outcome(), MonitorPollOutcome::Read) << "cycle " << nCycle;
        m_host.bUploading = m_host.bDownloading = false;
    }
    m_host.RunHandedOver();
    EXPECT_TRUE(m_host.applied.empty()) << "a cycle that read everything changes no flag";
    // On the user-interface thread the host reads the fields themselves.
    m_host.fFirmware = 2.0f;
    EXPECT_EQ(m_host.FirmwareVersion(), 2.0f);
}

// On the user-interface thread itself a change is made at once.
TEST_F(UiThreadLinkTest, AChangeOnTheUserInterfaceThreadIsMadeAtOnce) {
    m_host.SetOnline(false);
    m_host.SetLinkDown();
    EXPECT_FALSE(m_host.bOnline);
    EXPECT_TRUE(m_host.bLinkDown);
    EXPECT_EQ(m_host.nAppliedElsewhere, 0);
}

}  // namespace
