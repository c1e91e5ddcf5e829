// Program model: the comparison of the relay's program with the open one, line by line, cell by cell,
// link by link and block by block, the display rows of its differences and the texts the result list
// shows for each. Window-free: both programs are plain images.
#pragma once

#include <deque>
#include <string>

#include "model/compare_difference.h"
#include "model/program_store.h"

// Every difference between device and program in scan order (lines 0..299, columns 0..3 within a
// line). nRow holds the program line. A contact's link byte is never compared; a coil whose four
// bytes agree has its block's record compared over the bytes its kind carries; a vertical link counts
// where one side has it and the other not. Neither image is changed.
std::deque<CompareDifference> CompareProgramImages(const ProgramImage& device, const ProgramImage& program);

// Replaces each difference's program line by the display row that shows it under rowFlags (comment
// rows flagged 1), walking rows 0..799 once in scan order; a line no row holds keeps its number, and
// so does every difference after it.
void MapDifferencesToRows(std::deque<CompareDifference>& diffs, LadderRowFlags rowFlags);

// The three texts of the nIndex-th difference (0-based) as the result list shows them: its number
// ("001"), its display row counted from 1 ("003") and the text of its kind ("Coil cell").
struct CompareDifferenceTexts {
    std::string strNumber;
    std::string strRow;
    std::string strKind;
};
CompareDifferenceTexts DifferenceTexts(int nIndex, const CompareDifference& diff);
