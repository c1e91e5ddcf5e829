// Front-panel keypad: Left and Right, which walk the LCD ladder listing and write an edited element
// back into the program when the cursor leaves it, step over the editable cells of the block pages and
// the menu pages, turn the sub-pages of PI and AR blocks and switch the scale of the home analog page.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "model/ladder_edit.h"
#include "model/program_store.h"
#include "panel/keys/key_rules.h"
#include "panel/keys/panel_routes.h"
#include "panel/pages/lcd_pages.h"

namespace {

using namespace panel;

constexpr int LISTING_CELLS = PROG_MAX_LINES * LCD_LINE_CELLS;
constexpr int WINDOW_LINES = 4;
constexpr int COIL_MODE_COLUMN = 12;
constexpr int LAST_LINK_COLUMN = 11;
constexpr int HOME_ANALOG_PAGE = 11;
constexpr int HOME_HELD_KEYS_PAGE = 13;  // the home page whose held arrows act as plain ones
constexpr int NAME_PREFIX_CELL = 44;     // a block page's name: prefix, kind letter, two hex digits
constexpr int KIND_CELL = 45;
constexpr int DR_NAME_CELL = 32;
constexpr int PAGE_DIGIT_CELL = 63;
constexpr int PARAM_PREFIX_CELL = 12;
constexpr int PARAM_NUMBER_CELL = 14;
constexpr int PI_PAGE = 22, AR_PAGE = 24;
constexpr int SUMMER_RULE_CELL = 16;
constexpr int SUMMER_RULE_WITH_DATES = 3;

bool IsHexChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}
bool IsUpperLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// ---- a cursor step from a list of (from, to) cells ---------------------------------------------

// One step of a small table: from cell nFrom to nTo, when the guard (null: always) allows it.
struct CellStep {
    int nFrom;
    int nTo;
    bool (*guard)(const PanelContext& ctx, int nTo) = nullptr;
};

// The step of the table that leaves nCell, offset by nBase; the cursor stays without one.
int StepFrom(const PanelContext& ctx, std::span<const CellStep> steps, int nCell, int nBase = 0) {
    for (const CellStep& st : steps)
        if (nBase + st.nFrom == nCell && (!st.guard || st.guard(ctx, nBase + st.nTo)))
            return nBase + st.nTo;
    return nCell;
}

// The ring's next cell (Right) or previous one (Left); a cursor off the ring stays.
int RingStep(std::span<const int> ring, int nCell, bool bRight) {
    const auto it = std::find(ring.begin(), ring.end(), nCell);
    if (it == ring.end())
        return nCell;
    const size_t i = size_t(it - ring.begin());
    return ring[bRight ? (i + 1) % ring.size() : (i + ring.size() - 1) % ring.size()];
}

// ---- the LCD ladder listing ----------------------------------------------------------------------

// The window follows the cursor's line: a line above it becomes its top, a line below its bottom.
void FollowListingCursor(LcdPanelState& s) {
    const int nLine = s.m_nLcdCursor / LCD_LINE_CELLS;
    if (nLine < s.m_nLcdTopLine)
        s.m_nLcdTopLine = nLine;
    else if (nLine > s.m_nLcdTopLine + WINDOW_LINES - 1)
        s.m_nLcdTopLine = nLine - (WINDOW_LINES - 1);
}

// Column 12 is no stop where it shows no coil or the first letter of a two-letter block.
bool PassesCoilColumn(const PanelContext& ctx, int nCell) {
    return CellBlank(ctx, nCell) ||
           IsTwoLetterCoil(uint8_t(CellChar(ctx, nCell)), uint8_t(CellChar(ctx, nCell + 1)));
}

template <bool RIGHT>
KeyEnd WalkListing(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    constexpr int STEP = RIGHT ? 1 : -1;
    int n = s.m_nLcdCursor + STEP;
    if (n < 0 || n >= LISTING_CELLS)
        return KeyEnd::Repaint;
    if (n % LCD_LINE_CELLS == COIL_MODE_COLUMN && PassesCoilColumn(ctx, n))
        n += STEP;
    s.m_nLcdCursor = n;
    FollowListingCursor(s);
    return KeyEnd::Repaint;
}

// An edit on the listing reached the program: it is modified by one undo step, and the usage, the
// text screens' fields and the listing follow it, as after DEL.
void ListingWritten(PanelContext& ctx) {
    ProgramLinesEdited(ctx);
    DrawLcdLadder(ctx);
}

// The link toggled on the LCD goes into the program the way the ladder editor's link tool writes it,
// so both lines' codes and the marker agree.
void WriteBackLink(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED])
        return;
    s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED] = 0;
    const int nLine = s.m_nLcdCursor / LCD_LINE_CELLS;
    if (nLine < 1)
        return;
    ToggleVerticalLink(ctx.m_program, nLine, s.m_nLcdCursor % LCD_LINE_CELLS / 4);
    ListingWritten(ctx);
}

// The coil byte a mode glyph of column 12 stands for; any other glyph is a normal coil.
uint8_t CoilModeOfGlyph(LcdGlyph g) {
    struct ModeGlyph {
        LcdGlyph glyph;
        CoilMode mode;
    };
    static constexpr ModeGlyph MODE_GLYPHS[] = {
        {496, CoilMode::Set}, {497, CoilMode::Reset}, {771, CoilMode::Normal}};
    if (GlyphToChar(g) == 'P')
        return uint8_t(CoilMode::Toggle);
    for (const ModeGlyph& m : MODE_GLYPHS)
        if (m.glyph == g)
            return uint8_t(m.mode);
    return uint8_t(CoilMode::Normal);
}

