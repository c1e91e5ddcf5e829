// Build-time tool: the front panel's pictures, drawn from the panel's own layout.
#include "panel_pictures.h"

#include <algorithm>
#include <string>

#include "../../src/panel/panel_geometry.h"
#include "pic_canvas.h"

namespace {

// Paints with CPicCanvas from the rectangles and polygons that LayoutPanel returns, subtracting an
// offset so that panel coordinates become picture coordinates. PanelPictures pairs ids with
// closures, and nothing is drawn until a caller runs one. Each picture is built on its own fresh
// canvas, so the draw functions share no state and can run in any order. Within a picture the
// order matters, because a later shape covers an earlier one: body first, then terminals, LCD
// window and keys, then the marks on the keys.
constexpr PicColour BODY{222, 224, 218};
constexpr PicColour BODY_EDGE{110, 112, 106};
constexpr PicColour BOARD{196, 200, 204};
constexpr PicColour TERMINAL{150, 152, 146};
constexpr PicColour SCREW{80, 82, 78};
constexpr PicColour BEZEL{58, 62, 66};
constexpr PicColour LCD{176, 200, 120};
constexpr PicColour KEY{70, 74, 80};
constexpr PicColour KEY_EDGE{40, 42, 46};
constexpr PicColour KEY_MARK{236, 236, 236};
constexpr PicColour PRESSED{232, 160, 40};
constexpr PicColour PRESSED_EDGE{150, 90, 10};
constexpr PicColour WHITE{255, 255, 255};
constexpr PicColour TEXT{40, 40, 40};

// Body widths in pixels for the two housings. The canvas itself takes its size from the layout,
// which also has to hold the lamps, switches and knobs outside the body.
constexpr int SMALL_WIDTH = 263, LARGE_WIDTH = 449;
constexpr int BODY_TOP = 46, BODY_BOTTOM = 340;
// Given to LayoutPanel as the screen width. The device picture subtracts the resulting origin, so
// it works with places relative to the panel.
constexpr int SCREEN_WIDTH = 1024;

// Both corners are inclusive: x1 and y1 are the last column and row that belong to the box, so
// loops over it run with <=.
struct Box {
    int x0, y0, x1, y1;
};
// The polygon needs at least one point, because the first one seeds the box.
Box Bounds(const std::vector<PanelPoint>& poly) {
    Box b{poly[0].x, poly[0].y, poly[0].x, poly[0].y};
    for (const PanelPoint& p : poly) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// A key's face with its edge, shifted by (dx, dy): the points the panel's own hit test gives the key,
// so the drawing and the mouse agree on every pixel; a point with a neighbour outside is the edge.
void DrawKey(CPicCanvas& c, const std::vector<PanelPoint>& poly, int dx, int dy, PicColour face,
             PicColour edge) {
    // A geometry with just this polygon in slot 0 lets the panel's hit test answer for one key
    // alone. No other key of the real layout can claim a pixel here.
    PanelGeometry one;
    one.keyPolygons[0] = poly;
    // Takes panel coordinates. The shift by dx and dy is applied only when a pixel is painted, so
    // the test sees the same numbers as the mouse code.
    auto in = [&](int x, int y) { return HitTestPanelKey(one, x, y) == 0; };
    const Box b = Bounds(poly);
    // Tests the four direct neighbours, not the diagonal ones, which gives an edge one pixel thick
    // that lies inside the key and never widens it.
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
            if (in(x, y))
                c.FillRect(x - dx, y - dy, 1, 1,
                           in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1) ? face : edge);
}

// The mean of the corner points, not the centre of the area, already moved to canvas coordinates.
// The corners (0,0), (30,0) and (0,30) give (10,10) before the shift. The result can be
// fractional, which the polygon drawing accepts.
PicPoint Centroid(const std::vector<PanelPoint>& poly, int dx, int dy) {
    double x = 0, y = 0;
    for (const PanelPoint& p : poly)
        x += p.x, y += p.y;
    return {x / double(poly.size()) - dx, y / double(poly.size()) - dy};
}

// The marks on the keys: the corner keys' names in their right-angle corner, arrows on the four others.
void MarkKeys(CPicCanvas& c, const PanelGeometry& g, int dx, int dy) {
    static constexpr const char* NAMES[4] = {"DEL", "SEL", "ESC", "OK"};
    // NAMES is indexed by key number, so its order must match that of the first four key polygons.
    for (int k = 0; k < 4; ++k) {
        const auto& poly = g.keyPolygons[size_t(k)];
        for (const PanelPoint& v : poly) {
            // Finds the right-angle corner by counting the points that share its x and its y,
            // itself included. In (0,0), (20,0), (0,20) the point (0,0) counts 2 and 2, while
            // (20,0) has its x alone and is passed over.
            int nSameX = 0, nSameY = 0;
            for (const PanelPoint& w : poly)
                nSameX += w.x == v.x, nSameY += w.y == v.y;
            if (nSameX != 2 || nSameY != 2)
                continue;
            // Tells which way the key extends from the corner, so that the name is set inwards and
            // not beyond the key.
            const bool bLeft = std::ranges::all_of(poly, [&](const PanelPoint& w) { return w.x >= v.x; });
            const bool bTop = std::ranges::all_of(poly, [&](const PanelPoint& w) { return w.y >= v.y; });
            // The width is needed where the corner lies on the right, as the text must then end
            // before it. "DEL" is 17 wide, so with the corner at x = 100 it starts at 80 and
            // covers 80 to 96.
            const int w = CPicCanvas::TextWidth(NAMES[k]);
            c.Text(bLeft ? v.x + 3 - dx : v.x - 3 - w - dx,
                   bTop ? v.y + 3 - dy : v.y - 3 - CPicCanvas::FONT_HEIGHT - dy, NAMES[k], KEY_MARK);
            // One label per key, even if another point would also pass the corner test.
            break;
        }
    }
    for (int k = 4; k < PANEL_KEY_COUNT; ++k) {
        const PicPoint m = Centroid(g.keyPolygons[size_t(k)], dx, dy);
        switch (PanelKey(k)) {
            case PanelKey::Up:
                // y grows downwards, so the tip at m.y - 4 points up. The four arrows are the same
                // triangle, 8 across and 6 long, turned.
                c.Polygon({{m.x, m.y - 4}, {m.x - 4, m.y + 2}, {m.x + 4, m.y + 2}}, KEY_MARK);
                break;
            case PanelKey::Down:
                c.Polygon({{m.x, m.y + 4}, {m.x - 4, m.y - 2}, {m.x + 4, m.y - 2}}, KEY_MARK);
                break;
            case PanelKey::Left:
                c.Polygon({{m.x - 4, m.y}, {m.x + 2, m.y - 4}, {m.x + 2, m.y + 4}}, KEY_MARK);
                break;
            default:
                c.Polygon({{m.x + 4, m.y}, {m.x - 2, m.y - 4}, {m.x - 2, m.y + 4}}, KEY_MARK);
                break;
        }
    }
}

void DrawKeys(CPicCanvas& c, const PanelGeometry& g, int dx, int dy) {
    for (const auto& poly : g.keyPolygons)
        DrawKey(c, poly, dx, dy, KEY, KEY_EDGE);
    // The marks come last, since the key faces would otherwise paint over them.
    MarkKeys(c, g, dx, dy);
}

// The LCD window around the cells: a dark bezel and the green glass.
void DrawLcdWindow(CPicCanvas& c, const PanelGeometry& g, int dx, int dy) {
    // The window spans from the first cell's top left to the last cell's bottom right, which
    // relies on the cells being stored in reading order.
    const PanelRect& first = g.lcdCells[0];
    const PanelRect& last = g.lcdCells[LCD_WINDOW_CELLS - 1];
    const int x0 = first.x - dx, y0 = first.y - dy;
    const int x1 = last.x + last.w - dx, y1 = last.y + last.h - dy;
    // The box reaches 6 pixels beyond the cells at the sides and 5 above and below. With a bezel 3
    // thick, that leaves 3 and 2 pixels of glass around the cells.
    c.BoxRect(x0 - 6, y0 - 5, x1 - x0 + 12, y1 - y0 + 10, BEZEL, LCD, 3);
}

void DrawTerminals(CPicCanvas& c, int nWidth, int y) {
    c.BoxRect(6, y, nWidth - 12, 22, BODY_EDGE, TERMINAL);
    // Screws sit 18 pixels apart, and the limit keeps the last one within the body: width 263
    // gives 14 screws, the last at x = 252, and width 449 gives 24.
    for (int x = 18; x + 8 < nWidth; x += 18) {
        // The strip covers rows y to y + 21, so its middle is y + 10.5 when whole numbers are
        // pixel centres. The slot is drawn over the disc in the strip's own colour.
        c.Disc({double(x), y + 10.5}, 6, SCREW);
        c.Line({x - 3.0, y + 10.5}, {x + 3.0, y + 10.5}, 1.5, TERMINAL);
    }
}

wxImage DrawDevice(int nModel, bool bRunning) {
    const PanelGeometry g = LayoutPanel(nModel, bRunning, SCREEN_WIDTH, 0, 0);
    const int dx = g.origin.x, dy = g.origin.y;
    CPicCanvas c(g.nPictureWidth, g.nPictureHeight);
    const int nBody = (nModel & MODEL_LARGE_PANEL) ? LARGE_WIDTH : SMALL_WIDTH;
    c.BoxRect(2, BODY_TOP, nBody - 4, BODY_BOTTOM - BODY_TOP, BODY_EDGE, BODY, 2);
    DrawTerminals(c, nBody, BODY_TOP + 4);
    // Starting 26 above the lower edge leaves 4 pixels under the 22 high strip, the same margin as
    // at the top.
    DrawTerminals(c, nBody, BODY_BOTTOM - 26);
    // Models with an LCD panel get no window here, as DrawLcdGround draws their display as a
    // picture of its own.
    if (!g.bLcdPanel)
        DrawLcdWindow(c, g, dx, dy);
    DrawKeys(c, g, dx, dy);
    if (g.bLcdPanel)
        c.Text(g.statusLamp.x - dx + 20, g.statusLamp.y - dy + 4, "RUN", TEXT);
    // The stopped picture is complete at this point; what follows belongs to the simulation.
    if (!bRunning)
        return c.Image();
    // The simulation's board: the input switches above the body, the output lamps below, the knobs
    // with their readouts and step buttons to the right.
    auto board = [&](const std::vector<PanelRect>& list, int nPad) {
        // front() and back() need a rectangle, and a model may have none in this list.
        if (list.empty())
            return;
        // The list is taken as one row from left to right: the width runs from the first to the
        // last rectangle, the height is the first one's.
        const PanelRect& a = list.front();
        const PanelRect& b = list.back();
        c.BoxRect(a.x - dx - nPad, a.y - dy - nPad, b.x + b.w - a.x + 2 * nPad + 3, a.h + 2 * nPad + 2,
                  BODY_EDGE, BOARD);
    };
    board(g.inputSwitches, 3);
    board(g.outputLamps, 2);
    for (int k = 0; k < PANEL_KNOBS; ++k) {
        // Four digits and three buttons per knob lie one after another, so knob 1 owns digits 4 to
        // 7 and buttons 3 to 5.
        const PanelRect& d = g.knobDigits[size_t(4 * k)];
        // A digit of zero width marks a knob that has no place in this layout.
        if (d.w == 0)
            continue;
        const PanelRect& b0 = g.knobButtons[size_t(3 * k)];
        const PanelRect& b2 = g.knobButtons[size_t(3 * k + 2)];
        // The board starts 18 pixels above the digits to make room for the caption, and its height
        // of +26 ends it 8 pixels below the buttons.
        const int x0 = b0.x - dx - 6, y0 = d.y - dy - 18;
        c.BoxRect(x0, y0, b2.x + b2.w - b0.x + 12, b0.y + b0.h - d.y + 26, BODY_EDGE, BOARD);
        c.Text(x0 + 4, y0 + 4, "A" + std::to_string(k + 1), TEXT);
        // One white field for the whole readout, which assumes four equally wide digits standing
        // side by side.
        c.BoxRect(d.x - dx - 3, d.y - dy - 3, 4 * d.w + 6, d.h + 8, BEZEL, WHITE);
        for (int b = 0; b < 3; ++b) {
            const PanelRect& r = g.knobButtons[size_t(3 * k + b)];
            const int x = r.x - dx, y = r.y - dy;
            c.BoxRect(x, y, r.w, r.h, KEY_EDGE, KEY);
            // The half pixel is taken off because whole numbers are pixel centres: a button 22
            // wide covers x to x + 21, with its middle at x + 10.5.
            const double mx = x + r.w / 2.0 - 0.5, my = y + r.h / 2.0 - 0.5;
            if (b == 0)
                c.Polygon({{mx + 3, my}, {mx - 2, my - 4}, {mx - 2, my + 4}}, KEY_MARK);
            // A minus bar on button 1, to which button 2 adds the upright for a plus. On button 0
            // the bar has the key's colour and parts the triangle into two halves.
            c.Line({mx - 4, my}, {mx + 4, my}, 1.5, b == 0 ? KEY : KEY_MARK);
            if (b == 2)
                c.Line({mx, my - 4}, {mx, my + 4}, 1.5, KEY_MARK);
        }
    }
    return c.Image();
}

// The separate LCD unit of the models with an LCD panel: the display and the keys beside it, placed
// by the stopped layout (the running one keeps the same distances).
wxImage DrawLcdGround() {
    const PanelGeometry g = LayoutPanel(MODEL_LCD_PANEL, false, SCREEN_WIDTH, 0, 0);
    // The offset is the LCD unit's own corner, not the panel's origin, so the cells and keys land
    // relative to this smaller picture.
    const int dx = g.lcdBackground.x, dy = g.lcdBackground.y;
    CPicCanvas c(258, 155);
    c.BoxRect(0, 0, 258, 155, BODY_EDGE, BODY, 2);
    DrawLcdWindow(c, g, dx, dy);
    DrawKeys(c, g, dx, dy);
    return c.Image();
}

// A pressed key, placed at the key's highlight point, transparent outside the key.
wxImage DrawKeyHighlight(int nKey, int w, int h) {
    // The key's shape and highlight point both come from the layout of model 0, so they fit each
    // other.
    const PanelGeometry g = LayoutPanel(0, false, SCREEN_WIDTH, 0, 0);
    const PanelPoint at = g.keyHighlight[size_t(nKey)];
    // The canvas starts transparent and drops pixels outside it, so w and h must cover the key as
    // seen from the highlight point or it is cut off.
    CPicCanvas c(w, h);
    DrawKey(c, g.keyPolygons[size_t(nKey)], at.x, at.y, PRESSED, PRESSED_EDGE);
    return c.Image();
}

wxImage DrawSwitch(bool bOn) {
    CPicCanvas c(16, 31);
    c.BoxRect(1, 0, 14, 31, KEY_EDGE, WHITE);
    // The slider is 10 by 14 and keeps 2 rows free at its end of the frame: rows 2 to 15 when on,
    // 15 to 28 when off.
    c.BoxRect(3, bOn ? 2 : 15, 10, 14, KEY_EDGE, bOn ? PicColour{40, 170, 60} : KEY);
    return c.Image();
}

wxImage DrawLamp(int nSize, bool bOn, PicColour on, PicColour off) {
    CPicCanvas c(nSize, nSize);
    // Centre and radius in pixel-centre units: size 19 gives r = 9, and the rim disc of radius 9.5
    // just touches the picture's borders. The inner disc of radius 8 leaves a rim 1.5 wide.
    const double r = (nSize - 1) / 2.0;
    c.Disc({r, r}, r + 0.5, KEY_EDGE);
    c.Disc({r, r}, r - 1.0, bOn ? on : off);
    // A small light spot towards the upper left, drawn last so that it lies on the lit colour.
    if (bOn)
        c.Disc({r - r / 3, r - r / 3}, r / 4, {255, 230, 230});
    return c.Image();
}

wxImage DrawKnobButton(int nButton) {
    CPicCanvas c(23, 15);
    c.BoxRect(0, 0, 22, 14, PRESSED_EDGE, PRESSED);
    // The middle of the 22 by 14 box, not of the 23 by 15 canvas, whose last column and row stay
    // transparent.
    const double mx = 10.5, my = 6.5;
    if (nButton == 0)
        c.Polygon({{mx + 3, my}, {mx - 2, my - 4}, {mx - 2, my + 4}}, WHITE);
    else
        c.Line({mx - 4, my}, {mx + 4, my}, 1.5, WHITE);
    if (nButton == 2)
        c.Line({mx, my - 4}, {mx, my + 4}, 1.5, WHITE);
    return c.Image();
}

// The expansion modules' input strip: one board under each group of four switches.
wxImage DrawModuleStrip(int nModules) {
    // The widths follow 88 pixels per module less 18, so three modules need 246. Any count other
    // than 1 or 2 gets that width.
    const int w = nModules == 1 ? 70 : nModules == 2 ? 158 : 246;
    CPicCanvas c(w, 55);
    c.BoxRect(0, 0, w, 55, BODY_EDGE, BOARD);
    for (int m = 0; m < nModules; ++m)
        c.Text(88 * m + 2, 45, "X" + std::to_string(4 * m + 1) + "-" + std::to_string(4 * m + 4), TEXT);
    return c.Image();
}

// One expansion module with the places of its four output lamps.
wxImage DrawModule(int nModule) {
    CPicCanvas c(91, 43);
    c.BoxRect(0, 0, 91, 43, BODY_EDGE, BODY, 2);
    for (int j = 0; j < 4; ++j)
        c.BoxRect(6 + 23 * j, 15, 21, 21, BODY_EDGE, BOARD);
    // nModule counts from 0, so module 1 is labelled Y5-8.
    c.Text(4, 4, "Y" + std::to_string(4 * nModule + 1) + "-" + std::to_string(4 * nModule + 4), TEXT);
    return c.Image();
}

}  // namespace

