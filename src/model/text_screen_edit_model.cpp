// Program model: the text-screen editor's working copies and the edits made on them.
#include "model/text_screen_edit_model.h"

#include <algorithm>
#include <cstring>

#include "panel/lcd_glyphs.h"

namespace {

constexpr int COLS = 16;
constexpr int CELLS = 64;
constexpr uint8_t PAIR_BUILTIN = 0xFF;
constexpr uint8_t PAIR_USER = 0xFE;
// The second byte of a user glyph pair is the palette entry plus this, so entry 0 is stored as 5
// and entry 59 as 64.
constexpr uint8_t USER_GLYPH_BIAS = 5;
constexpr uint8_t PHONE_SCREEN_LAST_CODE = 0x7A;  // 'z': beside a phone row the relay shows no more
constexpr LcdGlyph PHONE_GLYPH_OFFSET = 247;      // the phone row shows its characters as code + 247
// 0x7A - 0x20 + 1 = 91 entries, so entry 90 is 'z' and entry 91 is the first one refused.
constexpr int PHONE_CHAR_ENTRIES = PHONE_SCREEN_LAST_CODE - 0x20 + 1;
constexpr uint8_t CODE_SHOWN_APART = 0xA0;
constexpr LcdGlyph GLYPH_OF_CODE_SHOWN_APART = 413;

// The palette's codes in runs: entries from nFirstEntry take the codes from byFirstCode on.
struct CodeRun {
    int nFirstEntry;
    int nLastEntry;
    uint8_t byFirstCode;
};
// The runs are inclusive and must cover entries 0..214 without a gap, because an entry left out
// would keep code 0 and glyph 0. TypeChar relies on the first run starting at entry 0 with code
// 0x20.
constexpr CodeRun CODE_RUNS[] = {
    {0, 196, 0x20},   {197, 203, 0xE8}, {204, 205, 0x10}, {206, 210, 0xF8},
    {211, 211, 0xF4}, {212, 212, 0xF5}, {213, 213, 0xFD}, {214, 214, 0xF6},
};

bool IsPairLead(uint8_t by) {
    return by == PAIR_BUILTIN || by == PAIR_USER;
}

}  // namespace

int PaletteCount(PaletteKind kind) {
    switch (kind) {
        case PaletteKind::DeviceChars:
            return CHAR_PALETTE_ENTRIES;
        case PaletteKind::BuiltinGlyphs:
            return BUILTIN_PALETTE_ENTRIES;
        case PaletteKind::UserGlyphs:
            return USER_PALETTE_ENTRIES;
    }
    // Reached only by a value outside the enum; a count of 0 makes ClickPalette refuse every
    // entry.
    return 0;
}

CharPalette BuildCharPalette(bool bNewSet, int nCodePage) {
    int charToGlyph[256];
    std::fill(std::begin(charToGlyph), std::end(charToGlyph), LCD_GLYPH_BLANK);
    BuildCharsetTable(charToGlyph, bNewSet, nCodePage);
    CharPalette palette{};
    for (const CodeRun& run : CODE_RUNS)
        for (int a = run.nFirstEntry; a <= run.nLastEntry; ++a) {
            const uint8_t byCode = uint8_t(run.byFirstCode + (a - run.nFirstEntry));
            palette[size_t(a)] = {
                byCode, byCode == CODE_SHOWN_APART ? GLYPH_OF_CODE_SHOWN_APART : charToGlyph[byCode]};
        }
    return palette;
}

// bSet records which codes are taken, because a glyph that is itself the blank could not be told
// from a code not yet met.
void BuildGlyphForCode(const CharPalette& palette, int (&glyphForCode)[256]) {
    bool bSet[256] = {};
    std::fill(std::begin(glyphForCode), std::end(glyphForCode), LCD_GLYPH_BLANK);
    for (const CharPaletteEntry& e : palette)
        if (!bSet[e.byCode]) {
            bSet[e.byCode] = true;
            glyphForCode[e.byCode] = e.nGlyph;
        }
}

// The program is held by reference and must outlive the model. m_glyphForCode is still all zero
// while m_fields is constructed; the body fills it afterwards, so Load has to come later than
// both.
CTextScreenEditModel::CTextScreenEditModel(const ProgramData& program, bool bNewSet, int nCodePage)
    : m_program(program),
      m_palette(BuildCharPalette(bNewSet, nCodePage)),
      m_fields(program, m_glyphForCode, m_edit) {
    BuildGlyphForCode(m_palette, m_glyphForCode);
}

