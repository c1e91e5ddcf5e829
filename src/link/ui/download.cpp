// Device link: the write command and the program download as the view runs them: the view as
// their host, with its checks, questions, password dialog and progress window.
#include <wx/app.h>
#include <wx/msgdlg.h>

#include <cstdlib>

#include "core/message_dlg.h"
#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_view.h"
#include "core/text_msg_dlg.h"
#include "link/firmware_version.h"
#include "link/program_write.h"
#include "link/ui/device_password_dlg.h"
#include "platform/res_archive.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

class CViewWriteHost : public IWriteHost {
public:
    explicit CViewWriteHost(CRH5LADDERView& view) : m_view(view) {}

    ProgramData& Program() override { return m_view; }
    int ModelCode() const override { return m_view.ProgramModelCode(); }
    double FirmwareText() const override { return std::atof(m_view.m_strFirmware.c_str()); }
    bool IsPanelMode() const override { return m_view.m_nDisplayMode == 1; }

    int CheckFirmwareFeatures() override { return m_view.CheckFirmwareFeatures(); }
    bool CheckProgram() override { return m_view.CheckProgram(); }
    bool CheckBlocksForFirmware() override { return m_view.CheckBlocksForFirmware(); }
    bool CheckElementRanges() override { return m_view.CheckElementRanges(1) != 0; }
    bool CheckProgramLength() override { return m_view.CheckProgramLength() != 0; }
    bool DeviceModelFits(int nModelCode) override {
        return m_view.CheckDeviceModel(nModelCode, 1) == CRH5LADDERView::DEVICE_MODEL_FITS;
    }
    void SetDeviceIdentity(float fVersion, const std::string& strBrand) override {
        m_view.m_fFirmwareVersion = fVersion;
        m_view.m_strDeviceBrand = strBrand;
    }

    void ShowMessage(unsigned nStringId) override {
        g_dlgMessage.m_strText = LoadResString(nStringId);
        g_dlgMessage.DoModal(m_view.GetFrame());
    }
    bool Confirm(unsigned nStringId) override {
        g_dlgTextMsg.m_strText = LoadResString(nStringId);
        return g_dlgTextMsg.DoModal(m_view.GetFrame()) == res::IDC_MSG_OK;
    }
    // The length rule of the old firmware is 200 lines: the text is told with that number, from its
    // second part on.
    void ShowLengthRefusal() override {
        wxString strText = LoadResString(res::IDS_NO_ROOM_FOR_ROWS);
        strText.Replace("300", "200");
        const size_t nBreak = strText.find("\r\n");
        if (nBreak != wxString::npos)
            strText = strText.Mid(nBreak);
        wxMessageDialog(m_view.GetFrame(), strText, LoadResString(res::IDS_PROGRAM_CHECK), wxOK).ShowModal();
    }
    WritePasswordAnswer AskWritePassword() override {
        CDevicePasswordDlg dlg;
        dlg.m_bReadMode = 0;
        if (dlg.DoModal(m_view.GetFrame()) != wxID_OK)
            return {};
        return {true, dlg.m_bWriteAccepted != 0, dlg.m_nPassword};
    }
    void SetDevicePassword(int nPassword) override { m_view.m_nDevicePassword = nPassword; }
    void ShowWritten() override {
        wxMessageDialog(m_view.GetFrame(), LoadResString(res::IDS_WRITE_DONE), wxTheApp->GetAppDisplayName(),
                        wxOK)
            .ShowModal();
    }

    bool RestartAfterWrite() const override { return m_view.m_bRestartAfterWrite != 0; }
    void SetRestartAfterWrite(bool bRestart) override { m_view.m_bRestartAfterWrite = bRestart ? 1 : 0; }
    // The Stop and Run commands, so the mode pane, the monitor and the panels follow the relay.
    void StopRunningDevice() override { m_view.OnStopDevice(); }
    void RestartDevice() override { m_view.OnRun(); }

    // Below the view's middle, a third of the way across, unless it is up already.
    void ShowProgress() override {
        CProgressBarDlg* pProgress = m_view.m_pProgress;
        if (!pProgress)
            return;
        if (pProgress->IsShown()) {
            pProgress->SetFocus();
            return;
        }
        if (const wxWindow* pWindow = m_view.m_pCanvas.get()) {
            const wxSize size = pWindow->GetClientSize();
            pProgress->Move(pWindow->ClientToScreen(wxPoint(size.x / 3, size.y - size.y / 5)));
        }
        pProgress->Show();
        pProgress->Repaint();
    }
    void SetProgressSection(unsigned nTextId, int nRange) override {
        if (CProgressBarDlg* pProgress = m_view.m_pProgress) {
            pProgress->m_strText = LoadResString(nTextId);
            pProgress->SetRange(nRange);
        }
    }
    // The download runs without returning to the event loop: the window is painted here, and while
    // the relay is waited for.
    void SetProgressPos(int nPos) override {
        if (CProgressBarDlg* pProgress = m_view.m_pProgress) {
            pProgress->SetPos(nPos);
            pProgress->TransferDataToWindow();
            pProgress->Repaint();
        }
    }
    void WhileWaiting() override {
        if (CProgressBarDlg* pProgress = m_view.m_pProgress)
            pProgress->Repaint();
    }
    void DownloadFinished(bool bWholeProgram) override {
        if (bWholeProgram)
            m_view.m_bPostUploadFix = 0;
        if (m_view.m_pCanvas)
            m_view.m_pCanvas->Refresh();
    }

private:
    CRH5LADDERView& m_view;
};

}  // namespace

void CRH5LADDERView::OnWriteProgram() {
    BecomeLinkView();
    CViewWriteHost host(*this);
    RunWriteCommand(host);
}

void CRH5LADDERView::SendProgram() {
    CViewWriteHost host(*this);
    RunDownload(host);
}

// The download takes the old frame set by the relay's firmware itself; this is the tick's name for it.
void CRH5LADDERView::SendProgramOld() {
    SendProgram();
}

bool CRH5LADDERView::CheckBlocksForFirmware() {
    const std::optional<BlockRef> block =
        BlockRefusedByFirmware(*this, m_bOnline, std::atof(m_strFirmware.c_str()));
    if (!block)
        return true;
    wxMessageDialog(
        GetFrame(),
        wxString::Format(LoadResString(res::IDS_BLOCK_MODE_FIRMWARE), block->cLetter, block->nNumber),
        wxTheApp->GetAppDisplayName(), wxOK | wxICON_INFORMATION)
        .ShowModal();
    return false;
}
