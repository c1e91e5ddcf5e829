// Device link: the serial port. CSerial is the system's own small serial library over POSIX termios,
// the real line behind ISerialLine; CSerialPort adds the port lock that serialises every exchange
// and the guarded receive. Window-free.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "link/serial_line.h"

// Results of CSerial::Open.
constexpr int SERIAL_OPEN_OK = 0;
constexpr int SERIAL_OPEN_FAILED = 1;  // missing device, no permission, not a terminal
constexpr int SERIAL_OPEN_IN_USE = 5;  // another program holds the device

// The serial devices present, in a stable order: /dev/ttyS* (only those with a UART behind them),
// then /dev/ttyUSB*, then /dev/ttyACM*, each family by its number. devDir and sysDir stand for /dev
// and /sys/class/tty (tests point them at a scratch folder).
std::vector<std::string> ListSerialDevices(const std::filesystem::path& devDir = "/dev",
                                           const std::filesystem::path& sysDir = "/sys/class/tty");

// The device that port index n names: the n-th of ListSerialDevices; empty when there is none.
std::string SerialDeviceForIndex(int nIndex);

class CSerial : public ISerialLine {
public:
    CSerial() = default;
    ~CSerial() override;
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;

    // Opens a device by path ("/dev/ttyUSB0", a pseudo-terminal's slave) without waiting for a
    // carrier, takes it for this program alone, and sets it raw at nBaud, 8N1. The queue sizes are
    // accepted for the callers' sake; the kernel sizes its own queues. Returns SERIAL_OPEN_OK, or
    // SERIAL_OPEN_IN_USE / SERIAL_OPEN_FAILED with LastErrorText() saying why. Never blocks.
    int Open(const std::string& strDevice, int nBaud = 19200, int nInQueue = 2048,
             int nOutQueue = 2048) override;
    // Line parameters: parity 0 none, 1 odd, 2 even; stop bits 0 one, 2 two. Returns 0, or -1 when the
    // port is closed or refuses them.
    int Setup(int nBaud, int nDataBits, int nParity, int nStopBits);
    // Mode 1 turns hardware (RTS/CTS) flow control on; the relay's cable carries the data lines
    // alone, so the system asks for mode 2, no flow control at all (nor XON/XOFF, which would eat
    // bytes of a frame). Returns 0, or -1 when the port is closed.
    int SetupHandshaking(int nMode);
    // Writes all n bytes within nTimeoutMs; 0 when they were written, else non-zero.
    int Write(const uint8_t* pData, int n, int nTimeoutMs) override;
    // Reads up to n bytes that are waiting, waiting at most nTimeoutMs for the first (-1: no limit);
    // returns the count read, 0 at the time-out, -1 on a closed or broken port.
    int Read(uint8_t* pData, int n, int nTimeoutMs) override;
    // Discards what waits in the receive (SERIAL_PURGE_RX) and transmit (SERIAL_PURGE_TX) queues.
    void Purge(int nFlags) override;
    // The count of received bytes waiting to be read; -1 when the port is closed or the query fails.
    int WaitingBytes() const override;
    // Waits up to nMs for a received byte: Data as soon as one waits, Closed when the port is closed
    // or the line's other end has gone, else Timeout.
    Wait WaitForData(int nMs) override;
    // Sleeps nMs.
    void Pause(int nMs) override;
    // The longest time one exchange waits for its reply, in milliseconds; -1 while closed. The
    // exchange takes it as its read budget.
    int ReadTimeoutConstant() const override;
    void SetReadTimeoutConstant(int nMs) { m_nReadTimeoutMs = nMs; }
    // 0 when closed (or already closed).
    int Close() override;
    bool IsOpen() const override { return m_fd >= 0; }
    const std::string& LastErrorText() const { return m_strLastError; }
    const std::string& DeviceName() const { return m_strDevice; }
    int LastError() const { return m_nLastError; }
    void SetLastError(int nError) override { m_nLastError = nError; }

    // Bytes that went out and came in since the port was opened (the probe reports them).
    uint64_t BytesSent() const { return m_nBytesSent; }
    uint64_t BytesReceived() const { return m_nBytesReceived; }

private:
    int m_fd = -1;
    int m_nReadTimeoutMs = 1000;
    int m_nLastError = 0;
    std::string m_strLastError;
    std::string m_strDevice;
    uint64_t m_nBytesSent = 0;
    uint64_t m_nBytesReceived = 0;
};

// The largest reply the system ever receives in one exchange.
constexpr int SERIAL_RECEIVE_CAP = 160;

class CSerialPort : public CSerial {
public:
    // A receive of more than SERIAL_RECEIVE_CAP bytes is refused: the receive queue is purged and
    // nothing is read (0).
    int Read(uint8_t* pData, int n, int nTimeoutMs) override;

    // The port lock: held once per exchange, from before its first attempt until it returns. It is
    // recursive, so a nested exchange on the same thread takes and releases its own hold.
    std::recursive_mutex& PortLock() { return m_portLock; }

    // Opening and closing take the port lock, so the port never changes under an exchange.
    int OpenLocked(const std::string& strDevice);
    int CloseLocked();

private:
    std::recursive_mutex m_portLock;
};

// The one serial port of the system, for the whole run.
extern CSerialPort g_serialPort;
