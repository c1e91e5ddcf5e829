// Program model: storing and restoring the undo ring's snapshots and stepping its counters.
#include "model/undo_ring.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int UNDO_MAX_STEPS = UNDO_SLOTS - 1;  // the current state always holds one slot

// Slots run in a circle: with four of them slot 3 is followed by 0. The -1 of an empty ring also
// leads to 0, so the first snapshot after ResetUndoRing lands there.
int NextSlot(int nSlot) {
    return nSlot < 0 || nSlot >= UNDO_SLOTS - 1 ? 0 : nSlot + 1;
}

// The mirror of NextSlot: slot 0 steps back to the last slot.
int PreviousSlot(int nSlot) {
    return nSlot <= 0 ? UNDO_SLOTS - 1 : nSlot - 1;
}

// Overwrites slot nSlot completely. The byte counts are those of the ring's arrays, so the
// program's arrays must have the same sizes. Block tables are indexed by their place in
// UNDO_BLOCK_TABLES first and by the slot second; Restore has to walk the same list in the same
// order.
void Store(UndoRing& ring, int nSlot, const ProgramData& program, ConstCellMarks marks) {
    std::copy(marks.begin(), marks.end(), ring.m_cellMark[nSlot]);
    ring.m_nRows[nSlot] = program.m_nRows;
    std::memcpy(ring.m_lines[nSlot], program.m_lines, sizeof ring.m_lines[nSlot]);
    std::memcpy(ring.m_links[nSlot], program.m_links, sizeof ring.m_links[nSlot]);
    std::memcpy(ring.m_rowFlags[nSlot], program.m_rowFlags, sizeof ring.m_rowFlags[nSlot]);
    std::memcpy(ring.m_rowComments[nSlot], program.m_rowComments, sizeof ring.m_rowComments[nSlot]);
    for (size_t t = 0; t < UNDO_BLOCK_TABLES.size(); ++t)
        std::memcpy(ring.m_blockTables[t][nSlot], program.m_blockTables.Area(UNDO_BLOCK_TABLES[t]),
                    sizeof ring.m_blockTables[t][nSlot]);
    std::memcpy(ring.m_textScreens[nSlot], program.m_textScreens, sizeof ring.m_textScreens[nSlot]);
}

// Copies slot nSlot back; returns the row of the last mark that bMatch accepts, or -1.
template <class Match>
int Restore(const UndoRing& ring, int nSlot, ProgramData& program, CellMarks marks, Match bMatch) {
    // A mark's index is column x 800 + row, so the remainder gives the row: index 1603 is column
    // 2, row 3. Later matches replace earlier ones, which makes the last one count.
    int nCursorRow = -1;
    for (int i = 0; i < UNDO_CELL_MARKS; ++i) {
        marks[size_t(i)] = ring.m_cellMark[nSlot][i];
        if (bMatch(marks[size_t(i)]))
            nCursorRow = i % PROG_MAX_ROWS;
    }
    program.m_nRows = ring.m_nRows[nSlot];
    std::memcpy(program.m_lines, ring.m_lines[nSlot], sizeof ring.m_lines[nSlot]);
    std::memcpy(program.m_links, ring.m_links[nSlot], sizeof ring.m_links[nSlot]);
    std::memcpy(program.m_rowFlags, ring.m_rowFlags[nSlot], sizeof ring.m_rowFlags[nSlot]);
    std::memcpy(program.m_rowComments, ring.m_rowComments[nSlot], sizeof ring.m_rowComments[nSlot]);
    for (size_t t = 0; t < UNDO_BLOCK_TABLES.size(); ++t)
        std::memcpy(program.m_blockTables.Area(UNDO_BLOCK_TABLES[t]), ring.m_blockTables[t][nSlot],
                    sizeof ring.m_blockTables[t][nSlot]);
    std::memcpy(program.m_textScreens, ring.m_textScreens[nSlot], sizeof ring.m_textScreens[nSlot]);
    return nCursorRow;
}

bool KeptByRing(BlockTable table) {
    return std::ranges::find(UNDO_BLOCK_TABLES, table) != UNDO_BLOCK_TABLES.end();
}

// What a whole-store step moves beside its snapshot: the tables no snapshot keeps, and the password.
void RestoreOutsideRing(const UndoRing::WholeStoreStep::Store& store, ProgramData& program) {
    // Restore has already put the ring's own tables back, so only the others are copied here.
    for (const BlockTableInfo& info : BLOCK_TABLES)
        if (!KeptByRing(info.table))
            std::memcpy(program.m_blockTables.Area(info.table), store.m_tables.Area(info.table),
                        info.nAreaBytes);
    program.m_nProgramPassword = store.m_nProgramPassword;
}

}  // namespace

void ResetUndoRing(UndoRing& ring) {
    // Clearing by bytes requires UndoRing to stay a trivially copyable struct.
    std::memset(&ring, 0, sizeof ring);
    // The count starts one below zero because the first snapshot is only the state to return to:
    // storing it makes the count 0, and the second one makes it 1, the first step that can be
    // undone.
    ring.m_nUndoCount = -1;
    ring.m_nRedoCount = 0;
    ring.m_nUndoSlot = -1;
}

