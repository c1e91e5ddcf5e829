// Fuzz targets: a program file's bytes read into a program and written from one, for the targets
// that check a load-save-load round trip.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/program_data.h"
#include "model/program_file.h"
#include "platform/archive.h"

// Reads bytes as a program file; false, with the program in whatever state the reader left it, for
// bytes the reader refuses.
inline bool LoadProgramBytes(std::vector<uint8_t> bytes, ProgramData& program, ProgramIdentity& identity) {
    try {
        CArchive ar = CArchive::ForLoading(std::move(bytes));
        ReadProgramFile(ar, program, identity);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

// The program file's bytes of program.
inline std::vector<uint8_t> SaveProgramBytes(ProgramData& program, const ProgramIdentity& identity) {
    CArchive ar = CArchive::ForStoring();
    WriteProgramFile(ar, program, identity);
    return ar.GetBuffer();
}