// Columns 12..15 of the cursor's line into line bytes 12..15, when OK's rules for coils let it. From
// the mode glyph its mode is kept; from the letter only a two-letter block (or the shift coil S) keeps
// its first letter, any other coil is normal. A coil taken away is written blank, as the editor's
// delete leaves it. False when the coil is refused: the line stays as it was and the edit open.
bool WriteBackCoil(PanelContext& ctx, bool bFromModeGlyph) {
    LcdPanelState& s = ctx.m_state;
    const int nFirst = s.m_nLcdCursor / LCD_LINE_CELLS * LCD_LINE_CELLS;
    const int nMode = nFirst + COIL_MODE_COLUMN;
    const char cFirst = CellChar(ctx, nMode), cLetter = CellChar(ctx, nMode + 1);
    uint8_t coil[4] = {' ', ' ', ' ', ' '};
    if (cLetter != ' ') {
        const bool bShift = CellBlank(ctx, nMode) && cLetter == 'S';
        const bool bKeepsLetter = IsTwoLetterCoil(uint8_t(cFirst), uint8_t(cLetter)) || bShift;
        coil[0] = bFromModeGlyph ? CoilModeOfGlyph(s.m_lcd[nMode])
                  : bKeepsLetter ? uint8_t(cFirst)
                                 : uint8_t(CoilMode::Normal);
        for (int i = 1; i < 4; ++i)
            coil[i] = uint8_t(CellChar(ctx, nMode + i));
    }
    uint8_t* pBytes = ctx.m_program.m_lines + nMode;
    if (std::memcmp(pBytes, coil, sizeof coil) == 0) {
        DrawLcdLadder(ctx);
        return true;
    }
    if (!ApplyCoilRules(ctx))
        return false;
    std::memcpy(pBytes, coil, sizeof coil);
    ListingWritten(ctx);
    return true;
}

// What Left and Right do on each column of an element under edit.
enum class EditStep : uint8_t {
    Step,           // one cell on
    Stay,           // nothing
    CommitContact,  // OK commits the contact
    LeaveLink,      // a toggled link is written back, one cell on, the edit ends
    LeaveCoil,      // the coil is written back from its mode glyph, the cursor to column 11
    CoilLetter,     // onto the mode glyph of an M, Q, T or Z coil, else the coil is written back
};
struct ColumnSteps {
    EditStep left;
    EditStep right;
};
constexpr ColumnSteps CONTACT_STEPS[] = {
    {EditStep::CommitContact, EditStep::Step},
    {EditStep::Step, EditStep::Step},
    {EditStep::Step, EditStep::CommitContact},
    {EditStep::LeaveLink, EditStep::LeaveLink},
};
constexpr ColumnSteps COIL_STEPS[] = {
    {EditStep::LeaveCoil, EditStep::Step},
    {EditStep::CoilLetter, EditStep::Step},
    {EditStep::Step, EditStep::Step},
    {EditStep::Step, EditStep::Stay},
};

ColumnSteps StepsOfColumn(int nColumn) {
    return nColumn >= COIL_MODE_COLUMN ? COIL_STEPS[nColumn - COIL_MODE_COLUMN] : CONTACT_STEPS[nColumn % 4];
}

void EndElementEdit(PanelContext& ctx, int nCursor) {
    ctx.m_state.m_nLcdCursor = nCursor;
    ctx.m_state.m_nLcdPage = LCD_PAGE_IDLE;
}

template <bool RIGHT>
void RunEditStep(PanelContext& ctx, EditStep step) {
    LcdPanelState& s = ctx.m_state;
    constexpr int STEP = RIGHT ? 1 : -1;
    const int c = s.m_nLcdCursor;
    const int nLinkCell = c - c % LCD_LINE_CELLS + LAST_LINK_COLUMN;
    switch (step) {
        case EditStep::Step:
            s.m_nLcdCursor = std::clamp(c + STEP, 0, LISTING_CELLS - 1);
            break;
        case EditStep::Stay:
            break;
        case EditStep::CommitContact:
            // Left from the contact's letter lands left of it, whatever OK does with the cursor.
            if (c == 0)
                break;
            OnPanelOk(ctx);
            if (!RIGHT)
                s.m_nLcdCursor = c - 1;
            break;
        case EditStep::LeaveLink:
            WriteBackLink(ctx);
            EndElementEdit(ctx, c + STEP);
            break;
        case EditStep::CoilLetter:
            if (std::string_view("MQTZ").find(CellChar(ctx, c)) != std::string_view::npos) {
                s.m_nLcdCursor = c - 1;
                break;
            }
            if (WriteBackCoil(ctx, false))
                EndElementEdit(ctx, nLinkCell);
            break;
        case EditStep::LeaveCoil:
            if (WriteBackCoil(ctx, true))
                EndElementEdit(ctx, nLinkCell);
            break;
    }
}

template <bool RIGHT>
KeyEnd StepElementEdit(PanelContext& ctx) {
    const int c = ctx.m_state.m_nLcdCursor;
    if (c < 0 || c >= LISTING_CELLS)
        return KeyEnd::Repaint;
    const ColumnSteps steps = StepsOfColumn(c % LCD_LINE_CELLS);
    RunEditStep<RIGHT>(ctx, RIGHT ? steps.right : steps.left);
    FollowListingCursor(ctx.m_state);
    return KeyEnd::Repaint;
}

// ---- the block pages -----------------------------------------------------------------------------

constexpr StopChains ParseChainsText(std::string_view text) {
    StopChains chains;
    auto add = [&chains](int nCell) {
        if (nCell < 0 || nCell >= LCD_WINDOW_CELLS || chains.nChains == 0 ||
            chains.counts[chains.nChains - 1] >= StopChains::MAX_CELLS) {
            chains.bValid = false;
            return;
        }
        int& n = chains.counts[chains.nChains - 1];
        chains.cells[chains.nChains - 1][n++] = nCell;
    };
    size_t i = 0;
    int nRangeFrom = -1;
    if (!text.empty())
        chains.nChains = 1;
    while (i < text.size() && chains.bValid) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            int n = 0;
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
                n = 10 * n + (text[i] - '0');
            if (nRangeFrom < 0) {
                add(n);
                continue;
            }
            const int nStep = n >= nRangeFrom ? 1 : -1;
            for (int k = nRangeFrom + nStep; chains.bValid && k != n + nStep; k += nStep)
                add(k);
            nRangeFrom = -1;
            continue;
        }
        if (c == '.' && i + 1 < text.size() && text[i + 1] == '.' && chains.counts[chains.nChains - 1] > 0) {
            nRangeFrom = chains.cells[chains.nChains - 1][chains.counts[chains.nChains - 1] - 1];
            i += 2;
        } else if (c == ';' && chains.nChains < StopChains::MAX_CHAINS) {
            ++chains.nChains;
            ++i;
        } else if (c == ',' || c == ' ') {
            ++i;
        } else {
            chains.bValid = false;
        }
    }
    return chains;
}

