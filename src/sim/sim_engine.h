// Simulation: the relay's program executed on the PC, without any window. One scan turns element
// states into contact states, lets power flow through the three contact columns, drives the coils and
// evaluates the function blocks; the block operands are resolved from their parameter records here too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/program_data.h"
#include "model/run_state.h"
#include "model/sim_clock.h"
#include "sim/operand_forms.h"

class CSimInputStates;

// The two block clocks that run on timers of their own while a block needs them: the counters'
// measuring window (AdvanceCounterClock every 500 ms) and the PWM period (AdvancePwmClock every 400 ms).
enum class SimClock { Counter, Pwm };
constexpr int SIM_COUNTER_CLOCK_MS = 500;
constexpr int SIM_PWM_CLOCK_MS = 400;

// What the engine asks of the window around it: the timer service, the clocks, the link table and the
// panels that follow the link blocks. Every default does nothing, so a test implements what it needs.
class CSimHooks {
public:
    virtual ~CSimHooks() = default;
    // Starts (or restarts) the periodic timer of a block clock, and stops it.
    virtual void StartClockTimer(SimClock /*clock*/) {}
    virtual void StopClockTimer(SimClock /*clock*/) {}
    // The PC's clock; the real-time switches read it while no relay is connected.
    virtual SimClockTime PcClock() { return PcLocalTime(); }
    // While a relay is connected the real-time switches read the relay's clock, last read from it.
    virtual bool DeviceOnline() { return false; }
    virtual SimClockTime DeviceClock() { return {}; }
    // The program's station number, which chooses the link table slot a sending link block writes.
    virtual int StationNo() { return 1; }
    // The simulated link table, or null when there is none.
    virtual CSimInputStates* LinkTable() { return nullptr; }
    // A receiving link block changed element states; a sending or receiving one moved link words.
    virtual void OnLinkInputsReceived() {}
    virtual void OnLinkWordsChanged() {}
    // The millisecond counter the PID and ramp blocks time themselves by: the monotonic clock, which
    // a test's hand-driven clock replaces. The engine reads it once per scan.
    virtual int64_t NowMs();
};

// The values the panels of the window give the simulation, held by the window.
struct SimPanelValues {
    float (&fAnalogIn)[8];   // volts of A01..A08
    float (&fAnalogOut)[4];  // AT01..AT04 readings
    int (&nFastPulses)[2];   // pulses per scan of the fast inputs I01 and I02
    float& fSimClock5;       // the counters' window clock, seconds
    float& fSimClock14;      // the PWM clock, seconds
};

// What the power flow needs of one program line: which of its contacts are edge contacts ('D' rising,
// 'd' falling, 0 none) and, bit c - 1 for column c, where it links down to the line below. The
// simulation builds it from the m_links marks; the monitor from what it reads of the relay.
struct FlowLine {
    uint8_t m_edge[3];
    uint8_t m_linkDown;
};

// How a falling-edge contact beyond the first column takes part in a group of linked lines. The
// simulation lets it feed the whole group; the monitor shows the relay, whose falling-edge contact
// decides only its own line and adds nothing to the group's value.
enum class FlowRules { Simulation, Monitor };

// Lets power flow from the left rail through the three contact columns of the 300 lines, writing the
// nodes of m_cellPower and the states of the edge contacts in columns 1 and 2 (m_cellConducts). The
// contacts' states in m_cellConducts are read as they stand. Node 0 of each line is never written.
// With nLines below 300 only the first nLines lines flow: the caller knows the others are settled
// (lines of no element that no link or edge joins to another, whose nodes no longer change).
void RunPowerFlow(RunState& state, const FlowLine (&lines)[RUN_LINES], int nLines = RUN_LINES,
                  FlowRules rules = FlowRules::Simulation);

