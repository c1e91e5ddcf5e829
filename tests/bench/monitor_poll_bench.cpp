// Benchmark of one tick of the monitor's value poll: a full 300-line program with every block kind,
// read from the relay emulator paced at 19,200 baud. The figure that matters is the counter
// LineRatio, the wall time over the time the bytes need on the line (1,920 bytes a second); the
// exchanges and milliseconds of a tick are what the user interface spends waiting. Run by hand,
// window-free.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "link/comm_protocol.h"
#include "link/link_test_env.h"
#include "link/monitor_values.h"
#include "link/serial_port.h"
#include "model/program_data.h"
#include "support/relay_emulator.h"

namespace {

constexpr double LINE_BYTES_PER_SECOND = 1920.0;

// 300 block coils, every kind in turn, each family's numbers from 1 upwards; every fourth timer in
// mode 7, so its partner is read too.
void FillProgram(ProgramData& program) {
    struct Kind {
        uint8_t byPrefix, byLetter;
        int nCount;
    };
    constexpr Kind KINDS[] = {{7, 'T', 31},    {7, 'C', 31},   {7, 'P', 2},    {'A', 'S', 31},
                              {'M', 'D', 31},  {'P', 'I', 15}, {'M', 'X', 15}, {'A', 'R', 15},
                              {'D', 'R', 240}, {7, 'G', 31},   {'M', 'U', 15}};
    int next[std::size(KINDS)] = {};
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        const size_t k = size_t(nLine) % std::size(KINDS);
        const int n = next[k] % KINDS[k].nCount + 1;
        ++next[k];
        ProgramLine& line = program.m_program.Line(nLine);
        line.m_byCoilPrefix = KINDS[k].byPrefix;
        line.m_byCoilLetter = KINDS[k].byLetter;
        char sz[4];
        std::snprintf(sz, sizeof sz, "%02X", n);
        line.m_szCoilNumber[0] = uint8_t(sz[0]);
        line.m_szCoilNumber[1] = uint8_t(sz[1]);
    }
    for (int n = 1; n <= RUN_BLOCKS; n += 4) {
        uint8_t* r = program.m_blockTables.Record(BlockTable::T, n);
        r[1] = uint8_t(0x70 | (r[1] & 0x0F));
    }
}

void BM_ValuePollTickAtLineSpeed(benchmark::State& state) {
    CRelayEmulator relay;
    relay.Update([](RelayState& s) {
        s.nFirmwareMajor = 3;
        s.nFirmwareMinor = 2;
    });
    relay.UpdateLiveValues([](RelayLiveValues& v) {
        for (int n = 0; n < RelayLiveValues::ELEMENTS; ++n) {
            v.timer[n] = n, v.counter[n] = 1000 + n, v.counterLong[n] = n % 2 == 0;
            v.pwmPeriod[n] = 500, v.pwmStep[n] = 1, v.pwmLong[n] = n == 2;
        }
    });
    relay.SetBaud(19200);
    g_nStationNo = 1;
    CRecordingLink host;
    host.bMonitoring = true;
    host.fFirmware = 3.2f;
    CCommProtocol::SetLinkHost(&host);
    auto pProgram = std::make_unique<ProgramData>();
    FillProgram(*pProgram);
    float fAnalogIn[8] = {}, fAnalogOut[4] = {};
    MonitorValueTarget target{*pProgram, fAnalogIn, fAnalogOut};
    if (!relay.IsOpen() || g_serialPort.OpenLocked(relay.SlavePath()) != SERIAL_OPEN_OK) {
        state.SkipWithError("no pseudo-terminal");
        CCommProtocol::SetLinkHost(nullptr);
        return;
    }
    double fWall = 0, fLine = 0, fExchanges = 0;
    for (auto _ : state) {
        const uint64_t nSent = g_serialPort.BytesSent(), nReceived = g_serialPort.BytesReceived();
        relay.ClearRequests();
        const auto tStart = std::chrono::steady_clock::now();
        PollAnalogValues(target);
        fWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        fLine += double(g_serialPort.BytesSent() - nSent + g_serialPort.BytesReceived() - nReceived) /
                 LINE_BYTES_PER_SECOND;
        fExchanges += double(relay.RequestCount());
    }
    g_serialPort.CloseLocked();
    CCommProtocol::SetLinkHost(nullptr);
    state.counters["LineRatio"] = fWall / fLine;
    state.counters["ExchangesPerTick"] = fExchanges / double(state.iterations());
    state.counters["MsPerTick"] = 1000.0 * fWall / double(state.iterations());
}
BENCHMARK(BM_ValuePollTickAtLineSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
