// Device link: four program lines as the payload of one line-group frame, and back. The relay takes a
// group column by column, packs each contact column's vertical links into one hex digit and codes the
// coil's prefix in one character; the old firmware does the same with one-digit element numbers.
//
// The functions take the line and link buffers instead of the view, so the upload applies them to the
// view's m_lines and m_links and the comparison (DecodeLinkDigitForCompare) to its private copies.
#pragma once

#include <cstdint>
#include <span>

#include "model/program_store.h"

// The new payload: frame positions 9..63 of the 67-byte "LW" request and "LR" reply. Positions 7-8
// hold the group number 1..75 as a decimal pair; group g carries program lines 4g-4 .. 4g-1.
struct LineGroupData {
    struct Column {
        uint8_t m_cells[4][3];  // contact cell c of lines 0..3: letter, high digit, low digit
        uint8_t m_byLinkDigit;  // vertical links into lines 0..3 as bits 3..0, '0'..'9', 'A'..'F'
    };
    Column m_columns[3];
    uint8_t m_coils[4][4];  // the coil of lines 0..3: prefix code, letter, high digit, low digit
};
static_assert(sizeof(LineGroupData) == 55);

// The old payload: frame positions 9..47 of the 51-byte frames; group number 1..50 in positions 7-8.
struct LineGroupDataOld {
    struct Column {
        uint8_t m_cells[4][2];  // letter and the one number digit
        uint8_t m_byLinkDigit;
    };
    Column m_columns[3];
    uint8_t m_coils[4][3];  // prefix code, letter, number digit
};
static_assert(sizeof(LineGroupDataOld) == 39);

constexpr int LINE_GROUP_DATA_AT = 9;  // frame position of the payload
constexpr int LINE_GROUP_LINES = 4;
constexpr int LINE_GROUP_COUNT = PROG_MAX_LINES / LINE_GROUP_LINES;  // 75
constexpr int OLD_LINE_BYTES = 12;
constexpr int OLD_LINE_GROUP_COUNT = 50;  // 200 lines of 12 bytes

// The program store's line and link buffers that a group is read from or written into: the view's
// own m_lines / m_links or the comparison's private copies.
using LineBytes = std::span<uint8_t, PROG_LINES_BYTES>;
using ConstLineBytes = std::span<const uint8_t, PROG_LINES_BYTES>;

// The one-character code of a coil prefix on the wire ('1' normal, '2' set, '3' reset, '4' toggle),
// given the coil's letter so the PI block keeps its 'P'; other prefixes go as they are.
uint8_t CoilPrefixCode(uint8_t byPrefix, uint8_t byLetter);
// The prefix a received code stands for; codes other than '1'..'4' are returned as they are.
uint8_t CoilPrefixFromCode(uint8_t byCode);

// The payload of group nGroup (1..75) of the 16-byte lines. Returns false, writing nothing, for a
// group outside the program.
bool EncodeLineGroup(ConstLineBytes lines, int nGroup, LineGroupData& data);
// The old payload of group nGroup (1..50), taken from the 16-byte lines: each number's low digit only.
bool EncodeLineGroupOld(ConstLineBytes lines, int nGroup, LineGroupDataOld& data);

// Writes a received group into the lines and link flags: the cells and coils of its four lines, '-'
// after every contact cell that holds no blank, and the vertical links of each column's digit in all
// the places they are marked (see DecodeLinkDigit). The receiver clears the buffers before the first
// group; link bytes not next to a link keep what they had. Returns false, writing nothing, for a
// group outside the program.
bool DecodeLineGroup(const LineGroupData& data, int nGroup, LineBytes lines, LineBytes links);
// The same for the old payload into the old 12-byte line layout, which the program store converts
// afterwards. A coil code other than '1'..'4' leaves the stored prefix as it was.
bool DecodeLineGroupOld(const LineGroupDataOld& data, int nGroup, LineBytes lines, LineBytes links);

// Applies one link digit. nOffset is the m_links offset of the column's link flag in the group's first
// line: 64(g-1) + 2, 6 or 10. The four flags become 3 or 0 by the digit's bits; a line whose cell
// is joined to the one above ends in 13, the line above it in 3, and a line with links on both sides
// in 5 (the line above the group too, when line 0's bit is set and the group is not the first). A
// character that is no upper-case hex digit, or an offset outside the program, changes nothing.
void DecodeLinkDigit(uint8_t byDigit, int nOffset, LineBytes lines, LineBytes links);
// The same with 12-byte lines, where the flag and the link byte share one offset: 48(g-1) + 2, 5, 8.
void DecodeLinkDigitOld(uint8_t byDigit, int nOffset, LineBytes lines, LineBytes links);
