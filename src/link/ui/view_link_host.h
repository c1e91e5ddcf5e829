// Device link: the view as the exchanges' host and user interface. An exchange may run on the
// monitor's worker thread; whatever touches a window or a timer from there is handed to the
// user-interface thread and runs there later, so the worker never waits for a window.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "link/link_host.h"

class CRH5LADDERView;

class CViewLinkHost : public ILinkHost, public ILinkUser {
public:
    explicit CViewLinkHost(CRH5LADDERView& view) : m_view(view) {}
    ~CViewLinkHost() override;
    CViewLinkHost(const CViewLinkHost&) = delete;
    CViewLinkHost& operator=(const CViewLinkHost&) = delete;

    bool IsMonitoring() const override;
    bool IsOnline() const override;
    bool IsUploading() const override;
    bool IsDownloading() const override;
    void SetOnline(bool bOnline) override;
    void SetUploading(bool bUploading) override;
    void SetDownloading(bool bDownloading) override;
    void SetLinkDown() override;
    void SetPostUploadFix() override;
    float FirmwareVersion() const override;
    int DocumentStation() const override;
    void SetDocumentStation(int nStation) override;
    int SearchFirst() const override;
    int SearchLast() const override;
    void SetViewTimer(int nId, int nMs) override;
    void KillViewTimer(int nId) override;
    void HideProgress() override;
    void PostDeviceStopped() override;
    SummerTimeSettings SummerTime() const override;
    void SetSummerTime(int nMode, const int (&rule)[5]) override;

    void ShowError(const wxString& strText) override;
    void ShowMessage(unsigned nStringId) override;
    bool AskAdoptStation(int nStation) override;
    void SearchStation(int nFirst, int nLast, std::function<void(std::optional<int>)> done) override;

private:
    // Runs fn on the view now on the user-interface thread, or hands it over from another thread; a
    // hand-over that arrives after the view is gone is dropped.
    void OnUiThread(std::function<void(CRH5LADDERView*)> fn);

    CRH5LADDERView& m_view;
    std::shared_ptr<std::atomic<bool>> m_pAlive = std::make_shared<std::atomic<bool>>(true);
};
