// Simulation: one scan of the ladder program: cell states from element states, the power flow over
// the three contact columns with link groups and edge contacts, the coils, the timer ticks, and the
// run state written at a start and a stop, the shift register and the analog outputs.
#include "sim/sim_engine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "model/shared_codes.h"
#include "model/shift_page_model.h"
#include "platform/mono_clock.h"

namespace {

// A family of m_elemState: its first element and how many it holds.
struct Family {
    int32_t* p;
    int n;
};

template <size_t N>
Family FamilyOfArray(int32_t (&a)[N]) {
    return {a, int(N)};
}

// The family a cell's letter names, as a cell shows it: the coil prefix picks the two-letter block
// families that share a letter with a one-letter one. Lower case letters name the same families.
Family CellFamily(ElemState& e, char cPrefix, char cLetter) {
    switch (std::toupper(static_cast<unsigned char>(cLetter))) {
        case 'I':
            return cPrefix == 'P' ? FamilyOfArray(e.m_pi) : FamilyOfArray(e.m_i);
        case 'X':
            return cPrefix == 'M' ? FamilyOfArray(e.m_mx) : FamilyOfArray(e.m_x);
        case 'Z':
            return FamilyOfArray(e.m_z);
        case 'Q':
            return FamilyOfArray(e.m_q);
        case 'Y':
            return FamilyOfArray(e.m_y);
        case 'M':
            return FamilyOfArray(e.m_m);
        case 'N':
            return FamilyOfArray(e.m_n);
        case 'T':
            return FamilyOfArray(e.m_t);
        case 'C':
            return FamilyOfArray(e.m_c);
        case 'R':
            return cPrefix == 'A'   ? FamilyOfArray(e.m_ar)
                   : cPrefix == 'D' ? FamilyOfArray(e.m_dr)
                                    : FamilyOfArray(e.m_r);
        case 'G':
            return FamilyOfArray(e.m_g);
        case 'H':
            return FamilyOfArray(e.m_h);
        case 'P':
            return FamilyOfArray(e.m_p);
        case 'L':
            return FamilyOfArray(e.m_l);
        case 'S':
            return FamilyOfArray(e.m_as);
        case 'U':
            return FamilyOfArray(e.m_mu);
        case 'D':
            return cPrefix == 'M' ? FamilyOfArray(e.m_md) : Family{nullptr, 0};
        default:
            return {nullptr, 0};
    }
}

// Only these lower-case letters are inverted contacts; the upper-case letters above H, P, L, S, U, D
// have no inverted form.
bool IsInvertedLetter(char c) {
    return std::strchr("ixzqymntcrg", c) != nullptr && c != 0;
}

bool IsCellLetter(char cLetter) {
    return std::isupper(static_cast<unsigned char>(cLetter)) || IsInvertedLetter(cLetter);
}

// The element number - 1 of a cell's two hex digits; -1 when they are no hex number.
int CellIndex(const uint8_t* pLetter) {
    const int n = HexNumberValue(char(pLetter[1]), char(pLetter[2]));
    return n < 0 ? -2 : n - 1;
}

// The Q strip's last place shows P01, where the strip's label reads "P:1".
constexpr int LIVE_Q_STRING = 3;

// The state a plain coil (normal, set, reset, toggle) leaves its element in, by the coil's node now
// (index bit 2), on the scan before (bit 1) and whether the element is on (bit 0); KEEP leaves it as
// it is. Looked up rather than branched on: the scan meets these coils between blocks of every kind,
// in an order that no branch predictor foresees.
constexpr int8_t KEEP = -1;
constexpr int8_t PLAIN_COIL_STATES[4][8] = {
    {0, 0, 0, 0, 1, 1, 1, 1},                   // normal: the node
    {KEEP, KEEP, KEEP, KEEP, 1, 1, 1, 1},       // set: on while the node is
    {KEEP, KEEP, KEEP, KEEP, 0, 0, 0, 0},       // reset: off while the node is
    {KEEP, KEEP, KEEP, KEEP, 1, 0, KEEP, KEEP}  // toggle: flips as the node comes on
};

// A node takes its new state and keeps the one before, which the edge contacts compare with.
inline void SetNode(CellPower& node, int nValue) {
    node.m_nPrevious = node.m_nCurrent;
    node.m_nCurrent = nValue;
}

}  // namespace

CSimEngine::CSimEngine(ProgramData& program, ElemState& elemState, SimPanelValues values, CSimHooks& hooks)
    : m_program(program), m_run(program.m_runState), m_elem(elemState), m_values(values), m_hooks(hooks) {
    for (const BlockTableInfo& info : BLOCK_TABLES)
        m_recordBase[size_t(info.table)] = program.m_blockTables.Record(info.table, 1);
    InitOperandCodes();
}

// ---- the decoded program --------------------------------------------------------------------------

void CSimEngine::Refresh() {
    // The link blocks' records decide which contacts the coils can change.
    const int nRows = m_program.RowsInUse();
    if (m_bCompiled && LinkReceives() == m_nLinkReceives && m_source.nRows == nRows &&
        std::memcmp(m_source.lines, m_program.m_lines, sizeof m_source.lines) == 0 &&
        std::memcmp(m_source.links, m_program.m_links, sizeof m_source.links) == 0 &&
        std::memcmp(m_source.rowFlags, m_program.m_rowFlags, sizeof m_source.rowFlags) == 0)
        return;
    std::memcpy(m_source.lines, m_program.m_lines, sizeof m_source.lines);
    std::memcpy(m_source.links, m_program.m_links, sizeof m_source.links);
    std::memcpy(m_source.rowFlags, m_program.m_rowFlags, sizeof m_source.rowFlags);
    m_source.nRows = nRows;
    Compile();
    m_bCompiled = true;
}

