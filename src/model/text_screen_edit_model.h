// Program model: the text-screen editor without its window. It holds the editor's working copies of
// the 31 screens, their in-use flags and the 60 user glyphs, places palette entries and typed
// characters at the cursor, writes the phone row, checks the phone screens and stores it all into
// the program on OK. The dialog paints what it holds and forwards the user's clicks and keys here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/screen_field_model.h"

constexpr int TEXT_SCREENS = TEXT_SCREEN_COUNT - 1;  // H01..H1F
constexpr int PHONE_SCREEN_LIMIT = 20;               // a phone row only on H01..H14
constexpr int PHONE_TEXT_MAX = 15;
constexpr int CHAR_PALETTE_ENTRIES = 215;
constexpr int BUILTIN_PALETTE_ENTRIES = 85;
constexpr int USER_PALETTE_ENTRIES = 60;
constexpr int USER_GLYPH_BYTES = 32;
constexpr uint8_t SCREEN_IN_USE = 0x10;
constexpr uint8_t SCREEN_NOT_IN_USE = 0x20;

enum class PaletteKind { DeviceChars, BuiltinGlyphs, UserGlyphs };

// The entries a palette shows.
int PaletteCount(PaletteKind kind);

// One entry of the device-character palette: the code it writes and the glyph that shows it.
struct CharPaletteEntry {
    uint8_t byCode;
    LcdGlyph nGlyph;
};
using CharPalette = std::array<CharPaletteEntry, CHAR_PALETTE_ENTRIES>;

// The palette for the relay's character set; its glyphs are the character table's (BuildCharsetTable)
// but for code 0xA0, which the palette shows with glyph 413.
CharPalette BuildCharPalette(bool bNewSet, int nCodePage);
// The glyph of the first palette entry of each code; the blank for codes the palette lacks.
void BuildGlyphForCode(const CharPalette& palette, int (&glyphForCode)[256]);
// The built-in glyph index of entry k of the built-in glyph palette (indexes 2 and 3 are not offered).
inline int BuiltinPaletteGlyph(int k) {
    return k < 2 ? k : k + 2;
}

class CTextScreenEditModel {
public:
    // The program supplies the screens, the in-use flags, the user glyphs and what the fields show.
    CTextScreenEditModel(const ProgramData& program, bool bNewSet, int nCodePage);

    // The working copies from the program, and every screen's preview from its bytes.
    void Load();

    // The current screen, 0 for H01.
    int Screen() const { return m_edit.nScreen - 1; }
    void SelectScreen(int nIndex);
    int Cursor() const { return m_edit.nCursor; }
    void SetCursor(int nCell);
    bool Modified() const { return m_edit.bModified; }

    // A palette click at the cursor: frees the cells, places entry nEntry of the palette and moves on by
    // one cell. False when the entry is refused outright (a screen with a phone row takes only the
    // characters up to 'z').
    bool ClickPalette(PaletteKind kind, int nEntry);
    // A typed character, placed as its device-character entry; false for a character the palette lacks.
    bool TypeChar(char c);
    // True when the current screen may hold a phone row.
    bool PhoneRowAllowed() const { return Screen() < PHONE_SCREEN_LIMIT; }
    // Row 0 of the current screen becomes a phone row with up to 15 characters of strText.
    bool PutPhoneRow(const std::string& strText);
    void ClearScreen();
    // The user glyphs the glyph dialog handed back; bChanged sets the modified mark.
    void SetUserGlyphs(const uint8_t (&glyphs)[USER_PALETTE_ENTRIES][USER_GLYPH_BYTES], bool bChanged);

    // The first phone screen (H01..H14 with a phone row) whose other rows hold a glyph or a code the
    // relay cannot show beside the phone text, or -1.
    int FirstBadPhoneScreen() const;
    // Writes the screens, the in-use flags into the H records and the user glyphs into the program.
    void Store(ProgramData& program) const;

    const CharPalette& Palette() const { return m_palette; }
    const int* GlyphForCode() const { return m_glyphForCode; }
    const uint8_t* Bytes(int nIndex) const { return &m_edit.screens[nIndex + 1].m_text[0][0]; }
    const LcdGlyph* Preview(int nIndex) const { return m_edit.preview[nIndex]; }
    CScreenFieldModel& Fields() { return m_fields; }

    int m_inUse[TEXT_SCREENS] = {};
    uint8_t m_userGlyphs[USER_PALETTE_ENTRIES][USER_GLYPH_BYTES] = {};

private:
    uint8_t* CurBytes() { return &m_edit.screens[m_edit.nScreen].m_text[0][0]; }
    LcdGlyph* CurGlyphs() { return m_edit.preview[m_edit.nScreen - 1]; }
    void SetCell(int nCell, uint8_t by, LcdGlyph nGlyph);
    void FreeCells(int nCells);
    void RemoveGlyphsAtCursor(bool bGlyphPalette);
    void PutPaletteEntry(PaletteKind kind, int nEntry);
    void Advance();

    const ProgramData& m_program;
    CharPalette m_palette;
    int m_glyphForCode[256] = {};
    ScreenEditState m_edit;
    CScreenFieldModel m_fields;
};
