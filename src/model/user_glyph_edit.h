// Program model: the user-glyph set of the text screens being edited without a window: clearing a
// glyph, and typed Chinese text turned character by character into glyphs of the 16x16 glyph font.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int USER_GLYPH_CELLS = 60;
constexpr int USER_GLYPH_SIZE = 32;

// The traditional-to-simplified table beside the program: for every Big5 code lead x 256 + trail the
// two bytes of its GB2312 code (zero where there is none).
constexpr const char* BIG5_TO_GB_TABLE_NAME = "b2g.dat";
constexpr size_t BIG5_TO_GB_TABLE_BYTES = 65536 * 2;

enum class Big5TableStatus { Missing, TooShort, Ready };

class CBig5ToGbTable {
public:
    Big5TableStatus Load(const std::string& strPath);
    // The GB2312 code of a Big5 code, or 0 when the table has none.
    uint16_t Lookup(uint8_t byLead, uint8_t byTrail) const;
    bool Ready() const { return m_bytes.size() == BIG5_TO_GB_TABLE_BYTES; }

private:
    std::vector<uint8_t> m_bytes;
};

// The text (UTF-8) as GB2312 bytes. A character GB2312 lacks is taken through its Big5 code and the table
// to its simplified form; without a ready table, or where neither knows the character, it is left out.
// Characters below 0x80 pass as they are.
std::string TextToGb2312(const std::string& strUtf8, const CBig5ToGbTable* pTable);

// Reads the 32 bytes of the glyph of GB2312 character (lead, trail); false leaves them zero.
using GlyphFontReader = std::function<bool(uint8_t, uint8_t, uint8_t*)>;

struct UserGlyphEdit {
    uint8_t glyphs[USER_GLYPH_CELLS][USER_GLYPH_SIZE] = {};
    int nSelected = 0;
    bool bModified = false;

    void Select(int nCell);
    // The selected glyph becomes empty and the next cell is selected.
    void ClearSelected();
    // Stores the glyph of every GB2312 character of the bytes from the selected cell on, wrapping after the
    // last cell. A byte below 0xA1 is skipped; one from 0xA1 on pairs with the next, and a pair whose
    // lead or trail lies outside 0xA1..0xFE is skipped whole. Returns the number of glyphs stored.
    int LoadGb2312(const std::string& gb, const GlyphFontReader& readGlyph);
};
