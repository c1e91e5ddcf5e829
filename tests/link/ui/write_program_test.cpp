// Writing the program from the window into the relay emulator on a pseudo-terminal: the command's
// question, the download on the timer's tick with the progress window, and a refusal midway.
#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/main_frame.h"
#include "core/message_dlg.h"
#include "core/progress_bar_dlg.h"
#include "core/text_msg_dlg.h"
#include "link/ui/link_view_fixture.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "platform/res_archive.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "sim/ui/input_switch_panel_dlg.h"
#include "sim/ui/sim_panels.h"
#include "support/expect_window.h"
#include "support/write_fixture.h"

namespace {

class WriteProgramTest : public CLinkViewTest {
protected:
    void SetUp() override {
        CLinkViewTest::SetUp();
        m_relay.Update([](RelayState& s) { s.nFirmwareMinor = 2; });
        GoOnline();
        m_pView->m_fFirmwareVersion = 3.2f;
        m_pView->m_strFirmware = "3.2";
        write_fixture::SetCoil(*m_pView, 0, 7, 'T', 1);
        write_fixture::SetRecord(*m_pView, BlockTable::T, 1, {0x12, 0x12, 0x34, 'L', 'o', 0});
        write_fixture::SetCoil(*m_pView, 1, 'A', 'S', 1);
        write_fixture::SetRecord(*m_pView, BlockTable::AS, 1, {0x00, 0x00, 0x07, 0, 0, 0, 0, 0, 0, 1, 2});
        write_fixture::SetRecord(*m_pView, BlockTable::AQ, 1, {0x00, 0x00, 0x42});
    }
    // The final question answered OK: the command arms the download.
    void ArmFromTheWindow() {
        ASSERT_TRUE(Enabled(res::ID_WRITE_PROGRAM));
        wxString strAsked;
        wxTEST_DIALOG(Command(res::ID_WRITE_PROGRAM),
                      CExpectWindow<CTextMsgDlg::CWindow>(
                          res::IDC_MSG_OK, [&](CTextMsgDlg::CWindow& wnd) { strAsked = wnd.GetText(); }));
        EXPECT_EQ(strAsked, LoadResString(res::IDS_WRITE_CONFIRM));
        ASSERT_TRUE(m_pView->IsViewTimerSet(TIMER_DOWNLOAD));
        EXPECT_EQ(m_pView->m_bDownloading, 1);
        EXPECT_FALSE(Enabled(res::ID_WRITE_PROGRAM));
    }
};

TEST_F(WriteProgramTest, TheProgramWrittenFromTheWindowIsInTheRelay) {
    ArmFromTheWindow();
    wxTEST_DIALOG(m_pView->OnTimer(TIMER_DOWNLOAD),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the completion message"));
    EXPECT_EQ(m_pView->m_bDownloading, 0);
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_DOWNLOAD));
    EXPECT_FALSE(m_pView->m_pProgress->IsShown());
    EXPECT_EQ(m_relay.Stored("FWT01").value_or(""), "012   0123400000");
    EXPECT_TRUE(m_relay.Stored("GWAS01"));
    EXPECT_EQ(m_relay.Requests().back().strLetters, "IW");
    EXPECT_EQ(m_pView->m_bPostUploadFix, 0);
}

