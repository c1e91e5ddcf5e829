// Application core: the operand codes of block parameters and the converters between characters, hex
// digits, packed BCD, fixed-point texts, operand names and the device's operand codes, shared by every
// subsystem.
//
// Free functions behind members of CRH5LADDERView. The view forwards to them (qualify the call with
// "::", the names are the same); all but the last take no view state:
//   HexDigit(uint8_t byValue)                               -> CRH5LADDERView::HexDigit
//   BlockTypeText(int nKind)                                -> CRH5LADDERView::BlockTypeText
//   DeviceOperandName(uint8_t b0, uint8_t b1, uint8_t b2)   -> CRH5LADDERView::DeviceOperandName
//   BlockOperandName(int nKind, uint8_t byNumber)           -> CRH5LADDERView::BlockOperandName
//   OperandDeviceCode(std::string_view strName)             -> CRH5LADDERView::OperandDeviceCode
//   OperandDeviceCode8(std::string_view strName)            -> CRH5LADDERView::OperandDeviceCode8
//   OperandDeviceCode12(std::string_view strName)           -> CRH5LADDERView::OperandDeviceCode12
//   DecodeMonitorOperand(const uint8_t* pBytes, int& nValue, int nEncoding)
//                                                           -> CRH5LADDERView::DecodeMonitorOperand
//   StepLcdOperandKind(std::span<LcdGlyph> lcd, int nIndex, int nCount, bool bLimit200, int& nLcdCursor)
//                                                           -> CRH5LADDERView::StepLcdOperandKind
//       view state: lcd = m_lcd (all 5,000 cells), nLcdCursor = m_nLcdCursor, bLimit200 = m_bLimit200.
// ContactLetterFromIndex(int nIndex, bool bLimit200) (core/element_kinds.h) is a free function that
// takes the active view's m_bLimit200 as its second argument.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/element_kinds.h"

// The 4-bit kind of a block parameter operand: the tag in the high nibble of an OperandRef's first
// byte and the argument of BlockTypeText. Unscoped over int, as it is read from nibbles and lists.
enum OperandKind : int {
    okPositive = 0,  // positive constant
    okNegative = 1,  // negative constant
    okV = 2,
    okA = 3,
    okT = 4,
    okC = 5,
    okAT = 6,
    okAQ = 7,
    okDR = 8,
    okAS = 9,
    okMD = 10,
    okPI = 11,
    okMX = 12,
    okAR = 13,
};

