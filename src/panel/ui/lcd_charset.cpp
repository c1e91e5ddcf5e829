// Front-panel display: the plain-character glyphs and the device character table of the view.
// Glyph ids are also the picture ids of the character pictures in the resource library.
#include "core/rh5ladder_view.h"

namespace {
constexpr LcdGlyph LCD_GLYPH_BLANK = 279;
constexpr LcdGlyph LCD_GLYPH_OFFSET = 247;  // digits and letters: the character code + 247

struct PunctuationGlyph {
    char c;
    LcdGlyph nGlyph;
};
constexpr PunctuationGlyph LCD_PUNCTUATION[] = {{'-', 292}, {'.', 293}, {':', 305}};
}  // namespace

LcdGlyph CRH5LADDERView::CharToGlyph(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return LcdGlyph(static_cast<unsigned char>(c)) + LCD_GLYPH_OFFSET;
    for (const PunctuationGlyph& p : LCD_PUNCTUATION)
        if (p.c == c)
            return p.nGlyph;
    return LCD_GLYPH_BLANK;
}

// The plain characters map as CharToGlyph says; the language-, firmware- and version-dependent
// rows of the table join when the front-panel display is built.
void CRH5LADDERView::BuildCharsetTable() {
    for (int c = 0; c < 256; ++c)
        m_charToGlyph[c] = CharToGlyph(char(c));
}
