// Fuzz target: the request/reply exchange over a line the input plays: good, cut, split, long and
// garbage replies, late pieces and silence, for every shape and link state. Time passes on the
// driven clock only, so a silent relay costs nothing. The exchange must end with one of its four
// results, write nothing past the reply buffer and never wait without end.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <span>

#include "fuzz_env.h"
#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/link_host.h"
#include "link/serial_line.h"
#include "link/serial_port.h"
#include "platform/mono_clock.h"
#include "transact_script.h"

namespace {

// The relay's side as the input tells it: each request written takes the next answer.
class CScriptLine : public ISerialLine {
public:
    // The script is held as a view and the clock by reference, so the input bytes and the clock
    // must outlive the line; queued pieces point into the same bytes without copying.
    CScriptLine(std::span<const uint8_t> script, CManualClock& clock) : m_script(script), m_clock(clock) {}

    // Opening works again after Close but not after a cut, because nothing resets m_bCut.
    int Open(const std::string&, int, int, int) override {
        m_bOpen = !m_bCut;
        return m_bOpen ? SERIAL_OPEN_OK : SERIAL_OPEN_FAILED;
    }
    bool IsOpen() const override { return m_bOpen; }
    // The request's bytes are ignored: answers go out by order of writing alone. The write that
    // meets a cut still returns 0, and the next one fails.
    int Write(const uint8_t*, int n, int) override {
        // Counted before the checks, so failed writes also use up the MAX_WRITES allowance.
        ++m_nWrites;
        if (!m_bOpen || m_bCut || n <= 0)
            return -1;
        NextAnswer();
        return 0;
    }
    int WaitingBytes() const override {
        if (!m_bOpen)
            return -1;
        // Pieces move to the received bytes only when a call asks, so each query first takes in
        // what has come due since the clock last moved.
        Arrive();
        return int(m_received.size());
    }
    int Read(uint8_t* pData, int n, int) override {
        if (!m_bOpen || n < 0)
            return -1;
        Arrive();
        // Never waits: with nothing due the read returns 0, and a short read leaves the rest
        // queued.
        const int nTake = std::min<int>(n, int(m_received.size()));
        std::copy_n(m_received.begin(), nTake, pData);
        m_received.erase(m_received.begin(), m_received.begin() + nTake);
        return nTake;
    }
    void Purge(int nFlags) override {
        if (nFlags & SERIAL_PURGE_RX) {
            // Pieces already due are discarded too, while those due later stay pending and turn up
            // after the purge as late data.
            Arrive();
            m_received.clear();
        }
    }
    // Moves the clock only as far as needed. At 1000 with a piece due at 1024, a wait of 100 ends
    // at 1024 with Data, while a wait of 20 ends at 1020 with Timeout.
    Wait WaitForData(int nMs) override {
        if (!m_bOpen)
            return Wait::Closed;
        Arrive();
        if (!m_received.empty())
            return Wait::Data;
        // Tested after the received bytes and before any advance, so a cut line reports Closed
        // without using up driven time.
        if (m_bCut)
            return Wait::Closed;
        const int64_t tEnd = m_clock.Now() + std::max(nMs, 0);
        if (!m_pending.empty() && m_pending.front().tDue <= tEnd) {
            // The step is above zero here, since Arrive has just removed whatever was due.
            m_clock.Advance(m_pending.front().tDue - m_clock.Now());
            Arrive();
            return Wait::Data;
        }
        m_clock.Advance(tEnd - m_clock.Now());
        return Wait::Timeout;
    }
    void Pause(int nMs) override { m_clock.Advance(std::max(nMs, 0)); }
    int ReadTimeoutConstant() const override { return m_bOpen ? 1000 : -1; }
    void SetLastError(int) override {}
    int Close() override {
        m_bOpen = false;
        m_pending.clear();
        m_received.clear();
        return 0;
    }

    int Writes() const { return m_nWrites; }

private:
    struct Piece {
        int64_t tDue;
        std::span<const uint8_t> bytes;
    };

