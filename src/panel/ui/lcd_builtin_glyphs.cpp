// Front-panel display: loading the built-in glyph table from the glyph font opened at start-up.
#include "panel/lcd_builtin_glyphs.h"

#include <cstring>

#include "core/rh5ladder_app.h"

void LoadBuiltinGlyphs(int nGlyphs) {
    if (!g_pGlyphFontFile)
        return;
    for (int n = 0; n < nGlyphs && n < LCD_BUILTIN_GLYPHS; ++n) {
        const int nRow = n / LCD_BUILTIN_SLOTS;
        const int nSlot = n % LCD_BUILTIN_SLOTS;
        const auto* pCode = reinterpret_cast<const uint8_t*>(LCD_GLYPH_SETS[nRow]) + 2 * nSlot;
        uint8_t glyph[GLYPH_FONT_GLYPH_BYTES];
        // A glyph the font cannot give keeps what the slot held.
        if (ReadFontGlyph(pCode[0], pCode[1], glyph))
            std::memcpy(g_lcdChineseGlyphs[nRow][nSlot], glyph, 32);
    }
}
