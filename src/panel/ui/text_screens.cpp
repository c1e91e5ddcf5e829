// Front-panel display: the text screens rendered into glyph cells for the printed text-screen pages.
// Plain characters, the wide glyphs and the phone row are rendered here; a field that shows a block's
// value shows the block's name, its values joining with the panel's block pages.
#include "core/rh5ladder_view.h"
#include "panel/text_screen_reader.h"

void CRH5LADDERView::DrawTextScreens() {
    const bool bRunning = m_bMonitoring || m_bSimulating;
    for (int s = 1; s < TEXT_SCREEN_COUNT; ++s) {
        // While running only the screen on the LCD is rendered.
        if (bRunning && s != m_nTextScreen)
            continue;
        LcdGlyph* cells = m_screenGlyphs[s - 1];
        const TextScreen& screen = m_textScreens[s];
        for (const ScreenItem& item : ReadTextScreen(screen)) {
            LcdGlyph* out = cells + 16 * item.nRow + item.nCol;
            const uint8_t* row = screen.m_text[item.nRow];
            switch (item.kind) {
                case ScreenItemKind::Plain:
                    *out = m_charToGlyph[item.byChar];
                    break;
                case ScreenItemKind::BuiltinPair:
                case ScreenItemKind::UserPair:
                    // A glyph number outside its set has no picture: both cells stay blank.
                    if (item.nGlyph >= 0) {
                        out[0] = item.kind == ScreenItemKind::BuiltinPair ? LCD_GLYPH_PAIR_BUILTIN
                                                                          : LCD_GLYPH_PAIR_USER;
                        out[1] = item.nGlyph;
                    }
                    break;
                case ScreenItemKind::RowField:
                    // The field's block name: its kind letter and number, on each of its rows.
                    for (int r = 0; r < item.nRows; ++r)
                        for (int j = 1; j <= 3; ++j)
                            cells[16 * (item.nRow + r) + j - 1] =
                                m_charToGlyph[screen.m_text[item.nRow + r][j]];
                    break;
                case ScreenItemKind::PhoneRow:
                    break;
                case ScreenItemKind::InlineField:
                    // A marker of no field leaves its cell empty; the letters after it are plain.
                    if (item.nWidth > 1)
                        for (int i = 1; i <= 3 && item.nCol + i < 16; ++i)
                            out[i - 1] = m_charToGlyph[row[item.nCol + i]];
                    break;
            }
        }
    }
}
