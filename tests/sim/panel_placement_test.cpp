// Simulation tests: where a floating panel opens on a 1024 x 768 or 800 x 600 screen, given the
// main window's bars and the windows already open there.
#include "sim/panel_placement.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "model/model_catalogue.h"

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

bool Overlap(const PlaceRect& a, const PlaceRect& b) {
    return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) &&
           std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

// A panel as a start opens it: its name, its first place and its size, and what the user works in
// it (its title bar and rows of controls), relative to its corner.
struct PanelShape {
    std::string strName;
    PlaceRect first;
    std::vector<PlaceRect> worked;
};

// The rows of controls of a panel of the given width: nRows rows of nRowHeight below the title bar.
std::vector<PlaceRect> Rows(int nWidth, int nRows, int nRowHeight) {
    std::vector<PlaceRect> worked{{0, 0, nWidth, 18}};
    for (int k = 0; k < nRows; ++k)
        worked.push_back({10, 26 + k * nRowHeight, nWidth - 20, nRowHeight - 6});
    return worked;
}

// The panels of a start in the ladder display, in the order it opens them, on a main window that
// fills the screen: the I/O panel, and by the model the knob values and A01..A04 (a model with
// analog inputs, two or four rows), A05..A08 and the AT values (a model with AT inputs). Sizes and
// rows are those of the panels' windows.
std::vector<PanelShape> StartPanels(const PlaceRect& screen, int nAnalogInputs, bool bAtInputs) {
    const int W = screen.w, H = screen.h;
    std::vector<PanelShape> panels;
    // The I/O panel: I, X and Z rows at the left, the M and N rows across.
    panels.push_back({"I/O",
                      {2, 200, 730, 358},
                      {{0, 0, 730, 18},
                       {10, 26, 550, 44},
                       {10, 74, 550, 44},
                       {10, 122, 182, 44},
                       {10, 170, 180, 30},
                       {55, 206, 660, 44},
                       {10, 252, 180, 30},
                       {55, 288, 660, 44}}});
    const int nViewTop = 88, nViewHeight = H - nViewTop - 90;
    int nAnalogHeight = 0;
    if (nAnalogInputs > 0) {
        panels.push_back({"knob values", {2, 200, 240, 150}, Rows(240, 3, 40)});
        nAnalogHeight = 30 + 44 * (nAnalogInputs > 2 ? 4 : 2);
        panels.push_back(
            {"A01..A04",
             {W - 548, nViewTop + nViewHeight / 2 - (nViewHeight - nAnalogHeight) / 2, 548, nAnalogHeight},
             Rows(548, nAnalogInputs > 2 ? 4 : 2, 44)});
    }
    const PlaceRect ext =
        nAnalogInputs > 0
            ? PlaceRect{W - 548 - 470, nViewTop + nViewHeight / 2 - (nViewHeight - nAnalogHeight) / 2, 470,
                        254}
            : PlaceRect{W - 2 * 470 - 20, nViewTop + nViewHeight - 254, 470, 254};
    panels.push_back({"A05..A08", ext, Rows(470, 5, 44)});
    if (bAtInputs)
        panels.push_back({"AT", {2, nViewTop + 300, 430, 214}, Rows(430, 4, 44)});
    return panels;
}

// The menu bar, the main tool bar and the three element bars at the bottom of a main window that
// fills the screen.
std::vector<PlaceRect> Bars(const PlaceRect& screen) {
    return {{0, 0, screen.w, 25},
            {10, 26, screen.w - 54, 42},
            {2, screen.h - 65, 368, 42},
            {372, screen.h - 65, 442, 42},
            {816, screen.h - 65, screen.w - 817, 42}};
}

// Whether a rectangle of the size fits anywhere on the screen clear of every one of taken, tried at
// every fourth pixel.
bool HasFreePlace(const PlaceRect& screen, int w, int h, const std::vector<PlaceRect>& taken) {
    for (int y = screen.y; y + h <= screen.y + screen.h; y += 4)
        for (int x = screen.x; x + w <= screen.x + screen.w; x += 4)
            if (std::none_of(taken.begin(), taken.end(), [&](const PlaceRect& t) {
                    return Overlap(t, {x, y, w, h});
                }))
                return true;
    return false;
}

