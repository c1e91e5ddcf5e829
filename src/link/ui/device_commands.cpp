// Device link: the device commands of the menus and tool bars: their enable and check rules, the
// device-password command and the placement of the device dialogs over the view.
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <array>

#include "core/main_frame.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "link/device_command_rules.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/ui/lcd_language_dlg.h"
#include "link/ui/system_set_dlg.h"
#include "panel/lcd_menu_state.h"
#include "res/command_ids.h"

namespace {

// The device commands whose work is built; the others stay disabled, as the main frame leaves
// every command that no one answers.
constexpr int VIEW_LINK_COMMANDS[] = {
    res::ID_CONNECT,      res::ID_WRITE_PROGRAM,       res::ID_READ_PROGRAM, res::ID_DEVICE_PASSWORD,
    res::ID_LCD_LANGUAGE, res::ID_COMPARE_WITH_DEVICE, res::ID_RTC_SETTING,  res::ID_MONITOR,
    res::ID_RUN,          res::ID_STOP_DEVICE,         res::ID_END_MONITOR};

}  // namespace

// Gives each command its handler, then puts one shared update handler on all of
// VIEW_LINK_COMMANDS. A new device command needs both: a menu binding here and an entry in that
// list, without which its enable rule is not asked for.
void CRH5LADDERView::BindLinkCommands() {
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnConnect(); }, res::ID_CONNECT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnWriteProgram(); }, res::ID_WRITE_PROGRAM);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnDevicePassword(); }, res::ID_DEVICE_PASSWORD);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnReadProgram(); }, res::ID_READ_PROGRAM);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnLcdLanguage(); }, res::ID_LCD_LANGUAGE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnCompareWithDevice(); }, res::ID_COMPARE_WITH_DEVICE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnRtcSetting(); }, res::ID_RTC_SETTING);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnMonitor(); }, res::ID_MONITOR);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnRun(); }, res::ID_RUN);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnStopDevice(); }, res::ID_STOP_DEVICE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnEndMonitor(); }, res::ID_END_MONITOR);
    for (int nCommand : VIEW_LINK_COMMANDS)
        Bind(
            wxEVT_UPDATE_UI,
            [this](wxUpdateUIEvent& event) {
                // Gathered anew at each update event, so menus and tool bars follow the link
                // without being told of a change.
                const LinkModeFlags flags{m_bOnline != 0,       m_bMonitoring != 0,
                                          m_bUploading != 0,    m_bDownloading != 0,
                                          m_bSimulating != 0,   FirmwareAbove(m_fFirmwareVersion, 2.0),
                                          m_linkHost.RelayRun()};
                const CommandState state = DeviceCommandState(event.GetId(), flags);
                event.Enable(state.bEnabled);
                // Check may be used only on an element that can carry a check mark.
                if (event.IsCheckable())
                    event.Check(state.bChecked);
            },
            nCommand);
}

void CRH5LADDERView::TakeDeviceIdentity(std::span<const uint8_t> modeReply) {
    // A reply too short for both version digits leaves the identity held so far untouched.
    if (modeReply.size() < size_t(MODE_FIRMWARE_AT + 2))
        return;
    // The version comes as two digit characters: '2' and '1' give the text "2.1" and the number 2
    // + 1 * 0.1, about 2.1, which the command rules compare.
    const int nMajor = modeReply[MODE_FIRMWARE_AT] - '0', nMinor = modeReply[MODE_FIRMWARE_AT + 1] - '0';
    m_strFirmware = wxString::Format("%d.%d", nMajor, nMinor).utf8_string();
    m_fFirmwareVersion = float(nMajor) + float(nMinor) * 0.1f;
    m_strDeviceBrand = modeReply[MODE_BRAND_AT] == MODE_YOR_BRAND ? "YOR" : "";
}

// Gives screen coordinates, as a top-level window needs. The dialog is centred across the view but
// sits a little below its middle: in a view of 800 by 600 a dialog of 200 by 150 starts at 300,
// 250, where true centring would give 225 for the height.
wxPoint CRH5LADDERView::DeviceDialogPlace(wxSize sizeDialog) const {
    const wxWindow* pWindow = m_pCanvas ? static_cast<const wxWindow*>(m_pCanvas.get()) : GetFrame();
    if (!pWindow)
        return wxDefaultPosition;
    const wxSize sizeView = pWindow->GetClientSize();
    return pWindow->ClientToScreen(
        wxPoint(sizeView.x / 2 - sizeDialog.x / 2, sizeView.y / 2 - sizeDialog.y / 3));
}

