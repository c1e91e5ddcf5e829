// Device link: the view as the exchanges' host and user interface. An exchange may run on the
// monitor's worker thread; whatever touches a window or a timer from there is handed to the
// user-interface thread and runs there later, so the worker never waits for a window.
#pragma once

#include <functional>

#include "link/link_host.h"
#include "link/ui_thread_link.h"

class CRH5LADDERView;

// The status bar's "Trying the relay..." of a connect under way gives way to the message that ends
// its wait; nothing without one.
void EndConnectWaitText();

// The view's flags change on the user-interface thread only (CUiThreadLink); what the worker
// changes there reaches the view through the application's event queue.
class CViewLinkHost : public CUiThreadLink, public ILinkUser {
public:
    explicit CViewLinkHost(CRH5LADDERView& view);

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

protected:
    bool MonitoringNow() const override;
    bool OnlineNow() const override;
    bool UploadingNow() const override;
    bool DownloadingNow() const override;
    float FirmwareVersionNow() const override;
    void ApplyOnline(bool bOnline) override;
    void ApplyUploading(bool bUploading) override;
    void ApplyDownloading(bool bDownloading) override;
    void ApplyLinkDown() override;
    void ApplyPostUploadFix() override;

private:
    // Runs fn on the view now on the user-interface thread, or hands it over from another thread; a
    // hand-over that arrives after the view is gone is dropped.
    void OnView(std::function<void(CRH5LADDERView*)> fn);

    CRH5LADDERView& m_view;
};
