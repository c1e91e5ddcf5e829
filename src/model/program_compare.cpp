// Program model: the comparison with the relay's program and the texts of its differences.
#include "model/program_compare.h"

#include <array>
#include <cstdio>

#include "model/shared_codes.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

constexpr int CELL_BYTES = 4;
constexpr int LINE_BYTES = 16;
constexpr int COIL_COLUMN = 3;

// Which record a coil's block parameters are in and how many of its bytes (from byte 1) carry them.
// Two-letter kinds are matched on both letters first; the others on the letter alone.
struct CoilBlockRule {
    uint8_t byPrefix;  // 0: any
    uint8_t byLetter;
    BlockTable table;
    int nLastByte;
    bool bFirstRecord;  // the shift register has one record whatever the number
};

// The multiplexer is compared over its operand 4 and select inputs as well (bytes 11..17): both are
// sent to the relay and change what the block does.
constexpr CoilBlockRule COIL_BLOCK_RULES[] = {
    {'A', 'S', BlockTable::AS, 11, false}, {'M', 'D', BlockTable::MD, 11, false},
    {'M', 'X', BlockTable::MX, 17, false}, {'P', 'I', BlockTable::PI, 21, false},
    {'A', 'R', BlockTable::AR, 28, false}, {'D', 'R', BlockTable::DR, 3, false},
    {'M', 'U', BlockTable::MU, 9, false},  {0, 'S', BlockTable::SHIFT, 5, true},
    {0, 'T', BlockTable::T, 9, false},     {0, 'C', BlockTable::C, 9, false},
    {0, 'G', BlockTable::G, 9, false},     {0, 'R', BlockTable::R, 9, false},
    {0, 'H', BlockTable::H, 9, false},     {0, 'L', BlockTable::L, 9, false},
    {0, 'P', BlockTable::P, 9, false},
};

const CoilBlockRule* FindCoilBlockRule(uint8_t byPrefix, uint8_t byLetter) {
    for (const CoilBlockRule& rule : COIL_BLOCK_RULES)
        if ((rule.byPrefix == 0 || rule.byPrefix == byPrefix) && rule.byLetter == byLetter)
            return &rule;
    return nullptr;
}

// True when the block records behind the coil at pCoil differ. A number that is no pair of hex digits
// or names no record of its table compares nothing.
bool CoilBlockDiffers(const uint8_t* pCoil, const ProgramImage& device, const ProgramImage& program) {
    const CoilBlockRule* pRule = FindCoilBlockRule(pCoil[0], pCoil[1]);
    if (!pRule)
        return false;
    const int nNumber = pRule->bFirstRecord ? 1 : HexNumberValue(char(pCoil[2]), char(pCoil[3]));
    if (nNumber < 0)
        return false;
    const uint8_t* pDevice = device.m_blockTables.Record(pRule->table, nNumber);
    const uint8_t* pProgram = program.m_blockTables.Record(pRule->table, nNumber);
    if (!pDevice || !pProgram)
        return false;
    for (int k = 1; k <= pRule->nLastByte; ++k)
        if (pDevice[k] != pProgram[k])
            return true;
    return false;
}

// The DiffKind texts 1..4.
constexpr std::array<unsigned, 4> DIFF_KIND_TEXTS = {res::IDS_DIFF_CONTACT, res::IDS_DIFF_COIL,
                                                     res::IDS_DIFF_BLOCK, res::IDS_DIFF_VERTICAL_LINK};

std::string ThreeDigits(int n) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%.3d", n);
    return sz;
}

}  // namespace

std::deque<CompareDifference> CompareProgramImages(const ProgramImage& device, const ProgramImage& program) {
    std::deque<CompareDifference> diffs;
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        for (int c = 0; c <= COIL_COLUMN; ++c) {
            const int nAt = nLine * LINE_BYTES + c * CELL_BYTES;
            const bool bCoil = c == COIL_COLUMN;
            // A contact's fourth byte is its wiring, which the links below compare.
            const int nCellBytes = bCoil ? CELL_BYTES : CELL_BYTES - 1;
            bool bCellDiffers = false;
            for (int k = 0; k < nCellBytes && !bCellDiffers; ++k)
                bCellDiffers = device.m_lines[nAt + k] != program.m_lines[nAt + k];
            if (bCellDiffers)
                diffs.push_back({nLine, c, bCoil ? DIFF_COIL : DIFF_CONTACT});
            else if (bCoil && CoilBlockDiffers(program.m_lines + nAt, device, program))
                diffs.push_back({nLine, c, DIFF_BLOCK});
            for (int k = 0; k < CELL_BYTES; ++k) {
                const uint8_t a = device.m_links[nAt + k], b = program.m_links[nAt + k];
                if (a != b && (a == 3 || b == 3)) {
                    diffs.push_back({nLine, c, DIFF_VERTICAL_LINK});
                    break;
                }
            }
        }
    }
    return diffs;
}

void MapDifferencesToRows(std::deque<CompareDifference>& diffs, LadderRowFlags rowFlags) {
    int nRow = 0;        // where the walk stands
    int nRowLine = 0;    // the program line row nRow holds when it is no comment row
    int nPrevLine = -1;  // the line of the difference before, and the row it was given
    int nPrevRow = -1;
    for (CompareDifference& diff : diffs) {
        const int nLine = diff.nRow;
        if (nLine == nPrevLine) {
            diff.nRow = nPrevRow;
            continue;
        }
        while (nRow < PROG_MAX_ROWS) {
            if (!LadderIsCommentRow(rowFlags, nRow)) {
                if (nRowLine == nLine)
                    break;
                ++nRowLine;
            }
            ++nRow;
        }
        if (nRow < PROG_MAX_ROWS)
            diff.nRow = nRow;
        nPrevLine = nLine;
        nPrevRow = diff.nRow;
    }
}

CompareDifferenceTexts DifferenceTexts(int nIndex, const CompareDifference& diff) {
    CompareDifferenceTexts texts{ThreeDigits(nIndex + 1), ThreeDigits(diff.nRow + 1), {}};
    if (diff.nKind >= DIFF_CONTACT && diff.nKind <= DIFF_VERTICAL_LINK)
        texts.strKind = LoadResString(DIFF_KIND_TEXTS[size_t(diff.nKind - 1)]).utf8_string();
    return texts;
}
