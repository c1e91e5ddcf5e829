// Tests of the write command and the download against the relay emulator: the relay's memory after
// a write, the firmware thresholds, the questions, and a failure midway.
#include "link/program_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "link/view_timer_ids.h"
#include "link_test_env.h"
#include "res/string_ids.h"
#include "support/write_fixture.h"

namespace {

// The write's host: answers every question as told, records what it shows; the relay's firmware
// goes to the exchanges' host.
class CRecordingWrite : public write_fixture::CAgreeingWrite {
public:
    explicit CRecordingWrite(CRecordingLink& link) : m_link(link) {}

    void SetDeviceIdentity(float fVersion, const std::string& strBrand) override {
        CAgreeingWrite::SetDeviceIdentity(fVersion, strBrand);
        m_link.fFirmware = fVersion;
    }
    void ShowMessage(unsigned nId) override { told.push_back(nId); }
    bool Confirm(unsigned nId) override {
        asked.push_back(nId);
        return !declined.count(nId);
    }
    void ShowLengthRefusal() override { told.push_back(res::IDS_NO_ROOM_FOR_ROWS); }
    WritePasswordAnswer AskWritePassword() override { return password; }
    void SetDevicePassword(int n) override { nDevicePassword = n; }
    void ShowWritten() override { told.push_back(res::IDS_WRITE_DONE); }
    void ShowProgress() override { bProgressShown = true; }
    void SetProgressSection(unsigned nId, int nRange) override { sections.emplace_back(nId, nRange); }
    void SetProgressPos(int) override { ++nPositions; }
    void WhileWaiting() override { ++nWaits; }
    void DownloadFinished(bool) override { bFinished = true; }

    std::vector<unsigned> told, asked;
    std::set<unsigned> declined;
    WritePasswordAnswer password;
    int nDevicePassword = -1;
    bool bProgressShown = false, bFinished = false;
    std::vector<std::pair<unsigned, int>> sections;
    int nPositions = 0;
    int nWaits = 0;  // the looks at a silent line, each a moment for the progress window

private:
    CRecordingLink& m_link;
};

class ProgramWriteTest : public CLinkTest {
protected:
    void SetRelay(int nMajor, int nMinor, char cDevice = '1') {
        m_relay.Update([&](RelayState& s) {
            s.nFirmwareMajor = nMajor;
            s.nFirmwareMinor = nMinor;
            s.cDevice = cDevice;
        });
    }
    // The command and, when it armed the download, the download as the timer's tick runs it.
    DownloadReport Write() {
        m_report = {};
        m_outcome = RunWriteCommand(m_host);
        if (m_outcome == WriteOutcome::Armed) {
            m_link.timers.erase(TIMER_DOWNLOAD);
            m_report = RunDownload(m_host);
            m_link.bDownloading = false;
        }
        return m_report;
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> letters;
        for (const RelayRequest& r : m_relay.Requests())
            letters.push_back(r.strLetters + r.strParams.substr(0, std::min<size_t>(r.strParams.size(), 2)));
        return letters;
    }
    size_t CountSent(const std::string& strPrefix) const {
        size_t n = 0;
        for (const RelayRequest& r : m_relay.Requests())
            n += (r.strLetters + r.strParams).rfind(strPrefix, 0) == 0;
        return n;
    }
    std::string Stored(const std::string& strKey) const { return m_relay.Stored(strKey).value_or("<none>"); }

