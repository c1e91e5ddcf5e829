// Application core: the display text of a block parameter's three-byte value field, as the ladder's
// information boxes, the printed parameter tables and the front panel's block pages show it.
#pragma once

#include <cstdint>
#include <string>

// The text of the ValueSource (nEncoding OPERAND_ENCODING_VALUE_SOURCE) or OperandRef
// (OPERAND_ENCODING_OPERAND_REF) at pBytes[0..2], with nWidth 4, 5 or 6 digits for a constant.
// A ValueSource text is then filled to the width: width 4 gives a reference one leading blank
// (" T05"), width 6 a leading blank to a three-character text and trailing blanks to six (" T05  "),
// and an empty text at those widths reads as zeros; width 5 is left as it is. OperandRef texts are
// never filled: one-letter references start with a blank (" T07"), a negative constant with its sign
// ("-23456"). Bytes that name no element give an empty text (filled as above); so do a constant at
// any other width and any other encoding. BCD nibbles above 9 are converted as BcdToInt converts them.
std::string FormatParamRef(const uint8_t* pBytes, int nWidth, int nEncoding);
