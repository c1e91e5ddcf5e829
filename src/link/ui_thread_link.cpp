// Device link: the link flags' hand-over from the monitor's worker to the user-interface thread.
#include "link/ui_thread_link.h"

#include <utility>

CUiThreadLink::CUiThreadLink(Post post) : m_post(std::move(post)) {}

CUiThreadLink::~CUiThreadLink() {
    *m_pAlive = false;
}

void CUiThreadLink::OnUiThread(std::function<void()> fn) {
    if (OnUiThreadNow()) {
        fn();
        return;
    }
    if (!m_post)
        return;
    // The worker may finish an exchange just before its host goes: what it handed over then finds
    // the host gone and does nothing.
    m_post([pAlive = m_pAlive, fn = std::move(fn)] {
        if (*pAlive)
            fn();
    });
}

bool CUiThreadLink::IsMonitoring() const {
    return OnUiThreadNow() ? MonitoringNow() : m_copies.bMonitoring.load();
}

bool CUiThreadLink::IsOnline() const {
    return OnUiThreadNow() ? OnlineNow() : m_copies.bOnline.load();
}

bool CUiThreadLink::IsUploading() const {
    return OnUiThreadNow() ? UploadingNow() : m_copies.bUploading.load();
}

bool CUiThreadLink::IsDownloading() const {
    return OnUiThreadNow() ? DownloadingNow() : m_copies.bDownloading.load();
}

float CUiThreadLink::FirmwareVersion() const {
    return OnUiThreadNow() ? FirmwareVersionNow() : m_copies.fFirmware.load();
}

void CUiThreadLink::WorkerStarting() {
    if (!OnUiThreadNow())
        return;
    m_copies.bMonitoring = MonitoringNow();
    m_copies.bOnline = OnlineNow();
    m_copies.bUploading = UploadingNow();
    m_copies.bDownloading = DownloadingNow();
    m_copies.fFirmware = FirmwareVersionNow();
}

// A change the worker makes is in its copies at once, so its next exchanges see it, and reaches the
// flags when the user-interface thread takes the hand-over.
void CUiThreadLink::SetOnline(bool bOnline) {
    if (!OnUiThreadNow())
        m_copies.bOnline = bOnline;
    OnUiThread([this, bOnline] {
        // Offline, nothing tells what the relay does.
        if (!bOnline)
            m_relayRun = RelayRunState::Unknown;
        ApplyOnline(bOnline);
    });
}

void CUiThreadLink::SetRelayRun(RelayRunState state) {
    OnUiThread([this, state] { m_relayRun = state; });
}

void CUiThreadLink::SetUploading(bool bUploading) {
    if (!OnUiThreadNow())
        m_copies.bUploading = bUploading;
    OnUiThread([this, bUploading] { ApplyUploading(bUploading); });
}

void CUiThreadLink::SetDownloading(bool bDownloading) {
    if (!OnUiThreadNow())
        m_copies.bDownloading = bDownloading;
    OnUiThread([this, bDownloading] { ApplyDownloading(bDownloading); });
}

void CUiThreadLink::SetLinkDown() {
    OnUiThread([this] { ApplyLinkDown(); });
}

void CUiThreadLink::SetPostUploadFix() {
    OnUiThread([this] { ApplyPostUploadFix(); });
}
