// Build-time tool: the LCD glyph pictures. Letters come from the X11 misc fixed 6x13 font, one font
// pixel a dot; line art is drawn on the cell's own pixels; every picture is pure black and white, as
// the painter and the printed pages lay them.
#include "lcd_glyph_pictures.h"

#include <cstdio>
#include <map>
#include <string_view>

#include "../../src/panel/lcd_glyph_catalogue.h"
#include "../../src/res/screen_field_ids.h"
#include "../glyph_font/pcf_font.h"
#include "pic_canvas.h"

namespace {

// The font is read from the system's own font directory while the tool runs, so on a build machine
// without this file DrawLcdPictures fails.
constexpr const char* LCD_FONT_PATH = "/usr/share/fonts/X11/misc/6x13.pcf.gz";
// The designs below use literal coordinates, columns 0 to 7 and rows 0 to 17, so changing GLYPH_W
// or GLYPH_H means redrawing them too.
constexpr int GLYPH_W = 8;
constexpr int GLYPH_H = 18;
constexpr int FONT_X = 1;  // the font's cell origin within the picture
// With FONT_ROWS at 13 a letter fills picture rows 2 to 14, leaving two blank rows above and three
// below.
constexpr int FONT_Y = 2;
constexpr int FONT_ROWS = 13;
constexpr int FONT_COLS = 6;
constexpr int BAR_W = 10;
constexpr int BAR_H = 2;
constexpr int GLYPH_CELL_BAR_W = 20;
constexpr PicColour INK{0, 0, 0};

// Takes the code point of a single UTF-8 character. The form is chosen by the length of the
// string, not by its lead byte, so the caller must pass exactly one well-formed character of one
// to four bytes; this is not checked.
unsigned DecodeUtf8(std::string_view s) {
    const auto b = [&](size_t i) { return unsigned(static_cast<unsigned char>(s[i])); };
    if (s.size() == 1)
        return b(0);
    // For example the bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
    if (s.size() == 2)
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (s.size() == 3)
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// One value goes to all three channels, so 0 gives black, 255 white and anything between a grey.
// No alpha channel is added, so the picture stays opaque.
wxImage Blank(int w, int h, unsigned char v = 255) {
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), v, v, v);
    return image;
}

// The dots of a font letter, set in v on the picture.
bool PutLetter(const CPcfFont& font, unsigned nCode, wxImage& image, unsigned char v) {
    if (!font.HasGlyph(nCode))
        return false;
    // Each font row takes two bytes, the leftmost dot in the top bit of the first. The loop tests
    // one column past the font's six, which lands on picture column 7, the last one; the bound on
    // FONT_X + c keeps it inside the picture.
    const GlyphCell cell = font.GetCell16(nCode);
    bool bAny = false;
    for (int r = 0; r < FONT_ROWS; ++r)
        for (int c = 0; c < FONT_COLS + 1 && FONT_X + c < GLYPH_W; ++c)
            if (cell[size_t(2 * r + c / 8)] & (0x80 >> (c % 8))) {
                image.SetRGB(FONT_X + c, FONT_Y + r, v, v, v);
                bAny = true;
            }
    // A glyph without a single dot counts as missing, so a blank picture is reported as an error;
    // only the space may be empty.
    return bAny || nCode == ' ';
}

// The line drawings, on the cell's pixels: lines two pixels wide through the cell's middle (columns
// 3 and 4, rows 8 and 9), energised links four pixels wide.
using Design = void (*)(CPicCanvas&);
// Both end rows are included. The width spreads around the middle: w = 2 starts at column 3 and
// fills 3 and 4, w = 4 starts at column 2 and fills 2 to 5.
void Vertical(CPicCanvas& c, int y0, int y1, int w = 2) {
    c.FillRect(4 - w / 2, y0, w, y1 - y0 + 1, INK);
}
// Both end columns are included, and y is the upper of the two middle rows: y = 8 fills rows 8 and
// 9 with h = 2, and rows 7 to 10 with h = 4.
void Horizontal(CPicCanvas& c, int x0, int x1, int y = 8, int h = 2) {
    c.FillRect(x0, y + 1 - h / 2, x1 - x0 + 1, h, INK);
}

