// Front-panel keypad: Up and Down on the block pages of the LADDER and FUN.BLOCK items and on the
// PARAMETER page: the field-selection moves and the field edits of every block kind, as tables.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "model/program_store.h"
#include "panel/keys/key_rules.h"
#include "panel/keys/up_down_tables.h"
#include "panel/pages/lcd_pages.h"
#include "panel/value_steps.h"

namespace {

using namespace panel;

// Window cells of a block page's name: prefix, kind letter, two hex digits.
constexpr int BLOCK_PREFIX_CELL = 44;
// Window cells count row by row, sixteen to a row, so 45 is row 2, column 13. The two digits of
// the block number follow in 46 and 47.
constexpr int BLOCK_KIND_CELL = 45;
constexpr int DR_NAME_CELL = 32;
// On the PARAMETER page the name stands in row 0 instead: prefix in 12, kind letter in 13, number
// in 14 and 15.
constexpr int PARAM_PREFIX_CELL = 12;
constexpr int PARAM_KIND_CELL = 13;
constexpr int PAGE_DIGIT_CELL = 63;  // r3c15: the PI and AR sub-page, the blank the held step leaves
// Row 0, column 4. BlockPageOf reads it for the kinds C, G, L, P and T.
constexpr int MODE_CELL = 4;
constexpr int CLOCK_MODE_CELL = 18;  // the clock switch keeps its mode in r1c2

// A bit mask with one bit for each mode from nLow to nHigh, both included: Modes(1, 3) sets bits
// 1, 2 and 3 and gives 14. RowHolds tests the bit of the page's mode. Sixteen bits cover modes 0
// to 15, the range of the four-bit mode that ParamPageOf reads.
constexpr uint16_t Modes(int nLow, int nHigh) {
    uint16_t n = 0;
    for (int m = nLow; m <= nHigh; ++m)
        n = uint16_t(n | (1 << m));
    return n;
}
constexpr uint16_t Mode(int m) {
    return Modes(m, m);
}

// The page under the keys: its first cell in the buffer and the kind its name shows.
struct Page {
    PanelContext& ctx;
    // Buffer index of window cell 0. The tables and steps count in window cells, while the cursor
    // and the drawing calls count in buffer cells, so this is added or taken off wherever the two
    // meet.
    int nBase;
    bool bParameter;
    std::array<char, 3> kind{};  // "T", "AS", "DR"; empty for none
    int nMode = -1;              // the mode digit, -1 for a kind without one