// The models of both series of the catalogue, as the program directory holds them.
std::vector<CModelInfo> CatalogueModels() {
    std::vector<CModelInfo> models;
    for (const char* pszFile : {"/RH5Models.typ", "/RH5Models2.typ"}) {
        wxFFile file(wxString(RH5_PROGRAM_DIR) + pszFile, "rb");
        wxString strText;
        if (file.IsOpened() && file.ReadAll(&strText))
            for (const CModelInfo& model : ParseModelTypes(strText, CATALOGUE_MAX_MODELS))
                models.push_back(model);
    }
    return models;
}

// Every model of the catalogue (its analog inputs: none, two or four; its AT inputs or none), on
// both small screens, once as the panels first open, once after the user moved the I/O panel into
// the middle of the ladder and once onto the tool bar: each panel lies inside the screen and covers
// no bar; it covers nothing the user works in a panel opened before it wherever the screen had a
// place clear of that; and one whose own place is clear stays there.
TEST(PanelPlacement, APanelOfAStartCoversNoBarAndNoOtherPanelsControlsWhereTheScreenHasRoom) {
    const std::vector<CModelInfo> models = CatalogueModels();
    ASSERT_GE(models.size(), 60u) << "the catalogue of both series";
    for (const PlaceRect& screen : {PlaceRect{0, 0, 1024, 768}, PlaceRect{0, 0, 800, 600}}) {
        for (const CModelInfo& model : models) {
            for (const int nMoved : {0, 1, 2}) {
                std::vector<PanelShape> panels = StartPanels(screen, model.m_nAnalogInputs, model.m_nAT > 0);
                if (nMoved == 1)
                    panels[0].first = {screen.w / 2 - 365, screen.h / 3, 730, 358};
                if (nMoved == 2)
                    panels[0].first = {200, 10, 730, 358};
                SCOPED_TRACE(model.m_strName.utf8_string() + " on " + std::to_string(screen.w) +
                             (nMoved == 1   ? ", the I/O panel moved"
                              : nMoved == 2 ? ", the I/O panel on the bar"
                                            : ""));
                const std::vector<PlaceRect> bars = Bars(screen);
                std::vector<PlaceRect> worked;
                for (const PanelShape& panel : panels) {
                    SCOPED_TRACE(panel.strName);
                    const PlaceRect placed = PlacePanel(panel.first, screen, {bars, worked});
                    EXPECT_TRUE(placed.x >= 0 && placed.y >= 0 && placed.x + placed.w <= screen.w &&
                                placed.y + placed.h <= screen.h)
                        << "inside the screen";
                    for (const PlaceRect& bar : bars) {
                        EXPECT_FALSE(Overlap(placed, bar)) << "over a bar";
                    }
                    std::vector<PlaceRect> clear = bars;
                    clear.insert(clear.end(), worked.begin(), worked.end());
                    if (HasFreePlace(screen, placed.w, placed.h, clear)) {
                        for (const PlaceRect& w : worked)
                            EXPECT_FALSE(Overlap(placed, w)) << "over another panel's controls";
                    }
                    const bool bOwnClear = std::none_of(clear.begin(), clear.end(), [&](const PlaceRect& t) {
                        return Overlap(t, panel.first);
                    });
                    if (bOwnClear && panel.first.x >= 0 && panel.first.x + panel.first.w <= screen.w &&
                        panel.first.y + panel.first.h <= screen.h) {
                        EXPECT_EQ(placed, panel.first) << "its own place is clear";
                    }
                    for (const PlaceRect& r : panel.worked)
                        worked.push_back({placed.x + r.x, placed.y + r.y, r.w, r.h});
                }
            }
        }
    }
}

}  // namespace
