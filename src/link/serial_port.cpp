// Device link: the serial port over POSIX termios, and the port lock around it.
#include "link/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <thread>

// Finds the serial devices present and drives one of them through a non-blocking descriptor, with
// poll supplying the waiting that read and write do not do. A port index becomes a path through
// the device listing, the path becomes a locked, raw descriptor in Open, and the calls that move
// bytes work on that descriptor until Close. A negative m_fd means closed, and the calls on the
// line test it first. The derived port adds a recursive mutex around opening and closing and a
// size limit on reads.
CSerialPort g_serialPort;

namespace {

struct DeviceFamily {
    const char* szPrefix;
    bool bNeedsUart;  // the kernel lists every possible on-board port; only those with a UART count
};
// The order here is the order of port indexes: a device of an earlier family precedes those of
// later ones, whatever their numbers.
constexpr DeviceFamily DEVICE_FAMILIES[] = {{"ttyS", true}, {"ttyUSB", false}, {"ttyACM", false}};

// An on-board port without a UART reports type 0 (unknown); a missing type file says nothing
// against the port.
bool HasUart(const std::filesystem::path& sysDir, const std::string& strName) {
    std::ifstream file(sysDir / strName / "type");
    int nType = 0;
    // A file that opens but holds no readable number counts as no UART; only one that cannot be
    // opened lets the port through.
    if (!(file >> nType))
        return !file.is_open();
    return nType != 0;
}

speed_t BaudConstant(int nBaud) {
    switch (nBaud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        // An unlisted rate is not refused: 14400, for example, sets the line to 19200.
        default:
            return B19200;
    }
}

std::string ErrnoText(const std::string& strWhat, const std::string& strDevice, int nErrno) {
    return strWhat + " " + strDevice + ": " + std::strerror(nErrno);
}

}  // namespace

std::vector<std::string> ListSerialDevices(const std::filesystem::path& devDir,
                                           const std::filesystem::path& sysDir) {
    std::vector<std::string> devices;
    std::error_code ec;
    for (const DeviceFamily& family : DEVICE_FAMILIES) {
        // The whole name must match, so "ttyUSB0" is taken and "ttyUSB" or "ttyUSB0x" is not.
        const std::regex pattern(std::string(family.szPrefix) + "([0-9]+)");
        std::vector<std::pair<long, std::string>> found;
        // With the error code passed, a folder that cannot be opened gives an empty loop instead
        // of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(devDir, ec)) {
            const std::string strName = entry.path().filename().string();
            std::smatch match;
            if (!std::regex_match(strName, match, pattern))
                continue;
            if (family.bNeedsUart && !HasUart(sysDir, strName))
                continue;
            found.emplace_back(std::stol(match[1].str()), entry.path().string());
        }
        // Sorting by the number, not the text, puts ttyUSB2 before ttyUSB10. With a usable ttyS0
        // as well, the indexes are 0 for ttyS0, 1 for ttyUSB2 and 2 for ttyUSB10.
        std::sort(found.begin(), found.end());
        for (auto& item : found)
            devices.push_back(std::move(item.second));
    }
    return devices;
}

std::string SerialDeviceForIndex(int nIndex) {
    // The devices are listed afresh on each call, so an index can name another device after one is
    // plugged in or removed.
    const std::vector<std::string> devices = ListSerialDevices();
    return nIndex >= 0 && nIndex < int(devices.size()) ? devices[nIndex] : std::string();
}

CSerial::~CSerial() {
    Close();
}