std::vector<PanelPicture> PanelPictures() {
    std::vector<PanelPicture> pictures;
    // Tries each model number with both states; PanelPictureId returns 0 for a combination without
    // a picture. The closure copies model and state, because it runs after the loop variables are
    // gone.
    for (int nModel = 0; nModel < 128; ++nModel)
        for (const bool bRunning : {false, true})
            if (const unsigned nId = PanelPictureId(nModel, bRunning))
                pictures.push_back({nId, [nModel, bRunning] { return DrawDevice(nModel, bRunning); }});
    pictures.push_back({902, DrawLcdGround});
    pictures.push_back({903, [] { return DrawKnobButton(0); }});
    pictures.push_back({908, [] { return DrawKnobButton(1); }});
    pictures.push_back({906, [] { return DrawKnobButton(2); }});
    pictures.push_back({909, [] { return DrawSwitch(false); }});
    pictures.push_back({910, [] { return DrawSwitch(true); }});
    pictures.push_back({911, [] { return DrawLamp(19, false, {230, 30, 30}, {120, 120, 120}); }});
    pictures.push_back({912, [] { return DrawLamp(19, true, {230, 30, 30}, {120, 120, 120}); }});
    pictures.push_back({913, [] { return DrawLamp(15, false, {40, 210, 40}, {50, 80, 50}); }});
    pictures.push_back({914, [] { return DrawLamp(15, true, {40, 210, 40}, {50, 80, 50}); }});
    // The strip takes a count of modules, hence m + 1, while the single module takes an index.
    // Their ids run from 915 to 917 and from 918 to 920.
    for (int m = 0; m < 3; ++m) {
        pictures.push_back({unsigned(915 + m), [m] { return DrawModuleStrip(m + 1); }});
        pictures.push_back({unsigned(918 + m), [m] { return DrawModule(m); }});
    }
    struct Highlight {
        unsigned nId;
        int w, h;
    };
    // Indexed by key number, so the rows must stay in key order; the ids do not rise in that
    // order.
    constexpr Highlight HIGHLIGHTS[PANEL_KEY_COUNT] = {{921, 32, 30}, {924, 32, 30}, {926, 32, 31},
                                                       {928, 32, 31}, {936, 42, 34}, {930, 42, 34},
                                                       {932, 42, 34}, {934, 42, 34}};
    for (int k = 0; k < PANEL_KEY_COUNT; ++k) {
        const Highlight& h = HIGHLIGHTS[k];
        // h is captured by value, which copies the whole entry, so the closure does not depend on
        // the table after the return.
        pictures.push_back({h.nId, [k, h] { return DrawKeyHighlight(k, h.w, h.h); }});
    }
    return pictures;
}
