// Simulation: block operands compiled once from their records' bytes, so that a block's evaluation
// reads a constant or a run value where it would decode the same bytes again on every scan, and the
// resolution of a block's operands into its run record from them. Each block keeps the bytes its
// operands were compiled from and is compiled again at the first use that finds its record changed.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <iterator>

#include "model/shared_codes.h"
#include "sim/operand_forms.h"
#include "sim/sim_engine.h"
#include "sim/sim_math.h"

namespace {

// The blocks whose operands are compiled: their table, how many blocks the run state holds and how
// many operands each has. A PWM block has a period and an on time for each of its eight steps.
constexpr int PWM_STEPS = 8;
struct OperandLayout {
    int nKind;
    BlockTable table;
    int nBlocks;
    int nOperands;
};
constexpr OperandLayout OPERAND_LAYOUTS[] = {
    {ekTimer, BlockTable::T, RUN_BLOCKS, 1},         {ekCounter, BlockTable::C, RUN_BLOCKS, 3},
    {ekAnalogCompare, BlockTable::G, RUN_BLOCKS, 3}, {ekPwm, BlockTable::P, RUN_PWM_BLOCKS, 2 * PWM_STEPS},
    {ekAS, BlockTable::AS, RUN_BLOCKS, 3},           {ekMD, BlockTable::MD, RUN_BLOCKS, 3},
    {ekPI, BlockTable::PI, RUN_SMALL_BLOCKS, 6},     {ekMX, BlockTable::MX, RUN_SMALL_BLOCKS, 4},
    {ekAR, BlockTable::AR, RUN_SMALL_BLOCKS, 7},     {ekDR, BlockTable::DR, RUN_DATA_REGS, 1},
    {ekMU, BlockTable::MU, RUN_SMALL_BLOCKS, 2},
};

// The bytes a block's operands are compiled from: its record and, for a counter, the byte its
// frequency mode keeps beyond the records.
constexpr int SourceBytes(const OperandLayout& layout) {
    return BlockTableOf(layout.table).nRecordBytes + (layout.nKind == ekCounter ? 1 : 0);
}

// Where each layout's blocks start among all compiled blocks, among all compiled operands and among
// the bytes they were compiled from.
struct LayoutStart {
    int nBlock;
    int nCode;
    int nSource;
};
struct LayoutStarts {
    LayoutStart starts[std::size(OPERAND_LAYOUTS) + 1];
};
constexpr LayoutStarts LAYOUT_STARTS = [] {
    LayoutStarts result{};
    for (size_t j = 0; j < std::size(OPERAND_LAYOUTS); ++j) {
        const OperandLayout& layout = OPERAND_LAYOUTS[j];
        result.starts[j + 1] = {result.starts[j].nBlock + layout.nBlocks,
                                result.starts[j].nCode + layout.nBlocks * layout.nOperands,
                                result.starts[j].nSource + layout.nBlocks * SourceBytes(layout)};
    }
    return result;
}();

// Every block of a layout has its record.
static_assert([] {
    for (const OperandLayout& layout : OPERAND_LAYOUTS)
        if (layout.nBlocks > BlockTableOf(layout.table).nRecords)
            return false;
    return true;
}());

// The layout of every ElementKind, or -1: the scan asks for it on every evaluation.
constexpr std::array<int8_t, 64> LAYOUT_OF_KIND = [] {
    std::array<int8_t, 64> result{};
    result.fill(-1);
    for (size_t j = 0; j < std::size(OPERAND_LAYOUTS); ++j)
        result[size_t(OPERAND_LAYOUTS[j].nKind)] = int8_t(j);
    return result;
}();

// What a constant reads before nValue caps it.
constexpr int32_t NO_LIMIT = INT32_MAX;

OperandCode ConstantCode(int nValue) {
    return {&NO_LIMIT, nValue, OperandCode::Kind::Constant, 0};
}

OperandCode DecodeCode(const uint8_t* p, int nDigits) {
    return {nullptr, int32_t(p[0] << 16 | p[1] << 8 | p[2]), OperandCode::Kind::Decode, uint8_t(nDigits)};
}

// A run value, or 0 for a number outside its family.
OperandCode ValueCode(const int32_t* pValue, int nCap) {
    if (!pValue)
        return ConstantCode(0);
    return {pValue, nCap, OperandCode::Kind::Value, 0};
}

}  // namespace

