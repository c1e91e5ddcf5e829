// Ladder editor: the editing core that the mouse and keyboard reach: what the current tool does at a
// grid point, the element and contact editors with what their OK writes, and the layout refresh.
#include <wx/textctrl.h>

#include <algorithm>

#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "editor/ladder_geometry.h"
#include "editor/rung_comment_dlg.h"
#include "model/element_kinds.h"
#include "model/screen_fields.h"
#include "model/undo_ring.h"
#include "params/contact_dlg.h"
#include "params/function_block_dlg.h"

namespace {

// The tools that name a coil: in the coil column they open the element dialog.
constexpr bool IsCoilTool(int nTool) {
    switch (nTool) {
        case ekOutput:
        case ekExpOutput:
        case ekMarker:
        case ekTimer:
        case ekCounter:
        case ekRtc:
        case ekAnalogCompare:
        case ekTextScreen:
        case ekPwm:
        case ekLink:
        case ekAS:
        case ekMD:
        case ekPI:
        case ekMX:
        case ekAR:
        case ekNMarker:
        case ekDR:
        case ekShift:
        case ekMU:
            return true;
        default:
            return false;
    }
}

// The tools that name a contact: in a contact column they open the contact dialog.
constexpr bool IsContactTool(int nTool) {
    return (nTool >= ekInput && nTool <= ekEdge) || nTool == ekNMarker;
}

// The tools that act on a whole row, in any column.
constexpr bool IsRowAction(int nTool) {
    return nTool == ekDelete || nTool == ekInsertLine || nTool == ekCommentRow ||
           nTool == EK_TOOL_INSERT_BELOW;
}

// The contact dialog on a cell's four bytes: true on OK, with cell the four bytes to write.
bool RunContactDialog(CRH5LADDERView& view, ProgramLine::Contact& cell) {
    CContactDlg dlg(&view);
    dlg.m_cell = cell;
    // As under the element dialog, the view's timers pause while the dialog is open.
    view.m_bInBlockDialog = 1;
    const int nResult = dlg.DoModal(view.GetFrame());
    view.m_bInBlockDialog = 0;
    if (nResult != wxID_OK)
        return false;
    cell = dlg.m_cell;
    return true;
}

LadderHit GridHitAt(const CRH5LADDERView& view, wxPoint ptLogical) {
    return LadderHitTest(ptLogical, LadderOriginX(view.m_rcClient), LadderRowFlags(view.m_rowFlags),
                         view.RowsInUse());
}

}  // namespace

int CRH5LADDERView::CellFromPoint(int x, int y) const {
    const LadderHit hit = GridHitAt(*this, {x, y});
    if (hit.part == LadderHitKind::None)
        return -1;
    const bool bLinkColumn = hit.nCol % 2 == 1;
    if (bLinkColumn && m_nTool != ekDelete && m_nTool != ekInsertLine && m_nTool != ekCommentRow)
        return -1;
    const int nLine = LadderLinesAbove(LadderRowFlags(m_rowFlags), hit.nRow);
    return nLine < PROG_MAX_LINES ? LadderCellIndex(nLine, hit.nCol / 2) : -1;
}

int CRH5LADDERView::LinkFromPoint(int x, int y) const {
    const LadderHit hit = GridHitAt(*this, {x, y});
    return hit.part == LadderHitKind::Link ? LadderLinkIndex(hit.nLine, hit.nCol / 2) : -1;
}

