// Program model: the editing rules of the ladder. Wires, vertical links and deletions within a line;
// program lines and display rows inserted and removed with everything that moves with them; the row
// selection copied, cut and pasted through the line clipboard; and the coil and contact cells that the
// element dialogs hand back. They read and write the program alone (and the per-row arrays a caller
// hands in), so the view's editing methods only choose which rule applies where.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/program_data.h"

// Arrays of the caller that travel with their display rows (the view's information-box marks), each of
// PROG_MAX_ROWS ints. A row that comes in, or that takes another's place, brings its own marks or none.
using RowMarkArrays = std::span<int* const>;

// ---- within one line ---------------------------------------------------------------------------

// True when a vertical link joins link position k (0..2) of line nLine to the line above or below:
// its marker or the next line's marker is set.
bool VerticalLinkTouches(const ProgramData& program, int nLine, int k);

// The wire tool on contact k of line nLine: the cell becomes a wire, and its link byte a wire too
// unless a vertical link touches the position, whose code the wire keeps.
void PlaceWire(ProgramData& program, int nLine, int k);

// The vertical-link tool at link position k of line nLine (1..299): adds the link between line
// nLine - 1 and nLine, or removes it when it is there, in both lines' link bytes and in the marker.
// Line 0 has no line above it and is left alone.
void ToggleVerticalLink(ProgramData& program, int nLine, int k);

// The delete tool on cell nCell of line nLine (0..2 the contacts, 3 the coil). The cell's element goes;
// a contact's wire link goes with it, a vertical-link code stays. False, nothing changed, when the cell
// holds no element: the tool then offers to delete the whole row.
bool DeleteCellElement(ProgramData& program, int nLine, int nCell);

// The delete tool on link position k of line nLine: removes the vertical link from the line above.
// On line 0 it deletes the contact left of the position instead. False, nothing changed, when there is
// nothing to delete there: the tool then offers to delete the whole row.
bool DeleteAtLinkPosition(ProgramData& program, int nLine, int k);

// ---- lines and display rows --------------------------------------------------------------------

// A blank line can come in only when the last display row in use is an empty program line, which the
// insertion pushes out of the program.
bool CanInsertLine(const ProgramData& program);

// Inserts blank program line nLine, shown by a new program-line row at display row nRow: the lines from
// nLine and the rows from nRow move down by one; the row count stays. A line index past the store's
// lines, or a row past its rows, inserts no line or no row.
void InsertBlankLine(ProgramData& program, RowMarkArrays marks, int nLine, int nRow);

// Deletes program-line row nRow and its line: the rows and lines below move up, a blank line enters at
// the end, and the row count stays.
void DeleteLineRow(ProgramData& program, RowMarkArrays marks, int nRow);

// Four lines of a comment row's text, as the rung-comment dialog returns them (bytes, at most 51 each).
using RowCommentText = std::array<std::string, PROG_COMMENT_LINES>;

// The display rows hold at most 800 rows, so a comment row needs a free one.
bool CanInsertCommentRow(const ProgramData& program);
// Inserts a comment row with text at display row nRow; the rows from there move down by one and the row
// count grows by one. Nothing when no row is free.
void InsertCommentRow(ProgramData& program, RowMarkArrays marks, int nRow, const RowCommentText& text);
// Deletes comment row nRow; the rows below move up and the row count drops by one.
void DeleteCommentRow(ProgramData& program, RowMarkArrays marks, int nRow);
// Removes every comment row and its text; the program lines keep their order.
void RemoveCommentRows(ProgramData& program, RowMarkArrays marks);

// A run of display rows nFirst..nLast.
struct RowRange {
    int nFirst;
    int nLast;
    int Count() const { return nLast - nFirst + 1; }
};

// The marked rows completed: an end that is not set (or below 0) takes the other end's row; the ends
// are ordered and kept to the nRows rows in use. Nothing when neither end names a row.
std::optional<RowRange> CompleteRowSelection(int bStartSet, int nStartRow, int bEndSet, int nEndRow,
                                             int nRows);

// Deletes the display rows of range with their program lines: the rows and lines below move up, as many
// blank lines enter at the end, and the row count drops by the comment rows deleted.
void DeleteRowRange(ProgramData& program, RowMarkArrays marks, RowRange range);

// ---- the line clipboard ------------------------------------------------------------------------

// Fills clip with the rows of range: their program lines one after the other, and every row's flag and
// text. Each comment row copied lowers the header number by one.
void CopyRowsToClipboard(ProgramData& program, RowRange range, ClipboardImage& clip);

// True when the clipboard's rows can be pasted at display row nRow: the program has as many empty lines
// at its end (from the last row up to nRow) as the clipboard has lines, and the comment rows stay
// within 500.
bool PasteFits(const ProgramData& program, const ClipboardImage& clip, int nRow);

// Inserts the clipboard's rows above display row nRow and its lines above the first program line at or
// after it; the lines pushed out at the end are empty (PasteFits). The row count grows by the comment
// rows pasted.
void PasteRows(ProgramData& program, RowMarkArrays marks, const ClipboardImage& clip, int nRow);

// ---- the cells the element dialogs write ----------------------------------------------------------

// The element dialog's view of a coil cell: its kind (the blank coil for an empty one), prefix byte and
// number (-1 when its digits are not hex digits).
struct CoilChoice {
    int nKind;
    uint8_t byPrefix;
    int nNumber;
};
CoilChoice CoilChoiceOf(const ProgramLine& line);

// Writes the coil of kind nKind with prefix byPrefix and number nNumber (two upper-case hex digits) into
// the line's coil cell; the two-letter blocks spell themselves in the prefix, and the shift block is
// always numbered 01. False, the cell unchanged, for any other kind (the blank coil).
bool WriteCoilCell(ProgramLine& line, int nKind, uint8_t byPrefix, int nNumber);

// The contact letter that a drawing tool hands the contact dialog; ' ' for a tool that names none.
uint8_t ContactLetterOfTool(int nTool);

// Writes the contact dialog's cell into contact k of line nLine: letter and digits always, the link byte
// only where no vertical link arrives from above, whose code the cell keeps.
void WriteContactCell(ProgramData& program, int nLine, int k, const ProgramLine::Contact& cell);
