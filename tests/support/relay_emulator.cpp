// Test support: the relay emulator on a pseudo-terminal.
#include "support/relay_emulator.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include "link/command_table.h"
#include "link/firmware_version.h"
#include "support/relay_upload_answers.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame is STX, a mark, two station digits, a device character, two command letters, the
// parameters, two checksum digits and ETX. Whatever the parameters, that is ten bytes besides
// them, the 10 that the length arithmetic below takes off.
constexpr uint8_t STX = 0x02;
constexpr uint8_t ETX = 0x03;

// Two decimal digits, wrapping at 100 so that the field keeps its width: 7 gives "07" and 123
// gives "23".
std::string Pair(int nValue) {
    char sz[8];
    std::snprintf(sz, sizeof sz, "%02d", nValue % 100);
    return sz;
}

std::string HexPair(int nValue) {
    char sz[8];
    std::snprintf(sz, sizeof sz, "%02X", nValue & 0xFF);
    return sz;
}

// Reads nCount decimal digits from nAt. A string that ends too early and a character that is no
// digit both give -1, which callers use to refuse the field.
int DigitsValue(const std::string& str, size_t nAt, size_t nCount) {
    int nValue = 0;
    for (size_t i = nAt; i < nAt + nCount; ++i) {
        if (i >= str.size() || str[i] < '0' || str[i] > '9')
            return -1;
        nValue = nValue * 10 + (str[i] - '0');
    }
    return nValue;
}

// A str shorter than the prefix does not match, and an empty prefix matches any str.
bool StartsWith(const std::string& str, const std::string& strPrefix) {
    return str.compare(0, strPrefix.size(), strPrefix) == 0;
}

// Upper-case hex digits, as the system sends them; -1 for anything else.
int HexValue(const std::string& str, size_t nAt, size_t nCount) {
    // A string that ends before nCount digits also gives -1, and lower-case letters are refused:
    // "00FF" gives 255, "00ff" gives -1.
    int nValue = 0;
    for (size_t i = nAt; i < nAt + nCount; ++i) {
        if (i >= str.size())
            return -1;
        const char c = str[i];
        const int nDigit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (nDigit < 0)
            return -1;
        nValue = nValue * 16 + nDigit;
    }
    return nValue;
}

// What a presented password does to the relay (its reply was made from the state before).
void PresentPassword(RelayState& s, int nValue) {
    // With no password set, or with the set one already accepted, the value becomes the new
    // password, and 0 removes it. The new password has to be presented again before it counts as
    // accepted. A wrong value against a set password falls through both branches and changes
    // nothing.
    if (!s.bPasswordSet || s.bPasswordAccepted) {
        s.nPassword = nValue;
        s.bPasswordSet = nValue != 0;
        s.bPasswordAccepted = false;
    } else if (nValue == s.nPassword) {
        s.bPasswordAccepted = true;
    }
}

// Both markers are negative, so they cannot be mistaken for a command index or a length.
// RequestShapeLength keeps them apart: "none" lets an ETX end the frame, "more" means wait for
// further bytes.
constexpr int SHAPE_NONE = -1;  // no program frame of the new set
constexpr int SHAPE_MORE = -2;  // the parameters so far do not tell

// A block's set value written from a text screen: a T or G block has one shape; a C or R block a short
// and a long one, told apart by where the ETX comes while the request arrives, or by the parameters'
// count once it is whole (without its checksum and ETX).
int BlockPwShape(std::string_view strParams) {
    struct TwoShapes {
        char cKind;
        int nShort;
        int nLong;
    };
    constexpr TwoShapes SHAPES[] = {{'T', CMD_SPARE_51, CMD_SPARE_51},
                                    {'G', CMD_SPARE_58, CMD_SPARE_58},
                                    {'C', CMD_SPARE_53, CMD_SPARE_55},
                                    {'R', CMD_PW_PARAM, CMD_SPARE_57}};
    constexpr char ETX_CHAR = 0x03;
    for (const TwoShapes& t : SHAPES) {
        if (strParams.empty() || strParams[0] != t.cKind)
            continue;
        if (t.nShort == t.nLong)
            return t.nShort;
        // Of a short frame's length, ten bytes are not parameters. While the frame arrives,
        // strParams also holds the two checksum digits and then the ETX, so the ETX of a short
        // frame stands two places after its parameters.
        const size_t nShortParams = size_t(RequestLength(t.nShort) - 10);
        const size_t nEtxAt = nShortParams + 2;
        // The first test serves a whole request, passed without checksum and ETX. In a long frame
        // still arriving it can match for one byte, which does no harm: the frame is then shorter
        // than the short shape's length, so it is not taken as complete, and the next byte leads
        // to SHAPE_MORE.
        if (strParams.size() == nShortParams || (strParams.size() > nEtxAt && strParams[nEtxAt] == ETX_CHAR))
            return t.nShort;
        return strParams.size() > nEtxAt ? t.nLong : SHAPE_MORE;
    }
    return SHAPE_NONE;
}

