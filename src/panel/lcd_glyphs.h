// Front-panel display: the LCD's glyph ids, the plain characters they show and the table from the
// relay's own character codes to glyph ids. A glyph id is also the resource id of its picture.
#pragma once

#include <array>
#include <cstdint>

using LcdGlyph = int;

constexpr LcdGlyph LCD_GLYPH_BLANK = 279;
constexpr LcdGlyph LCD_GLYPH_PASSWORD_SET = 289;   // the PASSWORD page's cursor cell while a password is set
constexpr LcdGlyph LCD_GLYPH_MINUS = 292;          // '-', also the energised wire of the listing
constexpr LcdGlyph LCD_GLYPH_DOT = 293;            // '.'
constexpr LcdGlyph LCD_GLYPH_PASSWORD_NONE = 295;  // and while none is
constexpr LcdGlyph LCD_GLYPH_PAGE_1 = 296;         // the PI and AR pages' sub-page digit
constexpr LcdGlyph LCD_GLYPH_PAGE_2 = 297;
constexpr LcdGlyph LCD_GLYPH_DIGIT_LAST = 304;  // the glyphs above it are no digits
constexpr LcdGlyph LCD_GLYPH_COLON = 305;
constexpr LcdGlyph LCD_GLYPH_ARROW = 309;       // the main list's arrow
constexpr LcdGlyph LCD_GLYPH_R = 329;           // "R", the mark of the clock page in cell 0
constexpr LcdGlyph LCD_GLYPH_CHECK = 482;       // a password is set; the chosen line of the INITIAL page
constexpr LcdGlyph LCD_GLYPH_LOCK = 498;        // beside the PASSWORD word of the lock notice
constexpr LcdGlyph LCD_GLYPH_CURSOR = 506;      // the block cursor
constexpr LcdGlyph LCD_GLYPH_SIGN_MINUS = 523;  // the sign cell of a negative value on the block pages
constexpr LcdGlyph LCD_GLYPH_WIRE = 942;        // the listing's plain wire
constexpr LcdGlyph LCD_GLYPH_DEGREE = 970;
// The first cell of a two-cell 16x16 glyph; the second cell holds the glyph's number.
constexpr LcdGlyph LCD_GLYPH_PAIR_BUILTIN = 1216;
constexpr LcdGlyph LCD_GLYPH_PAIR_USER = 1210;
constexpr int LCD_BUILTIN_GLYPHS = 90;
constexpr int LCD_USER_GLYPHS = 60;

// Bitmap ids of the cursor underline pictures of the two blink phases.
constexpr unsigned LCD_BITMAP_UNDERLINE_ALT = 513;
constexpr unsigned LCD_BITMAP_UNDERLINE = 514;

// Digits and letters are their code + 247, '-' 292, '.' 293, ':' 305; anything else, the space and the
// codes 128..255 included, is the blank 279.
LcdGlyph CharToGlyph(char c);

// The plain character a cell shows, as the key handlers read numbers and names back: '.', the digits
// and letters, '-' for 292 and for the wire 942; a space for anything else, ':' included.
char GlyphToChar(LcdGlyph nGlyph);

// True when the relay has the newer glyph set: online with a firmware above 3.099, or offline with a
// program whose header's format version (its 13th and 14th characters as decimal digits) is 28 or more.
bool UsesNewGlyphSet(bool bOnline, float fFirmwareVersion, const char (&szHeader)[14]);

// Fills the table from device character code to glyph id. The code page counts only in the newer set:
// 1 is Turkish, any other value Cyrillic.
void BuildCharsetTable(int (&charToGlyph)[256], bool bNewSet, int nCodePage);

// A 16x16 glyph (16 rows of two bytes, the most significant bit leftmost) laid into its 20 x 20
// picture: row r, bit j of the first byte at (2 + j, 2 + r), of the second byte at (10 + j, 2 + r).
// Row y of the result has bit x set where pixel (x, y) is black.
constexpr int LCD_PAIR_PICTURE_SIZE = 20;
std::array<uint32_t, LCD_PAIR_PICTURE_SIZE> ExpandWideGlyph(const uint8_t (&glyph)[32]);
