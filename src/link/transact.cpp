// Device link: the request/reply exchange with the relay, the one way the editor talks to it, and
// the station read that recovers a silent link.
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "link/comm_protocol.h"
#include "link/device_errors.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/link_host.h"
#include "link/serial_port.h"
#include "link/transfer_scope.h"
#include "link/view_timer_ids.h"
#include "platform/mono_clock.h"
#include "res/string_ids.h"

std::atomic<int> g_bStationSearch{0};
std::atomic<int> g_bLinkLost{0};
std::atomic<int> g_bLinkLostNotice{0};

// Stands in while no view is there: offline, nothing to tell, no one to ask.
class CCommProtocol::CQuietLink : public ILinkHost, public ILinkUser {
public:
    bool IsMonitoring() const override { return false; }
    bool IsOnline() const override { return false; }
    bool IsUploading() const override { return false; }
    bool IsDownloading() const override { return false; }
    void SetOnline(bool) override {}
    void SetUploading(bool) override {}
    void SetDownloading(bool) override {}
    void SetLinkDown() override {}
    void SetPostUploadFix() override {}
    float FirmwareVersion() const override { return 3.0f; }
    int DocumentStation() const override { return g_nStationNo; }
    void SetDocumentStation(int) override {}
    int SearchFirst() const override { return 0; }
    int SearchLast() const override { return 99; }
    void SetViewTimer(int, int) override {}
    void KillViewTimer(int) override {}
    void HideProgress() override {}
    void PostDeviceStopped() override {}
    void ShowError(const wxString&) override {}
    void ShowMessage(unsigned) override {}
    bool AskAdoptStation(int) override { return false; }
    void SearchStation(int, int, std::function<void(std::optional<int>)> done) override {
        done(std::nullopt);
    }
};

CCommProtocol::CQuietLink CCommProtocol::s_quietLink;
std::atomic<ILinkHost*> CCommProtocol::s_pLinkHost{nullptr};
std::atomic<ILinkUser*> CCommProtocol::s_pLinkUser{nullptr};
std::atomic<ISerialLine*> CCommProtocol::s_pLine{nullptr};

