// The settings dialogs from the window: the clock, the system settings, the LCD language and the
// analog input and output settings, each opened by its command, changed through its controls and
// confirmed; what the saved program then holds, what the relay emulator received, and that a relay
// falling silent midway leaves the dialog open with what was already stored.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analog/analog_gain_dlg.h"
#include "analog/analog_output_dlg.h"
#include "core/rh5ladder_doc.h"
#include "link/ui/lcd_language_dlg.h"
#include "link/ui/link_view_fixture.h"
#include "link/ui/sim_clock_dlg.h"
#include "link/ui/system_set_dlg.h"
#include "model/program_file.h"
#include "model/sim_clock.h"
#include "platform/archive.h"
#include "platform/res_archive.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "support/expect_window.h"

namespace {

// The program as a saved file gives it back.
struct SavedProgram {
    // The program sits on the heap, so returning a SavedProgram hands over a pointer instead of
    // copying the data; the struct can be moved but not copied.
    std::unique_ptr<ProgramData> pData = std::make_unique<ProgramData>();
    ProgramIdentity identity;
};

// Chooses item n of a list as the user does: the selection, then its event.
void Choose(wxChoice& list, int n) {
    // SetSelection alone sends no event in wxWidgets, so a dialog's handler would not learn of the
    // choice. The event is therefore built by hand, with the same index n in it as in the control.
    list.SetSelection(n);
    wxCommandEvent event(wxEVT_CHOICE, list.GetId());
    event.SetEventObject(&list);
    event.SetInt(n);
    // The handlers run inside this call, so when Choose returns the dialog has already enabled,
    // hidden or refilled whatever depends on the choice, and a test can check it on the next line.
    list.ProcessWindowEvent(event);
}

// As for the list: SetValue(true) moves the mark silently, and only the event that follows makes
// the dialog react.
void Choose(wxRadioButton& radio) {
    radio.SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio.GetId());
    event.SetEventObject(&radio);
    radio.ProcessWindowEvent(event);
}

