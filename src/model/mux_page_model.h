// Element parameter dialog, window-free: the multiplexer (MX) record as its page shows and writes it.
// The record is 20 bytes:
//   byte 1                     low nibble the mode 0..3; the high nibble (1) is carried as it is
//   bytes 2-4, 5-7, 8-10, 11-13  operands 1..4 (OperandRef), the four values the block chooses from
//   bytes 14-15, 16-17         select inputs 1 and 2 (ContactRef; 'L', 'o' is no input)
// Bytes 18 and 19 are carried as they are.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/operand_page_model.h"
#include "model/run_state.h"

constexpr int MUX_MODE = 1;
constexpr int MUX_OPERANDS = 4;
constexpr int MUX_SELECTS = 2;
constexpr int MUX_SELECT1 = 14;
constexpr int MUX_RECORD_BYTES = 20;

// The three bytes of operand j (0..3) of a record; empty for a short record.
std::span<uint8_t> MuxOperand(std::span<uint8_t> record, int j);

struct MuxPageView {
    int nMode = 0;             // the mode list's item; -1 for a mode past 3
    unsigned nModeTextId = 0;  // its description; 0 an empty text
    std::array<OperandView, MUX_OPERANDS> operands;
    std::array<ContactInputView, MUX_SELECTS> selects;
    bool bLocked = false;  // the view runs: every control only shows
    std::string strOutput;
    std::array<std::string, MUX_OPERANDS> strValues;  // while the view runs, each padded to six
};

// The page for a record (bLimit200 chooses the select lists' order); pLive while the view runs.
MuxPageView ShowMuxRecord(std::span<const uint8_t> record, bool bLimit200, const MuxRun* pLive);

// The offset of select input nSelect (0, 1), for the contact input rules of operand_page_model.h.
constexpr int MuxSelect(int nSelect) {
    return MUX_SELECT1 + 2 * nSelect;
}
