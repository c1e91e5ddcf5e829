// Test support: a serial line with the relay emulator in the test's own process at its other end.
// A request goes to the relay as it is written; its answer arrives on the clock the test drives, so
// a reply is there at once (or its pieces as their gaps pass) and a silent relay costs no real time:
// waiting for a byte that is not coming moves the clock on by the wait. Window-free.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "link/serial_line.h"
#include "platform/mono_clock.h"
#include "support/relay_emulator.h"

class CRelayLine : public ISerialLine {
public:
    // relay must have been made with RelayWire::InProcess; both outlive the line. The line starts open.
    CRelayLine(CRelayEmulator& relay, CManualClock& clock);

    int Open(const std::string& strDevice, int nBaud = 19200, int nInQueue = 2048,
             int nOutQueue = 2048) override;
    bool IsOpen() const override;
    int Write(const uint8_t* pData, int n, int nTimeoutMs) override;
    int WaitingBytes() const override;
    int Read(uint8_t* pData, int n, int nTimeoutMs) override;
    void Purge(int nFlags) override;
    Wait WaitForData(int nMs) override;
    void Pause(int nMs) override;
    int ReadTimeoutConstant() const override;
    void SetReadTimeoutConstant(int nMs);
    void SetLastError(int nError) override;
    int LastError() const;
    int Close() override;

    // True once the relay cut the line; it stays cut.
    bool IsCut() const;

private:
    struct Piece {
        int64_t tDue;
        std::string strBytes;
    };
    // Moves the pieces that are due by now into the receive queue. Under m_mutex.
    void Arrive() const;

    CRelayEmulator& m_relay;
    CManualClock& m_clock;
    mutable std::mutex m_mutex;
    bool m_bOpen = true;
    bool m_bCut = false;
    int m_nReadTimeoutMs = 1000;
    int m_nLastError = 0;
    std::vector<uint8_t> m_request;  // the frame being written, from its STX
    mutable std::deque<Piece> m_pending;
    mutable std::deque<uint8_t> m_received;
};
