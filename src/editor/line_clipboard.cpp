// Ladder editor: the row selection and the line clipboard: marking the first and last row, and copying,
// cutting and pasting display rows (program lines with their links, comment rows with their texts).
#include <algorithm>

#include "core/rh5ladder_view.h"
#include "editor/ladder_geometry.h"

void CRH5LADDERView::OnMarkStart() {
    const bool bChanged = m_nSelStartRow != m_nMenuRow;
    m_nSelStartRow = m_nMenuRow;
    m_bSelStartSet = 1;
    if (bChanged)
        InvalidateGrid();
}

void CRH5LADDERView::OnMarkEnd() {
    const bool bChanged = m_nSelEndRow != m_nMenuRow;
    m_nSelEndRow = m_nMenuRow;
    m_bSelEndSet = 1;
    if (bChanged)
        InvalidateGrid();
}

void CRH5LADDERView::OnCopyLines() {
    const std::optional<RowRange> range =
        CompleteRowSelection(m_bSelStartSet, m_nSelStartRow, m_bSelEndSet, m_nSelEndRow, RowsInUse());
    if (!range)
        return;
    CopyRowsToClipboard(*this, *range, m_clip);
    m_bClipCopied = 1;
    m_bClipFromCut = 0;
    m_bClipFilled = 1;
    EndSelection();
}

void CRH5LADDERView::OnCutLines() {
    const std::optional<RowRange> range =
        CompleteRowSelection(m_bSelStartSet, m_nSelStartRow, m_bSelEndSet, m_nSelEndRow, RowsInUse());
    if (!range)
        return;
    CopyRowsToClipboard(*this, *range, m_clip);
    DeleteRowsOf(*range);
    m_bClipFromCut = 1;
    m_bClipFilled = 1;
}

void CRH5LADDERView::OnPasteLines() {
    int nCol = 0, nRow = 0;
    if (!FindCursorCell(nCol, nRow))
        return;
    if (!PasteFits(*this, m_clip, nRow)) {
        ShowNoRoomForRows();
        return;
    }
    const auto marks = InfoMarkArrays();
    PasteRows(*this, marks, m_clip, nRow);
    SaveUndoState();
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    MarkModified();
    RefreshLayout();
    const int nCount = m_clip.m_nRowCount;
    KeepRowVisible(nRow, nCount);
    // The cursor stays on the row it was on, now below the pasted rows.
    SetCursorCell(nCol, std::min(nRow + nCount, RowsInUse() - 1));
    InvalidateRows(nRow, RowsInUse());
}
