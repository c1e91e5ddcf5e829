// Simulation: block operands resolved from their parameter records into the blocks' run records,
// contact references read from the element states, and the check that keeps AQ and DR reference
// chains short enough before a start.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "model/shared_codes.h"
#include "sim/sim_engine.h"
#include "sim/sim_math.h"

namespace {

// Three bytes of a record gathered into operand order: a ValueSource's bytes lie apart in T, C and G
// records, and a G record's input values pair a kind byte with a number byte.
struct Bytes3 {
    uint8_t b[3];
    explicit Bytes3(uint8_t b0, uint8_t b1, uint8_t b2) : b{b0, b1, b2} {}
    const uint8_t* data() const { return b; }
};

Bytes3 Gather(const uint8_t* pRecord, int i0, int i1, int i2) {
    return Bytes3(pRecord[i0], pRecord[i1], pRecord[i2]);
}

// The kind of an OperandRef: the low nibble after an 0xF_ first byte (the G records' form), else the
// high nibble. A four-digit constant (third byte 0xFF) has none: -1.
int OperandKindOf(const uint8_t* p) {
    if (p[0] >= 0xF0)
        return p[0] & 0x0F;
    if (p[2] == 0xFF)
        return -1;
    return p[0] >> 4;
}

constexpr int COUNT_CAP = 999999;

}  // namespace

int CSimEngine::GetElementValue(char cLetter, int nIndex) const {
    int32_t* pFamily = nullptr;
    int nCount = 0;
    bool bInverted = false;
    switch (cLetter) {
        case 'i':
            bInverted = true;
            [[fallthrough]];
        case 'I':
            pFamily = m_elem.m_i, nCount = 12;
            break;
        case 'x':
            bInverted = true;
            [[fallthrough]];
        case 'X':
            pFamily = m_elem.m_x, nCount = 12;
            break;
        case 'z':
            bInverted = true;
            [[fallthrough]];
        case 'Z':
            pFamily = m_elem.m_z, nCount = 4;
            break;
        case 'q':
            bInverted = true;
            [[fallthrough]];
        case 'Q':
            pFamily = m_elem.m_q, nCount = 8;
            break;
        case 'y':
            bInverted = true;
            [[fallthrough]];
        case 'Y':
            pFamily = m_elem.m_y, nCount = 12;
            break;
        case 'm':
            bInverted = true;
            [[fallthrough]];
        case 'M':
            pFamily = m_elem.m_m, nCount = 63;
            break;
        case 'n':
            bInverted = true;
            [[fallthrough]];
        case 'N':
            pFamily = m_elem.m_n, nCount = 63;
            break;
        case 't':
            bInverted = true;
            [[fallthrough]];
        case 'T':
            pFamily = m_elem.m_t, nCount = RUN_BLOCKS;
            break;
        case 'c':
            bInverted = true;
            [[fallthrough]];
        case 'C':
            pFamily = m_elem.m_c, nCount = RUN_BLOCKS;
            break;
        case 'r':
            bInverted = true;
            [[fallthrough]];
        case 'R':
            pFamily = m_elem.m_r, nCount = RUN_BLOCKS;
            break;
        case 'g':
            bInverted = true;
            [[fallthrough]];
        case 'G':
            pFamily = m_elem.m_g, nCount = RUN_BLOCKS;
            break;
        default:
            return 0;
    }
    if (nIndex < 0 || nIndex >= nCount)
        return 0;
    if (bInverted)
        return pFamily[nIndex] == 0 ? 1 : 0;
    return pFamily[nIndex];
}

float CSimEngine::ScaleElapsed(float fTenths, int nTimeBase) {
    if (nTimeBase == 4)
        return fTenths >= 60.0f ? fTenths / 600.0f : 0.0f;
    return fTenths * 0.1f;
}

int CSimEngine::AnalogInputValue(int nNumber) const {
    if (nNumber < 1 || nNumber > 8)
        return 0;
    return AnalogInputCount(m_values.fAnalogIn[nNumber - 1]);
}

