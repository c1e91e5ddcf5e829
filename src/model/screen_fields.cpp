// Program model: blanking the text-screen fields whose block is gone or cannot give the value.
#include "model/screen_fields.h"

#include <algorithm>
#include <optional>

#include "model/shared_codes.h"
#include "panel/text_screen_reader.h"

namespace {

constexpr int SCREEN_ROW_BYTES = 16;

// A row field fills its row from byte 0: the marker, the block's letter, its number as two digits, then
// in byte 5 which of the block's values the row shows. An inline field starts anywhere in a row.
constexpr int FIELD_VALUE_INDEX = 5;
// The values a row field can ask for beyond the first ones: a counter's from '2' on exist only in mode
// 8, a comparator's '2' only below mode 4.
constexpr uint8_t FIELD_SECOND_VALUE = '2';
constexpr int COUNTER_MODE_WITH_VALUES = 8;
constexpr int COMPARATOR_FIRST_MODE_WITHOUT = 4;
// The last two bytes of an inline C field show the counter's own digits, which mode 8 does not have and
// modes 1..7 show as '#'.
constexpr int COUNTER_MODE_HASHED_LAST = 7;

struct FieldBlock {
    uint8_t byLetter;
    BlockTable table;
    uint8_t (BlockUsage::*pUsed)[32];
};

constexpr FieldBlock FIELD_BLOCKS[] = {
    {'T', BlockTable::T, &BlockUsage::m_T},
    {'R', BlockTable::R, &BlockUsage::m_R},
    {'G', BlockTable::G, &BlockUsage::m_G},
    {'C', BlockTable::C, &BlockUsage::m_C},
};

const FieldBlock* FieldBlockOf(uint8_t byLetter) {
    const auto* p = std::ranges::find(FIELD_BLOCKS, byLetter, &FieldBlock::byLetter);
    return p == std::end(FIELD_BLOCKS) ? nullptr : p;
}

// Byte i of a row, or 0 past its end: a field cut off by the row's end reads no further.
uint8_t At(const uint8_t* pRow, int i) {
    return i < SCREEN_ROW_BYTES ? pRow[i] : 0;
}

void Blank(uint8_t* pRow, int nFrom, int nCount, uint8_t by = ' ') {
    for (int i = nFrom; i < std::min(nFrom + nCount, SCREEN_ROW_BYTES); ++i)
        pRow[i] = by;
}

int FieldNumber(const uint8_t* pRow, int nDigits) {
    return 16 * Base36DigitValue(char(At(pRow, nDigits))) + Base36DigitValue(char(At(pRow, nDigits + 1)));
}

// The mode nibble of the field's block, or nothing when the field is stale: the program does not use
// the block or its mode is 0.
std::optional<int> LiveMode(const ProgramData& program, const FieldBlock& block, int n) {
    const auto& used = program.m_blockUsed.*block.pUsed;
    if (n < 1 || n >= int(std::size(used)) || !used[n])
        return std::nullopt;
    const uint8_t* pRecord = program.m_blockTables.Record(block.table, n);
    const int nMode = pRecord ? pRecord[1] >> 4 : 0;
    return nMode == 0 ? std::nullopt : std::optional<int>(nMode);
}

void RemoveStaleRowField(const ProgramData& program, TextScreen& screen, int nRow) {
    uint8_t* pRow = screen.m_text[nRow];
    const FieldBlock* pBlock = FieldBlockOf(pRow[1]);
    if (!pBlock)
        return;
    const std::optional<int> mode = LiveMode(program, *pBlock, FieldNumber(pRow, 2));
    if (!mode) {
        // A clock switch's value rows belong together: when one goes, all of them go.
        if (pRow[0] == kScreenSetValueRow && pRow[1] == 'R') {
            for (auto& row : screen.m_text)
                if (row[0] == kScreenSetValueRow && row[1] == 'R')
                    Blank(row, 0, SCREEN_ROW_BYTES);
        } else {
            Blank(pRow, 0, SCREEN_ROW_BYTES);
        }
        return;
    }
    const uint8_t byValue = pRow[FIELD_VALUE_INDEX];
    if ((pRow[1] == 'C' && *mode != COUNTER_MODE_WITH_VALUES && byValue >= FIELD_SECOND_VALUE) ||
        (pRow[1] == 'G' && *mode >= COMPARATOR_FIRST_MODE_WITHOUT && byValue == FIELD_SECOND_VALUE))
        Blank(pRow, 0, SCREEN_ROW_BYTES);
}

// A stale field goes with its cells, and at least with its own marker, letter and number: a
// comparator's inline field is no field on the display, so the plain cells after it stay.
void RemoveStaleInlineField(const ProgramData& program, uint8_t* pRow, const ScreenItem& field) {
    const FieldBlock* pBlock = FieldBlockOf(field.byKind);
    if (!pBlock || field.byKind == 'R')
        return;
    const int i = field.nCol;
    const std::optional<int> mode = LiveMode(program, *pBlock, FieldNumber(pRow, i + 2));
    if (!mode)
        Blank(pRow, i, std::max(field.nWidth, SCREEN_INLINE_HEADER_BYTES));
    else if (field.byKind == 'C' && *mode <= COUNTER_MODE_HASHED_LAST)
        Blank(pRow, i + 4, 2, '#');
    else if (field.byKind == 'C' && *mode == COUNTER_MODE_WITH_VALUES)
        Blank(pRow, i + 4, 2);
}

}  // namespace

void RemoveStaleScreenFields(ProgramData& program) {
    program.UpdateBlockUsage();
    for (int n = 1; n < TEXT_SCREEN_COUNT; ++n) {
        TextScreen& screen = program.m_textScreens[n];
        // Inline fields are found as every renderer finds them. Every row that starts as a row field is
        // checked, also one that a clock switch's three rows cover and the display never shows.
        for (const ScreenItem& item : ReadTextScreen(screen))
            if (item.kind == ScreenItemKind::InlineField)
                RemoveStaleInlineField(program, screen.m_text[item.nRow], item);
        for (int nRow = 0; nRow < 4; ++nRow) {
            const uint8_t byFirst = screen.m_text[nRow][0];
            if (byFirst == kScreenSetValueRow || byFirst == kScreenLiveValueRow)
                RemoveStaleRowField(program, screen, nRow);
        }
    }
}