// A relay of the old frame set holds a narrower program than the editor's, so the next read of it
// still clears the comments and trims the program: the write leaves that repair as it was.
TEST_F(WriteProgramTest, AWriteInTheOldFrameSetLeavesTheReadRepairSet) {
    m_relay.Update([](RelayState& s) {
        s.nFirmwareMajor = 2;
        s.nFirmwareMinor = 5;
    });
    m_pView->m_fFirmwareVersion = 2.5f;
    m_pView->m_strFirmware = "2.5";
    m_pView->m_bPostUploadFix = 1;
    ArmFromTheWindow();
    wxTEST_DIALOG(m_pView->OnTimer(TIMER_DOWNLOAD),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the completion message"));
    EXPECT_EQ(m_relay.Requests().back().strLetters, "IW");
    EXPECT_FALSE(m_relay.Stored("GWAS01"));
    EXPECT_EQ(m_pView->m_bPostUploadFix, 1);
}

// The relay does not take the analog outputs: the progress window, left at the section it reached,
// closes, then the one message says the write stopped and why; nothing more is sent.
TEST_F(WriteProgramTest, ARefusedAnalogOutputWriteStopsWithAMessageAndTheWindowHidden) {
    m_relay.SetReply("PWAQ", "X");
    ArmFromTheWindow();
    wxString strTold, strSection;
    bool bShownThen = false;
    int nPos = -1, nRange = -1;
    wxTEST_DIALOG(m_pView->OnTimer(TIMER_DOWNLOAD),
                  CExpectWindow<CMessageDlg::CWindow>(res::IDC_MSG_CANCEL, [&](CMessageDlg::CWindow& wnd) {
                      strTold = wnd.GetText();
                      CProgressBarDlg* pProgress = m_pView->m_pProgress;
                      bShownThen = pProgress->IsShown();
                      strSection = pProgress->m_strText;
                      nPos = pProgress->m_progress->GetValue();
                      nRange = pProgress->m_progress->GetRange();
                  }));
    EXPECT_EQ(strTold,
              LoadResString(res::IDS_WRITE_CUT) + "\n\n" + LoadResString(res::IDS_WRITE_ANALOG_OUT_REFUSED));
    EXPECT_FALSE(bShownThen) << "the progress window stands behind the message";
    EXPECT_EQ(strSection, LoadResString(res::IDS_WRITE_ANALOG_OUT));
    EXPECT_EQ(nPos, 1);
    EXPECT_EQ(nRange, 1);
    EXPECT_FALSE(m_pView->m_pProgress->IsShown());
    EXPECT_EQ(m_pView->m_bDownloading, 0);
    EXPECT_EQ(m_relay.Requests().back().strLetters, "PW");
}

// The question window: its text kept, and OK pressed.
CExpectWindow<CTextMsgDlg::CWindow> AnswerOk(wxString& strAsked) {
    return CExpectWindow<CTextMsgDlg::CWindow>(
        res::IDC_MSG_OK, [&strAsked](CTextMsgDlg::CWindow& wnd) { strAsked = wnd.GetText(); });
}

// A relay that runs is stopped the way the Stop command stops it, so the mode pane says so; after the
// download the restart offer's OK is the Run command: the relay runs and is monitored at once, without
// the offer to read its program, and the next write starts afresh.
TEST_F(WriteProgramTest, ARunningRelayIsStoppedByTheStopCommandAndRestartedWithMonitoring) {
    m_relay.Update([](RelayState& s) { s.bRunning = true; });
    m_pFrame->SetStatusPane(PANE_MODE, LoadResString(res::IDS_MODE_RUN));
    wxString strStopAsked;
    wxTEST_DIALOG(Command(res::ID_WRITE_PROGRAM), AnswerOk(strStopAsked));
    EXPECT_EQ(strStopAsked, LoadResString(res::IDS_WRITE_STOP_RUNNING));
    EXPECT_FALSE(m_relay.State().bRunning);
    EXPECT_TRUE(PaneShows(PANE_MODE, LoadResString(res::IDS_MODE_STOP).utf8_string())) << Pane(PANE_MODE);
    EXPECT_EQ(m_pView->m_bRestartAfterWrite, 1);
    ASSERT_TRUE(m_pView->IsViewTimerSet(TIMER_DOWNLOAD));

    m_relay.ClearRequests();
    wxString strRestartAsked;
    wxTEST_DIALOG(m_pView->OnTimer(TIMER_DOWNLOAD),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the completion message"),
                  AnswerOk(strRestartAsked));
    EXPECT_EQ(strRestartAsked, LoadResString(res::IDS_WRITE_RESTART));
    EXPECT_TRUE(m_relay.State().bRunning);
    EXPECT_EQ(m_pView->m_bMonitoring, 1);
    EXPECT_EQ(m_pView->m_bRestartAfterWrite, 0);
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_MONITOR_START));
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_UPLOAD)) << "no offer to read the relay's program";
    EXPECT_TRUE(PaneShows(PANE_MODE, LoadResString(res::IDS_MODE_RUN).utf8_string())) << Pane(PANE_MODE);
    EXPECT_EQ(m_relay.Requests().back().strLetters, "RU");
    m_pView->JoinPollWorker();
}

// Every request as it went on the line.
std::vector<std::vector<uint8_t>> Frames(const CRelayEmulator& relay) {
    std::vector<std::vector<uint8_t>> frames;
    for (const RelayRequest& request : relay.Requests())
        frames.push_back(request.bytes);
    return frames;
}

