// Ladder editor: the drawing kit that the ladder painters share: colours, strokes with exact pixels,
// the fixed-pitch fonts and texts drawn at a fixed advance. Used by src/editor only.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

struct PaintRgb {
    uint8_t r, g, b;
};

constexpr PaintRgb PAINT_WHITE = {255, 255, 255};
constexpr PaintRgb PAINT_BLACK = {0, 0, 0};
constexpr PaintRgb PAINT_GRID_GREY = {200, 200, 200};
constexpr PaintRgb PAINT_HEADER_GREEN = {50, 150, 56};
constexpr PaintRgb PAINT_BAND_GREEN = {80, 150, 56};
constexpr PaintRgb PAINT_BLUE = {0, 0, 255};
constexpr PaintRgb PAINT_MAGENTA = {255, 0, 255};
constexpr PaintRgb PAINT_GREEN = {0, 255, 0};
constexpr PaintRgb PAINT_MARK_GREEN = {75, 125, 100};
constexpr PaintRgb PAINT_COMMENT_OLIVE = {130, 115, 2};

inline wxColour PaintColour(PaintRgb rgb) {
    return wxColour(rgb.r, rgb.g, rgb.b);
}

// A line of the ladder: its colour and width in pixels.
struct PaintStroke {
    PaintRgb rgb;
    int nWidth;
};

constexpr PaintStroke PAINT_IDLE_STROKE = {PAINT_BLUE, 1};
constexpr PaintStroke PAINT_MONITOR_STROKE = {PAINT_MAGENTA, 2};
constexpr PaintStroke PAINT_SIM_STROKE = {PAINT_GREEN, 2};
constexpr PaintStroke PAINT_RAIL_STROKE = {PAINT_BLACK, 3};

// The stroke of an energised element: thick and coloured by the live mode; blue and thin while
// neither monitoring nor simulating.
constexpr PaintStroke LiveStroke(bool bMonitoring, bool bSimulating) {
    return bMonitoring ? PAINT_MONITOR_STROKE : bSimulating ? PAINT_SIM_STROKE : PAINT_IDLE_STROKE;
}

// Horizontal and vertical lines are filled rectangles, so that every backend (the window's
// anti-aliasing one included) covers whole pixels: a line of width w at c covers c - w / 2 ..
// c - w / 2 + w - 1 across, and from its first coordinate up to (not including) its second along.
void PaintHLine(wxDC& dc, int x1, int x2, int y, const PaintStroke& stroke);
void PaintVLine(wxDC& dc, int x, int y1, int y2, const PaintStroke& stroke);
// A slanted line and a circle go through a pen of the stroke's width; the circle's outline lies
// within the nDiameter x nDiameter pixels from ptTopLeft.
void PaintSlant(wxDC& dc, wxPoint pt1, wxPoint pt2, const PaintStroke& stroke);
void PaintCircle(wxDC& dc, wxPoint ptTopLeft, int nDiameter, const PaintStroke& stroke);
// A filled rectangle without an outline.
void PaintFill(wxDC& dc, const wxRect& rc, PaintRgb rgb);
// A dotted grid line, one pixel wide, every other pixel set.
void PaintDottedHLine(wxDC& dc, int x1, int x2, int y, PaintRgb rgb);
void PaintDottedVLine(wxDC& dc, int x, int y1, int y2, PaintRgb rgb);

// The fonts of the ladder page. Each is asked for as "Courier New", else Liberation Mono, else the
// system's fixed-pitch family, in the largest size whose character advance is the one wanted.
enum class PaintFont {
    Header,   // the header's labels and the grid's texts: 14 pixels high, 7 wide
    Medium,   // the selected element, row numbers and the top band: 16 x 8
    Strip,    // the operand strip: 16 high, every character 9 apart
    Comment,  // comment rows: the grid font with one pixel between characters
    Count
};

struct PaintFontInfo {
    wxFont font;
    int nAdvance;  // the font's own advance, measured
    int nWanted;   // the advance the page needs
};

// The fixed-pitch face of the ladder's texts, on screen and on paper: "Courier New", else Liberation
// Mono; empty when neither is installed (the system's fixed-pitch family is used then).
const wxString& PaintFixedFace();

// Made on first use and kept for the program's life: every paint needs them.
const PaintFontInfo& GetPaintFont(PaintFont which);

// Draws text with every character nAdvance pixels after the one before, whatever the font's own
// advance; the font must be selected already. Blanks draw nothing.
void DrawFixedText(wxDC& dc, const wxString& strText, int x, int y, const PaintFontInfo& font);

// The text of a zero-terminated byte field of at most nMax bytes: UTF-8 when it is, else read byte
// for byte, so no byte of a foreign file is lost or stops the paint.
wxString PaintTextFromBytes(const uint8_t* pBytes, size_t nMax);

// The character of a cell byte in a drawn name: printable ASCII as it stands, anything else a blank.
constexpr char PaintCellChar(uint8_t by) {
    return by >= 0x20 && by < 0x7F ? char(by) : ' ';
}
