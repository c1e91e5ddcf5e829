// Front-panel keypad: the mouse and key input of the simulated relay's keys and menus.
// The keypad and its menu state machine join this file; until then the panel takes no input.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::OnPanelMouseMove(int, wxPoint) {}

void CRH5LADDERView::OnPanelButtonDown(int, wxPoint) {}

void CRH5LADDERView::OnPanelButtonUp(int, wxPoint) {}

void CRH5LADDERView::OnPanelNumpadKeyDown(int, int, int) {}

void CRH5LADDERView::OnKeyUp(int, int, int) {}

void CRH5LADDERView::OnPanelEsc() {
    m_lcdPanel.OnPanelEsc();
}
