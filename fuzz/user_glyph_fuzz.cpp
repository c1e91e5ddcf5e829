// Fuzz target: the user-glyph conversion of typed text and its reader of the traditional-to-simplified
// table. The table file beside the program is missing, cut short, whole or longer, with entries the
// input patches; the text is any bytes. The table reads as ready exactly when the file holds the whole
// table; the conversion gives plain characters and GB2312 pairs only; every glyph the load asks the font
// for is a GB2312 character, and the selection moves on by one cell for each.
//   byte 0      the table file: 0 missing, 1 cut short, 2 whole, 3 longer (modulo 4); 4 and up: the
//               conversion is given no table
//   bytes 1-2   where a cut-short table ends, in entries
//   byte 3      the selected cell (modulo 60)
//   byte 4      the text's length, then its bytes
//   then        table patches to the input's end, four bytes each: the Big5 lead and trail bytes and
//               the two bytes of the GB2312 code
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_env.h"
#include "input_script.h"
#include "model/user_glyph_edit.h"

namespace {

enum class TableFile { Missing, Short, Whole, Longer };

bool IsGbByte(uint8_t by) {
    return by >= 0xA1 && by <= 0xFE;
}

// The table the build made beside the program, read once.
const std::vector<uint8_t>& BuiltTable() {
    static const std::vector<uint8_t> s_table = [] {
        const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
        const std::string strDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
        std::ifstream file(strDir + "/" + BIG5_TO_GB_TABLE_NAME, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (bytes.size() != BIG5_TO_GB_TABLE_BYTES)
            std::abort();  // a run without the table would test nothing but its absence
        return bytes;
    }();
    return s_table;
}

const std::string& TablePath() {
    static const std::string s_strPath =
        (std::filesystem::temp_directory_path() / ("b2g-fuzz-" + std::to_string(getpid()) + ".dat")).string();
    return s_strPath;
}

void WriteTable(TableFile kind, size_t nShortEntries, const std::vector<uint8_t>& table) {
    std::filesystem::remove(TablePath());
    if (kind == TableFile::Missing)
        return;
    size_t nBytes = table.size();
    if (kind == TableFile::Short)
        nBytes = 2 * nShortEntries;  // below the table's 65,536 entries
    std::ofstream file(TablePath(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(table.data()), std::streamsize(nBytes));
    if (kind == TableFile::Longer)
        file.write("\x12\x34", 2);
}

Big5TableStatus Expected(TableFile kind) {
    switch (kind) {
        case TableFile::Missing:
            return Big5TableStatus::Missing;
        case TableFile::Short:
            return Big5TableStatus::TooShort;
        default:
            return Big5TableStatus::Ready;
    }
}

// Plain characters below 0x80 and pairs of GB2312 bytes, nothing else; the count of pairs.
int CountGbPairs(const std::string& gb) {
    int nPairs = 0;
    for (size_t i = 0; i < gb.size(); ++i) {
        if (uint8_t(gb[i]) < 0x80)
            continue;
        FUZZ_REQUIRE(i + 1 < gb.size() && IsGbByte(uint8_t(gb[i])) && IsGbByte(uint8_t(gb[i + 1])));
        ++i;
        ++nPairs;
    }
    return nPairs;
}

// The font's glyph of a character: only GB2312 characters have one.
bool ReadGlyph(uint8_t byLead, uint8_t byTrail, uint8_t* pGlyph) {
    FUZZ_REQUIRE(IsGbByte(byLead) && IsGbByte(byTrail));
    for (int i = 0; i < USER_GLYPH_SIZE; ++i)
        pGlyph[i] = uint8_t(byLead ^ byTrail ^ i);
    return true;
}

void Load(UserGlyphEdit& edit, const std::string& gb, int nExpected) {
    const int nBefore = edit.nSelected;
    const int nStored = edit.LoadGb2312(gb, ReadGlyph);
    if (nExpected >= 0)
        FUZZ_REQUIRE(nStored == nExpected);
    FUZZ_REQUIRE(edit.nSelected == (nBefore + nStored) % USER_GLYPH_CELLS);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)BuiltTable();
    (void)TablePath();  // made before the handler, so it is destroyed after it
    std::atexit([] { std::filesystem::remove(TablePath()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    CInputScript script(std::span(pData, nSize));
    const uint8_t byFlags = script.Take();
    const TableFile kind = TableFile(byFlags % 4);
    const bool bGiveTable = byFlags < 4;
    const size_t nShortEntries = (size_t(script.Take()) << 8 | script.Take()) % (BIG5_TO_GB_TABLE_BYTES / 2);
    UserGlyphEdit edit;
    edit.Select(script.Take() % USER_GLYPH_CELLS);
    std::string strText(script.Take(), ' ');
    for (char& c : strText)
        c = char(script.Take());

    std::vector<uint8_t> table = BuiltTable();
    uint8_t byLead = 0, byTrail = 0;
    uint16_t wLast = 0;
    bool bPatched = false;
    for (; !script.AtEnd(); bPatched = true) {
        byLead = script.Take();
        byTrail = script.Take();
        const size_t i = 2 * (size_t(byLead) * 256 + byTrail);
        table[i] = script.Take();
        table[i + 1] = script.Take();
        wLast = uint16_t(table[i] << 8 | table[i + 1]);
    }
    WriteTable(kind, nShortEntries, table);

    CBig5ToGbTable reader;
    const Big5TableStatus status = reader.Load(TablePath());
    FUZZ_REQUIRE(status == Expected(kind));
    FUZZ_REQUIRE(reader.Ready() == (status == Big5TableStatus::Ready));
    if (bPatched || !reader.Ready())
        FUZZ_REQUIRE(reader.Lookup(byLead, byTrail) == (reader.Ready() ? wLast : 0));

    const std::string gb = TextToGb2312(strText, bGiveTable && reader.Ready() ? &reader : nullptr);
    Load(edit, gb, CountGbPairs(gb));
    // The text as the relay's own bytes: pairs outside the font are skipped, whatever else they hold.
    Load(edit, strText, -1);
    edit.ClearSelected();
    FUZZ_REQUIRE(edit.nSelected >= 0 && edit.nSelected < USER_GLYPH_CELLS);
    return 0;
}
