// Simulation: the values the analog input panels and the AT value panel turn their edits, spins and
// sliders into, and what they store into the run state. Window-free, so the panels, the script
// runner and the tests share one set of rules.
#pragma once

#include <string>

#include "model/run_state.h"

// ---- A01..A08 -------------------------------------------------------------------------------------

constexpr float ANALOG_IN_HIGHEST = 9.99f;
// The presets of the A01..A04 panel sit exactly on the two thresholds of the hysteresis.
constexpr float ANALOG_PRESET_ON_VOLTS = 9.98f;
constexpr float ANALOG_PRESET_OFF_VOLTS = 4.99f;
constexpr int ANALOG_LEVEL_ON_HUNDREDTHS = 998;
constexpr int ANALOG_LEVEL_OFF_HUNDREDTHS = 499;
// The largest scaled value of the A05..A08 panel's expanded layout (volts x 4).
constexpr float ANALOG_SCALED_HIGHEST = 39.96f;

// The scroll codes the panels tell apart.
enum class PanelScroll { PageLeft = 2, PageRight = 3, ThumbPosition = 4, ThumbTrack = 5, Other = 0 };

// Hundredths of a volt: A01..A04 round up by a tenth of a hundredth, A05..A08 by a ten-thousandth.
int AnalogHundredths(float fVolts);
int AnalogExtHundredths(float fVolts);
// The 12-bit count stored for a voltage.
int AnalogCount(float fVolts);
// The on/off state of A01..A04 after a change to nHundredths: on from 9.98 V, off at 4.99 V and
// below, unchanged between.
int AnalogLevelAfter(int nLevel, int nHundredths);
// The volts after a slider scroll of code at position nPos: the thumb gives the position in
// hundredths, a page step moves a volt within 0..9.99, any other code keeps fVolts.
float AnalogSliderVolts(PanelScroll code, int nPos, float fVolts);
// The scaled edit's text for volts in the compact layout: "%4.2f" of volts x 4 with leading zeros to
// five characters ("04.00").
std::string AnalogScaledText(float fVolts);
// A typed scaled value held at its highest, and the volts it stands for.
float AnalogScaledHeld(float fScaled);
float AnalogVoltsFromScaled(float fScaled);

// Stores volts for channel nChannel (0..7 = A01..A08): the float the A and V operands read and the
// count entry of the channel settings. The I09..I0C states are the caller's (A01..A04 only).
void StoreAnalogChannel(RunState& run, float (&fAnalogIn)[8], int nChannel, float fVolts);
// A typed value stored as the panels store it: A01..A04 cut to hundredths with I09..I0C following
// the hysteresis from their present state, A05..A08 as typed. Returns the volts stored.
float StoreTypedAnalogInput(RunState& run, ElemState& elem, float (&fAnalogIn)[8], int nChannel,
                            float fTyped);

// ---- AT01..AT04 -----------------------------------------------------------------------------------

constexpr float AT_LOWEST = -100.0f;
constexpr float AT_HIGHEST = 600.0f;
constexpr int AT_POSITION_ZERO = 1000;
constexpr int AT_POSITION_LAST = 7000;

// The run value in tenths: rounded away from zero by a hundredth.
int AtTenths(float fValue);
// The slider and spin position of a value: 1000 + tenths.
int AtPosition(float fValue);
// Whether a typed value lies in -100.0..600.0, a thousandth of tolerance on both ends.
bool AtInRange(float fValue);
// The value after a slider scroll: the thumb gives (position - 1000) tenths, a page step moves by 1.0
// within the range, any other code keeps fValue.
float AtSliderValue(PanelScroll code, int nPos, float fValue);
// Stores AT channel nChannel (0..3): the float the monitor shows and the run value AT operands read.
void StoreAtValue(RunState& run, float (&fAnalogOut)[4], int nChannel, float fValue);
