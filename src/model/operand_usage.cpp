// Program model: the operand-usage strings of the strip beside the ladder, the free-cell count and
// the element comment of a ladder cell. Rebuilt after every change of the program; painted by the
// ladder painter.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "model/elem_note.h"
#include "model/program_data.h"
#include "model/shared_codes.h"

namespace {

constexpr std::array<int, VIEW_USAGE_STRINGS> USAGE_LENGTHS = {14, 6,  14, 14, 14, 18, 18,
                                                               18, 18, 18, 18, 11, 4};

// The Q string ends in " P:1": its last position shows P01, and Q's numbers stop before those four
// positions (Q01..Q08).
constexpr int USAGE_Q_NUMBERS_END = USAGE_LENGTHS[USAGE_Q] - 4 - 1;
// The strip shows the block numbers 1..F only.
constexpr int USAGE_BLOCK_LIMIT = 16;
constexpr int USAGE_H_FLAGS = 32;

constexpr uint8_t USAGE_PAIRED_TIMER = 'P';  // a T coil's prefix when it occupies two timer numbers

// The coil pairs whose second letter also names a one-letter kind; they mark nothing in the strip.
constexpr std::array<std::array<char, 2>, 5> USAGE_IGNORED_PAIRS = {
    {{'A', 'R'}, {'D', 'R'}, {'P', 'I'}, {'M', 'X'}, {'M', 'D'}}};

// What a letter marks: a usage string and the highest element number it shows (after the string's own
// length); kinds with their own rule (P, T, H, D) are handled apart.
enum class UsageRule { None, Plain, P, T, H, Edge };
struct UsageLetter {
    char cLetter;
    UsageRule rule;
    int nString;
    int nLimit;  // numbers from 1 up to below this are marked
};

constexpr UsageLetter USAGE_LETTERS[] = {
    {'I', UsageRule::Plain, USAGE_I, 256},
    {'X', UsageRule::Plain, USAGE_X, 256},
    {'Z', UsageRule::Plain, USAGE_Z, 256},
    {'Y', UsageRule::Plain, USAGE_Y, 256},
    {'L', UsageRule::Plain, USAGE_L, 256},
    {'Q', UsageRule::Plain, USAGE_Q, USAGE_Q_NUMBERS_END},
    {'M', UsageRule::Plain, USAGE_M, USAGE_BLOCK_LIMIT},
    {'C', UsageRule::Plain, USAGE_C, USAGE_BLOCK_LIMIT},
    {'R', UsageRule::Plain, USAGE_R, USAGE_BLOCK_LIMIT},
    {'G', UsageRule::Plain, USAGE_G, USAGE_BLOCK_LIMIT},
    {'H', UsageRule::H, USAGE_H, USAGE_BLOCK_LIMIT},
    {'T', UsageRule::T, USAGE_T, USAGE_BLOCK_LIMIT},
    {'P', UsageRule::P, USAGE_Q, 2},
    {'D', UsageRule::Edge, 0, 0},
};

const UsageLetter* UsageLetterOf(char c) {
    const char cUpper = char(std::toupper(static_cast<unsigned char>(c)));
    for (const UsageLetter& entry : USAGE_LETTERS)
        if (entry.cLetter == cUpper)
            return &entry;
    return nullptr;
}

// The cell's letter position is valid when it is a contact's letter (16 L + 4 k) or the coil's.
bool IsLetterPosition(int nPos) {
    if (nPos < 0 || nPos >= PROG_MAX_LINES * PROG_LINE_BYTES)
        return false;
    const int nInLine = nPos % PROG_LINE_BYTES;
    return nInLine == LINE_COIL_LETTER || (nInLine % 4 == 0 && nInLine < LINE_COIL_PREFIX);
}

bool IsCoilPosition(int nPos) {
    return nPos % PROG_LINE_BYTES == LINE_COIL_LETTER;
}

// The element number of the two hex digits after the letter; -1 when either is no hex digit.
int CellNumber(const uint8_t* pLetter) {
    return HexNumberValue(char(pLetter[1]), char(pLetter[2]));
}

void Mark(std::string& strUsage, int n, int nLimit) {
    if (n >= 1 && n < nLimit && size_t(n + 1) < strUsage.size())
        strUsage[size_t(n + 1)] = '*';
}

// The comment name prefix of a letter: for a coil the prefix byte can turn it into a two-letter block.
struct CommentName {
    char cLetter;         // upper case
    char cCoilPrefix;     // 0: any cell; else only a coil with this prefix (either case)
    bool bUpperOnly;      // the letter must be stored in upper case
    const char* pszName;  // null: no name, so no comment
};

constexpr CommentName COMMENT_NAMES[] = {
    {'I', 'P', false, "PI"}, {'R', 'A', false, "AR"}, {'R', 'D', false, "DR"}, {'S', 'A', false, "AS"},
    {'X', 'M', false, "MX"}, {'D', 'M', false, "MD"}, {'U', 'M', true, "MU"},  {'C', 0, false, "C"},
    {'G', 0, false, "G"},    {'H', 0, false, "H"},    {'L', 0, false, "L"},    {'M', 0, false, "M"},
    {'N', 0, false, "N"},    {'P', 0, false, "P"},    {'Q', 0, false, "Q"},    {'T', 0, false, "T"},
    {'Y', 0, false, "Y"},    {'Z', 0, false, "Z"},    {'I', 0, false, "I"},    {'R', 0, false, "R"},
    {'S', 0, false, "S"},    {'X', 0, false, "X"},
};

const char* CommentPrefixOf(uint8_t byLetter, bool bCoil, uint8_t byPrefix) {
    const char cUpper = char(std::toupper(byLetter));
    const char cPrefix = char(std::toupper(byPrefix));
    for (const CommentName& entry : COMMENT_NAMES) {
        if (entry.cLetter != cUpper || (entry.bUpperOnly && byLetter != uint8_t(entry.cLetter)))
            continue;
        if (entry.cCoilPrefix == 0 || (bCoil && cPrefix == entry.cCoilPrefix))
            return entry.pszName;
    }
    return nullptr;
}

}  // namespace