CSimEngine::CellCode CSimEngine::DecodeCell(char cPrefix, char cLetter, int nIndex) const {
    if (!IsCellLetter(cLetter))
        return MakeCell(CellKind::Keep);
    const Family family = CellFamily(m_elem, cPrefix, cLetter);
    if (!family.p || nIndex < 0 || nIndex >= family.n)
        return MakeCell(CellKind::Keep);
    return MakeCell(IsInvertedLetter(cLetter) ? CellKind::Inverse : CellKind::State, family.p + nIndex);
}

CSimEngine::CellCode CSimEngine::MakeCell(CellKind kind, const int32_t* pState) {
    return {pState, kind};
}

void CSimEngine::AddStore(const CellCode& code, int nLine, int nCell) {
    static_assert(RUN_LINES * RUN_CELLS <= UINT16_MAX && ELEM_STATE_COUNT <= UINT16_MAX);
    CellStoreList* pLists = nCell == LINE_COIL_CELL ? m_coilStores : m_contactStores;
    auto add = [&](StoreForm form, int nState) {
        CellStoreList& list = pLists[form];
        list.stores[list.nStores++] = {uint16_t(nState), uint16_t(nLine * RUN_CELLS + nCell)};
    };
    switch (code.kind) {
        case CellKind::Keep:
            break;
        case CellKind::Off:
            add(STORE_CONSTANT, 0);
            break;
        case CellKind::On:
            add(STORE_CONSTANT, 1);
            break;
        case CellKind::State:
        case CellKind::Inverse: {
            const int nState = int(code.pState - ElemStates(m_elem));
            const bool bInput = nCell != LINE_COIL_CELL && !CoilsCanWrite(nState);
            const bool bInverse = code.kind == CellKind::Inverse;
            add(bInput ? (bInverse ? STORE_INPUT_INVERSE : STORE_INPUT_COPY)
                       : (bInverse ? STORE_INVERSE : STORE_COPY),
                nState);
            break;
        }
    }
}

// A link block in receive mode (2) writes the family its record names.
int CSimEngine::LinkReceives() const {
    int nReceives = 0;
    for (int n = 1; n <= RUN_LINK_BLOCKS; ++n)
        if (const uint8_t* r = RecordOf(BlockTable::L, n); r && (r[1] & 0x0F) == 2)
            nReceives |= (r[2] == 'I' ? 1 : 0) | (r[2] == 'X' ? 2 : 0);
    return nReceives;
}

bool CSimEngine::CoilsCanWrite(int nState) const {
    auto in = [nState](const int32_t* pFamily, size_t nCount, const ElemState& e) {
        const int nFirst = int(pFamily - ElemStates(e));
        return nState >= nFirst && nState < nFirst + int(nCount);
    };
    if (in(m_elem.m_z, std::size(m_elem.m_z), m_elem))
        return false;
    if (in(m_elem.m_i, std::size(m_elem.m_i), m_elem))
        return (m_nLinkReceives & 1) != 0;
    if (in(m_elem.m_x, std::size(m_elem.m_x), m_elem))
        return (m_nLinkReceives & 2) != 0;
    return true;
}

int CSimEngine::ScanLines() {
    if (m_nSettlePasses > 0) {
        --m_nSettlePasses;
        return RUN_LINES;
    }
    return m_nUsedLines;
}

