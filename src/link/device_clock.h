// Device link: the relay's real-time clock and summer-time rule as the frames carry them, and the
// clock the system keeps of the simulated or the last-read device. Window-free.
#pragma once

#include <cstdint>
#include <span>

// The order of the seven clock fields of g_simClock.
enum ClockField { CLOCK_YEAR, CLOCK_MONTH, CLOCK_DAY, CLOCK_WEEKDAY, CLOCK_HOUR, CLOCK_MINUTE, CLOCK_SECOND };
constexpr int CLOCK_FIELDS = 7;

// The simulated device clock and the last clock read from a device: two-digit year, month, day,
// weekday (0 Sunday .. 6 Saturday), hour, minute, second.
extern int g_simClock[CLOCK_FIELDS];
// 1 when the last clock reply said the device has no clock.
extern int g_bClockAbsent;

// The "BR" "R01" clock read and the 27-byte "BW" "R010" clock write of clock (decimal pairs, the
// weekday one digit); each returns the frame's length, 0 when frame is too short.
int BuildReadClock(std::span<uint8_t> frame);
int BuildWriteClock(std::span<uint8_t> frame, const int (&clock)[CLOCK_FIELDS]);
// The "SR" "N" read of the summer-time rule.
int BuildReadSystemN(std::span<uint8_t> frame);

// Takes a clock reply into clock and bAbsent. Only a whole reply counts (ETX at byte 23), else
// nothing changes and false is returned; then each field is taken only when it holds digits within
// its range (weekday 0..6, hour 0..23, minute and second 0..59, year 0..99, month 0..12, day
// 0..31), and keeps its old value otherwise.
bool DecodeClockReply(std::span<const uint8_t> reply, int (&clock)[CLOCK_FIELDS], int& bAbsent);

// The mode (byte 8) and the user's rule (bytes 25-32: values 0, 1, 3, 4, 2 as pair, digit, pair,
// digit, pair) of a summer-time reply, taken as they stand. False when the reply is too short.
bool DecodeSummerTimeReply(std::span<const uint8_t> reply, int& nMode, int (&rule)[5]);