// V n scales analog input n by the gain and offset of its A record; the value is kept for the
// monitor's display as well.
int CSimEngine::VoltageValue(int nNumber) {
    const uint8_t* pRecord = RecordOf(BlockTable::A, nNumber);
    if (!pRecord || nNumber > 8)
        return 0;
    const int nValue = ScaledAnalogValue(pRecord, m_values.fAnalogIn[nNumber - 1]);
    m_run.m_vValue[nNumber - 1] = nValue;
    return nValue;
}

int CSimEngine::ReferenceValue(int nKind, int nNumber, int nDepth) {
    const int i = nNumber - 1;
    auto inRange = [i](int nCount) { return i >= 0 && i < nCount; };
    switch (nKind) {
        case okV:
            return VoltageValue(nNumber);
        case okA:
            return AnalogInputValue(nNumber);
        case okT:
            return inRange(RUN_BLOCKS) ? m_run.m_timerRun[i].m_nValue : 0;
        case okC:
            return inRange(RUN_BLOCKS) ? m_run.m_counterRun[i].m_nCount : 0;
        case okAT:
            return inRange(RUN_ANALOG_CHANNELS) ? m_run.m_atRun[i].m_nValue : 0;
        case okAQ:
        case okDR: {
            // The channel's or the register's own source, decoded again. The start's check keeps these
            // chains short; the depth bound keeps a chain it did not see (a register's own source)
            // from looping.
            if (nDepth >= SIM_MAX_REF_DEPTH)
                return 0;
            const uint8_t* pRecord = RecordOf(nKind == okAQ ? BlockTable::AQ : BlockTable::DR, nNumber);
            return pRecord ? DecodeOperandAt(pRecord + 1, nDepth + 1) : 0;
        }
        case okAS:
            return inRange(RUN_BLOCKS) ? m_run.m_addSubRun[i].m_nResult : 0;
        case okMD:
            return inRange(RUN_BLOCKS) ? m_run.m_mulDivRun[i].m_nResult : 0;
        case okPI:
            return inRange(RUN_SMALL_BLOCKS) ? m_run.m_pidRun[i].m_nOutput : 0;
        case okMX:
            return inRange(RUN_SMALL_BLOCKS) ? m_run.m_muxRun[i].m_nOutput : 0;
        case okAR:
            return inRange(RUN_SMALL_BLOCKS) ? m_run.m_rampRun[i].m_nOutput : 0;
        default:
            return 0;
    }
}

int CSimEngine::DecodeOperandAt(const uint8_t* p, int nDepth) {
    const int nKind = OperandKindOf(p);
    if (nKind < 0)
        return BcdToInt(p[0]) * 100 + BcdToInt(p[1]);
    // Only the signed constants are worked out from their digits; a reference's digits are its number.
    auto magnitude = [p] { return (p[0] & 0x0F) * 10000 + BcdToInt(p[1]) * 100 + BcdToInt(p[2]); };
    switch (nKind) {
        case okPositive:
            return magnitude();
        case okNegative:
            return -magnitude();
        case 14:
        case 15:
            return 0;
        default:
            return ReferenceValue(nKind, p[1], nDepth);
    }
}

int CSimEngine::DecodeOperandValue(const uint8_t* pBytes) {
    return DecodeOperandAt(pBytes, 0);
}

