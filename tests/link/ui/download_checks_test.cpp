// The checks before a download to older firmware: the features its firmware text lacks, the
// program's length, and the reply characters the device model is read from.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/rh5ladder_view.h"
#include "support/view_fixture.h"

namespace {

using DownloadChecksTest = CViewTest;

// Builds small programs straight in a view's line, block and row-flag arrays, then compares what
// the view's checks return. Feature cases set the firmware as text and expect a bit for the
// feature found: 4 for an R block in mode 4, 2 for a Z, 1 for a newer counter source. Lines are
// counted from 0 and exactly 16 bytes are copied, so a shorter text would be read past its end.
void Line(CRH5LADDERView& v, int nLine, const char* psz16) {
    std::memcpy(v.m_lines + 16 * nLine, psz16, 16);
}

TEST(HexCharToInt, OnlyDigitsOneToNineAndUpperCaseHexLettersCount) {
    const std::pair<char, int> cases[] = {{'1', 1}, {'9', 9}, {'A', 10}, {'F', 15}, {'0', 0},
                                          {'a', 0}, {'f', 0}, {'G', 0},  {' ', 0},  {'\0', 0}};
    // A character that does not count gives 0, just as '0' does, so the result alone cannot tell
    // the two apart.
    for (const auto& [c, nValue] : cases)
        EXPECT_EQ(CRH5LADDERView::HexCharToInt(c), nValue) << "'" << c << "'";
}

struct FeatureCase {
    const char* szSentence;
    const char* szFirmware;
    std::function<void(CRH5LADDERView&)> build;
    int nBits;
};

TEST_F(DownloadChecksTest, FeaturesTheOldFirmwareLacksAreFoundBelowTheirVersions) {
    const auto rtcMode4 = [](CRH5LADDERView& v) {
        Line(v, 2, "I01-         R03");
        // The mode is the high hex digit of byte 1: 0x41 and 0x40 are both mode 4, 0x31 is not.
        // The record number matches the R03 in the line.
        v.m_blockTables.Record(BlockTable::R, 3)[1] = 0x41;
    };
    const auto zContact = [](CRH5LADDERView& v) { Line(v, 0, "Z01-         Q01"); };
    // No line uses a counter here: the source is found in the table alone.
    const auto newSource = [](CRH5LADDERView& v) { v.m_blockTables.Area(BlockTable::C)[20] = 0xD3; };
    const FeatureCase cases[] = {
        {"at 1.8 nothing is told", "1.8", [&](CRH5LADDERView& v) { rtcMode4(v), zContact(v); }, 0},
        {"an R block in mode 4 below 1.8", "1.7", rtcMode4, 4},
        {"at 1.75 the R block is told but no Z", "1.75", [&](CRH5LADDERView& v) { rtcMode4(v), zContact(v); },
         4},
        {"a Z contact below 1.7", "1.6", zContact, 2},
        {"a Z in a timer record below 1.7", "1.6",
         [](CRH5LADDERView& v) { v.m_blockTables.Area(BlockTable::T)[7] = 'Z'; }, 2},
        {"a newer counter source below 1.7", "1.6", newSource, 1},
        {"a newer source at 1.7 is not told", "1.7", newSource, 0},
        {"an R inside an AR coil counts as an R element", "1.7",
         [](CRH5LADDERView& v) {
             // The coil's prefix A is at byte 12 and its R at byte 13, where a plain R03 has its
             // letter too.
             Line(v, 0, "I01-        AR03");
             v.m_blockTables.Record(BlockTable::R, 3)[1] = 0x40;
         },
         4},
        {"an R block in another mode is not told", "1.7",
         [](CRH5LADDERView& v) {
             Line(v, 2, "I01-         R03");
             v.m_blockTables.Record(BlockTable::R, 3)[1] = 0x31;
         },
         0},
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(c.szSentence);
        // A new view for each case, or one case's lines and records would still be found in the
        // next.
        m_pView = std::make_unique<CRH5LADDERView>();
        View().m_strFirmware = c.szFirmware;
        c.build(View());
        EXPECT_EQ(View().CheckFirmwareFeatures(), c.nBits);
    }
}

TEST_F(DownloadChecksTest, AProgramIsShortEnoughWhenNoRowFrom200OnIsUsed) {
    EXPECT_EQ(View().CheckProgramLength(), 1);
    Line(View(), 199, "I01-         Q01");
    EXPECT_EQ(View().CheckProgramLength(), 1) << "line 200 is the last the old firmware holds";
    Line(View(), 250, "I01-         Q01");
    EXPECT_EQ(View().CheckProgramLength(), 0);

    m_pView = std::make_unique<CRH5LADDERView>();
    View().m_rowFlags[230] = 1;  // a comment row counts as used
    EXPECT_EQ(View().CheckProgramLength(), 0);
}

}  // namespace