// The shape of a program or settings frame of the new frame set, from its letters and the parameter
// characters received so far.
int DownloadShape(std::string_view strLetters, std::string_view strParams) {
    // Widening to int after the cast to uint8_t keeps a byte above 0x7F positive, so -1 can stand
    // for a character that has not arrived.
    auto at = [&](size_t i) { return i < strParams.size() ? int(uint8_t(strParams[i])) : -1; };
    auto two = [&](const char* sz) { return strParams.compare(0, 2, sz) == 0; };
    if (strLetters == "LW")
        return CMD_LW;
    if (strLetters == "UW")
        return CMD_UW;
    if (strLetters == "AW")
        return CMD_AW;
    if (strLetters == "EW")
        return CMD_CL;
    // The case comments count bytes from the start of the frame, while at() counts from the first
    // parameter, which is frame byte 7. Frame byte 11 is therefore at(4) and frame byte 10 is
    // at(3).
    if (strLetters == "FW") {
        switch (at(0)) {
            case -1:
                return SHAPE_MORE;
            case 'T':
                return CMD_FWT;
            case 'C':  // byte 11 holds the mode: 8 takes the long shape
                return at(4) < 0 ? SHAPE_MORE : at(4) == '8' ? CMD_FWC_LONG : CMD_FWC;
            case 'G':
                return CMD_FWG;
            case 'R':
                return CMD_FWR;
            case 'H':
                return CMD_FWH;
            case 'P':  // byte 10 holds the mode: 2 takes the short shape
                return at(3) < 0 ? SHAPE_MORE : at(3) == '2' ? CMD_FWP_SHORT : CMD_FWP;
            case 'L':
                return CMD_FWL;
            case 'S':
                return CMD_FWS;
            default:
                return SHAPE_NONE;
        }
    }
    if (strLetters == "GW" || strLetters == "HW" || strLetters == "PW") {
        // Two letters of the parameters choose the shape here, so a single one cannot yet rule any
        // shape out.
        if (strParams.size() < 2)
            return SHAPE_MORE;
        if (strLetters == "HW")
            return two("DR") ? CMD_HWDR : SHAPE_NONE;
        if (strLetters == "PW")
            return two("AQ") ? CMD_PWAQ : BlockPwShape(strParams);
        if (two("AS") || two("MD"))
            return CMD_GW_ASMD;
        if (two("PI"))
            return CMD_GWPI;
        if (two("MX"))
            return CMD_GWMX;
        if (two("AR"))
            return CMD_GWAR;
        if (two("DR"))
            return CMD_GWDR;
        if (two("MU"))
            return CMD_GWMU;
        return SHAPE_NONE;
    }
    return SHAPE_NONE;
}

// How many bytes a program frame of the old set takes as the system sends it, from its letters and
// the parameter characters received so far. The R frame outside mode 3, the H frame and the P frame
// end with their ETX before their shape's length and are sent only up to it.
int OldDownloadLength(std::string_view strLetters, std::string_view strParams) {
    // Unlike DownloadShape, this function returns a length in bytes, because some old frames end
    // before their shape does. The two negative markers keep their meaning.
    auto at = [&](size_t i) { return i < strParams.size() ? int(uint8_t(strParams[i])) : -1; };
    if (strLetters == "LW")
        return RequestLength(CMD_LW_OLD);
    if (strLetters == "UW")
        return RequestLength(CMD_UW_OLD);
    if (strLetters == "AW")
        return RequestLength(CMD_AW);
    if (strLetters != "FW")
        return SHAPE_NONE;
    switch (at(0)) {
        case -1:
            return SHAPE_MORE;
        case 'T':
            return RequestLength(CMD_FWT_OLD);
        case 'C':  // frame byte 16 holds the mode: 8 takes the long shape
            return at(9) < 0 ? SHAPE_MORE : RequestLength(at(9) == '8' ? CMD_FWC_LONG : CMD_FWC_OLD);
        case 'G':
            return RequestLength(CMD_FWG_OLD);
        case 'R':  // frame byte 10 holds the mode: 3 takes the short shape, the others end at byte 23
            // With the ETX at byte 23, counted from 0, the frame is 24 bytes long.
            return at(3) < 0 ? SHAPE_MORE : at(3) == '3' ? RequestLength(CMD_FWR_SHORT) : 24;
        case 'H':
            return 62;
        case 'P':
            return 103;
        case 'L':
            return RequestLength(CMD_FWL);
        default:
            return SHAPE_NONE;
    }
}

