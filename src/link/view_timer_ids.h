// Device link: the ids of the view's timers, shared by every subsystem that sets one. Each
// periodic or deferred activity of the simulation, the device link and the front panel has its own
// id, and the view's timer handler dispatches on it. Window-free.
#pragma once

#include <algorithm>
#include <iterator>

constexpr int TIMER_SIM_SCAN = 1;
constexpr int TIMER_SIM_TIMERS = 2;
constexpr int TIMER_SIM_COUNTER_CLOCK = 5;
constexpr int TIMER_DEVICE_POLL = 6;
constexpr int TIMER_LCD_TEXT_SCREEN = 7;
constexpr int TIMER_LCD_NOTICE = 8;
constexpr int TIMER_LCD_BLINK = 10;
constexpr int TIMER_UPLOAD = 11;
constexpr int TIMER_DOWNLOAD = 12;
constexpr int TIMER_RUN_AFTER_UPLOAD = 13;
constexpr int TIMER_SIM_PWM_CLOCK = 14;
constexpr int TIMER_MONITOR_START = 15;
constexpr int TIMER_LCD_RESTORE = 16;
constexpr int TIMER_LCD_REOPEN_LADDER = 17;
constexpr int TIMER_LCD_RESTORE_BLINK = 18;
constexpr int TIMER_MONITOR_VALUES = 100;
constexpr int TIMER_MONITOR_BLOCKS = 101;
// Rule n of the simulation's input-event rules runs on timer TIMER_SIM_RULE_BASE + n.
constexpr int TIMER_SIM_RULE_BASE = 1000;

// The usual period of each fixed timer, and whether it is a one-shot that its own tick kills. A
// one-shot tick that cannot run yet is re-armed with this period, so it is deferred, never lost.
struct ViewTimerInfo {
    int nId;
    int nPeriodMs;
    bool bOneShot;
};

inline constexpr ViewTimerInfo VIEW_TIMER_TABLE[] = {
    {TIMER_SIM_SCAN, 400, false},          {TIMER_SIM_TIMERS, 400, false},
    {TIMER_SIM_COUNTER_CLOCK, 500, false}, {TIMER_DEVICE_POLL, 400, false},
    {TIMER_LCD_TEXT_SCREEN, 25, true},     {TIMER_LCD_NOTICE, 1000, true},
    {TIMER_LCD_BLINK, 400, false},         {TIMER_UPLOAD, 200, true},
    {TIMER_DOWNLOAD, 400, true},           {TIMER_RUN_AFTER_UPLOAD, 400, true},
    {TIMER_SIM_PWM_CLOCK, 400, false},     {TIMER_MONITOR_START, 1000, true},
    {TIMER_LCD_RESTORE, 1000, true},       {TIMER_LCD_REOPEN_LADDER, 1000, true},
    {TIMER_LCD_RESTORE_BLINK, 1000, true}, {TIMER_MONITOR_VALUES, 800, false},
    {TIMER_MONITOR_BLOCKS, 800, false},
};

// A rule timer fires once, after the rule's delay.
inline constexpr ViewTimerInfo VIEW_RULE_TIMER = {TIMER_SIM_RULE_BASE, 100, true};
// While the relay is monitored the device poll runs faster, so the worker's cycles follow each other.
inline constexpr ViewTimerInfo VIEW_MONITOR_POLL_TIMER = {TIMER_DEVICE_POLL, 100, false};

// The entry of a timer id: the fixed timers from the table, every id from TIMER_SIM_RULE_BASE on a
// rule timer; nullptr for an id the dispatcher ignores.
constexpr const ViewTimerInfo* FindViewTimer(int nId) {
    if (nId >= TIMER_SIM_RULE_BASE)
        return &VIEW_RULE_TIMER;
    const auto* it = std::find_if(std::begin(VIEW_TIMER_TABLE), std::end(VIEW_TIMER_TABLE),
                                  [nId](const ViewTimerInfo& info) { return info.nId == nId; });
    return it == std::end(VIEW_TIMER_TABLE) ? nullptr : it;
}

// The usual period of a fixed timer id; 0 for an id outside the table.
constexpr int ViewTimerPeriodMs(int nId) {
    const ViewTimerInfo* pInfo = nId < TIMER_SIM_RULE_BASE ? FindViewTimer(nId) : nullptr;
    return pInfo ? pInfo->nPeriodMs : 0;
}
