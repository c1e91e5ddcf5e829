// Simulation: the defaults of the run-time state, written when a view is built and when File New
// resets it.
#include "model/run_state.h"

#include <algorithm>
#include <cstring>

#include "platform/mono_clock.h"

// Sets a RunState to its start values or clears part of it in place; the overload without a time
// passes the current monotonic time to this one.
void ResetRunState(RunState& state, int64_t nNowMs) {
    // Has to come first, since it zeroes the whole state and would wipe the node power, reply
    // prefill and stamp set below.
    state = RunState{};
    for (auto& line : state.m_cellPower) {
        for (CellPower& node : line) {
            node = {1, 1};
        }
    }
    for (int nBuffer = 0; nBuffer < RUN_REPLY_BUFFERS; ++nBuffer) {
        if (nBuffer != static_cast<int>(ReplyBuffer::Status)) {
            // Bytes 50 to 199 of each reply keep the zero from the assignment above.
            std::memset(state.m_reply[nBuffer], '0', RUN_REPLY_PREFILL);
        }
    }
    state.m_nStampMs = nNowMs;
}

void ResetRunState(RunState& state) {
    ResetRunState(state, MonotonicMs());
}

// Node power, cell flags, raw replies and the stamp also keep their values here.
void ClearBlockRuns(RunState& r) {
    std::fill(std::begin(r.m_timerRun), std::end(r.m_timerRun), TimerRun{});
    std::fill(std::begin(r.m_counterRun), std::end(r.m_counterRun), CounterRun{});
    std::fill(std::begin(r.m_compareRun), std::end(r.m_compareRun), CompareRun{});
    std::fill(std::begin(r.m_addSubRun), std::end(r.m_addSubRun), ArithRun{});
    std::fill(std::begin(r.m_mulDivRun), std::end(r.m_mulDivRun), ArithRun{});
    std::fill(std::begin(r.m_pidRun), std::end(r.m_pidRun), PidRun{});
    std::fill(std::begin(r.m_muxRun), std::end(r.m_muxRun), MuxRun{});
    std::fill(std::begin(r.m_moveRun), std::end(r.m_moveRun), MoveRun{});
    std::fill(std::begin(r.m_rtcCoil), std::end(r.m_rtcCoil), 0);
    std::fill(std::begin(r.m_linkCoil), std::end(r.m_linkCoil), 0);
}
