// Test support: a relay of our own on the master end of a pseudo-terminal. It speaks the relay's side
// of the protocol (frames, checksum, the replies of the commands the tests use) and, on request,
// fails the way a real line does: silence, a wrong checksum, an error reply, a reply in pieces, a
// reply cut short, an overflowing burst, a cut line. The system's own serial port opens SlavePath().
// Window-free.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/relay_live_values.h"

enum class RelayFault {
    None,
    Silence,      // no reply at all
    BadChecksum,  // the reply with its last checksum digit changed
    ErrorReply,   // '%' with the code of the fault
    Pieces,       // the reply in a few pieces with gaps between them
    Overflow,     // 170 bytes without ETX
    Truncated,    // the reply without its last nPieces bytes
    Cut,          // the line is cut: the master end closes
};

struct RelayFaultPlan {
    RelayFault fault = RelayFault::None;
    char cErrorCode = '1';
    int nPieces = 3;
    int nPieceGapMs = 40;
};

// One request as the relay received it.
struct RelayRequest {
    std::vector<uint8_t> bytes;
    int nStation = -1;       // the station digits, -1 when they are no digits
    std::string strLetters;  // the two command letters
    std::string strParams;   // bytes 7 .. n-4
    bool bChecksumOk = false;
};

// What the relay puts on the line for one request: its pieces one after the other, nGapMs apart
// (none: silence), or a cut line.
struct RelayAnswer {
    std::vector<std::string> pieces;
    int nGapMs = 0;
    bool bCut = false;
};

// Where the relay sits: on the master end of a pseudo-terminal that the system's serial port opens,
// or in the test's own process, behind a line of the test's own (CRelayLine) that hands it each
// request and takes its answer.
enum class RelayWire { PseudoTerminal, InProcess };

// The relay's own state, which its replies report.
struct RelayState {
    int nStation = 1;
    char cDevice = '1';  // byte 4 of every reply; '2' marks the YOR brand in the mode reply
    int nFirmwareMajor = 3;
    int nFirmwareMinor = 0;
    int nModelCode = 0x08;
    bool bRunning = false;
    bool bPasswordSet = false;
    // The program password ("PA"): while none is set a presented one becomes it (0: none); while one
    // is set, the right one is accepted ('0', else '1') and the next "PA" replaces it, confirmed
    // with '1'.
    int nPassword = 0;
    bool bPasswordAccepted = false;
    bool bClockPresent = true;
    // The clock as the relay keeps it: year (two digits), month, day, weekday, hour, minute, second.
    int clock[7] = {10, 5, 19, 3, 8, 30, 15};
    // The summer-time frame's data (bytes 8..32 of "SWN"), as last written; read back by "SRN".
    std::string strSummerTime = std::string(25, '0');
    int nLanguage = 1;
    int nExpansions = 0;  // the expansion modules the "ER" reply reports
    // The element states the "CR" reads report, by family letter, one '0' or '1' per element from
    // number 1 ({'X', "001"}: X03 on); a family not set reads as all off. "CW" writes into them.
    std::map<char, std::string> elements;
    int nPwmStep = 0;  // P01's selected step, which the old firmware's "BRP" "P01" read reports
    // A scripted stop: the relay's program stops by itself once this many more requests came; -1 never.
    int nStopAfter = -1;
};

// How many elements a "CR" reply of family cLetter reports, in the new (bNewFrames) or the old
// frame set; 0 for a family the relay does not read.
int RelayStateCount(char cLetter, bool bNewFrames);

// The relay's download memory: what the program frames of a new-firmware download put into the relay,
// so the tests compare it with the records and the upload's replies are made from it.
//
// Key: the request's two letters and the first parameter characters that name the record, as sent:
//   "LW" + group "%02d"             "LW07"      payload: frame bytes 9..63, the line group data
//   "FW" + kind + number pair       "FWC1F"     payload: frame bytes 10 .. n-4 (C and P in either shape)
//   "GW" + two letters + number     "GWASOA"    payload: frame bytes 11 .. n-4 ("GWDRF0" a data register)
//   "HW" "DR" + first register      "HWDRD4"    payload: frame bytes 11 .. n-4: "04" and the four values
//   "PW" "AQ" + "01"                "PWAQ01"    payload: frame bytes 11 .. n-4: "04" and the four operands
//   "PW" + kind + number pair       "PWT01"     payload: frame bytes 10 .. n-4, the block's set values
//   "AW" + channel digit            "AW3"       payload: frame bytes 8 .. n-4
//   "UW" + hex pair of glyph + 5    "UW05"      payload: the 64 glyph hex characters
//   "EW"                            "EW"        payload: empty
//   "SW", "SWM", "SWU", "XW"        "SWM"       payload: the settings frame's parameters after the key
// Payloads are the raw bytes between the key and the checksum (a text screen's bytes as they came, 0x03
// among them). A record written again replaces its payload; "CL" clears the whole memory.
using RelayMemory = std::map<std::string, std::string>;

