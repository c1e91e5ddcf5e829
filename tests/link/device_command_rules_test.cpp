// When the device commands are enabled and checked, by the link and mode flags.
#include "link/device_command_rules.h"

#include <gtest/gtest.h>

#include "res/command_ids.h"

namespace {

constexpr LinkModeFlags OFFLINE{};
constexpr LinkModeFlags ONLINE{true, false, false, false, false};
constexpr LinkModeFlags MONITORING{true, true, false, false, false};
constexpr LinkModeFlags UPLOADING{true, false, true, false, false};
constexpr LinkModeFlags DOWNLOADING{true, false, false, true, false};
constexpr LinkModeFlags SIMULATING{false, false, false, false, true};
constexpr LinkModeFlags ONLINE_NEW{true, false, false, false, false, true};
constexpr LinkModeFlags MONITORING_NEW{true, true, false, false, false, true};
constexpr LinkModeFlags UPLOADING_NEW{true, false, true, false, false, true};
constexpr LinkModeFlags ONLINE_RUNNING{true, false, false, false, false, false, RelayRunState::Running};
constexpr LinkModeFlags ONLINE_STOPPED{true, false, false, false, false, false, RelayRunState::Stopped};
constexpr LinkModeFlags ONLINE_SIMULATING{true, false, false, false, true, false, RelayRunState::Stopped};

struct RuleCase {
    const char* szSentence;
    int nCommand;
    LinkModeFlags flags;
    bool bEnabled;
    bool bChecked;
};

const RuleCase RULE_CASES[] = {
    {"connect is offered offline", res::ID_CONNECT, OFFLINE, true, false},
    {"connect is offered online, to disconnect", res::ID_CONNECT, ONLINE, true, false},
    {"connect is not offered while monitoring", res::ID_CONNECT, MONITORING, false, false},
    {"writing needs the link", res::ID_WRITE_PROGRAM, OFFLINE, false, false},
    {"writing is offered online and idle", res::ID_WRITE_PROGRAM, ONLINE, true, false},
    {"writing waits for monitoring to end", res::ID_WRITE_PROGRAM, MONITORING, false, false},
    {"reading waits for a running download", res::ID_READ_PROGRAM, DOWNLOADING, false, false},
    {"comparing is offered online and idle above firmware 2.0", res::ID_COMPARE_WITH_DEVICE, ONLINE_NEW, true,
     false},
    {"comparing needs firmware above 2.0", res::ID_COMPARE_WITH_DEVICE, ONLINE, false, false},
    {"comparing needs the link", res::ID_COMPARE_WITH_DEVICE, OFFLINE, false, false},
    {"comparing waits for monitoring to end", res::ID_COMPARE_WITH_DEVICE, MONITORING_NEW, false, false},
    {"comparing waits for an upload", res::ID_COMPARE_WITH_DEVICE, UPLOADING_NEW, false, false},
    {"the device clock is always offered", res::ID_RTC_SETTING, UPLOADING, true, false},
    {"the password needs the link", res::ID_DEVICE_PASSWORD, OFFLINE, false, false},
    {"the password may be given while monitoring", res::ID_DEVICE_PASSWORD, MONITORING, true, false},
    {"the password waits for an upload", res::ID_DEVICE_PASSWORD, UPLOADING, false, false},
    {"the LCD language is offered offline", res::ID_LCD_LANGUAGE, OFFLINE, true, false},
    {"the LCD language waits for monitoring to end", res::ID_LCD_LANGUAGE, MONITORING, false, false},
    {"monitoring needs the link", res::ID_MONITOR, OFFLINE, false, false},
    {"monitoring is checked while it runs", res::ID_MONITOR, MONITORING, true, true},
    {"monitoring waits for a download", res::ID_MONITOR, DOWNLOADING, false, false},
    {"run is checked while simulating", res::ID_RUN, SIMULATING, true, true},
    {"run is not offered while monitoring, but checked", res::ID_RUN, MONITORING, false, true},
    {"stop is offered and checked offline while nothing is simulated", res::ID_STOP_DEVICE, OFFLINE, true,
     true},
    {"stop is unchecked while simulating", res::ID_STOP_DEVICE, SIMULATING, true, false},
    {"online, run is checked while the relay runs", res::ID_RUN, ONLINE_RUNNING, true, true},
    {"online, stop is unchecked while the relay runs", res::ID_STOP_DEVICE, ONLINE_RUNNING, true, false},
    {"online, run is unchecked while the relay stands", res::ID_RUN, ONLINE_STOPPED, true, false},
    {"online, stop is checked while the relay stands", res::ID_STOP_DEVICE, ONLINE_STOPPED, true, true},
    {"online, run is unchecked while the relay's state is not known", res::ID_RUN, ONLINE, true, false},
    {"online, stop is unchecked while the relay's state is not known", res::ID_STOP_DEVICE, ONLINE, true,
     false},
    {"a simulation beside a standing relay ticks run", res::ID_RUN, ONLINE_SIMULATING, true, true},
    {"stop is unchecked while monitoring", res::ID_STOP_DEVICE, MONITORING, true, false},
    {"end monitoring is not offered offline", res::ID_END_MONITOR, OFFLINE, false, false},
    {"end monitoring is not offered online without monitoring", res::ID_END_MONITOR, ONLINE_RUNNING, false,
     false},
    {"end monitoring is offered while monitoring", res::ID_END_MONITOR, MONITORING, true, false},
    {"a command that is no device command has no rule", res::ID_SELECT_MODEL, ONLINE, false, false},
};

TEST(DeviceCommandRules, EachDeviceCommandFollowsTheLinkAndModeFlags) {
    for (const RuleCase& row : RULE_CASES) {
        SCOPED_TRACE(row.szSentence);
        const CommandState state = DeviceCommandState(row.nCommand, row.flags);
        EXPECT_EQ(state.bEnabled, row.bEnabled);
        EXPECT_EQ(state.bChecked, row.bChecked);
    }
    EXPECT_FALSE(IsDeviceCommand(res::ID_SELECT_MODEL));
    EXPECT_TRUE(IsDeviceCommand(res::ID_END_MONITOR));
}

}  // namespace
