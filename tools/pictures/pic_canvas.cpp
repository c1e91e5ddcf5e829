// Build-time tool: the drawing primitives of the editor's pictures, over a wxImage with alpha.
// Shapes are sampled 4 x 4 times per pixel, so edges on pixel boundaries stay sharp and curves smooth.
#include "pic_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Turns shapes into blended pixels along two paths that both end in Blend. FillRect, which also
// serves BoxRect and Text, fills whole grid units with hard edges. FillWhere serves lines, discs,
// arcs and polygons: it takes a bounding box and an inside test and paints each pixel by the share
// of its samples that pass. Coordinates are design units, m_nScale pixels each, with whole numbers
// at the middle of a unit for the sampled shapes and at its left or top edge for rectangles.
// Mirroring is handled in these two functions, so the shapes above them never need to know of it.
constexpr int PIC_SAMPLES = 4;  // per pixel and axis

// The 5 x 7 font: seven rows of five dots per character, the top row first, '#' a dot.
struct PicGlyph {
    char ch;
    // Each row must hold five characters and no row may be missing, because Text reads the dots by
    // index without checking a length.
    std::array<const char*, 7> rows;
};

// clang-format off
constexpr PicGlyph PIC_FONT[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'t', {".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'y', {".....", ".....", "#...#", ".#..#", "..#.#", "...#.", "###.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
};
// clang-format on

constexpr int PIC_GLYPH_WIDTH = 5;

// The search is exact as to case, and the font has few small letters. A character without a glyph
// gives null, which callers must check.
const PicGlyph* FindGlyph(char ch) {
    for (const PicGlyph& glyph : PIC_FONT)
        if (glyph.ch == ch)
            return &glyph;
    return nullptr;
}

// Distance test of a point against a stroke from a to b.
bool InStroke(double x, double y, PicPoint a, PicPoint b, double dHalf, bool bSquareCaps) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double dLen = std::hypot(dx, dy);
    // Square caps lengthen the stroke by half its width at both ends; without them it stops flush
    // at a and b.
    const double dCap = bSquareCaps ? dHalf : 0.0;
    // A stroke without length has no direction and would divide by zero below. With square caps it
    // becomes a square as wide as the stroke.
    if (dLen < 1e-9)
        return std::abs(x - a.x) <= dCap && std::abs(y - a.y) <= dCap;
    // t is the distance along the stroke and s the distance across it. From (0,0) to (10,0) with a
    // half width of 1, the point (10.5, 0.5) has t = 10.5 and s of size 0.5: inside with square
    // caps, where t may reach 11, but outside without.
    const double ux = dx / dLen, uy = dy / dLen;
    const double t = (x - a.x) * ux + (y - a.y) * uy;
    const double s = (x - a.x) * uy - (y - a.y) * ux;
    return t >= -dCap && t <= dLen + dCap && std::abs(s) <= dHalf;
}

// Degrees clockwise from three o'clock, in [0, 360).
double AngleOf(double dx, double dy) {
    // atan2 gives -180 to 180, and as y grows downwards, positive angles turn clockwise. A point
    // straight above the centre gives -90, returned as 270.
    double dDeg = std::atan2(dy, dx) * 180.0 / M_PI;
    return dDeg < 0 ? dDeg + 360.0 : dDeg;
}

}  // namespace

CPicCanvas::CPicCanvas(int nSize) : CPicCanvas(nSize, nSize) {
    // Replaces the scale of 1 set by the other constructor, so that drawing is done on a grid of
    // 16 by 16 at any size. The division drops the remainder: 48 gives 3 pixels per unit, and 40
    // gives 2 with 8 pixels unused at the right and bottom.
    m_nScale = nSize / 16;
    m_nGridWidth = 16;
}

CPicCanvas::CPicCanvas(int nWidth, int nHeight)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_nScale(1), m_nGridWidth(nWidth), m_image(nWidth, nHeight) {
    // A wxImage has no alpha channel until this call, so it must come before GetAlpha. The new
    // channel starts opaque, hence the fill with 0 that makes the canvas transparent.
    m_image.InitAlpha();
    unsigned char* pAlpha = m_image.GetAlpha();
    std::fill(pAlpha, pAlpha + nWidth * nHeight, 0);
    unsigned char* pRgb = m_image.GetData();
    std::fill(pRgb, pRgb + nWidth * nHeight * 3, 0);
}

