// Device link: what the port dialog offers and remembers: the serial devices present with what the
// system says they are, the port settings file in the user's configuration folder, and the range of
// a station field. Window-free, so the choices are tested without a display.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The port settings file's name inside the edition's configuration folder.
constexpr const char* PORT_SETTINGS_FILE_NAME = "rh5comfile.ini";

// The largest port index the file may name: no system lists more serial devices.
constexpr int PORT_INDEX_LAST = 255;

// What the port settings file remembers.
struct PortSettings {
    int nPort = 0;          // the port index: the position in the list of serial devices present
    std::string strDevice;  // the device that index named when it was written; empty in a one-line file
};

// The port settings file of an edition: "rh5comfile.ini" in its configuration folder.
std::filesystem::path PortSettingsPath(const std::string& strBrand);

// Reads the first line's leading integer (text that is no number, a negative one or one above
// PORT_INDEX_LAST gives 0) and,
// when there is one, the second line as the device. A missing, unreadable or damaged file gives the
// defaults; nothing is thrown.
PortSettings ReadPortSettings(const std::filesystem::path& path);
// Creates or truncates the file: the port index and a line end, then the device and a line end.
// False when the file cannot be written (the caller says nothing then).
bool WritePortSettings(const std::filesystem::path& path, const PortSettings& settings);

// One line of the port list.
struct PortEntry {
    std::string strDevice;       // "/dev/ttyUSB0"; empty for a remembered index that names no device
    std::string strDescription;  // what the system says the device is ("FTDI FT232R USB UART"), or empty
    bool bPresent = true;        // false: remembered from an earlier run, not there now
};

// The serial devices present, in the order of the port index (ListSerialDevices), each with the
// maker and product that the system's device tree gives for it. devDir and sysDir stand for /dev and
// /sys/class/tty.
std::vector<PortEntry> ListPorts(const std::filesystem::path& devDir = "/dev",
                                 const std::filesystem::path& sysDir = "/sys/class/tty");

// The entry to preselect for what the file remembered. A remembered device that is present is chosen
// wherever it now stands; one outside the list is appended and chosen, marked missing when it has
// gone, so the user sees it gone rather than finding another device in its place. A one-line file chooses by
// index; an index beyond the list is appended as a missing entry too. -1 only when there is nothing to show.
int ChoosePort(std::vector<PortEntry>& entries, const PortSettings& settings);

// A station field (0..99) after the user changed its text. Returns the value the field must show:
// nPrevious for a value above 99 or text that is no number, nBelowZero for a negative one, else the
// value. Text still being typed ("" or "-") gives nothing to take: bTake is false.
struct StationField {
    bool bTake;
    int nValue;
};
StationField TakeStationField(const std::string& strText, int nPrevious, int nBelowZero);
