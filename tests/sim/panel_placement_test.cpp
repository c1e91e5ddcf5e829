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

// A panel as the window side measures it on a screen with a window manager (the editor run on
// 1024 x 768 and 800 x 600): the size of its client area, its controls relative to that, and a
// frame of one pixel at the left and a title bar of 20 above it.
struct PanelShape {
    std::string strName;
    int nClientWidth, nClientHeight;
    std::vector<PlaceRect> controls;
};

constexpr int FRAME_LEFT = 1, FRAME_TOP = 20;

// A row of controls of the analog panels: the name, the volts, the spin buttons, the slider and what
// follows it, nRow rows down.
std::vector<PlaceRect> AnalogRow(int nRow, int nSliderWidth, const std::vector<PlaceRect>& after) {
    const int y = 44 * nRow;
    std::vector<PlaceRect> row{
        {10, y + 16, 40, 24}, {50, y + 10, 60, 30}, {114, y + 8, 71, 34}, {190, y + 10, nSliderWidth, 30}};
    for (const PlaceRect& r : after)
        row.push_back({r.x, y + r.y, r.w, r.h});
    return row;
}

PanelShape IoPanel() {
    return {"I/O",
            730,
            340,
            {{8, 8, 548, 42},
             {8, 56, 548, 42},
             {8, 104, 180, 42},
             {8, 160, 13, 17},
             {28, 154, 160, 30},
             {52, 188, 658, 42},
             {8, 242, 11, 17},
             {28, 236, 160, 30},
             {52, 270, 658, 42}}};
}

PanelShape KnobValues() {
    return {"knob values",
            240,
            132,
            {{12, 16, 115, 17}, {148, 10, 80, 30}, {12, 52, 115, 17}, {148, 46, 80, 30}, {12, 88, 216, 34}}};
}

// A01..A04 with two or four rows; A05..A08 in its compact layout with its More button; the AT
// values, four rows of the same kind.
PanelShape AnalogPanel(int nRows, const char* pszName, int nWidth, int nSliderWidth,
                       const std::vector<PlaceRect>& after) {
    PanelShape shape{pszName, nWidth, nRows == 2 ? 98 : 196, {}};
    for (int k = 0; k < nRows; ++k)
        for (const PlaceRect& r : AnalogRow(k, nSliderWidth, after))
            shape.controls.push_back(r);
    return shape;
}

PanelShape AnalogInputs(int nRows) {
    return AnalogPanel(nRows, "A01..A04", 548, 200, {{400, 10, 60, 30}, {466, 10, 60, 30}});
}

PanelShape AnalogInputsExt() {
    PanelShape shape = AnalogPanel(4, "A05..A08", 470, 170, {{366, 16, 22, 24}, {390, 10, 70, 30}});
    shape.nClientHeight = 236;
    shape.controls.push_back({10, 184, 100, 30});
    return shape;
}

PanelShape AtValues() {
    return AnalogPanel(4, "AT", 430, 220, {});
}

