// Fuzz target: the resource archive. However it was made, reading it stays within the size limits,
// and a string table is taken whole or not at all.
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_env.h"
#include "platform/res_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    wxMemoryInputStream stream(pData, nSize);
    std::vector<ResEntry> entries;
    if (!CResArchive::ReadEntries(stream, entries)) {
        FUZZ_REQUIRE(entries.empty());
        return 0;
    }
    size_t nTotal = 0;
    for (const ResEntry& entry : entries) {
        FUZZ_REQUIRE(entry.bytes.size() <= CResArchive::RES_ENTRY_LIMIT);
        nTotal += entry.bytes.size();
    }
    FUZZ_REQUIRE(nTotal <= CResArchive::RES_ARCHIVE_LIMIT);
    CResArchive strings;
    if (!strings.LoadStrings(entries))
        FUZZ_REQUIRE(!strings.IsLoaded() && strings.GetString(61458).empty());
    return 0;
}
