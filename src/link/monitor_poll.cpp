// Device link: the monitor's poll cycle, its power flow and the run state it keeps, and the force
// frame of one element.
#include "link/monitor_poll.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/link_host.h"
#include "model/program_data.h"

namespace {

constexpr int REQUEST_BYTES = 16;
constexpr int STATE_READ_BYTES = 13;
constexpr int FORCE_BYTES = 14;
// Below this firmware text the relay has no Z inputs to report; they read as off.
constexpr double FIRMWARE_TEXT_Z = 1.65;
constexpr int Z_FILL = 40;

// One read of a cycle: the family letter and its reply shape.
struct FamilyRead {
    char cLetter;
    int nShape;
};

// The reads of a cycle in the relay's order, by frame set; the P read and the L read only when the
// model has those blocks (marked by the letter), Z by the firmware text.
constexpr FamilyRead NEW_READS[] = {
    {'I', CMD_CR_IXY},   {'Q', CMD_CR_QL},    {'M', CMD_CR_MN},    {'N', CMD_CR_MN},    {'H', CMD_CR_BLOCK},
    {'T', CMD_CR_BLOCK}, {'C', CMD_CR_BLOCK}, {'G', CMD_CR_BLOCK}, {'R', CMD_CR_BLOCK}, {'S', CMD_CR_S},
    {'P', CMD_CR_P},     {'X', CMD_CR_IXY},   {'Z', CMD_CR_Z},     {'Y', CMD_CR_IXY},   {'L', CMD_CR_QL},
};
constexpr FamilyRead OLD_READS[] = {
    {'I', CMD_CR_IXY},       {'Q', CMD_CR_QL},        {'M', CMD_CR_BLOCK_OLD}, {'H', CMD_CR_BLOCK_OLD},
    {'T', CMD_CR_BLOCK_OLD}, {'C', CMD_CR_BLOCK_OLD}, {'G', CMD_CR_BLOCK_OLD}, {'R', CMD_CR_BLOCK_OLD},
    {'P', CMD_CR_P_OLD},     {'X', CMD_CR_IXY},       {'Z', CMD_CR_Z},         {'Y', CMD_CR_IXY},
    {'L', CMD_CR_QL},
};

// How many elements of a family a reply gives, in either frame set; 0: not copied.
struct FamilyCopy {
    char cLetter;
    int nNew;
    int nOld;
};
constexpr FamilyCopy COPIES[] = {
    {'Q', 8, 8},   {'L', 8, 8},  {'I', 12, 12}, {'X', 12, 12}, {'Y', 12, 12}, {'Z', 4, 4},   {'P', 1, 1},
    {'M', 63, 15}, {'N', 63, 0}, {'T', 31, 15}, {'C', 31, 15}, {'R', 31, 15}, {'G', 31, 15}, {'H', 31, 15},
};

struct LetterBuffer {
    char cLetter;
    ReplyBuffer buffer;
};
constexpr LetterBuffer BUFFERS[] = {
    {'X', ReplyBuffer::X}, {'Y', ReplyBuffer::Y}, {'Q', ReplyBuffer::Q}, {'I', ReplyBuffer::I},
    {'P', ReplyBuffer::P}, {'M', ReplyBuffer::M}, {'N', ReplyBuffer::N}, {'H', ReplyBuffer::H},
    {'L', ReplyBuffer::L}, {'S', ReplyBuffer::S}, {'Z', ReplyBuffer::Z}, {'T', ReplyBuffer::T},
    {'C', ReplyBuffer::C}, {'R', ReplyBuffer::R}, {'G', ReplyBuffer::G},
};

int32_t* FamilyOf(ElemState& elem, char cLetter) {
    switch (cLetter) {
        case 'I':
            return elem.m_i;
        case 'X':
            return elem.m_x;
        case 'Q':
            return elem.m_q;
        case 'Y':
            return elem.m_y;
        case 'M':
            return elem.m_m;
        case 'N':
            return elem.m_n;
        case 'T':
            return elem.m_t;
        case 'C':
            return elem.m_c;
        case 'R':
            return elem.m_r;
        case 'G':
            return elem.m_g;
        case 'H':
            return elem.m_h;
        case 'P':
            return elem.m_p;
        case 'L':
            return elem.m_l;
        case 'Z':
            return elem.m_z;
        default:
            return nullptr;
    }
}

// "CR", the family letter and "FF"; "BRP01" goes out in the same shape.
int BuildStateRead(std::span<uint8_t> frame, const char (&szLetters)[3], char c7, char c8, char c9) {
    CCommProtocol::WriteRequestHead(frame, szLetters);
    frame[7] = uint8_t(c7);
    frame[8] = uint8_t(c8);
    frame[9] = uint8_t(c9);
    CCommProtocol::AddChecksum(frame, STATE_READ_BYTES);
    return STATE_READ_BYTES;
}

// Only a checked reply counts: a cycle that cannot read a family changes nothing. The idle status
// poll and the exchange itself tell the user of a relay that stays away.
bool Read(std::span<const uint8_t> request, int nShape, uint8_t (&reply)[RUN_REPLY_BYTES]) {
    std::fill(std::begin(reply), std::end(reply), uint8_t(0));
    return CCommProtocol::TransactForReply(request, nShape, reply, false) == TRANSACT_GOOD;
}

}  // namespace

