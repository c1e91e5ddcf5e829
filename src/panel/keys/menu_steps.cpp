// Front-panel keypad: the steps the keys' rules share: back to the main list or home, a block page
// drawn again from the name its window shows, the listing's status line ended early.
#include <algorithm>
#include <array>
#include <iterator>

#include "link/view_timer_ids.h"
#include "model/screen_fields.h"
#include "model/shared_codes.h"
#include "panel/keys/key_rules.h"
#include "panel/lcd_menu_state.h"
#include "panel/pages/lcd_pages.h"

namespace {

constexpr int NAME_CELL = 44;  // prefix, letter and two hex digits of a block page's name
constexpr int DR_NUMBER_CELL = 34;
constexpr int PAGE_DIGIT_CELL = 63;
constexpr int PI_PAGE = 22, AR_PAGE = 24;

}  // namespace

namespace panel {

int HexGlyphValue(LcdGlyph glyph) {
    return std::max(HexDigitValue(GlyphToChar(glyph)), 0);
}

int HexNumberOf(LcdGlyph high, LcdGlyph low) {
    return 16 * HexGlyphValue(high) + HexGlyphValue(low);
}

void ShowMainListAt(PanelContext& ctx, int nLine) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdItem = LCD_ITEM_MAIN_LIST;
    s.m_nLcdCursor = LCD_LINE_CELLS * nLine;
    DrawLcdMainMenu(ctx);
    s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
}

void ShowMainList(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdLevel = LCD_LEVEL_MENU;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    s.m_nLcdTopLine = 0;
    ShowMainListAt(ctx, 0);
}

void GoHome(PanelContext& ctx) {
    ctx.m_state.m_nLcdLevel = LCD_LEVEL_HOME;
    ctx.m_state.m_nLcdPage = LCD_PAGE_HOME_ENTERED;
    DrawLcdHomeScreen(ctx);
}

void ProgramLinesEdited(PanelContext& ctx) {
    ctx.m_program.UpdateOperandUsage();
    RemoveStaleScreenFields(ctx.m_program);
    ctx.m_hooks.SetModified();
    ctx.m_hooks.SaveUndoState();
}

char CellChar(const PanelContext& ctx, int nCell) {
    return nCell >= 0 && nCell < LCD_CELLS ? GlyphToChar(ctx.m_state.m_lcd[nCell]) : ' ';
}

bool CellBlank(const PanelContext& ctx, int nCell) {
    return nCell >= 0 && nCell < LCD_CELLS && ctx.m_state.m_lcd[nCell] == LCD_GLYPH_BLANK;
}

void ShowWindowBlockPage(PanelContext& ctx, bool bSaved) {
    LcdPanelState& s = ctx.m_state;
    const int b = WindowBase(ctx);
    // The name is read before the page is drawn over it.
    const LcdGlyph* pName = bSaved ? s.m_lcdSavedLine + 12 : s.m_lcd + b + NAME_CELL;
    const std::array<LcdGlyph, 4> name = {pName[0], pName[1], pName[2], pName[3]};
    // The question over a PI or AR page covered its sub-page digit: the page comes back on its first.
    const bool bSecondSubPage =
        !bSaved && s.m_bLcdPagedBlock && s.m_lcd[b + PAGE_DIGIT_CELL] == LCD_GLYPH_PAGE_2;
    if (name[0] == LCD_GLYPH_BLANK && name[1] == LCD_GLYPH_BLANK) {
        // A DR page shows its name further up, where a block's number would stand.
        DrawLcdBlockPage(ctx, 'D', 'R',
                         HexNumberOf(s.m_lcd[b + DR_NUMBER_CELL], s.m_lcd[b + DR_NUMBER_CELL + 1]));
        return;
    }
    // The whole page, as it opens: a dropped edit of an input or output leaves nothing behind.
    DrawLcdBlockPage(ctx, GlyphToChar(name[0]), GlyphToChar(name[1]), HexNumberOf(name[2], name[3]));
    if (bSecondSubPage && s.m_bLcdPagedBlock)
        DrawLcdPiArPage(ctx, GlyphToChar(name[1]) == 'R' ? AR_PAGE : PI_PAGE);
}

void RestoreListingBackup(PanelContext& ctx) {
    RestoreCursorGlyph(ctx);
    LcdPanelState& s = ctx.m_state;
    std::copy(std::begin(s.m_lcdCopy), std::end(s.m_lcdCopy), std::begin(s.m_lcd));
    ReloadCursorGlyph(ctx);
}

void EndListingOverlay(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (ctx.m_hooks.IsViewTimerSet(TIMER_LCD_RESTORE)) {
        ctx.m_hooks.KillViewTimer(TIMER_LCD_RESTORE);
        RestoreListingBackup(ctx);
    }
    // A page step's line status stopped the blink; it comes back with the listing.
    if (s.m_bLineStatusShown) {
        ctx.m_hooks.KillViewTimer(TIMER_LCD_RESTORE_BLINK);
        s.m_bLineStatusShown = 0;
        RestoreListingBackup(ctx);
        s.m_bLcdBlink = 0;
        ctx.m_hooks.SetViewTimer(TIMER_LCD_BLINK, ViewTimerPeriodMs(TIMER_LCD_BLINK));
    }
}

LcdGlyph PasswordCursorGlyph(const PanelContext& ctx) {
    return ctx.m_program.m_nProgramPassword != 0 ? LCD_GLYPH_PASSWORD_SET : LCD_GLYPH_PASSWORD_NONE;
}

}  // namespace panel
