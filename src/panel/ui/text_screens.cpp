// Front-panel display: the text screens rendered into glyph cells for the printed text-screen pages.
// Plain characters, the wide glyphs and the phone row are rendered here; a field that shows a block's
// value shows the block's name, its values joining with the panel's block pages.
#include <algorithm>

#include "core/rh5ladder_view.h"
#include "editor/print_geometry.h"

namespace {

constexpr uint8_t SCREEN_USER_GLYPH = 0xFE;
constexpr uint8_t SCREEN_BUILTIN_GLYPH = 0xFF;
constexpr int SCREEN_USER_GLYPH_BIAS = 5;

}  // namespace

void CRH5LADDERView::DrawTextScreens() {
    const bool bRunning = m_bMonitoring || m_bSimulating;
    for (int s = 1; s < TEXT_SCREEN_COUNT; ++s) {
        // While running only the screen on the LCD is rendered.
        if (bRunning && s != m_nTextScreen)
            continue;
        LcdGlyph* cells = m_screenGlyphs[s - 1];
        for (int r = 0; r < 4; ++r) {
            const uint8_t* row = m_textScreens[s].m_text[r];
            LcdGlyph* out = cells + 16 * r;
            if (row[0] == kScreenSetValueRow || row[0] == kScreenLiveValueRow) {
                // The field's block name: its kind letter and number.
                for (int j = 1; j <= 3; ++j)
                    out[j - 1] = m_charToGlyph[row[j]];
                continue;
            }
            if (r == 0 && row[0] == kScreenPhoneRow) {
                for (int j = 1; j < 16; ++j)
                    out[j] = m_charToGlyph[row[j]];
                continue;
            }
            for (int j = 0; j < 16;) {
                const uint8_t by = row[j];
                const int nWidth =
                    by == kScreenInlineField ? InlineFieldWidth(j + 1 < 16 ? row[j + 1] : 0) : 0;
                if (nWidth == 1) {
                    // No field: the marker's cell stays empty and the letters after it are plain.
                    out[j] = m_charToGlyph[uint8_t(' ')];
                    ++j;
                } else if (nWidth > 1) {
                    for (int i = 1; i <= 3 && j + i < 16; ++i)
                        out[j + i - 1] = m_charToGlyph[row[j + i]];
                    j += nWidth;
                } else if ((by == SCREEN_BUILTIN_GLYPH || by == SCREEN_USER_GLYPH) && j < 15) {
                    out[j] = by == SCREEN_BUILTIN_GLYPH ? LCD_GLYPH_PAIR_BUILTIN : LCD_GLYPH_PAIR_USER;
                    out[j + 1] =
                        by == SCREEN_BUILTIN_GLYPH ? row[j + 1] : row[j + 1] - SCREEN_USER_GLYPH_BIAS;
                    j += 2;
                } else {
                    out[j] = m_charToGlyph[by];
                    ++j;
                }
            }
        }
    }
}
