// The serial port over a pseudo-terminal: opening what is there, refusing what is missing or taken,
// the 160-byte receive cap, and which devices a port index names.
#include "link/serial_port.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/relay_emulator.h"
#include "support/test_env.h"

namespace {

TEST(SerialPort, AMissingDeviceFailsAtOnceWithAClearMessage) {
    CSerialPort port;
    EXPECT_EQ(port.Open("/dev/no-such-serial-device"), SERIAL_OPEN_FAILED);
    EXPECT_NE(port.LastErrorText().find("/dev/no-such-serial-device"), std::string::npos);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Open(""), SERIAL_OPEN_FAILED);
}

TEST(SerialPort, ADeviceAnotherPortHoldsIsInUse) {
    CRelayEmulator relay;
    CSerialPort first, second;
    ASSERT_EQ(first.Open(relay.SlavePath()), SERIAL_OPEN_OK) << first.LastErrorText();
    EXPECT_EQ(second.Open(relay.SlavePath()), SERIAL_OPEN_IN_USE);
    EXPECT_FALSE(second.LastErrorText().empty());
    first.Close();
    EXPECT_EQ(second.Open(relay.SlavePath()), SERIAL_OPEN_OK) << "closing gives the device back";
}

TEST(SerialPort, AReceiveOfMoreThan160BytesIsRefusedAndPurges) {
    CRelayEmulator relay;
    relay.SetReply("MR", std::string(200, '0'));  // a 210-byte reply to read from
    CSerialPort port;
    ASSERT_EQ(port.Open(relay.SlavePath()), SERIAL_OPEN_OK);
    const uint8_t request[] = {0x02, '?', '0', '1', '1', 'M', 'R', '7', '2', 0x03};
    ASSERT_EQ(port.Write(request, sizeof request, 800), 0);
    // The emulator answers from its own thread, which a loaded machine may run late.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (port.WaitingBytes() < 210 && std::chrono::steady_clock::now() < tEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(port.WaitingBytes(), 210);
    uint8_t buffer[256] = {};
    EXPECT_EQ(port.Read(buffer, 160, 0), 160);
    EXPECT_EQ(port.WaitingBytes(), 50);
    EXPECT_EQ(port.Read(buffer, 161, 0), 0);
    EXPECT_EQ(port.WaitingBytes(), 0) << "the refused receive purged the queue";
}

TEST(SerialPort, APortIndexNamesTheDevicesPresentInAStableOrder) {
    // A folder of this run's own: another run of the tests at the same time makes its own.
    const CScratchDir dir;
    const std::filesystem::path dev = dir.Path() / "dev", sys = dir.Path() / "sys";
    std::filesystem::create_directories(dev);
    for (const char* szName : {"ttyUSB1", "ttyS10", "ttyS2", "ttyACM0", "ttyUSB0", "ttyS0", "ttyS1", "tty0"})
        std::ofstream(dev / szName).put('\n');
    // ttyS1 is a place for a UART without one.
    for (const auto& [szName, nType] :
         {std::pair{"ttyS0", 4}, std::pair{"ttyS1", 0}, std::pair{"ttyS2", 4}}) {
        std::filesystem::create_directories(sys / szName);
        std::ofstream(sys / szName / "type") << nType << '\n';
    }
    std::vector<std::string> names;
    for (const std::string& str : ListSerialDevices(dev, sys))
        names.push_back(std::filesystem::path(str).filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"ttyS0", "ttyS2", "ttyS10", "ttyUSB0", "ttyUSB1", "ttyACM0"}));
}

}  // namespace
