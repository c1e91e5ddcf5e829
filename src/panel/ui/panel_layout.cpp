// Front-panel display: the geometry of the simulated front panel for the program's model.
// The picture, LCD and key regions join this file with the front panel.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::LayoutPanel(int, int, int) {}

// The blink timer joins with the front panel's timers.
void CRH5LADDERView::StartLcdBlink() {}
