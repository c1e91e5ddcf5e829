// Program model: the program check that gates saving, the front panel, simulation, monitoring and
// device writes, and the table of block numbers that the program's coils use.
#include "model/program_check.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "model/element_kinds.h"
#include "model/program_data.h"
#include "model/shared_codes.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// Capability bits of a model code.
constexpr int mfPwm = 0x04;   // the model has P blocks
constexpr int mfLink = 0x20;  // the model has L blocks

// The block kinds a coil can drive.
enum class CoilBlock { T, C, R, G, H, L, P, AS, MD, PI, MX, AR, MU, DR, S };

// The flag of block number n in one BlockUsage array, or null when n names no block of it. Numbers
// come from cells, which a file or a reply may have filled with anything.
template <size_t N>
uint8_t* FlagOf(uint8_t (&flags)[N], int n) {
    return n >= 1 && size_t(n) < N ? &flags[n] : nullptr;
}

constexpr uint8_t COIL_ANY_PREFIX = 0;

struct CoilBlockEntry {
    uint8_t byPrefix;  // COIL_ANY_PREFIX: the letter alone decides
    uint8_t byLetter;
    CoilBlock block;
    int nNumbers;  // consecutive block numbers one coil occupies
    uint8_t* (*pFlag)(BlockUsage& usage, int n);
};

// The first entry that matches a coil decides its block: the two-letter kinds, then the paired timer
// (which also takes the next timer number), then the kinds named by their letter alone. Q, Y, M and N
// coils drive outputs, not blocks, and match nothing.
constexpr CoilBlockEntry COIL_BLOCKS[] = {
    {'D', 'R', CoilBlock::DR, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_DR, n); }},
    {'A', 'S', CoilBlock::AS, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_AS, n); }},
    {'M', 'D', CoilBlock::MD, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_MD, n); }},
    {'M', 'U', CoilBlock::MU, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_MU, n); }},
    {'P', 'I', CoilBlock::PI, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_PI, n); }},
    {'M', 'X', CoilBlock::MX, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_MX, n); }},
    {'A', 'R', CoilBlock::AR, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_AR, n); }},
    {'P', 'T', CoilBlock::T, 2, [](BlockUsage& u, int n) { return FlagOf(u.m_T, n); }},
    {COIL_ANY_PREFIX, 'C', CoilBlock::C, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_C, n); }},
    {COIL_ANY_PREFIX, 'G', CoilBlock::G, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_G, n); }},
    {COIL_ANY_PREFIX, 'H', CoilBlock::H, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_H, n); }},
    {COIL_ANY_PREFIX, 'L', CoilBlock::L, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_L, n); }},
    {COIL_ANY_PREFIX, 'P', CoilBlock::P, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_P, n); }},
    {COIL_ANY_PREFIX, 'R', CoilBlock::R, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_R, n); }},
    {COIL_ANY_PREFIX, 'T', CoilBlock::T, 1, [](BlockUsage& u, int n) { return FlagOf(u.m_T, n); }},
    // There is one shift block, whatever number its coil shows.
    {COIL_ANY_PREFIX, 'S', CoilBlock::S, 1, [](BlockUsage& u, int) { return &u.m_S; }},
};

// Block kinds that only some models have, with the capability bit that allows them.
struct ModelBlockRule {
    CoilBlock block;
    int nCapability;
    char cLetter;  // the kind as the message names it
};

constexpr std::array<ModelBlockRule, 2> MODEL_BLOCK_RULES = {{
    {CoilBlock::P, mfPwm, 'P'},
    {CoilBlock::L, mfLink, 'L'},
}};

// Prefixes that belong to a coil's name: the two-letter kinds and the prefixed forms (a paired timer,
// a toggling output).
constexpr std::string_view COIL_NAMED_PREFIXES = "ADMP";
// Second characters of coil names that may repeat: outputs and markers may have several coils, and
// ' ' is an empty coil cell.
constexpr std::string_view COIL_REPEATABLE_LETTERS = " MNQY";

std::span<const ProgramLine> ProgramLines(const ProgramData& program) {
    return {&program.m_program.Line(0), size_t(PROG_MAX_LINES)};
}

const CoilBlockEntry* CoilBlockOf(const ProgramLine& line) {
    for (const CoilBlockEntry& entry : COIL_BLOCKS)
        if (entry.byLetter == line.m_byCoilLetter &&
            (entry.byPrefix == COIL_ANY_PREFIX || entry.byPrefix == line.m_byCoilPrefix))
            return &entry;
    return nullptr;
}

// The coil's number from its two hex digits, or -1 when they are not hex digits.
int CoilNumber(const ProgramLine& line) {
    return HexNumberValue(char(line.m_szCoilNumber[0]), char(line.m_szCoilNumber[1]));
}

// The four-character name by which coils are compared: the prefix when it is part of the name, else
// a blank, then the letter and the two digits.
std::string CoilName(const ProgramLine& line) {
    const char cPrefix = char(line.m_byCoilPrefix);
    const bool bNamedPrefix = cPrefix != 0 && COIL_NAMED_PREFIXES.find(cPrefix) != std::string_view::npos;
    return {bNamedPrefix ? cPrefix : ' ', char(line.m_byCoilLetter), char(line.m_szCoilNumber[0]),
            char(line.m_szCoilNumber[1])};
}