void CSimEngine::Compile() {
    m_nSettlePasses = 2;
    // The lines the display rows show: the program rows among the rows in use.
    int nShown = 0;
    for (int nRow = 0; nRow < m_source.nRows && nShown < RUN_LINES; ++nRow)
        if (m_source.rowFlags[nRow] != ROW_COMMENT_FLAG)
            ++nShown;
    m_nShownLines = nShown;

    m_nLinkReceives = LinkReceives();
    bool bBlankLine[RUN_LINES];  // every cell empty: all four show 0
    for (int nForm = 0; nForm < STORE_FORMS; ++nForm)
        m_contactStores[nForm].nStores = m_coilStores[nForm].nStores = 0;
    for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
        const uint8_t* pLine = m_source.lines + PROG_LINE_BYTES * nLine;
        CellCode cells[RUN_CELLS];
        for (int k = 0; k < LINE_CONTACT_CELLS; ++k) {
            const uint8_t* pCell = pLine + 4 * k;
            const char c = char(pCell[0]);
            CellCode& code = cells[k];
            if (c == ' ')
                code = MakeCell(CellKind::Off);
            else if (c == '-')
                code = MakeCell(CellKind::On);
            else if (c == 'D' || c == 'd')
                // An edge contact in the first column never conducts; further right the power flow
                // decides it.
                code = MakeCell(k == 0 ? CellKind::Off : CellKind::Keep);
            else
                code = DecodeCell(0, c, CellIndex(pCell));
            m_flow[nLine].m_edge[k] = c == 'D' || c == 'd' ? uint8_t(c) : 0;
        }
        // A line links down at column c when the line below carries the link's mark.
        uint8_t byDown = 0;
        if (nLine + 1 < RUN_LINES)
            for (int k = 0; k < LINE_CONTACT_CELLS; ++k)
                if (m_source.links[LadderVLinkIndex(nLine + 1, k)] == LINK_MARKER)
                    byDown |= uint8_t(1 << k);
        m_flow[nLine].m_linkDown = byDown;

        const char cPrefix = char(pLine[LINE_COIL_PREFIX]);
        const char cLetter = char(pLine[LINE_COIL_LETTER]);
        const int nIndex = CellIndex(pLine + LINE_COIL_LETTER);
        cells[LINE_COIL_CELL] =
            cLetter == ' ' ? MakeCell(CellKind::Off) : DecodeCell(cPrefix, cLetter, nIndex);
        for (int nCell = 0; nCell < RUN_CELLS; ++nCell)
            AddStore(cells[nCell], nLine, nCell);
        bBlankLine[nLine] = std::all_of(std::begin(cells), std::end(cells),
                                        [](const CellCode& code) { return code.kind == CellKind::Off; });

        CoilCode& coil = m_coils[nLine];
        coil = {nullptr, int16_t(nIndex), CoilKind::None, cPrefix, cLetter};
        auto block = [&](CoilKind kind, int nCount, int32_t* pFamily) {
            if (nIndex >= 0 && nIndex < nCount) {
                coil.kind = kind;
                coil.pState = pFamily + nIndex;
            }
        };
        switch (cLetter) {
            case 'Q':
            case 'Y':
            case 'M':
            case 'N': {
                const Family family = CellFamily(m_elem, 0, cLetter);
                const CoilKind kind = cPrefix == char(CoilMode::Toggle)  ? CoilKind::Toggle
                                      : cPrefix == char(CoilMode::Set)   ? CoilKind::Set
                                      : cPrefix == char(CoilMode::Reset) ? CoilKind::Reset
                                                                         : CoilKind::Normal;
                block(kind, family.n, family.p);
                break;
            }
            case 'H':
                block(CoilKind::H, RUN_BLOCKS, m_elem.m_h);
                break;
            case 'T':
                block(CoilKind::T, RUN_BLOCKS, m_elem.m_t);
                break;
            case 'C':
                block(CoilKind::C, RUN_BLOCKS, m_elem.m_c);
                break;
            case 'R':
                if (cPrefix == 'A')
                    block(CoilKind::AR, RUN_SMALL_BLOCKS, m_elem.m_ar);
                else if (cPrefix == 'D')
                    block(CoilKind::DR, RUN_DATA_REGS, m_elem.m_dr);
                else
                    block(CoilKind::R, RUN_BLOCKS, m_elem.m_r);
                break;
            case 'G':
                block(CoilKind::G, RUN_BLOCKS, m_elem.m_g);
                break;
            case 'P':
                block(CoilKind::P, RUN_PWM_BLOCKS, m_elem.m_p);
                break;
            case 'L':
                block(CoilKind::L, RUN_LINK_BLOCKS, m_elem.m_l);
                break;
            case 'S':
                if (cPrefix == 'A')
                    block(CoilKind::AS, RUN_BLOCKS, m_elem.m_as);
                else
                    block(CoilKind::Shift, 1, &m_run.m_shiftRun.m_nCoil);
                break;
            case 'D':
                block(CoilKind::MD, RUN_BLOCKS, m_elem.m_md);
                break;
            case 'I':
                block(CoilKind::PI, RUN_SMALL_BLOCKS, m_elem.m_pi);
                break;
            case 'X':
                block(CoilKind::MX, RUN_SMALL_BLOCKS, m_elem.m_mx);
                break;
            case 'U':
                block(CoilKind::MU, RUN_SMALL_BLOCKS, m_elem.m_mu);
                break;
            default:
                break;
        }
    }

    BuildFlowPlan(m_flow, m_flowPlan);
    m_nShiftLines = 0;
    m_nTimerLines = 0;
    m_nUsedLines = 0;
    for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
        if (m_coils[nLine].kind == CoilKind::Shift)
            m_shiftLines[m_nShiftLines++] = int16_t(nLine);
        if (m_coils[nLine].kind == CoilKind::T)
            m_timerLines[m_nTimerLines++] = int16_t(nLine);
        const FlowLine& flow = m_flow[nLine];
        const bool bJoined = flow.m_linkDown != 0 || (nLine > 0 && m_flow[nLine - 1].m_linkDown != 0) ||
                             (flow.m_edge[0] | flow.m_edge[1] | flow.m_edge[2]) != 0;
        if (!bBlankLine[nLine] || bJoined)
            m_nUsedLines = nLine + 1;
    }
}

// ---- cell states ----------------------------------------------------------------------------------

void CSimEngine::StoreCellState(char cPrefix, char cLetter, int nIndex, int nLine, int nCell) {
    if (nLine < 0 || nLine >= RUN_LINES || nCell < 0 || nCell >= RUN_CELLS)
        return;
    const CellCode code = DecodeCell(cPrefix, cLetter, nIndex);
    if (code.kind == CellKind::State)
        m_run.m_cellConducts[nLine][nCell] = *code.pState;
    else if (code.kind == CellKind::Inverse)
        m_run.m_cellConducts[nLine][nCell] = 1 - *code.pState;
}

void CSimEngine::UpdateCellStates() {
    Refresh();
    StoreCells(CellPass::All);
    UpdateLiveStrips();
}

void CSimEngine::StoreCells(CellPass pass, int nLines) {
    const int nLimit = std::clamp(std::min(m_nShownLines, nLines), 0, RUN_LINES) * RUN_CELLS;
    Store(m_contactStores, pass == CellPass::AfterCoils ? STORE_INPUT_COPY : STORE_FORMS, nLimit);
    if (pass != CellPass::Contacts)
        Store(m_coilStores, STORE_FORMS, nLimit);
}

