// Front-panel keypad: SEL, which starts an edit and then changes what lies under the cursor: a listing
// element's kind, a block field's operand kind or selector, a block page's kind; on the settings pages
// it copies the stored values into the entry values. It never commits: OK, Left and Right write back.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string_view>

#include "model/shared_codes.h"
#include "model/timer_page_model.h"
#include "panel/keys/key_rules.h"
#include "panel/keys/panel_routes.h"
#include "panel/pages/lcd_pages.h"
#include "panel/set_page_cells.h"

namespace {

using namespace panel;

constexpr int NONE = -1;
constexpr LcdGlyph LCD_GLYPH_COIL = 771;  // the listing's normal coil

// ---- glyph tests ----------------------------------------------------------------------------------

bool IsUpperGlyph(LcdGlyph g) {
    const char c = GlyphToChar(g);
    return c >= 'A' && c <= 'Z';
}
bool IsLowerGlyph(LcdGlyph g) {
    const char c = GlyphToChar(g);
    return c >= 'a' && c <= 'z';
}
bool HoldsChar(const LcdPanelState& s, int nCell, char c) {
    return nCell >= 0 && nCell < LCD_CELLS && s.m_lcd[nCell] == CharToGlyph(c);
}
bool HoldsText(const LcdPanelState& s, int nCell, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (!HoldsChar(s, nCell + int(i), text[i]))
            return false;
    return true;
}
void BlankCells(PanelContext& ctx, int nFirst, int nCount) {
    for (int i = 0; i < nCount; ++i)
        SetCell(ctx, nFirst + i, LCD_GLYPH_BLANK);
}
void ClearEntryValues(LcdPanelState& s) {
    std::fill(std::begin(s.m_lcdCellValue), std::end(s.m_lcdCellValue), 0);
}
// Tens and units of a value as two entry values from nCell on.
void PutEntryDigits(LcdPanelState& s, int nCell, int nValue) {
    s.m_lcdCellValue[nCell] = nValue / 10 % 10;
    s.m_lcdCellValue[nCell + 1] = nValue % 10;
}

// ---- the LCD ladder listing ---------------------------------------------------------------------

constexpr int COIL_MODE_COLUMN = 12;
constexpr int COIL_LETTER_COLUMN = 13;
constexpr int CONTACT_CELLS = 3;
constexpr std::string_view MODE_EDIT_LETTERS = "MQTZ";  // the coils whose mode glyph can be edited

enum class ListingCell : uint8_t { Contact, Link, CoilMode, Coil };

ListingCell ListingCellOf(int nColumn) {
    if (nColumn > COIL_MODE_COLUMN)
        return ListingCell::Coil;
    if (nColumn == COIL_MODE_COLUMN)
        return ListingCell::CoilMode;
    return nColumn % 4 == 3 ? ListingCell::Link : ListingCell::Contact;
}

// A normal Q01 coil over the coil columns of the line from nLine.
void WriteNewCoil(PanelContext& ctx, int nLine) {
    SetCell(ctx, nLine + COIL_MODE_COLUMN, LCD_GLYPH_COIL);
    PutText(ctx, nLine + COIL_LETTER_COLUMN, "Q01");
}

// The listing is drawn from the program first, so a change that was never written back is dropped.
KeyEnd SelStartElementEdit(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    DrawLcdLadder(ctx);
    const int c = s.m_nLcdCursor, nLine = c - c % LCD_LINE_CELLS, b = c / 4 * 4;
    switch (ListingCellOf(c % LCD_LINE_CELLS)) {
        case ListingCell::Contact:
            s.m_nLcdPage = LCD_PAGE_EDIT;
            if (!IsUpperGlyph(s.m_lcd[b]) && !IsLowerGlyph(s.m_lcd[b]))
                PutText(ctx, b, "I01");
            break;
        case ListingCell::Link:
            // Line 0 has no line above to link to.
            if (c >= LCD_LINE_CELLS)
                ToggleLcdLink(ctx);
            break;
        case ListingCell::CoilMode:
        case ListingCell::Coil:
            if (s.m_lcd[nLine + COIL_MODE_COLUMN] == LCD_GLYPH_BLANK) {
                WriteNewCoil(ctx, nLine);
                s.m_nLcdPage = LCD_PAGE_EDIT;
            } else if (c != nLine + COIL_MODE_COLUMN ||
                       MODE_EDIT_LETTERS.find(GlyphToChar(s.m_lcd[nLine + COIL_LETTER_COLUMN])) !=
                           std::string_view::npos) {
                s.m_nLcdPage = LCD_PAGE_EDIT;
            }
            break;
    }
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// A contact steps: normally open, inverted, wire, blank, and "I01" again.
void StepContact(PanelContext& ctx, int b) {
    LcdPanelState& s = ctx.m_state;
    const LcdGlyph g = s.m_lcd[b];
    if (IsUpperGlyph(g)) {
        SetCell(ctx, b, CharToGlyph(char(std::tolower(GlyphToChar(g)))));
    } else if (IsLowerGlyph(g)) {
        std::fill(s.m_lcd + b, s.m_lcd + b + CONTACT_CELLS, LCD_GLYPH_WIRE);
    } else if (g == LCD_GLYPH_WIRE) {
        BlankCells(ctx, b, CONTACT_CELLS);
        if (s.m_lcd[b + CONTACT_CELLS] == LCD_GLYPH_WIRE)
            SetCell(ctx, b + CONTACT_CELLS, LCD_GLYPH_BLANK);
    } else if (g == LCD_GLYPH_BLANK) {
        PutText(ctx, b, "I01");
    }
}

KeyEnd SelChangeElement(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    RestoreCursorGlyph(ctx);
    const int c = s.m_nLcdCursor, nLine = c - c % LCD_LINE_CELLS;
    switch (ListingCellOf(c % LCD_LINE_CELLS)) {
        case ListingCell::Contact:
            StepContact(ctx, c / 4 * 4);
            break;
        case ListingCell::Link:
            // A second SEL on a toggled link takes the toggle back.
            if (s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED]) {
                DrawLcdLadder(ctx);
                s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED] = 0;
            } else {
                ToggleLcdLink(ctx);
            }
            break;
        case ListingCell::CoilMode:
            break;
        case ListingCell::Coil:
            if (s.m_lcd[nLine + COIL_LETTER_COLUMN] == LCD_GLYPH_BLANK &&
                s.m_lcd[nLine + COIL_LETTER_COLUMN + 1] == LCD_GLYPH_BLANK)
                WriteNewCoil(ctx, nLine);
            else
                BlankCells(ctx, nLine + COIL_MODE_COLUMN, 4);
            break;
    }
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// ---- block kinds ----------------------------------------------------------------------------------

// None pads the kind lists of the field rules and is the kind of a page that names none.
enum class BlockKind : uint8_t { None, T, C, R, G, H, L, P, S, AS, MD, PI, MX, AR, MU, DR };

struct KindName {
    BlockKind kind;
    char cPrefix;  // ' ' for a one-letter kind
    char cLetter;
};
// Two-letter kinds first: AS and AR end in the letters of S and R.
constexpr KindName KIND_NAMES[] = {
    {BlockKind::AS, 'A', 'S'}, {BlockKind::MD, 'M', 'D'}, {BlockKind::PI, 'P', 'I'},
    {BlockKind::MX, 'M', 'X'}, {BlockKind::AR, 'A', 'R'}, {BlockKind::MU, 'M', 'U'},
    {BlockKind::T, ' ', 'T'},  {BlockKind::C, ' ', 'C'},  {BlockKind::R, ' ', 'R'},
    {BlockKind::G, ' ', 'G'},  {BlockKind::H, ' ', 'H'},  {BlockKind::L, ' ', 'L'},
    {BlockKind::P, ' ', 'P'},  {BlockKind::S, ' ', 'S'},
};

const KindName* NameOfKind(BlockKind kind) {
    const auto* p = std::ranges::find(KIND_NAMES, kind, &KindName::kind);
    return p == std::end(KIND_NAMES) ? nullptr : p;
}

BlockKind KindOfName(const LcdPanelState& s, int nPrefixCell) {
    const char cPrefix = GlyphToChar(s.m_lcd[nPrefixCell]);
    const char cLetter = GlyphToChar(s.m_lcd[nPrefixCell + 1]);
    for (const KindName& k : KIND_NAMES)
        if (k.cLetter == cLetter && (k.cPrefix == ' ' || k.cPrefix == cPrefix))
            return k.kind;
    return BlockKind::None;
}

// The block pages of the listing and of FUN.BLOCK name their kind in window cells 44 and 45; a DR
// page leaves them blank and shows "DR" further up.
constexpr int BLOCK_KIND_CELL = 45;
constexpr int PARAM_KIND_CELL = 13;
constexpr int DR_NAME_CELL = 32;
constexpr int PAGE_DIGIT_CELL = 63;

BlockKind BlockPageKind(const PanelContext& ctx) {
    const LcdPanelState& s = ctx.m_state;
    const int u = WindowBase(ctx);
    if (s.m_lcd[u + BLOCK_KIND_CELL] == LCD_GLYPH_BLANK)
        return HoldsText(s, u + DR_NAME_CELL, "DR") ? BlockKind::DR : BlockKind::None;
    return KindOfName(s, u + BLOCK_KIND_CELL - 1);
}

BlockKind ParamPageKind(const PanelContext& ctx) {
    return KindOfName(ctx.m_state, PARAM_KIND_CELL - 1);
}

// ---- the kind step of the FUN.BLOCK and PARAMETER pages ------------------------------------------

// Which programs a kind of the cycle is offered to.
enum class KindGate : uint8_t { Always, ModelBit20, ModelBit04, Lines300 };

struct KindStep {
    BlockKind kind;
    KindGate gate = KindGate::Always;
    bool bBlankPageDigit = false;  // cell 63 is blanked before the new kind is drawn
};

constexpr KindStep FUN_BLOCK_KIND_CYCLE[] = {
    {BlockKind::T},
    {BlockKind::C},
    {BlockKind::R},
    {BlockKind::G},
    {BlockKind::H},
    {BlockKind::L, KindGate::ModelBit20},
    {BlockKind::P, KindGate::ModelBit04},
    {BlockKind::S, KindGate::Lines300},
    {BlockKind::AS, KindGate::Lines300},
    {BlockKind::MD, KindGate::Lines300},
    {BlockKind::PI, KindGate::Lines300, true},
    {BlockKind::MX, KindGate::Lines300, true},
    {BlockKind::AR, KindGate::Lines300, true},
    {BlockKind::MU, KindGate::Lines300},
};
constexpr KindStep PARAM_KIND_CYCLE[] = {
    {BlockKind::T},
    {BlockKind::C},
    {BlockKind::R},
    {BlockKind::G},
    {BlockKind::AS, KindGate::Lines300},
    {BlockKind::MD, KindGate::Lines300},
    {BlockKind::PI, KindGate::Lines300},
    {BlockKind::MX, KindGate::Lines300, true},
    {BlockKind::AR, KindGate::Lines300, true},
    {BlockKind::MU, KindGate::Lines300},
};

bool KindOffered(const ProgramData& p, KindGate gate) {
    switch (gate) {
        case KindGate::ModelBit20:
            return (p.m_byModelCode & 0x20) != 0;
        case KindGate::ModelBit04:
            return (p.m_byModelCode & 0x04) != 0;
        case KindGate::Lines300:
            return !p.m_bLimit200;
        case KindGate::Always:
            break;
    }
    return true;
}

// The kind after `kind` in the cycle that the program offers; null for a kind not in the cycle.
const KindStep* NextKind(std::span<const KindStep> cycle, BlockKind kind, const ProgramData& p) {
    const auto now = std::ranges::find(cycle, kind, &KindStep::kind);
    if (now == cycle.end())
        return nullptr;
    size_t i = size_t(now - cycle.begin());
    for (size_t n = 0; n < cycle.size(); ++n) {
        i = (i + 1) % cycle.size();
        if (KindOffered(p, cycle[i].gate))
            return &cycle[i];
    }
    return nullptr;
}

using BlockPageDrawer = void (*)(PanelContext&, char, char, int);

// The page shows block 1 of the next kind; no record changes.
void StepPageKind(PanelContext& ctx, std::span<const KindStep> cycle, BlockKind kind, int u, int nKindCell,
                  BlockPageDrawer draw) {
    LcdPanelState& s = ctx.m_state;
    const KindStep* pNext = NextKind(cycle, kind, ctx.m_program);
    const KindName* pName = pNext ? NameOfKind(pNext->kind) : nullptr;
    if (!pName)
        return;
    if (pNext->bBlankPageDigit)
        SetCell(ctx, u + PAGE_DIGIT_CELL, LCD_GLYPH_BLANK);
    draw(ctx, pName->cPrefix, pName->cLetter, 1);
    s.m_nLcdCursor = u + nKindCell;
}

// ---- the selectors and the operand cycle of the block fields ---------------------------------------

// The three cells of an input step "I01", "i01", "Low"; some pages move the cursor when the text
// changes (offsets from the input's first cell, NONE: the cursor stays).
struct InputSelector {
    std::string_view lockedModes;  // mode digits (window cell 4) on which the input does not step
    int nLowCursor = NONE;
    int nI01Cursor = NONE;
};

// How a field's step differs from the plain operand-kind step.
enum class CycleTwist : uint8_t {
    None,
    PointFromAr,     // only a constant that was an AR reference gets the point
    TimeBaseFromAr,  // a constant that was an AR reference takes the timer's time-base form
    Limit200Again,   // on the 200-line model a constant is stepped on to " V01"
    PageTwoOnly,     // the point only on sub-page 2, the blank after only on the other
    PointByPage,  // the point of the sub-page shown (nPointPageTwo on sub-page 2); no point, the blank after
    Not200,       // the 200-line model leaves the field alone
};

// The operand-kind step over nWidth cells from nFirst. Cells are window cells, or columns of the
// cursor's line with bOfLine; NONE leaves a cell out.
struct OperandCycle {
    int nFirst = 0;
    int nWidth = 0;
    bool bOfLine = false;
    int nBlankBefore = NONE;
    int nPoint = NONE;  // where a constant gets its '.'
    int nBlankAfter = NONE;
    int nPointPageTwo = NONE;
    CycleTwist twist = CycleTwist::None;
};

enum class FieldAction : uint8_t { Nothing, Input, Output, MuSource, Cycle };

struct CellSpan {
    int nFirst = 0;
    int nLast = -1;
};

struct FieldRule {
    std::array<BlockKind, 4> kinds;
    std::array<CellSpan, 4> cells;
    FieldAction action;
    OperandCycle cycle = {};  // Cycle; for MuSource only nFirst, the source's first cell
    InputSelector input = {};
};

constexpr CellSpan ANY_CELL = {0, LCD_WINDOW_CELLS - 1};
using K = BlockKind;
using A = FieldAction;
using T = CycleTwist;

// The block pages of the listing and of FUN.BLOCK; cells are window cells.
constexpr FieldRule BLOCK_FIELD_RULES[] = {
    {{K::DR}, {ANY_CELL}, A::Cycle, {.nFirst = 38, .nWidth = 5, .nBlankBefore = 37}},
    {{K::C}, {{{16, 18}}}, A::Input, {}, {.lockedModes = "78"}},
    {{K::C}, {{{48, 50}}}, A::Input, {}, {.lockedModes = "8"}},
    {{K::C}, {{{21, 25}}}, A::Cycle, {.nFirst = 21, .nWidth = 5, .nPoint = 23, .twist = T::PointFromAr}},
    {{K::C}, {{{37, 43}, {53, 58}}}, A::Cycle, {.nFirst = 5, .nWidth = 6, .bOfLine = true}},
    {{K::AS, K::MD},
     {{{20, 25}, {36, 41}, {52, 57}}},
     A::Cycle,
     {.nFirst = 5, .nWidth = 5, .bOfLine = true, .nBlankBefore = 4}},
    {{K::AS, K::MD, K::PI, K::AR}, {{{28, 30}}}, A::Output},
    {{K::S}, {{{32, 34}}}, A::Input},
    {{K::G},
     {{{21, 25}, {37, 41}}},
     A::Cycle,
     {.nFirst = 5, .nWidth = 5, .bOfLine = true, .nPoint = 7, .twist = T::Limit200Again}},
    {{K::G}, {{{53, 57}}}, A::Cycle, {.nFirst = 53, .nWidth = 5, .nPoint = 55}},
    // PI's rows: sub-page 1 Kp ddd.dd, Ti and Td dddd.d; sub-page 2 SV and PV plain, Ts ddd.dd.
    {{K::PI},
     {{{20, 26}}},
     A::Cycle,
     {.nFirst = 21,
      .nWidth = 6,
      .nBlankBefore = 20,
      .nPoint = 24,
      .nBlankAfter = 26,
      .twist = T::PointByPage}},
    {{K::PI},
     {{{36, 42}}},
     A::Cycle,
     {.nFirst = 37,
      .nWidth = 6,
      .nBlankBefore = 36,
      .nPoint = 41,
      .nBlankAfter = 42,
      .twist = T::PointByPage}},
    {{K::PI},
     {{{52, 58}}},
     A::Cycle,
     {.nFirst = 53,
      .nWidth = 6,
      .nBlankBefore = 52,
      .nPoint = 57,
      .nPointPageTwo = 56,
      .twist = T::PointByPage}},
    {{K::P},
     {{{16, 18}, {32, 34}, {48, 50}}},
     A::Input,
     {},
     {.lockedModes = "", .nLowCursor = 1, .nI01Cursor = 0}},
    {{K::P},
     {{{37, 41}, {53, 57}}},
     A::Cycle,
     {.nFirst = 5, .nWidth = 5, .bOfLine = true, .twist = T::Not200}},
    {{K::AR}, {{{4, 9}}}, A::Cycle, {.nFirst = 5, .nWidth = 5, .nBlankBefore = 4}},
    {{K::AR}, {{{16, 18}, {32, 34}}}, A::Input},
    {{K::AR}, {{{20, 25}}}, A::Cycle, {.nFirst = 21, .nWidth = 5, .nBlankBefore = 20}},
    {{K::AR},
     {{{36, 42}}},
     A::Cycle,
     {.nFirst = 37, .nWidth = 5, .nBlankBefore = 36, .nPoint = 39, .twist = T::PageTwoOnly}},
    {{K::AR}, {{{52, 58}}}, A::Cycle, {.nFirst = 53, .nWidth = 5, .nBlankBefore = 52}},
    {{K::MX}, {{{4, 9}}}, A::Cycle, {.nFirst = 5, .nWidth = 5, .nBlankBefore = 4}},
    {{K::MX}, {{{16, 18}, {32, 34}}}, A::Input},
    {{K::MX},
     {{{20, 25}, {36, 42}, {52, 58}}},
     A::Cycle,
     {.nFirst = 5, .nWidth = 5, .bOfLine = true, .nBlankBefore = 4}},
    {{K::T}, {{{36, 40}}}, A::Cycle, {.nFirst = 36, .nWidth = 5, .twist = T::TimeBaseFromAr}},
    {{K::T}, {{{48, 50}}}, A::Input, {}, {.lockedModes = "", .nLowCursor = 2}},
    {{K::MU}, {{{37, 40}}}, A::MuSource, {.nFirst = 37}},
    {{K::R, K::H, K::L}, {ANY_CELL}, A::Nothing},
};

// The PARAMETER page, drawn at cells 0..63.
constexpr FieldRule PARAM_FIELD_RULES[] = {
    {{K::C}, {{{20, 24}}}, A::Cycle, {.nFirst = 20, .nWidth = 5, .nPoint = 22, .twist = T::PointFromAr}},
    {{K::C}, {{{36, 42}, {52, 57}}}, A::Cycle, {.nFirst = 4, .nWidth = 6, .bOfLine = true}},
    {{K::AS, K::MD},
     {{{20, 25}, {36, 41}, {52, 57}}},
     A::Cycle,
     {.nFirst = 5, .nWidth = 5, .bOfLine = true, .nBlankBefore = 4}},
    // PI's rows: sub-page 1 Kp ddd.dd, Ti and Td dddd.d; sub-page 2 SV and PV plain, Ts ddd.dd.
    {{K::PI},
     {{{20, 26}}},
     A::Cycle,
     {.nFirst = 21,
      .nWidth = 6,
      .nBlankBefore = 20,
      .nPoint = 24,
      .nBlankAfter = 26,
      .twist = T::PointByPage}},
    {{K::PI},
     {{{36, 42}}},
     A::Cycle,
     {.nFirst = 37,
      .nWidth = 6,
      .nBlankBefore = 36,
      .nPoint = 41,
      .nBlankAfter = 42,
      .twist = T::PointByPage}},
    {{K::PI},
     {{{52, 58}}},
     A::Cycle,
     {.nFirst = 53,
      .nWidth = 6,
      .nBlankBefore = 52,
      .nPoint = 57,
      .nPointPageTwo = 56,
      .twist = T::PointByPage}},
    {{K::AR},
     {{{4, 9}, {20, 25}, {36, 42}, {52, 58}}},
     A::Cycle,
     {.nFirst = 5, .nWidth = 5, .bOfLine = true, .nBlankBefore = 4}},
    {{K::G},
     {{{20, 24}, {36, 40}}},
     A::Cycle,
     {.nFirst = 4, .nWidth = 5, .bOfLine = true, .nPoint = 6, .twist = T::Limit200Again}},
    {{K::G}, {{{52, 56}}}, A::Cycle, {.nFirst = 52, .nWidth = 5, .nPoint = 54}},
    {{K::T}, {{{36, 40}}}, A::Cycle, {.nFirst = 36, .nWidth = 5, .twist = T::TimeBaseFromAr}},
    {{K::MX},
     {{{20, 25}, {36, 42}}},
     A::Cycle,
     {.nFirst = 5, .nWidth = 5, .bOfLine = true, .nBlankBefore = 4}},
    {{K::MU}, {{{36, 39}}}, A::MuSource, {.nFirst = 36}},
    {{K::R}, {ANY_CELL}, A::Nothing},
};

// The rule of the kind for window cell w, and the span of its cells that holds w.
struct FoundRule {
    const FieldRule* pRule = nullptr;
    CellSpan span;
};

FoundRule FindFieldRule(std::span<const FieldRule> rules, BlockKind kind, int w) {
    if (kind == BlockKind::None)
        return {};
    for (const FieldRule& r : rules) {
        if (std::ranges::find(r.kinds, kind) == r.kinds.end())
            continue;
        for (const CellSpan& span : r.cells)
            if (w >= span.nFirst && w <= span.nLast)
                return {&r, span};
    }
    return {};
}

// Where the page family reads a timer's time base: a digit of the page or the shown timer's record.
using TimeBaseReader = int (*)(const PanelContext& ctx);

int TimeBaseOnBlockPage(const PanelContext& ctx) {
    constexpr int TIME_BASE_CELL = 18;
    return GlyphToChar(ctx.m_state.m_lcd[WindowBase(ctx) + TIME_BASE_CELL]) - '0';
}

int TimeBaseOfShownTimer(const PanelContext& ctx) {
    const LcdPanelState& s = ctx.m_state;
    const int nTimer = HexNumberOf(s.m_lcd[PARAM_KIND_CELL + 1], s.m_lcd[PARAM_KIND_CELL + 2]);
    const uint8_t* r = ctx.m_program.m_blockTables.Record(BlockTable::T, nTimer);
    return r ? r[TIMER_BYTE_MODE] & 0x0F : 0;
}

struct FieldPage {
    std::span<const FieldRule> rules;
    TimeBaseReader timeBase;
    int u;  // the cell of window cell 0
};

void StepInput(PanelContext& ctx, const FieldPage& page, int g, const InputSelector& in) {
    LcdPanelState& s = ctx.m_state;
    if (in.lockedModes.find(GlyphToChar(s.m_lcd[page.u + 4])) != std::string_view::npos)
        return;
    const LcdGlyph first = s.m_lcd[g];
    int nCursor = NONE;
    if (first == CharToGlyph('L')) {
        PutText(ctx, g, "I01");
        nCursor = in.nI01Cursor;
    } else if (IsUpperGlyph(first)) {
        SetCell(ctx, g, CharToGlyph(char(std::tolower(GlyphToChar(first)))));
    } else {
        PutText(ctx, g, "Low");
        nCursor = in.nLowCursor;
    }
    if (nCursor != NONE)
        s.m_nLcdCursor = g + nCursor;
}

void StepOutput(PanelContext& ctx, int g) {
    const LcdPanelState& s = ctx.m_state;
    if (HoldsText(s, g, "Nop"))
        PutText(ctx, g, "M01");
    else if (HoldsChar(s, g, 'M'))
        PutText(ctx, g, "N01");
    else
        PutText(ctx, g, "Nop");
}

// An MU block moves a constant or a data register: the source field flips between the two.
void StepMuSource(PanelContext& ctx, int u, int f, int w) {
    constexpr int MU_SOURCE_CURSOR = 39;
    LcdPanelState& s = ctx.m_state;
    if (HoldsChar(s, u + f, 'D')) {
        PutText(ctx, u + f, "0001");
        return;
    }
    PutText(ctx, u + f, "DR01");
    if (w == f || w == f + 1)
        s.m_nLcdCursor = u + MU_SOURCE_CURSOR;
}

// The constant an AR reference turns into on a timer's preset has the form of its time base.
void PutTimeBaseForm(PanelContext& ctx, int nFirst, int nTimeBase) {
    if (nTimeBase == 1)
        SetCell(ctx, nFirst + 2, LCD_GLYPH_DOT);
    else if (nTimeBase == 2)
        SetCell(ctx, nFirst + 3, LCD_GLYPH_DOT);
    else
        SetCell(ctx, nFirst + 4, LCD_GLYPH_BLANK);
}

void StepOperandKind(PanelContext& ctx, int nFirst, int nWidth) {
    LcdPanelState& s = ctx.m_state;
    StepLcdOperandKind(std::span<LcdGlyph>(s.m_lcd), nFirst, nWidth, ctx.m_program.m_bLimit200 != 0,
                       s.m_nLcdCursor);
}

void CycleOperand(PanelContext& ctx, const FieldPage& page, const OperandCycle& c, int w) {
    LcdPanelState& s = ctx.m_state;
    const bool bLimit200 = ctx.m_program.m_bLimit200 != 0;
    if (c.twist == T::Not200 && bLimit200)
        return;
    const int base = page.u + (c.bOfLine ? w / LCD_LINE_CELLS * LCD_LINE_CELLS : 0);
    const auto cell = [base](int n) { return n == NONE ? NONE : base + n; };
    const int nFirst = cell(c.nFirst);
    if (c.nBlankBefore != NONE)
        SetCell(ctx, cell(c.nBlankBefore), LCD_GLYPH_BLANK);
    const bool bWasAr = HoldsText(s, nFirst, "AR");
    StepOperandKind(ctx, nFirst, c.nWidth);
    const bool bConstant = HoldsChar(s, nFirst, '0');
    const bool bPageTwo = HoldsChar(s, page.u + PAGE_DIGIT_CELL, '2');
    int nPoint = bConstant ? cell(c.nPoint) : NONE;
    int nBlankAfter = cell(c.nBlankAfter);
    if ((c.twist == T::PointFromAr && !bWasAr) || (c.twist == T::PageTwoOnly && !bPageTwo))
        nPoint = NONE;
    if (c.twist == T::PageTwoOnly && bPageTwo)
        nBlankAfter = NONE;
    if (c.twist == T::PointByPage) {
        nPoint = bConstant ? cell(bPageTwo ? c.nPointPageTwo : c.nPoint) : NONE;
        if (nPoint != NONE)
            nBlankAfter = NONE;
    }
    if (nPoint != NONE)
        SetCell(ctx, nPoint, LCD_GLYPH_DOT);
    if (nBlankAfter != NONE)
        SetCell(ctx, nBlankAfter, LCD_GLYPH_BLANK);
    if (c.twist == T::Limit200Again && bConstant && bLimit200)
        StepOperandKind(ctx, nFirst, c.nWidth);
    if (c.twist == T::TimeBaseFromAr && bWasAr)
        PutTimeBaseForm(ctx, nFirst, page.timeBase(ctx));
}

// The field under the cursor changes by its page's rule; a cell no rule lists is left.
void ChangeField(PanelContext& ctx, const FieldPage& page, BlockKind kind) {
    LcdPanelState& s = ctx.m_state;
    RestoreCursorGlyph(ctx);
    const int w = s.m_nLcdCursor - page.u;
    const FoundRule found = FindFieldRule(page.rules, kind, w);
    if (found.pRule) {
        const FieldRule& r = *found.pRule;
        switch (r.action) {
            case A::Input:
                StepInput(ctx, page, page.u + found.span.nFirst, r.input);
                break;
            case A::Output:
                StepOutput(ctx, page.u + found.span.nFirst);
                break;
            case A::MuSource:
                StepMuSource(ctx, page.u, r.cycle.nFirst, w);
                break;
            case A::Cycle:
                CycleOperand(ctx, page, r.cycle, w);
                break;
            case A::Nothing:
                break;
        }
    }
    ReloadCursorGlyph(ctx);
}

// ---- the block pages ------------------------------------------------------------------------------

constexpr int LIVE_PARK_CELL = 42;

// ESC puts the cursor back on the cell the edit began on.
void StartFieldEdit(LcdPanelState& s) {
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    s.m_nLcdEditCell = s.m_nLcdCursor;
}

// The kind cell of FUN.BLOCK steps the kind even while the program runs; any other cell starts the
// field's edit, or, while the program runs, only parks the cursor.
KeyEnd SelOnBlockPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const int u = WindowBase(ctx);
    const int w = s.m_nLcdCursor - u;
    RestoreCursorGlyph(ctx);
    if (ItemOf(s) == MenuItem::FunBlock && w == BLOCK_KIND_CELL)
        StepPageKind(ctx, FUN_BLOCK_KIND_CYCLE, BlockPageKind(ctx), u, BLOCK_KIND_CELL, DrawLcdBlockPage);
    else if (Live(ctx))
        s.m_nLcdCursor = u + LIVE_PARK_CELL;
    else if (w != BLOCK_KIND_CELL)
        StartFieldEdit(s);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

KeyEnd SelChangeBlockField(PanelContext& ctx) {
    ChangeField(ctx, {BLOCK_FIELD_RULES, TimeBaseOnBlockPage, WindowBase(ctx)}, BlockPageKind(ctx));
    return KeyEnd::Repaint;
}

KeyEnd SelOnParamPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    RestoreCursorGlyph(ctx);
    if (s.m_nLcdCursor == PARAM_KIND_CELL) {
        StepPageKind(ctx, PARAM_KIND_CYCLE, ParamPageKind(ctx), 0, PARAM_KIND_CELL, DrawLcdParamPage);
    } else {
        // The running page shows the simulation's values: the edit starts from the record's, so that OK
        // stores only what the user steps. The field may stand a cell away from the running value.
        if (DrawLcdParamPageFromRecord(ctx))
            s.m_nLcdCursor = ParamEditStopNear(ctx, s.m_nLcdCursor);
        StartFieldEdit(s);
    }
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

KeyEnd SelChangeParamField(PanelContext& ctx) {
    ChangeField(ctx, {PARAM_FIELD_RULES, TimeBaseOfShownTimer, 0}, ParamPageKind(ctx));
    return KeyEnd::Repaint;
}

// ---- DATA REGISTER --------------------------------------------------------------------------------

constexpr int REG_SIGN_COLUMN = 5;
constexpr int REG_VALUE_COLUMN = 6;
constexpr int REG_VALUE_CELLS = 5;

// A register's edit starts on its value cells (the sign cell too while registers are signed): its
// stored source goes into the entry values of its window row.
KeyEnd SelStartRegisterEdit(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const bool bSigned = ctx.m_program.m_nDeviceSet[5] != 0;
    const int nLine = s.m_nLcdCursor / LCD_LINE_CELLS;
    const int w = nLine - s.m_nRegisterTopLine;
    const uint8_t* r = ctx.m_program.m_blockTables.Record(BlockTable::DR, nLine + 1);
    if (s.m_nLcdCursor % LCD_LINE_CELLS <= REG_SIGN_COLUMN - (bSigned ? 1 : 0) || !r || w < 0 || w > 3)
        return KeyEnd::Repaint;
    int* v = s.m_lcdCellValue + LCD_LINE_CELLS * w;
    v[0] = r[1] >> 4;
    v[1] = r[1] & 0x0F;
    v[2] = r[2];
    v[3] = r[3];
    v[LCD_REGISTER_EDITED_COLUMN] = 0;
    RestoreCursorGlyph(ctx);
    // The edit starts from the stored source, which a running list showed the value of.
    DrawLcdDataRegSource(ctx, nLine + 1);
    ReloadCursorGlyph(ctx);
    s.m_nLcdPage = LCD_PAGE_EDIT;
    return KeyEnd::Repaint;
}

KeyEnd SelCycleRegisterSource(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    RestoreCursorGlyph(ctx);
    const int nRow = s.m_nLcdCursor - s.m_nLcdCursor % LCD_LINE_CELLS;
    StepOperandKind(ctx, nRow + REG_VALUE_COLUMN, REG_VALUE_CELLS);
    SetCell(ctx, nRow + REG_SIGN_COLUMN, LCD_GLYPH_BLANK);
    if (int* pEdited = RegisterEditedMark(s))
        *pEdited = 1;
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// ---- the settings pages ---------------------------------------------------------------------------

KeyEnd SelStartSetEntry(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const int nSubPage = SetSubPage(s);
    if (nSubPage == 1)
        PutEntryDigits(s, SET_STATION_TENS_CELL, ctx.m_hooks.StationNo());
    for (const SetPageCell& c : SET_PAGE_CELLS)
        if (c.nSubPage == nSubPage)
            s.m_lcdCellValue[c.nCell] = SetPageSetting(ctx.m_program, c);
    s.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
    DrawLcdSetValues(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// A channel's entry values from nGainCell: gain hundreds, tens, units; on the line below the sign
// (1 positive) and the offset's two digits.
void LoadAnalogChannel(LcdPanelState& s, const uint8_t* r, int nGainCell) {
    if (!r)
        return;
    int* v = s.m_lcdCellValue + nGainCell;
    v[0] = r[1];
    v[1] = r[2] >> 4;
    v[2] = r[2] & 0x0F;
    v[LCD_LINE_CELLS] = 1 - (r[3] >> 4);
    v[LCD_LINE_CELLS + 1] = r[4] >> 4;
    v[LCD_LINE_CELLS + 2] = r[4] & 0x0F;
}

KeyEnd SelStartAnalogEntry(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    int k = 0;
    for (int i = 0; i < LCD_EDIT_ANALOG_PAIR_SLOTS && k == 0; ++i)
        if (s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + i])
            k = 2 * (i + 1);
    BlockParamTables& tables = ctx.m_program.m_blockTables;
    LoadAnalogChannel(s, tables.Record(BlockTable::A, k + 1), 11);
    LoadAnalogChannel(s, tables.Record(BlockTable::A, k + 2), 43);
    s.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
    DrawLcdAnalogPage(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// The RUN list's PASSWORD starts from no digits; the STOP list's keeps what the entry values hold.
KeyEnd SelStartPasswordEntry(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bLcdRun)
        ClearEntryValues(s);
    s.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
    DrawLcdPasswordPage(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// ---- RTC SET: the clock page and the summer-time page --------------------------------------------

constexpr int SUMMER_RULE_CELL = 16;
constexpr int SUMMER_RULES = 4;  // none, the two presets, the user's rule
// The cells of a rule's values, in the order the rule keeps them: summer month and week, switch
// hour, winter month and week.
constexpr int SUMMER_VALUE_CELLS[] = {41, 46, 30, 57, 62};
constexpr int RTC_CENTURY_CELL = 18;
constexpr int RTC_YEAR_CELL = 20;
constexpr int RUN_LIST_YEAR_CELL = 13;

bool ShowsClockPage(const LcdPanelState& s) {
    return s.m_lcd[0] == LCD_GLYPH_R;
}

void LoadSummerRule(PanelContext& ctx, int nRule) {
    const SummerTimeSettings summer = ctx.m_hooks.SummerTime();
    const int* pDates = summer.Dates(nRule);
    for (size_t i = 0; pDates && i < std::size(SUMMER_VALUE_CELLS); ++i)
        PutEntryDigits(ctx.m_state, SUMMER_VALUE_CELLS[i], std::abs(pDates[i]));
}

void CopyClockFields(LcdPanelState& s, const SimClockTime& clock) {
    s.m_rtcEdit[0] = clock.nWeekday;
    s.m_rtcEdit[1] = clock.nHour;
    s.m_rtcEdit[2] = clock.nMinute;
    s.m_rtcEdit[3] = clock.nMonth;
    s.m_rtcEdit[4] = clock.nDay;
}

// The clock is entered only with a relay to set; the summer-time rule always.
KeyEnd SelStartClockEntry(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!ShowsClockPage(s)) {
        ClearEntryValues(s);
        const int nRule = ctx.m_hooks.SummerTime().nMode;
        s.m_lcdCellValue[SUMMER_RULE_CELL] = nRule;
        LoadSummerRule(ctx, nRule);
        s.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
        DrawLcdSummerTimePage(ctx);
        s.m_nLcdCursor = SUMMER_RULE_CELL;
    } else if (ctx.m_hooks.Online()) {
        const SimClockTime clock = ctx.m_hooks.DeviceClock();
        s.m_lcdCellValue[RTC_CENTURY_CELL] = 2;
        s.m_lcdCellValue[RTC_CENTURY_CELL + 1] = 0;
        PutEntryDigits(s, RTC_YEAR_CELL, clock.nYear);
        CopyClockFields(s, clock);
        s.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
        DrawLcdRtcSetPage(ctx);
        s.m_nLcdCursor = RTC_YEAR_CELL + 1;
    }
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// The RUN list's RTC SET only takes the monitored relay's clock; its page stays as it is.
KeyEnd SelOnRtcSet(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!s.m_bLcdRun)
        return SelStartClockEntry(ctx);
    if (ctx.m_hooks.Monitoring()) {
        const SimClockTime clock = ctx.m_hooks.DeviceClock();
        CopyClockFields(s, clock);
        PutEntryDigits(s, RUN_LIST_YEAR_CELL, clock.nYear);
    }
    return KeyEnd::Repaint;
}

// In the summer-time entry the rule cell steps through the rules, each showing its stored values.
KeyEnd SelStepSummerRule(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (ShowsClockPage(s) || s.m_nLcdCursor != SUMMER_RULE_CELL)
        return KeyEnd::Quiet;
    int& nRule = s.m_lcdCellValue[SUMMER_RULE_CELL];
    nRule = (nRule + 1) % SUMMER_RULES;
    LoadSummerRule(ctx, nRule);
    DrawLcdSummerTimePage(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// ---- home -----------------------------------------------------------------------------------------

// The unlock prompt starts a new entry from no digits; the PASSWORD page of a locked menu its entry.
KeyEnd SelAtHome(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bPasswordPrompt) {
        ClearEntryValues(s);
        s.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
        DrawLcdPasswordPage(ctx);
        ReloadCursorGlyph(ctx);
    }
    if (s.m_bLcdPasswordEntry) {
        s.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
        DrawLcdPasswordPage(ctx);
        ReloadCursorGlyph(ctx);
    }
    return KeyEnd::Repaint;
}

// In value entry only the rows of LCD_PAGE_VALUE_ENTRY act. SET has none: its Z SET digit (sub-page 2,
// cells 61 and 62) is the 0/1 toggle of Up and Down, and any other value would be sent as the flag.
// The quick clock has RTC SET's clock rows ahead of item 8's, so PASSWORD never draws over it.
constexpr int HOME = LCD_LEVEL_HOME, MENU = LCD_LEVEL_MENU;
constexpr PanelRoute SEL_ROUTES[] = {
    {HOME, MenuItem::Any, ANY_PAGE, SelAtHome},
    {MENU, MenuItem::Ladder, LCD_PAGE_IDLE, SelStartElementEdit},
    {MENU, MenuItem::Ladder, LCD_PAGE_EDIT, SelChangeElement},
    {MENU, MenuItem::Ladder, LCD_PAGE_BLOCK, SelOnBlockPage},
    {MENU, MenuItem::Ladder, LCD_PAGE_FIELD_EDIT, SelChangeBlockField},
    {MENU, MenuItem::FunBlock, LCD_PAGE_BLOCK, SelOnBlockPage},
    {MENU, MenuItem::FunBlock, LCD_PAGE_FIELD_EDIT, SelChangeBlockField},
    {MENU, MenuItem::Parameter, LCD_PAGE_BLOCK, SelOnParamPage},
    {MENU, MenuItem::Parameter, LCD_PAGE_FIELD_EDIT, SelChangeParamField},
    {MENU, MenuItem::DataRegister, LCD_PAGE_IDLE, SelStartRegisterEdit},
    {MENU, MenuItem::DataRegister, LCD_PAGE_EDIT, SelCycleRegisterSource},
    {MENU, MenuItem::Set, ANY_PAGE, SelStartSetEntry},
    {MENU, MenuItem::RtcSet, LCD_PAGE_VALUE_ENTRY, SelStepSummerRule},
    {MENU, MenuItem::RtcSet, ANY_PAGE, SelOnRtcSet},
    {MENU, MenuItem::QuickClock, ANY_PAGE, SelStartClockEntry},
    {MENU, MenuItem::AnalogSet, ANY_PAGE, SelStartAnalogEntry},
    {MENU, MenuItem::Password, ANY_PAGE, SelStartPasswordEntry},
};
static_assert(RoutesAreDistinct(SEL_ROUTES));

}  // namespace

namespace panel {

void OnPanelSel(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (EnteringValues(s)) {
        const PanelRoute* pRoute = FindRoute(SEL_ROUTES, s);
        if (InMenu(s) && pRoute && pRoute->nPage == LCD_PAGE_VALUE_ENTRY &&
            pRoute->rule(ctx) == KeyEnd::Repaint)
            Repaint(ctx);
        return;
    }
    // The listing and its block pages are not edited while the program runs.
    if (LadderItemOpen(s) && Live(ctx))
        return;
    if (InMenu(s) && s.m_bKeyHold) {
        Repaint(ctx);
        return;
    }
    EndListingOverlay(ctx);
    RunRoute(SEL_ROUTES, ctx);
}

}  // namespace panel
