// Fuzz targets: the text-screen target's head byte and the program whose screens it edits, shared by
// the target and its seed writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "model/program_data.h"

constexpr uint8_t TEXT_FLAG_NEW_SET = 1;   // the relay's newer character set
constexpr uint8_t TEXT_FLAG_TURKISH = 2;   // its Turkish code page rather than the Cyrillic one
constexpr uint8_t TEXT_FLAG_LIVE = 4;      // the LCD shows live values of a running program
constexpr uint8_t TEXT_FLAG_LIMIT200 = 8;  // the 200-line series

struct TextScreenScriptHead {
    bool bNewSet;
    int nCodePage;
    bool bLive;
    bool bLimit200;
};

inline TextScreenScriptHead ReadTextScreenScriptHead(uint8_t byFlags) {
    return {(byFlags & TEXT_FLAG_NEW_SET) != 0, byFlags & TEXT_FLAG_TURKISH ? 1 : 0,
            (byFlags & TEXT_FLAG_LIVE) != 0, (byFlags & TEXT_FLAG_LIMIT200) != 0};
}

// The blocks whose fields the editor's lists offer: timers (one a pair), counters of both kinds,
// clock switches and comparators, each in a mode, and the screens' own H coils.
inline void BuildTextScreenProgram(ProgramData& p, bool bLimit200) {
    struct Coil {
        uint8_t byPrefix;
        uint8_t byLetter;
        uint8_t number[2];
    };
    static constexpr Coil COILS[] = {{7, 'T', {'0', '1'}}, {'P', 'T', {'0', '3'}}, {7, 'C', {'0', '1'}},
                                     {7, 'C', {'0', '2'}}, {7, 'R', {'0', '1'}},   {7, 'G', {'0', '1'}},
                                     {7, 'H', {'0', '1'}}, {7, 'H', {'1', 'F'}},   {7, 'T', {'1', 'F'}}};
    p.m_bLimit200 = bLimit200 ? 1 : 0;
    p.ResetProgram();
    p.m_byModelCode = 0x2C;
    p.InitBlockTables();
    for (size_t n = 0; n < std::size(COILS); ++n) {
        uint8_t* pLine = p.m_lines + PROG_LINE_BYTES * n;
        const uint8_t cells[] = {
            'I', '0', '1', '-', COILS[n].byPrefix, COILS[n].byLetter, COILS[n].number[0], COILS[n].number[1]};
        std::copy(cells, cells + 4, pLine);
        std::copy(cells + 4, std::end(cells), pLine + 12);
    }
    const struct {
        BlockTable table;
        int n;
        uint8_t byMode;
    } MODES[] = {{BlockTable::T, 1, 0x11}, {BlockTable::T, 3, 0x21}, {BlockTable::C, 1, 0x10},
                 {BlockTable::C, 2, 0x80}, {BlockTable::R, 1, 0x30}, {BlockTable::G, 1, 0x20},
                 {BlockTable::H, 1, 0x10}, {BlockTable::T, 31, 0x71}};
    for (const auto& m : MODES)
        p.m_blockTables.Record(m.table, m.n)[1] = m.byMode;
    p.UpdateBlockUsage();
}