int CSimEngine::DecodeValueSource(const uint8_t* p, int nDigits) {
    const uint8_t b0 = p[0];
    int nValue = 0;
    if (b0 < VS_CONSTANT_END) {
        nValue = nDigits == 6 ? BcdToInt(b0) * 10000 + BcdToInt(p[1]) * 100 + BcdToInt(p[2])
                              : BcdToInt(b0) * 100 + BcdToInt(p[1]);
    } else if (b0 == VS_TWO_LETTER) {
        const int n = p[2];
        const int i = n - 1;
        switch (p[1]) {
            case VS_SUB_AT:
                nValue = ReferenceValue(okAT, n, 0);
                break;
            case VS_SUB_AQ:
                nValue = i >= 0 && i < RUN_ANALOG_CHANNELS
                             ? TruncClamp(double(AqCount(m_run, i)) * 0.24420024 + 0.5)
                             : 0;
                break;
            case VS_SUB_DR:
                if (i >= 0 && i < RUN_DATA_REGS) {
                    nValue = m_run.m_dataRegRun[i].m_nValue;
                    if (m_program.m_nDeviceSet[5] == 0)
                        nValue = std::clamp(nValue, 0, 65535);
                    else if (m_program.m_nDeviceSet[5] == 1)
                        nValue = std::clamp(nValue, -32768, 32767);
                }
                break;
            case VS_SUB_AS:
                nValue = ReferenceValue(okAS, n, 0);
                break;
            case VS_SUB_MD:
                nValue = ReferenceValue(okMD, n, 0);
                break;
            case VS_SUB_PI:
                nValue = ReferenceValue(okPI, n, 0);
                break;
            case VS_SUB_MX:
                nValue = ReferenceValue(okMX, n, 0);
                break;
            case VS_SUB_AR:
                nValue = ReferenceValue(okAR, n, 0);
                break;
            default:
                break;
        }
    } else {
        const int nLow = b0 & 0x0F;
        switch (b0 >> 4) {
            case 0xA:
                nValue = AnalogInputValue(nLow);
                break;
            case 0xB:
                nValue = ReferenceValue(okT, nLow, 0);
                break;
            case 0xC:
                nValue = ReferenceValue(okC, nLow, 0);
                break;
            case 0xD:
                nValue = nLow <= 8 ? VoltageValue(nLow) : 0;
                break;
            case 0xE:
                nValue = ReferenceValue(okT, 16 + nLow, 0);
                break;
            case 0xF:
                nValue = ReferenceValue(okC, 16 + nLow, 0);
                break;
            default:
                break;
        }
    }
    return std::min(nValue, nDigits == 6 ? COUNT_CAP : 9999);
}

int CSimEngine::TimerInput(const uint8_t* pRecord, int nByte) const {
    return GetElementValue(char(pRecord[nByte]), int(pRecord[nByte + 1]) - 1);
}

// The PWM step chosen by the three select inputs; only mode 1 has steps.
int CSimEngine::PwmStep(const uint8_t* pRecord) const {
    if ((pRecord[1] >> 4) != 1)
        return 1;
    return 1 + (TimerInput(pRecord, 50) ? 1 : 0) + (TimerInput(pRecord, 52) ? 2 : 0) +
           (TimerInput(pRecord, 54) ? 4 : 0);
}

