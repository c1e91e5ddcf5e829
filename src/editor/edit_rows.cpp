// Ladder editor: the row tools: inserting blank lines and comment rows, deleting one row after the
// question, deleting the marked rows, removing all comment rows, and keeping the cursor and its row in view.
#include <wx/msgdlg.h>

#include <algorithm>

#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "editor/ladder_geometry.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"

int CRH5LADDERView::ProgramModelCode() const {
    // A view without a document still has its program's model byte from the header.
    const CRH5LADDERDoc* pDoc = GetProgramDoc();
    return pDoc ? pDoc->m_nModelCode : m_byModelCode;
}

std::array<int*, 3> CRH5LADDERView::InfoMarkArrays() {
    return {m_hoverMark, m_pinMark, m_dragMark};
}

void CRH5LADDERView::MarkModified() {
    if (wxDocument* pDoc = GetDocument())
        pDoc->Modify(true);
}

void CRH5LADDERView::AskDeleteRow(int nRow) {
    wxMessageDialog ask(GetFrame(), wxString::Format(LoadResString(res::IDS_DELETE_ROW), nRow + 1),
                        LoadResString(res::IDS_DELETE_ROW_CAPTION), wxYES_NO | wxICON_QUESTION);
    if (ask.ShowModal() == wxID_YES) {
        const auto marks = InfoMarkArrays();
        if (LadderIsCommentRow(LadderRowFlags(m_rowFlags), nRow)) {
            DeleteCommentRow(*this, marks, nRow);
            RefreshLayout();
        } else {
            DeleteLineRow(*this, marks, nRow);
        }
        KeepCursorInRows();
        InvalidateRows(nRow, RowsInUse() + 1);
    }
    MarkModified();
    SaveUndoState();
}

void CRH5LADDERView::ShowNoRoomForRows() {
    wxString strText = LoadResString(res::IDS_NO_ROOM_FOR_ROWS);
    if (g_nLineLimit == LINE_LIMIT_SMALL)
        strText.Replace("300", "200");
    wxMessageDialog(GetFrame(), strText, LoadResString(res::IDS_PROGRAM_CHECK), wxOK).ShowModal();
}

void CRH5LADDERView::InsertLineAt(int nRow, bool bBelow) {
    // The line that the insertion pushes out at the end must hold nothing.
    if (!CanInsertLine(*this))
        return;
    const bool bCommentRow = LadderIsCommentRow(LadderRowFlags(m_rowFlags), nRow);
    int nLine = LadderLinesAbove(LadderRowFlags(m_rowFlags), nRow);
    if (bBelow && !bCommentRow)
        ++nLine;
    const int nNewRow = bBelow ? nRow + 1 : nRow;
    const auto marks = InfoMarkArrays();
    InsertBlankLine(*this, marks, nLine, nNewRow);
    InvalidateRows(nRow, RowsInUse());
    SaveUndoState();
}

void CRH5LADDERView::InsertCommentRowAt(int nRow) {
    // Refused as a paste is: the 800 display rows have no room for another row.
    if (!CanInsertCommentRow(*this)) {
        ShowNoRoomForRows();
        return;
    }
    RefreshLayout();
    std::array<wxString, PROG_COMMENT_LINES> lines;
    if (!EditRungComment(lines)) {
        RefreshLayout();
        return;
    }
    RowCommentText text;
    for (size_t k = 0; k < lines.size(); ++k) {
        const wxCharBuffer bytes = lines[k].To8BitData();
        text[k].assign(bytes.data(), bytes.length());
    }
    int nCol = 0, nCursorRow = 0;
    const bool bCursor = FindCursorCell(nCol, nCursorRow);
    const auto marks = InfoMarkArrays();
    InsertCommentRow(*this, marks, nRow, text);
    if (bCursor)
        SetCursorCell(0, nCursorRow + 1);
    InvalidateRows(nRow, RowsInUse());
    SaveUndoState();
}

void CRH5LADDERView::EndSelection() {
    const bool bShown = m_bSelStartSet || m_bSelEndSet;
    m_bSelStartSet = m_bSelEndSet = 0;
    m_nSelStartRow = m_nSelEndRow = -1;
    if (bShown)
        InvalidateGrid();
}

