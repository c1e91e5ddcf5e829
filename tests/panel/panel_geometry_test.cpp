// Tests of the front panel's layout for a model and of the key hit test, and of the fixed-point
// formatter of the knob readouts.
#include "panel/panel_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "panel/panel_extent.h"

namespace {

constexpr int CX = 1020, CY = 612;  // the panel area of a 1024-pixel screen

TEST(PanelGeometryTest, ThePictureStandsCentredAndMovesUpWhenRunningOnANarrowScreen) {
    struct Case {
        const char* pszWhat;
        int nModel;
        bool bRunning;
        int nScreen, cx, cy;
        PanelPoint origin;
        int nWidth, nHeight;
        unsigned nPicture;
    };
    // The origins are the centred place in whole pixels plus any shift: the small stopped picture
    // starts at (1020 - 263) / 2 = 378 and (612 - 377) / 2 = 117. On the 800-pixel screen the
    // upward shift leaves the running large picture at 22 - 15 = 7 and the small one at 34 - 32 =
    // 2. A code without a picture still gets the small layout, with picture number 0.
    const Case cases[] = {
        {"a small picture stopped", 2, false, 1024, CX, CY, {(CX - 263) / 2, (CY - 377) / 2}, 263, 377, 842},
        {"a small picture running", 2, true, 1024, CX, CY, {(CX - 398) / 2, (CY - 377) / 2}, 398, 377, 843},
        {"a large picture stopped", 18, false, 1024, CX, CY, {(CX - 449) / 2, (CY - 377) / 2}, 449, 377, 860},
        {"a large picture running moves right by 70",
         18,
         true,
         1024,
         CX,
         CY,
         {(CX - 590) / 2 + 70, (CY - 400) / 2},
         590,
         400,
         861},
        {"on 800 pixels a running large one moves up 15",
         16,
         true,
         800,
         795,
         445,
         {(795 - 590) / 2 + 70, (445 - 400) / 2 - 15},
         590,
         400,
         859},
        {"and a running small one 32",
         0,
         true,
         800,
         795,
         445,
         {(795 - 398) / 2, (445 - 377) / 2 - 32},
         398,
         377,
         841},
        {"the stopped ones do not move",
         0,
         false,
         800,
         795,
         445,
         {(795 - 263) / 2, (445 - 377) / 2},
         263,
         377,
         139},
        {"model 8 has its pictures the other way round",
         8,
         false,
         1024,
         CX,
         CY,
         {(CX - 263) / 2, (CY - 377) / 2},
         263,
         377,
         853},
        {"a code without a picture", 5, false, 1024, CX, CY, {(CX - 263) / 2, (CY - 377) / 2}, 263, 377, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const PanelGeometry g = LayoutPanel(c.nModel, c.bRunning, c.nScreen, c.cx, c.cy);
        EXPECT_EQ(g.origin, c.origin);
        EXPECT_EQ(g.nPictureWidth, c.nWidth);
        EXPECT_EQ(g.nPictureHeight, c.nHeight);
        EXPECT_EQ(g.nPicture, c.nPicture);
    }
}

TEST(PanelGeometryTest, TheLcdCellsAndKeysTakeTheLayoutOfTheModelsPanel) {
    struct Case {
        const char* pszWhat;
        int nModel;
        bool bRunning;
        // These places are relative to the picture's origin. Cell 111 is column 15 of row 6, with
        // 16 cells to a row, so the differences of 120 and 126 stand for steps of 8 and 21 pixels.
        PanelPoint cell0, cell111;
        PanelPoint delFirst, upLast, okCentre;
    };
    // The LCD panel's module stands 136 pixels right of its tables' places, on the relay's body.
    constexpr int M = 136;
    const Case cases[] = {
        {"the LCD panel stopped",
         2,
         false,
         {-118 + M, 129},
         {-118 + M + 120, 129 + 126},
         {17 + M, 115},
         {80 + M, 138},
         {92 + M, 195}},
        {"the LCD panel running",
         2,
         true,
         {-118 + M, 139},
         {-118 + M + 120, 139 + 126},
         {18 + M, 124},
         {79 + M, 146},
         {92 + M, 203}},
        {"the second layout stopped",
         0,
         false,
         {18, 147},
         {18 + 120, 147 + 126},
         {155, 134},
         {218, 158},
         {230, 211}},
        {"the second layout running",
         0,
         true,
         {18, 156},
         {18 + 120, 156 + 126},
         {155, 143},
         {215, 166},
         {230, 221}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const PanelGeometry g = LayoutPanel(c.nModel, c.bRunning, 1024, CX, CY);
        const PanelPoint o = g.origin;
        // Taking the origin away makes the expected places independent of where the picture is
        // centred, so they need no width or height of the area.
        auto rel = [o](PanelPoint p) { return PanelPoint{p.x - o.x, p.y - o.y}; };
        EXPECT_EQ(rel({g.lcdCells[0].x, g.lcdCells[0].y}), c.cell0);
        EXPECT_EQ(rel({g.lcdCells[111].x, g.lcdCells[111].y}), c.cell111);
        // Cells are 10 pixels wide on a step of 8, so neighbours overlap by two pixels, while
        // their height equals the step between rows.
        EXPECT_EQ(g.lcdCells[5].w, 10);
        EXPECT_EQ(g.lcdCells[5].h, 21);
        EXPECT_EQ(rel(g.keyPolygons[int(PanelKey::Del)].front()), c.delFirst);
        EXPECT_EQ(g.keyPolygons[int(PanelKey::Del)].size(), 3u);
        EXPECT_EQ(rel(g.keyPolygons[int(PanelKey::Up)].back()), c.upLast);
        EXPECT_EQ(rel(g.keyCentre[int(PanelKey::Ok)]), c.okCentre);
    }
}

TEST(PanelGeometryTest, EveryCentreHitsItsOwnKeyInEveryLayout) {
    for (int nModel : {0, 2})
        for (bool bRunning : {false, true}) {
            const PanelGeometry g = LayoutPanel(nModel, bRunning, 1024, CX, CY);
            // k is both the index of the centre and the answer expected, so this also holds the
            // hit test to the same numbering of the keys as the centres.
            for (int k = 0; k < PANEL_KEY_COUNT; ++k)
                EXPECT_EQ(HitTestPanelKey(g, g.keyCentre[size_t(k)].x, g.keyCentre[size_t(k)].y), k)
                    << "model " << nModel << " running " << bRunning << " key " << k;
            // The corner of the picture and a point inside an LCD cell belong to no key and must
            // give -1.
            EXPECT_EQ(HitTestPanelKey(g, g.origin.x, g.origin.y), -1);
            EXPECT_EQ(HitTestPanelKey(g, g.lcdCells[20].x + 2, g.lcdCells[20].y + 2), -1);
        }
}

TEST(PanelGeometryTest, SwitchesLampsAndKnobsAreLaidOutOnlyWhileRunning) {
    struct Case {
        const char* pszWhat;
        int nModel;
        size_t nSwitches, nLamps;
        int nFirstSwitchLeft;
        bool bKnobs;
        int nKnobs;
    };
    // Among these codes 0x10 goes with the large picture and 0x08 with no knobs. On the small one
    // 0x40 adds two switches, which moves the start of the row from 124 back to 88.
    const Case cases[] = {
        {"small with knobs", 0x02, 6, 4, 88, true, 2},
        {"small without knobs", 0x0A, 6, 4, 124, false, 0},
        {"small without knobs and eight switches", 0x4A, 8, 4, 88, false, 0},
        {"large with knobs", 0x12, 8, 8, 107, true, 4},
        {"large without knobs", 0x1A, 12, 8, 107, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const PanelGeometry stopped = LayoutPanel(c.nModel, false, 1024, CX, CY);
        EXPECT_TRUE(stopped.inputSwitches.empty());
        EXPECT_TRUE(stopped.outputLamps.empty());
        // An empty rectangle stands for a knob that is not there, which is why the count below
        // looks at the width.
        EXPECT_EQ(stopped.knobButtons[0], PanelRect{});
        const PanelGeometry g = LayoutPanel(c.nModel, true, 1024, CX, CY);
        EXPECT_EQ(g.inputSwitches.size(), c.nSwitches);
        EXPECT_EQ(g.outputLamps.size(), c.nLamps);
        // All twelve expansion places are laid out for each of these models, as the layout is not
        // told how many modules are fitted.
        EXPECT_EQ(g.expansionSwitches.size(), 12u);
        EXPECT_EQ(g.expansionLamps.size(), 12u);
        EXPECT_EQ(g.inputSwitches[0].x - g.origin.x, c.nFirstSwitchLeft);
        int nKnobs = 0;
        // The list holds three buttons for each knob, so 3 * k is the first button of knob k.
        for (int k = 0; k < PANEL_KNOBS; ++k)
            nKnobs += g.knobButtons[size_t(3 * k)].w > 0;
        EXPECT_EQ(nKnobs, c.nKnobs);
    }
    const PanelGeometry large = LayoutPanel(0x1A, true, 1024, CX, CY);
    EXPECT_EQ(large.inputSwitches[4].x - large.origin.x, 107 + 90) << "the second group of four";
    EXPECT_EQ(large.expansionSwitches[4], (PanelRect{large.origin.x - 59, large.origin.y + 418, 13, 27}));
    const PanelGeometry small = LayoutPanel(0x02, true, 1024, CX, CY);
    // The lists run knob by knob, with four digits and three buttons each, so these are the last
    // digit and the last button of the second knob.
    EXPECT_EQ(small.knobDigits[4 + 3], (PanelRect{small.origin.x + 340, small.origin.y + 182, 10, 10}));
    EXPECT_EQ(small.knobButtons[3 + 2], (PanelRect{small.origin.x + 350, small.origin.y + 220, 22, 14}));
    EXPECT_EQ(small.expansionLamps[11],
              (PanelRect{small.origin.x + 190 + 228 + 69, small.origin.y + 404, 16, 30}));
}

// The relay is laid out in the window's client area; a window too small for it gets an area only as
// much larger as keeps everything from starting left of the window or under the footer's row.
TEST(PanelGeometryTest, ThePanelAreaIsTheWindowsGrownOnlyAsFarAsTheRelayNeedsToStartInIt) {
    struct Case {
        const char* pszWhat;
        int nModel;
        bool bRunning;
        int nModules;
        int cx, cy;
    };
    const Case cases[] = {
        {"a window larger than the relay is the area itself", 0x10, true, 3, 1020, 600},
        {"so is one for the stopped LCD panel", 0x02, false, 0, 700, 420},
        {"a small window grows for the stopped picture", 0x02, false, 0, 200, 150},
        {"a narrow one grows for the expansion switches left of the running large picture", 0x10, true, 3,
         640, 700},
        {"a low one grows for the picture under the footer", 0x00, true, 0, 800, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // A 1600-pixel screen keeps out the upward shift seen at 800, so the window's size
        // decides. In the 200-pixel window the stopped picture, 263 wide, would start at (200 -
        // 263) / 2 = -31, which is why the area has to grow.
        const PanelPoint area = PanelAreaFor(c.nModel, c.bRunning, 1600, c.cx, c.cy, c.nModules);
        const PanelGeometry g = LayoutPanel(c.nModel, c.bRunning, 1600, area.x, area.y);
        // The leftmost thing can be the LCD's background or, while running, an expansion switch:
        // the one checked in the test above stands 59 pixels left of the picture. Only the
        // switches of fitted modules count, four to a module.
        int nLeft = std::min(g.origin.x, g.bLcdPanel ? g.lcdBackground.x : g.origin.x);
        for (int i = 0; c.bRunning && i < 4 * c.nModules; ++i)
            nLeft = std::min(nLeft, g.expansionSwitches[size_t(i)].x);
        EXPECT_GE(area.x, c.cx);
        EXPECT_GE(area.y, c.cy);
        EXPECT_GE(nLeft, 0);
        EXPECT_GE(g.origin.y, PANEL_FOOTER_HEIGHT);
        // Grown no further than needed.
        EXPECT_TRUE(area.x == c.cx || nLeft <= 1) << nLeft;
        EXPECT_TRUE(area.y == c.cy || g.origin.y <= PANEL_FOOTER_HEIGHT + 1) << g.origin.y;
    }
    EXPECT_EQ(PanelAreaFor(0x10, true, 1600, 1020, 600, 3), (PanelPoint{1020, 600}));
}

}  // namespace
