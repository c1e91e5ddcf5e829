// Tests of the text display records as the page and the text-screen editor share them.
#include "model/hmi_page_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "model/program_store.h"
#include "res/string_ids.h"

namespace {

// The H table: a lead byte and 31 records of 10 bytes; byte 1 of record n is at 1 + 10 (n - 1) + 1.
std::array<uint8_t, 400> NewTable() {
    std::array<uint8_t, 400> table{};
    for (int n = 1; n <= 31; ++n) {
        table[size_t(1 + 10 * (n - 1))] = uint8_t(0x80 | n);
        table[size_t(1 + 10 * (n - 1) + 1)] = 0x20;
    }
    return table;
}

std::span<uint8_t> RecordOf(std::array<uint8_t, 400>& table, int n) {
    return std::span<uint8_t>(table).subspan(size_t(1 + 10 * (n - 1)), 10);
}

TEST(HmiPageModel, TheModeListShowsModesOneAndTwoOnly) {
    struct Case {
        uint8_t byMode;
        int nEntry;
        unsigned nText;
    };
    const Case cases[] = {
        {0x20, 1, res::IDS_HMI_MODE_2}, {0x1F, 0, res::IDS_HMI_MODE_1}, {0x30, -1, 0}, {0x00, -1, 0}};
    for (const Case& c : cases) {
        const std::array<uint8_t, 10> record{0x81, c.byMode};
        EXPECT_EQ(HmiModeEntry(record), c.nEntry) << int(c.byMode);
        EXPECT_EQ(HmiModeTextId(HmiMode(record)), c.nText) << int(c.byMode);
    }
}

TEST(HmiPageModel, ChoosingAModeKeepsTheLowNibble) {
    std::array<uint8_t, 10> record{0x81, 0x25};
    SetHmiModeEntry(record, 0);
    EXPECT_EQ(record[1], 0x15);
    SetHmiModeEntry(record, 1);
    EXPECT_EQ(record[1], 0x25);
    SetHmiModeEntry(record, 2);
    EXPECT_EQ(record[1], 0x25) << "no third mode";
}

TEST(HmiPageModel, ModeOneOnThePageIsTheEditorsMarkAndTheEditorWritesEveryRecord) {
    std::array<uint8_t, 400> table = NewTable();
    SetHmiModeEntry(RecordOf(table, 3), 0);  // the page: H03 in mode 1
    RecordOf(table, 7)[1] = 0x12;            // mode 1 with a low nibble is not the editor's mark
    std::array<bool, 32> marks = HmiScreenMarks(table);
    EXPECT_TRUE(marks[3]);
    EXPECT_FALSE(marks[7]);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 1);
    // The editor is confirmed with screen 3 unmarked and screen 31 marked.
    marks[3] = false;
    marks[31] = true;
    const std::array<uint8_t, 400> before = table;
    WriteHmiScreenMarks(table, marks);
    for (int n = 1; n <= 31; ++n)
        EXPECT_EQ(RecordOf(table, n)[1], n == 31 ? 0x10 : 0x20) << "H" << n;
    for (size_t i = 0; i < table.size(); ++i) {
        const bool bModeByte = i >= 2 && i <= 302 && (i - 2) % 10 == 0;
        if (!bModeByte) {
            EXPECT_EQ(table[i], before[i]) << "byte " << i << " is not the editor's";
        }
    }
}

}  // namespace
