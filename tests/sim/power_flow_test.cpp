// Simulation tests: contacts, the power flow over link groups, coils and edge contacts, scan by scan.
#include <utility>
#include <vector>

#include "sim_fixture.h"

namespace {

// A program of a few lines, its vertical links (line, contact), the inputs that are on, and the
// output Q01 expected after one scan.
struct FlowCase {
    const char* pszWhat;
    std::vector<const char*> lines;
    std::vector<std::pair<int, int>> links;
    std::vector<const char*> inputsOn;
    int nQ01;
};

const FlowCase FLOW_CASES[] = {
    {"two closed contacts in series power the coil", {"I01 I02 --- : Q01"}, {}, {"I01", "I02"}, 1},
    {"one open contact of a series stops it", {"I01 I02 --- : Q01"}, {}, {"I01"}, 0},
    {"an inverted contact conducts while its input is off", {"i01 --- --- : Q01"}, {}, {}, 1},
    {"an inverted contact opens when its input is on", {"i01 --- --- : Q01"}, {}, {"I01"}, 0},
    {"a blank cell is an open circuit", {"I01 ... --- : Q01"}, {}, {"I01"}, 0},
    {"the lower branch of a parallel pair powers the coil",
     {"I01 --- --- : Q01", "I02 ... ... :"},
     {{0, 0}},
     {"I02"},
     1},
    {"the upper branch of a parallel pair powers the coil",
     {"I01 --- --- : Q01", "I02 ... ... :"},
     {{0, 0}},
     {"I01"},
     1},
    {"a parallel pair with both branches open leaves the coil off",
     {"I01 --- --- : Q01", "I02 ... ... :"},
     {{0, 0}},
     {},
     0},
    {"a branch in the middle column bridges an open contact",
     {"I01 I02 --- : Q01", "... I03 ... :"},
     {{0, 0}, {0, 1}},
     {"I01", "I03"},
     1},
    {"a bridged branch still needs the series contact before it",
     {"I01 I02 --- : Q01", "... I03 ... :"},
     {{0, 0}, {0, 1}},
     {"I03"},
     0},
    {"power fed in on a lower line rises to the coil line through the group",
     {"... --- --- : Q01", "I01 ... ... :", "I02 ... ... :"},
     {{0, 0}, {1, 0}},
     {"I02"},
     1},
    {"a group whose top line is unpowered takes the power of a line below it",
     {"I01 --- --- : Q01", "I02 I03 ... :"},
     {{0, 1}},
     {"I02", "I03"},
     1},
};

class FlowTable : public CSimTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowTable, OneScanGivesTheOutput) {
    const FlowCase& c = GetParam();
    for (size_t i = 0; i < c.lines.size(); ++i)
        Line(int(i), c.lines[i]);
    for (auto [nLine, k] : c.links)
        Link(nLine, k);
    // The inputs are set between the start and the one scan, so that scan already reads them.
    Start();
    for (const char* pszInput : c.inputsOn)
        State(pszInput) = 1;
    m_sim.Scan();
    EXPECT_EQ(State("Q01"), c.nQ01) << c.pszWhat;
}

// The generated tests are numbered by position in the table, so a case inserted in the middle
// renumbers those after it; the sentence in pszWhat is what identifies a failure.
INSTANTIATE_TEST_SUITE_P(Programs, FlowTable, ::testing::ValuesIn(FLOW_CASES));

TEST_F(CSimTest, OneFedLineOfALinkGroupPowersEveryLineOfIt) {
    for (int i = 0; i < 4; ++i)
        Line(5 + i, std::string("I0") + char('1' + i) + " --- --- : Q0" + char('1' + i));
    for (int nLine = 5; nLine < 8; ++nLine)
        Link(nLine, 0);
    Start();
    State("I03") = 1;
    m_sim.Scan();
    for (int nLine = 5; nLine <= 8; ++nLine)
        EXPECT_EQ(Run().m_cellPower[nLine][1].m_nCurrent, 1) << "line " << nLine;
    Script("expect Q01 1; expect Q02 1; expect Q03 1; expect Q04 1");
    // Lines outside the group are untouched by it.
    EXPECT_EQ(Run().m_cellPower[4][1].m_nCurrent, -1);
    EXPECT_EQ(Run().m_cellPower[9][1].m_nCurrent, -1);
}

