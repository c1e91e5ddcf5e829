// The password dialogs over the view against the relay emulator: what each offers for the relay's
// password flag, the hex-only edits, and what OK leaves in the program and the relay.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "core/message_dlg.h"
#include "link/ui/device_password_dlg.h"
#include "link/ui/link_view_fixture.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "support/expect_window.h"

namespace {

// Runs the password dialogs against a relay that GoOnline has already put online with its port
// open. Protect changes the emulator's state, so a test calls it before the command or dialog that
// reads that state. The command then opens the set dialog or the change dialog in the view, while
// the ask dialogs are created directly on the frame. Results are checked in the view's fields, the
// relay's state and the requests it received.
class PasswordDlgTest : public CLinkViewTest {
protected:
    void SetUp() override {
        CLinkViewTest::SetUp();
        GoOnline();
    }
    // Clearing the accepted flag leaves the relay locked, as if no password had been given on this
    // link yet.
    void Protect(int nPassword) {
        m_relay.Update([nPassword](RelayState& s) {
            s.bPasswordSet = true;
            s.nPassword = nPassword;
            s.bPasswordAccepted = false;
        });
    }
};

TEST_F(PasswordDlgTest, TheCommandOffersTheSetDialogForAnUnprotectedRelayAndMarksTheProgramModified) {
    EXPECT_TRUE(Enabled(res::ID_DEVICE_PASSWORD));
    Command(res::ID_DEVICE_PASSWORD);
    ASSERT_TRUE(m_pView->m_dlgPasswordSet.HasWindow());
    EXPECT_FALSE(m_pView->m_dlgPasswordChange.HasWindow());
    EXPECT_TRUE(m_pDoc->IsModified());
    wxDialog* pWindow = m_pView->m_dlgPasswordSet.GetWindow();
    EXPECT_TRUE(pWindow->IsShown());
    EXPECT_FALSE(pWindow->IsModal()) << "the dialog lets the user go on in the program";

    wxTextCtrl* pEdit = m_pView->m_dlgPasswordSet.PasswordEdit();
    pEdit->SetValue("FF");
    pEdit->SetValue("FFG");
    EXPECT_EQ(pEdit->GetValue(), "FF") << "a letter that is no hex digit is refused";
    pEdit->SetValue("ffff");
    // The command has already marked the program modified; resetting the flag lets the last check
    // prove that OK marks it by itself.
    m_pDoc->Modify(false);
    // A nonzero start value shows that the 0 found after OK was written by it.
    m_pView->m_nProgramPassword = 0x1234;
    m_pView->m_dlgPasswordSet.OnOK();
    EXPECT_FALSE(m_pView->m_dlgPasswordSet.HasWindow());
    EXPECT_EQ(m_pView->m_nProgramPassword, 0) << "FFFF is no password";
    // The relay is sent 0000 as well, so FFFF ends as 0 on both sides.
    EXPECT_EQ(m_relay.Requests().back().strParams, "0000");
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(PasswordDlgTest, TheChangeDialogOfAProtectedRelayTakesTheOldPasswordThenTheNew) {
    Protect(0x4321);
    Command(res::ID_DEVICE_PASSWORD);
    CPasswordChangeDlg& dlg = m_pView->m_dlgPasswordChange;
    ASSERT_TRUE(dlg.HasWindow());
    EXPECT_EQ(dlg.m_bDeviceHasPassword, 1);
    EXPECT_TRUE(dlg.OldEdit()->IsEnabled());
    EXPECT_EQ(dlg.OldEdit()->GetValue(), "");
    dlg.OldEdit()->SetValue("4321");
    // The text is read as hex in either case: "beef" becomes 0xBEEF.
    dlg.NewEdit()->SetValue("beef");
    dlg.OnOK();
    EXPECT_FALSE(dlg.HasWindow());
    EXPECT_EQ(m_pView->m_nProgramPassword, 0xBEEF);
    EXPECT_EQ(m_pView->m_nDevicePassword, 0xBEEF);
    EXPECT_EQ(m_relay.State().nPassword, 0xBEEF);
}

TEST_F(PasswordDlgTest, AWrongOldPasswordIsToldAndClosesTheChangeDialog) {
    Protect(0x4321);
    Command(res::ID_DEVICE_PASSWORD);
    CPasswordChangeDlg& dlg = m_pView->m_dlgPasswordChange;
    ASSERT_TRUE(dlg.HasWindow());
    dlg.OldEdit()->SetValue("1111");
    dlg.NewEdit()->SetValue("2222");
    wxTEST_DIALOG(dlg.OnOK(), CExpectWindow<CMessageDlg::CWindow>(res::IDC_MSG_CANCEL, [](auto&) {}));
    EXPECT_FALSE(dlg.HasWindow());
    // The relay still holds 0x4321, so the new password 2222 never took effect.
    EXPECT_EQ(m_relay.State().nPassword, 0x4321);
}

TEST_F(PasswordDlgTest, TheChangeDialogOfAnUnprotectedRelayOffersNoOldPassword) {
    // For an unprotected relay the command opens the set dialog, so the change dialog is given its
    // view and created by hand here.
    m_pView->m_dlgPasswordChange.m_pView = m_pView;
    ASSERT_TRUE(m_pView->m_dlgPasswordChange.Create(m_pFrame));
    EXPECT_EQ(m_pView->m_dlgPasswordChange.m_bDeviceHasPassword, 0);
    EXPECT_FALSE(m_pView->m_dlgPasswordChange.OldEdit()->IsEnabled());
    m_pView->m_dlgPasswordChange.DestroyWindow();
}

TEST_F(PasswordDlgTest, TheCommandOpensNothingWhenTheRelayDoesNotAnswerItsModeRead) {
    // Three error replies use up every attempt of the exchange; with fewer, a retry could succeed
    // and a dialog would open.
    m_relay.QueueFaults(RelayFault::ErrorReply, 3);
    wxTEST_DIALOG(Command(res::ID_DEVICE_PASSWORD),
                  CExpectWindow<CMessageDlg::CWindow>(res::IDC_MSG_CANCEL, [](auto&) {}));
    EXPECT_FALSE(m_pView->m_dlgPasswordSet.HasWindow());
    EXPECT_FALSE(m_pView->m_dlgPasswordChange.HasWindow());
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(PasswordDlgTest, TheCommandIsOfferedWhileMonitoringButNotOffline) {
    m_pView->m_bMonitoring = 1;
    EXPECT_TRUE(Enabled(res::ID_DEVICE_PASSWORD));
    m_pView->m_bMonitoring = 0;
    // Only the flag changes and the port stays open, so the command's state follows m_bOnline.
    m_pView->m_bOnline = 0;
    EXPECT_FALSE(Enabled(res::ID_DEVICE_PASSWORD));
}

TEST_F(PasswordDlgTest, TheAskDialogOfAReadNeverOffersToSkipAndTakesTheRightPassword) {
    Protect(0x00A5);
    CDevicePasswordDlg dlg;
    dlg.m_bReadMode = 1;
    ASSERT_TRUE(dlg.Create(m_pFrame));
    // The dialog is never shown here, so its initialisation is called by hand.
    dlg.InitDialog();
    EXPECT_FALSE(dlg.SkipBox()->IsEnabled());
    // Leading zeros may be left out: "a5" matches 0x00A5.
    dlg.PasswordEdit().Edit()->SetValue("a5");
    dlg.OnOK();
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dlg.m_bReadAccepted, 1);
    EXPECT_EQ(dlg.m_nPassword, 0xA5);
}

TEST_F(PasswordDlgTest, TheAskDialogOfAWriteMayGoOnWithoutThePassword) {
    Protect(0x00A5);
    CDevicePasswordDlg dlg;
    ASSERT_TRUE(dlg.Create(m_pFrame));
    dlg.InitDialog();
    EXPECT_TRUE(dlg.SkipBox()->IsEnabled());
    dlg.SkipBox()->SetValue(true);
    // SetValue on a wxCheckBox sends no event, so the click handler is called directly.
    dlg.OnSkipClicked();
    EXPECT_FALSE(dlg.PasswordEdit().Edit()->IsEnabled());
    // Dropping the earlier requests makes the final count cover OK alone: skipping sends the relay
    // nothing.
    m_relay.ClearRequests();
    dlg.OnOK();
    EXPECT_EQ(dlg.m_bWriteAccepted, 1);
    EXPECT_EQ(dlg.m_nPassword, 0);
    EXPECT_EQ(m_relay.RequestCount(), 0u);
}

}  // namespace
