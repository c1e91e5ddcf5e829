// Benchmark of writing a program into the relay: the whole write (command and download) of a full
// 300-line program that uses every block kind, against the relay emulator paced at 19,200 baud. The
// figure that matters is the counter LineRatio, the wall time over the time the bytes need on the line
// (1,920 bytes a second); run by hand, window-free.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "link/comm_protocol.h"
#include "link/link_host.h"
#include "link/program_write.h"
#include "link/serial_port.h"
#include "support/relay_emulator.h"
#include "support/write_fixture.h"

namespace {

constexpr double LINE_BYTES_PER_SECOND = 1920.0;

// Online at station 1, every question answered yes, nothing shown but counted.
class CBenchWrite : public ILinkHost, public ILinkUser, public write_fixture::CAgreeingWrite {
public:
    bool IsMonitoring() const override { return false; }
    bool IsOnline() const override { return true; }
    bool IsUploading() const override { return false; }
    bool IsDownloading() const override { return m_bDownloading; }
    void SetOnline(bool) override {}
    void SetUploading(bool) override {}
    void SetDownloading(bool b) override { m_bDownloading = b; }
    void SetLinkDown() override {}
    void SetPostUploadFix() override {}
    float FirmwareVersion() const override { return fFirmware; }
    int DocumentStation() const override { return 1; }
    void SetDocumentStation(int) override {}
    int SearchFirst() const override { return 1; }
    int SearchLast() const override { return 1; }
    void SetViewTimer(int, int) override {}
    void KillViewTimer(int) override {}
    void HideProgress() override {}
    void PostDeviceStopped() override {}
    void ShowError(const wxString&) override { ++m_nTold; }
    void ShowMessage(unsigned) override { ++m_nTold; }
    bool AskAdoptStation(int) override { return false; }
    void SearchStation(int, int, std::function<void(std::optional<int>)> done) override {
        done(std::nullopt);
    }

    bool m_bDownloading = false;
    int m_nTold = 0;
};

// The write of a full program at 19,200 baud to a relay of firmware nMajor.nMinor: the new frame set
// above 2.5, the old one below.
void WriteAtLineSpeed(benchmark::State& state, int nMajor, int nMinor) {
    CRelayEmulator relay;
    relay.SetBaud(19200);
    relay.Update([&](RelayState& s) {
        s.nFirmwareMajor = nMajor;
        s.nFirmwareMinor = nMinor;
    });
    if (!relay.IsOpen() || g_serialPort.OpenLocked(relay.SlavePath()) != SERIAL_OPEN_OK) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    CBenchWrite host;
    host.fText = 3.2;
    write_fixture::FillEveryBlockKind(*host.pProgram, PROG_MAX_LINES);
    CCommProtocol::SetLinkHost(&host);
    CCommProtocol::SetLinkUser(&host);
    double fWall = 0, fLine = 0, fBytes = 0;
    bool bFailed = false;
    for (auto _ : state) {
        const uint64_t nSent = g_serialPort.BytesSent(), nReceived = g_serialPort.BytesReceived();
        const auto tStart = std::chrono::steady_clock::now();
        bFailed = bFailed || RunWriteCommand(host) != WriteOutcome::Armed || !RunDownload(host).bWritten;
        host.m_bDownloading = false;
        fWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        const double fRun =
            double(g_serialPort.BytesSent() - nSent + g_serialPort.BytesReceived() - nReceived);
        fBytes += fRun;
        fLine += fRun / LINE_BYTES_PER_SECOND;
    }
    g_serialPort.CloseLocked();
    CCommProtocol::SetLinkHost(nullptr);
    CCommProtocol::SetLinkUser(nullptr);
    if (bFailed || host.m_nTold)
        state.SkipWithError("the write failed");
    state.counters["LineRatio"] = fWall / fLine;
    state.counters["LineBytes"] = fBytes / double(state.iterations());
    state.counters["WallSeconds"] = fWall / double(state.iterations());
    state.counters["LineSeconds"] = fLine / double(state.iterations());
}

void BM_WriteFullProgramAtLineSpeed(benchmark::State& state) {
    WriteAtLineSpeed(state, 3, 2);
}
BENCHMARK(BM_WriteFullProgramAtLineSpeed)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WriteFullProgramToAnOldRelayAtLineSpeed(benchmark::State& state) {
    WriteAtLineSpeed(state, 2, 3);
}
BENCHMARK(BM_WriteFullProgramToAnOldRelayAtLineSpeed)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
