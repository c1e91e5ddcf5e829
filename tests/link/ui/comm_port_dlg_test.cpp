// The port dialog: the devices it offers and remembers, a path typed and opened, the station
// fields, and the dialog as the way to disconnect while online.
#include "link/ui/comm_port_dlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <fstream>

#include "core/message_dlg.h"
#include "link/ui/link_view_fixture.h"
#include "platform/res_archive.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "support/expect_window.h"

namespace {

// Runs the port dialog over a scratch device directory, with the relay's pseudo-terminal as the
// port to open, and calls its handlers directly instead of clicking buttons. Each test opens the
// dialog through one helper, acts on its controls, then checks the dialog's members, the global
// serial port, the settings file or the view. The port and the settings file outlive a dialog, so
// a test that opens a second dialog closes the port in between and expects the settings to carry
// over.
class CommPortDlgTest : public CLinkViewTest {
protected:
    // The dialog as it opens, over the scratch devices and settings.
    void Open(CCommPortDlg& dlg) {
        // The view and both directories are set before Create and InitDialog, so the list is
        // filled from the scratch directory. With the machine's own devices the expected counts
        // would differ from one computer to the next.
        dlg.m_pView = m_pView;
        dlg.m_devDir = m_devices.Path();
        dlg.m_sysDir = m_devices.Path() / "sys";
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this
        // helper: the calling test still goes on.
        ASSERT_TRUE(dlg.Create(m_pFrame));
        dlg.InitDialog();
    }
    std::string SettingsBytes() const {
        // Reads the file byte for byte, newlines included. A file that cannot be opened gives an
        // empty string, so a missing settings file shows up as a failed comparison.
        std::ifstream file(SettingsFile());
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
};

TEST_F(CommPortDlgTest, APseudoTerminalPathTypedAndOkOpensThePortAndIsRemembered) {
    CCommPortDlg dlg;
    Open(dlg);
    EXPECT_EQ(dlg.PortList()->GetCount(), 0u) << "the scratch /dev holds no serial device";
    EXPECT_FALSE(dlg.StationEdit(res::IDC_PORT_FIRST_STATION)->IsEnabled());
    EXPECT_FALSE(dlg.FindWindow(res::IDC_PORT_DISCONNECT)->IsEnabled());
    // The pseudo-terminal is not among the listed devices, so its path goes in as typed text.
    dlg.PortList()->SetValue(m_relay.SlavePath());
    dlg.OnOK();
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dlg.m_bPortOpen, 1);
    EXPECT_TRUE(g_serialPort.IsOpen());
    EXPECT_EQ(g_serialPort.DeviceName(), m_relay.SlavePath());
    EXPECT_EQ(SettingsBytes(), "0\n" + m_relay.SlavePath() + "\n");

    // Next time the remembered device is offered again, and chosen.
    g_serialPort.CloseLocked();
    CCommPortDlg again;
    Open(again);
    // The same directory gave an empty list the first time, so this one entry is the remembered
    // path.
    ASSERT_EQ(again.PortList()->GetCount(), 1u);
    EXPECT_EQ(again.m_strDevice.utf8_string(), m_relay.SlavePath());
    EXPECT_EQ(again.PortList()->GetValue().utf8_string(), m_relay.SlavePath()) << "there, so not missing";
}

TEST_F(CommPortDlgTest, ARememberedDeviceThatHasGoneIsShownMissingAndOkSaysWhy) {
    std::filesystem::create_directories(SettingsFile().parent_path());
    // Written before the dialog opens, in the form the first test reads back: two lines, the
    // second being the device's path.
    std::ofstream(SettingsFile()) << "0\n/dev/ttyUSB9\n";
    CCommPortDlg dlg;
    Open(dlg);
    EXPECT_EQ(dlg.PortList()->GetValue(),
              wxString::Format(LoadResString(res::IDS_PORT_MISSING), "/dev/ttyUSB9"));
    wxString strShown;
    // The text is copied inside the callback because the message window is gone once the statement
    // ends. The macro also fails the test if no message appears.
    wxTEST_DIALOG(dlg.OnOK(), CExpectWindow<CMessageDlg::CWindow>(
                                  res::IDC_MSG_CANCEL, [&](auto& wnd) { strShown = wnd.GetText(); }));
    EXPECT_NE(strShown.Find("/dev/ttyUSB9"), wxNOT_FOUND) << strShown;
    EXPECT_EQ(dlg.m_bPortOpen, 0);
    EXPECT_FALSE(g_serialPort.IsOpen());
}

TEST_F(CommPortDlgTest, APortHeldByAnotherProgramIsToldAsInUse) {
    // This second port object plays the other program. It stays in scope to the end of the test,
    // so the dialog's own attempt finds the device taken.
    CSerial other;
    ASSERT_EQ(other.Open(m_relay.SlavePath()), SERIAL_OPEN_OK);
    CCommPortDlg dlg;
    Open(dlg);
    dlg.PortList()->SetValue(m_relay.SlavePath());
    wxString strShown;
    wxTEST_DIALOG(dlg.OnOK(), CExpectWindow<CMessageDlg::CWindow>(
                                  res::IDC_MSG_CANCEL, [&](auto& wnd) { strShown = wnd.GetText(); }));
    EXPECT_EQ(strShown, LoadResString(res::IDS_PORT_IN_USE));
    // A failed open also returns wxID_OK, so m_bPortOpen is what tells it from a successful one.
    EXPECT_EQ(dlg.m_bPortOpen, 0);
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK) << "the dialog closes all the same";
}