// The keys must match the drawing names in the glyph catalogue, since DrawLcdPictures looks them
// up by exact text. The table is built on the first call and kept; its string_view keys point at
// literals, so they stay valid.
const std::map<std::string_view, Design>& Designs() {
    static const std::map<std::string_view, Design> s_designs = {
        {"box-side", [](CPicCanvas& c) { Vertical(c, 0, 17); }},
        {"box-input",
         [](CPicCanvas& c) {
             Vertical(c, 0, 17);
             Horizontal(c, 0, 3);
         }},
        {"box-second-input",
         [](CPicCanvas& c) {
             Vertical(c, 0, 17);
             Horizontal(c, 0, 3, 13);
         }},
        {"box-output",
         [](CPicCanvas& c) {
             Vertical(c, 0, 17);
             Horizontal(c, 4, 7);
         }},
        {"box-top-left",
         [](CPicCanvas& c) {
             // The corner pieces overlap in the middle square, columns 3 and 4 by rows 8 and 9, so
             // the bend is filled. Lines that run to the cell's edge meet those of the
             // neighbouring cell.
             Vertical(c, 8, 17);
             Horizontal(c, 3, 7);
         }},
        {"box-top-right",
         [](CPicCanvas& c) {
             Vertical(c, 8, 17);
             Horizontal(c, 0, 4);
         }},
        {"box-bottom-left",
         [](CPicCanvas& c) {
             Vertical(c, 0, 9);
             Horizontal(c, 3, 7);
         }},
        {"box-bottom-right",
         [](CPicCanvas& c) {
             Vertical(c, 0, 9);
             Horizontal(c, 0, 4);
         }},
        {"wire", [](CPicCanvas& c) { Horizontal(c, 0, 7); }},
        {"link-up-down",
         [](CPicCanvas& c) {
             Horizontal(c, 0, 7);
             Vertical(c, 0, 17);
         }},
        {"link-down",
         [](CPicCanvas& c) {
             Horizontal(c, 0, 7);
             Vertical(c, 8, 17);
         }},
        {"link-up",
         [](CPicCanvas& c) {
             Horizontal(c, 0, 7);
             Vertical(c, 0, 9);
         }},
        {"link-up-down-on",
         [](CPicCanvas& c) {
             Horizontal(c, 0, 7, 8, 4);
             Vertical(c, 0, 17, 4);
         }},
        {"link-down-on",
         [](CPicCanvas& c) {
             Horizontal(c, 0, 7, 8, 4);
             // Starts at row 7, not 8 as in the thin link, because the four-pixel wire covers rows
             // 7 to 10; link-up-on ends at row 10 for the same reason.
             Vertical(c, 7, 17, 4);
         }},
        {"link-up-on",
         [](CPicCanvas& c) {
             Horizontal(c, 0, 7, 8, 4);
             Vertical(c, 0, 10, 4);
         }},
        {"coil",
         [](CPicCanvas& c) {
             c.Ring({3.5, 8.5}, 3.0, 1.2, INK);
         }},
        {"coil-set",
         [](CPicCanvas& c) {
             c.FillRect(1, 3, 6, 1, INK);
             c.Polygon({{3.5, 4.5}, {7.0, 9.5}, {0.0, 9.5}}, INK);
             c.FillRect(3, 9, 2, 5, INK);
         }},
        {"coil-reset",
         [](CPicCanvas& c) {
             c.FillRect(3, 3, 2, 5, INK);
             c.Polygon({{0.0, 7.5}, {7.0, 7.5}, {3.5, 12.5}}, INK);
             c.FillRect(1, 13, 6, 1, INK);
         }},
        {"lock",
         [](CPicCanvas& c) {
             c.FillRect(1, 3, 1, 5, INK);
             c.FillRect(5, 3, 1, 5, INK);
             c.FillRect(2, 2, 3, 1, INK);
             c.FillRect(0, 8, 7, 6, INK);
         }},
        {"check",
         [](CPicCanvas& c) {
             c.Lines({{0.5, 8.5}, {2.5, 11.5}, {6.5, 4.5}}, 1.3, INK);
         }},
        {"block-cursor", [](CPicCanvas& c) { c.FillRect(1, 2, 6, 14, INK); }},
        {"minus", [](CPicCanvas& c) { c.FillRect(1, 8, 5, 1, INK); }},
        {"module-found", [](CPicCanvas& c) { c.FillRect(1, 6, 6, 6, INK); }},
        {"module-set",
         [](CPicCanvas& c) {
             // The outline of the same square that module-found fills, columns 1 to 6 and rows 6
             // to 11.
             c.FillRect(1, 6, 6, 1, INK);
             c.FillRect(1, 11, 6, 1, INK);
             c.FillRect(1, 6, 1, 6, INK);
             c.FillRect(6, 6, 1, 6, INK);
         }},
    };
    return s_designs;
}

// The drawing flattened onto white, each pixel black or white.
wxImage Flatten(const wxImage& drawn) {
    // Only the alpha decides: 128 and up turns black, 127 and below stays white, so partly covered
    // edge pixels of rings, polygons and slanted lines end up as whole dots. The drawn colour is
    // ignored, which suits designs that use INK alone.
    wxImage image = Blank(drawn.GetWidth(), drawn.GetHeight());
    for (int y = 0; y < drawn.GetHeight(); ++y)
        for (int x = 0; x < drawn.GetWidth(); ++x)
            if (drawn.GetAlpha(x, y) >= 128)
                image.SetRGB(x, y, 0, 0, 0);
    return image;
}

}  // namespace

