// Program model: the undo ring's four snapshots. Each holds the state after an edit: the ladder (lines,
// links, row flags, row comments, row count), the T, C, G, R, H, L and P tables, the text screens and
// the editor's cursor marks. Everything else (the other block tables, element comments, settings, the
// title block) stays as it is when a snapshot comes back, except across a step that replaced the whole
// program store, which moves every block table and the program's password with it.
#pragma once

#include <span>

#include "model/program_data.h"

// The editor's cursor marks as the ring keeps them: column x 800 + row, the cursor being the mark 1.
constexpr int UNDO_CELL_MARKS = 7 * PROG_MAX_ROWS;
using CellMarks = std::span<int32_t, UNDO_CELL_MARKS>;
using ConstCellMarks = std::span<const int32_t, UNDO_CELL_MARKS>;

// A ring with no snapshot yet: the first one stored makes nothing undoable.
void ResetUndoRing(UndoRing& ring);
// Stores the current state as the newest snapshot; whatever could be redone is gone.
void SaveUndoSnapshot(UndoRing& ring, const ProgramData& program, ConstCellMarks marks);

// Makes the newest snapshot (just stored for a command that replaced the whole program store) a step
// that also moves what no snapshot keeps: the block tables outside the ring and the password, from
// `before` (the store as it stood before the command) to the program's now.
void MarkWholeStoreStep(UndoRing& ring, const ProgramData& program, const BlockParamTables& before,
                        int nPasswordBefore);

// True when the program differs from the newest snapshot in what the ring keeps (the cursor marks
// aside), or when there is none: an edit that leaves it equal has nothing for Undo to take back.
bool DiffersFromNewestSnapshot(const UndoRing& ring, const ProgramData& program);

// True when the records the ring keeps (T, C, G, R, H, L, P) differ between the two stores.
bool UndoTablesDiffer(const BlockParamTables& a, const BlockParamTables& b);

// Whether a step back or forward is available; with four slots at most three steps are.
bool CanUndo(const UndoRing& ring);
bool CanRedo(const UndoRing& ring);

// Steps back one snapshot and copies it into the program and the marks. Returns the row of the last
// mark found (scanning column by column), or -1; nothing changes when no step is available.
int UndoSnapshot(UndoRing& ring, ProgramData& program, CellMarks marks);
// Steps forward one snapshot, likewise; returns the row of the last mark equal to 1, or -1.
int RedoSnapshot(UndoRing& ring, ProgramData& program, CellMarks marks);
