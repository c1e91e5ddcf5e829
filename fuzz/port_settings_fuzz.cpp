// Fuzz target: the port settings file, which anything may have written. Whatever the file holds, the
// reader gives a port index of 0 or more and either no device or one device path on one line; what
// it read, written back, reads back the same; and the port list chooses an entry it holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_env.h"
#include "link/port_settings.h"

namespace {

// The two files of one run, in a folder of its own that goes when the run ends. Memory-backed when
// the system has such a folder: a disk's file system writes a truncated file back at every close,
// which is slower than the rest of the target together.
std::filesystem::path RunFolder() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    return base / ("rh5-port-settings-fuzz-" + std::to_string(getpid()));
}

struct FuzzFiles {
    FuzzFiles() { std::filesystem::create_directories(dir); }
    ~FuzzFiles() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    const std::filesystem::path dir = RunFolder();
    const std::filesystem::path read = dir / "read.ini";
    const std::filesystem::path written = dir / "written.ini";
};

bool SameSettings(const PortSettings& a, const PortSettings& b) {
    return a.nPort == b.nPort && a.strDevice == b.strDevice;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    static const FuzzFiles files;
    std::ofstream(files.read, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(pData), std::streamsize(nSize));
    const PortSettings settings = ReadPortSettings(files.read);

    FUZZ_REQUIRE(settings.nPort >= 0);
    const std::string& strDevice = settings.strDevice;
    if (!strDevice.empty()) {
        FUZZ_REQUIRE(strDevice.front() == '/');
        FUZZ_REQUIRE(strDevice.find_first_of(std::string("\n\0", 2)) == std::string::npos);
        FUZZ_REQUIRE(strDevice.back() != '\r' && strDevice.back() != ' ');
    }

    FUZZ_REQUIRE(WritePortSettings(files.written, settings));
    FUZZ_REQUIRE(SameSettings(ReadPortSettings(files.written), settings));

    // The port dialog's choice over a list of two present devices.
    std::vector<PortEntry> entries = {{"/dev/ttyS0", "", true},
                                      {"/dev/ttyUSB0", "FTDI FT232R USB UART", true}};
    const int nChosen = ChoosePort(entries, settings);
    FUZZ_REQUIRE(nChosen >= 0 && nChosen < int(entries.size()));
    return 0;
}
