// Resource ids: pictures of the resource library (PNG files named by id).
#pragma once

namespace res {

// The 13 parts of the front-panel picture, in the order the view holds them.
inline constexpr int IDB_PANEL_PARTS[13] = {902, 915, 916, 917, 918, 919, 920, 914, 913, 910, 909, 912, 911};

// The mode pictures of the block pages: timing diagrams of what a mode does, black lines on white,
// all of one size. The pages combine them with their background so that white lets it through.
inline constexpr int MODE_PICTURE_WIDTH = 302;
inline constexpr int MODE_PICTURE_HEIGHT = 115;

// A block without a function, whose output follows its coil: mode 0 of timers and counters.
inline constexpr int IDB_MODE_FOLLOWS_COIL = 946;
// Timers by mode: 0 none, 1 on delay, 2 accumulating on delay, 3 off delay, 4 pulse after the input
// falls, 5 flasher while the input is on, 6 flasher until reset, 7 the paired pulse timer.
inline constexpr int IDB_TIMER_MODES[8] = {IDB_MODE_FOLLOWS_COIL, 947, 948, 949, 950, 951, 952, 953};
// Counters by mode: 0 none, 1 and 3 stop at the preset, 2 and 4 count on past it, 5 and 6 compare
// the count with it, 7 the fast counter, 8 the frequency window.
inline constexpr int IDB_COUNTER_MODES[9] = {IDB_MODE_FOLLOWS_COIL, 954, 955, 956, 957, 958, 959, 960, 961};
// Clock switches by mode: 0 none, 1 daily window on a weekday range, 2 weekly period, 3 date period,
// 4 one second a week.
inline constexpr int IDB_RTC_MODES[5] = {962, 963, 964, 965, 966};
// The analog comparator, one picture for all its modes.
inline constexpr int IDB_ANALOG_COMPARE = 967;
// The text display block, one picture for both its modes: its screen on the LCD while the coil is on.
// Clear of the LCD's glyph ids, which run up to 970.
inline constexpr int IDB_TEXT_DISPLAY = 1267;

// The I/O panel's pictures of an element that is on and off, clear of the LCD's glyph ids.
constexpr unsigned IDB_IO_STATE_ON = 1265;
constexpr unsigned IDB_IO_STATE_OFF = 1266;

}  // namespace res
