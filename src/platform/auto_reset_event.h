// Platform layer: an auto-reset event. Set wakes one waiter (or lets the next Wait pass) and the
// event falls back to not signalled as soon as a wait takes it.
#pragma once

#include <condition_variable>
#include <mutex>

class CAutoResetEvent {
public:
    explicit CAutoResetEvent(bool bSignalled = false) : m_bSignalled(bSignalled) {}

    void Set() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bSignalled = true;
        }
        m_cond.notify_one();
    }
    // Waits without time-out until the event is signalled, and takes the signal.
    void Wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cond.wait(lock, [this] { return m_bSignalled; });
        m_bSignalled = false;
    }
    // Takes the signal when it is there; never blocks.
    bool TryWait() {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool bWas = m_bSignalled;
        m_bSignalled = false;
        return bWas;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_bSignalled;
};
