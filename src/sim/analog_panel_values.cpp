// Simulation: the conversions of the analog input and AT value panels, and what they store.
#include "sim/analog_panel_values.h"

#include <algorithm>
#include <cstdio>

#include "sim/sim_math.h"

// Converts the voltages and AT temperatures of the simulation panels between slider positions,
// text and integer run-state values. The slider and text helpers only compute; the Store functions
// write the panel's float array and the run state together, so display and simulation stay in
// step. A typed analog input passes through rounding and the switching level before it reaches the
// common channel store.
int AnalogHundredths(float fVolts) {
    return TruncClamp(double(fVolts) * 100.0 + 0.1);
}

int AnalogExtHundredths(float fVolts) {
    return TruncClamp(double(fVolts) * 100.0 + 0.0001);
}

int AnalogCount(float fVolts) {
    // The factor is a single-precision constant, as the relay's own conversion has it.
    return TruncClamp(double(fVolts * 409.6f) + 0.5);
}

// Works with hysteresis: between the two thresholds the previous level is kept, so a voltage
// hovering near one of them does not make the input flicker.
int AnalogLevelAfter(int nLevel, int nHundredths) {
    if (!nLevel && nHundredths >= ANALOG_LEVEL_ON_HUNDREDTHS)
        return 1;
    if (nLevel && nHundredths <= ANALOG_LEVEL_OFF_HUNDREDTHS)
        return 0;
    return nLevel ? 1 : 0;
}

float AnalogSliderVolts(PanelScroll code, int nPos, float fVolts) {
    switch (code) {
        case PanelScroll::ThumbTrack:
            return float(nPos) * 0.01f;
        case PanelScroll::PageRight:
            return std::min(fVolts + 1.0f, ANALOG_IN_HIGHEST);
        case PanelScroll::PageLeft:
            return std::max(fVolts - 1.0f, 0.0f);
        default:
            return fVolts;
    }
}

// The display shows four times the voltage, zero-padded to five characters: 1.25 V gives "5.00",
// then "05.00".
std::string AnalogScaledText(float fVolts) {
    char szText[32];
    std::snprintf(szText, sizeof szText, "%4.2f", double(fVolts * 4.0f));
    const std::string strText = szText;
    return strText.size() < 5 ? std::string(5 - strText.size(), '0') + strText : strText;
}

float AnalogScaledHeld(float fScaled) {
    return std::min(fScaled, ANALOG_SCALED_HIGHEST);
}

float AnalogVoltsFromScaled(float fScaled) {
    return fScaled * 0.25f;
}

void StoreAnalogChannel(RunState& run, float (&fAnalogIn)[8], int nChannel, float fVolts) {
    if (nChannel < 0 || nChannel >= 8)
        return;
    fAnalogIn[nChannel] = fVolts;
    // Channels 0..3 and 4..7 lie in two separate runs of entries, so channel 5 becomes the second
    // extension entry.
    const int nEntry = nChannel < 4 ? RUN_CHANNEL_A_COUNT + nChannel : RUN_CHANNEL_A_EXT_COUNT + nChannel - 4;
    ChannelSetting(run, nEntry).m_nValue = AnalogCount(fVolts);
}

float StoreTypedAnalogInput(RunState& run, ElemState& elem, float (&fAnalogIn)[8], int nChannel,
                            float fTyped) {
    if (nChannel < 0 || nChannel >= 8)
        return 0.0f;
    if (nChannel >= 4) {
        StoreAnalogChannel(run, fAnalogIn, nChannel, fTyped);
        return fTyped;
    }
    // Typing 2.345 gives 234, so 2.34 V is stored and returned; channels 4..7 keep the typed value
    // and drive no input.
    const int h = AnalogHundredths(fTyped);
    const float fVolts = float(h) * 0.01f;
    // I09..I0C follow A01..A04.
    int32_t& nInput = elem.m_i[8 + nChannel];
    nInput = AnalogLevelAfter(nInput, h);
    StoreAnalogChannel(run, fAnalogIn, nChannel, fVolts);
    return fVolts;
}

int AtTenths(float fValue) {
    const double f = double(fValue) * 10.0;
    // The nudge follows the sign because truncation goes toward zero: -12.3 becomes -123.1, then
    // -123.
    return TruncClamp(fValue >= 0.0f ? f + 0.1 : f - 0.1);
}

int AtPosition(float fValue) {
    // The offset makes positions from -100.0 upward non-negative, so one nudge suffices: -12.3
    // gives 877.
    return TruncClamp(double(fValue) * 10.0 + 1000.1);
}

bool AtInRange(float fValue) {
    return !(double(fValue) + 0.001 < AT_LOWEST || double(fValue) - 0.001 > AT_HIGHEST);
}

float AtSliderValue(PanelScroll code, int nPos, float fValue) {
    switch (code) {
        case PanelScroll::ThumbTrack:
            return float(nPos - AT_POSITION_ZERO) * 0.1f;
        case PanelScroll::PageRight:
            return std::min(fValue + 1.0f, AT_HIGHEST);
        case PanelScroll::PageLeft:
            return std::max(fValue - 1.0f, AT_LOWEST);
        default:
            return fValue;
    }
}

void StoreAtValue(RunState& run, float (&fAnalogOut)[4], int nChannel, float fValue) {
    if (nChannel < 0 || nChannel >= RUN_ANALOG_CHANNELS)
        return;
    fAnalogOut[nChannel] = fValue;
    run.m_atRun[nChannel].m_nValue = AtTenths(fValue);
}
