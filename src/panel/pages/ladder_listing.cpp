// Front-panel display: the program's lines as the relay's LCD lists them, the vertical links toggled
// on the panel, the wires' power flow while the program runs, and the line status and the delete-line
// question over the listing.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "link/view_timer_ids.h"
#include "panel/lcd_menu_state.h"
#include "panel/pages/lcd_pages.h"
#include "panel/pages/menu_page_words.h"

namespace {

// Turns the program's line records into the glyph buffer of a listing with 16 cells a line, three
// contact groups of four cells and a coil group. DrawLcdLadder rebuilds the whole buffer; the
// other functions change cells of that result in place. The status line and the delete question go
// over lines of the window, so OpenLcdLadder copies the listing before it draws the status.
// ToggleLcdLink edits glyphs only and leaves the program's records as they are. ShowEnergisedLines
// swaps glyphs between two paired picture tables.
constexpr int DELETE_LINE_NUMBER_COLUMN = 9;

constexpr LcdGlyph LCD_LINK_BOTH = 772;  // a vertical link above and below
constexpr LcdGlyph LCD_LINK_DOWN = 773;  // it starts here
constexpr LcdGlyph LCD_LINK_UP = 774;    // it ends here
constexpr LcdGlyph LCD_COIL = 771;
constexpr LcdGlyph LCD_SET_COIL = 496;
constexpr LcdGlyph LCD_RESET_COIL = 497;
constexpr LcdGlyph LCD_WIRE_ON = LCD_GLYPH_MINUS;
constexpr LcdGlyph LCD_LINK_BOTH_ON = 943;
constexpr LcdGlyph LCD_LINK_DOWN_ON = 944;
constexpr LcdGlyph LCD_LINK_UP_ON = 945;
constexpr int LISTING_CELLS = PROG_MAX_LINES * LCD_LINE_CELLS;
constexpr int LCD_OVERLAY_MS = 1000;

// The plain and energised picture of each wire and link.
constexpr LcdGlyph PLAIN_PICTURES[] = {LCD_GLYPH_WIRE, LCD_LINK_BOTH, LCD_LINK_DOWN, LCD_LINK_UP};
// Entry i here belongs to entry i of PLAIN_PICTURES. ShowEnergisedLines searches one table and
// writes the same index of the other, so both need the same order, and its loop count of 4 must
// follow their length.
constexpr LcdGlyph ENERGISED_PICTURES[] = {LCD_WIRE_ON, LCD_LINK_BOTH_ON, LCD_LINK_DOWN_ON, LCD_LINK_UP_ON};

// The coil cell of a two-letter block kind shows the kind's first letter.
struct CoilFirstLetter {
    uint8_t byPrefix;  // 0: any prefix
    uint8_t byLetter;
    char cShown;
};
// The first matching row wins. Prefix 'A' with letter 'R' shows "AR", while an 'R' with a prefix
// other than 'A' or 'D' matches no row and keeps the mark from CoilMark.
constexpr CoilFirstLetter COIL_FIRST_LETTERS[] = {
    {'A', 'R', 'A'}, {'D', 'R', 'D'}, {0, 'X', 'M'},   {0, 'D', 'M'},
    {0, 'U', 'M'},   {0, 'I', 'P'},   {'A', 'S', 'A'},
};

LcdGlyph CoilMark(uint8_t byPrefix) {
    switch (static_cast<CoilMode>(byPrefix)) {
        case CoilMode::Normal:
            return LCD_COIL;
        case CoilMode::Toggle:
            return CharToGlyph('P');
        case CoilMode::Set:
            return LCD_SET_COIL;
        case CoilMode::Reset:
            return LCD_RESET_COIL;
    }
    // A prefix byte that is none of the four modes ends here; DrawLcdLadder may then replace the
    // blank with a kind's first letter.
    return LCD_GLYPH_BLANK;
}

}  // namespace

