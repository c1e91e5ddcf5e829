// Fuzz targets: a fresh program for each input, built where the one of the last input stood. A program
// is too large for the sanitizer's allocator to keep at hand, so one from the heap is mapped, faulted
// in and unmapped again for every input, which costs more than loading and saving it.
#pragma once

#include <cstddef>
#include <new>

#include "model/program_data.h"

// A new program, as ProgramData() makes it, for as long as the object lives: it must end with the
// input, or libFuzzer takes what the program holds for a leak and searches for it after every input.
// Slot tells apart the programs that live at the same time.
template <int Slot>
class CFreshProgram {
public:
    CFreshProgram() : m_program(*new (s_storage) ProgramData()) {}
    ~CFreshProgram() { m_program.~ProgramData(); }
    CFreshProgram(const CFreshProgram&) = delete;
    CFreshProgram& operator=(const CFreshProgram&) = delete;

    ProgramData& operator*() { return m_program; }

private:
    alignas(ProgramData) static inline std::byte s_storage[sizeof(ProgramData)];
    ProgramData& m_program;
};
