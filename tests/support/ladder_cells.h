// Test support: program lines built cell by cell from the byte layout of a line, so a test reads as
// the ladder it draws.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/program_data.h"

// A line with no element and no link, as a new program has it.
inline void BlankLine(ProgramData& p, int nLine) {
    std::memset(p.m_lines + 16 * nLine, ' ', 16);
    for (int i : {3, 7, 11})
        p.m_lines[16 * nLine + i] = 0;
    std::memset(p.m_links + 16 * nLine, 0, 16);
}

// Contact k of a line: "I01" (letter, two hex digits), "-" a wire, "D" an edge contact.
inline void Contact(ProgramData& p, int nLine, int k, const char* pszCell) {
    uint8_t* c = p.m_lines + 16 * nLine + 4 * k;
    std::memset(c, ' ', 3);
    std::memcpy(c, pszCell, std::min<size_t>(std::strlen(pszCell), 3));
}

// The coil of a line: its prefix byte (7 plain, 0xE2 set, 0xE3 reset, 'P', or the first letter of a
// block pair) and "Q01" (letter and digits) or "-".
inline void Coil(ProgramData& p, int nLine, uint8_t byPrefix, const char* pszCell) {
    uint8_t* c = p.m_lines + 16 * nLine + 12;
    c[0] = byPrefix;
    std::memset(c + 1, ' ', 3);
    std::memcpy(c + 1, pszCell, std::min<size_t>(std::strlen(pszCell), 3));
}
