// Simulation: starting and stopping the simulation of the program on the PC.
// The scan and its timers join this file with the simulation; ending it needs no timer yet.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::OnSimulation() {
    if (m_bSimulating)
        m_bSimulating = 0;
}
