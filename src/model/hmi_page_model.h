// Program model: the text display records H01..H1F as the text display page and the text-screen
// editor share them. Block Hn stands for text screen n; the high nibble of byte 1 is its mode, 1 or
// 2. Mode 1 is also the editor's mark of a screen in use: the editor marks the screens whose record
// holds 0x10 when it opens, and when it is confirmed writes 0x10 for the marked screens and 0x20 for
// the others into all 31 records.
#pragma once

#include <array>
#include <cstdint>
#include <span>

constexpr int HMI_BLOCKS = 31;
constexpr uint8_t HMI_MARKED = 0x10;    // byte 1 of a marked screen (mode 1)
constexpr uint8_t HMI_UNMARKED = 0x20;  // byte 1 of the others (mode 2, as a new record)

// The mode of a record, its high nibble as stored.
int HmiMode(std::span<const uint8_t> record);
// The entry of the mode list: mode 1 entry 0, mode 2 entry 1, any other mode none (-1).
int HmiModeEntry(std::span<const uint8_t> record);
// Chooses mode entry + 1; the low nibble is kept.
void SetHmiModeEntry(std::span<uint8_t> record, int nEntry);
// The description of a mode: its string, or 0 for a mode without one.
unsigned HmiModeTextId(int nMode);

// The marks of the text-screen editor from the H table (lead byte first): entry n (1..31) is true
// when record n holds 0x10; entry 0, the unused screen, is never marked.
std::array<bool, HMI_BLOCKS + 1> HmiScreenMarks(std::span<const uint8_t> table);
// Writes the editor's marks back into byte 1 of every record.
void WriteHmiScreenMarks(std::span<uint8_t> table, const std::array<bool, HMI_BLOCKS + 1>& marks);
