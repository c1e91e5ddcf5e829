// Ladder editor: the rows of the ladder grid: cursor and selection marks, element texts and comments,
// comment rows, contact and coil symbols, wires and vertical links, in their live colours while running.
#include <algorithm>
#include <array>

#include "core/rh5ladder_view.h"
#include "editor/ladder_cells.h"
#include "editor/ladder_geometry.h"
#include "editor/ladder_paint_kit.h"

namespace {

// The block coils spelled by prefix and letter, and the shift coil: their live colour follows the
// power reaching the coil rather than the coil's element.
bool ColoursByPower(const ProgramLine& line) {
    return line.HasTwoLetterCoil() ||
           (line.m_byCoilPrefix == uint8_t(CoilMode::Normal) && line.m_byCoilLetter == 'S');
}

// Letters 'B'..'z' carry an element text; blanks, 'A' and wires do not.
constexpr bool HasElementText(uint8_t byLetter) {
    return byLetter >= 0x42 && byLetter <= 0x7A;
}

// ---- layout inside a row (x from x0, y from the row's top) -------------------------------------

constexpr int ROW_TEXT_Y = 5;  // element texts above the symbols
constexpr int ROW_CONTACT_TEXT_X = 6;
constexpr int ROW_COIL_TEXT_X = 378;
constexpr int ROW_NOTE_Y = 45;  // operand comments below the symbols
constexpr int ROW_NOTE_X = -15;
constexpr int ROW_NOTE_CHARS = 8;
constexpr int ROW_COMMENT_X = LADDER_PAINT_LEFT;  // comment rows: four lines of text
constexpr int ROW_COMMENT_Y = 1;
constexpr int ROW_COMMENT_PITCH = 15;
constexpr int ROW_TOGGLE_X = 387;  // the "P" of a toggling coil
constexpr int ROW_TOGGLE_Y = 27;
constexpr int COIL_CIRCLE_LEFT = 376;
constexpr int COIL_CIRCLE_RIGHT = 402;
constexpr int COIL_BAR_LEFT = 379;  // an inverted coil is drawn as an inverted contact
constexpr int COIL_BAR_RIGHT = 389;
constexpr int COIL_ARROW_X = 389;
constexpr int COIL_ARROW_TOP = 30;
constexpr int COIL_ARROW_BOTTOM = 40;
constexpr int COIL_BARB_DX = 3;
constexpr int COIL_BARB_DY = 3;

// ---- one row -----------------------------------------------------------------------------------

struct RowPaint {
    int x0;
    int nRow;
    int yTop;
    int yWire;
};

void DrawBars(wxDC& dc, int xa, int xb, int yWire, bool bInverted, const PaintStroke& stroke) {
    PaintVLine(dc, xa, yWire - LADDER_BAR_HALF, yWire + LADDER_BAR_HALF, stroke);
    PaintVLine(dc, xb, yWire - LADDER_BAR_HALF, yWire + LADDER_BAR_HALF, stroke);
    if (bInverted)
        PaintSlant(dc, wxPoint(xa, yWire + LADDER_BAR_HALF), wxPoint(xb, yWire - LADDER_BAR_HALF), stroke);
}

void DrawContact(wxDC& dc, const RowPaint& row, int k, uint8_t byLetter, const PaintStroke& stroke) {
    const int xLeft = LadderContactWireLeft(row.x0, k);
    const int xRight = LadderContactWireRight(row.x0, k);
    const int xa = LadderContactBarX(row.x0, k, 0);
    const int xb = LadderContactBarX(row.x0, k, 1);
    switch (CellSymbolOf(byLetter)) {
        case CellSymbol::Normal:
        case CellSymbol::Inverted:
            PaintHLine(dc, xLeft, xa, row.yWire, stroke);
            PaintHLine(dc, xb, xRight, row.yWire, stroke);
            DrawBars(dc, xa, xb, row.yWire, CellSymbolOf(byLetter) == CellSymbol::Inverted, stroke);
            break;
        case CellSymbol::Wire:
            PaintHLine(dc, xLeft, xRight, row.yWire, stroke);
            break;
        case CellSymbol::None:
            break;
    }
}

void DrawCoilMark(wxDC& dc, const RowPaint& row, const ProgramLine& line, const PaintStroke& stroke) {
    const int x = row.x0 + COIL_ARROW_X;
    const int yTop = row.yTop + COIL_ARROW_TOP;
    const int yBottom = row.yTop + COIL_ARROW_BOTTOM;
    switch (CoilMarkOf(line.m_byCoilPrefix, line.m_byCoilLetter)) {
        case CoilMark::ResetArrow:
            PaintVLine(dc, x, yTop, yBottom, stroke);
            PaintSlant(dc, wxPoint(x, yBottom), wxPoint(x - COIL_BARB_DX, yBottom - COIL_BARB_DY), stroke);
            PaintSlant(dc, wxPoint(x, yBottom), wxPoint(x + COIL_BARB_DX, yBottom - COIL_BARB_DY), stroke);
            break;
        case CoilMark::SetArrow:
            PaintVLine(dc, x, yTop, yBottom, stroke);
            PaintSlant(dc, wxPoint(x, yTop), wxPoint(x - COIL_BARB_DX, yTop + COIL_BARB_DY), stroke);
            PaintSlant(dc, wxPoint(x, yTop), wxPoint(x + COIL_BARB_DX, yTop + COIL_BARB_DY), stroke);
            break;
        case CoilMark::Toggle:
            dc.SetFont(GetPaintFont(PaintFont::Header).font);
            // A text of the grid, so in the grid's text colour rather than the coil's.
            dc.SetTextForeground(PaintColour(PAINT_BLACK));
            dc.DrawText("P", row.x0 + ROW_TOGGLE_X, row.yTop + ROW_TOGGLE_Y);
            break;
        case CoilMark::None:
            break;
    }
}

void DrawCoil(wxDC& dc, const RowPaint& row, const ProgramLine& line, const PaintStroke& stroke) {
    const int xLeft = LadderCoilWireLeft(row.x0);
    const int xRight = LadderCoilWireRight(row.x0);
    switch (CellSymbolOf(line.m_byCoilLetter)) {
        case CellSymbol::Normal:
            PaintHLine(dc, xLeft, row.x0 + COIL_CIRCLE_LEFT, row.yWire, stroke);
            PaintHLine(dc, row.x0 + COIL_CIRCLE_RIGHT, xRight, row.yWire, stroke);
            PaintCircle(dc, LadderCoilCircleOrigin(row.x0, row.nRow), LADDER_COIL_DIAMETER, stroke);
            DrawCoilMark(dc, row, line, stroke);
            break;
        case CellSymbol::Inverted:
            PaintHLine(dc, xLeft, row.x0 + COIL_BAR_LEFT, row.yWire, stroke);
            PaintHLine(dc, row.x0 + COIL_BAR_RIGHT, xRight, row.yWire, stroke);
            DrawBars(dc, row.x0 + COIL_BAR_LEFT, row.x0 + COIL_BAR_RIGHT, row.yWire, true, stroke);
            break;
        case CellSymbol::Wire:
            PaintHLine(dc, xLeft, xRight, row.yWire, stroke);
            break;
        case CellSymbol::None:
            break;
    }
}

}  // namespace

