// Reading the relay's program from the window, against the relay emulator on a pseudo-terminal: the
// view shows the relay's lines, a read that stops midway leaves the open program as it was, a running
// relay and a cancelled password dialog read nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/message_dlg.h"
#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_doc.h"
#include "core/text_msg_dlg.h"
#include "link/line_group_codec.h"
#include "link/ui/device_password_dlg.h"
#include "link/ui/link_view_fixture.h"
#include "platform/res_archive.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "support/expect_window.h"

namespace {

// The open program and the relay's differ in every item the tests look at, namely the first line,
// a timer preset, the M KEEP setting and the summer time, so each check can tell whose value it
// sees.
class UploadTest : public CLinkViewTest {
protected:
    void SetUp() override {
        CLinkViewTest::SetUp();
        UseFirmware32();
        GoOnline();
        // The relay's program: I01 to Q01 on its first line.
        RelayHoldsFirstLine("I01-   -   -\x07Q01");
        // The open program: M05 on its first line, and a timer preset of its own.
        std::memcpy(m_pView->m_lines, "M05-   -   -\x07Q02", 16);
        // The relay's own timer record has 0 at this place, so 0x42 can come only from the open
        // program.
        m_pView->m_blockTables.Record(BlockTable::T, 1)[2] = 0x42;
        m_pView->m_sysSet[SYSSET_M_KEEP] = 1;
        // The relay's summer-time rule: mode 3 with the rule 4, 2, 22, 10, 3 (in the frame's order 0, 1,
        // 3, 4, 2); the view's own is mode 1 with the rule all 1.
        m_relay.Update([](RelayState& s) {
            // The mode digit comes first, then sixteen zeros, then the rule in the frame's order:
            // 04, 2, 10, 3, 22 fill entries 0, 1, 3, 4, 2.
            s.strSummerTime = "3" + std::string(16, '0') +
                              "04"
                              "2"
                              "10"
                              "3"
                              "22";
        });
        KeepOwnSummerTime();
        // A modified document would make the read command ask about saving first, which most tests
        // here do not expect.
        m_pView->GetDocument()->Modify(false);
    }
    void KeepOwnSummerTime() {
        m_pView->m_nSummerTimeMode = 1;
        std::fill(std::begin(m_pView->m_nRtcRule), std::end(m_pView->m_nRtcRule), 1);
    }
    // The mode followed by the five rule entries, so one comparison covers all six numbers.
    std::vector<int> SummerTime() const {
        std::vector<int> v = {m_pView->m_nSummerTimeMode};
        v.insert(v.end(), std::begin(m_pView->m_nRtcRule), std::end(m_pView->m_nRtcRule));
        return v;
    }
    // The line is 16 characters without a terminator, so the length is given. The contact's name
    // is at 0 to 2 and the coil's at 13 to 15.
    std::string FirstLine() const { return std::string(reinterpret_cast<const char*>(m_pView->m_lines), 16); }
    // Counts by prefix: "LR" counts all line requests, whatever their group number.
    int Requests(const std::string& strCommand) const {
        int n = 0;
        for (const RelayRequest& r : m_relay.Requests())
            n += (r.strLetters + r.strParams).compare(0, strCommand.size(), strCommand) == 0;
        return n;
    }
    // The index of the first request of strCommand in a whole read, found by reading once.
    size_t RequestsBefore(const std::string& strCommand) {
        // The read is carried out in full to find the position, so it replaces the open program
        // and marks the document. A caller that wants the old program must put it back.
        m_relay.ClearRequests();
        Command(res::ID_READ_PROGRAM);
        // The command only arms the timer and the tick does the reading. Calling the handler
        // directly avoids waiting for the event loop.
        m_pView->OnTimer(TIMER_UPLOAD);
        const std::vector<RelayRequest> requests = m_relay.Requests();
        m_relay.ClearRequests();
        for (size_t i = 0; i < requests.size(); ++i)
            if ((requests[i].strLetters + requests[i].strParams).compare(0, strCommand.size(), strCommand) ==
                0)
                return i;
        // The failure is recorded without stopping, since the function must return a number; the 0
        // then makes the fault hit the first request.
        ADD_FAILURE() << strCommand << " was not read";
        return 0;
    }
    // Each request takes one entry from the queue. With nBefore 3, requests 0 to 2 are answered
    // normally and request 3 meets the fault.
    void QueueFaultAt(size_t nBefore, RelayFault fault, int nCount) {
        for (size_t i = 0; i < nBefore; ++i)
            m_relay.QueueFault({RelayFault::None});
        m_relay.QueueFaults(fault, nCount);
    }
};

TEST_F(UploadTest, ReadFromTheWindowTheViewShowsTheRelaysLines) {
    ASSERT_TRUE(Enabled(res::ID_READ_PROGRAM));
    Command(res::ID_READ_PROGRAM);
    EXPECT_EQ(m_pView->m_bUploading, 1);
    // No line may be asked for before the tick; the command itself only prepares the upload.
    EXPECT_EQ(Requests("LR"), 0);
    m_pView->OnTimer(TIMER_UPLOAD);
    // Equality, not a minimum: each line group is asked for once, with no repeats on a good link.
    EXPECT_EQ(Requests("LR"), LINE_GROUP_COUNT);
    EXPECT_EQ(FirstLine().substr(0, 3), "I01");
    EXPECT_EQ(FirstLine().substr(13, 3), "Q01");
    EXPECT_EQ(m_pView->m_blockTables.Record(BlockTable::T, 1)[2], 0);
    EXPECT_EQ(m_pView->m_sysSet[SYSSET_M_KEEP], 0);
    EXPECT_EQ(SummerTime(), (std::vector<int>{3, 4, 2, 22, 10, 3}));
    EXPECT_EQ(m_pView->m_bUploading, 0);
    EXPECT_FALSE(m_pView->m_pProgress->IsShown());
    // The program now comes from the relay, so it no longer belongs to the file that was open.
    EXPECT_EQ(m_pView->GetProgramDoc()->m_bUntitled, 1);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified()) << "the window holds the relay's program, not the file";
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_DEVICE_POLL));
}

