// Device link: the relay's clock as the link last read it, which the clock switches run on while a
// relay is connected. Seven ints: two-digit year, month, day, weekday (0 Sunday .. 6), hour, minute,
// second.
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
