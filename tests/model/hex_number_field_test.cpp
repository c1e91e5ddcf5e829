// Tests of the two-hex-digit number fields of the block pages: what a changed text keeps, refuses,
// overtypes and stores.
#include "model/hex_number_field.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "model/element_kinds.h"

namespace {

// Runs typed texts through the rule for two-digit hex fields and checks whether each is accepted,
// what text stays, which number is stored and where the caret goes. This test passes the highest
// number and the clamping flag directly. The later tests go through CheckTypedNumber, which takes
// an element kind and the series instead, so they also cover the choice of the limit. Text and
// number can differ: an empty field and a lone 0 stay as typed but store 1. For a refused text the
// other result fields are not compared.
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
        // The kept text, number and caret in a refused row are fillers, so the checks below must
        // not run for it.
        if (!c.bAccepted)
            continue;
        EXPECT_EQ(result.strText, c.pszKept);
        EXPECT_EQ(result.nNumber, c.nValue);
        // A caret at the end of two digits returns to 0, ready for the next number, while after a
        // single digit it stays at 1 so that the second can follow.
        EXPECT_EQ(result.nCaret, c.nCaretAfter);
    }
}

// The highest number of every kind, on a 300-line and a 200-line program, as a typed field takes it:
// the last number is accepted, the one after it refused (a DR number is taken as F0 instead).
TEST(TypedNumber, EveryKindTakesNumbersUpToItsLimitOnBothSeries) {
    // The two limits are the highest numbers on 300 and on 200 lines. A limit of 0 means that the
    // kind takes no number at all.
    struct {
        const char* pszKind;
        int nKind;
        int nLimit;
        int nLimit200;
    } rows[] = {
        {"I", ekInput, 0x0C, 0x0C},
        {"X", ekExpInput, 0x0C, 0x0C},
        {"Y", ekExpOutput, 0x0C, 0x0C},
        {"Z", ekZInput, 0x04, 0x04},
        {"Q", ekOutput, 0x08, 0x08},
        {"M", ekMarker, 0x3F, 0x0F},
        {"N", ekNMarker, 0x3F, 0x0F},
        {"T", ekTimer, 0x1F, 0x0F},
        {"C", ekCounter, 0x1F, 0x0F},
        {"R", ekRtc, 0x1F, 0x0F},
        {"G", ekAnalogCompare, 0x1F, 0x0F},
        {"H", ekTextScreen, 0x1F, 0x0F},
        {"L", ekLink, 0x08, 0x08},
        {"P", ekPwm, 0x02, 0x02},
        {"V", ekV, 0x08, 0x08},
        {"A", ekA, 0x08, 0x08},
        {"AT", ekAT, 0x04, 0x04},
        {"AQ", ekAQ, 0x04, 0x04},
        {"DR", ekDR, 0xF0, 0xF0},
        {"AS", ekAS, 0x1F, 0x0F},
        {"MD", ekMD, 0x1F, 0x0F},
        {"PI", ekPI, 0x0F, 0x0F},
        {"MX", ekMX, 0x0F, 0x0F},
        {"AR", ekAR, 0x0F, 0x0F},
        {"MU", ekMU, 0x0F, 0x0F},
        {"the blank coil", ekBlankCoil, 0, 0},
    };
    for (const auto& row : rows) {
        for (const bool bLimit200 : {false, true}) {
            SCOPED_TRACE(std::string(row.pszKind) + (bLimit200 ? " on 200 lines" : " on 300 lines"));
            const int nLimit = bLimit200 ? row.nLimit200 : row.nLimit;
            EXPECT_EQ(TypedNumberLimit(row.nKind, bLimit200), nLimit);
            // Without a number range there is no last number to try: the text would be "00", which
            // the rule refuses, and the checks below would fail.
            if (nLimit == 0) {
                EXPECT_FALSE(CheckTypedNumber("01", 2, row.nKind, bLimit200).bAccepted);
                continue;
            }
            char szLast[12], szNext[12];
            // Two upper-case hex digits with a leading zero are the form a full field has. A limit
            // of 0x0F gives "0F" and then "10", and 0x1F gives "1F" and then "20", so a limit
            // confused with decimal counting would show.
            std::snprintf(szLast, sizeof szLast, "%.2X", unsigned(nLimit));
            std::snprintf(szNext, sizeof szNext, "%.2X", unsigned(nLimit + 1));
            const HexFieldResult last = CheckTypedNumber(szLast, 2, row.nKind, bLimit200);
            EXPECT_TRUE(last.bAccepted);
            EXPECT_EQ(last.nNumber, nLimit);
            const HexFieldResult next = CheckTypedNumber(szNext, 2, row.nKind, bLimit200);
            // DR is the one kind that clamps. Its next number, F1, is accepted but turned into F0,
            // while the others refuse the number after their last.
            EXPECT_EQ(next.bAccepted, row.nKind == ekDR);
            if (next.bAccepted) {
                EXPECT_EQ(next.strText, szLast);
            }
        }
    }
}

// Digits and the caret: what each typed text keeps, where the caret goes, and what is stored.
TEST(TypedNumber, DigitsAndTheCaretFollowTheOneRule) {
    // With three characters the caret tells which digit is new, since it stands just after it. In
    // "312" with the caret at 1 the 3 is new and replaces the old 1, leaving "32". In "172" with
    // the caret at 2 the 7 is new and the last digit goes, leaving "17".
    struct {
        const char* pszSentence;
        const char* pszText;
        int nCaret;
        int nKind;
        bool bAccepted;
        const char* pszKept;
        int nNumber;
        int nCaretAfter;
    } cases[] = {
        {"a lone 0 stands for T01 with the caret after it", "0", 0, ekTimer, true, "0", 1, 1},
        {"a lower-case digit counts as its upper case", "1a", 2, ekTimer, true, "1a", 0x1A, 0},
        {"the caret inside a full field stays", "1a", 1, ekTimer, true, "1a", 0x1A, 1},
        {"a caret beyond the text counts as its end", "12", 9, ekTimer, true, "12", 0x12, 0},
        {"a digit typed at the start of a full field overtypes the old first", "312", 1, ekMarker, true, "32",
         0x32, 1},
        {"a digit typed in the middle overtypes the last", "172", 2, ekTimer, true, "17", 0x17, 0},
        {"a digit typed at the end drops the first, and DRF5 is DRF0", "1F5", 3, ekDR, true, "F0", 0xF0, 0},
        {"overtyping that leaves a number past the limit is refused", "412", 1, ekMarker, false, "", 0, 0},
        {"a letter past F is no digit", "1G", 2, ekTimer, false, "", 0, 0},
        {"a sign is no digit", "-1", 2, ekTimer, false, "", 0, 0},
        {"four characters, as a paste brings them, are refused", "1234", 4, ekTimer, false, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszSentence);
        // The false selects a 300-line program, so timers go to 1F and markers to 3F. The limit is
        // applied after overtyping: "412" becomes "42", which is past 3F and refused, and "1F5"
        // becomes "F5", which DR lowers to F0.
        const HexFieldResult result = CheckTypedNumber(c.pszText, c.nCaret, c.nKind, false);
        // The row with "-1" matters because strtol would take the sign; each character has to be a
        // hex digit by itself.
        EXPECT_EQ(result.bAccepted, c.bAccepted);
        if (!c.bAccepted)
            continue;
        EXPECT_EQ(result.strText, c.pszKept);
        EXPECT_EQ(result.nNumber, c.nNumber);
        EXPECT_EQ(result.nCaret, c.nCaretAfter);
    }
}

}  // namespace
