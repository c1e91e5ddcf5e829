// Tests of the monotonic clock and its hand-driven replacement.
#include "platform/mono_clock.h"

#include <gtest/gtest.h>

TEST(MonoClock, ManualClockDrivesTimeAndRestoresTheSystemClock) {
    const int64_t nBefore = MonotonicMs();
    {
        CManualClock clock(1000);
        EXPECT_EQ(MonotonicMs(), 1000);
        clock.Advance(250);
        EXPECT_EQ(MonotonicMs(), 1250);
    }
    EXPECT_GE(MonotonicMs(), nBefore);
}