    CRecordingWrite m_host{m_link};
    WriteOutcome m_outcome = WriteOutcome::Refused;
    DownloadReport m_report;
};

std::string Bcd(uint8_t b) {
    return {char('0' + (b >> 4)), char('0' + (b & 15))};
}

TEST_F(ProgramWriteTest, TheRelayHoldsEveryBlockOfTheProgramAfterTheWrite) {
    write_fixture::FillEveryBlockKind(*m_host.pProgram);
    SetRelay(3, 2);
    ASSERT_TRUE(Write().bWritten);
    EXPECT_EQ(m_outcome, WriteOutcome::Armed);
    const ProgramData& p = *m_host.pProgram;
    auto rec = [&](BlockTable table, int n) { return p.m_blockTables.Record(table, n); };

    // Each record's fields, read back from the relay's memory at the places the frames carry them.
    const uint8_t* t = rec(BlockTable::T, 1);
    const std::string strTimerMode = {char('0' + (t[1] >> 4)), char('0' + (t[1] & 15))};
    EXPECT_EQ(Stored("FWT01"), "0" + strTimerMode + "   0" + Bcd(t[2]) + Bcd(t[3]) + "00000");
    const uint8_t* c = rec(BlockTable::C, 1);
    EXPECT_EQ(Stored("FWC01"), "02I01M1F0" + Bcd(c[2]) + Bcd(c[3]) + Bcd(c[8]));
    const uint8_t* c2 = rec(BlockTable::C, 2);
    EXPECT_EQ(Stored("FWC02"), "08I020" + Bcd(c2[8]) + Bcd(c2[9]) + "0" + Bcd(c2[2]) + Bcd(c2[3]) +
                                   Bcd(c2[6]) + "0" + Bcd(c2[4]) + Bcd(c2[5]) + Bcd(c2[7]));
    EXPECT_EQ(Stored("FWG01"), "023000120013400050");
    const uint8_t* r = rec(BlockTable::R, 1);
    EXPECT_EQ(Stored("FWR01"), "03" + Bcd(r[2]) + Bcd(r[3]) + Bcd(r[4]) + Bcd(r[5]) + Bcd(r[6]) + Bcd(r[7]));
    EXPECT_EQ(Stored("FWH01").substr(0, 17), "1Hello relay     ");
    EXPECT_EQ(Stored("FWL02"), "32Q041A");
    EXPECT_EQ(Stored("FWS01"), "I034Y02");
    EXPECT_EQ(Stored("GWAS01"), "0-0012300045670010000M05");
    EXPECT_EQ(Stored("GWMD01"), "000000200000030000004N06");
    EXPECT_EQ(Stored("GWMU01"), "01000011006400001");
    EXPECT_EQ(Stored("GWDR01"), "0034567");
    EXPECT_EQ(Stored("AW1"), "123-45");
    EXPECT_EQ(Stored("HWDRD0"), "04-00150-00050000050000150");
    EXPECT_EQ(Stored("PWAQ01"),
              "04"
              "0000042"
              "000000000000000000000");
    EXPECT_EQ(Stored("EW"), "");
    EXPECT_EQ(Stored("FWP01").substr(0, 12), "112         ");
    for (const char* szKey : {"GWPI01", "GWMX01", "GWAR01", "LW01", "LW04", "UW05", "UW40"})
        EXPECT_NE(Stored(szKey), "<none>") << szKey;
    // Defaults and unused blocks stay out; every glyph goes.
    EXPECT_EQ(Stored("FWT02"), "<none>");
    EXPECT_EQ(Stored("LW05"), "<none>");
    EXPECT_EQ(CountSent("UW"), 60u);
    // The close: the password, then the station, then the completion.
    const std::vector<std::string> sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2].substr(0, 2), "PA");
    EXPECT_EQ(sent.back().substr(0, 2), "IW");
    EXPECT_EQ(m_host.told, std::vector<unsigned>{res::IDS_WRITE_DONE});
    EXPECT_TRUE(m_host.bFinished);
    EXPECT_TRUE(m_link.bProgressHidden);
}

TEST_F(ProgramWriteTest, LineOneAloneSendsOneLineGroupAndAllGlyphs) {
    write_fixture::SetCoil(*m_host.pProgram, 0, 7, 'Q', 1);
    SetRelay(3, 0);
    ASSERT_TRUE(Write().bWritten);
    EXPECT_EQ(CountSent("LW"), 1u);
    EXPECT_NE(Stored("LW01"), "<none>");
    EXPECT_EQ(CountSent("UW"), 60u);
    EXPECT_EQ(CountSent("FW"), 0u);
    // The sections in their order with their ranges; P, L and MU need the model's capability.
    ASSERT_GE(m_report.sections.size(), 3u);
    EXPECT_EQ(m_report.sections.front().nTextId, res::IDS_WRITE_LINES);
    EXPECT_EQ(m_report.sections.front().nFrames, 1);
    EXPECT_EQ(m_report.sections.front().nLastPos, 75);
    EXPECT_EQ(m_report.sections.back().nTextId, res::IDS_WRITE_GLYPHS);
    EXPECT_EQ(m_report.sections.back().nLastPos, 59);
    EXPECT_EQ(m_report.sections.back().nRange, 60);
}

// The thresholds, one row each: what the relay and the firmware text make the write send.
struct ThresholdCase {
    const char* szName;
    int nMajor, nMinor;
    char cDevice;
    double fText;
    int nLanguage;
    bool bArmed;
    size_t nSwu, nAw;  // "SW" "U" frames, "AW" frames (channels that are not default are all sent)
    char cSwLanguage;  // the language digit of the last plain "SW"
};

