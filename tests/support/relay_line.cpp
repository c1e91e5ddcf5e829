// Test support: the in-process line to the relay emulator.
#include "support/relay_line.h"

#include <algorithm>

#include "link/serial_port.h"

// Carries requests to the relay emulator and its replies back within one process, with time taken
// from a manual clock instead of real waiting. Write gathers bytes into a frame and, once the
// relay calls it complete, queues the answer's pieces with due times. Arrive moves due pieces into
// the receive buffer, from which Read takes them. Waiting advances the clock, so a timeout costs
// no real time. One mutex guards the line's state.
CRelayLine::CRelayLine(CRelayEmulator& relay, CManualClock& clock) : m_relay(relay), m_clock(clock) {}

int CRelayLine::Open(const std::string&, int, int, int) {
    std::lock_guard lock(m_mutex);
    // A cut outlasts Close: neither Close nor Open resets the flag, so reopening fails.
    if (m_bCut)
        return SERIAL_OPEN_FAILED;
    m_bOpen = true;
    m_request.clear();
    m_pending.clear();
    m_received.clear();
    return SERIAL_OPEN_OK;
}

bool CRelayLine::IsOpen() const {
    std::lock_guard lock(m_mutex);
    return m_bOpen;
}

// A request may come split over several calls, since the partial frame stays in m_request. Success
// returns 0, not a byte count.
int CRelayLine::Write(const uint8_t* pData, int n, int) {
    std::lock_guard lock(m_mutex);
    if (!m_bOpen || m_bCut || n < 0)
        return -1;
    for (int i = 0; i < n; ++i) {
        if (m_request.empty() && pData[i] != 0x02)
            continue;  // line noise before a frame
        m_request.push_back(pData[i]);
        if (!m_relay.RequestComplete(m_request))
            continue;
        const RelayAnswer answer = m_relay.Answer(m_request);
        m_request.clear();
        // The cut drops replies still under way and ignores the rest of pData, yet this call
        // returns 0; the next Write gets -1.
        if (answer.bCut) {
            m_bCut = true;
            m_pending.clear();
            m_received.clear();
            return 0;
        }
        // The first piece is due at once. With three pieces, a gap of 40 and the clock at 1000,
        // they fall due at 1000, 1040 and 1080.
        int64_t tDue = m_clock.Now();
        for (const std::string& strPiece : answer.pieces) {
            m_pending.push_back({tDue, strPiece});
            tDue += answer.nGapMs;
        }
    }
    return 0;
}

// Callers must hold m_mutex. Only the front piece is tested, so no piece overtakes an earlier one.
void CRelayLine::Arrive() const {
    while (!m_pending.empty() && m_pending.front().tDue <= m_clock.Now()) {
        m_received.insert(m_received.end(), m_pending.front().strBytes.begin(),
                          m_pending.front().strBytes.end());
        m_pending.pop_front();
    }
}

int CRelayLine::WaitingBytes() const {
    std::lock_guard lock(m_mutex);
    if (!m_bOpen)
        return -1;
    Arrive();
    return int(m_received.size());
}

int CRelayLine::Read(uint8_t* pData, int n, int nTimeoutMs) {
    // Runs before the lock is taken because WaitForData, IsOpen and IsCut each lock m_mutex
    // themselves.
    if (nTimeoutMs != 0 && WaitForData(nTimeoutMs) != Wait::Data)
        return IsOpen() && !IsCut() ? 0 : -1;
    std::lock_guard lock(m_mutex);
    if (!m_bOpen || n < 0)
        return -1;
    Arrive();
    const int nTake = std::min<int>(n, int(m_received.size()));
    std::copy_n(m_received.begin(), nTake, pData);
    m_received.erase(m_received.begin(), m_received.begin() + nTake);
    return nTake;
}

void CRelayLine::Purge(int nFlags) {
    std::lock_guard lock(m_mutex);
    if (nFlags & SERIAL_PURGE_RX) {
        // Pieces already due are purged too; later ones stay pending and still arrive.
        Arrive();
        m_received.clear();
    }
}

ISerialLine::Wait CRelayLine::WaitForData(int nMs) {
    std::lock_guard lock(m_mutex);
    if (!m_bOpen)
        return Wait::Closed;
    Arrive();
    if (!m_received.empty())
        return Wait::Data;
    if (m_bCut)
        return Wait::Closed;
    const int64_t tEnd = m_clock.Now() + std::max(nMs, 0);
    // Advances only as far as the next piece: one due at 1040 ends a wait of 100 begun at 1000
    // after 40.
    if (!m_pending.empty() && m_pending.front().tDue <= tEnd) {
        m_clock.Advance(m_pending.front().tDue - m_clock.Now());
        Arrive();
        return Wait::Data;
    }
    m_clock.Advance(tEnd - m_clock.Now());
    return Wait::Timeout;
}

void CRelayLine::Pause(int nMs) {
    std::lock_guard lock(m_mutex);
    m_clock.Advance(std::max(nMs, 0));
}

int CRelayLine::ReadTimeoutConstant() const {
    std::lock_guard lock(m_mutex);
    return m_bOpen ? m_nReadTimeoutMs : -1;
}

void CRelayLine::SetReadTimeoutConstant(int nMs) {
    std::lock_guard lock(m_mutex);
    m_nReadTimeoutMs = nMs;
}

void CRelayLine::SetLastError(int nError) {
    std::lock_guard lock(m_mutex);
    m_nLastError = nError;
}

int CRelayLine::LastError() const {
    std::lock_guard lock(m_mutex);
    return m_nLastError;
}

int CRelayLine::Close() {
    std::lock_guard lock(m_mutex);
    m_bOpen = false;
    m_request.clear();
    m_pending.clear();
    m_received.clear();
    return 0;
}

bool CRelayLine::IsCut() const {
    std::lock_guard lock(m_mutex);
    return m_bCut;
}
