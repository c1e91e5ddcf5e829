// Resource ids: the ladder view's popup menu and the mouse cursors that show what the current tool
// would do under the pointer.
#pragma once

namespace res {

// The popup of the right button: the line commands (XRC object "216").
constexpr unsigned IDR_LADDER_POPUP = 216;

// Mouse cursors. "_NO" cursors show a tool where it does not act; IDCUR_STANDARD is the window's
// standard arrow.
constexpr int IDCUR_STANDARD = 0;
constexpr int IDCUR_POINTER_GRID = 163;  // pointer mode over the grid
constexpr int IDCUR_VLINK = 165;
constexpr int IDCUR_VLINK_NO = 166;
constexpr int IDCUR_COMMENT_ROW = 167;
constexpr int IDCUR_COMMENT_ROW_NO = 168;
constexpr int IDCUR_WIRE = 170;
constexpr int IDCUR_WIRE_NO = 171;
constexpr int IDCUR_INPUT = 181;
constexpr int IDCUR_CONTACT_NO = 182;  // every contact tool outside the contact columns
constexpr int IDCUR_EXP_INPUT = 183;
constexpr int IDCUR_Z_INPUT = 184;
constexpr int IDCUR_OUTPUT = 185;
constexpr int IDCUR_EXP_OUTPUT = 186;
constexpr int IDCUR_COUNTER = 187;
constexpr int IDCUR_EDGE = 189;
constexpr int IDCUR_DELETE = 190;
constexpr int IDCUR_DELETE_NO = 191;
constexpr int IDCUR_ANALOG_COMPARE = 193;
constexpr int IDCUR_MARKER = 196;
constexpr int IDCUR_COIL = 198;     // every coil tool in the coil column
constexpr int IDCUR_COIL_NO = 199;  // the coil-only tools outside it
constexpr int IDCUR_RTC = 201;
constexpr int IDCUR_TIMER = 203;
constexpr int IDCUR_INSERT_LINE = 208;
constexpr int IDCUR_INSERT_LINE_NO = 209;
constexpr int IDCUR_PANEL_KEY = 221;  // the front panel's pointer over a key, a switch or a knob button
constexpr int IDCUR_KEY_HOLD = 222;   // the front panel's right button holds a key
constexpr int IDCUR_N_MARKER = 238;

}  // namespace res