ReplyBuffer ReplyBufferOf(char cLetter) {
    for (const LetterBuffer& entry : BUFFERS)
        if (entry.cLetter == cLetter)
            return entry.buffer;
    return ReplyBuffer::Status;
}

MonitorPollOutcome ReadDeviceState(const MonitorPollSetup& setup, MonitorPollReplies& out) {
    out = MonitorPollReplies{};
    std::array<uint8_t, REQUEST_BYTES> request{};
    uint8_t(&status)[RUN_REPLY_BYTES] = out.reply[int(ReplyBuffer::Status)];
    const int nLen = CCommProtocol::BuildReadMode(request);
    if (!Read(std::span(request).first(size_t(nLen)), CMD_MR, status))
        return MonitorPollOutcome::Failed;
    out.bRead[int(ReplyBuffer::Status)] = true;
    if (status[MODE_RUNNING_AT] == '0') {
        CCommProtocol::LinkHost().PostDeviceStopped();
        return MonitorPollOutcome::Stopped;
    }

    const bool bNew = HasNewFrameSet(setup.fFirmware);
    const bool bPwm = (setup.nModelCode & MONITOR_MODEL_PWM) != 0;
    const bool bLink = (setup.nModelCode & MONITOR_MODEL_LINK) != 0;
    const std::span<const FamilyRead> reads =
        bNew ? std::span<const FamilyRead>(NEW_READS) : std::span<const FamilyRead>(OLD_READS);
    for (const FamilyRead& read : reads) {
        if ((read.cLetter == 'P' && !bPwm) || (read.cLetter == 'L' && !bLink))
            continue;
        const int nBuffer = int(ReplyBufferOf(read.cLetter));
        if (read.cLetter == 'Z' && !FirmwareAbove(setup.dFirmwareText, FIRMWARE_TEXT_Z)) {
            std::fill(out.reply[nBuffer], out.reply[nBuffer] + Z_FILL, uint8_t('0'));
            out.bRead[nBuffer] = true;
            continue;
        }
        const int nReq = BuildStateRead(request, {'C', 'R', 0}, read.cLetter, 'F', 'F');
        if (!Read(std::span(request).first(size_t(nReq)), read.nShape, out.reply[nBuffer]))
            return MonitorPollOutcome::Failed;
        out.bRead[nBuffer] = true;
        // The old firmware tells P01's selected step in a read of its own.
        if (read.cLetter == 'P' && !bNew) {
            uint8_t step[RUN_REPLY_BYTES];
            const int nStepReq = BuildStateRead(request, {'B', 'R', 0}, 'P', '0', '1');
            if (!Read(std::span(request).first(size_t(nStepReq)), CMD_BRP, step))
                return MonitorPollOutcome::Failed;
            out.nPwmStep = step[7] - '0';
        }
    }
    return MonitorPollOutcome::Read;
}

void BuildMonitorFlowLines(const ProgramImage& program, FlowLine (&lines)[RUN_LINES]) {
    for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
        const ProgramLine& line = program.Line(nLine);
        FlowLine& flow = lines[nLine];
        flow.m_linkDown = 0;
        for (int k = 0; k < LINE_CONTACT_CELLS; ++k) {
            const ProgramLine::Contact& cell = line.m_contacts[k];
            flow.m_edge[k] = cell.m_byLetter == 'D' || cell.m_byLetter == 'd' ? cell.m_byLetter : 0;
            // The last line has no line below to link to.
            if (nLine + 1 < RUN_LINES && (cell.m_byLink == LINK_DOWN || cell.m_byLink == LINK_JUNCTION))
                flow.m_linkDown |= uint8_t(1 << k);
        }
    }
}

