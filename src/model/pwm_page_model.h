// Element parameter dialog, window-free: the PWM block record P01, P02 and the PWM page's rules: the
// two modes and what switching writes, the step values as the kind lists show them, the limits of the
// reference numbers and constants, and the stored form of a constant.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The 100-byte record of the P table. Byte 1: the mode in the high nibble (1 eight steps, 2 PF and
// PN), the step shown on the page in the low nibble. Bytes 2..49: eight steps of two ValueSource
// values (T and t); mode 2 uses step 1 only (PF and PN). Bytes 50..55: the three select inputs
// (ContactRef), the least significant step bit first. Byte 56 is 1.
constexpr int PWM_MODE_STEP = 1;
constexpr int PWM_STEPS = 2;
constexpr int PWM_STEP_COUNT = 8;
constexpr int PWM_SELECT_INPUTS = 50;
constexpr int PWM_MARK = 56;
constexpr int PWM_RECORD_BYTES = 100;

constexpr int PwmMode(std::span<const uint8_t> record) {
    return record[PWM_MODE_STEP] >> 4;
}
constexpr int PwmStep(std::span<const uint8_t> record) {
    return record[PWM_MODE_STEP] & 0x0F;
}

// Whether the mode list offers mode 2: only P01 (nIndex 0) of a 300-line program has it.
bool PwmOffersMode2(int nIndex, bool bLimit200);
// P02 of a 300-line program is always a mode-1 block: its mode nibble becomes 1, the step kept.
void PwmKeepModeOfBlock(std::span<uint8_t> record, int nIndex, bool bLimit200);
// Switches the block to mode nMode (1 or 2). To mode 1 every step becomes 00001 / 00000 and the
// select inputs Low; to mode 2 PF and PN become 00001 / 00000. False when the mode was already it.
bool PwmSetMode(std::span<uint8_t> record, int nMode);
// The step shown and edited, entry + 1; the mode kept.
void PwmSetStep(std::span<uint8_t> record, int nEntry);

// The record offset of value nValue (0 the first, T or PF; 1 the second) of the step being edited:
// step 1 in mode 2, else the record's step (a step nibble outside 1..8 counts as step 1).
int PwmValueOffset(std::span<const uint8_t> record, int nValue);

// A value as the page shows it: its entry of the kind list (0 a constant, 1..4 V A T C, 5..12 AT AQ
// DR AS MD PI MX AR; -1 for bytes that name nothing the list holds), its number "%.2X" (empty for a
// constant) and its five constant digits ("00000" for a reference).
struct PwmValueView {
    int nKind = -1;
    std::string strNumber;
    std::string strConstant = "00000";
};
PwmValueView ReadPwmValue(const uint8_t* pValue);
// A kind chosen in the list: a constant 00001 for the first value, 00000 for the second; a reference
// with number 01.
void WritePwmValueKind(uint8_t* pValue, int nKind, bool bFirstValue);
// A reference number typed for kind nKind; a constant (kind 0) is left alone.
void WritePwmValueNumber(uint8_t* pValue, int nKind, int nNumber);
// The largest reference number of a kind (V and A 08, T C AS MD 1F, AT AQ 04, DR F0, PI MX AR 0F);
// 0xFF for a constant, whose number field is not used.
int PwmRefNumberLimit(int nKind);
// A DR number beyond F0 is taken as F0.
constexpr bool PwmRefNumberClamps(int nKind) {
    return nKind == 7;
}

// The largest constant a step value holds.
constexpr int PWM_CONSTANT_MAX = 32767;
// Whether the text of a constant field, read with leading zeros to five digits, is a constant the
// block holds: digits only, at most five of them, at most 32767.
bool PwmConstantAccepted(std::string_view strText);
// Stores the constant of a field's text: five digits d1..d5 with leading zeros give d1, d2 d3 and
// d4 d5 in packed BCD. A text the field would refuse is not stored.
void WritePwmConstant(uint8_t* pValue, std::string_view strText);

// The select input of entry nEntry of a select input list (inputs 0..2 at bytes 50, 52, 54).
void PwmSetSelectInput(std::span<uint8_t> record, int nInput, int nEntry, bool bLimit200);
