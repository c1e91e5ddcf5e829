// Front-panel display: the LCD screens that the view's timers redraw; each leaves the LCD as it is
// until the front-panel display's screens join.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::StepTextMessage(int, int) {}

void CRH5LADDERView::DrawLcdMainMenu() {}

void CRH5LADDERView::DrawLcdLadder(int) {}

void CRH5LADDERView::OpenLcdLadder(int) {}

void CRH5LADDERView::DrawLcdRtcSetPage() {}
