// Fuzz target: the simulation of any program the file reader loads. A program that loads and that
// the start's checks accept is started and run for a few scans, with inputs switched, analog inputs
// moved, the block timers and clocks ticking and the PC clock advancing between them, as a user's
// session would; then it is stopped. Every element state must stay a plain 0 or 1.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fresh_program.h"
#include "fuzz_env.h"
#include "model/program_check.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "platform/mono_clock.h"
#include "sim/sim_machine.h"

namespace {

constexpr int FUZZ_SCANS = 12;

bool Load(const uint8_t* pData, size_t nSize, ProgramData& program, ProgramIdentity& identity) {
    try {
        CArchive ar = CArchive::ForLoading(std::vector<uint8_t>(pData, pData + nSize));
        ReadProgramFile(ar, program, identity);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

// The inputs the session switches and the outputs and markers that coils drive.
bool StatesAreBits(const ElemState& e) {
    auto bits = [](const auto& family) {
        for (int32_t n : family)
            if (n != 0 && n != 1)
                return false;
        return true;
    };
    return bits(e.m_i) && bits(e.m_x) && bits(e.m_q) && bits(e.m_y) && bits(e.m_m) && bits(e.m_n);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadFuzzStrings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    // The simulation starts only for a program that passes the check and the reference check. Most
    // inputs do not, so they are checked on a program that needs no heap before a machine is made.
    {
        CFreshProgram<0> program;
        ProgramIdentity identity;
        if (!Load(pData, nSize, *program, identity) || FindProgramFault(*program, identity.m_nModelCode))
            return 0;
    }
    CManualClock msClock;
    CSimMachine sim;
    ProgramIdentity identity;
    FUZZ_REQUIRE(Load(pData, nSize, *sim.m_pProgram, identity));
    sim.m_nStationNo = identity.m_nStationNo;
    if (sim.Start())
        return 0;

    // The inputs follow the bits of the file's last bytes, so the fuzzer can steer them.
    const uint8_t byPattern = nSize ? pData[nSize - 1] : 0;
    sim.m_pcClock = {3, 23, 59, 58, 26, 12, 31};
    for (int nScan = 0; nScan < FUZZ_SCANS; ++nScan) {
        for (int i = 0; i < 12; ++i)
            sim.m_elemState.m_i[i] = (byPattern >> ((i + nScan) % 8)) & 1;
        sim.m_elemState.m_x[nScan % 12] ^= 1;
        sim.m_elemState.m_z[nScan % 4] ^= 1;
        sim.m_fAnalogIn[nScan % 8] = float(nScan) * 1.25f - 2.0f;
        sim.m_nFastPulses[nScan % 2] = nScan * 37;
        sim.Scan();
        FUZZ_REQUIRE(StatesAreBits(sim.m_elemState));
        sim.TickTimers();
        sim.TickClock(SimClock::Counter);
        sim.TickClock(SimClock::Pwm);
        sim.m_pcClock.nSecond = (sim.m_pcClock.nSecond + 1) % 60;
        msClock.Advance(100);
    }
    sim.Stop();
    return 0;
}
