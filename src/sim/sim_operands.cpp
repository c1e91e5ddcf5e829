// Simulation: block operands decoded from their records' bytes (the compiled operands fall back on
// these where a value must be worked out at every evaluation), contact references read from the
// element states, and the check that keeps AQ and DR reference chains short enough before a start.
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstddef>

#include "model/shared_codes.h"
#include "sim/operand_forms.h"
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

}  // namespace

int CSimEngine::GetElementValue(char cLetter, int nIndex) const {
    return ContactState(m_elem, cLetter, nIndex);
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

const int32_t* CSimEngine::RunValueOf(int nKind, int nNumber) const {
    const int i = nNumber - 1;
    auto inRange = [i](int nCount) { return i >= 0 && i < nCount; };
    switch (nKind) {
        case okT:
            return inRange(RUN_BLOCKS) ? &m_run.m_timerRun[i].m_nValue : nullptr;
        case okC:
            return inRange(RUN_BLOCKS) ? &m_run.m_counterRun[i].m_nCount : nullptr;
        case okAT:
            return inRange(RUN_ANALOG_CHANNELS) ? &m_run.m_atRun[i].m_nValue : nullptr;
        case okAS:
            return inRange(RUN_BLOCKS) ? &m_run.m_addSubRun[i].m_nResult : nullptr;
        case okMD:
            return inRange(RUN_BLOCKS) ? &m_run.m_mulDivRun[i].m_nResult : nullptr;
        case okPI:
            return inRange(RUN_SMALL_BLOCKS) ? &m_run.m_pidRun[i].m_nOutput : nullptr;
        case okMX:
            return inRange(RUN_SMALL_BLOCKS) ? &m_run.m_muxRun[i].m_nOutput : nullptr;
        case okAR:
            return inRange(RUN_SMALL_BLOCKS) ? &m_run.m_rampRun[i].m_nOutput : nullptr;
        default:
            return nullptr;
    }
}

int CSimEngine::ReferenceValue(int nKind, int nNumber, int nDepth) {
    switch (nKind) {
        case okV:
            return VoltageValue(nNumber);
        case okA:
            return AnalogInputValue(nNumber);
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
        default: {
            const int32_t* pValue = RunValueOf(nKind, nNumber);
            return pValue ? *pValue : 0;
        }
    }
}

int CSimEngine::DecodeOperandAt(const uint8_t* p, int nDepth) {
    const int nKind = OperandKindOf(p);
    return IsConstantOperandKind(nKind) ? OperandConstant(p, nKind) : ReferenceValue(nKind, p[1], nDepth);
}

int CSimEngine::DecodeOperandValue(const uint8_t* pBytes) {
    return DecodeOperandAt(pBytes, 0);
}

int CSimEngine::DecodeValueSource(const uint8_t* p, int nDigits) {
    const SourceRef ref = ValueSourceRefOf(p);
    const int i = ref.nNumber - 1;
    int nValue = 0;
    switch (ref.nKind) {
        case SOURCE_DIGITS:
            nValue = ValueSourceDigits(p, nDigits);
            break;
        case SOURCE_NOTHING:
            break;
        case SOURCE_AQ_COUNT:
            if (i >= 0 && i < RUN_ANALOG_CHANNELS)
                nValue = TruncClamp(double(AqCount(m_run, i)) * 0.24420024 + 0.5);
            break;
        case SOURCE_REGISTER:
            if (i >= 0 && i < RUN_DATA_REGS) {
                nValue = m_run.m_dataRegRun[i].m_nValue;
                if (m_program.m_nDeviceSet[5] == 0)
                    nValue = std::clamp(nValue, 0, 65535);
                else if (m_program.m_nDeviceSet[5] == 1)
                    nValue = std::clamp(nValue, -32768, 32767);
            }
            break;
        default:
            nValue = ReferenceValue(ref.nKind, ref.nNumber, 0);
            break;
    }
    return std::min(nValue, ValueSourceCap(nDigits));
}

// The PWM step chosen by the three select inputs; only mode 1 has steps.
int CSimEngine::PwmStep(const uint8_t* pRecord) const {
    if ((pRecord[1] >> 4) != 1)
        return 1;
    return 1 + (TimerInput(pRecord, 50) ? 1 : 0) + (TimerInput(pRecord, 52) ? 2 : 0) +
           (TimerInput(pRecord, 54) ? 4 : 0);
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
