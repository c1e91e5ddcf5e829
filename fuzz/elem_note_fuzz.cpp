// Fuzz target: the element comment store's file image. A failed read leaves the store as it was;
// a store that was read writes an image that reads back to the same image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_env.h"
#include "model/elem_note.h"
#include "platform/archive.h"

namespace {

std::vector<uint8_t> Image(const CElemNote& notes) {
    CArchive ar = CArchive::ForStoring();
    notes.Write(ar);
    return ar.GetBuffer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    CElemNote notes;
    notes.AddTable(6)->SetNote(0, "kept");
    const std::vector<uint8_t> before = Image(notes);
    try {
        CArchive ar = CArchive::ForLoading(std::vector<uint8_t>(pData, pData + nSize));
        notes.Read(ar);
    } catch (const CArchiveException&) {
        FUZZ_REQUIRE(Image(notes) == before);
        return 0;
    }
    const std::vector<uint8_t> image = Image(notes);
    CElemNote again;
    CArchive ar = CArchive::ForLoading(image);
    again.Read(ar);
    FUZZ_REQUIRE(Image(again) == image);
    (void)notes.GetComment("I01");
    return 0;
}
