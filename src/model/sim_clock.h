// Device link: the relay's clock as the link last read it, which the clock switches run on while a
// relay is connected. Seven ints: two-digit year, month, day, weekday (0 Sunday .. 6), hour, minute,
// second. Read and stored as a clock time, and the PC's clock in the same form.
#pragma once

enum SimClockField : int {
    SIM_CLOCK_YEAR,
    SIM_CLOCK_MONTH,
    SIM_CLOCK_DAY,
    SIM_CLOCK_WEEKDAY,
    SIM_CLOCK_HOUR,
    SIM_CLOCK_MINUTE,
    SIM_CLOCK_SECOND,
    SIM_CLOCK_FIELDS
};

extern int g_simClock[SIM_CLOCK_FIELDS];

// A moment of a clock, as the real-time switches read it. The year has two digits; Sunday is weekday 0.
struct SimClockTime {
    int nWeekday = 0;
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
    int nYear = 0;
    int nMonth = 1;
    int nDay = 1;
};

// The local time of the PC.
SimClockTime PcLocalTime();
// The relay's clock as the link last read it (g_simClock), and a time stored there in its place.
SimClockTime LinkClockTime();
void StoreLinkClockTime(const SimClockTime& clock);
