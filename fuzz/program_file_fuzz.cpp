// Fuzz target: program files of both layouts. A file that loads must save, and what was saved must
// load again and save to the same bytes: a load never leaves the program in a state its own file
// cannot carry.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fresh_program.h"
#include "fuzz_env.h"
#include "model/program_check.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "program_bytes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadFuzzStrings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    CFreshProgram<0> firstSlot;
    ProgramData& first = *firstSlot;
    ProgramIdentity firstIdentity;
    if (!LoadProgramBytes(std::vector<uint8_t>(pData, pData + nSize), first, firstIdentity))
        return 0;
    // What the editor does with a program that loaded: check it, rebuild its usage, save it.
    (void)FindProgramFault(first, firstIdentity.m_nModelCode);
    first.UpdateBlockUsage();
    const std::vector<uint8_t> saved = SaveProgramBytes(first, firstIdentity);

    CFreshProgram<1> secondSlot;
    ProgramData& second = *secondSlot;
    ProgramIdentity secondIdentity;
    FUZZ_REQUIRE(LoadProgramBytes(saved, second, secondIdentity));
    FUZZ_REQUIRE(SaveProgramBytes(second, secondIdentity) == saved);
    return 0;
}
