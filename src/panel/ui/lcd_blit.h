// Front-panel display: the LCD's cells drawn from their glyph pictures into a device context.
#pragma once

#include <wx/dc.h>

#include <cstdint>

#include "panel/lcd_glyphs.h"

// The cells the blit reads: the window's 64 and the one after it (a pair in the window's last cell
// takes its number from there).
struct LcdBlitCells {
    const LcdGlyph* pWindow;           // LCD_WINDOW_CELLS + 1 cells
    const uint8_t (*pUserGlyphs)[32];  // LCD_USER_GLYPHS pictures
    bool bGlyphFont;                   // the built-in glyphs were read: pairs can be drawn
};

// Draws window cell i at ptFirst + (8 x column, 21 x row): a glyph's 8x18 picture at the cell's corner,
// a pair as a 16 x 18 picture over that cell and the next, which is skipped: the 16x16 dots with two
// white rows above them. A pair whose number lies
// outside its set, and any pair without the glyph font, draws nothing in either cell. nUnderlineCell,
// unless -1, gets the cursor underline (10x2) three pixels above its cell's bottom.
void PaintLcdCells(wxDC& dc, wxPoint ptFirst, const LcdBlitCells& cells, int nUnderlineCell);
