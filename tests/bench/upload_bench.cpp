// Benchmark of the program upload, of an old relay's upload and of the comparison's reading: a full
// program read from the relay emulator paced at
// 19,200 baud. The figure that matters is the counter LineRatio, the wall time over the time the
// bytes need on the line (1,920 bytes a second); run by hand, window-free.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/download_frames.h"
#include "link/serial_port.h"
#include "link/upload_run.h"
#include "model/program_compare.h"
#include "support/relay_emulator.h"

namespace {

constexpr double LINE_BYTES_PER_SECOND = 1920.0;

// Every line holds three contacts and a coil, and every block of the lines is set, so the relay's
// memory holds a whole program.
void FillProgram(ProgramData& program) {
    for (int l = 0; l < PROG_MAX_LINES; ++l)
        std::memcpy(&program.m_program.Line(l), "I01-M02-T03-\x07Q01", PROG_LINE_BYTES);
    std::memset(&program.m_blockUsed, 1, sizeof program.m_blockUsed);
    for (const BlockTableInfo& info : BLOCK_TABLES)
        for (int n = 1; n <= info.nRecords; ++n)
            program.m_blockTables.Record(info.table, n)[2] = 0x12;
}

// Hands every frame of the download to the relay, as the line would, without pacing.
void StoreInRelay(CRelayEmulator& relay, const ProgramData& program) {
    std::array<uint8_t, DOWNLOAD_FRAME_BYTES> frame{};
    struct Kind {
        DownloadFrame kind;
        int nFirst, nLast, nStep;
    };
    const Kind kinds[] = {
        {DownloadFrame::LineGroup, 1, 75, 1}, {DownloadFrame::Timer, 1, 31, 1},
        {DownloadFrame::Counter, 1, 31, 1},   {DownloadFrame::Compare, 1, 31, 1},
        {DownloadFrame::Rtc, 1, 31, 1},       {DownloadFrame::TextScreen, 1, 31, 1},
        {DownloadFrame::AnalogIn, 1, 8, 1},   {DownloadFrame::Pwm, 1, 2, 1},
        {DownloadFrame::Link, 1, 8, 1},       {DownloadFrame::Move, 1, 15, 1},
        {DownloadFrame::Shift, 1, 1, 1},      {DownloadFrame::AddSub, 1, 31, 1},
        {DownloadFrame::MulDiv, 1, 31, 1},    {DownloadFrame::Pid, 1, 15, 1},
        {DownloadFrame::Mux, 1, 15, 1},       {DownloadFrame::Ramp, 1, 15, 1},
        {DownloadFrame::DataReg, 1, 240, 1},  {DownloadFrame::DataRegValues, 0xD0, 0xE0, 4},
        {DownloadFrame::Glyph, 0, 59, 1},
    };
    for (const Kind& k : kinds)
        for (int n = k.nFirst; n <= k.nLast; n += k.nStep) {
            const int nShape = BuildDownloadFrame(frame, program, k.kind, n, 3.2);
            if (nShape != DOWNLOAD_SKIPPED)
                relay.Answer(std::vector<uint8_t>(frame.begin(), frame.begin() + RequestLength(nShape)));
        }
}

// The same in the old frame set: 200 lines, 15 blocks a family, P01, 40 glyphs.
void StoreInOldRelay(CRelayEmulator& relay, const ProgramData& program) {
    std::array<uint8_t, DOWNLOAD_FRAME_BYTES> frame{};
    const std::pair<DownloadFrame, int> kinds[] = {
        {DownloadFrame::LineGroup, 50}, {DownloadFrame::Timer, 15}, {DownloadFrame::Counter, 15},
        {DownloadFrame::Compare, 15},   {DownloadFrame::Rtc, 15},   {DownloadFrame::TextScreen, 15},
        {DownloadFrame::AnalogIn, 8},   {DownloadFrame::Pwm, 1},    {DownloadFrame::Link, 8},
        {DownloadFrame::Glyph, 39},
    };
    for (const auto& [kind, nLast] : kinds)
        for (int n = kind == DownloadFrame::Glyph ? 0 : 1; n <= nLast; ++n) {
            const SentFrame sent = BuildOldDownloadFrame(frame, program, kind, n);
            if (sent.nShape != DOWNLOAD_SKIPPED)
                relay.Answer(std::vector<uint8_t>(frame.begin(), frame.begin() + sent.nLength));
        }
}

enum class Read { Upload, OldUpload, Compare };

// One read of a full program from the relay paced at 19,200 baud: the upload, the old relay's upload
// or the comparison's reading.
void ReadAtLineSpeed(benchmark::State& state, Read read) {
    CRelayEmulator relay;
    const bool bOld = read == Read::OldUpload;
    relay.Update([&](RelayState& s) {
        s.nFirmwareMajor = bOld ? 2 : 3;
        s.nFirmwareMinor = bOld ? 3 : 2;
        s.nModelCode = 0x2C;
    });
    g_nStationNo = 1;
    auto pProgram = std::make_unique<ProgramData>();
    FillProgram(*pProgram);
    if (bOld)
        StoreInOldRelay(relay, *pProgram);
    else
        StoreInRelay(relay, *pProgram);
    relay.SetBaud(19200);
    if (!relay.IsOpen() || g_serialPort.OpenLocked(relay.SlavePath()) != SERIAL_OPEN_OK) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    double fWall = 0, fLine = 0, fBytes = 0;
    bool bFailed = false;
    for (auto _ : state) {
        const uint64_t nSent = g_serialPort.BytesSent(), nReceived = g_serialPort.BytesReceived();
        auto pImage = std::make_unique<UploadImage>();
        CUnseenUploadHost host(0x2C, bOld ? "2.3" : "3.2");
        const auto tStart = std::chrono::steady_clock::now();
        if (read == Read::Compare) {
            StartCompareImage(*pImage, pProgram->m_byModelCode);
            bFailed |= !ReadProgramForCompare(host, *pImage);
            benchmark::DoNotOptimize(CompareProgramImages(pImage->m_program, pProgram->m_program));
        } else if (bOld) {
            bFailed |= !RunUploadOld(host, *pImage);
            ConvertOldUploadImage(*pImage, host.ModelCode());
        } else {
            bFailed |= !RunUpload(host, *pImage);
        }
        fWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        const double fRun =
            double(g_serialPort.BytesSent() - nSent + g_serialPort.BytesReceived() - nReceived);
        fBytes += fRun;
        fLine += fRun / LINE_BYTES_PER_SECOND;
    }
    g_serialPort.CloseLocked();
    if (bFailed)
        state.SkipWithError("the upload failed");
    state.counters["LineRatio"] = fWall / fLine;
    state.counters["BytesPerUpload"] = fBytes / double(state.iterations());
    state.counters["SecondsPerUpload"] = fWall / double(state.iterations());
}

void BM_UploadOfAFullProgramAtLineSpeed(benchmark::State& state) {
    ReadAtLineSpeed(state, Read::Upload);
}
BENCHMARK(BM_UploadOfAFullProgramAtLineSpeed)->Unit(benchmark::kSecond)->Iterations(1);

void BM_UploadFromAnOldRelayAtLineSpeed(benchmark::State& state) {
    ReadAtLineSpeed(state, Read::OldUpload);
}
BENCHMARK(BM_UploadFromAnOldRelayAtLineSpeed)->Unit(benchmark::kSecond)->Iterations(1);

// The comparison: its reading and the comparison itself, which the wall time includes.
void BM_CompareWithAFullProgramAtLineSpeed(benchmark::State& state) {
    ReadAtLineSpeed(state, Read::Compare);
}
BENCHMARK(BM_CompareWithAFullProgramAtLineSpeed)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
