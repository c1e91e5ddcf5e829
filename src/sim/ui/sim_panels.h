// Simulation: the rules every floating panel of the simulation follows. A panel's object lives as
// long as the view; its window exists only while the panel is open, and closing it remembers where
// it stood.
#pragma once

#include <wx/toplevel.h>

#include "panel/ui/panel_layout.h"

// The slots of CRH5LADDERView::m_panelPlace.
constexpr int PANEL_SLOT_INPUT_SWITCH = 0;
constexpr int PANEL_SLOT_IO = 2;
constexpr int PANEL_SLOT_TWO_VALUE = 3;
constexpr int PANEL_SLOT_ANALOG_IN = 4;
constexpr int PANEL_SLOT_ANALOG_IN_EXT = 5;
constexpr int PANEL_SLOT_AT_VALUE = 6;

// Where a panel opens the first time: its own size, at this point of the screen.
constexpr int PANEL_FIRST_X = 2;
constexpr int PANEL_FIRST_Y = 200;

inline bool PanelHasWindow(const wxWindow* pPanel) {
    return pPanel && pPanel->GetHandle();
}

// Stores the panel's window rectangle in its slot and destroys the window, when it has one. The
// toolkit deletes a top-level window with its object, so a fresh object, without a window, takes
// its place.
template <typename T>
void ClosePanelWindow(T*& pPanel, PanelPlace& place) {
    if (!PanelHasWindow(pPanel))
        return;
    place.m_rect = pPanel->GetScreenRect();
    place.m_bValid = true;
    pPanel->Destroy();
    pPanel = new T;
}

// Moves a newly made panel window to its remembered place, or, the first time, keeps its size and
// puts it at the first place.
inline void PlacePanelWindow(wxTopLevelWindow& window, const PanelPlace& place) {
    if (place.m_bValid)
        window.SetSize(place.m_rect);
    else
        window.Move(PANEL_FIRST_X, PANEL_FIRST_Y);
}
