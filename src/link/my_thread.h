// Device link: the monitor's poll worker, one thread per poll cycle. The starter hands it what the
// cycle depends on; the thread reads the relay's states into the worker's own result and ends. The
// starter joins it (never spinning on its end) and only then takes the result and deletes the worker,
// so the result is never read while the thread writes it. Window-free.
#pragma once

#include <atomic>
#include <thread>

#include "link/monitor_poll.h"

class CMyThread {
public:
    explicit CMyThread(const MonitorPollSetup& setup) : m_setup(setup) {}
    ~CMyThread();
    CMyThread(const CMyThread&) = delete;
    CMyThread& operator=(const CMyThread&) = delete;

    // Starts the thread: one cycle (none while the link is marked lost), then its end with code 0.
    void CreateThread();
    // True from the start until the cycle has ended.
    bool IsRunning() const { return m_bStarted && !m_bEnded.load(std::memory_order_acquire); }
    // Waits until the thread has ended. Afterwards the result may be read.
    void Join();

    // The cycle: unless the link is lost, the reads of one poll cycle into the result.
    bool InitInstance();
    // Nothing more to do after the cycle: the thread ends with 0.
    int Run() { return 0; }

    // The result, to be read only after Join.
    MonitorPollOutcome Outcome() const { return m_outcome; }
    const MonitorPollReplies& Replies() const { return m_replies; }
    const MonitorPollSetup& Setup() const { return m_setup; }
    int ExitCode() const { return m_nExitCode; }

private:
    MonitorPollSetup m_setup;
    MonitorPollReplies m_replies;
    MonitorPollOutcome m_outcome = MonitorPollOutcome::Failed;
    int m_nExitCode = -1;
    bool m_bStarted = false;
    std::atomic<bool> m_bEnded{false};
    std::thread m_thread;
};