// One row per place and manner of failing; szCommand is looked up in a real read, so a row does
// not depend on a fixed position in the sequence.
struct MidwayFailure {
    const char* szName;
    const char* szCommand;  // the read that fails
    RelayFault fault;
    // How many requests in a row are spoilt, starting with szCommand.
    int nFaults;
    unsigned nCauseId;  // what the exchange had to tell, below the read's stop; 0: the relay's error text
};

const MidwayFailure MIDWAY_FAILURES[] = {
    {"silence in the add and subtract blocks", "GRAS05", RelayFault::Silence, 6, res::IDS_DEVICE_NO_ANSWER},
    {"an error reply in the user glyphs", "UR10", RelayFault::ErrorReply, 3, 0},
    {"silence in the X settings, after the summer time was read", "XR", RelayFault::Silence, 6,
     res::IDS_DEVICE_NO_ANSWER},
    {"a line cut in the timers", "FRT02", RelayFault::Cut, 1, res::IDS_DEVICE_NO_ANSWER},
};

// gtest finds this overload by the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const MidwayFailure& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// UploadTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UploadMidway : public UploadTest, public ::testing::WithParamInterface<MidwayFailure> {};

TEST_P(UploadMidway, LeavesTheOpenProgramAsItWasAndSaysSoOnce) {
    const MidwayFailure& c = GetParam();
    const size_t nBefore = RequestsBefore(c.szCommand);
    // The successful read replaced the program; put the open one back.
    std::memcpy(m_pView->m_lines, "M05-   -   -\x07Q02", 16);
    m_pView->m_blockTables.Record(BlockTable::T, 1)[2] = 0x42;
    m_pView->m_sysSet[SYSSET_M_KEEP] = 1;
    KeepOwnSummerTime();
    m_pView->m_bOnline = 1;
    // The trial read left the document modified, and the next command would otherwise ask about
    // saving.
    m_pView->GetDocument()->Modify(false);

    // Queued only now, just before the command, so that the entries line up with the requests
    // counted in the trial read.
    QueueFaultAt(nBefore, c.fault, c.nFaults);
    Command(res::ID_READ_PROGRAM);
    wxString strTold;
    // One message is expected. A second dialog would find no expectation left and fail the test.
    wxTEST_DIALOG(m_pView->OnTimer(TIMER_UPLOAD), ExpectMessage(strTold));
    const wxString strStopped = LoadResString(res::IDS_UPLOAD_FAILED) + "\n\n";
    EXPECT_TRUE(strTold.StartsWith(strStopped)) << strTold;
    if (c.nCauseId) {
        EXPECT_EQ(strTold, strStopped + LoadResString(c.nCauseId)) << c.szName;
    } else {
        // The relay's own error wording is not fixed here, so the check asks only that some text
        // follows the blank line.
        EXPECT_GT(strTold.length(), strStopped.length()) << c.szName << ": the relay's error text";
    }
    EXPECT_EQ(FirstLine().substr(0, 3), "M05") << c.szName;
    EXPECT_EQ(m_pView->m_blockTables.Record(BlockTable::T, 1)[2], 0x42) << c.szName;
    EXPECT_EQ(m_pView->m_sysSet[SYSSET_M_KEEP], 1) << c.szName;
    // The summer time may have been read before the failure, as in the XR row; it must still not
    // have reached the view.
    EXPECT_EQ(SummerTime(), (std::vector<int>{1, 1, 1, 1, 1, 1})) << c.szName;
    EXPECT_FALSE(m_pView->GetDocument()->IsModified()) << c.szName;
    EXPECT_EQ(m_pView->m_bUploading, 0) << c.szName;
    EXPECT_FALSE(m_pView->m_pProgress->IsShown()) << c.szName;
}