// The reply an old program frame gets: its letters and the parameters that name the record.
size_t OldDownloadEcho(std::string_view strLetters) {
    return strLetters == "FW" ? 3 : strLetters == "LW" ? 2 : 0;
}

// The parameter characters that name a record of the download memory, by the request's letters.
size_t MemoryKeyChars(std::string_view strLetters, std::string_view strParams) {
    // A PW frame for AQ is left to the table, which gives it four characters.
    if (strLetters == "PW" && strParams.compare(0, 2, "AQ") != 0)
        return 3;  // a block's kind and number pair
    // The key is the command letters and this many parameter characters, so a later frame for the
    // same record replaces the earlier one. EW takes none, which leaves it a single record.
    constexpr std::pair<std::string_view, size_t> KEYS[] = {{"LW", 2}, {"FW", 3}, {"GW", 4}, {"HW", 4},
                                                            {"PW", 4}, {"AW", 1}, {"UW", 2}, {"EW", 0}};
    for (const auto& [strFamily, nChars] : KEYS)
        if (strLetters == strFamily)
            return nChars;
    return 0;
}

}  // namespace

CRelayEmulator::CRelayEmulator(RelayWire wire) {
    // In process there is no descriptor and no thread; the requests are handed to Answer directly.
    if (wire == RelayWire::InProcess)
        return;
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    m_fdMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_fdMaster < 0)
        return;
    // The slave end cannot be opened before both calls have succeeded. On failure the descriptor
    // goes back to -1 and no thread starts.
    if (::grantpt(m_fdMaster) != 0 || ::unlockpt(m_fdMaster) != 0) {
        ::close(m_fdMaster);
        m_fdMaster = -1;
        return;
    }
    // The non-blocking mode set next makes a write to a full terminal fail with EAGAIN, which
    // WritePaced waits out and retries.
    m_strSlave = ::ptsname(m_fdMaster);
    ::fcntl(m_fdMaster, F_SETFL, ::fcntl(m_fdMaster, F_GETFL) | O_NONBLOCK);
    // The thread starts last because Run reads the descriptor at once and ends if it is negative.
    m_thread = std::thread([this] { Run(); });
}

// The order matters: the thread has to end before the descriptor is closed, or Run could poll or
// write to a closed one. Run looks at the flag between polls of 20 ms. After a cut the descriptor
// is already -1 and is not closed again.
CRelayEmulator::~CRelayEmulator() {
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fdMaster >= 0)
        ::close(m_fdMaster);
}

RelayState CRelayEmulator::State() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

void CRelayEmulator::SetState(const RelayState& state) {
    std::lock_guard lock(m_mutex);
    m_state = state;
}

// The change runs under the lock, so reading and writing several fields is one step as seen by the
// emulator's thread. It should work on the state it is given and not call the emulator's locking
// methods.
void CRelayEmulator::Update(const std::function<void(RelayState&)>& change) {
    std::lock_guard lock(m_mutex);
    change(m_state);
}

// The first call creates the live values. From then on ReplyFor asks them before the upload
// answers and the built-in ones.
void CRelayEmulator::UpdateLiveValues(const std::function<void(RelayLiveValues&)>& change) {
    std::lock_guard lock(m_mutex);
    if (!m_live)
        m_live.emplace();
    change(*m_live);
}

// A queued fault is used up by one request to this relay's station. Requests to other stations,
// and those whose command has a fault of its own, leave the queue as it is.
void CRelayEmulator::QueueFault(const RelayFaultPlan& plan) {
    std::lock_guard lock(m_mutex);
    m_faults.push_back(plan);
}

void CRelayEmulator::QueueFaults(RelayFault fault, int nCount) {
    for (int i = 0; i < nCount; ++i)
        QueueFault({fault});
}

// The key is the letters and the parameters together, matched exactly, and the fault stays until
// None removes it. It goes before the queued faults.
void CRelayEmulator::SetCommandFault(const std::string& strCommand, RelayFault fault) {
    std::lock_guard lock(m_mutex);
    if (fault == RelayFault::None)
        m_commandFaults.erase(strCommand);
    else
        m_commandFaults[strCommand] = fault;
}

