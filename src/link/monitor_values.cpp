// Device link: the monitor's value and block polls and the read of one element's live value, from
// the program's coils and block records into its run records.
#include "link/monitor_values.h"

#include <algorithm>
#include <array>
#include <optional>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/link_host.h"
#include "model/element_kinds.h"
#include "model/program_data.h"
#include "model/shared_codes.h"
#include "sim/sim_math.h"

namespace {

using Reply = std::array<uint8_t, REPLY_BUFFER_BYTES>;

constexpr int WORD_LOW = -32768;
constexpr int WORD_HIGH = 32767;
constexpr int VALUE_HIGH = 9999;
constexpr int ANALOG_INPUTS = 8;
constexpr int REQUEST_BYTES = 16;
// Above this firmware the relay reports its data registers D0..EF in the value poll.
constexpr double FIRMWARE_DATA_REGISTERS = 3.09;
constexpr int DATA_REG_FIRST = 0xD0;
constexpr int DATA_REG_LAST_BLOCK = 0xEC;
constexpr int DATA_REG_AQ_FIRST = 0xD4;  // D4..D7 are the analog outputs' values
constexpr int TIMER_MODE_PAIR = 7;
constexpr int COUNTER_MODE_RATE = 8;
constexpr int PWM_MODE_STEPS = 1;
constexpr int PWM_MODE_SINGLE = 2;

// How one exchange ends for the poll: its reply is read, the tick goes on without it, or the tick ends.
enum class Outcome { Read, Skip, Stop };

// Result 0 ends the tick (the exchange told the user or gave the link up). Any other result without a
// checked reply ("BR" skipped, or the relay there but its reply unreadable) leaves that value alone.
Outcome OutcomeOf(int nResult) {
    return nResult == TRANSACT_FAILED ? Outcome::Stop
           : nResult == TRANSACT_GOOD ? Outcome::Read
                                      : Outcome::Skip;
}

// "BR", the element letter and the number as a hex pair.
int BuildBlockRead(std::span<uint8_t> frame, char cLetter, int nNumber) {
    CCommProtocol::WriteRequestHead(frame, {'B', 'R', 0});
    frame[7] = uint8_t(cLetter);
    frame[8] = uint8_t(HexDigit(uint8_t((nNumber >> 4) & 0x0F)));
    frame[9] = uint8_t(HexDigit(uint8_t(nNumber & 0x0F)));
    CCommProtocol::AddChecksum(frame, 13);
    return 13;
}

// "HR", the two kind letters, the first number as a hex pair and the count of values (1 or 4).
int BuildHoldRead(std::span<uint8_t> frame, const char (&szKind)[3], int nNumber, int nCount) {
    CCommProtocol::WriteRequestHead(frame, {'H', 'R', 0});
    frame[7] = uint8_t(szKind[0]);
    frame[8] = uint8_t(szKind[1]);
    frame[9] = uint8_t(HexDigit(uint8_t((nNumber >> 4) & 0x0F)));
    frame[10] = uint8_t(HexDigit(uint8_t(nNumber & 0x0F)));
    frame[11] = '0';
    frame[12] = uint8_t('0' + nCount);
    CCommProtocol::AddChecksum(frame, 16);
    return 16;
}

Outcome Exchange(std::span<const uint8_t> request, int nShape, Reply& reply) {
    reply.fill(0);
    return OutcomeOf(CCommProtocol::Transact(request, nShape, reply));
}

Outcome ExchangeBlockRead(char cLetter, int nNumber, int nShape, Reply& reply) {
    std::array<uint8_t, REQUEST_BYTES> request{};
    const int nLen = BuildBlockRead(request, cLetter, nNumber);
    return Exchange(std::span(request).first(size_t(nLen)), nShape, reply);
}

Outcome ExchangeHoldRead(const char (&szKind)[3], int nNumber, int nCount, Reply& reply) {
    std::array<uint8_t, REQUEST_BYTES> request{};
    const int nLen = BuildHoldRead(request, szKind, nNumber, nCount);
    return Exchange(std::span(request).first(size_t(nLen)), nCount == 4 ? CMD_HR_FOUR : CMD_HR_VALUE, reply);
}

bool EtxAt(const Reply& reply, int nAt) {
    return reply[size_t(nAt)] == FRAME_ETX;
}

// The number of elements of a kind the run records hold; 0 for kinds without a live value.
int FamilySize(int nKind) {
    switch (nKind) {
        case ekTimer:
        case ekCounter:
        case ekAnalogCompare:
        case ekAS:
        case ekMD:
            return RUN_BLOCKS;
        case ekPwm:
            return RUN_PWM_BLOCKS;
        case ekPI:
        case ekMX:
        case ekAR:
        case ekMU:
            return RUN_SMALL_BLOCKS;
        case ekDR:
            return RUN_DATA_REGS;
        case ekAT:
        case ekAQ:
            return RUN_ANALOG_CHANNELS;
        case ekV:
        case ekA:
            return ANALOG_INPUTS;
        default:
            return 0;
    }
}

bool InFamily(int nKind, int nNumber) {
    return nNumber >= 1 && nNumber <= FamilySize(nKind);
}

// The kind and number of a line's coil; nothing for a cell with no letter, with digits that are no
// hex pair, or with a number its family does not hold (a file can carry such a coil).
struct Coil {
    int nKind;
    int nNumber;
};

std::optional<Coil> CoilOf(const ProgramData& program, int nLine) {
    const ProgramLine& line = program.m_program.Line(nLine);
    if (line.m_byCoilLetter == 0)
        return std::nullopt;
    const int nNumber = HexNumberValue(char(line.m_szCoilNumber[0]), char(line.m_szCoilNumber[1]));
    const int nKind = ElemKindFromCoil(line.m_byCoilPrefix, line.m_byCoilLetter);
    if (nNumber < 0 || !InFamily(nKind, nNumber))
        return std::nullopt;
    return Coil{nKind, nNumber};
}

int BlockMode(const ProgramData& program, BlockTable table, int nNumber) {
    const uint8_t* pRecord = program.m_blockTables.Record(table, nNumber);
    return pRecord ? pRecord[1] >> 4 : 0;
}

// The two letters a kind is asked for with "HR".
const char (*HoldLetters(int nKind))[3] {
    static constexpr char AS[3] = "AS", MD[3] = "MD", PI[3] = "PI", MX[3] = "MX", AR[3] = "AR", DR[3] = "DR",
                          AT[3] = "AT", AQ[3] = "AQ";
    switch (nKind) {
        case ekAS:
            return &AS;
        case ekMD:
            return &MD;
        case ekPI:
            return &PI;
        case ekMX:
            return &MX;
        case ekAR:
            return &AR;
        case ekDR:
            return &DR;
        case ekAT:
            return &AT;
        case ekAQ:
            return &AQ;
        default:
            return nullptr;
    }
}

// The field of a two-letter block's run record that its "HR" value lands in.
int32_t* HoldValueField(RunState& run, int nKind, int i) {
    switch (nKind) {
        case ekAS:
            return &run.m_addSubRun[i].m_nResult;
        case ekMD:
            return &run.m_mulDivRun[i].m_nResult;
        case ekPI:
            return &run.m_pidRun[i].m_nOutput;
        case ekMX:
            return &run.m_muxRun[i].m_nOutput;
        case ekAR:
            return &run.m_rampRun[i].m_nOutput;
        case ekDR:
            return &run.m_dataRegRun[i].m_nValue;
        case ekAT:
            return &run.m_atRun[i].m_nValue;
        case ekAQ:
            return &run.m_aqRun[i].m_nValue;
        default:
            return nullptr;
    }
}

// One live read and what it gave.
struct LiveRead {
    Outcome outcome;
    int nValue;
};

LiveRead ReadTimer(MonitorValueTarget& target, int nNumber, bool bOld) {
    Reply reply{};
    const Outcome outcome = ExchangeBlockRead('T', nNumber, bOld ? CMD_BRT_OLD : CMD_BRT, reply);
    if (outcome != Outcome::Read)
        return {outcome, 0};
    const int nValue = ReplyDigits(reply, bOld ? 8 : 11, 4);
    target.program.m_runState.m_timerRun[nNumber - 1].m_nValue = nValue;
    return {outcome, nValue};
}

// The timer and, in mode 7, the partner after it (two on for the old firmware), whose value is the
// one returned. The last timers have no partner beyond the family.
LiveRead ReadTimerPair(MonitorValueTarget& target, int nNumber, bool bOld) {
    LiveRead read = ReadTimer(target, nNumber, bOld);
    if (read.outcome == Outcome::Stop || BlockMode(target.program, BlockTable::T, nNumber) != TIMER_MODE_PAIR)
        return read;
    const int nPartner = nNumber + (bOld ? 2 : 1);
    if (InFamily(ekTimer, nPartner))
        read = ReadTimer(target, nPartner, bOld);
    return read;
}

// "BRC" of the new firmware: the short reply (ETX at 18) carries the count, the long one (ETX at 22)
// the window clock and the count; a reply of any other length changes nothing.
LiveRead ReadCounter(MonitorValueTarget& target, int nNumber, bool bWithClock) {
    Reply reply{};
    const Outcome outcome = ExchangeBlockRead('C', nNumber, CMD_BRC, reply);
    if (outcome != Outcome::Read)
        return {outcome, 0};
    CounterRun& run = target.program.m_runState.m_counterRun[nNumber - 1];
    if (EtxAt(reply, 18)) {
        run.m_nCount = ReplyDigits(reply, 10, 6);
    } else if (EtxAt(reply, 22)) {
        if (bWithClock)
            run.m_nWindowClock = ReplyDigits(reply, 10, 4);
        run.m_nCount = ReplyDigits(reply, 14, 6);
    } else {
        return {Outcome::Skip, 0};
    }
    return {outcome, run.m_nCount};
}

LiveRead ReadCounterOld(MonitorValueTarget& target, int nNumber) {
    const bool bRate = BlockMode(target.program, BlockTable::C, nNumber) == COUNTER_MODE_RATE;
    Reply reply{};
    const Outcome outcome = ExchangeBlockRead('C', nNumber, bRate ? CMD_BRC_OLD_LONG : CMD_BRC_OLD, reply);
    if (outcome != Outcome::Read)
        return {outcome, 0};
    CounterRun& run = target.program.m_runState.m_counterRun[nNumber - 1];
    if (bRate)
        run.m_nWindowClock = ReplyDigits(reply, 7, 4);
    run.m_nCount = EtxAt(reply, 15) ? ReplyDigits(reply, 7, 6) : ReplyDigits(reply, 11, 6);
    return {outcome, run.m_nCount};
}

// "BRP": the short reply (ETX at 21) carries the period and the selected step, the long one the
// step, the on time and the period.
Outcome ReadPwm(MonitorValueTarget& target, int nNumber) {
    Reply reply{};
    const Outcome outcome = ExchangeBlockRead('P', nNumber, CMD_BRP_VALUE, reply);
    if (outcome != Outcome::Read)
        return outcome;
    PwmRun& run = target.program.m_runState.m_pwmRun[nNumber - 1];
    if (EtxAt(reply, 21)) {
        run.m_nPeriod = ReplyDigits(reply, 10, 4);
        run.m_nStep = ReplyDigits(reply, 14, 5);
    } else {
        run.m_nStep = ReplyDigits(reply, 10, 1);
        run.m_nOnTime = ReplyDigits(reply, 11, 4);
        run.m_nPeriod = ReplyDigits(reply, 16, 4);
    }
    return outcome;
}

// The signed value of one "HR" read into the field of its kind. AQ's value is read without its sign.
LiveRead ReadHold(MonitorValueTarget& target, int nKind, int nNumber) {
    Reply reply{};
    const Outcome outcome = ExchangeHoldRead(*HoldLetters(nKind), nNumber, 1, reply);
    if (outcome != Outcome::Read)
        return {outcome, 0};
    const int nValue = nKind == ekAQ ? ReplyDigits(reply, 14, 5) : ReplySigned(reply, 13, 5);
    *HoldValueField(target.program.m_runState, nKind, nNumber - 1) = nValue;
    if (nKind == ekAT)
        target.fAnalogOut[nNumber - 1] = float(nValue) * 0.01f;
    return {outcome, nValue};
}

int AnalogCount(const MonitorValueTarget& target, int nNumber) {
    return AnalogInputCount(target.fAnalogIn[nNumber - 1]);
}

// The live value of element nNumber of kind nKind, read or worked out and stored in its run record.
LiveRead ReadLive(MonitorValueTarget& target, int nKind, int nNumber, bool bWithClock) {
    if (!InFamily(nKind, nNumber))
        return {Outcome::Skip, 0};
    switch (nKind) {
        case ekTimer:
            return ReadTimerPair(target, nNumber, false);
        case ekCounter:
            return ReadCounter(target, nNumber, bWithClock);
        case ekV: {
            const uint8_t* pRecord = target.program.m_blockTables.Record(BlockTable::A, nNumber);
            if (!pRecord)
                return {Outcome::Skip, 0};
            const int nValue = ScaledAnalogValue(pRecord, target.fAnalogIn[nNumber - 1]);
            target.program.m_runState.m_vValue[nNumber - 1] = nValue;
            return {Outcome::Read, nValue};
        }
        case ekA:
            return {Outcome::Read, AnalogCount(target, nNumber)};
        default:
            return HoldLetters(nKind) ? ReadHold(target, nKind, nNumber) : LiveRead{Outcome::Skip, 0};
    }
}

// ---- the value polls ---------------------------------------------------------------------------

// "BR" "G01": the eight analog inputs in hundredths of a volt.
Outcome ReadAnalogInputs(MonitorValueTarget& target) {
    std::array<uint8_t, REQUEST_BYTES> request{};
    CCommProtocol::WriteRequestHead(request, {'B', 'R', 0});
    request[7] = 'G', request[8] = '0', request[9] = '1';
    CCommProtocol::AddChecksum(request, 13);
    Reply reply{};
    const Outcome outcome = Exchange(std::span(request).first(13), CMD_BRG, reply);
    if (outcome == Outcome::Read)
        for (int i = 0; i < ANALOG_INPUTS; ++i)
            target.fAnalogIn[i] = float(ReplyDigits(reply, 7 + 4 * i, 4)) * 0.01f;
    return outcome;
}

// One "HR" read of four values from nFirst; each value is the field's sign and five digits.
Outcome ReadFour(const char (&szKind)[3], int nFirst, int (&values)[4], Reply& reply) {
    const Outcome outcome = ExchangeHoldRead(szKind, nFirst, 4, reply);
    if (outcome == Outcome::Read)
        for (int i = 0; i < 4; ++i)
            values[i] = ReplySigned(reply, 13 + 6 * i, 5);
    return outcome;
}

bool ReadChannels(MonitorValueTarget& target) {
    RunState& run = target.program.m_runState;
    Reply reply{};
    int values[4] = {};
    Outcome outcome = ReadFour({'A', 'Q', 0}, 1, values, reply);
    if (outcome == Outcome::Stop)
        return false;
    if (outcome == Outcome::Read)
        for (int i = 0; i < 4; ++i)
            run.m_fAqValue[i] = float(ReplyDigits(reply, 15 + 6 * i, 4)) * 0.01f;

    if (FirmwareAbove(CCommProtocol::LinkHost().FirmwareVersion(), FIRMWARE_DATA_REGISTERS)) {
        for (int nFirst = DATA_REG_FIRST; nFirst <= DATA_REG_LAST_BLOCK; nFirst += 4) {
            outcome = ReadFour({'D', 'R', 0}, nFirst, values, reply);
            if (outcome == Outcome::Stop)
                return false;
            if (outcome != Outcome::Read)
                continue;
            for (int i = 0; i < 4; ++i) {
                const int nRegister = nFirst + i;
                run.m_dataRegRun[nRegister - 1].m_nValue = values[i];
                if (nRegister >= DATA_REG_AQ_FIRST && nRegister < DATA_REG_AQ_FIRST + RUN_ANALOG_CHANNELS)
                    run.m_aqRun[nRegister - DATA_REG_AQ_FIRST].m_nValue = values[i];
            }
        }
    }

    outcome = ReadFour({'A', 'T', 0}, 1, values, reply);
    if (outcome == Outcome::Stop)
        return false;
    if (outcome == Outcome::Read)
        for (int i = 0; i < 4; ++i) {
            run.m_atRun[i].m_nValue = values[i];
            target.fAnalogOut[i] = float(values[i]) * 0.01f;
        }
    return true;
}

// The live value of one coil's block in the value poll of the new firmware.
Outcome ReadCoilValue(MonitorValueTarget& target, const Coil& coil) {
    switch (coil.nKind) {
        case ekTimer:
        case ekCounter:
        case ekAS:
        case ekMD:
        case ekPI:
        case ekMX:
        case ekAR:
        case ekDR:
            return ReadLive(target, coil.nKind, coil.nNumber, true).outcome;
        case ekPwm:
            return ReadPwm(target, coil.nNumber);
        default:
            return Outcome::Skip;
    }
}

Outcome ReadCoilValueOld(MonitorValueTarget& target, const Coil& coil) {
    switch (coil.nKind) {
        case ekTimer:
            return ReadTimerPair(target, coil.nNumber, true).outcome;
        case ekCounter:
            return ReadCounterOld(target, coil.nNumber).outcome;
        default:
            return Outcome::Skip;
    }
}

template <typename F>
void ForEachCoil(const ProgramData& program, F readCoil) {
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine)
        if (const std::optional<Coil> coil = CoilOf(program, nLine))
            if (readCoil(*coil) == Outcome::Stop)
                return;
}

