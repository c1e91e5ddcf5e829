// Simulation: the run-time state of the simulated or monitored relay held by the view.
// Element on/off states, per-cell power flow, per-block run records and the raw replies of the state poll.
#pragma once

#include <cstddef>
#include <cstdint>

// Sizes of the run state. Element numbers are 1-based in cells and records and held at index number - 1.
constexpr int RUN_LINES = 300;        // program lines scanned, also on the 200-line model
constexpr int RUN_CELLS = 4;          // three contacts and the coil
constexpr int RUN_BLOCKS = 31;        // T, C, R, G, H, AS and MD blocks
constexpr int RUN_SMALL_BLOCKS = 15;  // PI, MX, AR and MU blocks
constexpr int RUN_PWM_BLOCKS = 2;
constexpr int RUN_LINK_BLOCKS = 8;
constexpr int RUN_DATA_REGS = 240;
constexpr int RUN_ANALOG_CHANNELS = 4;  // AT and AQ channels
constexpr int RUN_V_VALUES = 16;
constexpr int RUN_REPLY_BUFFERS = 16;
constexpr int RUN_REPLY_BYTES = 200;
constexpr int RUN_REPLY_PREFILL = 50;  // leading bytes of a state reply that start as '0' (all off)

// Channel settings: 40 entries saved with the program (their first ints), the device registers D0..E3
// among them. Entries 0..38 are the run records of data registers 202..240, entry 39 follows them.
constexpr int RUN_CHANNEL_SETTINGS = 40;
constexpr int RUN_CHANNEL_FIRST_REG = 201;  // index of register 202 in m_dataRegRun
// Entries of the channel settings by meaning, each the first of four channels.
constexpr int RUN_CHANNEL_AQ_MODE = 6;       // output mode of AQ01..AQ04 (0..3; 1 and 3 are current ranges)
constexpr int RUN_CHANNEL_AQ_COUNT = 10;     // output count of AQ01..AQ04, 0..4095
constexpr int RUN_CHANNEL_A_COUNT = 30;      // 12-bit count of A01..A04
constexpr int RUN_CHANNEL_A_EXT_COUNT = 34;  // 12-bit count of A05..A08

// One int per element, 1 = on, 0 = off. The families keep this order: the input-event rules address
// Q01..Q08 and Y01..Y0C as one run of 20 ints, and the front-panel pages use the flat indices.
struct ElemState {
    int32_t m_i[12]{};  // inputs
    int32_t m_x[12]{};  // expansion inputs
    int32_t m_q[8]{};   // outputs
    int32_t m_y[12]{};  // expansion outputs
    int32_t m_m[63]{};  // markers
    int32_t m_t[31]{};
    int32_t m_c[31]{};
    int32_t m_h[31]{};
    int32_t m_n[63]{};  // markers
    int32_t m_r[31]{};
    int32_t m_g[31]{};
    int32_t m_p[2]{};
    int32_t m_l[8]{};
    int32_t m_z[4]{};       // keypad inputs
    int32_t m_as[31]{};     // always 0
    int32_t m_md[31]{};     // always 0
    int32_t m_pi[15]{};     // always 0
    int32_t m_mx[15]{};     // always 0
    int32_t m_ar[15]{};     // always 0
    int32_t m_dr[240]{};    // always 0
    int32_t m_mu[15]{};     // the MU coil
    int32_t m_hPrev[31]{};  // H of the previous scan, for the text-screen follow
};

constexpr int ELEM_STATE_COUNT = 732;
constexpr int ELEM_OUTPUT_RUN = 20;  // Q01..Q08 then Y01..Y0C

