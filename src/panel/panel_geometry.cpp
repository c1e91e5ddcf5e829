// Front-panel display: the panel layout tables and the hit test of the keys.
#include "panel/panel_geometry.h"

#include <algorithm>
#include <iterator>

namespace {

struct ModelPictures {
    int nCode;
    unsigned nStopped, nRunning;
};
constexpr ModelPictures MODEL_PICTURES[] = {
    {0, 139, 841},   {2, 842, 843},  {3, 844, 845},  {4, 846, 847},  {6, 848, 849},  {7, 850, 851},
    {8, 853, 852},   {10, 854, 855}, {11, 856, 857}, {16, 858, 859}, {18, 860, 861}, {19, 862, 863},
    {20, 864, 865},  {22, 866, 867}, {23, 868, 869}, {24, 870, 871}, {26, 872, 873}, {27, 874, 875},
    {48, 876, 877},  {52, 878, 879}, {64, 880, 881}, {66, 882, 883}, {67, 884, 885}, {72, 892, 893},
    {74, 894, 895},  {80, 886, 887}, {82, 888, 889}, {83, 890, 891}, {88, 896, 897}, {90, 898, 899},
    {112, 900, 901},
};

// The four key layouts: with the LCD panel stopped and running, then the second layout stopped and
// running. Polygons have three or four corners; a triangle's fourth is {-1, -1}.
constexpr int LAYOUTS = 4;
struct KeyShape {
    PanelPoint corners[4];
    PanelPoint highlight;
    PanelPoint centre;
};
constexpr PanelPoint NONE{-1, -1};
constexpr KeyShape KEY_SHAPES[LAYOUTS][PANEL_KEY_COUNT] = {
    {
        {{{17, 115}, {47, 115}, {17, 143}, NONE}, {18, 114}, {32, 126}},
        {{{77, 115}, {107, 115}, {107, 142}, NONE}, {78, 114}, {92, 126}},
        {{{18, 180}, {18, 208}, {48, 208}, NONE}, {18, 179}, {33, 195}},
        {{{77, 208}, {106, 180}, {106, 208}, NONE}, {78, 179}, {92, 195}},
        {{{62, 120}, {43, 138}, {62, 151}, {80, 138}}, {43, 119}, {62, 138}},
        {{{62, 173}, {43, 185}, {62, 203}, {82, 186}}, {43, 171}, {62, 186}},
        {{{37, 142}, {20, 162}, {38, 180}, {50, 161}}, {21, 141}, {38, 162}},
        {{{86, 142}, {73, 162}, {86, 180}, {103, 162}}, {73, 141}, {86, 162}},
    },
    {
        {{{18, 124}, {18, 152}, {47, 124}, NONE}, {18, 123}, {33, 134}},
        {{{76, 124}, {106, 124}, {106, 151}, NONE}, {78, 123}, {91, 134}},
        {{{18, 189}, {18, 217}, {47, 217}, NONE}, {18, 188}, {30, 203}},
        {{{106, 188}, {77, 217}, {106, 217}, NONE}, {78, 188}, {92, 203}},
        {{{62, 129}, {43, 146}, {62, 159}, {79, 146}}, {43, 128}, {62, 146}},
        {{{61, 182}, {43, 195}, {62, 211}, {80, 195}}, {43, 180}, {62, 195}},
        {{{38, 151}, {20, 171}, {38, 190}, {51, 171}}, {21, 150}, {38, 171}},
        {{{86, 151}, {74, 170}, {86, 189}, {103, 170}}, {73, 150}, {86, 170}},
    },
    {
        {{{155, 134}, {183, 134}, {155, 162}, NONE}, {154, 132}, {170, 143}},
        {{{215, 134}, {243, 134}, {243, 162}, NONE}, {214, 132}, {230, 149}},
        {{{155, 198}, {155, 225}, {185, 225}, NONE}, {154, 197}, {170, 213}},
        {{{215, 225}, {245, 225}, {245, 196}, NONE}, {214, 197}, {230, 211}},
        {{{200, 139}, {181, 158}, {200, 169}, {218, 158}}, {179, 137}, {196, 158}},
        {{{200, 192}, {181, 204}, {200, 222}, {219, 204}}, {179, 189}, {200, 204}},
        {{{176, 161}, {158, 180}, {176, 200}, {188, 180}}, {157, 159}, {176, 180}},
        {{{224, 162}, {211, 180}, {224, 199}, {241, 189}}, {209, 159}, {224, 180}},
    },
    {
        {{{155, 143}, {155, 170}, {186, 143}, NONE}, {154, 141}, {170, 150}},
        {{{214, 143}, {245, 143}, {245, 170}, NONE}, {214, 141}, {230, 152}},
        {{{155, 206}, {155, 234}, {186, 234}, NONE}, {154, 206}, {170, 221}},
        {{{215, 234}, {245, 206}, {245, 234}, NONE}, {214, 206}, {230, 221}},
        {{{201, 140}, {188, 166}, {201, 174}, {215, 166}}, {179, 146}, {201, 166}},
        {{{202, 203}, {188, 210}, {202, 235}, {215, 210}}, {179, 198}, {202, 210}},
        {{{178, 174}, {155, 188}, {178, 203}, {186, 188}}, {157, 168}, {178, 188}},
        {{{225, 174}, {217, 188}, {225, 203}, {248, 188}}, {209, 168}, {225, 188}},
    },
};

constexpr int NARROW_SCREEN = 800;

// The tables place the LCD panel's module (its ground picture, the LCD and the keys) 136 pixels left
// of the second layout's LCD and keys: its cells start at -118 against 18 and its key highlights at
// 18, 78, 43 ... against 154, 214, 179 ... . That hangs the module off the relay's left edge, so the
// module stands where the second layout has its LCD and keys, on the body.
constexpr int LCD_MODULE_SHIFT = 136;
constexpr int LCD_TABLE_X0 = -118, LCD_TABLE_GROUND_X = -136;
constexpr int LCD_GROUND_HEIGHT = 155;
// On the body the module covers the place the tables give the status lamp, so the lamp stands below
// the module at the tables' distance from the left edge, clear of the module and of the terminals.
constexpr int STATUS_LAMP_X = 177;
constexpr int STATUS_LAMP_BELOW_MODULE = 9;

// A point on an edge belongs to the key: a key's centre may lie on its slanted side.
bool OnSegment(PanelPoint a, PanelPoint b, int x, int y, long long cross) {
    return cross == 0 && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
           y <= std::max(a.y, b.y);
}

// The winding number of the polygon around the point, by the signed crossings of a ray to the right.
bool InsidePolygon(const std::vector<PanelPoint>& poly, int x, int y) {
    int nWinding = 0;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const PanelPoint a = poly[i], b = poly[(i + 1) % n];
        const long long cross = (long long)(b.x - a.x) * (y - a.y) - (long long)(x - a.x) * (b.y - a.y);
        if (OnSegment(a, b, x, y, cross))
            return true;
        if (a.y <= y) {
            if (b.y > y && cross > 0)
                ++nWinding;
        } else if (b.y <= y && cross < 0) {
            --nWinding;
        }
    }
    return nWinding != 0;
}