// ---- the block polls ---------------------------------------------------------------------------

struct Range {
    int nLow;
    int nHigh;
};
constexpr Range UNBOUNDED{INT32_MIN, INT32_MAX};
constexpr Range WORD{WORD_LOW, WORD_HIGH};
constexpr Range VALUE{0, VALUE_HIGH};
constexpr Range NOT_NEGATIVE{0, INT32_MAX};

struct Bytes3 {
    uint8_t b[3];
};

Bytes3 Gather(const uint8_t* pRecord, int i0, int i1, int i2) {
    return {{pRecord[i0], pRecord[i1], pRecord[i2]}};
}
Bytes3 Run3(const uint8_t* pRecord, int i0) {
    return Gather(pRecord, i0, i0 + 1, i0 + 2);
}

// How a block's operand is decoded and held.
struct OperandRule {
    int nEncoding;
    Range range;           // for referenced values
    int nConstantDivisor;  // six digits to four for the T preset and the G compare value
    bool bHoldConstant;    // the range holds constants too
};

constexpr OperandRule VALUE_SOURCE{OPERAND_ENCODING_VALUE_SOURCE, UNBOUNDED, 1, false};
constexpr OperandRule OPERAND_REF{OPERAND_ENCODING_OPERAND_REF, UNBOUNDED, 1, false};

