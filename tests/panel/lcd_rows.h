// Test support of the panel tests: the LCD's lines as text, the way a user reads them. Plain glyphs
// show their catalogue character; the digit or letter of an element that is on shows as "*".
#pragma once

#include <string>
#include <vector>

#include "panel/lcd_glyph_catalogue.h"
#include "panel/lcd_panel_state.h"

inline std::string LcdRowText(const LcdPanelState& state, int nLine) {
    std::string str;
    for (int c = 0; c < LCD_LINE_CELLS; ++c) {
        const LcdGlyph g = state.m_lcd[LCD_LINE_CELLS * nLine + c];
        if ((g >= 240 && g <= 249) || (g >= 257 && g <= 262))
            str += '*';
        else if (const LcdGlyphEntry* pEntry = FindLcdGlyph(g))
            str += pEntry->strText;
        else
            str += '?';
    }
    return str;
}

inline std::vector<std::string> LcdRows(const LcdPanelState& state, int nFirstLine = 0) {
    std::vector<std::string> rows;
    for (int r = 0; r < 4; ++r)
        rows.push_back(LcdRowText(state, nFirstLine + r));
    return rows;
}

// nCount cells from nFirst as text.
inline std::string LcdCellsText(const LcdPanelState& state, int nFirst, int nCount) {
    std::string str;
    for (int c = nFirst; c < nFirst + nCount; ++c)
        if (const LcdGlyphEntry* pEntry = FindLcdGlyph(state.m_lcd[c]))
            str += pEntry->strText;
        else
            str += '?';
    return str;
}
