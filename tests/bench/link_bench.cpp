// Benchmark of the exchange's speed: 200 mode reads against the relay emulator paced at 19,200 baud.
// The figure that matters is the counter LineRatio, the wall time over the time the bytes need on
// the line (1,920 bytes a second); run by hand, window-free.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <vector>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/link_host.h"
#include "link/serial_port.h"
#include "support/relay_emulator.h"

namespace {

constexpr int EXCHANGES = 200;
constexpr double LINE_BYTES_PER_SECOND = 1920.0;

void BM_ModeReadsAtLineSpeed(benchmark::State& state) {
    CRelayEmulator relay;
    relay.SetBaud(19200);
    if (!relay.IsOpen() || g_serialPort.OpenLocked(relay.SlavePath()) != SERIAL_OPEN_OK) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    g_nStationNo = 1;
    std::array<uint8_t, 16> request{};
    const int nLen = CCommProtocol::BuildReadMode(request);
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    double fWall = 0, fLine = 0;
    int nBad = 0;
    for (auto _ : state) {
        const uint64_t nSent = g_serialPort.BytesSent(), nReceived = g_serialPort.BytesReceived();
        const auto tStart = std::chrono::steady_clock::now();
        for (int i = 0; i < EXCHANGES; ++i)
            if (CCommProtocol::Transact(std::span(request).first(size_t(nLen)), CMD_MR, reply) !=
                TRANSACT_GOOD)
                ++nBad;
        fWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        fLine += double(g_serialPort.BytesSent() - nSent + g_serialPort.BytesReceived() - nReceived) /
                 LINE_BYTES_PER_SECOND;
    }
    g_serialPort.CloseLocked();
    if (nBad)
        state.SkipWithError("an exchange failed");
    state.counters["LineRatio"] = fWall / fLine;
    state.counters["MsPerExchange"] = 1000.0 * fWall / double(state.iterations() * EXCHANGES);
}
BENCHMARK(BM_ModeReadsAtLineSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
