// Program model: one difference that the comparison of the open program with the relay's program finds,
// as the compare result list shows it.
#pragma once

// What differs at a cell.
enum DiffKind : int {
    DIFF_CONTACT = 1,        // a contact cell
    DIFF_COIL = 2,           // the coil cell
    DIFF_BLOCK = 3,          // the parameters of the coil's block
    DIFF_VERTICAL_LINK = 4,  // the vertical link at the link position right of the cell
};

struct CompareDifference {
    int nRow;   // the display row
    int nCell;  // 0..2 a contact column, 3 the coil
    int nKind;  // a DiffKind
};
