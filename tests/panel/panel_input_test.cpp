// Tests of the panel's input rules: the switch hit test with the modules fitted, the switches of the
// remapped models, the knob arithmetic with its count and hysteresis, and the numeric keypad.
#include "panel/panel_input.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

namespace {

TEST(PanelInputTest, TheExpansionRowReactsOnlyForTheModulesFittedAndNeverReadsPastItsList) {
    const PanelGeometry g = LayoutPanel(0x02, true, 1024, 1020, 612);
    const PanelRect r7 = g.expansionSwitches[7], r8 = g.expansionSwitches[8];
    struct Case {
        int nIoNumber;
        PanelRect rc;
        int nHit;
    };
    // Each module brings four switches: two modules reach index 7, and index 8 needs the third.
    // The numbers 0 and 4 count as no module fitted, so nothing is hit.
    const Case cases[] = {
        {2, r7, 7}, {2, r8, -1}, {3, r8, 8}, {0, r7, -1}, {4, r7, -1}, {1, g.expansionSwitches[0], 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestSwitchRects(g.expansionSwitches, c.rc.x + 2, c.rc.y + 2, true, c.nIoNumber), c.nHit)
            << "I/O NUMBER " << c.nIoNumber;
    // Three modules would allow twelve switches, but this list ends after two, and the point lies
    // on the eighth.
    const std::vector<PanelRect> two(g.expansionSwitches.begin(), g.expansionSwitches.begin() + 2);
    EXPECT_EQ(HitTestSwitchRects(two, r7.x + 2, r7.y + 2, true, 3), -1)
        << "a short list is read to its end only";
    EXPECT_EQ(HitTestSwitchRects({}, 5, 5, true, 3), -1);
    for (int n = 0; n <= 4; ++n)
        EXPECT_EQ(HitTestSwitchRects(g.inputSwitches, g.inputSwitches[5].x, g.inputSwitches[5].y, false, n),
                  5)
            << "the base row ignores I/O NUMBER " << n;
}

TEST(PanelInputTest, TheSeventhSwitchOfModel48TogglesI09) {
    ElemState s{};
    ToggleInputSwitch(s, 0x48, 6);
    // On 0x48 index 6 goes to I09 and on 0x4A index 7 goes to I10, while 0x02 takes the index as
    // it is.
    EXPECT_EQ(s.m_i[8], 1);
    EXPECT_EQ(s.m_i[6], 0);
    ToggleInputSwitch(s, 0x4A, 7);
    EXPECT_EQ(s.m_i[9], 1);
    ToggleInputSwitch(s, 0x02, 6);
    EXPECT_EQ(s.m_i[6], 1);
    ToggleInputSwitch(s, 0x02, 6);
    EXPECT_EQ(s.m_i[6], 0);
    ToggleInputSwitch(s, 0x02, 12);  // past the inputs: nothing
}

TEST(PanelInputTest, KnobButtonsStepTheVoltsAndTheCountAndTheInputFollowsWithHysteresis) {
    struct Case {
        const char* pszWhat;
        float fBefore;
        int nStep, nButton;
        int32_t nInputBefore;
        float fAfter;
        // The count is the volts times 409.6 with the fraction dropped: 9.96 V gives 4079.6 and so
        // 4079.
        int nCount;
        int32_t nInputAfter;
    };
    // Step 0 is a volt, 2 a tenth and 3 a hundredth; button 1 goes down and 2 up. A step that
    // would leave the range is dropped whole, not cut to the limit: 9.0 plus a volt stays 9.0. The
    // input is still worked out then: it turns on from 9.98, turns off under 5.00 and in between
    // keeps its earlier state.
    const Case cases[] = {
        {"down by a tenth below a tenth leaves the value", 0.05f, 2, 1, 0, 0.05f, 20, 0},
        {"up by a hundredth from 9.95", 9.95f, 3, 2, 0, 9.96f, 4079, 0},
        {"up at 9.99 does nothing", 9.99f, 3, 2, 0, 9.99f, 4091, 1},
        {"9.98 turns the input on", 9.97f, 3, 2, 0, 9.98f, 4087, 1},
        {"5.00 keeps it on", 6.0f, 0, 1, 1, 5.0f, 2048, 1},
        {"4.99 turns it off", 5.0f, 3, 1, 1, 4.99f, 2043, 0},
        {"a volt up", 2.5f, 0, 2, 0, 3.5f, 1433, 0},
        {"no volt up from 9.0", 9.0f, 0, 2, 0, 9.0f, 3686, 0},
        {"a tenth down from 2.3", 2.3f, 2, 1, 0, 2.2f, 901, 0},
        {"the step button changes no value", 4.0f, 0, 0, 0, 4.0f, 1638, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const KnobValue k = StepKnob(c.fBefore, c.nStep, c.nButton, c.nInputBefore);
        // Float steps are not exact, so the volts are compared within 0.0005, far less than the
        // smallest step.
        EXPECT_NEAR(k.fVolts, c.fAfter, 0.0005);
        EXPECT_EQ(k.nCount, c.nCount);
        EXPECT_EQ(k.nInput, c.nInputAfter);
    }
    EXPECT_EQ(NextKnobStep(0), 2);
    EXPECT_EQ(NextKnobStep(2), 3);
    EXPECT_EQ(NextKnobStep(3), 0);
    // Step 1 is not in the cycle of 0, 2 and 3 and comes back unchanged.
    EXPECT_EQ(NextKnobStep(1), 1);
}

TEST(PanelInputTest, TheNumericKeypadStandsForThePanelKeysButFive) {
    EXPECT_EQ(PanelKeyOfNumpad(WXK_NUMPAD7), int(PanelKey::Del));
    EXPECT_EQ(PanelKeyOfNumpad(WXK_NUMPAD9), int(PanelKey::Sel));
    EXPECT_EQ(PanelKeyOfNumpad(WXK_NUMPAD1), int(PanelKey::Esc));
    EXPECT_EQ(PanelKeyOfNumpad(WXK_NUMPAD3), int(PanelKey::Ok));
    EXPECT_EQ(PanelKeyOfNumpad(WXK_NUMPAD8), int(PanelKey::Up));
    EXPECT_EQ(PanelKeyOfNumpad(WXK_NUMPAD2), int(PanelKey::Down));
    EXPECT_EQ(PanelKeyOfNumpad(WXK_NUMPAD4), int(PanelKey::Left));
    EXPECT_EQ(PanelKeyOfNumpad(WXK_NUMPAD6), int(PanelKey::Right));
    // The ordinary digit '8' and the arrow key are turned down as well, although their keypad
    // twins are mapped.
    for (int nKey : {int(WXK_NUMPAD5), int('8'), int(WXK_UP), 0})
        EXPECT_EQ(PanelKeyOfNumpad(nKey), -1) << nKey;
}

}  // namespace
