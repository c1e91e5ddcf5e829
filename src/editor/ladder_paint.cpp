// Ladder editor: the ladder page of the editor mode: white page, rails and dotted grid, row numbers,
// the header naming the element under the cursor, the operand strip and the top band; and the places
// of the strip's buttons.
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/rh5ladder_view.h"
#include "editor/ladder_geometry.h"
#include "editor/ladder_paint_kit.h"
#include "model/element_kinds.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/string_ids.h"

namespace {

// ---- layout of the fixed parts (offsets from the client's left edge and the scroll offset s) ----

constexpr int PAGE_TEXT_LEFT = 5;
constexpr int PAGE_HEADER_LINE1 = 1;
constexpr int PAGE_HEADER_LINE2 = 18;
constexpr int PAGE_ELEMENT_X = 120;  // the element under the cursor
constexpr int PAGE_COMMENT_X = 60;   // and its comment
// The header's texts end where InvalidateGrid's header rectangle ends, so a long comment never
// paints across the grid or leaves pixels that no repaint covers.
constexpr int PAGE_HEADER_RIGHT = 250;
constexpr int PAGE_HEADER_HEIGHT = 35;
constexpr int PAGE_ROW_NUMBER_DX = -60;  // row numbers, left of x0
constexpr int PAGE_ROW_NUMBER_DY = 30;   // below the row's top
// The dotted grid: a vertical line after each of the first six columns, a horizontal one under
// every row, from the painted grid's left edge to just before the right rail.
constexpr int PAGE_GRID_LINE_X = 42;
constexpr int PAGE_GRID_RIGHT = 412;

constexpr int STRIP_CAPTION_Y = 53;
constexpr int STRIP_FIRST_LABEL_Y = 71;
constexpr int STRIP_ROW_PITCH = 34;
constexpr int STRIP_USAGE_DY = 17;  // a usage string lies under its label
constexpr int STRIP_COUNT_X = 25;   // the edge-contact count, after "D:"

// The band across the top, in x relative to W / 3.
constexpr int BAND_LEFT = -30;
constexpr int BAND_RIGHT = 630;
constexpr int BAND_HEIGHT = 20;
constexpr int BAND_FREE_LABEL = 70;
constexpr int BAND_FREE_COUNT = 140;
constexpr int BAND_FREE_AFTER = 175;
constexpr int BAND_MODE_LABEL = 450;
constexpr int BAND_MODE_TEXT = 545;

// One row of the operand strip: its label, and the usage string drawn under it (-1: the edge
// contacts, which show a count instead). The strings are drawn with the label's length.
struct StripRow {
    const char* pszLabel;
    int nString;
    int nModelBit = 0;          // a capability the label's last part names
    size_t nLengthWithout = 0;  // the characters drawn for a model without it
};

constexpr std::array<StripRow, 13> STRIP_ROWS = {{
    {"I:123456789ABC", 0},
    {"Z:1234", 1},
    {"X:123456789ABC", 2},
    {"Q:12345678 P:1", 3, MODEL_HAS_PWM, 10},
    {"Y:123456789ABC", 4},
    {"M:123456789ABCDEF", 5},
    {"T:123456789ABCDEF", 6},
    {"C:123456789ABCDEF", 7},
    {"R:123456789ABCDEF", 8},
    {"G:123456789ABCDEF", 9},
    {"H:123456789ABCDEF", 10},
    {"L:12345678", 11},
    {"D:", -1},
}};

// The strip's list buttons, by command: where they stand (window coordinates, x from the client's
// left edge) and their least size. A button not listed here is never shown.
struct StripButton {
    int nCommand;
    int x, y, cx, cy;
};

constexpr StripButton STRIP_BUTTONS[] = {
    {res::ID_SHOW_LIST_M, 165, 241, 15, 14}, {res::ID_SHOW_LIST_T, 165, 275, 15, 14},
    {res::ID_SHOW_LIST_C, 165, 309, 15, 14}, {res::ID_SHOW_LIST_R, 165, 343, 15, 14},
    {res::ID_SHOW_LIST_G, 165, 377, 15, 14}, {res::ID_SHOW_LIST_H, 165, 411, 15, 14},
    {res::ID_SHOW_LIST_N, 5, 511, 60, 20},
};

// What one paint covers and where the fixed parts stand.
struct PageFrame {
    wxRect rcArea;  // the logical rectangle being painted
    int nLeft;      // m_rcClient's left edge
    int nThird;     // W / 3
    int x0;         // the grid origin
    int s;          // the vertical scroll offset
    LadderRowRange rows;
};

bool Meets(const wxRect& rcArea, const wxRect& rc) {
    return rcArea.Intersects(rc);
}

void DrawTextAt(wxDC& dc, const wxString& strText, int x, int y, PaintRgb rgb) {
    dc.SetTextForeground(PaintColour(rgb));
    dc.DrawText(strText, x, y);
}

// ---- the grid frame ----------------------------------------------------------------------------

void DrawRails(wxDC& dc, const PageFrame& frame, int nRows) {
    const int yTop = std::max(LADDER_TOP, frame.rcArea.y);
    const int yEnd = std::min(LadderRowTop(nRows), frame.rcArea.GetBottom() + 1);
    PaintVLine(dc, frame.x0 + LADDER_LEFT_RAIL, yTop, yEnd, PAINT_RAIL_STROKE);
    PaintVLine(dc, frame.x0 + LADDER_RIGHT_RAIL, yTop, yEnd, PAINT_RAIL_STROKE);
}

void DrawGridLines(wxDC& dc, const PageFrame& frame, int nRows) {
    const int yTop = std::max(LADDER_TOP, frame.rcArea.y);
    const int yEnd = std::min(LadderRowTop(nRows), frame.rcArea.GetBottom() + 1);
    for (int k = 0; k < LADDER_COLUMNS - 1; ++k)
        PaintDottedVLine(dc, frame.x0 + PAGE_GRID_LINE_X + LADDER_COL_WIDTH * k, yTop, yEnd, PAINT_GRID_GREY);
    // A line under every row but the last, which the page's end closes.
    const int nLast = std::min(frame.rows.nEnd, nRows - 1);
    for (int nRow = std::max(frame.rows.nFirst - 1, 0); nRow < nLast; ++nRow)
        PaintDottedHLine(dc, frame.x0 + LADDER_PAINT_LEFT, frame.x0 + PAGE_GRID_RIGHT, LadderRowBottom(nRow),
                         PAINT_GRID_GREY);
}

void DrawRowNumbers(wxDC& dc, const PageFrame& frame) {
    const PaintFontInfo& font = GetPaintFont(PaintFont::Medium);
    dc.SetFont(font.font);
    dc.SetTextForeground(PaintColour(PAINT_BLACK));
    char szNumber[16];
    for (int nRow = frame.rows.nFirst; nRow < frame.rows.nEnd; ++nRow) {
        std::snprintf(szNumber, sizeof szNumber, "%.3d", nRow + 1);
        dc.DrawText(szNumber, frame.x0 + PAGE_ROW_NUMBER_DX, LadderRowTop(nRow) + PAGE_ROW_NUMBER_DY);
    }
}

// ---- the header --------------------------------------------------------------------------------

// The cursor cell: the last marked cell scanning column by column, each column row by row; column 0
// of row 0 when no cell is marked.
wxPoint CursorCell(const CRH5LADDERView& view) {
    wxPoint cell(0, 0);
    const int nRows = ClampRows(view.m_nRows);
    for (int nCol = 0; nCol < LADDER_COLUMNS; ++nCol)
        for (int nRow = 0; nRow < nRows; ++nRow)
            if (view.m_cellMark[nCol * PROG_MAX_ROWS + nRow] != 0)
                cell = wxPoint(nCol, nRow);
    return cell;
}

// The two-letter coil blocks spell their kind in the prefix byte; the plain coil modes do not.
bool IsPlainCoilPrefix(uint8_t byPrefix) {
    return byPrefix == uint8_t(CoilMode::Normal) || byPrefix == uint8_t(CoilMode::Set) ||
           byPrefix == uint8_t(CoilMode::Reset);
}

// The name of the element at a cell, as the header shows it; empty for a link position.
wxString CellName(const ProgramLine& line, int nCol) {
    if (nCol % 2 == 1 && nCol != LADDER_COIL_COL)
        return {};
    char szName[8] = {};
    if (nCol != LADDER_COIL_COL) {
        const ProgramLine::Contact& contact = line.m_contacts[nCol / 2];
        if (contact.m_byLetter == 'D')
            return "D";
        std::snprintf(szName, sizeof szName, "%c%c%c", PaintCellChar(contact.m_byLetter),
                      PaintCellChar(contact.m_szNumber[0]), PaintCellChar(contact.m_szNumber[1]));
        return szName;
    }
    const char cLetter = PaintCellChar(line.m_byCoilLetter);
    const char cDigit1 = PaintCellChar(line.m_szCoilNumber[0]);
    const char cDigit2 = PaintCellChar(line.m_szCoilNumber[1]);
    if (IsPlainCoilPrefix(line.m_byCoilPrefix) ||
        (line.m_byCoilPrefix == uint8_t(CoilMode::Toggle) && cLetter != 'I'))
        std::snprintf(szName, sizeof szName, "%c%c%c", cLetter, cDigit1, cDigit2);
    else
        std::snprintf(szName, sizeof szName, "%c%c%c%c", PaintCellChar(line.m_byCoilPrefix), cLetter, cDigit1,
                      cDigit2);
    return szName;
}

// Texts of the header are cut where the header's own repaint rectangle ends.
void DrawHeaderText(wxDC& dc, const wxString& strText, int x, int y, const PageFrame& frame) {
    const int nRight = frame.nLeft + PAGE_HEADER_RIGHT;
    if (strText.empty() || x >= nRight)
        return;
    wxDCClipper clip(dc, wxRect(x, y, nRight - x, PAGE_HEADER_HEIGHT));
    dc.DrawText(strText, x, y);
}

void DrawHeader(wxDC& dc, const CRH5LADDERView& view, const PageFrame& frame) {
    const int x = frame.nLeft + PAGE_TEXT_LEFT;
    dc.SetFont(GetPaintFont(PaintFont::Header).font);
    dc.SetTextForeground(PaintColour(PAINT_HEADER_GREEN));
    DrawHeaderText(dc, LoadResString(res::IDS_LADDER_ELEMENT_LABEL), x, frame.s + PAGE_HEADER_LINE1, frame);
    DrawHeaderText(dc, LoadResString(res::IDS_LADDER_COMMENT_LABEL), x, frame.s + PAGE_HEADER_LINE2, frame);

    const wxPoint cell = CursorCell(view);
    const int nLine = LadderLineOfRow(view.m_rowFlags, cell.y);
    if (nLine < 0 || nLine >= PROG_MAX_LINES)
        return;  // a comment row names no element
    dc.SetFont(GetPaintFont(PaintFont::Medium).font);
    dc.SetTextForeground(PaintColour(PAINT_BLUE));
    DrawHeaderText(dc, CellName(view.m_program.Line(nLine), cell.x), frame.nLeft + PAGE_ELEMENT_X,
                   frame.s + PAGE_HEADER_LINE1, frame);
    if (cell.x % 2 == 1 && cell.x != LADDER_COIL_COL)
        return;
    const int nPos =
        cell.x == LADDER_COIL_COL ? LadderCoilLetterIndex(nLine) : LadderCellIndex(nLine, cell.x / 2);
    const std::string strComment = view.GetOperandComment(nPos);
    DrawHeaderText(dc,
                   PaintTextFromBytes(reinterpret_cast<const uint8_t*>(strComment.data()), strComment.size()),
                   frame.nLeft + PAGE_COMMENT_X, frame.s + PAGE_HEADER_LINE2, frame);
}

// ---- the operand strip -------------------------------------------------------------------------

// The strip of a page whose client area starts at nLeft, scrolled down by s.
wxRect StripRectAt(int nLeft, int s) {
    const int nBottom = STRIP_FIRST_LABEL_Y + STRIP_ROW_PITCH * int(STRIP_ROWS.size()) + STRIP_USAGE_DY;
    return wxRect(nLeft, s + STRIP_CAPTION_Y, PAGE_ELEMENT_X + 60, nBottom - STRIP_CAPTION_Y);
}

wxRect StripRect(const PageFrame& frame) {
    return StripRectAt(frame.nLeft, frame.s);
}

void DrawStrip(wxDC& dc, const CRH5LADDERView& view, const PageFrame& frame) {
    const bool bLive = view.m_bMonitoring || view.m_bSimulating;
    const int x = frame.nLeft + PAGE_TEXT_LEFT;
    dc.SetFont(GetPaintFont(PaintFont::Medium).font);
    DrawTextAt(dc, LoadResString(bLive ? res::IDS_STRIP_LIVE_CAPTION : res::IDS_STRIP_USAGE_CAPTION), x,
               frame.s + STRIP_CAPTION_Y, bLive ? PAINT_MAGENTA : PAINT_BLUE);

    const PaintFontInfo& font = GetPaintFont(PaintFont::Strip);
    dc.SetFont(font.font);
    const std::string* pStrings = bLive ? view.m_strLive : view.m_strUsage;
    for (size_t j = 0; j < STRIP_ROWS.size(); ++j) {
        const StripRow& row = STRIP_ROWS[j];
        const int y = frame.s + STRIP_FIRST_LABEL_Y + STRIP_ROW_PITCH * int(j);
        // A model without P blocks lists no P01 beside the outputs.
        const bool bCut = row.nModelBit != 0 && (view.ProgramModelCode() & row.nModelBit) == 0;
        const size_t nLength = bCut ? row.nLengthWithout : strlen(row.pszLabel);
        dc.SetTextForeground(PaintColour(PAINT_BLACK));
        DrawFixedText(dc, wxString(row.pszLabel, nLength), x, y, font);
        dc.SetTextForeground(PaintColour(bLive ? PAINT_MAGENTA : PAINT_BLUE));
        if (row.nString >= 0) {
            // A string shorter than its label (the live strings come from elsewhere) draws what it has.
            const std::string& str = pStrings[row.nString];
            DrawFixedText(dc, wxString::From8BitData(str.data(), std::min(str.size(), nLength)), x,
                          y + STRIP_USAGE_DY, font);
        } else if (!bLive) {
            char szCount[16];
            std::snprintf(szCount, sizeof szCount, "%2d", view.m_nEdgeContacts);
            DrawFixedText(dc, szCount, frame.nLeft + STRIP_COUNT_X, y, font);
        }
    }
}

// ---- the top band ------------------------------------------------------------------------------

void DrawTopBand(wxDC& dc, const CRH5LADDERView& view, const PageFrame& frame) {
    const int x = frame.nThird;
    PaintFill(dc, wxRect(x + BAND_LEFT, frame.s, BAND_RIGHT - BAND_LEFT, BAND_HEIGHT), PAINT_WHITE);
    dc.SetFont(GetPaintFont(PaintFont::Medium).font);
    if (view.m_bShowCellCount) {
        DrawTextAt(dc, LoadResString(res::IDS_FREE_CELLS_BEFORE), x + BAND_FREE_LABEL, frame.s,
                   PAINT_BAND_GREEN);
        DrawTextAt(dc, wxString::Format("%d", view.m_nCells), x + BAND_FREE_COUNT, frame.s, PAINT_BLUE);
        DrawTextAt(dc, LoadResString(res::IDS_FREE_CELLS_AFTER), x + BAND_FREE_AFTER, frame.s,
                   PAINT_HEADER_GREEN);
    }
    const unsigned nMode = view.m_bSimulating   ? res::IDS_MODE_SIMULATING
                           : view.m_bMonitoring ? res::IDS_MODE_MONITORING
                                                : res::IDS_MODE_EDITING;
    DrawTextAt(dc, LoadResString(res::IDS_MODE_LABEL), x + BAND_MODE_LABEL, frame.s, PAINT_BLUE);
    DrawTextAt(dc, LoadResString(nMode), x + BAND_MODE_TEXT, frame.s, PAINT_BLUE);
}

// ---- the whole page ----------------------------------------------------------------------------

// The logical rectangle a paint covers: the target's clip box (the update region of a window's
// paint), else everything the target shows.
wxRect PaintArea(wxDC& dc) {
    wxRect rc;
    dc.GetClippingBox(rc);
    if (!rc.IsEmpty())
        return rc;
    const wxSize size = dc.GetSize();
    const wxPoint ptTopLeft(dc.DeviceToLogicalX(0), dc.DeviceToLogicalY(0));
    const wxPoint ptBottomRight(dc.DeviceToLogicalX(size.x), dc.DeviceToLogicalY(size.y));
    return wxRect(ptTopLeft, wxSize(ptBottomRight.x - ptTopLeft.x, ptBottomRight.y - ptTopLeft.y));
}

// Rows of the area, and below it the comment rows and the program line after them whose vertical
// links climb up into it.
LadderRowRange RowsToPaint(const CRH5LADDERView& view, const wxRect& rcArea) {
    LadderRowRange rows = LadderRowsInBand(rcArea.y, rcArea.GetBottom() + 1, view.m_nRows);
    const int nRows = ClampRows(view.m_nRows);
    while (rows.nEnd > rows.nFirst && rows.nEnd < nRows && LadderIsCommentRow(view.m_rowFlags, rows.nEnd - 1))
        ++rows.nEnd;
    return rows;
}

void PaintPage(wxDC& dc, CRH5LADDERView& view, const PageFrame& frame) {
    PaintFill(dc, frame.rcArea, PAINT_WHITE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int nRows = ClampRows(view.m_nRows);
    DrawRails(dc, frame, nRows);
    DrawGridLines(dc, frame, nRows);
    if (Meets(frame.rcArea, wxRect(frame.nLeft, frame.s, PAGE_HEADER_RIGHT, PAGE_HEADER_HEIGHT)))
        DrawHeader(dc, view, frame);
    if (view.m_bShowUsageStrip && Meets(frame.rcArea, StripRect(frame)))
        DrawStrip(dc, view, frame);
    DrawRowNumbers(dc, frame);
    view.DrawLadderGrid(dc, frame.x0, frame.rows.nFirst, frame.rows.nEnd);
    if (view.m_bShowExtra)
        view.DrawBlockInfo(dc);
    DrawTopBand(dc, view, frame);
}

// The back buffer only grows, so scrolling and repeated paints never allocate.
void FitBackBuffer(wxBitmap& bmp, wxSize size) {
    if (bmp.IsOk() && bmp.GetWidth() >= size.x && bmp.GetHeight() >= size.y)
        return;
    const int cx = std::max(size.x, bmp.IsOk() ? bmp.GetWidth() : 0);
    const int cy = std::max(size.y, bmp.IsOk() ? bmp.GetHeight() : 0);
    bmp.Create(cx, cy);
}

}  // namespace

void CRH5LADDERView::DrawLadder(wxDC& dc) {
    FitClientRect();
    const wxRect rcArea = PaintArea(dc);
    if (rcArea.IsEmpty())
        return;
    const wxPoint ptOrigin = dc.GetDeviceOrigin();
    const PageFrame frame{rcArea,
                          m_rcClient.x,
                          m_rcClient.width / 3,
                          LadderOriginX(m_rcClient),
                          -ptOrigin.y,
                          RowsToPaint(*this, rcArea)};

    // A window's picture is composed off screen and shown in one copy, so it never flickers; other
    // targets (a printer, a bitmap) are drawn on directly. The kind is asked of the class information:
    // a cast to the window kind before the test would already be wrong for a bitmap's or printer's DC.
    const bool bOffscreen = dc.IsKindOf(wxCLASSINFO(wxWindowDC)) && m_pBackDC && m_pBmpBack2;
    if (!bOffscreen) {
        PaintPage(dc, *this, frame);
        return;
    }
    FitBackBuffer(*m_pBmpBack2, rcArea.GetSize());
    m_pBackDC->SelectObject(*m_pBmpBack2);
    m_pBackDC->SetDeviceOrigin(-rcArea.x, -rcArea.y);
    PaintPage(*m_pBackDC, *this, frame);
    m_pBackDC->SetDeviceOrigin(0, 0);
    dc.Blit(rcArea.GetPosition(), rcArea.GetSize(), m_pBackDC, wxPoint(0, 0));
    m_pBackDC->SelectObject(wxNullBitmap);
}

void CRH5LADDERView::InvalidateGrid() {
    if (!m_pCanvas)
        return;
    const wxPoint ptScroll = GetScrollPosition();
    const int xc = LadderOriginX(m_rcClient) - ptScroll.x;
    const int nBottom = m_pCanvas->GetClientSize().y;
    m_pCanvas->RefreshRect(wxRect(xc + LADDER_PAINT_LEFT, LADDER_TOP, 413 - LADDER_PAINT_LEFT,
                                  std::max(nBottom - LADDER_TOP, 0)),
                           true);
    const int xHeader = 50 - ptScroll.x;
    m_pCanvas->RefreshRect(
        wxRect(xHeader, 0, std::max(m_rcClient.x + PAGE_HEADER_RIGHT - xHeader, 0), PAGE_HEADER_HEIGHT),
        true);
}

void CRH5LADDERView::InvalidateProgramInfo() {
    if (!m_pCanvas)
        return;
    // These parts stay put while the rows scroll: in window coordinates only the sideways scroll counts.
    const int nLeft = m_rcClient.x - GetScrollPosition().x;
    m_pCanvas->RefreshRect(wxRect(nLeft, 0, PAGE_HEADER_RIGHT, PAGE_HEADER_HEIGHT), true);
    m_pCanvas->RefreshRect(StripRectAt(nLeft, 0), true);
    const int nThird = m_rcClient.width / 3 - GetScrollPosition().x;  // the band is placed by W / 3 alone
    m_pCanvas->RefreshRect(wxRect(nThird + BAND_LEFT, 0, BAND_RIGHT - BAND_LEFT, BAND_HEIGHT), true);
}

// The buttons are windows: they follow horizontal scrolling by their own correction, and a layout
// change (the first update, a resize, a scroll, the strip or the mode switched) places them. GTK
// clips a button smaller than its label and frame need, so none is made smaller than that.
void CRH5LADDERView::PlaceListButtons() {
    const bool bStrip = m_nDisplayMode == 0 && m_bShowUsageStrip;
    const int nScrollX = GetScrollPosition().x;
    for (wxButton* pButton : m_pListButtons) {
        if (!pButton)
            continue;
        const auto* pSpec = std::ranges::find(STRIP_BUTTONS, pButton->GetId(), &StripButton::nCommand);
        if (!bStrip || pSpec == std::end(STRIP_BUTTONS)) {
            if (pButton->IsShown())
                pButton->Hide();
            continue;
        }
        wxSize size(pSpec->cx, pSpec->cy);
        size.IncTo(pButton->GetBestSize());
        const wxRect rc(wxPoint(m_rcClient.x + pSpec->x - nScrollX, pSpec->y), size);
        if (pButton->GetRect() != rc)
            pButton->SetSize(rc);
        if (!pButton->IsShown())
            pButton->Show();
    }
}