constexpr OperandRule With(OperandRule rule, Range range) {
    rule.range = range;
    return rule;
}

// Refreshes the operands of one tick's blocks. A reference whose read failed ends the tick; one
// whose read was skipped keeps its field's value.
class CBlockRefresh {
public:
    explicit CBlockRefresh(MonitorValueTarget& target) : m_target(target), m_run(target.program.m_runState) {}

    bool Stopped() const { return m_bStopped; }

    void Refresh(const Coil& coil) {
        const BlockParamTables& tables = m_target.program.m_blockTables;
        const int n = coil.nNumber;
        const int i = n - 1;
        switch (coil.nKind) {
            case ekTimer:
                RefreshTimer(n);
                if (BlockMode(m_target.program, BlockTable::T, n) == TIMER_MODE_PAIR &&
                    InFamily(ekTimer, n + 1))
                    RefreshTimer(n + 1);
                break;
            case ekCounter:
                if (const uint8_t* r = tables.Record(BlockTable::C, n)) {
                    CounterRun& run = m_run.m_counterRun[i];
                    const OperandRule rule = With(VALUE_SOURCE, NOT_NEGATIVE);
                    if ((r[1] >> 4) == COUNTER_MODE_RATE) {
                        const uint8_t* pExtra = m_target.program.m_blockTables.CounterExtra(n);
                        const uint8_t byExtra = pExtra ? *pExtra : 0;
                        Store(run.m_nOnThreshold, Gather(r, 2, 3, 6), rule);
                        Store(run.m_nOffThreshold, Gather(r, 4, 5, 7), rule);
                        Store(run.m_nPresetCopy, Bytes3{{r[8], r[9], byExtra}}, With(VALUE_SOURCE, VALUE));
                    } else {
                        Store(run.m_nPreset, Gather(r, 2, 3, 8), rule);
                    }
                }
                break;
            case ekAnalogCompare:
                if (const uint8_t* r = tables.Record(BlockTable::G, n)) {
                    CompareRun& run = m_run.m_compareRun[i];
                    Store(run.m_nCompare, Gather(r, 2, 3, 8),
                          {OPERAND_ENCODING_VALUE_SOURCE, VALUE, 100, false});
                    Store(run.m_nValue1, Bytes3{{r[6], r[4], 0xFF}}, With(OPERAND_REF, VALUE));
                    Store(run.m_nValue2, Bytes3{{r[7], r[5], 0xFF}}, With(OPERAND_REF, VALUE));
                }
                break;
            case ekPwm:
                RefreshPwm(n);
                break;
            case ekAS:
            case ekMD:
                if (const uint8_t* r =
                        tables.Record(coil.nKind == ekAS ? BlockTable::AS : BlockTable::MD, n)) {
                    ArithRun& run = (coil.nKind == ekAS ? m_run.m_addSubRun : m_run.m_mulDivRun)[i];
                    Store(run.m_nOperand1, Run3(r, 1), With(OPERAND_REF, WORD));
                    Store(run.m_nOperand2, Run3(r, 4), With(OPERAND_REF, WORD));
                    Store(run.m_nOperand3, Run3(r, 7), With(OPERAND_REF, WORD));
                }
                break;
            case ekPI:
                if (const uint8_t* r = tables.Record(BlockTable::PI, n)) {
                    PidRun& run = m_run.m_pidRun[i];
                    constexpr Range POSITIVE{1, WORD_HIGH};
                    Store(run.m_nSv, Run3(r, 2), With(OPERAND_REF, WORD));
                    Store(run.m_nPv, Run3(r, 5), With(OPERAND_REF, WORD));
                    Store(run.m_nTs, Run3(r, 8), With(OPERAND_REF, POSITIVE));
                    Store(run.m_nKp, Run3(r, 11), With(OPERAND_REF, POSITIVE));
                    Store(run.m_nTi, Run3(r, 14), With(OPERAND_REF, POSITIVE));
                    Store(run.m_nTd, Run3(r, 17), With(OPERAND_REF, POSITIVE));
                }
                break;
            case ekMX:
                if (const uint8_t* r = tables.Record(BlockTable::MX, n))
                    for (int k = 0; k < 4; ++k)
                        Store(m_run.m_muxRun[i].m_nValue[k], Run3(r, 2 + 3 * k), With(OPERAND_REF, WORD));
                break;
            case ekAR:
                if (const uint8_t* r = tables.Record(BlockTable::AR, n)) {
                    RampRun& run = m_run.m_rampRun[i];
                    constexpr Range LEVEL{-10000, 20000};
                    Store(run.m_nLevel1, Run3(r, 2), With(OPERAND_REF, LEVEL));
                    Store(run.m_nLevel2, Run3(r, 5), With(OPERAND_REF, LEVEL));
                    Store(run.m_nMaxLevel, Run3(r, 8), With(OPERAND_REF, LEVEL));
                    Store(run.m_nStartStopLevel, Run3(r, 11), With(OPERAND_REF, Range{0, 20000}));
                    Store(run.m_nRate, Run3(r, 14), With(OPERAND_REF, Range{1, 10000}));
                    if (const std::optional<int> nGain =
                            Resolve(Run3(r, 17), With(OPERAND_REF, Range{0, 1000})))
                        run.m_fGain = float(*nGain) * 0.01f;
                    Store(run.m_nOffset, Run3(r, 20), With(OPERAND_REF, Range{-10000, 10000}));
                }
                break;
            case ekDR:
                if (const uint8_t* r = tables.Record(BlockTable::DR, n)) {
                    const Range range = m_target.program.m_nDeviceSet[5] == 0 ? Range{0, 65535} : WORD;
                    Store(m_run.m_dataRegRun[i].m_nResolved, Run3(r, 1), With(OPERAND_REF, range));
                }
                break;
            case ekMU:
                if (const uint8_t* r = tables.Record(BlockTable::MU, n)) {
                    MoveRun& run = m_run.m_moveRun[i];
                    Store(run.m_nSource, Run3(r, 2), With(OPERAND_REF, Range{0, 65535}));
                    Store(run.m_nSecond, Run3(r, 5), OPERAND_REF);
                    run.m_nCount = r[8] * 100 + BcdToInt(r[9]);
                }
                break;
            default:
                break;
        }
    }

private:
    void RefreshTimer(int n) {
        if (const uint8_t* r = m_target.program.m_blockTables.Record(BlockTable::T, n))
            Store(m_run.m_timerRun[n - 1].m_nPreset, Gather(r, 2, 3, 6),
                  {OPERAND_ENCODING_VALUE_SOURCE, VALUE, 100, true});
    }

