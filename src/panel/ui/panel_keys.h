// Front panel: the keys of the PC keyboard that stand for the simulated relay's keypad.
#pragma once

#include <wx/defs.h>

#include <algorithm>
#include <iterator>

// The keys of the numeric keypad that stand for the panel's keys: 1-4 and 6-9.
inline constexpr int PANEL_NUMPAD_KEYS[] = {WXK_NUMPAD1, WXK_NUMPAD2, WXK_NUMPAD3, WXK_NUMPAD4,
                                            WXK_NUMPAD6, WXK_NUMPAD7, WXK_NUMPAD8, WXK_NUMPAD9};

constexpr bool IsPanelNumpadKey(int nKey) {
    return std::ranges::find(PANEL_NUMPAD_KEYS, nKey) != std::end(PANEL_NUMPAD_KEYS);
}