// Sets the flags of the block numbers a coil occupies; numbers that name no block are skipped.
// Returns true when one of them was set already.
bool MarkCoilBlocks(BlockUsage& usage, const ProgramLine& line) {
    const CoilBlockEntry* pEntry = CoilBlockOf(line);
    if (!pEntry)
        return false;
    const int n = CoilNumber(line);  // -1 and -1 + 1 name no block
    bool bTaken = false;
    for (int i = 0; i < pEntry->nNumbers; ++i) {
        if (uint8_t* pFlag = pEntry->pFlag(usage, n + i)) {
            bTaken = bTaken || *pFlag != 0;
            *pFlag = 1;
        }
    }
    return bTaken;
}

// The letter of the first block kind that the program's coils use and the model lacks, or 0. The coil
// cells themselves are read: the usage strips do not mark every element of these kinds.
char MissingBlockLetter(std::span<const ProgramLine> lines, int nModelCode) {
    for (const ModelBlockRule& rule : MODEL_BLOCK_RULES) {
        if (nModelCode & rule.nCapability)
            continue;
        for (const ProgramLine& line : lines) {
            const CoilBlockEntry* pEntry = CoilBlockOf(line);
            if (pEntry && pEntry->block == rule.block)
                return rule.cLetter;
        }
    }
    return 0;
}

// The letters by which the check's message names the kinds that a series may lack.
struct SeriesKindName {
    int nKind;
    const char* szLetters;
};

constexpr SeriesKindName SERIES_KIND_NAMES[] = {
    {ekNMarker, "N"}, {ekAS, "AS"}, {ekMD, "MD"},   {ekPI, "PI"}, {ekMX, "MX"},
    {ekAR, "AR"},     {ekDR, "DR"}, {ekShift, "S"}, {ekMU, "MU"},
};

std::string SeriesKindLetters(int nKind) {
    for (const SeriesKindName& name : SERIES_KIND_NAMES)
        if (name.nKind == nKind)
            return name.szLetters;
    return "?";
}

// The kind of a contact cell's letter as far as a series can lack it: N contacts (either case) are
// the only contacts that not every series has.
int ContactKindForSeries(uint8_t byLetter) {
    return byLetter == 'N' || byLetter == 'n' ? int(ekNMarker) : int(ekNone);
}

// The letters of the first kind, line by line and cell by cell, that the program holds and its series
// lacks, or nothing. A file can hold what the editor never writes: a 200-line program with an MU coil
// or an N contact.
std::optional<std::string> KindMissingFromSeries(std::span<const ProgramLine> lines, bool bLimit200) {
    for (const ProgramLine& line : lines) {
        for (const ProgramLine::Contact& contact : line.m_contacts)
            if (const int nKind = ContactKindForSeries(contact.m_byLetter); !SeriesHasKind(nKind, bLimit200))
                return SeriesKindLetters(nKind);
        const int nCoilKind = ElemKindFromCoil(line.m_byCoilPrefix, line.m_byCoilLetter);
        if (nCoilKind != EK_NOT_A_BLOCK_COIL && !SeriesHasKind(nCoilKind, bLimit200))
            return SeriesKindLetters(nCoilKind);
    }
    return std::nullopt;
}

// The name of the first coil that drives what an earlier coil drives already, or nothing. Equal names
// are one test; the block numbers are the other, because a paired timer's name differs from those of
// the two timers it takes.
std::optional<std::string> FirstDoubleCoil(std::span<const ProgramLine> lines) {
    std::unordered_set<std::string> names;
    BlockUsage occupied = {};
    for (const ProgramLine& line : lines) {
        std::string strName = CoilName(line);
        const bool bRepeatable = COIL_REPEATABLE_LETTERS.find(strName[1]) != std::string_view::npos;
        if (!bRepeatable && names.count(strName) != 0)
            return strName;
        if (MarkCoilBlocks(occupied, line))
            return strName;
        names.insert(std::move(strName));
    }
    return std::nullopt;
}

}  // namespace

// Reports only the first fault: a block kind the model lacks (P before L), then an element kind the
// program's series lacks, then the earliest line whose coil drives something an earlier line drives.
std::optional<ProgramFault> FindProgramFault(const ProgramData& program, int nModelCode) {
    const std::span<const ProgramLine> lines = ProgramLines(program);
    if (const char cLetter = MissingBlockLetter(lines, nModelCode))
        return ProgramFault{ProgramFault::Kind::BlockNotOnModel, std::string(1, cLetter)};
    if (std::optional<std::string> letters = KindMissingFromSeries(lines, program.m_bLimit200 != 0))
        return ProgramFault{ProgramFault::Kind::BlockNotOnModel, std::move(*letters)};
    if (std::optional<std::string> name = FirstDoubleCoil(lines))
        return ProgramFault{ProgramFault::Kind::CoilUsedTwice, std::move(*name)};
    return std::nullopt;
}

wxString ProgramFaultMessage(const ProgramFault& fault) {
    const wxString strWhat = wxString::From8BitData(fault.strWhat.data(), fault.strWhat.size());
    // The block message names the kind's letters, one or two ("P", "MU"); the double-coil message the
    // coil's name.
    if (fault.kind == ProgramFault::Kind::BlockNotOnModel)
        return wxString::Format(LoadResString(res::IDS_BLOCK_NOT_ON_MODEL), strWhat);
    return wxString::Format(LoadResString(res::IDS_OUTPUT_USED_TWICE), strWhat);
}

// Lines beyond a small model's line limit count too, so no coil that the store holds goes unseen.
void ProgramData::UpdateBlockUsage() {
    m_blockUsed = {};
    for (const ProgramLine& line : ProgramLines(*this))
        MarkCoilBlocks(m_blockUsed, line);
}
