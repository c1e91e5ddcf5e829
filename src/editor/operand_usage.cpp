// Ladder editor: the operand-usage strips above the ladder grid.
// Rebuilt after every change of the program; painted by the ladder painter.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::UpdateOperandUsage() {}
