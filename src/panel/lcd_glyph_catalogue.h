// Front-panel display: the catalogue of the LCD's glyph pictures. Every glyph id the system writes has
// one entry: the character its picture shows, drawn from a bitmap font, or a named line drawing with
// the character that stands for it in text. The picture generator draws from it and the panel runner
// prints it.
#pragma once

#include <string_view>
#include <vector>

#include "panel/lcd_glyphs.h"

enum class LcdGlyphLook {
    Letter,   // the character in dark dots
    Inverse,  // the character light in a dark cell: a status digit or letter of an element that is on
    Drawing,  // line art, named by strDrawing
};

struct LcdGlyphEntry {
    LcdGlyph nId;
    std::string_view strText;  // one character in UTF-8
    LcdGlyphLook look;
    std::string_view strDrawing;  // Drawing: the drawing's name
};

// The entries in id order, each id once.
const std::vector<LcdGlyphEntry>& LcdGlyphCatalogue();
// The entry of an id, or null.
const LcdGlyphEntry* FindLcdGlyph(LcdGlyph nId);

// The length of the UTF-8 character that starts with byte c.
constexpr size_t Utf8CharLength(unsigned char c) {
    return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}
