// Front-panel keypad: what the menu items do when OK confirms them: write and read the program,
// store the settings of the SET, LANGUAGE, ANALOG SET, PASSWORD and INITIAL pages, run and stop, clear
// the program, set the clock and the summer-time rule. Each decides for itself on which page it acts
// and ends the value entry when it acts.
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
// OK on the DATA REGISTER list: the row under edit into its register, once the user changed it.
void ApplyLcdDataRegister(PanelContext& ctx);
// The register line under the cursor (its number in columns 2 and 3, the value from column 5) into
// the register's record; true when the record changed.
bool StoreLcdRegisterLine(PanelContext& ctx);
void ApplyLcdInitial(PanelContext& ctx);
void ApplyLcdRunStop(PanelContext& ctx);
void ApplyLcdClearProgram(PanelContext& ctx);
void ApplyLcdRtcSet(PanelContext& ctx);
void ApplyLcdSummerTime(PanelContext& ctx);

// The day entered on the clock page, limited to the last day of its month in the two-digit year; a
// day below 1 is returned as it is.
int ClampRtcDay(int nYear, int nMonth, int nDay);

}  // namespace panel
