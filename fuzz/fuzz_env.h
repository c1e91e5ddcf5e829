// Fuzz targets: what every target shares. The program header and the check's texts come from the
// edition's string table, so a target loads it once from the program directory of a normal build.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/res_archive.h"

inline void LoadFuzzStrings() {
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    const std::string strDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
    if (!CResArchive::Get().Load(strDir + "/" + CResArchive::RES_ARCHIVE_NAME))
        std::abort();  // a run without the strings would test nothing but the header check
}

// Stops the run as a finding: libFuzzer keeps the input that got here.
#define FUZZ_REQUIRE(condition) \
    do {                        \
        if (!(condition))       \
            std::abort();       \
    } while (false)
