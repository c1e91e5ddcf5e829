// Front-panel display: the main list in its STOP and RUN forms, the item words that other pages reuse,
// the YES and NO lines and the RUN/STOP question.
#include <algorithm>
#include <iterator>

#include "panel/lcd_menu_lists.h"
#include "panel/pages/lcd_pages.h"
#include "panel/pages/menu_page_words.h"

namespace {

// Writes the main menu and its item words into the LCD buffer, taking the words from LcdWordText
// and turning them into glyphs with ParseLcdText. Nearly everything goes through WriteWord, which
// touches only the cells of the word itself, so the page functions blank their lines first and
// then write. The run state selects which list the menu shows and which word the RUN/STOP question
// asks about. Only the main menu asks for a repaint itself.
constexpr int MENU_LINES = 14;
constexpr int RUN_STOP_PAGE_LINES = 9;
constexpr int LANGUAGE_CHINESE = 7;
constexpr int LANGUAGE_ENGLISH = 1;
// DrawLcdMainMenu blanks MENU_LINES lines and then writes one word a line without a bound of its
// own; a longer list would write over lines that were not blanked.
static_assert(std::size(LCD_STOP_LIST) == MENU_LINES);

// The default column leaves column 0 out: LineCell(3) is 16 * 3 + 1 = 49.
constexpr int LineCell(int nLine, int nColumn = 1) {
    return LCD_LINE_CELLS * nLine + nColumn;
}

}  // namespace

namespace panel {

void PutLcdText(PanelContext& ctx, int nCell, std::string_view text) {
    // Cells are counted by glyph, not by character, so "{503}" takes one cell. Text does not stop
    // at the end of a line but runs on into the next.
    for (const LcdGlyph g : ParseLcdText(text))
        SetCell(ctx, nCell++, g);
}

void DrawLcdQuestion(PanelContext& ctx, std::string_view question) {
    const int nLine2 = WindowBase(ctx) + 2 * LCD_LINE_CELLS;
    // Questions differ in length by language, so both lines are blanked before either text is
    // written.
    for (int c = nLine2; c < nLine2 + 2 * LCD_LINE_CELLS; ++c)
        SetCell(ctx, c, LCD_GLYPH_BLANK);
    PutLcdText(ctx, nLine2, question);
    PutText(ctx, nLine2 + LCD_LINE_CELLS, QUESTION_ANSWER_LINE);  // '?' has its own glyph
}

void WriteWord(PanelContext& ctx, LcdWord word, int nCell) {
    for (const LcdGlyph g : ParseLcdText(LcdWordText(word, ctx.m_program.m_nLcdLanguage)))
        SetCell(ctx, nCell++, g);
}

void DrawLcdMainMenu(PanelContext& ctx) {
    std::fill(ctx.m_state.m_lcd, ctx.m_state.m_lcd + LCD_LINE_CELLS * MENU_LINES, LCD_GLYPH_BLANK);
    int nLine = 0;
    // A word's place in its list is its line on the LCD, counted from 0.
    if (ctx.m_state.m_bLcdRun)
        for (const LcdWord word : LCD_RUN_LIST)
            WriteWord(ctx, word, LineCell(nLine++));
    else
        for (const LcdWord word : LCD_STOP_LIST)
            WriteWord(ctx, word, LineCell(nLine++));
    ctx.m_hooks.RequestRepaint(true);
}

// Takes a cell where the other item functions take a line; cell 0 puts the word at cell 1.
void DrawLcdLadderItem(PanelContext& ctx, int nCell) {
    WriteWord(ctx, LcdWord::Ladder, nCell + 1);
}
void DrawLcdFunBlockItem(PanelContext& ctx, int nLine) {
    WriteWord(ctx, LcdWord::FunBlock, LineCell(nLine));
}
void DrawLcdParameterItem(PanelContext& ctx, int nLine) {
    WriteWord(ctx, LcdWord::Parameter, LineCell(nLine));
}
void DrawLcdDataRegisterItem(PanelContext& ctx, int nLine) {
    WriteWord(ctx, LcdWord::DataRegister, LineCell(nLine));
}
void DrawLcdClearProgItem(PanelContext& ctx, int nLine, int nColumn) {
    WriteWord(ctx, LcdWord::ClearProg, LineCell(nLine, nColumn));
}
void DrawLcdWriteItem(PanelContext& ctx, int nLine) {
    WriteWord(ctx, LcdWord::Write, LineCell(nLine));
}
void DrawLcdReadItem(PanelContext& ctx, int nLine) {
    WriteWord(ctx, LcdWord::Read, LineCell(nLine));
}
void DrawLcdSetItem(PanelContext& ctx, int nLine) {
    WriteWord(ctx, LcdWord::Set, LineCell(nLine));
}
void DrawLcdRtcSetItem(PanelContext& ctx, int nLine) {
    WriteWord(ctx, LcdWord::RtcSet, LineCell(nLine));
}
void DrawLcdAnalogSetItem(PanelContext& ctx, int nLine) {
    WriteWord(ctx, LcdWord::AnalogSet, LineCell(nLine));
}
void DrawLcdPasswordItem(PanelContext& ctx, int nLine, int nColumn) {
    WriteWord(ctx, LcdWord::Password, LineCell(nLine, nColumn));
}
void DrawLcdLanguageItem(PanelContext& ctx, int nLine) {
    WriteWord(ctx, LcdWord::Language, LineCell(nLine));
}
void DrawLcdInitialItem(PanelContext& ctx, int nLine) {
    WriteWord(ctx, LcdWord::Initial, LineCell(nLine));
}
void DrawLcdYesLine(PanelContext& ctx) {
    WriteWord(ctx, LcdWord::Yes, LineCell(2));
}
void DrawLcdNoLine(PanelContext& ctx) {
    WriteWord(ctx, LcdWord::No, LineCell(3));
}

// The question page names the run state in English in every language but Chinese, Russian too.
void DrawLcdRunStopPage(PanelContext& ctx) {
    std::fill(ctx.m_state.m_lcd, ctx.m_state.m_lcd + LCD_LINE_CELLS * RUN_STOP_PAGE_LINES, LCD_GLYPH_BLANK);
    const int nLanguage =
        ctx.m_program.m_nLcdLanguage == LANGUAGE_CHINESE ? LANGUAGE_CHINESE : LANGUAGE_ENGLISH;
    int nCell = 0;
    // The word names the state an answer of yes leads to: STOP while running, RUN while stopped.
    // It starts at cell 0, and YES and NO below still use the program's own language.
    for (const LcdGlyph g :
         ParseLcdText(LcdWordText(ctx.m_state.m_bLcdRun ? LcdWord::Stop : LcdWord::Run, nLanguage)))
        SetCell(ctx, nCell++, g);
    DrawLcdYesLine(ctx);
    DrawLcdNoLine(ctx);
    // The mark is written last, as the fill above would wipe it.
    SetCell(ctx, ctx.m_state.m_nLcdCursor, ctx.m_state.m_bLcdBlink ? LCD_GLYPH_CURSOR : LCD_GLYPH_ARROW);
}

}  // namespace panel
