// Simulation: the one conversion of a computed value into an int. Times and scaled values are
// worked out wide, and whatever they reach lands inside the int range.
#pragma once

#include <climits>
#include <cmath>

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
