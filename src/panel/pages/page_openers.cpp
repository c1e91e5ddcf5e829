// Front-panel display: the FUN.BLOCK and PARAMETER items opening on their first block, and the
// DATA REGISTER list with the registers' running values.
#include <algorithm>
#include <string>

#include "model/param_ref.h"
#include "model/program_store.h"
#include "model/shared_codes.h"
#include "panel/lcd_menu_state.h"
#include "panel/pages/lcd_pages.h"

namespace panel {

namespace {

constexpr int FUN_BLOCK_KIND_CELL = 45;  // the kind letter of the block's name

}  // namespace

void OpenLcdFunBlockPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    // Opening is only a look: each commit on the page marks the program when it changes a record, so
    // a look alone leaves no save question behind.
    std::fill(s.m_lcd, s.m_lcd + LCD_WINDOW_CELLS, LCD_GLYPH_BLANK);
    s.m_nLcdCursor = 0;
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    s.m_bLcdWindowFromTop = 1;  // the page is drawn from line 0 and the LCD shows lines 0..3
    DrawLcdBlockPage(ctx, ' ', 'T', 1);
    s.m_nLcdCursor = FUN_BLOCK_KIND_CELL;
    ReloadCursorGlyph(ctx);
}

void OpenLcdParamPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdCursor = 0;
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    DrawLcdParamPage(ctx, ' ', 'T', 1);
    ReloadCursorGlyph(ctx);
}

namespace {

constexpr int REGISTER_VALUE_COLUMN = 5;
constexpr int REGISTER_WINDOW_ROWS = 4;

// The register's source in the column after "DRnn=": a constant's always-zero first digit gives way
// to its sign (a blank for a positive one), and a reference is set off by a blank.
std::string RegisterSourceText(std::string text) {
    if (text.empty())
        return text;
    if (text[0] == '0')
        text[0] = ' ';
    else if (text[0] == '-')
        text.erase(1, 1);
    else
        text.insert(0, 1, ' ');
    return text;
}

// The register whose number the cursor's line is being given, or 0 while none is typed.
int TypedRegister(const LcdPanelState& s) {
    const int nColumn = s.m_nLcdCursor % LCD_LINE_CELLS;
    if (s.m_nLcdPage != LCD_PAGE_EDIT || (nColumn != 2 && nColumn != 3))
        return 0;
    const int nLine = s.m_nLcdCursor - nColumn;
    return std::max(HexNumberValue(GlyphToChar(s.m_lcd[nLine + 2]), GlyphToChar(s.m_lcd[nLine + 3])), 0);
}

}  // namespace

void DrawLcdDataRegList(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    std::fill(std::begin(s.m_lcd), std::end(s.m_lcd), LCD_GLYPH_BLANK);
    for (int n = 1; n <= RUN_DATA_REGS; ++n) {
        PutText(ctx, LCD_LINE_CELLS * (n - 1), "DR" + FormatLcdInt("%.2X", n) + "=");
        DrawLcdDataRegSource(ctx, n);
    }
}

void DrawLcdDataRegSource(PanelContext& ctx, int nRegister) {
    const uint8_t* pRecord = ctx.m_program.m_blockTables.Record(BlockTable::DR, nRegister);
    if (!pRecord)
        return;
    LcdGlyph* pLine = ctx.m_state.m_lcd + LCD_LINE_CELLS * (nRegister - 1);
    std::fill(pLine + REGISTER_VALUE_COLUMN, pLine + LCD_LINE_CELLS, LCD_GLYPH_BLANK);
    PutText(ctx, LCD_LINE_CELLS * (nRegister - 1) + REGISTER_VALUE_COLUMN,
            RegisterSourceText(OperandFieldText(pRecord, 1, 6)));
}

void DrawLcdDataRegValues(PanelContext& ctx) {
    if (!Live(ctx))
        return;
    LcdPanelState& s = ctx.m_state;
    const int nTop = s.m_nRegisterTopLine;
    const int nTyped = TypedRegister(s);
    const int nCursorRow = s.m_nLcdCursor / LCD_LINE_CELLS - nTop;
    // The row whose value is edited shows what the user entered, as a block page keeps its field.
    const bool bValueEdited = s.m_nLcdPage == LCD_PAGE_EDIT && nTyped == 0;
    for (int nRow = 0; nRow < REGISTER_WINDOW_ROWS; ++nRow) {
        if (bValueEdited && nRow == nCursorRow)
            continue;
        const bool bFromTyped = nTyped > 0 && nRow >= nCursorRow;
        const int nRegister = bFromTyped ? nTyped + nRow - nCursorRow : nTop + nRow + 1;
        if (nRegister < 1 || nRegister > RUN_DATA_REGS)
            continue;
        std::string text =
            FormatLcdInt("%.5d", ctx.m_program.m_runState.m_dataRegRun[nRegister - 1].m_nValue);
        if (text.size() < 6)
            text.insert(0, 1, ' ');
        PutText(ctx, LCD_LINE_CELLS * (nTop + nRow) + REGISTER_VALUE_COLUMN, text);
    }
    // A cursor on a value keeps the glyph now under it, so the blink puts no stale digit back.
    if (!bValueEdited)
        ReloadCursorGlyph(ctx);
}

}  // namespace panel
