// Front-panel keypad and display: what every key rule and every page renderer works on, and the
// few cell steps they all share. A rule or a renderer is a free function over this context, so the
// view and the panel runner, which each own the parts, run the very same code.
#pragma once

#include "model/program_data.h"
#include "model/run_state.h"
#include "panel/lcd_panel_state.h"
#include "panel/panel_hooks.h"
#include "panel/panel_key.h"

struct PanelContext {
    LcdPanelState& m_state;
    ProgramData& m_program;
    ElemState& m_elemState;
    CPanelHooks& m_hooks;
};

namespace panel {

// One cell of the buffer; a cell outside it is left.
void SetCell(PanelContext& ctx, int nCell, LcdGlyph nGlyph);
// The cursor cell's glyph, from the buffer or back into it; a cursor outside the buffer is left.
void ReloadCursorGlyph(PanelContext& ctx);
void RestoreCursorGlyph(PanelContext& ctx);
// The first cell of a block page's window: the listing's top line, or cell 0 for a page opened from
// the FUN.BLOCK item.
int WindowBase(const PanelContext& ctx);
// The program runs on the PC or on the monitored relay.
bool Live(PanelContext& ctx);
void Repaint(PanelContext& ctx);

}  // namespace panel