namespace panel {

// The line after the last has no links: the listing reads no record past the program's lines.
void DrawLcdLadder(PanelContext& ctx) {
    LcdGlyph* lcd = ctx.m_state.m_lcd;
    const uint8_t* lines = ctx.m_program.m_lines;
    const uint8_t* links = ctx.m_program.m_links;
    // Groups and coils without an element write nothing below, so their cells stay blank only
    // because of this fill.
    std::fill(std::begin(ctx.m_state.m_lcd), std::end(ctx.m_state.m_lcd), LCD_GLYPH_BLANK);
    for (int n = 0; n < PROG_MAX_LINES; ++n) {
        const int nLine = LCD_LINE_CELLS * n;
        for (int k = 0; k < 3; ++k) {
            const int c = nLine + 4 * k;
            const uint8_t b0 = lines[c];
            // A 'D' or 'd' element shows its letter and then wire in the two cells where other
            // elements have their number.
            if (b0 == 'D' || b0 == 'd') {
                lcd[c] = CharToGlyph(static_cast<char>(b0));
                lcd[c + 1] = lcd[c + 2] = LCD_GLYPH_WIRE;
            } else if (b0 >= 'A') {
                for (int i = 0; i < 3; ++i)
                    lcd[c + i] = CharToGlyph(static_cast<char>(lines[c + i]));
            } else if (b0 == '-') {
                std::fill(lcd + c, lcd + c + 4, LCD_GLYPH_WIRE);
            }
            // A marker in line n's link record joins line n to the line above, so the link below
            // is found in the record of line n + 1. For n = 5 and k = 1 the glyph goes to cell 87,
            // and the markers are read at 86 (above) and 102 (below).
            const int nLink = 4 * k + 2;
            const bool bBelow =
                n + 1 < PROG_MAX_LINES && links[nLine + LCD_LINE_CELLS + nLink] == LINK_MARKER;
            const bool bAbove = links[nLine + nLink] == LINK_MARKER;
            if (bBelow)
                lcd[c + 3] = n > 0 && bAbove ? LCD_LINK_BOTH : LCD_LINK_DOWN;
            else if (bAbove)
                lcd[c + 3] = LCD_LINK_UP;
            else if (lines[c + 3] == LINK_WIRE)
                lcd[c + 3] = LCD_GLYPH_WIRE;
        }
        const uint8_t p = lines[nLine + 12], l = lines[nLine + 13];
        // Without a letter above 'A' in the second coil cell the line has no coil, and its last
        // four cells stay blank.
        if (l <= 'A' || l >= '{')
            continue;
        for (int i = 1; i < 4; ++i)
            lcd[nLine + 12 + i] = CharToGlyph(static_cast<char>(lines[nLine + 12 + i]));
        // The mark goes in first, as the table below overwrites it for the kinds that need their
        // first letter there.
        lcd[nLine + 12] = CoilMark(p);
        for (const CoilFirstLetter& f : COIL_FIRST_LETTERS)
            if (l == f.byLetter && (f.byPrefix == 0 || p == f.byPrefix)) {
                lcd[nLine + 12] = CharToGlyph(f.cShown);
                break;
            }
    }
}

void OpenLcdLadder(PanelContext& ctx, int nMode) {
    LcdPanelState& s = ctx.m_state;
    DrawLcdLadder(ctx);
    if (nMode != 0)
        return;
    // The copy is taken before the status line is drawn, so it holds the listing without the
    // overlay.
    std::copy(s.m_lcd, s.m_lcd + LISTING_CELLS, s.m_lcdCopy);
    ctx.m_hooks.SetViewTimer(TIMER_LCD_RESTORE, LCD_OVERLAY_MS);
    // The listing opens on line 1, whatever line a listing left without ESC last named.
    s.m_lcdEdit[LCD_EDIT_STATUS_LINE] = 0;
    DrawLcdLineStatus(ctx);
    s.m_nLcdPage = LCD_PAGE_IDLE;
    s.m_nLcdCursor = 0;
    s.m_nLcdCursorGlyph = s.m_lcd[0];
}

void DrawLcdLineStatus(PanelContext& ctx) {
    const LcdPanelState& s = ctx.m_state;
    char sz[16];
    // Both formats give twelve characters, the RUN one through its trailing blank, so either
    // covers the other completely. The modulo keeps the number to three digits: index 299 shows as
    // 300.
    std::snprintf(sz, sizeof sz, s.m_bLcdRun ? "RUN LINE%.3d " : "STOP LINE%.3d",
                  (s.m_lcdEdit[LCD_EDIT_STATUS_LINE] + 1) % 1000);
    PutText(ctx, WindowBase(ctx) + 3 * LCD_LINE_CELLS, sz);
}

void DrawLcdDeleteLinePage(PanelContext& ctx) {
    // The question comes first because it blanks the line and carries a placeholder where the
    // number goes.
    DrawLcdQuestion(ctx, DeleteLineQuestionText(ctx.m_program.m_nLcdLanguage));
    char sz[8];
    std::snprintf(sz, sizeof sz, "%.3d", (std::max(ctx.m_state.m_nLcdCursor, 0) / LCD_LINE_CELLS + 1) % 1000);
    PutText(ctx, WindowBase(ctx) + 2 * LCD_LINE_CELLS + DELETE_LINE_NUMBER_COLUMN, sz);
}

void ToggleLcdLink(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const int c = s.m_nLcdCursor;
    // A link joins the cursor's cell to the one a line above, so the first line has nothing to
    // toggle.
    if (c < LCD_LINE_CELLS || c >= LCD_CELLS)
        return;
    LcdGlyph& g = s.m_lcd[c];
    LcdGlyph& a = s.m_lcd[c - LCD_LINE_CELLS];
    const LcdGlyph aLeft = s.m_lcd[c - LCD_LINE_CELLS - 1];
    const LcdGlyph left = s.m_lcd[c - 1];
    if (GlyphToChar(g) == '-' || g == LCD_GLYPH_BLANK) {
        // An upper cell that already links upwards keeps that link and becomes LCD_LINK_BOTH.
        a = a == LCD_LINK_UP ? LCD_LINK_BOTH : LCD_LINK_DOWN;
        g = LCD_LINK_UP;
    } else if (g == LCD_LINK_DOWN) {
        a = a == LCD_LINK_UP ? LCD_LINK_BOTH : LCD_LINK_DOWN;
        // The cursor's own link downwards stays when the one above is added or, in the next
        // branch, removed.
        g = LCD_LINK_BOTH;
    } else if (g == LCD_LINK_BOTH) {
        a = a == LCD_LINK_BOTH ? LCD_LINK_UP : aLeft == LCD_GLYPH_BLANK ? LCD_GLYPH_BLANK : LCD_WIRE_ON;
        g = LCD_LINK_DOWN;
    } else if (g == LCD_LINK_UP) {
        // With the link gone, an end that has no other link takes its picture from its left
        // neighbour: blank after a blank, otherwise wire.
        a = a == LCD_LINK_BOTH ? LCD_LINK_UP : aLeft == LCD_GLYPH_BLANK ? LCD_GLYPH_BLANK : LCD_GLYPH_WIRE;
        g = left == LCD_GLYPH_BLANK ? LCD_GLYPH_BLANK : LCD_GLYPH_WIRE;
    }
    s.m_nLcdPage = LCD_PAGE_EDIT;
    s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED] = 1;
    // The glyph kept for the cell under the cursor must follow the change, or putting it back
    // would undo the toggle.
    s.m_nLcdCursorGlyph = g;
}