// The order in which the power flow visits the lines, worked out once from the flow lines: the lines
// that depend on nothing but themselves, those of them with edge contacts, then per column, top to
// bottom, the other lines whose node follows from their own contact there (an edge contact may watch
// it), and the spans left: a line with a falling-edge contact that decides the node, or the lines
// nFirst..nLast linked at the column.
struct FlowPlan {
    // bFalling: a line of the span has a falling-edge contact that decides its node; without one the
    // span's node is powered when any of its lines feeds it. bWatched: an edge contact of the span
    // watches the node.
    struct Span {
        int16_t nFirst;
        int16_t nLast;
        bool bFalling;
        bool bWatched;
    };
    int16_t lone[RUN_LINES];
    int nLone;
    // The lines no link joins to another that have an edge contact: their nodes follow from their
    // own contacts too, column by column, each edge contact seeing the node at its left.
    int16_t edged[RUN_LINES];
    int nEdged;
    int16_t plain[LINE_CONTACT_CELLS][RUN_LINES];
    int nPlain[LINE_CONTACT_CELLS];
    // The plain lines whose node an edge contact right of it watches.
    int16_t watched[LINE_CONTACT_CELLS][RUN_LINES];
    int nWatched[LINE_CONTACT_CELLS];
    Span spans[LINE_CONTACT_CELLS][RUN_LINES];
    int nSpans[LINE_CONTACT_CELLS];
};
void BuildFlowPlan(const FlowLine (&lines)[RUN_LINES], FlowPlan& plan);
// RunPowerFlow with the plan of the same flow lines already built.
void RunPowerFlow(RunState& state, const FlowLine (&lines)[RUN_LINES], const FlowPlan& plan,
                  int nLines = RUN_LINES, FlowRules rules = FlowRules::Simulation);
// The cells of a stopped program: a plain wire conducts, nothing else does, and every node is powered
// now and before (so no edge fires when the program runs again).
void ResetRunCells(const ProgramData& program, RunState& run);
// The flow description of the program's lines with the vertical links taken from m_links.
void BuildFlowLines(const ProgramImage& program, FlowLine (&lines)[RUN_LINES]);

// The two forms of a block operand that the reference check follows.
constexpr int OPERAND_FORM_VALUE_SOURCE = 1;
constexpr int OPERAND_FORM_OPERAND_REF = 2;
// The longest chain of AQ and DR references the check accepts on one block coil.
constexpr int SIM_MAX_REF_DEPTH = 6;

// A block whose references nest too deep: its name (the two letters of a two-letter block, else the
// letter) and its number.
struct SimRefFault {
    std::string strName;
    int nNumber;
};

// A block operand compiled from its record's bytes: a constant, a run value read as it stands (no more
// than nValue; an analog input's count is read once per scan), or the bytes decoded again at every
// evaluation, for the voltages and the AQ and DR forms, which work their values out each time. The scan
// resolves every block's operands on every evaluation, and the tables seldom change. A constant reads a
// value that never limits it and is held in nValue, so a constant and a run value are read alike,
// without a branch that the mix of a block's operands would make hard to foresee. A code decoded at
// every evaluation keeps its three bytes in nValue, first byte highest, so that a code takes sixteen
// bytes and the codes of a block share few cache lines.
struct OperandCode {
    enum class Kind : uint8_t { Constant, Value, Decode };
    const int32_t* pValue;
    int32_t nValue;
    Kind kind;
    uint8_t nDigits;  // 0 for an OperandRef, else the ValueSource's digits
};
static_assert(sizeof(OperandCode) == 16);

struct SimTimerStep;

class CSimEngine {
public:
    CSimEngine(ProgramData& program, ElemState& elemState, SimPanelValues values, CSimHooks& hooks);
    CSimEngine(const CSimEngine&) = delete;
    CSimEngine& operator=(const CSimEngine&) = delete;

    // ---- the scan ---------------------------------------------------------------------------------
    // The engine's steps of one scan: the Q/Y snapshot (written to snapshot, Q01..Q08 then Y01..Y0C),
    // the cell states, the power flow, the coils, the cell states again, the shift registers and the
    // analog outputs. The window around it adds the LCD, the panels, the rules and the repaint.
    void RunScan(int32_t (&snapshot)[ELEM_OUTPUT_RUN]);
    // Recomputes m_cellConducts of the lines shown in the display rows from the element states, and
    // the live usage strips. Lines below the shown rows keep their cell states.
    void UpdateCellStates();
    // Stores the state of one cell: the element of letter (and coil prefix) number index + 1; a lower
    // case letter stores the inverse. A letter of no element or a number outside its family leaves the
    // cell unchanged.
    void StoreCellState(char cPrefix, char cLetter, int nIndex, int nLine, int nCell);
    // The power flow over the program's own vertical links.
    void PowerFlow();
    // Drives every line's coil from its node 3, lines 0..299 in order.
    void DriveCoils();
    // The link blocks of a monitored relay: every line whose coil is an L block and whose coil node is
    // powered moves its words between the element states and the link table, as the block does when
    // simulated. An L number outside L01..L08 (a file can hold one) is passed over.
    void MonitorLinkBlocks();
    // Evaluates one block coil (index = block number - 1) and returns the element state it gives.
    int SimulateBlock(char cPrefix, char cLetter, int nIndex);
    // The ramp step of AR block index + 1, its operands already resolved.
    void SimulateRamp(int nIndex);
    // The shift register and the analog outputs, once per scan.
    void SimulateShiftRegisters();
    void SimulateAnalogOutputs();