void CRH5LADDERView::DrawLadderGrid(wxDC& dc, int x0, int nFirstRow, int nEndRow) const {
    const int nRows = ClampRows(m_nRows);
    const int nFirst = std::clamp(nFirstRow, 0, nRows);
    const int nEnd = std::clamp(nEndRow, nFirst, nRows);
    const LadderRowFlags rowFlags(m_rowFlags);

    // Marks: the row selection (either end may be the smaller), then the marked cells.
    const int nSelLow = std::min(m_nSelStartRow, m_nSelEndRow);
    const int nSelHigh = std::max(m_nSelStartRow, m_nSelEndRow);
    for (int nRow = nFirst; nRow < nEnd; ++nRow) {
        const bool bSelected = (m_bSelStartSet && nRow == m_nSelStartRow) ||
                               (m_bSelEndSet && nRow == m_nSelEndRow) ||
                               (m_bSelStartSet && m_bSelEndSet && nRow > nSelLow && nRow < nSelHigh);
        if (bSelected)
            PaintFill(dc, LadderRowRect(x0, nRow), PAINT_MARK_GREEN);
        for (int nCol = 0; nCol < LADDER_COLUMNS; ++nCol)
            if (m_cellMark[nCol * PROG_MAX_ROWS + nRow] != 0)
                PaintFill(dc, LadderCellRect(x0, nCol, nRow), PAINT_MARK_GREEN);
    }

    const bool bLive = m_bMonitoring || m_bSimulating;
    const PaintStroke liveStroke = LiveStroke(m_bMonitoring != 0, m_bSimulating != 0);
    // Vertical links carry no live flag of their own: they are all live while running.
    const PaintStroke linkStroke = bLive ? liveStroke : PAINT_IDLE_STROKE;
    const PaintFontInfo& gridFont = GetPaintFont(PaintFont::Header);
    const PaintFontInfo& commentFont = GetPaintFont(PaintFont::Comment);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    int nLine = LadderLinesAbove(rowFlags, nFirst);
    for (int nRow = nFirst; nRow < nEnd; ++nRow) {
        const RowPaint row{x0, nRow, LadderRowTop(nRow), LadderWireY(nRow)};
        if (LadderIsCommentRow(rowFlags, nRow)) {
            dc.SetFont(commentFont.font);
            dc.SetTextForeground(PaintColour(PAINT_COMMENT_OLIVE));
            for (int i = 0; i < PROG_COMMENT_LINES; ++i)
                DrawFixedText(dc, PaintTextFromBytes(m_rowComments[nRow][i], PROG_COMMENT_BYTES),
                              x0 + ROW_COMMENT_X, row.yTop + ROW_COMMENT_Y + ROW_COMMENT_PITCH * i,
                              commentFont);
            continue;
        }
        // Rows past the store's lines (only a damaged row count gets there) show nothing.
        if (nLine >= PROG_MAX_LINES)
            break;
        const ProgramLine& line = m_program.Line(nLine);

        dc.SetFont(gridFont.font);
        dc.SetTextForeground(PaintColour(PAINT_BLACK));
        if (m_bShowElemText) {
            for (int k = 0; k < LADDER_CONTACT_CELLS; ++k)
                if (HasElementText(line.m_contacts[k].m_byLetter))
                    dc.DrawText(LadderContactName(line.m_contacts[k]),
                                x0 + ROW_CONTACT_TEXT_X + LADDER_CELL_PITCH * k, row.yTop + ROW_TEXT_Y);
            if (HasElementText(line.m_byCoilLetter))
                dc.DrawText(LadderCoilName(line), x0 + ROW_COIL_TEXT_X, row.yTop + ROW_TEXT_Y);
        }
        if (m_bShowOperandNote) {
            for (int k = 0; k <= LADDER_CONTACT_CELLS; ++k) {
                const int nPos =
                    k < LADDER_CONTACT_CELLS ? LadderCellIndex(nLine, k) : LadderCoilLetterIndex(nLine);
                const std::string strNote = GetOperandComment(nPos);
                if (!strNote.empty())
                    dc.DrawText(
                        PaintTextFromBytes(reinterpret_cast<const uint8_t*>(strNote.data()), strNote.size())
                            .Left(ROW_NOTE_CHARS),
                        x0 + ROW_NOTE_X + LADDER_CELL_PITCH * k, row.yTop + ROW_NOTE_Y);
            }
        }

        const auto& conducts = m_runState.m_cellConducts[nLine];
        const auto& power = m_runState.m_cellPower[nLine];
        // A wire has no state of its own: it carries what the node at its left carries, as the power
        // flow of the scan or of the monitor's poll has it (a wire always conducts, powered or not).
        auto cellLive = [&](int nCell, uint8_t byLetter) {
            if (bLive && CellSymbolOf(byLetter) == CellSymbol::Wire)
                return power[nCell].m_nCurrent == 1;
            return conducts[nCell] == 1;
        };
        for (int k = 0; k < LADDER_CONTACT_CELLS; ++k)
            DrawContact(dc, row, k, line.m_contacts[k].m_byLetter,
                        cellLive(k, line.m_contacts[k].m_byLetter) ? liveStroke : PAINT_IDLE_STROKE);
        const bool bCoilLive = ColoursByPower(line) ? power[LINE_COIL_CELL].m_nCurrent == 1
                                                    : cellLive(LINE_COIL_CELL, line.m_byCoilLetter);
        DrawCoil(dc, row, line, bCoilLive ? liveStroke : PAINT_IDLE_STROKE);

        for (int k = 0; k < LADDER_CONTACT_CELLS; ++k)
            if (m_links[LadderVLinkIndex(nLine, k)] == LINK_DOWN)
                PaintVLine(dc, LadderLinkX(x0, k), LadderLinkTopY(rowFlags, nRow), LadderLinkBottomY(nRow),
                           linkStroke);
        ++nLine;
    }
}