int CSerial::Open(const std::string& strDevice, int nBaud, int, int) {
    // An object holds one descriptor at a time; the old one is released even if the new open then
    // fails.
    Close();
    m_strDevice = strDevice;
    m_strLastError.clear();
    if (strDevice.empty()) {
        m_strLastError = "no serial device at this port";
        return SERIAL_OPEN_FAILED;
    }
    // Non-blocking, so a line without carrier never holds the open (or any later read) up.
    const int fd = ::open(strDevice.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is copied at once, because building the text or closing the descriptor may change
        // it.
        const int nErrno = errno;
        m_nLastError = nErrno;
        m_strLastError =
            ErrnoText(nErrno == EBUSY ? "the serial port is in use:" : "cannot open", strDevice, nErrno);
        return nErrno == EBUSY ? SERIAL_OPEN_IN_USE : SERIAL_OPEN_FAILED;
    }
    // Another program that holds the device holds its lock (or its exclusive mode) too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int nErrno = errno;
        ::close(fd);
        m_nLastError = nErrno;
        m_strLastError = "the serial port " + strDevice + " is in use by another program";
        return SERIAL_OPEN_IN_USE;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        const int nErrno = errno;
        ::close(fd);
        m_nLastError = nErrno;
        m_strLastError = ErrnoText("not a serial port:", strDevice, nErrno);
        return SERIAL_OPEN_FAILED;
    }
    ::ioctl(fd, TIOCEXCL);
    ::cfmakeraw(&tio);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver.
    tio.c_cflag |= CLOCAL | CREAD;
    // With both values zero a read returns at once with whatever is there, even nothing; Read
    // therefore treats a count of 0 as "wait", not as end of file.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, BaudConstant(nBaud));
    ::cfsetospeed(&tio, BaudConstant(nBaud));
    ::tcsetattr(fd, TCSANOW, &tio);
    // The descriptor is stored only after the steps that can refuse, so a failed open leaves the
    // object closed.
    m_fd = fd;
    m_nBytesSent = m_nBytesReceived = 0;
    return SERIAL_OPEN_OK;
}

int CSerial::Setup(int nBaud, int nDataBits, int nParity, int nStopBits) {
    termios tio{};
    if (m_fd < 0 || ::tcgetattr(m_fd, &tio) != 0)
        return -1;
    // The old size, parity and stop bits are cleared first, since the values below are only ORed
    // in. Any size other than 7 gives 8 bits, and any stop value other than 2 gives one stop bit.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    tio.c_cflag |= nDataBits == 7 ? CS7 : CS8;
    if (nParity == 1)
        tio.c_cflag |= PARENB | PARODD;
    else if (nParity == 2)
        tio.c_cflag |= PARENB;
    if (nStopBits == 2)
        tio.c_cflag |= CSTOPB;
    ::cfsetispeed(&tio, BaudConstant(nBaud));
    ::cfsetospeed(&tio, BaudConstant(nBaud));
    return ::tcsetattr(m_fd, TCSANOW, &tio) == 0 ? 0 : -1;
}

int CSerial::SetupHandshaking(int nMode) {
    termios tio{};
    if (m_fd < 0 || ::tcgetattr(m_fd, &tio) != 0)
        return -1;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (nMode == 1)
        tio.c_cflag |= CRTSCTS;
    else
        tio.c_cflag &= ~CRTSCTS;
    return ::tcsetattr(m_fd, TCSANOW, &tio) == 0 ? 0 : -1;
}

int CSerial::Write(const uint8_t* pData, int n, int nTimeoutMs) {
    if (m_fd < 0 || n < 0)
        return -1;
    // One deadline covers the whole buffer, however many partial writes it takes.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    int nDone = 0;
    while (nDone < n) {
        const ssize_t nWritten = ::write(m_fd, pData + nDone, size_t(n - nDone));
        if (nWritten > 0) {
            // If the kernel takes 6 of 10 bytes, the next pass offers the remaining 4 from offset
            // 6.
            nDone += int(nWritten);
            m_nBytesSent += uint64_t(nWritten);
            continue;
        }
        if (nWritten < 0 && errno != EAGAIN && errno != EINTR) {
            m_nLastError = errno;
            return -1;
        }
        const auto nLeft =
            std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - std::chrono::steady_clock::now())
                .count();
        // The time is tested only after a write that took nothing, so a zero timeout still makes
        // one attempt. On a time-out, bytes already taken stay queued and counted.
        if (nLeft <= 0)
            return -1;
        pollfd pfd{m_fd, POLLOUT, 0};
        ::poll(&pfd, 1, int(nLeft));
    }
    return 0;
}