// The stops as the FUN.BLOCK pages show them for a new block; "Left" only where it does not walk
// Right's chains backwards. A chain of one cell is a stop that Left leaves alone.
constexpr int P3 = LCD_PAGE_BLOCK, P4 = LCD_PAGE_FIELD_EDIT;
using BL = BlockLayout;
constexpr StopChainRow BLOCK_PAGE_CHAINS[] = {
    // A timer of a mode with the third input on line 3; modes 0, 1 and 5 (a new timer's) have none.
    {"T", BL::New, ANY_PAGE, "36, 37, 39, 40, 45; 48, 49, 50", ""},
    {"T", BL::TimerOneInput, ANY_PAGE, "36, 37, 39, 40, 45", ""},
    {"C", BL::New, ANY_PAGE, "16, 17, 18; 37..42, 45; 48, 49, 50", ""},
    {"C", BL::CounterMode8, ANY_PAGE, "16, 17, 18, 21, 22, 24, 25; 37..42, 45; 53..58", ""},
    {"G", BL::New, P3, "21, 22, 24, 25; 37, 38, 40, 41, 45; 53, 54, 56, 57", ""},
    {"G", BL::New, P4, "21, 22, 24, 25; 37, 38, 40, 41, 45; 53, 54, 56, 57", "45; 41, 40, 38, 37"},
    // The weekdays are stepped on the second cell of their names, the years of mode 3 digit by digit.
    {"R", BL::New, P3, "6, 9; 38, 41, 45; 54, 57", ""},
    {"R", BL::New, P4, "6, 9; 38, 41; 54, 57", "45, 41, 38"},
    {"R", BL::ClockMode3, P3, "5, 6, 8, 9; 38, 41, 45; 54, 57", ""},
    {"R", BL::ClockMode3, P4, "5, 6, 8, 9; 38, 41; 54, 57", "45, 41, 38"},
    {"R", BL::ClockMode4, P3, "9; 38, 41, 45; 57", ""},
    {"R", BL::ClockMode4, P4, "9; 38, 41; 57", "45, 41, 38"},
    {"L", BL::New, P3, "18, 20, 21, 22", ""},
    {"L", BL::New, P4, "20, 21, 22", ""},
    {"P", BL::New, ANY_PAGE, "37..41; 53..57", "45, 40, 39, 38, 37"},
    // Mode 1 shows the step index r0c11 and the output r1c15 beside the mode digit.
    {"P", BL::PwmSteps, ANY_PAGE, "4, 11, 31; 37..41; 53..57", "45, 40, 39, 38, 37; 31, 11, 4"},
    {"AS MD", BL::New, P3, "20..25, 28, 29, 30; 36..41, 45; 52..57, 45", "45, 41..36; 57..52"},
    {"AS MD", BL::New, P4, "20..25; 28, 29, 30; 36..41; 52..57", "30, 29, 28, 25..20; 45, 41..36"},
    // The mode digit r0c2 of PI, AR and MX leads line 0.
    {"MX", BL::New, P3, "2, 5..9; 16, 17, 18, 21..25; 32, 33, 34, 37..41, 45; 52..57", ""},
    {"MX", BL::New, P4, "4..9; 16, 17, 18, 21..25; 20..25; 32, 33, 34, 37..41; 36..41; 52..57",
     "9..4; 18, 17, 16; 25..20; 34, 33, 32; 45, 41..36"},
    {"AR", BL::New, P3, "2, 5..9; 16, 17, 18, 21..25, 28, 29, 30; 32, 33, 34, 37..41, 45; 52..57",
     "30, 29, 28, 25..20, 18, 17, 16; 45, 41..36, 34, 33, 32"},
    {"AR", BL::New, P4, "5..9; 16, 17, 18, 21..25; 28, 29, 30; 32, 33, 34, 37..41; 52..57",
     "18, 17, 16; 25..19; 30, 29, 28; 34, 33, 32; 45, 41..35"},
    {"AR", BL::SecondSubPage, P3,
     "2, 5..9; 16, 17, 18, 21..25, 28, 29, 30; 32, 33, 34, 37, 38, 40, 41, 45; 52..57", ""},
    {"AR", BL::SecondSubPage, P4, "5..9; 16, 17, 18, 21..25; 28, 29, 30; 32, 33, 34, 37, 38, 40, 41; 52..57",
     "18, 17, 16; 25..21; 30, 29, 28; 34, 33, 32; 45, 41, 40, 38, 37"},
    // PI's sub-page 1: Kp ddd.dd, Ti and Td dddd.d; sub-page 2: SV and PV signed, Ts ddd.dd. Only
    // SV and PV can be negative, so only they have their sign cells for stops.
    {"PI", BL::New, P3, "21, 22, 23, 25, 26, 28, 29, 30; 37..40, 42, 45; 53..56, 58", ""},
    {"PI", BL::New, P4, "21, 22, 23, 25, 26; 28, 29, 30; 37..40, 42; 53..56, 58", "45, 42, 40..37"},
    {"PI", BL::SecondSubPage, P3, "20..25, 28, 29, 30; 36..41, 45; 53, 54, 55, 57, 58", ""},
    {"PI", BL::SecondSubPage, P4, "20..25; 28, 29, 30; 36..41; 53, 54, 55, 57, 58", "45, 41..36"},
    {"MU", BL::New, P3, "23, 24; 37..40, 45; 55, 56", ""},
    {"MU", BL::New, P4, "23, 24; 37..40; 55, 56", "45, 40..37"},
    {"S", BL::New, P3, "32, 33, 34, 36, 37, 38, 45", ""},
    {"S", BL::New, P4, "32, 33, 34; 36, 37, 38", "45, 38, 37, 36"},
    {"H", BL::New, P3, "4, 45", ""},
    {"H", BL::New, P4, "", ""},
    // The register's value: its sign and five digits.
    {"DR", BL::New, ANY_PAGE, "37..42", ""},
};

