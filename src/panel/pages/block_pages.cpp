// Front-panel display: the block pages of the FUN.BLOCK and PARAMETER items and of the blocks opened
// from the LCD ladder, and the DATA REGISTER list. Each leaves the LCD as it is until its page is
// drawn here; the question of a held DEL on them is drawn already.
#include "panel/pages/lcd_pages.h"
#include "panel/pages/menu_page_words.h"

namespace panel {

void DrawLcdBlockPage(PanelContext&, char, char, int) {}

void DrawLcdClearBlockPage(PanelContext& ctx) {
    DrawLcdQuestion(ctx, ClearBlockQuestionText(ctx.m_program.m_nLcdLanguage));
}
void DrawLcdParamPage(PanelContext&, char, char, int) {}
void DrawLcdPiArPage(PanelContext&, int) {}
void DrawLcdDataRegList(PanelContext&) {}
void DrawLcdDataRegValues(PanelContext&) {}
void OpenLcdFunBlockPage(PanelContext&) {}
void OpenLcdParamPage(PanelContext&) {}

}  // namespace panel