void CRH5LADDERView::PlaceElement(int x, int y) {
    const LadderHit hit = GridHitAt(*this, {x, y});
    if (hit.part == LadderHitKind::None)
        return;
    const int nTool = m_nTool;
    const bool bCoilColumn = hit.nCol == LADDER_COIL_COL;
    if (bCoilColumn && hit.part == LadderHitKind::Coil && IsCoilTool(nTool)) {
        EditElement(CellFromPoint(x, y));
        return;
    }
    // Nothing else acts in the coil column, so nothing is marked modified there.
    if (bCoilColumn && !IsRowAction(nTool)) {
        UpdateOperandUsage();
        RemoveStaleScreenFields();
        RefreshLayout();
        return;
    }

    const int k = hit.nCol / 2;
    switch (nTool) {
        case ekLine:
            if (hit.part == LadderHitKind::Contact) {
                PlaceWire(*this, hit.nLine, k);
                InvalidateRows(hit.nRow, hit.nRow + 1);
                int nCol = 0, nRow = 0;
                if (FindCursorCell(nCol, nRow))
                    SetCursorCell(nCol + 2, nRow);
                SaveUndoState();
            }
            break;
        case ekVLink:
            if (hit.part == LadderHitKind::Link && hit.nLine >= 1) {
                ToggleVerticalLink(*this, hit.nLine, k);
                // The link reaches up across any comment rows to the previous line's row.
                InvalidateRows(LadderRowOfLine(LadderRowFlags(m_rowFlags), hit.nLine - 1, RowsInUse()),
                               hit.nRow + 1);
                SaveUndoState();
            }
            break;
        case ekDelete:
            if (m_bSelStartSet) {
                DeleteMarkedRows();
                return;
            }
            if (hit.part == LadderHitKind::CommentRow) {
                AskDeleteRow(hit.nRow);
            } else if (hit.part == LadderHitKind::Link) {
                if (!DeleteAtLinkPosition(*this, hit.nLine, k)) {
                    AskDeleteRow(hit.nRow);
                } else {
                    InvalidateRows(
                        std::max(LadderRowOfLine(LadderRowFlags(m_rowFlags), hit.nLine - 1, RowsInUse()), 0),
                        hit.nRow + 1);
                    SaveUndoState();
                }
            } else if (!DeleteCellElement(*this, hit.nLine, bCoilColumn ? LINE_COIL_CELL : k)) {
                AskDeleteRow(hit.nRow);
            } else {
                if (bCoilColumn)
                    DropMarksOfEmptyRows();  // the coil's box goes with the coil
                InvalidateRows(hit.nRow, hit.nRow + 1);
                SaveUndoState();
            }
            break;
        case ekInsertLine:
            InsertLineAt(hit.nRow, false);
            break;
        case EK_TOOL_INSERT_BELOW:
            InsertLineAt(hit.nRow, true);
            break;
        case ekCommentRow:
            InsertCommentRowAt(hit.nRow);
            break;
        default:
            if (IsContactTool(nTool) && hit.part == LadderHitKind::Contact)
                EditContact(CellFromPoint(x, y));
            break;
    }
    // Even a tool that changed nothing here counts as an edit.
    MarkModified();
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    RefreshLayout();
}

void CRH5LADDERView::EditElement(int nCell) {
    if (nCell < 0 || nCell % PROG_LINE_BYTES != LINE_COIL_PREFIX || nCell / PROG_LINE_BYTES >= PROG_MAX_LINES)
        return;
    const int nLine = nCell / PROG_LINE_BYTES;
    const ProgramLine& line = m_program.Line(nLine);
    const CoilChoice orig = CoilChoiceOf(line);
    CoilChoice choice = orig;
    if (m_nTool >= 1) {
        // A tool of a kind the program may not hold opens nothing, however it was chosen.
        if (!ProgramMayHoldKind(m_nTool, ProgramModelCode(), m_bLimit200 != 0))
            return;
        choice = {m_nTool, uint8_t(CoilMode::Normal), 1};
    }
    CFunctionBlockDlg dlg(this);
    dlg.m_chOrigLetter = line.m_byCoilLetter;
    dlg.m_nOrigKind = orig.nKind;
    dlg.m_nOrigNumber = orig.nNumber;
    dlg.m_nLine = nLine;
    dlg.m_nKind = choice.nKind;
    dlg.m_nCoilPrefix = choice.byPrefix;
    dlg.m_nNumber = choice.nNumber;
    dlg.m_blockImage.CopyFrom(m_blockTables);
    // The view's timers pause while the dialog is open, so nothing runs on the program under it.
    m_bInBlockDialog = 1;
    const int nResult = dlg.DoModal(GetFrame());
    m_bInBlockDialog = 0;
    if (nResult == wxID_OK)
        ApplyCoilChoice(nCell, {dlg.m_nKind, uint8_t(dlg.m_nCoilPrefix), dlg.m_nNumber});
}

void CRH5LADDERView::ApplyCoilChoice(int nCell, const CoilChoice& choice) {
    const int nLine = nCell / PROG_LINE_BYTES;
    if (nCell < 0 || nLine >= PROG_MAX_LINES)
        return;
    MarkModified();
    WriteCoilCell(m_program.Line(nLine), choice.nKind, choice.byPrefix, choice.nNumber);
    const int nRow = LadderRowOfLine(LadderRowFlags(m_rowFlags), nLine, RowsInUse());
    InvalidateRows(nRow, nRow + 1);
    int nCol = 0, nCursorRow = 0;
    if (FindCursorCell(nCol, nCursorRow)) {
        // The cursor goes on to the next row's first cell, so the next line can be drawn at once.
        if (nCol != LADDER_COIL_COL || nCursorRow != RowsInUse() - 1)
            SetCursorCell(0, nCursorRow + 1);
        ScrollToLine(nCursorRow + 1);
    }
    // The coil and the block's parameters changed even without a cursor: Undo must find this step. An
    // OK that left all the ring keeps as it was takes none, so no Undo does nothing.
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    if (DiffersFromNewestSnapshot(m_undo, *this))
        SaveUndoState();
}

