// Simulation: one timed input-event rule, kept in the view's rule list and saved with the program.
#pragma once

#include <cstdint>
#include <string>

struct SimEventRule {
    int32_t cond1Output = 0;        // 0..7 = Q01..Q08, 8..19 = Y01..Y0C
    std::string cond1NoText = "1";  // number texts are carried along, never read by the simulation
    int32_t cond1State = 0;         // 0 = wait for on, any other value = wait for off
    int32_t cond2Enabled = 0;
    int32_t cond2Output = 0;
    std::string cond2NoText = "1";
    int32_t cond2State = 0;
    int32_t delayMs = 0;      // 0..3,600,000
    int32_t targetInput = 0;  // 0..11 = I01..I0C, 12..23 = X01..X0C
    std::string targetNoText = "1";
    int32_t targetValue = 0;  // 0 = set the input on, any other value = off
};
