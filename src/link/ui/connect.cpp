// Device link: connecting to a device through the port dialog, the link state the status bar shows,
// the station-dependent link-block words, and closing the link.
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "core/main_frame.h"
#include "core/message_dlg.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "link/connect_run.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/serial_port.h"
#include "link/ui/comm_port_dlg.h"
#include "link/ui/station_search_dlg.h"
#include "link/view_timer_ids.h"
#include "panel/lcd_menu_state.h"
#include "platform/res_archive.h"
#include "platform/ui/ordinary_cursor.h"
#include "res/string_ids.h"

namespace {

// The relay is tried on the user-interface thread, which cannot paint while it waits for replies: so
// the window first paints what the closed port dialog covered, and the busy cursor and the status
// bar's "Trying the relay..." show until the connect ends. The dialogs of the run show the ordinary
// cursor over every window.
class CConnectWait {
public:
    explicit CConnectWait(wxWindow* pWindow) {
        wxWindow* pTop = pWindow ? wxGetTopLevelParent(pWindow) : nullptr;
        // The status bar says what the wait is for, over the file's name, which comes back after.
        if (auto* pFrame = dynamic_cast<wxFrame*>(pTop))
            m_pStatus = pFrame->GetStatusBar();
        if (m_pStatus)
            m_pStatus->PushStatusText(LoadResString(res::IDS_TRYING_RELAY), PANE_FILE);
        s_pCurrent = this;
        // Only the painting is let through: no command can start in the middle of the connect.
        if (wxEventLoopBase* pLoop = wxEventLoopBase::GetActive())
            pLoop->YieldFor(wxEVT_CATEGORY_UI);
        if (pTop)
            pTop->Update();
    }
    ~CConnectWait() {
        EndText();
        s_pCurrent = nullptr;
    }
    // The text gives way, once, to the message that ends the wait.
    void EndText() {
        if (m_pStatus)
            m_pStatus->PopStatusText(PANE_FILE);
        m_pStatus = nullptr;
    }
    static CConnectWait* s_pCurrent;
    CConnectWait(const CConnectWait&) = delete;
    CConnectWait& operator=(const CConnectWait&) = delete;

private:
    wxBusyCursor m_busy;
    wxWeakRef<wxStatusBar> m_pStatus;
};

// The view as the host of the connect runs: the search dialog, the model adoption and what the
// status bar, the message window and the monitor make of a relay found.
class CViewConnectHost : public IConnectHost {
public:
    explicit CViewConnectHost(CRH5LADDERView& view) : m_view(view), m_wait(view.GetFrame()) {}

    void SetSearchRange(int nFirst, int nLast) override {
        m_view.m_nSearchFirst = nFirst;
        m_view.m_nSearchLast = nLast;
    }
    std::optional<int> SearchStation(int nFirst, int nLast) override {
        COrdinaryCursor ordinaryCursor;
        CStationSearchDlg dlg;
        dlg.m_nFirst = nFirst;
        dlg.m_nLast = nLast;
        dlg.m_bFromExchange = 0;
        if (dlg.DoModal(m_view.GetFrame()) != wxID_OK || !dlg.m_bFound)
            return std::nullopt;
        return dlg.m_nFoundStation;
    }
    BlockParamTables* LinkBlockTables() override { return &m_view.m_blockTables; }
    int ProgramModelCode() const override { return m_view.ProgramModelCode(); }
    void TakeDeviceIdentity(std::span<const uint8_t> modeReply) override {
        m_view.TakeDeviceIdentity(modeReply);
    }
    bool AdoptDeviceModel(std::span<const uint8_t> modeReply) override {
        const int nModelCode = CRH5LADDERView::HexCharToInt(char(modeReply[MODE_MODEL_AT])) * 16 +
                               CRH5LADDERView::HexCharToInt(char(modeReply[MODE_MODEL_AT + 1]));
        return m_view.CheckDeviceModel(nModelCode, 0) == CRH5LADDERView::DEVICE_MODEL_FITS;
    }
    void StoreDeviceModel(int nStation) override {
        m_view.SetDeviceModel(m_view.m_nDeviceModelIndex, nStation);
    }
    void ShowConnected(bool bReconnected) override {
        const CRH5LADDERDoc* pDoc = m_view.GetProgramDoc();
        if (!bReconnected)
            ShowConnectedMessage();
        m_view.ShowStatusPane(PANE_FIRMWARE, wxString::FromUTF8(m_view.m_strFirmware));
        if (bReconnected && pDoc)
            m_view.ShowStatusPane(PANE_MODEL, pDoc->m_pModelInfo->m_strName);
        else
            m_view.ShowStatusPane(PANE_STATION, wxString::Format("%.2d", g_nStationNo));
        m_view.ShowStatusPane(PANE_LINK, LoadResString(res::IDS_LINK_ONLINE));
        if (CMainFrame* pMain = dynamic_cast<CMainFrame*>(m_view.MainWindow()))
            pMain->GetDockManager().Update();
        if (bReconnected)
            ShowConnectedMessage();
    }
    // Monitoring asks its questions first, and its exchanges are short.
    void StartMonitoring() override {
        EndConnectWaitText();
        COrdinaryCursor ordinaryCursor;
        m_view.OnMonitor();
    }
    void RefreshAfterConnect(bool bReconnected) override {
        if (bReconnected) {
            if (m_view.m_pCanvas)
                m_view.m_pCanvas->Refresh();
            return;
        }
        if (m_view.m_nDisplayMode == 1 && HomeRedrawnOnConnect(m_view)) {
            m_view.DrawLcdHomeScreen();
            if (m_view.m_pCanvas)
                m_view.m_pCanvas->Refresh();
        }
    }

private:
    void ShowConnectedMessage() {
        // The relay answered: the wait is over.
        EndConnectWaitText();
        COrdinaryCursor ordinaryCursor;
        m_view.m_dlgMessage.m_strText = LoadResString(res::IDS_CONNECTED);
        m_view.m_dlgMessage.DoModal(m_view.GetFrame());
    }