void CSimEngine::InitOperandCodes() {
    const LayoutStart& end = LAYOUT_STARTS.starts[std::size(OPERAND_LAYOUTS)];
    m_operandCodes.assign(size_t(end.nCode), ConstantCode(0));
    m_operandCompiled.assign(size_t(end.nBlock), 0);
    m_operandSource.assign(size_t(end.nSource), 0);
}

// Inline, its layout known: the resolution of every block on every scan looks its operands up here.
template <int KIND>
inline const OperandCode* CSimEngine::BlockOperands(int nIndex) {
    static_assert(KIND >= 0 && size_t(KIND) < LAYOUT_OF_KIND.size() && LAYOUT_OF_KIND[size_t(KIND)] >= 0);
    constexpr int j = LAYOUT_OF_KIND[size_t(KIND)];
    constexpr OperandLayout layout = OPERAND_LAYOUTS[j];
    constexpr LayoutStart start = LAYOUT_STARTS.starts[j];
    constexpr size_t nRecordBytes = BlockTableOf(layout.table).nRecordBytes;
    if (nIndex < 0 || nIndex >= layout.nBlocks)
        return nullptr;
    OperandCode* pCodes = m_operandCodes.data() + start.nCode + nIndex * layout.nOperands;
    // The record is compared where the evaluation is about to read it anyway: a look at all the
    // tables on every scan would cost more than the blocks it serves.
    const uint8_t* pRecord = RecordOf(layout.table, nIndex + 1);
    uint8_t* pSource = m_operandSource.data() + start.nSource + nIndex * SourceBytes(layout);
    const uint8_t* pExtra = KIND == ekCounter ? m_program.m_blockTables.CounterExtra(nIndex + 1) : nullptr;
    uint8_t& bCompiled = m_operandCompiled[size_t(start.nBlock + nIndex)];
    if (!bCompiled || std::memcmp(pSource, pRecord, nRecordBytes) != 0 ||
        (pExtra && pSource[nRecordBytes] != *pExtra)) [[unlikely]] {
        CompileBlockOperands(KIND, nIndex + 1, pRecord, pCodes);
        std::memcpy(pSource, pRecord, nRecordBytes);
        if (pExtra)
            pSource[nRecordBytes] = *pExtra;
        bCompiled = 1;
    }
    return pCodes;
}

void CSimEngine::CompileBlockOperands(int nKind, int n, const uint8_t* r, OperandCode* ops) const {
    auto source = [this](uint8_t b0, uint8_t b1, uint8_t b2, int nDigits) {
        const uint8_t bytes[3] = {b0, b1, b2};
        return CompileValueSource(bytes, nDigits);
    };
    // The operands of the two-letter blocks follow each other from the first.
    auto refs = [this, r, ops](int nFirst, int nCount) {
        for (int j = 0; j < nCount; ++j)
            ops[j] = CompileOperandRef(r + nFirst + 3 * j);
    };
    switch (nKind) {
        case ekTimer:
            ops[0] = source(r[2], r[3], r[6], 4);
            return;
        case ekCounter:
            if ((r[1] >> 4) == 8) {
                const uint8_t* pExtra = m_program.m_blockTables.CounterExtra(n);
                ops[0] = source(r[2], r[3], r[6], 6);
                ops[1] = source(r[4], r[5], r[7], 6);
                ops[2] = source(r[8], r[9], pExtra ? *pExtra : 0, 4);
            } else {
                ops[0] = source(r[2], r[3], r[8], 6);
            }
            return;
        case ekAnalogCompare: {
            // The two input values pair a kind byte with a number byte and have no digits of their own.
            const uint8_t value1[3] = {r[6], r[4], 0xFF};
            const uint8_t value2[3] = {r[7], r[5], 0xFF};
            ops[0] = source(r[2], r[3], r[8], 4);
            ops[1] = CompileOperandRef(value1);
            ops[2] = CompileOperandRef(value2);
            return;
        }
        case ekPwm:
            for (int nStep = 0; nStep < PWM_STEPS; ++nStep) {
                const uint8_t* pStep = r + 6 * nStep;
                ops[2 * nStep] = CompileValueSource(pStep + 2, 6);
                ops[2 * nStep + 1] = CompileValueSource(pStep + 5, 6);
            }
            return;
        case ekAS:
        case ekMD:
            return refs(1, 3);
        case ekPI:
            return refs(2, 6);
        case ekMX:
            return refs(2, 4);
        case ekAR:
            return refs(2, 7);
        case ekDR:
            return refs(1, 1);
        case ekMU:
            return refs(2, 2);
        default:
            return;
    }
}