// Asks the relay whether it has a password, then opens the dialog that changes it or the one that
// sets a first one. Both dialogs are members of the view, because they are shown without a modal
// loop and outlive this call.
void CRH5LADDERView::OnDevicePassword() {
    CRH5LADDERDoc* pDoc = GetProgramDoc();
    // Set before the request is built, so the exchange goes to the program's station.
    if (pDoc)
        g_nStationNo = pDoc->m_nStationNo;
    std::array<uint8_t, 20> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    const int nLen = BuildReadMode(request);
    // The password flag is read from the reply, so only a checked one counts.
    if (TransactForReply(std::span(request).first(size_t(nLen)), CMD_MR, reply) == TRANSACT_FAILED)
        return;
    if (pDoc)
        pDoc->Modify(true);

    wxDialog* pWindow = nullptr;
    wxWindow* pFirstEdit = nullptr;
    // The flag is the character '1', not the number; any other value leads to the dialog that sets
    // a password.
    if (reply[MODE_PASSWORD_AT] == '1') {
        m_dlgPasswordChange.m_pView = this;
        if (!m_dlgPasswordChange.Create(GetFrame()))
            return;
        // The dialog object is used again each time, so the passwords typed last are cleared and
        // the empty texts sent to the edits.
        m_dlgPasswordChange.m_strNewPassword.clear();
        m_dlgPasswordChange.m_strOldPassword.clear();
        m_dlgPasswordChange.UpdateData(false);
        pWindow = m_dlgPasswordChange.GetWindow();
        wxTextCtrl* pOld = m_dlgPasswordChange.OldEdit();
        // A disabled edit cannot take the typing, so the new password's edit gets the focus
        // instead.
        pFirstEdit = pOld && pOld->IsEnabled() ? pOld : m_dlgPasswordChange.NewEdit();
    } else {
        m_dlgPasswordSet.m_pView = this;
        m_dlgPasswordSet.m_pDocument = pDoc;
        if (!m_dlgPasswordSet.Create(GetFrame()))
            return;
        m_dlgPasswordSet.m_strPassword.clear();
        m_dlgPasswordSet.UpdateData(false);
        pWindow = m_dlgPasswordSet.GetWindow();
        pFirstEdit = m_dlgPasswordSet.PasswordEdit();
    }
    // Fitted first, because the place is worked out from the final size.
    pWindow->Fit();
    pWindow->Move(DeviceDialogPlace(pWindow->GetSize()));
    pWindow->Show();
    // The password is typed at once.
    pWindow->Raise();
    if (pFirstEdit)
        pFirstEdit->SetFocus();
}

void CRH5LADDERView::OnLcdLanguage() {
    if (CRH5LADDERDoc* pDoc = GetProgramDoc())
        g_nStationNo = pDoc->m_nStationNo;
    CLcdLanguageDlg dlg(this);
    dlg.DoModal(GetFrame());
}

void CRH5LADDERView::OnRtcSetting() {
    // A simulation is ended without the question that OnConnect asks.
    if (m_bSimulating)
        OnSimulation();
    m_dlgClock.m_pView = this;
    if (!m_dlgClock.Create(GetFrame()))
        return;
    // Shown without a modal loop like the password dialogs, so this returns while the clock dialog
    // is still open.
    wxDialog* pWindow = m_dlgClock.GetWindow();
    pWindow->Fit();
    pWindow->Move(DeviceDialogPlace(pWindow->GetSize()));
    pWindow->Show();
    pWindow->Raise();
}

void CRH5LADDERView::OnSetStationNo() {
    CSystemSetDlg dlg(this);
    const int nResult = dlg.DoModal(GetFrame());
    // The front panel shows the settings; an OK that failed midway may have stored some.
    if (m_nDisplayMode == 1)
        InvalidateView();
    if (nResult != wxID_OK)
        return;
    // Taken over only after OK; a cancelled dialog leaves the link's station as it was.
    g_nStationNo = dlg.m_nNewStation;
    if (ShowsSetPage(*this)) {
        m_lcdPanel.RestoreCursorGlyph();
        m_lcdPanel.DrawLcdSetValues();
        m_lcdPanel.ReloadCursorGlyph();
    }
    // At least two digits are shown, so station 7 reads 07.
    ShowStatusPane(PANE_STATION, wxString::Format("%.2d", g_nStationNo));
}