void CTextScreenEditModel::Load() {
    for (int s = 1; s <= TEXT_SCREENS; ++s) {
        std::memcpy(m_edit.screens[s].m_text, m_program.m_textScreens[s].m_text,
                    sizeof m_edit.screens[s].m_text);
        // A missing H record, or any byte other than SCREEN_IN_USE, counts as not in use. Screens
        // and records count from 1, the flags from 0.
        const uint8_t* rec = m_program.m_blockTables.Record(BlockTable::H, s);
        m_inUse[s - 1] = rec && rec[1] == SCREEN_IN_USE;
    }
    std::memcpy(m_userGlyphs, m_program.m_userGlyphs, sizeof m_userGlyphs);
    m_edit.nScreen = 1;
    m_edit.nCursor = 0;
    m_edit.bModified = false;
    // The previews are derived from the screen bytes, so this must follow the copying above.
    m_fields.RebuildPreview();
}

void CTextScreenEditModel::SelectScreen(int nIndex) {
    if (nIndex >= 0 && nIndex < TEXT_SCREENS)
        m_edit.nScreen = nIndex + 1;
}

void CTextScreenEditModel::SetCursor(int nCell) {
    if (nCell >= 0 && nCell < CELLS)
        m_edit.nCursor = nCell;
}

// Byte and preview glyph are written together, so the preview stays in step without a rebuild. The
// modified mark is left to the callers.
void CTextScreenEditModel::SetCell(int nCell, uint8_t by, LcdGlyph nGlyph) {
    if (nCell < 0 || nCell >= CELLS)
        return;
    CurBytes()[nCell] = by;
    CurGlyphs()[nCell] = nGlyph;
}

// A row field under the cursor goes whole; otherwise the inline fields the written cells break into.
void CTextScreenEditModel::FreeCells(int nCells) {
    m_fields.ClearRowField(m_edit.nCursor / COLS);
    m_fields.ClearFieldsAtCursor(nCells);
}

// A glyph pair fills two cells, and overwriting one half would strand the other. Each pair the
// coming write touches is therefore blanked whole first. b points at the live bytes, so the later
// tests already see what the earlier ones blanked.
void CTextScreenEditModel::RemoveGlyphsAtCursor(bool bGlyphPalette) {
    const int p = m_edit.nCursor;
    const uint8_t* b = CurBytes();
    auto blankPair = [this](int nCell) {
        SetCell(nCell, ' ', LCD_GLYPH_BLANK);
        SetCell(nCell + 1, ' ', LCD_GLYPH_BLANK);
    };
    if (IsPairLead(b[p]))
        blankPair(p);
    // The cursor may stand on a pair's second half. The column test keeps the look back inside the
    // row, and inside the buffer at cell 0.
    if (p % COLS != 0 && IsPairLead(b[p - 1]))
        blankPair(p - 1);
    // A glyph also covers the next cell: with the cursor in column 4 and a pair in columns 5 and
    // 6, writing column 5 would leave column 6 without its lead.
    if (bGlyphPalette && p % COLS != COLS - 1 && IsPairLead(b[p + 1]))
        blankPair(p + 1);
}

// Expects an entry already checked against PaletteCount. After a pair the cursor is left on its
// second half, so that the Advance that follows steps past it: a pair put at cell 4 ends with the
// cursor at 6.
void CTextScreenEditModel::PutPaletteEntry(PaletteKind kind, int nEntry) {
    const int p = m_edit.nCursor;
    if (kind == PaletteKind::DeviceChars) {
        SetCell(p, m_palette[size_t(nEntry)].byCode, m_palette[size_t(nEntry)].nGlyph);
        return;
    }
    if (p % COLS == COLS - 1)
        return;  // a pair never spans two rows
    if (kind == PaletteKind::BuiltinGlyphs) {
        const int nIndex = BuiltinPaletteGlyph(nEntry);
        SetCell(p, PAIR_BUILTIN, LCD_GLYPH_PAIR_BUILTIN);
        // The preview needs no bias: a built-in glyph is shown by its index, the same number as
        // the byte.
        SetCell(p + 1, uint8_t(nIndex), nIndex);
    } else {
        SetCell(p, PAIR_USER, LCD_GLYPH_PAIR_USER);
        SetCell(p + 1, uint8_t(nEntry + USER_GLYPH_BIAS), nEntry);
    }
    ++m_edit.nCursor;
}

void CTextScreenEditModel::Advance() {
    // After cell 63 the cursor wraps to cell 0.
    m_edit.nCursor = (m_edit.nCursor + 1) % CELLS;
}

