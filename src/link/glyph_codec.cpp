// Device link: the codec of user glyphs.
#include "link/glyph_codec.h"

#include <algorithm>

namespace {

// One byte of the transposed form: output byte b + 8p + k holds, as bit j, bit 7 - k of glyph byte
// b + p + 2j, for each half b (0, 16) and parity p (the even and the odd bytes of the half).
void Transpose(std::span<const uint8_t, GLYPH_BYTES> in, std::span<uint8_t, GLYPH_BYTES> out) {
    for (int b = 0; b < GLYPH_BYTES; b += 16)
        for (int p = 0; p < 2; ++p)
            for (int k = 0; k < 8; ++k) {
                uint8_t by = 0;
                for (int j = 0; j < 8; ++j)
                    if (in[b + p + 2 * j] & (0x80 >> k))
                        by |= uint8_t(1 << j);
                out[b + 8 * p + k] = by;
            }
}

void Untranspose(std::span<const uint8_t, GLYPH_BYTES> in, std::span<uint8_t, GLYPH_BYTES> out) {
    std::fill(out.begin(), out.end(), uint8_t(0));
    for (int b = 0; b < GLYPH_BYTES; b += 16)
        for (int p = 0; p < 2; ++p)
            for (int k = 0; k < 8; ++k)
                for (int j = 0; j < 8; ++j)
                    if (in[b + 8 * p + k] & (1 << j))
                        out[b + p + 2 * j] |= uint8_t(0x80 >> k);
}

}  // namespace

char NibbleToHexChar(int nValue) {
    if (nValue >= 0 && nValue <= 9)
        return char('0' + nValue);
    if (nValue >= 10 && nValue <= 15)
        return char('A' + nValue - 10);
    return '\0';
}

int HexCharToNibble(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

void EncodeGlyphBitmap(std::span<const uint8_t, GLYPH_BYTES> glyph, GlyphHexData& hex) {
    uint8_t turned[GLYPH_BYTES];
    Transpose(glyph, turned);
    for (int n = 0; n < GLYPH_BYTES; ++n) {
        hex.m_szHex[2 * n] = NibbleToHexChar(turned[n] >> 4);
        hex.m_szHex[2 * n + 1] = NibbleToHexChar(turned[n] & 15);
    }
}

void DecodeGlyphBitmap(const GlyphHexData& hex, std::span<uint8_t, GLYPH_BYTES> glyph) {
    uint8_t turned[GLYPH_BYTES];
    for (int n = 0; n < GLYPH_BYTES; ++n)
        turned[n] =
            uint8_t(HexCharToNibble(hex.m_szHex[2 * n]) << 4 | HexCharToNibble(hex.m_szHex[2 * n + 1]));
    Untranspose(turned, glyph);
}