// strMatch is a prefix of letters and parameters, and strData follows the letters in the reply.
// Empty data removes the entry, so a reply of bare letters cannot be set this way.
void CRelayEmulator::SetReply(const std::string& strMatch, const std::string& strData) {
    std::lock_guard lock(m_mutex);
    if (strData.empty())
        m_replies.erase(strMatch);
    else
        m_replies[strMatch] = strData;
}

std::vector<RelayRequest> CRelayEmulator::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

size_t CRelayEmulator::RequestCount() const {
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

void CRelayEmulator::ClearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

// Counts the requests since the last ClearRequests, including those that came before the call, so
// a request that was quicker than the test is not missed. Returns false on timeout.
bool CRelayEmulator::WaitForRequests(size_t n, int nTimeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_cvRequest.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                                [&] { return m_requests.size() >= n; });
}

RelayMemory CRelayEmulator::Memory() const {
    std::lock_guard lock(m_mutex);
    return m_memory;
}

// nullopt means that no such record was written; a record written without data comes back as an
// empty string.
std::optional<std::string> CRelayEmulator::Stored(const std::string& strKey) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_memory.find(strKey);
    if (it == m_memory.end())
        return std::nullopt;
    return it->second;
}

// Returns the whole frame's length, 0 when no program frame has this form, or -1 while the bytes
// so far do not tell. The head must start at the STX, since the command letters are taken from
// bytes 5 and 6.
int CRelayEmulator::RequestShapeLength(const std::vector<uint8_t>& head) const {
    if (head.size() < 7)
        return -1;
    const std::string strLetters(head.begin() + 5, head.begin() + 7);
    const std::string strParams(head.begin() + 7, head.end());
    {
        std::lock_guard lock(m_mutex);
        // The version is put together as a decimal number, so major 3 and minor 2 are compared as
        // 3.2. It chooses between the two frame sets, whose frames with the same letters can
        // differ in length.
        if (!HasNewFrameSet(m_state.nFirmwareMajor + m_state.nFirmwareMinor / 10.0)) {
            const int nOld = OldDownloadLength(strLetters, strParams);
            return nOld == SHAPE_MORE ? -1 : std::max(nOld, 0);
        }
    }
    const int nShape = DownloadShape(strLetters, strParams);
    return nShape == SHAPE_MORE ? -1 : nShape == SHAPE_NONE ? 0 : RequestLength(nShape);
}

bool CRelayEmulator::RequestComplete(const std::vector<uint8_t>& head) const {
    if (head.empty())
        return false;
    const int nLen = RequestShapeLength(head);
    // With a known length the bytes are counted, so a byte of value 3 among the parameters does
    // not end the frame early.
    if (nLen > 0)
        return head.size() >= size_t(nLen);
    // Until the shape is known only header bytes have come, which never hold an ETX.
    return head.back() == ETX;
}

// Asks the emulator's thread to close the terminal and waits up to two seconds for it. The thread
// does the closing itself, so the descriptor does not vanish while it polls or writes. If the
// descriptor is already negative, as in process, the call returns at once.
void CRelayEmulator::Cut() {
    std::unique_lock lock(m_mutex);
    m_bCutNow = true;
    m_cvRequest.wait_for(lock, std::chrono::seconds(2), [&] { return m_fdMaster < 0; });
}

std::string CRelayEmulator::Close(std::string strFrame) {
    // The checksum is the sum of the bytes from the STX on, modulo 256: STX and '#' alone, 0x02 +
    // 0x23, would give "25".
    unsigned nSum = 0;
    for (unsigned char c : strFrame)
        nSum += c;
    strFrame += HexPair(int(nSum & 0xFF));
    strFrame += char(ETX);
    return strFrame;
}

// The mark is '#' for a good reply and '%' for an error. The method reads m_state without locking,
// so the caller must hold m_mutex.
std::string CRelayEmulator::Head(char cMark) const {
    std::string str;
    str += char(STX);
    str += cMark;
    str += Pair(m_state.nStation);
    str += m_state.cDevice;
    return str;
}

// How many states a CR read returns for an element letter. It is 0 for an unknown letter and for
// one the old frames lack, and ReplyFor then gives no reply, which becomes the frame error.
int RelayStateCount(char cLetter, bool bNewFrames) {
    struct Count {
        char cLetter;
        int nNew;
        int nOld;
    };
    static constexpr Count COUNTS[] = {
        {'I', 12, 12}, {'X', 12, 12}, {'Y', 12, 12}, {'Q', 8, 8},   {'L', 8, 8},
        {'Z', 4, 4},   {'M', 63, 15}, {'N', 63, 0},  {'H', 31, 15}, {'T', 31, 15},
        {'C', 31, 15}, {'G', 31, 15}, {'R', 31, 15}, {'S', 1, 0},   {'P', 2, 1},
    };
    for (const Count& c : COUNTS)
        if (c.cLetter == cLetter)
            return bNewFrames ? c.nNew : c.nOld;
    return 0;
}

