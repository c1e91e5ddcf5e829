// Element parameter dialog: the mode picture of a block page, a line drawing over the page's ground.
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>

// Draws picture nBitmapId of the resource library (one of the mode pictures of src/res/bitmap_ids.h)
// stretched into rc. Only the lines are drawn: where the picture is white the page keeps its own
// background, as if the two were combined by AND. The stretch takes up or gives back the picture's
// white and plain runs first, so its lines stay one pixel thin and its letters whole unless the
// rectangle is far from the picture's size. An id the library lacks, or an empty rectangle, draws
// nothing.
void DrawModePicture(wxDC& dc, const wxRect& rc, int nBitmapId);