void CSimEngine::Store(const CellStoreList (&lists)[STORE_FORMS], int nForms, int nLimit) {
    const int32_t* pStates = ElemStates(m_elem);
    int32_t* pConducts = &m_run.m_cellConducts[0][0];
    // The lists run line by line: the stores below the limit come first.
    auto each = [nLimit](const CellStoreList& list, auto store) {
        const CellStore* pEnd = std::lower_bound(list.stores, list.stores + list.nStores, nLimit,
                                                 [](CellStore s, int n) { return s.nCell < n; });
        // A scan stores over a thousand cells: unrolled, the loop costs less than the stores it makes.
#pragma GCC unroll 4
        for (const CellStore* p = list.stores; p != pEnd; ++p)
            store(*p);
    };
    auto copy = [=](CellStore s) { pConducts[s.nCell] = pStates[s.nState]; };
    auto inverse = [=](CellStore s) { pConducts[s.nCell] = 1 - pStates[s.nState]; };
    each(lists[STORE_COPY], copy);
    each(lists[STORE_INVERSE], inverse);
    if (nForms <= STORE_INPUT_COPY)
        return;
    each(lists[STORE_INPUT_COPY], copy);
    each(lists[STORE_INPUT_INVERSE], inverse);
    each(lists[STORE_CONSTANT], [=](CellStore s) { pConducts[s.nCell] = s.nState; });
}

void CSimEngine::UpdateLiveStrips() {
    struct Strip {
        const int32_t* p;
        int n;
    };
    const Strip strips[] = {{m_elem.m_i, 12}, {m_elem.m_z, 4},  {m_elem.m_x, 12}, {m_elem.m_q, 8},
                            {m_elem.m_y, 12}, {m_elem.m_m, 15}, {m_elem.m_t, 15}, {m_elem.m_c, 15},
                            {m_elem.m_r, 15}, {m_elem.m_g, 15}, {m_elem.m_h, 15}, {m_elem.m_l, 8}};
    for (size_t j = 0; j < std::size(strips); ++j) {
        std::string& str = m_program.m_strLive[j];
        const size_t nLength = std::max(m_program.m_strUsage[j].size(), size_t(2 + strips[j].n));
        // Only the marks are ever written into a strip of its length, so the rest is still blank.
        if (str.size() != nLength)
            str.assign(nLength, ' ');
        char* pText = str.data() + 2;
        const int32_t* pStates = strips[j].p;
        for (int i = 0; i < strips[j].n; ++i)
            pText[i] = pStates[i] ? '*' : ' ';
    }
    std::string& strQ = m_program.m_strLive[LIVE_Q_STRING];
    if (strQ.size() > size_t(2 + 8))
        strQ.back() = m_elem.m_p[0] ? '*' : ' ';
}

// ---- power flow -----------------------------------------------------------------------------------

void ResetRunCells(const ProgramData& program, RunState& run) {
    for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
        for (int nCell = 0; nCell < RUN_CELLS; ++nCell) {
            const int nLetter =
                nCell < LINE_CONTACT_CELLS ? LadderCellIndex(nLine, nCell) : LadderCoilLetterIndex(nLine);
            run.m_cellConducts[nLine][nCell] = program.m_lines[nLetter] == '-' ? 1 : 0;
            run.m_cellPower[nLine][nCell] = {1, 1};
        }
    }
}

void BuildFlowLines(const ProgramImage& program, FlowLine (&lines)[RUN_LINES]) {
    for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
        const ProgramLine& line = program.Line(nLine);
        FlowLine& flow = lines[nLine];
        flow.m_linkDown = 0;
        for (int k = 0; k < LINE_CONTACT_CELLS; ++k) {
            const uint8_t c = line.m_contacts[k].m_byLetter;
            flow.m_edge[k] = c == 'D' || c == 'd' ? c : 0;
            if (nLine + 1 < RUN_LINES && program.m_links[LadderVLinkIndex(nLine + 1, k)] == LINK_MARKER)
                flow.m_linkDown |= uint8_t(1 << k);
        }
    }
}

void BuildFlowPlan(const FlowLine (&lines)[RUN_LINES], FlowPlan& plan) {
    plan.nLone = plan.nEdged = 0;
    for (int k = 0; k < LINE_CONTACT_CELLS; ++k)
        plan.nPlain[k] = plan.nWatched[k] = plan.nSpans[k] = 0;
    // A line that no vertical link joins to a neighbour depends on nothing but itself: its three
    // nodes follow from its own contacts at once. The others are swept column by column; skipping a
    // line of its own there changes no group.
    int16_t joined[RUN_LINES];
    int nJoined = 0;
    for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
        const FlowLine& flow = lines[nLine];
        const bool bAlone = flow.m_linkDown == 0 && (nLine == 0 || lines[nLine - 1].m_linkDown == 0);
        const bool bEdged = (flow.m_edge[0] | flow.m_edge[1] | flow.m_edge[2]) != 0;
        int16_t* pList = !bAlone  ? joined + nJoined++
                         : bEdged ? plan.edged + plan.nEdged++
                                  : plan.lone + plan.nLone++;
        *pList = int16_t(nLine);
    }
    for (int k = 0; k < LINE_CONTACT_CELLS; ++k) {
        const int c = k + 1;
        const uint8_t byBit = uint8_t(1 << k);
        // Groups are found at their top line; the lines of a group follow each other in the list.
        for (int j = 0; j < nJoined;) {
            const int nLine = joined[j];
            if (!(lines[nLine].m_linkDown & byBit)) {
                // A line whose node no falling-edge contact decides follows from its own contact, as
                // a lone line does.
                const bool bFalling = c >= 2 && lines[nLine].m_edge[k] == 'd';
                const bool bWatched = c <= 2 && lines[nLine].m_edge[c] != 0;
                if (bFalling) {
                    plan.spans[k][plan.nSpans[k]++] = {int16_t(nLine), int16_t(nLine), bFalling, bWatched};
                } else {
                    plan.plain[k][plan.nPlain[k]++] = int16_t(nLine);
                    if (bWatched)
                        plan.watched[k][plan.nWatched[k]++] = int16_t(nLine);
                }
                ++j;
                continue;
            }
            int nLast = nLine;
            while (nLast < RUN_LINES - 1 && (lines[nLast].m_linkDown & byBit))
                ++nLast;
            FlowPlan::Span span{int16_t(nLine), int16_t(nLast), false, false};
            for (int K = nLine; K <= nLast; ++K) {
                span.bFalling |= c >= 2 && lines[K].m_edge[k] == 'd';
                span.bWatched |= c <= 2 && lines[K].m_edge[c] != 0;
            }
            // The last line can carry a link mark with no line below to join: it keeps the general
            // path, which knows a group of one linked line.
            span.bFalling |= nLast == nLine;
            plan.spans[k][plan.nSpans[k]++] = span;
            while (j < nJoined && joined[j] <= nLast)
                ++j;
        }
    }
}

