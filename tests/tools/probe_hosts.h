// Test utilities: the link's host, user interface and connect host of the command-line tools that talk
// to a relay with no window: online while the port is open, what an exchange would show on stderr,
// and the connect run with its search run back to back. Shared by link_probe and panel_run.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "link/comm_protocol.h"
#include "link/connect_run.h"
#include "link/link_host.h"
#include "link/station_search.h"
#include "model/program_data.h"
#include "platform/res_archive.h"

// The probe's own host: online while the port is open; what the exchange would show goes to stderr.
class CProbeLink : public ILinkHost, public ILinkUser {
public:
    bool IsMonitoring() const override { return m_bMonitoring; }
    bool IsOnline() const override { return m_bOnline; }
    bool IsUploading() const override { return false; }
    bool IsDownloading() const override { return false; }
    void SetOnline(bool bOnline) override {
        if (m_bOnline != bOnline)
            std::fprintf(stderr, "link: %s\n", bOnline ? "online" : "offline");
        m_bOnline = bOnline;
    }
    void SetUploading(bool) override {}
    void SetDownloading(bool) override {}
    void SetLinkDown() override { m_bLinkDown = true; }
    void SetPostUploadFix() override {}
    float FirmwareVersion() const override { return m_fFirmware; }
    int DocumentStation() const override { return m_nStation; }
    // The program's link blocks follow the station, as the editor's do.
    void SetDocumentStation(int nStation) override {
        std::fprintf(stderr, "station: %.2d\n", nStation);
        m_nStation = nStation;
        if (m_pProgram)
            RenumberLinkBlocks(m_pProgram->m_blockTables, m_nModelCode, nStation);
    }
    int SearchFirst() const override { return 0; }
    int SearchLast() const override { return 99; }
    void SetViewTimer(int, int) override {}
    void KillViewTimer(int) override {}
    void HideProgress() override {}
    void PostDeviceStopped() override {}

    void ShowError(const wxString& strText) override {
        std::fprintf(stderr, "message: %s\n", static_cast<const char*>(strText.utf8_str()));
    }
    void ShowMessage(unsigned nStringId) override {
        const wxString strText = LoadResString(nStringId);
        if (strText.empty())
            std::fprintf(stderr, "message: %u\n", nStringId);
        else
            ShowError(strText);
    }
    // Nobody is there to answer: the station is not taken.
    bool AskAdoptStation(int nStation) override {
        std::fprintf(stderr, "question: the relay answers as station %.2d (not taken)\n", nStation);
        return false;
    }
    void SearchStation(int, int, std::function<void(std::optional<int>)> done) override {
        done(std::nullopt);
    }

    // The program that goes to the relay, if any, and its model's code.
    ProgramData* m_pProgram = nullptr;
    int m_nModelCode = 0;
    bool m_bMonitoring = false;
    bool m_bLinkDown = false;
    bool m_bOnline = false;
    int m_nStation = 1;
    float m_fFirmware = 3.0f;
};

// The connect run without a window: the search runs its steps back to back, the program takes
// whatever model the relay has, and what the window would show goes to stdout and stderr.
class CProbeConnect : public IConnectHost {
public:
    explicit CProbeConnect(CProbeLink& link) : m_link(link) {}

    void SetSearchRange(int, int) override {}
    std::optional<int> SearchStation(int nFirst, int nLast) override {
        CStationSearch search;
        search.m_nFirst = nFirst;
        search.m_nLast = nLast;
        search.RunToEnd();
        return search.m_bFound ? std::optional<int>(search.m_nFoundStation) : std::nullopt;
    }
    BlockParamTables* LinkBlockTables() override {
        return m_link.m_pProgram ? &m_link.m_pProgram->m_blockTables : nullptr;
    }
    int ProgramModelCode() const override { return m_link.m_nModelCode; }
    void TakeDeviceIdentity(std::span<const uint8_t> reply) override {
        m_link.m_fFirmware = float(reply[8] - '0') + float(reply[9] - '0') * 0.1f;
        m_strFirmware = std::to_string(reply[8] - '0') + "." + std::to_string(reply[9] - '0');
        m_strModel = {char(reply[10]), char(reply[11])};
    }
    bool AdoptDeviceModel(std::span<const uint8_t>) override { return true; }
    void StoreDeviceModel(int) override {}
    void ShowConnected(bool) override {
        std::printf("firmware %s model %s station %.2d\n", m_strFirmware.c_str(), m_strModel.c_str(),
                    m_link.m_nStation);
    }
    void StartMonitoring() override { std::printf("the relay's program runs: monitoring would start\n"); }
    void RefreshAfterConnect(bool) override {}

    const std::string& FirmwareText() const { return m_strFirmware; }
    const std::string& ModelText() const { return m_strModel; }

private:
    CProbeLink& m_link;
    std::string m_strFirmware;
    std::string m_strModel;
};
