// Front-panel display: the FUN.BLOCK page and the blocks opened from the LCD ladder. Each leaves the
// LCD as it is until its page is drawn here; the question of a held DEL on them is drawn already.
#include "panel/pages/lcd_pages.h"
#include "panel/pages/menu_page_words.h"

namespace panel {

void DrawLcdBlockPage(PanelContext&, char, char, int) {}

void DrawLcdClearBlockPage(PanelContext& ctx) {
    DrawLcdQuestion(ctx, ClearBlockQuestionText(ctx.m_program.m_nLcdLanguage));
}

void DrawLcdPiArPage(PanelContext&, int) {}

}  // namespace panel
