// Device link: the monitor's one-shot poll worker.
#include "link/my_thread.h"

#include "link/comm_protocol.h"
#include "link/link_host.h"

CMyThread::~CMyThread() {
    Join();
}

void CMyThread::CreateThread() {
    if (m_bStarted)
        return;
    m_bStarted = true;
    CCommProtocol::LinkHost().WorkerStarting();
    m_thread = std::thread([this] {
        InitInstance();
        m_nExitCode = Run();
        m_bEnded.store(true, std::memory_order_release);
    });
}

void CMyThread::Join() {
    if (m_thread.joinable())
        m_thread.join();
}

bool CMyThread::InitInstance() {
    // A lost link is told once; the cycles after it poll nothing until monitoring starts again.
    m_outcome = g_bLinkLost ? MonitorPollOutcome::Failed : ReadDeviceState(m_setup, m_replies);
    return true;
}