const ThresholdCase THRESHOLD_CASES[] = {
    {"2.4 is written in the old frame set", 2, 4, '1', 3.0, 1, true, 0, 8, '1'},
    {"2.5 is written in the old frame set", 2, 5, '1', 3.0, 1, true, 0, 8, '1'},
    {"3.0 gets no SW U, language 8 as 0", 3, 0, '1', 3.0, 8, true, 0, 8, '0'},
    {"3.1 gets SW U, language 8 as 0 off the brand", 3, 1, '1', 3.0, 8, true, 1, 8, '0'},
    {"3.1 of the YOR brand keeps language 8", 3, 1, '2', 3.0, 8, true, 1, 8, '8'},
    {"3.0 sends language 9 as 0", 3, 0, '1', 3.0, 9, true, 0, 8, '0'},
    {"3.1 sends language 9", 3, 1, '1', 3.0, 9, true, 1, 8, '9'},
    {"firmware text 1.6 sends four analog channels", 3, 2, '1', 1.6, 1, true, 1, 4, '1'},
    {"firmware text 1.7 sends eight analog channels", 3, 2, '1', 1.7, 1, true, 1, 8, '1'},
};

class WriteThresholds : public ProgramWriteTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(WriteThresholds, DecideWhatTheWriteSends) {
    const ThresholdCase& c = GetParam();
    ProgramData& p = *m_host.pProgram;
    write_fixture::SetCoil(p, 0, 7, 'Q', 1);
    for (int n = 1; n <= 8; ++n)
        write_fixture::SetRecord(p, BlockTable::A, n, {0x01, 0x00, 0x00, 0x00});
    p.m_nLcdLanguage = c.nLanguage;
    p.m_sysSet[SYSSET_Z_SET] = 1;
    p.m_sysSet[SYSSET_IO_ALARM] = 1;
    m_host.fText = c.fText;
    m_relay.Update([](RelayState& s) { s.nLanguage = 1; });
    SetRelay(c.nMajor, c.nMinor, c.cDevice);
    Write();
    EXPECT_EQ(m_outcome == WriteOutcome::Armed, c.bArmed) << c.szName;
    EXPECT_EQ(CountSent("SWU"), c.nSwu) << c.szName;
    EXPECT_EQ(CountSent("AW"), c.nAw) << c.szName;
    if (!c.bArmed) {
        EXPECT_EQ(CountSent("CL"), 0u) << c.szName;
        return;
    }
    std::string strLastSw;
    for (const RelayRequest& r : m_relay.Requests())
        if (r.strLetters == "SW" && !r.strParams.empty() && r.strParams[0] != 'M' && r.strParams[0] != 'N' &&
            r.strParams[0] != 'U')
            strLastSw = r.strParams;
    ASSERT_FALSE(strLastSw.empty()) << c.szName;
    EXPECT_EQ(strLastSw[0], c.cSwLanguage) << c.szName;
    // "XW" carries the I/O alarm, plus twice the Z keys above firmware text 1.6.
    std::string strXw;
    for (const RelayRequest& r : m_relay.Requests())
        if (r.strLetters == "XW")
            strXw = r.strParams;
    EXPECT_EQ(strXw.substr(1, 1), c.fText > 1.65 ? "3" : "1") << c.szName;
}

INSTANTIATE_TEST_SUITE_P(Write, WriteThresholds, ::testing::ValuesIn(THRESHOLD_CASES));

TEST_F(ProgramWriteTest, ARunningRelayIsStoppedAndOfferedARestartWithoutTheFinalQuestion) {
    write_fixture::SetCoil(*m_host.pProgram, 0, 7, 'Q', 1);
    SetRelay(3, 2);
    m_relay.Update([](RelayState& s) { s.bRunning = true; });
    ASSERT_TRUE(Write().bWritten);
    EXPECT_EQ(m_host.asked, (std::vector<unsigned>{res::IDS_WRITE_STOP_RUNNING, res::IDS_WRITE_RESTART}));
    EXPECT_EQ(CountSent("ST"), 1u);
    EXPECT_EQ(Sent().back(), "RU");
    EXPECT_TRUE(m_relay.State().bRunning);
}

TEST_F(ProgramWriteTest, ADeclinedConfirmationSendsNothingAndRestartsThePoll) {
    write_fixture::SetCoil(*m_host.pProgram, 0, 7, 'Q', 1);
    m_host.declined.insert(res::IDS_WRITE_CONFIRM);
    Write();
    EXPECT_EQ(m_outcome, WriteOutcome::Refused);
    EXPECT_EQ(CountSent("CL"), 0u);
    EXPECT_EQ(m_link.timers.at(TIMER_DEVICE_POLL), 400);
    EXPECT_FALSE(m_link.bDownloading);
}