void CRH5LADDERView::EditContact(int nCell) {
    const int nInLine = nCell % PROG_LINE_BYTES;
    if (nCell < 0 || nCell / PROG_LINE_BYTES >= PROG_MAX_LINES || nInLine % 4 != 0 ||
        nInLine >= LINE_COIL_PREFIX)
        return;
    // In pointer mode the dialog opens on the cell as it is, with a tool on the tool's first element.
    ProgramLine::Contact cell = m_program.Line(nCell / PROG_LINE_BYTES).m_contacts[nInLine / 4];
    if (!m_bSelectMode)
        cell = {ContactLetterOfTool(m_nTool), {'0', '1'}, LINK_WIRE};
    if (RunContactDialog(*this, cell))
        ApplyContactCell(nCell, cell);
}

void CRH5LADDERView::ApplyContactCell(int nCell, const ProgramLine::Contact& cell) {
    const int nLine = nCell / PROG_LINE_BYTES;
    const int k = (nCell % PROG_LINE_BYTES) / 4;
    if (nCell < 0 || nLine >= PROG_MAX_LINES || k >= LINE_CONTACT_CELLS)
        return;
    MarkModified();
    WriteContactCell(*this, nLine, k, cell);
    UpdateOperandUsage();
    const int nRow = LadderRowOfLine(LadderRowFlags(m_rowFlags), nLine, RowsInUse());
    InvalidateRows(nRow, nRow + 1);
    int nCol = 0, nCursorRow = 0;
    if (FindCursorCell(nCol, nCursorRow))
        SetCursorCell(nCol + 2, nCursorRow);
    SaveUndoState();
}

bool CRH5LADDERView::EditRungComment(std::array<wxString, PROG_COMMENT_LINES>& lines) {
    CRungCommentDlg dlg;
    dlg.m_strLine1 = lines[0];
    dlg.m_strLine2 = lines[1];
    dlg.m_strLine3 = lines[2];
    dlg.m_strLine4 = lines[3];
    if (dlg.DoModal() != wxID_OK)
        return false;
    lines = {dlg.m_strLine1, dlg.m_strLine2, dlg.m_strLine3, dlg.m_strLine4};
    return true;
}

void CRH5LADDERView::OnCommentRowEdited(int nRow) {
    MarkModified();
    // The row's text is part of every snapshot: without a step of its own, the next Undo would bring
    // back the text from before this edit along with whatever that Undo is meant to take back.
    SaveUndoState();
    InvalidateRows(nRow, nRow + 1);
}

void CRH5LADDERView::RemoveStaleScreenFields() {
    ::RemoveStaleScreenFields(*this);
}

void CRH5LADDERView::RefreshLayout() {
    if (!m_pCanvas)
        return;
    const int nTopRow = m_pCanvas->GetViewStart().y;
    const int nPageHeight = m_pCanvas->GetVirtualSize().y;
    LayoutLadder();
    m_pCanvas->Scroll(-1, nTopRow);
    // The edits invalidate what they touched; only a page of another length is drawn anew (a window
    // that grows is repainted whole by its own resize).
    if (m_pCanvas->GetVirtualSize().y != nPageHeight)
        m_pCanvas->Refresh();
}

void CRH5LADDERView::InvalidateRows(int nFirst, int nEnd) {
    if (!m_pCanvas)
        return;
    const wxPoint ptScroll = GetScrollPosition();
    const int xc = LadderOriginX(m_rcClient) - ptScroll.x;
    const wxSize sizeClient = m_pCanvas->GetClientSize();
    // The rows' band across the grid and the information boxes, where it shows.
    const int yTop = std::max(LadderRowTop(std::max(nFirst, 0)) - ptScroll.y, 0);
    const int yEnd = std::min(LadderRowTop(std::max(nEnd, nFirst)) - ptScroll.y, sizeClient.y);
    if (yEnd > yTop) {
        const wxRect rcBoxes = LadderInfoColumn(xc, sizeClient.y);
        const int xLeft = xc + LADDER_PAINT_LEFT;
        m_pCanvas->RefreshRect(wxRect(xLeft, yTop, rcBoxes.GetRight() + 1 - xLeft, yEnd - yTop), true);
    }
    InvalidateProgramInfo();
}
