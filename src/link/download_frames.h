// Device link: the request frames of a program download to a relay of the new frame set, built byte
// by byte from the program, and the rules by which a blank group or an unused or default block is
// left out. The upload reads replies that mirror these layouts position for position. Window-free.
#pragma once

#include <cstdint>
#include <span>

struct ProgramData;

// The kinds of download frame, one per section of the download.
enum class DownloadFrame {
    LineGroup,      // "LW", line groups 1..75
    Timer,          // "FW" "T", T01..T1F
    Counter,        // "FW" "C", C01..C1F, mode 8 in the long shape
    Compare,        // "FW" "G", G01..G1F
    Rtc,            // "FW" "R", R01..R1F
    TextScreen,     // "FW" "H", text screens 01..1F
    AnalogIn,       // "AW", analog input channels 1..8
    Pwm,            // "FW" "P", P01, P02, the short shape when the block is not in mode 1
    Link,           // "FW" "L", L01..L08
    Move,           // "GW" "MU", MU01..MU0F
    Shift,          // "FW" "S", S01
    AddSub,         // "GW" "AS", AS01..AS1F
    MulDiv,         // "GW" "MD", MD01..MD1F
    Pid,            // "GW" "PI", PI01..PI0F
    Mux,            // "GW" "MX", MX01..MX0F
    Ramp,           // "GW" "AR", AR01..AR0F
    DataReg,        // "GW" "DR", DR01..DRF0
    DataRegValues,  // "HW" "DR", four channel values from register n (0xD0, 0xD4 .. 0xE0)
    AnalogOut,      // "PW" "AQ", the four analog outputs in one frame (n is 1)
    End,            // "EW", closes the parameter sections (n is 1)
    Glyph,          // "UW", user glyphs 0..59
};

// The room every download frame fits in.
constexpr int DOWNLOAD_FRAME_BYTES = 121;
// What a builder returns for a frame left out.
constexpr int DOWNLOAD_SKIPPED = -1;

// Writes frame n of the kind (header with g_nStationNo, parameters, checksum and ETX) into frame and
// returns its CommandIndex, whose request length is the frame's length; returns DOWNLOAD_SKIPPED,
// writing nothing, when the frame is left out, and also for n outside the kind's range or a frame
// shorter than DOWNLOAD_FRAME_BYTES. fFirmware is the relay's version, which decides how a text
// screen's fields are sent. The program is only read: a text screen's adjustments are made in the
// frame.
int BuildDownloadFrame(std::span<uint8_t> frame, const ProgramData& program, DownloadFrame kind, int n,
                       double fFirmware);

// The analog inputs a relay has: 8 above firmware text 1.6, else 4.
int AnalogInputChannels(double fFirmwareText);

// ---- the old frame set, for relays of firmware 2.5 and lower -----------------------------------

// An old frame as it goes out: the shape its reply is checked by, and the bytes sent. Three frames
// end with their ETX before their shape's length (R in modes other than 3, H, P); they are sent only
// up to that ETX, so nothing the frame does not define reaches the relay.
struct SentFrame {
    int nShape = DOWNLOAD_SKIPPED;
    int nLength = 0;
};

// Writes old frame n of the kind into frame (at least DOWNLOAD_FRAME_BYTES, cleared first) and
// returns its shape and length; nShape is DOWNLOAD_SKIPPED when the frame is left out, for a kind the
// old set lacks and for n outside its numbers. The program is only read: a text screen's
// adjustments are made in the frame.
SentFrame BuildOldDownloadFrame(std::span<uint8_t> frame, const ProgramData& program, DownloadFrame kind,
                                int n);
