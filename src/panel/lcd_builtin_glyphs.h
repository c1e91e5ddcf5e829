// Front-panel display: the built-in 16x16 glyphs of the relay's Chinese LCD words.
// They are read from the glyph font through six glyph-set strings of GB2312 codes.
#pragma once

#include <cstdint>

#include "panel/lcd_glyphs.h"

constexpr int LCD_BUILTIN_ROWS = 6;
constexpr int LCD_BUILTIN_SLOTS = 16;
// LCD_BUILTIN_GLYPHS: 16 in each of the first five rows, 10 in the sixth.

// Glyph n lies at row n / 16, slot n % 16; a glyph is 16 rows of two bytes, bit 7 leftmost.
extern uint8_t g_lcdChineseGlyphs[LCD_BUILTIN_ROWS][LCD_BUILTIN_SLOTS][32];

// The glyph-set strings: two GB2312 code bytes per glyph.
extern const char* const LCD_GLYPH_SETS[LCD_BUILTIN_ROWS];

// How many glyphs row r holds (16, or 10 in the last row).
constexpr int LcdGlyphSetCount(int nRow) {
    return nRow == LCD_BUILTIN_ROWS - 1 ? 10 : LCD_BUILTIN_SLOTS;
}

// The same characters in UTF-8, for showing a built-in glyph as text.
extern const char* const LCD_GLYPH_SET_TEXTS[LCD_BUILTIN_ROWS];

// The 32 bytes of built-in glyph n, or null for a number outside 0..89.
inline const uint8_t* BuiltinGlyph(int n) {
    return n >= 0 && n < LCD_BUILTIN_GLYPHS ? g_lcdChineseGlyphs[n / LCD_BUILTIN_SLOTS][n % LCD_BUILTIN_SLOTS]
                                            : nullptr;
}

// Reads the first nGlyphs built-in glyphs from the open glyph font; without the font nothing changes.
void LoadBuiltinGlyphs(int nGlyphs = LCD_BUILTIN_GLYPHS);