    // The P block's step comes from the relay; a step outside 1..8 names no values of the record.
    void RefreshPwm(int n) {
        const uint8_t* r = m_target.program.m_blockTables.Record(BlockTable::P, n);
        if (!r)
            return;
        PwmRun& run = m_run.m_pwmRun[n - 1];
        const int nMode = r[1] >> 4;
        int nStep = 1;
        if (nMode == PWM_MODE_STEPS)
            nStep = run.m_nStep;
        else if (nMode != PWM_MODE_SINGLE)
            return;
        if (nStep < 1 || nStep > 8)
            return;
        const int nAt = 6 * (nStep - 1);
        Store(run.m_nPeriod, Run3(r, 2 + nAt), VALUE_SOURCE);
        Store(run.m_nOnTime, Run3(r, 5 + nAt), VALUE_SOURCE);
    }

    // The operand's value: a constant as decoded, a reference read and held in the rule's range;
    // nothing when the tick has ended or the reference's read gave no value.
    std::optional<int> Resolve(const Bytes3& bytes, const OperandRule& rule) {
        if (m_bStopped)
            return std::nullopt;
        int nValue = 0;
        const int nKind = DecodeMonitorOperand(bytes.b, nValue, rule.nEncoding);
        if (nKind == ekNone || nKind == -1) {
            nValue /= rule.nConstantDivisor;
            return rule.bHoldConstant ? std::clamp(nValue, rule.range.nLow, rule.range.nHigh) : nValue;
        }
        const LiveRead read = ReadLive(m_target, nKind, nValue, false);
        if (read.outcome == Outcome::Stop)
            m_bStopped = true;
        if (read.outcome != Outcome::Read)
            return std::nullopt;
        return std::clamp(read.nValue, rule.range.nLow, rule.range.nHigh);
    }

