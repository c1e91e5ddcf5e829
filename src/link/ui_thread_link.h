// Device link: the link flags belong to the user-interface thread, which reads them without a lock
// (the update rules, the timers, the next command). An exchange on the monitor's worker thread that
// changes one hands the change to that thread through a queued call, so each flag is written on one
// thread only, and a lost link reaches the window the way every other result of the worker does;
// the worker reads copies of the flags and of the firmware version taken as it starts. Window-free.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "link/link_host.h"

class CUiThreadLink : public ILinkHost {
public:
    // Queues a call to run later on the user-interface thread.
    using Post = std::function<void(std::function<void()>)>;

    // The thread that makes the host is the user-interface thread.
    explicit CUiThreadLink(Post post);
    // Calls handed over that arrive afterwards are dropped.
    ~CUiThreadLink() override;
    CUiThreadLink(const CUiThreadLink&) = delete;
    CUiThreadLink& operator=(const CUiThreadLink&) = delete;

    // On the user-interface thread the flags as they are; on any other the copies taken when the
    // worker started, with the worker's own changes since, so the worker never reads a flag that
    // the user-interface thread may be writing.
    bool IsMonitoring() const final;
    bool IsOnline() const final;
    bool IsUploading() const final;
    bool IsDownloading() const final;
    float FirmwareVersion() const final;
    // Takes the copies; on the user-interface thread, before the worker starts.
    void WorkerStarting() final;

    void SetOnline(bool bOnline) final;
    // Read on the user-interface thread; a change from the worker reaches it with the hand-over.
    RelayRunState RelayRun() const final { return m_relayRun; }
    void SetRelayRun(RelayRunState state) final;
    void SetUploading(bool bUploading) final;
    void SetDownloading(bool bDownloading) final;
    void SetLinkDown() final;
    void SetPostUploadFix() final;

protected:
    // The flags themselves, read on the user-interface thread only.
    virtual bool MonitoringNow() const = 0;
    virtual bool OnlineNow() const = 0;
    virtual bool UploadingNow() const = 0;
    virtual bool DownloadingNow() const = 0;
    virtual float FirmwareVersionNow() const = 0;
    // The changes themselves, always on the user-interface thread.
    virtual void ApplyOnline(bool bOnline) = 0;
    virtual void ApplyUploading(bool bUploading) = 0;
    virtual void ApplyDownloading(bool bDownloading) = 0;
    virtual void ApplyLinkDown() = 0;
    virtual void ApplyPostUploadFix() = 0;

    bool OnUiThreadNow() const { return std::this_thread::get_id() == m_uiThread; }
    // Runs fn at once on the user-interface thread, or hands it over from any other; the hand-overs
    // run in the order they were made.
    void OnUiThread(std::function<void()> fn);

private:
    // What the worker reads in place of the flags.
    struct WorkerCopies {
        std::atomic<bool> bMonitoring{false};
        std::atomic<bool> bOnline{false};
        std::atomic<bool> bUploading{false};
        std::atomic<bool> bDownloading{false};
        std::atomic<float> fFirmware{3.0f};
    };

    Post m_post;
    std::thread::id m_uiThread = std::this_thread::get_id();
    std::shared_ptr<std::atomic<bool>> m_pAlive = std::make_shared<std::atomic<bool>>(true);
    WorkerCopies m_copies;
    RelayRunState m_relayRun = RelayRunState::Unknown;
};