std::optional<std::string> CRelayEmulator::ReplyFor(const std::string& strLetters,
                                                    const std::string& strParams) const {
    // The caller holds m_mutex. The cases run from special to general: the test's own replies, the
    // state, live and upload answers, the fixed commands, the program frames, and last the bare
    // acknowledgements. nullopt lets Answer send the frame error. Nothing is changed here; Answer
    // applies a request's effect afterwards.
    const std::string strCommand = strLetters + strParams;
    // The longest match of the tests' own replies wins.
    const std::string* pOwn = nullptr;
    size_t nBest = 0;
    for (const auto& [strMatch, strData] : m_replies)
        if (StartsWith(strCommand, strMatch) && strMatch.size() >= nBest) {
            // Starting from 0 and comparing with >= lets an entry with an empty match serve as the
            // fallback for commands without a longer one.
            pOwn = &strData;
            nBest = strMatch.size();
        }
    const std::string strGood = Head('#') + strLetters;
    if (pOwn)
        return Close(strGood + *pOwn);
    const RelayState& s = m_state;
    const bool bNewFrames = HasNewFrameSet(s.nFirmwareMajor + s.nFirmwareMinor / 10.0);
    if (strLetters == "CR" && strParams.size() == 3 && strParams.substr(1) == "FF") {
        const int nCount = RelayStateCount(strParams[0], bNewFrames);
        if (nCount == 0)
            return std::nullopt;
        const auto it = s.elements.find(strParams[0]);
        std::string strStates = it == s.elements.end() ? std::string() : it->second;
        strStates.resize(size_t(nCount), '0');
        return Close(strGood + strStates);
    }
    if (!bNewFrames && strCommand == "BRP01")
        return Close(strGood + char('0' + s.nPwmStep % 10) + std::string(13, '0'));
    // The live and upload answers are put straight after the head, so their data has to bring the
    // command letters itself.
    if (m_live)
        if (const auto live = LiveReplyData(
                *m_live, HasNewFrameSet(s.nFirmwareMajor + s.nFirmwareMinor / 10.0), strLetters, strParams))
            return Close(Head('#') + *live);
    if (const auto upload = UploadReplyData(m_memory, s, strLetters, strParams))
        return Close(Head('#') + *upload);
    if (strCommand == "IR")
        return Close(strGood + Pair(s.nStation) + "00");
    if (strCommand == "MR") {
        char sz[16];
        // For example, a running relay of version 3.2 with model code 0x18 and no password answers
        // "132180".
        std::snprintf(sz, sizeof sz, "%c%X%X%s%c", s.bRunning ? '1' : '0', s.nFirmwareMajor & 15,
                      s.nFirmwareMinor & 15, HexPair(s.nModelCode).c_str(), s.bPasswordSet ? '1' : '0');
        return Close(strGood + sz);
    }
    if (strCommand == "SR") {
        char sz[4];
        std::snprintf(sz, sizeof sz, "%X", s.nLanguage & 15);
        return Close(strGood + sz + "00000");
    }
    if (strLetters == "PA") {
        const int nValue = HexValue(strParams, 0, 4);
        // Once the password is accepted, a further value is answered "1", even the right one;
        // PresentPassword takes it as the new password all the same. This test must see the state
        // from before that change.
        const bool bAccepted = !s.bPasswordSet || (!s.bPasswordAccepted && nValue == s.nPassword);
        return Close(strGood + (bAccepted ? "0" : "1"));
    }
    // The program and settings frames of the new set are confirmed with their letters and the first
    // parameters, at the reply length of their shape.
    if (HasNewFrameSet(s.nFirmwareMajor + s.nFirmwareMinor / 10.0)) {
        const int nShape = strLetters == "SW" && (StartsWith(strParams, "M") || StartsWith(strParams, "U"))
                               ? CMD_SWM
                               : DownloadShape(strLetters, strParams);
        if (nShape >= 0) {
            // A reply also has ten bytes besides its parameters, so the rest of its length is the
            // number of characters to echo. The two limits cover a reply without parameters and a
            // request shorter than the echo.
            const size_t nEcho = size_t(std::max(ReplyLength(nShape) - 10, 0));
            return Close(strGood + strParams.substr(0, std::min(nEcho, strParams.size())));
        }
    }
    if (!HasNewFrameSet(s.nFirmwareMajor + s.nFirmwareMinor / 10.0) &&
        OldDownloadLength(strLetters, strParams) > 0)
        return Close(strGood + strParams.substr(0, std::min(OldDownloadEcho(strLetters), strParams.size())));
    if (strCommand == "SRN")
        return Close(strGood + "N" + s.strSummerTime);
    if (StartsWith(strCommand, "SWN"))
        return Close(strGood + "N");
    if (strCommand == "BRR01") {
        // The wire carries fields 3 to 6 of the clock first and then 0 to 2. Answer undoes the
        // same order when the clock is written, so the two have to be changed together.
        const int* c = s.clock;
        std::string str = strGood + (s.bClockPresent ? "1" : "0") + std::to_string(c[3] % 10) + Pair(c[4]) +
                          Pair(c[5]) + Pair(c[6]) + Pair(c[0]) + Pair(c[1]) + Pair(c[2]);
        return Close(str);
    }
    if (StartsWith(strCommand, "BWR010"))
        return Close(strGood + "R01");
    if (strLetters == "BR" && strParams.size() >= 3 && (strParams[0] == 'C' || strParams[0] == 'T'))
        return Close(strGood + strParams.substr(0, 3) + "000000");
    // This comes last because SW, AW and PW also have more specific replies above, which the bare
    // letters would hide.
    for (const char* szAck : {"IW", "CL", "ST", "RU", "SW", "XW", "CW", "AW", "PW"})
        if (strLetters == szAck)
            return Close(strGood);
    return std::nullopt;
}

