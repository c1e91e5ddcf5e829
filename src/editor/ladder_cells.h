// Ladder editor: what a cell's bytes draw, shared by the screen painter and the printed pages: the
// symbol of a cell letter, the mark a coil's prefix adds inside its circle, and the element names.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <cstdio>

#include "editor/ladder_paint_kit.h"
#include "model/program_store.h"

enum class CellSymbol { None, Normal, Inverted, Wire };

struct SymbolRange {
    uint8_t byFirst, byLast;
    CellSymbol symbol;
};

// Upper-case letters are normally open contacts and plain coils (edge contacts 'D' included),
// lower-case ones inverted; '-' is a wire through the cell. Blanks, 'A' and digits draw nothing.
inline constexpr SymbolRange CELL_SYMBOL_RANGES[] = {
    {'B', 'Z', CellSymbol::Normal},
    {'b', 'z', CellSymbol::Inverted},
    {'-', '-', CellSymbol::Wire},
};

constexpr CellSymbol CellSymbolOf(uint8_t by) {
    for (const SymbolRange& range : CELL_SYMBOL_RANGES)
        if (by >= range.byFirst && by <= range.byLast)
            return range.symbol;
    return CellSymbol::None;
}

// What a coil's prefix adds inside its circle.
enum class CoilMark { None, ResetArrow, SetArrow, Toggle };

struct CoilMarkEntry {
    uint8_t byPrefix;
    CoilMark mark;
};

inline constexpr CoilMarkEntry COIL_MARKS[] = {
    {uint8_t(CoilMode::Reset), CoilMark::ResetArrow},
    {uint8_t(CoilMode::Set), CoilMark::SetArrow},
    {uint8_t(CoilMode::Toggle), CoilMark::Toggle},
};

constexpr CoilMark CoilMarkOf(uint8_t byPrefix, uint8_t byLetter) {
    for (const CoilMarkEntry& entry : COIL_MARKS)
        if (entry.byPrefix == byPrefix)
            // 'P' before 'I' is the PI block, not a toggling coil.
            return entry.mark == CoilMark::Toggle && byLetter == 'I' ? CoilMark::None : entry.mark;
    return CoilMark::None;
}

// The name of a contact: its letter and two digits, or the letter alone for an edge contact.
inline wxString LadderContactName(const ProgramLine::Contact& contact) {
    if (contact.m_byLetter == 'D' || contact.m_byLetter == 'd')
        return wxString(char(contact.m_byLetter));
    char sz[4] = {char(contact.m_byLetter), PaintCellChar(contact.m_szNumber[0]),
                  PaintCellChar(contact.m_szNumber[1]), 0};
    return sz;
}

// The name of a coil: four characters for a two-letter block ("PI01"), else letter and digits.
inline wxString LadderCoilName(const ProgramLine& line) {
    char sz[5] = {};
    if (line.HasTwoLetterCoil())
        std::snprintf(sz, sizeof sz, "%c%c%c%c", char(line.m_byCoilPrefix), char(line.m_byCoilLetter),
                      PaintCellChar(line.m_szCoilNumber[0]), PaintCellChar(line.m_szCoilNumber[1]));
    else
        std::snprintf(sz, sizeof sz, "%c%c%c", char(line.m_byCoilLetter),
                      PaintCellChar(line.m_szCoilNumber[0]), PaintCellChar(line.m_szCoilNumber[1]));
    return sz;
}
