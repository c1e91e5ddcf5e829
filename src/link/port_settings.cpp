// Device link: the port list, the port settings file and the station fields of the port dialog.
#include "link/port_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "link/serial_port.h"
#include "platform/user_config.h"

namespace {

// A file of the device tree, its first line without trailing blanks; empty when it is not there.
std::string ReadSysLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string strLine;
    if (!std::getline(file, strLine))
        return std::string();
    while (!strLine.empty() && std::isspace(static_cast<unsigned char>(strLine.back())))
        strLine.pop_back();
    return strLine;
}

// A USB adapter names its maker and product on the USB device, a few levels above the tty's own
// node; an on-board port names nothing.
std::string DeviceDescription(const std::filesystem::path& sysDir, const std::string& strName) {
    std::error_code ec;
    std::filesystem::path node = std::filesystem::canonical(sysDir / strName / "device", ec);
    if (ec)
        return std::string();
    for (int nUp = 0; nUp < 4 && !node.empty() && node != node.root_path();
         ++nUp, node = node.parent_path()) {
        const std::string strProduct = ReadSysLine(node / "product");
        if (strProduct.empty())
            continue;
        const std::string strMaker = ReadSysLine(node / "manufacturer");
        return strMaker.empty() || strProduct.rfind(strMaker, 0) == 0 ? strProduct
                                                                      : strMaker + " " + strProduct;
    }
    return std::string();
}

// The port index of the file's first line: its leading decimal number, as the dialog wrote it. Text
// that is no number, a negative number and one beyond PORT_INDEX_LAST (damage, not a port that a
// system could list) give the first port.
int PortIndexOfLine(const std::string& strLine) {
    const char* pBegin = strLine.c_str();
    while (*pBegin == ' ' || *pBegin == '\t')
        ++pBegin;
    if (*pBegin == '+')
        ++pBegin;
    int nIndex = 0;
    const auto [pStop, ec] = std::from_chars(pBegin, strLine.c_str() + strLine.size(), nIndex);
    if (ec != std::errc() || pStop == pBegin || nIndex < 0 || nIndex > PORT_INDEX_LAST)
        return 0;
    return nIndex;
}

}  // namespace

std::filesystem::path PortSettingsPath(const std::string& strBrand) {
    return std::filesystem::path(UserConfigDir(wxString::FromUTF8(strBrand)).utf8_string()) /
           PORT_SETTINGS_FILE_NAME;
}

PortSettings ReadPortSettings(const std::filesystem::path& path) {
    PortSettings settings;
    std::ifstream file(path);
    std::string strLine;
    if (!std::getline(file, strLine))
        return settings;
    settings.nPort = PortIndexOfLine(strLine);
    if (std::getline(file, strLine)) {
        while (!strLine.empty() && (strLine.back() == '\r' || strLine.back() == ' '))
            strLine.pop_back();
        // Only a device path counts: anything else in the file is damage, not a device to open.
        if (!strLine.empty() && strLine.front() == '/' && strLine.find('\0') == std::string::npos)
            settings.strDevice = strLine;
    }
    return settings;
}

bool WritePortSettings(const std::filesystem::path& path, const PortSettings& settings) {
    std::ofstream file(path, std::ios::trunc);
    if (!file)
        return false;
    file << settings.nPort << '\n';
    if (!settings.strDevice.empty())
        file << settings.strDevice << '\n';
    file.close();
    return !file.fail();
}

std::vector<PortEntry> ListPorts(const std::filesystem::path& devDir, const std::filesystem::path& sysDir) {
    std::vector<PortEntry> entries;
    for (const std::string& strDevice : ListSerialDevices(devDir, sysDir)) {
        const std::string strName = std::filesystem::path(strDevice).filename().string();
        entries.push_back({strDevice, DeviceDescription(sysDir, strName), true});
    }
    return entries;
}

int ChoosePort(std::vector<PortEntry>& entries, const PortSettings& settings) {
    if (!settings.strDevice.empty()) {
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const PortEntry& entry) {
            return entry.strDevice == settings.strDevice;
        });
        if (it != entries.end())
            return int(it - entries.begin());
        // A path typed earlier (a pseudo-terminal, a device the list does not know) is offered as it is
        // while it is there; only one that has gone is shown missing.
        std::error_code ec;
        entries.push_back(
            {settings.strDevice, std::string(), std::filesystem::exists(settings.strDevice, ec)});
        return int(entries.size()) - 1;
    }
    if (settings.nPort < int(entries.size()))
        return settings.nPort;
    if (entries.empty() && settings.nPort == 0)
        return -1;
    entries.push_back({std::string(), std::string(), false});
    return int(entries.size()) - 1;
}

StationField TakeStationField(const std::string& strText, int nPrevious, int nBelowZero) {
    if (strText.empty() || strText == "-")
        return {false, nPrevious};
    char* pEnd = nullptr;
    const long nValue = std::strtol(strText.c_str(), &pEnd, 10);
    if (pEnd == strText.c_str() || *pEnd != '\0' || nValue > 99)
        return {true, nPrevious};
    return {true, nValue < 0 ? nBelowZero : int(nValue)};
}
