// Device link: what the system settings, LCD language and analog input dialogs send at their OK when a
// relay is connected, each a run of exchanges that ends at the first one that fails. Window-free.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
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

// One exchange whose reply is read: TRANSACT_GOOD with a checked reply in reply, anything else after
// the user was told (the panel's hooks give it).
using ReplyTransact = std::function<int(std::span<const uint8_t>, int, std::span<uint8_t>)>;

// The value the SET page's OK stored, and where: the sub-page (1..3) and the cursor's cell.
struct SetPageEdit {
    int nSubPage = 1;
    int nCursorCell = 0;
};

// The SET page's OK with a relay connected: "IR" (its reply unused), "SR" and "XR" for the relay's
// own settings, then the one write the edited cell picks, carrying the relay's other settings as it
// just reported them. A write that needs a read that failed is not sent. The X flag digit is kept in
// program.m_nXSettings; a station written becomes g_nStationNo.
void SendSetPageSetting(ProgramData& program, int nStation, const SetPageEdit& edit, double fFirmwareText,
                        const ReplyTransact& transact);
