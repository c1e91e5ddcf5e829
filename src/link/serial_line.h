// Device link: the serial line as the exchange sees it. The system's serial port implements it over
// a real device; tests and fuzz targets bring a line of their own that answers at once or never, so
// an exchange runs without a device and its time-outs pass on the clock that they drive.
// Window-free.
#pragma once

#include <cstdint>
#include <string>

// Purge flags, as the exchange names them.
constexpr int SERIAL_PURGE_TX = 4;
constexpr int SERIAL_PURGE_RX = 8;

class ISerialLine {
public:
    virtual ~ISerialLine() = default;

    // Opens the line at nBaud, 8N1; 0 when it is open (the results of CSerial::Open).
    virtual int Open(const std::string& strDevice, int nBaud = 19200, int nInQueue = 2048,
                     int nOutQueue = 2048) = 0;
    virtual bool IsOpen() const = 0;
    // Writes all n bytes within nTimeoutMs; 0 when they were written, else non-zero.
    virtual int Write(const uint8_t* pData, int n, int nTimeoutMs) = 0;
    // The count of received bytes waiting to be read; -1 when the line is closed or the query fails.
    virtual int WaitingBytes() const = 0;
    // Reads up to n bytes that are waiting, waiting at most nTimeoutMs for the first (-1: no limit);
    // returns the count read, 0 at the time-out, -1 on a closed or broken line.
    virtual int Read(uint8_t* pData, int n, int nTimeoutMs) = 0;
    // Discards what waits in the receive (SERIAL_PURGE_RX) and transmit (SERIAL_PURGE_TX) queues.
    virtual void Purge(int nFlags) = 0;
    // Waits up to nMs for a received byte: Data as soon as one waits, Closed when the line is closed
    // or its other end has gone, else Timeout.
    enum class Wait { Data, Timeout, Closed };
    virtual Wait WaitForData(int nMs) = 0;
    // Lets nMs pass on the line, for a reply that is still coming in after its first bytes.
    virtual void Pause(int nMs) = 0;
    // The longest time one exchange waits for its reply, in milliseconds; -1 while closed.
    virtual int ReadTimeoutConstant() const = 0;
    // The last error's code; the exchange stores -1 when the read budget cannot be had.
    virtual void SetLastError(int nError) = 0;
    // 0 when closed (or already closed).
    virtual int Close() = 0;
};