TEST_F(CSimTest, AMarkerSetInOneScanIsSeenByContactsInTheNext) {
    Line(0, "M01 --- --- : Q01");
    Line(1, "I01 --- --- : +M01");
    Line(2, "I02 --- --- : -M01");
    Start();
    Script("set I01 1; scan; expect M01 1; expect Q01 0; scan; expect Q01 1");
    Script("set I01 0; scan; expect M01 1; expect Q01 1");
    Script("set I02 1; scan; expect M01 0; expect Q01 1; scan; expect Q01 0");
}

TEST_F(CSimTest, AToggleCoilInvertsOncePerRisingEdgeAndNeverOnTheFirstScan) {
    Line(0, "I01 --- --- : ~Q01");
    Line(1, "I01 --- --- : ~Y01");
    Start();
    Script("set I01 1; scan; expect Q01 0; expect Y01 0");  // powered from the start: no edge yet
    // The scan with I01 off gives the next one an edge to see. Three powered scans then hold a
    // single rising edge, so both outputs go from 0 to 1.
    Script("set I01 0; scan; set I01 1; 3 x scan; expect Q01 1; expect Y01 1");
    Script("set I01 0; scan; expect Q01 1; set I01 1; scan; expect Q01 0; expect Y01 0");
}

TEST_F(CSimTest, TheLowerOfTwoPlainCoilsOfOneOutputWins) {
    Line(0, "I01 --- --- : Q01");
    Line(1, "I02 --- --- : Q01");
    Start();
    Script("set I01 1; scan; expect Q01 0; set I02 1; set I01 0; scan; expect Q01 1");
}

TEST_F(CSimTest, ARisingEdgeContactConductsForOneScanAfterThePowerAtItsLeftRises) {
    Line(0, "I01 D --- : Q01");
    Line(1, "I02 --- D : Q02");
    Start();
    // The scan before I01 is set records the left node as unpowered; without it the power would
    // count as present from the start and give no edge.
    Script("scan; set I01 1; scan; expect Q01 1; scan; expect Q01 0; 3 x scan; expect Q01 0");
    Script("set I02 1; scan; expect Q02 1; scan; expect Q02 0");
}

TEST_F(CSimTest, ARisingEdgeContactBehindAContactClosedFromTheStartNeverConducts) {
    Line(0, "I01 D --- : Q01");
    Start();
    State("I01") = 1;
    Script("scan; expect Q01 0; scan; expect Q01 0");
}

// The left side of the first column is the rail, whose power never changes, so neither kind of
// edge contact has an edge to detect there.
TEST_F(CSimTest, EdgeContactsInTheFirstColumnNeverConduct) {
    Line(0, "D --- --- : Q01");
    Line(1, "d --- --- : Q02");
    Start();
    for (int i = 0; i < 4; ++i) {
        m_sim.Scan();
        EXPECT_EQ(State("Q01"), 0);
        EXPECT_EQ(State("Q02"), 0);
        EXPECT_EQ(Run().m_cellConducts[0][0], 0);
        EXPECT_EQ(Run().m_cellConducts[1][0], 0);
    }
}

// The contact conducts in the very scan in which its left side has lost power, so Q01 is on while
// I01 is off.
TEST_F(CSimTest, AFallingEdgeContactPowersItsCoilForTheScanItsLeftPowerFalls) {
    Line(0, "I01 d --- : Q01");
    Start();
    Script("set I01 1; scan; expect Q01 0; scan; expect Q01 0");
    Script("set I01 0; scan; expect Q01 1; scan; expect Q01 0");
}