// The PARAMETER page: the kind cell 13 is never a stop. A signed value has its sign cell for a stop, so
// it can be made negative; the sign cell of a value that is never negative carries a cursor on to the
// first digit.
constexpr StopChainRow PARAM_PAGE_CHAINS[] = {
    {"T", BL::New, ANY_PAGE, "36, 37, 39, 40, 41", ""},
    {"C", BL::New, ANY_PAGE, "36..41", ""},
    {"C", BL::CounterMode8, ANY_PAGE, "20, 21, 23, 24; 36..41; 52..57", ""},
    {"G", BL::New, P3, "20, 21, 23, 24; 36, 37, 39, 40; 52, 53, 55, 56", ""},
    {"G", BL::New, P4, "20, 22, 23, 24; 36, 38, 39, 40; 52, 54, 55, 56",
     "24, 22, 21, 20; 40, 38, 37, 36; 56, 54, 53, 52"},
    {"R", BL::New, ANY_PAGE, "37, 40, 43; 53, 56, 59", ""},
    {"R", BL::ClockMode3, ANY_PAGE, "36, 37, 40, 43; 52, 53, 56, 59", ""},
    {"R", BL::ClockMode4, ANY_PAGE, "51, 54, 57, 60", ""},
    {"AS MD", BL::New, ANY_PAGE, "20..25; 36..41; 52..57", ""},
    // The mode digit of PI, AR and MX ends line 1.
    {"MX", BL::New, ANY_PAGE, "20..25, 31; 36..41", ""},
    {"PI", BL::New, ANY_PAGE, "21, 22, 23, 25, 26, 31; 37..40, 42; 53..56, 58", "20, 21; 36, 37; 52, 53"},
    {"PI", BL::SecondSubPage, ANY_PAGE, "20..25, 31; 36..41; 53, 54, 55, 57, 58", "52, 53"},
    {"AR", BL::New, ANY_PAGE, "20..25, 31; 36..41; 52..57", ""},
    // The gain's point stays in place; the start level, the rate and the gain are never negative.
    {"AR", BL::SecondSubPage, ANY_PAGE, "5..9; 21..25, 31; 37, 38, 40, 41; 52..57", ""},
    {"MU", BL::New, ANY_PAGE, "20, 21; 36..39; 54, 55", ""},
};

constexpr bool RowsParse(std::span<const StopChainRow> rows) {
    for (const StopChainRow& r : rows)
        if (!ParseChainsText(r.right).bValid || !ParseChainsText(r.left).bValid)
            return false;
    return true;
}
static_assert(RowsParse(BLOCK_PAGE_CHAINS) && RowsParse(PARAM_PAGE_CHAINS));

bool RowNamesKind(const StopChainRow& r, std::string_view kind) {
    for (size_t i = 0; i < r.kinds.size();) {
        const size_t j = std::min(r.kinds.find(' ', i), r.kinds.size());
        if (r.kinds.substr(i, j - i) == kind)
            return true;
        i = j + 1;
    }
    return false;
}

// The row of the page: its layout's, else the new block's.
const StopChainRow* FindChainRow(std::span<const StopChainRow> rows, std::string_view kind,
                                 BlockLayout layout, int nPage) {
    for (BlockLayout l : {layout, BlockLayout::New})
        for (const StopChainRow& r : rows)
            if (RowNamesKind(r, kind) && r.layout == l && (r.nPage == nPage || r.nPage == ANY_PAGE))
                return &r;
    return nullptr;
}

// Neighbouring stops of a chain belong to one field when they touch or lie either side of a point, a
// digit or a letter (where a chain passes over a digit of a constant, a reference shows its kind
// letter); a blank or a frame glyph between them parts two fields. A blank stop past a blank, walked
// either way, is the rest of a field that a reference, shorter than a pointed constant, leaves empty.
bool SameField(const PanelContext& ctx, int nBase, int a, int b) {
    if (std::abs(a - b) == 1)
        return true;
    const char cBetween = CellChar(ctx, nBase + (a + b) / 2);
    const bool bEmptyRest = cBetween == ' ' && CellBlank(ctx, nBase + std::max(a, b));
    return std::abs(a - b) == 2 &&
           (cBetween == '.' || IsHexChar(cBetween) || IsUpperLetter(cBetween) || bEmptyRest);
}

// One past the last cell of the field that starts at cells[i]: the run of cells one field joins.
int FieldEnd(const PanelContext& ctx, int nBase, const int* cells, int nCount, int i) {
    int j = i + 1;
    while (j < nCount && SameField(ctx, nBase, cells[j - 1], cells[j]))
        ++j;
    return j;
}

// The kinds a reference names. Every two-letter kind has a letter no hex digit is; A and C are hex
// digits, so a one-letter kind stands after a cell that holds none (0ABC is a constant).
constexpr std::string_view REFERENCE_KINDS[] = {"V",  "A",  "T",  "C",  "AT", "AQ",
                                                "DR", "AS", "MD", "PI", "MX", "AR"};

// The kind whose last letter is window cell nLast: two letters, or one after no hex digit.
bool NamesReferenceKind(const PanelContext& ctx, int nBase, int nLast) {
    const auto named = [](std::string_view kind) {
        return std::find(std::begin(REFERENCE_KINDS), std::end(REFERENCE_KINDS), kind) !=
               std::end(REFERENCE_KINDS);
    };
    const char cBefore = CellChar(ctx, nBase + nLast - 1), cLast = CellChar(ctx, nBase + nLast);
    if (IsUpperLetter(cBefore) && named(std::string{cBefore, cLast}))
        return true;
    return !IsHexChar(cBefore) && named(std::string(1, cLast));
}