void CSimEngine::ResolveBlockOperands(int nKind, int nIndex) {
    BlockParamTables& tables = m_program.m_blockTables;
    const int n = nIndex + 1;
    auto operand = [this](const uint8_t* p, int nLow, int nHigh) {
        return std::clamp(DecodeOperandValue(p), nLow, nHigh);
    };
    switch (nKind) {
        case ekTimer: {
            const uint8_t* r = RecordOf(BlockTable::T, n);
            if (!r || nIndex >= RUN_BLOCKS)
                return;
            TimerRun& run = m_run.m_timerRun[nIndex];
            run.m_nPreset = std::clamp(DecodeValueSource(Gather(r, 2, 3, 6).data(), 4), 0, 9999);
            const int nBase = r[1] & 0x0F;
            run.m_fPresetTime = nBase == 1   ? float(run.m_nPreset) * 0.01f
                                : nBase == 2 ? float(run.m_nPreset) * 0.1f
                                             : float(run.m_nPreset);
            return;
        }
        case ekCounter: {
            uint8_t* r = RecordOf(BlockTable::C, n);
            if (!r || nIndex >= RUN_BLOCKS)
                return;
            CounterRun& run = m_run.m_counterRun[nIndex];
            if ((r[1] >> 4) == 8) {
                const uint8_t* pExtra = tables.CounterExtra(n);
                run.m_nOnThreshold = DecodeValueSource(Gather(r, 2, 3, 6).data(), 6);
                run.m_nOffThreshold = DecodeValueSource(Gather(r, 4, 5, 7).data(), 6);
                run.m_nPreset = DecodeValueSource(Bytes3(r[8], r[9], pExtra ? *pExtra : 0).data(), 4);
                run.m_nPresetCopy = run.m_nPreset;
            } else {
                run.m_nPreset = std::max(DecodeValueSource(Gather(r, 2, 3, 8).data(), 6), 0);
            }
            return;
        }
        case ekAnalogCompare: {
            const uint8_t* r = RecordOf(BlockTable::G, n);
            if (!r || nIndex >= RUN_BLOCKS)
                return;
            CompareRun& run = m_run.m_compareRun[nIndex];
            run.m_nCompare = std::max(DecodeValueSource(Gather(r, 2, 3, 8).data(), 4), 0);
            run.m_nValue1 = std::max(DecodeOperandValue(Bytes3(r[6], r[4], 0xFF).data()), 0);
            run.m_nValue2 = std::max(DecodeOperandValue(Bytes3(r[7], r[5], 0xFF).data()), 0);
            return;
        }
        case ekPwm: {
            const uint8_t* r = RecordOf(BlockTable::P, n);
            if (!r || nIndex >= RUN_PWM_BLOCKS)
                return;
            const int nStep = PwmStep(r);
            const uint8_t* pStep = r + 6 * (nStep - 1);
            m_run.m_pwmRun[nIndex].m_nPeriod = DecodeValueSource(pStep + 2, 6);
            m_run.m_pwmRun[nIndex].m_nOnTime = DecodeValueSource(pStep + 5, 6);
            return;
        }
        case ekAS:
        case ekMD: {
            const uint8_t* r = RecordOf(nKind == ekAS ? BlockTable::AS : BlockTable::MD, n);
            if (!r || nIndex >= RUN_BLOCKS)
                return;
            ArithRun& run = (nKind == ekAS ? m_run.m_addSubRun : m_run.m_mulDivRun)[nIndex];
            run.m_nOperand1 = DecodeOperandValue(r + 1);
            run.m_nOperand2 = DecodeOperandValue(r + 4);
            run.m_nOperand3 = DecodeOperandValue(r + 7);
            return;
        }
        case ekPI: {
            const uint8_t* r = RecordOf(BlockTable::PI, n);
            if (!r || nIndex >= RUN_SMALL_BLOCKS)
                return;
            PidRun& run = m_run.m_pidRun[nIndex];
            run.m_nSv = operand(r + 2, -32768, 32767);
            run.m_nPv = operand(r + 5, -32768, 32767);
            run.m_nTs = operand(r + 8, 0, 9999);
            run.m_nKp = operand(r + 11, 0, 9999);
            run.m_nTi = operand(r + 14, 0, 9999);
            run.m_nTd = operand(r + 17, 0, 9999);
            return;
        }
        case ekMX: {
            const uint8_t* r = RecordOf(BlockTable::MX, n);
            if (!r || nIndex >= RUN_SMALL_BLOCKS)
                return;
            for (int j = 0; j < 4; ++j)
                m_run.m_muxRun[nIndex].m_nValue[j] = operand(r + 2 + 3 * j, -32768, 32767);
            return;
        }
        case ekAR: {
            const uint8_t* r = RecordOf(BlockTable::AR, n);
            if (!r || nIndex >= RUN_SMALL_BLOCKS)
                return;
            RampRun& run = m_run.m_rampRun[nIndex];
            run.m_nLevel1 = operand(r + 2, -10000, 20000);
            run.m_nLevel2 = operand(r + 5, -10000, 20000);
            run.m_nMaxLevel = operand(r + 8, -10000, 20000);
            run.m_nStartStopLevel = operand(r + 11, 0, 20000);
            run.m_nRate = operand(r + 14, 1, 10000);
            run.m_fGain = float(operand(r + 17, 0, 1000)) * 0.01f;
            run.m_nOffset = operand(r + 20, -10000, 10000);
            return;
        }
        case ekDR: {
            const uint8_t* r = RecordOf(BlockTable::DR, n);
            if (!r || nIndex >= RUN_DATA_REGS)
                return;
            m_run.m_dataRegRun[nIndex].m_nResolved =
                m_program.m_nDeviceSet[5] == 0 ? operand(r + 1, 0, 65535) : operand(r + 1, -32768, 32767);
            return;
        }
        case ekMU: {
            const uint8_t* r = RecordOf(BlockTable::MU, n);
            if (!r || nIndex >= RUN_SMALL_BLOCKS)
                return;
            MoveRun& run = m_run.m_moveRun[nIndex];
            run.m_nSource = DecodeOperandValue(r + 2);
            run.m_nSecond = DecodeOperandValue(r + 5);
            run.m_nCount = r[8] * 100 + BcdToInt(r[9]);
            return;
        }
        default:
            return;
    }
}

// ---- the reference check --------------------------------------------------------------------------

