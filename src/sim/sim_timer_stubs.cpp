// Simulation: the ticks of the simulation's timers, which the scan, the block clocks and the
// input-event rules fill in when the simulation engine joins.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::SimScanTick() {}

void CRH5LADDERView::SimTimersTick() {}

void CRH5LADDERView::SimCounterClockTick() {}

void CRH5LADDERView::SimPwmClockTick() {}

void CRH5LADDERView::FireSimEventRule(int) {}
