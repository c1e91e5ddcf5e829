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

// The constants an operand takes; bZeroAsOne stores a typed 0 as 1 (a rate, a time) while the edit
// keeps its 0.
struct ConstantRange {
    int nMin = OPERAND_CONSTANT_MIN;
    int nMax = OPERAND_CONSTANT_MAX;
    bool bZeroAsOne = false;
};
// The constant edit's text read as nValue (GetWndLong): a value inside the range is stored as sign and
// five BCD digits (true); any other value stores nothing (false), and the edit gets
// OperandConstantText back.
bool StoreOperandConstant(std::span<uint8_t> operand, long nValue, const ConstantRange& range = {});
// The edit of a positive constant (the PID block's times and gain), typed into a digit mask: a '.'
// is dropped, the text is read with leading zeros as five digits, and 0..32767 is stored, 0 as 1
// (true). A larger number stores nothing (false), and the edit gets its previous text back.
bool StorePositiveConstant(std::span<uint8_t> operand, const std::string& strText);

// The gain of a ramp: hundredths 0..1000, typed as "##.##" and shown as "%.4d" of a non-negative
// constant.
std::string GainText(std::span<const uint8_t> operand);
// What the gain edit does with its text.
struct GainEntry {
    bool bStored = false;   // the record took a gain
    bool bRewrite = false;  // the edit shows strText instead of what was typed
    std::string strText;    // "%.4d"
};
// The gain edit's text after a change, nCaret being the caret with nothing selected (-1 with a
// selection): the text is brought to four digits ("5" 0500, "12.3" 1230) and 0..1000 is stored. A
// digit 1 typed over the first place (caret at 1) of a gain past 10.00 stores 10.00; any other
// larger number puts the stored gain back.
GainEntry EnterGain(std::span<uint8_t> operand, const std::string& strText, int nCaret);

// ---- contact inputs and marker outputs of the block records ----------------------------------------

// A contact input (ContactRef at nOffset) as its list (item 0 no input, then the contact letters of
// the program's series) and number edit show it.
struct ContactInputView {
    int nItem = 0;
    bool bNumberUsable = false;
    std::string strNumber;  // "%.2X"; empty without an input
};
ContactInputView ShowContactInput(std::span<const uint8_t> record, int nOffset, bool bLimit200);
// The list chose nItem: item 0 no input ('L', 'o'), another its letter with number 01. False, with
// nothing written, when nItem is the item shown.
bool ChooseContactInput(std::span<uint8_t> record, int nOffset, int nItem, bool bLimit200);
// The input's letter, or 0 without an input: its number edit checks against it.
uint8_t ContactInputLetter(std::span<const uint8_t> record, int nOffset);
// A number accepted by CheckContactNumber; nothing while there is no input.
void StoreContactInputNumber(std::span<uint8_t> record, int nOffset, int nNumber);

// The marker output of a block (kind byte at nOffset, 0 none, 1 M, 2 N, then its number) as its list
// and number edit show it. A kind byte past N shows no item and no usable number.
struct MarkerOutputView {
    int nItem = 0;
    bool bNumberUsable = false;
    std::string strNumber;
};
MarkerOutputView ShowMarkerOutput(std::span<const uint8_t> record, int nOffset);
// The list chose nItem: the kind, and number 01, or 0 without an output. False, with nothing written,
// when nItem is the item shown or no item of the list.
bool ChooseMarkerOutput(std::span<uint8_t> record, int nOffset, int nItem);
// 'M', 'N', or 0 without an output.
uint8_t MarkerOutputLetter(std::span<const uint8_t> record, int nOffset);
void StoreMarkerOutputNumber(std::span<uint8_t> record, int nOffset, int nNumber);
// The kind list chose nItem: item 0 makes the operand the constant nFreshConstant, item k a reference
// to element 01 of OperandKind k + 1. False, with nothing written, when nItem is the item shown or no
// item of the list.
bool ChooseOperandKind(std::span<uint8_t> operand, int nItem, int nFreshConstant);
// A reference number accepted by CheckRefNumber: byte 1. A constant is left alone.
void StoreOperandNumber(std::span<uint8_t> operand, int nNumber);

// A live value of a block while the view runs, "%.5d". bPadded puts one blank in front of a text of
// five characters, so a positive value lines up with a negative one.
std::string LiveValueText(int nValue, bool bPadded = false);

// The mode 0..3 of the MX, AR and PI records, the low nibble of their byte 1: the mode list's item,
// -1 for a mode past the list. Setting it keeps the high nibble.
int AnalogModeItem(std::span<const uint8_t> record);
void SetAnalogMode(std::span<uint8_t> record, int nItem);
// The description of mode 0..3; 0, an empty text, for any other mode.
unsigned AnalogModeTextId(int nMode);
