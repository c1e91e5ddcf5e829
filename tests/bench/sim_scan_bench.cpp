// Benchmark of the simulation engine: one scan of a program of 75, 150 and 300 used lines that use
// every kind of contact, coil and block the scan evaluates (timers and counters in all their modes,
// comparators, real-time switches, PWM, link blocks, the arithmetic, PID, multiplexer, ramp, register
// and move blocks, the shift register and the analog outputs, set, reset and toggle coils,
// text-screen coils, edge contacts and link groups), with inputs that change on every scan.
// Window-free.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "model/shared_codes.h"
#include "sim/sim_machine.h"

namespace {

// Copies three characters and no terminator, so psz needs at least three. Callers pass the address
// of a letter field, and the copy runs on into the two number characters after it.
void WriteCell(uint8_t* p, const char* psz) {
    p[0] = uint8_t(psz[0]);
    p[1] = uint8_t(psz[1]);
    p[2] = uint8_t(psz[2]);
}

constexpr const char* CONTACTS[][3] = {
    {"I01", "M02", "---"}, {"i02", "D00", "T03"}, {"C04", "---", "d00"}, {"X01", "q01", "G02"},
    {"R01", "m05", "N03"}, {"I03", "I04", "i05"}, {"T01", "c02", "D00"}, {"M01", "---", "Y01"},
};

// The coil of line n: a one-letter coil with its mode prefix, or a block cycling through its numbers.
// Every third group of eight lines ends in the two-letter blocks and the shift register.
void WriteCoil(ProgramLine& line, int n) {
    // Room for two hexadecimal digits and the terminator; the numbers made here reach at most 63,
    // written 3F. Each call of the lambda overwrites the buffer, so its result must be copied
    // before the next call.
    char szNumber[3];
    auto number = [&szNumber](int nNumber) {
        std::snprintf(szNumber, sizeof szNumber, "%02X", nNumber);
        return szNumber;
    };
    static const char LETTERS[] = "TCGRPLQYMNHTCGQM";
    static const char* const BLOCKS[] = {"AS", "MD", "PI", "MX", "AR", "DR", "MU", " S"};
    const int nCycle = n % 24;
    if (nCycle >= 16) {
        const char* pszBlock = BLOCKS[nCycle - 16];
        const int nNumber = pszBlock[1] == 'S' && pszBlock[0] == ' ' ? 1 : 1 + n / 24 % 15;
        line.m_byCoilPrefix = pszBlock[0] == ' ' ? uint8_t(CoilMode::Normal) : uint8_t(pszBlock[0]);
        WriteCell(&line.m_byCoilLetter, (std::string(1, pszBlock[1]) + number(nNumber)).c_str());
        return;
    }
    const char cLetter = LETTERS[nCycle];
    line.m_byCoilPrefix = uint8_t(CoilMode::Normal);
    int nNumber = 1;
    switch (cLetter) {
        case 'T':
        case 'C':
        case 'G':
        case 'R':
        case 'H':
            nNumber = 1 + (n / 16 * 2 + (n % 16 > 10)) % 31;
            break;
        case 'P':
            nNumber = 1 + n / 16 % 2;
            break;
        case 'L':
            nNumber = 1 + n / 16 % 8;
            break;
        case 'Q':
            nNumber = 1 + n % 8;
            break;
        case 'Y':
            nNumber = 1 + n % 12;
            line.m_byCoilPrefix = uint8_t(n % 3 == 0 ? CoilMode::Toggle : CoilMode::Normal);
            break;
        default:
            nNumber = 1 + n % 63;
            line.m_byCoilPrefix = uint8_t(n % 3 == 0   ? CoilMode::Set
                                          : n % 3 == 1 ? CoilMode::Reset
                                                       : CoilMode::Normal);
            break;
    }
    line.m_byCoilLetter = uint8_t(cLetter);
    WriteCell(&line.m_byCoilLetter, (std::string(1, cLetter) + number(nNumber)).c_str());
}

// Operands: a five-digit constant, or a reference of OperandKind nKind to element nNumber.
void Constant(uint8_t* p, int nValue) {
    // One decimal digit in the first byte, then two in each of the others: 12345 becomes 01 23 45
    // in hexadecimal. Values must lie within 0 to 99999.
    p[0] = uint8_t(nValue / 10000), p[1] = uint8_t((nValue / 1000 % 10) << 4 | nValue / 100 % 10);
    p[2] = uint8_t((nValue / 10 % 10) << 4 | nValue % 10);
}
// The kind goes into the high four bits of the first byte, which a constant up to 99999 leaves at
// zero.
void Reference(uint8_t* p, int nKind, int nNumber) {
    p[0] = uint8_t(nKind << 4), p[1] = uint8_t(nNumber), p[2] = 0;
}

// The loops cover each number WriteCoil gives to T, C, G, R, P, L, AS, MD, PI, MX, AR and DR,
// whatever the program's length. Record numbers start at 1, and byte 0 of a record is not written
// here.
void WriteRecords(BlockParamTables& tables) {
    for (int n = 1; n <= 31; ++n) {
        uint8_t* t = tables.Record(BlockTable::T, n);
        // The mode sits in the high four bits and runs from 1 to 7 with n: record 1 gets 0x22,
        // record 7 gets 0x12. C, G and R records vary theirs the same way, over 8, 7 and 4 values.
        t[1] = uint8_t((1 + n % 7) << 4 | 2), t[2] = 0x00, t[3] = 0x05, t[4] = 'I', t[5] = 6;
        uint8_t* c = tables.Record(BlockTable::C, n);
        c[1] = uint8_t((1 + n % 8) << 4 | 1), c[2] = 0, c[3] = 0, c[8] = 0x03, c[4] = 'I', c[5] = 7;
        c[6] = 'I', c[7] = 8;
        uint8_t* g = tables.Record(BlockTable::G, n);
        g[1] = uint8_t((1 + n % 7) << 4), g[2] = 0x00, g[3] = 0x10, g[6] = 0xF3, g[4] = 1, g[7] = 0x01,
        g[5] = 0;
        uint8_t* r = tables.Record(BlockTable::R, n);
        const uint8_t rtc[] = {uint8_t((1 + n % 4) << 4), 1, 0x05, 0x22, 0x00, 0x06, 0x00};
        std::copy(std::begin(rtc), std::end(rtc), r + 1);
    }
    for (int n = 1; n <= 2; ++n) {
        uint8_t* p = tables.Record(BlockTable::P, n);
        p[1] = 0x10, p[2] = 0, p[3] = 0x10, p[4] = 0, p[5] = 0, p[6] = 0x04, p[7] = 0;
        p[50] = 'I', p[51] = 9, p[52] = 'L', p[53] = 'o', p[54] = 'L', p[55] = 'o';
    }
    for (int n = 1; n <= 15; ++n) {
        uint8_t* as = tables.Record(BlockTable::AS, n);
        // The blocks feed one another: AS n refers to timer n, MD n to AS n and DR n to MD n, so a
        // changing timer value gives the later blocks changing operands.
        Reference(as + 1, okA, 1), Reference(as + 4, okT, n), Constant(as + 7, 3);
        as[10] = 1, as[11] = uint8_t(40 + n);
        uint8_t* md = tables.Record(BlockTable::MD, n);
        Reference(md + 1, okAS, n), Constant(md + 4, 300), Constant(md + 7, n % 3);
        md[10] = 2, md[11] = uint8_t(40 + n);
        uint8_t* pi = tables.Record(BlockTable::PI, n);
        Constant(pi + 2, 500), Reference(pi + 5, okA, 1), Constant(pi + 8, 100), Constant(pi + 11, 100);
        Constant(pi + 14, 10), Constant(pi + 17, 10);
        uint8_t* mx = tables.Record(BlockTable::MX, n);
        for (int j = 0; j < 4; ++j)
            Constant(mx + 2 + 3 * j, 100 * j + n);
        mx[14] = 'I', mx[15] = 3, mx[16] = 'I', mx[17] = 4;
        uint8_t* ar = tables.Record(BlockTable::AR, n);
        const int ramp[] = {1000, 200, 20000, 50, 100, 100, 0};
        for (int j = 0; j < 7; ++j)
            Constant(ar + 2 + 3 * j, ramp[j]);
        // Seven three-byte operands from byte 2 end at byte 22, so the remaining fields start at
        // 23.
        ar[23] = 'I', ar[24] = 5, ar[25] = 'I', ar[26] = 6, ar[27] = 1, ar[28] = uint8_t(20 + n);
        Reference(tables.Record(BlockTable::DR, n) + 1, okMD, n);
    }
    uint8_t* shift = tables.Record(BlockTable::SHIFT, 1);
    shift[1] = 4, shift[2] = 'M', shift[3] = 10, shift[4] = 'I', shift[5] = 7;
    const uint8_t aq[4][3] = {{0x00, 0x05, 0x00}, {0x80, 0x02, 0x00}, {0x90, 0x01, 0x00}, {0x60, 0x01, 0x00}};
    for (int k = 0; k < 4; ++k)
        std::copy(std::begin(aq[k]), std::end(aq[k]), tables.Record(BlockTable::AQ, k + 1) + 1);
    for (int n = 1; n <= 8; ++n) {
        uint8_t* l = tables.Record(BlockTable::L, n);
        // Odd records get 0x41 and the letter I, even ones 0x42 and the letter M, so both variants
        // are scanned.
        l[1] = uint8_t(4 << 4 | (n % 2 ? 1 : 2)), l[2] = n % 2 ? 'I' : 'M', l[3] = uint8_t(n), l[4] = 0x09;
    }
}

void BM_SimScan(benchmark::State& state) {
    const int nLines = int(state.range(0));
    CSimMachine sim;
    ProgramData& program = *sim.m_pProgram;
    for (int n = 0; n < nLines; ++n) {
        ProgramLine& line = program.m_program.Line(n);
        for (int k = 0; k < 3; ++k) {
            WriteCell(&line.m_contacts[k].m_byLetter, CONTACTS[n % 8][k]);
            // The link byte follows the three characters WriteCell copies, so it needs a write of
            // its own.
            line.m_contacts[k].m_byLink = LINK_WIRE;
        }
        WriteCoil(line, n);
        // Every fourth line starts a group of two over the first two columns.
        if (n % 4 == 0 && n + 1 < nLines)
            for (int k = 0; k < 2; ++k)
                program.m_links[LadderVLinkIndex(n + 1, k)] = LINK_MARKER;
    }
    // Lines, links and records must all be in place before Start, which can refuse the program.
    WriteRecords(program.m_blockTables);
    // A fixed start time keeps the clock-dependent blocks from varying with the time of the run.
    sim.m_pcClock = *ParseClockTime("2026-03-02T23:00:00");
    sim.m_fAnalogIn[0] = 1.0f;
    // No return is needed: an error set before the loop makes it run no iterations.
    if (sim.Start())
        state.SkipWithError("the program was refused");
    int nScan = 0;
    for (auto _ : state) {
        ++nScan;
        // The inputs follow the low four bits of the scan count, so the pattern repeats every 16
        // scans. Inputs 0, 4 and 8 flip on every scan, inputs 3, 7 and 11 on every eighth; scan 5
        // sets inputs 0 and 2 but not 1 and 3.
        for (int i = 0; i < 12; ++i)
            sim.m_elemState.m_i[i] = (nScan >> (i % 4)) & 1;
        sim.Scan();
        // These ticks lie inside the timed loop, so the reported time of a scan includes a third
        // of their cost.
        if (nScan % 3 == 0) {
            sim.TickTimers();
            sim.TickClock(SimClock::Counter);
            sim.TickClock(SimClock::Pwm);
        }
        benchmark::DoNotOptimize(sim.m_elemState);
    }
    // Gives the line count to the complexity fit, which checks the time against linear growth.
    state.SetComplexityN(nLines);
}

// Each size doubles the one before, up to the 300 lines a program can hold; a larger argument
// would index past the last line.
BENCHMARK(BM_SimScan)->Arg(75)->Arg(150)->Arg(300)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
