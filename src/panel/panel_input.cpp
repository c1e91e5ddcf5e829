// Front-panel keypad: the switch hit test, the switch and knob rules and the numeric keypad.
#include "panel/panel_input.h"

#include <wx/defs.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int SWITCHES_PER_MODULE = 4;
constexpr int MAX_MODULES = 3;
// The gap between the two limits is a hysteresis: from 5.00 to 9.97 V the input keeps whichever
// state it had.
constexpr int HUNDREDTHS_ON = 998;
constexpr int HUNDREDTHS_OFF = 499;

struct NumpadKey {
    int nKeyCode;
    PanelKey key;
};
constexpr NumpadKey NUMPAD_KEYS[] = {
    {WXK_NUMPAD7, PanelKey::Del},  {WXK_NUMPAD9, PanelKey::Sel},   {WXK_NUMPAD1, PanelKey::Esc},
    {WXK_NUMPAD3, PanelKey::Ok},   {WXK_NUMPAD8, PanelKey::Up},    {WXK_NUMPAD2, PanelKey::Down},
    {WXK_NUMPAD4, PanelKey::Left}, {WXK_NUMPAD6, PanelKey::Right},
};

bool IsRemappedModel(int nModelCode) {
    return nModelCode == 0x48 || nModelCode == 0x4A;
}

// A value in hundredths moved by nHundredths; the extra tenth of a hundredth keeps a float such as
// 2.9999 from losing a step.
float StepHundredths(float fValue, int nHundredths) {
    // For 2.9999 and a step of -1 the sum is 299.09, cut to 299 and returned as 2.99; without the
    // 0.1 it would be cut to 298.
    return float(std::trunc(fValue * 100 + nHundredths + 0.1) * 0.01);
}

}  // namespace

int HitTestSwitchRects(const std::vector<PanelRect>& rects, int x, int y, bool bExpansion, int nIoNumber) {
    // The switch lists are empty while the panel is stopped, so every point then gives -1.
    int nCount = int(rects.size());
    if (bExpansion && nCount > 0) {
        const int nFitted = nIoNumber >= 1 && nIoNumber <= MAX_MODULES ? SWITCHES_PER_MODULE * nIoNumber : 0;
        nCount = std::min(nFitted, nCount);
    }
    for (int i = 0; i < nCount; ++i)
        if (rects[size_t(i)].Contains(x, y))
            return i;
    return -1;
}

void ToggleInputSwitch(ElemState& state, int nModelCode, int i) {
    // Indices count from 0, so the seventh and eighth switches land on m_i[8] and m_i[9], the
    // entries the first two knobs also drive. The bounds check comes after this shift.
    if (IsRemappedModel(nModelCode) && (i == 6 || i == 7))
        i += 2;
    if (i >= 0 && i < int(std::size(state.m_i)))
        state.m_i[i] = !state.m_i[i];
}

int NextKnobStep(int nStep) {
    switch (nStep) {
        case 0:
            return 2;
        case 2:
            return 3;
        case 3:
            return 0;
        default:
            // Any other step, 1 included, stays as it is, and StepKnob moves nothing for it.
            return nStep;
    }
}

KnobValue StepKnob(float fValue, int nStep, int nButton, int32_t nInput) {
    float v = fValue;
    if (nButton == 1) {
        // A step that would leave the range is refused whole, not clamped: 0.50 stays 0.50 on a
        // units step down.
        if (nStep == 0 && v >= 1.0f)
            v -= 1.0f;
        else if (nStep == 2 && v >= 0.1f)
            v = StepHundredths(v, -10);
        else if (nStep == 3 && v >= 0.01f)
            v = StepHundredths(v, -1);
    } else if (nButton == 2) {
        // Likewise 8.50 goes up to 9.50, but 9.00 stays, as one more unit would make 10.00.
        if (nStep == 0 && v < 9.0f)
            v += 1.0f;
        else if (nStep == 2 && v < 9.9f)
            v = StepHundredths(v, 10);
        else if (nStep == 3 && v < 9.99f)
            v = StepHundredths(v, 1);
    }
    // The added 0.001 makes up for floats just below their decimal value: 4.99 is held as about
    // 4.9899998 and would otherwise be cut to 498.
    const int h = int(std::trunc((v + 0.001) * 100));
    // Ten volts would be 4096 counts, so 4.99 V gives 499 * 4096 / 1000 = 2043 and 9.99 V gives
    // 4091, within 12 bits.
    KnobValue result{v, h * 4096 / 1000, nInput};
    if (!nInput && h >= HUNDREDTHS_ON)
        result.nInput = 1;
    else if (nInput && h <= HUNDREDTHS_OFF)
        result.nInput = 0;
    return result;
}

int PanelKeyOfNumpad(int nKeyCode) {
    const auto* p = std::ranges::find(NUMPAD_KEYS, nKeyCode, &NumpadKey::nKeyCode);
    return p == std::end(NUMPAD_KEYS) ? -1 : int(p->key);
}

bool ReleasePanelControls(const PanelGeometry& g, int x, int y, int nModelCode, int nIoNumber,
                          PanelControls controls) {
    ElemState& state = controls.state;
    const int nSwitch = HitTestSwitchRects(g.inputSwitches, x, y, false, 0);
    if (nSwitch >= 0)
        ToggleInputSwitch(state, nModelCode, nSwitch);
    const int nExp = HitTestSwitchRects(g.expansionSwitches, x, y, true, nIoNumber);
    if (nExp >= 0 && nExp < int(std::size(state.m_x)))
        state.m_x[nExp] = !state.m_x[nExp];
    bool bStepped = false;
    for (int k = 0; k < PANEL_KNOBS; ++k)
        for (int b = 0; b < 3; ++b) {
            // A knob that was not laid out has zero-sized rectangles, which contain no point.
            if (!g.knobButtons[size_t(3 * k + b)].Contains(x, y))
                continue;
            int& nStep = controls.pKnobStep[k];
            if (b == 0) {
                nStep = NextKnobStep(nStep);
                continue;
            }
            // The input's present state goes in because the hysteresis depends on it; count and
            // input are written back even when the value was at its limit.
            const KnobValue v = StepKnob(controls.pAnalogIn[k], nStep, b, state.m_i[8 + k]);
            controls.pAnalogIn[k] = v.fVolts;
            state.m_i[8 + k] = v.nInput;
            ChannelSetting(controls.runState, RUN_CHANNEL_A_COUNT + k).m_nValue = v.nCount;
            bStepped = true;
        }
    return bStepped;
}