// A field that shows a reference (a kind after its first cell, then the two hex digits that end it)
// has the reference's two digits for its stops; the first digit of the number, -1 for none. The number
// is the last two hex digits, so the 'D' of MD is a letter of the kind, not a digit.
int ReferenceDigitsOf(const PanelContext& ctx, int nBase, int nLow, int nHigh) {
    const auto hex = [&](int x) { return IsHexChar(CellChar(ctx, nBase + x)); };
    for (int x = nLow + 1; x <= nHigh; ++x)
        if (IsUpperLetter(CellChar(ctx, nBase + x)) && hex(x + 1) && hex(x + 2) &&
            (x + 2 >= nHigh || !hex(x + 3)) && NamesReferenceKind(ctx, nBase, x))
            return x + 1;
    return -1;
}

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// The cells of a chain's field [nLow, nHigh] that show a digit.
int DigitsOf(const PanelContext& ctx, int nBase, int nLow, int nHigh, std::array<int, 32>& digits) {
    int n = 0;
    for (int x = nLow; x <= nHigh; ++x)
        if (IsDigitChar(CellChar(ctx, nBase + x)))
            digits[size_t(n++)] = x;
    return n;
}

// A field whose point stands on a cell of its chain, or shows a digit on a cell its chain passes over.
bool PointMoved(const PanelContext& ctx, int nBase, const int* cells, int nCount, int nLow, int nHigh) {
    for (int x = nLow; x <= nHigh; ++x) {
        const char c = CellChar(ctx, nBase + x);
        const bool bInChain = std::find(cells, cells + nCount, x) != cells + nCount;
        if (bInChain ? c == '.' : IsDigitChar(c))
            return true;
    }
    return false;
}

// One chain as the page shows it. A field holding a reference gives way to the reference's digits; a
// constant with a point (its chain passes over a cell inside it) to the digits it shows, wherever its
// time base puts the point. A unit word the chain names after either stays a stop of its own.
void ChainAsShown(const PanelContext& ctx, int nBase, const int* cells, int nCount, std::array<int, 32>& out,
                  int& nOut) {
    nOut = 0;
    for (int i = 0; i < nCount;) {
        const int j = FieldEnd(ctx, nBase, cells, nCount, i);
        const int nLow = std::min(cells[i], cells[j - 1]), nHigh = std::max(cells[i], cells[j - 1]);
        std::array<int, 32> shown{};
        int nShown = 0;
        if (const int nDigit = j - i > 1 ? ReferenceDigitsOf(ctx, nBase, nLow, nHigh) : -1; nDigit >= 0) {
            shown[0] = nDigit, shown[1] = nDigit + 1, nShown = 2;
        } else if (nHigh - nLow + 1 != j - i && PointMoved(ctx, nBase, cells + i, j - i, nLow, nHigh)) {
            nShown = DigitsOf(ctx, nBase, nLow, nHigh, shown);
        }
        if (nShown == 0) {
            for (int k = i; k < j; ++k)
                out[size_t(nOut++)] = cells[k];
        } else {
            const int nLast = shown[size_t(nShown - 1)];
            for (int k = i; k < j; ++k)
                if (cells[k] > nLast && IsUpperLetter(CellChar(ctx, nBase + cells[k])))
                    shown[size_t(nShown++)] = cells[k];
            const bool bUp = cells[j - 1] > cells[i];
            for (int k = 0; k < nShown; ++k)
                out[size_t(nOut++)] = shown[size_t(bUp ? k : nShown - 1 - k)];
        }
        i = j;
    }
}

// Where the move from window cell w goes along the chains (forwards, or backwards with bBackwards).
// 1 when w is found and the move made, 0 when w ends a chain it is found in, -1 when no chain has it.
int StepAlong(const PanelContext& ctx, int nBase, const StopChains& chains, bool bBackwards, int& w) {
    int nFound = -1;
    for (int c = 0; c < chains.nChains; ++c) {
        std::array<int, 32> shown{};
        int nShown = 0;
        ChainAsShown(ctx, nBase, chains.cells[c], chains.counts[c], shown, nShown);
        for (int i = 0; i < nShown; ++i) {
            if (shown[size_t(i)] != w)
                continue;
            const int nNext = bBackwards ? i - 1 : i + 1;
            if (nNext >= 0 && nNext < nShown) {
                w = shown[size_t(nNext)];
                return 1;
            }
            nFound = 0;
        }
    }
    return nFound;
}

// The digit of the reference whose field holds w off its number (on its kind letters or the blanks
// after it, where Up or Down may leave the cursor): the nearer of its two, -1 for none.
int ReferenceDigitBeside(const PanelContext& ctx, int nBase, const StopChains& chains, int w) {
    for (int c = 0; c < chains.nChains; ++c) {
        const int* cells = chains.cells[c];
        for (int i = 0, j = 0; i < chains.counts[c]; i = j) {
            j = FieldEnd(ctx, nBase, cells, chains.counts[c], i);
            const int nLow = std::min(cells[i], cells[j - 1]), nHigh = std::max(cells[i], cells[j - 1]);
            if (w < nLow || w > nHigh || j - i < 2)
                continue;
            const int nDigit = ReferenceDigitsOf(ctx, nBase, nLow, nHigh);
            if (nDigit > w)
                return nDigit;
            if (nDigit >= 0 && w > nDigit + 1 && CellBlank(ctx, nBase + w))
                return nDigit + 1;
        }
    }
    return -1;
}

int NextStop(const PanelContext& ctx, const StopChainRow& row, int nBase, int w, bool bRight) {
    const StopChains right = ParseChainsText(row.right);
    // A cursor on a reference's letters or on the blanks after its number is on no stop: either key
    // takes it on to the number, the field's only stops, rather than leaving it caught there.
    if (const int nDigit = ReferenceDigitBeside(ctx, nBase, right, w); nDigit >= 0)
        return nDigit;
    if (!bRight && !row.left.empty() && StepAlong(ctx, nBase, ParseChainsText(row.left), false, w) >= 0)
        return w;
    StepAlong(ctx, nBase, right, !bRight, w);
    return w;
}

