// Application core: pieces of the program file format that the current and the old reader share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/sim_event_rule.h"

class CArchive;

// The file order of the seven system-setting bytes, as indexes into m_sysSet:
// REMOTE I/O, M KEEP, I/O NUMBER, I/O ALARM, C KEEP, BACKLIGHT, Z SET.
inline constexpr std::array<int, 7> PROG_FILE_SYSSET_ORDER = {1, 3, 6, 5, 4, 2, 0};

// Packs the settings into their file bytes and back (the byte array is in file order).
void PackSystemSettings(const int* pSysSet, uint8_t* pBytes);
void UnpackSystemSettings(const uint8_t* pBytes, int* pSysSet);

// Reads a short text (a length byte and that many bytes) into a zero-terminated slot of nSlotBytes.
// The slot keeps at most nSlotBytes - 1 characters; the rest of the text is skipped so that the
// items after it stay in step. Throws when the file ends inside the text.
void ReadShortTextInto(CArchive& ar, uint8_t* pSlot, size_t nSlotBytes);
// Writes the text of a zero-terminated slot (up to its terminator or its end) as a short text.
void WriteShortTextFrom(CArchive& ar, const uint8_t* pSlot, size_t nSlotBytes);

// The simulation rules: an int32 count, then per rule its eight ints and three strings in file order.
// A count that the rest of the file cannot hold fails the load before anything is allocated.
void ReadSimEventRules(CArchive& ar, std::vector<SimEventRule>& rules);
void WriteSimEventRules(CArchive& ar, const std::vector<SimEventRule>& rules);
