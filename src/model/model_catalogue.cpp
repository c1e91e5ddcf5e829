// Application core: reading the model catalogue, the document's copy of it, and the editions'
// model-code lists.
#include "model/model_catalogue.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// One count of a type-file record: its key, where it goes and the largest value its element range
// allows. A model can never offer more elements than the editor can number.
struct TypeField {
    const char* pszKey;
    int CModelInfo::*pCount;
    int nMax;
};

// In file order, after "Mode=".
constexpr std::array<TypeField, 25> TYPE_FIELDS = {{
    {"Input=", &CModelInfo::m_nInputs, 12},
    {"Analog input=", &CModelInfo::m_nAnalogInputs, 8},
    {"Output=", &CModelInfo::m_nOutputs, 8},
    {"Marker=", &CModelInfo::m_nMarkers, 63},
    {"N Marker=", &CModelInfo::m_nNMarkers, 63},
    {"X=", &CModelInfo::m_nX, 12},
    {"Y=", &CModelInfo::m_nY, 12},
    {"L=", &CModelInfo::m_nL, 8},
    {"H=", &CModelInfo::m_nH, 31},
    {"PWM=", &CModelInfo::m_nPwm, 2},
    {"Shift=", &CModelInfo::m_nShift, 1},
    {"RTC=", &CModelInfo::m_nRtc, 31},
    {"Timer=", &CModelInfo::m_nTimers, 31},
    {"Counter=", &CModelInfo::m_nCounters, 31},
    {"Comparator Analog=", &CModelInfo::m_nComparators, 31},
    {"1KHz Input=", &CModelInfo::m_nFastInputs, 12},
    {"AS=", &CModelInfo::m_nAS, 31},
    {"MD=", &CModelInfo::m_nMD, 31},
    {"PID=", &CModelInfo::m_nPID, 15},
    {"MX=", &CModelInfo::m_nMX, 15},
    {"AR=", &CModelInfo::m_nAR, 15},
    {"Z=", &CModelInfo::m_nZ, 4},
    {"AT=", &CModelInfo::m_nAT, 4},
    {"AQ=", &CModelInfo::m_nAQ, 4},
    {"DR=", &CModelInfo::m_nDR, 240},
}};

constexpr const char* TYPE_NAME_KEY = "Mode=";
constexpr const char* DESCRIPTION_COUNT_KEY = "Total=";
constexpr const char* DESCRIPTION_EXT = ".spe";
constexpr const char* TYPE_EXT_300 = ".typ";
constexpr const char* TYPE_EXT_200 = "2.typ";
constexpr int MAX_NUMBER_DIGITS = 9;  // fits an int; every count is far smaller anyway

bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

// A reading position in a catalogue text, with the matching rules of the files' formats.
class CCatalogueText {
public:
    explicit CCatalogueText(const wxString& strText) : m_text(strText.ToStdWstring()) {}

    bool AtEnd() const { return m_nPos >= m_text.size(); }

    // The next line without its line end (a carriage return before it is dropped); false at the end
    // of the text. bEnded tells whether the line had a line end.
    bool Line(std::wstring& strLine, bool& bEnded) {
        if (AtEnd())
            return false;
        const size_t nEnd = m_text.find(L'\n', m_nPos);
        bEnded = nEnd != std::wstring::npos;
        strLine = m_text.substr(m_nPos, (bEnded ? nEnd : m_text.size()) - m_nPos);
        m_nPos = bEnded ? nEnd + 1 : m_text.size();
        if (!strLine.empty() && strLine.back() == L'\r')
            strLine.pop_back();
        return true;
    }

    // Matches a key after any white space; a blank inside the key matches any run of white space.
    bool Key(const char* pszKey) {
        SkipSpace();
        for (const char* p = pszKey; *p; ++p) {
            if (*p == ' ') {
                SkipSpace();
                continue;
            }
            if (AtEnd() || m_text[m_nPos] != wchar_t(*p))
                return false;
            ++m_nPos;
        }
        return true;
    }

    // A word after any white space, cut to nMaxChars; false when none follows.
    bool Word(wxString& strWord, size_t nMaxChars) {
        SkipSpace();
        const size_t nStart = m_nPos;
        while (!AtEnd() && !IsSpace(m_text[m_nPos]))
            ++m_nPos;
        if (m_nPos == nStart)
            return false;
        strWord = wxString(m_text.substr(nStart, std::min(m_nPos - nStart, nMaxChars)));
        return true;
    }