    void Store(int32_t& nField, const Bytes3& bytes, const OperandRule& rule) {
        if (const std::optional<int> nValue = Resolve(bytes, rule))
            nField = *nValue;
    }

    MonitorValueTarget& m_target;
    RunState& m_run;
    bool m_bStopped = false;
};

// "MR" opens the block poll; its result 0 ends the tick.
bool ReadModeFirst() {
    std::array<uint8_t, REQUEST_BYTES> request{};
    const int nLen = CCommProtocol::BuildReadMode(request);
    Reply reply{};
    return Exchange(std::span(request).first(size_t(nLen)), CMD_MR, reply) != Outcome::Stop;
}

// An operand of the old records: a first byte with the high nibble A, B, C or D names A, T, C or V
// with the number in the low nibble, whose value comes from the run records as the value poll left
// them, held in 0..9999; any other starts a BCD constant of nDigits digits.
int OldOperand(const MonitorValueTarget& target, const Bytes3& bytes, int nDigits) {
    const uint8_t b0 = bytes.b[0];
    const int n = b0 & 0x0F;
    const RunState& run = target.program.m_runState;
    int nValue = 0;
    switch (b0 >> 4) {
        case 0xA:
            nValue = InFamily(ekA, n) ? AnalogCount(target, n) : 0;
            break;
        case 0xB:
            nValue = InFamily(ekTimer, n) ? run.m_timerRun[n - 1].m_nValue : 0;
            break;
        case 0xC:
            nValue = InFamily(ekCounter, n) ? run.m_counterRun[n - 1].m_nCount : 0;
            break;
        case 0xD:
            nValue = InFamily(ekV, n) ? run.m_vValue[n - 1] : 0;
            break;
        default:
            return nDigits == 4 ? BcdToInt(b0) * 100 + BcdToInt(bytes.b[1])
                                : BcdToInt(b0) * 10000 + BcdToInt(bytes.b[1]) * 100 + BcdToInt(bytes.b[2]);
    }
    return std::clamp(nValue, 0, VALUE_HIGH);
}

