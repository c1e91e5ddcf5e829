// Test utility: the relay emulator on a pseudo-terminal, for trying the editor by hand.
//   relay_emu [--station N] [--firmware MAJOR.MINOR] [--model HEX] [--running] [--password HEX]
// Prints the path of the pseudo-terminal to open (type it into the port dialog) and answers until
// it is ended.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/relay_emulator.h"

namespace {

volatile std::sig_atomic_t g_bStop = 0;

void OnSignal(int) {
    g_bStop = 1;
}

}  // namespace

int main(int argc, char** argv) {
    RelayState state;
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i];
        const bool bHasValue = i + 1 < argc;
        if (strArg == "--station" && bHasValue)
            state.nStation = std::atoi(argv[++i]);
        else if (strArg == "--firmware" && bHasValue) {
            const std::string strVersion = argv[++i];
            state.nFirmwareMajor = std::atoi(strVersion.c_str());
            const size_t nPoint = strVersion.find('.');
            state.nFirmwareMinor =
                nPoint == std::string::npos ? 0 : std::atoi(strVersion.c_str() + nPoint + 1);
        } else if (strArg == "--model" && bHasValue)
            state.nModelCode = int(std::strtol(argv[++i], nullptr, 16));
        else if (strArg == "--running")
            state.bRunning = true;
        else if (strArg == "--password" && bHasValue) {
            state.nPassword = int(std::strtol(argv[++i], nullptr, 16));
            state.bPasswordSet = state.nPassword != 0;
        } else {
            std::fprintf(stderr,
                         "usage: relay_emu [--station N] [--firmware MAJOR.MINOR] [--model HEX] [--running] "
                         "[--password HEX]\n");
            return 2;
        }
    }
    CRelayEmulator relay;
    if (!relay.IsOpen()) {
        std::fprintf(stderr, "relay_emu: no pseudo-terminal\n");
        return 1;
    }
    relay.SetState(state);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("%s\n", relay.SlavePath().c_str());
    std::fflush(stdout);
    while (!g_bStop && relay.IsOpen())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