    // Past the script's end this gives 0.
    uint8_t Take() {
        if (m_nAt >= m_script.size())
            return 0;
        return m_script[m_nAt++];
    }
    void NextAnswer() {
        if (m_nAt >= m_script.size())
            return;  // silence from here on
        const uint8_t nCount = Take();
        // Compared before the modulo, since 0xFF % 8 would otherwise read as seven pieces. m_bOpen
        // stays true, so the break shows through Write and WaitForData, not through IsOpen.
        if (nCount == TRANSACT_CUT) {
            m_bCut = true;
            m_pending.clear();
            m_received.clear();
            return;
        }
        // Delays add up from the moment of the write: with delay bytes 2 and 3 at 1000, the pieces
        // fall due at 1016 and 1040.
        int64_t tDue = m_clock.Now();
        for (int i = 0; i < nCount % 8 && m_nAt < m_script.size(); ++i) {
            tDue += int64_t(Take()) * TRANSACT_DELAY_STEP_MS;
            const size_t nLen = std::min<size_t>(Take(), m_script.size() - m_nAt);
            m_pending.push_back({tDue, m_script.subspan(m_nAt, nLen)});
            m_nAt += nLen;
        }
    }
    // Looks only at the front, so bytes keep the order they were queued in: a piece of a newer
    // answer waits behind an older one even if its own time has passed.
    void Arrive() const {
        while (!m_pending.empty() && m_pending.front().tDue <= m_clock.Now()) {
            m_received.insert(m_received.end(), m_pending.front().bytes.begin(),
                              m_pending.front().bytes.end());
            m_pending.pop_front();
        }
    }

    std::span<const uint8_t> m_script;
    size_t m_nAt = 0;
    CManualClock& m_clock;
    // Open from the start, so an exchange can write without calling Open first.
    bool m_bOpen = true;
    bool m_bCut = false;
    int m_nWrites = 0;
    // Mutable because the const WaitingBytes also moves due pieces across.
    mutable std::deque<Piece> m_pending;
    mutable std::deque<uint8_t> m_received;
};

// The view's side, kept to what the exchange changes.
class CFuzzLink : public ILinkHost, public ILinkUser {
public:
    bool IsMonitoring() const override { return bMonitoring; }
    bool IsOnline() const override { return bOnline; }
    bool IsUploading() const override { return bUploading; }
    bool IsDownloading() const override { return bDownloading; }
    void SetOnline(bool b) override { bOnline = b; }
    void SetUploading(bool b) override { bUploading = b; }
    void SetDownloading(bool b) override { bDownloading = b; }
    void SetLinkDown() override {}
    void SetPostUploadFix() override {}
    float FirmwareVersion() const override { return fFirmware; }
    int DocumentStation() const override { return nStation; }
    void SetDocumentStation(int n) override { nStation = n; }
    int SearchFirst() const override { return 0; }
    int SearchLast() const override { return 99; }
    void SetViewTimer(int, int) override {}
    void KillViewTimer(int) override {}
    void HideProgress() override {}
    void PostDeviceStopped() override {}
    void ShowError(const wxString&) override {}
    void ShowMessage(unsigned) override {}
    bool AskAdoptStation(int) override { return bAdopt; }
    // Calls done before returning and writes nothing to the line, so a search adds neither writes
    // nor driven time.
    void SearchStation(int nFirst, int, std::function<void(std::optional<int>)> done) override {
        done(bAdopt ? std::optional<int>(nFirst) : std::nullopt);
    }