TEST_F(CommPortDlgTest, TheStationFieldsStayWithinTheirRangeAndFollowTheSearchChoice) {
    CCommPortDlg dlg;
    Open(dlg);
    auto* pSearch = dynamic_cast<wxRadioButton*>(dlg.FindWindow(res::IDC_PORT_SEARCH_RANGE));
    pSearch->SetValue(true);
    // Setting a radio button from code sends no event, so the handler that enables the station
    // fields is called by hand.
    dlg.OnSearchMode(1);
    wxTextCtrl* pFirst = dlg.StationEdit(res::IDC_PORT_FIRST_STATION);
    wxTextCtrl* pLast = dlg.StationEdit(res::IDC_PORT_LAST_STATION);
    EXPECT_TRUE(pFirst->IsEnabled());
    // Setting a text control's value does send a text event, so each value is checked as if typed.
    // 20 is accepted first to give the refused 100 something to fall back to.
    pFirst->SetValue("20");
    pFirst->SetValue("100");
    EXPECT_EQ(pFirst->GetValue(), "20") << "100 puts the previous value back";
    pFirst->SetValue("-5");
    EXPECT_EQ(pFirst->GetValue(), "0");
    // A negative number goes to the field's own end of the range: 0 for the first station, 99 for
    // the last.
    pLast->SetValue("-5");
    EXPECT_EQ(pLast->GetValue(), "99");
    // The dialog does not put the two stations in order: first 20 and last 10 reach the members
    // just as entered.
    pLast->SetValue("10");
    pFirst->SetValue("20");
    dlg.TransferDataFromWindow();
    EXPECT_EQ(dlg.m_nSearchMode, 1);
    EXPECT_EQ(dlg.m_nFirstStation, 20);
    EXPECT_EQ(dlg.m_nLastStation, 10);
    dlg.OnSearchMode(0);
    EXPECT_FALSE(pLast->IsEnabled());
}

TEST_F(CommPortDlgTest, OnlineOnlyDisconnectClosesTheDialogAndTakesTheViewOffline) {
    GoOnline();
    // The firmware text and the running poll timer are put in place first, so that the checks
    // after disconnecting see a real change.
    m_pView->m_strFirmware = "3.2";
    m_pView->ShowLinkState();
    m_pView->SetViewTimer(TIMER_DEVICE_POLL, 400);
    CCommPortDlg dlg;
    Open(dlg);
    EXPECT_FALSE(dlg.FindWindow(wxID_OK)->IsEnabled());
    EXPECT_TRUE(dlg.FindWindow(res::IDC_PORT_DISCONNECT)->IsEnabled());
    dlg.OnDisconnect();
    // Disconnecting ends with wxID_CANCEL, the view having already been taken offline by the
    // handler itself.
    EXPECT_EQ(dlg.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(m_pView->m_bOnline, 0);
    EXPECT_EQ(m_pView->m_bPostUploadFix, 1);
    EXPECT_FALSE(g_serialPort.IsOpen());
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_DEVICE_POLL)) << "no poll of a closed port";
    EXPECT_TRUE(PaneShows(PANE_FIRMWARE, "x.x")) << Pane(PANE_FIRMWARE);
    EXPECT_TRUE(PaneShows(PANE_LINK, LoadResString(res::IDS_LINK_OFFLINE).utf8_string())) << Pane(PANE_LINK);
}

}  // namespace
