// Fuzz target: the model catalogue's two text files. Whatever a file holds, the result keeps to the
// catalogue's bounds: at most 64 models, each count within its element range.
#include <cstddef>
#include <cstdint>

#include "fuzz_env.h"
#include "model/model_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    // The input is split at its first NUL: the description file, then the type file.
    size_t nSplit = 0;
    while (nSplit < nSize && pData[nSplit] != 0)
        ++nSplit;
    const wxString strTexts = wxString::FromUTF8(reinterpret_cast<const char*>(pData), nSplit);
    const size_t nRest = nSplit < nSize ? nSize - nSplit - 1 : 0;
    const wxString strTypes = wxString::FromUTF8(reinterpret_cast<const char*>(pData + nSize - nRest), nRest);

    const std::vector<wxString> texts = ParseModelDescriptions(strTexts);
    FUZZ_REQUIRE(texts.size() <= size_t(CATALOGUE_MAX_MODELS));
    const std::vector<CModelInfo> models = ParseModelTypes(strTypes, texts.size());
    FUZZ_REQUIRE(models.size() <= texts.size());
    for (size_t i = 0; i < models.size(); ++i) {
        FUZZ_REQUIRE(models[i].m_nListIndex == int(i));
        FUZZ_REQUIRE(models[i].m_nInputs >= 0 && models[i].m_nInputs <= 12);
        FUZZ_REQUIRE(models[i].m_nDR >= 0 && models[i].m_nDR <= 240);
        FUZZ_REQUIRE(models[i].m_strName.length() <= size_t(CATALOGUE_NAME_CHARS));
    }
    return 0;
}
