// Program model: replacing one operand of the ladder by another. The operand texts the replace window
// takes, the cells a search text finds, and the rules by which a found cell takes the replacement, one
// occurrence at a time or all of them in one run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/ladder_find.h"

struct ProgramData;
struct ProgramLine;

// What NormalizeOperand says of a text.
enum OperandCheck : int {
    OPERAND_VALID = 0,
    OPERAND_NOT_ON_MODEL = 1,  // a well-formed operand of a kind the model or its series lacks
    OPERAND_INVALID = 2,
};

// True for '0'..'9' and 'A'..'F': element numbers are written in upper-case hex digits only.
constexpr bool IsOperandHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Normalises an operand text as typed, in place, for a program of model code nModelCode in the series
// bLimit200 names. A valid text becomes one of: a one-letter kind with two hex digits (T1 and T001 become
// T01; lower case letters are inverted contacts), a two-letter block kind with two digits (AS1 becomes
// AS01), "D--" or "d--" for an edge contact (typed D or d), or three blanks for a blank cell (nothing
// typed). The number must lie in the kind's element range, 01 up to the kind's last element (M, T, C, R,
// G and H stop at 0F on the 200-line series). A text that is not valid is left as typed.
int NormalizeOperand(std::string& strText, int nModelCode, bool bLimit200);

// Whether cell nCell of a line holds the operand of a normalised text: a contact by its letter and digits,
// a coil by its letter and digits for one-letter kinds and by prefix, letter and digits for two-letter
// kinds. A two-letter block coil is never taken for the one-letter kind of its second letter (AS01 is no
// S01), so a replacement never turns a block into another by accident.
bool CellHoldsOperand(const ProgramLine& line, int nCell, std::string_view strOperand);

// The cells of the normalised operand, for FindLadderCell.
CellMatcher OperandMatcher(const ProgramData& program, std::string strOperand);

enum class ReplaceOutcome {
    Replaced,
    KindRefused,           // a contact-only kind into a coil, or a coil-only kind into a contact
    BlockDriven,           // a one-letter block that a coil of the program drives already
    TwoLetterBlockDriven,  // a two-letter block likewise
};

// Puts the normalised operand strReplacement into cell nCell (0..2 contacts, 3 the coil) of line nLine.
// A contact keeps its link byte; a blank replacement empties the cell. A coil of a one-letter block
// (T, C, R, G, H, L, S, P) or a two-letter block takes it only while no coil of the program drives that
// block, and drops the set, reset or toggle mode of an output coil; an output or marker coil that replaces
// another output or marker coil keeps its mode. Nothing changes unless the result is Replaced.
ReplaceOutcome ReplaceOperandAt(ProgramData& program, int nLine, int nCell, std::string_view strReplacement);

// An obstacle met during a replace-all run, for the caller to tell the user. For BlockDriven the answer
// true skips that occurrence and the run goes on; every other obstacle ends the run once it is told.
using ReplaceObstacle = std::function<bool(ReplaceOutcome outcome, LadderCellRef cell)>;

struct ReplaceAllResult {
    bool bFound = false;  // an occurrence was there, so the run was offered
    int nReplaced = 0;
    std::optional<LadderCellRef> lastCell;  // the cell the run looked at last, which becomes the cursor
};

// The one question before a replace-all run changes anything, asked at its first occurrence; false ends
// the run there.
using ReplaceConfirm = std::function<bool(LadderCellRef first)>;

// Replaces the normalised operand strSearch by strReplacement from the cursor in the direction: Up and
// Down from the cursor that way, DownAndOnFromTop throughout the program from its first cell.
ReplaceAllResult ReplaceAllOperands(ProgramData& program, std::optional<LadderCursor> cursor,
                                    const std::string& strSearch, std::string_view strReplacement,
                                    FindDirection direction, const ReplaceConfirm& confirm,
                                    const ReplaceObstacle& obstacle);
