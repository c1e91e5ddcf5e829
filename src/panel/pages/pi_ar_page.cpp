// Front-panel display: the second sub-page of the PI and AR block symbols. Their blocks hold more
// values than one symbol has room for, so the value area inside the frame turns between two pages.
#include <algorithm>

#include "model/element_kinds.h"
#include "model/program_store.h"
#include "model/shared_codes.h"
#include "panel/pages/lcd_pages.h"

namespace panel {

namespace {

constexpr int NUMBER_CELL = 46;  // the two hex digits of the block's name
constexpr int PAGE_DIGIT_CELL = 63;
constexpr int FIRST_VALUE_SCAN_CELL = 52;
// Columns 4..10 of the four lines hold the values; the frame, name, inputs and output stay.
constexpr int VALUE_COLUMN = 4;
constexpr int VALUE_COLUMNS = 7;

}  // namespace

void DrawLcdPiArPage(PanelContext& ctx, int nKind) {
    if (nKind != ekPI && nKind != ekAR)
        return;
    LcdPanelState& s = ctx.m_state;
    const int b = WindowBase(ctx);
    const int nNumber = std::max(
        HexNumberValue(GlyphToChar(s.m_lcd[b + NUMBER_CELL]), GlyphToChar(s.m_lcd[b + NUMBER_CELL + 1])), 0);
    for (int nLine = 0; nLine < 4; ++nLine)
        for (int c = 0; c < VALUE_COLUMNS; ++c)
            SetCell(ctx, b + LCD_LINE_CELLS * nLine + VALUE_COLUMN + c, LCD_GLYPH_BLANK);
    const bool bSecondPage = s.m_lcd[b + PAGE_DIGIT_CELL] == LCD_GLYPH_PAGE_1;
    SetCell(ctx, b + PAGE_DIGIT_CELL, bSecondPage ? LCD_GLYPH_PAGE_2 : LCD_GLYPH_PAGE_1);
    // A number no record has (a coil from a file may name one) keeps the value area blank.
    const BlockTable table = nKind == ekPI ? BlockTable::PI : BlockTable::AR;
    if (const uint8_t* pRecord = ctx.m_program.m_blockTables.Record(table, nNumber)) {
        const PagedBlockValues values{b, pRecord, nNumber - 1, Live(ctx), bSecondPage};
        if (nKind == ekPI)
            DrawPidValues(ctx, values);
        else
            DrawRampValues(ctx, values);
    }
    s.m_nLcdCursor = FirstValueCell(ctx, FIRST_VALUE_SCAN_CELL);
}

}  // namespace panel
