// Ladder editor: the printed pages: the title block, the ladder pages with their rows, names, comments
// and the links carried across page breaks, and the text-screen pages. Geometry is in millimetres,
// turned into device units by the page's resolution (print_geometry.h).
#include <wx/dc.h>
#include <wx/font.h>

#include <algorithm>
#include <cstdio>

#include "core/rh5ladder_view.h"
#include "editor/ladder_cells.h"
#include "editor/ladder_paint_kit.h"
#include "editor/ladder_print_kit.h"
#include "editor/print_geometry.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// ---- the ladder row's geometry, in mm --------------------------------------------------------

struct PrintContactCell {
    double xWireLeft, xBarLeft, xBarRight, xWireRight;
};
constexpr PrintContactCell PRINT_CONTACTS[3] = {
    {25, 38, 42, 60},
    {60, 73, 77, 92},
    {92, 103, 107, 124},
};
constexpr double PRINT_LINK_X[3] = {60, 92, 124};         // the vertical links after each contact
constexpr double PRINT_NAME_OFFSET[4] = {0, 34, 65, 95};  // element names and comments, per cell
constexpr double PRINT_LEFT_RAIL = 25;
constexpr double PRINT_RIGHT_RAIL = 157;
constexpr double PRINT_LINE_NUMBER_X = 18;
constexpr double PRINT_COIL_LEFT = 132;
constexpr double PRINT_COIL_RIGHT = 139;
constexpr double PRINT_ROW_PITCH = 16;

constexpr PaintRgb PRINT_NOTE_BLUE = {0, 0, 255};

// The title block's texts: a label or a slot of m_titleBlock (1-based), at x0 + x mm, t + y mm.
struct TitleText {
    unsigned nLabel;  // 0: a slot
    int nSlot;
    double x, y;
};
constexpr TitleText TITLE_TEXTS[] = {
    {61546, 0, 5, 0.6},   {0, 1, 28, 0.5},     {61547, 0, 5, 5.5},   {0, 2, 42, 5.5},  {61548, 0, 5, 10.5},
    {0, 3, 36, 10.5},     {61549, 0, 5, 20.5}, {0, 6, 28, 15.5},     {0, 7, 28, 20.5}, {0, 8, 28, 25.5},
    {61550, 0, 128, 0.6}, {0, 4, 155, 0.5},    {61551, 0, 132, 5.5}, {0, 5, 155, 5.5}, {61552, 0, 132, 10.5},
};
constexpr double TITLE_PAGE_X = 155;
constexpr double TITLE_PAGE_Y = 10.5;

// The title block's lines: horizontal (y, x from, x to) and vertical (x, y from, y to), in mm from
// its corner.
struct TitleLine {
    double a, from, to;
};
constexpr TitleLine TITLE_HLINES[] = {
    {0, 0, 180}, {5, 0, 180}, {10, 0, 180}, {15, 0, 180}, {30, 0, 180}, {20, 23, 180}, {25, 23, 180},
};
constexpr TitleLine TITLE_VLINES[] = {
    {0, 0, 30}, {23, 0, 5}, {23, 15, 30}, {37, 5, 10}, {31, 10, 15}, {121, 0, 15}, {180, 0, 30},
};

// The text-screen pages: eight cells of 90 x 35 mm, two per row.
constexpr double SCREEN_ROW_LINES[] = {20, 55, 90, 125, 160};
constexpr double SCREEN_COLUMN_LINES[] = {15, 105, 195};
constexpr int SCREENS_PER_PAGE = 8;
constexpr double SCREEN_NAME_X = 17;
constexpr double SCREEN_NAME_Y = 30;
constexpr double SCREEN_CELL_HEIGHT = 35;
constexpr double SCREEN_CELL_PITCH = 96;  // the name's step from the left cell to the right one
constexpr double SCREEN_GLYPH_X = 37;
constexpr double SCREEN_GLYPH_PITCH = 4;  // one LCD column
constexpr double SCREEN_GLYPH_CELL = 92;  // the glyphs' step from the left cell to the right one
constexpr double SCREEN_LINE_PITCH = 6;
// The four glyph lines stand below the screen's name: a glyph's letters begin 1.2 mm under its top,
// so from 32.5 mm they begin under the name's letters (which end 3.6 mm under its top at 30 mm), and
// the lowest letters of the last line, 4.5 mm under its top, end at the cell's bottom line at 55 mm.
constexpr double SCREEN_FIRST_LINE_Y = 32.5;
constexpr double SCREEN_GLYPH_SCALE = 0.3;  // device units per glyph pixel, per unit of pxY

