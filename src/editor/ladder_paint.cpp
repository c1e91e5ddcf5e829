// Ladder editor: painting of the ladder diagram with its operand-usage strip and information boxes.
// The ladder painter joins this file; until then the ladder mode shows an empty page.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::DrawLadder(wxDC&) {}
