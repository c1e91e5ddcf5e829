// Device link: the view's timers 100 and 101 while monitoring. The polls themselves are window-free
// (link/monitor_values.h); the view hands them its program and the analog values its panels show.
// A tick that comes after the link went offline (the last one after monitoring ended on a lost line)
// has no relay to read and reads nothing, so it tells the user nothing either.
#include "core/rh5ladder_view.h"
#include "link/monitor_values.h"

namespace {

template <typename Poll>
void PollWhileOnline(CRH5LADDERView& view, Poll poll) {
    if (!view.m_bOnline)
        return;
    MonitorValueTarget target{view, view.m_fAnalogIn, view.m_fAnalogOut};
    poll(target);
}

}  // namespace

void CRH5LADDERView::PollAnalogValues() {
    PollWhileOnline(*this, ::PollAnalogValues);
}

void CRH5LADDERView::PollBlockValues() {
    PollWhileOnline(*this, ::PollBlockValues);
}

void CRH5LADDERView::PollAnalogValuesOld() {
    PollWhileOnline(*this, ::PollAnalogValuesOld);
}

void CRH5LADDERView::PollBlockValuesOld() {
    PollWhileOnline(*this, ::PollBlockValuesOld);
}
