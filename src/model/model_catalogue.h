// Program model: the model catalogue of the edition and the editions' model-code lists.
// The catalogue is two text files in the program directory: the descriptions (".spe") and the
// resource counts of each series (".typ" for the 300-line models, "2.typ" for the 200-line series).
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <span>
#include <vector>

#include "model/model_info.h"

constexpr int CATALOGUE_MAX_MODELS = 64;              // far above the longest edition's list
constexpr int CATALOGUE_TEXT_LINES = 11;              // lines of one model's description
constexpr int CATALOGUE_LINE_CHARS = 41;              // characters of one description line
constexpr int CATALOGUE_NAME_CHARS = 32;              // characters of a model name
constexpr size_t CATALOGUE_MAX_FILE_BYTES = 1 << 20;  // a catalogue file is read this far at most

// The two series of models; the dialog's series list and m_bLimit200 use the same numbers.
constexpr int MODEL_SERIES_300 = 0;
constexpr int MODEL_SERIES_200 = 1;

// The catalogue as read from the files: one description and one record per model, in file order.
struct ModelCatalogue {
    std::vector<wxString> m_texts;
    std::vector<CModelInfo> m_models;
};

// The description file in strDir, named by string 61501.
wxString CatalogueDescriptionPath(const wxString& strDir);
// The type file of a series in strDir, named by string 61503.
wxString CatalogueTypePath(const wxString& strDir, int nSeries);

// The descriptions of a description file's text: "Total=n" on the first line (0 <= n <= 64, else no
// models), then 11 lines per model joined with their line ends. A line longer than 41 characters is
// cut there and the rest of it skipped; a line the file lacks adds one blank.
std::vector<wxString> ParseModelDescriptions(const wxString& strText);
// At most nModels records of a type file's text. Reading stops at the first record that is
// incomplete, out of order or holds a count outside its element range, so the result holds only
// whole, valid models; each record's list index is its position.
std::vector<CModelInfo> ParseModelTypes(const wxString& strText, size_t nModels);

// Reads the descriptions and the type file of nSeries from strDir into catalogue, which holds as
// many models as both files describe. False, with catalogue empty, when a file is missing.
bool ReadModelCatalogueFiles(const wxString& strDir, int nSeries, ModelCatalogue& catalogue);

// The model codes of an edition by catalogue index. Which model a connected device is follows a
// table of the device link's own (link/device_model_map.h).
struct EditionModels {
    const char* pszBrand;
    std::span<const uint8_t> codes;
};

// The edition of a brand code (compared exactly), or null when the brand has no model list.
const EditionModels* FindEditionModels(const wxString& strBrand);
// The edition of the resource library (string 61504), or null.
const EditionModels* CurrentEditionModels();
// The model code of catalogue index nIndex in the edition of strBrand; 0 beyond its list and for a
// brand without a list.
int EditionModelCode(const wxString& strBrand, int nIndex);
