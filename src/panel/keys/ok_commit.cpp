// Front-panel keypad: what OK stores into the program from the LCD ladder listing, the block pages and
// the PARAMETER page. Every value is read back from the glyphs the user edited, through one set of cell
// readers; the fields of each block kind are rows of data beside the rules that store them.
#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "link/view_timer_ids.h"
#include "model/element_kinds.h"
#include "model/ladder_edit.h"
#include "model/program_store.h"
#include "model/shared_codes.h"
#include "panel/keys/key_rules.h"
#include "panel/lcd_menu_state.h"
#include "panel/pages/lcd_pages.h"
#include "panel/value_steps.h"

namespace {

using namespace panel;

constexpr int LISTING_CELLS = PROG_MAX_LINES * LCD_LINE_CELLS;
constexpr int COIL_COLUMN = 12;
constexpr int COIL_MARK_GLYPH = 771;
constexpr int NOTICE_MS = 1000;
constexpr int LAST_TIMER = 31;  // T1F: no PT partner after it
constexpr uint8_t PT_MODE = 0x70;
constexpr int SAVED_NAME = 12;
constexpr LcdGlyph LCD_GLYPH_EXCLAMATION = 280;
constexpr LcdGlyph LCD_GLYPH_LETTER_P = 'P' + 247;

// ---- the cell readers ---------------------------------------------------------------------------

// The cells of a page, counted from its window base. A cell outside the buffer reads as a blank.
struct Cells {
    PanelContext& ctx;
    int nBase;

    LcdGlyph Glyph(int n) const {
        const int c = nBase + n;
        return c >= 0 && c < LCD_CELLS ? ctx.m_state.m_lcd[c] : LCD_GLYPH_BLANK;
    }
    char Char(int n) const { return GlyphToChar(Glyph(n)); }
    bool Blank(int n) const { return Glyph(n) == LCD_GLYPH_BLANK; }
    bool IsDigit(int n) const { return Char(n) >= '0' && Char(n) <= '9'; }
    // A cell that shows no digit reads 0, so a stray glyph never spills into the next nibble.
    int Digit(int n) const { return IsDigit(n) ? Char(n) - '0' : 0; }
    int Hex2(int n) const { return HexNumberOf(Glyph(n), Glyph(n + 1)); }
    int Bcd(int n) const { return 16 * Digit(n) + Digit(n + 1); }
    // The relay keeps Sunday as 7.
    int Weekday(int n) const {
        const int w = LcdWeekdayFromGlyphs(ctx, nBase + n, nBase + n + 1);
        return w == 0 ? 7 : w;
    }
    std::string Text(int n, int nCount) const {
        std::string s;
        for (int i = 0; i < nCount; ++i)
            s += Char(n + i);
        return s;
    }
    int Operand(int n, int nWidth) const { return LcdOperandAt(ctx, nBase + n, nWidth); }
};

// One record of a block table; a number that names no record gives none, and bytes past the record's
// end are never written.
struct Rec {
    uint8_t* p = nullptr;
    int nBytes = 0;
    uint8_t* pExtra = nullptr;  // the C table's extra byte of the counter
    int n = 0;