static_assert(sizeof(ElemState) == ELEM_STATE_COUNT * sizeof(int32_t));
static_assert(offsetof(ElemState, m_x) == 12 * sizeof(int32_t));
static_assert(offsetof(ElemState, m_q) == 24 * sizeof(int32_t));
static_assert(offsetof(ElemState, m_y) == offsetof(ElemState, m_q) + 8 * sizeof(int32_t));
static_assert(offsetof(ElemState, m_m) == 44 * sizeof(int32_t));
static_assert(offsetof(ElemState, m_t) == 107 * sizeof(int32_t));
static_assert(offsetof(ElemState, m_c) == 138 * sizeof(int32_t));
static_assert(offsetof(ElemState, m_n) == 200 * sizeof(int32_t));
static_assert(offsetof(ElemState, m_r) == 263 * sizeof(int32_t));
static_assert(offsetof(ElemState, m_g) == 294 * sizeof(int32_t));
static_assert(offsetof(ElemState, m_z) == 335 * sizeof(int32_t));

// Output nIndex of the Q/Y run (0..7 = Q01..Q08, 8..19 = Y01..Y0C), as the input-event rules number them.
inline int32_t& OutputState(ElemState& state, int nIndex) {
    return nIndex < 8 ? state.m_q[nIndex] : state.m_y[nIndex - 8];
}
inline int32_t OutputState(const ElemState& state, int nIndex) {
    return nIndex < 8 ? state.m_q[nIndex] : state.m_y[nIndex - 8];
}

// Timer block. Value and preset are in time-base units as shown; elapsed counts tenths of a second;
// the preset time is in seconds (minutes for time base 4). Entries are nine ints wide.
struct TimerRun {
    int32_t m_nValue;
    int32_t m_nPreset;  // 0..9999
    int32_t m_bRunning;
    int32_t m_nCoil;
    int32_t m_nCoilPrev;
    float m_fElapsed;
    float m_fPresetTime;
    int32_t m_nSpare[2];
};
static_assert(sizeof(TimerRun) == 9 * sizeof(int32_t));

// Counter block. In mode 8 the preset and its copy hold the measuring window and the thresholds decide;
// in mode 7 m_nCoilPrev holds the previous fast-input state instead of the coil.
struct CounterRun {
    int32_t m_nCount;  // 0..999999
    int32_t m_nPreset;
    int32_t m_nPresetCopy;
    int32_t m_nWindowClock;   // mode 8: hundredths of a second into the window
    int32_t m_nOnThreshold;   // mode 8
    int32_t m_nOffThreshold;  // mode 8
    int32_t m_nCoil;
    int32_t m_nCoilPrev;
    int32_t m_nFastPrev;  // mode 8: previous fast-input state
};

// Analog compare block; values in hundredths of a volt.
struct CompareRun {
    int32_t m_nValue1;
    int32_t m_nValue2;
    int32_t m_nCompare;
    int32_t m_nCoil;
};

// PWM block: period and on time of the selected step in milliseconds. The step is -1 (none) after
// monitoring ends; the information boxes show no step then.
struct PwmRun {
    int32_t m_nStep;
    int32_t m_nPeriod;
    int32_t m_nOnTime;
    int32_t m_nCoil;
    int32_t m_nCoilPrev;
};

// AS and MD blocks.
struct ArithRun {
    int32_t m_nResult;
    int32_t m_nOperand1;
    int32_t m_nOperand2;
    int32_t m_nOperand3;
    int32_t m_nResultPrev;
    int32_t m_nCoil;
    int32_t m_nCoilPrev;
};

// Data register. Four ints wide: the channel settings overlay these records entry for entry.
struct DataRegRun {
    int32_t m_nValue;     // taken from the source while the coil is on
    int32_t m_nResolved;  // the source as evaluated now, held in the register's number range
    int32_t m_nCoil;
    int32_t m_nCoilPrev;
};
static_assert(sizeof(DataRegRun) == 4 * sizeof(int32_t));

// AT or AQ channel: AT in tenths of a degree, AQ the channel's value.
struct AnalogIoRun {
    int32_t m_nValue;
    int32_t m_nSpare[2];
};
static_assert(sizeof(AnalogIoRun) == 3 * sizeof(int32_t));