    // The clamp makes a cell outside the window stand for its first or last cell, so a wrong cell
    // number in a table row cannot index past the page.
    LcdGlyph& At(int w) const { return ctx.m_state.m_lcd[nBase + std::clamp(w, 0, LCD_WINDOW_CELLS - 1)]; }
    char Char(int w) const { return GlyphToChar(At(w)); }
    bool Blank(int w) const { return At(w) == LCD_GLYPH_BLANK; }
    bool Digit(int w) const { return At(w) >= CharToGlyph('0') && At(w) <= LCD_GLYPH_DIGIT_LAST; }
    // The view ends at the first zero in the array, so {'T', 0, 0} reads as "T" and an untouched
    // array as the empty kind, which no table row lists.
    std::string_view Kind() const { return kind.data(); }
    bool FunBlockItem() const { return ItemOf(ctx.m_state) == MenuItem::FunBlock; }
    bool Limit200() const { return ctx.m_program.m_bLimit200 != 0; }
};

bool IsUpperLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDigitGlyph(LcdGlyph g) {
    return g >= CharToGlyph('0') && g <= LCD_GLYPH_DIGIT_LAST;
}

// The kind a name's prefix and letter cells spell: a letter in the prefix makes a two-letter kind.
std::array<char, 3> KindOf(char cPrefix, char cLetter) {
    // The prefix is tested first: 'A' and 'S' give "AS", a blank and 'T' give "T". With no capital
    // in either cell the kind stays empty and neither key finds a row.
    if (IsUpperLetter(cPrefix))
        return {cPrefix, cLetter, 0};
    if (IsUpperLetter(cLetter))
        return {cLetter, 0, 0};
    return {};
}

// The -1 marks a cell without a digit. Callers that want such a cell to count as zero wrap the
// call in std::max(0, ...).
int DigitValue(LcdGlyph g) {
    return IsDigitGlyph(g) ? g - CharToGlyph('0') : -1;
}

// Unlike DigitValue this gives 0 for a glyph that is no hex digit, so a blank tens cell reads as a
// leading zero.
int HexValue(LcdGlyph g) {
    const char c = GlyphToChar(g);
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
}

// Works out kind and mode once from the cells. The kind must be known first, because it decides
// which cell holds the mode.
Page BlockPageOf(PanelContext& ctx) {
    Page p{ctx, WindowBase(ctx), false};
    p.kind = KindOf(p.Char(BLOCK_PREFIX_CELL), p.Char(BLOCK_KIND_CELL));
    // The register page leaves the kind cell blank and spells its name at the start of row 2, so
    // it is recognised by the letters D and R in cells 32 and 33.
    if (p.Blank(BLOCK_KIND_CELL) && p.Char(DR_NAME_CELL) == 'D' && p.Char(DR_NAME_CELL + 1) == 'R')
        p.kind = {'D', 'R', 0};
    // Any other kind gets mode -1 and matches just the rows marked ANY. The same happens when the
    // mode cell of a listed kind holds no digit.
    const bool bModeKind = KindListed("C G L P T", p.Kind());
    p.nMode = p.Kind() == "R" ? DigitValue(p.At(CLOCK_MODE_CELL))
              : bModeKind     ? DigitValue(p.At(MODE_CELL))
                              : -1;
    return p;
}

// The PARAMETER page's mode comes from the block's record, not from the cells.
Page ParamPageOf(PanelContext& ctx) {
    // This page starts at buffer cell 0, which is why some of its steps pass window cells straight
    // to PutText.
    Page p{ctx, 0, true};
    p.kind = KindOf(p.Char(PARAM_PREFIX_CELL), p.Char(PARAM_KIND_CELL));
    struct ModeTable {
        std::string_view kind;
        BlockTable table;
    };
    static constexpr ModeTable MODE_TABLES[] = {
        {"T", BlockTable::T}, {"C", BlockTable::C}, {"G", BlockTable::G}, {"R", BlockTable::R}};
    // The mode is the high half of the record's second byte: 0x35 gives mode 3. Without a record
    // the mode stays -1, so rows that name modes are passed over and rows for ANY still apply.
    for (const ModeTable& t : MODE_TABLES)
        if (p.Kind() == t.kind)
            if (const uint8_t* r = ctx.m_program.m_blockTables.Record(
                    t.table, HexNumberOf(p.At(PARAM_KIND_CELL + 1), p.At(PARAM_KIND_CELL + 2))))
                p.nMode = r[1] >> 4;
    return p;
}

// ---- field selection ----------------------------------------------------------------------------------

using To = SelectTo;
using If = SelectIf;
using Snap = SelectSnap;
// Short names for the tables: C takes the target as a window cell, O adds it to the cursor's cell,
// so O with -16 is the same column one row up.
constexpr To C = To::Cell, O = To::Offset;
constexpr uint16_t ANY = ANY_BLOCK_MODE;

// Up on the FUN.BLOCK (and ladder-opened) pages: the previous field.
constexpr SelectRow BLOCK_SELECT_UP[] = {
    // The register page has one field: either key takes the cursor onto its value.
    {"DR", ANY, "0..36, 43..63", C, 38, Snap::SkipToNumber},
    {"C", Mode(8), "4", C, 52, Snap::None, If::TargetIsDigit, 0, 0, 55},
    {"C", Mode(8), "16, 17, 18, 20, 21, 23, 24", C, 4},
    {"C", Mode(8), "36..41, 45", C, 17, Snap::None, If::CellShows, 18, 'w', 18},
    {"C", Mode(8), "52..57", C, 36, Snap::None, If::TargetIsDigit, 0, 0, 39},
    {"C", Modes(1, 7), "4", C, 49, Snap::None, If::CellShows, 50, 'o', 48},
    {"C", Modes(1, 7), "16, 17", C, 4},
    {"C", Modes(1, 7), "37..42, 45", C, 17, Snap::None, If::CellShows, 18, 'o', 16},
    {"C", Modes(1, 7), "48..50", C, 38, Snap::None, If::CellIsBlank, 37, 0, 37},
    // Mode 0 shows no fields but the mode digit, which leads on to the kind on FUN.BLOCK.
    {"C G", Mode(0), "4", C, 45, Snap::None, If::FunBlockItem, 0, 0, 4},
    {"C G", Mode(0), "*", C, 4},
    {"AS MD", ANY, "36..41, 52..57", O, -16, Snap::NonBlank},
    {"AS MD", ANY, "20..25", O, 32, Snap::NonBlank},
    {"AS MD", ANY, "45", C, 29},
    {"S", ANY, "18", C, 34},
    {"S", ANY, "32..34, 36..38", C, 18},
    {"G", Modes(1, 3), "4", C, 56},
    {"G", Modes(1, 3), "21..25", C, 4},
    {"G", Modes(1, 3), "37..41", C, 24},
    {"G", Modes(1, 3), "53..57", C, 40},
    {"G", Modes(4, 7), "4", C, 56},
    {"G", Modes(4, 7), "21..25", C, 4},
    {"G", Modes(4, 7), "45", C, 24},
    {"G", Modes(4, 7), "53..57", C, 45, Snap::None, If::FunBlockItem, 0, 0, 24},
    // The text-screen page's fields: its mode digit and, on FUN.BLOCK, the kind.
    {"H", ANY, "4", C, 45, Snap::None, If::FunBlockItem, 0, 0, 4},
    {"H", ANY, "45", C, 4},
    {"PI", ANY, "36..42, 52..58", O, -16, Snap::NonBlankThenDot},
    // The mode digit left of the frame stands before row 1 in the round.
    {"PI", ANY, "20..26", C, 2},
    {"PI", ANY, "2", C, 52, Snap::Digit},
    {"PI", ANY, "45", C, 29},
    {"L", Mode(1), "20..22", C, 4},
    {"L", Mode(1), "54", C, 18},
    {"L", Mode(1), "4", C, 45, Snap::None, If::FunBlockItem, 0, 0, 18},
    {"L", Mode(1), "45", C, 18},
    {"L", Mode(1), "18", C, 4},
    {"L", Mode(2), "20, 22", C, 4},
    {"L", Mode(2), "54", C, 45},
    {"L", Mode(2), "45", C, 18},
    {"L", Mode(2), "18", C, 4},
    {"L", Mode(2), "4", C, 54},
    {"P", Mode(1), "37..44", C, 18},
    {"P", Mode(1), "31", C, 11},
    {"P", Mode(1), "16..18, 21", C, 4},
    {"P", Mode(1), "4", C, 48, Snap::RightIfBlank},
    {"P", Mode(1), "48..50", C, 32, Snap::RightIfBlank},
    {"P", Mode(1), "32..34", C, 16, Snap::RightIfBlank},
    {"P", Mode(1), "53..57", C, 40},
    {"P", Mode(2), "37..44", C, 31},
    {"P", Mode(2), "31", C, 4},
    {"P", Mode(2), "4", C, 56},
    {"P", Mode(2), "53..57", C, 40},
    {"AR", ANY, "20..25", C, 2, Snap::None, If::Always, 0, 0, 0, PAGE_DIGIT_CELL, '1'},
    {"AR", ANY, "20..25, 36..41, 52..58", O, -16, Snap::Digit},
    {"AR", ANY, "4..9", C, 2},
    {"AR", ANY, "16..18", O, 16},
    {"AR", ANY, "32..34, 45", O, -16},
    {"AR", ANY, "2", C, 52, Snap::NonBlank},
    {"MX", ANY, "20..25, 36..41, 52..58", O, -16, Snap::Digit},
    {"MX", ANY, "4..9", C, 2},
    {"MX", ANY, "16..18", O, 16},
    {"MX", ANY, "32..34", O, -16},
    {"MX", ANY, "2", C, 52, Snap::NonBlank},
    {"R", Modes(1, 3), "6..9", C, 54},
    {"R", Modes(1, 3), "54, 57", C, 38},
    {"R", Modes(1, 3), "38, 41", C, 18},
    {"R", Modes(1, 3), "18", C, 6},
    {"R", Mode(4), "9", C, 57},
    {"R", Mode(4), "57", C, 38},
    {"R", Mode(4), "38, 41", C, 18},
    {"R", Mode(4), "18", C, 9},
    {"R", Mode(0), "18", C, 45, Snap::None, If::FunBlockItem, 0, 0, 18},
    {"R", Mode(0), "*", C, 18},
    {"T", Mode(7), "18", C, 39, Snap::Skip},
    {"T", Mode(7), "*", C, 18, Snap::Skip},
    {"T", Mode(1) | Mode(5), "4", C, 36, Snap::Skip},
    {"T", Mode(1) | Mode(5), "18", C, 4, Snap::Skip},
    {"T", Mode(1) | Mode(5), "*", C, 18, Snap::Skip},
    {"T", Modes(2, 4) | Mode(6), "4", C, 48, Snap::Skip},
    {"T", Modes(2, 4) | Mode(6), "18", C, 4, Snap::Skip},
    {"T", Modes(2, 4) | Mode(6), "48..50", C, 36, Snap::Skip},
    {"T", Modes(2, 4) | Mode(6), "*", C, 18, Snap::Skip},
    {"T", Mode(0), "3", C, 45, Snap::Skip},
    {"T", Mode(0), "*", C, 4, Snap::Skip},
    {"MU", ANY, "55, 56, 39, 40", O, -16},
    {"MU", ANY, "37, 38", C, 23},
    {"MU", ANY, "23, 24", C, 4},
    {"MU", ANY, "4", C, 55},
};

// Down on the same pages: the next field.
constexpr SelectRow BLOCK_SELECT_DOWN[] = {
    {"DR", ANY, "0..36, 43..63", C, 38, Snap::SkipToNumber},
    {"C", Mode(8), "4", C, 17, Snap::None, If::CellShows, 18, 'o', 18},
    {"C", Mode(8), "16, 17, 18, 20..24", C, 36, Snap::None, If::TargetIsDigit, 0, 0, 39},
    {"C", Mode(8), "36..41, 45", C, 52, Snap::None, If::TargetIsDigit, 0, 0, 55},
    {"C", Mode(8), "52..57", C, 4},
    {"C", Modes(1, 7), "4", C, 17, Snap::None, If::CellShows, 18, 'o', 16},
    {"C", Modes(1, 7), "16..18", C, 37, Snap::None, If::CellIsDigit, 36, 0, 40},
    {"C", Modes(1, 7), "36..41, 45", C, 49, Snap::None, If::CellShows, 50, 'o', 48},
    {"C", Modes(1, 7), "48, 49", C, 4},
    {"C G", Mode(0), "4", C, 45, Snap::None, If::FunBlockItem, 0, 0, 4},
    {"C G", Mode(0), "*", C, 4},
    {"AS MD", ANY, "20..25, 36..41", O, 16, Snap::NonBlank},
    {"AS MD", ANY, "52..57", O, -32, Snap::NonBlank},
    {"AS MD", ANY, "28..30", C, 45},
    {"G", Modes(1, 3), "4", C, 24},
    {"G", Modes(1, 3), "21..25", C, 40},
    {"G", Modes(1, 3), "37..41", C, 56},
    {"G", Modes(1, 3), "53..57", C, 4},
    {"G", Modes(4, 7), "4", C, 24},
    {"G", Modes(4, 7), "21..25", C, 45},
    {"G", Modes(4, 7), "45", C, 56},
    {"G", Modes(4, 7), "53..57", C, 4},
    {"PI", ANY, "20..26, 36..42", O, 16, Snap::DigitThenDot},
    {"PI", ANY, "52..58", C, 2},
    {"PI", ANY, "2", C, 16, Snap::Digit},
    {"L", Mode(1), "20, 22", C, 45, Snap::None, If::FunBlockItem, 0, 0, 4},
    {"L", Mode(1), "54", C, 4},
    {"L", Mode(1), "4", C, 18},
    {"L", Mode(1), "18", C, 45, Snap::None, If::FunBlockItem, 0, 0, 4},
    {"L", Mode(1), "45", C, 4},
    {"L", Mode(2), "20, 22", C, 45, Snap::None, If::FunBlockItem, 0, 0, 54},
    {"L", Mode(2), "54", C, 4},
    {"L", Mode(2), "4", C, 18},
    {"L", Mode(2), "18", C, 45, Snap::None, If::FunBlockItem, 0, 0, 54},
    {"L", Mode(2), "45", C, 54},
    {"P", Mode(1), "4, 11", C, 16, Snap::RightIfBlank},
    {"P", Mode(1), "16..18", C, 32, Snap::RightIfBlank},
    {"P", Mode(1), "32..34", C, 48, Snap::RightIfBlank},
    {"P", Mode(1), "48..50", C, 4},
    {"P", Mode(1), "31", C, 38, Snap::None, If::CellIsBlank, 37, 0, 37},
    {"P", Mode(1), "37..44", C, 53},
    {"P", Mode(1), "53..57", C, 4},
    {"P", Mode(2), "37..44", C, 53},
    {"P", Mode(2), "53..57", C, 4},
    {"P", Mode(2), "4", C, 31},
    {"P", Mode(2), "31", C, 38, Snap::None, If::CellIsBlank, 37, 0, 37},
    {"AR", ANY, "4..9, 20..25, 36..41", O, 16, Snap::Digit},
    {"AR", ANY, "52..57", C, 4, Snap::Digit, If::Always, 0, 0, 0, PAGE_DIGIT_CELL, '2'},
    {"AR", ANY, "52..57", C, 2},
    // The mode digit leads on to the row Up left it from: S on sub-page 2, L1 on sub-page 1.
    {"AR", ANY, "2", C, 4, Snap::Digit, If::Always, 0, 0, 0, PAGE_DIGIT_CELL, '2'},
    {"AR", ANY, "2", C, 20, Snap::Digit},
    {"AR", ANY, "16..18", O, 16},
    {"AR", ANY, "32..34", C, 52, Snap::Digit},
    {"AR", ANY, "28..30", C, 45},
    {"MX", ANY, "4..9, 20..25, 36..41", O, 16, Snap::Digit},
    {"MX", ANY, "52..57", C, 4, Snap::Digit},
    {"MX", ANY, "2", C, 4, Snap::Digit},
    {"MX", ANY, "16..18", O, 16},
    {"MX", ANY, "32..34", C, 52, Snap::Digit},
    {"R", Modes(1, 3), "6..9", C, 18},
    {"R", Modes(1, 3), "18", C, 38},
    {"R", Modes(1, 3), "38, 41", C, 54},
    {"R", Modes(1, 3), "54, 57", C, 6},
    {"R", Mode(4), "9", C, 18},
    {"R", Mode(4), "18", C, 38},
    {"R", Mode(4), "38, 41", C, 57},
    {"R", Mode(4), "57", C, 9},
    {"R", Mode(0), "18", C, 45, Snap::None, If::FunBlockItem, 0, 0, 18},
    {"R", Mode(0), "*", C, 18},
    {"T", Mode(7), "18", C, 36, Snap::Skip},
    {"T", Mode(7), "*", C, 18, Snap::Skip},
    {"T", Mode(1) | Mode(5), "4", C, 18, Snap::Skip},
    {"T", Mode(1) | Mode(5), "18", C, 36, Snap::Skip},
    {"T", Mode(1) | Mode(5), "*", C, 4, Snap::Skip},
    {"T", Modes(2, 4) | Mode(6), "4", C, 18, Snap::Skip},
    {"T", Modes(2, 4) | Mode(6), "18", C, 36, Snap::Skip},
    {"T", Modes(2, 4) | Mode(6), "48, 49", C, 4, Snap::Skip},
    {"T", Modes(2, 4) | Mode(6), "*", C, 48, Snap::Skip},
    {"T", Mode(0), "4", C, 45, Snap::Skip},
    {"T", Mode(0), "*", C, 4, Snap::Skip},
    {"MU", ANY, "4", C, 23},
    {"MU", ANY, "23, 24, 39, 40", O, 16},
    {"MU", ANY, "37, 38", C, 55},
    {"MU", ANY, "55, 56", C, 4},
};

// The first fitting row wins, so a narrow row must stand before a wider one. On AR, cell 13 with
// '1' in the page digit cell leads to 53; on the other sub-page that row's guard fails and the
// later row leads to 21.
constexpr SelectRow PARAM_SELECT_UP[] = {
    // Mode 8's three presets, the last one on row 3.
    {"C", Mode(8), "13", C, 52, Snap::Skip},
    {"C", Mode(8), "20..25", C, 13, Snap::Skip},
    {"C", Mode(8), "36..41", C, 20, Snap::Skip},
    {"C", Mode(8), "52..57", C, 36, Snap::Skip},
    {"C", Modes(1, 7), "13", C, 36, Snap::Skip},
    {"C", Modes(1, 7), "36..41", C, 13, Snap::Skip},
    {"AS MD PI", ANY, "13", C, 53, Snap::Skip},
    {"AS MD PI", ANY, "16..31", C, 13, Snap::Skip},
    {"AS MD PI", ANY, "32..63", O, -16, Snap::Skip},
    {"G", Modes(1, 3), "13", C, 52, Snap::SkipToNumber},
    {"G", Modes(1, 3), "16..31", C, 13, Snap::SkipToNumber},
    {"G", Modes(1, 3), "32..63", O, -16, Snap::SkipToNumber},
    {"G", Modes(4, 15), "13", C, 20, Snap::SkipToNumber},
    {"G", Modes(4, 15), "16..31", O, 32, Snap::SkipToNumber},
    {"G", Modes(4, 15), "32..63", C, 13, Snap::SkipToNumber},
    {"G", Mode(0), "*", O, 0, Snap::SkipToNumber},
    {"AR", ANY, "13", C, 53, Snap::Skip, If::Always, 0, 0, 0, PAGE_DIGIT_CELL, '1'},
    {"AR", ANY, "16..31", C, 13, Snap::Skip, If::Always, 0, 0, 0, PAGE_DIGIT_CELL, '1'},
    {"AR", ANY, "32..63", O, -16, Snap::Skip, If::Always, 0, 0, 0, PAGE_DIGIT_CELL, '1'},
    {"AR", ANY, "13", C, 21, Snap::Skip},
    {"AR", ANY, "0..15", C, 53, Snap::Skip},
    {"AR", ANY, "16..63", O, -16, Snap::Skip},
    {"R", Modes(1, 2), "13", C, 53},
    {"R", Mode(3), "13", C, 52},
    {"R", Modes(1, 3), "48..63", O, -16},
    {"R", Modes(1, 3), "32..47", C, 13},
    {"R", Mode(4), "13", C, 51},
    {"R", Mode(4), "*", C, 13},
    {"T", Mode(7), "13", C, 52, Snap::ParamTimer},
    {"T", Modes(1, 6), "13", C, 32, Snap::ParamTimer},
    {"T", Modes(1, 7), "36..40", C, 13, Snap::ParamTimer},
    {"T", Modes(1, 7), "52..56", C, 36, Snap::ParamTimer},
    {"MU", ANY, "13", C, 55},
    {"MU", ANY, "54, 55, 36, 37", O, -16},
    {"MU", ANY, "38, 39", C, 21},
    {"MU", ANY, "20, 21", C, 13},
    {"MX", ANY, "13", C, 37, Snap::Skip},
    {"MX", ANY, "16..31", C, 13, Snap::Skip},
    {"MX", ANY, "32..47", O, -16, Snap::Skip},
};

// Cell 31 has rows of its own before the run 16..47 on PI and AR: adding 16 would lead from the
// digit in the last column to 47, while the row takes the cursor to the value at 37. On T, cells
// 36..40 go on to row 3 in mode 7 and back to 13 in modes 1 to 6.
constexpr SelectRow PARAM_SELECT_DOWN[] = {
    {"C", Mode(8), "13", C, 20, Snap::Skip},
    {"C", Mode(8), "20..25", C, 36, Snap::Skip},
    {"C", Mode(8), "36..41", C, 52, Snap::Skip},
    {"C", Mode(8), "52..57", C, 13, Snap::Skip},
    {"C", Modes(1, 7), "13", C, 36, Snap::Skip},
    {"C", Modes(1, 7), "36..41", C, 13, Snap::Skip},
    {"AS MD", ANY, "13", C, 21, Snap::Skip},
    {"AS MD", ANY, "16..47", O, 16, Snap::Skip},
    {"AS MD", ANY, "48..63", C, 13, Snap::Skip},
    {"G", Modes(1, 3), "13", C, 20, Snap::SkipToNumber},
    {"G", Modes(1, 3), "16..47", O, 16, Snap::SkipToNumber},
    {"G", Modes(1, 3), "48..63", C, 13, Snap::SkipToNumber},
    {"G", Modes(4, 15), "13", C, 20, Snap::SkipToNumber},
    {"G", Modes(4, 15), "16..31", O, 32, Snap::SkipToNumber},
    {"G", Modes(4, 15), "32..63", C, 13, Snap::SkipToNumber},
    {"G", Mode(0), "*", O, 0, Snap::SkipToNumber},
    {"PI", ANY, "13", C, 21, Snap::Skip},
    {"PI", ANY, "31", C, 37, Snap::Skip},
    {"PI", ANY, "16..47", O, 16, Snap::Skip},
    {"PI", ANY, "*", C, 13, Snap::Skip},
    {"AR", ANY, "13", C, 21, Snap::Skip},
    {"AR", ANY, "31", C, 37, Snap::Skip, If::Always, 0, 0, 0, PAGE_DIGIT_CELL, '1'},
    {"AR", ANY, "16..47", O, 16, Snap::Skip, If::Always, 0, 0, 0, PAGE_DIGIT_CELL, '1'},
    {"AR", ANY, "48..63", C, 13, Snap::Skip, If::Always, 0, 0, 0, PAGE_DIGIT_CELL, '1'},
    {"AR", ANY, "48..63", O, -48, Snap::Skip},
    {"AR", ANY, "0..47", O, 16, Snap::Skip},
    {"R", Modes(1, 2), "13", C, 37},
    {"R", Modes(1, 2), "37, 40, 43", O, 16},
    {"R", Mode(3), "13", C, 36},
    {"R", Mode(3), "36, 37, 40, 43", O, 16},
    {"R", Modes(1, 3), "*", C, 13},
    {"R", Mode(4), "13", C, 51},
    {"R", Mode(4), "*", C, 13},
    {"T", Modes(1, 7), "13", C, 36, Snap::DotThenParamTimer},
    {"T", Mode(7), "36..40", O, 16, Snap::DotThenParamTimer},
    {"T", Modes(1, 6), "36..40", C, 13, Snap::DotThenParamTimer},
    {"T", Modes(1, 7), "52..56", C, 13, Snap::DotThenParamTimer},
    {"MU", ANY, "13", C, 21},
    {"MU", ANY, "20, 21", C, 39},
    {"MU", ANY, "38, 39", O, 16},
    {"MU", ANY, "36, 37", C, 55},
    {"MU", ANY, "54, 55", C, 13},
    {"MX", ANY, "13", C, 21, Snap::Skip},
    {"MX", ANY, "31", C, 37, Snap::Skip},
    {"MX", ANY, "16..31", O, 16, Snap::Skip},
    {"MX", ANY, "*", C, 13, Snap::Skip},
};

// The test for a mode of at least 0 comes before the shift, since shifting by -1 is undefined. A
// page without a mode therefore passes on ANY rows alone.
bool RowHolds(const Page& p, std::string_view kinds, uint16_t modes) {
    return KindListed(kinds, p.Kind()) &&
           (modes == ANY_BLOCK_MODE || (p.nMode >= 0 && (modes >> p.nMode) & 1));
}

// Returns the first row whose kind, mode, cell and guard all fit, so table order is part of the
// rules. Up on the AR block page at cell 20 goes to 2 while cell 63 shows '1'; otherwise the next
// row takes it to 20 - 16 = 4. Null means that the key has no move from this cell.
const SelectRow* FindSelectRow(const Page& p, std::span<const SelectRow> rows, int w) {
    for (const SelectRow& r : rows)
        if (RowHolds(p, r.kinds, r.modes) && CellListed(r.from, w) &&
            (r.nGuardCell < 0 || p.Char(r.nGuardCell) == r.cGuard))
            return &r;
    return nullptr;
}

// Gives the raw target before any snap. An offset may point outside the window, and SelectField
// clamps it before the cells are looked at.
int TargetOf(const Page& p, const SelectRow& r, int w) {
    if (r.to == To::Offset)
        return w + r.nTo;
    // The conditions choose between two targets by what the page shows at the moment. For C in
    // mode 8, Up from cell 4 goes to 52 if a digit stands there and to 55 if not, because a
    // constant and a reference start in different columns.
    switch (r.cond) {
        case If::Always:
            return r.nTo;
        case If::TargetIsDigit:
            return p.Digit(r.nTo) ? r.nTo : r.nElse;
        case If::CellShows:
            return p.Char(r.nCondCell) == r.cCond ? r.nTo : r.nElse;
        case If::CellIsBlank:
            return p.Blank(r.nCondCell) ? r.nTo : r.nElse;
        case If::CellIsDigit:
            return p.Digit(r.nCondCell) ? r.nTo : r.nElse;
        case If::FunBlockItem:
            return p.FunBlockItem() ? r.nTo : r.nElse;
    }
    return w;
}

// A snap walks one way along the row from w, the way set by the column it starts from, until a cell
// fits; a row without one leaves the cursor where the key found it (nStay).
template <typename Fits>
int SnapAlongRow(int w, int nTowardColumn, int nStay, Fits fits) {
    // A start left of nTowardColumn walks right, any other walks left. With 7 as the limit, cell
    // 20 (column 4) tries 21, 22 and so on, while cell 25 (column 9) tries 24, 23.
    const int nDir = w % LCD_LINE_CELLS < nTowardColumn ? 1 : -1;
    // The row comparison ends the walk at either edge. The test for c >= 0 is needed in row 0,
    // where -1 / 16 rounds to 0 and would still count as the same row.
    for (int c = w; c / LCD_LINE_CELLS == w / LCD_LINE_CELLS && c >= 0; c += nDir)
        if (fits(c))
            return c;
    return nStay;
}

// Moves a raw target w onto a cell the cursor may rest on. nFrom is the cell the cursor came from,
// and the row walks fall back to it when nothing in the target's row fits, so the key then leaves
// the cursor in place.
int SnapOf(const Page& p, Snap snap, int w, int nFrom) {
    const auto nonBlank = [&](int c) { return !p.Blank(c); };
    const auto digit = [&](int c) { return !p.Blank(c) && p.At(c) < LCD_GLYPH_COLON; };
    // A decimal point is no field of its own, so a cursor that lands on one goes to the digit at
    // its right.
    const auto dotRight = [&](int c) { return c >= 0 && p.At(c) == LCD_GLYPH_DOT ? c + 1 : c; };
    switch (snap) {
        case Snap::None:
            return w;
        case Snap::NonBlank:
            return SnapAlongRow(w, 7, nFrom, nonBlank);
        case Snap::Digit:
            return SnapAlongRow(w, 7, nFrom, digit);
        case Snap::NonBlankThenDot:
            return dotRight(SnapAlongRow(w, 7, nFrom, nonBlank));
        case Snap::DigitThenDot:
            return dotRight(SnapAlongRow(w, 7, nFrom, digit));
        case Snap::Skip:
            // The skip works on the whole buffer, so the base is added for the call and taken off
            // the result.
            return SkipLcdFixedGlyph(p.ctx.m_state.m_lcd, p.nBase + w) - p.nBase;
        case Snap::RightIfBlank:
            return p.Blank(w) ? w + 1 : w;
        case Snap::ParamTimer:
            // A target in column 13, where the block's kind letter stands, is taken as it is. Any
            // other target looks for a digit in its row, with column 8 as the dividing line.
            return w % LCD_LINE_CELLS == PARAM_KIND_CELL ? w : SnapAlongRow(w, 8, nFrom, digit);
        case Snap::DotThenParamTimer:
            return SnapOf(p, Snap::ParamTimer, dotRight(w), nFrom);
        case Snap::SkipToNumber: {
            // After the usual skip the cursor also passes the capitals of a reference and comes to
            // rest on its number. Cell 13 is exempt, because the kind letter there is itself a
            // field, and the walk ends at the row's last column at the latest.
            int c = SnapOf(p, Snap::Skip, w, nFrom);
            while (c != PARAM_KIND_CELL && c % LCD_LINE_CELLS < LCD_LINE_CELLS - 1 &&
                   IsUpperLetter(p.Char(c)))
                ++c;
            return c;
        }
    }
    return w;
}

// Down on the P page ends with the cursor off blanks and marks, up to the page's last cell.
int PwmTail(const Page& p, int w) {
    // Runs over row ends too, since it tests the window's last cell alone: from a blank at the end
    // of row 2 it carries on in row 3.
    while (w < LCD_WINDOW_CELLS - 1 && (p.Blank(w) || p.At(w) >= LCD_GLYPH_COLON))
        ++w;
    return w;
}

// One key's field selection on one page family: its rows, the kinds that move by another table's rows
// instead, and the kinds whose every move ends off blanks and marks (but those that step right off a
// blank target, and a key on the kind letter).
struct SelectTable {
    std::span<const SelectRow> rows;
    // The rows used in place of this table's own for the kinds in borrowKinds. Both spans view the
    // constexpr tables above, so nothing is owned here.
    std::span<const SelectRow> borrowed;
    std::string_view borrowKinds;
    std::string_view tailKinds;
};

// Picks the row set by kind first. A borrowed kind does not fall back to the table's own rows when
// nothing matches.
const SelectRow* FindSelectRow(const Page& p, const SelectTable& t, int w) {
    return FindSelectRow(p, KindListed(t.borrowKinds, p.Kind()) ? t.borrowed : t.rows, w);
}

// The path of a move: find the row for the cursor's cell, work out its target, clamp it, snap it
// to a usable cell, then for some kinds run the tail. The cells are read here, so UpDownOn puts
// the cursor's glyph back before the call.
void SelectField(const Page& p, const SelectTable& t) {
    LcdPanelState& s = p.ctx.m_state;
    const int w = s.m_nLcdCursor - p.nBase;
    // A cursor outside the page's window has no field, and the key leaves it where it is.
    if (w < 0 || w >= LCD_WINDOW_CELLS)
        return;
    const SelectRow* pRow = FindSelectRow(p, t, w);
    // Without a matching row the target is the present cell. The tail below can still move the
    // cursor on from there if that cell is a blank or a mark.
    int nTo = pRow ? SnapOf(p, pRow->snap, std::clamp(TargetOf(p, *pRow, w), 0, LCD_WINDOW_CELLS - 1), w) : w;
    const bool bTail = KindListed(t.tailKinds, p.Kind()) && w != BLOCK_KIND_CELL;
    // A target settled by RightIfBlank keeps its cell: on P in mode 1, Down from 4 ends on 16, or
    // on 17 when 16 is blank, whatever glyph stands there.
    if (bTail && (!pRow || pRow->snap != Snap::RightIfBlank))
        nTo = PwmTail(p, nTo);
    s.m_nLcdCursor = p.nBase + std::clamp(nTo, 0, LCD_WINDOW_CELLS - 1);
}

// ---- field edit: the steps -----------------------------------------------------------------------------

}  // namespace