int CSimEngine::CheckOperandRef(const uint8_t* p, int nForm) {
    BlockTable table;
    int nNumber;
    if (nForm == OPERAND_FORM_VALUE_SOURCE) {
        if (p[0] != VS_TWO_LETTER)
            return 0;
        if (p[1] != VS_SUB_AQ && p[1] != VS_SUB_DR) {
            m_nRefDepth = 0;
            return 0;
        }
        table = p[1] == VS_SUB_AQ ? BlockTable::AQ : BlockTable::DR;
        nNumber = p[2];
    } else {
        const int nKind = OperandKindOf(p);
        if (nKind != okAQ && nKind != okDR)
            return 0;
        table = nKind == okAQ ? BlockTable::AQ : BlockTable::DR;
        nNumber = p[1];
    }
    if (++m_nRefDepth > SIM_MAX_REF_DEPTH)
        return 1;
    const uint8_t* pRecord = RecordOf(table, nNumber);
    return pRecord ? CheckOperandRef(pRecord + 1, OPERAND_FORM_OPERAND_REF) : 0;
}

int CSimEngine::CheckBlockOperands(char cPrefix, char cLetter, int nNumber) {
    BlockParamTables& tables = m_program.m_blockTables;
    auto refs = [this](const uint8_t* r, std::initializer_list<int> offsets) {
        for (int nOffset : offsets)
            if (int nResult = CheckOperandRef(r + nOffset, OPERAND_FORM_OPERAND_REF))
                return nResult;
        return 0;
    };
    auto source = [this](Bytes3 bytes) { return CheckOperandRef(bytes.data(), OPERAND_FORM_VALUE_SOURCE); };
    const uint8_t* r = nullptr;
    switch (cLetter) {
        case 'T':
            if (cPrefix == 'A' || !(r = RecordOf(BlockTable::T, nNumber)) || (r[1] >> 4) == 0)
                return 0;
            return source(Gather(r, 2, 3, 6));
        case 'C': {
            uint8_t* rc = RecordOf(BlockTable::C, nNumber);
            if (!rc)
                return 0;
            if ((rc[1] >> 4) != 8)
                return source(Gather(rc, 2, 3, 8));
            const uint8_t* pExtra = tables.CounterExtra(nNumber);
            if (int nResult = source(Gather(rc, 2, 3, 6)))
                return nResult;
            if (int nResult = source(Gather(rc, 4, 5, 7)))
                return nResult;
            return source(Bytes3(rc[8], rc[9], pExtra ? *pExtra : 0));
        }
        case 'G':
            if (!(r = RecordOf(BlockTable::G, nNumber)))
                return 0;
            if (int nResult = source(Gather(r, 2, 3, 8)))
                return nResult;
            if (int nResult = CheckOperandRef(Bytes3(r[6], r[4], 0xFF).data(), OPERAND_FORM_OPERAND_REF))
                return nResult;
            return CheckOperandRef(Bytes3(r[7], r[5], 0xFF).data(), OPERAND_FORM_OPERAND_REF);
        case 'D':
            return (r = RecordOf(BlockTable::MD, nNumber)) ? refs(r, {1, 4, 7}) : 0;
        case 'S':
            return (r = RecordOf(BlockTable::AS, nNumber)) ? refs(r, {1, 4, 7}) : 0;
        case 'I':
            return (r = RecordOf(BlockTable::PI, nNumber)) ? refs(r, {2, 5, 8, 11, 14, 17}) : 0;
        case 'X':
            return (r = RecordOf(BlockTable::MX, nNumber)) ? refs(r, {2, 5, 8, 11}) : 0;
        case 'R':
            if (cPrefix == 'A')
                return (r = RecordOf(BlockTable::AR, nNumber)) ? refs(r, {2, 5, 8, 11, 14, 17, 20}) : 0;
            // A register's and a move block's own sources are decoded again at every evaluation, so
            // their chains are checked as well.
            if (cPrefix == 'D')
                return (r = RecordOf(BlockTable::DR, nNumber)) ? refs(r, {1}) : 0;
            return 0;
        case 'U':
            return (r = RecordOf(BlockTable::MU, nNumber)) ? refs(r, {2, 5}) : 0;
        default:
            return 0;
    }
}