void RunPowerFlow(RunState& state, const FlowLine (&lines)[RUN_LINES], int nLines, FlowRules rules) {
    FlowPlan plan;
    BuildFlowPlan(lines, plan);
    RunPowerFlow(state, lines, plan, nLines, rules);
}

void RunPowerFlow(RunState& state, const FlowLine (&lines)[RUN_LINES], const FlowPlan& plan, int nLines,
                  FlowRules rules) {
    auto& power = state.m_cellPower;
    auto& conducts = state.m_cellConducts;
    nLines = std::clamp(nLines, 0, RUN_LINES);
    // The lists run top to bottom; their ends are found once, since the nodes written while they are
    // walked could, for all the compiler knows, be the plan's own counts.
    auto linesBefore = [nLines](const int16_t* pFirst, int nCount) {
        return std::lower_bound(pFirst, pFirst + nCount, nLines);
    };

    for (const int16_t *p = plan.lone, *pEnd = linesBefore(plan.lone, plan.nLone); p != pEnd; ++p) {
        const int nLine = *p;
        CellPower* node = power[nLine];
        const int32_t* pConducts = conducts[nLine];
        // Each node follows from the one before, kept at hand rather than read back; the three
        // columns are unrolled into one pass.
        bool bPowered = node[0].m_nCurrent == 1;
#pragma GCC unroll 3
        for (int c = 1; c <= LINE_CONTACT_CELLS; ++c) {
            bPowered &= pConducts[c - 1] == 1;
            SetNode(node[c], bPowered ? 1 : -1);
        }
    }

    // A line of its own with edge contacts: a falling-edge contact beyond the first column decides
    // its node, and an edge contact sees the change of the node at its left. A rising edge needs the
    // power at the contact's left.
    for (const int16_t *p = plan.edged, *pEnd = linesBefore(plan.edged, plan.nEdged); p != pEnd; ++p) {
        const int nLine = *p;
        CellPower* node = power[nLine];
        int32_t* pConducts = conducts[nLine];
        const uint8_t* pEdge = lines[nLine].m_edge;
        bool bPowered = node[0].m_nCurrent == 1;
#pragma GCC unroll 3
        for (int c = 1; c <= LINE_CONTACT_CELLS; ++c) {
            const bool bLeft = bPowered;
            const bool bFalling = c >= 2 && pEdge[c - 1] == 'd';
            bPowered = (bFalling || bLeft) && pConducts[c - 1] == 1;
            const int nPrevious = node[c].m_nCurrent;
            SetNode(node[c], bPowered ? 1 : -1);
            if (c > 2)
                break;
            if (pEdge[c] == 'D')
                pConducts[c] = bLeft && nPrevious == -1 && bPowered;
            else if (pEdge[c] == 'd')
                pConducts[c] = nPrevious == 1 && !bPowered;
        }
    }

    for (int c = 1; c <= LINE_CONTACT_CELLS; ++c) {
        const int k = c - 1;
        // A falling-edge contact beyond the first column passes power although the power at its left
        // has just fallen: it decides its own node.
        const bool bFallingDecides = c >= 2;
        auto fallingAt = [&](int nLine) { return bFallingDecides && lines[nLine].m_edge[k] == 'd'; };
        auto fed = [&](int nLine) { return (power[nLine][k].m_nCurrent == 1) & (conducts[nLine][k] == 1); };
        // The edge contact right of node c sees the node's change.
        auto edgeAfter = [&](int nLine, bool bCase3) {
            if (c > 2)
                return;
            const uint8_t byEdge = lines[nLine].m_edge[c];
            const CellPower& node = power[nLine][c];
            if (byEdge == 'D')
                conducts[nLine][c] = !bCase3 && node.m_nPrevious == -1 && node.m_nCurrent == 1;
            else if (byEdge == 'd')
                conducts[nLine][c] = node.m_nPrevious == 1 && node.m_nCurrent == -1;
        };
        auto write = [&](int nLine, int nValue) { SetNode(power[nLine][c], nValue); };

        for (const int16_t *p = plan.plain[k], *pEnd = linesBefore(p, plan.nPlain[k]); p != pEnd; ++p) {
            const int nLine = *p;
            write(nLine, power[nLine][k].m_nCurrent == 1 && conducts[nLine][k] == 1 ? 1 : -1);
        }
        // The edge contacts right of them, which the next column reads. A rising edge of a plain
        // node needs the power at its left, so the unpowered case needs no care of its own.
        for (const int16_t *p = plan.watched[k], *pEnd = linesBefore(p, plan.nWatched[k]); p != pEnd; ++p)
            edgeAfter(*p, false);
        const FlowPlan::Span* pEnd =
            std::lower_bound(plan.spans[k], plan.spans[k] + plan.nSpans[k], nLines,
                             [](const FlowPlan::Span& span, int n) { return span.nFirst < n; });
        for (const FlowPlan::Span* pSpan = plan.spans[k]; pSpan != pEnd; ++pSpan) {
            const int nLine = pSpan->nFirst;
            const int nLast = pSpan->nLast;
            if (!pSpan->bFalling) {
                // Powered when any of its lines feeds it. Most groups are a pair of lines.
                if (nLast == nLine + 1) {
                    const int nPower = fed(nLine) || fed(nLast) ? 1 : -1;
                    write(nLine, nPower);
                    write(nLast, nPower);
                } else {
                    bool x = false;
                    for (int K = nLine; K <= nLast; ++K)
                        x |= fed(K);
                    for (int K = nLine; K <= nLast; ++K)
                        write(K, x ? 1 : -1);
                }
                if (pSpan->bWatched)
                    for (int K = nLine; K <= nLast; ++K)
                        edgeAfter(K, false);
            } else if (!(lines[nLine].m_linkDown & (1 << k))) {
                // A group of one line: powered from the left through its contact, or by its own
                // falling-edge contact.
                const bool bPowered = power[nLine][k].m_nCurrent == 1;
                const bool bConducts = conducts[nLine][k] == 1;
                write(nLine, 2 * int((fallingAt(nLine) | bPowered) & bConducts) - 1);
                edgeAfter(nLine, !bPowered);
            } else if (power[nLine][k].m_nCurrent == 1) {
                bool x = conducts[nLine][k] == 1;
                for (int K = nLine + 1; K <= nLast && !x; ++K)
                    x = fed(K);
                for (int K = nLine; K <= nLast; ++K) {
                    write(K, fallingAt(K) ? (conducts[K][k] == 1 ? 1 : -1) : (x ? 1 : -1));
                    edgeAfter(K, false);
                }
            } else if (nLast > nLine) {
                // The relay's falling-edge contact feeds its own line only.
                const bool bOwnLine = rules == FlowRules::Monitor;
                bool w = false;
                for (int K = nLine; K <= nLast && !w; ++K)
                    w = (!bOwnLine && fallingAt(K) && conducts[K][k] == 1) || (K < nLast && fed(K + 1));
                for (int K = nLine; K <= nLast; ++K) {
                    write(K, bOwnLine && fallingAt(K) ? (conducts[K][k] == 1 ? 1 : -1) : (w ? 1 : -1));
                    edgeAfter(K, false);
                }
            } else {
                write(nLine, fallingAt(nLine) && conducts[nLine][k] == 1 ? 1 : -1);
                edgeAfter(nLine, true);
            }
        }
    }
}

