// Device link: the compile-time checks of the command table.
#include "link/command_table.h"

namespace {

constexpr bool RowsInIndexOrder() {
    for (int i = 0; i < COMMAND_COUNT; ++i)
        if (g_commandTable[i].nIndex != i)
            return false;
    return true;
}

// A frame holds at least STX, '?', station, '1', two letters, checksum and ETX, and no frame exceeds
// the 200-byte buffers of the exchanges.
constexpr bool LengthsPlausible() {
    for (const CommandShape& row : g_commandTable)
        if (row.nRequestLen < 9 || row.nRequestLen > 200 || row.nReplyLen < 10 || row.nReplyLen > 160)
            return false;
    return true;
}

static_assert(RowsInIndexOrder(), "a row of the command table is out of place");
static_assert(LengthsPlausible(), "a frame length of the command table is out of range");
static_assert(g_nRequestLen[CMD_FWH] == 78 && g_nReplyLen[CMD_MR] == 16);

}  // namespace
