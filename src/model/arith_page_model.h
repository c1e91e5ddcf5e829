// Element parameter dialog, window-free: the add/subtract (AS) and multiply/divide (MD) records as their
// pages show and write them. Both records are 20 bytes:
//   bytes 1-3, 4-6, 7-9  operands 1, 2 and 3 (OperandRef): AS gives 1 + 2 - 3, MD gives 1 x 2 / 3
//   byte 10              the output kind: 0 none, 1 an M marker, 2 an N marker
//   byte 11              the output's number 01..3F, 0 without an output
// Bytes 12..19 are carried as they are. The pages differ in the constant a fresh operand gets: 0 on
// the AS page, 1 on the MD page (its defaults are 1 x 1 / 1).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/operand_page_model.h"
#include "model/run_state.h"

constexpr int ARITH_OPERANDS = 3;
constexpr int ARITH_OUT_KIND = 10;
constexpr int ARITH_OUT_NUMBER = 11;
constexpr int ARITH_RECORD_BYTES = 20;

// The three bytes of operand j (0..2) of a record; empty for a short record.
std::span<uint8_t> ArithOperand(std::span<uint8_t> record, int j);

// The constant of a fresh operand on the page.
constexpr int ArithFreshConstant(bool bMulDiv) {
    return bMulDiv ? 1 : 0;
}

struct ArithPageView {
    std::array<OperandView, ARITH_OPERANDS> operands;
    MarkerOutputView output;  // the output list (none, M, N) and number
    bool bLocked = false;     // the view runs: every control only shows
    std::string strResult;    // while the view runs: the result, "%.5d"
};

// The page for a record; pLive is the block's run record while the view monitors or simulates, whose
// operand values then stand in every constant edit, references' included.
ArithPageView ShowArithRecord(std::span<const uint8_t> record, bool bMulDiv, const ArithRun* pLive);