namespace {

thread_local int t_nExchanges = 0;

// Counts the exchange on its thread while it runs, so the view's timers hold their ticks back.
class CExchangeScope {
public:
    CExchangeScope() { ++t_nExchanges; }
    ~CExchangeScope() { --t_nExchanges; }
    CExchangeScope(const CExchangeScope&) = delete;
    CExchangeScope& operator=(const CExchangeScope&) = delete;
};

constexpr int WRITE_TIMEOUT_MS = 800;
constexpr int POLL_STEP_MS = 30;
constexpr int DEFAULT_READ_BUDGET_MS = 1000;
constexpr int ATTEMPTS = 3;
constexpr int RESIZE_ETX_SEARCH = 30;

// Time-outs run on the system's monotonic clock, which tests drive by hand.
long long MsUntil(int64_t tEnd) {
    return tEnd - MonotonicMs();
}

bool Letters(std::span<const uint8_t> frame, const char* szLetters) {
    const size_t n = std::strlen(szLetters);
    return frame.size() >= 5 + n && std::equal(szLetters, szLetters + n, frame.begin() + 5);
}

uint8_t At(std::span<const uint8_t> frame, size_t i) {
    return i < frame.size() ? frame[i] : 0;
}

// The read budget of one attempt, in whole 30 ms looks.
int ReadBudgetMs(ISerialLine& line) {
    int nBudget = line.ReadTimeoutConstant();
    if (nBudget < 0) {
        line.SetLastError(-1);
        nBudget = DEFAULT_READ_BUDGET_MS;
    }
    return nBudget / POLL_STEP_MS * POLL_STEP_MS;
}

// A text screen's reply carries the screen's bytes as they are, and a built-in glyph pair (0xFF, 3)
// holds an ETX: such a reply ends at an ETX only at its own length, or in an error reply, which
// carries no data. Every other reply is printable between its head and its ETX.
bool ReplyEndsAt(std::span<const uint8_t> reply, int nReceived, int nIndex) {
    if (nIndex != CMD_FRH && nIndex != CMD_FRH_OLD)
        return true;
    return nReceived == ReplyLength(nIndex) || (nReceived > 1 && reply[1] == FRAME_ERROR_MARK);
}

// Collects one reply into reply: looks at the port at most every 30 ms within the budget, but wakes
// as soon as bytes arrive, so the exchange ends when the reply's ETX is in. More than the cap (160,
// or less when the buffer is smaller) waiting at once purges the port and ends the attempt.
int ReceiveReply(ISerialLine& line, std::span<uint8_t> reply, int nIndex) {
    const int nCap = std::min<int>(SERIAL_RECEIVE_CAP, int(reply.size()));
    const int nBudget = ReadBudgetMs(line);
    const int64_t tEnd = MonotonicMs() + nBudget;
    int nReceived = 0;
    if (nBudget <= 0)
        return 0;
    for (;;) {
        const int nWaiting = line.WaitingBytes();
        if (nWaiting > 0) {
            if (nWaiting + nReceived > nCap) {
                line.Purge(SERIAL_PURGE_RX);
                return nReceived;
            }
            const int nRead = line.Read(reply.data() + nReceived, nWaiting, 0);
            if (nRead < 0)
                return nReceived;
            nReceived += nRead;
            if (nReceived > 0 && reply[nReceived - 1] == FRAME_ETX && ReplyEndsAt(reply, nReceived, nIndex))
                return nReceived;
        } else if (nWaiting < 0) {
            return nReceived;
        }
        const long long nLeft = MsUntil(tEnd);
        if (nLeft <= 0)
            return nReceived;
        if (line.WaitForData(int(std::min<long long>(nLeft, POLL_STEP_MS))) == ISerialLine::Wait::Closed)
            return nReceived;  // the line is cut
        CTransferScope::WhileWaitingOnThisThread();
    }
}

// The checksum test of a reply at length L: the received bytes must reach L, so a reply cut short is
// never completed by what an earlier reply left in the buffer.
bool ChecksumHolds(std::span<const uint8_t> reply, int nReceived, int nIndex) {
    const int nLen = ReplyLength(nIndex);
    return nLen > 0 && nReceived >= nLen && FrameChecksumMatches(reply, nLen);
}

int FirstEtx(std::span<const uint8_t> reply, int nReceived) {
    const int nEnd = std::min({RESIZE_ETX_SEARCH, nReceived, int(reply.size())});
    for (int i = 0; i < nEnd; ++i)
        if (reply[i] == FRAME_ETX)
            return i;
    return RESIZE_ETX_SEARCH;
}

struct Attempt {
    int nResult;
    int nReceived;
};

Attempt TransactAt(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply, bool bNested);

// A live counter or P value comes in one of two lengths; the ETX tells which. With the new rules a
// reply of the other length is asked for once more at the right shape; it is never asked a third time.
int Resize(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply, Attempt& attempt,
           int nEtxShort, int nShort, int nLong, bool bResend) {
    const int nShape = FirstEtx(reply, attempt.nReceived) == nEtxShort ? nShort : nLong;
    if (bResend && nShape != nIndex)
        attempt.nReceived = TransactAt(request, nShape, reply, true).nReceived;
    return ChecksumHolds(reply, attempt.nReceived, nShape) ? TRANSACT_GOOD : TRANSACT_SKIPPED;
}

void EndTransfers(ILinkHost& host) {
    host.SetUploading(false);
    host.SetDownloading(false);
    host.KillViewTimer(TIMER_UPLOAD);
    host.KillViewTimer(TIMER_DOWNLOAD);
}

// Gives the link up while monitoring, once per monitoring run.
void LoseLinkWhileMonitoring(ILinkHost& host) {
    if (host.IsMonitoring() && !g_bLinkLost) {
        host.SetLinkDown();
        g_bLinkLost = 1;
        host.PostDeviceStopped();
        g_bLinkLostNotice = 1;
    }
}

void GoOffline(ILinkHost& host) {
    host.KillViewTimer(TIMER_DEVICE_POLL);
    CCommProtocol::CloseLine();
    host.SetOnline(false);
    host.SetPostUploadFix();
}

int HandleErrorReply(ILinkHost& host, std::span<const uint8_t> reply) {
    if (host.IsDownloading()) {
        host.KillViewTimer(TIMER_DOWNLOAD);
        host.SetDownloading(false);
    }
    if (host.IsUploading()) {
        host.KillViewTimer(TIMER_UPLOAD);
        host.SetUploading(false);
    }
    host.HideProgress();
    const uint8_t byCode = At(reply, REPLY_ERROR_CODE_AT);
    if (byCode >= '1' && byCode <= '9')
        CCommProtocol::LinkUser().ShowError(g_strDeviceErrors[byCode - '1']);
    return TRANSACT_FAILED;
}

// Silence in search mode: offline while the range is searched; online again at the station found.
int SearchAfterSilence(ILinkHost& host) {
    if (!host.IsOnline())
        return TRANSACT_FAILED;
    host.KillViewTimer(TIMER_DEVICE_POLL);
    host.SetOnline(false);
    host.SetPostUploadFix();
    EndTransfers(host);
    // From the worker the search runs later on the user-interface thread, so what follows it holds
    // the host by pointer, not by this frame's reference.
    auto afterSearch = [pHost = &host](std::optional<int> found) {
        if (found) {
            pHost->SetDocumentStation(*found);
            g_nStationNo = *found;
            pHost->SetOnline(true);
            pHost->SetViewTimer(TIMER_DEVICE_POLL, 400);
            return;
        }
        if (CCommProtocol::Line().IsOpen())
            CCommProtocol::CloseLine();
        LoseLinkWhileMonitoring(*pHost);
        g_bLinkLostNotice = 1;
    };
    CCommProtocol::LinkUser().SearchStation(host.SearchFirst(), host.SearchLast(), afterSearch);
    return TRANSACT_FAILED;
}

// Silence without search mode: does the device answer at all, and as which station?
int RecoverStation(ILinkHost& host) {
    std::array<uint8_t, REPLY_BUFFER_BYTES> idReply{};
    if (!CCommProtocol::ReadStationId(idReply)) {
        if (host.IsOnline())
            GoOffline(host);
        LoseLinkWhileMonitoring(host);
        if (!host.IsMonitoring())
            CCommProtocol::LinkUser().ShowMessage(res::IDS_DEVICE_NO_ANSWER);
        else
            g_bLinkLostNotice = 1;
        return TRANSACT_FAILED;
    }
    const int nStation = ReadIdReply(idReply).value_or(-1);
    if (nStation == host.DocumentStation())
        return TRANSACT_ACCEPTED;
    const bool bOnline = host.IsOnline();
    if (bOnline)
        host.KillViewTimer(TIMER_DEVICE_POLL);
    if (nStation >= 0 && nStation < 100 && !host.IsMonitoring() &&
        CCommProtocol::LinkUser().AskAdoptStation(nStation)) {
        host.SetDocumentStation(nStation);
        g_nStationNo = nStation;
        if (bOnline)
            host.SetViewTimer(TIMER_DEVICE_POLL, 400);
        return TRANSACT_ACCEPTED;
    }
    if (bOnline)
        GoOffline(host);
    LoseLinkWhileMonitoring(host);
    return TRANSACT_FAILED;
}

Attempt TransactAt(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply, bool bNested) {
    CExchangeScope scope;
    ILinkHost& host = CCommProtocol::LinkHost();
    std::unique_lock lock(g_serialPort.PortLock());
    ISerialLine& line = CCommProtocol::Line();
    // The texts are shared by the user interface's exchanges and the worker's: they change only
    // under the port lock.
    ReloadDeviceErrors();

    const int nRequestLen = std::min<int>(RequestLength(nIndex), int(request.size()));
    Attempt attempt{TRANSACT_FAILED, 0};
    if (reply.size() < 2)
        return attempt;
    for (int nTry = 0; nTry < ATTEMPTS; ++nTry) {
        reply[0] = reply[1] = 0;
        line.Purge(SERIAL_PURGE_RX);
        attempt.nReceived = 0;
        if (nRequestLen <= 0 || line.Write(request.data(), nRequestLen, WRITE_TIMEOUT_MS) != 0)
            line.Purge(SERIAL_PURGE_TX);
        else
            attempt.nReceived = ReceiveReply(line, reply, nIndex);

        if (reply[0] != 0 && reply[1] == FRAME_GOOD_MARK) {
            const bool bNew = HasNewFrameSet(host.FirmwareVersion());
            // Some reads answer in one of two shapes; the reply itself says which.
            if (At(reply, 5) == 'F' && At(reply, 6) == 'R') {
                if (At(reply, 7) == 'P' && At(reply, 10) == '2')
                    nIndex = CMD_FRP_SHORT;
                else if (At(reply, 7) == 'C' && At(reply, bNew ? 11 : 16) == '8')
                    nIndex = CMD_FRC_LONG;
            }
            if (host.IsMonitoring() && Letters(request, "BRC")) {
                attempt.nResult =
                    bNew ? Resize(request, nIndex, reply, attempt, 18, CMD_BRC, CMD_BRC_LONG, !bNested)
                         : Resize(request, nIndex, reply, attempt, 15, CMD_BRC_OLD, CMD_BRC_OLD_LONG, false);
                return attempt;
            }
            if (bNew && host.IsMonitoring() && Letters(request, "BRP")) {
                attempt.nResult =
                    Resize(request, nIndex, reply, attempt, 21, CMD_BRP_VALUE, CMD_BRP_LONG, !bNested);
                return attempt;
            }
            if (ChecksumHolds(reply, attempt.nReceived, nIndex)) {
                attempt.nResult = TRANSACT_GOOD;
                return attempt;
            }
        }
        // The monitor reads a live value again on its next round; a password is never sent twice.
        if (host.IsMonitoring() && Letters(request, "BR")) {
            attempt.nResult = TRANSACT_SKIPPED;
            return attempt;
        }
        if (Letters(request, "PW"))
            return attempt;
    }

    if (reply[0] == FRAME_STX && reply[1] == FRAME_ERROR_MARK) {
        attempt.nResult = HandleErrorReply(host, reply);
        return attempt;
    }
    if (g_bStationSearch) {
        attempt.nResult = SearchAfterSilence(host);
        return attempt;
    }
    EndTransfers(host);
    // The station read takes the port lock itself; the rest of the recovery runs without it.
    lock.unlock();
    attempt.nResult = RecoverStation(host);
    return attempt;
}

}  // namespace