void RefreshOld(MonitorValueTarget& target, const Coil& coil) {
    RunState& run = target.program.m_runState;
    const BlockParamTables& tables = target.program.m_blockTables;
    const int n = coil.nNumber;
    auto timerPreset = [&](int nTimer) {
        if (const uint8_t* r = tables.Record(BlockTable::T, nTimer))
            run.m_timerRun[nTimer - 1].m_nPreset =
                std::clamp(OldOperand(target, Gather(r, 2, 3, 6), 4), 0, VALUE_HIGH);
    };
    switch (coil.nKind) {
        case ekTimer:
            timerPreset(n);
            if (BlockMode(target.program, BlockTable::T, n) == TIMER_MODE_PAIR && InFamily(ekTimer, n + 1))
                timerPreset(n + 1);
            break;
        case ekCounter:
            if (const uint8_t* r = tables.Record(BlockTable::C, n)) {
                CounterRun& c = run.m_counterRun[n - 1];
                if ((r[1] >> 4) == COUNTER_MODE_RATE) {
                    const uint8_t* pExtra = target.program.m_blockTables.CounterExtra(n);
                    c.m_nOnThreshold = OldOperand(target, Gather(r, 2, 3, 6), 6);
                    c.m_nOffThreshold = OldOperand(target, Gather(r, 4, 5, 7), 6);
                    c.m_nPresetCopy =
                        OldOperand(target, Bytes3{{r[8], r[9], pExtra ? *pExtra : uint8_t(0)}}, 4);
                } else {
                    c.m_nPreset = OldOperand(target, Gather(r, 2, 3, 8), 6);
                }
            }
            break;
        case ekAnalogCompare:
            if (const uint8_t* r = tables.Record(BlockTable::G, n)) {
                CompareRun& g = run.m_compareRun[n - 1];
                g.m_nCompare = OldOperand(target, Gather(r, 2, 3, 8), 4);
                g.m_nValue1 = OldOperand(target, Bytes3{{r[6], r[4], 0}}, 4);
                g.m_nValue2 = OldOperand(target, Bytes3{{r[7], r[5], 0}}, 4);
            }
            break;
        default:
            break;
    }
}

}  // namespace

