// Device link: monitoring the running device in the ladder view.
// The poll worker joins this file with the device link; ending monitoring needs no worker yet.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::OnMonitor() {
    if (m_bMonitoring)
        m_bMonitoring = 0;
}