void CRelayEmulator::Run() {
    // Kept across reads: a frame may arrive in several reads, and one read may hold the end of one
    // frame and the start of the next.
    std::vector<uint8_t> request;
    Clock::time_point tFirst{};
    while (!m_bStop) {
        int fd;
        {
            std::lock_guard lock(m_mutex);
            // A cut asked for by Cut() is carried out here, between polls, and the notification
            // wakes its waiting caller.
            if (m_bCutNow && m_fdMaster >= 0) {
                ::close(m_fdMaster);
                m_fdMaster = -1;
                m_cvRequest.notify_all();
            }
            fd = m_fdMaster;
        }
        if (fd < 0)
            return;
        pollfd pfd{fd, POLLIN, 0};
        // The short timeout bounds how long a stop or a cut goes unnoticed while the line is
        // quiet.
        if (::poll(&pfd, 1, 20) <= 0)
            continue;
        if (!(pfd.revents & POLLIN)) {
            // No one has the slave end open (POLLHUP): wait for the system to open it again.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        uint8_t buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (request.empty() && buf[i] != STX)
                continue;  // line noise before a frame
            // The time of the first byte is what Handle counts the request's time on the line
            // from.
            if (request.empty())
                tFirst = Clock::now();
            request.push_back(buf[i]);
            if (RequestComplete(request)) {
                // The reply is written on this thread, so bytes that come in the meantime stay in
                // the terminal until the next read.
                Handle(request, tFirst);
                request.clear();
            }
        }
    }
}