    // A signed whole number after any white space; false when none follows or it is too long.
    bool Number(int& n) {
        SkipSpace();
        return ParseNumber(m_text, m_nPos, n);
    }

    // A signed whole number at nPos of str, moving nPos behind it.
    static bool ParseNumber(const std::wstring& str, size_t& nPos, int& n) {
        bool bNegative = false;
        if (nPos < str.size() && (str[nPos] == L'-' || str[nPos] == L'+'))
            bNegative = str[nPos++] == L'-';
        int nDigits = 0;
        long long nValue = 0;
        while (nPos < str.size() && str[nPos] >= L'0' && str[nPos] <= L'9') {
            if (++nDigits > MAX_NUMBER_DIGITS)
                return false;
            nValue = nValue * 10 + (str[nPos++] - L'0');
        }
        if (nDigits == 0)
            return false;
        n = int(bNegative ? -nValue : nValue);
        return true;
    }

private:
    void SkipSpace() {
        while (!AtEnd() && IsSpace(m_text[m_nPos]))
            ++m_nPos;
    }

    std::wstring m_text;
    size_t m_nPos = 0;
};

// The model count of the first line, or 0 when the line is not "Total=n" with n in range.
int DescriptionCount(const std::wstring& strLine) {
    const std::wstring strKey = wxString(DESCRIPTION_COUNT_KEY).ToStdWstring();
    if (strLine.compare(0, strKey.size(), strKey) != 0)
        return 0;
    size_t nPos = strKey.size();
    while (nPos < strLine.size() && IsSpace(strLine[nPos]))
        ++nPos;
    int n = 0;
    if (!CCatalogueText::ParseNumber(strLine, nPos, n))
        return 0;
    while (nPos < strLine.size() && IsSpace(strLine[nPos]))
        ++nPos;
    return nPos == strLine.size() && n >= 0 && n <= CATALOGUE_MAX_MODELS ? n : 0;
}

bool ReadRecord(CCatalogueText& text, CModelInfo& model) {
    if (!text.Key(TYPE_NAME_KEY) || !text.Word(model.m_strName, CATALOGUE_NAME_CHARS))
        return false;
    for (const TypeField& field : TYPE_FIELDS) {
        int n = 0;
        if (!text.Key(field.pszKey) || !text.Number(n) || n < 0 || n > field.nMax)
            return false;
        model.*field.pCount = n;
    }
    return true;
}

// The text of a catalogue file, or false when it cannot be opened. The files are UTF-8; a file that
// is not is taken as Latin-1 so that a stray byte cannot empty the whole text.
bool ReadCatalogueFile(const wxString& strPath, wxString& strText) {
    strText.clear();
    if (!wxFileName::FileExists(strPath))
        return false;
    wxFFile file(strPath, "rb");
    if (!file.IsOpened())
        return false;
    std::string bytes(CATALOGUE_MAX_FILE_BYTES, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    strText = wxString::FromUTF8(bytes.data(), bytes.size());
    if (strText.empty() && !bytes.empty())
        strText = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return true;
}

wxString CatalogueFile(const wxString& strDir, unsigned nBaseNameId, const char* pszExt) {
    return wxFileName(strDir, LoadResString(nBaseNameId) + pszExt).GetFullPath();
}

constexpr uint8_t MODELS_UZA[] = {0x08, 0x00, 0x40, 0x04, 0x0A, 0x02, 0x06, 0x18, 0x10, 0x50, 0x14,
                                  0x1A, 0x12, 0x16, 0x30, 0x34, 0x42, 0x52, 0x70, 0x48, 0x58};
constexpr uint8_t MODELS_RUBA[] = {0x08, 0x00, 0x04, 0x0A, 0x02, 0x06, 0x0B, 0x03, 0x07, 0x18, 0x10,
                                   0x50, 0x14, 0x1A, 0x12, 0x16, 0x1B, 0x13, 0x17, 0x30, 0x34};
constexpr uint8_t MODELS_YOR_BENRIK[] = {0x08, 0x00, 0x04, 0x18, 0x10, 0x14, 0x48, 0x58};
constexpr uint8_t MODELS_VASK_HUV[] = {0x08, 0x00, 0x40, 0x04, 0x0A, 0x02, 0x06, 0x0B, 0x03, 0x07, 0x18,
                                       0x10, 0x50, 0x14, 0x1A, 0x12, 0x16, 0x1B, 0x13, 0x17, 0x30, 0x34,
                                       0x42, 0x43, 0x52, 0x53, 0x48, 0x4A, 0x58, 0x5A, 0x70};
constexpr uint8_t MODELS_VQ[] = {0x08, 0x00, 0x04, 0x18, 0x10, 0x14, 0x30, 0x34};
constexpr uint8_t MODELS_MOLTRAY[] = {0x08, 0x0A, 0x0B, 0x00, 0x02, 0x03, 0x04, 0x06, 0x07, 0x40, 0x18, 0x1A,
                                      0x1B, 0x10, 0x12, 0x13, 0x14, 0x16, 0x17, 0x30, 0x34, 0x70, 0x48};

constexpr EditionModels EDITIONS[] = {
    {"UZA", MODELS_UZA},       {"RUBA", MODELS_RUBA},       {"YOR", MODELS_YOR_BENRIK},
    {"VASK", MODELS_VASK_HUV}, {"HUV", MODELS_VASK_HUV},    {"BENRIK", MODELS_YOR_BENRIK},
    {"VQ", MODELS_VQ},         {"Moltray", MODELS_MOLTRAY},
};

}  // namespace