// The page kind a name shows: a letter in the prefix cell makes it a two-letter kind.
std::string_view KindOfName(const PanelContext& ctx, int nPrefixCell, std::array<char, 2>& name) {
    name = {CellChar(ctx, nPrefixCell), CellChar(ctx, nPrefixCell + 1)};
    if (IsUpperLetter(name[0]))
        return {name.data(), 2};
    return {name.data() + 1, 1};
}

BlockLayout LayoutOfBlockPage(const PanelContext& ctx, int nBase, std::string_view kind) {
    const char cMode = CellChar(ctx, nBase + 4);
    if (kind == "C" && cMode == '8')
        return BlockLayout::CounterMode8;
    if (kind == "T" && (cMode == '0' || cMode == '1' || cMode == '5'))
        return BlockLayout::TimerOneInput;
    if (kind == "R") {
        const char cClockMode = CellChar(ctx, nBase + 18);
        return cClockMode == '3'   ? BlockLayout::ClockMode3
               : cClockMode == '4' ? BlockLayout::ClockMode4
                                   : BlockLayout::New;
    }
    if ((kind == "PI" || kind == "AR") && CellChar(ctx, nBase + PAGE_DIGIT_CELL) == '2')
        return BlockLayout::SecondSubPage;
    if (kind == "P" && cMode == '1')
        return BlockLayout::PwmSteps;
    return BlockLayout::New;
}

// The PARAMETER page shows no mode: the layout of its counter and clock switch follows the record, and
// the second sub-pages of PI and AR have their own.
struct RecordLayout {
    std::string_view kind;
    BlockTable table;
    int nMode;  // the high nibble of the record's byte 1
    BlockLayout layout;
};
constexpr RecordLayout PARAM_LAYOUTS[] = {
    {"C", BlockTable::C, 8, BlockLayout::CounterMode8},
    {"R", BlockTable::R, 3, BlockLayout::ClockMode3},
    {"R", BlockTable::R, 4, BlockLayout::ClockMode4},
};

BlockLayout LayoutOfParamPage(const PanelContext& ctx, std::string_view kind) {
    // The second sub-pages of PI and AR show other fields.
    if ((kind == "PI" || kind == "AR") && CellChar(ctx, PAGE_DIGIT_CELL) == '2')
        return BlockLayout::SecondSubPage;
    const int n = HexNumberOf(ctx.m_state.m_lcd[PARAM_NUMBER_CELL], ctx.m_state.m_lcd[PARAM_NUMBER_CELL + 1]);
    for (const RecordLayout& l : PARAM_LAYOUTS)
        if (l.kind == kind)
            if (const uint8_t* r = ctx.m_program.m_blockTables.Record(l.table, n); r && r[1] >> 4 == l.nMode)
                return l.layout;
    return BlockLayout::New;
}

bool TurnsSubPage(const LcdPanelState& s) {
    return s.m_bKeyHold && s.m_bLcdPagedBlock && OnBlockPage(s);
}

template <bool RIGHT>
KeyEnd StepBlockPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const int nBase = WindowBase(ctx);
    if (TurnsSubPage(s)) {
        DrawLcdPiArPage(ctx, CellChar(ctx, nBase + KIND_CELL) == 'R' ? AR_PAGE : PI_PAGE);
        s.m_nLcdCursor = nBase + KIND_CELL;
        return KeyEnd::Repaint;
    }
    std::array<char, 2> name{};
    std::string_view kind = KindOfName(ctx, nBase + NAME_PREFIX_CELL, name);
    if (CellBlank(ctx, nBase + KIND_CELL))
        kind = KindOfName(ctx, nBase + DR_NAME_CELL, name);
    const StopChainRow* pRow =
        FindChainRow(BLOCK_PAGE_CHAINS, kind, LayoutOfBlockPage(ctx, nBase, kind), s.m_nLcdPage);
    if (pRow)
        s.m_nLcdCursor = nBase + NextStop(ctx, *pRow, nBase, s.m_nLcdCursor - nBase, RIGHT);
    return KeyEnd::Repaint;
}

// The PARAMETER page lies at cells 0..63 whatever the listing's window.
template <bool RIGHT>
KeyEnd StepParamPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const LcdGlyph* lcd = s.m_lcd;
    if (TurnsSubPage(s)) {
        DrawLcdParamPage(ctx, CellChar(ctx, PARAM_PREFIX_CELL), CellChar(ctx, PARAM_PREFIX_CELL + 1),
                         HexNumberOf(lcd[PARAM_NUMBER_CELL], lcd[PARAM_NUMBER_CELL + 1]));
        return KeyEnd::Repaint;
    }
    std::array<char, 2> name{};
    const std::string_view kind = KindOfName(ctx, PARAM_PREFIX_CELL, name);
    const StopChainRow* pRow =
        FindChainRow(PARAM_PAGE_CHAINS, kind, LayoutOfParamPage(ctx, kind), s.m_nLcdPage);
    if (pRow)
        s.m_nLcdCursor = NextStop(ctx, *pRow, 0, s.m_nLcdCursor, RIGHT);
    return KeyEnd::Repaint;
}

// ---- the menu pages ------------------------------------------------------------------------------

bool SignedRegisters(const PanelContext& ctx) {
    return ctx.m_program.m_nDeviceSet[5] == 1;
}

// The DATA REGISTER list by columns of the cursor's row: the value a constant or a reference, while
// the list is walked (page 0) and while a value is edited (page 1). The signed list shows one more
// cell in front of a constant.
constexpr CellStep DR_CONSTANT_LEFT[] = {
    {5, 3}, {6, 5, [](const PanelContext& c, int) { return SignedRegisters(c); }},
    {6, 3}, {7, 6},
    {8, 7}, {9, 8},
    {10, 9}};
constexpr CellStep DR_CONSTANT_RIGHT[] = {
    {3, 5, [](const PanelContext& c, int) { return SignedRegisters(c); }},
    {3, 6},
    {5, 6},
    {6, 7},
    {7, 8},
    {8, 9},
    {9, 10}};
