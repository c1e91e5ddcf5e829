// Front-panel display: the plain-character glyphs and the device character table.
#include "panel/lcd_glyphs.h"

#include <iterator>

namespace {

// Translates characters to LCD glyph ids and back, and builds the 256-entry table for the device's
// own codes. CharToGlyph and GlyphToChar share the offset below, but blank is a catch-all, so a
// round trip keeps only digits, letters, '-' and '.'. For the device table, the result of
// UsesNewGlyphSet is the kind of flag BuildCharsetTable takes to pick its rows. ExpandWideGlyph
// stands apart and works on bitmaps, not ids.
constexpr LcdGlyph LCD_GLYPH_OFFSET = 247;  // digits and letters: the character code + 247
constexpr float NEW_SET_FIRMWARE_ABOVE = 3.099f;
constexpr int NEW_SET_HEADER_VERSION = 28;
constexpr int TURKISH_CODE_PAGE = 1;

struct PunctuationGlyph {
    char c;
    LcdGlyph nGlyph;
};
constexpr PunctuationGlyph LCD_PUNCTUATION[] = {
    {'-', LCD_GLYPH_MINUS}, {'.', LCD_GLYPH_DOT}, {':', LCD_GLYPH_COLON}};

bool IsDigitOrLetter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// One range of device codes and the glyph of its first code; the older and newer sets differ only in
// the rows marked with a set, and the Cyrillic and Turkish code pages only in the last of those.
enum class CharsetRows { All, OldSet, NewSet, NewCyrillic, NewTurkish };
struct CharsetRange {
    int nFirst, nLast;
    CharsetRows rows;
    LcdGlyph nFirstGlyph;  // a blank range has the blank for every code
    bool bSame;            // every code of the range has nFirstGlyph
};
// For each combination of set and code page, exactly one row applies to each code from 0 to 255.
// BuildCharsetTable relies on this: a gap would leave the caller's old entry in place, and an
// overlap would let the later row win.
constexpr CharsetRange CHARSET_RANGES[] = {
    {0, 15, CharsetRows::All, LCD_GLYPH_BLANK, true},
    {16, 122, CharsetRows::All, 16 + 247, false},
    {123, 127, CharsetRows::All, 507, false},
    {128, 159, CharsetRows::All, 375, false},
    {160, 160, CharsetRows::All, 423, true},
    {161, 178, CharsetRows::NewSet, 646, false},
    {161, 178, CharsetRows::OldSet, 414, false},
    {179, 216, CharsetRows::NewTurkish, 702, false},
    {179, 216, CharsetRows::NewCyrillic, 664, false},
    {179, 216, CharsetRows::OldSet, 432, false},
    {217, 228, CharsetRows::All, 487, false},
    {229, 231, CharsetRows::All, LCD_GLYPH_BLANK, true},
    {232, 239, CharsetRows::All, 499, false},
    {240, 240, CharsetRows::All, LCD_GLYPH_BLANK, true},
    {241, 241, CharsetRows::All, 937, true},
    {242, 243, CharsetRows::All, LCD_GLYPH_BLANK, true},
    {244, 244, CharsetRows::All, 471, true},
    {245, 245, CharsetRows::All, 470, true},
    {246, 246, CharsetRows::All, 475, true},
    {247, 247, CharsetRows::All, 483, true},
    {248, 252, CharsetRows::All, 800, false},
    {253, 253, CharsetRows::All, 473, true},
    {254, 255, CharsetRows::All, LCD_GLYPH_BLANK, true},
};

// The code page has no effect in the older set, where both page-specific rows are refused.
bool RowsApply(CharsetRows rows, bool bNewSet, int nCodePage) {
    switch (rows) {
        case CharsetRows::All:
            return true;
        case CharsetRows::OldSet:
            return !bNewSet;
        case CharsetRows::NewSet:
            return bNewSet;
        case CharsetRows::NewCyrillic:
            return bNewSet && nCodePage != TURKISH_CODE_PAGE;
        case CharsetRows::NewTurkish:
            return bNewSet && nCodePage == TURKISH_CODE_PAGE;
    }
    return false;
}

}  // namespace

LcdGlyph CharToGlyph(char c) {
    if (IsDigitOrLetter(c))
        return LcdGlyph(static_cast<unsigned char>(c)) + LCD_GLYPH_OFFSET;
    for (const PunctuationGlyph& p : LCD_PUNCTUATION)
        if (p.c == c)
            return p.nGlyph;
    return LCD_GLYPH_BLANK;
}

char GlyphToChar(LcdGlyph nGlyph) {
    if (nGlyph == LCD_GLYPH_DOT)
        return '.';
    if (nGlyph == LCD_GLYPH_MINUS || nGlyph == LCD_GLYPH_WIRE)
        return '-';
    // The range test must come before the narrowing to char: glyph 560 gives 313, which would
    // otherwise narrow to 57 and read as '9'.
    const int c = nGlyph - LCD_GLYPH_OFFSET;
    return c >= 0 && c < 128 && IsDigitOrLetter(char(c)) ? char(c) : ' ';
}

bool UsesNewGlyphSet(bool bOnline, float fFirmwareVersion, const char (&szHeader)[14]) {
    if (bOnline)
        return fFirmwareVersion > NEW_SET_FIRMWARE_ABOVE;
    // The two characters are not checked to be digits; "28" gives 10 * 2 + 8 = 28 and just reaches
    // the newer set.
    return 10 * (szHeader[12] - '0') + (szHeader[13] - '0') >= NEW_SET_HEADER_VERSION;
}

void BuildCharsetTable(int (&charToGlyph)[256], bool bNewSet, int nCodePage) {
    for (const CharsetRange& range : CHARSET_RANGES) {
        if (!RowsApply(range.rows, bNewSet, nCodePage))
            continue;
        // In a running range, code 130 becomes 375 + (130 - 128) = 377.
        for (int g = range.nFirst; g <= range.nLast; ++g)
            charToGlyph[g] = range.bSame ? range.nFirstGlyph : range.nFirstGlyph + (g - range.nFirst);
    }
}

// Bit order is reversed on the way: the leftmost pixel is a byte's highest bit but the lowest bit
// of its half in the result. With r = 0 and half = 1, 0x80 sets bit 10 of rows[2]. The two-pixel
// border stays zero from the initialisation.
std::array<uint32_t, LCD_PAIR_PICTURE_SIZE> ExpandWideGlyph(const uint8_t (&glyph)[32]) {
    std::array<uint32_t, LCD_PAIR_PICTURE_SIZE> rows{};
    for (int r = 0; r < 16; ++r)
        for (int half = 0; half < 2; ++half)
            for (int j = 0; j < 8; ++j)
                if (glyph[2 * r + half] & (0x80 >> j))
                    rows[size_t(2 + r)] |= uint32_t(1) << (2 + 8 * half + j);
    return rows;
}
