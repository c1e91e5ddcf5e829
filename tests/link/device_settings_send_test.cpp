// The frames the system settings, LCD language and analog input dialogs send at OK, as the relay
// emulator receives them, and where a failed exchange ends them.
#include "link/device_settings_send.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "link/link_test_env.h"
#include "model/program_data.h"
#include "model/program_store.h"

namespace {

class SettingsSendTest : public CLinkTest {
protected:
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const RelayRequest& request : m_relay.Requests())
            sent.emplace_back(request.bytes.begin() + 1, request.bytes.end() - 3);
        return sent;
    }
    ProgramData m_program;
};

TEST_F(SettingsSendTest, SystemSettingsGoAsIwSwSwmXwAtTheNewStation) {
    m_program.m_sysSet[SYSSET_Z_SET] = 1;
    m_program.m_sysSet[SYSSET_IO_ALARM] = 1;
    m_program.m_sysSet[SYSSET_IO_NUMBER] = 2;
    m_program.m_nLcdLanguage = 8;
    const int device[6] = {1, 2, 0, 1, 30, 1};
    std::copy(device, device + 6, m_program.m_nDeviceSet);
    ASSERT_TRUE(SendSystemSettings(m_program, 7, {3.0999999, 3.1, false}));
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], "?011IW07");
    EXPECT_EQ(sent[1].substr(0, 8), "?071SW00");  // language 8 goes as 0 below 3.2
    EXPECT_EQ(sent[2].substr(0, 7), "?071SWM");
    EXPECT_EQ(sent[3], "?071XW23");
    EXPECT_EQ(m_relay.State().nStation, 7);
}

TEST_F(SettingsSendTest, ARelayFailingAfterTheStationGetsNoFurtherSettings) {
    m_relay.QueueFault({RelayFault::None});
    m_relay.QueueFaults(RelayFault::ErrorReply, 3);
    EXPECT_FALSE(SendSystemSettings(m_program, 1, {3.0, 3.0, false}));
    for (const std::string& str : Sent())
        EXPECT_NE(str.substr(4, 2), "XW");
}

TEST_F(SettingsSendTest, LcdLanguageGoesAsSrSwAndSwU) {
    ASSERT_TRUE(SendLcdLanguage(8, 1, {3.0999999, 3.1, false}));
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "?011SR");
    EXPECT_EQ(sent[1].substr(0, 7), "?011SWA");
    EXPECT_EQ(sent[2].substr(0, 11), "?011SWU0A01");

    m_relay.ClearRequests();
    ASSERT_TRUE(SendLcdLanguage(8, 1, {3.0, 3.0, false}));
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1].substr(0, 7), "?011SW0");
}

TEST_F(SettingsSendTest, AnalogInputsSkipDefaultsAndFollowTheChannelCount) {
    uint8_t* r3 = m_program.m_blockTables.Record(BlockTable::A, 3);
    r3[1] = 0x01, r3[2] = 0x25, r3[3] = 0x10, r3[4] = 0x07;
    uint8_t* r6 = m_program.m_blockTables.Record(BlockTable::A, 6);
    r6[3] = 0x10;  // offset -0 differs from the default
    ASSERT_TRUE(SendAnalogInputs(m_program, {3.0, 1.6, false}));
    EXPECT_EQ(Sent(), std::vector<std::string>{"?011AW3125-07"});
    m_relay.ClearRequests();
    ASSERT_TRUE(SendAnalogInputs(m_program, {3.0, 1.7, false}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"?011AW3125-07", "?011AW6010-00"}));
    EXPECT_EQ(m_relay.Stored("AW3"), "125-07");
}

// The SET page's OK online. The relay holds its own settings, all different from the program's, so
// each write shows which one digit it took from the program and which it kept from the relay:
// language 5, M KEEP 1, REMOTE I/O 2, BACKLIGHT 3, C KEEP 4; I/O number 3, flag digit 1.
class SetPageSendTest : public SettingsSendTest {
protected:
    void SetUp() override {
        SettingsSendTest::SetUp();
        m_relay.Update([](RelayState& s) { s.nStation = 1; });
        ASSERT_EQ(Exchange("SW", "501234", CMD_SW), TRANSACT_GOOD);
        ASSERT_EQ(Exchange("XW", "31", CMD_XW), TRANSACT_GOOD);
        m_relay.ClearRequests();
        int* set = m_program.m_sysSet;
        set[SYSSET_REMOTE_IO] = 7, set[SYSSET_BACKLIGHT] = 8, set[SYSSET_M_KEEP] = 9, set[SYSSET_C_KEEP] = 6;
        set[SYSSET_IO_NUMBER] = 5, set[SYSSET_Z_SET] = 1, set[SYSSET_IO_ALARM] = 0;
        const int device[6] = {1, 2, 0, 1, 30, 1};
        std::copy(device, device + 6, m_program.m_nDeviceSet);
    }
    void Send(int nSubPage, int nCell, double fFirmwareText, int nStation = 1) {
        SendSetPageSetting(m_program, nStation, {nSubPage, nCell}, fFirmwareText,
                           [](std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply) {
                               return CCommProtocol::TransactForReply(request, nIndex, reply);
                           });
    }
};

