// Platform layer: the monotonic millisecond clock and its replaceable source.
// The source is swapped only by tests, on the thread that drives them.
#include "platform/mono_clock.h"

#include <chrono>
#include <mutex>

namespace {
std::mutex g_clockMutex;
std::function<int64_t()> g_clockSource;

int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t MonotonicMs() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    return g_clockSource ? g_clockSource() : SteadyMs();
}

void SetMonotonicSource(std::function<int64_t()> source) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clockSource = std::move(source);
}

CManualClock::CManualClock(int64_t nStartMs) : m_nNowMs(nStartMs) {
    SetMonotonicSource([this] { return m_nNowMs.load(); });
}

CManualClock::~CManualClock() {
    SetMonotonicSource({});
}
