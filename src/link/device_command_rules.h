// Device link: when the device commands of the menus and tool bars are enabled and checked, by the
// view's link and mode flags. Window-free.
#pragma once

#include "link/link_host.h"

// The flags the rules read.
struct LinkModeFlags {
    bool bOnline = false;
    bool bMonitoring = false;
    bool bUploading = false;
    bool bDownloading = false;
    bool bSimulating = false;
    bool bFirmwareAbove20 = false;                 // the connected relay's firmware is above 2.0
    RelayRunState relay = RelayRunState::Unknown;  // what the relay does, as the link last learnt it
};

struct CommandState {
    bool bEnabled;
    bool bChecked;
};

// The state of device command nCommand (a res::ID_ command id): connect, write and read program,
// device clock, device password, LCD language, compare with the relay, monitoring, run, stop and end
// monitoring. Nothing (disabled, unchecked) for another command.
CommandState DeviceCommandState(int nCommand, const LinkModeFlags& flags);

// True for a device command whose rule is in the table.
bool IsDeviceCommand(int nCommand);
