// Front-panel keypad: the pure rules behind the mouse and keyboard on the panel picture: which
// switch a point hits, what a switch toggles, how a knob button steps its analog input with the
// input's count and digital state, and which numeric-keypad key stands for which panel key.
#pragma once

#include <cstdint>
#include <vector>

#include "model/run_state.h"
#include "panel/panel_geometry.h"

// The first rectangle of the list that holds the point, or -1. An expansion row tests only the
// switches of the modules fitted: 4, 8 or 12 for I/O NUMBER 1, 2 or 3, none for any other value, and
// never more than the list holds.
int HitTestSwitchRects(const std::vector<PanelRect>& rects, int x, int y, bool bExpansion, int nIoNumber);

// A click on base input switch i: it inverts its input; on the models 0x48 and 0x4A the seventh and
// eighth switches invert I09 and I0A. An index outside the inputs does nothing.
void ToggleInputSwitch(ElemState& state, int nModelCode, int i);

// The knob's digit step after its step button: units (0), tenths (2), hundredths (3), round again.
int NextKnobStep(int nStep);

// A knob button (1 down, 2 up) on analog input k's value fValue in volts, 0.00..9.99, stepping by
// the knob's digit step; no step below 0 or past the top. Then the input's 12-bit count and the
// digital state of the input I09 + k, which turns on at 9.98 V and off at 4.99 V.
struct KnobValue {
    float fVolts;
    int nCount;
    int32_t nInput;
};
KnobValue StepKnob(float fValue, int nStep, int nButton, int32_t nInput);

// The panel key of a numeric-keypad key (7 DEL, 9 SEL, 1 ESC, 3 OK, 8 Up, 2 Down, 4 Left, 6 Right),
// -1 for any other key, 5 included.
int PanelKeyOfNumpad(int nKeyCode);

// What a release of the left button at (x, y) does to the switches and knobs of the picture while
// not monitoring: a base input switch toggles its input, a fitted expansion switch its X, a knob's
// step button moves its digit step and its down and up buttons step analog input k with its count
// (run-state entry RUN_CHANNEL_A_COUNT + k) and its input I09 + k. True when an analog value was
// stepped, which changes the program's run values.
struct PanelControls {
    ElemState& state;
    float* pAnalogIn;  // A01..A04 at least
    int* pKnobStep;    // PANEL_KNOBS steps
    RunState& runState;
};
bool ReleasePanelControls(const PanelGeometry& g, int x, int y, int nModelCode, int nIoNumber,
                          PanelControls controls);
