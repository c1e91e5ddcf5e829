// Device link: where the seven system settings of the program (m_sysSet) travel in the relay's frames.
// Four of them are the digits s1..s4 of "SW", and "SR" gives the same four back in that order; the I/O
// number is the first digit of "XW", the I/O alarm with the Z keys above it the second, and "XR" gives
// both back. Every write and read of the settings takes the places from here, so the relay is read
// back into the entries it was written from. Window-free.
#pragma once

#include <cstdint>
#include <span>

#include "link/device_frame.h"
#include "model/program_data.h"

// The m_sysSet entry of each "SW" digit s1..s4, which "SR" gives back in that order.
inline constexpr SysSetIndex SYSTEM_FRAME_SETTINGS[SYSTEM_SETTING_DIGITS] = {SYSSET_M_KEEP, SYSSET_REMOTE_IO,
                                                                             SYSSET_BACKLIGHT, SYSSET_C_KEEP};

// Where the two digits of the "XR" reply stand.
constexpr int X_NUMBER_AT = 7;  // the I/O number
constexpr int X_FLAGS_AT = 8;   // the I/O alarm in bit 0, the Z keys above it

// Only a relay whose firmware text reads above this takes the Z keys in the flag digit of "XW".
constexpr double X_FLAGS_Z_KEYS_ABOVE = 1.6;

// The settings as the write frames take them: BuildWriteSystem's s1..s4, BuildWriteX's a and b.
struct SystemFrameValues {
    int s[SYSTEM_SETTING_DIGITS];
    int nXNumber;
    int nXFlags;  // the I/O alarm, plus twice the Z keys above firmware text 1.6
};

// The frame values of sysSet for a relay whose firmware text reads fFirmwareText.
SystemFrameValues SystemSettingsToFrames(std::span<const int, SYSSET_COUNT> sysSet, double fFirmwareText);

// Takes the setting digits of an "SR" reply (each the character less '0', modulo 256) into their entries of
// sysSet: the first nDigits of s1..s4, all four unless fewer are asked for. The other entries stay as they
// are; a reply shorter than its shape changes nothing.
void StoreSystemReply(std::span<const uint8_t> reply, std::span<int, SYSSET_COUNT> sysSet,
                      int nDigits = SYSTEM_SETTING_DIGITS);
// Takes an "XR" reply into sysSet: the I/O number, the I/O alarm (the flag digit modulo 2) and the Z
// keys (the flag digit / 2); the flag digit itself goes to nXSettings. A reply shorter than its shape
// changes nothing.
void StoreXReply(std::span<const uint8_t> reply, std::span<int, SYSSET_COUNT> sysSet, int& nXSettings);
// Takes an "SRM" reply into the six device settings: four digits, a two-digit value and a digit. A
// reply shorter than its shape changes nothing.
constexpr int DEVICE_SETTINGS = 6;
void StoreSystemMReply(std::span<const uint8_t> reply, std::span<int, DEVICE_SETTINGS> deviceSet);
