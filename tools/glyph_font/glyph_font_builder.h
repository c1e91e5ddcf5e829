// Glyph font tool: builds the image of the 16x16 GB2312 glyph font file CHS16.FON.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t GLYPHFONT_FIRST_BYTE = 0xA1;
constexpr uint8_t GLYPHFONT_LAST_BYTE = 0xFE;
constexpr size_t GLYPHFONT_CELLS_PER_ROW = 94;
constexpr size_t GLYPHFONT_CELL_BYTES = 32;
constexpr size_t GLYPHFONT_IMAGE_BYTES =
    GLYPHFONT_CELLS_PER_ROW * GLYPHFONT_CELLS_PER_ROW * GLYPHFONT_CELL_BYTES;

constexpr const char* GLYPHFONT_DEFAULT_PCF_PATH = "/usr/share/fonts/X11/misc/guob16.pcf.gz";
constexpr const char* GLYPHFONT_DEFAULT_UNIFONT_PATH = "/usr/share/unifont/unifont.hex";

// Byte offset of the cell of GB2312 character (hi, lo) in the image; both bytes must be in 0xA1..0xFE.
size_t GlyphFontOffset(uint8_t hi, uint8_t lo);

// Encoding value under which the PCF source stores GB2312 character (hi, lo). Its charset is
// GB2312.80-0, the GL form: both bytes with the high bit cleared, so 0xB0A1 is stored as 0x3021.
unsigned PcfEncodingForGb2312(uint8_t hi, uint8_t lo);

// Fills font with the GLYPHFONT_IMAGE_BYTES image. The PCF font is used when it loads and holds any
// GB2312 glyph, otherwise the Unifont hex file; false when neither gives a glyph. Cells the chosen
// source lacks stay zero.
bool BuildGlyphFont(const std::string& strPcfPath, const std::string& strUnifontHexPath,
                    std::vector<uint8_t>& font);