// The panel as the layout takes it: framed, at its first place.
PanelToPlace Framed(const PanelShape& shape, int x, int y) {
    PanelToPlace panel{{x, y, FRAME_LEFT + shape.nClientWidth, FRAME_TOP + shape.nClientHeight},
                       {{0, 0, FRAME_LEFT + shape.nClientWidth, FRAME_TOP}},
                       false};
    for (const PlaceRect& c : shape.controls)
        panel.worked.push_back({FRAME_LEFT + c.x, FRAME_TOP + c.y, c.w, c.h});
    return panel;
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

enum class Display { Ladder, FrontPanel };
enum class Opening { Start, Monitoring };

// The panels a start or monitoring opens, in their order, at their first places: a start in the
// ladder opens the I/O panel, the knob values and A01..A04 (a model with analog inputs), A05..A08 and
// the AT values (a model with AT inputs); in the front panel's display the I/O panel stays hidden and
// A01..A04 closed, the relay's own knobs standing for them. Monitoring opens the I/O panel and
// A05..A08.
std::vector<std::pair<std::string, PanelToPlace>> OpenedPanels(const PlaceRect& screen,
                                                               const CModelInfo& model, Display display,
                                                               Opening opening) {
    std::vector<std::pair<std::string, PanelToPlace>> panels;
    auto add = [&panels](const PanelShape& shape, int x, int y) {
        panels.emplace_back(shape.strName, Framed(shape, x, y));
    };
    const bool bAnalog = model.m_nAnalogInputs > 0;
    if (display == Display::Ladder || opening == Opening::Monitoring)
        add(IoPanel(), 2, 200);
    if (opening == Opening::Start && bAnalog)
        add(KnobValues(), 2, 200);
    if (opening == Opening::Start && bAnalog && display == Display::Ladder)
        add(AnalogInputs(model.m_nAnalogInputs > 2 ? 4 : 2), screen.w - 549, 175);
    add(AnalogInputsExt(), 5, 175);
    if (opening == Opening::Start && model.m_nAT > 0)
        add(AtValues(), 3, 388);
    return panels;
}

// The menu bar and the main tool bar of a main window that fills the screen, and in the ladder the
// three element bars at the bottom, as the editor measured them.
std::vector<PlaceRect> Bars(const PlaceRect& screen, Display display) {
    std::vector<PlaceRect> bars{{0, 19, screen.w, 25}, {10, 45, std::min(970, screen.w - 11), 42}};
    if (display == Display::Ladder) {
        bars.push_back({2, screen.h - 65, 368, 42});
        bars.push_back({372, screen.h - 65, std::min(442, screen.w - 373), 42});
        if (screen.w > 816)
            bars.push_back({816, screen.h - 65, screen.w - 817, 42});
    }
    return bars;
}

// The relay's picture in the front panel's display, centred in the view.
PlaceRect RelayPicture(const PlaceRect& screen) {
    return {(screen.w - 590) / 2 + 70, (screen.h - 400) / 2 + 51, 590, 400};
}

PlaceRect Shifted(const PlaceRect& r, const PlaceRect& by) {
    return {r.x + by.x, r.y + by.y, r.w, r.h};
}

bool Inside(const PlaceRect& r, const PlaceRect& screen) {
    return r.x >= screen.x && r.y >= screen.y && r.x + r.w <= screen.x + screen.w &&
           r.y + r.h <= screen.y + screen.h;
}

// Whether the panels can lie apart between the bars. On 800 x 600 the I/O panel and A05..A08 cannot:
// one above the other they need 616 of the 448 (513 in the front panel's display) pixels between
// the bars, side by side 1202 of the 800, and neither has room enough free of controls for the
// other to lie on. On 1024 x 768 the five panels of a start in the ladder of a model with analog
// and AT inputs need more than the room left between the bars once the I/O panel, A01..A04 and
// A05..A08 lie apart: the AT values find no place.
bool LayoutExists(const std::vector<std::pair<std::string, PanelToPlace>>& panels, const PlaceRect& screen) {
    const auto has = [&panels](const char* pszName) {
        return std::any_of(panels.begin(), panels.end(),
                           [pszName](const auto& p) { return p.first == pszName; });
    };
    if (screen.w < 1024)
        return !(has("I/O") && has("A05..A08"));
    return panels.size() < 5;
}

// Every model of the catalogue (no analog inputs, two or four; AT inputs or none), in the ladder and
// in the front panel's display, for a start and for monitoring, as the panels first open, after the
// user moved the first of them into the middle of the screen and onto the tool bar: every panel lies
// inside the screen and covers no bar; as they first open and after a move onto the bar they cover no
// other panel's controls, on 1024 x 768 always and on 800 x 600 wherever the screen holds such a
// layout; a panel the user moved to a place inside the screen, off the bars and the relay's picture,
// keeps it.
TEST(PanelPlacement, ThePanelsOfAStartOrOfMonitoringLieApartAndOffTheBars) {
    const std::vector<CModelInfo> models = CatalogueModels();
    ASSERT_GE(models.size(), 60u) << "the catalogue of both series";
    for (const PlaceRect& screen : {PlaceRect{0, 0, 1024, 768}, PlaceRect{0, 0, 800, 600}}) {
        for (const Display display : {Display::Ladder, Display::FrontPanel}) {
            const std::vector<PlaceRect> bars = Bars(screen, display);
            std::vector<PlaceRect> taken;
            if (display == Display::FrontPanel)
                taken.push_back(RelayPicture(screen));
            for (const Opening opening : {Opening::Start, Opening::Monitoring}) {
                for (const CModelInfo& model : models) {
                    for (const int nMoved : {0, 1, 2}) {
                        const auto named = OpenedPanels(screen, model, display, opening);
                        std::vector<PanelToPlace> panels;
                        std::string strNames;
                        for (const auto& [strName, panel] : named) {
                            panels.push_back(panel);
                            strNames += strName + ", ";
                        }
                        if (nMoved > 0) {
                            PlaceRect& moved = panels[0].want;
                            moved.x = nMoved == 1 ? (screen.w - moved.w) / 2 : 200;
                            moved.y = nMoved == 1 ? screen.h / 3 : 10;
                            panels[0].bUserPlace = true;
                        }
                        const std::string strCase =
                            strNames + std::to_string(screen.w) +
                            (display == Display::Ladder ? " ladder" : " front panel") +
                            (opening == Opening::Start ? " start" : " monitoring") +
                            (nMoved == 1   ? ", the first panel moved"
                             : nMoved == 2 ? ", the first panel moved onto the bar"
                                           : "");
                        SCOPED_TRACE(model.m_strName.utf8_string() + ": " + strCase);
                        const std::vector<PlaceRect> placed = PlacePanels(panels, screen, {bars, taken});
                        ASSERT_EQ(placed.size(), panels.size());
                        // A panel the user left in a clear place stays there, even where that leaves
                        // the others no room apart from it.
                        const bool bMustLieApart = nMoved != 1 && LayoutExists(named, screen);
                        // The user's place counts as clear inside the screen, off the bars and the picture.
                        const auto covers = [&](const std::vector<PlaceRect>& rects) {
                            return std::any_of(rects.begin(), rects.end(), [&](const PlaceRect& r) {
                                return Overlap(panels[0].want, r);
                            });
                        };
                        const bool bUserPlaceClear =
                            Inside(panels[0].want, screen) && !covers(bars) && !covers(taken);
                        if (nMoved == 1 && bUserPlaceClear) {
                            EXPECT_EQ(placed[0], panels[0].want) << "the place the user gave";
                        }
                        for (size_t i = 0; i < panels.size(); ++i) {
                            SCOPED_TRACE(named[i].first);
                            EXPECT_EQ(placed[i].w, panels[i].want.w);
                            EXPECT_EQ(placed[i].h, panels[i].want.h);
                            EXPECT_TRUE(Inside(placed[i], screen)) << "inside the screen";
                            for (const PlaceRect& bar : bars)
                                EXPECT_FALSE(Overlap(placed[i], bar)) << "over a bar";
                            for (size_t j = 0; bMustLieApart && j < panels.size(); ++j) {
                                for (const PlaceRect& w : panels[j].worked) {
                                    EXPECT_TRUE(j == i || !Overlap(placed[i], Shifted(w, placed[j])))
                                        << "over the controls of the " << named[j].first << " panel at "
                                        << placed[i].x << "," << placed[i].y;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// The case of a start of an eight-input model with two analog inputs on 1024 x 768: one after
// another the panels would leave A05..A08 no place off the I/O panel's N row; together they lie
// apart, and where the first places are clear they are kept.
TEST(PanelPlacement, PanelsThatDoNotFitOneAfterAnotherArePackedTogetherAndClearOnesStay) {
    const PlaceRect screen{0, 0, 1024, 768};
    const std::vector<PlaceRect> bars = Bars(screen, Display::Ladder);
    const std::vector<PanelToPlace> panels{Framed(IoPanel(), 2, 200), Framed(KnobValues(), 2, 200),
                                           Framed(AnalogInputs(2), 475, 175),
                                           Framed(AnalogInputsExt(), 5, 175)};
    const std::vector<PlaceRect> placed = PlacePanels(panels, screen, {bars, {}});
    const std::vector<PlaceRect> packed{
        {0, 87, 731, 360}, {731, 87, 241, 152}, {471, 447, 549, 118}, {0, 447, 471, 256}};
    EXPECT_EQ(placed, packed);

    // Where they already lie apart nothing moves, and a panel the user placed keeps its place.
    std::vector<PanelToPlace> apart = panels;
    apart[1].want = {740, 200, 241, 152};
    apart[2].want = {2, 600, 549, 118};
    apart[3].want = {600, 600, 471, 256};
    std::vector<PlaceRect> wanted;
    for (const PanelToPlace& panel : apart)
        wanted.push_back(panel.want);
    EXPECT_EQ(PlacePanels(apart, {0, 0, 1600, 1200}, {}), wanted);
    std::vector<PanelToPlace> moved = panels;
    moved[3].want = {553, 447, 471, 256};
    moved[3].bUserPlace = true;
    EXPECT_EQ(PlacePanels(moved, screen, {bars, {}}),
              (std::vector<PlaceRect>{
                  {0, 87, 731, 360}, {731, 87, 241, 152}, {0, 447, 549, 118}, {553, 447, 471, 256}}));
}

}  // namespace