constexpr CellStep DR_REFERENCE_LEFT[] = {{9, 8}, {8, 3}};
constexpr CellStep DR_REFERENCE_RIGHT[] = {{3, 8}, {8, 9}};
constexpr CellStep DR_EDIT_CONSTANT_LEFT[] = {{3, 2}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9}};
constexpr CellStep DR_EDIT_CONSTANT_RIGHT[] = {{2, 3}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}};
constexpr CellStep DR_EDIT_REFERENCE_LEFT[] = {{3, 2}, {9, 8}};
constexpr CellStep DR_EDIT_REFERENCE_RIGHT[] = {{2, 3}, {8, 9}};

template <bool RIGHT>
KeyEnd StepDataRegisters(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const int nRow = s.m_nLcdCursor - s.m_nLcdCursor % LCD_LINE_CELLS;
    std::span<const CellStep> steps;
    if (s.m_nLcdPage == LCD_PAGE_IDLE) {
        const bool bConstant = !CellBlank(ctx, nRow + 10);
        steps = bConstant ? (RIGHT ? std::span<const CellStep>(DR_CONSTANT_RIGHT) : DR_CONSTANT_LEFT)
                          : (RIGHT ? std::span<const CellStep>(DR_REFERENCE_RIGHT) : DR_REFERENCE_LEFT);
    } else if (s.m_nLcdPage == LCD_PAGE_EDIT) {
        const char c6 = CellChar(ctx, nRow + 6);
        const bool bConstant = c6 >= '0' && c6 <= '9';
        steps = bConstant
                    ? (RIGHT ? std::span<const CellStep>(DR_EDIT_CONSTANT_RIGHT) : DR_EDIT_CONSTANT_LEFT)
                    : (RIGHT ? std::span<const CellStep>(DR_EDIT_REFERENCE_RIGHT) : DR_EDIT_REFERENCE_LEFT);
    }
    s.m_nLcdCursor = StepFrom(ctx, steps, s.m_nLcdCursor, nRow);
    return KeyEnd::Repaint;
}

// The digit pairs of SET: Left onto the tens only where the tens show a digit.
bool ShowsTens(const PanelContext& ctx, int nTo) {
    return !CellBlank(ctx, nTo) && ctx.m_state.m_lcd[nTo] != LCD_GLYPH_COLON;
}
bool ShowsSubPage2Tens(const PanelContext& ctx, int nTo) {
    return ctx.m_state.m_lcdEdit[LCD_EDIT_SET_PAGE] == 2 && !CellBlank(ctx, nTo);
}
constexpr CellStep SET_LEFT[] = {{14, 13, ShowsTens}, {46, 45, ShowsTens}, {62, 61, ShowsSubPage2Tens}};
constexpr CellStep SET_RIGHT[] = {{13, 14}, {45, 46}, {61, 62}};

// ANALOG SET: gain hundreds..units and offset tens..units of both channels.
constexpr CellStep ANALOG_LEFT[] = {{12, 11}, {13, 12}, {28, 27}, {29, 28},
                                    {44, 43}, {45, 44}, {60, 59}, {61, 60}};
constexpr CellStep ANALOG_RIGHT[] = {{11, 12}, {12, 13}, {27, 28}, {28, 29},
                                     {43, 44}, {44, 45}, {59, 60}, {60, 61}};

// The four digits of a password, on the PASSWORD page and on the home level's prompt.
constexpr CellStep PASSWORD_LEFT[] = {{37, 36}, {38, 37}, {39, 38}};
constexpr CellStep PASSWORD_RIGHT[] = {{36, 37}, {37, 38}, {38, 39}};

template <const auto& LEFT, const auto& RIGHT_STEPS>
struct CellSteps {
    template <bool RIGHT>
    static KeyEnd Run(PanelContext& ctx) {
        int& nCursor = ctx.m_state.m_nLcdCursor;
        nCursor = StepFrom(
            ctx, RIGHT ? std::span<const CellStep>(RIGHT_STEPS) : std::span<const CellStep>(LEFT), nCursor);
        return KeyEnd::Repaint;
    }
};

// The RUN list's PASSWORD moves Left only while the program runs live.
template <bool RIGHT>
KeyEnd StepPassword(PanelContext& ctx) {
    const LcdPanelState& s = ctx.m_state;
    const bool bRunListItem = s.m_bLcdRun && !s.m_bLcdPasswordEntry;
    if (!RIGHT && bRunListItem && !Live(ctx))
        return KeyEnd::Repaint;
    return CellSteps<PASSWORD_LEFT, PASSWORD_RIGHT>::Run<RIGHT>(ctx);
}

// The rings of the clock pages, in the order Right walks them.
constexpr int RTC_RING[] = {20, 21, 24, 27, 40, 43};
constexpr int RUN_LIST_RTC_RING[] = {17, 18, 21, 24, 37, 40};
constexpr int SUMMER_RING[] = {16, 31, 42, 47, 58, 63};

bool ClockPageShown(const LcdPanelState& s) {
    return s.m_lcd[0] == LCD_GLYPH_R;
}

// The STOP list's clock page while its values are entered: the clock, or the summer-time rule of
// its own dates (the other rules have only the rule cell).
template <bool RIGHT>
KeyEnd StepClockPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!EnteringValues(s))
        return KeyEnd::Repaint;
    if (ClockPageShown(s))
        s.m_nLcdCursor = RingStep(RTC_RING, s.m_nLcdCursor, RIGHT);
    else if (s.m_lcdCellValue[SUMMER_RULE_CELL] == SUMMER_RULE_WITH_DATES)
        s.m_nLcdCursor = RingStep(SUMMER_RING, s.m_nLcdCursor, RIGHT);
    return KeyEnd::Repaint;
}

template <bool RIGHT>
KeyEnd StepRtcSet(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!s.m_bLcdRun)
        return StepClockPage<RIGHT>(ctx);
    if (ctx.m_hooks.Monitoring() && EnteringValues(s) && (!RIGHT || ClockPageShown(s)))
        s.m_nLcdCursor = RingStep(RUN_LIST_RTC_RING, s.m_nLcdCursor, RIGHT);
    return KeyEnd::Repaint;
}

// ---- the home level ------------------------------------------------------------------------------