TEST_F(CSimTest, AFallingEdgeContactDoesNotFireOnTheFirstScan) {
    Line(0, "I01 d --- : Q01");
    Line(1, "I01 --- d : Q02");
    Start();
    // Before the first scan the node holds 0, neither powered (1) nor unpowered (-1). The step
    // from 0 to -1 must not be taken for a fall.
    EXPECT_EQ(Run().m_cellPower[0][1].m_nCurrent, 0);
    Script("scan; expect Q01 0; expect Q02 0");
}

TEST_F(CSimTest, CellStatesShowContactsCoilsAndTheLiveStrips) {
    Line(0, "I01 i02 --- : Q01");
    Line(1, "I03 --- --- : T01");
    Start();
    Script("set I01 1; scan");
    // Cells 0 to 2 are the contacts of the line and cell 3 is its coil.
    const auto& cells = Run().m_cellConducts[0];
    EXPECT_EQ(cells[0], 1);
    EXPECT_EQ(cells[1], 1);  // inverted, I02 off
    EXPECT_EQ(cells[2], 1);  // a plain wire
    EXPECT_EQ(cells[3], 1);  // Q01 on
    EXPECT_EQ(Run().m_cellConducts[1][3], 0);
    EXPECT_EQ(Program().m_strLive[0].substr(0, 5), "  *  ");  // I01
    EXPECT_EQ(Program().m_strLive[3].substr(0, 4), "  * ");   // Q01
    State("P01") = 1;
    // P01 was written after the scan, so the live strips are refreshed by hand here, with no
    // further scan.
    Engine().UpdateCellStates();
    EXPECT_EQ(Program().m_strLive[3].back(), '*');  // the strip's "P:1"
}

TEST_F(CSimTest, LinesBelowTheShownRowsKeepTheirCellStates) {
    Line(0, "I01 --- --- : Q01");
    Line(1, "I01 --- --- : Q02");
    Program().m_nRows = 2;
    Program().m_rowFlags[0] = ROW_COMMENT_FLAG;  // row 0 a comment: only line 0 shows
    Start();
    Run().m_cellConducts[1][0] = 7;
    Script("set I01 1; scan");
    EXPECT_EQ(Run().m_cellConducts[0][0], 1);
    EXPECT_EQ(Run().m_cellConducts[1][0], 7);
}

TEST_F(CSimTest, ElementNumbersOutsideTheirFamilyChangeNothing) {
    Line(0, "M40 --- --- : Q09");  // M holds 63 (3F), Q 8
    // The wires always conduct, so this coil is powered in every scan and M00 must still write
    // nothing: numbers start at 1.
    Line(1, "---  --- --- : M00");
    Line(2, "I0D --- --- : TFF");
    Start();
    Run().m_cellConducts[0][0] = 0;
    for (int i = 0; i < 3; ++i)
        m_sim.Scan();
    EXPECT_EQ(Run().m_cellConducts[0][0], 0);
    EXPECT_EQ(m_sim.StateLine().find('1'), std::string::npos);
}

}  // namespace

namespace {

// The scan leaves out the empty lines after the last used one once they have settled; a line written
// there later, and every line after a stop and a start, flows again.
TEST_F(CSimTest, EmptyLinesAfterTheProgramSettleAndALineWrittenThereFlowsAtOnce) {
    Line(0, "I01 --- --- : Q01");
    Start();
    // The extra scans give the empty lines time to settle before their nodes are checked.
    Script("set I01 1; scan; scan; scan; expect Q01 1");
    for (int nLine = 1; nLine < RUN_LINES; ++nLine)
        for (int c = 1; c < RUN_CELLS; ++c)
            ASSERT_EQ(Run().m_cellPower[nLine][c].m_nCurrent, -1) << nLine << " " << c;
    Line(250, "I01 --- --- : Q02");
    Script("scan; expect Q02 1");
    m_sim.Stop();
    Start();
    Script("scan");
    EXPECT_EQ(Run().m_cellPower[200][1].m_nCurrent, -1)
        << "the stop powered every node; the start's scan flows";
    Script("set I01 0; scan; expect Q02 0");
    EXPECT_EQ(Run().m_cellPower[250][3].m_nCurrent, -1);
}

}  // namespace
