// Test support: the live values a monitored relay reports, as a test sets them, and the emulator's
// answers to the monitor's value reads ("BR" "G01", "BRT", "BRC", "BRP" and "HR" in the new and the
// old frame shapes). Window-free.
#pragma once

#include <map>
#include <optional>
#include <string>

// Element numbers index the arrays directly (number 5 is entry 5); numbers beyond them read as 0.
struct RelayLiveValues {
    static constexpr int ELEMENTS = 64;
    int analogIn[8] = {};  // hundredths of a volt, 0..9999
    int timer[ELEMENTS] = {};
    int counter[ELEMENTS] = {};
    int windowClock[ELEMENTS] = {};
    bool counterLong[ELEMENTS] = {};  // the long "BRC" reply: window clock and count
    int pwmStep[ELEMENTS] = {};
    int pwmPeriod[ELEMENTS] = {};
    int pwmOnTime[ELEMENTS] = {};
    bool pwmLong[ELEMENTS] = {};  // the long "BRP" reply: step, on time and period
    // The values of "HR", by the kind letters and the number as the request names them: "AS01",
    // "DRD4", "AT02"; a value not set reads as 0.
    std::map<std::string, int> hold;
};

// The reply to a value read, from its letters on (without head, checksum and ETX), or nothing when
// the request is none. bNewFrames picks the shapes of the firmware above 2.5.
std::optional<std::string> LiveReplyData(const RelayLiveValues& values, bool bNewFrames,
                                         const std::string& strLetters, const std::string& strParams);