void AddRect(std::vector<PanelRect>& list, PanelPoint o, int x, int y, int w, int h) {
    list.push_back({o.x + x, o.y + y, w, h});
}

void LayOutRunningParts(PanelGeometry& g, int nModelCode) {
    const bool bLarge = nModelCode & MODEL_LARGE_PANEL;
    const bool bNoAnalog = nModelCode & MODEL_NO_ANALOG;
    const PanelPoint o = g.origin;
    if (bLarge) {
        const int nSwitches = bNoAnalog ? 12 : 8;
        for (int i = 0; i < nSwitches; ++i)
            AddRect(g.inputSwitches, o, 107 + 90 * (i / 4) + 18 * (i % 4), 12, 13, 28);
    } else {
        const bool bEight = bNoAnalog && (nModelCode & MODEL_EIGHT_SWITCHES);
        const int nLeft = bNoAnalog && !bEight ? 124 : 88;
        for (int i = 0; i < (bEight ? 8 : 6); ++i)
            AddRect(g.inputSwitches, o, nLeft + 18 * i, 12, 13, 29);
    }
    for (int i = 0; i < (bLarge ? 8 : 4); ++i)
        AddRect(g.outputLamps, o, (bLarge ? 32 : 49) + 54 * i, 352, 19, 19);
    const int nExpTop = bLarge ? 418 : 395;
    const int groupLeft[3] = {bLarge ? -147 : -93, bLarge ? -59 : -5, bLarge ? 29 : 83};
    for (int i = 0; i < 12; ++i)
        AddRect(g.expansionSwitches, o, groupLeft[i / 4] + 18 * (i % 4), nExpTop, i < 4 ? 16 : 13, 27);
    for (int i = 0; i < 12; ++i)
        AddRect(g.expansionLamps, o, (bLarge ? 136 : 190) + 114 * (i / 4) + 23 * (i % 4), bLarge ? 427 : 404,
                16, 30);
    if (bNoAnalog)
        return;
    for (int k = 0; k < (bLarge ? 4 : 2); ++k) {
        for (int d = 0; d < 4; ++d)
            g.knobDigits[size_t(4 * k + d)] = {o.x + (bLarge ? 496 : 310) + 10 * d,
                                               o.y + (bLarge ? 66 + 88 * k : 72 + 110 * k), 10, 10};
        for (int b = 0; b < 3; ++b)
            g.knobButtons[size_t(3 * k + b)] = {o.x + (bLarge ? 480 : 296) + 27 * b,
                                                o.y + (bLarge ? 96 + 88 * k : 108 + 112 * k), 22, 14};
    }
}

}  // namespace

