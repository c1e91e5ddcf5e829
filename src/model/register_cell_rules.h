// Comments, data registers and text screens: the rules of the data-register table's cells, with no
// window behind them. A register's source operand is bytes 1..3 of its 10-byte record: the high nibble
// of byte 1 is the operand kind (0 a positive constant, 1 a negative one, 2..13 a reference), a constant
// keeps its five digits as packed BCD (12345 is 01 23 45, -1234 is 10 12 34) and a reference its
// element number in byte 2.
#pragma once

#include <cstdint>
#include <string>

constexpr int DR_RECORD_BYTES = 10;
constexpr int DR_TABLE_BYTES = 2500;  // a lead byte, 240 records, a tail carried along
constexpr int DR_REGISTERS = 240;

// The kind nibble of a record (high nibble of byte 1).
constexpr int RegisterKindOf(const uint8_t* pRecord) {
    return pRecord[1] >> 4;
}
constexpr bool IsConstantKind(int nKind) {
    return nKind == 0 || nKind == 1;
}

// How many characters the value cell of a record of kind nKind may hold: a constant six with the sign
// when the device's values are signed, five without; a reference its two hex digits.
int RegisterTextLimit(int nKind, bool bSigned);

// Whether typing ch into a value cell of kind nKind is accepted: strText is the cell's text, the
// selection runs from nSelFrom to nSelTo (equal: no selection, the caret there). The character must
// be one the kind allows and the text it would make must stay a value of the kind's range: at most
// five digits and one leading sign for a constant, the kind's highest element for a reference. Kinds
// 14 and 15 (found only in damaged records) accept nothing; the user picks a kind first.
bool AcceptRegisterChar(int nKind, bool bSigned, const std::string& strText, long nSelFrom, long nSelTo,
                        char ch);

// Writes a value cell's text into the operand of pRecord by the record's kind: a reference's hex
// number into byte 2 (00 becomes 01), a constant's digits as packed BCD, negative when the text starts
// with '-'. An empty text is 0. Characters that are no digits count as 0.
void StoreRegisterText(uint8_t* pRecord, const std::string& strText);

// The operand text of a record: the kind's letters and its value, a one-letter kind followed by a
// blank ("N 12345", "N -01234", "V 03", "DRF0"); kinds 14 and 15 read "N 00000".
std::string FormatOperand(const uint8_t* pRecord);
// The two cells of that text: the kind (first two characters) and the value (the rest).
std::string OperandKindText(const uint8_t* pRecord);
std::string OperandValueText(const uint8_t* pRecord);

// The range text of a kind nibble ("0~65535", "01~F0"); empty for kinds 14 and 15.
std::string RegisterRangeText(int nKind, bool bSigned);

// The kind list of a record's kind cell, in order: item i names kind i + 1, item 0 the constant.
constexpr int REGISTER_KIND_ITEMS = 13;
const char* RegisterKindItemName(int nItem);
// The item of a record's kind: 0 for a constant, kind - 1 for a reference.
int RegisterKindItemOf(const uint8_t* pRecord);
// Gives the record the kind of item nItem with its first value: the constant 0 (00 00 00) or element
// 01 of a reference (kind nibble, 01, 00). Any other item changes nothing.
void SetRegisterKind(uint8_t* pRecord, int nItem);
