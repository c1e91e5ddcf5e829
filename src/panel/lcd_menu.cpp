// Front-panel display: the main list in its STOP and RUN forms, the item words that other pages reuse,
// the YES and NO lines and the RUN/STOP question.
#include <algorithm>
#include <iterator>

#include "panel/lcd_menu_lists.h"
#include "panel/lcd_panel.h"

namespace {

// Writes the menu's words into the panel's cell buffer: the full main list for the current run
// state, single items for other pages, and the RUN/STOP question. Nearly everything goes through
// WriteWord, which looks a word up in the panel language and puts its glyphs from a given cell on.
// It blanks nothing, so the full-page painters clear their lines first.
constexpr int MENU_LINES = 14;
constexpr int RUN_STOP_PAGE_LINES = 9;
constexpr int LANGUAGE_CHINESE = 7;
constexpr int LANGUAGE_ENGLISH = 1;
// The clearing in DrawLcdMainMenu relies on this count, so a longer STOP list stops the build.
static_assert(std::size(LCD_STOP_LIST) == MENU_LINES);

constexpr int LineCell(int nLine, int nColumn = 1) {
    return LCD_LINE_CELLS * nLine + nColumn;
}

}  // namespace

// A shorter word leaves the tail of a longer one standing, so the cells must be blank beforehand.
void CLcdPanel::WriteWord(LcdWord word, int nCell) {
    for (const LcdGlyph g : ParseLcdText(LcdWordText(word, m_program.m_nLcdLanguage)))
        SetCell(nCell++, g);
}

void CLcdPanel::DrawLcdMainMenu() {
    // All 14 lines are cleared for the nine-line RUN list too, or the last STOP items would remain
    // below it.
    std::fill(m_state.m_lcd, m_state.m_lcd + LCD_LINE_CELLS * MENU_LINES, LCD_GLYPH_BLANK);
    int nLine = 0;
    if (m_state.m_bLcdRun)
        for (const LcdWord word : LCD_RUN_LIST)
            WriteWord(word, LineCell(nLine++));
    else
        for (const LcdWord word : LCD_STOP_LIST)
            WriteWord(word, LineCell(nLine++));
    m_hooks.RequestRepaint(true);
}

// Takes the first cell of a line, not a line number: 32 puts the word at cell 33.
void CLcdPanel::DrawLcdLadderItem(int nCell) {
    WriteWord(LcdWord::Ladder, nCell + 1);
}
void CLcdPanel::DrawLcdFunBlockItem(int nLine) {
    WriteWord(LcdWord::FunBlock, LineCell(nLine));
}
void CLcdPanel::DrawLcdParameterItem(int nLine) {
    WriteWord(LcdWord::Parameter, LineCell(nLine));
}
void CLcdPanel::DrawLcdDataRegisterItem(int nLine) {
    WriteWord(LcdWord::DataRegister, LineCell(nLine));
}
void CLcdPanel::DrawLcdClearProgItem(int nLine, int nColumn) {
    WriteWord(LcdWord::ClearProg, LineCell(nLine, nColumn));
}
void CLcdPanel::DrawLcdWriteItem(int nLine) {
    WriteWord(LcdWord::Write, LineCell(nLine));
}
void CLcdPanel::DrawLcdReadItem(int nLine) {
    WriteWord(LcdWord::Read, LineCell(nLine));
}
void CLcdPanel::DrawLcdSetItem(int nLine) {
    WriteWord(LcdWord::Set, LineCell(nLine));
}
void CLcdPanel::DrawLcdRtcSetItem(int nLine) {
    WriteWord(LcdWord::RtcSet, LineCell(nLine));
}
void CLcdPanel::DrawLcdAnalogSetItem(int nLine) {
    WriteWord(LcdWord::AnalogSet, LineCell(nLine));
}
void CLcdPanel::DrawLcdPasswordItem(int nLine, int nColumn) {
    WriteWord(LcdWord::Password, LineCell(nLine, nColumn));
}
void CLcdPanel::DrawLcdLanguageItem(int nLine) {
    WriteWord(LcdWord::Language, LineCell(nLine));
}
void CLcdPanel::DrawLcdInitialItem(int nLine) {
    WriteWord(LcdWord::Initial, LineCell(nLine));
}
void CLcdPanel::DrawLcdYesLine() {
    WriteWord(LcdWord::Yes, LineCell(2));
}
void CLcdPanel::DrawLcdNoLine() {
    WriteWord(LcdWord::No, LineCell(3));
}

// The question page names the run state in English in every language but Chinese, Russian too.
void CLcdPanel::DrawLcdRunStopPage() {
    std::fill(m_state.m_lcd, m_state.m_lcd + LCD_LINE_CELLS * RUN_STOP_PAGE_LINES, LCD_GLYPH_BLANK);
    const int nLanguage = m_program.m_nLcdLanguage == LANGUAGE_CHINESE ? LANGUAGE_CHINESE : LANGUAGE_ENGLISH;
    int nCell = 0;
    // The word names the state the answer would switch to. WriteWord cannot be used, as it takes
    // the panel language; YES and NO below do follow that language.
    for (const LcdGlyph g :
         ParseLcdText(LcdWordText(m_state.m_bLcdRun ? LcdWord::Stop : LcdWord::Run, nLanguage)))
        SetCell(nCell++, g);
    DrawLcdYesLine();
    DrawLcdNoLine();
    // The cursor position must be set beforehand; the clearing above has removed the mark from its
    // former line.
    SetCell(m_state.m_nLcdCursor, m_state.m_bLcdBlink ? LCD_GLYPH_CURSOR : LCD_GLYPH_ARROW);
}