// All refusals come before the first change, so false means the screen is untouched. The order
// then matters: fields and old pairs around the cursor have to go before the new bytes overwrite
// the marks they are recognised by.
bool CTextScreenEditModel::ClickPalette(PaletteKind kind, int nEntry) {
    if (nEntry < 0 || nEntry >= PaletteCount(kind))
        return false;
    if (CurBytes()[0] == kScreenPhoneRow &&
        (kind != PaletteKind::DeviceChars || nEntry >= PHONE_CHAR_ENTRIES))
        return false;
    const bool bGlyph = kind != PaletteKind::DeviceChars;
    FreeCells(bGlyph ? 2 : 1);
    RemoveGlyphsAtCursor(bGlyph);
    PutPaletteEntry(kind, nEntry);
    Advance();
    m_edit.bModified = true;
    return true;
}

bool CTextScreenEditModel::TypeChar(char c) {
    // 'A' is 0x41 and gives entry 33. The limit of 'z' holds here for every screen, with or
    // without a phone row.
    const int nEntry = static_cast<unsigned char>(c) - 0x20;
    if (nEntry < 0 || nEntry >= PHONE_CHAR_ENTRIES)
        return false;
    return ClickPalette(PaletteKind::DeviceChars, nEntry);
}

bool CTextScreenEditModel::PutPhoneRow(const std::string& strText) {
    if (!PhoneRowAllowed())
        return false;
    m_fields.ClearRowField(0);  // an R set-value field in row 0 takes its three rows with it
    // The whole row is blanked first, so a text shorter than the old one leaves no remains behind
    // it.
    for (int c = 0; c < COLS; ++c)
        SetCell(c, ' ', LCD_GLYPH_BLANK);
    SetCell(0, kScreenPhoneRow, LCD_GLYPH_BLANK);
    const size_t nChars = std::min<size_t>(strText.size(), PHONE_TEXT_MAX);
    for (size_t i = 0; i < nChars; ++i) {
        const uint8_t by = uint8_t(strText[i]);
        // Cell 0 holds the row's mark, so the text starts in cell 1 and 15 characters just fill
        // the row. 'A' (65) is shown with glyph 312.
        SetCell(int(i) + 1, by, LcdGlyph(by) + PHONE_GLYPH_OFFSET);
    }
    // The cursor goes to the first cell of row 1, out of the phone row.
    m_edit.nCursor = COLS;
    m_edit.bModified = true;
    return true;
}

void CTextScreenEditModel::ClearScreen() {
    for (int i = 0; i < CELLS; ++i)
        SetCell(i, ' ', LCD_GLYPH_BLANK);
    m_edit.bModified = true;
}

void CTextScreenEditModel::SetUserGlyphs(const uint8_t (&glyphs)[USER_PALETTE_ENTRIES][USER_GLYPH_BYTES],
                                         bool bChanged) {
    std::memcpy(m_userGlyphs, glyphs, sizeof m_userGlyphs);
    if (bChanged)
        m_edit.bModified = true;
}

// The result counts from 0, as SelectScreen takes it. Only cells 16..63 are checked, since row 0
// is the phone row itself.
int CTextScreenEditModel::FirstBadPhoneScreen() const {
    for (int s = 0; s < PHONE_SCREEN_LIMIT; ++s) {
        const uint8_t* b = Bytes(s);
        if (b[0] != kScreenPhoneRow)
            continue;
        const bool bBad = std::any_of(b + COLS, b + CELLS, [](uint8_t by) {
            return !(by >= 0x20 && by <= PHONE_SCREEN_LAST_CODE) &&
                   !(by >= kScreenSetValueRow && by <= kScreenInlineField);
        });
        if (bBad)
            return s;
    }
    return -1;
}

// Copies only; the modified mark stays as it is. An H record the program does not have is skipped,
// while its screen text is still written.
void CTextScreenEditModel::Store(ProgramData& program) const {
    for (int s = 1; s <= TEXT_SCREENS; ++s) {
        std::memcpy(program.m_textScreens[s].m_text, m_edit.screens[s].m_text,
                    sizeof m_edit.screens[s].m_text);
        if (uint8_t* rec = program.m_blockTables.Record(BlockTable::H, s))
            rec[1] = m_inUse[s - 1] ? SCREEN_IN_USE : SCREEN_NOT_IN_USE;
    }
    std::memcpy(program.m_userGlyphs, m_userGlyphs, sizeof m_userGlyphs);
    // The count is the full 60, because the whole glyph array is written, blank glyphs included.
    program.m_nUserGlyphs = USER_PALETTE_ENTRIES;
}
