// Device link: the monitor's value reads as the timer handler calls them. None of them exchanges
// anything with the relay yet, so each returns at once.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::PollAnalogValues() {}

void CRH5LADDERView::PollBlockValues() {}

void CRH5LADDERView::PollAnalogValuesOld() {}

void CRH5LADDERView::PollBlockValuesOld() {}
