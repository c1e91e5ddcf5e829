// The frames the system settings, LCD language and analog input dialogs send at OK, as the relay
// emulator receives them, and where a failed exchange ends them.
#include "link/device_settings_send.h"

#include <gtest/gtest.h>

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

}  // namespace