int RunProbeWrite(const std::string& strPort, const std::string& strFile) {
    const std::string strCommand =
        std::string(RH5_LINK_PROBE) + " --port " + strPort + " write " + strFile + " >/dev/null 2>&1";
    const int nStatus = std::system(strCommand.c_str());
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

// The window and the command-line probe connect and write the same program at the same station with
// the same frames: a link block that sends takes the station's slot in both (station 13: word 41).
TEST_F(WriteProgramTest, TheWindowAndTheProbeWriteTheSameFramesLinkBlocksIncluded) {
    g_serialPort.CloseLocked();
    m_pView->m_bOnline = 0;
    constexpr int LINK_MODEL_INDEX = 21;
    const int nModelCode = CRH5LADDERView::ModelCodeFromIndex(LINK_MODEL_INDEX);
    ASSERT_EQ(nModelCode, 0x34) << "P and link blocks";
    m_pDoc->m_nModelIndex = LINK_MODEL_INDEX;
    m_pDoc->m_nModelCode = nModelCode;
    m_pDoc->m_nStationNo = 13;
    m_relay.Update([&](RelayState& s) {
        s.nStation = 13;
        s.nModelCode = nModelCode;
    });
    write_fixture::FillEveryBlockKind(*m_pView, 40);
    // L01 sends two words from Q01 at a word the station does not give.
    write_fixture::SetCoil(*m_pView, 40, 7, 'L', 1);
    write_fixture::SetRecord(*m_pView, BlockTable::L, 1, {0x21, 'Q', 0x01, 0x99});

    ProgramIdentity identity;
    identity.m_nStationNo = 13;
    identity.m_nModelCode = nModelCode;
    CArchive ar = CArchive::ForStoring();
    WriteProgramFile(ar, *m_pView, identity);
    const std::string strFile =
        (std::filesystem::temp_directory_path() / ("rh5-window-write-" + std::to_string(::getpid()) + ".prg"))
            .string();
    ar.SaveToFile(strFile);

    wxString strShown;
    wxTEST_DIALOG(Command(res::ID_CONNECT), CExpectPortChoice(m_relay.SlavePath()), ExpectMessage(strShown));
    ASSERT_EQ(m_pView->m_bOnline, 1);
    ArmFromTheWindow();
    wxTEST_DIALOG(m_pView->OnTimer(TIMER_DOWNLOAD),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the completion message"));
    const std::vector<std::vector<uint8_t>> window = Frames(m_relay);
    const std::optional<std::string> windowLink = m_relay.Stored("FWL01");
    m_pView->CloseDeviceLink();

    m_relay.ClearRequests();
    EXPECT_EQ(RunProbeWrite(m_relay.SlavePath(), strFile), 0);
    std::filesystem::remove(strFile);
    const std::vector<std::vector<uint8_t>> probe = Frames(m_relay);
    ASSERT_TRUE(windowLink);
    EXPECT_EQ(m_relay.Stored("FWL01"), windowLink);
    // Sending, two words, from Q01, at word 41.
    EXPECT_EQ(*windowLink, "12Q0141");
    ASSERT_EQ(window.size(), probe.size());
    for (size_t i = 0; i < window.size(); ++i)
        EXPECT_EQ(std::string(window[i].begin(), window[i].end()),
                  std::string(probe[i].begin(), probe[i].end()))
            << "frame " << i;
}

// The index, among the requests of a whole download, of the first frame strFrame begins.
size_t FrameIndex(const std::vector<RelayRequest>& requests, const std::string& strFrame) {
    for (size_t i = 0; i < requests.size(); ++i)
        if ((requests[i].strLetters + requests[i].strParams).rfind(strFrame, 0) == 0)
            return i;
    ADD_FAILURE() << strFrame << " was not sent";
    return requests.size();
}

// A line cut in the middle of the download: one message, that the write stopped and that the relay's
// program may now be cleared or incomplete, with the cause below; the program in the window stays.
// The progress window was drawn before the first frame and while the line was silent.
TEST_F(WriteProgramTest, ACutLineMidwayIsToldOnceWithWhatItLeftInTheRelay) {
    ArmFromTheWindow();
    m_relay.ClearRequests();
    wxTEST_DIALOG(m_pView->OnTimer(TIMER_DOWNLOAD), wxExpectModal<wxMessageDialog>(wxID_OK));
    const size_t nBefore = FrameIndex(m_relay.Requests(), "GWAS");
    const std::vector<uint8_t> linesBefore(m_pView->m_lines, m_pView->m_lines + 2 * 16);

    ArmFromTheWindow();
    m_relay.ClearRequests();
    for (size_t i = 0; i < nBefore; ++i)
        m_relay.QueueFault({RelayFault::None});
    m_relay.QueueFaults(RelayFault::Cut, 1);
    int nPaints = 0;
    int nPaintsAtFirstFrame = -1;
    m_pView->m_pProgress->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++nPaints;
        event.Skip();
    });
    wxString strTold;
    wxTEST_DIALOG(m_pView->OnTimer(TIMER_DOWNLOAD),
                  CExpectWindow<CMessageDlg::CWindow>(res::IDC_MSG_CANCEL, [&](CMessageDlg::CWindow& wnd) {
                      strTold = wnd.GetText();
                      nPaintsAtFirstFrame = nPaints;
                  }));
    EXPECT_EQ(strTold, LoadResString(res::IDS_WRITE_CUT) + "\n\n" + LoadResString(res::IDS_DEVICE_NO_ANSWER));
    EXPECT_GT(nPaintsAtFirstFrame, 0) << "the progress window was drawn";
    EXPECT_EQ(FrameIndex(m_relay.Requests(), "GWAS"), nBefore);
    EXPECT_EQ(std::vector<uint8_t>(m_pView->m_lines, m_pView->m_lines + 2 * 16), linesBefore);
    EXPECT_EQ(m_pView->m_bDownloading, 0);
    EXPECT_EQ(m_pView->m_bOnline, 0) << "the cut line took the link offline";
    EXPECT_FALSE(m_pView->m_pProgress->IsShown());
}

}  // namespace