void SaveUndoSnapshot(UndoRing& ring, const ProgramData& program, ConstCellMarks marks) {
    ring.m_nRedoCount = 0;
    if (ring.m_nUndoCount < UNDO_MAX_STEPS)
        ++ring.m_nUndoCount;
    // Once the count stands at its limit the slot still moves on. After a reset four saves fill
    // slots 0 to 3 and bring the count to 3; the fifth goes into slot 0 over the oldest state and
    // the count stays 3.
    ring.m_nUndoSlot = NextSlot(ring.m_nUndoSlot);
    Store(ring, ring.m_nUndoSlot, program, marks);
    // The slot may still carry the flag of a whole-store step it held earlier; left set, an undo
    // of this ordinary edit would bring back that step's old tables and password.
    ring.m_wholeSteps[ring.m_nUndoSlot].m_bWhole = 0;
}

// Must follow the SaveUndoSnapshot of the same command, since both stores are attached to the slot
// that save has just filled. UndoSnapshot uses m_before when it leaves this slot, RedoSnapshot
// uses m_after when it enters it.
void MarkWholeStoreStep(UndoRing& ring, const ProgramData& program, const BlockParamTables& before,
                        int nPasswordBefore) {
    if (ring.m_nUndoSlot < 0 || ring.m_nUndoSlot >= UNDO_SLOTS)
        return;
    UndoRing::WholeStoreStep& step = ring.m_wholeSteps[ring.m_nUndoSlot];
    step.m_bWhole = 1;
    step.m_before = {before, nPasswordBefore};
    step.m_after = {program.m_blockTables, program.m_nProgramPassword};
}

// The comparison is with the slot the ring stands on, which after an undo is the one stepped back
// to.
bool DiffersFromNewestSnapshot(const UndoRing& ring, const ProgramData& program) {
    const int n = ring.m_nUndoSlot;
    if (n < 0 || n >= UNDO_SLOTS)
        return true;
    // The kept array comes in by reference so that sizeof gives its full size; as a pointer only
    // the first few bytes would be compared.
    const auto differs = [](const auto& kept, const void* pNow) {
        return std::memcmp(kept, pNow, sizeof kept) != 0;
    };
    for (size_t t = 0; t < UNDO_BLOCK_TABLES.size(); ++t)
        if (differs(ring.m_blockTables[t][n], program.m_blockTables.Area(UNDO_BLOCK_TABLES[t])))
            return true;
    return ring.m_nRows[n] != program.m_nRows || differs(ring.m_lines[n], program.m_lines) ||
           differs(ring.m_links[n], program.m_links) || differs(ring.m_rowFlags[n], program.m_rowFlags) ||
           differs(ring.m_rowComments[n], program.m_rowComments) ||
           differs(ring.m_textScreens[n], program.m_textScreens);
}

bool UndoTablesDiffer(const BlockParamTables& a, const BlockParamTables& b) {
    return std::ranges::any_of(UNDO_BLOCK_TABLES, [&](BlockTable table) {
        return std::memcmp(a.Area(table), b.Area(table), BlockTableOf(table).nAreaBytes) != 0;
    });
}

bool CanUndo(const UndoRing& ring) {
    return ring.m_nUndoCount > 0 && ring.m_nUndoCount <= UNDO_MAX_STEPS && ring.m_nUndoSlot >= 0;
}

bool CanRedo(const UndoRing& ring) {
    return ring.m_nRedoCount > 0 && ring.m_nRedoCount <= UNDO_MAX_STEPS;
}

int UndoSnapshot(UndoRing& ring, ProgramData& program, CellMarks marks) {
    if (!CanUndo(ring))
        return -1;
    // A whole-store step is recorded in the slot it led to, so that slot's number is needed after
    // m_nUndoSlot has moved back.
    const int nLeft = ring.m_nUndoSlot;
    // An undo moves one step from the undo count to the redo count and a redo moves it back, so
    // their sum stays the same until the next save clears the redo count.
    --ring.m_nUndoCount;
    ring.m_nRedoCount = std::min(ring.m_nRedoCount + 1, UNDO_MAX_STEPS);
    ring.m_nUndoSlot = PreviousSlot(ring.m_nUndoSlot);
    const int nCursorRow = Restore(ring, ring.m_nUndoSlot, program, marks, [](int32_t n) { return n != 0; });
    if (ring.m_wholeSteps[nLeft].m_bWhole)
        RestoreOutsideRing(ring.m_wholeSteps[nLeft].m_before, program);
    return nCursorRow;
}

int RedoSnapshot(UndoRing& ring, ProgramData& program, CellMarks marks) {
    if (!CanRedo(ring))
        return -1;
    --ring.m_nRedoCount;
    ++ring.m_nUndoCount;
    ring.m_nUndoSlot = NextSlot(ring.m_nUndoSlot);
    const int nCursorRow = Restore(ring, ring.m_nUndoSlot, program, marks, [](int32_t n) { return n == 1; });
    // Here the slot just entered is the one that records the step, unlike in UndoSnapshot, where
    // it is the slot left behind.
    if (ring.m_wholeSteps[ring.m_nUndoSlot].m_bWhole)
        RestoreOutsideRing(ring.m_wholeSteps[ring.m_nUndoSlot].m_after, program);
    return nCursorRow;
}
