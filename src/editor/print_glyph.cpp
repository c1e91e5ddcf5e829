// Ladder editor: one LCD glyph on a printed page: a glyph picture of the resource library, or a 16x16
// glyph laid into its 20 x 20 picture first.
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <algorithm>

#include "core/rh5ladder_view.h"
#include "editor/print_geometry.h"
#include "panel/lcd_builtin_glyphs.h"
#include "platform/ui/res_library.h"

namespace {

constexpr int GLYPH_WIDTH = 8;  // a single glyph picture
constexpr int GLYPH_HEIGHT = 18;

}  // namespace

void CRH5LADDERView::PrintGlyph(wxDC& dc, int x, int y, int nKind, int nGlyph, float fScale) const {
    if (nKind == 0) {
        const int cx = std::max(int(GLYPH_WIDTH * fScale), 1);
        const int cy = std::max(int(GLYPH_HEIGHT * fScale), 1);
        if (CResLibrary::Get().HasPicture(unsigned(nGlyph))) {
            // The picture is laid onto the page as with AND: its white lets the page through.
            wxImage image =
                CResLibrary::Get().GetImage(unsigned(nGlyph)).Scale(cx, cy, wxIMAGE_QUALITY_NEAREST);
            image.SetMaskColour(255, 255, 255);
            dc.DrawBitmap(wxBitmap(image), x, y, true);
        }
        return;
    }

    const uint8_t(*pGlyph)[32] = nullptr;
    if (nKind == LCD_GLYPH_PAIR_BUILTIN && nGlyph >= 0 && nGlyph < LCD_BUILTIN_GLYPHS)
        pGlyph = &g_lcdChineseGlyphs[nGlyph / LCD_BUILTIN_SLOTS][nGlyph % LCD_BUILTIN_SLOTS];
    else if (nKind == kGlyphUserPair && nGlyph >= 0 && nGlyph < VIEW_USER_GLYPHS)
        pGlyph = &m_userGlyphs[nGlyph];
    if (!pGlyph)
        return;
    const auto rows = ExpandWideGlyph(*pGlyph);
    wxImage image(PRINT_WIDE_GLYPH_SIZE, PRINT_WIDE_GLYPH_SIZE);
    image.SetRGB(wxRect(0, 0, PRINT_WIDE_GLYPH_SIZE, PRINT_WIDE_GLYPH_SIZE), 255, 255, 255);
    for (int r = 0; r < PRINT_WIDE_GLYPH_SIZE; ++r)
        for (int c = 0; c < PRINT_WIDE_GLYPH_SIZE; ++c)
            if (rows[size_t(r)] & (uint32_t(1) << c))
                image.SetRGB(c, r, 0, 0, 0);
    const int nSize = std::max(int(PRINT_WIDE_GLYPH_SIZE * fScale), 1);
    dc.DrawBitmap(wxBitmap(image.Scale(nSize, nSize, wxIMAGE_QUALITY_NEAREST)), x, y, false);
}