OperandCode CSimEngine::AnalogCode(int nNumber, int nCap) const {
    return ValueCode(nNumber >= 1 && nNumber <= 8 ? &m_nAnalogCounts[nNumber - 1] : nullptr, nCap);
}

void CSimEngine::ReadAnalogCounts() {
    for (int n = 1; n <= 8; ++n)
        m_nAnalogCounts[n - 1] = AnalogInputValue(n);
}

OperandCode CSimEngine::CompileOperandRef(const uint8_t* p) const {
    const int nKind = OperandKindOf(p);
    if (IsConstantOperandKind(nKind))
        return ConstantCode(OperandConstant(p, nKind));
    if (nKind == okA)
        return AnalogCode(p[1]);
    if (nKind == okV || nKind == okAQ || nKind == okDR)
        return DecodeCode(p, 0);
    return ValueCode(RunValueOf(nKind, p[1]), INT_MAX);
}

OperandCode CSimEngine::CompileValueSource(const uint8_t* p, int nDigits) const {
    const int nCap = ValueSourceCap(nDigits);
    const SourceRef ref = ValueSourceRefOf(p);
    switch (ref.nKind) {
        case SOURCE_DIGITS:
            return ConstantCode(std::min(ValueSourceDigits(p, nDigits), nCap));
        case SOURCE_NOTHING:
            return ConstantCode(0);
        case okA:
            return AnalogCode(ref.nNumber, nCap);
        case SOURCE_AQ_COUNT:
        case SOURCE_REGISTER:
        case okV:
            return DecodeCode(p, nDigits);
        default:
            return ValueCode(RunValueOf(ref.nKind, ref.nNumber), nCap);
    }
}

// ---- resolution ------------------------------------------------------------------------------------

// Inline: every operand of every evaluation is read here.
inline int CSimEngine::OperandValue(const OperandCode& code) {
    if (code.kind != OperandCode::Kind::Decode) [[likely]]
        return std::min(*code.pValue, code.nValue);
    return DecodeOperandCode(code);
}

int CSimEngine::DecodeOperandCode(const OperandCode& code) {
    const uint8_t bytes[3] = {uint8_t(code.nValue >> 16), uint8_t(code.nValue >> 8), uint8_t(code.nValue)};
    return code.nDigits == 0 ? DecodeOperandAt(bytes, 0) : DecodeValueSource(bytes, code.nDigits);
}

