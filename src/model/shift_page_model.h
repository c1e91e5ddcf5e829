// Element parameter dialog, window-free: the shift block record S01 and the shift page's rules: the
// output kinds, how many outputs a first output leaves room for, and the record's changes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The 10-byte record of the SHIFT table: byte 1 the number of outputs (1..8), byte 2 the output
// kind letter, byte 3 the first output (binary), bytes 4 and 5 the shift-pulse input (ContactRef).
constexpr int SHIFT_COUNT = 1;
constexpr int SHIFT_KIND = 2;
constexpr int SHIFT_FIRST = 3;
constexpr int SHIFT_INPUT = 4;
constexpr int SHIFT_INPUT_NUMBER = 5;

// The output kinds in the order of the page's kind list.
inline constexpr std::string_view SHIFT_OUTPUT_KINDS = "QYMN";

// The last output number of a kind; 0 for a byte that is no output kind.
int ShiftOutputLimit(uint8_t byKind);
// How many outputs the count list offers from first output nFirst: up to 8, and no run past the
// kind's last output. 0 for no kind.
int ShiftCountChoices(uint8_t byKind, int nFirst);
// The number of outputs after the user typed first output nFirst: 1 when the run of nCount outputs
// would pass the kind's last output, else nCount. A Q register goes back to one output whenever
// its first output is typed.
int ShiftCountAfterFirst(uint8_t byKind, int nFirst, int nCount);

// The kind of entry nEntry of the kind list; the register starts at its first output again and keeps
// its number of outputs.
void ShiftSetKind(std::span<uint8_t> record, int nEntry);
// The entry of the kind list a record shows; 0 for a byte that is no kind.
int ShiftKindEntry(std::span<const uint8_t> record);
// The shift-pulse input of entry nEntry of the input list (0 Low, else its letter with number 1).
void ShiftSetInput(std::span<uint8_t> record, int nEntry);
