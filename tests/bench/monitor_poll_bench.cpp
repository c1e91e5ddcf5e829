// Benchmarks of the monitor at line speed. One tick of the monitor's value poll: a full 300-line program with
// every block kind, read from the relay emulator paced at 19,200 baud. The figure that matters is the counter
// LineRatio, the wall time over the time the bytes need on the line (1,920 bytes a second); the
// exchanges and milliseconds of a tick are what the user interface spends waiting. One poll cycle of
// the element states on a model with P and L blocks, with the poll timer's status read (clock and
// mode) between cycles as the timer makes it: LineRatio of the cycles alone, and the cycles a second
// the view can show. Run by hand, window-free.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "link/comm_protocol.h"
#include "link/link_test_env.h"
#include "link/monitor_poll.h"
#include "link/monitor_values.h"
#include "link/serial_port.h"
#include "model/program_data.h"
#include "sim/sim_machine.h"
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

void BM_StateCycleAtLineSpeed(benchmark::State& state) {
    CRelayEmulator relay;
    relay.Update([](RelayState& s) {
        s.nFirmwareMajor = 3;
        s.nFirmwareMinor = 2;
        s.nModelCode = 0x2C;
        s.bRunning = true;
        s.elements = {{'I', "101010101010"}, {'M', std::string(63, '1')}, {'L', "11110000"}};
    });
    relay.SetBaud(19200);
    g_nStationNo = 1;
    CRecordingLink host;
    host.bMonitoring = true;
    host.fFirmware = 3.2f;
    CCommProtocol::SetLinkHost(&host);
    CSimMachine machine;
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        ProgramLine& line = machine.m_pProgram->m_program.Line(nLine);
        line.m_contacts[0] = {'I', {'0', '1'}, '-'};
        line.m_byCoilPrefix = 7;
        line.m_byCoilLetter = 'Q';
        line.m_szCoilNumber[0] = '0';
        line.m_szCoilNumber[1] = '1';
    }
    const MonitorPollSetup setup{3.2f, 3.2, 0x2C};
    if (!relay.IsOpen() || g_serialPort.OpenLocked(relay.SlavePath()) != SERIAL_OPEN_OK) {
        state.SkipWithError("no pseudo-terminal");
        CCommProtocol::SetLinkHost(nullptr);
        return;
    }
    double fWall = 0, fLine = 0, fExchanges = 0, fBytes = 0, fWithStatus = 0;
    for (auto _ : state) {
        const auto tTick = std::chrono::steady_clock::now();
        std::array<uint8_t, 16> request{};
        std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
        CCommProtocol::ReadClock(false);
        CCommProtocol::TransactForReply(
            std::span(request).first(size_t(CCommProtocol::BuildReadMode(request))), CMD_MR, reply, false);
        const uint64_t nSent = g_serialPort.BytesSent(), nReceived = g_serialPort.BytesReceived();
        relay.ClearRequests();
        const auto tStart = std::chrono::steady_clock::now();
        if (PollDeviceState(machine.m_engine, setup) != MonitorPollOutcome::Read) {
            state.SkipWithError("the cycle failed");
            break;
        }
        const auto tEnd = std::chrono::steady_clock::now();
        fWall += std::chrono::duration<double>(tEnd - tStart).count();
        fWithStatus += std::chrono::duration<double>(tEnd - tTick).count();
        const double fCycleBytes =
            double(g_serialPort.BytesSent() - nSent + g_serialPort.BytesReceived() - nReceived);
        fBytes += fCycleBytes;
        fLine += fCycleBytes / LINE_BYTES_PER_SECOND;
        fExchanges += double(relay.RequestCount());
    }
    g_serialPort.CloseLocked();
    CCommProtocol::SetLinkHost(nullptr);
    const double fIterations = double(state.iterations());
    state.counters["LineRatio"] = fWall / fLine;
    state.counters["ExchangesPerCycle"] = fExchanges / fIterations;
    state.counters["BytesPerCycle"] = fBytes / fIterations;
    state.counters["MsPerCycle"] = 1000.0 * fWall / fIterations;
    state.counters["CyclesPerSecond"] = fIterations / fWithStatus;
}
BENCHMARK(BM_StateCycleAtLineSpeed)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
