// Simulation: the defaults of the run-time state, written when a view is built and when File New
// resets it.
#include "model/run_state.h"

#include <cstring>

#include "platform/mono_clock.h"

void ResetRunState(RunState& state, int64_t nNowMs) {
    state = RunState{};
    for (auto& line : state.m_cellPower) {
        for (CellPower& node : line) {
            node = {1, 1};
        }
    }
    for (int nBuffer = 0; nBuffer < RUN_REPLY_BUFFERS; ++nBuffer) {
        if (nBuffer != static_cast<int>(ReplyBuffer::Status)) {
            std::memset(state.m_reply[nBuffer], '0', RUN_REPLY_PREFILL);
        }
    }
    state.m_nStampMs = nNowMs;
}

void ResetRunState(RunState& state) {
    ResetRunState(state, MonotonicMs());
}