template <bool RIGHT>
KeyEnd StepAtHome(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bPasswordPrompt) {
        RestoreCursorGlyph(ctx);
        CellSteps<PASSWORD_LEFT, PASSWORD_RIGHT>::Run<RIGHT>(ctx);
        ReloadCursorGlyph(ctx);
    }
    if (s.m_bScreenFieldSel)
        MoveScreenFieldCursor(ctx, RIGHT ? 1 : 0);
    return KeyEnd::Repaint;
}

// ---- the tables ----------------------------------------------------------------------------------

constexpr int HOME = LCD_LEVEL_HOME, MENU = LCD_LEVEL_MENU;
template <bool RIGHT>
constexpr PanelRoute ARROW_ROUTES[] = {
    {HOME, MenuItem::Any, ANY_PAGE, StepAtHome<RIGHT>},
    {MENU, MenuItem::Ladder, LCD_PAGE_IDLE, WalkListing<RIGHT>},
    {MENU, MenuItem::Ladder, LCD_PAGE_EDIT, StepElementEdit<RIGHT>},
    {MENU, MenuItem::Ladder, LCD_PAGE_BLOCK, StepBlockPage<RIGHT>},
    {MENU, MenuItem::Ladder, LCD_PAGE_FIELD_EDIT, StepBlockPage<RIGHT>},
    {MENU, MenuItem::FunBlock, LCD_PAGE_BLOCK, StepBlockPage<RIGHT>},
    {MENU, MenuItem::FunBlock, LCD_PAGE_FIELD_EDIT, StepBlockPage<RIGHT>},
    {MENU, MenuItem::Parameter, LCD_PAGE_BLOCK, StepParamPage<RIGHT>},
    {MENU, MenuItem::Parameter, LCD_PAGE_FIELD_EDIT, StepParamPage<RIGHT>},
    {MENU, MenuItem::DataRegister, ANY_PAGE, StepDataRegisters<RIGHT>},
    {MENU, MenuItem::RtcSet, ANY_PAGE, StepRtcSet<RIGHT>},
    // The quick clock is RTC SET's clock page, whatever item it borrows.
    {MENU, MenuItem::QuickClock, ANY_PAGE, StepClockPage<RIGHT>},
    {MENU, MenuItem::Password, ANY_PAGE, StepPassword<RIGHT>},
    {MENU, MenuItem::Set, ANY_PAGE, CellSteps<SET_LEFT, SET_RIGHT>::Run<RIGHT>},
    {MENU, MenuItem::AnalogSet, ANY_PAGE, CellSteps<ANALOG_LEFT, ANALOG_RIGHT>::Run<RIGHT>},
};
static_assert(RoutesAreDistinct(ARROW_ROUTES<false>) && RoutesAreDistinct(ARROW_ROUTES<true>));

// ---- the key -------------------------------------------------------------------------------------

// The analog page of the home screen switches its scale: held while the Z keys are on (their plain
// press is the keypad input), plainly otherwise. False when a held key ends here without a repaint.
bool PassesEntryTests(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const bool bZSet = ctx.m_program.m_sysSet[SYSSET_Z_SET] != 0;
    const bool bAnalogPage = AtHome(s) && s.m_nHomePage == HOME_ANALOG_PAGE;
    if (bAnalogPage && bZSet == (s.m_bKeyHold != 0))
        s.m_bHomeAnalogScaled = !s.m_bHomeAnalogScaled;
    if (!s.m_bKeyHold || s.m_bLcdPagedBlock)
        return true;
    return bAnalogPage || (AtHome(s) && s.m_nHomePage == HOME_HELD_KEYS_PAGE);
}

template <bool RIGHT>
void OnArrow(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!PassesEntryTests(ctx))
        return;
    const bool bMenu = InMenu(s);
    if (bMenu) {
        EndListingOverlay(ctx);
        RestoreCursorGlyph(ctx);
    }
    const PanelRoute* pRoute = FindRoute(ARROW_ROUTES<RIGHT>, s);
    const KeyEnd end = pRoute ? pRoute->rule(ctx) : KeyEnd::Repaint;
    if (bMenu)
        ReloadCursorGlyph(ctx);
    if (end == KeyEnd::Repaint)
        ctx.m_hooks.RequestRepaint(false);
}

}  // namespace

namespace panel {

StopChains ParseStopChains(std::string_view text) {
    return ParseChainsText(text);
}

std::span<const StopChainRow> BlockPageStopChains() {
    return BLOCK_PAGE_CHAINS;
}

std::span<const StopChainRow> ParamPageStopChains() {
    return PARAM_PAGE_CHAINS;
}

int ParamEditStopNear(const PanelContext& ctx, int c) {
    std::array<char, 2> name{};
    const std::string_view kind = KindOfName(ctx, PARAM_PREFIX_CELL, name);
    const StopChainRow* pRow =
        FindChainRow(PARAM_PAGE_CHAINS, kind, LayoutOfParamPage(ctx, kind), LCD_PAGE_FIELD_EDIT);
    if (!pRow)
        return c;
    const StopChains chains = ParseChainsText(pRow->right);
    int nNearest = -1;
    for (int k = 0; k < chains.nChains; ++k) {
        std::array<int, 32> shown{};
        int nShown = 0;
        ChainAsShown(ctx, 0, chains.cells[k], chains.counts[k], shown, nShown);
        for (int i = 0; i < nShown; ++i) {
            const int x = shown[size_t(i)];
            // A blank stop is kept only as the sign cell of a constant.
            if (x == c && (!CellBlank(ctx, c) || IsDigitChar(CellChar(ctx, c + 1))))
                return c;
            const bool bOtherLine = x / LCD_LINE_CELLS != c / LCD_LINE_CELLS;
            if (!bOtherLine && !CellBlank(ctx, x) &&
                (nNearest < 0 || std::abs(x - c) < std::abs(nNearest - c)))
                nNearest = x;
        }
    }
    return nNearest < 0 ? c : nNearest;
}

void OnPanelLeft(PanelContext& ctx) {
    OnArrow<false>(ctx);
}

void OnPanelRight(PanelContext& ctx) {
    OnArrow<true>(ctx);
}

}  // namespace panel
