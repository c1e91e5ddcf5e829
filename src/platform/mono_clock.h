// Platform layer: the one monotonic clock of the system, in milliseconds.
// Timers, scan intervals and time-outs read it; tests replace its source to drive time by hand.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

// Milliseconds since an arbitrary fixed point; never goes backwards.
int64_t MonotonicMs();

// Replaces the clock's source (tests); an empty function restores the system's steady clock.
void SetMonotonicSource(std::function<int64_t()> source);

// A hand-driven clock for tests: installs itself while alive and restores the system clock after.
// Another thread may read it while the test's thread drives it.
class CManualClock {
public:
    explicit CManualClock(int64_t nStartMs = 0);
    ~CManualClock();
    CManualClock(const CManualClock&) = delete;
    CManualClock& operator=(const CManualClock&) = delete;

    void Advance(int64_t nMs) { m_nNowMs += nMs; }
    int64_t Now() const { return m_nNowMs.load(); }

private:
    std::atomic<int64_t> m_nNowMs;
};
