// Element parameter dialog, window-free: the move (MU) record as its page shows and writes it. The
// record is 10 bytes:
//   byte 1     high nibble the mode 1..5; the low nibble is carried as it is
//   bytes 2-4  the source: a constant 0..65535 as five BCD digits (byte 2 the ten-thousands), or a
//              data register 80, number 01..EF, 00
//   bytes 5-7  the destination, always a data register: 80, number 01..F0, 00
//   bytes 8-9  the count 0..127: byte 8 its hundreds, byte 9 tens and ones in BCD
// The page types the constant and the count in hex and stores their decimal digits: FFFF is 06 55 35,
// a count of 7F is 01 27.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <span>
#include <string>

#include "model/run_state.h"

constexpr int MOVE_MODE = 1;
constexpr int MOVE_SOURCE = 2;
constexpr int MOVE_DEST = 5;
constexpr int MOVE_COUNT = 8;
constexpr int MOVE_RECORD_BYTES = 10;
constexpr int MOVE_SOURCE_REGISTERS = 0xEF;  // the source list: DR01..DREF
constexpr int MOVE_DEST_REGISTERS = 0xF0;    // the destination list: DR01..DRF0

struct MovePageView {
    int nModeItem = 0;             // mode - 1; -1 for a mode past the list
    unsigned nModeTextId = 0;      // its description; 0 an empty text
    bool bRegisterSource = false;  // the radio group: 0 constant, 1 register
    std::string strSource;         // the constant in hex, "%.4X"; empty for a register source
    int nSourceRegisterItem = -1;  // register - 1; -1 for a constant or a number past the list
    int nDestItem = -1;            // register - 1; -1 for a number past the list
    std::string strCount;          // "%.2X"
    wxString strHint;              // the second value the mode reads and, with a register, the count
    bool bLocked = false;          // the view runs: every control only shows
};

// The page for a record; pLive while the view runs, whose source value and count then stand in the
// source and count edits as four hex digits.
MovePageView ShowMoveRecord(std::span<const uint8_t> record, const MoveRun* pLive);

// The mode list chose nItem: mode nItem + 1 into the high nibble of byte 1, the low one kept.
void SetMoveMode(std::span<uint8_t> record, int nItem);
// A radio button: the source becomes the constant 1 (also when it was a constant) or DR01.
void ChooseMoveSource(std::span<uint8_t> record, bool bRegister);
// The source list chose register nItem + 1, the destination list register nItem + 1.
void SetMoveSourceRegister(std::span<uint8_t> record, int nItem);
void SetMoveDest(std::span<uint8_t> record, int nItem);

// The source edit's text read as a hex number: 0..FFFF is stored as five decimal digits (true);
// anything else stores nothing (false), and the edit gets MoveConstantText back. A register source
// takes no constant.
bool StoreMoveConstant(std::span<uint8_t> record, long nValue);
std::string MoveConstantText(std::span<const uint8_t> record);
// The count edit's text read as a hex number: 0..7F is stored as decimal digits (true), anything else
// stores nothing (false), and the edit gets MoveCountText back.
bool StoreMoveCount(std::span<uint8_t> record, long nValue);
std::string MoveCountText(std::span<const uint8_t> record);
