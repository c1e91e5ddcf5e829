// Front-panel keypad: what the menu items do when OK confirms them: write and read the program,
// store the settings of the SET, LANGUAGE, ANALOG SET, PASSWORD and INITIAL pages, run and stop, clear
// the program, set the clock and the summer-time rule. Each decides for itself on which page it acts.
// Each does nothing until its item's action joins here.
#pragma once

#include "panel/panel_context.h"

namespace panel {

void OpenLcdClearProgPage(PanelContext& ctx);
void LcdMenuWrite(PanelContext& ctx);
void LcdMenuRead(PanelContext& ctx);
void ApplyLcdSetPage(PanelContext& ctx);
void ApplyLcdLanguage(PanelContext& ctx);
void ApplyLcdAnalogSet(PanelContext& ctx);
void ApplyLcdPassword(PanelContext& ctx);
void ApplyLcdDataRegister(PanelContext& ctx);
void ApplyLcdInitial(PanelContext& ctx);
void ApplyLcdRunStop(PanelContext& ctx);
void ApplyLcdClearProgram(PanelContext& ctx);
void ApplyLcdRtcSet(PanelContext& ctx);
void ApplyLcdSummerTime(PanelContext& ctx);

}  // namespace panel
