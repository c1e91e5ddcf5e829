// Simulation tests: on plain combinational programs (no edge contacts, timers or latching coils) the
// engine agrees with an evaluator written here from the rule of the power flow: a node is powered when
// some line joined to it by the column's vertical links has its left node powered and its contact
// closed; contacts are read before any coil, and the coils write in line order.
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "sim_fixture.h"

namespace {

struct TextProgram {
    std::string lines[RUN_LINES];
    bool links[RUN_LINES][3] = {};  // links[L][k]: line L joined to line L + 1 after contact k
};

const char* const CONTACTS[] = {"I01", "I02", "I03", "I04", "i01", "i03", "M01", "M02",
                                "m01", "M03", "Q01", "q02", "---", "---", "..."};
const char* const COILS[] = {"Q01", "Q02", "Q03", "M01", "M02", "M03", ""};

TextProgram RandomProgram(std::mt19937& random, int nLines) {
    TextProgram p;
    auto pick = [&random](auto& list) { return list[random() % std::size(list)]; };
    for (int nLine = 0; nLine < nLines; ++nLine) {
        p.lines[nLine] =
            std::string(pick(CONTACTS)) + " " + pick(CONTACTS) + " " + pick(CONTACTS) + " : " + pick(COILS);
        for (int k = 0; k < 3; ++k)
            p.links[nLine][k] = nLine + 1 < nLines && random() % 3 == 0;
    }
    return p;
}

// The state a contact of the text form reads; a wire always conducts, a blank never.
int ContactState(const std::string& strCell, ElemState& state) {
    if (strCell == "---")
        return 1;
    if (strCell == "...")
        return 0;
    std::string strUpper = strCell;
    strUpper[0] = char(std::toupper(static_cast<unsigned char>(strUpper[0])));
    const int n = *FindElement(state, strUpper);
    return strCell[0] == strUpper[0] ? n : 1 - n;
}

// One scan by the rule: every column's nodes from the one before, through the link groups.
void Evaluate(const TextProgram& p, ElemState& state) {
    std::vector<std::array<std::string, 4>> cells(RUN_LINES);
    std::vector<std::array<int, 3>> closed(RUN_LINES);
    for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
        std::istringstream in(p.lines[nLine]);
        std::string strColon;
        in >> cells[nLine][0] >> cells[nLine][1] >> cells[nLine][2] >> strColon >> cells[nLine][3];
        for (int k = 0; k < 3; ++k)
            closed[nLine][k] = p.lines[nLine].empty() ? 0 : ContactState(cells[nLine][k], state);
    }
    std::vector<int> node(RUN_LINES, 1);  // the left rail
    for (int k = 0; k < 3; ++k) {
        std::vector<int> next(RUN_LINES, 0);
        int nFirst = 0;
        while (nFirst < RUN_LINES) {
            int nLast = nFirst;
            while (nLast + 1 < RUN_LINES && p.links[nLast][k])
                ++nLast;
            bool bPowered = false;
            for (int L = nFirst; L <= nLast; ++L)
                bPowered = bPowered || (node[L] && closed[L][k]);
            for (int L = nFirst; L <= nLast; ++L)
                next[L] = bPowered;
            nFirst = nLast + 1;
        }
        node = next;
    }
    for (int nLine = 0; nLine < RUN_LINES; ++nLine)
        if (!cells[nLine][3].empty())
            *FindElement(state, cells[nLine][3]) = node[nLine];
}

TEST(PowerFlowRule, CombinationalProgramsAgreeWithTheRuleOfThePowerFlow) {
    std::mt19937 random(21);
    for (int nProgram = 0; nProgram < 60; ++nProgram) {
        CSimMachine sim;
        const int nLines = 1 + int(random() % 40);
        const TextProgram p = RandomProgram(random, nLines);
        for (int nLine = 0; nLine < nLines; ++nLine) {
            WriteLine(*sim.m_pProgram, nLine, p.lines[nLine]);
            for (int k = 0; k < 3; ++k)
                if (p.links[nLine][k])
                    WriteLink(*sim.m_pProgram, nLine, k);
        }
        ASSERT_FALSE(sim.Start().has_value());
        ElemState expected = sim.m_elemState;
        for (int nScan = 0; nScan < 8; ++nScan) {
            for (const char* pszInput : {"I01", "I02", "I03", "I04"}) {
                const int n = int(random() % 2);
                *FindElement(sim.m_elemState, pszInput) = n;
                *FindElement(expected, pszInput) = n;
            }
            sim.Scan();
            Evaluate(p, expected);
            ASSERT_EQ(sim.StateLine(), CSimMachine::StateLineOf(expected))
                << "program " << nProgram << ", scan " << nScan << ", first line " << p.lines[0];
        }
    }
}

