// Front-panel display: the pages of the menu items PASSWORD, SET, ANALOG SET, LANGUAGE and INITIAL.
// Each leaves the LCD as it is until its page is drawn here.
#include "panel/pages/lcd_pages.h"

namespace panel {

void DrawLcdPasswordPage(PanelContext&) {}
void DrawLcdSetValues(PanelContext&) {}
void DrawLcdAnalogPage(PanelContext&) {}
void DrawLcdLanguageList(PanelContext&) {}
void DrawLcdInitialPage(PanelContext&) {}

}  // namespace panel