    CRH5LADDERView& m_view;
    CConnectWait m_wait;
};

CConnectWait* CConnectWait::s_pCurrent = nullptr;

}  // namespace

void EndConnectWaitText() {
    if (CConnectWait::s_pCurrent)
        CConnectWait::s_pCurrent->EndText();
}

// Connect (32801). Offline it runs the port dialog and finds the relay; online the port dialog only
// disconnects. A relay of another model makes the program take that model, and the link is made
// once more on the open port, so what the status bar shows is the adopted model's.
void CRH5LADDERView::OnConnect() {
    if (m_bSimulating) {
        if (!AskYesNo(GetFrame(), res::IDS_END_SIMULATION))
            return;
        OnSimulation();
    }
    if (m_nDisplayMode != 0 && ElementEditOpen(*this))
        OnPanelEsc();

    CCommPortDlg dlgPort;
    dlgPort.m_pView = this;
    dlgPort.DoModal(GetFrame());
    if (!dlgPort.m_bPortOpen || m_bOnline)
        return;
    BecomeLinkView();
    CViewConnectHost host(*this);
    const ConnectChoice choice{dlgPort.m_nSearchMode, dlgPort.m_nFirstStation, dlgPort.m_nLastStation};
    if (RunConnect(choice, host) != ConnectResult::ModelAdopted)
        return;

    if (m_nDisplayMode != 0 && ElementEditOpen(*this))
        OnPanelEsc();
    BecomeLinkView();
    RunReconnect(host);
}

void CRH5LADDERView::CloseDeviceLink() {
    KillViewTimer(TIMER_DEVICE_POLL);
    g_serialPort.CloseLocked();
    m_linkHost.SetOnline(false);
}

void CRH5LADDERView::ShowStatusPane(int nPane, const wxString& strText) {
    if (CMainFrame* pFrame = FindMainFrame())
        pFrame->SetStatusPane(nPane, strText);
}

wxEvtHandler* CRH5LADDERView::MainWindow() const {
    return FindMainFrame();
}

void CRH5LADDERView::ShowLinkState() {
    ShowStatusPane(PANE_LINK, LoadResString(m_bOnline ? res::IDS_LINK_ONLINE : res::IDS_LINK_OFFLINE));
    ShowStatusPane(PANE_FIRMWARE,
                   m_bOnline ? wxString::FromUTF8(m_strFirmware) : wxString(FIRMWARE_NOT_KNOWN));
}

void CRH5LADDERView::RenumberLinkBlocks() {
    ::RenumberLinkBlocks(m_blockTables, ProgramModelCode(), m_linkHost.DocumentStation());
}