void CSimEngine::PowerFlow() {
    Refresh();
    RunPowerFlow(m_run, m_flow, m_flowPlan);
}

// ---- coils ----------------------------------------------------------------------------------------

void CSimEngine::DriveCoils() {
    Refresh();
    DriveAll();
}

void CSimEngine::DriveAll(int nLines) {
    static_assert(int(CoilKind::Set) == int(CoilKind::Normal) + 1 &&
                  int(CoilKind::Reset) == int(CoilKind::Set) + 1 &&
                  int(CoilKind::Toggle) == int(CoilKind::Reset) + 1);
    // Most coils are plain: they are driven here from the table, and only a block costs a call.
    for (int nLine = 0; nLine < nLines; ++nLine) {
        const CoilCode& coil = m_coils[nLine];
        if (coil.kind == CoilKind::None)
            continue;
        const CellPower& node = m_run.m_cellPower[nLine][LINE_COIL_CELL];
        const int32_t on = node.m_nCurrent == 1 ? 1 : 0;
        const unsigned nPlain = unsigned(coil.kind) - unsigned(CoilKind::Normal);
        if (nPlain < std::size(PLAIN_COIL_STATES)) {
            const bool bWas = node.m_nPrevious == 1;
            const int32_t nOld = *coil.pState;
            const int8_t nNew = PLAIN_COIL_STATES[nPlain][on << 2 | int(bWas) << 1 | int(nOld != 0)];
            *coil.pState = nNew == KEEP ? nOld : nNew;
        } else {
            DriveBlock(coil, on);
        }
    }
}