    // The timer ticks: the running timer blocks advance by 0.4 s, the counters' window clock by 0.5 s
    // and the PWM clock by 0.4 s.
    void AdvanceTimers();
    void AdvanceCounterClock();
    void AdvancePwmClock();

    // ---- operand resolution ------------------------------------------------------------------------
    // The state of contact letter (upper case normal, lower case inverted) number index + 1; 0 for a
    // letter of no element and for a number outside its family.
    int GetElementValue(char cLetter, int nIndex) const;
    // Elapsed tenths of a second in the time-base's unit: minutes for time base 4 (0 below 6 s),
    // seconds otherwise.
    static float ScaleElapsed(float fTenths, int nTimeBase);
    // The value of an OperandRef or of a ValueSource (nDigits 4 or 6), references resolved.
    int DecodeOperandValue(const uint8_t* pBytes);
    int DecodeValueSource(const uint8_t* pBytes, int nDigits);
    // Fills the run record of block index + 1 of ElementKind nKind from its parameter record; other
    // kinds, and numbers outside the table, do nothing.
    void ResolveBlockOperands(int nKind, int nIndex);
    // The reference check of one block coil: 0 when its AQ and DR reference chains are acceptable,
    // nonzero when one is too deep. Counts hops in m_nRefDepth, which the caller resets.
    int CheckBlockOperands(char cPrefix, char cLetter, int nNumber);
    int CheckOperandRef(const uint8_t* pBytes, int nForm);
    int m_nRefDepth = 0;

    // ---- control -----------------------------------------------------------------------------------
    // The check of every block coil of the 300 lines before a start; the first block refused, or
    // nothing. m_nRefDepth is 0 afterwards.
    std::optional<SimRefFault> CheckAllBlockReferences();
    // The run state at a start: the inputs, outputs and block states cleared (M too when bClearMarkers),
    // M, N, P and DR kept, and every falling-edge contact made unable to fire on the first scan.
    void ClearForStart(bool bClearMarkers);
    // The run state at a stop: every element state, the analog values and the block run records
    // cleared (the P and shift records and the channel settings kept), plain wires conducting and
    // every node powered now and before.
    void ClearForStop();

    // The program and run state the engine works on.
    ProgramData& m_program;
    RunState& m_run;
    ElemState& m_elem;
    SimPanelValues m_values;
    CSimHooks& m_hooks;

private:
    // One cell decoded from the program: what UpdateCellStates stores into it. State and Inverse
    // read the element state at pState.
    enum class CellKind : uint8_t { Keep, Off, On, State, Inverse };
    struct CellCode {
        const int32_t* pState;
        CellKind kind;
    };
    static CellCode MakeCell(CellKind kind, const int32_t* pState = nullptr);
    // One coil decoded from the program.
    enum class CoilKind : uint8_t {
        None,
        Normal,
        Set,
        Reset,
        Toggle,
        H,
        T,
        C,
        R,
        AR,
        DR,
        G,
        P,
        L,
        AS,
        Shift,
        MD,
        PI,
        MX,
        MU
    };
    struct CoilCode {
        int32_t* pState;  // the element the coil drives (its family's state for a block)
        int16_t nIndex;   // block number - 1
        CoilKind kind;
        char cPrefix;
        char cLetter;
    };

