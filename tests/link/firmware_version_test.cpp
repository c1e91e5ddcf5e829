// The one rule by which firmware versions meet the protocol's thresholds: the version a relay
// reports (major + minor / 10 in a float) against thresholds such as 2.5, 3.099 and 1.65.
#include "link/firmware_version.h"

#include <gtest/gtest.h>

namespace {

struct ThresholdCase {
    float fVersion;
    double fThreshold;
    bool bAbove;
    bool bBelow;
};

// 3.1f holds 3.0999999; 2.5f is exact; 1.65 lies between two versions a relay can report; 1.75 is a
// version text read as a number.
const ThresholdCase THRESHOLD_CASES[] = {
    {2.5f, 2.5, false, false},        {2.6f, 2.5, true, false},   {2.4f, 2.5, false, true},
    {3.1f, 3.099, true, false},       {3.0f, 3.099, false, true}, {3.1f, 3.1, false, false},
    {3.2f, 3.2, false, false},        {3.1f, 3.2, false, true},   {1.6f, 1.65, false, true},
    {1.7f, 1.65, true, false},        {2.0f, 2.0, false, false},  {2.1f, 2.0, true, false},
    {0.1f + 0.2f, 0.3, false, false}, {1.75f, 1.8, false, true},  {1.75f, 1.7, true, false},
};

TEST(FirmwareVersion, AVersionIsAboveOrBelowAThresholdOnlyBeyondTheFloatsError) {
    for (const ThresholdCase& row : THRESHOLD_CASES) {
        SCOPED_TRACE(testing::Message() << row.fVersion << " against " << row.fThreshold);
        EXPECT_EQ(FirmwareAbove(row.fVersion, row.fThreshold), row.bAbove);
        EXPECT_EQ(FirmwareBelow(row.fVersion, row.fThreshold), row.bBelow);
    }
}

TEST(FirmwareVersion, OnlyVersionsAboveTwoPointFiveSpeakTheNewFrames) {
    EXPECT_FALSE(HasNewFrameSet(2.5f));
    EXPECT_TRUE(HasNewFrameSet(2.6f));
    EXPECT_TRUE(HasNewFrameSet(3.0f));
}

}  // namespace
