// Ladder editor: the drawing tools of a printed page: the thin and thick black pens, the three fonts
// sized in device units by the page's resolution, lines and texts. Made for one page and dropped with
// it; the device context gets back the pen, brush, font and colour it had.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

#include "editor/ladder_paint_kit.h"
#include "editor/print_geometry.h"

enum class PrintPen { Thin, Thick };
enum class PrintFontKind { Small, Bold, Screen };

constexpr int PRINT_THIN_PEN = 5;  // device units
constexpr int PRINT_THICK_PEN = 7;
// Heights of the fonts' character cells, in mm: the small one carries the title block, the line
// numbers and the tables, the bold one headings, names and comments, the screen one screen names.
constexpr double PRINT_SMALL_FONT_MM = 3.5;
constexpr double PRINT_BOLD_FONT_MM = 3.6;
constexpr double PRINT_SCREEN_FONT_MM = 5.0;

class CPrintKit {
public:
    CPrintKit(wxDC& dc, const PrintGeometry& geometry);
    ~CPrintKit();
    CPrintKit(const CPrintKit&) = delete;
    CPrintKit& operator=(const CPrintKit&) = delete;

    wxDC& DC() { return m_dc; }
    const PrintGeometry& Geometry() const { return m_g; }

    // Lines from the first coordinate up to, not including, the second one.
    void HLine(int x1, int x2, int y, PrintPen pen = PrintPen::Thin);
    void VLine(int x, int y1, int y2, PrintPen pen = PrintPen::Thin);
    void Slant(wxPoint pt1, wxPoint pt2);
    // A circle (or ellipse) in the box from (x1, y1) to (x2, y2), with the thick pen.
    void Ellipse(int x1, int y1, int x2, int y2);

    void UseFont(PrintFontKind kind);
    void Colour(PaintRgb rgb);
    // A text with its top-left corner at (x, y); an empty text draws nothing.
    void Text(const wxString& str, int x, int y);
    // As Text, with nExtra device units more between one character and the next.
    void SpacedText(const wxString& str, int x, int y, int nExtra);

    // The font of a kind, its character cell nHeight device units high on this device context.
    static wxFont MakeFont(wxDC& dc, int nHeight, wxFontWeight weight);

private:
    wxDC& m_dc;
    PrintGeometry m_g;
    wxFont m_fonts[3];
    wxFont m_oldFont;
    wxPen m_oldPen;
    wxBrush m_oldBrush;
    wxColour m_oldText;
};

class CRH5LADDERView;
// The block-parameter pages (print_blocks.cpp): nSheet 1 the T, C and R blocks, 2 the G and H blocks.
void PrintBlockPage(const CRH5LADDERView& v, CPrintKit& kit, int nSheet);
