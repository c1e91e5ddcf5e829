// Test utility: the relay emulator on a pseudo-terminal, for trying the editor by hand.
//   relay_emu [--station N] [--firmware MAJOR.MINOR] [--model HEX] [--running] [--password HEX]
//             [--set LETTER=STATES]...
// Prints the path of the pseudo-terminal to open (type it into the port dialog) and answers until
// it is ended. --set gives a family's element states from number 1 ("--set I=101": I01 and I03 on);
// while it runs, a line "set LETTER STATES" on standard input changes them, "stop" stops its program.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "../tool_args.h"
#include "support/relay_emulator.h"

namespace {

volatile std::sig_atomic_t g_bStop = 0;

void OnSignal(int) {
    g_bStop = 1;
}

// The relay's identity fields: one decimal digit each side of the firmware's point, a model code
// of two hex digits, a four-hex-digit password.
constexpr long long EMU_STATION_LAST = 99;
constexpr long long EMU_FIRMWARE_DIGIT_LAST = 9;
constexpr long long EMU_MODEL_LAST = 0xFF;
constexpr long long EMU_PASSWORD_LAST = 0xFFFF;

int Usage(const std::string& strWhat) {
    std::fprintf(stderr,
                 "relay_emu: %s\nusage: relay_emu [--station N] [--firmware MAJOR.MINOR] [--model HEX] "
                 "[--running] [--password HEX] [--set LETTER=STATES]...\n",
                 strWhat.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    RelayState state;
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i];
        const char* pszValue = i + 1 < argc ? argv[i + 1] : "";
        if (strArg == "--running") {
            state.bRunning = true;
            continue;
        }
        if (strArg == "--set" && std::strlen(pszValue) >= 2 && pszValue[1] == '=') {
            state.elements[pszValue[0]] = pszValue + 2;
            ++i;
            continue;
        }
        std::optional<long long> value;
        if (strArg == "--station") {
            if ((value = WholeArgument(pszValue, 0, EMU_STATION_LAST)))
                state.nStation = int(*value);
        } else if (strArg == "--firmware") {
            const std::string strVersion = pszValue;
            const size_t nPoint = strVersion.find('.');
            const std::string strMajor = strVersion.substr(0, nPoint);
            const std::string strMinor = nPoint == std::string::npos ? "0" : strVersion.substr(nPoint + 1);
            const std::optional<long long> major =
                WholeArgument(strMajor.c_str(), 0, EMU_FIRMWARE_DIGIT_LAST);
            const std::optional<long long> minor =
                WholeArgument(strMinor.c_str(), 0, EMU_FIRMWARE_DIGIT_LAST);
            if (major && minor) {
                state.nFirmwareMajor = int(*major);
                state.nFirmwareMinor = int(*minor);
                value = *major;
            }
        } else if (strArg == "--model") {
            if ((value = WholeArgument(pszValue, 0, EMU_MODEL_LAST, 16)))
                state.nModelCode = int(*value);
        } else if (strArg == "--password") {
            if ((value = WholeArgument(pszValue, 0, EMU_PASSWORD_LAST, 16))) {
                state.nPassword = int(*value);
                state.bPasswordSet = state.nPassword != 0;
            }
        } else {
            return Usage("unknown argument " + strArg);
        }
        if (!value)
            return Usage("bad value for " + strArg + ": \"" + pszValue + "\"");
        ++i;
    }
    CRelayEmulator relay;
    if (!relay.IsOpen()) {
        std::fprintf(stderr, "relay_emu: no pseudo-terminal\n");
        return 1;
    }
    relay.SetState(state);
    // A relay answers the monitor's value reads too: its timers, counters, analog values and block
    // results all start at zero.
    relay.UpdateLiveValues([](RelayLiveValues&) {});
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("%s\n", relay.SlavePath().c_str());
    std::fflush(stdout);
    // The element states and the run flag change as the lines on standard input say.
    std::thread([&relay] {
        std::string strLine;
        while (std::getline(std::cin, strLine)) {
            char cLetter = 0;
            char szStates[80] = {};
            if (std::sscanf(strLine.c_str(), "set %c %79s", &cLetter, szStates) == 2)
                relay.Update([&](RelayState& s) { s.elements[cLetter] = szStates; });
            else if (strLine == "stop")
                relay.Update([](RelayState& s) { s.bRunning = false; });
        }
    }).detach();
    while (!g_bStop && relay.IsOpen())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