wxString Label(unsigned nId) {
    return LoadResString(nId);
}

void PrintCommentRow(const CRH5LADDERView& v, CPrintKit& kit, int nRow, double y) {
    const PrintGeometry& g = kit.Geometry();
    kit.UseFont(PrintFontKind::Bold);
    kit.Colour(PAINT_COMMENT_OLIVE);
    for (int i = 0; i < PROG_COMMENT_LINES; ++i)
        kit.SpacedText(PaintTextFromBytes(v.m_rowComments[nRow][i], PROG_COMMENT_BYTES), g.X(27),
                       g.Y(y - 3 + 4.0 * i), 1);
    kit.Colour(PAINT_BLACK);
}

void PrintProgramLine(const CRH5LADDERView& v, CPrintKit& kit, int nLine, double y) {
    const PrintGeometry& g = kit.Geometry();
    const ProgramLine& line = v.m_program.Line(nLine);
    const int yWire = g.Y(y + 3);
    for (int c = 0; c < LINE_CONTACT_CELLS; ++c) {
        const PrintContactCell& cell = PRINT_CONTACTS[c];
        const CellSymbol symbol = CellSymbolOf(line.m_contacts[c].m_byLetter);
        if (symbol == CellSymbol::Normal || symbol == CellSymbol::Inverted) {
            kit.HLine(g.X(cell.xWireLeft), g.X(cell.xBarLeft), yWire);
            kit.HLine(g.X(cell.xBarRight), g.X(cell.xWireRight), yWire);
            kit.VLine(g.X(cell.xBarLeft), g.Y(y), g.Y(y + 6), PrintPen::Thick);
            kit.VLine(g.X(cell.xBarRight), g.Y(y), g.Y(y + 6), PrintPen::Thick);
            if (symbol == CellSymbol::Inverted)
                kit.Slant({g.X(cell.xBarRight), g.Y(y + 1)}, {g.X(cell.xBarLeft), g.Y(y + 5)});
        } else if (symbol == CellSymbol::Wire) {
            kit.HLine(g.X(c == 0 ? PRINT_LEFT_RAIL : cell.xWireLeft), g.X(cell.xWireRight), yWire);
        }
    }

    // Only a plain coil letter draws a coil; right of contact 3 nothing is drawn without one.
    if (CellSymbolOf(line.m_byCoilLetter) == CellSymbol::Normal) {
        kit.Ellipse(g.X(PRINT_COIL_LEFT), g.Y(y), g.X(PRINT_COIL_RIGHT), g.Y(y + 7));
        kit.HLine(g.X(PRINT_CONTACTS[2].xWireRight), g.X(PRINT_COIL_LEFT), yWire);
        kit.HLine(g.X(PRINT_COIL_RIGHT), g.X(PRINT_RIGHT_RAIL), yWire);
        switch (CoilMarkOf(line.m_byCoilPrefix, line.m_byCoilLetter)) {
            case CoilMark::ResetArrow:  // pointing down
                kit.VLine(g.X(135.6), g.Y(y + 1), g.Y(y + 5));
                kit.Slant({g.X(135.6), g.Y(y + 5)}, {g.X(133.6), g.Y(y + 3)});
                kit.Slant({g.X(135.6), g.Y(y + 5)}, {g.X(137.6), g.Y(y + 3)});
                break;
            case CoilMark::SetArrow:  // pointing up
                kit.VLine(g.X(135.6), g.Y(y + 1), g.Y(y + 5));
                kit.Slant({g.X(135.5), g.Y(y + 1)}, {g.X(133.5), g.Y(y + 3)});
                kit.Slant({g.X(135.5), g.Y(y + 1)}, {g.X(137.5), g.Y(y + 3)});
                break;
            case CoilMark::Toggle:
                kit.UseFont(PrintFontKind::Bold);
                kit.Text("P", g.X(135), g.Y(y + 1));
                break;
            case CoilMark::None:
                break;
        }
    }

    kit.UseFont(PrintFontKind::Bold);
    for (int c = 0; c <= LINE_CONTACT_CELLS; ++c) {
        const double o = PRINT_NAME_OFFSET[c];
        const bool bCoil = c == LINE_CONTACT_CELLS;
        const uint8_t byLetter = bCoil ? line.m_byCoilLetter : line.m_contacts[c].m_byLetter;
        if (bCoil && line.HasTwoLetterCoil())
            kit.Text(LadderCoilName(line), g.X(o + 44), g.Y(y - 3));
        else if (byLetter >= 'A' && byLetter <= 'z')
            kit.Text(bCoil ? LadderCoilName(line) : LadderContactName(line.m_contacts[c]), g.X(o + 43.5),
                     g.Y(y - 3));
    }

    if (v.m_printOpt[1]) {
        for (int c = 0; c <= LINE_CONTACT_CELLS; ++c) {
            // The comment store names a coil by its letter, one byte after the coil's prefix.
            const int nPos =
                c < LINE_CONTACT_CELLS ? LadderCellIndex(nLine, c) : LadderCoilLetterIndex(nLine);
            const std::string strNote = v.GetOperandComment(nPos);
            if (strNote.empty())
                continue;
            kit.Colour(PRINT_NOTE_BLUE);
            kit.Text(PaintTextFromBytes(reinterpret_cast<const uint8_t*>(strNote.data()), strNote.size()),
                     g.X(PRINT_NAME_OFFSET[c] + 35), g.Y(y + 7));
            kit.Colour(PAINT_BLACK);
        }
    }
}

