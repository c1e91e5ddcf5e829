// Front-panel keypad: DEL, which deletes the element or the link under the listing's cursor from the
// program, or, held, asks whether to delete the cursor's line or to clear the block page's block.
#include <algorithm>

#include "model/shared_codes.h"
#include "panel/keys/key_rules.h"
#include "panel/keys/panel_routes.h"
#include "panel/pages/lcd_pages.h"

namespace {

using namespace panel;

constexpr int LISTING_CELLS = PROG_MAX_LINES * LCD_LINE_CELLS;
constexpr int NAME_CELL = 44;
constexpr int DR_NAME_CELL = 32;  // a register's page names it further up, where the question will stand
constexpr int SAVED_NAME = 12;

// A contact place's link byte after its vertical link is gone: a wire behind a contact, else nothing.
uint8_t LinkAfterContact(uint8_t byLetter) {
    return byLetter != ' ' && byLetter != 0 ? LINK_WIRE : LINK_NONE;
}

constexpr bool IsLinkColumn(int nColumn) {
    return nColumn == 3 || nColumn == 7 || nColumn == 11;
}
constexpr bool IsUnitsColumn(int nColumn) {
    return nColumn == 2 || nColumn == 6 || nColumn == 10;
}

// The link cell c loses its vertical links, both the one from above and the one down; the line above
// loses its downward part. Line 0 has no line above.
void DeleteLinkAt(uint8_t* lines, uint8_t* links, int c) {
    std::fill(links + c - 3, links + c, 0);
    uint8_t& x = lines[c];
    if (x == LINK_UP_END)
        x = LinkAfterContact(lines[c - 3]);
    else if (x == LINK_JUNCTION)
        x = LINK_DOWN;
    if (x == LINK_DOWN)
        x = LinkAfterContact(lines[c - 3]);
    else if (x == LINK_JUNCTION)
        x = LINK_UP_END;
    if (c >= LCD_LINE_CELLS) {
        uint8_t& y = lines[c - LCD_LINE_CELLS];
        if (y == LINK_DOWN)
            y = LinkAfterContact(lines[c - LCD_LINE_CELLS - 3]);
        else if (y == LINK_JUNCTION)
            y = LINK_UP_END;
    }
}

// The element of the cursor's group of four: a contact keeps its vertical link, the coil is blank.
void DeleteElementAt(PanelContext& ctx, int c) {
    uint8_t* lines = ctx.m_program.m_lines;
    uint8_t* links = ctx.m_program.m_links;
    const int g = c / 4 * 4;
    links[g] = links[g + 1] = 0;
    std::fill(lines + g, lines + g + 3, ' ');
    if (c % LCD_LINE_CELLS >= 12)
        lines[g + 3] = ' ';
    else if (lines[g + 3] == LINK_WIRE)
        lines[g + 3] = LINK_NONE;
    if (ctx.m_state.m_lcd[g + 3] == CharToGlyph('-')) {
        lines[g + 3] = LINK_NONE;
        ctx.m_state.m_lcd[g + 3] = LCD_GLYPH_BLANK;
    }
}

// Listing cell c is byte c of m_lines and of m_links: line c / 16, byte c % 16.
void DeleteAtCursor(PanelContext& ctx) {
    const int c = ctx.m_state.m_nLcdCursor;
    if (c < 0 || c >= LISTING_CELLS)
        return;
    const int nColumn = c % LCD_LINE_CELLS;
    RestoreCursorGlyph(ctx);
    // The units digit of a contact deletes nothing below line 0.
    if (IsUnitsColumn(nColumn) && c >= LCD_LINE_CELLS) {
        ReloadCursorGlyph(ctx);
        return;
    }
    if (IsLinkColumn(nColumn))
        DeleteLinkAt(ctx.m_program.m_lines, ctx.m_program.m_links, c);
    else
        DeleteElementAt(ctx, c);
    ProgramLinesEdited(ctx);
    DrawLcdLadder(ctx);
    ReloadCursorGlyph(ctx);
}

KeyEnd DelOnListing(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!s.m_bKeyHold) {
        DeleteAtCursor(ctx);
        return KeyEnd::Repaint;
    }
    RestoreCursorGlyph(ctx);
    s.m_nLcdPage = LCD_PAGE_DELETE_LINE;
    DrawLcdDeleteLinePage(ctx);
    ReloadCursorGlyph(ctx);
    s.m_bKeyHold = 0;
    return KeyEnd::Repaint;
}

// Held on a block page: the block's name is kept while the question covers it, a register's ("DR01")
// as a block's is, so its OK and ESC find the register.
KeyEnd DelOnBlockPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!s.m_bKeyHold)
        return KeyEnd::Repaint;
    RestoreCursorGlyph(ctx);
    s.m_bKeyHold = 0;
    s.m_nLcdPage = LCD_PAGE_CLEAR_BLOCK;
    const int b = WindowBase(ctx);
    const bool bRegister = s.m_lcd[b + NAME_CELL + 1] == LCD_GLYPH_BLANK &&
                           GlyphToChar(s.m_lcd[b + DR_NAME_CELL]) == 'D' &&
                           GlyphToChar(s.m_lcd[b + DR_NAME_CELL + 1]) == 'R';
    const int nName = b + (bRegister ? DR_NAME_CELL : NAME_CELL);
    std::copy(s.m_lcd + nName, s.m_lcd + nName + 4, s.m_lcdSavedLine + SAVED_NAME);
    DrawLcdClearBlockPage(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

constexpr int MENU = LCD_LEVEL_MENU;
constexpr PanelRoute DEL_ROUTES[] = {
    {MENU, MenuItem::Ladder, LCD_PAGE_IDLE, DelOnListing},
    {MENU, MenuItem::Ladder, LCD_PAGE_BLOCK, DelOnBlockPage},
    {MENU, MenuItem::FunBlock, LCD_PAGE_BLOCK, DelOnBlockPage},
};
static_assert(RoutesAreDistinct(DEL_ROUTES));

}  // namespace

namespace panel {

std::span<const PanelRoute> DelRoutes() {
    return DEL_ROUTES;
}

void OnPanelDel(PanelContext& ctx) {
    // The program of a running relay is not edited from its listing.
    if (LadderItemOpen(ctx.m_state) && Live(ctx))
        return;
    EndListingOverlay(ctx);
    RunRoute(DEL_ROUTES, ctx);
}

}  // namespace panel
