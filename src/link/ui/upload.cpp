// Device link: the read-program command, and the upload that TIMER_UPLOAD runs on a relay of the new
// firmware, with the view's progress window showing the sections.
#include <wx/docview.h>

#include <array>
#include <memory>

#include "core/message_dlg.h"
#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "core/text_msg_dlg.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/ui/device_password_dlg.h"
#include "link/upload_run.h"
#include "link/view_timer_ids.h"
#include "panel/lcd_menu_state.h"
#include "platform/res_archive.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

constexpr int PASSWORD_REFUSED_AT = 7;  // "PA": '1' when the password was refused
constexpr int UPLOAD_TIMER_MS = 200;
constexpr int UPLOAD_POLL_MS = 400;
constexpr double UPLOAD_EXT_LANGUAGE_ABOVE = 3.099;

// The view's progress window as the upload's host.
class CViewUploadHost : public IUploadHost {
public:
    explicit CViewUploadHost(CRH5LADDERView& view) : m_view(view) {}

    void ShowSection(unsigned nTextId, int nRequests) override {
        if (CProgressBarDlg* pProgress = m_view.m_pProgress) {
            pProgress->m_strText = LoadResString(nTextId);
            pProgress->SetRange(nRequests);
        }
    }
    // The upload runs without returning to the event loop: the window is painted here, and while the
    // relay is waited for. The compare's reads own no transfer flag, so the view's painting would take
    // their window for a stale one: it is only updated.
    void ShowStep(int nStep) override {
        if (CProgressBarDlg* pProgress = m_view.m_pProgress) {
            pProgress->SetPos(nStep);
            pProgress->TransferDataToWindow();
            if (m_view.m_bUploading)
                pProgress->Repaint();
            else
                pProgress->Update();
        }
    }
    void WhileWaiting() override {
        if (CProgressBarDlg* pProgress = m_view.m_pProgress)
            pProgress->Repaint();
    }
    int ModelCode() const override { return m_view.ProgramModelCode(); }
    std::string FirmwareText() const override { return m_view.m_strFirmware; }

private:
    CRH5LADDERView& m_view;
};

// One read of the command; false when the exchange failed (it told the user).
bool Read(int nLen, std::span<uint8_t> request, int nShape, std::span<uint8_t> reply) {
    return CCommProtocol::TransactForReply(request.first(size_t(nLen)), nShape, reply) == TRANSACT_GOOD;
}

}  // namespace

bool CRH5LADDERView::PassDeviceReadChecks(std::span<uint8_t> system, std::span<uint8_t> mode) {
    std::array<uint8_t, 24> request{};
    if (!Read(BuildReadSystem(request), request, CMD_SR, system))
        return false;
    if (system[SYSTEM_STATUS_AT] != '0') {
        m_dlgMessage.m_strText = LoadResString(res::IDS_UPLOAD_NOT_READY);
        m_dlgMessage.DoModal(GetFrame());
        return false;
    }
    if (!Read(BuildReadMode(request), request, CMD_MR, mode))
        return false;
    TakeDeviceIdentity(mode);
    if (mode[MODE_PASSWORD_AT] != '1')
        return true;
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    if (!Read(BuildPassword(request, unsigned(m_nProgramPassword)), request, CMD_PA, reply))
        return false;
    if (reply[PASSWORD_REFUSED_AT] != '1')
        return true;
    CDevicePasswordDlg dlg;
    dlg.m_bReadMode = 1;
    if (dlg.DoModal(GetFrame()) != wxID_OK)
        return false;
    if (!dlg.m_bReadAccepted) {
        m_dlgMessage.m_strText = LoadResString(res::IDS_PASSWORD_REFUSED);
        m_dlgMessage.DoModal(GetFrame());
        return false;
    }
    m_nDevicePassword = dlg.m_nPassword;
    m_nProgramPassword = dlg.m_nPassword;
    return true;
}

