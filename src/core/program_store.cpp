// Application core: bounded access to the records of the program store's block tables.
// Every record lookup checks the block number against the table before it touches a byte.
#include "core/program_store.h"

int g_nLineLimit = PROG_MAX_LINES;

uint8_t* BlockParamTables::Record(BlockTable table, int n) {
    const BlockTableInfo& info = BlockTableOf(table);
    if (n < 1 || n > info.nRecords)
        return nullptr;
    return Area(table) + 1 + info.nRecordBytes * (n - 1);
}

const uint8_t* BlockParamTables::Record(BlockTable table, int n) const {
    return const_cast<BlockParamTables*>(this)->Record(table, n);
}

uint8_t* BlockParamTables::CounterExtra(int n) {
    if (n < 1 || n > BlockTableOf(BlockTable::C).nRecords)
        return nullptr;
    return m_C + BLOCK_C_EXTRA_OFFSET + n;
}
