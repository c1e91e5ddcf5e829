// Device link: connecting to a device, the link state the status bar shows, the station-dependent
// link-block words, and closing the link.
// The port dialog and the connect command join this file with the device link.
#include "core/main_frame.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "link/serial_port.h"
#include "link/view_timer_ids.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {
constexpr int mfLink = 0x20;
constexpr int LINK_BLOCKS = 8;
constexpr int LINK_MODE_SEND = 1;
}  // namespace

void CRH5LADDERView::OnConnect() {}

void CRH5LADDERView::CloseDeviceLink() {
    KillViewTimer(TIMER_DEVICE_POLL);
    g_serialPort.CloseLocked();
    m_bOnline = 0;
    ShowLinkState();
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
    ShowStatusPane(PANE_FIRMWARE, m_bOnline ? wxString::FromUTF8(m_strFirmware) : wxString("x.x"));
}

// A sending link block's first word names its slot in the link table, which follows the station.
void CRH5LADDERView::RenumberLinkBlocks() {
    const CRH5LADDERDoc* pDoc = GetProgramDoc();
    if (!pDoc || !(pDoc->m_nModelCode & mfLink))
        return;
    const int nWord = pDoc->m_nStationNo % 8 * 8 + 1;
    for (int n = 1; n <= LINK_BLOCKS; ++n) {
        uint8_t* pRecord = m_blockTables.Record(BlockTable::L, n);
        if (pRecord && (pRecord[1] & 0x0F) == LINK_MODE_SEND)
            pRecord[4] = uint8_t((nWord / 10) << 4 | nWord % 10);
    }
}
