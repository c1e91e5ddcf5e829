// Program model: walking the ladder's cells in the order find and replace visit them, and what the find
// window looks for: an element by its name, or the elements whose comment is a given text. Nothing here
// changes the program.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ProgramData;
struct ProgramLine;

// A cell of the ladder page: its display row and cell 0..2 (the contacts) or 3 (the coil).
struct LadderCellRef {
    int nRow;
    int nCell;
    // The grid column that shows the cell: contact k in column 2k, the coil in column 6.
    int Column() const { return 2 * nCell; }
    bool operator==(const LadderCellRef&) const = default;
};

// Where a search starts from: the editor's cursor, a grid column 0..6 (a link column too) and a display row.
struct LadderCursor {
    int nCol;
    int nRow;
};

// The directions of a search; the values are the radio buttons' positions in the find windows.
enum class FindDirection { Up = 0, Down = 1, DownAndOnFromTop = 2 };

// Whether cell nCell (0..3) of program line nLine is one a search looks for.
using CellMatcher = std::function<bool(int nLine, int nCell)>;

// The first cell from the cursor in the direction that matches. Downwards: the cells right of the cursor on
// its row, then every row below, each row's contacts 0, 1, 2 and then its coil. Upwards: the cells left of
// the cursor, then every row above, each row from its coil back to contact 0. DownAndOnFromTop goes on
// from the first row after the last one, up to and including the cursor's own cell, so every cell is
// visited once. Comment rows are skipped and only the rows in use count. Without a cursor a downward search
// starts at the first cell of row 0 and an upward one finds nothing.
std::optional<LadderCellRef> FindLadderCell(const ProgramData& program, std::optional<LadderCursor> cursor,
                                            FindDirection direction, const CellMatcher& matches);

// Every matching cell of the rows in use, in program order.
std::vector<LadderCellRef> FindAllLadderCells(const ProgramData& program, const CellMatcher& matches);

// The element name as the find window takes it from what was typed: a lone "D" or "d" stands for the
// rising or falling edge contact, whose cell reads "D--" or "d--"; any other text stays as it is.
std::string FindNameOfElement(const std::string& strTyped);

// The cells that show the element name: a name of three characters in a contact cell (letter and digits)
// or a coil cell (letter and digits, whatever the prefix: S01 also stops at the AS01 coil); a name of four
// characters in a coil cell by prefix, letter and digits (AS01). Upper and lower case are told apart, so t05
// finds the inverted T05 contact and not the T05 coil. Any other name matches nothing.
CellMatcher ElementNameMatcher(const ProgramData& program, std::string strName);

// The cells whose element carries a comment equal, byte for byte, to one of the texts: the comment that the
// ladder shows for the cell, so each element is taken on its own and an inverted contact carries the
// comment of its element. A blank text matches nothing.
CellMatcher CommentMatcher(const ProgramData& program, std::vector<std::string> texts);

// The element name a cell shows: a contact's letter and digits, a two-letter block coil's four characters,
// any other coil's letter and digits.
std::string LadderCellText(const ProgramLine& line, int nCell);
