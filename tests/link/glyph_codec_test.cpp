// Tests of the glyph codec: the transposition against a worked glyph, the hex characters, and round
// trips of random glyphs.
#include "link/glyph_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

namespace {

using Glyph = std::array<uint8_t, GLYPH_BYTES>;

std::string Hex(const Glyph& glyph) {
    GlyphHexData hex;
    EncodeGlyphBitmap(glyph, hex);
    return std::string(hex.m_szHex, GLYPH_HEX_CHARS);
}

Glyph Decode(const std::string& str) {
    GlyphHexData hex;
    std::copy_n(str.begin(), GLYPH_HEX_CHARS, hex.m_szHex);
    Glyph glyph;
    glyph.fill(0xAA);  // decoding writes every byte
    DecodeGlyphBitmap(hex, glyph);
    return glyph;
}

TEST(GlyphCodec, EachQuarterIsTransposed) {
    // The top-left dot (bit 7 of byte 0) becomes bit 0 of the first output byte.
    Glyph corner{};
    corner[0] = 0x80;
    EXPECT_EQ(Hex(corner), "01" + std::string(62, '0'));
    EXPECT_EQ(Decode(Hex(corner)), corner);
    // The last dot of the odd bytes of the second half (bit 0 of byte 31: k = 7, j = 7) lands in
    // bit 7 of output byte 16 + 8 + 7 = 31.
    Glyph last{};
    last[31] = 0x01;
    EXPECT_EQ(Hex(last), std::string(62, '0') + "80");
    // A full even row of the first half (byte 2, j = 1) sets bit 1 of output bytes 0..7.
    Glyph row{};
    row[2] = 0xFF;
    EXPECT_EQ(Hex(row), "0202020202020202" + std::string(48, '0'));
}

TEST(GlyphCodec, HexCharactersAreUpperCaseAndOthersReadAsZero) {
    EXPECT_EQ(NibbleToHexChar(0), '0');
    EXPECT_EQ(NibbleToHexChar(15), 'F');
    EXPECT_EQ(NibbleToHexChar(16), '\0');
    EXPECT_EQ(NibbleToHexChar(-1), '\0');
    EXPECT_EQ(HexCharToNibble('A'), 10);
    EXPECT_EQ(HexCharToNibble('a'), 0);
    EXPECT_EQ(HexCharToNibble('G'), 0);
    // A received glyph in lower case counts as blank.
    EXPECT_EQ(Decode(std::string(GLYPH_HEX_CHARS, 'f')), Glyph{});
    EXPECT_EQ(Decode(std::string(GLYPH_HEX_CHARS, 'F')), [] {
        Glyph full;
        full.fill(0xFF);
        return full;
    }());
}

TEST(GlyphCodec, RandomGlyphsComeBackBitForBit) {
    std::mt19937 rng(60);
    for (int n = 0; n < 200; ++n) {
        Glyph glyph;
        for (uint8_t& by : glyph)
            by = uint8_t(rng());
        const std::string hex = Hex(glyph);
        ASSERT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        ASSERT_EQ(Decode(hex), glyph) << n;
    }
}

}  // namespace
