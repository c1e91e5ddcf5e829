// Device link: the model code of a device as a catalogue model of each edition.
#include "link/device_model_map.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr int KEEP = -1;  // the edition keeps the device's model index

// The columns of the table, one per edition or group of editions that share their models.
enum Column { RUBA, UZA, YOR, VASK, VQ, BENRIK, MOLTRAY, COLUMNS };

struct BrandColumn {
    const char* pszBrand;
    Column column;
};
constexpr BrandColumn BRAND_COLUMNS[] = {{"RUBA", RUBA},  {"UZA", UZA},       {"YOR", YOR},
                                         {"VASK", VASK},  {"HUV", VASK},      {"VQ", VQ},
                                         {"FEH", BENRIK}, {"BENRIK", BENRIK}, {"Moltray", MOLTRAY}};

struct CodeRow {
    int nCode;
    std::array<int, COLUMNS> index;
};

// One row per model code a device reports: its catalogue index in each edition's columns.
constexpr CodeRow CODE_ROWS[] = {
    //        RUBA  UZA   YOR   VASK  VQ  BENRIK Moltray
    {0, {1, 1, 1, 1, 1, 1, 3}},
    {2, {4, 5, KEEP, 5, 0, 0, 4}},
    {3, {7, 0, KEEP, 8, 0, 0, 5}},
    {4, {2, 3, 2, 3, 2, 2, 6}},
    {6, {5, 6, KEEP, 6, 0, 0, 7}},
    {7, {8, 0, KEEP, 9, 0, 0, 8}},
    {8, {0, 0, 0, 0, 0, 0, 0}},
    {10, {3, 4, KEEP, 4, 0, 0, 1}},
    {11, {6, 0, KEEP, 7, 0, 0, 2}},
    {16, {10, 8, 4, 11, 4, 4, 13}},
    {18, {14, 12, KEEP, 15, 0, 0, 14}},
    {19, {17, 0, KEEP, 18, 0, 0, 15}},
    {20, {12, 10, 5, 13, 5, 5, 16}},
    {22, {15, 13, KEEP, 16, 0, 0, 17}},
    {23, {18, 0, KEEP, 19, 0, 0, 18}},
    {24, {9, 7, 3, 10, 3, 3, 10}},
    {26, {13, 11, KEEP, 14, 0, 0, 11}},
    {27, {16, 0, KEEP, 17, 0, 0, 12}},
    {48, {19, 14, KEEP, 20, 6, 0, 19}},
    {52, {20, 15, KEEP, 21, 7, 0, 20}},
    {64, {KEEP, 2, KEEP, 2, 0, 0, 9}},
    {66, {KEEP, 16, KEEP, 22, 0, 0, KEEP}},
    {67, {KEEP, 0, KEEP, 23, 0, 0, KEEP}},
    {72, {KEEP, 19, 6, 26, 0, 6, 22}},
    {74, {KEEP, 0, KEEP, 27, 0, 0, KEEP}},
    {80, {11, 9, KEEP, 12, 0, 0, 21}},
    {82, {KEEP, 17, KEEP, 24, 0, 0, KEEP}},
    {83, {KEEP, 0, KEEP, 25, 0, 0, KEEP}},
    {88, {KEEP, 20, 7, 28, 0, 7, KEEP}},
    {90, {KEEP, 0, KEEP, 29, 0, 0, KEEP}},
    {112, {KEEP, 18, KEEP, 30, 0, 0, 21}},
};
// Any other code.
constexpr std::array<int, COLUMNS> OTHER_CODES = {KEEP, 0, KEEP, KEEP, 0, 0, KEEP};

// The capability bits, and whether having one takes something away rather than adding it.
struct FitRule {
    int nBit;
    bool bTakesAway;
};
constexpr FitRule FIT_RULES[] = {{0x01, true}, {0x04, false}, {0x08, true}, {0x10, false}, {0x20, false}};

}  // namespace

int DeviceModelIndex(const wxString& strBrand, int nModelCode, int nCurrent) {
    const auto itBrand = std::find_if(std::begin(BRAND_COLUMNS), std::end(BRAND_COLUMNS),
                                      [&](const BrandColumn& b) { return strBrand == b.pszBrand; });
    if (itBrand == std::end(BRAND_COLUMNS))
        return nCurrent;
    const auto itRow = std::find_if(std::begin(CODE_ROWS), std::end(CODE_ROWS),
                                    [&](const CodeRow& row) { return row.nCode == nModelCode; });
    const int nIndex = (itRow == std::end(CODE_ROWS) ? OTHER_CODES : itRow->index)[itBrand->column];
    return nIndex == KEEP ? nCurrent : nIndex;
}

bool DeviceRunsModel(int nDevice, int nProgram) {
    return std::none_of(std::begin(FIT_RULES), std::end(FIT_RULES), [&](const FitRule& rule) {
        const bool bDevice = nDevice & rule.nBit, bProgram = nProgram & rule.nBit;
        return rule.bTakesAway ? bDevice && !bProgram : bProgram && !bDevice;
    });
}
