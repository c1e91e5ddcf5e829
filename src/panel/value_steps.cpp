// Front-panel keypad: the value steppers of the LCD cells, the operand reader and the cursor
// correction. The kinds and ranges are tables; the steppers only read and write the cells named.
#include "panel/value_steps.h"

#include <algorithm>
#include <string>

#include "model/run_state.h"
#include "model/shared_codes.h"
#include "panel/keys/key_rules.h"
#include "panel/pages/lcd_pages.h"

namespace panel {

namespace {

// The kinds the steppers recognise in a prefix cell and a letter cell.
enum class LcdKind : uint8_t {
    None,
    A,
    L,
    C,
    G,
    T,
    R,
    H,
    I,
    M,
    N,
    X,
    Y,
    Z,
    Q,
    V,
    P,
    S,
    AT,
    AQ,
    AS,
    MD,
    MU,
    PI,
    MX,
    AR,
    DR
};

struct KindPair {
    char cPrefix;
    char cLetter;
    LcdKind kind;
};
constexpr KindPair KIND_PAIRS[] = {
    {'A', 'T', LcdKind::AT}, {'A', 'Q', LcdKind::AQ}, {'A', 'S', LcdKind::AS},
    {'M', 'D', LcdKind::MD}, {'M', 'U', LcdKind::MU}, {'P', 'I', LcdKind::PI},
    {'M', 'X', LcdKind::MX}, {'A', 'R', LcdKind::AR}, {'D', 'R', LcdKind::DR},
};

// The one-letter kinds, in either case. bInField: still recognised after a non-blank prefix in a
// column that is a multiple of 4, where the prefix is a coil's mode glyph or a two-letter name.
struct KindLetter {
    char cLetter;
    LcdKind kind;
    bool bInField;
};
constexpr KindLetter KIND_LETTERS[] = {
    {'A', LcdKind::A, false}, {'L', LcdKind::L, false}, {'C', LcdKind::C, false}, {'G', LcdKind::G, false},
    {'T', LcdKind::T, false}, {'R', LcdKind::R, false}, {'H', LcdKind::H, true},  {'I', LcdKind::I, false},
    {'M', LcdKind::M, false}, {'N', LcdKind::N, true},  {'X', LcdKind::X, false}, {'Y', LcdKind::Y, false},
    {'Z', LcdKind::Z, false}, {'Q', LcdKind::Q, false}, {'V', LcdKind::V, false}, {'P', LcdKind::P, false},
    {'S', LcdKind::S, false},
};

// The numbers StepLcdElementNumber steps through: up past nUpMax to 1, down below 1 to nDownTop.
// Only P differs between the two: its Down wraps to 1 on the 200-line model.
struct NumberLimits {
    LcdKind kind;
    int nUpMax, nUpMax200;
    int nDownTop, nDownTop200;
};
constexpr NumberLimits NUMBER_LIMITS[] = {
    {LcdKind::T, 0x1F, 0x0F, 0x1F, 0x0F},
    {LcdKind::C, 0x1F, 0x0F, 0x1F, 0x0F},
    {LcdKind::R, 0x1F, 0x0F, 0x1F, 0x0F},
    {LcdKind::G, 0x1F, 0x0F, 0x1F, 0x0F},
    {LcdKind::H, 0x1F, 0x0F, 0x1F, 0x0F},
    {LcdKind::AS, 0x1F, 0x0F, 0x1F, 0x0F},
    {LcdKind::MD, 0x1F, 0x0F, 0x1F, 0x0F},
    {LcdKind::P, 2, 2, 2, 1},
    {LcdKind::L, 8, 8, 8, 8},
    {LcdKind::PI, 15, 15, 15, 15},
    {LcdKind::MX, 15, 15, 15, 15},
    {LcdKind::AR, 15, 15, 15, 15},
    {LcdKind::MU, 15, 15, 15, 15},
    {LcdKind::DR, 0xF0, 0xF0, 0xF0, 0xF0},
    {LcdKind::S, 1, 1, 1, 1},  // the one shift block
};

// The numbers of an operand kind as rows of its high digit: rows 0..nRows - 1, row 0 holding
// 1..nRowZeroLast and every other row 0..F. DR has rules of its own; a kind missing here steps its
// digits as decimal ones.
struct OperandRows {
    LcdKind kind;
    int nRows;
    int nRowZeroLast;
};
constexpr OperandRows OPERAND_ROWS[] = {
    {LcdKind::I, 1, 0xC},  {LcdKind::X, 1, 0xC},  {LcdKind::Y, 1, 0xC}, {LcdKind::Z, 1, 4},
    {LcdKind::AT, 1, 4},   {LcdKind::AQ, 1, 4},   {LcdKind::Q, 1, 8},   {LcdKind::L, 1, 8},
    {LcdKind::V, 1, 8},    {LcdKind::A, 1, 8},    {LcdKind::P, 1, 2},   {LcdKind::PI, 1, 0xF},
    {LcdKind::MX, 1, 0xF}, {LcdKind::AR, 1, 0xF}, {LcdKind::T, 2, 0xF}, {LcdKind::C, 2, 0xF},
    {LcdKind::R, 2, 0xF},  {LcdKind::G, 2, 0xF},  {LcdKind::H, 2, 0xF}, {LcdKind::AS, 2, 0xF},
    {LcdKind::MD, 2, 0xF}, {LcdKind::M, 4, 0xF},  {LcdKind::N, 4, 0xF},
};

// The element letters in the order Down steps them; the 200-line model has no N.
constexpr std::string_view LETTER_CYCLE = "IXZQYMNTCRG";
constexpr std::string_view LETTER_CYCLE_LIMIT200 = "IXZQYMTCRG";

// The window cell of a block page's kind letter: LADDER and FUN.BLOCK pages show the name in cells
// 44..47, the PARAMETER page in 12..15. A paged block's sub-page digit is in cell 63.
constexpr int BLOCK_KIND_CELL = 45;
constexpr int PARAM_KIND_CELL = 13;
constexpr int PAGE_DIGIT_CELL = 63;

// The cell of the kind letter the block-number step acts on, by item; other items act at the cursor.
struct KindCell {
    MenuItem item;
    int nWindowCell;
};
constexpr KindCell NUMBER_KIND_CELLS[] = {{MenuItem::FunBlock, BLOCK_KIND_CELL},
                                          {MenuItem::Parameter, PARAM_KIND_CELL}};

// The ranges of an AR page's constants: sub-page 1, sub-page 2 by the cursor's band of window cells,
// and the rest of sub-page 2.
struct CellBandRange {
    int nFirst, nLast;
    DigitRange range;
};
constexpr DigitRange AR_PAGE1_RANGE = {-10000, 20000};
constexpr CellBandRange AR_PAGE2_BANDS[] = {{4, 9, {0, 20000}}, {20, 25, {1, 10000}}, {36, 41, {0, 1000}}};
constexpr DigitRange AR_PAGE2_OTHER = {-10000, 10000};
constexpr DigitRange AR_OTHER_PAGE = {0, 65535};
constexpr DigitRange SIGNED_RANGE = {-32768, 32767};
constexpr DigitRange UNSIGNED_RANGE = {0, 65535};
constexpr int SIGNED_DIGITS = 5;
constexpr int DIGIT_PLACES[SIGNED_DIGITS] = {10000, 1000, 100, 10, 1};

// 'w' and every glyph above it are frames and special glyphs; they hold nothing to edit.
constexpr LcdGlyph LCD_GLYPH_FIRST_FIXED = 366;

// The analog-output row of a text screen: the channel digit and the value dd.dd with its places in
// hundredths.
constexpr int OUTPUT_CHANNEL_COLUMN = 4;
constexpr int OUTPUT_FIRST_VALUE_COLUMN = 6;
struct ValueColumn {
    int nColumn;
    int nPlace;
};
constexpr ValueColumn OUTPUT_VALUE_COLUMNS[] = {{6, 1000}, {7, 100}, {9, 10}, {10, 1}};
constexpr int OUTPUT_MAX_VOLTAGE = 1000;  // 10.00
constexpr int OUTPUT_MAX_CURRENT = 2000;  // 20.00, the output modes 1 and 3
constexpr int OUTPUT_TENS_PLACE = 1000;

bool Inside(std::span<const LcdGlyph> lcd, int nCell) {
    return nCell >= 0 && size_t(nCell) < lcd.size();
}
LcdGlyph CellOr(std::span<const LcdGlyph> lcd, int nCell, LcdGlyph nOutside) {
    return Inside(lcd, nCell) ? lcd[size_t(nCell)] : nOutside;
}
int DigitOf(LcdGlyph g) {
    const char c = GlyphToChar(g);
    return c >= '0' && c <= '9' ? c - '0' : -1;
}
bool IsHexLetter(LcdGlyph g) {
    const char c = GlyphToChar(g);
    return c >= 'A' && c <= 'F';
}
void PutHex2(std::span<LcdGlyph> lcd, int nCell, int nValue) {
    lcd[size_t(nCell)] = HexDigitGlyph((nValue >> 4) & 0x0F);
    lcd[size_t(nCell) + 1] = HexDigitGlyph(nValue & 0x0F);
}
// One step of v inside lo..hi; past either end (or from outside) up gives lo and down hi.
int WrapStep(int v, int lo, int hi, bool bUp) {
    v += bUp ? 1 : -1;
    return v < lo || v > hi ? (bUp ? lo : hi) : v;
}

// The kind named by the letter cell nLetter and the prefix cell before it. bOperandField applies the
// rule of operand fields that a prefix in a column divisible by 4 leaves only H and N recognised.
LcdKind KindAt(std::span<const LcdGlyph> lcd, int nLetter, bool bOperandField) {
    const int nPrefix = nLetter - 1;
    const LcdGlyph prefix = CellOr(lcd, nPrefix, LCD_GLYPH_BLANK);
    const char cPrefix = GlyphToChar(prefix);
    const char cLetter = GlyphToChar(CellOr(lcd, nLetter, LCD_GLYPH_BLANK));
    for (const KindPair& pair : KIND_PAIRS)
        if (cPrefix == pair.cPrefix && cLetter == pair.cLetter)
            return pair.kind;
    const bool bBlankPrefix = prefix == LCD_GLYPH_BLANK;
    const bool bFieldPrefix = bOperandField && !bBlankPrefix && nPrefix % 4 == 0;
    const char cUpper = cLetter >= 'a' && cLetter <= 'z' ? char(cLetter - 'a' + 'A') : cLetter;
    const auto it = std::find_if(std::begin(KIND_LETTERS), std::end(KIND_LETTERS),
                                 [cUpper](const KindLetter& k) { return k.cLetter == cUpper; });
    if (it == std::end(KIND_LETTERS) || (bFieldPrefix && !it->bInField))
        return LcdKind::None;
    if (it->kind == LcdKind::P && !bBlankPrefix)
        return LcdKind::None;
    // "Low" in an input selector is no L block.
    if (it->kind == LcdKind::L && GlyphToChar(CellOr(lcd, nLetter + 1, LCD_GLYPH_BLANK)) == 'o')
        return LcdKind::None;
    return it->kind;
}

template <typename Row>
const Row* RowOf(std::span<const Row> rows, LcdKind kind) {
    const auto it = std::find_if(rows.begin(), rows.end(), [kind](const Row& r) { return r.kind == kind; });
    return it == rows.end() ? nullptr : &*it;
}

int KindCellOf(MenuItem item) {
    for (const KindCell& k : NUMBER_KIND_CELLS)
        if (k.item == item)
            return k.nWindowCell;
    return -1;
}

// The high digit of a row-numbered kind steps through its rows; a step onto 00, which names no
// element, takes one more.
int StepRowsHigh(const OperandRows& rows, int nHigh, int nLow, bool bUp) {
    if (rows.nRows == 1)
        return 0;
    const int nStep = bUp ? 1 : rows.nRows - 1;
    nHigh = (nHigh + nStep) % rows.nRows;
    if (nHigh == 0 && nLow == 0)
        nHigh = nStep % rows.nRows;
    return nHigh;
}

int StepRowsNumber(const OperandRows& rows, int nNumber, bool bOnHigh, bool bUp) {
    const int nHigh = rows.nRows == 1 ? 0 : nNumber >> 4;
    const int nLow = nNumber & 0x0F;
    if (bOnHigh)
        return StepRowsHigh(rows, nHigh, nLow, bUp) << 4 | nLow;
    const int nLowFirst = nHigh == 0 ? 1 : 0;
    const int nLowLast = nHigh == 0 ? rows.nRowZeroLast : 0x0F;
    return nHigh << 4 | WrapStep(nLow, nLowFirst, nLowLast, bUp);
}

// DR01..DRF0: the high digit moves a row and the last row holds F0 alone; the low digit wraps within
// its row.
int StepRegisterNumber(int nNumber, bool bOnHigh, bool bUp) {
    const int nHigh = nNumber >> 4;
    const int nLow = nNumber & 0x0F;
    constexpr int LAST_ROW = 0x0F;
    if (!bOnHigh)
        return nHigh == LAST_ROW ? 0xF0 : nHigh << 4 | WrapStep(nLow, nHigh == 0 ? 1 : 0, 0x0F, bUp);
    if (bUp)
        return nHigh == LAST_ROW ? 0x01 : nHigh == LAST_ROW - 1 ? 0xF0 : (nHigh + 1) << 4 | nLow;
    const int nDown = nHigh == 0 ? 0 : (nHigh - 1) << 4 | nLow;
    return nDown == 0 ? 0x01 : nDown;
}

int StepDecimalNumber(int nNumber, bool bOnHigh, bool bUp) {
    const int nShift = bOnHigh ? 4 : 0;
    const int nDigit = WrapStep((nNumber >> nShift) & 0x0F, 0, 9, bUp);
    return (nNumber & ~(0x0F << nShift)) | nDigit << nShift;
}

// The cursor is on the low digit when a digit stands before it, or a hex letter after "DR".
bool OnLowDigit(std::span<const LcdGlyph> lcd, int nCursor) {
    const LcdGlyph before = CellOr(lcd, nCursor - 1, LCD_GLYPH_BLANK);
    if (DigitOf(before) >= 0)
        return true;
    return IsHexLetter(before) && GlyphToChar(CellOr(lcd, nCursor - 3, LCD_GLYPH_BLANK)) == 'D' &&
           GlyphToChar(CellOr(lcd, nCursor - 2, LCD_GLYPH_BLANK)) == 'R';
}

// The character of a cell for the operand reader: a glyph that shows no plain character is '?', so
// only a real blank counts as the blank of " V", " A", " T", " C".
char OperandChar(LcdGlyph g) {
    const char c = GlyphToChar(g);
    return c == ' ' && g != LCD_GLYPH_BLANK ? '?' : c;
}

int ConstantAt(std::span<const LcdGlyph> lcd, int nFirst, int nWidth) {
    constexpr int WIDTH_POINTED = 4;  // dd.dd: the point is skipped
    constexpr int WIDTH_PLAIN = 6;
    constexpr int POINT_OFFSET = 2;
    if (nWidth != WIDTH_POINTED && nWidth != WIDTH_PLAIN)
        return 0;
    const int nCells = nWidth == WIDTH_POINTED ? WIDTH_POINTED + 1 : WIDTH_PLAIN;
    if (!Inside(lcd, nFirst + nCells - 1))
        return 0;
    int nCode = 0;
    for (int i = 0; i < nCells; ++i)
        if (nWidth != WIDTH_POINTED || i != POINT_OFFSET)
            nCode = nCode << 4 | std::max(DigitOf(lcd[size_t(nFirst + i)]), 0);
    return nWidth == WIDTH_POINTED ? nCode << 8 : nCode;
}

DigitRange ArPageRange(const SignedDigitPage& page) {
    if (page.nPageDigit == LCD_GLYPH_PAGE_1)
        return AR_PAGE1_RANGE;
    if (page.nPageDigit != LCD_GLYPH_PAGE_2)
        return AR_OTHER_PAGE;
    for (const CellBandRange& band : AR_PAGE2_BANDS)
        if (page.nWindowCell >= band.nFirst && page.nWindowCell <= band.nLast)
            return band.range;
    return AR_PAGE2_OTHER;
}

int SignedValue(std::span<const LcdGlyph, 6> field) {
    int nValue = 0;
    for (int i = 0; i < SIGNED_DIGITS; ++i)
        nValue += std::max(DigitOf(field[size_t(i) + 1]), 0) * DIGIT_PLACES[i];
    return field[0] == LCD_GLYPH_SIGN_MINUS ? -nValue : nValue;
}

bool InRange(int nValue, DigitRange range) {
    return nValue >= range.nLow && nValue <= range.nHigh;
}

bool IsFixedGlyph(LcdGlyph g) {
    return g == LCD_GLYPH_BLANK || g == LCD_GLYPH_DOT || g >= LCD_GLYPH_FIRST_FIXED;
}

int OutputMaximum(std::span<const LcdGlyph> row, const AqOutputModes& modes) {
    const int nChannel = DigitOf(row[OUTPUT_CHANNEL_COLUMN]);
    const bool bKnown = nChannel >= 1 && nChannel <= int(modes.size());
    const int nMode = bKnown ? modes[size_t(nChannel - 1)] : 0;
    return nMode == 1 || nMode == 3 ? OUTPUT_MAX_CURRENT : OUTPUT_MAX_VOLTAGE;
}

}  // namespace

// ---- the pure forms ------------------------------------------------------------------------------

int WrapStepValue(int nValue, int nLow, int nHigh, int nStep) {
    const int n = nValue + nStep;
    return n > nHigh ? nLow : n < nLow ? nHigh : n;
}

void StepLcdElementNumber(std::span<LcdGlyph> lcd, int nCursor, MenuItem item, bool bLimit200, bool bUp) {
    if (!Inside(lcd, nCursor) || !Inside(lcd, nCursor + 2))
        return;
    if (const int nKindCell = KindCellOf(item); nKindCell >= 0 && nCursor % LCD_WINDOW_CELLS != nKindCell)
        return;
    const NumberLimits* pLimits =
        RowOf(std::span<const NumberLimits>(NUMBER_LIMITS), KindAt(lcd, nCursor, false));
    int nNumber = 0;
    if (pLimits) {
        nNumber = HexNumberOf(lcd[size_t(nCursor) + 1], lcd[size_t(nCursor) + 2]) + (bUp ? 1 : -1);
        if (bUp && nNumber > (bLimit200 ? pLimits->nUpMax200 : pLimits->nUpMax))
            nNumber = 1;
        if (!bUp && nNumber < 1)
            nNumber = bLimit200 ? pLimits->nDownTop200 : pLimits->nDownTop;
    }
    PutHex2(lcd, nCursor + 1, nNumber);
}

void StepLcdOperandNumber(std::span<LcdGlyph> lcd, int nCursor, bool bUp) {
    if (!Inside(lcd, nCursor))
        return;
    const bool bOnHigh = !OnLowDigit(lcd, nCursor);
    const int nHigh = bOnHigh ? nCursor : nCursor - 1;
    if (!Inside(lcd, nHigh + 1))
        return;
    const LcdKind kind = KindAt(lcd, nHigh - 1, true);
    const int nNumber = HexNumberOf(lcd[size_t(nHigh)], lcd[size_t(nHigh) + 1]);
    int nStepped = 0;
    if (kind == LcdKind::DR)
        nStepped = StepRegisterNumber(nNumber, bOnHigh, bUp);
    else if (const OperandRows* pRows = RowOf(std::span<const OperandRows>(OPERAND_ROWS), kind))
        nStepped = StepRowsNumber(*pRows, nNumber, bOnHigh, bUp);
    else
        nStepped = StepDecimalNumber(nNumber, bOnHigh, bUp);
    PutHex2(lcd, nHigh, nStepped);
}

int LcdOperandAt(std::span<const LcdGlyph> lcd, int nFirst, int nWidth, int& nLastRefNumber) {
    if (!Inside(lcd, nFirst) || !Inside(lcd, nFirst + 3))
        return 0;
    if (DigitOf(lcd[size_t(nFirst)]) >= 0)
        return ConstantAt(lcd, nFirst, nWidth);
    std::string strName;
    for (int i = 0; i < 4; ++i)
        strName += OperandChar(lcd[size_t(nFirst + i)]);
    const int nCode = OperandDeviceCode(strName);
    if (nCode < 0)
        return 0;
    // One-letter kinds stand behind a blank; without it the cells show no reference.
    const bool bOneLetter = strName[0] == ' ';
    const bool bTwoLetter = (nCode >> 16) == VS_TWO_LETTER;
    if (bOneLetter == bTwoLetter)
        return 0;
    if (bTwoLetter || strName[1] == 'T' || strName[1] == 'C')
        nLastRefNumber = HexNumberValue(strName[2], strName[3]);
    return nCode;
}

void StepLcdElementLetter(std::span<LcdGlyph> lcd, int nCursor, bool bLimit200, bool bUp) {
    if (!Inside(lcd, nCursor) || !Inside(lcd, nCursor + 2))
        return;
    const char cLetter = GlyphToChar(lcd[size_t(nCursor)]);
    if (cLetter != 'L') {
        lcd[size_t(nCursor) + 1] = CharToGlyph('0');
        lcd[size_t(nCursor) + 2] = CharToGlyph('1');
    }
    const bool bLower = cLetter >= 'a' && cLetter <= 'z';
    const char cUpper = bLower ? char(cLetter - 'a' + 'A') : cLetter;
    const std::string_view cycle = bLimit200 ? LETTER_CYCLE_LIMIT200 : LETTER_CYCLE;
    const size_t nAt = cycle.find(cUpper);
    if (nAt == std::string_view::npos)
        return;
    const char cNext = cycle[(nAt + (bUp ? cycle.size() - 1 : 1)) % cycle.size()];
    lcd[size_t(nCursor)] = CharToGlyph(bLower ? char(cNext - 'A' + 'a') : cNext);
}

DigitRange SignedDigitRange(const SignedDigitPage& page, bool bSigned) {
    if (page.bArPage)
        return ArPageRange(page);
    return bSigned ? SIGNED_RANGE : UNSIGNED_RANGE;
}

LcdGlyph StepSignedDigit(std::span<LcdGlyph, 6> field, int nPosition, bool bUp, DigitRange range) {
    if (nPosition < 0 || nPosition > SIGNED_DIGITS)
        return LCD_GLYPH_BLANK;
    if (nPosition == 0) {
        if (range.nLow < 0)
            field[0] = field[0] == LCD_GLYPH_SIGN_MINUS ? LCD_GLYPH_BLANK : LCD_GLYPH_SIGN_MINUS;
        return field[0];
    }
    LcdGlyph& cell = field[size_t(nPosition)];
    const int nPlace = DIGIT_PLACES[nPosition - 1];
    const int nSign = field[0] == LCD_GLYPH_SIGN_MINUS ? -1 : 1;
    const int nOld = std::max(DigitOf(cell), 0);
    const int nRest = SignedValue(field) - nSign * nOld * nPlace;
    auto valueWith = [&](int nDigit) { return nRest + nSign * nDigit * nPlace; };
    // The digit moves one place, and on past every digit that would take the value out of the range:
    // Up past the top starts again from 0, Down keeps lowering and goes on from 0 to 9. So the value
    // never leaves the range, and where no digit fits the digit stays.
    int nDigit = nOld;
    for (int k = 1; k < 10; ++k) {
        const int nCandidate = (nOld + (bUp ? k : 10 - k)) % 10;
        if (InRange(valueWith(nCandidate), range)) {
            nDigit = nCandidate;
            break;
        }
    }
    cell = HexDigitGlyph(nDigit);
    return cell;
}

int SkipLcdFixedGlyph(std::span<const LcdGlyph> lcd, int nCursor) {
    if (!Inside(lcd, nCursor) || nCursor % LCD_WINDOW_CELLS == PARAM_KIND_CELL)
        return nCursor;
    const int nColumn = nCursor % LCD_LINE_CELLS;
    const int nRowFirst = nCursor - nColumn;
    const int nStep = nColumn < LCD_LINE_CELLS / 2 ? 1 : -1;
    for (int n = nCursor; n >= nRowFirst && n < nRowFirst + LCD_LINE_CELLS && Inside(lcd, n); n += nStep)
        if (!IsFixedGlyph(lcd[size_t(n)]))
            return n;
    return nCursor;
}

LcdGlyph StepScreenOutputDigit(std::span<LcdGlyph> lcd, int nCursor, bool bUp, const AqOutputModes& modes) {
    const int nRowFirst = nCursor - nCursor % LCD_LINE_CELLS;
    if (!Inside(lcd, nCursor) || !Inside(lcd, nRowFirst + LCD_LINE_CELLS - 1))
        return LCD_GLYPH_BLANK;
    const std::span<LcdGlyph> row = lcd.subspan(size_t(nRowFirst), LCD_LINE_CELLS);
    if (DigitOf(row[OUTPUT_FIRST_VALUE_COLUMN]) < 0) {
        StepLcdOperandNumber(lcd, nCursor, bUp);
        return lcd[size_t(nCursor)];
    }
    const int nColumn = nCursor - nRowFirst;
    const auto it = std::find_if(std::begin(OUTPUT_VALUE_COLUMNS), std::end(OUTPUT_VALUE_COLUMNS),
                                 [nColumn](const ValueColumn& v) { return v.nColumn == nColumn; });
    if (it == std::end(OUTPUT_VALUE_COLUMNS))
        return lcd[size_t(nCursor)];
    int nValue = 0;
    for (const ValueColumn& v : OUTPUT_VALUE_COLUMNS)
        nValue += std::max(DigitOf(row[size_t(v.nColumn)]), 0) * v.nPlace;
    const int nOld = std::max(DigitOf(row[size_t(nColumn)]), 0);
    const int nRest = nValue - nOld * it->nPlace;
    const int nMax = OutputMaximum(row, modes);
    int nDigit = WrapStep(nOld, 0, 9, bUp);
    // Past the maximum Up starts the digit again at 0; Down on the tens takes the largest that fits.
    if (nRest + nDigit * it->nPlace > nMax)
        nDigit = !bUp && it->nPlace == OUTPUT_TENS_PLACE ? (nMax - nRest) / OUTPUT_TENS_PLACE : 0;
    row[size_t(nColumn)] = HexDigitGlyph(nDigit);
    return row[size_t(nColumn)];
}

// ---- the forms over the panel's state and program ---------------------------------------------------

void StepLcdElementNumber(PanelContext& ctx, bool bUp) {
    LcdPanelState& s = ctx.m_state;
    StepLcdElementNumber(s.m_lcd, s.m_nLcdCursor, ItemOf(s), ctx.m_program.m_bLimit200 != 0, bUp);
}

void StepLcdOperandNumber(PanelContext& ctx, bool bUp) {
    StepLcdOperandNumber(ctx.m_state.m_lcd, ctx.m_state.m_nLcdCursor, bUp);
}

int LcdOperandAt(PanelContext& ctx, int nFirst, int nWidth) {
    return LcdOperandAt(ctx.m_state.m_lcd, nFirst, nWidth, ctx.m_state.m_nLastRefNumber);
}

void StepLcdElementLetter(PanelContext& ctx, bool bUp) {
    StepLcdElementLetter(ctx.m_state.m_lcd, ctx.m_state.m_nLcdCursor, ctx.m_program.m_bLimit200 != 0, bUp);
}

SignedDigitPage SignedDigitPageOf(const PanelContext& ctx) {
    const LcdPanelState& s = ctx.m_state;
    const MenuItem item = ItemOf(s);
    const bool bParameter = item == MenuItem::Parameter;
    const bool bBlockItem = item == MenuItem::Ladder || item == MenuItem::FunBlock;
    // The PARAMETER page is always drawn from cell 0.
    const int nBase = bParameter ? 0 : WindowBase(ctx);
    const std::span<const LcdGlyph> lcd(s.m_lcd);
    const int nKindCell = nBase + (bParameter ? PARAM_KIND_CELL : BLOCK_KIND_CELL);
    SignedDigitPage page;
    page.bArPage = s.m_bLcdPagedBlock && (bParameter || bBlockItem) &&
                   GlyphToChar(CellOr(lcd, nKindCell, LCD_GLYPH_BLANK)) == 'R';
    page.nPageDigit = CellOr(lcd, nBase + PAGE_DIGIT_CELL, LCD_GLYPH_BLANK);
    page.nWindowCell = s.m_nLcdCursor - nBase;
    return page;
}

LcdGlyph StepSignedDigit(PanelContext& ctx, std::span<LcdGlyph, 6> field, int nPosition, bool bUp,
                         bool bSigned) {
    return StepSignedDigit(field, nPosition, bUp, SignedDigitRange(SignedDigitPageOf(ctx), bSigned));
}

void SkipLcdFixedGlyph(PanelContext& ctx) {
    ctx.m_state.m_nLcdCursor = SkipLcdFixedGlyph(ctx.m_state.m_lcd, ctx.m_state.m_nLcdCursor);
}

void StepScreenOutputDigit(PanelContext& ctx, bool bUp) {
    AqOutputModes modes{};
    for (size_t k = 0; k < modes.size(); ++k)
        modes[k] = AqMode(ctx.m_program.m_runState, int(k));
    StepScreenOutputDigit(ctx.m_state.m_lcd, ctx.m_state.m_nLcdCursor, bUp, modes);
    ReloadCursorGlyph(ctx);
}

}  // namespace panel
