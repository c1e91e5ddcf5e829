// Device link: the monitor's link blocks and its poll worker as
// the timer handler calls them. None of them exchanges anything with the relay yet, so each returns at
// once.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::SimulateLinkBlocks() {}

bool CRH5LADDERView::PollWorkerRunning() const {
    return false;
}

void CRH5LADDERView::JoinPollWorker() {}

void CRH5LADDERView::StartPollWorker() {}
