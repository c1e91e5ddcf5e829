// Front-panel display: blitting the LCD's cells from the glyph pictures of the resource library.
#include "panel/ui/lcd_blit.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <map>

#include "panel/lcd_builtin_glyphs.h"
#include "panel/lcd_panel.h"
#include "platform/ui/res_library.h"

namespace {

constexpr int LCD_CELL_HEIGHT = 21;
constexpr int UNDERLINE_ABOVE_BOTTOM = 3;
// A pair is drawn within its two cells, as high as a glyph picture: the 20 x 20 picture's margin
// would reach two pixels past the next cell and two rows into the gap under the row. Its dots keep
// their two rows above, so they stand as high as a letter's.
constexpr int PAIR_WIDTH = 2 * LCD_CELL_PITCH_X;
constexpr int PAIR_HEIGHT = 18;
constexpr int PAIR_LEFT_MARGIN = 2;  // the columns of the 20 x 20 picture left of its dots

// Every paint draws 64 cells, so each picture is made a bitmap once.
const wxBitmap& GlyphBitmap(LcdGlyph nGlyph) {
    static std::map<LcdGlyph, wxBitmap> s_bitmaps;
    auto it = s_bitmaps.find(nGlyph);
    if (it == s_bitmaps.end())
        it = s_bitmaps.emplace(nGlyph, CResLibrary::Get().GetBitmap(unsigned(nGlyph))).first;
    return it->second;
}

wxBitmap PairBitmap(const uint8_t (&glyph)[32]) {
    const auto rows = ExpandWideGlyph(glyph);
    wxImage image(PAIR_WIDTH, PAIR_HEIGHT);
    image.SetRGB(wxRect(0, 0, PAIR_WIDTH, PAIR_HEIGHT), 255, 255, 255);
    for (int r = 0; r < PAIR_HEIGHT; ++r)
        for (int c = 0; c < PAIR_WIDTH; ++c)
            if (rows[size_t(r)] & (uint32_t(1) << (c + PAIR_LEFT_MARGIN)))
                image.SetRGB(c, r, 0, 0, 0);
    return wxBitmap(image);
}

const uint8_t (*PairGlyph(const LcdBlitCells& cells, LcdGlyph nKind, int n))[32] {
    if (nKind == LCD_GLYPH_PAIR_BUILTIN && n >= 0 && n < LCD_BUILTIN_GLYPHS)
        return &g_lcdChineseGlyphs[n / LCD_BUILTIN_SLOTS][n % LCD_BUILTIN_SLOTS];
    if (nKind == LCD_GLYPH_PAIR_USER && n >= 0 && n < LCD_USER_GLYPHS && cells.pUserGlyphs)
        return &cells.pUserGlyphs[n];
    return nullptr;
}

}  // namespace

void PaintLcdCells(wxDC& dc, wxPoint ptFirst, const LcdBlitCells& cells, int nUnderlineCell) {
    for (int i = 0; i < LCD_WINDOW_CELLS; ++i) {
        const LcdGlyph g = cells.pWindow[i];
        const LcdCellPoint pt = LcdCellOrigin(ptFirst.x, ptFirst.y, i);
        if (g == LCD_GLYPH_PAIR_BUILTIN || g == LCD_GLYPH_PAIR_USER) {
            if (cells.bGlyphFont)
                if (const auto* pGlyph = PairGlyph(cells, g, cells.pWindow[i + 1]))
                    dc.DrawBitmap(PairBitmap(*pGlyph), pt.x, pt.y, false);
            ++i;
            continue;
        }
        const wxBitmap& bitmap = GlyphBitmap(g);
        if (bitmap.IsOk())
            dc.DrawBitmap(bitmap, pt.x, pt.y, false);
    }
    if (nUnderlineCell >= 0 && nUnderlineCell < LCD_LAYOUT_CELLS) {
        const LcdCellPoint pt = LcdCellOrigin(ptFirst.x, ptFirst.y, nUnderlineCell);
        const wxBitmap& underline = GlyphBitmap(LcdGlyph(LCD_BITMAP_UNDERLINE));
        if (underline.IsOk())
            dc.DrawBitmap(underline, pt.x, pt.y + LCD_CELL_HEIGHT - UNDERLINE_ABOVE_BOTTOM, false);
    }
}
