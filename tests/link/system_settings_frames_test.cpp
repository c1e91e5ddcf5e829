// Where the seven system settings travel: the "SW" and "XW" frames the write (new and old frame set)
// and the settings dialog send, as the relay emulator receives them, and the entries the upload (new
// and old) and monitoring take back from the relay's "SR" and "XR" replies. Every entry holds a value
// of its own, so an entry sent or stored in another's place shows.
#include "link/system_settings_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "link/device_settings_send.h"
#include "link/monitor_run.h"
#include "link/program_write.h"
#include "link/upload_run.h"
#include "link_test_env.h"
#include "support/write_fixture.h"

namespace {

using Settings = std::array<int, SYSSET_COUNT>;

// m_sysSet entries 0..6 as the program holds them.
constexpr Settings SENT = {1, 2, 3, 4, 5, 6, 7};

enum class Sender { Write, Dialog };

struct SentCase {
    const char* szName;
    Sender sender;
    int nMajor, nMinor;  // the relay's firmware
    double fText;        // the firmware text
    const char* szSw;    // "SW" digits s1..s4: entries 3, 1, 2, 4
    const char* szXw;    // "XW": entry 6, then entry 5 plus twice entry 0 above firmware text 1.6
};

const SentCase SENT_CASES[] = {
    {"the write to a relay of the new frame set", Sender::Write, 3, 2, 3.2, "4235", "78"},
    {"the write to a relay of the old frame set", Sender::Write, 2, 5, 2.5, "4235", "78"},
    {"the write with firmware text 1.6 leaves entry 0 out of the flags", Sender::Write, 3, 2, 1.6, "4235",
     "76"},
    {"the settings dialog's send", Sender::Dialog, 3, 2, 3.2, "4235", "78"},
    {"the settings dialog's send with firmware text 1.6", Sender::Dialog, 3, 2, 1.6, "4235", "76"},
};

void PrintTo(const SentCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// The write's host with every check passed; the relay's version goes to the exchanges' host.
class CSettingsWrite : public write_fixture::CAgreeingWrite {
public:
    explicit CSettingsWrite(CRecordingLink& link) : m_link(link) {}
    void SetDeviceIdentity(float fVersion, const std::string& strBrand) override {
        CAgreeingWrite::SetDeviceIdentity(fVersion, strBrand);
        m_link.fFirmware = fVersion;
    }

private:
    CRecordingLink& m_link;
};

class SystemSettingsFrames : public CLinkTest {
protected:
    void SetRelay(int nMajor, int nMinor) {
        m_relay.Update([&](RelayState& s) {
            s.nFirmwareMajor = nMajor;
            s.nFirmwareMinor = nMinor;
        });
        m_link.fFirmware = float(nMajor) + float(nMinor) / 10.0f;
    }
    // The parameters of every request with these letters (the plain "SW" only: not "SW" "M", "N", "U").
    std::vector<std::string> Sent(const std::string& strLetters) const {
        std::vector<std::string> sent;
        for (const RelayRequest& r : m_relay.Requests()) {
            const bool bSubFrame =
                !r.strParams.empty() && std::string("MNU").find(r.strParams[0]) != std::string::npos;
            if (r.strLetters == strLetters && !(strLetters == "SW" && bSubFrame))
                sent.push_back(r.strParams);
        }
        return sent;
    }
    // The relay is told its settings by hand: "SR" then gives bytes 9-12 = strSettings back, "XR" bytes
    // 7-8 = strX.
    void RelayHolds(const std::string& strSettings, const std::string& strX) {
        ASSERT_EQ(Exchange("SW", ("10" + strSettings).c_str(), CMD_SW), TRANSACT_GOOD);
        ASSERT_EQ(Exchange("XW", strX.c_str(), CMD_XW), TRANSACT_GOOD);
        m_relay.ClearRequests();
    }
};

class SettingsSent : public SystemSettingsFrames, public ::testing::WithParamInterface<SentCase> {};

TEST_P(SettingsSent, GoIntoTheDigitsOfSwAndXw) {
    const SentCase& c = GetParam();
    SetRelay(c.nMajor, c.nMinor);
    CSettingsWrite host(m_link);
    host.fText = c.fText;
    std::copy(SENT.begin(), SENT.end(), host.pProgram->m_sysSet);
    if (c.sender == Sender::Write)
        ASSERT_EQ(RunWriteCommand(host), WriteOutcome::Armed) << c.szName;
    else
        ASSERT_TRUE(SendSystemSettings(*host.pProgram, 1, {m_link.fFirmware, c.fText, false})) << c.szName;
    const std::vector<std::string> sw = Sent("SW"), xw = Sent("XW");
    ASSERT_FALSE(sw.empty()) << c.szName;
    for (const std::string& str : sw)
        EXPECT_EQ(str.substr(2), c.szSw) << c.szName;
    ASSERT_EQ(xw.size(), 1u) << c.szName;
    EXPECT_EQ(xw[0], c.szXw) << c.szName;
}

INSTANTIATE_TEST_SUITE_P(Senders, SettingsSent, ::testing::ValuesIn(SENT_CASES));

// The relay holds "SR" digits 4, 6, 8, 9 and "XR" digits 7, 4; the program held 5 everywhere.
constexpr Settings HELD = {5, 5, 5, 5, 5, 5, 5};
// "SR" bytes 9-12 go into entries 3, 1, 2, 4; "XR" byte 7 into entry 6, byte 8 (v) into entry 5 as
// v modulo 2 and entry 0 as v / 2.
constexpr Settings READ = {2, 6, 8, 4, 9, 0, 7};

TEST_F(SystemSettingsFrames, AnUploadStoresSrAndXrIntoTheEntriesTheWriteTookThemFrom) {
    for (const bool bOld : {false, true}) {
        SCOPED_TRACE(bOld ? "old frame set" : "new frame set");
        SetRelay(bOld ? 2 : 3, bOld ? 3 : 2);
        RelayHolds("4689", "74");
        auto pProgram = std::make_unique<ProgramData>();
        std::copy(HELD.begin(), HELD.end(), pProgram->m_sysSet);
        auto pImage = std::make_unique<UploadImage>();
        TakeUploadImage(*pProgram, *pImage);
        CUnseenUploadHost host(0x08, bOld ? "2.3" : "3.2");
        ASSERT_TRUE(bOld ? RunUploadOld(host, *pImage) : RunUpload(host, *pImage));
        if (bOld)
            ConvertOldUploadImage(*pImage, host.ModelCode());
        ApplyUploadImage(*pImage, *pProgram);
        EXPECT_EQ(std::to_array(pProgram->m_sysSet), READ);
        EXPECT_EQ(pProgram->m_nXSettings, 4);
    }
}

// Monitoring's host: no upload offer taken, the relay started at once; the settings are its own.
class CSettingsMonitor : public IMonitorHost {
public:
    void EndSimulation() override {}
    bool CheckProgram() override { return true; }
    int DocumentStation() const override { return 1; }
    float FirmwareVersion() const override { return 3.0f; }
    void ShowMessage(unsigned nId) override { ADD_FAILURE() << "monitoring told " << nId; }
    bool Confirm(unsigned) override { return false; }
    void PauseLcdBlink() override {}
    unsigned ProgramPassword() const override { return 0; }
    MonitorPasswordAnswer AskReadPassword() override { return {}; }
    void SetPasswords(int) override {}
    bool IsModified() const override { return false; }
    void SaveProgramAs() override {}
    void ArmUpload(int) override {}
    bool IsUploading() const override { return false; }
    bool RestartAfterWrite() const override { return false; }
    void ClearRestartAfterWrite() override {}
    void SetLcdLanguage(int n) override { nLanguage = n; }
    std::span<int, SYSSET_COUNT> SystemSettings() override { return settings; }
    void SetLanguages(int, int) override {}
    void ArmRunAfterUpload() override {}
    void StartMonitoring() override {}
    void JoinPollWorker() override {}
    void StopMonitoring(bool) override {}
    bool LinkDown() const override { return false; }
    void FinishStop() override {}

    Settings settings = HELD;
    int nLanguage = -1;
};

TEST_F(SystemSettingsFrames, MonitoringOnTakesTheFirstSrDigitIntoEntry3Alone) {
    SetRelay(3, 0);
    RelayHolds("4689", "74");
    CSettingsMonitor host;
    ASSERT_EQ(MonitorOn(host), MonitorOutcome::Started);
    EXPECT_EQ(host.settings, (Settings{5, 5, 5, 4, 5, 5, 5}));
    EXPECT_EQ(host.nLanguage, 1);
}

}  // namespace
