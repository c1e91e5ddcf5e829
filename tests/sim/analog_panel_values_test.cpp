// Simulation tests: what the analog input panels and the AT value panel make of typed values and
// scrolls, and what they store into the run state.
#include "sim/analog_panel_values.h"

#include <gtest/gtest.h>

namespace {

// A value typed into A01 after the one before: the volts, hundredths and count stored and I09.
struct TypedCase {
    const char* pszWhat;
    // The state of I09 before the value is typed. It matters because between the two thresholds
    // the input keeps its state.
    int nLevelBefore;
    float fTyped;
    float fVolts;
    // The expected count fits 4096 per 10 V, rounded: 9.99 x 409.6 = 4091.9 gives 4092, and 1.23 x
    // 409.6 = 503.8 gives 504.
    int nCount;
    int nLevel;
};

// I09 goes on from 9.98 and off below 5.00. The rows probe both sides of each threshold, from the
// state in which that threshold decides.
const TypedCase TYPED_CASES[] = {
    {"9.99 switches I09 on", 0, 9.99f, 9.99f, 4092, 1},
    {"5.00 keeps it on", 1, 5.00f, 5.00f, 2048, 1},
    {"4.99 switches it off", 1, 4.99f, 4.99f, 2044, 0},
    {"9.97 from off stays off", 0, 9.97f, 9.97f, 4084, 0},
    {"9.98, the on preset, switches on", 0, 9.98f, 9.98f, 4088, 1},
    {"a typed value is cut to hundredths", 0, 1.239f, 1.23f, 504, 0},
};

TEST(AnalogPanelValues, ATypedA01IsCutToHundredthsCountedAndDrivesI09ByTheHysteresis) {
    for (const TypedCase& c : TYPED_CASES) {
        RunState run{};
        ElemState elem{};
        float fAnalogIn[8] = {};
        // Elements are numbered from 1 and stored from 0, so I09 is entry 8.
        elem.m_i[8] = c.nLevelBefore;
        EXPECT_FLOAT_EQ(StoreTypedAnalogInput(run, elem, fAnalogIn, 0, c.fTyped), c.fVolts) << c.pszWhat;
        EXPECT_FLOAT_EQ(fAnalogIn[0], c.fVolts) << c.pszWhat;
        EXPECT_EQ(ChannelSetting(run, RUN_CHANNEL_A_COUNT).m_nValue, c.nCount) << c.pszWhat;
        EXPECT_EQ(elem.m_i[8], c.nLevel) << c.pszWhat;
    }
    // The float nearest to 9.99 lies slightly below it, so cutting its exact product with 100
    // would give 998. The conversion has to allow for that.
    EXPECT_EQ(AnalogHundredths(9.99f), 999);
}

TEST(AnalogPanelValues, TheUpperInputsKeepTheTypedValueAndTouchNoInput) {
    RunState run{};
    ElemState elem{};
    float fAnalogIn[8] = {};
    // Index 5 keeps its thousandths, where A01 would be cut to 9.99. Its count goes to the second
    // extended channel, so those channels start at index 4.
    EXPECT_FLOAT_EQ(StoreTypedAnalogInput(run, elem, fAnalogIn, 5, 9.999f), 9.999f);
    EXPECT_FLOAT_EQ(fAnalogIn[5], 9.999f);
    // 9.999 x 409.6 = 4095.6, which rounds up to the full 4096.
    EXPECT_EQ(ChannelSetting(run, RUN_CHANNEL_A_EXT_COUNT + 1).m_nValue, 4096);
    for (int32_t nInput : elem.m_i)
        EXPECT_EQ(nInput, 0);
    EXPECT_EQ(AnalogExtHundredths(4.00f), 400);
}

TEST(AnalogPanelValues, SlidersPageByAVoltWithinTheRangeAndTheThumbGivesHundredths) {
    // A page from 9.5 would reach 10.5 and is held at 9.99; a page down from 0.5 is held at 0. The
    // position argument plays no part in paging.
    EXPECT_FLOAT_EQ(AnalogSliderVolts(PanelScroll::PageRight, 0, 9.5f), 9.99f);
    EXPECT_FLOAT_EQ(AnalogSliderVolts(PanelScroll::PageLeft, 0, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnalogSliderVolts(PanelScroll::ThumbTrack, 345, 0.0f), 3.45f);
    // Any other scroll event returns the current volts and ignores the position, here 345.
    EXPECT_FLOAT_EQ(AnalogSliderVolts(PanelScroll::Other, 345, 1.5f), 1.5f);
}

TEST(AnalogPanelValues, TheScaledValueIsFourTimesTheVoltsUpTo39Point96) {
    EXPECT_EQ(AnalogScaledText(4.00f), "16.00");
    EXPECT_EQ(AnalogScaledText(1.00f), "04.00");
    // The top follows from the volts: 9.99 x 4 = 39.96. The way back must give 9.99 V and 999
    // hundredths again, without losing one to float rounding.
    EXPECT_FLOAT_EQ(AnalogScaledHeld(40.0f), 39.96f);
    EXPECT_FLOAT_EQ(AnalogVoltsFromScaled(AnalogScaledHeld(40.0f)), 9.99f);
    EXPECT_EQ(AnalogExtHundredths(AnalogVoltsFromScaled(AnalogScaledHeld(40.0f))), 999);
}

// An AT value: its run value in tenths and its slider position.
struct AtCase {
    float fValue;
    int nTenths;
    // The slider starts at -100.0, so its position is the tenths plus 1000: -123 + 1000 = 877.
    int nPosition;
};

const AtCase AT_CASES[] = {
    {-12.3f, -123, 877}, {12.3f, 123, 1123}, {600.0f, 6000, 7000}, {-100.0f, -1000, 0}, {0.0f, 0, 1000},
};

TEST(AtPanelValues, AValueIsStoredInTenthsRoundedAwayFromZeroAndPlacesTheSlider) {
    for (const AtCase& c : AT_CASES) {
        RunState run{};
        float fAnalogOut[4] = {};
        // The value goes to the same index in both places, as tenths in the run state and unscaled
        // in the output array.
        StoreAtValue(run, fAnalogOut, 2, c.fValue);
        EXPECT_EQ(run.m_atRun[2].m_nValue, c.nTenths) << c.fValue;
        EXPECT_FLOAT_EQ(fAnalogOut[2], c.fValue) << c.fValue;
        EXPECT_EQ(AtPosition(c.fValue), c.nPosition) << c.fValue;
    }
}

TEST(AtPanelValues, TheRangeHasAThousandthOfToleranceAndSlidersStayInIt) {
    EXPECT_TRUE(AtInRange(600.0f));
    EXPECT_TRUE(AtInRange(-100.0f));
    // The first tenth beyond either end is already refused.
    EXPECT_FALSE(AtInRange(600.1f));
    EXPECT_FALSE(AtInRange(-100.1f));
    // The thumb position alone decides: position / 10 - 100, so 7000 gives 600.0. The current
    // value 5.0 is ignored.
    EXPECT_FLOAT_EQ(AtSliderValue(PanelScroll::ThumbTrack, 0, 5.0f), -100.0f);
    EXPECT_FLOAT_EQ(AtSliderValue(PanelScroll::ThumbTrack, 1000, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(AtSliderValue(PanelScroll::ThumbTrack, 7000, 5.0f), 600.0f);
    // Paging starts from the current value and is held at the end of the range.
    EXPECT_FLOAT_EQ(AtSliderValue(PanelScroll::PageRight, 0, 599.5f), 600.0f);
    EXPECT_FLOAT_EQ(AtSliderValue(PanelScroll::PageLeft, 0, -99.5f), -100.0f);
}

}  // namespace