unsigned PanelPictureId(int nModelCode, bool bRunning) {
    const auto* p = std::ranges::find(MODEL_PICTURES, nModelCode, &ModelPictures::nCode);
    if (p == std::end(MODEL_PICTURES))
        return 0;
    return bRunning ? p->nRunning : p->nStopped;
}

PanelGeometry LayoutPanel(int nModelCode, bool bRunning, int nScreenWidth, int cxPanel, int cyPanel) {
    PanelGeometry g;
    const bool bLarge = nModelCode & MODEL_LARGE_PANEL;
    g.bLcdPanel = nModelCode & MODEL_LCD_PANEL;
    g.nPicture = PanelPictureId(nModelCode, bRunning);
    if (bRunning) {
        g.nPictureWidth = bLarge ? 590 : 398;
        g.nPictureHeight = bLarge ? 400 : 377;
        g.origin.x = (cxPanel - g.nPictureWidth) / 2 + (bLarge ? 70 : 0);
        g.origin.y =
            (cyPanel - g.nPictureHeight) / 2 - (nScreenWidth == NARROW_SCREEN ? (bLarge ? 15 : 32) : 0);
    } else {
        g.nPictureWidth = bLarge ? 449 : 263;
        g.nPictureHeight = 377;
        g.origin.x = (cxPanel - g.nPictureWidth) / 2;
        g.origin.y = (cyPanel - 377) / 2;
    }
    const PanelPoint o = g.origin;
    // The keys and the LCD of the LCD panel's module move with it; the second layout's stay.
    const PanelPoint m{o.x + (g.bLcdPanel ? LCD_MODULE_SHIFT : 0), o.y};
    const int x0 = g.bLcdPanel ? LCD_TABLE_X0 : 18;
    const int y0 = g.bLcdPanel ? (bRunning ? 139 : 129) : (bRunning ? 156 : 147);
    for (int i = 0; i < LCD_LAYOUT_CELLS; ++i) {
        const LcdCellPoint pt = LcdCellOrigin(m.x + x0, m.y + y0, i);
        g.lcdCells[size_t(i)] = {pt.x, pt.y, 10, 21};
    }
    g.lcdBackground = {m.x + LCD_TABLE_GROUND_X, o.y + (bRunning ? 95 : 86)};
    g.statusLamp = {o.x + STATUS_LAMP_X, g.lcdBackground.y + LCD_GROUND_HEIGHT + STATUS_LAMP_BELOW_MODULE};
    const int nLayout = (g.bLcdPanel ? 0 : 2) + (bRunning ? 1 : 0);
    for (int k = 0; k < PANEL_KEY_COUNT; ++k) {
        const KeyShape& shape = KEY_SHAPES[nLayout][k];
        for (const PanelPoint& c : shape.corners)
            if (c.x >= 0)
                g.keyPolygons[size_t(k)].push_back({m.x + c.x, m.y + c.y});
        g.keyHighlight[size_t(k)] = {m.x + shape.highlight.x, m.y + shape.highlight.y};
        g.keyCentre[size_t(k)] = {m.x + shape.centre.x, m.y + shape.centre.y};
    }
    if (bRunning)
        LayOutRunningParts(g, nModelCode);
    return g;
}

int HitTestPanelKey(const PanelGeometry& geometry, int x, int y) {
    for (int k = 0; k < PANEL_KEY_COUNT; ++k)
        if (InsidePolygon(geometry.keyPolygons[size_t(k)], x, y))
            return k;
    return -1;
}
