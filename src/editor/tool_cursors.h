// Ladder editor: the mouse cursors of the drawing tools. Which cursor shows where is one table; the
// pictures are drawn here at run time (an arrow with the tool's letter or symbol on a badge).
#pragma once

#include <wx/cursor.h>
#include <wx/image.h>

#include <span>

#include "editor/ladder_geometry.h"

constexpr int TOOL_CURSOR_SIZE = 32;

// The cursor id (res::IDCUR_*) for tool nTool (an ElementKind; 0 and -1 are pointer mode) over the
// part of the ladder under the pointer. res::IDCUR_STANDARD asks for the window's standard cursor.
int ToolCursorId(int nTool, LadderHitKind part);

// Every cursor id that has a picture, in ascending order.
std::span<const int> ToolCursorIds();

// The picture of a cursor id: TOOL_CURSOR_SIZE square with an alpha channel and its hot spot (the
// arrow's tip) in the cursor options; an invalid image for res::IDCUR_STANDARD or an unknown id.
wxImage ToolCursorImage(int nCursorId);

// The cursor of an id, made once per id and kept for the program's life; wxNullCursor (the standard
// cursor to SetCursor) for res::IDCUR_STANDARD or an unknown id.
const wxCursor& ToolCursor(int nCursorId);
