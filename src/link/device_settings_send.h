// Device link: what the system settings, LCD language and analog input dialogs send at their OK when a
// relay is connected, each a run of exchanges that ends at the first one that fails. Window-free.
#pragma once

#include <string>

struct ProgramData;

// The relay the settings go to.
struct SettingsTarget {
    double fFirmware = 0;      // the version the relay reported
    double fFirmwareText = 0;  // the version text read as a number
    bool bYorBrand = false;
};

// "IW" with nNewStation (then g_nStationNo becomes it), "SW", above firmware 2.5 "SWM", then "XW",
// whose result is not looked at. False at the first failed exchange.
bool SendSystemSettings(const ProgramData& program, int nNewStation, const SettingsTarget& target);
// "SR", "SW" with the language and the relay's own four settings, above 3.099 "SW" "U". False at the
// first failed exchange.
bool SendLcdLanguage(int nChoice, int nExtChoice, const SettingsTarget& target);
// "AW" for the relay's channels (8 or 4) whose record is not the default. False when one failed; the
// channels after it are not sent.
bool SendAnalogInputs(const ProgramData& program, const SettingsTarget& target);
