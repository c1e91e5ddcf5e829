// Simulation tests: where a floating panel opens on a 1024 x 768 screen, given the windows already
// open there.
#include "sim/panel_placement.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const PlaceRect& r, std::ostream* pOut) {
    *pOut << "(" << r.x << ", " << r.y << ") " << r.w << " x " << r.h;
}

namespace {

constexpr PlaceRect SCREEN{0, 0, 1024, 768};
// The sizes of the panels as they open: the I/O panel and the knob values.
constexpr PlaceRect IO_PANEL{2, 200, 730, 340};
constexpr PlaceRect KNOB_VALUES{2, 200, 240, 132};

struct PlaceCase {
    const char* pszWhat;
    PlaceRect want;
    PlaceRect display;
    std::vector<PlaceRect> taken;
    PlaceRect placed;
};

TEST(PanelPlacement, APanelKeepsItsPlaceWhereItFitsAndOtherwiseTakesTheNearestFreePlaceOnTheScreen) {
    const PlaceCase cases[] = {
        {"a place inside the screen and clear of the others stays",
         KNOB_VALUES,
         SCREEN,
         {{800, 0, 10, 10}},
         KNOB_VALUES},
        {"a panel past the bottom edge moves up onto it", {2, 700, 430, 196}, SCREEN, {}, {2, 572, 430, 196}},
        {"a panel past the right edge moves left onto it",
         {900, 100, 430, 196},
         SCREEN,
         {},
         {594, 100, 430, 196}},
        {"a panel left of the screen moves right onto it",
         {-148, 157, 620, 236},
         SCREEN,
         {},
         {0, 157, 620, 236}},
        {"a panel larger than the screen keeps its top-left corner on it",
         {50, 50, 1200, 900},
         SCREEN,
         {},
         {0, 0, 1200, 900}},
        {"on an open panel it goes to the nearest side that is free, here above it",
         KNOB_VALUES,
         SCREEN,
         {IO_PANEL},
         {2, 68, 240, 132}},
        {"when the nearer side is off the screen it takes the next one, below",
         {2, 100, 240, 132},
         SCREEN,
         {{2, 100, 730, 340}},
         {2, 440, 240, 132}},
        {"between two panels it takes the gap that holds it",
         {300, 300, 100, 100},
         SCREEN,
         {{0, 0, 500, 768}, {600, 0, 424, 768}},
         {500, 300, 100, 100}},
        {"with no free place left it covers as little as it can",
         {100, 100, 200, 200},
         SCREEN,
         {{0, 0, 1024, 700}},
         {100, 568, 200, 200}},
        {"on a second screen right of the first it stays on that one",
         KNOB_VALUES,
         {1024, 0, 800, 600},
         {},
         {1024, 200, 240, 132}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(PlaceInFreeSpace(c.want, c.display, c.taken), c.placed) << c.pszWhat;
}

}  // namespace
