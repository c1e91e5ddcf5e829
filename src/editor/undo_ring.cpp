// Ladder editor: the view's side of the undo ring: storing the state after an edit, and Undo and Redo
// with what follows a snapshot that comes back.
#include "model/undo_ring.h"

#include <algorithm>

#include "core/rh5ladder_view.h"
#include "model/ladder_find.h"

namespace {

// The block a program line's coil names, as a pinned box knows it ("T01", "AS02"); empty for a line
// without a coil.
std::string CoilBlockName(const ProgramLine& line) {
    return line.m_byCoilLetter == ' ' || line.m_byCoilLetter == 0 ? std::string()
                                                                  : LadderCellText(line, LINE_COIL_CELL);
}

}  // namespace

void CRH5LADDERView::SaveUndoState() {
    SaveUndoSnapshot(m_undo, *this, ConstCellMarks(m_cellMark));
    // The steps that could bring a block back with its box are gone or no longer next.
    m_pinnedAway.clear();
}

std::vector<std::string> CRH5LADDERView::PinnedBlocks() const {
    std::vector<std::string> names = m_pinnedAway;
    int nLine = 0;  // the program line of the row being looked at
    for (int nRow = 0; nRow < PROG_MAX_ROWS; ++nRow) {
        if (m_rowFlags[nRow] == ROW_COMMENT_FLAG)
            continue;
        const int nRowLine = nLine++;
        if (m_pinMark[nRow] != 1 || nRowLine >= PROG_MAX_LINES)
            continue;
        const std::string strName = CoilBlockName(m_program.Line(nRowLine));
        if (!strName.empty() && std::find(names.begin(), names.end(), strName) == names.end())
            names.push_back(strName);
    }
    return names;
}

void CRH5LADDERView::RepinBlocksAfterStep(std::vector<std::string> pinned) {
    // Rows may have moved under the boxes: a pin follows its block, not the row it stood on.
    std::fill(std::begin(m_pinMark), std::end(m_pinMark), 0);
    std::fill(std::begin(m_dragMark), std::end(m_dragMark), 0);
    int nLine = 0;
    for (int nRow = 0; nRow < PROG_MAX_ROWS; ++nRow) {
        if (m_rowFlags[nRow] == ROW_COMMENT_FLAG) {
            m_hoverMark[nRow] = 0;  // a comment row has no box
            continue;
        }
        const int nRowLine = nLine++;
        if (nRowLine >= PROG_MAX_LINES)
            continue;
        const auto it = std::find(pinned.begin(), pinned.end(), CoilBlockName(m_program.Line(nRowLine)));
        if (it == pinned.end())
            continue;
        m_pinMark[nRow] = 1;
        pinned.erase(it);
    }
    // What is left lost its block in this step; the box waits for a Redo or Undo that brings it back.
    m_pinnedAway = std::move(pinned);
}

void CRH5LADDERView::OnEditUndo() {
    if (!CanUndo(m_undo))
        return;
    std::vector<std::string> pinned = PinnedBlocks();
    const int nCursorRow = UndoSnapshot(m_undo, *this, CellMarks(m_cellMark));
    // The program now differs from the one the last save wrote, so it must not be dropped unasked.
    MarkModified();
    RepinBlocksAfterStep(std::move(pinned));
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    RefreshLayout();
    ScrollToLine(nCursorRow);
    m_lcdPanel.OnProgramReplaced();
    if (m_pCanvas)
        m_pCanvas->Refresh();
}

void CRH5LADDERView::OnEditRedo() {
    if (!CanRedo(m_undo))
        return;
    std::vector<std::string> pinned = PinnedBlocks();
    const int nCursorRow = RedoSnapshot(m_undo, *this, CellMarks(m_cellMark));
    MarkModified();
    RepinBlocksAfterStep(std::move(pinned));
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    // The row count may differ from the snapshot that was on screen, so the page takes its size too.
    RefreshLayout();
    ScrollToLine(nCursorRow);
    m_lcdPanel.OnProgramReplaced();
    if (m_pCanvas)
        m_pCanvas->Refresh();
}