void PrintLadderPage(const CRH5LADDERView& v, CPrintKit& kit, PrintPageRows rows) {
    const PrintGeometry& g = kit.Geometry();
    const int R = rows.nCount;
    if (R <= 0)
        return;
    kit.UseFont(PrintFontKind::Bold);
    kit.Text(Label(res::IDS_PRINT_LINE_HEADING), g.X(15), g.Y(13));
    kit.Text(Label(res::IDS_PRINT_LADDER_HEADING), g.X(35), g.Y(13));

    const double yFrameEnd = 20 + PRINT_ROW_PITCH * R;
    kit.HLine(g.X(PRINT_FRAME_LEFT_MM), g.X(PRINT_FRAME_RIGHT_MM), g.Y(20));
    for (double x : {15.0, 25.0, 157.0, 195.0})
        kit.VLine(g.X(x), g.Y(20), g.Y(yFrameEnd));
    // The closing line lies just below the ends of the frame's sides, so the corners close.
    kit.HLine(g.X(PRINT_FRAME_LEFT_MM), g.X(PRINT_FRAME_RIGHT_MM), int(g.top + 6 + yFrameEnd * g.pxY));

    kit.UseFont(PrintFontKind::Small);
    for (int k = 0; k < R; ++k)
        kit.Text(wxString::Format("%.3d", rows.nFirst + k), g.X(PRINT_LINE_NUMBER_X), g.Y(25 + 16.0 * k));

    const bool bComments = v.m_printOpt[2] != 0;
    const LadderRowFlags rowFlags(v.m_rowFlags);
    const int nRowsInUse = v.RowsInUse();
    // The program line of the page's first row: with comment rows printed, the lines above it in the
    // display; without them the range counts program lines.
    int nLine = bComments ? LadderLinesAbove(rowFlags, rows.nFirst - 1) : rows.nFirst - 1;
    for (int k = 0; k < R; ++k) {
        const int nIndex = rows.nFirst - 1 + k;  // display row, or program line without comment rows
        if (nIndex < 0 || nIndex >= PROG_MAX_ROWS)
            break;
        const double y = PrintRowY(k);
        const bool bCommentRow = bComments && LadderIsCommentRow(rowFlags, nIndex);
        if (bCommentRow) {
            if (nIndex < nRowsInUse)
                PrintCommentRow(v, kit, nIndex, y);
        } else if (nLine < PROG_MAX_LINES) {
            PrintProgramLine(v, kit, nLine, y);
            ++nLine;
        }

        // Vertical links: from the wire of the row above, or from just above the first row of a
        // page; a link that goes on below the page's last row shows as a stub under it.
        for (int j = 0; j < PRINT_LINK_POSITIONS; ++j) {
            const int x = g.X(PRINT_LINK_X[j]);
            if (v.m_printLinkCarry[nIndex][j] == 1)
                kit.VLine(x, g.Y(k == 0 ? y - 2 : y - 13), g.Y(y + 3));
            if (k == R - 1 && nIndex + 1 < PROG_MAX_ROWS && v.m_printLinkCarry[nIndex + 1][j] == 1)
                kit.VLine(x, g.Y(y + 3), g.Y(y + 11));
        }
    }
}

