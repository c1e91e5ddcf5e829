// Front-panel keypad and display: the cell steps every key rule and renderer shares.
#include "panel/panel_context.h"

namespace panel {

void SetCell(PanelContext& ctx, int nCell, LcdGlyph nGlyph) {
    // Page renderers add offsets to WindowBase without checking the sum, so the bound is tested
    // here.
    if (nCell >= 0 && nCell < LCD_CELLS)
        ctx.m_state.m_lcd[nCell] = nGlyph;
}

// Call after moving the cursor or redrawing its cell, and RestoreCursorGlyph before moving it;
// otherwise a later restore writes a stale glyph.
void ReloadCursorGlyph(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_nLcdCursor >= 0 && s.m_nLcdCursor < LCD_CELLS)
        s.m_nLcdCursorGlyph = s.m_lcd[s.m_nLcdCursor];
}

void RestoreCursorGlyph(PanelContext& ctx) {
    SetCell(ctx, ctx.m_state.m_nLcdCursor, ctx.m_state.m_nLcdCursorGlyph);
}

int WindowBase(const PanelContext& ctx) {
    return ctx.m_state.m_bLcdWindowFromTop ? 0 : LCD_LINE_CELLS * ctx.m_state.m_nLcdTopLine;
}

bool Live(PanelContext& ctx) {
    return ctx.m_hooks.Simulating() || ctx.m_hooks.Monitoring();
}

void Repaint(PanelContext& ctx) {
    ctx.m_hooks.RequestRepaint(false);
}

}  // namespace panel
