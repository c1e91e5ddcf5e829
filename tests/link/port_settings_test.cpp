// What the port dialog offers and remembers: the port settings file, the port list with the
// devices' descriptions, the entry preselected for what was remembered, and the station fields.
#include "link/port_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_env.h"

namespace {

struct SettingsFileCase {
    const char* szSentence;
    std::string strContent;  // the file's bytes; "<none>" for no file at all
    int nPort;
    std::string strDevice;
};

// The index range is 0..255: 255 is kept, while 256 and a number too big for an int fall back to
// 0. A leading blank and trailing text do not spoil a number, hence " 5 ports" gives 5. The two
// lines are judged apart, so a damaged second line loses the device but keeps index 1. The binary
// row passes its length, 3 + 7 = 10 bytes, because its first byte is a zero that would end a plain
// C string.
const SettingsFileCase SETTINGS_FILE_CASES[] = {
    {"a missing file gives the first port", "<none>", 0, ""},
    {"a file holding 3 names the fourth port", "3\n", 3, ""},
    {"text that is no number names the first port", "COM2\n", 0, ""},
    {"a negative index names the first port", "-4\n", 0, ""},
    {"an index that does not fit in an int names the first port", "99999999999\n", 0, ""},
    {"an index beyond any port list names the first port", "256\n", 0, ""},
    {"the last index a port list can have is taken", "255\n", 255, ""},
    {"a leading number is taken as it stands", " 5 ports\n", 5, ""},
    {"an empty file gives the first port", "", 0, ""},
    {"the second line names the device that index was", "2\n/dev/ttyUSB1\n", 2, "/dev/ttyUSB1"},
    {"a device line written on another system's line ends is read all the same", "1\r\n/dev/ttyACM0\r\n", 1,
     "/dev/ttyACM0"},
    {"a second line that is no device path is damage and names no device", "1\nrm -rf ~\n", 1, ""},
    {"binary damage gives the defaults", std::string("\x00\xff\x13garbage", 10), 0, ""},
};

TEST(PortSettings, TheFileIsReadAsItStandsAndADamagedOneGivesTheDefaults) {
    CScratchDir dir;
    for (const SettingsFileCase& row : SETTINGS_FILE_CASES) {
        SCOPED_TRACE(row.szSentence);
        const std::filesystem::path path = dir.Path() / "rh5comfile.ini";
        std::filesystem::remove(path);
        // The stream is a temporary, closed at the end of its statement, so the bytes are in the
        // file before it is read.
        if (row.strContent != "<none>")
            std::ofstream(path, std::ios::binary) << row.strContent;
        const PortSettings settings = ReadPortSettings(path);
        EXPECT_EQ(settings.nPort, row.nPort);
        EXPECT_EQ(settings.strDevice, row.strDevice);
    }
}

TEST(PortSettings, WhatIsWrittenIsTheIndexLineThenTheDeviceAndReadsBack) {
    CScratchDir dir;
    const std::filesystem::path path = dir.Path() / "rh5comfile.ini";
    // The old content is 16 bytes and the new one 15, so a write that did not truncate would leave
    // a byte behind and fail the comparison.
    std::ofstream(path) << "7\n/dev/old\nmore\n";
    ASSERT_TRUE(WritePortSettings(path, {2, "/dev/ttyUSB0"}));
    std::ifstream file(path);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string strBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(strBytes, "2\n/dev/ttyUSB0\n");
    // A missing parent folder makes the write fail; it is PortSettingsPath that creates the
    // folder.
    EXPECT_FALSE(WritePortSettings(dir.Path() / "no-such-folder" / "rh5comfile.ini", {0, ""}));
}

TEST(PortSettings, TheFileLivesInTheEditionsConfigurationFolder) {
    CScratchDir dir;
    const char* pszOld = std::getenv("XDG_CONFIG_HOME");
    // Copied now, because the setenv below may invalidate the pointer getenv returned.
    const std::string strOld = pszOld ? pszOld : "";
    ::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(PortSettingsPath("VASK"), dir.Path() / "VASK" / "rh5comfile.ini");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "VASK"));
    // A variable that was not set is removed again rather than left empty. The checks above are
    // EXPECTs, so a failure there still reaches this restoring.
    if (pszOld)
        ::setenv("XDG_CONFIG_HOME", strOld.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

// A scratch /dev and /sys/class/tty: two USB adapters, one naming its maker and product on the
// USB device above its interface, and an on-board port with a UART.
class PortListTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(Dev());
        for (const char* szName : {"ttyS0", "ttyS1", "ttyUSB0", "ttyUSB1"})
            std::ofstream(Dev() / szName) << "";
        // The 0 in ttyS1's type file is what keeps it out of the list: four nodes are made, three
        // entries are expected.
        for (const char* szName : {"ttyS0", "ttyS1"}) {
            fs::create_directories(Sys() / szName);
            std::ofstream(Sys() / szName / "type") << (std::string(szName) == "ttyS0" ? 4 : 0) << '\n';
        }
        const fs::path usb = m_dir.Path() / "devices" / "usb1" / "1-1";
        fs::create_directories(usb / "1-1:1.0" / "ttyUSB0");
        std::ofstream(usb / "product") << "FT232R USB UART\n";
        std::ofstream(usb / "manufacturer") << "FTDI\n";
        fs::create_directories(Sys() / "ttyUSB0");
        // The link ends in the ttyUSB0 folder, two levels below the product and manufacturer
        // files, so the lookup has to follow it and climb through 1-1:1.0 to 1-1. ttyUSB1 gets no
        // such entry and therefore no description.
        fs::create_directory_symlink(usb / "1-1:1.0" / "ttyUSB0", Sys() / "ttyUSB0" / "device");
    }
    std::filesystem::path Dev() const { return m_dir.Path() / "dev"; }
    std::filesystem::path Sys() const { return m_dir.Path() / "sys"; }

    CScratchDir m_dir;
};