    bool bMonitoring = false, bOnline = true, bUploading = false, bDownloading = false, bAdopt = false;
    float fFirmware = 3.0f;
    int nStation = 1;
};

constexpr size_t BUFFER_BYTES = 200;
constexpr size_t SMALL_BUFFER_BYTES = 40;
constexpr size_t CANARY_BYTES = 64;
constexpr uint8_t CANARY = 0xA5;
// Two exchanges (a reader asks again), each of three attempts, a re-sized resend of three and the
// station read's three, every one waiting its whole budget, with room for the pauses.
constexpr int MAX_WRITES = 2 * (3 + 3 + 3);
// 18 writes at 1100 ms each allow 19800 ms.
constexpr int64_t MAX_DRIVEN_MS = int64_t(MAX_WRITES) * 1100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize < size_t(TRANSACT_HEAD_BYTES))
        return 0;
    const int nIndex = pData[0] % COMMAND_COUNT;
    const uint8_t nFlags = pData[1];
    CManualClock clock(1000);
    CScriptLine line(std::span(pData, nSize).subspan(TRANSACT_HEAD_BYTES), clock);
    CFuzzLink link;
    link.bMonitoring = nFlags & TRANSACT_FLAG_MONITORING;
    link.fFirmware = nFlags & TRANSACT_FLAG_OLD_FIRMWARE ? 2.0f : 3.0f;
    link.bAdopt = nFlags & TRANSACT_FLAG_ADOPT;
    link.bUploading = nFlags & TRANSACT_FLAG_UPLOADING;
    link.bOnline = !(nFlags & TRANSACT_FLAG_OFFLINE);
    link.nStation = pData[7] % 100;
    // These globals outlive a run, so they are set for each input; otherwise a result could depend
    // on the input before it.
    g_nStationNo = link.nStation;
    g_bStationSearch = nFlags & TRANSACT_FLAG_STATION_SEARCH ? 1 : 0;
    g_bLinkLost = 0;
    g_bLinkLostNotice = 0;
    CCommProtocol::SetLine(&line);
    CCommProtocol::SetLinkHost(&link);
    CCommProtocol::SetLinkUser(&link);

    std::array<uint8_t, 40> request{};
    // The letters come from the input independently of nIndex, so they need not match the
    // request's shape. The checksum goes in last, after the letters and parameters.
    CCommProtocol::WriteRequestHead(request, {char(pData[2]), char(pData[3]), 0});
    std::memcpy(request.data() + FRAME_PARAM_START, pData + 4, 3);
    CCommProtocol::AddChecksum(request, RequestLength(nIndex));

    std::array<uint8_t, BUFFER_BYTES + CANARY_BYTES> buffer;
    buffer.fill(CANARY);
    const size_t nBuffer = nFlags & TRANSACT_FLAG_SMALL_BUFFER ? SMALL_BUFFER_BYTES : BUFFER_BYTES;
    // The reply is the front part of the guarded array. With the small buffer, bytes 40 to 263
    // must still hold the canary afterwards.
    const std::span<uint8_t> reply = std::span(buffer).first(nBuffer);
    const int nResult = nFlags & TRANSACT_FLAG_FOR_REPLY
                            ? CCommProtocol::TransactForReply(request, nIndex, reply)
                            : CCommProtocol::Transact(request, nIndex, reply);

    // The line and link live on this stack frame, so the protocol's static pointers to them must
    // be cleared before returning.
    CCommProtocol::SetLine(nullptr);
    CCommProtocol::SetLinkHost(nullptr);
    CCommProtocol::SetLinkUser(nullptr);

    FUZZ_REQUIRE(nResult == TRANSACT_FAILED || nResult == TRANSACT_ACCEPTED || nResult == TRANSACT_GOOD ||
                 nResult == TRANSACT_SKIPPED);
    for (size_t i = nBuffer; i < buffer.size(); ++i)
        FUZZ_REQUIRE(buffer[i] == CANARY);
    // A good result has a reply marked good in the buffer (a monitored read that was re-sized is
    // judged by its checksum alone); a skipped read only comes of a monitored "BR".
    const bool bMonitoredRead = link.bMonitoring && pData[2] == 'B' && pData[3] == 'R';
    if (nResult == TRANSACT_GOOD && !bMonitoredRead)
        FUZZ_REQUIRE(reply[0] != 0 && reply[1] == FRAME_GOOD_MARK);
    if (nResult == TRANSACT_SKIPPED)
        FUZZ_REQUIRE(bMonitoredRead);
    // Each exchange entered must also have been left, on failing paths too, or the count would
    // carry over into the next input.
    FUZZ_REQUIRE(CCommProtocol::ExchangesOnThisThread() == 0);
    FUZZ_REQUIRE(line.Writes() <= MAX_WRITES);
    // The clock started at 1000, so that much is taken off to get the time the exchange used.
    FUZZ_REQUIRE(clock.Now() - 1000 <= MAX_DRIVEN_MS);
    return 0;
}
