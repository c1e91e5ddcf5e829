// Front-panel keypad: the value-editing helpers, the line-status overlay and the two questions.
#include "panel/value_steps.h"

namespace panel {

void DrawLcdLineStatus(PanelContext&) {}
void DrawLcdDeleteLineQuestion(PanelContext&) {}
void DrawLcdClearBlockQuestion(PanelContext&) {}

}  // namespace panel