TEST_F(PortListTest, TheDevicesPresentComeInPortIndexOrderWithWhatTheSystemSaysTheyAre) {
    const std::vector<PortEntry> entries = ListPorts(Dev(), Sys());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].strDevice, (Dev() / "ttyS0").string());
    EXPECT_EQ(entries[0].strDescription, "");
    EXPECT_EQ(entries[1].strDevice, (Dev() / "ttyUSB0").string());
    EXPECT_EQ(entries[1].strDescription, "FTDI FT232R USB UART");
    EXPECT_EQ(entries[2].strDevice, (Dev() / "ttyUSB1").string());
    EXPECT_EQ(entries[2].strDescription, "");
    for (const PortEntry& entry : entries)
        EXPECT_TRUE(entry.bPresent);
}

struct ChoiceCase {
    const char* szSentence;
    PortSettings remembered;
    int nChosen;
    bool bMissingAdded;  // an entry beyond the list, marked missing
};

// The list holds ttyS0, ttyUSB0 and ttyUSB1 at 0, 1 and 2. A remembered path outranks its index:
// {0, "/dev/ttyUSB1"} chooses 2. What is not in the list is appended as entry 3, marked missing
// for ttyUSB7 and for index 5, but present for "/", a path that exists on the machine.
const ChoiceCase CHOICE_CASES[] = {
    {"a remembered device is chosen where it stands now", {0, "/dev/ttyUSB1"}, 2, false},
    {"a remembered device that has gone is shown missing, not replaced by what its index names now",
     {1, "/dev/ttyUSB7"},
     3,
     true},
    {"a one-line file chooses by index", {1, ""}, 1, false},
    {"an index beyond the devices present is shown missing", {5, ""}, 3, true},
    {"a path typed earlier that is still there is offered as it is", {0, "/"}, 3, false},
};

TEST(PortChoice, TheRememberedPortIsChosenOrShownMissing) {
    for (const ChoiceCase& row : CHOICE_CASES) {
        SCOPED_TRACE(row.szSentence);
        // Rebuilt for each row because ChoosePort can append to it.
        std::vector<PortEntry> entries = {
            {"/dev/ttyS0", "", true}, {"/dev/ttyUSB0", "FTDI FT232R", true}, {"/dev/ttyUSB1", "", true}};
        EXPECT_EQ(ChoosePort(entries, row.remembered), row.nChosen);
        EXPECT_EQ(entries.size(), row.nChosen == 3 ? 4u : 3u);
        if (row.nChosen == 3) {
            EXPECT_EQ(entries.back().bPresent, !row.bMissingAdded);
            EXPECT_EQ(entries.back().strDevice, row.remembered.strDevice);
        }
    }
    std::vector<PortEntry> none;
    EXPECT_EQ(ChoosePort(none, {}), -1) << "no device and nothing remembered: nothing to choose";
}

struct StationFieldCase {
    const char* szSentence;
    const char* szText;
    // What a negative number turns into: 0 for the first station, 99 for the last.
    int nBelowZero;
    bool bTake;
    int nValue;
};

// The previous value is 7 throughout. Only negatives are moved to a bound; 100 goes back to 7, not
// down to 99. bTake is also true when the previous value is put back, so it does not mean the text
// was valid; false leaves an unfinished entry alone.
const StationFieldCase STATION_FIELD_CASES[] = {
    {"a station within 0..99 is taken", "42", 0, true, 42},
    {"100 puts the previous value back", "100", 0, true, 7},
    {"-5 in the first station gives 0", "-5", 0, true, 0},
    {"-5 in the last station gives 99", "-5", 99, true, 99},
    {"text that is no number puts the previous value back", "4x", 0, true, 7},
    {"an emptied field is still being typed", "", 0, false, 7},
    {"a lone minus sign is still being typed", "-", 99, false, 7},
};

TEST(StationField, AChangedStationFieldIsKeptWithinItsRange) {
    for (const StationFieldCase& row : STATION_FIELD_CASES) {
        SCOPED_TRACE(row.szSentence);
        const StationField field = TakeStationField(row.szText, 7, row.nBelowZero);
        EXPECT_EQ(field.bTake, row.bTake);
        EXPECT_EQ(field.nValue, row.nValue);
    }
}

}  // namespace