INSTANTIATE_TEST_SUITE_P(Faults, UploadMidway, ::testing::ValuesIn(MIDWAY_FAILURES));

TEST_F(UploadTest, ARunningRelayIsHandedToMonitoringAndNothingIsRead) {
    m_relay.Update([](RelayState& s) { s.bRunning = true; });
    // Monitoring starts and offers the read itself; declined, nothing is read.
    wxString strAsked;
    // Cancel answers the offer with no. The text is copied out while the window exists, for the
    // check after it has gone.
    wxTEST_DIALOG(
        Command(res::ID_READ_PROGRAM),
        CExpectWindow<CTextMsgDlg::CWindow>(
            res::IDC_MSG_CANCEL, [&strAsked](CTextMsgDlg::CWindow& wnd) { strAsked = wnd.GetText(); }));
    EXPECT_EQ(strAsked, LoadResString(res::IDS_MONITOR_UPLOAD_OFFER));
    EXPECT_EQ(m_pView->m_bMonitoring, 1);
    EXPECT_EQ(m_pView->m_bUploading, 0);
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_UPLOAD));
    EXPECT_EQ(Requests("LR"), 0);
    EXPECT_EQ(FirstLine().substr(0, 3), "M05");
}

TEST_F(UploadTest, ACancelledPasswordDialogReadsNothing) {
    m_relay.Update([](RelayState& s) {
        s.bPasswordSet = true;
        s.nPassword = 0x1234;
    });
    // The dialog appears while the command runs, before any timer is armed, so cancelling leaves
    // no tick behind.
    wxTEST_DIALOG(Command(res::ID_READ_PROGRAM),
                  CExpectWindow<CDevicePasswordDlg>(wxID_CANCEL, [](CDevicePasswordDlg&) {}));
    EXPECT_EQ(m_pView->m_bUploading, 0);
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_UPLOAD));
    EXPECT_EQ(Requests("LR"), 0);
    EXPECT_EQ(FirstLine().substr(0, 3), "M05");
}

