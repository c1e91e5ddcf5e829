// Front-panel keypad: the menu items' actions.
#include "panel/menu_actions.h"

namespace panel {

void OpenLcdClearProgPage(PanelContext&) {}
void LcdMenuWrite(PanelContext&) {}
void LcdMenuRead(PanelContext&) {}
void ApplyLcdSetPage(PanelContext&) {}
void ApplyLcdLanguage(PanelContext&) {}
void ApplyLcdAnalogSet(PanelContext&) {}
void ApplyLcdPassword(PanelContext&) {}
void ApplyLcdDataRegister(PanelContext&) {}
void ApplyLcdInitial(PanelContext&) {}
void ApplyLcdRunStop(PanelContext&) {}
void ApplyLcdClearProgram(PanelContext&) {}
void ApplyLcdRtcSet(PanelContext&) {}
void ApplyLcdSummerTime(PanelContext&) {}

}  // namespace panel
