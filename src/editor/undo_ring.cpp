// Ladder editor: the view's side of the undo ring: storing the state after an edit, and Undo and Redo
// with what follows a snapshot that comes back.
#include "model/undo_ring.h"

#include "core/rh5ladder_view.h"

void CRH5LADDERView::SaveUndoState() {
    SaveUndoSnapshot(m_undo, *this, ConstCellMarks(m_cellMark));
}

void CRH5LADDERView::OnEditUndo() {
    if (!CanUndo(m_undo))
        return;
    const int nCursorRow = UndoSnapshot(m_undo, *this, CellMarks(m_cellMark));
    // The program now differs from the one the last save wrote, so it must not be dropped unasked.
    MarkModified();
    DropMarksOfEmptyRows();
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    RefreshLayout();
    ScrollToLine(nCursorRow);
    if (m_pCanvas)
        m_pCanvas->Refresh();
}

void CRH5LADDERView::OnEditRedo() {
    if (!CanRedo(m_undo))
        return;
    const int nCursorRow = RedoSnapshot(m_undo, *this, CellMarks(m_cellMark));
    MarkModified();
    DropMarksOfEmptyRows();
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    // The row count may differ from the snapshot that was on screen, so the page takes its size too.
    RefreshLayout();
    ScrollToLine(nCursorRow);
    if (m_pCanvas)
        m_pCanvas->Refresh();
}