    // Record n of a table, or null when n names none of its records. The scan looks records up for
    // every block it evaluates, so the tables' first records are found once.
    uint8_t* RecordOf(BlockTable table, int n) const {
        const BlockTableInfo& info = BlockTableOf(table);
        return n >= 1 && n <= info.nRecords ? m_recordBase[size_t(table)] + info.nRecordBytes * (n - 1)
                                            : nullptr;
    }
    uint8_t* m_recordBase[size_t(BlockTable::Count)];

    // Brings the decoded program up to date when the lines, links or rows changed since the last scan,
    // or the link blocks that receive into the inputs did. The block operands follow their records
    // as they are used.
    void Refresh();
    void Compile();
    // The cells the scan stores before the power flow (the contacts), after the coils (the coils,
    // and the contacts the coils may have changed: neither a constant nor an input's), or all.
    enum class CellPass { Contacts, AfterCoils, All };
    // Stores the cells of a pass in the first nLines lines.
    void StoreCells(CellPass pass, int nLines = RUN_LINES);
    void DriveAll(int nLines = RUN_LINES);
    CellCode DecodeCell(char cPrefix, char cLetter, int nIndex) const;
    void UpdateLiveStrips();
    // Drives a block coil: on is the state of the node at its left.
    void DriveBlock(const CoilCode& coil, int32_t on);
    // The shift register's outputs, the decoded program already up to date.
    void ShiftOutputs();

    int SimulateTimer(int nIndex);
    // Mode 7 of timer nIndex: the pulse pair that the next timer's record times the second phase of.
    int SimulateTimerPair(int nIndex, SimTimerStep& step);
    int SimulateCounter(int nIndex);
    // Modes 7 and 8 of counter nIndex with record pRecord: a fast input's pulses counted, or their
    // rate compared with two limits; nResult the element's state before the scan.
    int SimulateFastCounter(const uint8_t* pRecord, CounterRun& run, int nResult);
    int SimulateRateCounter(const uint8_t* pRecord, CounterRun& run, int nResult);
    int SimulateCompare(int nIndex);
    int SimulateRtc(int nIndex);
    int SimulatePwm(int nIndex);
    int SimulateLink(int nIndex);
    // The words of link block nIndex moved, whatever its coil; false for a block of no record.
    bool MoveLinkWords(int nIndex);
    // AS (bMul false) or MD block nIndex.
    int SimulateArith(bool bMul, int nIndex);
    int SimulatePid(int nIndex);
    int SimulateMux(int nIndex);
    // The AR block's evaluation: its operands resolved, then its ramp step; the block's state is 0.
    int SimulateRampBlock(int nIndex);
    int SimulateDataReg(int nIndex);
    int SimulateMove(int nIndex);
    int SimulateShift(int nIndex);
    // The marker a block record's kind byte (1 M, 2 N) and the number byte after it name; null for
    // anything else, so a marker number from a file outside M01..M3F or N01..N3F writes nothing.
    int32_t* MarkerAt(const uint8_t* pKind) const;
    // The millisecond counter, read once per scan.
    int64_t ScanMs();
    int DecodeOperandAt(const uint8_t* pBytes, int nDepth);
    int ReferenceValue(int nKind, int nNumber, int nDepth);
    // The run value a reference of OperandKind nKind reads as it stands: null for the other kinds
    // and for a number outside the family.
    const int32_t* RunValueOf(int nKind, int nNumber) const;

    OperandCode CompileOperandRef(const uint8_t* pBytes) const;
    OperandCode AnalogCode(int nNumber, int nCap = INT32_MAX) const;
    OperandCode CompileValueSource(const uint8_t* pBytes, int nDigits) const;
    void CompileBlockOperands(int nKind, int nNumber, const uint8_t* pRecord, OperandCode* pCodes) const;
    int OperandValue(const OperandCode& code);
    // The value of an operand whose bytes are decoded at every evaluation.
    int DecodeOperandCode(const OperandCode& code);
    // The compiled operands of block nIndex + 1 of ElementKind KIND, compiled again when its record
    // changed since; null for a kind without operands and a number outside its table.
    template <int KIND>
    const OperandCode* BlockOperands(int nIndex);
    // ResolveBlockOperands of a block of ElementKind KIND.
    template <int KIND>
    void ResolveOperandsOf(int nIndex);
    // Register nIndex + 1's source as it stands, its operands already resolved.
    int RegisterSourceValue(int nIndex);
    void InitOperandCodes();
    // The counts of the analog inputs A01..A08 the compiled operands read, taken from the panel
    // values once per scan, or at a resolution outside one.
    void ReadAnalogCounts();
    int32_t m_nAnalogCounts[8]{};
    std::vector<OperandCode> m_operandCodes;
    // Per block whether its operands were compiled, and the record bytes they were compiled from.
    std::vector<uint8_t> m_operandCompiled;
    std::vector<uint8_t> m_operandSource;
    int AnalogInputValue(int nNumber) const;
    int VoltageValue(int nNumber);
    int PwmStep(const uint8_t* pRecord) const;
    int TimerInput(const uint8_t* pRecord, int nByte) const;
    SimClockTime ClockNow();