// ---- the plan's short paths -------------------------------------------------------------------------

// The plan the power flow would follow with no short paths: the lone lines without edge contacts as
// planned, every other line of a column a span of its own or its linked group, each handled as
// though a falling-edge contact could decide it.
FlowPlan GeneralPlan(const FlowLine (&lines)[RUN_LINES]) {
    FlowPlan plan;
    BuildFlowPlan(lines, plan);
    std::vector<bool> lone(RUN_LINES);
    for (int j = 0; j < plan.nLone; ++j)
        lone[size_t(plan.lone[j])] = true;
    plan.nEdged = 0;
    for (int k = 0; k < LINE_CONTACT_CELLS; ++k) {
        plan.nPlain[k] = plan.nWatched[k] = plan.nSpans[k] = 0;
        for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
            if (lone[size_t(nLine)])
                continue;
            int nLast = nLine;
            while (nLast < RUN_LINES - 1 && (lines[nLast].m_linkDown & (1 << k)))
                ++nLast;
            plan.spans[k][plan.nSpans[k]++] = {int16_t(nLine), int16_t(nLast), true, true};
            nLine = nLast;
        }
    }
    return plan;
}

// Random groups, edge contacts of both kinds in every column and random contacts over several scans:
// the planned flow, with its short paths for plain lines, watched lines, lines of their own with edge
// contacts and groups without a falling-edge contact, leaves every node and edge contact as the general path
// does, in both rules.
TEST(PowerFlowRule, TheShortPathsOfThePlanAgreeWithTheGeneralPath) {
    std::mt19937 random(77);
    constexpr int LINES = 48;
    for (int nRound = 0; nRound < 150; ++nRound) {
        FlowLine lines[RUN_LINES]{};
        for (int nLine = 0; nLine < LINES; ++nLine) {
            for (int k = 0; k < LINE_CONTACT_CELLS; ++k) {
                const int nEdge = int(random() % 6);
                lines[nLine].m_edge[k] = nEdge == 0 ? 'D' : nEdge == 1 ? 'd' : 0;
            }
            lines[nLine].m_linkDown = uint8_t(nLine + 1 < LINES ? random() % 8 & random() % 8 : 0);
        }
        const FlowPlan planned = [&lines] {
            FlowPlan plan;
            BuildFlowPlan(lines, plan);
            return plan;
        }();
        const FlowPlan general = GeneralPlan(lines);
        const FlowRules rules = nRound % 2 ? FlowRules::Monitor : FlowRules::Simulation;
        auto a = std::make_unique<RunState>();
        auto b = std::make_unique<RunState>();
        for (auto* state : {a.get(), b.get()})
            for (auto& line : state->m_cellPower)
                for (CellPower& node : line)
                    node = {1, 1};
        for (int nScan = 0; nScan < 6; ++nScan) {
            // The contacts the cells give; an edge contact is the flow's to set, in the first column
            // it never conducts.
            for (int nLine = 0; nLine < LINES; ++nLine)
                for (int k = 0; k < LINE_CONTACT_CELLS; ++k) {
                    if (lines[nLine].m_edge[k] && k > 0)
                        continue;
                    const int nState = lines[nLine].m_edge[k] ? 0 : int(random() % 2);
                    a->m_cellConducts[nLine][k] = b->m_cellConducts[nLine][k] = nState;
                }
            RunPowerFlow(*a, lines, planned, LINES, rules);
            RunPowerFlow(*b, lines, general, LINES, rules);
            for (int nLine = 0; nLine < LINES; ++nLine)
                for (int c = 0; c < RUN_CELLS; ++c) {
                    ASSERT_EQ(a->m_cellPower[nLine][c].m_nCurrent, b->m_cellPower[nLine][c].m_nCurrent)
                        << "round " << nRound << " scan " << nScan << " line " << nLine << " node " << c;
                    ASSERT_EQ(a->m_cellPower[nLine][c].m_nPrevious, b->m_cellPower[nLine][c].m_nPrevious);
                    ASSERT_EQ(a->m_cellConducts[nLine][c], b->m_cellConducts[nLine][c])
                        << "round " << nRound << " scan " << nScan << " line " << nLine << " cell " << c;
                }
        }
    }
}

}  // namespace
