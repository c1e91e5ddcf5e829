// Benchmark of opening a program file: reading a program of about 150 KB (every line used, a comment
// for every element, comment rows filled, simulation rules) from the disk into the archive, and the
// whole load through the program reader into a fresh program. Window-free.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "model/elem_note.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "platform/res_archive.h"

namespace {

// A program whose file is about 150 KB, and the path it was saved to.
class CBenchProgramFile {
public:
    CBenchProgramFile() {
        m_strPath = (std::filesystem::temp_directory_path() /
                     ("program_load_bench_" + std::to_string(::getpid()) + ".prg"))
                        .string();
        // The texts of the edition give the file its header, as a new program in the editor has it.
        const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
        const std::string strDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
        CResArchive::Get().Load(strDir + "/" + CResArchive::RES_ARCHIVE_NAME);
        ProgramData program;
        program.ResetProgram();
        for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
            char szLine[PROG_LINE_BYTES + 1];
            std::snprintf(szLine, sizeof szLine, "I%02X-M%02X-i%02X-%cQ%02X", 1 + nLine % 12, 1 + nLine % 63,
                          1 + nLine % 12, char(CoilMode::Normal), 1 + nLine % 8);
            std::memcpy(&program.m_program.Line(nLine), szLine, PROG_LINE_BYTES);
        }
        for (const NoteKindEntry& entry : NOTE_KIND_TABLE) {
            CElemNoteMap* pTable = program.m_pElemNote->AddTable(entry.kind);
            for (int nKey = 0; nKey < entry.nElements; ++nKey)
                pTable->SetNote(nKey, "the comment of element " + std::to_string(nKey) + " of kind " +
                                          entry.pszLetters + ", long enough to be a real one");
        }
        for (auto& row : program.m_rowComments)
            for (uint8_t* pLine : row)
                std::snprintf(reinterpret_cast<char*>(pLine), PROG_COMMENT_BYTES, "%s",
                              "a rung comment of 24 ch.");
        for (int n = 0; n < 64; ++n) {
            SimEventRule rule;
            rule.cond1Output = n % 8;
            rule.delayMs = 100 * n;
            rule.targetInput = n % 12;
            rule.targetNoText = std::to_string(1 + n % 12);
            program.m_simEvents.push_back(rule);
        }
        ProgramIdentity identity;
        CArchive ar = CArchive::ForStoring();
        WriteProgramFile(ar, program, identity);
        ar.SaveToFile(m_strPath);
        m_nBytes = std::filesystem::file_size(m_strPath);
    }
    ~CBenchProgramFile() { std::filesystem::remove(m_strPath); }

    const std::string& Path() const { return m_strPath; }
    uintmax_t Bytes() const { return m_nBytes; }

private:
    std::string m_strPath;
    uintmax_t m_nBytes = 0;
};

const CBenchProgramFile& BenchFile() {
    static const CBenchProgramFile file;
    return file;
}

void BM_ReadFileIntoArchive(benchmark::State& state) {
    const CBenchProgramFile& file = BenchFile();
    for (auto _ : state) {
        CArchive ar = CArchive::FromFile(file.Path());
        benchmark::DoNotOptimize(ar.GetRemaining());
    }
    state.counters["file_bytes"] = double(file.Bytes());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.Bytes()));
}
BENCHMARK(BM_ReadFileIntoArchive)->Unit(benchmark::kMicrosecond);

// Every round loads into the same program, as opening one file after another in a window does.
void BM_LoadProgramFile(benchmark::State& state) {
    const CBenchProgramFile& file = BenchFile();
    ProgramData program;
    for (auto _ : state) {
        ProgramIdentity identity;
        CArchive ar = CArchive::FromFile(file.Path());
        ReadProgramFile(ar, program, identity);
        benchmark::DoNotOptimize(program.m_lines[0]);
    }
    state.counters["file_bytes"] = double(file.Bytes());
}
BENCHMARK(BM_LoadProgramFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