class CRelayEmulator {
public:
    explicit CRelayEmulator(RelayWire wire = RelayWire::PseudoTerminal);
    ~CRelayEmulator();
    CRelayEmulator(const CRelayEmulator&) = delete;
    CRelayEmulator& operator=(const CRelayEmulator&) = delete;

    bool IsOpen() const {
        std::lock_guard lock(m_mutex);
        return m_fdMaster >= 0;
    }
    const std::string& SlavePath() const { return m_strSlave; }

    // The relay's state; change it between exchanges.
    RelayState State() const;
    void SetState(const RelayState& state);
    void Update(const std::function<void(RelayState&)>& change);
    // The live values the monitor reads; once set, the relay answers the value reads from them.
    void UpdateLiveValues(const std::function<void(RelayLiveValues&)>& change);

    // Faults for the next requests that reach this relay's station, one each, in order.
    void QueueFault(const RelayFaultPlan& plan);
    void QueueFaults(RelayFault fault, int nCount);
    // A fault for every request whose letters and parameters are exactly strCommand ("SR" and not
    // "SRM"), taken instead of the queued faults, which then wait for the next other request;
    // RelayFault::None removes it.
    void SetCommandFault(const std::string& strCommand, RelayFault fault);
    // A whole reply of our own (without checksum and ETX, which are added) for every request whose
    // letters and parameters start with strMatch ("FRP", "BRC01"); empty data removes it.
    void SetReply(const std::string& strMatch, const std::string& strData);
    // Paces the line: each byte of a request and a reply takes 10 bits at nBaud (0: no pacing), and
    // the relay waits nTurnaroundMs before it answers.
    void SetBaud(int nBaud) { m_nBaud = nBaud; }
    void SetTurnaroundMs(int nMs) { m_nTurnaroundMs = nMs; }

    // What the relay received, oldest first.
    std::vector<RelayRequest> Requests() const;
    size_t RequestCount() const;
    void ClearRequests();
    // Waits until at least n requests arrived; false after nTimeoutMs.
    bool WaitForRequests(size_t n, int nTimeoutMs) const;
    // Bytes the relay wrote and read on its end.
    uint64_t BytesWritten() const { return m_nBytesWritten; }

    // The download memory (see RelayMemory), and one record of it; nothing when it was not written.
    RelayMemory Memory() const;
    std::optional<std::string> Stored(const std::string& strKey) const;

    // How long a request is: the length of its shape for the program frames of the relay's frame set
    // (their payload may hold ETX bytes), 0 for a frame that ends at its first ETX, -1 while the bytes
    // so far do not tell yet. head is the frame from its STX.
    int RequestShapeLength(const std::vector<uint8_t>& head) const;
    // True when head is a whole request: its shape's length, or its ETX for the frames of no fixed
    // length.
    bool RequestComplete(const std::vector<uint8_t>& head) const;

    // Cuts the line now (the master end closes).
    void Cut();

    // The relay's side of one whole request frame: records the request, takes the next fault, makes
    // the reply and what the request changes in the relay, and says what goes back on the line.
    RelayAnswer Answer(const std::vector<uint8_t>& request);

    // The reply frame (with checksum and ETX) the relay gives to a request with these letters and
    // parameters, or nothing for a command it does not know.
    std::optional<std::string> ReplyFor(const std::string& strLetters, const std::string& strParams) const;
    // Closes a frame: the two hex digits of the byte sum modulo 256, then ETX.
    static std::string Close(std::string strFrame);

private:
    void Run();
    void Handle(const std::vector<uint8_t>& request, std::chrono::steady_clock::time_point tFirstByte);
    void WritePaced(const std::string& strBytes, std::chrono::steady_clock::time_point& tNext);
    std::string Head(char cMark) const;

    int m_fdMaster = -1;
    std::string m_strSlave;
    std::atomic<bool> m_bStop{false};
    bool m_bCutNow = false;  // under m_mutex
    std::atomic<int> m_nBaud{0};
    std::atomic<int> m_nTurnaroundMs{0};
    std::atomic<uint64_t> m_nBytesWritten{0};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cvRequest;
    RelayState m_state;
    std::optional<RelayLiveValues> m_live;
    std::deque<RelayFaultPlan> m_faults;
    std::map<std::string, std::string> m_replies;
    std::map<std::string, RelayFault> m_commandFaults;
    RelayMemory m_memory;
    std::vector<RelayRequest> m_requests;
    std::thread m_thread;
};
