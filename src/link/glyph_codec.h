// Device link: one 16 x 16 user glyph as the 64 hex characters of the "UW" request and "UR" reply.
// The relay holds each 8 x 8 quarter of the glyph turned by a bit transposition, so the rows of the
// program's glyph become the columns of the relay's.
//
// Free functions behind the view's EncodeGlyphBitmap, DecodeGlyphBitmap, NibbleToHexChar and
// HexCharToNibble; none of them reads view state.
#pragma once

#include <cstdint>
#include <span>

constexpr int GLYPH_BYTES = 32;
constexpr int GLYPH_HEX_CHARS = 64;
constexpr int GLYPH_HEX_AT = 9;      // frame position of the hex characters; 7-8 hold the index + 5
constexpr int OLD_USER_GLYPHS = 40;  // the user glyphs 0..39 a relay of the old frame set holds

// The payload of a glyph frame: two upper-case hex characters per transposed byte, high nibble first.
struct GlyphHexData {
    char m_szHex[GLYPH_HEX_CHARS];
};
static_assert(sizeof(GlyphHexData) == GLYPH_HEX_CHARS);

// 0..9 give '0'..'9', 10..15 'A'..'F', any other value NUL.
char NibbleToHexChar(int nValue);
// '0'..'9' give 0..9, 'A'..'F' 10..15; any other character, lower-case letters too, 0.
int HexCharToNibble(char c);

// Fills all 64 characters of hex from the 32 bytes of glyph.
void EncodeGlyphBitmap(std::span<const uint8_t, GLYPH_BYTES> glyph, GlyphHexData& hex);
// Writes all 32 bytes of glyph from the 64 characters of hex.
void DecodeGlyphBitmap(const GlyphHexData& hex, std::span<uint8_t, GLYPH_BYTES> glyph);
