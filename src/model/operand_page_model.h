// Element parameter dialog, window-free: the operands of the arithmetic and analog block pages (AS,
// MD, MX, AR, PI and DR). An operand is an OperandRef of three bytes: a five-digit constant of either
// sign, or a reference to an element of one of the twelve kinds of the pages' kind lists. Each operand
// has three controls: its kind list (item 0 the constant, item k OperandKind k + 1, the entries of
// g_strOperandKinds), a constant edit and a two-hex-digit number edit (CheckRefNumber).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

constexpr int OPERAND_BYTES = 3;
constexpr int OPERAND_ITEM_CONSTANT = 0;
constexpr int OPERAND_CONSTANT_MIN = -32768;
constexpr int OPERAND_CONSTANT_MAX = 32767;

// The three bytes of the operand at nOffset of a record; empty when the record is shorter.
template <class Byte>
std::span<Byte> OperandAt(std::span<Byte> record, int nOffset) {
    if (nOffset < 0 || record.size() < size_t(nOffset) + OPERAND_BYTES)
        return {};
    return record.subspan(size_t(nOffset), OPERAND_BYTES);
}

// The kind list's item of an operand: 0 for a constant of either sign, (b0 >> 4) - 1 for a
// reference; -1 for a kind nibble past AR, which the list cannot show.
int OperandKindItem(std::span<const uint8_t> operand);
// The signed value of a constant operand: its five BCD digits, negative when the high nibble is 1.
int OperandConstant(std::span<const uint8_t> operand);
// The constant as its field shows it, "%.5d" of the signed value ("-00123").
std::string OperandConstantText(std::span<const uint8_t> operand);

// An operand as its three controls show it.
struct OperandView {
    int nKindItem = OPERAND_ITEM_CONSTANT;  // -1: the list shows nothing
    bool bConstant = true;                  // the constant edit is the usable one, else the number edit
    std::string strConstant;                // "%.5d"; for a reference the page's placeholder
    std::string strNumber;                  // "%.2X" of a reference's number; empty for a constant
};
// nPlaceholder is what the unusable constant edit of a reference shows: 0 ("00000") on most pages,
// 1 ("00001") on the MD page, whose fresh constants are 1.
OperandView ShowOperand(std::span<const uint8_t> operand, int nPlaceholder);

// The constant edit's text read as nValue (GetWndLong): a value inside -32768..32767 is stored as
// sign and five BCD digits (true); any other value stores nothing (false), and the edit gets
// OperandConstantText back.
bool StoreOperandConstant(std::span<uint8_t> operand, long nValue);
// The kind list chose nItem: item 0 makes the operand the constant nFreshConstant, item k a reference
// to element 01 of OperandKind k + 1. False, with nothing written, when nItem is the item shown or no
// item of the list.
bool ChooseOperandKind(std::span<uint8_t> operand, int nItem, int nFreshConstant);
// A reference number accepted by CheckRefNumber: byte 1. A constant is left alone.
void StoreOperandNumber(std::span<uint8_t> operand, int nNumber);

// A live value of a block while the view runs, "%.5d". bPadded puts one blank in front of a text of
// five characters, so a positive value lines up with a negative one.
std::string LiveValueText(int nValue, bool bPadded = false);

// The description of mode 0..3 of the MX, AR and PI pages (the low nibble of their byte 1); 0, an
// empty text, for any other mode.
unsigned AnalogModeTextId(int nMode);
