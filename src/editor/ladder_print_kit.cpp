// Ladder editor: the pens, fonts, lines and texts of a printed page.
#include "editor/ladder_print_kit.h"

#include <wx/pen.h>

#include <cmath>

CPrintKit::CPrintKit(wxDC& dc, const PrintGeometry& geometry)
    : m_dc(dc),
      m_g(geometry),
      m_oldFont(dc.GetFont()),
      m_oldPen(dc.GetPen()),
      m_oldBrush(dc.GetBrush()),
      m_oldText(dc.GetTextForeground()) {
    m_fonts[0] = MakeFont(dc, int(PRINT_SMALL_FONT_MM * m_g.pxY), wxFONTWEIGHT_THIN);
    m_fonts[1] = MakeFont(dc, int(PRINT_BOLD_FONT_MM * m_g.pxY), wxFONTWEIGHT_EXTRABOLD);
    m_fonts[2] = MakeFont(dc, int(PRINT_SCREEN_FONT_MM * m_g.pxY), wxFONTWEIGHT_LIGHT);
}

CPrintKit::~CPrintKit() {
    m_dc.SetFont(m_oldFont.IsOk() ? m_oldFont : wxNullFont);
    m_dc.SetPen(m_oldPen.IsOk() ? m_oldPen : wxNullPen);
    m_dc.SetBrush(m_oldBrush.IsOk() ? m_oldBrush : wxNullBrush);
    m_dc.SetTextForeground(m_oldText);
}

wxFont CPrintKit::MakeFont(wxDC& dc, int nHeight, wxFontWeight weight) {
    // Sized in points at the context's resolution, then corrected by the cell height it measures: so
    // the cell is nHeight units on a printer, in the preview and in a bitmap alike.
    const int nPpi = dc.GetPPI().y > 0 ? dc.GetPPI().y : 72;
    double fPoints = std::max(nHeight, 1) * 72.0 / nPpi;
    wxFont font;
    for (int nTry = 0; nTry < 2; ++nTry) {
        wxFontInfo info(fPoints);
        info.Family(wxFONTFAMILY_TELETYPE).Weight(weight);
        if (!PaintFixedFace().empty())
            info.FaceName(PaintFixedFace());
        font = wxFont(info);
        dc.SetFont(font);
        const int nMeasured = dc.GetCharHeight();
        if (nMeasured <= 0 || std::abs(nMeasured - nHeight) <= 1)
            break;
        fPoints *= double(nHeight) / nMeasured;
    }
    return font;
}

void CPrintKit::HLine(int x1, int x2, int y, PrintPen pen) {
    PaintHLine(m_dc, x1, x2, y, {PAINT_BLACK, pen == PrintPen::Thick ? PRINT_THICK_PEN : PRINT_THIN_PEN});
}

void CPrintKit::VLine(int x, int y1, int y2, PrintPen pen) {
    PaintVLine(m_dc, x, y1, y2, {PAINT_BLACK, pen == PrintPen::Thick ? PRINT_THICK_PEN : PRINT_THIN_PEN});
}

void CPrintKit::Slant(wxPoint pt1, wxPoint pt2) {
    PaintSlant(m_dc, pt1, pt2, {PAINT_BLACK, PRINT_THIN_PEN});
}

void CPrintKit::Ellipse(int x1, int y1, int x2, int y2) {
    wxPen pen(*wxBLACK, PRINT_THICK_PEN);
    m_dc.SetPen(pen);
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_dc.DrawEllipse(x1, y1, x2 - x1, y2 - y1);
    // A GTK printer's context remembers the colour it last gave cairo and does not give the same colour
    // twice, but it draws an ellipse inside a saved cairo state and restores that state afterwards:
    // cairo is back at the transparent brush while the context believes its pen's black is set, and
    // every black wire and name after the coil would print invisible. Selecting the transparent brush
    // again puts both at the same colour, so the next black is given to cairo.
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
}

void CPrintKit::UseFont(PrintFontKind kind) {
    m_dc.SetFont(m_fonts[int(kind)]);
}

void CPrintKit::Colour(PaintRgb rgb) {
    m_dc.SetTextForeground(PaintColour(rgb));
}

void CPrintKit::Text(const wxString& str, int x, int y) {
    if (!str.empty())
        m_dc.DrawText(str, x, y);
}

void CPrintKit::SpacedText(const wxString& str, int x, int y, int nExtra) {
    int xChar = x;
    for (wxUniChar ch : str) {
        const wxString strChar(ch);
        if (ch != ' ')
            m_dc.DrawText(strChar, xChar, y);
        xChar += m_dc.GetTextExtent(strChar).x + nExtra;
    }
}
