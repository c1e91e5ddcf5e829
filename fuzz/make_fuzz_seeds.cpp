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
#include <optional>
#include <string>
#include <vector>

#include "link/comm_protocol.h"
#include "link/command_table.h"
#include "link/glyph_codec.h"
#include "link/line_group_codec.h"
#include "model/elem_note.h"
#include "model/program_check.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "platform/res_archive.h"
#include "sim/sim_machine.h"
#include "support/old_program_file.h"
#include "transact_script.h"

namespace fs = std::filesystem;

namespace {

void WriteSeed(const fs::path& dir, const std::string& strName, const std::vector<uint8_t>& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / strName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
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
    const uint8_t row[16] = {0xF2, 'T', '0', '5', 0xF2, 'A', '0', '2',
                             '#',  ' ', ' ', ' ', ' ',  ' ', ' ', ' '};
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

// A reply of shape nShape from station 01: its letters, the data from byte 7 ('0' where none is
// given), the checksum and ETX; led by the fuzz target's head: the shape, the station asked, and a
// received count of the whole reply.
std::vector<uint8_t> ReplySeed(int nShape, const char* pszLetters, const std::string& strData) {
    std::vector<uint8_t> reply(size_t(ReplyLength(nShape)), '0');
    const uint8_t head[] = {0x02, '#', '0', '1', '1', uint8_t(pszLetters[0]), uint8_t(pszLetters[1])};
    std::copy(std::begin(head), std::end(head), reply.begin());
    std::copy(strData.begin(), strData.end(), reply.begin() + 7);
    CCommProtocol::AddChecksum(reply, int(reply.size()));
    reply.insert(reply.begin(), {uint8_t(nShape), 1, 4});
    return reply;
}

void WriteReplies(const fs::path& dir) {
    WriteSeed(dir, "ir.bin", ReplySeed(CMD_IR, "IR", "01"));
    WriteSeed(dir, "mr.bin", ReplySeed(CMD_MR, "MR", "1320A1"));
    WriteSeed(dir, "pa.bin", ReplySeed(CMD_PA, "PA", "0"));
    WriteSeed(dir, "sr.bin", ReplySeed(CMD_SR, "SR", "20010"));
    WriteSeed(dir, "sr-ext.bin", ReplySeed(CMD_SR_EXT, "SR", "U0108"));
    WriteSeed(dir, "clock.bin", ReplySeed(CMD_BR_RTC, "BR", "13235958261231"));
    WriteSeed(dir, "summer.bin", ReplySeed(CMD_SRN, "SR", "N3" + std::string(16, '0') + "031020215"));
    WriteSeed(dir, "error.bin", {CMD_MR, 1, 4, 0x02, '%', '0', '1', '1', '3', 0x03});
}

// A group of lines with contacts, links and coils of each prefix, in both payload forms, and a glyph.
void WriteLinkCodecs(const fs::path& dir) {
    auto pProgram = std::make_unique<ProgramData>();
    ProgramData& p = *pProgram;
    std::memcpy(p.m_lines + 64, "I01-i02\x03X01-\x07Q01", 16);
    std::memcpy(p.m_lines + 80, "M01\x0dT01---- \xe2M02", 16);
    std::memcpy(p.m_lines + 96, "I03-    D00-\xe3M02", 16);
    std::memcpy(p.m_lines + 112, "G01-C01-R01-PI01", 16);
    p.m_links[64 + 16 + 2] = LINK_DOWN;
    const ConstLineBytes lines(p.m_lines, PROG_LINES_BYTES);
    // The fuzz target's head: the group number and an offset for a link digit alone.
    auto seed = [&](uint8_t byGroup, const void* pPayload, size_t nBytes) {
        std::vector<uint8_t> bytes = {byGroup, 0x42, 0x00};
        const auto* pBytes = static_cast<const uint8_t*>(pPayload);
        bytes.insert(bytes.end(), pBytes, pBytes + nBytes);
        return bytes;
    };
    LineGroupData data;
    EncodeLineGroup(lines, 2, data);
    WriteSeed(dir, "group.bin", seed(2, &data, sizeof data));
    LineGroupDataOld old;
    EncodeLineGroupOld(lines, 2, old);
    WriteSeed(dir, "group-old.bin", seed(2, &old, sizeof old));
    uint8_t glyph[GLYPH_BYTES];
    for (int i = 0; i < GLYPH_BYTES; ++i)
        glyph[i] = uint8_t(0x81 + 37 * i);
    GlyphHexData hex;
    EncodeGlyphBitmap(glyph, hex);
    WriteSeed(dir, "glyph.bin", seed(0, hex.m_szHex, sizeof hex.m_szHex));
}

void WritePortSettings(const fs::path& dir) {
    auto text = [](const std::string& str) { return std::vector<uint8_t>(str.begin(), str.end()); };
    WriteSeed(dir, "device.ini", text("3\n/dev/ttyUSB0\n"));
    WriteSeed(dir, "index.ini", text("1\n"));
    WriteSeed(dir, "crlf.ini", text("12\r\n/dev/pts/4 \r\n"));
    WriteSeed(dir, "damaged.ini", text("-5\nCOM1\n"));
}

// Programs the simulation starts: contacts of every kind, edge contacts, set, reset and toggle coils
// and a coil of each block, with the blocks' default parameters.
void WriteSimPrograms(const fs::path& dir) {
    struct SimLine {
        const char* pszContacts[3];  // letter and number, "---" a wire, "" a blank cell
        uint8_t byPrefix;
        const char* pszCoil;
    };
    static const SimLine LINES[] = {
        {{"I01", "i02", "M01"}, 0x07, "Q01"}, {{"I03", "T01", "---"}, 0x07, "M02"},
        {{"I04", "---", "---"}, 0x07, "T01"}, {{"I05", "X01", ""}, 0x07, "C01"},
        {{"D00", "I06", ""}, 0xE2, "Q02"},    {{"d00", "I07", ""}, 0xE3, "Q02"},
        {{"T01", "C01", "G01"}, 'P', "Q03"},  {{"I08", "", ""}, 0x07, "G01"},
        {{"R01", "", ""}, 0x07, "Q04"},       {{"I09", "", ""}, 0x07, "R01"},
        {{"I0A", "", ""}, 0x07, "P01"},       {{"I0B", "", ""}, 0x07, "L01"},
        {{"I0C", "Z01", ""}, 0x07, "H01"},    {{"M02", "N01", "x01"}, 0x07, "Y01"},
        {{"P01", "L01", "H01"}, 0x07, "N01"},
    };
    auto pProgram = std::make_unique<ProgramData>();
    ProgramData& p = *pProgram;
    for (size_t n = 0; n < std::size(LINES); ++n) {
        ProgramLine& line = p.m_program.Line(int(n));
        for (int k = 0; k < 3; ++k) {
            const char* psz = LINES[n].pszContacts[k];
            line.m_contacts[k] =
                *psz ? ProgramLine::Contact{uint8_t(psz[0]), {uint8_t(psz[1]), uint8_t(psz[2])}, LINK_WIRE}
                     : ProgramLine::Contact{' ', {' ', ' '}, LINK_NONE};
        }
        const char* pszCoil = LINES[n].pszCoil;
        line.m_byCoilPrefix = LINES[n].byPrefix;
        line.m_byCoilLetter = uint8_t(pszCoil[0]);
        line.m_szCoilNumber[0] = uint8_t(pszCoil[1]);
        line.m_szCoilNumber[1] = uint8_t(pszCoil[2]);
    }
    // Line 4's first contact is joined to line 3's.
    p.m_links[LadderVLinkIndex(4, 0)] = LINK_DOWN;
    p.m_lines[LadderLinkIndex(3, 0)] = LINK_DOWN;
    p.m_lines[LadderLinkIndex(4, 0)] = LINK_UP_END;
    const ProgramIdentity identity{1, 0x36};  // a model with P and L blocks
    if (const std::optional<ProgramFault> fault = FindProgramFault(p, identity.m_nModelCode)) {
        std::fprintf(stderr, "make_fuzz_seeds: the simulation's program is refused: %s\n",
                     ProgramFaultMessage(*fault).utf8_string().c_str());
        std::exit(1);
    }
    WriteSeed(dir, "blocks.prg", SaveProgram(p, identity));

    OldProgramFile old;
    old.SetCell(0, 0, {'I', '1', '-'});
    old.SetCell(0, 1, {'T', '1', '-'});
    old.SetCell(0, 3, {0x07, 'Q', '1'});
    old.SetCell(1, 0, {'I', '2', '-'});
    old.SetCell(1, 3, {0x07, 'T', '1'});
    WriteSeed(dir, "old.prg", old.Bytes());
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
    WriteReplies(out / "device_frame");
    WriteLinkCodecs(out / "link_codec");
    WritePortSettings(out / "port_settings");
    WriteSimPrograms(out / "sim_engine");
    WriteSeed(out / "res_archive", "zubdll.xrs", ReadFile(programDir / CResArchive::RES_ARCHIVE_NAME));
    for (const auto& [strName, bytes] : TransactSeeds())
        WriteSeed(out / "transact", strName, bytes);
    return 0;
}
