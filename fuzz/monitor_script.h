// Fuzz targets: the monitor target's head byte and the program it polls, shared by the target and its
// seed writer, so that a seed's answers meet the requests the target makes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "link/monitor_poll.h"
#include "link/monitor_values.h"
#include "model/program_data.h"

constexpr uint8_t MONITOR_FLAG_OLD = 1;         // a relay of firmware 2.5 and its old frame set
constexpr uint8_t MONITOR_FLAG_PWM = 2;         // the model has P blocks
constexpr uint8_t MONITOR_FLAG_LINK = 4;        // the model has link and move blocks
constexpr uint8_t MONITOR_FLAG_NO_Z = 8;        // a firmware text of 1.6: no Z inputs to read
constexpr uint8_t MONITOR_FLAG_REGISTERS = 16;  // firmware 3.2, which reports the data registers

constexpr std::array<char, 8> MONITOR_FORCE_LETTERS = {'I', 'X', 'Z', 'M', 'Q', 'Y', 'N', 'T'};

struct MonitorScriptHead {
    bool bOld;
    int nModelCode;
    MonitorPollSetup setup;
};

inline MonitorScriptHead ReadMonitorScriptHead(uint8_t byFlags) {
    MonitorScriptHead head{};
    head.bOld = byFlags & MONITOR_FLAG_OLD;
    head.nModelCode = 0x08 | (byFlags & MONITOR_FLAG_PWM ? MONITOR_MODEL_PWM : 0) |
                      (byFlags & MONITOR_FLAG_LINK ? MONITOR_MODEL_LINK : 0);
    head.setup.fFirmware = head.bOld ? 2.5f : byFlags & MONITOR_FLAG_REGISTERS ? 3.2f : 3.0f;
    head.setup.dFirmwareText = byFlags & MONITOR_FLAG_NO_Z ? 1.6 : 3.0;
    head.setup.nModelCode = head.nModelCode;
    return head;
}

// One line: an input contact, a contact of its own (an edge, or a link down below it) and a coil.
struct MonitorLine {
    uint8_t cell[4];  // the second contact's letter, number pair and the link byte after it
    uint8_t coil[4];  // prefix, letter and number pair
};

// A coil of every block kind the polls read, edge contacts and links down; some blocks in the modes
// that make the polls read more (a timer pair, a counter with its window clock, a stepped P block).
inline void BuildMonitorProgram(ProgramData& p, int nModelCode) {
    static constexpr MonitorLine LINES[] = {
        {{'D', '0', '0', '-'}, {7, 'T', '0', '1'}},   {{'d', '0', '0', '-'}, {7, 'T', '0', '3'}},
        {{'I', '0', '2', 3}, {7, 'C', '0', '1'}},     {{'I', '0', '3', 5}, {7, 'C', '0', '2'}},
        {{'M', '0', '1', '-'}, {7, 'G', '0', '1'}},   {{'T', '0', '1', '-'}, {7, 'R', '0', '1'}},
        {{'C', '0', '1', '-'}, {7, 'H', '0', '1'}},   {{'G', '0', '1', '-'}, {7, 'P', '0', '1'}},
        {{'R', '0', '1', '-'}, {7, 'L', '0', '1'}},   {{'X', '0', '1', '-'}, {'A', 'S', '0', '1'}},
        {{'Z', '0', '1', '-'}, {'M', 'D', '0', '1'}}, {{'N', '0', '1', '-'}, {'P', 'I', '0', '1'}},
        {{'i', '0', '1', '-'}, {'M', 'X', '0', '1'}}, {{'H', '0', '1', '-'}, {'A', 'R', '0', '1'}},
        {{'P', '0', '1', '-'}, {'M', 'U', '0', '1'}}, {{'L', '0', '1', '-'}, {'D', 'R', '0', '1'}},
        {{'Q', '0', '1', '-'}, {7, 'S', '0', '1'}},   {{'Y', '0', '1', '-'}, {7, 'Q', '0', '1'}},
        {{'I', '0', '4', '-'}, {7, 'M', '0', '2'}},   {{'I', '0', '5', '-'}, {7, 'N', '0', '2'}},
        {{'I', '0', '6', '-'}, {7, 'C', '1', 'F'}},   {{'I', '0', '7', '-'}, {7, 'T', '1', 'F'}},
    };
    p.m_byModelCode = uint8_t(nModelCode);
    p.InitBlockTables();
    for (size_t n = 0; n < std::size(LINES); ++n) {
        uint8_t* pLine = p.m_lines + PROG_LINE_BYTES * n;
        const uint8_t head[] = {'I', '0', '1', '-'};
        std::copy(std::begin(head), std::end(head), pLine);
        std::copy(std::begin(LINES[n].cell), std::end(LINES[n].cell), pLine + 4);
        std::copy(std::begin(LINES[n].coil), std::end(LINES[n].coil), pLine + 12);
    }
    p.m_blockTables.Record(BlockTable::T, 1)[1] = 0x71;  // a pair with T02
    p.m_blockTables.Record(BlockTable::C, 2)[1] = 0x80;  // the window clock
    p.m_blockTables.Record(BlockTable::P, 1)[1] = 0x10;  // stepped
    p.UpdateBlockUsage();
}

// One value-poll tick of the frame set the script chose: the analog values, then the block values. The
// seeds record the replies to exactly this sequence, so the target replays what they hold.
inline void PollMonitorValues(MonitorValueTarget& target, bool bOld) {
    if (bOld) {
        PollAnalogValuesOld(target);
        PollBlockValuesOld(target);
    } else {
        PollAnalogValues(target);
        PollBlockValues(target);
    }
}