void CRH5LADDERView::OnReadProgram() {
    if (m_bSimulating)
        OnSimulation();
    CRH5LADDERDoc* pDoc = GetProgramDoc();
    if (pDoc)
        g_nStationNo = pDoc->m_nStationNo;

    std::array<uint8_t, 24> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> system{}, mode{};
    if (!PassDeviceReadChecks(system, mode))
        return;
    const int nModelCode =
        HexCharToInt(char(mode[MODE_MODEL_AT])) * 16 + HexCharToInt(char(mode[MODE_MODEL_AT + 1]));
    // A running relay is monitored instead; switching monitoring on offers the read itself.
    if (mode[MODE_RUNNING_AT] == '1') {
        OnMonitor();
        return;
    }

    KillViewTimer(TIMER_DEVICE_POLL);
    if (pDoc && pDoc->IsModified()) {
        CTextMsgDlg ask;
        ask.m_strText = LoadResString(res::IDS_UPLOAD_SAVE_FIRST);
        if (ask.DoModal(GetFrame()) == res::IDC_MSG_OK)
            pDoc->OnSaveProgramAs();
    }
    CheckDeviceModel(nModelCode, 1);
    SetDeviceModel(m_nDeviceModelIndex, pDoc ? pDoc->m_nStationNo : g_nStationNo);
    InvalidateView();

    // The relay's M KEEP setting (byte 9) is taken with the other settings at the end of the read, so
    // a read that stops leaves the program's own.
    m_nLcdLanguage = HexCharToInt(char(system[SYSTEM_LANGUAGE_AT]));
    if (FirmwareAbove(m_fFirmwareVersion, UPLOAD_EXT_LANGUAGE_ABOVE)) {
        std::array<uint8_t, REPLY_BUFFER_BYTES> ext{};
        if (!Read(BuildReadSystemExt(request, 'U'), request, CMD_SR_EXT, ext))
            return;
        m_nLcdLanguage = HexCharToInt(char(ext[8])) * 16 + HexCharToInt(char(ext[9]));
        m_nLcdLanguageExt = HexCharToInt(char(ext[10])) * 16 + HexCharToInt(char(ext[11]));
        BuildCharsetTable();
    }

    SetViewTimer(TIMER_DEVICE_POLL, UPLOAD_POLL_MS);
    if (pDoc)
        pDoc->m_bUntitled = 1;
    m_bUploading = 1;
    SetViewTimer(TIMER_UPLOAD, UPLOAD_TIMER_MS, true);
}

void CRH5LADDERView::ShowTransferProgress() {
    if (!m_pProgress)
        return;
    if (m_pProgress->IsShown()) {
        m_pProgress->SetFocus();
        return;
    }
    if (wxWindow* pWindow = m_pCanvas ? static_cast<wxWindow*>(m_pCanvas.get()) : GetFrame()) {
        const wxSize client = pWindow->GetClientSize();
        m_pProgress->Move(pWindow->ClientToScreen(wxPoint(client.x / 3, client.y - client.y / 5)));
    }
    m_pProgress->Show();
}

// The relay's program is read into a private image and taken into the program only when every read
// succeeded: a read that stops midway would otherwise leave lines of one program with blocks of
// another.
void CRH5LADDERView::ReceiveProgram() {
    ReceiveProgramInto(false);
}

// An old relay gives its program in the old program-file forms, which are converted in the private
// image: a read that stops leaves no unconverted lines or records in the open program.
void CRH5LADDERView::ReceiveProgramOld() {
    ReceiveProgramInto(true);
}

void CRH5LADDERView::ReceiveProgramInto(bool bOldFrames) {
    ShowTransferProgress();
    if (m_pProgress)
        m_pProgress->Repaint();
    auto pImage = std::make_unique<UploadImage>();
    TakeUploadImage(*this, *pImage);
    CViewUploadHost host(*this);
    const bool bRead = bOldFrames ? RunUploadOld(host, *pImage) : RunUpload(host, *pImage);
    if (m_pProgress && m_pProgress->IsShown())
        m_pProgress->Hide();
    if (!bRead) {
        InvalidateView();
        return;
    }
    if (bOldFrames)
        ConvertOldUploadImage(*pImage, ProgramModelCode());
    ApplyUploadImage(*pImage, *this);
    // The window now holds the relay's program, not the file's: closing or opening asks to save it.
    if (CRH5LADDERDoc* pDoc = GetProgramDoc())
        pDoc->Modify(true);
    if (m_nDisplayMode == 1 && LadderItemOpen(*this)) {
        m_nLcdPage = LCD_PAGE_IDLE;
        OpenLcdLadder(0);
    }
    if (m_bPostUploadFix) {
        if (m_pElemNote)
            m_pElemNote->RemoveAll();
        OnTrimProgram();
    }
    UpdateOperandUsage();
    InvalidateView();
}

bool CRH5LADDERView::ReadDeviceProgramForCompare(UploadImage& image) {
    ShowTransferProgress();
    CViewUploadHost host(*this);
    const bool bRead = ReadProgramForCompare(host, image);
    if (m_pProgress && m_pProgress->IsShown())
        m_pProgress->Hide();
    return bRead;
}