// An error reply to one "AS" frame, then silence on its repeats: the download stops there.
struct MidwayCase {
    const char* szName;
    const char* szFailing;  // the letters and first parameters of the frame that fails
    RelayFault fault;
    unsigned nCause;  // the cause told below the write's stop; 0: the relay's error text
};

const MidwayCase MIDWAY_CASES[] = {
    {"an error reply in the AS section", "GWAS", RelayFault::ErrorReply, 0},
    {"silence in the AS section", "GWAS", RelayFault::Silence, res::IDS_DEVICE_NO_ANSWER},
    {"an error reply to the analog outputs", "PWAQ", RelayFault::ErrorReply,
     res::IDS_WRITE_ANALOG_OUT_REFUSED},
    {"silence after the analog outputs", "PWAQ", RelayFault::Silence, res::IDS_WRITE_ANALOG_OUT_REFUSED},
};

class WriteFailsMidway : public ProgramWriteTest, public ::testing::WithParamInterface<MidwayCase> {};

TEST_P(WriteFailsMidway, StopsAtTheFrameWithTheWindowHidden) {
    const MidwayCase& c = GetParam();
    write_fixture::FillEveryBlockKind(*m_host.pProgram);
    SetRelay(3, 2);
    // A whole write first tells how many frames of the download come before the failing one.
    ASSERT_EQ(RunWriteCommand(m_host), WriteOutcome::Armed);
    m_relay.ClearRequests();
    ASSERT_TRUE(RunDownload(m_host).bWritten);
    const std::vector<RelayRequest> whole = m_relay.Requests();
    const size_t nBefore =
        size_t(std::find_if(whole.begin(), whole.end(),
                            [&](const RelayRequest& r) {
                                return (r.strLetters + r.strParams).rfind(c.szFailing, 0) == 0;
                            }) -
               whole.begin());
    ASSERT_LT(nBefore, whole.size()) << c.szName;
    ASSERT_EQ(RunWriteCommand(m_host), WriteOutcome::Armed);
    m_relay.ClearRequests();
    m_host.told.clear();
    m_host.nWaits = 0;
    m_host.bFinished = false;
    m_link.bProgressHidden = m_link.bProgressHiddenWhenStopped = false;
    m_link.shown.clear();
    // Faults come in order for the requests that follow: every frame before the failing one passes.
    for (size_t i = 0; i < nBefore; ++i)
        m_relay.QueueFault({RelayFault::None});
    m_relay.QueueFaults(c.fault, 20);
    const DownloadReport report = RunDownload(m_host);
    EXPECT_FALSE(report.bWritten) << c.szName;
    const std::vector<RelayRequest> requests = m_relay.Requests();
    // Nothing after the failing frame but its own repeats and the station read of the recovery.
    bool bPastFailing = false;
    for (const RelayRequest& r : requests) {
        const std::string str = r.strLetters + r.strParams;
        if (str.rfind(c.szFailing, 0) == 0) {
            bPastFailing = true;
        } else if (bPastFailing) {
            EXPECT_TRUE(r.strLetters == "IR") << c.szName << ": " << str << " after " << c.szFailing;
        }
    }
    EXPECT_TRUE(bPastFailing) << c.szName;
    EXPECT_EQ(std::count(m_host.told.begin(), m_host.told.end(), res::IDS_WRITE_DONE), 0) << c.szName;
    EXPECT_TRUE(m_link.bProgressHidden) << c.szName;
    EXPECT_TRUE(m_link.bProgressHiddenWhenStopped) << c.szName << ": the message stands alone";
    EXPECT_FALSE(m_host.bFinished) << c.szName;
    if (c.fault == RelayFault::Silence) {
        EXPECT_GT(m_host.nWaits, 0) << c.szName << ": the window is drawn while the line is silent";
    }
    // Whatever the relay did, the user was told once: the write stopped, and why.
    EXPECT_TRUE(m_host.told.empty()) << c.szName;
    ASSERT_EQ(m_link.shown.size(), 1u) << c.szName;
    const std::string strStopped = "#" + std::to_string(res::IDS_WRITE_CUT) + " / ";
    EXPECT_EQ(m_link.shown[0].substr(0, strStopped.size()), strStopped) << c.szName;
    if (c.nCause) {
        EXPECT_EQ(m_link.shown[0], strStopped + "#" + std::to_string(c.nCause)) << c.szName;
    } else {
        EXPECT_EQ(m_link.shown[0].find('#', 1), std::string::npos) << c.szName << ": " << m_link.shown[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Write, WriteFailsMidway, ::testing::ValuesIn(MIDWAY_CASES));

}  // namespace