void CRH5LADDERView::DeleteMarkedRows() {
    const std::optional<RowRange> range =
        CompleteRowSelection(m_bSelStartSet, m_nSelStartRow, m_bSelEndSet, m_nSelEndRow, RowsInUse());
    if (!range) {
        m_bClipCopied = 0;
        EndSelection();
        return;
    }
    DeleteRowsOf(*range);
}

void CRH5LADDERView::DeleteRowsOf(RowRange range) {
    const auto marks = InfoMarkArrays();
    DeleteRowRange(*this, marks, range);
    KeepCursorInRows();
    m_bClipCopied = 0;
    EndSelection();
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    SaveUndoState();
    // The rows are gone from the program, whichever command took them.
    MarkModified();
    RefreshLayout();
    int nCol = 0, nRow = 0;
    KeepRowVisible(FindCursorCell(nCol, nRow) ? nRow : 0, range.Count());
    InvalidateRows(range.nFirst, RowsInUse() + range.Count());
}

void CRH5LADDERView::KeepRowVisible(int nRow, int nOffset) {
    if (!m_pCanvas || m_nDisplayMode != 0)
        return;
    const int y = GetScrollPosition().y;
    const int nTop = y / LADDER_ROW_HEIGHT;
    const int nBottom = nTop + m_pCanvas->GetClientSize().y / LADDER_ROW_HEIGHT;
    const int nTarget = nRow + nOffset;
    int yNew = y;
    if (nTarget > nBottom - 2)
        yNew = y + LADDER_ROW_HEIGHT * (nTarget - nBottom + 2);
    else if (nTarget < nTop)
        yNew = y + LADDER_ROW_HEIGHT * (nTarget - nTop);
    if (yNew != y)
        m_pCanvas->Scroll(-1, std::max(yNew, 0) / LADDER_ROW_HEIGHT);
}

void CRH5LADDERView::KeepCursorInRows() {
    int nCol = 0, nRow = 0;
    if (FindCursorCell(nCol, nRow))
        return;
    // The rows shrank under the cursor: it comes back to the last row, in its column, so the keys keep
    // a cell to act on.
    const auto* pMark = std::find(std::begin(m_cellMark), std::end(m_cellMark), 1);
    if (pMark != std::end(m_cellMark))
        SetCursorCell(int(pMark - std::begin(m_cellMark)) / PROG_MAX_ROWS, RowsInUse() - 1);
}

void CRH5LADDERView::DropMarksOfEmptyRows() {
    // A pinned box belongs to its coil: rows without one keep no box, and comment rows none at all.
    int nLine = 0;
    for (int nRow = 0; nRow < PROG_MAX_ROWS; ++nRow) {
        const bool bCommentRow = m_rowFlags[nRow] == ROW_COMMENT_FLAG;
        const bool bCoil =
            !bCommentRow && nLine < PROG_MAX_LINES && m_program.Line(nLine).m_byCoilLetter != ' ';
        if (!bCommentRow)
            ++nLine;
        if (bCoil)
            continue;
        m_pinMark[nRow] = m_dragMark[nRow] = 0;
        if (bCommentRow)
            m_hoverMark[nRow] = 0;
    }
}

void CRH5LADDERView::OnToolDelete() {
    if (m_bSelStartSet) {
        DeleteMarkedRows();
        return;
    }
    m_nTool = ekDelete;
    m_bSelectMode = 0;
}

void CRH5LADDERView::OnTrimProgram() {
    if (m_nRows <= g_nLineLimit)
        return;
    int nCol = 0, nRow = 0;
    const bool bCursor = FindCursorCell(nCol, nRow);
    const int nLineRow = LadderLinesAbove(LadderRowFlags(m_rowFlags), nRow);
    // The cursor and the boxes follow their program lines as the comment rows close up.
    std::array<int*, 3 + LADDER_COLUMNS> marks = {m_hoverMark, m_pinMark, m_dragMark};
    for (int c = 0; c < LADDER_COLUMNS; ++c)
        marks[size_t(3 + c)] = m_cellMark + PROG_MAX_ROWS * c;
    RemoveCommentRows(*this, marks);
    // A cursor on a comment row lands on the line that followed it.
    if (bCursor && !FindCursorCell(nCol, nRow))
        SetCursorCell(nCol, ClampRowTo(nLineRow, RowsInUse()));
    MarkModified();
    // The comment rows are part of every snapshot, so their removal is a step Undo takes back.
    SaveUndoState();
    RefreshLayout();
    if (m_pCanvas)
        m_pCanvas->Refresh();
}