// PID block. Operands 1..6 are SV, PV, Ts, Kp, Ti, Td; the last sample is a monotonic time in ms,
// because the block samples in real time rather than in scan ticks.
struct PidRun {
    int32_t m_nOutput;
    int32_t m_nCoil;
    int32_t m_nCoilPrev;
    int32_t m_nKp;
    int32_t m_nTi;
    int32_t m_nTd;
    int32_t m_nSv;
    int32_t m_nPv;
    int32_t m_nTs;
    int32_t m_nErrPrev;  // e(k-1)
    int32_t m_nPvPrev1;  // PV(k-1)
    int32_t m_nPvPrev2;  // PV(k-2)
    float m_fAccum;
    int64_t m_nLastSampleMs;
};

// Multiplexer block.
struct MuxRun {
    int32_t m_nOutput;
    int32_t m_nCoil;
    int32_t m_nCoilPrev;
    int32_t m_nSpare;
    int32_t m_nValue[4];
};

// Ramp block. Operands 1..7 are the two levels, the maximum level, the start/stop level, the rate,
// the gain (a factor, hundredths already applied) and the offset. m_fCurrent stays last: ending
// monitoring clears every field of the record but that one.
struct RampRun {
    int32_t m_nOutput;
    int32_t m_nLevel1;
    int32_t m_nLevel2;
    int32_t m_nMaxLevel;
    int32_t m_nStartStopLevel;
    int32_t m_nRate;
    float m_fGain;
    int32_t m_nOffset;
    int32_t m_nCoil;
    int32_t m_nCoilPrev;
    int32_t m_nSelect;
    int32_t m_nSelectPrev;
    int32_t m_nStop;
    int32_t m_nStopPrev;
    int32_t m_nMarker;
    int32_t m_bStopping;
    int32_t m_bHold;
    int64_t m_nLastTimeMs;  // monotonic
    float m_fCurrent;       // level before gain and offset
};

// MU (move) block.
struct MoveRun {
    int32_t m_nCount;
    int32_t m_nSource;
    int32_t m_nSecond;
    int32_t m_nCoil;
    int32_t m_nCoilPrev;
};

// The shift block S01; position is the 1-based output that is set.
struct ShiftRun {
    int32_t m_nCoil;
    int32_t m_nPosition;
    int32_t m_nCoilPrev;
    int32_t m_nPulse;
    int32_t m_nPulsePrev;
};

// Power state of one node: 1 powered, -1 not; 0 only on the left of a falling-edge contact at a start.
struct CellPower {
    int32_t m_nCurrent;
    int32_t m_nPrevious;
};

// The raw replies of the monitoring poll, one per element family read, plus the device status reply.
// The status buffer is not pre-filled with '0', because a '0' in its byte 7 means the device is stopped.
enum class ReplyBuffer : int { X, Y, Q, I, P, M, N, Status, H, L, S, Z, T, C, R, G };
static_assert(static_cast<int>(ReplyBuffer::G) + 1 == RUN_REPLY_BUFFERS);

struct RunState {
    TimerRun m_timerRun[RUN_BLOCKS]{};
    CounterRun m_counterRun[RUN_BLOCKS]{};
    int32_t m_rtcCoil[RUN_BLOCKS]{};
    CompareRun m_compareRun[RUN_BLOCKS]{};
    PwmRun m_pwmRun[RUN_PWM_BLOCKS]{};
    int32_t m_linkCoil[RUN_LINK_BLOCKS]{};
    ArithRun m_addSubRun[RUN_BLOCKS]{};
    ArithRun m_mulDivRun[RUN_BLOCKS]{};
    DataRegRun m_dataRegRun[RUN_DATA_REGS]{};
    DataRegRun m_channelSpare{};  // channel settings entry 39; no register of its own
    AnalogIoRun m_atRun[RUN_ANALOG_CHANNELS]{};
    AnalogIoRun m_aqRun[RUN_ANALOG_CHANNELS]{};
    PidRun m_pidRun[RUN_SMALL_BLOCKS]{};
    MuxRun m_muxRun[RUN_SMALL_BLOCKS]{};
    RampRun m_rampRun[RUN_SMALL_BLOCKS]{};
    MoveRun m_moveRun[RUN_SMALL_BLOCKS]{};
    ShiftRun m_shiftRun{};
    float m_fAqValue[RUN_ANALOG_CHANNELS]{};

