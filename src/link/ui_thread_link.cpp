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

void CUiThreadLink::SetOnline(bool bOnline) {
    OnUiThread([this, bOnline] { ApplyOnline(bOnline); });
}

void CUiThreadLink::SetUploading(bool bUploading) {
    OnUiThread([this, bUploading] { ApplyUploading(bUploading); });
}

void CUiThreadLink::SetDownloading(bool bDownloading) {
    OnUiThread([this, bDownloading] { ApplyDownloading(bDownloading); });
}

void CUiThreadLink::SetLinkDown() {
    OnUiThread([this] { ApplyLinkDown(); });
}

void CUiThreadLink::SetPostUploadFix() {
    OnUiThread([this] { ApplyPostUploadFix(); });
}
