// Program model: the analog comparator record G01..G1F as its page reads and writes it. All values are
// hundredths of a volt.
//   byte 1     high nibble the mode 0..7, low nibble the entry of the page's option list
//   bytes 2, 3 the compare value's ValueSource b0, b1; byte 8 its b2
//   bytes 6, 4 input 1: kind code 0xF1 + list entry and the element number, or a constant's whole
//              volts and hundredths (BCD) when byte 6 is below 0xA0; bytes 7, 5 input 2 the same
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/hex_number_field.h"

// The three values of the page.
enum class CompareField { Input1, Input2, Value };

// The mode and the option list's entry of byte 1.
int CompareMode(std::span<const uint8_t> record);
void SetCompareMode(std::span<uint8_t> record, int nMode);
int CompareOption(std::span<const uint8_t> record);
void SetCompareOption(std::span<uint8_t> record, int nEntry);
// The description of a mode, or 0 for a mode above 7.
unsigned CompareModeTextId(int nMode);

// The entry of the field's kind list (N, V, A, T, C, AT, AQ, DR, AS, MD, PI, MX, AR): 0 for a
// constant; -1 when the bytes name no kind of the list.
int CompareKindEntry(std::span<const uint8_t> record, CompareField field);
// The element number of a reference, 0 for a constant.
int CompareRefNumber(std::span<const uint8_t> record, CompareField field);
// The constant as the page shows it, "dd.dd".
std::string CompareConstantText(std::span<const uint8_t> record, CompareField field);

// The kind list's choice: a constant 00.00, or the kind with number 01. On a 200-line program an input
// cannot be a constant: false, and the record keeps its input.
bool SetCompareKind(std::span<uint8_t> record, CompareField field, int nEntry, bool bLimit200);
// A reference number accepted by CheckRefNumber: binary into the input's number byte, or the compare
// value rewritten as the reference of its kind.
void SetCompareRefNumber(std::span<uint8_t> record, CompareField field, int nNumber);

// A constant typed as volts brought to two digits, a point and two digits: "5" 05.00, ".5" 00.50,
// "12.3" 12.30.
std::string NormaliseVoltText(const std::string& strText);
// Stores a typed constant, normalised, as BCD: an input's volts and hundredths, or the compare
// value's b0 and b1 with b2 cleared.
void StoreCompareConstant(std::span<uint8_t> record, CompareField field, const std::string& strText);

// ---- a typed reference number ------------------------------------------------------------------

// A number edit changed to strText with the caret at nCaret, checked by CheckTypedNumber against the
// kind of entry nKindEntry of the field's kind list. A refused text is put back by the caller.
HexFieldResult CheckRefNumber(const std::string& strText, int nCaret, int nKindEntry, bool bLimit200);