void CSimEngine::DriveBlock(const CoilCode& coil, int32_t on) {
    const int i = coil.nIndex;
    auto edgeRecord = [on](int32_t& nCoil, int32_t& nCoilPrev) {
        nCoilPrev = nCoil;
        nCoil = on;
    };
    // The coil's kind already tells which block it is.
    auto evaluate = [&coil](int nState) { *coil.pState = nState; };
    switch (coil.kind) {
        case CoilKind::None:
        case CoilKind::Normal:
        case CoilKind::Set:
        case CoilKind::Reset:
        case CoilKind::Toggle:
            break;
        case CoilKind::H:
            m_elem.m_hPrev[i] = m_elem.m_h[i];
            m_elem.m_h[i] = on;
            break;
        case CoilKind::T:
            edgeRecord(m_run.m_timerRun[i].m_nCoil, m_run.m_timerRun[i].m_nCoilPrev);
            evaluate(SimulateTimer(i));
            break;
        case CoilKind::C: {
            // A fast counter keeps its fast input's previous state where the coil's would be.
            CounterRun& run = m_run.m_counterRun[i];
            const uint8_t* pRecord = RecordOf(BlockTable::C, i + 1);
            if (!pRecord || (pRecord[1] >> 4) != 7)
                run.m_nCoilPrev = run.m_nCoil;
            run.m_nCoil = on;
            evaluate(SimulateCounter(i));
            break;
        }
        case CoilKind::AR:
            edgeRecord(m_run.m_rampRun[i].m_nCoil, m_run.m_rampRun[i].m_nCoilPrev);
            evaluate(SimulateRampBlock(i));
            break;
        case CoilKind::DR:
            edgeRecord(m_run.m_dataRegRun[i].m_nCoil, m_run.m_dataRegRun[i].m_nCoilPrev);
            evaluate(SimulateDataReg(i));
            break;
        case CoilKind::R:
            m_run.m_rtcCoil[i] = on;
            evaluate(SimulateRtc(i));
            break;
        case CoilKind::G:
            m_run.m_compareRun[i].m_nCoil = on;
            evaluate(SimulateCompare(i));
            break;
        case CoilKind::P:
            edgeRecord(m_run.m_pwmRun[i].m_nCoil, m_run.m_pwmRun[i].m_nCoilPrev);
            evaluate(SimulatePwm(i));
            break;
        case CoilKind::L:
            m_run.m_linkCoil[i] = on;
            evaluate(SimulateLink(i));
            break;
        case CoilKind::AS:
            edgeRecord(m_run.m_addSubRun[i].m_nCoil, m_run.m_addSubRun[i].m_nCoilPrev);
            evaluate(SimulateArith(false, i));
            break;
        case CoilKind::Shift:
            // The shift block's state is its coil: the evaluation decides it.
            edgeRecord(m_run.m_shiftRun.m_nCoil, m_run.m_shiftRun.m_nCoilPrev);
            evaluate(SimulateShift(i));
            break;
        case CoilKind::MD:
            edgeRecord(m_run.m_mulDivRun[i].m_nCoil, m_run.m_mulDivRun[i].m_nCoilPrev);
            evaluate(SimulateArith(true, i));
            break;
        case CoilKind::PI:
            edgeRecord(m_run.m_pidRun[i].m_nCoil, m_run.m_pidRun[i].m_nCoilPrev);
            evaluate(SimulatePid(i));
            break;
        case CoilKind::MX:
            edgeRecord(m_run.m_muxRun[i].m_nCoil, m_run.m_muxRun[i].m_nCoilPrev);
            evaluate(SimulateMux(i));
            break;
        case CoilKind::MU:
            edgeRecord(m_run.m_moveRun[i].m_nCoil, m_run.m_moveRun[i].m_nCoilPrev);
            evaluate(SimulateMove(i));
            break;
    }
}

// ---- the scan and the ticks -----------------------------------------------------------------------

void CSimEngine::RunScan(int32_t (&snapshot)[ELEM_OUTPUT_RUN]) {
    std::copy(std::begin(m_elem.m_q), std::end(m_elem.m_q), snapshot);
    std::copy(std::begin(m_elem.m_y), std::end(m_elem.m_y), snapshot + std::size(m_elem.m_q));
    m_bInScan = true;
    m_bClockRead = false;
    m_bMsRead = false;
    Refresh();
    ReadAnalogCounts();
    const int nLines = ScanLines();
    // Before the power flow only the contacts are read; the coil cells and the live strips show the
    // states the coils leave.
    StoreCells(CellPass::Contacts, nLines);
    RunPowerFlow(m_run, m_flow, m_flowPlan, nLines);
    DriveAll(nLines);
    StoreCells(CellPass::AfterCoils, nLines);
    UpdateLiveStrips();
    ShiftOutputs();
    SimulateAnalogOutputs();
    m_bInScan = false;
}

int64_t CSimHooks::NowMs() {
    return MonotonicMs();
}

void CSimEngine::SimulateShiftRegisters() {
    Refresh();
    ShiftOutputs();
}

void CSimEngine::ShiftOutputs() {
    const ShiftRun& run = m_run.m_shiftRun;
    for (int j = 0; j < m_nShiftLines; ++j) {
        const CoilCode& coil = m_coils[m_shiftLines[j]];
        const uint8_t* r = RecordOf(BlockTable::SHIFT, coil.nIndex + 1);
        if (!r)
            continue;
        if (!run.m_nCoil && !run.m_nCoilPrev)
            continue;
        Family family = r[SHIFT_KIND] == 'M'   ? FamilyOfArray(m_elem.m_m)
                        : r[SHIFT_KIND] == 'N' ? FamilyOfArray(m_elem.m_n)
                        : r[SHIFT_KIND] == 'Q' ? FamilyOfArray(m_elem.m_q)
                                               : FamilyOfArray(m_elem.m_y);
        // Outputs past the family's end, from a record of a file, are not written.
        const int nFirst = r[SHIFT_FIRST];
        for (int k = 1; k <= r[SHIFT_COUNT]; ++k) {
            const int nElem = nFirst + k - 2;
            if (nElem >= 0 && nElem < family.n)
                family.p[nElem] = run.m_nCoil && k == run.m_nPosition ? 1 : 0;
        }
    }
}

