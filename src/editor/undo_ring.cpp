// Ladder editor: the undo ring of four program snapshots.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::SaveUndoState() {}
