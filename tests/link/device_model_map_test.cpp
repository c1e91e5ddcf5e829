// Which catalogue model a device's model code is in each edition, and whether a device can run a
// program's model.
#include "link/device_model_map.h"

#include <gtest/gtest.h>

namespace {

constexpr int KEPT = 77;  // the index before: an entry that keeps it leaves 77

struct EditionRow {
    // VASK and HUV share one table, so they share a row; a row for a single brand has nullptr in
    // its second slot.
    const char* szBrands[2];
    // Model codes 0, 2, 3, 4, 6, 7, 8, 10, 11, 16, 18, 19, 20, 22, 23, 24, 26, 27, 48, 52, 64, 66, 67,
    // 72, 74, 80, 82, 83, 88, 90, 112, and a code of no model (5).
    int index[32];
};

// Position i here goes with position i of each row's index, so a new code needs a new column in
// every row.
constexpr int CODES[32] = {0,  2,  3,  4,  6,  7,  8,  10, 11, 16, 18, 19, 20, 22, 23,  24,
                           26, 27, 48, 52, 64, 66, 67, 72, 74, 80, 82, 83, 88, 90, 112, 5};
// K expects the index passed in to come back, while 0 expects the lookup to return 0: for code 5,
// RUBA has K and UZA has 0.
constexpr int K = KEPT;

// Code 16 is at position 9 of CODES, so RUBA expects 10 and YOR expects 4. Two codes can share an
// index: Moltray has 21 for both 80 and 112.
const EditionRow EDITION_ROWS[] = {
    {{"RUBA", nullptr}, {1,  4,  7,  2,  5, 8, 0, 3, 6, 10, 14, 17, 12, 15, 18, 9,
                         13, 16, 19, 20, K, K, K, K, K, 11, K,  K,  K,  K,  K,  K}},
    {{"UZA", nullptr}, {1,  5, 0,  3,  6, 0,  0, 4,  0, 8, 12, 0, 10, 13, 0,  7,
                        11, 0, 14, 15, 2, 16, 0, 19, 0, 9, 17, 0, 20, 0,  18, 0}},
    {{"YOR", nullptr},
     {1, K, K, 2, K, K, 0, K, K, 4, K, K, 5, K, K, 3, K, K, K, K, K, K, K, 6, K, K, K, K, 7, K, K, K}},
    {{"VASK", "HUV"}, {1,  5,  8,  3,  6, 9,  0,  4,  7,  11, 15, 18, 13, 16, 19, 10,
                       14, 17, 20, 21, 2, 22, 23, 26, 27, 12, 24, 25, 28, 29, 30, K}},
    {{"VQ", nullptr},
     {1, 0, 0, 2, 0, 0, 0, 0, 0, 4, 0, 0, 5, 0, 0, 3, 0, 0, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{"FEH", "BENRIK"},
     {1, 0, 0, 2, 0, 0, 0, 0, 0, 4, 0, 0, 5, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 7, 0, 0, 0}},
    {{"Moltray", nullptr}, {3,  4,  5,  6,  7, 8, 0, 1,  2, 13, 14, 15, 16, 17, 18, 10,
                            11, 12, 19, 20, 9, K, K, 22, K, 21, K,  K,  K,  K,  21, K}},
};

TEST(DeviceModelMap, EveryEditionFindsItsModelOfEachDeviceCode) {
    for (const EditionRow& row : EDITION_ROWS)
        for (const char* szBrand : row.szBrands) {
            if (!szBrand)
                continue;
            for (int i = 0; i < 32; ++i)
                EXPECT_EQ(DeviceModelIndex(szBrand, CODES[i], KEPT), row.index[i])
                    << szBrand << ", device code " << CODES[i];
        }
}

// "vask" differs from a listed brand in case alone, so names must match exactly; VASK would give
// 1, 0, 11 and 30 here, never 77.
TEST(DeviceModelMap, AnEditionWithoutATableKeepsTheIndexForEveryCode) {
    for (const char* szBrand : {"", "vask", "Unknown"})
        for (int nCode : {0, 8, 16, 112})
            EXPECT_EQ(DeviceModelIndex(szBrand, nCode, KEPT), KEPT) << "'" << szBrand << "' " << nCode;
}

struct FitCase {
    int nDevice;
    int nProgram;
    bool bRuns;
};

// A program with bit 0x04 or 0x10 needs it in the device. A device with 0x01 or 0x08 refuses
// program 0x00 but runs one with the same bit. Bits 0x02 and 0x40 change nothing.
TEST(DeviceModelMap, ADeviceRunsAModelWhoseFeaturesItHasAndLacksNoneItRemoves) {
    const FitCase cases[] = {
        {0x24, 0x04, true},  {0x04, 0x24, false}, {0x08, 0x00, false}, {0x00, 0x08, true}, {0x08, 0x08, true},
        {0x00, 0x04, false}, {0x00, 0x10, false}, {0x01, 0x00, false}, {0x01, 0x01, true}, {0x02, 0x00, true},
        {0x00, 0x02, true},  {0x40, 0x00, true},  {0x00, 0x40, true},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(DeviceRunsModel(c.nDevice, c.nProgram), c.bRuns)
            << std::hex << "device 0x" << c.nDevice << " program 0x" << c.nProgram;
}

}  // namespace
