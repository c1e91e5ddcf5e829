// Front-panel display: painting of the simulated relay's front panel in the panel mode.
// The front-panel painter joins this file; until then the panel mode shows an empty panel area.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::DrawPanel(wxDC&) {}
