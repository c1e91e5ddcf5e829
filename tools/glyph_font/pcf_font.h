// Glyph font tool: reader for X11 PCF bitmap fonts (Portable Compiled Format), plain or gzip-compressed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A 16x16 cell in the font file's layout: 16 rows of two bytes, MSB leftmost.
using GlyphCell = std::array<uint8_t, 32>;

// Loads the metrics, bitmaps and encoding table of a PCF font and renders single glyphs into 16x16 cells.
// Bitmaps are kept normalised to most-significant-bit-first, big-endian rows, whatever the file uses.
class CPcfFont {
public:
    // False on a missing, truncated or malformed file; never reads past its buffer.
    bool Load(const std::string& strPath);

    // nEncoding is the font's own encoding value: (byte1 << 8) | byte2 as stored in its encoding table.
    bool HasGlyph(unsigned nEncoding) const;

    // The glyph placed in a 16x16 cell: its baseline sits at the font's ascent, its origin at column 0, and
    // whatever falls outside the cell is clipped. A zero cell when the glyph is absent.
    GlyphCell GetCell16(unsigned nEncoding) const;

    size_t GetGlyphCount() const { return m_vecGlyphs.size(); }

private:
    struct Glyph {
        int nLeft = 0;    // left side bearing: column of the bitmap's first pixel relative to the origin
        int nAscent = 0;  // rows of the bitmap above the baseline
        int nWidth = 0;
        int nHeight = 0;
        size_t nOffset = 0;  // start of the bitmap in m_vecBitmaps
        size_t nStride = 0;  // bytes per bitmap row, padding included
    };

    void Clear();
    bool Parse(const std::vector<uint8_t>& data);
    const Glyph* FindGlyph(unsigned nEncoding) const;

    std::vector<Glyph> m_vecGlyphs;
    std::vector<uint8_t> m_vecBitmaps;
    std::vector<uint16_t> m_vecEncodingIndex;  // glyph index per encoding, row-major over byte1 then byte2
    unsigned m_nMinByte1 = 0;
    unsigned m_nMinByte2 = 0;
    unsigned m_nByte1Count = 0;
    unsigned m_nByte2Count = 0;
    int m_nFontAscent = 0;
};