// What a step or guard gets to work with: the page, the cursor's cell, the direction and the two
// arguments of its row. It is defined outside the unnamed namespace because it belongs to panel.
// It refers to the page rather than copying it, so it must not outlive the key press.
struct panel::BlockEdit {
    const Page& p;
    int w;      // the cursor's window cell
    int nStep;  // +1 Up, -1 Down
    int a, b;   // the row's arguments
    // The row's first cell, so that one step or guard serves several rows: for cell 39 this is 32,
    // and Row() + 5 is 37.
    int Row() const { return w / LCD_LINE_CELLS * LCD_LINE_CELLS; }
    int Column() const { return w % LCD_LINE_CELLS; }
    bool Up() const { return nStep > 0; }
};

namespace {

using Edit = BlockEdit;

// Going past one end lands on the other, whatever the overshoot: Wrap(9, 1, 8) is 1, and Wrap(65,
// 1, 57) is 1 as well. It is no modulo, so steps larger than one also end on a limit.
int Wrap(int n, int nLow, int nHigh) {
    return n > nHigh ? nLow : n < nLow ? nHigh : n;
}

// The value must be 0 to 9, since it is added to the character '0' unchecked. Callers wrap or
// reduce it first.
void PutDigit(const Page& p, int w, int n) {
    p.At(w) = CharToGlyph(char('0' + n));
}
// Writes the low byte alone, tens in w and units in w + 1: 13 shows as 0D.
void PutHex2(const Page& p, int w, int n) {
    p.At(w) = HexDigitGlyph((n >> 4) & 0xF);
    p.At(w + 1) = HexDigitGlyph(n & 0xF);
}
void PutDec2(const Page& p, int w, int n) {
    PutDigit(p, w, n / 10 % 10);
    PutDigit(p, w + 1, n % 10);
}
int Hex2At(const Page& p, int w) {
    return HexValue(p.At(w)) * 16 + HexValue(p.At(w + 1));
}
// A blank or other glyph counts as 0, so a number shown with a blank tens cell still reads
// correctly.
int Dec2At(const Page& p, int w) {
    return std::max(0, DigitValue(p.At(w))) * 10 + std::max(0, DigitValue(p.At(w + 1)));
}

// A digit a..b that wraps.
void StepDigit(const Edit& e) {
    // A cell without a digit counts as -1: Up then gives 0 where the range starts at 0, and the
    // upper limit where it starts at 1.
    PutDigit(e.p, e.w, Wrap(DigitValue(e.p.At(e.w)) + e.nStep, e.a, e.b));
}
// A mode digit: the page shows the fields of the new mode.
void StepModeDigit(const Edit& e) {
    // The digit is written first because the redraw takes the new mode from the cell.
    StepDigit(e);
    e.p.ctx.m_state.m_lcdEdit[LCD_EDIT_MODE_CHANGED] = 1;
    // The letter passed on is the last one of the kind: the first character for a one-letter kind,
    // the second for a two-letter one.
    RedrawLcdBlockMode(e.p.ctx, e.p.kind[e.p.kind[1] ? 1 : 0], DigitValue(e.p.At(e.w)));
}
// Sets the same change flag as a mode digit but redraws nothing, so the other cells of the page
// stay as they are.
void StepMarkedDigit(const Edit& e) {
    StepDigit(e);
    e.p.ctx.m_state.m_lcdEdit[LCD_EDIT_MODE_CHANGED] = 1;
}
// A blank counts as 0 here, so Up turns it into 1 and Down into 9.
void StepDecimal(const Edit& e) {
    PutDigit(e.p, e.w, Wrap(std::max(0, DigitValue(e.p.At(e.w))) + e.nStep, 0, 9));
}
// Runs through 0 to 9 and A to F, with F followed by 0.
void StepHex(const Edit& e) {
    e.p.At(e.w) = HexDigitGlyph(Wrap(HexValue(e.p.At(e.w)) + e.nStep, 0, 15));
}
// Both directions do the same, and any glyph other than '1' becomes '1'.
void ToggleOneTwo(const Edit& e) {
    e.p.At(e.w) = CharToGlyph(e.p.Char(e.w) == '1' ? '2' : '1');
}
// Any glyph in the sign cell counts as a sign and is cleared; a blank gets the minus.
void ToggleSign(const Edit& e) {
    e.p.At(e.w) = e.p.Blank(e.w) ? LCD_GLYPH_SIGN_MINUS : LCD_GLYPH_BLANK;
}
// The comparator's constants keep their point in a column where a reference keeps its number, and that
// column steps the number. A step there would write a digit over the point, and OK knows a constant by
// its point and reads the value around it: the point stays.
void StepOperand(const Edit& e) {
    if (e.p.At(e.w) == LCD_GLYPH_DOT)
        return;
    // This call is given the context and the direction but no cell, so it depends on the cursor
    // still standing on the field, which EditField guarantees by taking e.w from it.
    StepLcdOperandNumber(e.p.ctx, e.Up());
}
// The letter steps with the row's flag; Down's rows always pass 0.
void StepLetter(const Edit& e) {
    StepLcdElementLetter(e.p.ctx, e.a != 0);
}
// Rows whose flag is 1 name this as their Down step, so that Down passes false while Up passes the
// flag.
void StepLetterDown(const Edit& e) {
    StepLcdElementLetter(e.p.ctx, false);
}

// Rule 2: a digit of the five from column a, the five reading at most 32767.
void StepFiveDigit(const Edit& e) {
    // Column a is the highest of the five digits. The two rows that use this step pass 5, so the
    // number lies in columns 5 to 9.
    const int nFirst = e.Row() + e.a;
    // Gives the whole number as it would read with d in the cursor's cell. Cells without a digit
    // count as 0.
    const auto valueWith = [&](int d) {
        int v = 0;
        for (int c = nFirst; c < nFirst + 5; ++c)
            v = v * 10 + (c == e.w ? d : std::max(0, DigitValue(e.p.At(c))));
        return v;
    };
    int d = std::max(0, DigitValue(e.p.At(e.w))) + e.nStep;
    // Up goes to 0 as soon as the larger digit would break the limit: with 12768 and the cursor on
    // the first digit, 2 is allowed (22768), and the next press would give 32768, so the digit
    // becomes 0.
    if (e.Up() && (d > 9 || valueWith(d) > 32767))
        d = 0;
    // Down from 0 looks for the largest digit that fits: the first digit of 02767 becomes 3
    // (32767), that of 02768 becomes 2. The loop ends at 0 at the latest, so it needs no other
    // exit.
    if (!e.Up() && d < 0)
        for (d = 9; d > 0 && valueWith(d) > 32767; --d) {
        }
    PutDigit(e.p, e.w, d);
}

// A value cell: a digit of a constant (the row's column a holds a digit), else the number of the
// reference in columns b and b + 1.
void StepValueCell(const Edit& e) {
    // Column a decides what the row shows. For a constant any cell but the point steps as a
    // decimal digit by itself, without a carry. For a reference just the two number columns react,
    // and the letters before them stay.
    if (e.p.Digit(e.Row() + e.a)) {
        if (e.p.At(e.w) != LCD_GLYPH_DOT)
            StepDecimal(e);
    } else if (e.Column() == e.b || e.Column() == e.b + 1) {
        StepOperand(e);
    }
}

// Rule 3 over six cells of the row; a names the cells' columns.
void StepSignedCells(const Edit& e, const std::array<int, 6>& columns, int nPosition, bool bSigned) {
    // StepSignedDigit wants six glyphs side by side, while some values have a point among them.
    // The cells are therefore gathered without the point, stepped and put back in their places.
    // nPosition is the index within the gathered six, not a column.
    std::array<LcdGlyph, 6> field{};
    for (size_t i = 0; i < 6; ++i)
        field[i] = e.p.At(e.Row() + columns[i]);
    StepSignedDigit(e.p.ctx, std::span<LcdGlyph, 6>(field), nPosition, e.Up(), bSigned);
    for (size_t i = 0; i < 6; ++i)
        e.p.At(e.Row() + columns[i]) = field[i];
}
// Six cells from column a; b: 1 signed, 0 unsigned, 2 as the device's register setting says.
void StepSignedSix(const Edit& e) {
    // With b at 2 the sign rule is read on each press, so the register page follows the current
    // device setting.
    const bool bSigned = e.b == 2 ? e.p.ctx.m_program.m_nDeviceSet[5] == 1 : e.b == 1;
    // The cursor must lie in columns a to a + 5, which the table rows ensure, so that the position
    // stays within 0 to 5.
    StepSignedCells(e, {e.a, e.a + 1, e.a + 2, e.a + 3, e.a + 4, e.a + 5}, e.Column() - e.a, bSigned);
}
// PI's Kp or Ts, five digits around the point in column 8 (ddd.dd), never negative: the sign cell
// does nothing.
void StepPointedSix(const Edit& e) {
    const int c = e.Column();
    if (c == 4 || c == 8)
        return;
    // Columns right of the point move one place left in the gathered field: column 7 is position
    // 3, column 9 is position 4 and column 10 is position 5.
    StepSignedCells(e, {4, 5, 6, 7, 9, 10}, c < 8 ? c - 4 : c - 5, false);
}
// PI's Ti or Td, five digits around the point in column 9 (dddd.d), never negative.
void StepTenthsSix(const Edit& e) {
    const int c = e.Column();
    if (c == 4 || c == 9)
        return;
    // The same mapping with the point one column further right: column 8 is position 4 and column
    // 10 is position 5.
    StepSignedCells(e, {4, 5, 6, 7, 8, 10}, c < 9 ? c - 4 : c - 5, false);
}
// The AR's second sub-page shows row 2 without its sign and its leading zero.
void StepRampRow2(const Edit& e) {
    const Page& p = e.p;
    // Fills the two places this row does not show, so that the step sees the usual six. Cells 37,
    // 38, 40 and 41 become positions 2 to 5.
    std::array<LcdGlyph, 6> field = {LCD_GLYPH_BLANK, CharToGlyph('0'), p.At(37),
                                     p.At(38),        p.At(40),         p.At(41)};
    const int c = e.Column();
    StepSignedDigit(p.ctx, std::span<LcdGlyph, 6>(field), c < 7 ? c - 3 : c - 4, e.Up(), true);
    p.At(36) = LCD_GLYPH_BLANK;
    // Positions 0 and 1 have no cell on this row and are not written back.
    p.At(37) = field[2], p.At(38) = field[3], p.At(40) = field[4], p.At(41) = field[5];
}

// Rule 5: the two digits ending at the cursor, a..b.
void StepTwoDigit(const Edit& e) {
    // The cursor rests on the units cell and the tens stand left of it. With the range 0..23, Up
    // from 23 gives 00 and Down from 00 gives 23.
    PutDec2(e.p, e.w - 1, Wrap(Dec2At(e.p, e.w - 1) + e.nStep, e.a, e.b));
}

// The years are two digits, so divisibility by 4 is the whole leap-year rule here, and 00 counts
// as a leap year: month 2 gives 29 for year 24 and 28 for year 23. The entry at index 0 serves a
// month that reads as 0.
int DaysIn(int nMonth, int nYear) {
    static constexpr int DAYS[] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return nMonth == 2 && nYear % 4 == 0 ? 29 : DAYS[std::clamp(nMonth, 0, 12)];
}
// A month (a: the day's units cell, b: the year's): the day keeps to the new month.
void StepMonth(const Edit& e) {
    // The month is written first, because the day's limit below is taken from the cells.
    PutDec2(e.p, e.w - 1, Wrap(Dec2At(e.p, e.w - 1) + e.nStep, 1, 12));
    const int nLast = DaysIn(Dec2At(e.p, e.w - 1), Dec2At(e.p, e.b - 1));
    // The day is lowered when needed but not raised again: 31 in month 1 of year 23 becomes 28 in
    // month 2 and is still 28 in month 3.
    if (Dec2At(e.p, e.a - 1) > nLast)
        PutDec2(e.p, e.a - 1, nLast);
}
// A day (a: the month's units cell, b: the year's).
void StepDay(const Edit& e) {
    // The limit comes from the month and year shown now, so in month 2 of year 23 Up from 28 gives
    // 01 and Down from 01 gives 28.
    const int nLast = DaysIn(Dec2At(e.p, e.a - 1), Dec2At(e.p, e.b - 1));
    PutDec2(e.p, e.w - 1, Wrap(Dec2At(e.p, e.w - 1) + e.nStep, 1, nLast));
}
void StepWeekday(const Edit& e) {
    // A weekday takes two cells ending at the cursor. Both helpers work on buffer cells, hence the
    // added base.
    const int a = e.p.nBase + e.w - 1, b = e.p.nBase + e.w;
    PutLcdWeekdayName(e.p.ctx, Wrap(LcdWeekdayFromGlyphs(e.p.ctx, a, b) + e.nStep, 0, 6), a, b);
}

// The cycle's neighbour of the letter in cell w; a letter off the cycle starts it.
char CycleStep(std::string_view cycle, char c, int nStep) {
    // The cycle must not be empty, since an unknown letter takes its first entry.
    const size_t i = cycle.find(c);
    if (i == std::string_view::npos)
        return cycle.front();
    // Adding the length before the step keeps the sum from going negative: in "QNMY", Down from Q
    // gives (0 + 4 - 1) % 4 = 3, which is Y.
    const int n = int(cycle.size());
    return cycle[size_t((int(i) + n + nStep) % n)];
}

// ---- the shift page: output kind r2c4, count r1c2, first number r2c5..r2c6, last r2c9..r2c10 ----

int ShiftLargest(char cKind) {
    // The highest number of each kind, itself allowed: Q ends at 08, Y at 0C, the others at 3F.
    // LinkLimit, by contrast, gives the number after the highest.
    return cKind == 'Q' ? 8 : cKind == 'Y' ? 0x0C : 0x3F;
}
int ShiftCountLimit(const Page& p) {
    // How many numbers fit from the first one up to the kind's highest, at most eight: Q starting
    // at 06 leaves 8 - 6 + 1 = 3. The lower bound of 1 keeps the range for Wrap valid.
    return std::clamp(ShiftLargest(p.Char(36)) - Hex2At(p, 37) + 1, 1, 8);
}
// The last number follows from first and count, so each change of either must end here: first 03
// and count 4 give 06. The sum is hex, so 0D and 4 give 10.
void PutShiftLast(const Page& p) {
    PutHex2(p, 41, Hex2At(p, 37) + std::max(1, DigitValue(p.At(18))) - 1);
}
void StepShiftKind(const Edit& e) {
    const Page& p = e.p;
    const char c = CycleStep("QNMY", p.Char(36), e.nStep);
    p.At(36) = CharToGlyph(c);
    // A new kind starts again at 01, because the old number may not exist in it. The count is
    // kept: up to eight numbers from 01 fit every kind of the cycle.
    PutDigit(p, 37, 0), PutDigit(p, 38, 1);
    p.At(40) = CharToGlyph(c);
    PutDigit(p, 41, 0);
    // With the first number at 01 the last one equals the count, so its glyph can be copied.
    p.At(42) = p.At(18);
}
void StepShiftCount(const Edit& e) {
    // Wraps at what still fits after the first number: for Q from 06, Up from 3 gives 1.
    PutDigit(e.p, 18, Wrap(DigitValue(e.p.At(18)) + e.nStep, 1, ShiftCountLimit(e.p)));
    PutShiftLast(e.p);
}
void StepShiftFirst(const Edit& e) {
    StepOperand(e);
    // If the stepped range no longer fits, the first number returns to 01 and the count stays. For
    // Q with count 3, a first number of 07 would end at 09, past 08, so the range becomes 01 to
    // 03.
    if (Hex2At(e.p, 37) + std::max(1, DigitValue(e.p.At(18))) - 1 > ShiftLargest(e.p.Char(36)))
        PutHex2(e.p, 37, 1);
    PutShiftLast(e.p);
}

// ---- the link page: kind r1c4, first number r1c5..r1c6, last r1c8..r1c9, count r1c2, row 3's range --

int LinkLimit(const Page& p) {
    // The number just after the highest allowed, so a first number may be at most the limit minus
    // the count. Q with count 3 gives 9 - 3 = 6, and the range ends at 08.
    const char c = p.Char(20);
    return c == 'Q' ? 9 : c == 'M' || c == 'N' ? (p.Limit200() ? 0x10 : 0x40) : 0x0D;
}
// A count cell without a digit, or with 0, is taken as 1, so the range sums stay meaningful.
int LinkCount(const Page& p) {
    return std::max(1, DigitValue(p.At(18)));
}
// Both ranges on the page share one count, so both ends are rewritten together. The upper one is
// hex and the one in row 3 decimal: first 05, start 09 and count 4 give 08 and 12.
void PutLinkRange(const Page& p) {
    const int nFirst = Hex2At(p, 21), nCount = LinkCount(p);
    PutHex2(p, 24, nFirst + nCount - 1);
    PutDec2(p, 56, Dec2At(p, 53) + nCount - 1);
}
void StepLinkKind(const Edit& e) {
    const Page& p = e.p;
    // The 200-line model leaves N out of the cycle. If N is shown there all the same, the next
    // press gives the cycle's first letter, I.
    p.At(20) = CharToGlyph(CycleStep(p.Limit200() ? "IMYQX" : "INMYQX", p.Char(20), e.nStep));
    PutDigit(p, 21, 0), PutDigit(p, 22, 1);
    PutDigit(p, 24, 0);
    // The range restarts at 01, so its last number has the same digit as the count.
    p.At(25) = p.At(18);
}
void StepLinkCount(const Edit& e) {
    // Room from the first number up to the limit, at most eight: Q from 06 gives 9 - 6 = 3. The
    // lower bound of 1 keeps the range for Wrap valid.
    const int nLargest = std::clamp(LinkLimit(e.p) - Hex2At(e.p, 21), 1, 8);
    PutDigit(e.p, 18, Wrap(LinkCount(e.p) + e.nStep, 1, nLargest));
    PutLinkRange(e.p);
}
// As the guard of the row for cell 21 this makes the tens a field for M and N alone; for the other
// kinds the key finds no row there.
bool LinkMemoryKind(const Edit& e) {
    return e.p.Char(20) == 'M' || e.p.Char(20) == 'N';
}
void PutLinkFirst(const Page& p, int nFirst) {
    // The common way to store a first number: it is held between 01 and the last start at which
    // the whole count fits. The lowest limit is 9 and StepLinkCount keeps the count to eight, so
    // the upper bound stays at least 1, as std::clamp requires.
    PutHex2(p, 21, std::clamp(nFirst, 1, LinkLimit(p) - LinkCount(p)));
    PutLinkRange(p);
}
// Up: the first number's tens, past the limit back to 01.
void StepLinkTensUp(const Edit& e) {
    // With M, limit 40 and count 4 the last start is 3C: 25 goes to 35, and from 35 the sum 45 is
    // too large, so it returns to 01.
    const int n = Hex2At(e.p, 21) + 0x10;
    PutLinkFirst(e.p, n > LinkLimit(e.p) - LinkCount(e.p) ? 1 : n);
}
// Down: the tens digit alone, below 0 to 3 (the 200-line model has no other tens), capped.
void StepLinkTensDown(const Edit& e) {
    int nTens = HexValue(e.p.At(21)) - 1;
    if (nTens < 0)
        nTens = e.p.Limit200() ? 0 : 3;
    // The cap matters after a wrap: 0D with count 8 would become 3D, but the last start is 38, so
    // 38 is shown. In the other direction 10 would become 00 and is raised to 01.
    PutLinkFirst(e.p, nTens * 16 + HexValue(e.p.At(22)));
}
void StepLinkUnits(const Edit& e) {
    const Page& p = e.p;
    const int nFirst = Hex2At(p, 21), nTop = LinkLimit(p) - LinkCount(p);
    // Kinds with few numbers step the whole number, so the units carry into the tens: 09 is
    // followed by 0A, and the last start by 01.
    if (!LinkMemoryKind(e)) {
        PutLinkFirst(p, Wrap(nFirst + e.nStep, 1, nTop));
        return;
    }
    // M and N step the units within their group of sixteen and leave the tens to cell 21: 1F is
    // followed by 10. In the lowest group the units start at 1, because 00 is no number.
    const int nGroup = nFirst & 0xF0, nLow = nGroup == 0 ? 1 : 0;
    // Near the end the cap holds the cursor's number in place: with limit 40 and count 8, Up from
    // 38 asks for 39 and gets 38 again.
    PutLinkFirst(p, nGroup + Wrap((nFirst & 0x0F) + e.nStep, nLow, 15));
}
void StepLinkStart(const Edit& e) {
    // Starts run in steps of eight: 1, 9, 17 and so on to 57. From 57, Up gives 65 and wraps to 1;
    // from 1, Down gives -7 and wraps to 57. With count 8 the highest range ends at 64.
    PutDec2(e.p, 53, Wrap(Dec2At(e.p, 53) + 8 * e.nStep, 1, 57));
    PutLinkRange(e.p);
}

// ---- the PWM page: the step index r0c11 loads that step's two values of the record ----------------

void PutBcdDigits(const Page& p, int w, uint8_t by) {
    // The remainder keeps each half byte a decimal digit: a half of 0xC shows as 2 rather than
    // reaching PutDigit as 12.
    PutDigit(p, w, (by >> 4) % 10);
    PutDigit(p, w + 1, (by & 0x0F) % 10);
}
void StepPwmIndex(const Edit& e) {
    const Page& p = e.p;
    // The index is shown before the record is looked up, so without a record the index changes and
    // the values stay.
    PutDigit(p, 11, Wrap(DigitValue(p.At(11)) + e.nStep, 1, 8));
    // The block number is taken from its units cell alone.
    const uint8_t* r = p.ctx.m_program.m_blockTables.Record(BlockTable::P, HexValue(p.At(47)));
    if (!r)
        return;
    // Each step takes six bytes and the first begins at byte 2: step 1 starts at 6 - 4 = 2, step 2
    // at 8 and step 8 at 44.
    const uint8_t* st = r + 6 * DigitValue(p.At(11)) - 4;
    // Three bytes make five digits: the low half of the first, then both halves of the other two.
    // The first three bytes fill row 3 and the next three fill row 2.
    PutDigit(p, 53, (st[0] & 0x0F) % 10);
    PutBcdDigits(p, 54, st[1]);
    PutBcdDigits(p, 56, st[2]);
    PutDigit(p, 37, (st[3] & 0x0F) % 10);
    PutBcdDigits(p, 38, st[4]);
    PutBcdDigits(p, 40, st[5]);
}

// ---- the timer pages --------------------------------------------------------------------------------

// A new time base shows the stored set value with its point where that base puts it.
void StepTimeBase(const Edit& e) {
    const Page& p = e.p;
    // Written before the value is drawn, since the new base decides where the point goes. Base 4
    // is followed by 1.
    PutDigit(p, 18, Wrap(DigitValue(p.At(18)) + e.nStep, 1, 4));
    const int nTimeBase = DigitValue(p.At(18));
    if (const uint8_t* r = p.ctx.m_program.m_blockTables.Record(BlockTable::T, Hex2At(p, 46))) {
        const std::string text = ValueSourceFieldText(r, 2, 3, r[6], 4);
        // Cleared first, so that no old digit or point stays behind when the new text puts its
        // point elsewhere or is shorter.
        for (int w = 38; w <= 40; ++w)
            p.At(w) = LCD_GLYPH_BLANK;
        PutTimerValue(p.ctx, p.nBase + 36, text, nTimeBase, IsConstantFieldText(text));
    }
    // Bases 1 to 3 are shown in seconds and base 4 in minutes. The unit is written even when the
    // block has no record.
    PutText(p.ctx, p.nBase + 41, nTimeBase == 4 ? "Min" : "Sec");
}

// The PARAMETER page's unit cell 41 runs dd.dd, ddd.d, dddd seconds, dddd minutes: Up forwards.
void StepTimeUnitUp(const Edit& e) {
    const Page& p = e.p;
    // From minutes back to the finest form: "1234" becomes "12.34" seconds. The digits move right
    // starting from the last, since each assignment overwrites the cell just copied.
    if (p.Char(41) != 'S') {
        p.At(40) = p.At(39), p.At(39) = p.At(38), p.At(38) = LCD_GLYPH_DOT;
        PutText(p.ctx, 41, "Sec");
    } else if (p.Blank(40)) {
        // A blank in cell 40 means that no point is shown. Whole seconds become whole minutes,
        // with the digits unchanged.
        PutText(p.ctx, 41, "Min");
    } else if (p.At(39) == LCD_GLYPH_DOT) {
        // "123.4" becomes "1234": the last digit takes the point's place and cell 40 goes blank,
        // which the next press recognises as whole seconds.
        p.At(39) = p.At(40), p.At(40) = LCD_GLYPH_BLANK;
    } else if (p.At(38) == LCD_GLYPH_DOT) {
        // "12.34" becomes "123.4": the point and the digit after it change places.
        p.At(38) = p.At(39), p.At(39) = LCD_GLYPH_DOT;
    }
}
// Down backwards.
void StepTimeUnitDown(const Edit& e) {
    const Page& p = e.p;
    // The same round backwards. Only the unit changes here, because whole minutes and whole
    // seconds share one layout.
    if (p.Char(41) != 'S') {
        PutText(p.ctx, 41, "Sec");
    } else if (p.Blank(40)) {
        // "1234" becomes "123.4". Cell 40 gets the last digit before the point overwrites cell 39.
        p.At(40) = p.At(39), p.At(39) = LCD_GLYPH_DOT;
    } else if (p.At(39) == LCD_GLYPH_DOT) {
        p.At(39) = p.At(38), p.At(38) = LCD_GLYPH_DOT;
    } else if (p.At(38) == LCD_GLYPH_DOT) {
        // "12.34" becomes "1234" minutes: the two digits after the point close up to the left and
        // cell 40 goes blank, as the test for whole numbers expects.
        p.At(38) = p.At(39), p.At(39) = p.At(40), p.At(40) = LCD_GLYPH_BLANK;
        PutText(p.ctx, 41, "Min");
    }
}

// ---- field edit: the guards and the tables ---------------------------------------------------------

bool Limit200(const Edit& e) {
    return e.p.Limit200();
}
bool NotLimit200(const Edit& e) {
    return !e.p.Limit200();
}
// On rows with a five-digit field a blank in column 9 tells a reference from a constant, since a
// constant has a digit there. The rows with this guard step a reference's number or keep its other
// cells.
bool Column9Blank(const Edit& e) {
    return e.p.Blank(e.Row() + 9);
}
bool Column9Shown(const Edit& e) {
    return !e.p.Blank(e.Row() + 9);
}
// A digit in column 5 marks the row's value as a constant on the G block page. The PARAMETER page
// lies one column further left and tests column 4.
bool Column5Digit(const Edit& e) {
    return e.p.Digit(e.Row() + 5);
}
bool Column4Digit(const Edit& e) {
    return e.p.Digit(e.Row() + 4);
}
// Rows with this guard step an input's number unless the text in that row starts with L, in which
// case the key finds no row.
bool Column0NotL(const Edit& e) {
    return e.p.Char(e.Row()) != 'L';
}
bool Column2NotW(const Edit& e) {
    return e.p.Char(e.Row() + 2) != 'w';
}
// The two sub-pages put different values in the same cells, so the rows choose the step by the
// digit in the window's last cell.
bool FirstPageShown(const Edit& e) {
    return e.p.Char(PAGE_DIGIT_CELL) == '1';
}
bool SecondPageShown(const Edit& e) {
    return e.p.Char(PAGE_DIGIT_CELL) == '2';
}
// With cell 42 blank, row 2 of the register page holds a register's number; otherwise it holds a
// six-cell value that StepSignedSix steps.
bool RegisterNumber(const Edit& e) {
    return e.p.Blank(42);
}
bool MultiplexerRegister(const Edit& e) {
    return e.p.Char(37) == 'D';
}
bool MultiplexerNoRegister(const Edit& e) {
    return e.p.Char(37) != 'D';
}
bool ParamRegisterRef(const Edit& e) {
    return e.p.Char(37) == 'R';
}
bool Column5NoDigit(const Edit& e) {
    return !e.p.Digit(e.Row() + 5);
}
bool Column4NoDigit(const Edit& e) {
    return !e.p.Digit(e.Row() + 4);
}

// The letters of a reference, and the sign and blank cells around its number, are no digits to
// step: SEL changes the kind, Up and Down only its number.
void KeepReference(const Edit&) {}

// FindEditRow takes a null guard as passed, so rows without a condition need no function.
constexpr EditGuard ALWAYS = nullptr;

// The first fitting row wins here too, which is why the KeepReference rows stand before the steps
// for the same cells. On AS, cell 37 is kept while column 9 is blank; with a constant it falls
// through to StepFiveDigit. Likewise the month rows for R in mode 3 must come before the hour row
// for cells 38 and 54.
constexpr EditRow BLOCK_EDIT[] = {
    {"AS MD", ANY, "20..22, 25, 36..38, 41, 52..54, 57", Column9Blank, KeepReference},
    {"PI", ANY, "20..22, 25, 26, 36..38, 41, 42, 52..54, 57, 58", Column9Blank, KeepReference},
    {"AR MX", ANY, "4..6, 9, 20..22, 25, 36..38, 41, 52..54, 57", Column9Blank, KeepReference},
    {"DR", ANY, "37..39, 42", RegisterNumber, KeepReference},
    {"G", ANY, "21..22, 37..38", Column5NoDigit, KeepReference},
    {"DR", ANY, "40, 41", RegisterNumber, StepOperand},
    {"DR", ANY, "37..42", ALWAYS, StepSignedSix, 5, 2},
    {"C", ANY, "4", ALWAYS, StepModeDigit, 0, 8},
    {"C", Modes(7, 8), "18", ALWAYS, ToggleOneTwo},
    {"C", Modes(0, 6), "16", ALWAYS, StepLetter, 0},
    {"C", Modes(0, 7), "48", ALWAYS, StepLetter, 0},
    {"C", Modes(0, 6), "17, 18", Column0NotL, StepOperand},
    {"C", Modes(0, 7), "49, 50", Column0NotL, StepOperand},
    {"C", ANY, "21..25, 37..42, 53..58", ALWAYS, StepValueCell, 5, 7},
    {"AS MD", ANY, "23, 24, 39, 40, 55, 56", Column9Blank, StepOperand},
    {"AS MD", ANY, "21..25, 37..41, 53..57", ALWAYS, StepFiveDigit, 5},
    {"AS MD", ANY, "20, 36, 52", ALWAYS, ToggleSign},
    {"AS MD", ANY, "29, 30", ALWAYS, StepOperand},
    {"S", ANY, "36", ALWAYS, StepShiftKind},
    {"S", ANY, "18", ALWAYS, StepShiftCount},
    {"S", ANY, "37, 38", ALWAYS, StepShiftFirst},
    {"S", ANY, "32", ALWAYS, StepLetter, 1, 0, StepLetterDown},
    {"S", ANY, "33, 34", Column2NotW, StepOperand},
    {"G", ANY, "4", NotLimit200, StepModeDigit, 0, 7},
    {"G", ANY, "4", Limit200, StepModeDigit, 0, 5},
    {"G", ANY, "23, 39, 55", ALWAYS, StepOperand},
    {"G", ANY, "24, 25, 40, 41, 56, 57", Column5Digit, StepDecimal},
    {"G", ANY, "24, 40, 56", ALWAYS, StepOperand},
    {"G", ANY, "21, 22, 37, 38", ALWAYS, StepDecimal},
    {"G", ANY, "53, 54", Column5Digit, StepDecimal},
    {"H", ANY, "4", ALWAYS, ToggleOneTwo},
    {"PI", ANY, "23, 24, 39, 40, 55, 56", Column9Blank, StepOperand},
    {"PI", ANY, "29, 30", ALWAYS, StepOperand},
    {"PI", ANY, "2", ALWAYS, StepDigit, 0, 3},
    // Sub-page 1: Kp in hundredths, Ti and Td in tenths; sub-page 2: SV and PV signed, Ts in hundredths.
    {"PI", ANY, "20..26", FirstPageShown, StepPointedSix},
    {"PI", ANY, "36..42, 52..58", FirstPageShown, StepTenthsSix},
    {"PI", ANY, "20..25, 36..41", ALWAYS, StepSignedSix, 4, 1},
    {"PI", ANY, "52..58", ALWAYS, StepPointedSix},
    {"L", ANY, "4", ALWAYS, StepModeDigit, 1, 2},
    {"L", ANY, "20", ALWAYS, StepLinkKind},
    {"L", ANY, "18", ALWAYS, StepLinkCount},
    {"L", ANY, "21", LinkMemoryKind, StepLinkTensUp, 0, 0, StepLinkTensDown},
    {"L", ANY, "22", ALWAYS, StepLinkUnits},
    {"L", ANY, "54", ALWAYS, StepLinkStart},
    {"P", ANY, "4", NotLimit200, StepModeDigit, 1, 2},
    {"P", ANY, "31", ALWAYS, ToggleOneTwo},
    {"P", ANY, "11", ALWAYS, StepPwmIndex},
    {"P", ANY, "16, 32, 48", ALWAYS, StepLetter, 1, 0, StepLetterDown},
    {"P", ANY, "17, 18, 33, 34, 49, 50", Column0NotL, StepOperand},
    {"P", ANY, "39, 40, 55, 56", Column9Blank, StepOperand},
    {"P", ANY, "37..41, 53..57", Column9Shown, StepFiveDigit, 5},
    {"AR MX", ANY, "7, 8, 23, 24, 39, 40, 55, 56", Column9Blank, StepOperand},
    {"AR", ANY, "36..41", SecondPageShown, StepRampRow2},
    {"AR MX", ANY, "4..9, 20..25, 36..41, 52..57", ALWAYS, StepSignedSix, 4, 1},
    {"AR MX", ANY, "2", ALWAYS, StepDigit, 0, 3},
    {"AR MX", ANY, "16, 32", ALWAYS, StepLetter, 1, 0, StepLetterDown},
    {"AR MX", ANY, "17, 18, 33, 34", Column2NotW, StepOperand},
    {"AR", ANY, "29, 30", ALWAYS, StepOperand},
    {"R", ANY, "18", ALWAYS, StepModeDigit, 0, 4},
    {"R", Mode(3), "38", ALWAYS, StepMonth, 41, 6},
    {"R", Mode(3), "54", ALWAYS, StepMonth, 57, 9},
    {"R", Mode(3), "41", ALWAYS, StepDay, 38, 6},
    {"R", Mode(3), "57", ALWAYS, StepDay, 54, 9},
    {"R", Mode(3), "5, 6, 8, 9", ALWAYS, StepDecimal},
    {"R", ANY, "38, 54", ALWAYS, StepTwoDigit, 0, 23},
    {"R", ANY, "41, 57", ALWAYS, StepTwoDigit, 0, 59},
    {"R", Modes(1, 2) | Mode(4), "6, 9", ALWAYS, StepWeekday},
    {"T", ANY, "4", ALWAYS, StepModeDigit, 0, 6},
    {"T", ANY, "18", ALWAYS, StepTimeBase},
    {"T", ANY, "36..40", ALWAYS, StepValueCell, 4, 6},
    {"T", ANY, "48", ALWAYS, StepLetter, 1, 0, StepLetterDown},
    {"T", ANY, "49, 50", Column2NotW, StepOperand},
    {"MU", ANY, "4", ALWAYS, StepDigit, 1, 5},
    {"MU", ANY, "23", ALWAYS, StepMarkedDigit, 0, 7},
    {"MU", ANY, "39, 40", MultiplexerRegister, StepOperand},
    {"MU", ANY, "24", ALWAYS, StepHex},
    {"MU", ANY, "37..40", MultiplexerNoRegister, StepHex},
    {"MU", ANY, "55, 56", ALWAYS, StepOperand},
};

// The same order rule as in BLOCK_EDIT. For StepMonth and StepDay the arguments are units cells:
// at cell 40 the day ends in 43 and the year in 37, so the cell numbers must change together if
// the layout moves.
constexpr EditRow PARAM_EDIT[] = {
    {"MU", ANY, "36, 37", ParamRegisterRef, KeepReference},
    {"AS MD", ANY, "20..22, 25, 36..38, 41, 52..54, 57", Column9Blank, KeepReference},
    {"PI", ANY, "20..22, 25, 26, 36..38, 41, 42, 52..54, 57, 58", Column9Blank, KeepReference},
    {"AR MX", ANY, "4..6, 9, 20..22, 25, 36..38, 41, 52..54, 57", Column9Blank, KeepReference},
    {"G", ANY, "20..21, 36..37", Column4NoDigit, KeepReference},
    {"C", ANY, "20..24, 36..41, 52..57", ALWAYS, StepValueCell, 4, 6},
    {"AS MD", ANY, "23, 24, 39, 40, 55, 56", Column9Blank, StepOperand},
    {"AS MD", ANY, "21..25, 37..41, 53..57", ALWAYS, StepFiveDigit, 5},
    {"AS MD", ANY, "20, 36, 52", ALWAYS, ToggleSign},
    {"G", ANY, "23, 24, 39, 40", Column4Digit, StepDecimal},
    {"G", ANY, "22, 23, 38, 39", ALWAYS, StepOperand},
    {"G", ANY, "20, 21, 36, 37", ALWAYS, StepDecimal},
    {"G", ANY, "54", Column4Digit, StepOperand},
    {"G", ANY, "52, 53, 55, 56", Column4Digit, StepDecimal},
    {"G", ANY, "54, 55", ALWAYS, StepOperand},
    {"PI", ANY, "23, 24, 39, 40, 55, 56, 29, 30", Column9Blank, StepOperand},
    {"PI", ANY, "31", ALWAYS, StepDigit, 0, 3},
    // Sub-page 1: Kp in hundredths, Ti and Td in tenths; sub-page 2: SV and PV signed, Ts in hundredths.
    {"PI", ANY, "20..26", FirstPageShown, StepPointedSix},
    {"PI", ANY, "36..42, 52..58", FirstPageShown, StepTenthsSix},
    {"PI", ANY, "20..25, 36..41", ALWAYS, StepSignedSix, 4, 1},
    {"PI", ANY, "52..58", ALWAYS, StepPointedSix},
    {"AR MX", ANY, "7, 8, 23, 24, 39, 40, 55, 56", Column9Blank, StepOperand},
    {"AR", ANY, "36..41", SecondPageShown, StepRampRow2},
    {"AR MX", ANY, "4..9, 20..25, 36..41, 52..57", ALWAYS, StepSignedSix, 4, 1},
    {"AR MX", ANY, "31", ALWAYS, StepDigit, 0, 3},
    {"R", Mode(3), "36, 37, 52, 53", ALWAYS, StepDecimal},
    {"R", Mode(3), "40", ALWAYS, StepMonth, 43, 37},
    {"R", Mode(3), "56", ALWAYS, StepMonth, 59, 53},
    {"R", Mode(3), "43", ALWAYS, StepDay, 40, 37},
    {"R", Mode(3), "59", ALWAYS, StepDay, 56, 53},
    {"R", Mode(4), "51", ALWAYS, StepWeekday},
    {"R", Mode(4), "54", ALWAYS, StepTwoDigit, 0, 23},
    {"R", Mode(4), "57, 60", ALWAYS, StepTwoDigit, 0, 59},
    {"R", Modes(1, 2), "37, 53", ALWAYS, StepWeekday},
    {"R", Modes(1, 2), "40, 56", ALWAYS, StepTwoDigit, 0, 23},
    {"R", Modes(1, 2), "43, 59", ALWAYS, StepTwoDigit, 0, 59},
    {"T", ANY, "41", ALWAYS, StepTimeUnitUp, 0, 0, StepTimeUnitDown},
    {"T", ANY, "36..40, 52..56", ALWAYS, StepValueCell, 4, 6},
    {"MU", ANY, "20", ALWAYS, StepDigit, 0, 7},
    {"MU", ANY, "38, 39", ParamRegisterRef, StepOperand},
    {"MU", ANY, "54, 55", ALWAYS, StepOperand},
    {"MU", ANY, "21, 36..39", ALWAYS, StepHex},
};

const EditRow* FindEditRow(const Page& p, std::span<const EditRow> rows, int w) {
    for (const EditRow& r : rows) {
        // Guards look at the page and the row alone, so the direction is 0 here; both keys find
        // the same row.
        const Edit e{p, w, 0, r.a, r.b};
        if (RowHolds(p, r.kinds, r.modes) && CellListed(r.cells, w) && (!r.guard || r.guard(e)))
            return &r;
    }
    return nullptr;
}

std::span<const EditRow> EditRowsOf(const Page& p) {
    return p.bParameter ? std::span<const EditRow>(PARAM_EDIT) : std::span<const EditRow>(BLOCK_EDIT);
}

void EditField(const Page& p, int nStep) {
    const int w = p.ctx.m_state.m_nLcdCursor - p.nBase;
    if (w < 0 || w >= LCD_WINDOW_CELLS)
        return;
    // A row with a Down step of its own uses it for Down. Otherwise one function serves both keys
    // and reads the direction from nStep.
    if (const EditRow* r = FindEditRow(p, EditRowsOf(p), w))
        (nStep < 0 && r->down ? r->down : r->fn)(Edit{p, w, nStep, r->a, r->b});
}

// ---- the held key: the next block of the kind -----------------------------------------------------

void NextBlock(PanelContext& ctx, int nBase, int nKindCell, int nStep, bool bParameter) {
    LcdPanelState& s = ctx.m_state;
    // The cursor's glyph is put back before the cursor leaves the cell. The order then is: step
    // the number at the cursor, read the new name, draw that block's page, and set the cursor.
    RestoreCursorGlyph(ctx);
    // StepLcdElementNumber is given no cell, so the cursor must stand on the kind letter first.
    s.m_nLcdCursor = nBase + nKindCell;
    StepLcdElementNumber(ctx, nStep > 0);
    // Read after the step and before the drawing, so that the page is drawn for the new number.
    // Index -1 is the prefix cell, and 1 and 2 are the number.
    const LcdGlyph* lcd = s.m_lcd + nBase + nKindCell;
    const char cPrefix = GlyphToChar(lcd[-1]), cLetter = GlyphToChar(lcd[0]);
    const int nNumber = HexNumberOf(lcd[1], lcd[2]);
    if (bParameter) {
        // Cleared before the draw, so that the sub-page digit of the old block does not stay in
        // the corner.
        SetCell(ctx, PAGE_DIGIT_CELL, LCD_GLYPH_BLANK);
        DrawLcdParamPage(ctx, cPrefix, cLetter, nNumber);
    } else {
        DrawLcdBlockPage(ctx, cPrefix, cLetter, nNumber);
    }
    // Set again after the drawing, so that the next repeat of the held key starts from the kind
    // letter whatever the draw did to the cursor.
    s.m_nLcdCursor = nBase + nKindCell;
    ReloadCursorGlyph(ctx);
}

// Down moves on the shift and text-screen pages as Up does, and on the P page it ends off blanks.
constexpr std::string_view BLOCK_SELECT_AS_UP = "S H";
constexpr SelectTable BLOCK_SELECT_TABLE_UP{BLOCK_SELECT_UP, {}, {}, {}};
// For S and H this table looks in the Up rows, so both keys make the same move there. P is the one
// kind whose Down moves run the tail.
constexpr SelectTable BLOCK_SELECT_TABLE_DOWN{BLOCK_SELECT_DOWN, BLOCK_SELECT_UP, BLOCK_SELECT_AS_UP, "P"};
constexpr SelectTable PARAM_SELECT_TABLE_UP{PARAM_SELECT_UP, {}, {}, {}};
constexpr SelectTable PARAM_SELECT_TABLE_DOWN{PARAM_SELECT_DOWN, {}, {}, {}};

// The direction is tested by sign alone: anything not above 0 counts as Down.
const SelectTable& SelectTableOf(const Page& p, int nStep) {
    if (p.bParameter)
        return nStep > 0 ? PARAM_SELECT_TABLE_UP : PARAM_SELECT_TABLE_DOWN;
    return nStep > 0 ? BLOCK_SELECT_TABLE_UP : BLOCK_SELECT_TABLE_DOWN;
}

// The lookups at the end of the file choose the page by menu item, while the two key entries
// already know which page they serve.
Page PageShown(PanelContext& ctx) {
    return ItemOf(ctx.m_state) == MenuItem::Parameter ? ParamPageOf(ctx) : BlockPageOf(ctx);
}

KeyEnd UpDownOn(PanelContext& ctx, const Page& p, int nStep) {
    LcdPanelState& s = ctx.m_state;
    // Must come before any cell is read or the cursor moves; ReloadCursorGlyph follows once the
    // cursor and the cells have their final state. Edits written between the two are thus what the
    // cursor picks up.
    RestoreCursorGlyph(ctx);
    // The page state decides what the same key does: with a field being chosen it moves the
    // cursor, with a field open it changes the value. In any other state the page stays as it is
    // and is still repainted.
    if (s.m_nLcdPage == LCD_PAGE_BLOCK)
        SelectField(p, SelectTableOf(p, nStep));
    else if (s.m_nLcdPage == LCD_PAGE_FIELD_EDIT)
        EditField(p, nStep);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

}  // namespace

namespace panel {

// "13, 20..25, *": window cells, runs and '*' for every cell.
bool CellListed(std::string_view cells, int w) {
    for (size_t i = 0; i < cells.size();) {
        // Without another comma find gives npos, which the minimum turns into the end of the list,
        // so the last entry needs no special case.
        const size_t j = std::min(cells.find(',', i), cells.size());
        std::string_view tok = cells.substr(i, j - i);
        while (!tok.empty() && tok.front() == ' ')
            tok.remove_prefix(1);
        if (tok == "*")
            return true;
        // atoi stops at the first character that is no digit, so "20..25" gives 20 here and the
        // part after the dots gives the upper end. A single cell is a run of length one, and both
        // ends belong to it.
        const int nLow = std::atoi(std::string(tok).c_str());
        const size_t dots = tok.find("..");
        const int nHigh =
            dots == std::string_view::npos ? nLow : std::atoi(std::string(tok.substr(dots + 2)).c_str());
        if (w >= nLow && w <= nHigh)
            return true;
        i = j + 1;
    }
    return false;
}

// Compares whole words, so "R" is not found in "AR MX". Words must be parted by single spaces; an
// empty list matches nothing.
bool KindListed(std::string_view kinds, std::string_view kind) {
    for (size_t i = 0; i < kinds.size();) {
        const size_t j = std::min(kinds.find(' ', i), kinds.size());
        if (kinds.substr(i, j - i) == kind)
            return true;
        i = j + 1;
    }
    return false;
}

// Hands out the same tables the keys use. They have static lifetime, so the reference and the
// spans stay valid.
const BlockPageTables& BlockPageUpDownTables() {
    static constexpr BlockPageTables TABLES{BLOCK_SELECT_UP, BLOCK_SELECT_DOWN, BLOCK_SELECT_AS_UP,
                                            PARAM_SELECT_UP, PARAM_SELECT_DOWN, BLOCK_EDIT,
                                            PARAM_EDIT};
    return TABLES;
}

// Tells which row Up or Down would use now without moving anything. Null means that the cursor is
// outside the page or that no row fits. For S and H with Down it returns a row of the Up table,
// just as the key does.
const SelectRow* SelectRowAtCursor(PanelContext& ctx, int nStep) {
    const Page p = PageShown(ctx);
    const int w = ctx.m_state.m_nLcdCursor - p.nBase;
    return w >= 0 && w < LCD_WINDOW_CELLS ? FindSelectRow(p, SelectTableOf(p, nStep), w) : nullptr;
}

// Needs no direction, since both keys share a row. Guards are applied, so the answer depends on
// what the page shows at the moment.
const EditRow* EditRowAtCursor(PanelContext& ctx) {
    const Page p = PageShown(ctx);
    const int w = ctx.m_state.m_nLcdCursor - p.nBase;
    return w >= 0 && w < LCD_WINDOW_CELLS ? FindEditRow(p, EditRowsOf(p), w) : nullptr;
}

KeyEnd UpDownOnBlockPage(PanelContext& ctx, int nStep) {
    // The held key changes blocks under the FUN.BLOCK item alone. On a block page opened from the
    // ladder a held key still moves or edits fields.
    if (ctx.m_state.m_bKeyHold && ItemOf(ctx.m_state) == MenuItem::FunBlock) {
        // The page's own base: the FUN.BLOCK page lies from cell 0 whatever the main list's top line.
        NextBlock(ctx, WindowBase(ctx), BLOCK_KIND_CELL, nStep, false);
        return KeyEnd::Repaint;
    }
    return UpDownOn(ctx, BlockPageOf(ctx), nStep);
}

KeyEnd UpDownOnParamPage(PanelContext& ctx, int nStep) {
    // Here the held key changes blocks without a further condition, even while a field is open for
    // editing.
    if (ctx.m_state.m_bKeyHold) {
        NextBlock(ctx, 0, PARAM_KIND_CELL, nStep, true);
        return KeyEnd::Repaint;
    }
    return UpDownOn(ctx, ParamPageOf(ctx), nStep);
}

}  // namespace panel
