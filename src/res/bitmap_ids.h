// Resource ids: pictures of the resource library (PNG files named by id).
#pragma once

namespace res {

// The 13 parts of the front-panel picture, in the order the view holds them.
inline constexpr int IDB_PANEL_PARTS[13] = {902, 915, 916, 917, 918, 919, 920, 914, 913, 910, 909, 912, 911};

// The I/O panel's pictures of an element that is on and off.
constexpr unsigned IDB_IO_STATE_ON = 265;
constexpr unsigned IDB_IO_STATE_OFF = 266;

}  // namespace res