void ApplyDeviceState(CSimEngine& engine, const MonitorPollSetup& setup, const MonitorPollReplies& replies) {
    RunState& run = engine.m_run;
    ElemState& elem = engine.m_elem;
    engine.UpdateCellStates();
    FlowLine flow[RUN_LINES];
    BuildMonitorFlowLines(engine.m_program.m_program, flow);
    RunPowerFlow(run, flow, RUN_LINES, FlowRules::Monitor);

    for (int nBuffer = 0; nBuffer < RUN_REPLY_BUFFERS; ++nBuffer)
        if (replies.bRead[nBuffer])
            std::copy(std::begin(replies.reply[nBuffer]), std::end(replies.reply[nBuffer]),
                      run.m_reply[nBuffer]);
    const bool bNew = HasNewFrameSet(setup.fFirmware);
    std::copy(std::begin(elem.m_h), std::end(elem.m_h), elem.m_hPrev);
    for (const FamilyCopy& copy : COPIES) {
        int32_t* pFamily = FamilyOf(elem, copy.cLetter);
        const uint8_t* pReply = run.Reply(ReplyBufferOf(copy.cLetter));
        const int nCount = bNew ? copy.nNew : copy.nOld;
        for (int i = 0; i < nCount; ++i)
            pFamily[i] = int32_t(pReply[7 + i]) - '0';
    }
    if (!bNew) {
        // The old firmware has no N markers to report.
        std::fill(elem.m_n, elem.m_n + 15, 0);
        if (replies.nPwmStep >= 0)
            run.m_pwmRun[0].m_nStep = replies.nPwmStep;
    }
    engine.UpdateCellStates();
}

MonitorPollOutcome PollDeviceState(CSimEngine& engine, const MonitorPollSetup& setup) {
    MonitorPollReplies replies;
    const MonitorPollOutcome outcome = ReadDeviceState(setup, replies);
    if (outcome == MonitorPollOutcome::Read)
        ApplyDeviceState(engine, setup, replies);
    return outcome;
}

void ClearMonitorState(RunState& r, ElemState& elem, float (&fAnalogIn)[8], float (&fAnalogOut)[4],
                       bool bEndOnly) {
    int32_t n[std::size(ElemState{}.m_n)];
    std::copy(std::begin(elem.m_n), std::end(elem.m_n), n);
    elem = ElemState{};
    if (bEndOnly)
        std::copy(std::begin(n), std::end(n), elem.m_n);
    std::fill(std::begin(fAnalogIn), std::end(fAnalogIn), 0.0f);
    std::fill(std::begin(fAnalogOut), std::end(fAnalogOut), 0.0f);
    std::fill(std::begin(r.m_fAqValue), std::end(r.m_fAqValue), 0.0f);
    std::fill(std::begin(r.m_vValue), std::end(r.m_vValue), 0);
    ClearBlockRuns(r);
    if (!bEndOnly)
        for (PwmRun& pwm : r.m_pwmRun) {
            pwm.m_nCoil = pwm.m_nCoilPrev = pwm.m_nPeriod = pwm.m_nOnTime = 0;
            pwm.m_nStep = -1;
        }
    // The ramp's current level survives, so a ramp monitored again goes on from where it stood.
    for (RampRun& ramp : r.m_rampRun) {
        const float fCurrent = ramp.m_fCurrent;
        ramp = RampRun{};
        ramp.m_fCurrent = fCurrent;
    }
    // Registers from 201 on hold the channel settings, which are saved with the program.
    for (int i = 0; i < RUN_DATA_REGS; ++i) {
        DataRegRun& reg = r.m_dataRegRun[i];
        reg.m_nResolved = 0;
        reg.m_nCoil = 0;
        if (i < 200)
            reg.m_nValue = 0;
        if (bEndOnly || i < 100)
            reg.m_nCoilPrev = 0;
    }
}

void ForceElement(const std::string& strName, bool bOn) {
    std::array<uint8_t, REQUEST_BYTES> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    CCommProtocol::WriteRequestHead(request, {'C', 'W', 0});
    for (size_t i = 0; i < 3; ++i)
        request[7 + i] = uint8_t(i < strName.size() ? strName[i] : '0');
    request[10] = bOn ? '1' : '0';
    CCommProtocol::AddChecksum(request, FORCE_BYTES);
    CCommProtocol::Transact(std::span(request).first(FORCE_BYTES), CMD_CW, reply);
}

void ForceMonitoredElement(RunState& run, char cLetter, int nNumber, int nState) {
    if (nNumber >= 1 && 7 + nNumber - 1 < RUN_REPLY_BYTES)
        run.Reply(ReplyBufferOf(cLetter))[7 + nNumber - 1] = uint8_t('0' + (nState ? 1 : 0));
    char szName[8];
    std::snprintf(szName, sizeof szName, "%c%02X", cLetter, unsigned(nNumber & 0xFF));
    ForceElement(szName, nState != 0);
}