// The operands of one kind of block: its layout is known where its operands are looked up.
template <int KIND>
void CSimEngine::ResolveOperandsOf(int nIndex) {
    // A scan looked at the tables as it began; a call from outside one looks again.
    if (!m_bInScan) {
        Refresh();
        ReadAnalogCounts();
    }
    const OperandCode* ops = BlockOperands<KIND>(nIndex);
    if (!ops)
        return;
    auto value = [this, ops](int j) { return OperandValue(ops[j]); };
    auto operand = [&value](int j, int nLow, int nHigh) { return std::clamp(value(j), nLow, nHigh); };
    const int n = nIndex + 1;
    if constexpr (KIND == ekTimer) {
        TimerRun& run = m_run.m_timerRun[nIndex];
        run.m_nPreset = operand(0, 0, 9999);
        const int nBase = RecordOf(BlockTable::T, n)[1] & 0x0F;
        run.m_fPresetTime = nBase == 1   ? float(run.m_nPreset) * 0.01f
                            : nBase == 2 ? float(run.m_nPreset) * 0.1f
                                         : float(run.m_nPreset);
    } else if constexpr (KIND == ekCounter) {
        CounterRun& run = m_run.m_counterRun[nIndex];
        if ((RecordOf(BlockTable::C, n)[1] >> 4) == 8) {
            run.m_nOnThreshold = value(0);
            run.m_nOffThreshold = value(1);
            run.m_nPreset = value(2);
            run.m_nPresetCopy = run.m_nPreset;
        } else {
            run.m_nPreset = std::max(value(0), 0);
        }
    } else if constexpr (KIND == ekAnalogCompare) {
        CompareRun& run = m_run.m_compareRun[nIndex];
        run.m_nCompare = std::max(value(0), 0);
        run.m_nValue1 = std::max(value(1), 0);
        run.m_nValue2 = std::max(value(2), 0);
    } else if constexpr (KIND == ekPwm) {
        // The step's period and on time.
        const int nStep = PwmStep(RecordOf(BlockTable::P, n));
        m_run.m_pwmRun[nIndex].m_nPeriod = value(2 * (nStep - 1));
        m_run.m_pwmRun[nIndex].m_nOnTime = value(2 * (nStep - 1) + 1);
    } else if constexpr (KIND == ekAS || KIND == ekMD) {
        ArithRun& run = (KIND == ekAS ? m_run.m_addSubRun : m_run.m_mulDivRun)[nIndex];
        run.m_nOperand1 = value(0);
        run.m_nOperand2 = value(1);
        run.m_nOperand3 = value(2);
    } else if constexpr (KIND == ekPI) {
        PidRun& run = m_run.m_pidRun[nIndex];
        run.m_nSv = operand(0, -32768, 32767);
        run.m_nPv = operand(1, -32768, 32767);
        run.m_nTs = operand(2, 0, 9999);
        run.m_nKp = operand(3, 0, 9999);
        run.m_nTi = operand(4, 0, 9999);
        run.m_nTd = operand(5, 0, 9999);
    } else if constexpr (KIND == ekMX) {
        for (int j = 0; j < 4; ++j)
            m_run.m_muxRun[nIndex].m_nValue[j] = operand(j, -32768, 32767);
    } else if constexpr (KIND == ekAR) {
        RampRun& run = m_run.m_rampRun[nIndex];
        run.m_nLevel1 = operand(0, -10000, 20000);
        run.m_nLevel2 = operand(1, -10000, 20000);
        run.m_nMaxLevel = operand(2, -10000, 20000);
        run.m_nStartStopLevel = operand(3, 0, 20000);
        run.m_nRate = operand(4, 1, 10000);
        run.m_fGain = float(operand(5, 0, 1000)) * 0.01f;
        run.m_nOffset = operand(6, -10000, 10000);
    } else if constexpr (KIND == ekDR) {
        m_run.m_dataRegRun[nIndex].m_nResolved =
            m_program.m_nDeviceSet[5] == 0 ? operand(0, 0, 65535) : operand(0, -32768, 32767);
    } else if constexpr (KIND == ekMU) {
        const uint8_t* r = RecordOf(BlockTable::MU, n);
        MoveRun& run = m_run.m_moveRun[nIndex];
        run.m_nSource = value(0);
        run.m_nSecond = value(1);
        run.m_nCount = r[8] * 100 + BcdToInt(r[9]);
    }
}

void CSimEngine::ResolveBlockOperands(int nKind, int nIndex) {
    switch (nKind) {
        case ekTimer:
            return ResolveOperandsOf<ekTimer>(nIndex);
        case ekCounter:
            return ResolveOperandsOf<ekCounter>(nIndex);
        case ekAnalogCompare:
            return ResolveOperandsOf<ekAnalogCompare>(nIndex);
        case ekPwm:
            return ResolveOperandsOf<ekPwm>(nIndex);
        case ekAS:
            return ResolveOperandsOf<ekAS>(nIndex);
        case ekMD:
            return ResolveOperandsOf<ekMD>(nIndex);
        case ekPI:
            return ResolveOperandsOf<ekPI>(nIndex);
        case ekMX:
            return ResolveOperandsOf<ekMX>(nIndex);
        case ekAR:
            return ResolveOperandsOf<ekAR>(nIndex);
        case ekDR:
            return ResolveOperandsOf<ekDR>(nIndex);
        case ekMU:
            return ResolveOperandsOf<ekMU>(nIndex);
        default:
            return;
    }
}

// The blocks' evaluations resolve their own kind.
template void CSimEngine::ResolveOperandsOf<ekTimer>(int);
template void CSimEngine::ResolveOperandsOf<ekCounter>(int);
template void CSimEngine::ResolveOperandsOf<ekAnalogCompare>(int);
template void CSimEngine::ResolveOperandsOf<ekPwm>(int);
template void CSimEngine::ResolveOperandsOf<ekAS>(int);
template void CSimEngine::ResolveOperandsOf<ekMD>(int);
template void CSimEngine::ResolveOperandsOf<ekPI>(int);
template void CSimEngine::ResolveOperandsOf<ekMX>(int);
template void CSimEngine::ResolveOperandsOf<ekAR>(int);
template void CSimEngine::ResolveOperandsOf<ekDR>(int);
template void CSimEngine::ResolveOperandsOf<ekMU>(int);

int CSimEngine::RegisterSourceValue(int nIndex) {
    const OperandCode* ops = BlockOperands<ekDR>(nIndex);
    return ops ? OperandValue(ops[0]) : 0;
}