void CSimEngine::SimulateAnalogOutputs() {
    for (int k = 0; k < RUN_ANALOG_CHANNELS; ++k) {
        const uint8_t* r = RecordOf(BlockTable::AQ, k + 1);
        if (!r)
            continue;
        const int nMode = AqMode(m_run, k);
        const bool bCurrent = nMode == 1 || nMode == 3;
        const uint8_t byTag = r[1];
        int a = 0;
        if (byTag == 0) {
            a = std::clamp(DecodeOperandValue(r + 1), 0, bCurrent ? 2047 : 4095);
        } else {
            if (byTag == 0x80) {
                // A register source reads the register's value; a number of no register reads 0.
                const int n = r[2];
                a = n >= 1 && n <= RUN_DATA_REGS ? m_run.m_dataRegRun[n - 1].m_nValue : 0;
            } else {
                a = DecodeOperandValue(r + 1);
            }
            a = std::clamp(a, 0, bCurrent ? 500 : 1000);
            AqCount(m_run, k) = a * 4095 / 1000;
        }
        m_run.m_aqRun[k].m_nValue = a;
        m_run.m_fAqValue[k] = float(a * 0.01 + 0.005);
    }
}

void CSimEngine::AdvanceTimers() {
    // Only a scan sets a timer running, so the timer lines the last scan knew hold every running
    // timer; the program is not compared again between scans for them.
    for (int j = 0; j < m_nTimerLines; ++j) {
        const CoilCode& coil = m_coils[m_timerLines[j]];
        TimerRun& run = m_run.m_timerRun[coil.nIndex];
        if (run.m_bRunning)
            run.m_fElapsed += 4.0f;
        // A pulse pair runs its second phase on the next timer's record.
        const uint8_t* pRecord = RecordOf(BlockTable::T, coil.nIndex + 1);
        if (pRecord && (pRecord[1] >> 4) == 7 && coil.nIndex + 1 < RUN_BLOCKS) {
            TimerRun& next = m_run.m_timerRun[coil.nIndex + 1];
            if (next.m_bRunning)
                next.m_fElapsed += 4.0f;
        }
    }
}

void CSimEngine::AdvanceCounterClock() {
    m_values.fSimClock5 += 0.5f;
}

void CSimEngine::AdvancePwmClock() {
    m_values.fSimClock14 += 0.4f;
}

// ---- start and stop -------------------------------------------------------------------------------

std::optional<SimRefFault> CSimEngine::CheckAllBlockReferences() {
    m_nRefDepth = 0;
    for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
        const ProgramLine& line = m_program.m_program.Line(nLine);
        const char cPrefix = char(line.m_byCoilPrefix);
        const char cLetter = char(line.m_byCoilLetter);
        if (cPrefix == ' ' || cLetter == ' ')
            continue;
        const int nNumber = HexNumberValue(char(line.m_szCoilNumber[0]), char(line.m_szCoilNumber[1]));
        const int nResult = CheckBlockOperands(cPrefix, cLetter, nNumber);
        m_nRefDepth = 0;
        if (nResult != 0) {
            std::string strName;
            if (std::isupper(static_cast<unsigned char>(cPrefix)))
                strName += cPrefix;
            strName += cLetter;
            return SimRefFault{strName, nNumber};
        }
    }
    return std::nullopt;
}

void CSimEngine::ClearForStart(bool bClearMarkers) {
    m_nSettlePasses = 2;
    ElemState& e = m_elem;
    auto clear = [](auto& family) { std::fill(std::begin(family), std::end(family), 0); };
    clear(e.m_i), clear(e.m_x), clear(e.m_y), clear(e.m_q), clear(e.m_l), clear(e.m_z);
    clear(e.m_t), clear(e.m_c), clear(e.m_r), clear(e.m_g), clear(e.m_h), clear(e.m_hPrev);
    clear(e.m_as), clear(e.m_md), clear(e.m_pi), clear(e.m_mx), clear(e.m_ar), clear(e.m_mu);
    if (bClearMarkers)
        clear(e.m_m);
    // The node left of a falling-edge contact starts at 0, neither powered nor not, so the contact
    // cannot fire on the first scan.
    for (int nLine = 0; nLine < RUN_LINES; ++nLine)
        for (int k = 0; k < LINE_CONTACT_CELLS; ++k)
            if (m_program.m_lines[LadderCellIndex(nLine, k)] == 'd') {
                m_run.m_cellConducts[nLine][k] = 0;
                m_run.m_cellPower[nLine][k].m_nCurrent = 0;
            }
}

void CSimEngine::ClearForStop() {
    m_nSettlePasses = 2;
    RunState& r = m_run;
    m_elem = ElemState{};
    std::fill(std::begin(m_values.fAnalogIn), std::end(m_values.fAnalogIn), 0.0f);
    std::fill(std::begin(m_values.fAnalogOut), std::end(m_values.fAnalogOut), 0.0f);
    std::fill(std::begin(r.m_vValue), std::end(r.m_vValue), 0);
    std::fill(std::begin(r.m_atRun), std::end(r.m_atRun), AnalogIoRun{});
    std::fill(std::begin(r.m_aqRun), std::end(r.m_aqRun), AnalogIoRun{});
    std::fill(std::begin(r.m_fAqValue), std::end(r.m_fAqValue), 0.0f);
    ClearBlockRuns(r);
    std::fill(std::begin(r.m_rampRun), std::end(r.m_rampRun), RampRun{});
    // Registers from 201 on hold the channel settings, which are saved with the program.
    for (int i = 0; i < RUN_DATA_REGS; ++i) {
        DataRegRun& reg = r.m_dataRegRun[i];
        reg.m_nResolved = 0;
        reg.m_nCoil = 0;
        if (i < 200)
            reg.m_nValue = 0;
        if (i < 100)
            reg.m_nCoilPrev = 0;
    }
    m_values.fSimClock5 = 0.0f;
    m_values.fSimClock14 = 0.0f;
    ResetRunCells(m_program, r);
}