    // The decoded program and the bytes it was decoded from.
    struct Decoded {
        uint8_t lines[RUN_LINES * PROG_LINE_BYTES];
        uint8_t links[RUN_LINES * PROG_LINE_BYTES];
        uint8_t rowFlags[PROG_MAX_ROWS];
        int nRows;
    };
    Decoded m_source{};
    bool m_bCompiled = false;
    int m_nShownLines = 0;
    // The cells the cell states are stored into, line by line, contacts apart from coils since the
    // scan stores the contacts alone before the power flow, and by the form of the store: a copy of
    // the element state at nState of ElemStates, its inverse (1 - state), or the constant nState.
    // A cell that keeps its state (an edge contact beyond the first column, a letter of no element)
    // has none: nothing but the power flow and the start write it. The scan walks the lists twice, so
    // they are flat and small.
    struct CellStore {
        uint16_t nState;
        uint16_t nCell;  // line x RUN_CELLS + cell
    };
    // The contacts of inputs that no coil writes (I and X unless a link block receives into them, and
    // Z) come apart: the coils cannot have changed them.
    enum StoreForm {
        STORE_COPY,
        STORE_INVERSE,
        STORE_INPUT_COPY,
        STORE_INPUT_INVERSE,
        STORE_CONSTANT,
        STORE_FORMS
    };
    struct CellStoreList {
        CellStore stores[RUN_LINES * LINE_CONTACT_CELLS];
        int nStores;
    };
    CellStoreList m_contactStores[STORE_FORMS]{};
    CellStoreList m_coilStores[STORE_FORMS]{};
    void AddStore(const CellCode& code, int nLine, int nCell);
    // Whether the coils of a scan can write the element state at nState of ElemStates.
    bool CoilsCanWrite(int nState) const;
    // The inputs link blocks receive into: bit 0 I, bit 1 X.
    int LinkReceives() const;
    int m_nLinkReceives = 0;
    // Stores the cells of one set of lists that lie before cell nLimit: all its forms, or those before
    // STORE_INPUT_COPY alone.
    void Store(const CellStoreList (&lists)[STORE_FORMS], int nForms, int nLimit);
    CoilCode m_coils[RUN_LINES]{};
    FlowLine m_flow[RUN_LINES]{};
    FlowPlan m_flowPlan{};
    // The lines after m_nUsedLines hold nothing and join nothing: once two scans have let power
    // flow through them, their nodes and cells no longer change, and the scan leaves them out.
    // m_nSettlePasses counts the full scans still owed after a change of program or run state.
    int m_nUsedLines = RUN_LINES;
    int m_nSettlePasses = 2;
    int ScanLines();
    // The lines whose coil is the shift block.
    int16_t m_shiftLines[RUN_LINES]{};
    int m_nShiftLines = 0;
    // The lines whose coil is a timer, which every timer tick visits.
    int16_t m_timerLines[RUN_LINES]{};
    int m_nTimerLines = 0;

    // The clock of the real-time switches, read once per scan.
    bool m_bInScan = false;
    bool m_bClockRead = false;
    SimClockTime m_clock;
    bool m_bMsRead = false;
    int64_t m_nScanMs = 0;
};

inline int CSimEngine::TimerInput(const uint8_t* pRecord, int nByte) const {
    return ContactState(m_elem, char(pRecord[nByte]), int(pRecord[nByte + 1]) - 1);
}

inline float CSimEngine::ScaleElapsed(float fTenths, int nTimeBase) {
    if (nTimeBase == 4)
        return fTenths >= 60.0f ? fTenths / 600.0f : 0.0f;
    return fTenths * 0.1f;
}
