// Glyph font tool: assembles the CHS16.FON image from a PCF bitmap font, or from a Unifont hex file
// (mapped from GB2312 to Unicode through iconv) when the PCF font is unavailable.

#include "glyph_font_builder.h"

#include <iconv.h>

#include <algorithm>
#include <fstream>
#include <unordered_map>

#include "pcf_font.h"

namespace {

constexpr size_t GLYPHFONT_HEX_WIDE_DIGITS = 64;    // 16 rows of 16 pixels
constexpr size_t GLYPHFONT_HEX_NARROW_DIGITS = 32;  // 16 rows of 8 pixels

template <typename Visit>
void ForEachGb2312(Visit visit) {
    for (unsigned nHi = GLYPHFONT_FIRST_BYTE; nHi <= GLYPHFONT_LAST_BYTE; ++nHi) {
        for (unsigned nLo = GLYPHFONT_FIRST_BYTE; nLo <= GLYPHFONT_LAST_BYTE; ++nLo) {
            visit(static_cast<uint8_t>(nHi), static_cast<uint8_t>(nLo));
        }
    }
}

bool FillFromPcf(const std::string& strPath, std::vector<uint8_t>& font) {
    CPcfFont pcf;
    if (!pcf.Load(strPath)) {
        return false;
    }
    bool bAny = false;
    ForEachGb2312([&](uint8_t hi, uint8_t lo) {
        const unsigned nEncoding = PcfEncodingForGb2312(hi, lo);
        if (pcf.HasGlyph(nEncoding)) {
            const GlyphCell cell = pcf.GetCell16(nEncoding);
            std::copy(cell.begin(), cell.end(), font.begin() + GlyphFontOffset(hi, lo));
            bAny = true;
        }
    });
    return bAny;
}

// Image offset of every GB2312 character that iconv maps to a single code point, keyed by code point.
bool MapGb2312ToUnicode(std::unordered_map<uint32_t, size_t>& offsets) {
    iconv_t pConverter = iconv_open("UCS-4LE", "GB2312");
    if (pConverter == reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1))) {
        return false;
    }
    ForEachGb2312([&](uint8_t hi, uint8_t lo) {
        char acIn[2] = {static_cast<char>(hi), static_cast<char>(lo)};
        unsigned char acOut[4] = {};
        char* pIn = acIn;
        char* pOut = reinterpret_cast<char*>(acOut);
        size_t nInLeft = sizeof(acIn);
        size_t nOutLeft = sizeof(acOut);
        iconv(pConverter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(pConverter, &pIn, &nInLeft, &pOut, &nOutLeft) == static_cast<size_t>(-1) || nInLeft != 0 ||
            nOutLeft != 0) {
            return;  // unassigned in GB2312
        }
        const uint32_t nCodePoint =
            acOut[0] | (acOut[1] << 8) | (acOut[2] << 16) | (uint32_t(acOut[3]) << 24);
        offsets.emplace(nCodePoint, GlyphFontOffset(hi, lo));
    });
    iconv_close(pConverter);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool AllHex(const std::string& str, size_t nBegin, size_t nEnd) {
    return std::all_of(str.begin() + nBegin, str.begin() + nEnd, [](char c) { return HexDigit(c) >= 0; });
}

uint8_t HexByte(const std::string& str, size_t nPos) {
    return static_cast<uint8_t>(HexDigit(str[nPos]) << 4 | HexDigit(str[nPos + 1]));
}

// Lines are "CODEPOINT:BITMAP" with one hex byte pair per 8 pixels of a row, top row first. Narrow glyphs
// go into the left half of the cell, where a half-width form sits in a full-width cell.
bool FillFromUnifontHex(const std::string& strPath, std::vector<uint8_t>& font) {
    std::unordered_map<uint32_t, size_t> offsets;
    std::ifstream file(strPath);
    if (!file || !MapGb2312ToUnicode(offsets)) {
        return false;
    }
    bool bAny = false;
    std::string strLine;
    while (std::getline(file, strLine)) {
        if (!strLine.empty() && strLine.back() == '\r') {
            strLine.pop_back();
        }
        const size_t nColon = strLine.find(':');
        const size_t nDigits = nColon == std::string::npos ? 0 : strLine.size() - nColon - 1;
        if (nColon == 0 || nColon > 6 || !AllHex(strLine, 0, nColon) ||
            (nDigits != GLYPHFONT_HEX_WIDE_DIGITS && nDigits != GLYPHFONT_HEX_NARROW_DIGITS) ||
            !AllHex(strLine, nColon + 1, strLine.size())) {
            continue;
        }
        const auto it =
            offsets.find(static_cast<uint32_t>(std::stoul(strLine.substr(0, nColon), nullptr, 16)));
        if (it == offsets.end()) {
            continue;
        }
        const bool bWide = nDigits == GLYPHFONT_HEX_WIDE_DIGITS;
        uint8_t* pCell = font.data() + it->second;
        for (size_t nRow = 0; nRow < 16; ++nRow) {
            const size_t nPos = nColon + 1 + nRow * (bWide ? 4 : 2);
            pCell[nRow * 2] = HexByte(strLine, nPos);
            pCell[nRow * 2 + 1] = bWide ? HexByte(strLine, nPos + 2) : 0;
        }
        bAny = true;
    }
    return bAny;
}

}  // namespace

size_t GlyphFontOffset(uint8_t hi, uint8_t lo) {
    return (size_t(hi - GLYPHFONT_FIRST_BYTE) * GLYPHFONT_CELLS_PER_ROW + size_t(lo - GLYPHFONT_FIRST_BYTE)) *
           GLYPHFONT_CELL_BYTES;
}

unsigned PcfEncodingForGb2312(uint8_t hi, uint8_t lo) {
    return unsigned(hi & 0x7F) << 8 | unsigned(lo & 0x7F);
}

bool BuildGlyphFont(const std::string& strPcfPath, const std::string& strUnifontHexPath,
                    std::vector<uint8_t>& font) {
    font.assign(GLYPHFONT_IMAGE_BYTES, 0);
    return FillFromPcf(strPcfPath, font) || FillFromUnifontHex(strUnifontHexPath, font);
}
