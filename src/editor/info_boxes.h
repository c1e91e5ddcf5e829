// Ladder editor: the painter of the block information boxes, shared by the screen and the printout.
#pragma once

#include <wx/dc.h>

#include "model/block_info.h"

// Draws one box whose origin is (x0, yOrigin), the origin of its display row (y = 62 r on the
// ladder page): black lines of 1 or 2 pixels, the texts in the grid's 14 x 7 font, live values in
// magenta. The font and colours it leaves selected are the box's.
void PaintBlockInfoBox(wxDC& dc, int x0, int yOrigin, const BlockInfoBox& box);