TEST_F(UploadTest, AModifiedProgramIsOfferedForSavingFirst) {
    m_pView->GetDocument()->Modify(true);
    wxString strAsked;
    wxTEST_DIALOG(
        Command(res::ID_READ_PROGRAM),
        CExpectWindow<CTextMsgDlg::CWindow>(
            res::IDC_MSG_CANCEL, [&strAsked](CTextMsgDlg::CWindow& wnd) { strAsked = wnd.GetText(); }));
    EXPECT_EQ(strAsked, LoadResString(res::IDS_UPLOAD_SAVE_FIRST));
    // Cancel here declines the saving, not the read, which goes on.
    EXPECT_EQ(m_pView->m_bUploading, 1);
}

TEST_F(UploadTest, ARelayNotReadyForTheReadSaysSoAndReadsNothing) {
    m_relay.SetReply("SR", "110000");  // status byte 8 is not 0
    wxString strShown;
    wxTEST_DIALOG(Command(res::ID_READ_PROGRAM), ExpectMessage(strShown));
    EXPECT_EQ(strShown, LoadResString(res::IDS_UPLOAD_NOT_READY));
    EXPECT_EQ(m_pView->m_bUploading, 0);
}

// A relay of firmware 2.3 gives its program in the old frame set, converted when the read is whole.
class OldUploadTest : public UploadTest {
protected:
    // The relay changes to 2.3 after the base class has gone online, so the read has to find out
    // the version anew to choose the old frames.
    void SetUp() override {
        UploadTest::SetUp();
        m_relay.Update([](RelayState& s) {
            s.nFirmwareMajor = 2;
            s.nFirmwareMinor = 3;
        });
        // I1 to Q1 in the first old line.
        std::array<uint8_t, PROG_LINES_BYTES> lines{};
        // Blanks stand for empty program lines, so only the first line carries elements.
        lines.fill(' ');
        std::memcpy(lines.data(), "I01-   -   -\x07Q01", 16);
        LineGroupDataOld data;
        EncodeLineGroupOld(lines, 1, data);
        // The reply is the group number followed by the raw bytes of the record. The length is
        // passed because the bytes may contain zeros, which would end a plain C string.
        m_relay.SetReply("LR01", "01" + std::string(reinterpret_cast<const char*>(&data), sizeof data));
    }
};

TEST_F(OldUploadTest, TheRelaysOldLinesAreShownInTheCurrentForm) {
    Command(res::ID_READ_PROGRAM);
    m_pView->OnTimer(TIMER_UPLOAD);
    // The old form has its own number of line groups, and this count shows that the old requests
    // were used throughout.
    EXPECT_EQ(Requests("LR"), OLD_LINE_GROUP_COUNT);
    EXPECT_EQ(FirstLine().substr(0, 3), "I01");
    EXPECT_EQ(FirstLine().substr(13, 3), "Q01");
    EXPECT_EQ(m_pView->m_nUserGlyphs, 40);
    EXPECT_EQ(m_pView->m_bUploading, 0);
}

TEST_F(OldUploadTest, AReadThatStopsLeavesNoOldFormsInTheProgram) {
    // The reply carries the record's name and no data after it. The relay did answer, so the cause
    // told is an unreadable reply and not silence.
    m_relay.SetReply("FRC03", "C03");
    Command(res::ID_READ_PROGRAM);
    wxString strTold;
    wxTEST_DIALOG(m_pView->OnTimer(TIMER_UPLOAD), ExpectMessage(strTold));
    EXPECT_EQ(strTold,
              LoadResString(res::IDS_UPLOAD_FAILED) + "\n\n" + LoadResString(res::IDS_REPLY_UNREADABLE));
    // The whole line is compared, so a partly converted one would show.
    EXPECT_EQ(FirstLine(), "M05-   -   -\x07Q02");
    EXPECT_EQ(m_pView->m_blockTables.Record(BlockTable::T, 1)[2], 0x42);
    EXPECT_EQ(m_pView->m_bUploading, 0);
}

}  // namespace