void ShowEnergisedLines(PanelContext& ctx) {
    LcdGlyph* lcd = ctx.m_state.m_lcd;
    // With neither simulation nor monitoring no group counts as powered, so this call also returns
    // the listing to its plain pictures.
    const bool bLive = ctx.m_hooks.Simulating() || ctx.m_hooks.Monitoring();
    for (int n = 0; n < PROG_MAX_LINES; ++n)
        for (int k = 0; k < 3; ++k) {
            // Power entries 1..3 belong to the three contact groups; the coil cells are not
            // touched.
            const bool bOn = bLive && ctx.m_program.m_runState.m_cellPower[n][k + 1].m_nCurrent == 1;
            const LcdGlyph* from = bOn ? PLAIN_PICTURES : ENERGISED_PICTURES;
            const LcdGlyph* to = bOn ? ENERGISED_PICTURES : PLAIN_PICTURES;
            for (int c = LCD_LINE_CELLS * n + 4 * k, i = 0; i < 4; ++i, ++c)
                for (int j = 0; j < 4; ++j)
                    if (lcd[c] == from[j]) {
                        lcd[c] = to[j];
                        break;
                    }
        }
}

void OnProgramReplaced(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!LadderItemOpen(s))
        return;
    // An element edit of the lines that were replaced has nothing left to write back.
    RestoreCursorGlyph(ctx);
    // Going back to the idle page here also makes the next test redraw the listing.
    if (ElementEditOpen(s))
        s.m_nLcdPage = LCD_PAGE_IDLE;
    if (s.m_nLcdPage == LCD_PAGE_IDLE)
        DrawLcdLadder(ctx);
    // The redraw may have put another glyph under the cursor, so it is taken again before the
    // repaint.
    ReloadCursorGlyph(ctx);
    Repaint(ctx);
}

}  // namespace panel