void CPicCanvas::Blend(int px, int py, PicColour c, double dCoverage) {
    // Clipping happens here for each pixel, so the callers may draw past the borders.
    if (px < 0 || py < 0 || px >= m_nWidth || py >= m_nHeight || dCoverage <= 0)
        return;
    // Straight (not premultiplied) alpha, as PNG keeps it: "source over destination".
    const double dSrc = dCoverage * c.a / 255.0;
    // Black at half coverage over a transparent pixel gives alpha 0.5 and stays pure black, as the
    // old colour has no weight. Over opaque white it gives alpha 1 and grey 128.
    const double dDst = m_image.GetAlpha(px, py) / 255.0;
    const double dOut = dSrc + dDst * (1 - dSrc);
    // A fully transparent colour over a transparent pixel would otherwise divide by zero in mix.
    if (dOut <= 0)
        return;
    auto mix = [&](double dS, double dD) {
        // Both colours are weighted by their share of the result, and dividing by dOut brings the
        // sum back to straight alpha.
        return static_cast<unsigned char>(std::lround((dS * dSrc + dD * dDst * (1 - dSrc)) / dOut));
    };
    m_image.SetRGB(px, py, mix(c.r, m_image.GetRed(px, py)), mix(c.g, m_image.GetGreen(px, py)),
                   mix(c.b, m_image.GetBlue(px, py)));
    m_image.SetAlpha(px, py, static_cast<unsigned char>(std::lround(dOut * 255)));
}

void CPicCanvas::FillRect(int x, int y, int w, int h, PicColour c) {
    // x is the left edge, so the width has to come off as well: on a grid of 16, columns 2 to 4 (x
    // = 2, w = 3) become x = 11, which covers 11 to 13.
    if (m_bMirrored)
        x = m_nGridWidth - x - w;
    // Grid units become blocks of pixels: at scale 3, unit 2 fills pixels 6 to 8.
    for (int py = y * m_nScale; py < (y + h) * m_nScale; ++py)
        for (int px = x * m_nScale; px < (x + w) * m_nScale; ++px)
            Blend(px, py, c, 1.0);
}

void CPicCanvas::BoxRect(int x, int y, int w, int h, PicColour border, PicColour fill, int nWidth) {
    FillRect(x, y, w, h, border);
    // The fill is painted over the border colour, so a translucent fill lets the border shine
    // through. If the border takes up the whole box, the inner size is zero or less and nothing is
    // filled.
    FillRect(x + nWidth, y + nWidth, w - 2 * nWidth, h - 2 * nWidth, fill);
}

void CPicCanvas::FillWhere(PicPoint topLeft, PicPoint bottomRight,
                           const std::function<bool(double, double)>& inside, PicColour c) {
    double x0 = topLeft.x, x1 = bottomRight.x;
    // Reflection swaps left and right, so the new left edge comes from the old right corner. This
    // keeps x0 at or below x1, without which the loop would find no pixels.
    if (m_bMirrored) {
        x0 = MirrorX(bottomRight.x);
        x1 = MirrorX(topLeft.x);
    }
    // Pixels whose area can meet the box, which is given in design units around pixel centres.
    const double dScale = m_nScale;
    // Adding 0.5 turns a pixel-centre coordinate into one measured from the picture's edge. One
    // spare pixel on each side covers rounding and costs only time, as the inside test decides;
    // the limits keep the loop on the canvas.
    const int px0 = std::max(0, static_cast<int>(std::floor((x0 + 0.5) * dScale)) - 1);
    const int px1 = std::min(m_nWidth - 1, static_cast<int>(std::ceil((x1 + 0.5) * dScale)) + 1);
    const int py0 = std::max(0, static_cast<int>(std::floor((topLeft.y + 0.5) * dScale)) - 1);
    const int py1 = std::min(m_nHeight - 1, static_cast<int>(std::ceil((bottomRight.y + 0.5) * dScale)) + 1);
    for (int py = py0; py <= py1; ++py)
        for (int px = px0; px <= px1; ++px) {
            int nIn = 0;
            for (int sy = 0; sy < PIC_SAMPLES; ++sy)
                for (int sx = 0; sx < PIC_SAMPLES; ++sx) {
                    // Samples lie at 1/8, 3/8, 5/8 and 7/8 of the pixel, so none falls on a pixel
                    // boundary and a shape ending there gets no blurred edge.
                    const double dPx = px + (sx + 0.5) / PIC_SAMPLES;
                    const double dPy = py + (sy + 0.5) / PIC_SAMPLES;
                    // The sample is taken back to design units and reflected, so the inside test
                    // works with the coordinates the caller gave, mirrored or not.
                    const double u = MirrorX(dPx / dScale - 0.5);
                    const double v = dPy / dScale - 0.5;
                    nIn += inside(u, v) ? 1 : 0;
                }
            // Coverage goes in steps of 1/16: 8 samples inside paint the pixel at half strength.
            Blend(px, py, c, nIn / double(PIC_SAMPLES * PIC_SAMPLES));
        }
}

void CPicCanvas::Line(PicPoint a, PicPoint b, double dWidth, PicColour c, bool bSquareCaps) {
    const double dHalf = dWidth / 2;
    FillWhere(
        {std::min(a.x, b.x) - dHalf, std::min(a.y, b.y) - dHalf},
        {std::max(a.x, b.x) + dHalf, std::max(a.y, b.y) + dHalf},
        [&](double x, double y) { return InStroke(x, y, a, b, dHalf, bSquareCaps); }, c);
}

