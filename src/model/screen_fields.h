// Program model: the fields of the text screens that show a block's values. A field of a block the
// program no longer uses, or one asking for a value the block's mode does not have, would show stale
// values on the relay's display, so every edit blanks such fields.
#pragma once

#include "model/program_data.h"

// Rebuilds the block usage from the coils (UpdateBlockUsage), then blanks, on screens H01..H1F, the row
// and inline fields of T, R, G and C blocks that are not in use or have mode 0, and the row fields of C
// and G blocks that ask for a value their mode lacks. Other fields and texts are left as they are.
void RemoveStaleScreenFields(ProgramData& program);
