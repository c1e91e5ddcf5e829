// Element parameter dialog, window-free: the PID (PI) record as its page shows it. The record is 30
// bytes:
//   byte 1      low nibble the mode 0..3; the high nibble is carried as it is
//   bytes 2-19  six operands (OperandRef): the set point, the process value (both -32768..32767), the
//               sampling period, the proportional gain, the integral and the derivative time (each
//               1..32767, a typed 0 stored as 1)
//   bytes 20-21 the marker output: kind (0 none, 1 M, 2 N) and number
// Bytes 22..29 are carried as they are. The page's rows 5 and 6 edit the derivative time (bytes
// 17-19) and the integral time (bytes 14-16), the other way round from the record.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/operand_page_model.h"
#include "model/run_state.h"

constexpr int PID_OPERANDS = 6;
constexpr int PID_SIGNED_ROWS = 2;  // rows 1 and 2 take signed constants, the others positive ones
constexpr int PID_OUT_KIND = 20;
constexpr int PID_RECORD_BYTES = 30;

// The record offset of the operand of row r (0..5).
int PidRowOffset(int nRow);

struct PidPageView {
    std::array<OperandView, PID_OPERANDS> rows;
    bool bLocked = false;
    std::string strOutput;
    std::array<std::string, PID_OPERANDS> strValues;  // in row order, while the view runs
};

// The page for a record; pLive while the view runs. Every operand shows its form: a
// negative constant in a positive row (only a file holds one) shows as the constant it is.
PidPageView ShowPidRecord(std::span<const uint8_t> record, const PidRun* pLive);