// Records a request, makes its reply, applies its effect and shapes the reply by the planned
// fault. It writes nothing itself, so it serves the terminal, through Handle, as well as a direct
// caller. An answer without pieces means that the relay stays silent.
RelayAnswer CRelayEmulator::Answer(const std::vector<uint8_t>& bytes) {
    RelayRequest request;
    request.bytes = bytes;
    const std::string strFrame(bytes.begin(), bytes.end());
    if (strFrame.size() >= 10) {
        request.nStation = DigitsValue(strFrame, 2, 2);
        request.strLetters = strFrame.substr(5, 2);
        request.strParams = strFrame.substr(7, strFrame.size() - 10);
        // Closes the frame anew without its last three bytes and compares the whole, so a wrong
        // last byte fails as well as a wrong checksum.
        request.bChecksumOk = Close(strFrame.substr(0, strFrame.size() - 3)) == strFrame;
    }
    std::optional<std::string> reply;
    RelayFaultPlan plan;
    {
        std::lock_guard lock(m_mutex);
        // Recorded before the station is looked at, so requests to other stations show up too. The
        // lock is held until the effects are in place, so a woken waiter finds the changed state,
        // though the reply may not have been written yet.
        m_requests.push_back(request);
        m_cvRequest.notify_all();
        // A relay answers its own station only, except the station read, which finds out what its
        // station is; a broken frame gets the frame error.
        if (request.nStation != m_state.nStation && request.strLetters != "IR")
            return {};
        // Counts down over the requests to this station. With 3, the third request stops the
        // relay, and since this comes before the reply is made, that reply already shows it
        // stopped.
        if (m_state.nStopAfter > 0 && --m_state.nStopAfter == 0) {
            m_state.bRunning = false;
            m_state.nStopAfter = -1;
        }
        if (const auto it = m_commandFaults.find(request.strLetters + request.strParams);
            it != m_commandFaults.end())
            plan.fault = it->second;
        else if (!m_faults.empty()) {
            plan = m_faults.front();
            m_faults.pop_front();
        }
        if (!request.bChecksumOk || strFrame[1] != '?')
            reply = Close(Head('%') + "1");
        else
            reply = ReplyFor(request.strLetters, request.strParams);
        if (!reply)
            reply = Close(Head('%') + "1");
        if (plan.fault == RelayFault::ErrorReply)
            reply = Close(Head('%') + plan.cErrorCode);
        // What a good request changes in the relay, after its reply is made.
        if (request.bChecksumOk && plan.fault == RelayFault::None) {
            // The order shows in the station write: its reply still carries the old station, and
            // the next request needs the new one. A planned fault keeps the state as it was, even
            // Pieces, whose reply arrives whole.
            const std::string& p = request.strParams;
            if (request.strLetters == "CL")
                m_memory.clear();
            else if (request.strLetters == "SW" && (StartsWith(p, "M") || StartsWith(p, "U")))
                m_memory["SW" + p.substr(0, 1)] = p.substr(1);  // read back by "SR" "M" and "SR" "U"
            else if ((request.strLetters == "SW" && !StartsWith(p, "N")) || request.strLetters == "XW")
                m_memory[request.strLetters] = p;  // read back by "SR" and "XR"
            else if (HasNewFrameSet(m_state.nFirmwareMajor + m_state.nFirmwareMinor / 10.0)
                         ? DownloadShape(request.strLetters, p) >= 0
                         : OldDownloadLength(request.strLetters, p) > 0) {
                // The key's characters are cut off the data: an FW frame with "T01" and more is
                // stored under "FWT01", with the rest as its value.
                const size_t nKey = std::min(MemoryKeyChars(request.strLetters, p), p.size());
                m_memory[request.strLetters + p.substr(0, nKey)] = p.substr(nKey);
            }
            if (request.strLetters == "CW" && p.size() >= 4 && HexValue(p, 1, 2) >= 1) {
                // The parameters are the letter, the element's number from 1 in two hex digits,
                // and the state. "M0A1" sets the tenth M, at index 9, and states not yet held
                // before it are filled with '0'.
                std::string& strStates = m_state.elements[p[0]];
                const size_t nAt = size_t(HexValue(p, 1, 2) - 1);
                if (strStates.size() <= nAt)
                    strStates.resize(nAt + 1, '0');
                strStates[nAt] = p[3] == '1' ? '1' : '0';
            }
            if (request.strLetters == "RU")
                m_state.bRunning = true;
            else if (request.strLetters == "ST")
                m_state.bRunning = false;
            else if (request.strLetters == "IW" && DigitsValue(p, 0, 2) >= 0)
                m_state.nStation = DigitsValue(p, 0, 2);
            else if (request.strLetters == "PA" && HexValue(p, 0, 4) >= 0)
                PresentPassword(m_state, HexValue(p, 0, 4));
            else if (request.strLetters == "SW" && StartsWith(p, "N") && p.size() >= 26)
                m_state.strSummerTime = p.substr(1, 25);
            else if (request.strLetters == "BW" && StartsWith(p, "R010") && p.size() >= 17) {
                // Positions count from the 'R' of "R010", and the last pair ends at 16, hence the
                // length test of 17. The first three values stand last on the wire, matching the
                // order in which BRR01 sends them.
                const int values[7] = {DigitsValue(p, 11, 2), DigitsValue(p, 13, 2), DigitsValue(p, 15, 2),
                                       DigitsValue(p, 4, 1),  DigitsValue(p, 5, 2),  DigitsValue(p, 7, 2),
                                       DigitsValue(p, 9, 2)};
                std::copy(values, values + 7, m_state.clock);
            }
        }
    }
    RelayAnswer answer;
    const std::string& strReply = *reply;
    switch (plan.fault) {
        case RelayFault::Silence:
            break;
        case RelayFault::Cut:
            answer.bCut = true;
            break;
        case RelayFault::BadChecksum: {
            // Changes the last checksum digit to one that surely differs: '0' becomes '1' and
            // anything else '0', so "A5" goes out as "A0".
            std::string str = strReply;
            if (str.size() >= 2)
                str[str.size() - 2] = str[str.size() - 2] == '0' ? '1' : '0';
            answer.pieces.push_back(str);
            break;
        }
        case RelayFault::Overflow:
            answer.pieces.push_back(std::string(170, '0'));
            break;
        // Here nPieces is the number of bytes cut from the end: 3 takes away the checksum and the
        // ETX.
        case RelayFault::Truncated:
            answer.pieces.push_back(strReply.substr(
                0, strReply.size() - std::min<size_t>(strReply.size(), size_t(plan.nPieces))));
            break;
        case RelayFault::Pieces: {
            const size_t nPieces = size_t(std::max(plan.nPieces, 1));
            // Rounded up, so the last piece may be shorter: 14 bytes in 4 pieces go out as 4, 4, 4
            // and 2. A short reply can give fewer pieces than asked for: 6 bytes in 4 make three
            // of 2.
            const size_t nStep = (strReply.size() + nPieces - 1) / nPieces;
            for (size_t i = 0; i < strReply.size(); i += nStep)
                answer.pieces.push_back(strReply.substr(i, nStep));
            answer.nGapMs = plan.nPieceGapMs;
            break;
        }
        // An error reply comes here as well, since its frame has already replaced the normal one.
        default:
            answer.pieces.push_back(strReply);
    }
    return answer;
}

