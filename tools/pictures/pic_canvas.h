// Build-time tool: the drawing primitives of the editor's pictures, over a wxImage with alpha.
// Icons are designed once on a 16 x 16 grid and drawn at 16 or 32 pixels from the same design; the
// larger line drawings are designed on their own pixels.
#pragma once

#include <wx/image.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

struct PicColour {
    uint8_t r, g, b, a = 255;
};

// A point of the design grid. Integer coordinates are pixel centres at 16 pixels, so a 1-unit line
// through integer points, or a rectangle of whole pixels, stays sharp at both sizes.
struct PicPoint {
    double x, y;
};

class CPicCanvas {
public:
    // A transparent picture of nSize x nSize pixels (a multiple of 16).
    explicit CPicCanvas(int nSize);
    // A transparent picture of nWidth x nHeight pixels, one design unit a pixel.
    CPicCanvas(int nWidth, int nHeight);

    const wxImage& Image() const { return m_image; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // Mirrors everything drawn afterwards left to right, for the pairs of pictures that differ only
    // in direction (undo and redo).
    void SetMirrored(bool bMirrored) { m_bMirrored = bMirrored; }

    // The whole grid pixels x..x+w-1, y..y+h-1.
    void FillRect(int x, int y, int w, int h, PicColour c);
    // The same area with a border nWidth pixels wide inside it, filled with fill.
    void BoxRect(int x, int y, int w, int h, PicColour border, PicColour fill, int nWidth = 1);
    // A straight stroke between two points; square caps extend it by half its width at both ends.
    void Line(PicPoint a, PicPoint b, double dWidth, PicColour c, bool bSquareCaps = true);
    // A polyline of strokes that meet without gaps.
    void Lines(std::initializer_list<PicPoint> points, double dWidth, PicColour c);
    void Disc(PicPoint centre, double dRadius, PicColour c);
    // A circle stroke whose middle runs at dRadius; with an angle range (degrees, clockwise from
    // three o'clock as the screen's y axis runs down), only that arc.
    void Ring(PicPoint centre, double dRadius, double dWidth, PicColour c);
    void Arc(PicPoint centre, double dRadius, double dWidth, double dFromDeg, double dToDeg, PicColour c);
    void Polygon(std::initializer_list<PicPoint> points, PicColour c);
    // Any area given by an inside test on design coordinates, within the bounding box.
    void FillWhere(PicPoint topLeft, PicPoint bottomRight, const std::function<bool(double, double)>& inside,
                   PicColour c);

    // Text in the built-in 5 x 7 pixel font, one dot per grid pixel, the top left dot at (x, y); letters
    // stand one pixel apart. Characters the font lacks are left blank.
    void Text(int x, int y, std::string_view strText, PicColour c);
    static int TextWidth(std::string_view strText);
    static constexpr int FONT_HEIGHT = 7;

private:
    int m_nWidth, m_nHeight;
    int m_nScale;      // pixels per grid unit
    int m_nGridWidth;  // the picture's width in grid units
    bool m_bMirrored = false;
    wxImage m_image;

    double MirrorX(double x) const { return m_bMirrored ? m_nGridWidth - 1.0 - x : x; }
    void Blend(int px, int py, PicColour c, double dCoverage);
};
