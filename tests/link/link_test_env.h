// Test support of the window-free link tests: the relay emulator at the other end of an in-process
// line, on the clock the test drives, and a host and user interface that record what an exchange
// does to the view and shows to the user.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/link_host.h"
#include "link/serial_port.h"
#include "platform/mono_clock.h"
#include "support/relay_emulator.h"
#include "support/relay_line.h"

class CRecordingLink : public ILinkHost, public ILinkUser {
public:
    bool IsMonitoring() const override { return bMonitoring; }
    bool IsOnline() const override { return bOnline; }
    bool IsUploading() const override { return bUploading; }
    bool IsDownloading() const override { return bDownloading; }
    void SetOnline(bool b) override { bOnline = b; }
    void SetUploading(bool b) override { bUploading = b; }
    void SetDownloading(bool b) override { bDownloading = b; }
    void SetLinkDown() override { bLinkDown = true; }
    void SetPostUploadFix() override { bPostUploadFix = true; }
    float FirmwareVersion() const override { return fFirmware; }
    int DocumentStation() const override { return nStation; }
    void SetDocumentStation(int n) override { nStation = n; }
    int SearchFirst() const override { return 0; }
    int SearchLast() const override { return 9; }
    void SetViewTimer(int nId, int nMs) override { timers[nId] = nMs; }
    void KillViewTimer(int nId) override { timers.erase(nId); }
    void HideProgress() override { bProgressHidden = true; }
    void PostDeviceStopped() override { ++nDeviceStopped; }
    void ShowError(const wxString& strText) override { shown.push_back(strText.utf8_string()); }
    void ShowMessage(unsigned nId) override { shown.push_back("#" + std::to_string(nId)); }
    // One entry: the transfer's string, then each cause after " / ".
    void ShowStopped(unsigned nStoppedId, const std::vector<LinkNotice>& causes) override {
        std::string str = "#" + std::to_string(nStoppedId);
        for (const LinkNotice& cause : causes)
            str += " / " +
                   (cause.nStringId ? "#" + std::to_string(cause.nStringId) : cause.strText.utf8_string());
        shown.push_back(str);
        bProgressHiddenWhenStopped = bProgressHidden;
    }
    bool AskAdoptStation(int n) override {
        asked.push_back(n);
        return bAdoptAnswer;
    }
    void SearchStation(int nFirst, int nLast, std::function<void(std::optional<int>)> done) override {
        searched.emplace_back(nFirst, nLast);
        done(searchResult);
    }

    bool bMonitoring = false, bOnline = true, bUploading = false, bDownloading = false;
    bool bLinkDown = false, bPostUploadFix = false, bProgressHidden = false, bAdoptAnswer = false;
    bool bProgressHiddenWhenStopped = false;  // the progress window was gone when the stop was told
    float fFirmware = 3.0f;
    int nStation = 1;
    int nDeviceStopped = 0;
    std::map<int, int> timers;
    std::vector<std::string> shown;
    std::vector<int> asked;
    std::vector<std::pair<int, int>> searched;
    std::optional<int> searchResult;
};

class CLinkTest : public ::testing::Test {
protected:
    // The exchanges talk over m_line with the relay's normal read budget: a silent attempt moves the
    // driven clock on by it and costs no real time.
    void SetUp() override {
        CCommProtocol::SetLine(&m_line);
        CCommProtocol::SetLinkHost(&m_link);
        CCommProtocol::SetLinkUser(&m_link);
        g_nStationNo = 1;
        g_bStationSearch = 0;
        g_bLinkLost = 0;
        g_bLinkLostNotice = 0;
    }
    void TearDown() override {
        CCommProtocol::SetLine(nullptr);
        CCommProtocol::SetLinkHost(nullptr);
        CCommProtocol::SetLinkUser(nullptr);
        g_bStationSearch = 0;
        g_bLinkLost = 0;
        g_bLinkLostNotice = 0;
    }

    // A request of shape nIndex with its letters and parameters, closed with the system's checksum.
    static std::vector<uint8_t> Request(const char* szLetters, const char* szParams, int nIndex) {
        std::vector<uint8_t> frame(size_t(RequestLength(nIndex)) + 8, 0);
        CCommProtocol::WriteRequestHead(frame, {szLetters[0], szLetters[1], 0});
        std::memcpy(frame.data() + FRAME_PARAM_START, szParams, std::strlen(szParams));
        CCommProtocol::AddChecksum(frame, RequestLength(nIndex));
        return frame;
    }
    int Exchange(const char* szLetters, const char* szParams, int nIndex) {
        const std::vector<uint8_t> request = Request(szLetters, szParams, nIndex);
        m_reply.fill(0);
        return CCommProtocol::Transact(request, nIndex, m_reply);
    }

    CRelayEmulator m_relay{RelayWire::InProcess};
    CManualClock m_clock;
    CRelayLine m_line{m_relay, m_clock};
    CRecordingLink m_link;
    std::array<uint8_t, REPLY_BUFFER_BYTES> m_reply{};
};