    int Get(int i) const { return p && i >= 0 && i < nBytes ? p[i] : 0; }
    void Set(int i, int v) {
        if (p && i >= 0 && i < nBytes)
            p[i] = uint8_t(v);
    }
    void Set3(int i, int v) { Set(i, v >> 16), Set(i + 1, v >> 8), Set(i + 2, v); }
    int Mode() const { return Get(1) >> 4; }
};

Rec RecordOf(ProgramData& program, BlockTable table, int n) {
    Rec r;
    r.p = program.m_blockTables.Record(table, n);
    r.nBytes = r.p ? BlockTableOf(table).nRecordBytes : 0;
    r.pExtra = table == BlockTable::C ? program.m_blockTables.CounterExtra(n) : nullptr;
    r.n = n;
    return r;
}

// A 12-bit reference (kind and number) of four cells into three bytes; a name of no kind stores nothing.
void StoreRef12(const Cells& c, Rec& r, int nFirst, int nByte) {
    const int nCode = OperandDeviceCode12(c.Text(nFirst, 4));
    if (nCode >= 0)
        r.Set(nByte, nCode >> 8), r.Set(nByte + 1, nCode & 0xFF), r.Set(nByte + 2, 0);
}

// A signed value's first byte keeps its sign in the high nibble: 1 where the sign cell shows minus.
int SignNibble(const Cells& c, int nSignCell) {
    return c.Glyph(nSignCell) == LCD_GLYPH_SIGN_MINUS ? 0x10 : 0;
}

// A sign cell and five value cells, or a reference in the four cells after the sign.
void StoreSigned(const Cells& c, Rec& r, int n, int nByte) {
    if (c.Blank(n + 5))
        return StoreRef12(c, r, n + 1, nByte);
    r.Set(nByte, SignNibble(c, n) + c.Digit(n + 1)), r.Set(nByte + 1, c.Hex2(n + 2)),
        r.Set(nByte + 2, c.Hex2(n + 4));
}

// A contact field of three cells: "Low" is kept as "L", "o".
void StoreContact(const Cells& c, Rec& r, int n, int nByte) {
    if (c.Char(n + 2) == 'w')
        r.Set(nByte, 'L'), r.Set(nByte + 1, 'o');
    else
        r.Set(nByte, c.Char(n)), r.Set(nByte + 1, c.Hex2(n + 1));
}

void StoreCharHex(const Cells& c, Rec& r, int n, int nByte) {
    r.Set(nByte, c.Char(n)), r.Set(nByte + 1, c.Hex2(n + 1));
}
void StoreBcd(const Cells& c, Rec& r, int n, int nByte) {
    r.Set(nByte, c.Bcd(n));
}
void StoreWeekday(const Cells& c, Rec& r, int n, int nByte) {
    r.Set(nByte, c.Weekday(n));
}
// A cell that shows no digit stores nothing.
void StoreLowNibble(const Cells& c, Rec& r, int n, int nByte) {
    if (c.IsDigit(n))
        r.Set(nByte, (r.Get(nByte) & 0xF0) | c.Digit(n));
}
void StoreHighNibble(const Cells& c, Rec& r, int n, int nByte) {
    r.Set(nByte, (r.Get(nByte) & 0x0F) | c.Digit(n) << 4);
}
void StoreDigitHigh(const Cells& c, Rec& r, int n, int nByte) {
    r.Set(nByte, c.Digit(n) << 4);
}
void StoreDigit(const Cells& c, Rec& r, int n, int nByte) {
    r.Set(nByte, c.Digit(n));
}
// An operand field of width w: n is the first cell, and the width rides in the row's third number.
template <int WIDTH>
void StoreOperandTo(const Cells& c, Rec& r, int n, int nByte) {
    r.Set3(nByte, c.Operand(n, WIDTH));
}
// The output of MD, AS, PI and AR: "Nop", or M or DR with its number.
void StoreOutput(const Cells& c, Rec& r, int n, int nByte) {
    if (c.Char(n + 1) == 'o')
        r.Set(nByte, 0), r.Set(nByte + 1, 0);
    else
        r.Set(nByte, c.Char(n) == 'M' ? 1 : 2), r.Set(nByte + 1, c.Hex2(n + 1));
}
// A sign cell n and a five-place value with its point where the cells put it: a reference when
// REF_BLANK is blank.
template <int REF_BLANK, int D1, int D2, int D3, int D4, int D5>
void StoreDecimal(const Cells& c, Rec& r, int n, int nByte) {
    if (c.Blank(n + REF_BLANK))
        return StoreRef12(c, r, n + 1, nByte);
    r.Set(nByte, SignNibble(c, n) + c.Digit(n + D1));
    r.Set(nByte + 1, 16 * c.Digit(n + D2) + c.Digit(n + D3));
    r.Set(nByte + 2, 16 * c.Digit(n + D4) + c.Digit(n + D5));
}
// AR's gain A on its second sub-page, dd.dd after the sign cell n: a reference, or the constant's
// last four digits.
void StoreRampGain(const Cells& c, Rec& r, int n, int nByte) {
    if (c.Blank(n + 5))
        return StoreRef12(c, r, n + 1, nByte);
    r.Set(nByte, SignNibble(c, n)), r.Set(nByte + 1, c.Bcd(n + 1)), r.Set(nByte + 2, c.Bcd(n + 4));
}

// ---- the rules with a shape of their own ----------------------------------------------------------

// The T-, C- and two-letter reference codes of the timer and compare values: numbers up to 15 in the
// kind's nibble, higher ones in the kind's upper code.
int ReferenceByte(int nLow, int nHigh, int v) {
    return v <= 15 ? nLow + v : nHigh | (v & 0x0F);
}
constexpr std::string_view TWO_LETTER_REFS[] = {"AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
int TwoLetterRefIndex(const Cells& c, int n) {
    const std::string name = c.Text(n, 2);
    for (size_t i = 0; i < std::size(TWO_LETTER_REFS); ++i)
        if (TWO_LETTER_REFS[i] == name)
            return int(i) + 1;
    return 0;
}

// The timer preset on the block page (a constant split by its time base, or a reference).
void StoreTimerPresetBlock(const Cells& c, Rec& r, int n, int) {
    const int tb = r.Get(1) & 0x0F;
    if (c.IsDigit(n)) {
        const int a = tb == 1 ? 3 : 2, b = tb == 1 ? 4 : tb == 2 ? 4 : 3;
        r.Set(2, c.Bcd(n)), r.Set(3, 16 * c.Digit(n + a) + c.Digit(n + b));
        return;
    }
    const int v = c.Hex2(n + 2);
    const char k = c.Char(n + 1);
    if (k == 'V' || k == 'A')
        r.Set(2, (k == 'V' ? 0xD0 : 0xA0) + c.Digit(n + 3)), r.Set(3, 0);
    else if (c.Blank(n) && k == 'T')
        r.Set(2, ReferenceByte(0xB0, 0xE0, v)), r.Set(3, 0), r.Set(6, 0);
    else if (k == 'C')
        r.Set(2, ReferenceByte(0xC0, 0xF0, v)), r.Set(3, 0), r.Set(6, 0);
    else if (const int i = TwoLetterRefIndex(c, n))
        r.Set(2, 0xA0), r.Set(3, i), r.Set(6, v);
}

// The timer preset on the PARAMETER page: a constant starts with a digit, wherever its point stands (a
// dddd preset leaves the last cell blank too); anything else names a reference. A constant leaves byte
// 6, which only a reference reads, as it was, as on the block page.
void StoreTimerPresetParam(const Cells& c, Rec& r, int n, int) {
    if (!c.IsDigit(n)) {
        const int nCode = OperandDeviceCode(c.Text(n, 4));
        if (nCode >= 0)
            r.Set(2, nCode >> 16), r.Set(3, nCode >> 8), r.Set(6, nCode);
        return;
    }
    const int a = c.Char(n + 2) == '.' ? 3 : 2, b = c.Char(n + 3) == '.' ? 4 : c.Char(n + 2) == '.' ? 4 : 3;
    r.Set(2, c.Bcd(n)), r.Set(3, 16 * c.Digit(n + a) + c.Digit(n + b));
}

// The unit cell gives the time base: seconds by where the point stands, anything else minutes.
void StoreTimerUnit(const Cells& c, Rec& r, int n, int) {
    int tb = 4;
    if (c.Char(n) == 'S')
        tb = c.Blank(n - 1) ? 3 : c.Char(n - 2) == '.' ? 2 : c.Char(n - 3) == '.' ? 1 : 4;
    r.Set(1, (r.Get(1) & 0xF0) | tb);
}

// The comparator's Ax or Ay: a dd.dd constant, or an input named by its cells.
void StoreCompareInput(const Cells& c, Rec& r, int n, int nByte) {
    const int nKindByte = nByte, nValueByte = nByte - 2;
    if (c.Glyph(n + 2) == LCD_GLYPH_DOT) {
        r.Set(nKindByte, c.Bcd(n)), r.Set(nValueByte, c.Bcd(n + 3));
        return;
    }
    const int nCode = c.Blank(n) ? OperandDeviceCode8(c.Text(n + 1, 3)) : OperandDeviceCode8(c.Text(n, 4));
    if (nCode >= 0)
        r.Set(nKindByte, 0xF0 | (nCode >> 8 & 0x0F)), r.Set(nValueByte, nCode & 0xFF);
}

// The comparator's compare value (bytes 2, 3, 8).
void StoreCompareValue(const Cells& c, Rec& r, int n, int) {
    const int v = c.Hex2(n + 2);
    const char k = c.Char(n + 1);
    if (c.IsDigit(n))
        r.Set(2, c.Bcd(n)), r.Set(3, c.Bcd(n + 3));
    else if (k == 'V')
        r.Set(2, 0xD0 + c.Digit(n + 3)), r.Set(3, 0);
    else if (c.Blank(n) && k == 'A')
        r.Set(2, 0xA0 + c.Digit(n + 3)), r.Set(3, 0);
    else if (c.Blank(n) && k == 'T')
        r.Set(2, ReferenceByte(0xB0, 0xE0, v));
    else if (c.Blank(n) && k == 'C')
        r.Set(2, ReferenceByte(0xC0, 0xF0, v));
    else if (const int i = TwoLetterRefIndex(c, n))
        r.Set(2, 0xA0), r.Set(3, i), r.Set(8, v);
    else
        r.Set(2, 0xA0);
}

// After Up or Down changed the mode digit: the new mode's defaults, and the change is taken.
void EndModeChange(const Cells& c, char cKind, int nMode, int nNumber) {
    SetBlockDefaults(c.ctx, cKind, nMode, nNumber - 1);
    c.ctx.m_state.m_lcdEdit[LCD_EDIT_MODE_CHANGED] = 0;
}
template <char KIND, bool KEEP_LOW>
void StoreModeHigh(const Cells& c, Rec& r, int n, int) {
    r.Set(1, c.Digit(n) << 4 | (KEEP_LOW ? r.Get(1) & 0x0F : 0));
    EndModeChange(c, KIND, c.Digit(n), r.n);
}
void StoreCounterMode(const Cells& c, Rec& r, int n, int) {
    const int d = c.Digit(n);
    r.Set(1, d == 7 || d == 8 ? 16 * d + 1 : 16 * d + (r.Get(1) & 0x0F));
    EndModeChange(c, 'C', d, r.n);
}
void StoreLinkMode(const Cells& c, Rec& r, int n, int) {
    StoreLowNibble(c, r, n, 1);
    EndModeChange(c, 'L', c.Digit(n), r.n);
}
void StorePwmMode(const Cells& c, Rec& r, int n, int) {
    EndModeChange(c, 'P', c.Digit(n), r.n);
}

// Modes 7 and 8 count the fast input I01 or I02; the others have a reset contact.
void StoreCounterInput(const Cells& c, Rec& r, int n, int) {
    if (r.Mode() != 7 && r.Mode() != 8)
        return StoreContact(c, r, n, 4);
    const bool bFirst = c.Char(n + 2) == '1';
    if (!bFirst)
        SetCell(c.ctx, c.nBase + n + 2, CharToGlyph('2'));
    r.Set(1, (r.Get(1) & 0xF0) | (bFirst ? 1 : 2));
}
// The counter's width-4 value in bytes 8, 9 and its extra byte.
void StoreCounterValue4(const Cells& c, Rec& r, int n, int) {
    const int v = c.Operand(n, 4);
    r.Set(8, v >> 16), r.Set(9, v >> 8);
    if (r.pExtra)
        *r.pExtra = uint8_t(v);
}
void StoreCounterPreset(const Cells& c, Rec& r, int n, int) {
    const int v = c.Operand(n, 6);
    r.Set(2, v >> 16), r.Set(3, v >> 8), r.Set(r.Mode() == 8 ? 6 : 8, v);
}
void StoreCounterSecond(const Cells& c, Rec& r, int n, int) {
    const int v = c.Operand(n, 6);
    r.Set(4, v >> 16), r.Set(5, v >> 8), r.Set(7, v);
}

void StoreClockDates(const Cells& c, Rec& r, int, int) {
    r.Set(2, c.Bcd(5)), r.Set(3, c.Bcd(8));
}
void StoreTextMode(const Cells& c, Rec& r, int n, int) {
    r.Set(1, c.Char(n) == '1' ? 0x10 : 0x20);
}
void StorePwmStep(const Cells& c, Rec& r, int n, int) {
    r.Set(1, 0x10 + c.Digit(n));
}
void StorePwmOutput(const Cells& c, Rec& r, int n, int) {
    r.Set(56, c.Char(n) == '1' ? 1 : 2);
}
// A step value of row 2 or 3. Mode 1 shows the step's second value in row 2 and its first in row 3;
// the other modes show bytes 2..4 in row 2 and 5..7 in row 3, so each row goes back where it came from.
void StorePwmValue(const Cells& c, Rec& r, int n, int nRow) {
    int nByte = nRow == 2 ? 2 : 5;
    if (!c.Blank(11)) {
        const int s = c.Digit(11);
        nByte = nRow == 2 ? 6 * s - 1 : 6 * s - 4;
    }
    const int v = n + 4;
    if (c.Blank(v))
        return r.Set3(nByte, c.Operand(n, 5));
    r.Set(nByte, c.Digit(n)), r.Set(nByte + 1, 16 * c.Digit(n + 1) + c.Digit(n + 2));
    r.Set(nByte + 2, 16 * c.Digit(n + 3) + c.Digit(n + 4));
}
void StoreShiftInput(const Cells& c, Rec& r, int n, int) {
    if (c.Char(n) == 'L')
        r.Set(4, 'L'), r.Set(5, 'o');
    else
        StoreCharHex(c, r, n, 4);
}
// The move block's count: a number of up to three decimal places in bytes 8 and 9.
void StoreMoveCount(const Cells& c, Rec& r, int n, int) {
    const int v = c.Hex2(n);
    r.Set(8, v / 100), r.Set(9, 16 * (v % 100 / 10) + v % 10);
}
void StoreMoveSourceValue(const Cells& c, Rec& r, int n) {
    int v = 0;
    for (int i = 0; i < 4; ++i)
        v = 16 * v + std::max(HexDigitValue(c.Char(n + i)), 0);
    const int w = v % 10000;
    r.Set(2, v / 10000), r.Set(3, 16 * (w / 1000) + w / 100 % 10), r.Set(4, 16 * (w % 100 / 10) + w % 10);
}
void StoreMoveSourceBlock(const Cells& c, Rec& r, int n, int) {
    if (c.Char(n) == 'D')
        r.Set(2, 0x80), r.Set(3, c.Hex2(n + 2)), r.Set(4, 0);
    else
        StoreMoveSourceValue(c, r, n);
}
void StoreMoveSourceParam(const Cells& c, Rec& r, int n, int) {
    StoreMoveSourceValue(c, r, n);
}
void StoreMoveRegister(const Cells& c, Rec& r, int n, int nByte) {
    r.Set(nByte, 0x80), r.Set(nByte + 1, c.Hex2(n));
}

// The clock switch on the PARAMETER page: a line's whole on or off time at once.
void StoreClockParam(const Cells& c, Rec& r, int, int) {
    const int nLine = (c.ctx.m_state.m_nLcdCursor - c.nBase) / LCD_LINE_CELLS;
    const int m = r.Mode();
    if (m == 4) {
        r.Set(3, c.Weekday(50)), r.Set(4, c.Bcd(53)), r.Set(5, c.Bcd(56)), r.Set(7, c.Bcd(59));
        return;
    }
    const bool bOn = nLine == 2;
    const int nDay = bOn ? 36 : 52;
    r.Set(bOn ? 2 : 3, m == 3 ? c.Bcd(nDay) : c.Weekday(nDay));
    r.Set(bOn ? 4 : 6, c.Bcd(nDay + 3)), r.Set(bOn ? 5 : 7, c.Bcd(nDay + 6));
}

// ---- the field rows -------------------------------------------------------------------------------

enum class Kind : uint8_t { None, T, C, G, R, H, L, P, MD, AS, S, PI, AR, MU, MX, DR };
struct KindName {
    char cLetter;
    char cPrefix;  // 0: any other prefix
    Kind kind;
    BlockTable table;
};
constexpr KindName KIND_NAMES[] = {
    {'R', 'A', Kind::AR, BlockTable::AR}, {'R', 'D', Kind::DR, BlockTable::DR},
    {'R', 0, Kind::R, BlockTable::R},     {'S', 'A', Kind::AS, BlockTable::AS},
    {'S', 0, Kind::S, BlockTable::SHIFT}, {'T', 0, Kind::T, BlockTable::T},
    {'C', 0, Kind::C, BlockTable::C},     {'G', 0, Kind::G, BlockTable::G},
    {'H', 0, Kind::H, BlockTable::H},     {'L', 0, Kind::L, BlockTable::L},
    {'P', 0, Kind::P, BlockTable::P},     {'D', 0, Kind::MD, BlockTable::MD},
    {'I', 0, Kind::PI, BlockTable::PI},   {'X', 0, Kind::MX, BlockTable::MX},
    {'U', 0, Kind::MU, BlockTable::MU},
};
const KindName* KindNamed(char cPrefix, char cLetter) {
    for (const KindName& k : KIND_NAMES)
        if (k.cLetter == cLetter && (k.cPrefix == 0 || k.cPrefix == cPrefix))
            return &k;
    return nullptr;
}

// When a row applies beyond its cells.
enum class When : uint8_t {
    Always,
    ModeChanged,
    Mode8,
    NotMode8,
    ClockMode3,
    OtherClockMode,
    Sub1,
    Sub2,
    R37
};
bool Applies(When w, const Cells& c, const Rec& r) {
    switch (w) {
        case When::Always:
            return true;
        case When::ModeChanged:
            return c.ctx.m_state.m_lcdEdit[LCD_EDIT_MODE_CHANGED] != 0;
        case When::Mode8:
            return r.Mode() == 8;
        case When::NotMode8:
            return r.Mode() != 8;
        case When::ClockMode3:
            return c.Char(18) == '3';
        case When::OtherClockMode:
            return c.Char(18) != '3';
        case When::Sub1:
            return c.Char(63) == '1';
        case When::Sub2:
            return c.Char(63) != '1';
        case When::R37:
            return c.Char(37) == 'R';
    }
    return false;
}

using Store = void (*)(const Cells& c, Rec& r, int nCell, int nByte);
struct FieldRow {
    Kind kind;
    int nFrom, nTo;  // the cursor cells of the field
    When when;
    Store store;
    int nCell;  // the field's first cell
    int nByte;  // its first byte, or the store's own number
};

constexpr auto PiHundredths = StoreDecimal<5, 1, 2, 3, 5, 6>;  // ddd.dd from the cell after the sign
constexpr auto PiTenths = StoreDecimal<5, 1, 2, 3, 4, 6>;      // dddd.d

// The value fields of PI and AR, the same cells on their block page and on the PARAMETER page. PI's
// first sub-page holds Kp, Ti and Td, its second SV, PV and Ts, each in the bytes the controller reads
// and with the point it gives the value.
constexpr FieldRow PAGED_VALUE_ROWS[] = {
    {Kind::PI, 20, 26, When::Sub1, PiHundredths, 20, 11},
    {Kind::PI, 36, 42, When::Sub1, PiTenths, 36, 14},
    {Kind::PI, 52, 58, When::Sub1, PiTenths, 52, 17},
    {Kind::PI, 20, 25, When::Sub2, StoreSigned, 20, 2},
    {Kind::PI, 36, 41, When::Sub2, StoreSigned, 36, 5},
    {Kind::PI, 52, 58, When::Sub2, PiHundredths, 52, 8},
    {Kind::AR, 4, 9, When::Always, StoreSigned, 4, 11},
    {Kind::AR, 20, 25, When::Sub1, StoreSigned, 20, 2},
    {Kind::AR, 36, 41, When::Sub1, StoreSigned, 36, 5},
    {Kind::AR, 52, 57, When::Sub1, StoreSigned, 52, 8},
    {Kind::AR, 20, 25, When::Sub2, StoreSigned, 20, 14},
    {Kind::AR, 52, 57, When::Sub2, StoreSigned, 52, 20},
    {Kind::AR, 36, 41, When::Sub2, StoreRampGain, 36, 17},
};

constexpr FieldRow BLOCK_PAGE_ROWS[] = {
    {Kind::DR, 37, 42, When::Always, StoreSigned, 37, 1},
    {Kind::T, 4, 4, When::ModeChanged, StoreModeHigh<'T', true>, 4, 0},
    {Kind::T, 18, 18, When::Always, StoreLowNibble, 18, 1},
    {Kind::T, 36, 40, When::Always, StoreTimerPresetBlock, 36, 0},
    {Kind::T, 48, 50, When::Always, StoreContact, 48, 4},
    {Kind::C, 4, 4, When::ModeChanged, StoreCounterMode, 4, 0},
    {Kind::C, 16, 18, When::Always, StoreCounterInput, 16, 0},
    {Kind::C, 21, 25, When::Mode8, StoreCounterValue4, 21, 0},
    {Kind::C, 37, 42, When::Always, StoreCounterPreset, 37, 0},
    {Kind::C, 53, 58, When::Mode8, StoreCounterSecond, 53, 0},
    {Kind::C, 48, 50, When::NotMode8, StoreContact, 48, 6},
    {Kind::G, 4, 4, When::ModeChanged, StoreModeHigh<'G', false>, 4, 0},
    {Kind::G, 21, 25, When::Always, StoreCompareInput, 21, 6},
    {Kind::G, 37, 41, When::Always, StoreCompareInput, 37, 7},
    {Kind::G, 53, 57, When::Always, StoreCompareValue, 53, 0},
    {Kind::R, 5, 9, When::ClockMode3, StoreClockDates, 5, 0},
    {Kind::R, 5, 6, When::OtherClockMode, StoreWeekday, 5, 2},
    {Kind::R, 8, 9, When::OtherClockMode, StoreWeekday, 8, 3},
    {Kind::R, 37, 38, When::Always, StoreBcd, 37, 4},
    {Kind::R, 40, 41, When::Always, StoreBcd, 40, 5},
    {Kind::R, 53, 54, When::Always, StoreBcd, 53, 6},
    {Kind::R, 56, 57, When::Always, StoreBcd, 56, 7},
    {Kind::R, 18, 18, When::ModeChanged, StoreModeHigh<'R', false>, 18, 0},
    {Kind::H, 4, 4, When::Always, StoreTextMode, 4, 0},
    {Kind::L, 4, 4, When::ModeChanged, StoreLinkMode, 4, 0},
    {Kind::L, 18, 18, When::Always, StoreHighNibble, 18, 1},
    {Kind::L, 20, 22, When::Always, StoreCharHex, 20, 2},
    {Kind::L, 53, 54, When::Always, StoreBcd, 53, 4},
    {Kind::P, 4, 4, When::ModeChanged, StorePwmMode, 4, 0},
    {Kind::P, 11, 11, When::Always, StorePwmStep, 11, 0},
    {Kind::P, 16, 18, When::Always, StoreContact, 16, 50},
    {Kind::P, 32, 34, When::Always, StoreContact, 32, 52},
    {Kind::P, 48, 50, When::Always, StoreContact, 48, 54},
    {Kind::P, 31, 31, When::Always, StorePwmOutput, 31, 0},
    {Kind::P, 37, 41, When::Always, StorePwmValue, 37, 2},
    {Kind::P, 53, 57, When::Always, StorePwmValue, 53, 3},
    {Kind::MD, 20, 25, When::Always, StoreSigned, 20, 1},
    {Kind::MD, 36, 41, When::Always, StoreSigned, 36, 4},
    {Kind::MD, 52, 57, When::Always, StoreSigned, 52, 7},
    {Kind::MD, 28, 30, When::Always, StoreOutput, 28, 10},
    {Kind::AS, 20, 25, When::Always, StoreSigned, 20, 1},
    {Kind::AS, 36, 41, When::Always, StoreSigned, 36, 4},
    {Kind::AS, 52, 57, When::Always, StoreSigned, 52, 7},
    {Kind::AS, 28, 30, When::Always, StoreOutput, 28, 10},
    {Kind::S, 18, 18, When::Always, StoreDigit, 18, 1},
    {Kind::S, 32, 34, When::Always, StoreShiftInput, 32, 0},
    {Kind::S, 36, 38, When::Always, StoreCharHex, 36, 2},
    {Kind::PI, 2, 2, When::Always, StoreLowNibble, 2, 1},
    {Kind::AR, 2, 2, When::Always, StoreLowNibble, 2, 1},
    {Kind::MX, 2, 2, When::Always, StoreLowNibble, 2, 1},
    {Kind::PI, 28, 30, When::Always, StoreOutput, 28, 20},
    {Kind::AR, 16, 18, When::Always, StoreContact, 16, 23},
    {Kind::AR, 32, 34, When::Always, StoreContact, 32, 25},
    {Kind::AR, 28, 30, When::Always, StoreOutput, 28, 27},
    {Kind::MU, 4, 4, When::Always, StoreDigitHigh, 4, 1},
    {Kind::MU, 23, 24, When::Always, StoreMoveCount, 23, 0},
    {Kind::MU, 37, 40, When::Always, StoreMoveSourceBlock, 37, 0},
    {Kind::MU, 55, 56, When::Always, StoreMoveRegister, 55, 5},
    {Kind::MX, 4, 9, When::Always, StoreSigned, 4, 2},
    {Kind::MX, 20, 25, When::Always, StoreSigned, 20, 5},
    {Kind::MX, 36, 41, When::Always, StoreSigned, 36, 8},
    {Kind::MX, 52, 57, When::Always, StoreSigned, 52, 11},
    {Kind::MX, 16, 18, When::Always, StoreContact, 16, 14},
    {Kind::MX, 32, 34, When::Always, StoreContact, 32, 16},
};

constexpr FieldRow PARAM_PAGE_ROWS[] = {
    {Kind::T, 36, 40, When::Always, StoreTimerPresetParam, 36, 0},
    {Kind::T, 41, 41, When::Always, StoreTimerUnit, 41, 0},
    {Kind::C, 20, 24, When::Mode8, StoreCounterValue4, 20, 0},
    {Kind::C, 36, 41, When::Always, StoreCounterPreset, 36, 0},
    {Kind::C, 52, 57, When::Mode8, StoreCounterSecond, 52, 0},
    {Kind::G, 20, 24, When::Always, StoreCompareInput, 20, 6},
    {Kind::G, 36, 40, When::Always, StoreCompareInput, 36, 7},
    {Kind::G, 52, 56, When::Always, StoreCompareValue, 52, 0},
    {Kind::R, 0, LCD_WINDOW_CELLS - 1, When::Always, StoreClockParam, 0, 0},
    {Kind::MD, 20, 25, When::Always, StoreSigned, 20, 1},
    {Kind::MD, 36, 41, When::Always, StoreSigned, 36, 4},
    {Kind::MD, 52, 57, When::Always, StoreSigned, 52, 7},
    {Kind::AS, 20, 25, When::Always, StoreSigned, 20, 1},
    {Kind::AS, 36, 41, When::Always, StoreSigned, 36, 4},
    {Kind::AS, 52, 57, When::Always, StoreSigned, 52, 7},
    {Kind::PI, 31, 31, When::Always, StoreLowNibble, 31, 1},
    {Kind::MU, 20, 21, When::Always, StoreMoveCount, 20, 0},
    {Kind::MU, 36, 39, When::R37, StoreMoveRegister, 38, 2},
    {Kind::MU, 36, 39, When::Always, StoreMoveSourceParam, 36, 0},
    {Kind::MU, 54, 55, When::Always, StoreMoveRegister, 54, 5},
    {Kind::MX, 31, 31, When::Always, StoreLowNibble, 31, 1},
    {Kind::AR, 31, 31, When::Always, StoreLowNibble, 31, 1},
    {Kind::MX, 20, 25, When::Sub1, StoreSigned, 20, 2},
    {Kind::MX, 36, 41, When::Sub1, StoreSigned, 36, 5},
    {Kind::MX, 20, 25, When::Sub2, StoreSigned, 20, 8},
    {Kind::MX, 36, 41, When::Sub2, StoreSigned, 36, 11},
};

// The first row of the kind that names the cursor cell t stores its field; no row, nothing stored.
// The page's own rows are tried first, then the value fields that PI and AR share across pages.
void StoreField(std::span<const FieldRow> rows, Kind kind, const Cells& c, Rec& r, int t) {
    for (std::span<const FieldRow> table : {rows, std::span<const FieldRow>(PAGED_VALUE_ROWS)})
        for (const FieldRow& row : table)
            if (row.kind == kind && t >= row.nFrom && t <= row.nTo && Applies(row.when, c, r))
                return row.store(c, r, row.nCell, row.nByte);
}

// ---- the block page and the PARAMETER page ---------------------------------------------------------

// Only a changed record marks the program, and only a change the undo ring keeps takes a step: a step
// for a record it does not keep would make an Undo that changes nothing and push out a real one.
void EndProgramEdit(PanelContext& ctx, const ProgramSnapshot& before) {
    if (!before.Changed())
        return;
    ctx.m_hooks.SetModified();
    if (before.RingChanged())
        ctx.m_hooks.SaveUndoState();
}

void EndFieldCommit(PanelContext& ctx, const ProgramSnapshot& before) {
    ctx.m_state.m_nLcdPage = LCD_PAGE_BLOCK;
    ReloadCursorGlyph(ctx);
    EndProgramEdit(ctx, before);
}

void CommitBlockField(PanelContext& ctx) {
    RestoreCursorGlyph(ctx);
    const Cells c{ctx, WindowBase(ctx)};
    const int t = ctx.m_state.m_nLcdCursor - c.nBase;
    const bool bRegister = c.Blank(45) && c.Text(32, 2) == "DR";
    const KindName* k = bRegister ? KindNamed('D', 'R') : KindNamed(c.Char(44), c.Char(45));
    const auto pBefore = std::make_unique<ProgramSnapshot>(ctx.m_program);
    if (k) {
        Rec r = RecordOf(ctx.m_program, k->table, bRegister ? c.Hex2(34) : c.Hex2(46));
        if (r.p)
            StoreField(BLOCK_PAGE_ROWS, k->kind, c, r, t);
    }
    EndFieldCommit(ctx, *pBefore);
}

// The PARAMETER page of a timer leaves no cursor on a blank or a frame glyph.
void MoveTimerCursorOffBlank(PanelContext& ctx) {
    int& nCursor = ctx.m_state.m_nLcdCursor;
    const int nColumn = nCursor % LCD_LINE_CELLS;
    if (nColumn == 13)
        return;
    const int nStep = nColumn < 8 ? 1 : -1;
    for (int i = 0; i < LCD_LINE_CELLS; ++i) {
        const LcdGlyph g = ctx.m_state.m_lcd[std::clamp(nCursor, 0, LCD_CELLS - 1)];
        if (g != LCD_GLYPH_BLANK && g <= LCD_GLYPH_DIGIT_LAST)
            return;
        const int nNext = nCursor + nStep;
        if (nNext / LCD_LINE_CELLS != nCursor / LCD_LINE_CELLS)
            return;
        nCursor = nNext;
    }
}

// The kinds whose running PARAMETER page shows the simulation's copy of the block's values.
struct RunningKind {
    Kind kind;
    ElementKind elementKind;
};
constexpr RunningKind RUNNING_KINDS[] = {
    {Kind::T, ekTimer}, {Kind::C, ekCounter}, {Kind::G, ekAnalogCompare}, {Kind::AS, ekAS},
    {Kind::MD, ekMD},   {Kind::PI, ekPI},     {Kind::MX, ekMX},           {Kind::AR, ekAR},
};

// A value just stored shows at once: the simulation takes the block's running copy from its record
// again, as its next scan would, which a block no program line names never gets.
void RefreshRunningCopy(PanelContext& ctx, Kind kind, int nNumber) {
    const auto* p = std::ranges::find(RUNNING_KINDS, kind, &RunningKind::kind);
    if (p != std::end(RUNNING_KINDS) && ctx.m_hooks.Simulating())
        ctx.m_hooks.RefreshRunningBlock(p->elementKind, nNumber);
}

void CommitParamField(PanelContext& ctx) {
    RestoreCursorGlyph(ctx);
    const Cells c{ctx, 0};
    const KindName* k = KindNamed(c.Char(12), c.Char(13));
    const auto pBefore = std::make_unique<ProgramSnapshot>(ctx.m_program);
    if (k) {
        Rec r = RecordOf(ctx.m_program, k->table, c.Hex2(14));
        if (r.p)
            StoreField(PARAM_PAGE_ROWS, k->kind, c, r, ctx.m_state.m_nLcdCursor);
        if (k->kind == Kind::T)
            MoveTimerCursorOffBlank(ctx);
        if (r.p && pBefore->Changed())
            RefreshRunningCopy(ctx, k->kind, r.n);
    }
    EndFieldCommit(ctx, *pBefore);
}

// ---- clearing a block ---------------------------------------------------------------------------------

// The block of the clear question becomes a new block again, every kind with its default record;
// only a member of a PT pair stays in its pair, with its mode and its link to the partner in bytes 4, 5.
void ClearRecord(ProgramData& program, BlockTable table, int n) {
    uint8_t* r = program.m_blockTables.Record(table, n);
    if (!r)
        return;
    const bool bPair = table == BlockTable::T && r[1] >= PT_MODE;
    const uint8_t pairLink[2] = {r[4], r[5]};
    WriteDefaultBlockRecord(program.m_blockTables, table, n, program.m_byModelCode);
    if (bPair)
        r[1] = 0x71, r[4] = pairLink[0], r[5] = pairLink[1];
}

void ClearBlock(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const char cPrefix = GlyphToChar(s.m_lcdSavedLine[SAVED_NAME]);
    const char cLetter = GlyphToChar(s.m_lcdSavedLine[SAVED_NAME + 1]);
    const int n = HexNumberOf(s.m_lcdSavedLine[SAVED_NAME + 2], s.m_lcdSavedLine[SAVED_NAME + 3]);
    if (const KindName* k = KindNamed(cPrefix, cLetter)) {
        const auto pBefore = std::make_unique<ProgramSnapshot>(ctx.m_program);
        ClearRecord(ctx.m_program, k->table, n);
        EndProgramEdit(ctx, *pBefore);
    }
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    ReloadCursorGlyph(ctx);
    DrawLcdBlockPage(ctx, cPrefix, cLetter, n);
}

// ---- the LCD ladder listing -------------------------------------------------------------------------

// The coils with no block page.
bool HasNoBlockPage(char cLetter) {
    return std::string_view(" MNQY").find(cLetter) != std::string_view::npos;
}

// The display row of line L among all rows, -1 when none shows it.
int RowOfLine(const ProgramData& p, int nLine) {
    return LadderRowOfLine(LadderRowFlags(p.m_rowFlags), nLine, PROG_MAX_ROWS);
}

// Held OK: an empty line comes in at the cursor's line, only when the last row's line is empty so that
// no line is pushed out of the program.
void InsertLineAtCursor(PanelContext& ctx) {
    ProgramData& p = ctx.m_program;
    const int nLine = ctx.m_state.m_nLcdCursor / LCD_LINE_CELLS;
    if (CanInsertLine(p)) {
        InsertBlankLine(p, ctx.m_hooks.InfoMarkArrays(), nLine, RowOfLine(p, nLine));
        ProgramLinesEdited(ctx);
    }
    DrawLcdLadder(ctx);
    ctx.m_state.m_nLcdCursorGlyph = LCD_GLYPH_BLANK;
}

// The lines after nLine move up by one and a blank line enters at the end; the rows stay.
void CloseLineOnly(ProgramData& p, int nLine) {
    const size_t nAt = size_t(nLine) * PROG_LINE_BYTES, nEnd = size_t(PROG_MAX_LINES) * PROG_LINE_BYTES;
    std::memmove(p.m_lines + nAt, p.m_lines + nAt + PROG_LINE_BYTES, nEnd - nAt - PROG_LINE_BYTES);
    std::memmove(p.m_links + nAt, p.m_links + nAt + PROG_LINE_BYTES, nEnd - nAt - PROG_LINE_BYTES);
    uint8_t* last = p.m_lines + nEnd - PROG_LINE_BYTES;
    std::memset(last, ' ', PROG_LINE_BYTES);
    last[3] = last[7] = last[11] = 0;
    std::memset(p.m_links + nEnd - PROG_LINE_BYTES, 0, PROG_LINE_BYTES);
}

void DeleteCursorLine(PanelContext& ctx) {
    RestoreCursorGlyph(ctx);
    ProgramData& p = ctx.m_program;
    const int nLine = std::clamp(ctx.m_state.m_nLcdCursor / LCD_LINE_CELLS, 0, PROG_MAX_LINES - 1);
    const int nRow = RowOfLine(p, nLine);
    if (nRow >= 0)
        DeleteLineRow(p, ctx.m_hooks.InfoMarkArrays(), nRow);
    else
        CloseLineOnly(p, nLine);
    ProgramLinesEdited(ctx);
    ctx.m_state.m_nLcdPage = LCD_PAGE_IDLE;
    DrawLcdLadder(ctx);
    ReloadCursorGlyph(ctx);
}

// The coil's block page, opened from the listing cell the cursor is on.
void OpenCoilPage(PanelContext& ctx, char cPrefix, char cLetter, int n) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    s.m_lcdEdit[LCD_EDIT_RETURN_CELL] = s.m_nLcdCursor;
    DrawLcdBlockPage(ctx, cPrefix, cLetter, n);
}

bool OnCoil(const Cells& c, int nCell) {
    const int nColumn = nCell % LCD_LINE_CELLS;
    return nColumn > COIL_COLUMN ||
           (nColumn == COIL_COLUMN && !c.Blank(nCell) && c.Glyph(nCell + 1) != COIL_MARK_GLYPH);
}

// OK on the listing: a coil opens its block page; any other cell stays as it is.
void OkOnListing(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    RestoreCursorGlyph(ctx);
    const Cells c{ctx, 0};
    const int nCursor = s.m_nLcdCursor;
    if (c.Blank(nCursor) || !OnCoil(c, nCursor))
        return;
    const int g = nCursor - nCursor % LCD_LINE_CELLS + COIL_COLUMN;
    if (c.Char(g) == 'P' && c.Char(g + 1) == 'T')
        s.m_lcdEdit[LCD_EDIT_PT_COIL] = 1;
    if (!HasNoBlockPage(c.Char(g + 1)))
        OpenCoilPage(ctx, c.Char(g), c.Char(g + 1), c.Hex2(g + 2));
}

// The coil being committed: its cell g (column 12) and what the cells name.
struct CoilEdit {
    int g;
    char cPrefix;
    char cLetter;
    int n;
    bool bPair;  // a PT coil: timers n and n + 1
};

// Whether line k's coil uses what the edited coil would use.
bool CoilConflicts(const ProgramData& p, int k, const CoilEdit& e, const Cells& c) {
    const uint8_t* b = p.m_lines + k * PROG_LINE_BYTES + COIL_COLUMN;
    if (b[1] != uint8_t(e.cLetter))
        return false;
    if (e.cLetter == 'T') {
        const int m = HexNumberValue(char(b[2]), char(b[3]));
        return m >= 0 && (m == e.n || (e.bPair && m == e.n + 1) || (b[0] == 'P' && m == e.n - 1));
    }
    if (b[2] != uint8_t(c.Char(e.g + 2)) || b[3] != uint8_t(c.Char(e.g + 3)))
        return false;
    const bool bOwnPrefix = e.cLetter == 'R' && (e.cPrefix == 'A' || e.cPrefix == 'D');
    return !bOwnPrefix || b[0] == uint8_t(e.cPrefix);
}

bool CoilDoubleUsed(PanelContext& ctx, const CoilEdit& e, const Cells& c) {
    if (HasNoBlockPage(e.cLetter))
        return false;
    const int nOwnLine = e.g / LCD_LINE_CELLS;
    for (int k = 0; k < PROG_MAX_LINES; ++k)
        if (k != nOwnLine && CoilConflicts(ctx.m_program, k, e, c))
            return true;
    return false;
}

// A refused coil: the message over the window's first line for a second, the coil's glyphs kept for
// the tick that reopens the listing, nothing written.
void RefuseCoil(PanelContext& ctx, const CoilEdit& e, std::string_view text) {
    LcdPanelState& s = ctx.m_state;
    for (int i = 0; i < 4; ++i)
        s.m_lcdEdit[LCD_EDIT_GROUP_GLYPHS + i] = s.m_lcd[e.g + i];
    const int b = WindowBase(ctx);
    PutText(ctx, b, text);
    SetCell(ctx, b + int(text.size()), LCD_GLYPH_EXCLAMATION);
    if (s.m_nLcdTopLine == e.g / LCD_LINE_CELLS)
        ReloadCursorGlyph(ctx);
    ctx.m_hooks.SetViewTimer(TIMER_LCD_REOPEN_LADDER, NOTICE_MS);
}

// A PT coil joins timers n and n + 1 in mode 7; a plain coil on a pair's timer takes both back to mode
// 1, each with its own time base.
void PairTimers(PanelContext& ctx, const CoilEdit& e) {
    ProgramData& p = ctx.m_program;
    // A number that names no timer, or T1F's missing partner, gives a record that takes no bytes.
    Rec first = RecordOf(p, BlockTable::T, e.n), second = RecordOf(p, BlockTable::T, e.n + 1);
    if (e.bPair) {
        if (first.Get(1) >= PT_MODE)
            return;
        for (Rec* r : {&first, &second})
            r->Set(1, 0x71), r->Set(2, 0), r->Set(3, 0), r->Set(4, 'T'), r->Set(5, e.n + 1);
    } else if (ctx.m_state.m_nLcdCursor % LCD_LINE_CELLS == COIL_COLUMN && first.Get(1) >= PT_MODE) {
        for (Rec* r : {&first, &second})
            r->Set(1, 0x10 | (r->Get(1) & 0x0F));
    }
}

// The coil the cursor's line shows, as OK reads it from the cells.
CoilEdit CoilOfCursorLine(PanelContext& ctx, const Cells& c) {
    const int g = ctx.m_state.m_nLcdCursor / LCD_LINE_CELLS * LCD_LINE_CELLS + COIL_COLUMN;
    CoilEdit e{g, c.Char(g), c.Char(g + 1), c.Hex2(g + 2), false};
    e.bPair = e.cLetter == 'T' && c.Char(g) == 'P';
    return e;
}

// The coil cell from the cells: the mode glyph gives the prefix byte, the two-letter kinds spell
// themselves in it.
void WriteCoil(PanelContext& ctx, const CoilEdit& e, const Cells& c) {
    struct ModeGlyph {
        LcdGlyph glyph;
        uint8_t byPrefix;
    };
    static constexpr ModeGlyph MODE_GLYPHS[] = {{LCD_GLYPH_LETTER_P, uint8_t(CoilMode::Toggle)},
                                                {496, uint8_t(CoilMode::Set)},
                                                {497, uint8_t(CoilMode::Reset)},
                                                {COIL_MARK_GLYPH, uint8_t(CoilMode::Normal)}};
    uint8_t* b = ctx.m_program.m_lines + e.g;
    for (const ModeGlyph& m : MODE_GLYPHS)
        if (c.Glyph(e.g) == m.glyph)
            b[0] = m.byPrefix;
    for (int i = 1; i < 4; ++i)
        b[i] = uint8_t(c.Char(e.g + i));
    if (e.cLetter == 'R' && (e.cPrefix == 'A' || e.cPrefix == 'D'))
        b[0] = uint8_t(e.cPrefix);
    else if (e.cLetter == 'X' || e.cLetter == 'D')
        b[0] = 'M';
    else if (e.cLetter == 'I')
        b[0] = 'P';
    else if (e.cLetter == 'S' && e.cPrefix == 'A')
        b[0] = 'A';
}

// False when the coil was refused and the edit stays open.
bool CommitCoil(PanelContext& ctx) {
    if (!ApplyCoilRules(ctx))
        return false;
    const Cells c{ctx, 0};
    const CoilEdit e = CoilOfCursorLine(ctx, c);
    if (e.bPair)
        ctx.m_state.m_lcdEdit[LCD_EDIT_PT_COIL] = 1;
    WriteCoil(ctx, e, c);
    ReloadCursorGlyph(ctx);
    ctx.m_state.m_nLcdPage = LCD_PAGE_IDLE;
    if (!HasNoBlockPage(e.cLetter))
        OpenCoilPage(ctx, e.cPrefix, e.cLetter, e.n);
    return true;
}

// A contact's three cells into the line, and the wire behind it shown and stored as the contact needs.
struct ContactColumn {
    int nFromLetter;    // the cursor's offset from the contact's letter
    int nStep;          // the cursor's step after the commit
    int nStepPastCoil;  // the step instead when it would land on a blank column 12
    bool bMinusIsWire;  // a '-' in the wire cell counts as a wire shown
};
constexpr ContactColumn CONTACT_COLUMNS[] = {{0, 4, 4, true}, {1, 3, 5, false}, {2, 2, 3, false}};

void CommitContact(PanelContext& ctx, const ContactColumn& col) {
    const Cells c{ctx, 0};
    const int nCursor = ctx.m_state.m_nLcdCursor;
    const int nLetter = nCursor - col.nFromLetter, w = nLetter + 3;
    uint8_t* lines = ctx.m_program.m_lines;
    for (int i = 0; i < 3; ++i)
        lines[nLetter + i] = uint8_t(c.Char(nLetter + i));
    const bool bWireShown =
        c.Glyph(w) == LCD_GLYPH_WIRE || (col.bMinusIsWire && c.Glyph(w) == LCD_GLYPH_MINUS);
    if (c.Char(nLetter) == ' ') {
        // A contact taken away takes its wire with it, also when SEL's blank step has already cleared
        // the wire's cell.
        if (bWireShown)
            SetCell(ctx, w, LCD_GLYPH_BLANK);
        if (bWireShown || lines[w] == '-')
            lines[w] = 0;
    } else if (c.Blank(w)) {
        lines[w] = '-';
        SetCell(ctx, w, LCD_GLYPH_WIRE);
    }
    const int nNext = nCursor + col.nStep;
    const bool bPastCoil = nNext % LCD_LINE_CELLS == COIL_COLUMN && c.Blank(nNext);
    ctx.m_state.m_nLcdCursor = nCursor + (bPastCoil ? col.nStepPastCoil : col.nStep);
}

// A link toggled on the LCD is written the way the ladder editor's link tool writes it.
void CommitLink(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED]) {
        s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED] = 0;
        const int nLine = s.m_nLcdCursor / LCD_LINE_CELLS;
        if (nLine >= 1)
            ToggleVerticalLink(ctx.m_program, nLine, s.m_nLcdCursor % LCD_LINE_CELLS / 4);
    }
    ++s.m_nLcdCursor;
}

