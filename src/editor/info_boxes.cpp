// Ladder editor: the block information boxes beside the coils of the ladder grid.
// They join this file with the boxes' own painter; until then the ladder shows none.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::DrawInfoBoxes(wxDC&) {}
