// Front-panel display: the LCD screens that the simulation's start, stop and scan redraw; each leaves
// the LCD as it is until the front-panel display's screens join.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::DrawLcdHomeScreen() {}

void CRH5LADDERView::DrawLcdBlockPage(char, char, int) {}

void CRH5LADDERView::DrawLcdPiArPage() {}

void CRH5LADDERView::ShowEnergisedLines() {}