// Walks the catalogue in order, building each picture from a design or a font letter, then appends
// the four bars. It stops at the first failure with strError set, and pictures then still holds
// the entries drawn before it, so a caller must not use the list after false.
bool DrawLcdPictures(std::vector<LcdPicture>& pictures, std::string& strError) {
    CPcfFont font;
    if (!font.Load(LCD_FONT_PATH)) {
        strError = std::string("cannot load the LCD font ") + LCD_FONT_PATH;
        return false;
    }
    for (const LcdGlyphEntry& entry : LcdGlyphCatalogue()) {
        wxImage image;
        if (entry.look == LcdGlyphLook::Drawing) {
            const auto it = Designs().find(entry.strDrawing);
            if (it == Designs().end()) {
                strError = "no design for the drawing " + std::string(entry.strDrawing);
                return false;
            }
            CPicCanvas canvas(GLYPH_W, GLYPH_H);
            it->second(canvas);
            image = Flatten(canvas.Image());
        } else {
            // An inverse glyph swaps both values, the ground to 0 and the letter's dots to 255.
            const bool bInverse = entry.look == LcdGlyphLook::Inverse;
            image = Blank(GLYPH_W, GLYPH_H, bInverse ? 0 : 255);
            if (!PutLetter(font, DecodeUtf8(entry.strText), image, bInverse ? 255 : 0)) {
                strError = "the LCD font has no letter for glyph " + std::to_string(entry.nId);
                return false;
            }
        }
        pictures.push_back({unsigned(entry.nId), image});
    }
    // The cursor bar under a cell and the empty bar of the other blink phase.
    pictures.push_back({LCD_BITMAP_UNDERLINE, Blank(BAR_W, BAR_H, 0)});
    pictures.push_back({LCD_BITMAP_UNDERLINE_ALT, Blank(BAR_W, BAR_H, 255)});
    // The same two phases of the bar under a cell of the user-glyph dialog.
    pictures.push_back({res::IDB_GLYPH_CELL_BAR, Blank(GLYPH_CELL_BAR_W, BAR_H, 0)});
    pictures.push_back({res::IDB_GLYPH_CELL_BAR_OFF, Blank(GLYPH_CELL_BAR_W, BAR_H, 255)});
    return true;
}

// Lays the pictures out in cells of 50 by 69 pixels, each with its id above it. The ids are drawn
// on a separate canvas of the sheet's size and stamped on at the end, as text needs a CPicCanvas
// while the pictures are copied into a plain wxImage.
bool WriteLcdContactSheet(const std::vector<LcdPicture>& pictures, const wxString& strPath) {
    constexpr int ZOOM = 3, COLUMNS = 16, LABEL = 9, GAP = 6;
    constexpr int CELL_W = GLYPH_W * ZOOM + 3 * GAP + 8, CELL_H = GLYPH_H * ZOOM + LABEL + GAP;
    // Rounds up, so 17 pictures take (17 + 15) / 16 = 2 rows.
    const int nRows = int((pictures.size() + COLUMNS - 1) / COLUMNS);
    CPicCanvas labels(COLUMNS * CELL_W + GAP, nRows * CELL_H + GAP);
    // The grey ground of 200 lets the edges of both black and white pictures show.
    wxImage sheet = Blank(labels.Width(), labels.Height(), 200);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int x0 = GAP + int(i % COLUMNS) * CELL_W, y0 = GAP + int(i / COLUMNS) * CELL_H;
        labels.Text(x0, y0, std::to_string(pictures[i].nId), INK);
        const wxImage& pic = pictures[i].image;
        for (int y = 0; y < pic.GetHeight(); ++y)
            for (int x = 0; x < pic.GetWidth(); ++x)
                for (int dy = 0; dy < ZOOM; ++dy)
                    for (int dx = 0; dx < ZOOM; ++dx)
                        sheet.SetRGB(x0 + x * ZOOM + dx, y0 + LABEL + y * ZOOM + dy, pic.GetRed(x, y),
                                     pic.GetGreen(x, y), pic.GetBlue(x, y));
    }
    // Stamped after the pictures, so an id stays readable where the two meet. The canvas serves
    // only as a mask: its INK is replaced by dark blue, which tells the ids from the glyphs.
    const wxImage& text = labels.Image();
    for (int y = 0; y < sheet.GetHeight(); ++y)
        for (int x = 0; x < sheet.GetWidth(); ++x)
            if (text.GetAlpha(x, y) >= 128)
                sheet.SetRGB(x, y, 0, 0, 128);
    // Saving needs wxWidgets' PNG handler, which main registers before it draws anything.
    return sheet.SaveFile(strPath, wxBITMAP_TYPE_PNG);
}