void PrintScreenPage(const CRH5LADDERView& v, CPrintKit& kit, int nSheet) {
    const PrintGeometry& g = kit.Geometry();
    kit.UseFont(PrintFontKind::Bold);
    for (double y : SCREEN_ROW_LINES)
        kit.HLine(g.X(PRINT_FRAME_LEFT_MM), g.X(PRINT_FRAME_RIGHT_MM), g.Y(y));
    for (double x : SCREEN_COLUMN_LINES)
        kit.VLine(g.X(x), g.Y(SCREEN_ROW_LINES[0]), g.Y(SCREEN_ROW_LINES[4]));
    kit.Text(Label(res::IDS_PRINT_COLUMN_ITEM) + ": HMI/TEXT", g.X(15), g.Y(13));

    kit.UseFont(PrintFontKind::Screen);
    const float fScale = float(SCREEN_GLYPH_SCALE * g.pxY);
    for (int q = 0; q < SCREENS_PER_PAGE; ++q) {
        const int s = (nSheet - 1) * SCREENS_PER_PAGE + q + 1;
        const int cc = q % 2;
        const int rr = q / 2;
        kit.Text(wxString::Format("H%.2X:", s), g.X(SCREEN_NAME_X + SCREEN_CELL_PITCH * cc),
                 g.Y(SCREEN_NAME_Y + SCREEN_CELL_HEIGHT * rr));
        const LcdGlyph* cells = v.m_screenGlyphs[s - 1];
        for (int l = 0; l < 4; ++l) {
            const int y = g.Y(SCREEN_FIRST_LINE_Y + SCREEN_CELL_HEIGHT * rr + SCREEN_LINE_PITCH * l);
            for (int j = 0; j < 16; ++j) {
                const int x = g.X(SCREEN_GLYPH_X + SCREEN_GLYPH_PITCH * j + SCREEN_GLYPH_CELL * cc);
                const LcdGlyph nGlyph = cells[16 * l + j];
                if ((nGlyph == LCD_GLYPH_PAIR_BUILTIN || nGlyph == LCD_GLYPH_PAIR_USER) && j < 15) {
                    v.PrintGlyph(kit.DC(), x, y, nGlyph, cells[16 * l + j + 1], fScale);
                    ++j;  // the wide glyph covers the next column too
                } else {
                    v.PrintGlyph(kit.DC(), x, y, 0, nGlyph, fScale);
                }
            }
        }
    }
}

}  // namespace

void CRH5LADDERView::OnPrint(wxDC& dc, const PrintPageRequest& page) {
    const bool bTitle = m_printOpt[0] != 0;
    const PrintGeometry g = MakePrintGeometry(page.pxX, page.pxY, page.nBottom, bTitle);
    CPrintKit kit(dc, g);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);

    if (bTitle) {
        kit.UseFont(PrintFontKind::Small);
        for (const TitleLine& line : TITLE_HLINES)
            kit.HLine(g.TitleX(line.from), g.TitleX(line.to), g.TitleY(line.a));
        for (const TitleLine& line : TITLE_VLINES)
            kit.VLine(g.TitleX(line.a), g.TitleY(line.from), g.TitleY(line.to));
        for (const TitleText& text : TITLE_TEXTS) {
            const wxString str =
                text.nLabel ? Label(text.nLabel)
                            : PaintTextFromBytes(m_titleBlock.Slot(text.nSlot - 1),
                                                 size_t(TitleBlock::SLOT_BYTES[size_t(text.nSlot - 1)]));
            kit.Text(str, g.TitleX(text.x), g.TitleY(text.y));
        }
        kit.Text(wxString::Format("%d/%d", page.nPage, page.nPageCount), g.TitleX(TITLE_PAGE_X),
                 g.TitleY(TITLE_PAGE_Y));
    }

    const PrintRange range{m_nPrintFromLine, m_nPrintToLine};
    const int nLadderPages = PrintLadderPages(range, m_nPrintRowsPerPage);
    switch (PrintPageKindOf(page.nPage, nLadderPages, m_printOpt[3] != 0, m_printOpt[4] != 0)) {
        case PrintPageKind::Ladder:
            PrintLadderPage(*this, kit, PrintLadderPageRows(range, m_nPrintRowsPerPage, page.nPage));
            break;
        case PrintPageKind::TimerCounterClock:
            PrintBlockPage(*this, kit, 1);
            break;
        case PrintPageKind::CompareScreen:
            PrintBlockPage(*this, kit, 2);
            break;
        case PrintPageKind::ScreensFirst:
            DrawTextScreens();
            PrintScreenPage(*this, kit, 1);
            break;
        case PrintPageKind::ScreensSecond:
            DrawTextScreens();
            PrintScreenPage(*this, kit, 2);
            break;
        case PrintPageKind::Nothing:
            break;
    }
}
