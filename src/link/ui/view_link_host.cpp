// Device link: the view's side of an exchange: its link flags, station, timers, status panes and
// progress window, and the messages and questions of the exchange's failure handling.
#include "link/ui/view_link_host.h"

#include <wx/app.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <algorithm>
#include <iterator>

#include "core/main_frame.h"
#include "core/message_dlg.h"
#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "core/text_msg_dlg.h"
#include "link/comm_protocol.h"
#include "link/ui/station_search_dlg.h"
#include "platform/res_archive.h"
#include "platform/ui/ordinary_cursor.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

CViewLinkHost::CViewLinkHost(CRH5LADDERView& view)
    : CUiThreadLink([](std::function<void()> fn) {
          if (wxTheApp)
              wxTheApp->CallAfter(std::move(fn));
      }),
      m_view(view) {}

void CViewLinkHost::OnView(std::function<void(CRH5LADDERView*)> fn) {
    OnUiThread([pView = &m_view, fn = std::move(fn)] { fn(pView); });
}

bool CViewLinkHost::MonitoringNow() const {
    return m_view.m_bMonitoring != 0;
}

bool CViewLinkHost::OnlineNow() const {
    return m_view.m_bOnline != 0;
}

bool CViewLinkHost::UploadingNow() const {
    return m_view.m_bUploading != 0;
}

bool CViewLinkHost::DownloadingNow() const {
    return m_view.m_bDownloading != 0;
}

void CViewLinkHost::ApplyOnline(bool bOnline) {
    m_view.m_bOnline = bOnline ? 1 : 0;
    m_view.ShowLinkState();
}

void CViewLinkHost::ApplyUploading(bool bUploading) {
    m_view.m_bUploading = bUploading ? 1 : 0;
}

void CViewLinkHost::ApplyDownloading(bool bDownloading) {
    m_view.m_bDownloading = bDownloading ? 1 : 0;
}

void CViewLinkHost::ApplyLinkDown() {
    m_view.m_bLinkDown = 1;
}

void CViewLinkHost::ApplyPostUploadFix() {
    m_view.m_bPostUploadFix = 1;
}

float CViewLinkHost::FirmwareVersionNow() const {
    const CRH5LADDERView* pPoll = g_pPollView ? g_pPollView : &m_view;
    return pPoll->m_fFirmwareVersion;
}

int CViewLinkHost::DocumentStation() const {
    const CRH5LADDERDoc* pDoc = m_view.GetProgramDoc();
    return pDoc ? pDoc->m_nStationNo : g_nStationNo;
}

void CViewLinkHost::SetDocumentStation(int nStation) {
    OnView([nStation](CRH5LADDERView* pView) {
        if (CRH5LADDERDoc* pDoc = pView->GetProgramDoc())
            pDoc->m_nStationNo = nStation;
        pView->RenumberLinkBlocks();
        pView->ShowStatusPane(PANE_STATION, wxString::Format("%.2d", nStation));
    });
}

int CViewLinkHost::SearchFirst() const {
    return m_view.m_nSearchFirst;
}

int CViewLinkHost::SearchLast() const {
    return m_view.m_nSearchLast;
}

void CViewLinkHost::SetViewTimer(int nId, int nMs) {
    OnView([nId, nMs](CRH5LADDERView* pView) { pView->SetViewTimer(nId, nMs); });
}

void CViewLinkHost::KillViewTimer(int nId) {
    OnView([nId](CRH5LADDERView* pView) { pView->KillViewTimer(nId); });
}

void CViewLinkHost::HideProgress() {
    OnView([](CRH5LADDERView* pView) {
        if (pView->m_pProgress && pView->m_pProgress->IsShown())
            pView->m_pProgress->Hide();
    });
}

// Posted in either case: the exchange never waits for the main window's handler.
void CViewLinkHost::PostDeviceStopped() {
    OnView([](CRH5LADDERView* pView) {
        if (wxEvtHandler* pMain = pView->MainWindow())
            wxQueueEvent(pMain, new wxThreadEvent(WM_DEVICE_STOPPED));
    });
}

SummerTimeSettings CViewLinkHost::SummerTime() const {
    SummerTimeSettings settings;
    settings.nMode = m_view.m_nSummerTimeMode;
    std::copy(std::begin(m_view.m_nSummerPreset1), std::end(m_view.m_nSummerPreset1), settings.preset1);
    std::copy(std::begin(m_view.m_nSummerPreset2), std::end(m_view.m_nSummerPreset2), settings.preset2);
    std::copy(std::begin(m_view.m_nRtcRule), std::end(m_view.m_nRtcRule), settings.rule);
    return settings;
}

void CViewLinkHost::SetSummerTime(int nMode, const int (&rule)[5]) {
    m_view.m_nSummerTimeMode = nMode;
    std::copy(std::begin(rule), std::end(rule), m_view.m_nRtcRule);
}

// The dialogs of an exchange show the ordinary cursor, also while a connect shows the busy one.
void CViewLinkHost::ShowError(const wxString& strText) {
    OnView([strText](CRH5LADDERView* pView) {
        EndConnectWaitText();
        COrdinaryCursor ordinaryCursor;
        pView->m_dlgMessage.m_strText = strText;
        pView->m_dlgMessage.DoModal(pView->GetFrame());
    });
}

void CViewLinkHost::ShowMessage(unsigned nStringId) {
    ShowError(LoadResString(nStringId));
}

// The question is never asked while monitoring, so it never comes from the worker; were it to, the
// answer is no, which takes the link offline rather than guessing a station.
bool CViewLinkHost::AskAdoptStation(int nStation) {
    if (!OnUiThreadNow())
        return false;
    COrdinaryCursor ordinaryCursor;
    CTextMsgDlg dlg;
    dlg.m_strText = wxString::Format(LoadResString(res::IDS_STATION_DIFFERS), nStation, nStation);
    return dlg.DoModal(m_view.GetFrame()) == res::IDC_MSG_OK;
}

// The search dialog is modal and makes exchanges of its own, so it runs on the user-interface thread:
// at once there, or handed over from the monitor's worker. An exchange started it, so it shows no
// message of its own when nothing answers.
void CViewLinkHost::SearchStation(int nFirst, int nLast, std::function<void(std::optional<int>)> done) {
    OnView([nFirst, nLast, done](CRH5LADDERView* pView) {
        COrdinaryCursor ordinaryCursor;
        CStationSearchDlg dlg;
        dlg.m_nFirst = nFirst;
        dlg.m_nLast = nLast;
        dlg.m_bFromExchange = 1;
        const bool bFound = dlg.DoModal(pView->GetFrame()) == wxID_OK && dlg.m_bFound;
        done(bFound ? std::optional<int>(dlg.m_nFoundStation) : std::nullopt);
    });
}