void CRelayEmulator::Handle(const std::vector<uint8_t>& bytes, Clock::time_point tFirstByte) {
    const RelayAnswer answer = Answer(bytes);
    if (answer.bCut) {
        // With the descriptor at -1, Run ends on its next pass.
        std::lock_guard lock(m_mutex);
        if (m_fdMaster >= 0)
            ::close(m_fdMaster);
        m_fdMaster = -1;
        return;
    }
    if (answer.pieces.empty())
        return;
    const int nBaud = m_nBaud;
    Clock::time_point tStart = Clock::now();
    // The pseudo-terminal passes bytes on without the delay of a real line, so the request's line
    // time is added here. Ten bits a byte make 17 bytes at 9600 baud take 17708 microseconds. The
    // product is formed in 64 bits because it passes the range of a 32-bit int from 215 bytes on.
    if (nBaud > 0)
        tStart = tFirstByte + std::chrono::microseconds(int64_t(bytes.size()) * 10'000'000 / nBaud);
    tStart += std::chrono::milliseconds(m_nTurnaroundMs.load());
    for (const std::string& strPiece : answer.pieces) {
        WritePaced(strPiece, tStart);
        // WritePaced has moved tStart to the end of the piece. If the writing ran late, the gap
        // counts from now, so the pause on the line is not shortened.
        tStart = std::max(tStart, Clock::now()) + std::chrono::milliseconds(answer.nGapMs);
    }
}

// Writes two bytes at a time, each pair when the line would have carried it (all at once unpaced).
void CRelayEmulator::WritePaced(const std::string& strBytes, Clock::time_point& tNext) {
    const int nBaud = m_nBaud;
    const auto tByte = std::chrono::microseconds(nBaud > 0 ? 10'000'000 / nBaud : 0);
    // Without pacing the whole piece goes out in one write, as one burst on the line.
    const size_t nChunk = nBaud > 0 ? 2 : std::max<size_t>(strBytes.size(), 1);
    for (size_t i = 0; i < strBytes.size(); i += nChunk) {
        const size_t n = std::min<size_t>(nChunk, strBytes.size() - i);
        // tNext is an absolute time that moves on by the line time of the bytes, so oversleeping
        // at one pair does not add up over the reply. A time already past returns at once.
        tNext += tByte * int(n);
        std::this_thread::sleep_until(tNext);
        int fd;
        {
            std::lock_guard lock(m_mutex);
            // Read again for each chunk, so a descriptor already set to -1 ends the writing.
            fd = m_fdMaster;
        }
        if (fd < 0)
            return;
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped. A
        // full terminal is tried again after a short sleep; another error gives up the rest of the
        // piece.
        size_t nDone = 0;
        while (nDone < n) {
            const ssize_t nWritten = ::write(fd, strBytes.data() + i + nDone, n - nDone);
            if (nWritten > 0) {
                nDone += size_t(nWritten);
                m_nBytesWritten += uint64_t(nWritten);
            } else if (errno == EAGAIN) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            } else {
                return;
            }
        }
    }
}
