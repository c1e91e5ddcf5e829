// Fuzz targets: a relay whose every answer passes the reply check, so that the input reaches the
// readers behind the check instead of dying at its checksum. Each request written takes its reply
// from the input: the head (STX, '#', the station and letters of the request), then the data bytes
// from the input up to the reply's length ('0' once the input ends), then the checksum and ETX. The
// length is the target's to say, from the request or from the input. Time passes on the driven clock
// only, so a silent relay costs nothing. Shared by the targets and their seed writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "input_script.h"
#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/link_host.h"
#include "link/serial_line.h"
#include "link/serial_port.h"
#include "platform/mono_clock.h"

constexpr int REPLY_DATA_AT = FRAME_PARAM_START;
constexpr int REPLY_NO_DATA_BYTES = FRAME_HEAD_BYTES + FRAME_TAIL_BYTES;
constexpr uint8_t REPLY_FILL = '0';

// What the input says of one reply.
struct ScriptedReply {
    int nLength = 0;          // the whole frame's; 0 is silence
    bool bEtxInData = false;  // a text screen's reply carries its bytes as they are, ETX among them
};

// A good reply to request of nLength bytes whose data come from script. A data byte that is ETX in a
// reply that may not carry one becomes the fill, so the frame ends where its shape does.
inline std::vector<uint8_t> ScriptedReplyFrame(std::span<const uint8_t> request, const ScriptedReply& shape,
                                               CInputScript& script) {
    auto at = [&](size_t i) { return i < request.size() ? request[i] : uint8_t('0'); };
    const int nLength = std::clamp(shape.nLength, REPLY_NO_DATA_BYTES, SERIAL_RECEIVE_CAP);
    std::vector<uint8_t> frame = {FRAME_STX, FRAME_GOOD_MARK, at(2), at(3), FRAME_REQUEST_UNIT, at(5), at(6)};
    while (int(frame.size()) < nLength - FRAME_TAIL_BYTES) {
        const uint8_t by = script.Take(REPLY_FILL);
        frame.push_back(by == FRAME_ETX && !shape.bEtxInData ? REPLY_FILL : by);
    }
    frame.resize(size_t(nLength));
    CCommProtocol::AddChecksum(frame, nLength);
    return frame;
}

class CReplyLine : public ISerialLine {
public:
    // shapeOf tells the reply a request gets; it may take bytes of the script for it.
    using ShapeOf = std::function<ScriptedReply(std::span<const uint8_t> request, CInputScript& script)>;

    CReplyLine(CInputScript& script, ShapeOf shapeOf, CManualClock& clock)
        : m_script(script), m_shapeOf(std::move(shapeOf)), m_clock(clock) {}

    int Open(const std::string&, int, int, int) override {
        m_bOpen = true;
        return SERIAL_OPEN_OK;
    }
    bool IsOpen() const override { return m_bOpen; }
    int Write(const uint8_t* pData, int n, int) override {
        if (!m_bOpen || n <= 0)
            return -1;
        ++m_nWrites;
        const std::span<const uint8_t> request(pData, size_t(n));
        const ScriptedReply shape = m_shapeOf(request, m_script);
        if (shape.nLength > 0) {
            const std::vector<uint8_t> frame = ScriptedReplyFrame(request, shape, m_script);
            m_received.insert(m_received.end(), frame.begin(), frame.end());
        }
        return 0;
    }
    int WaitingBytes() const override { return m_bOpen ? int(m_received.size()) : -1; }
    int Read(uint8_t* pData, int n, int) override {
        if (!m_bOpen || n < 0)
            return -1;
        const int nTake = std::min<int>(n, int(m_received.size()));
        std::copy_n(m_received.begin(), nTake, pData);
        m_received.erase(m_received.begin(), m_received.begin() + nTake);
        return nTake;
    }
    void Purge(int nFlags) override {
        if (nFlags & SERIAL_PURGE_RX)
            m_received.clear();
    }
    Wait WaitForData(int nMs) override {
        if (!m_bOpen)
            return Wait::Closed;
        if (!m_received.empty())
            return Wait::Data;
        m_clock.Advance(std::max(nMs, 0));
        return Wait::Timeout;
    }
    void Pause(int nMs) override { m_clock.Advance(std::max(nMs, 0)); }
    int ReadTimeoutConstant() const override { return m_bOpen ? 1000 : -1; }
    void SetLastError(int) override {}
    int Close() override {
        m_bOpen = false;
        m_received.clear();
        return 0;
    }

    int Writes() const { return m_nWrites; }

private:
    CInputScript& m_script;
    ShapeOf m_shapeOf;
    CManualClock& m_clock;
    bool m_bOpen = true;
    int m_nWrites = 0;
    std::deque<uint8_t> m_received;
};

// The view's side of the link, online, with nothing to tell and no one to ask; it counts what the
// user would have been told.
class CReplyLinkHost : public ILinkHost, public ILinkUser {
public:
    bool IsMonitoring() const override { return bMonitoring; }
    bool IsOnline() const override { return bOnline; }
    bool IsUploading() const override { return bUploading; }
    bool IsDownloading() const override { return false; }
    void SetOnline(bool b) override { bOnline = b; }
    void SetUploading(bool b) override { bUploading = b; }
    void SetDownloading(bool) override {}
    void SetLinkDown() override {}
    void SetPostUploadFix() override {}
    float FirmwareVersion() const override { return fFirmware; }
    int DocumentStation() const override { return 1; }
    void SetDocumentStation(int) override {}
    int SearchFirst() const override { return 0; }
    int SearchLast() const override { return 0; }
    void SetViewTimer(int, int) override {}
    void KillViewTimer(int) override {}
    void HideProgress() override {}
    void PostDeviceStopped() override { ++nStopped; }
    void ShowError(const wxString&) override { ++nTold; }
    void ShowMessage(unsigned) override { ++nTold; }
    bool AskAdoptStation(int) override { return false; }
    void SearchStation(int, int, std::function<void(std::optional<int>)> done) override {
        done(std::nullopt);
    }

    bool bMonitoring = false, bOnline = true, bUploading = false;
    float fFirmware = 3.0f;
    int nTold = 0;
    int nStopped = 0;
};

// Puts line and host under the exchange for the scope's life, at station 1.
class CReplyLinkScope {
public:
    CReplyLinkScope(ISerialLine& line, CReplyLinkHost& host) {
        g_nStationNo = 1;
        g_bStationSearch = 0;
        g_bLinkLost = 0;
        g_bLinkLostNotice = 0;
        CCommProtocol::SetLine(&line);
        CCommProtocol::SetLinkHost(&host);
        CCommProtocol::SetLinkUser(&host);
    }
    ~CReplyLinkScope() {
        CCommProtocol::SetLine(nullptr);
        CCommProtocol::SetLinkHost(nullptr);
        CCommProtocol::SetLinkUser(nullptr);
    }
    CReplyLinkScope(const CReplyLinkScope&) = delete;
    CReplyLinkScope& operator=(const CReplyLinkScope&) = delete;
};