void CPicCanvas::Lines(std::initializer_list<PicPoint> points, double dWidth, PicColour c) {
    // An initializer_list has no index operator, and the segment loop needs neighbouring points.
    const std::vector<PicPoint> pts(points);
    if (pts.size() < 2)
        return;
    const double dHalf = dWidth / 2;
    PicPoint lo = pts[0], hi = pts[0];
    for (const PicPoint& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // One pass over the union, so the joints are not blended twice.
    FillWhere(
        {lo.x - dHalf, lo.y - dHalf}, {hi.x + dHalf, hi.y + dHalf},
        [&](double x, double y) {
            // Stops at the first segment that holds the sample, so overlaps count once. The square
            // caps fill the outer corner of a right-angled joint: with (0,0), (10,0), (10,10) at
            // width 2, the first segment reaches x = 11 and closes the notch.
            for (size_t i = 1; i < pts.size(); ++i)
                if (InStroke(x, y, pts[i - 1], pts[i], dHalf, true))
                    return true;
            return false;
        },
        c);
}

void CPicCanvas::Disc(PicPoint centre, double dRadius, PicColour c) {
    // With the centre at (9,9), a radius of 9.5 reaches from -0.5 to 18.5, which is exactly 19
    // whole pixels at scale 1.
    FillWhere(
        {centre.x - dRadius, centre.y - dRadius}, {centre.x + dRadius, centre.y + dRadius},
        [&](double x, double y) { return std::hypot(x - centre.x, y - centre.y) <= dRadius; }, c);
}

void CPicCanvas::Ring(PicPoint centre, double dRadius, double dWidth, PicColour c) {
    Arc(centre, dRadius, dWidth, 0, 360, c);
}

void CPicCanvas::Arc(PicPoint centre, double dRadius, double dWidth, double dFromDeg, double dToDeg,
                     PicColour c) {
    // dRadius is the middle of the stroke, so half the width lies outside it and the bounding box
    // has to grow by that much.
    const double dOuter = dRadius + dWidth / 2;
    // A full turn skips the angle test, which makes Ring independent of where the angles start.
    const bool bFull = dToDeg - dFromDeg >= 360;
    FillWhere(
        {centre.x - dOuter, centre.y - dOuter}, {centre.x + dOuter, centre.y + dOuter},
        [&](double x, double y) {
            if (std::abs(std::hypot(x - centre.x, y - centre.y) - dRadius) > dWidth / 2)
                return false;
            if (bFull)
                return true;
            double dDeg = AngleOf(x - centre.x, y - centre.y);
            // Lets an arc run past three o'clock: from 300 to 420, a point at 30 becomes 390 and
            // is inside, while one at 200 becomes 560 and is not. Just one turn is added, so
            // dFromDeg has to lie in [0, 360).
            if (dDeg < dFromDeg)
                dDeg += 360;
            return dDeg <= dToDeg;
        },
        c);
}

void CPicCanvas::Polygon(std::initializer_list<PicPoint> points, PicColour c) {
    const std::vector<PicPoint> pts(points);
    // Fewer than three points enclose no area.
    if (pts.size() < 3)
        return;
    PicPoint lo = pts[0], hi = pts[0];
    for (const PicPoint& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    FillWhere(
        lo, hi,
        [&](double x, double y) {
            // Even-odd rule: count the edges a ray to the right crosses.
            bool bIn = false;
            // j trails i and starts at the last point, so the outline closes by itself. Comparing
            // with > at both ends counts a shared corner once and skips level edges, which would
            // divide by zero in the crossing formula.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                if ((pts[i].y > y) != (pts[j].y > y) &&
                    x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                    bIn = !bIn;
            return bIn;
        },
        c);
}

void CPicCanvas::Text(int x, int y, std::string_view strText, PicColour c) {
    for (char ch : strText) {
        // An unknown character paints nothing but still advances x, so it shows as a blank of
        // normal width. Dots go through FillRect, which keeps them sharp; on a mirrored canvas the
        // letters are therefore mirrored too.
        if (const PicGlyph* pGlyph = FindGlyph(ch))
            for (int row = 0; row < FONT_HEIGHT; ++row)
                for (int col = 0; col < PIC_GLYPH_WIDTH; ++col)
                    if (pGlyph->rows[size_t(row)][col] == '#')
                        FillRect(x + col, y + row, 1, 1, c);
        x += PIC_GLYPH_WIDTH + 1;
    }
}

int CPicCanvas::TextWidth(std::string_view strText) {
    // Six units per character less the gap after the last one: three characters give 17. Empty
    // text is handled apart, as the formula would give -1. Characters without a glyph count as
    // well, in step with how Text advances.
    return strText.empty() ? 0 : int(strText.size()) * (PIC_GLYPH_WIDTH + 1) - 1;
}
