// Tests of the display text of block parameter value fields: every ValueSource and OperandRef form at
// the widths the boxes, the printed tables and the front panel use.
#include "model/param_ref.h"

#include <gtest/gtest.h>

#include "model/shared_codes.h"

namespace {

// Runs FormatParamRef over a table of three-byte operands and compares each result with the exact
// text expected. A row gives the bytes, the display width and the encoding to read them under, so
// equal bytes can give different texts. A first byte in the 0xB range is an A or T reference as a
// value source but a PI reference as an operand. The one test at the end walks the table, and each
// row is independent of the others.
constexpr int VS = OPERAND_ENCODING_VALUE_SOURCE;
// Here the high nibble of the first byte is the kind: 0 a positive constant, 1 a negative one, 2
// to 13 a reference numbered by the second byte. In a constant the low nibble is a digit, so 11 23
// at width 4 is a minus, then 1 and 23, filled up to -0123.
constexpr int OR = OPERAND_ENCODING_OPERAND_REF;

// Rows are filled by position, so the order of these fields must match the order of values in the
// table.
struct ParamRefCase {
    const char* pszSentence;
    // As a value source, a first byte below 0xA0 is BCD digits, 0xA0 takes a sub-code and a number
    // from the other two, and anything higher is a whole reference alone. Some rows put values in
    // bytes their form ignores, such as 0x56 at width 4, to show that they do not reach the text.
    uint8_t b0, b1, b2;
    // The requested width, not the length of the result: -23456 has six characters at width 5, and
    // MX01 stays at four at width 6.
    int nWidth;
    // A plain int, which lets the last row pass 3 and expect an empty text.
    int nEncoding;
    // Blanks count in the comparison: 0xB5 gives one blank, T05 and two blanks at width 6, but
    // bare T05 at width 5.
    const char* pszText;
};

// The 1A row works out as 1 * 10 + 10 = 20 followed by 00, hence 2000. In the one-letter families
// the number is the low nibble, and a byte ending in 0 up to 0xD0 belongs to the family below it:
// 0xB1 is T01, while 0xB0 is still A00.
const ParamRefCase CASES[] = {
    // ValueSource constants: two BCD bytes at width 4, three at widths 5 and 6.
    {"a value constant 12 34 at width 4 is 1234", 0x12, 0x34, 0x56, 4, VS, "1234"},
    {"a value constant 00 07 at width 4 keeps its zeros", 0x00, 0x07, 0x00, 4, VS, "0007"},
    {"a value constant 01 23 45 at width 5 is 12345", 0x01, 0x23, 0x45, 5, VS, "12345"},
    {"a value constant 12 34 56 at width 6 is 123456", 0x12, 0x34, 0x56, 6, VS, "123456"},
    {"a value constant 00 00 09 at width 6 is 000009", 0x00, 0x00, 0x09, 6, VS, "000009"},
    {"a value constant with a nibble above 9 runs on as BcdToInt does", 0x1A, 0x00, 0x00, 4, VS, "2000"},
    {"a value constant 99 99 at width 4 is 9999 (the largest below 0xA0)", 0x99, 0x99, 0x00, 4, VS, "9999"},

    // ValueSource one-letter families, each at every width.
    {"0xB5 at width 4 is a blank and T05", 0xB5, 0, 0, 4, VS, " T05"},
    {"0xB5 at width 5 is T05, unfilled", 0xB5, 0, 0, 5, VS, "T05"},
    {"0xB5 at width 6 is a blank, T05 and two blanks", 0xB5, 0, 0, 6, VS, " T05  "},
    {"0xA1 is A01", 0xA1, 0, 0, 4, VS, " A01"},
    {"0xAF is A0F", 0xAF, 0, 0, 5, VS, "A0F"},
    {"0xB0 closes the A family as A00", 0xB0, 0, 0, 5, VS, "A00"},
    {"0xB1 is T01", 0xB1, 0, 0, 5, VS, "T01"},
    {"0xC0 closes the T family as T00", 0xC0, 0, 0, 5, VS, "T00"},
    {"0xC1 is C01", 0xC1, 0, 0, 6, VS, " C01  "},
    {"0xD0 closes the C family as C00", 0xD0, 0, 0, 5, VS, "C00"},
    {"0xD1 is V01", 0xD1, 0, 0, 4, VS, " V01"},
    {"0xDF is V0F", 0xDF, 0, 0, 5, VS, "V0F"},
    {"0xE0 is T10, the first of the upper timers", 0xE0, 0, 0, 4, VS, " T10"},
    {"0xEF is T1F", 0xEF, 0, 0, 6, VS, " T1F  "},
    {"0xF0 is C10", 0xF0, 0, 0, 5, VS, "C10"},
    {"0xFF is C1F", 0xFF, 0, 0, 4, VS, " C1F"},

    // ValueSource two-letter references: 0xA0, the sub-code and the number.
    {"A0 01 03 is AT03", 0xA0, 1, 0x03, 5, VS, "AT03"},
    {"A0 02 04 is AQ04", 0xA0, 2, 0x04, 5, VS, "AQ04"},
    {"A0 03 F0 is DRF0 at width 4, already full", 0xA0, 3, 0xF0, 4, VS, "DRF0"},
    {"A0 04 03 is AS03 and gets no leading blank at width 6", 0xA0, 4, 0x03, 6, VS, "AS03  "},
    {"A0 05 1F is MD1F", 0xA0, 5, 0x1F, 5, VS, "MD1F"},
    {"A0 06 0A is PI0A", 0xA0, 6, 0x0A, 5, VS, "PI0A"},
    {"A0 07 01 is MX01", 0xA0, 7, 0x01, 5, VS, "MX01"},
    {"A0 08 0F is AR0F", 0xA0, 8, 0x0F, 5, VS, "AR0F"},
    {"A0 with sub-code 0 names nothing: zeros at width 4", 0xA0, 0, 0x01, 4, VS, "0000"},
    {"A0 with sub-code 9 names nothing: zeros at width 6", 0xA0, 9, 0x01, 6, VS, "000000"},
    {"A0 with sub-code 9 names nothing: empty at width 5", 0xA0, 9, 0x01, 5, VS, ""},

    // OperandRef constants: positive and negative, the sign counted in the text.
    {"an operand constant 01 23 45 at width 5 is 12345", 0x01, 0x23, 0x45, 5, OR, "12345"},
    {"an operand constant 00 00 07 at width 5 is 00007", 0x00, 0x00, 0x07, 5, OR, "00007"},
    {"an operand constant 00 12 at width 4 is 0012", 0x00, 0x12, 0x99, 4, OR, "0012"},
    {"an operand constant 03 12 34 at width 6 is 031234", 0x03, 0x12, 0x34, 6, OR, "031234"},
    {"12 34 56 at width 5 is -23456, six characters with the sign", 0x12, 0x34, 0x56, 5, OR, "-23456"},
    {"a negative constant 10 00 05 at width 5 is -00005", 0x10, 0x00, 0x05, 5, OR, "-00005"},
    {"a negative constant 11 23 at width 4 is -0123", 0x11, 0x23, 0x00, 4, OR, "-0123"},
    {"a negative constant 19 99 99 at width 6 is -099999", 0x19, 0x99, 0x99, 6, OR, "-099999"},
    {"a negative zero is plain zeros", 0x10, 0x00, 0x00, 5, OR, "00000"},

    // OperandRef references: one-letter kinds with their blank, two-letter kinds without.
    {"kind 2 is V with a blank", 0x20, 0x08, 0, 5, OR, " V08"},
    {"kind 3 is A with a blank", 0x30, 0x01, 0, 5, OR, " A01"},
    {"40 07 is a blank followed by T07", 0x40, 0x07, 0, 5, OR, " T07"},
    {"kind 5 is C with a blank, at width 4 too", 0x50, 0x1F, 0, 4, OR, " C1F"},
    {"kind 6 is AT", 0x60, 0x04, 0, 5, OR, "AT04"},
    {"kind 7 is AQ", 0x70, 0x02, 0, 5, OR, "AQ02"},
    {"kind 8 is DR, numbered up to F0", 0x80, 0xF0, 0, 5, OR, "DRF0"},
    {"kind 9 is AS", 0x90, 0x03, 0, 5, OR, "AS03"},
    {"kind 10 is MD", 0xA0, 0x1F, 0, 5, OR, "MD1F"},
    {"kind 11 is PI", 0xB0, 0x0F, 0, 5, OR, "PI0F"},
    {"kind 12 is MX", 0xC0, 0x01, 0, 6, OR, "MX01"},
    {"kind 13 is AR", 0xD0, 0x0A, 0, 5, OR, "AR0A"},
    {"kind 14 is empty and never filled", 0xE0, 0x01, 0, 4, OR, ""},
    {"kind 15 is empty and never filled", 0xF3, 0x01, 0, 6, OR, ""},
    {"the low nibble of a reference's first byte is not read", 0x4F, 0x02, 0, 5, OR, " T02"},

    // Widths and encodings outside the forms.
    {"a value constant at width 3 is empty", 0x12, 0x34, 0x56, 3, VS, ""},
    {"an operand constant at width 7 is empty", 0x01, 0x23, 0x45, 7, OR, ""},
    {"encoding 3 is empty", 0xB5, 0, 0, 4, 3, ""},
};

}  // namespace

TEST(ParamRef, EveryOperandForm) {
    for (const ParamRefCase& c : CASES) {
        // All three bytes are passed even when the form ends after one or two.
        const uint8_t bytes[3] = {c.b0, c.b1, c.b2};
        // EXPECT rather than ASSERT lets the loop go on after a failing row; the sentence tells
        // which row it was, since they all fail on this same line.
        EXPECT_EQ(FormatParamRef(bytes, c.nWidth, c.nEncoding), c.pszText) << c.pszSentence;
    }
}