wxString CatalogueDescriptionPath(const wxString& strDir) {
    return CatalogueFile(strDir, res::IDS_CATALOGUE_TEXTS, DESCRIPTION_EXT);
}

wxString CatalogueTypePath(const wxString& strDir, int nSeries) {
    return CatalogueFile(strDir, res::IDS_CATALOGUE_TYPES,
                         nSeries == MODEL_SERIES_200 ? TYPE_EXT_200 : TYPE_EXT_300);
}

std::vector<wxString> ParseModelDescriptions(const wxString& strText) {
    CCatalogueText text(strText);
    std::wstring strLine;
    bool bEnded = false;
    if (!text.Line(strLine, bEnded))
        return {};
    std::vector<wxString> texts(size_t(DescriptionCount(strLine)));
    for (wxString& strModel : texts) {
        for (int nLine = 0; nLine < CATALOGUE_TEXT_LINES; ++nLine) {
            if (!text.Line(strLine, bEnded)) {
                strModel += ' ';
                continue;
            }
            strModel += wxString(strLine.substr(0, CATALOGUE_LINE_CHARS));
            if (bEnded)
                strModel += '\n';
        }
    }
    return texts;
}

std::vector<CModelInfo> ParseModelTypes(const wxString& strText, size_t nModels) {
    CCatalogueText text(strText);
    std::vector<CModelInfo> models;
    models.reserve(std::min(nModels, size_t(CATALOGUE_MAX_MODELS)));
    while (models.size() < nModels) {
        CModelInfo model;
        if (!ReadRecord(text, model))
            break;
        model.m_nListIndex = int(models.size());
        models.push_back(model);
    }
    return models;
}

bool ReadModelCatalogueFiles(const wxString& strDir, int nSeries, ModelCatalogue& catalogue) {
    catalogue = ModelCatalogue();
    wxString strText;
    if (!ReadCatalogueFile(CatalogueDescriptionPath(strDir), strText))
        return false;
    std::vector<wxString> texts = ParseModelDescriptions(strText);
    if (!ReadCatalogueFile(CatalogueTypePath(strDir, nSeries), strText))
        return false;
    catalogue.m_models = ParseModelTypes(strText, texts.size());
    texts.resize(catalogue.m_models.size());
    catalogue.m_texts = std::move(texts);
    return true;
}

const EditionModels* FindEditionModels(const wxString& strBrand) {
    const auto it = std::find_if(std::begin(EDITIONS), std::end(EDITIONS),
                                 [&](const EditionModels& e) { return strBrand == e.pszBrand; });
    return it == std::end(EDITIONS) ? nullptr : &*it;
}

const EditionModels* CurrentEditionModels() {
    return FindEditionModels(LoadResString(res::IDS_BRAND_CODE));
}

int EditionModelCode(const wxString& strBrand, int nIndex) {
    const EditionModels* pEdition = FindEditionModels(strBrand);
    if (!pEdition || nIndex < 0 || size_t(nIndex) >= pEdition->codes.size())
        return 0;
    return pEdition->codes[size_t(nIndex)];
}
