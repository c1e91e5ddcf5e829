// Front-panel display: where the cells of the LCD stand on the picture, shared by the layout, the
// blit and the painter's underline, apart from the panel's menus.
#pragma once

#include "panel/lcd_panel_state.h"

// The top-left corner of window cell i (row i / 16, column i % 16) of an LCD whose first cell is at
// (x0, y0): cells stand 8 pixels apart in a row and 21 pixels apart in a column.
constexpr int LCD_CELL_PITCH_X = 8;
constexpr int LCD_CELL_PITCH_Y = 21;
constexpr int LCD_LAYOUT_CELLS = 112;  // seven rows: the window and three below it
struct LcdCellPoint {
    int x, y;
};
constexpr LcdCellPoint LcdCellOrigin(int x0, int y0, int i) {
    return {x0 + LCD_CELL_PITCH_X * (i % LCD_LINE_CELLS), y0 + LCD_CELL_PITCH_Y * (i / LCD_LINE_CELLS)};
}
