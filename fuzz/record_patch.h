// Fuzz targets: block records patched by the input, so a target over a fixed program still reaches
// every mode and operand its records can hold. A count of patches (modulo RECORD_MAX_PATCHES), then
// four bytes each: the block table (modulo their count), the record number, the byte (modulo the
// record's size) and its value. A record number outside the table patches nothing.
#pragma once

#include <cstdint>

#include "input_script.h"
#include "model/program_data.h"

constexpr int RECORD_MAX_PATCHES = 16;

inline void PatchBlockRecords(ProgramData& program, CInputScript& script) {
    const int nPatches = script.Take() % RECORD_MAX_PATCHES;
    for (int i = 0; i < nPatches; ++i) {
        const BlockTableInfo& info = BLOCK_TABLES[script.Take() % BLOCK_TABLES.size()];
        const int n = script.Take();
        const int nByte = script.Take() % info.nRecordBytes;
        const uint8_t byValue = script.Take();
        if (uint8_t* pRecord = program.m_blockTables.Record(info.table, n))
            pRecord[nByte] = byValue;
    }
}
