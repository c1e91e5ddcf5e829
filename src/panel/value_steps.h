// Front-panel keypad: the helpers behind the keys' value editing, and the overlay and questions that
// the listing and the block pages show: the line status and the delete-line and clear-block
// questions. Each leaves the LCD as it is until its page is drawn here.
#pragma once

#include "panel/panel_context.h"

namespace panel {

void DrawLcdLineStatus(PanelContext& ctx);
void DrawLcdDeleteLineQuestion(PanelContext& ctx);
void DrawLcdClearBlockQuestion(PanelContext& ctx);

}  // namespace panel
