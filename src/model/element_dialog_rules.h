// Program model: what the element parameter dialog decides without its window. The copy of the block
// tables that its pages edit, which tabs a program offers, the numbers each page lists, the coil modes,
// the hex typing of a number list, and the checks that its OK runs against the rest of the program.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/hex_number_field.h"
#include "model/program_store.h"

// ---- the pages' copy of the block tables ---------------------------------------------------------

// One area of the copy: a whole table of the store (lead byte first), at its own offset in the image.
struct BlockImageArea {
    BlockTable table;
    uint16_t nImageOffset;
    uint16_t nBytes;
};

// Sixteen areas: every table but AQ. The A area is carried along with its first 200 bytes only; no
// page reads it.
inline constexpr std::array<BlockImageArea, 16> BLOCK_IMAGE_AREAS = {{
    {BlockTable::T, 0, 400},
    {BlockTable::C, 400, 400},
    {BlockTable::G, 800, 400},
    {BlockTable::R, 1200, 400},
    {BlockTable::H, 1600, 400},
    {BlockTable::L, 2000, 400},
    {BlockTable::A, 2400, 200},
    {BlockTable::P, 2600, 400},
    {BlockTable::AS, 3000, 800},
    {BlockTable::MD, 3800, 800},
    {BlockTable::MX, 4600, 400},
    {BlockTable::AR, 5000, 600},
    {BlockTable::PI, 5600, 500},
    {BlockTable::SHIFT, 6100, 20},
    {BlockTable::DR, 6120, 2500},
    {BlockTable::MU, 8620, 200},
}};

constexpr int BLOCK_IMAGE_BYTES = 8820;

// The image areas follow one another, and each fits the table it copies.
static_assert([] {
    int nNext = 0;
    for (const BlockImageArea& area : BLOCK_IMAGE_AREAS) {
        if (area.nImageOffset != nNext || area.nBytes > BlockTableOf(area.table).nAreaBytes)
            return false;
        nNext += area.nBytes;
    }
    return nNext == BLOCK_IMAGE_BYTES;
}());

// The dialog's copy of sixteen table areas, filled by the caller before the dialog opens.
struct BlockParamImage {
    uint8_t m_bytes[BLOCK_IMAGE_BYTES] = {};

    // Copies every area from the store's tables.
    void CopyFrom(const BlockParamTables& tables);
    // The area of a table; empty for AQ, which the image lacks.
    std::span<uint8_t> Area(BlockTable table);
    std::span<const uint8_t> Area(BlockTable table) const;
};
static_assert(sizeof(BlockParamImage) == BLOCK_IMAGE_BYTES);

// The area of a table in the image, or null for AQ.
const BlockImageArea* BlockImageAreaOf(BlockTable table);

// ---- tabs, pages and numbers ------------------------------------------------------------------------

// The table a kind's page edits; nothing for the coils without a table (Q, Y, M, N) and the blank coil.
std::optional<BlockTable> BlockTableOfKind(int nKind);

// The kinds of the dialog's tabs, in their order, for a program of model code nModelCode (capability
// bits) and series bLimit200. The last tab is always the blank coil.
std::vector<int> ElementTabs(int nModelCode, bool bLimit200);

// The tab label of a kind ("Q", "SHIFT", "' '" for the blank coil); empty for a kind without a tab.
std::string ElementTabLabel(int nKind);

// How many numbers the page of a kind lists: entry i is number i + 1 ("%.2X"), up to the highest number
// the kind's elements may take (TypedNumberLimit), one for the shift block. 0 for a kind without a page.
int PageNumberCount(int nKind, bool bLimit200);

// The number a page opens on: nNumber when its page lists it, else 1, so a bad number in a cell never
// reaches a table.
int PageOpeningNumber(int nKind, int nNumber, bool bLimit200);

// ---- coil modes -------------------------------------------------------------------------------------

// The radio index of a Q, Y, M or N coil's prefix byte: normal 0, set 1, reset 2, toggle 3; any other
// byte is normal.
int CoilModeIndexFromPrefix(int nPrefix);
// The prefix byte of a mode index; an index outside 0..3 gives the normal mode.
uint8_t CoilPrefixFromModeIndex(int nModeIndex);

// ---- hex typing into a number list ----------------------------------------------------------------------

// The value of a typed key: the digit keys and the numeric pad's digits 0..9, the letter keys A..F
// 10..15, every other key -1. Key codes are the toolkit's ('0'..'9', 'A'..'F', the numeric pad's own).
int HexKeyValue(int nKey);

// What one key does to a number list.
struct HexTypingStep {
    bool bConsumed = false;   // false: the key goes on to the list unchanged
    int nSelect = -1;         // the entry to select, -1 to keep the selection
    bool bOpen = false;       // the list opens
    bool bClose = false;      // the list closes
    bool bSelChange = false;  // the page's selection-change handling runs
};

// A key pressed while the number list has the focus. nFirstKey is the key remembered while the list
// was closed (0: none), bListOpen whether the list is open, nEntries its entries. A closed list
// remembers the key; a digit other than 0 selects its entry and opens the list. An open list takes
// the two keys as one hex number when the list holds it, else the second key alone (0 the first entry)
// and closes. An entry beyond the list keeps the selection.
HexTypingStep HexTypeKey(int& nFirstKey, bool bListOpen, int nEntries, int nKey);

// ---- the checks of OK -------------------------------------------------------------------------------------

// A coil of the same kind and number elsewhere in the program: the line and the coil's name.
struct NumberClash {
    int nLine;
    bool bTwoLetter;  // the name is prefix, letter and digits
    uint8_t byPrefix;
    uint8_t byLetter;
    std::string strDigits;  // the two hex digits
};

// The first line of the program whose coil has kind nKind and number nNumber ("%.2X"). The coils of
// Q, Y, M, N and the blank coil may repeat, so they never clash.
std::optional<NumberClash> FindNumberClash(const ProgramImage& program, int nKind, int nNumber);
// The message of a clash: string 61518 with the one-letter name, or 61663 with the two letters and
// the digits.
wxString NumberClashMessage(const NumberClash& clash);

// A paired timer occupies its number n and n + 1. The number of the first timer coil on another line
// than nLine that overlaps timer n (paired or not) or is overlapped by it, as the message names it.
std::optional<int> FindPairedTimerClash(const ProgramImage& program, int nLine, int n, bool bPaired);
// String 61518 with "T" and the number.
wxString PairedTimerClashMessage(int nNumber);

// Why a counter counting a fast input is refused.
enum class FastInputRefusal {
    None,
    SharedInput,      // another fast counter of the program counts the same input
    ResetOnSameInput  // the reset input of a mode-7 counter is its own fast input
};

struct FastInputVerdict {
    FastInputRefusal refusal = FastInputRefusal::None;
    int nInput = 0;  // the fast input number (the low nibble of byte 1)
};

// The checks of the counter record pRecord (10 bytes, as the page holds it) on line nLine, against the
// stored counter table of program. They apply in the fast counting modes 7 and 8. In mode 8 bytes 6
// and 7 are digits of the values A and B, so the reset-input rule is a mode-7 rule only.
FastInputVerdict CheckFastInput(const ProgramImage& program, int nLine, std::span<const uint8_t> record);
// The message of a refusal: string 61690 with the input number, or string 61717.
wxString FastInputMessage(const FastInputVerdict& verdict);
