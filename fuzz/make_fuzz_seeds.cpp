// Fuzz seeds: writes the starting inputs of every fuzz target into OUT/<target>/, made by the
// system's own writers so that the fuzzer starts from files the editor really reads.
//   make_fuzz_seeds OUT DATA-DIR      DATA-DIR holds the edition's catalogue sources (data/)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/elem_note.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "platform/res_archive.h"
#include "support/old_program_file.h"
#include "transact_script.h"

namespace fs = std::filesystem;

namespace {

void WriteSeed(const fs::path& dir, const std::string& strName, const std::vector<uint8_t>& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / strName, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> SaveProgram(ProgramData& program, const ProgramIdentity& identity) {
    CArchive ar = CArchive::ForStoring();
    WriteProgramFile(ar, program, identity);
    return ar.GetBuffer();
}

// A program that uses most of what a file carries: contacts, coils, links, comment rows, element
// comments, a text screen, a password, a rule and the 200-line series.
void FillProgram(ProgramData& p) {
    p.m_bLimit200 = 1;
    p.ResetProgram();
    std::memcpy(p.m_lines, "I01-i02\x03X01-\x07Q01", 16);
    std::memcpy(p.m_lines + 16, "D   T01-    PT05", 16);
    p.m_links[2 + 16] = LINK_DOWN;
    p.m_rowFlags[2] = ROW_COMMENT_FLAG;
    p.m_nRows = 201;
    std::strcpy(reinterpret_cast<char*>(p.m_rowComments[2][0]), "pump start");
    p.m_pElemNote->AddTable(1)->SetNote(0, "start button");
    p.m_pElemNote->AddTable(7)->SetNote(4, "delay");
    const uint8_t row[16] = {0xF2, 'T', '0', '5', 0xF2, 'A', '0', '2', '#', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::memcpy(p.m_textScreens[1].m_text[0], row, sizeof row);
    p.m_nProgramPassword = 0xA1B2;
    SimEventRule rule;
    rule.cond1Output = 2;
    rule.cond2Enabled = 1;
    rule.delayMs = 500;
    rule.targetInput = 3;
    rule.targetNoText = "4";
    p.m_simEvents.push_back(rule);
}

void WritePrograms(const fs::path& dir) {
    auto pNew = std::make_unique<ProgramData>();
    WriteSeed(dir, "new.prg", SaveProgram(*pNew, ProgramIdentity{}));
    auto pRich = std::make_unique<ProgramData>();
    FillProgram(*pRich);
    WriteSeed(dir, "rich.prg", SaveProgram(*pRich, ProgramIdentity{17, 0x16}));

    OldProgramFile old;
    WriteSeed(dir, "old-plain.prg", old.Bytes());
    old.SetCell(0, 0, {'I', '1', '-'});
    old.SetCell(0, 3, {0x07, 'Q', '1'});
    old.rowFlags[1] = 1;
    old.names[0] = "input";
    old.comments[{1, 0}] = "first rung";
    old.nOptionalItems = 4;
    old.rules.emplace_back().delayMs = 100;
    WriteSeed(dir, "old-full.prg", old.Bytes());
}

void WriteNotes(const fs::path& dir) {
    CElemNote notes;
    notes.AddTable(1)->SetNote(0, "start");
    notes.AddTable(1)->SetNote(3, "doubled table");
    notes.AddTable(22)->SetNote(239, std::string(300, 'x'));
    CArchive ar = CArchive::ForStoring();
    notes.Write(ar);
    WriteSeed(dir, "notes.bin", ar.GetBuffer());
    WriteSeed(dir, "empty.bin", std::vector<uint8_t>(4, 0));
}

void WriteArchiveReads(const fs::path& dir) {
    CArchive ar = CArchive::ForStoring();
    for (uint8_t nKind = 0; nKind < 7; ++nKind) {
        ar.WriteByte(nKind);
        ar.WriteByte(5);
        ar.WriteString("text");
    }
    WriteSeed(dir, "reads.bin", ar.GetBuffer());
}

void WriteCatalogue(const fs::path& dir, const fs::path& dataDir) {
    for (const char* pszTypes : {"RH5Models.typ", "RH5Models2.typ"}) {
        std::vector<uint8_t> bytes = ReadFile(dataDir / "RH5Models.spe");
        bytes.push_back(0);
        const std::vector<uint8_t> types = ReadFile(dataDir / pszTypes);
        bytes.insert(bytes.end(), types.begin(), types.end());
        WriteSeed(dir, std::string(pszTypes) + ".txt", bytes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUT DATA-DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    const fs::path programDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
    if (!CResArchive::Get().Load((programDir / CResArchive::RES_ARCHIVE_NAME).string())) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot load the resource library\n");
        return 1;
    }
    WritePrograms(out / "program_file");
    WriteNotes(out / "elem_note");
    WriteArchiveReads(out / "archive");
    WriteCatalogue(out / "model_catalogue", argv[2]);
    WriteSeed(out / "res_archive", "zubdll.xrs", ReadFile(programDir / CResArchive::RES_ARCHIVE_NAME));
    for (const auto& [strName, bytes] : TransactSeeds())
        WriteSeed(out / "transact", strName, bytes);
    return 0;
}