// The tests reach the dialogs by three ways: through the window's command with a modal
// expectation, by creating the dialog directly when Apply's result matters, or through the view's
// own clock dialog, which is not modal.
class SettingsDlgTest : public CLinkViewTest {
protected:
    void SetUp() override {
        CLinkViewTest::SetUp();
        // Cleared last, so that IsModified in a test speaks only of what the dialog under test
        // did.
        m_pDoc->Modify(false);
    }
    // Saves through the document, then parses the file's bytes into a fresh ProgramData. What a
    // test checks has thus made the whole way through the file format and does not come from the
    // view's memory.
    SavedProgram SaveAndRead() {
        SavedProgram saved;
        const std::string strPath = m_files.File("saved.prg");
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(m_pDoc->OnSaveDocument(strPath));
        std::ifstream file(strPath, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        CArchive ar = CArchive::ForLoading(std::move(bytes));
        ReadProgramFile(ar, *saved.pData, saved.identity);
        return saved;
    }
    // The requests the relay received as their letters and parameters.
    std::vector<std::string> Received() const {
        // Letters and parameters are joined into one string per request, in the order received:
        // "IW" with "07" becomes "IW07", so a test can compare a whole request or just its
        // beginning.
        std::vector<std::string> received;
        for (const RelayRequest& r : m_relay.Requests())
            received.push_back(r.strLetters + r.strParams);
        return received;
    }
    // The emulator gets its firmware before going online; afterwards the view's number and text
    // are set to match. The minor number must be a single digit: 3 and 2 give 3.2 and "3.2", but a
    // minor of 10 would give 4.0 as a number and "3.10" as text.
    void GoOnlineAt(int nMajor, int nMinor) {
        m_relay.Update([=](RelayState& s) {
            s.nFirmwareMajor = nMajor;
            s.nFirmwareMinor = nMinor;
        });
        GoOnline();
        g_nStationNo = m_pDoc->m_nStationNo;
        m_pView->m_fFirmwareVersion = float(nMajor) + float(nMinor) * 0.1f;
        m_pView->m_strFirmware = std::to_string(nMajor) + "." + std::to_string(nMinor);
    }
    uint8_t* InputRecord(int n) { return m_pView->m_blockTables.Record(BlockTable::A, n); }

    CScratchDir m_files;
};

TEST_F(SettingsDlgTest, TheSettingsCommandsAreOfferedExceptWhileMonitoring) {
    // These five share one rule, offered when idle and refused while monitoring. The clock command
    // is kept out of the array because it stays enabled in both states.
    const int commands[] = {res::ID_ANALOG_GAIN_SETTING, res::ID_SET_STATION_NO, res::ID_SIM_EVENT_RULES,
                            res::ID_DATA_REG_TABLE, res::ID_ANALOG_OUTPUT_SETTING};
    for (int nId : commands)
        EXPECT_TRUE(Enabled(nId)) << nId;
    EXPECT_TRUE(Enabled(res::ID_RTC_SETTING));
    // Monitoring is switched by its flag alone, with no relay involved, since only the enabling of
    // the commands is tested.
    m_pView->m_bMonitoring = 1;
    for (int nId : commands)
        EXPECT_FALSE(Enabled(nId)) << nId;
    EXPECT_TRUE(Enabled(res::ID_RTC_SETTING)) << "the clock is offered always";
}

TEST_F(SettingsDlgTest, TheSystemSettingsReachTheSavedProgram) {
    // A constant 40000 in DR01, which the signed mode cannot hold.
    uint8_t* pDr = m_pView->m_blockTables.Record(BlockTable::DR, 1);
    // The constant is held as decimal digits, two to a byte with the highest first: 04 00 00 reads
    // as 40000.
    pDr[1] = 0x04;
    pDr[2] = 0x00;
    pDr[3] = 0x00;
    m_pView->m_sysSet[SYSSET_IO_NUMBER] = 7;  // no entry of the list stands for it
    wxTEST_DIALOG(Command(res::ID_SET_STATION_NO),
                  CExpectWindow<CSystemSetDlg>(wxID_OK, [](CSystemSetDlg& dlg) {
                      EXPECT_EQ(dlg.Edit(res::IDC_SYS_STATION_NOW)->GetValue(), "1");
                      EXPECT_FALSE(dlg.FindWindow(res::IDC_SYS_RESERVED)->IsEnabled());
                      // The planted 7 shows as no selection. Apply must then keep the stored value
                      // and not write an index of -1 over it.
                      EXPECT_EQ(dlg.List(res::IDC_SYS_IO_NUMBER)->GetSelection(), wxNOT_FOUND);
                      // The box shows the opposite of the stored value: 0 is checked, and clearing
                      // the box below stores 1.
                      EXPECT_TRUE(dlg.Check(res::IDC_SYS_M_KEEP)->GetValue()) << "M KEEP 0 shows checked";
                      EXPECT_TRUE(dlg.Radio(res::IDC_SYS_TIME_OFF)->GetValue());
                      wxTextCtrl& time = *dlg.Edit(res::IDC_SYS_TIME_VALUE);
                      EXPECT_EQ(time.GetValue(), "6");
                      EXPECT_FALSE(time.IsEnabled());
                      // Chosen through the event, because it is the radio button's handler that
                      // enables the time edit; until then the edit shows its 6 greyed out.
                      Choose(*dlg.Radio(res::IDC_SYS_TIME_ON));
                      EXPECT_TRUE(time.IsEnabled());
                      time.SetValue("45");
                      dlg.Edit(res::IDC_SYS_STATION_NEW)->SetValue("9");
                      dlg.Check(res::IDC_SYS_Z_SET)->SetValue(true);
                      dlg.Check(res::IDC_SYS_M_KEEP)->SetValue(false);
                      // This group stores one more than its index, so selection 2 is saved as 3.
                      // The data register group on the next line stores its index unchanged, so
                      // selection 1 is saved as 1.
                      dlg.Group(res::IDC_SYS_REMOTE_IO)->SetSelection(2);
                      dlg.Group(res::IDC_SYS_DATA_REG)->SetSelection(1);
                      // Apply moves the controls' values into the program; it is called while the
                      // dialog still exists, and everything checked after the dialog rests on it.
                      EXPECT_TRUE(dlg.Apply());
                  }));
    EXPECT_EQ(g_nStationNo, 9);
    // The status pane pads the station to two digits, so 9 shows as "09".
    EXPECT_TRUE(PaneShows(PANE_STATION, "09"));
    EXPECT_TRUE(m_pDoc->IsModified());
    const SavedProgram saved = SaveAndRead();
    EXPECT_EQ(saved.identity.m_nStationNo, 9);
    const ProgramData& p = *saved.pData;
    EXPECT_EQ(p.m_sysSet[SYSSET_Z_SET], 1);
    EXPECT_EQ(p.m_sysSet[SYSSET_M_KEEP], 1);
    EXPECT_EQ(p.m_sysSet[SYSSET_REMOTE_IO], 3);
    EXPECT_EQ(p.m_sysSet[SYSSET_IO_NUMBER], 7) << "a value the list lacks stays until the user chooses";
    EXPECT_EQ(p.m_nDeviceSet[5], 1);
    EXPECT_EQ(m_pView->m_nDeviceSet[4], 45);
    const uint8_t* pSavedDr = p.m_blockTables.Record(BlockTable::DR, 1);
    // Choosing the signed mode cuts the constant to the largest signed 16-bit value: 40000 becomes
    // 32767, stored as the digits 03 27 67.
    EXPECT_EQ(pSavedDr[1], 0x03);
    EXPECT_EQ(pSavedDr[2], 0x27);
    EXPECT_EQ(pSavedDr[3], 0x67);
}

TEST_F(SettingsDlgTest, SystemSettingsUnchangedLeaveTheProgramUnmodified) {
    // Apply runs with nothing edited. It has to succeed and yet not mark the document, so it must
    // tell a change from a mere confirmation.
    wxTEST_DIALOG(
        Command(res::ID_SET_STATION_NO),
        CExpectWindow<CSystemSetDlg>(wxID_OK, [](CSystemSetDlg& dlg) { EXPECT_TRUE(dlg.Apply()); }));
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(SettingsDlgTest, OnlineTheSystemSettingsGoToTheRelayAndASilentRelayKeepsTheDialogOpen) {
    GoOnlineAt(3, 2);
    // The dialog is created directly and not run modally, so that Apply can be called twice on the
    // same window and its result read each time.
    CSystemSetDlg dlg(m_pView);
    ASSERT_TRUE(dlg.Create(m_pFrame));
    // wxWidgets fills the controls when a dialog is initialised for showing. This one is never
    // shown, so the transfer is called by hand; without it Apply would work on controls that do
    // not hold the program's values.
    dlg.TransferDataToWindow();
    dlg.Edit(res::IDC_SYS_STATION_NEW)->SetValue("7");
    ASSERT_TRUE(dlg.Apply());
    std::vector<std::string> received = Received();
    // Asserted before the elements are used, since a shorter vector would be indexed past its end.
    // The order matters too: the station goes first and XW last.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0], "IW07");
    EXPECT_EQ(received[1].substr(0, 2), "SW");
    EXPECT_EQ(received[2].substr(0, 3), "SWM");
    EXPECT_EQ(received[3].substr(0, 2), "XW");
    EXPECT_EQ(m_relay.State().nStation, 7);

    // The relay answers the station, then falls silent.
    m_relay.ClearRequests();
    dlg.Check(res::IDC_SYS_BACKLIGHT)->SetValue(true);
    // Faults are used up one per request. The first entry lets the station request be answered,
    // and the six silences then meet the requests after it.
    m_relay.QueueFault({RelayFault::None});
    m_relay.QueueFaults(RelayFault::Silence, 6);
    wxString strShown;
    // Starts as true, so the check below passes only if Apply really ran and returned false.
    bool bClosed = true;
    wxTEST_DIALOG(bClosed = dlg.Apply(), ExpectMessage(strShown));
    EXPECT_FALSE(bClosed);
    EXPECT_FALSE(strShown.empty());
    EXPECT_EQ(m_pView->m_sysSet[SYSSET_BACKLIGHT], 1) << "what was stored stays";
    // In the successful run XW was the last of the four requests. Its absence here shows that the
    // sequence stopped at the silence and did not skip on to the next setting.
    for (const std::string& str : Received())
        EXPECT_NE(str.substr(0, 2), "XW");
}

TEST_F(SettingsDlgTest, TheClockDialogReadsTheRelaysClockAndWritesWhatWasTyped) {
    GoOnlineAt(3, 2);
    // Set in the view before the command, because the dialog opens on the mode held there.
    m_pView->m_nSummerTimeMode = 1;
    // The relay's summer-time rule says mode 1 too.
    m_relay.Update([](RelayState& s) { s.strSummerTime[0] = '1'; });
    Command(res::ID_RTC_SETTING);
    // The dialog object is a member of the view and outlives its window. That is why HasWindow can
    // still be asked after OnOK, while the controls can no longer be touched.
    CSimClockDlg& dlg = m_pView->m_dlgClock;
    ASSERT_TRUE(dlg.HasWindow());
    EXPECT_TRUE(dlg.GetWindow()->IsShown());
    EXPECT_FALSE(dlg.GetWindow()->IsModal());
    // The relay's clock: 19 May 2010, 8:30, a Wednesday.
    EXPECT_EQ(dlg.FieldEdit(ClockEdit::Day)->GetValue(), "19");
    EXPECT_EQ(dlg.FieldEdit(ClockEdit::Hour)->GetValue(), "8");
    // The weekday list counts from Sunday as 0, so Wednesday is entry 3.
    EXPECT_EQ(dlg.WeekdayList()->GetSelection(), 3);
    // The first preset on opening, then as chosen.
    const int opened[5] = {1, 0, 1, 8, 0}, chosen[5] = {2, 0, 1, 9, 0};
    // With a preset mode the five rule lists only display the preset, so they must be disabled as
    // well as filled.
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(dlg.RuleList(n)->GetSelection(), opened[n]) << n;
        EXPECT_FALSE(dlg.RuleList(n)->IsEnabled());
    }
    // Choosing from the mode list refills the rule lists from that entry's preset. Against the
    // opening values, lists 0 and 3 move on by one (1 to 2 and 8 to 9) and the others stay.
    Choose(*dlg.ModeList(), 1);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(dlg.RuleList(n)->GetSelection(), chosen[n]) << n;

    // SetValue on a text control does send a text event, so the edit's check runs at once: hour 24
    // is out of range and turns into 0.
    dlg.FieldEdit(ClockEdit::Hour)->SetValue("24");
    EXPECT_EQ(dlg.FieldEdit(ClockEdit::Hour)->GetValue(), "0");
    // The month goes in before the day. April has 30 days, so 31 falls back to 1, whereas the
    // relay's own month, May, does have a 31st.
    dlg.FieldEdit(ClockEdit::Month)->SetValue("4");
    dlg.FieldEdit(ClockEdit::Day)->SetValue("31");
    EXPECT_EQ(dlg.FieldEdit(ClockEdit::Day)->GetValue(), "1");
    // Two digits are typed and the century is added for the weekday: 24 counts as 2024. The
    // weekday list follows by itself, without being chosen from.
    dlg.FieldEdit(ClockEdit::Year)->SetValue("24");
    EXPECT_EQ(dlg.WeekdayList()->GetSelection(), 1) << "1 April 2024 is a Monday";
    // Mode 3 is the one whose rule the user sets, so the lists open for editing.
    Choose(*dlg.ModeList(), 3);
    EXPECT_TRUE(dlg.RuleList(0)->IsEnabled());
    // The lists count from 0 and the stored rule from 1, so entry 3 is kept as 4 in m_nRtcRule[0].
    Choose(*dlg.RuleList(0), 3);
    m_relay.ClearRequests();
    // A value planted just before confirming. If OnOK wrote the whole clock and not only its own
    // fields, the 42 would be lost.
    g_simClock[SIM_CLOCK_SECOND] = 42;
    dlg.OnOK();
    EXPECT_FALSE(dlg.HasWindow());
    EXPECT_EQ(g_simClock[SIM_CLOCK_SECOND], 42) << "the dialog sets no seconds";
    EXPECT_EQ(m_pView->m_nSummerTimeMode, 3);
    EXPECT_EQ(m_pView->m_nRtcRule[0], 4);
    EXPECT_EQ(g_simClock[SIM_CLOCK_YEAR], 24);
    EXPECT_EQ(g_simClock[SIM_CLOCK_MONTH], 4);
    EXPECT_EQ(g_simClock[SIM_CLOCK_DAY], 1);
    EXPECT_EQ(g_simClock[SIM_CLOCK_HOUR], 0);
    // A copy of the emulator's state taken once, so all the checks below look at the same moment.
    const RelayState relay = m_relay.State();
    EXPECT_EQ(relay.clock[0], 24);
    EXPECT_EQ(relay.clock[1], 4);
    EXPECT_EQ(relay.clock[2], 1);
    // The relay's clock runs year, month, day, weekday, hour. The day before this and the weekday
    // here are both 1, the first of April being a Monday.
    EXPECT_EQ(relay.clock[3], 1);
    EXPECT_EQ(relay.clock[4], 0);
    // The first character of the summer-time text is the mode, so the chosen mode reached the
    // relay as well as the view.
    EXPECT_EQ(relay.strSummerTime[0], '3');
}

TEST_F(SettingsDlgTest, OfflineTheClockDialogTakesTheComputersTimeWithItsEditsDisabled) {
    Command(res::ID_RTC_SETTING);
    CSimClockDlg& dlg = m_pView->m_dlgClock;
    ASSERT_TRUE(dlg.HasWindow());
    EXPECT_FALSE(dlg.FieldEdit(ClockEdit::Day)->IsEnabled());
    const wxDateTime now = wxDateTime::Now();
    // The edit shows the year without its century and without padding, 2024 as "24".
    EXPECT_EQ(dlg.FieldEdit(ClockEdit::Year)->GetValue(), wxString::Format("%d", now.GetYear() % 100));
    // The command again makes the window afresh.
    const wxDialog* pFirst = dlg.GetWindow();
    Command(res::ID_RTC_SETTING);
    EXPECT_TRUE(dlg.HasWindow());
    // Only the addresses are compared; the first window may already be destroyed, so pFirst must
    // not be used for anything else.
    EXPECT_NE(dlg.GetWindow(), pFirst);
    dlg.OnOK();
    EXPECT_EQ(g_simClock[SIM_CLOCK_DAY], now.GetDay());
    // Confirming offline sets the simulated clock alone and sends nothing over the link.
    EXPECT_TRUE(m_relay.Requests().empty());
}

// The dialog opens on the program's language: one of the first eight, or a language of the list
// (9 and up), whose entry follows the language even where the stored list index disagrees.
TEST_F(SettingsDlgTest, TheLcdLanguageDialogShowsTheProgramsLanguage) {
    // nLanguage and nExt are what the program holds, nChoice and nListed the selections the dialog
    // should show for them.
    struct Case {
        int nLanguage, nExt;
        int nChoice, nListed;
    };
    // Languages 1 to 8 select entry language - 1, so 3 gives 2 and 8 gives 7. From 9 up the choice
    // is entry 8 and the list shows language - 9: 10 gives 1 even with a stored index of -1, and 9
    // gives 0 even with a stored index of 1.
    for (const Case& c : {Case{3, 1, 2, 1}, Case{8, -1, 7, wxNOT_FOUND}, Case{10, 1, 8, 1}, Case{9, 1, 8, 0},
                          Case{10, -1, 8, 1}}) {
        m_pView->m_nLcdLanguage = c.nLanguage;
        m_pView->m_nLcdLanguageExt = c.nExt;
        // -2 is neither an index nor wxNOT_FOUND, which is -1, so a dialog that never opened
        // cannot pass for one with nothing selected.
        int nChoice = -2, nListed = -2;
        wxTEST_DIALOG(Command(res::ID_LCD_LANGUAGE),
                      CExpectWindow<CLcdLanguageDlg>(wxID_CANCEL, [&](CLcdLanguageDlg& dlg) {
                          nChoice = dlg.ChoiceBox()->GetSelection();
                          nListed = dlg.ExtList()->GetSelection();
                      }));
        EXPECT_EQ(nChoice, c.nChoice) << "language " << c.nLanguage << ", list entry " << c.nExt;
        EXPECT_EQ(nListed, c.nListed) << "language " << c.nLanguage << ", list entry " << c.nExt;
    }
}

TEST_F(SettingsDlgTest, TheLcdLanguageOfTheListIsSaved) {
    wxTEST_DIALOG(Command(res::ID_LCD_LANGUAGE),
                  CExpectWindow<CLcdLanguageDlg>(wxID_OK, [](CLcdLanguageDlg& dlg) {
                      // Entry 8 hands the choice over to the list, whose entry 1 then makes
                      // language 9 + 1 = 10. The list index is saved beside it.
                      dlg.ChoiceBox()->SetSelection(8);
                      dlg.ExtList()->SetSelection(1);
                      EXPECT_TRUE(dlg.Apply());
                  }));
    EXPECT_TRUE(m_pDoc->IsModified());
    const SavedProgram saved = SaveAndRead();
    EXPECT_EQ(saved.pData->m_nLcdLanguage, 10);
    EXPECT_EQ(saved.pData->m_nLcdLanguageExt, 1);
}

TEST_F(SettingsDlgTest, TheGainEditsKeepOnlyWhatTheyMayHoldAndOkStoresTheRecords) {
    wxTEST_DIALOG(Command(res::ID_ANALOG_GAIN_SETTING),
                  CExpectWindow<CAnalogGainDlg>(wxID_OK, [](CAnalogGainDlg& dlg) {
                      // Texts of an untouched channel: gain 10 and offset +0, the sign shown even
                      // for zero.
                      EXPECT_EQ(dlg.GainEdit(0)->GetValue(), "10");
                      EXPECT_EQ(dlg.OffsetEdit(0)->GetValue(), "+0");
                      wxTextCtrl& gain = *dlg.GainEdit(2);
                      // The two calls imitate typing a digit more. 1250 is refused and the edit
                      // goes back to the last text it accepted.
                      gain.SetValue("125");
                      gain.SetValue("1250");
                      EXPECT_EQ(gain.GetValue(), "125") << "a gain above 999 is refused";
                      wxTextCtrl& offset = *dlg.OffsetEdit(2);
                      // A lone minus sign has to be accepted, or no negative offset could be typed
                      // character by character.
                      offset.SetValue("-");
                      offset.SetValue("-5");
                      offset.SetValue("-55");
                      EXPECT_EQ(offset.GetValue(), "-5") << "-55 lies below -50";
                      offset.SetValue("-7");
                      // A refused text leaves what stood there before, here the opening "+0".
                      dlg.OffsetEdit(4)->SetValue("050");
                      EXPECT_EQ(dlg.OffsetEdit(4)->GetValue(), "+0");
                      dlg.GainEdit(7)->SetValue("999");
                      EXPECT_TRUE(dlg.Apply());
                  }));
    EXPECT_TRUE(m_pDoc->IsModified());
    const SavedProgram saved = SaveAndRead();
    const uint8_t* p3 = saved.pData->m_blockTables.Record(BlockTable::A, 3);
    // The record is 0x80 plus the channel number, the gain as four decimal digits, then a sign
    // byte and the offset: 125 and -7 on channel 3 make 83 01 25 10 07.
    EXPECT_EQ(std::vector<uint8_t>(p3, p3 + 5), (std::vector<uint8_t>{0x83, 0x01, 0x25, 0x10, 0x07}));
    const uint8_t* p8 = saved.pData->m_blockTables.Record(BlockTable::A, 8);
    EXPECT_EQ(p8[1], 9);
    EXPECT_EQ(p8[2], 0x99);
    const uint8_t* p1 = saved.pData->m_blockTables.Record(BlockTable::A, 1);
    // Channel 1 was only shown, and its record still reads gain 10 and offset 0 after OK.
    EXPECT_EQ(std::vector<uint8_t>(p1 + 1, p1 + 5), (std::vector<uint8_t>{0x00, 0x10, 0x00, 0x00}));
}

TEST_F(SettingsDlgTest, OnlineTheGainsGoAsAwForTheChannelsTheFirmwareHas) {
    // For each minor version, the AW requests expected in order. A request is the channel, three
    // gain digits, the sign and two offset digits: AW3125-07 is channel 3, gain 125, offset -7.
    struct Case {
        int nMinor;
        std::vector<std::string> awSent;
    };
    GoOnlineAt(3, 2);
    for (const Case& c : {Case{6, {"AW3125-07"}}, Case{7, {"AW3125-07", "AW6010-00"}}}) {
        // The channels follow the firmware text.
        m_pView->m_strFirmware = "1." + std::to_string(c.nMinor);
        m_relay.ClearRequests();
        CAnalogGainDlg dlg(m_pView);
        ASSERT_TRUE(dlg.Create(m_pFrame));
        dlg.TransferDataToWindow();
        dlg.GainEdit(2)->SetValue("125");
        dlg.OffsetEdit(2)->SetValue("-7");
        // Index 5 is channel 6, which firmware text 1.6 lacks and 1.7 has. A minus sign left alone
        // counts as zero with its sign, hence "-00" in AW6010-00.
        dlg.OffsetEdit(5)->SetValue("-");
        ASSERT_TRUE(dlg.Apply());
        std::vector<std::string> aw;
        // Only the AW requests are compared, so other traffic caused by Apply does not disturb the
        // test.
        for (const std::string& str : Received())
            if (str.substr(0, 2) == "AW")
                aw.push_back(str);
        EXPECT_EQ(aw, c.awSent) << "firmware text 1." << c.nMinor;
    }
}

// The focus text tells of the output whose list was just chosen from, with its new mode.
TEST_F(SettingsDlgTest, TheOutputDialogsFocusTextFollowsAModeChange) {
    wxTEST_DIALOG(Command(res::ID_ANALOG_OUTPUT_SETTING),
                  CExpectWindow<CAnalogOutputDlg>(wxID_CANCEL, [](CAnalogOutputDlg& dlg) {
                      // Two modes in turn, so that a text set once and never refreshed would be
                      // caught on the second.
                      for (int nMode : {1, 2}) {
                          Choose(*dlg.ModeList(3), nMode);
                          EXPECT_EQ(dlg.FocusText()->GetLabel(), dlg.Description(3)->GetLabel()) << nMode;
                          // The string ids of the modes follow one another from IDS_AQ_MODE_0 and
                          // must stay in that order for this sum to find the right name.
                          EXPECT_TRUE(dlg.FocusText()->GetLabel().StartsWith(
                              LoadResString(res::IDS_AQ_MODE_0 + unsigned(nMode))))
                              << dlg.FocusText()->GetLabel();
                      }
                      Choose(*dlg.SourceList(2), 7);  // DR
                      EXPECT_EQ(dlg.FocusText()->GetLabel(), dlg.Description(2)->GetLabel());
                  }));
}

TEST_F(SettingsDlgTest, TheOutputDialogWorksOnCopiesThatOnlyOkTakesBack) {
    // Puts the third output in a current mode before the dialog opens; the limit of 2047 tested on
    // it below depends on this.
    ChannelSetting(m_pView->m_runState, RUN_CHANNEL_AQ_MODE + 2).m_nValue = 1;
    const std::vector<uint8_t> areaBefore(std::begin(m_pView->m_blockTables.m_AQ),
                                          std::end(m_pView->m_blockTables.m_AQ));
    // The same changes are made twice, first cancelled and then confirmed. The second run expects
    // the same starting texts, such as "01" and "0000", so it also fails if the cancelled run left
    // something behind.
    auto change = [](CAnalogOutputDlg& dlg) {
        wxTextCtrl& count = *dlg.CountEdit(0);
        // 4095 is the top of the voltage range and is described as 10.00 V.
        count.SetValue("4095");
        EXPECT_NE(dlg.Description(0)->GetLabel().Find("10.00 V"), wxNOT_FOUND)
            << dlg.Description(0)->GetLabel();
        count.SetValue("409x");
        EXPECT_EQ(count.GetValue(), "4095");
        Choose(*dlg.SourceList(1), 7);  // DR
        // A register source swaps the count edit for one that takes the register's number in
        // hexadecimal, starting at 01.
        EXPECT_FALSE(dlg.CountEdit(1)->IsShown());
        wxTextCtrl& ref = *dlg.RefNoEdit(1);
        EXPECT_TRUE(ref.IsShown());
        EXPECT_EQ(ref.GetValue(), "01");
        ref.SetValue("f1");
        EXPECT_EQ(ref.GetValue(), "01") << "DR ends at F0";
        ref.SetValue("a5");
        dlg.CountEdit(2)->SetValue("3000");
        EXPECT_EQ(dlg.CountEdit(2)->GetValue(), "0000") << "a current mode ends at 2047";
        // The fourth output is still in a voltage mode, so 3000 is accepted here. Changing to mode
        // 1 afterwards has to cut it to 2047, the current range's top, described as 20.00 mA.
        dlg.CountEdit(3)->SetValue("3000");
        Choose(*dlg.ModeList(3), 1);
        EXPECT_EQ(dlg.CountEdit(3)->GetValue(), "2047");
        EXPECT_NE(dlg.Description(3)->GetLabel().Find("20.00 mA"), wxNOT_FOUND)
            << dlg.Description(3)->GetLabel();
    };
    wxTEST_DIALOG(Command(res::ID_ANALOG_OUTPUT_SETTING),
                  CExpectWindow<CAnalogOutputDlg>(wxID_CANCEL, change));
    EXPECT_FALSE(m_pDoc->IsModified());
    // The modified flag alone would not show a stray write, so the whole output area is compared
    // with the bytes from before.
    EXPECT_EQ(std::memcmp(areaBefore.data(), m_pView->m_blockTables.m_AQ, areaBefore.size()), 0);

    wxTEST_DIALOG(Command(res::ID_ANALOG_OUTPUT_SETTING), CExpectWindow<CAnalogOutputDlg>(wxID_OK, change));
    EXPECT_TRUE(m_pDoc->IsModified());
    const SavedProgram saved = SaveAndRead();
    const uint8_t* aq = saved.pData->m_blockTables.m_AQ;
    // Each record: its block number, then the source.
    EXPECT_EQ(std::vector<uint8_t>(aq + 1, aq + 5), (std::vector<uint8_t>{0x81, 0x00, 0x10, 0x00}));  // 1000
    // Records lie ten bytes apart, so the second output's starts at 11. Its source is 0x80 for DR
    // followed by the register number, typed as "a5".
    EXPECT_EQ(std::vector<uint8_t>(aq + 11, aq + 15),
              (std::vector<uint8_t>{0x82, 0x80, 0xA5, 0x00}));  // DRA5
    // The stored value is scaled from the count: 4095 gives 1000, and 2047 * 1000 / 4095 = 499.9
    // is stored as 500.
    EXPECT_EQ(std::vector<uint8_t>(aq + 31, aq + 35), (std::vector<uint8_t>{0x84, 0x00, 0x05, 0x00}));  // 500
    const RunState& run = saved.pData->m_runState;
    EXPECT_EQ(AqCount(run, 0), 4095);
    EXPECT_EQ(AqCount(run, 3), 2047);
    EXPECT_EQ(AqMode(run, 3), 1);
    // The third output's mode was set before the dialog and not changed in it, so it must come
    // through OK and the file as it was.
    EXPECT_EQ(AqMode(run, 2), 1);
}

}  // namespace
