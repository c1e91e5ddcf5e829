// Device link: the relay's clock as the link last read it, and the PC's clock.
#include "model/sim_clock.h"

#include <ctime>

// Keeps one shared clock as seven ints and converts between that array and SimClockTime, whose
// members come in a different order. Before the first store it reads midnight on 1 January of year
// 0, a Sunday.
int g_simClock[SIM_CLOCK_FIELDS] = {0, 1, 1, 0, 0, 0, 0};

SimClockTime PcLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: the year 2031 arrives as 131 and becomes 31.
    return {local.tm_wday,       local.tm_hour,    local.tm_min, local.tm_sec,
            local.tm_year % 100, local.tm_mon + 1, local.tm_mday};
}

SimClockTime LinkClockTime() {
    const int* c = g_simClock;
    return {c[SIM_CLOCK_WEEKDAY], c[SIM_CLOCK_HOUR],  c[SIM_CLOCK_MINUTE], c[SIM_CLOCK_SECOND],
            c[SIM_CLOCK_YEAR],    c[SIM_CLOCK_MONTH], c[SIM_CLOCK_DAY]};
}

void StoreLinkClockTime(const SimClockTime& clock) {
    int* c = g_simClock;
    c[SIM_CLOCK_YEAR] = clock.nYear;
    c[SIM_CLOCK_MONTH] = clock.nMonth;
    c[SIM_CLOCK_DAY] = clock.nDay;
    c[SIM_CLOCK_WEEKDAY] = clock.nWeekday;
    c[SIM_CLOCK_HOUR] = clock.nHour;
    c[SIM_CLOCK_MINUTE] = clock.nMinute;
    c[SIM_CLOCK_SECOND] = clock.nSecond;
}