int ReplyDigits(std::span<const uint8_t> reply, int nAt, int nDigits) {
    int nValue = 0;
    for (int k = nAt; k < nAt + nDigits; ++k) {
        const uint8_t c = k >= 0 && size_t(k) < reply.size() ? reply[size_t(k)] : uint8_t('0');
        nValue = nValue * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return nValue;
}

int ReplySigned(std::span<const uint8_t> reply, int nAt, int nDigits) {
    const int nMagnitude = ReplyDigits(reply, nAt + 1, nDigits);
    const bool bNegative = nAt >= 0 && size_t(nAt) < reply.size() && reply[size_t(nAt)] == '-';
    return bNegative ? -nMagnitude : nMagnitude;
}

void PollAnalogValues(MonitorValueTarget& target) {
    if (ReadAnalogInputs(target) == Outcome::Stop || !ReadChannels(target))
        return;
    ForEachCoil(target.program, [&](const Coil& coil) { return ReadCoilValue(target, coil); });
}

void PollAnalogValuesOld(MonitorValueTarget& target) {
    if (ReadAnalogInputs(target) == Outcome::Stop)
        return;
    ForEachCoil(target.program, [&](const Coil& coil) { return ReadCoilValueOld(target, coil); });
}

void PollBlockValues(MonitorValueTarget& target) {
    if (!ReadModeFirst())
        return;
    CBlockRefresh refresh(target);
    ForEachCoil(target.program, [&](const Coil& coil) {
        refresh.Refresh(coil);
        return refresh.Stopped() ? Outcome::Stop : Outcome::Read;
    });
}

void PollBlockValuesOld(MonitorValueTarget& target) {
    if (!ReadModeFirst())
        return;
    ForEachCoil(target.program, [&](const Coil& coil) {
        RefreshOld(target, coil);
        return Outcome::Read;
    });
}

int ReadBlockValues(MonitorValueTarget& target, int nKind, int nNumber, int /*nTag*/) {
    const LiveRead read = ReadLive(target, nKind, nNumber, false);
    return read.outcome == Outcome::Read ? read.nValue : 0;
}