void ProgramData::UpdateOperandUsage() {
    for (int i = 0; i < VIEW_USAGE_STRINGS; ++i)
        m_strUsage[i].assign(size_t(USAGE_LENGTHS[size_t(i)]), ' ');
    m_nEdgeContacts = 0;
    m_nCells = g_nLineLimit * 4;
    // All 300 lines, whatever the line limit: lines past a 200-line limit are normally empty.
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        for (int nCell = 0; nCell < 4; ++nCell) {
            const int nPos = nCell < 3 ? LadderCellIndex(nLine, nCell) : LadderCoilLetterIndex(nLine);
            MarkOperandUsed(nPos);
            if (m_lines[nPos] != ' ' && m_lines[nPos] != 0)
                --m_nCells;
        }
    }
}

void ProgramData::MarkOperandUsed(int nPos) {
    if (!IsLetterPosition(nPos))
        return;
    const uint8_t* pLetter = m_lines + nPos;
    const bool bCoil = IsCoilPosition(nPos);
    const char cPrefix = bCoil ? char(std::toupper(pLetter[-1])) : 0;
    const char cLetter = char(std::toupper(pLetter[0]));
    if (bCoil && std::ranges::find(USAGE_IGNORED_PAIRS, std::array<char, 2>{cPrefix, cLetter}) !=
                     USAGE_IGNORED_PAIRS.end())
        return;
    const UsageLetter* pRule = UsageLetterOf(cLetter);
    if (!pRule)
        return;
    const int n = CellNumber(pLetter);
    std::string& strUsage = m_strUsage[pRule->nString];
    switch (pRule->rule) {
        case UsageRule::Plain:
            Mark(strUsage, n, pRule->nLimit);
            break;
        case UsageRule::H:
            if (n >= 1 && n < USAGE_H_FLAGS)
                m_blockUsed.m_H[n] = 1;
            Mark(strUsage, n, pRule->nLimit);
            break;
        case UsageRule::T:
            Mark(strUsage, n, pRule->nLimit);
            // A paired timer occupies the next timer number as well.
            if (bCoil && pLetter[-1] == USAGE_PAIRED_TIMER)
                Mark(strUsage, n + 1, pRule->nLimit);
            break;
        case UsageRule::P:
            // Only P01 has a place in the strip: the last character of the Q string.
            if (n == 1)
                strUsage.back() = '*';
            break;
        case UsageRule::Edge:
            ++m_nEdgeContacts;
            break;
        case UsageRule::None:
            break;
    }
}

std::string ProgramData::GetOperandComment(int nPos) const {
    if (!IsLetterPosition(nPos) || !m_pElemNote)
        return {};
    const uint8_t* pLetter = m_lines + nPos;
    const bool bCoil = IsCoilPosition(nPos);
    const char* pszPrefix = CommentPrefixOf(pLetter[0], bCoil, bCoil ? pLetter[-1] : 0);
    const int n = CellNumber(pLetter);
    if (!pszPrefix || n < 0)
        return {};
    char szName[16];
    std::snprintf(szName, sizeof szName, "%s%02X", pszPrefix, unsigned(n));
    return m_pElemNote->GetComment(szName);
}