int CSerial::Read(uint8_t* pData, int n, int nTimeoutMs) {
    if (m_fd < 0 || n < 0)
        return -1;
    if (n == 0)
        return 0;
    for (;;) {
        const ssize_t nRead = ::read(m_fd, pData, size_t(n));
        if (nRead > 0) {
            m_nBytesReceived += uint64_t(nRead);
            return int(nRead);
        }
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0 && errno != EAGAIN) {
            m_nLastError = errno;
            return -1;  // the line broke (a pseudo-terminal whose other end closed gives EIO)
        }
        if (nTimeoutMs == 0)
            return 0;
        pollfd pfd{m_fd, POLLIN, 0};
        if (::poll(&pfd, 1, nTimeoutMs) <= 0)
            return 0;
        // poll woke without data, which means a hang-up or an error on the line.
        if (!(pfd.revents & POLLIN))
            return -1;
    }
}

void CSerial::Purge(int nFlags) {
    if (m_fd < 0)
        return;
    const bool bRx = nFlags & SERIAL_PURGE_RX, bTx = nFlags & SERIAL_PURGE_TX;
    // tcflush takes a single selector, not a mask, so both flags together (4 + 8 = 12) need
    // TCIOFLUSH.
    if (bRx || bTx)
        ::tcflush(m_fd, bRx && bTx ? TCIOFLUSH : bRx ? TCIFLUSH : TCOFLUSH);
}

int CSerial::WaitingBytes() const {
    int nCount = 0;
    if (m_fd < 0 || ::ioctl(m_fd, FIONREAD, &nCount) != 0)
        return -1;
    return nCount;
}

ISerialLine::Wait CSerial::WaitForData(int nMs) {
    if (m_fd < 0)
        return Wait::Closed;
    pollfd pfd{m_fd, POLLIN, 0};
    // A negative time would make poll wait without limit, so it is raised to 0.
    if (::poll(&pfd, 1, std::max(nMs, 0)) <= 0)
        return Wait::Timeout;
    // Data is tested before the hang-up, so bytes that arrived before the other end went are still
    // reported.
    if (pfd.revents & POLLIN)
        return Wait::Data;
    return Wait::Closed;  // POLLHUP or POLLERR without data: a pseudo-terminal's master went away
}

void CSerial::Pause(int nMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(nMs, 0)));
}

int CSerial::ReadTimeoutConstant() const {
    return m_fd < 0 ? -1 : m_nReadTimeoutMs;
}

int CSerial::Close() {
    if (m_fd < 0)
        return 0;
    const int nResult = ::close(m_fd);
    // The descriptor is forgotten even when close reports an error, so a second Close cannot hit a
    // number the system has since reused.
    m_fd = -1;
    return nResult == 0 ? 0 : -1;
}

int CSerialPort::Read(uint8_t* pData, int n, int nTimeoutMs) {
    if (n > SERIAL_RECEIVE_CAP) {
        Purge(SERIAL_PURGE_RX);
        // The caller sees the same 0 as at a time-out.
        return 0;
    }
    return CSerial::Read(pData, n, nTimeoutMs);
}

int CSerialPort::OpenLocked(const std::string& strDevice) {
    std::lock_guard lock(m_portLock);
    const int nResult = Open(strDevice, 19200, 2048, 2048);
    if (nResult == SERIAL_OPEN_OK) {
        // Raw mode leaves the stop-bit and hardware flow-control flags as the device's last user
        // set them; these two calls put them in a known state.
        Setup(19200, 8, 0, 0);
        SetupHandshaking(2);
    }
    return nResult;
}

int CSerialPort::CloseLocked() {
    std::lock_guard lock(m_portLock);
    return Close();
}