    // Per cell of each program line: 1 while the contact conducts or the coil's element is on. The
    // ladder painter draws a cell live while its flag is 1 (index line x 4 + cell).
    int32_t m_cellConducts[RUN_LINES][RUN_CELLS]{};
    // Node 0 is the left rail, node k the wire right of contact k - 1; node 3 feeds the coil.
    CellPower m_cellPower[RUN_LINES][RUN_CELLS]{};

    uint8_t m_reply[RUN_REPLY_BUFFERS][RUN_REPLY_BYTES]{};
    int64_t m_nStampMs = 0;  // monotonic time of the last reset

    // The last value computed for V n (index n - 1), which the monitor's value display reads too.
    int32_t m_vValue[RUN_V_VALUES]{};

    uint8_t* Reply(ReplyBuffer which) { return m_reply[static_cast<int>(which)]; }
    const uint8_t* Reply(ReplyBuffer which) const { return m_reply[static_cast<int>(which)]; }
};

// The channel entries are one contiguous run, so the program file and the download can move them whole.
static_assert(offsetof(RunState, m_channelSpare) ==
              offsetof(RunState, m_dataRegRun) + RUN_DATA_REGS * sizeof(DataRegRun));

// Channel settings entry nEntry (0..39); its m_nValue is the int saved with the program. Entry n is
// data register n + 202 for n up to 38 (register 0xD0 is entry 6).
inline DataRegRun& ChannelSetting(RunState& state, int nEntry) {
    return nEntry < RUN_CHANNEL_SETTINGS - 1 ? state.m_dataRegRun[RUN_CHANNEL_FIRST_REG + nEntry]
                                             : state.m_channelSpare;
}
inline const DataRegRun& ChannelSetting(const RunState& state, int nEntry) {
    return nEntry < RUN_CHANNEL_SETTINGS - 1 ? state.m_dataRegRun[RUN_CHANNEL_FIRST_REG + nEntry]
                                             : state.m_channelSpare;
}

// The output count of AQ channel nChannel (0..3): one home, the channel settings, so a constant
// output's count travels with the program and an AQ reference reads the same number.
inline int32_t& AqCount(RunState& state, int nChannel) {
    return ChannelSetting(state, RUN_CHANNEL_AQ_COUNT + nChannel).m_nValue;
}
inline int32_t AqCount(const RunState& state, int nChannel) {
    return ChannelSetting(state, RUN_CHANNEL_AQ_COUNT + nChannel).m_nValue;
}
// The output mode of AQ channel nChannel (0..3).
inline int32_t AqMode(const RunState& state, int nChannel) {
    return ChannelSetting(state, RUN_CHANNEL_AQ_MODE + nChannel).m_nValue;
}

// Writes the state of a new view: everything zero, the channel settings included, except that every
// node is powered now and before (so no edge fires on the first scan), the stamp is nNowMs, and the
// state replies start as 50 '0' characters (all elements off).
void ResetRunState(RunState& state, int64_t nNowMs);
// The same with the stamp taken from the monotonic clock.
void ResetRunState(RunState& state);
// Clears the run records that a stopped program, simulated or monitored, starts again from: the
// timers, counters, comparators, the AS, MD, PI, MX and MU blocks, the real-time and link coils.
// The ramps, P blocks, registers and analog values are left to the caller, whose rules for them
// differ.
void ClearBlockRuns(RunState& state);