// OK while an element of the listing is edited.
void CommitElement(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const int nCursor = s.m_nLcdCursor;
    if (nCursor < 0 || nCursor >= LISTING_CELLS)
        return;
    const int nColumn = nCursor % LCD_LINE_CELLS;
    const auto pBefore = std::make_unique<ProgramSnapshot>(ctx.m_program);
    if (nColumn >= COIL_COLUMN) {
        if (!CommitCoil(ctx))
            return;
    } else {
        if (nColumn % 4 == 3)
            CommitLink(ctx);
        else
            CommitContact(ctx, CONTACT_COLUMNS[nColumn % 4]);
        ReloadCursorGlyph(ctx);
        s.m_nLcdPage = LCD_PAGE_IDLE;
    }
    const int nAt = s.m_nLcdCursor;
    if (s.m_nLcdPage == LCD_PAGE_IDLE && nAt % LCD_LINE_CELLS == COIL_COLUMN + 1 &&
        s.m_lcd[nAt] == LCD_GLYPH_BLANK) {
        ++s.m_nLcdCursor;
        ReloadCursorGlyph(ctx);
    }
    if (pBefore->Changed())
        ProgramLinesEdited(ctx);
}

}  // namespace

namespace panel {

bool ApplyCoilRules(PanelContext& ctx) {
    const Cells c{ctx, 0};
    const CoilEdit e = CoilOfCursorLine(ctx, c);
    if (CoilDoubleUsed(ctx, e, c)) {
        RefuseCoil(ctx, e, "DOUBLE USED");
        return false;
    }
    if (e.bPair && e.n >= LAST_TIMER) {
        RefuseCoil(ctx, e, "NO PTF");
        return false;
    }
    if (e.cLetter == 'T')
        PairTimers(ctx, e);
    return true;
}

void CommitLcdLadder(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    switch (s.m_nLcdPage) {
        case LCD_PAGE_IDLE:
            EndListingOverlay(ctx);
            if (s.m_bKeyHold)
                InsertLineAtCursor(ctx);
            else
                OkOnListing(ctx);
            break;
        case LCD_PAGE_EDIT:
            CommitElement(ctx);
            break;
        case LCD_PAGE_DELETE_LINE:
            DeleteCursorLine(ctx);
            break;
        default:
            CommitLcdBlockPage(ctx);
            break;
    }
}

void CommitLcdBlockPage(PanelContext& ctx) {
    if (ctx.m_state.m_nLcdPage == LCD_PAGE_FIELD_EDIT)
        CommitBlockField(ctx);
    else if (ctx.m_state.m_nLcdPage == LCD_PAGE_CLEAR_BLOCK)
        ClearBlock(ctx);
}

void CommitLcdParamPage(PanelContext& ctx) {
    if (ctx.m_state.m_nLcdPage == LCD_PAGE_FIELD_EDIT)
        CommitParamField(ctx);
}

}  // namespace panel
