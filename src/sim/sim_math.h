// Simulation: the one conversion of a computed value into an int (times and scaled values are
// worked out wide, and whatever they reach lands inside the int range), and the analog values built on it
// that the simulation and the monitor both show.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

#include "model/analog_settings_rules.h"
#include "model/shared_codes.h"

// Truncates toward zero and holds the result in the int range; not-a-number gives 0.
inline int TruncClamp(double fValue) {
    if (std::isnan(fValue))
        return 0;
    if (fValue >= double(INT_MAX))
        return INT_MAX;
    if (fValue <= double(INT_MIN))
        return INT_MIN;
    return int(fValue);
}

// An analog input in volts as its count of hundredths, as A n reads it.
inline int AnalogInputCount(float fVolts) {
    return TruncClamp(double(fVolts) * 100.0 + 0.1);
}

// V n: analog input n in volts scaled by the gain and offset of its A record (gain in byte 1's low
// nibble and byte 2 as packed BCD, the offset's sign in byte 3's high nibble, its digits in byte 4).
inline int ScaledAnalogValue(const uint8_t* pARecord, float fVolts) {
    const int nGain = (pARecord[1] & 0x0F) * 100 + BcdToInt(pARecord[2]);
    int nOffset = BcdToInt(pARecord[4]);
    if (AnalogOffsetIsNegative(pARecord[3]))
        nOffset = -nOffset;
    return TruncClamp((double(nGain) * double(fVolts) + nOffset) * 100.0 + 0.1);
}