struct SetPageCase {
    int nSubPage;
    int nCell;
    double fFirmwareText;
    const char* szWrite;   // the request after IR, SR and XR; empty: none
    const char* szKey;     // the relay memory it lands in
    const char* szStored;  // and what the relay then holds there
    int nXSettings;        // the program's flag digit afterwards
};

TEST_F(SetPageSendTest, EachEditedCellWritesItsOneSettingAndKeepsTheRelaysOthers) {
    const SetPageCase cases[] = {
        {1, 30, 1.7, "?011SW501734", "SW", "501734", 1},  // REMOTE I/O from the program
        {1, 46, 1.7, "?011SW501284", "SW", "501284", 1},  // BACKLIGHT
        {1, 62, 1.7, "?011SW509234", "SW", "509234", 1},  // M KEEP
        {2, 46, 1.7, "?011SW501236", "SW", "501236", 2},  // C KEEP
        {2, 14, 1.7, "?011XW52", "XW", "52", 2},          // the program's I/O number, Z keys counted
        {2, 14, 1.6, "?011XW50", "XW", "50", 0},          // no Z keys at 1.6
        {2, 30, 1.7, "?011XW32", "XW", "32", 2},          // the relay's I/O number kept
        {2, 62, 1.6, "?011XW30", "XW", "30", 0},
        {3, 5, 1.7, "?011SWM1201301", "SWM", "1201301", 1},  // any cell of the device sub-page
        {1, 5, 1.7, "", "SW", "501234", 1},                  // a cell without a setting sends nothing
        {2, 0, 1.7, "", "XW", "31", 2},
    };
    for (const SetPageCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sub-page " << c.nSubPage << " cell " << c.nCell << " firmware " << c.fFirmwareText);
        SetUp();
        Send(c.nSubPage, c.nCell, c.fFirmwareText);
        std::vector<std::string> expected = {"?011IR", "?011SR", "?011XR"};
        if (*c.szWrite)
            expected.emplace_back(c.szWrite);
        EXPECT_EQ(Sent(), expected);
        EXPECT_EQ(m_relay.Stored(c.szKey), c.szStored);
        EXPECT_EQ(m_program.m_nXSettings, c.nXSettings);
    }
}

TEST_F(SetPageSendTest, TheStationGoesToTheRelayAndBecomesTheLinksStation) {
    Send(1, 14, 1.7, 7);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"?011IR", "?011SR", "?011XR", "?011IW07"}));
    EXPECT_EQ(m_relay.State().nStation, 7);
    EXPECT_EQ(g_nStationNo, 7);
}

// A write that carries the relay's other settings is not sent when they could not be read, so the
// relay never gets zeros in place of its own settings; the writes that carry none still go.
TEST_F(SetPageSendTest, AFailedReadSkipsOnlyTheWritesThatCarryIt) {
    struct FailedRead {
        const char* szRead;
        int nSubPage;
        int nCell;
        const char* szWrite;  // the write that still goes, or empty
    };
    const FailedRead cases[] = {
        {"SR", 1, 30, ""}, {"SR", 2, 46, ""}, {"SR", 1, 13, "?011IW04"}, {"SR", 3, 0, "?011SWM1201301"},
        {"XR", 2, 30, ""}, {"XR", 2, 62, ""}, {"XR", 2, 14, "?011XW52"},
    };
    for (const FailedRead& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.szRead << " silent, sub-page " << c.nSubPage << " cell " << c.nCell);
        SetUp();
        m_relay.SetCommandFault(c.szRead, RelayFault::Silence);
        Send(c.nSubPage, c.nCell, 1.7, 4);
        m_relay.SetCommandFault(c.szRead, RelayFault::None);
        const std::vector<std::string> sent = Sent();
        const std::string strWrite = c.szWrite;
        for (const std::string& str : sent) {
            const std::string strLetters = str.substr(4, 2);
            if (strLetters == "SW" || strLetters == "XW" || strLetters == "IW") {
                EXPECT_EQ(str, strWrite);
            }
        }
        EXPECT_EQ(std::count(sent.begin(), sent.end(), strWrite), strWrite.empty() ? 0 : 1);
        EXPECT_EQ(m_relay.Stored("SW"), "501234");
        EXPECT_EQ(m_relay.Stored("XW"), c.nSubPage == 2 && c.nCell == 14 ? "52" : "31");
    }
}

}  // namespace
