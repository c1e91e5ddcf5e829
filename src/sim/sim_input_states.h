// Simulation: the 64 simulated input values and their previous values.
// A plain table without a window, owned by the view.
#pragma once

#include <cstdint>

class CSimInputStates {
public:
    static constexpr int SIM_INPUT_COUNT = 64;
    int32_t m_nValue[SIM_INPUT_COUNT] = {};
    int32_t m_nPrevious[SIM_INPUT_COUNT] = {};
};