ILinkHost& CCommProtocol::LinkHost() {
    ILinkHost* pHost = s_pLinkHost;
    return pHost ? *pHost : s_quietLink;
}

ILinkUser& CCommProtocol::LinkUser() {
    // A transfer running on this thread tells its exchanges' failures itself.
    if (ILinkUser* pHeld = CTransferScope::UserOnThisThread())
        return *pHeld;
    ILinkUser* pUser = s_pLinkUser;
    return pUser ? *pUser : s_quietLink;
}

ISerialLine& CCommProtocol::Line() {
    ISerialLine* pLine = s_pLine;
    return pLine ? *pLine : g_serialPort;
}

void CCommProtocol::SetLinkHost(ILinkHost* pHost) {
    s_pLinkHost = pHost;
}

void CCommProtocol::SetLinkUser(ILinkUser* pUser) {
    s_pLinkUser = pUser;
}

void CCommProtocol::SetLine(ISerialLine* pLine) {
    std::lock_guard lock(g_serialPort.PortLock());
    s_pLine = pLine;
}

int CCommProtocol::CloseLine() {
    std::lock_guard lock(g_serialPort.PortLock());
    return Line().Close();
}

int CCommProtocol::ExchangesOnThisThread() {
    return t_nExchanges;
}

int CCommProtocol::Transact(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply) {
    return TransactAt(request, nIndex, reply, false).nResult;
}

