// Element parameter dialog, window-free: the ramp (AR) record as its page shows it. The record is 30
// bytes:
//   byte 1      low nibble the mode 0..3; the high nibble is carried as it is
//   bytes 2-22  seven operands (OperandRef): level 1, level 2, the highest level, the start/stop level,
//               the rate per second, the gain in hundredths and the offset
//   bytes 23-26 the select and the stop input (ContactRef)
//   bytes 27-28 the marker output: kind (0 none, 1 M, 2 N) and number
// Byte 29 is carried as it is. Every field is edited through the shared rules of
// operand_page_model.h; the ranges of the constants are the page's own.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/operand_page_model.h"
#include "model/run_state.h"

constexpr int RAMP_OPERANDS = 7;
constexpr int RAMP_GAIN = 5;  // the operand that holds the gain
constexpr int RAMP_SELECT_INPUT = 23;
constexpr int RAMP_STOP_INPUT = 25;
constexpr int RAMP_OUT_KIND = 27;
constexpr int RAMP_RECORD_BYTES = 30;

// The record offset of operand j (0..6).
constexpr int RampOperandOffset(int j) {
    return 2 + OPERAND_BYTES * j;
}
// The constants operand j takes: the levels -10000..20000, the start/stop level 0..20000, the rate
// 0..10000 with 0 stored as 1, the gain 0..1000, the offset -10000..10000.
ConstantRange RampConstantRange(int j);

struct RampPageView {
    std::array<OperandView, RAMP_OPERANDS> operands;  // a constant gain shows "%.4d" of its hundredths
    bool bLocked = false;
    std::string strOutput;  // while the view runs, each padded to six
    std::array<std::string, RAMP_OPERANDS> strValues;
};

// The page for a record; pLive while the view runs. The gain's live value, a factor, shows as
// "%.2d.%.2d" of its whole part and hundredths.
RampPageView ShowRampRecord(std::span<const uint8_t> record, const RampRun* pLive);
