// Tests of the set-value text of a text screen's block fields, one table shared with the renderers.
#include "model/screen_set_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/screen_value_cases.h"

namespace {

// The letters are mostly the table names, but 'D' stands for DR and 'O' for AQ. Any other letter,
// 'R' included, falls through to R, so a new kind in SET_VALUE_CASES needs its own case here or
// its bytes land in an R record.
BlockTable TableOf(char cKind) {
    switch (cKind) {
        case 'T':
            return BlockTable::T;
        case 'C':
            return BlockTable::C;
        case 'G':
            return BlockTable::G;
        case 'D':
            return BlockTable::DR;
        case 'O':
            return BlockTable::AQ;
        default:
            return BlockTable::R;
    }
}

TEST(ScreenSetValueText, IsTheRecordsValueInTheFieldsCharacters) {
    for (const SetValueCase& c : SET_VALUE_CASES) {
        BlockParamTables tables{};
        auto run = std::make_unique<RunState>();
        uint8_t* rec = tables.Record(TableOf(c.cKind), c.n);
        ASSERT_NE(rec, nullptr) << c.pszWhat;
        std::copy(c.record.begin(), c.record.end(), rec);
        // Blocks count from 1 and channels from the base, so block 1 uses RUN_CHANNEL_AQ_MODE
        // itself.
        ChannelSetting(*run, RUN_CHANNEL_AQ_MODE + c.n - 1).m_nValue = c.nAqMode;
        EXPECT_EQ(ScreenSetValueText(tables, *run, c.cKind, c.n, c.nSub), c.pszText) << c.pszWhat;
    }
}

TEST(ScreenSetValueText, ANumberOutsideItsTableOrAKindWithoutSetValueGivesNoText) {
    BlockParamTables tables{};
    auto run = std::make_unique<RunState>();
    // Non-zero records make sure that an empty text comes from the refused number or kind and not
    // from a blank record.
    std::fill(tables.Bytes(), tables.Bytes() + sizeof tables, uint8_t(0x11));
    EXPECT_EQ(ScreenSetValueText(tables, *run, 'T', 0, 1), "");
    EXPECT_EQ(ScreenSetValueText(tables, *run, 'T', 32, 1), "");
    EXPECT_EQ(ScreenSetValueText(tables, *run, 'D', 241, 1), "");
    EXPECT_EQ(ScreenSetValueText(tables, *run, 'O', 5, 1), "");
    EXPECT_EQ(ScreenSetValueText(tables, *run, 'M', 1, 1), "");
}

}  // namespace
