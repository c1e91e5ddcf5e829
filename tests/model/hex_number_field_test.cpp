// Tests of the two-hex-digit number fields of the block pages: what a changed text keeps, refuses,
// overtypes and stores.
#include "model/hex_number_field.h"

#include <gtest/gtest.h>

namespace {

TEST(HexNumberField, ATextIsKeptRefusedOrOvertypedByTheRule) {
    struct {
        const char* pszSentence;
        const char* pszText;
        int nCaret;
        int nMax;
        bool bClamp;
        bool bAccepted;
        const char* pszKept;
        int nValue;
        int nCaretAfter;
    } cases[] = {
        {"an empty field stores 01", "", 0, 8, false, true, "", 1, 0},
        {"0 stores 01 and stays", "0", 1, 8, false, true, "0", 1, 1},
        {"00 is refused", "00", 2, 8, false, false, "", 0, 0},
        {"one digit is read with a leading 0", "5", 1, 8, false, true, "5", 5, 1},
        {"09 is past Q08", "09", 2, 8, false, false, "", 0, 0},
        {"0c is Y0C in either case; the caret goes to the start", "0c", 2, 0x0C, false, true, "0c", 12, 0},
        {"a third digit at the start overtypes the first", "312", 1, 0x3F, false, true, "32", 0x32, 1},
        {"a third digit at the end keeps the last two", "123", 3, 0x3F, false, true, "23", 0x23, 0},
        {"no hex digit", "1G", 2, 0xFF, false, false, "", 0, 0},
        {"a DR number past F0 is taken as F0", "FF", 2, 0xF0, true, true, "F0", 0xF0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszSentence);
        const HexFieldResult result = CheckHexNumberField(c.pszText, c.nCaret, c.nMax, c.bClamp);
        EXPECT_EQ(result.bAccepted, c.bAccepted);
        if (!c.bAccepted)
            continue;
        EXPECT_EQ(result.strText, c.pszKept);
        EXPECT_EQ(result.nValue, c.nValue);
        EXPECT_EQ(result.nCaret, c.nCaretAfter);
    }
}

}  // namespace
