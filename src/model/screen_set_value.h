// Program model: the set value of a block as a text screen's field shows it, one text for the LCD,
// the printed text-screen pages and the screen editor's preview. Each of them lays the characters out
// in its own cells (points, units, marks); the characters themselves come only from here.
#pragma once

#include <string>

#include "model/program_store.h"
#include "model/run_state.h"

// The value text of block n of kind cKind for field sub-index nSub, from the block's record:
//   T       four digits of the preset, or a reference of four characters (" T05", "AT01", " T10")
//   C       mode byte below 0x80: six digits or a reference padded to six; mode 8: sub 1 four digits
//           (the measuring window), sub 2 and 3 six digits or a reference; mode byte 0x90 on: empty
//   D       the register's stored operand: " 01234", "-01234" or a reference padded to six
//   G       sub 1 Ax, sub 2 Ay: four digits or a reference; sub 3 the compare value as a T preset
//   O       AQ n's constant (times four in the current ranges) in four digits or a reference, then
//           the unit "V " or "mA" of the channel's output mode
//   R       modes 1, 2: two weekday names and four digit pairs; mode 3: six digit pairs; mode 4: one
//           weekday name and three digit pairs. Weekday names are "SU".."SA" in every language.
// A block number outside its table, a kind without a set value or a reference that names nothing gives
// an empty text.
std::string ScreenSetValueText(const BlockParamTables& tables, const RunState& run, char cKind, int n,
                               int nSub);

// True when a value text starts with a reference name rather than a digit (a reference shows without
// a decimal point).
bool IsReferenceText(const std::string& strText);

// The output mode 0..3 of AQ n (1..4): 1 and 3 are the milliampere ranges; 0 for any other n.
int AqOutputMode(const RunState& run, int n);
constexpr bool IsCurrentRange(int nMode) {
    return nMode == 1 || nMode == 3;
}
