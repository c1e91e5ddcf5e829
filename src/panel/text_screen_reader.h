// Front-panel display: the one reader of a text screen's bytes. Every renderer of a screen (the LCD,
// the printed pages, the editor) and the removal of stale fields walk a screen through it, so they all
// agree on where a field, a two-cell glyph or a plain character stands.
#pragma once

#include <cstdint>
#include <vector>

#include "model/program_store.h"

enum class ScreenItemKind {
    Plain,        // one device character; a 0x00 byte reads as a space
    BuiltinPair,  // a 16x16 glyph of the built-in set, two cells
    UserPair,     // a user glyph, two cells
    RowField,     // a set-value or current-value row; an R set-value field takes three rows
    PhoneRow,     // the marker cell of a phone row; its characters follow as plain items
    InlineField,  // a current value inside a text row, nWidth cells from its marker
};

struct ScreenItem {
    ScreenItemKind kind;
    int nRow;
    int nCol;
    int nWidth;              // cells from nCol: 1 for a plain character, 2 for a pair, 16 for a row field
    uint8_t byChar = 0;      // Plain: the device character
    int nGlyph = -1;         // pairs: the glyph number, -1 when it lies outside the set (drawn blank)
    bool bSetValue = false;  // RowField: 0xF0 rather than 0xF1
    uint8_t byKind = 0;      // fields: the kind letter
    int nNumber = 0;         // fields: the element number, 16 x high digit + low digit
    int nSubIndex = 0;       // row fields: which value of the block the row shows
    int nRows = 1;           // RowField: 3 for an R set-value field from sub-index 1
};

// The digits of a field's element number and sub-index are read with Base36DigitValue. A pair in the
// last column cannot be one and reads as a plain character; an inline field of a letter with no width
// takes its marker cell only, and one that would pass the row's end stops there.
std::vector<ScreenItem> ReadTextScreen(const TextScreen& screen);
