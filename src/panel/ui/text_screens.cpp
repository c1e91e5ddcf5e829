// Front-panel display: the text screens rendered into glyph cells for the printed text-screen pages,
// with the set values of their fields and the '#' forms of the live ones.
#include <algorithm>

#include "core/rh5ladder_view.h"
#include "panel/text_screen_render.h"

void CRH5LADDERView::DrawTextScreens() {
    const bool bRunning = m_bMonitoring || m_bSimulating;
    const TextScreenSource source{*this, m_elemState, m_fAnalogIn, m_charToGlyph, bRunning, bRunning, {}};
    for (int s = 1; s < TEXT_SCREEN_COUNT; ++s) {
        // While running only the screen on the LCD is rendered.
        if (bRunning && s != m_nTextScreen)
            continue;
        std::fill(m_screenGlyphs[s - 1], m_screenGlyphs[s - 1] + 64, LCD_GLYPH_BLANK);
        RenderTextScreen(source, s, ScreenForm::Print, m_screenGlyphs[s - 1], nullptr);
    }
}
