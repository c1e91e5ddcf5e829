// Device link: the enable and check rules of the device commands.
#include "link/device_command_rules.h"

#include <algorithm>
#include <iterator>

#include "res/command_ids.h"

namespace {

using Rule = bool (*)(const LinkModeFlags&);

bool Always(const LinkModeFlags&) {
    return true;
}
bool Never(const LinkModeFlags&) {
    return false;
}
bool NotMonitoring(const LinkModeFlags& f) {
    return !f.bMonitoring;
}
bool NoTransfer(const LinkModeFlags& f) {
    return !f.bUploading && !f.bDownloading;
}
bool Idle(const LinkModeFlags& f) {
    return !f.bMonitoring && NoTransfer(f);
}
bool OnlineIdle(const LinkModeFlags& f) {
    return f.bOnline && Idle(f);
}
bool OnlineNoTransfer(const LinkModeFlags& f) {
    return f.bOnline && NoTransfer(f);
}
// The compare reads the new frame set, which firmware 2.0 and below lacks.
bool OnlineIdleNewFirmware(const LinkModeFlags& f) {
    return OnlineIdle(f) && f.bFirmwareAbove20;
}
bool Monitoring(const LinkModeFlags& f) {
    return f.bMonitoring;
}
// Run and stop tell what runs: the simulation, else online the relay as its last answers told it
// (monitoring only a running relay), else offline nothing. A relay whose state is not known ticks
// neither.
bool Running(const LinkModeFlags& f) {
    return f.bSimulating || f.bMonitoring || (f.bOnline && f.relay == RelayRunState::Running);
}
bool Stopped(const LinkModeFlags& f) {
    if (f.bSimulating || f.bMonitoring)
        return false;
    return !f.bOnline || f.relay == RelayRunState::Stopped;
}

struct DeviceCommandRule {
    int nCommand;
    Rule pEnabled;
    Rule pChecked;
};

// Device commands need the link and no transfer under way; the password may be given while the
// relay is monitored, the clock dialog and stop are always there, and monitoring can be ended only
// while it runs.
constexpr DeviceCommandRule DEVICE_COMMAND_RULES[] = {
    {res::ID_CONNECT, NotMonitoring, Never},
    {res::ID_WRITE_PROGRAM, OnlineIdle, Never},
    {res::ID_READ_PROGRAM, OnlineIdle, Never},
    {res::ID_COMPARE_WITH_DEVICE, OnlineIdleNewFirmware, Never},
    {res::ID_RTC_SETTING, Always, Never},
    {res::ID_DEVICE_PASSWORD, OnlineNoTransfer, Never},
    {res::ID_LCD_LANGUAGE, Idle, Never},
    {res::ID_MONITOR, OnlineNoTransfer, Monitoring},
    {res::ID_RUN, Idle, Running},
    {res::ID_STOP_DEVICE, Always, Stopped},
    {res::ID_END_MONITOR, Monitoring, Never},
};

const DeviceCommandRule* FindRule(int nCommand) {
    const auto it =
        std::find_if(std::begin(DEVICE_COMMAND_RULES), std::end(DEVICE_COMMAND_RULES),
                     [nCommand](const DeviceCommandRule& rule) { return rule.nCommand == nCommand; });
    return it == std::end(DEVICE_COMMAND_RULES) ? nullptr : &*it;
}

}  // namespace

CommandState DeviceCommandState(int nCommand, const LinkModeFlags& flags) {
    const DeviceCommandRule* pRule = FindRule(nCommand);
    if (!pRule)
        return {false, false};
    return {pRule->pEnabled(flags), pRule->pChecked(flags)};
}

bool IsDeviceCommand(int nCommand) {
    return FindRule(nCommand) != nullptr;
}
