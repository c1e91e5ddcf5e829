// Ladder editor: the drawing kit of the ladder painters: exact strokes, dotted grid lines, the
// page's fixed-pitch fonts and texts at a fixed advance.
#include "editor/ladder_paint_kit.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/pen.h>

#include <algorithm>
#include <array>

namespace {

// The size asked for and the advance the page needs, per PaintFont.
struct FontSpec {
    int nHeight;
    int nAdvance;
};

constexpr std::array<FontSpec, size_t(PaintFont::Count)> PAINT_FONT_SPECS = {{
    {14, 7},  // Header
    {16, 8},  // Medium
    {16, 9},  // Strip
    {14, 8},  // Comment
}};

constexpr const char* PAINT_FACES[] = {"Courier New", "Liberation Mono"};
// Sizes tried above the height asked for: a font whose cell is a little taller than asked may be
// the one whose advance fits.
constexpr int PAINT_FONT_SLACK = 4;

void UseFill(wxDC& dc, const wxColour& colour) {
    if (dc.GetPen().IsNonTransparent())
        dc.SetPen(*wxTRANSPARENT_PEN);
    const wxBrush& brush = dc.GetBrush();
    if (!brush.IsOk() || brush.GetStyle() != wxBRUSHSTYLE_SOLID || brush.GetColour() != colour)
        dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(colour));
}

void UsePen(wxDC& dc, const PaintStroke& stroke) {
    wxPen pen(PaintColour(stroke.rgb), stroke.nWidth);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
}

// A 2 x 2 pattern with one dot on each diagonal, as a stipple brush: a one-pixel-wide fill with it
// is a dotted line whose dots stay on whole pixels.
const wxBrush& DottedBrush(PaintRgb rgb) {
    static wxBrush s_brush;
    static PaintRgb s_rgb = {};
    if (!s_brush.IsOk() || s_rgb.r != rgb.r || s_rgb.g != rgb.g || s_rgb.b != rgb.b) {
        wxBitmap bmp(2, 2, 24);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            UseFill(dc, PaintColour(rgb));
            dc.DrawRectangle(0, 0, 1, 1);
            dc.DrawRectangle(1, 1, 1, 1);
        }
        s_brush = wxBrush(bmp);
        s_rgb = rgb;
    }
    return s_brush;
}

wxFont MakeFont(const wxString& strFace, int nPixels) {
    wxFontInfo info(wxSize(0, nPixels));
    info.Family(wxFONTFAMILY_TELETYPE);
    if (!strFace.empty())
        info.FaceName(strFace);
    return wxFont(info);
}

int MeasureAdvance(wxDC& dc, const wxFont& font) {
    static const wxString TEN = "MMMMMMMMMM";
    dc.SetFont(font);
    return dc.GetTextExtent(TEN).x / int(TEN.length());
}

// The largest size up to a little above the height asked for whose advance is the one wanted; when
// no size hits it exactly, the largest whose advance stays below it.
PaintFontInfo ChooseFont(wxDC& dc, const wxString& strFace, const FontSpec& want) {
    PaintFontInfo best{MakeFont(strFace, want.nHeight), 0, want.nAdvance};
    best.nAdvance = MeasureAdvance(dc, best.font);
    bool bBelow = false;
    for (int nPixels = want.nHeight + PAINT_FONT_SLACK; nPixels >= want.nHeight / 2; --nPixels) {
        const wxFont font = MakeFont(strFace, nPixels);
        const int nAdvance = MeasureAdvance(dc, font);
        if (nAdvance == want.nAdvance)
            return {font, nAdvance, want.nAdvance};
        if (nAdvance < want.nAdvance && !bBelow) {
            best = {font, nAdvance, want.nAdvance};
            bBelow = true;
        }
    }
    return best;
}

}  // namespace

void PaintHLine(wxDC& dc, int x1, int x2, int y, const PaintStroke& stroke) {
    if (x2 <= x1)
        return;
    UseFill(dc, PaintColour(stroke.rgb));
    dc.DrawRectangle(x1, y - stroke.nWidth / 2, x2 - x1, stroke.nWidth);
}

void PaintVLine(wxDC& dc, int x, int y1, int y2, const PaintStroke& stroke) {
    if (y2 <= y1)
        return;
    UseFill(dc, PaintColour(stroke.rgb));
    dc.DrawRectangle(x - stroke.nWidth / 2, y1, stroke.nWidth, y2 - y1);
}

void PaintSlant(wxDC& dc, wxPoint pt1, wxPoint pt2, const PaintStroke& stroke) {
    UsePen(dc, stroke);
    dc.DrawLine(pt1, pt2);
}

void PaintCircle(wxDC& dc, wxPoint ptTopLeft, int nDiameter, const PaintStroke& stroke) {
    UsePen(dc, stroke);
    // The outline is stroked along the box's edges, which covers one pixel more than the box's size:
    // a box one smaller keeps the circle inside the nDiameter pixels.
    dc.DrawEllipse(ptTopLeft.x, ptTopLeft.y, nDiameter - 1, nDiameter - 1);
}

void PaintFill(wxDC& dc, const wxRect& rc, PaintRgb rgb) {
    UseFill(dc, PaintColour(rgb));
    dc.DrawRectangle(rc);
}

void PaintDottedHLine(wxDC& dc, int x1, int x2, int y, PaintRgb rgb) {
    if (x2 <= x1)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(DottedBrush(rgb));
    dc.DrawRectangle(x1, y, x2 - x1, 1);
}

void PaintDottedVLine(wxDC& dc, int x, int y1, int y2, PaintRgb rgb) {
    if (y2 <= y1)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(DottedBrush(rgb));
    dc.DrawRectangle(x, y1, 1, y2 - y1);
}

const wxString& PaintFixedFace() {
    static const wxString s_strFace = [] {
        for (const char* pszFace : PAINT_FACES)
            if (wxFontEnumerator::IsValidFacename(pszFace))
                return wxString(pszFace);
        return wxString();
    }();
    return s_strFace;
}

const PaintFontInfo& GetPaintFont(PaintFont which) {
    static const std::array<PaintFontInfo, size_t(PaintFont::Count)> s_fonts = [] {
        std::array<PaintFontInfo, size_t(PaintFont::Count)> fonts;
        wxBitmap bmp(8, 8);
        wxMemoryDC dc(bmp);
        const wxString strFace = PaintFixedFace();
        for (size_t i = 0; i < fonts.size(); ++i)
            fonts[i] = ChooseFont(dc, strFace, PAINT_FONT_SPECS[i]);
        return fonts;
    }();
    return s_fonts[size_t(which)];
}

void DrawFixedText(wxDC& dc, const wxString& strText, int x, int y, const PaintFontInfo& font) {
    if (strText.empty())
        return;
    if (font.nAdvance == font.nWanted) {
        dc.DrawText(strText, x, y);
        return;
    }
    int xChar = x;
    for (wxUniChar ch : strText) {
        if (ch != ' ')
            dc.DrawText(wxString(ch), xChar, y);
        xChar += font.nWanted;
    }
}

wxString PaintTextFromBytes(const uint8_t* pBytes, size_t nMax) {
    const char* psz = reinterpret_cast<const char*>(pBytes);
    const size_t nLength = size_t(std::find(psz, psz + nMax, '\0') - psz);
    if (nLength == 0)
        return {};
    const wxString str = wxString::FromUTF8(psz, nLength);
    return str.empty() ? wxString::From8BitData(psz, nLength) : str;
}
