// Simulation: the window side of the placement of floating windows: the display a window is on, and
// the move of a window to the nearest place inside it that the window-free rule gives. The element
// dialog and the comment table keep inside the display by the same rule.
#pragma once

#include <wx/display.h>
#include <wx/window.h>

#include <vector>

#include "sim/panel_placement.h"

inline PlaceRect ToPlaceRect(const wxRect& rc) {
    return {rc.x, rc.y, rc.width, rc.height};
}

inline wxRect ToWxRect(const PlaceRect& rc) {
    return {rc.x, rc.y, rc.w, rc.h};
}

// The client area (the screen without the desktop's bars) of the display that shows most of the
// window, or of the first display when none does.
inline wxRect DisplayAreaOf(const wxWindow* pWindow) {
    const int nDisplay = pWindow ? wxDisplay::GetFromWindow(pWindow) : wxNOT_FOUND;
    return wxDisplay(unsigned(nDisplay == wxNOT_FOUND ? 0 : nDisplay)).GetClientArea();
}

// Moves a top-level window to the place nearest rc that lies inside the display area and clear of
// taken (all in screen coordinates); returns where it went.
inline wxRect MoveToFreePlace(wxWindow& window, const wxRect& rc, const wxRect& display,
                              const std::vector<PlaceRect>& taken = {}) {
    const wxRect placed = ToWxRect(PlaceInFreeSpace(ToPlaceRect(rc), ToPlaceRect(display), taken));
    window.Move(placed.GetPosition());
    return placed;
}