// The operand-source lists of the block pages; a 200-line program offers only the first five. Entry k
// of such a list (1..12) stands for OperandKind k + 1; entry 0 is a constant.
inline constexpr std::array<std::string_view, 13> g_strOperandKinds = {
    "N", "V", "A", "T", "C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
constexpr int OPERAND_KINDS_LIMIT200 = 5;

// The value field of T, C, G and P records. b0 and b1 lie side by side in the record, b2 elsewhere, so
// readers gather the three bytes into this order first.
//   b0 0x00..0x9F  packed BCD constant, most significant digits first (b0 b1, or b0 b1 b2 for 5, 6 digits)
//   b0 0xA0        two-letter element: b1 = VS_SUB_AT .. VS_SUB_AR, b2 = its number
//   b0 0xA1..0xAF  A n, 0xB1..0xBF T n, 0xC1..0xCF C n, 0xD1..0xDF V n (n = low nibble)
//   b0 0xE0..0xEF  T 16 + n, 0xF0..0xFF C 16 + n
// 0xB0, 0xC0 and 0xD0 name no element.
struct ValueSource {
    uint8_t m_bytes[3];
};
static_assert(sizeof(ValueSource) == 3);

constexpr uint8_t VS_CONSTANT_END = 0xA0;  // b0 below it starts a constant
constexpr uint8_t VS_TWO_LETTER = 0xA0;
constexpr uint8_t VS_SUB_AT = 1, VS_SUB_AQ = 2, VS_SUB_DR = 3, VS_SUB_AS = 4, VS_SUB_MD = 5, VS_SUB_PI = 6,
                  VS_SUB_MX = 7, VS_SUB_AR = 8;

// The operand of AS, MD, MX, AR, PI and DR records, three adjacent bytes. The high nibble of b0 is
// the OperandKind: 0 and 1 a positive and negative five-digit constant (first digit = low nibble of
// b0, then b1 and b2 as packed BCD), 2..13 a reference with the element number in b1.
struct OperandRef {
    uint8_t m_bytes[3];
};
static_assert(sizeof(OperandRef) == 3);

// The operand as the device frames carry it: always four characters. One-letter kinds are the letter,
// the number as two upper-case hex digits and '0' ("T1A0"); two-letter kinds the letters and the
// number ("DRF0"). DEVICE_OPERAND_NONE means no operand.
using DeviceOperandText = std::string;
inline constexpr std::string_view DEVICE_OPERAND_NONE = "0000";

// The two encodings DecodeMonitorOperand reads.
constexpr int OPERAND_ENCODING_VALUE_SOURCE = 1;
constexpr int OPERAND_ENCODING_OPERAND_REF = 2;

// '0'..'9', 'a'..'f' and 'A'..'F' give 0..15; any other character -1.
int HexDigitValue(char c);
// The number of an element's two hex digits (0..255), or -1 when either is no hex digit.
int HexNumberValue(char cHigh, char cLow);
// '0'..'9' give 0..9 and 'A'..'Z' give 10..35; any other character 0. The block numbers of text-screen
// fields are written with these digits.
int Base36DigitValue(char c);
// The digit of a value: '0' + value below 10, value + 55 otherwise ('A'..'F' for 10..15).
char HexDigit(uint8_t byValue);
// As HexDigit for any int: 0..9 give '0' + value, every other value, negative ones too, value + 55.
// The old-firmware frames are built with it.
char HexDigitChar(int nValue);
// A packed BCD byte: high nibble x 10 + low nibble. Nibbles above 9 pass through (0xFF gives 165).
inline int BcdToInt(uint8_t byBcd) {
    return (byBcd >> 4) * 10 + (byBcd & 0x0F);
}
// "%f" of the absolute value plus 0.001, its whole part zero-padded to nWholeDigits, its fraction cut
// (not rounded) or zero-padded to nDecimals, with "-" in front of a negative value.
std::string FormatFixed(double fValue, int nWholeDigits, int nDecimals);

// The two-character text of a reference kind 2..13 (" V", " A", " T", " C", "AT" .. "AR"); any other
// code gives two blanks.
std::string BlockTypeText(int nKind);

// The device text of a ValueSource; constants and the bytes that name no element give "0000".
DeviceOperandText DeviceOperandName(uint8_t b0, uint8_t b1, uint8_t b2);
// The device text of a reference kind 2..13 and an element number; any other kind gives "0000".
DeviceOperandText BlockOperandName(int nKind, uint8_t byNumber);

// The ValueSource of an operand name such as "T1A0", "AT01" or " V08" (a leading blank, as left by
// BlockTypeText, is skipped): b0 in bits 16-23, b1 in 8-15, b2 in 0-7. -1 when the name is of no kind,
// is too short, its two digits after the letters are not hex digits, or its number does not fit the
// encoding (A and V up to 0F, T and C up to 1F).
int OperandDeviceCode(std::string_view strName);
// OperandKind x 0x100 + number of an operand name; no leading blank is skipped. -1 as above.
int OperandDeviceCode8(std::string_view strName);
// OperandKind x 0x1000 + number, the first two bytes of an OperandRef; a leading blank is skipped.
// -1 as above.
int OperandDeviceCode12(std::string_view strName);

// Reads the three bytes at pBytes as a ValueSource (nEncoding 1) or an OperandRef (2), with the two
// further forms the monitor meets in OperandRef fields: 0xF0 | k in b0 for OperandKind k with the
// number in b1 (the input kinds of G records), and b2 = 0xFF for the four-digit constant b0 b1.
// Returns the ElementKind of a reference with its number in nValue (as stored: callers range-check it
// before they index with it), 0 for a positive constant and -1 for a negative one with the value in
// nValue. Bytes that name no element, and an unknown encoding, return 0 and leave nValue unchanged.
int DecodeMonitorOperand(const uint8_t* pBytes, int& nValue, int nEncoding);

// An LCD glyph id (character + 247 for plain characters, 279 a blank).
using LcdGlyph = int;

// Steps the operand kind shown in a value field of a front-panel block page, as the SEL key does: a
// constant becomes " V", then " A", " T", " C", then (300-line programs only) "AT" .. "AR", then a
// constant again. The field is nCount cells of lcd from nIndex. A new kind shows its letters and "01",
// the cursor on the last digit; a constant shows zeros, the cursor on the first cell; a field showing
// no known kind is blanked and the cursor stays. A field of fewer than 4 or more than 10 cells, or one
// not wholly inside lcd, is left as it is.
void StepLcdOperandKind(std::span<LcdGlyph> lcd, int nIndex, int nCount, bool bLimit200, int& nLcdCursor);
