// Fuzz target: the archive's readers, driven by the input itself. Every read takes all it asks for
// or throws and takes nothing, so a failed read leaves the position where it was.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_env.h"
#include "platform/archive.h"

namespace {

// One read of the kind nKind chooses.
void ReadOne(CArchive& ar, uint8_t nKind, uint8_t nCount) {
    uint8_t buffer[64];
    switch (nKind % 7) {
        case 0:
            (void)ar.ReadInt32();
            break;
        case 1:
            (void)ar.ReadString();
            break;
        case 2:
            (void)ar.ReadShortText();
            break;
        case 3:
            ar.ReadBytes(buffer, nCount % sizeof buffer);
            break;
        case 4:
            ar.Skip(nCount);
            break;
        case 5:
            (void)ar.ReadUInt16();
            break;
        default:
            (void)ar.ReadUInt32();
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    CArchive ar = CArchive::ForLoading(std::vector<uint8_t>(pData, pData + nSize));
    // Each step: a byte that chooses the read, a byte of count, then the read itself.
    while (ar.GetRemaining() >= 2) {
        const uint8_t nKind = ar.ReadByte();
        const uint8_t nCount = ar.ReadByte();
        const size_t nBefore = ar.GetRemaining();
        try {
            ReadOne(ar, nKind, nCount);
        } catch (const CArchiveException&) {
            FUZZ_REQUIRE(ar.GetRemaining() == nBefore);
            return 0;
        }
        FUZZ_REQUIRE(ar.GetRemaining() <= nBefore);
    }
    return 0;
}