int CCommProtocol::TransactForReply(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply,
                                    bool bTellUser) {
    const int nResult = Transact(request, nIndex, reply);
    if (nResult != TRANSACT_ACCEPTED)
        return nResult;
    switch (Transact(request, nIndex, reply)) {
        case TRANSACT_GOOD:
            return TRANSACT_GOOD;
        case TRANSACT_FAILED:
            return TRANSACT_FAILED;  // told already
        default:
            if (bTellUser)
                LinkUser().ShowMessage(res::IDS_REPLY_UNREADABLE);
            return TRANSACT_FAILED;
    }
}

bool CCommProtocol::ReadStationId(std::span<uint8_t> reply) {
    CExchangeScope scope;
    ILinkHost& host = LinkHost();
    std::fill(reply.begin(), reply.end(), 0);
    if (reply.size() < size_t(ReplyLength(CMD_IR)))
        return false;
    std::array<uint8_t, 20> request{};
    const int nRequestLen = BuildReadId(request);
    const int nReplyLen = ReplyLength(CMD_IR);
    std::lock_guard lock(g_serialPort.PortLock());
    ISerialLine& line = Line();
    ReloadDeviceErrors();
    for (int nTry = 0; nTry < ATTEMPTS; ++nTry) {
        reply[0] = reply[1] = 0;  // an attempt that receives nothing must not see the last one's reply
        line.Purge(SERIAL_PURGE_RX);
        if (line.Write(request.data(), nRequestLen, WRITE_TIMEOUT_MS) == 0) {
            const int64_t tEnd = MonotonicMs() + ReadBudgetMs(line);
            // The reply is read when all of it waits; until the first byte the wait is on the port.
            for (int nWaiting = line.WaitingBytes(); nWaiting != nReplyLen && nWaiting >= 0;
                 nWaiting = line.WaitingBytes()) {
                const long long nLeft = MsUntil(tEnd);
                if (nLeft <= 0)
                    break;
                if (nWaiting == 0) {
                    if (line.WaitForData(int(std::min<long long>(nLeft, POLL_STEP_MS))) ==
                        ISerialLine::Wait::Closed)
                        break;
                    CTransferScope::WhileWaitingOnThisThread();
                } else {
                    line.Pause(int(std::min<long long>(nLeft, 2)));
                }
            }
            line.Pause(2);
            const int nWaiting = std::min<int>(line.WaitingBytes(), int(reply.size()));
            if (nWaiting > 0)
                line.Read(reply.data(), nWaiting, 0);
        }
        if (reply[1] == FRAME_GOOD_MARK && FrameChecksumMatches(reply, nReplyLen))
            return true;
        if (reply[0] == FRAME_STX && reply[1] == FRAME_ERROR_MARK) {
            const uint8_t byCode = reply[REPLY_ERROR_CODE_AT];
            if (byCode == 'A') {
                LinkUser().ShowError(g_strDeviceErrors[9]);
                continue;
            }
            if (host.IsDownloading()) {
                host.KillViewTimer(TIMER_DOWNLOAD);
                host.SetDownloading(false);
            } else if (host.IsUploading()) {
                host.KillViewTimer(TIMER_UPLOAD);
                host.SetUploading(false);
            } else if (host.IsMonitoring()) {
                host.KillViewTimer(TIMER_DEVICE_POLL);
            }
            host.HideProgress();
            // A code without a text of its own gets the relay's general error text, never an empty box.
            const int nEntry = byCode >= '1' && byCode <= '9' ? byCode - '1' : 6;
            LinkUser().ShowError(g_strDeviceErrors[nEntry]);
            return false;
        }
    }
    return false;
}
