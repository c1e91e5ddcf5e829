// Tests of the LCD's plain-character glyphs and the device character table: the conversions both ways
// with what they lose, every range of the table in both glyph sets and code pages, and the choice of
// the set from the firmware or the program's header.
#include "panel/lcd_glyphs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Where a row has a glyph of its own, the number is the character code plus 247: '7' is 55 and
// gives 302, 'z' is 122 and gives 369. A character without a plain glyph falls back to 279, the
// same number as a space, so the way back can only yield a space for it. The row with 0xC4 also
// covers platforms where char is signed and the argument arrives negative.
TEST(LcdGlyphsTest, CharactersBecomeGlyphsAndBackLosingWhatTheyHaveNoGlyphFor) {
    struct Case {
        const char* pszWhat;
        char c;
        LcdGlyph nGlyph;
        char cBack;
    };
    const Case cases[] = {
        {"a digit keeps its value", '7', 302, '7'},
        {"a capital letter", 'A', 312, 'A'},
        {"a small letter", 'z', 369, 'z'},
        {"the minus", '-', 292, '-'},
        {"the point", '.', 293, '.'},
        {"the colon reads back as a space", ':', 305, ' '},
        {"a space is the blank", ' ', 279, ' '},
        {"a slash has no plain glyph", '/', 279, ' '},
        {"a plus has none either", '+', 279, ' '},
        {"a code above 127 is the blank", char(0xC4), 279, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(CharToGlyph(c.c), c.nGlyph);
        EXPECT_EQ(GlyphToChar(c.nGlyph), c.cBack);
    }
}

TEST(LcdGlyphsTest, OnlyTheLettersDigitsAndMarksOfTheListingReadBack) {
    EXPECT_EQ(GlyphToChar(942), '-') << "the listing's wire is a minus";
    // Most of these ids sit just outside a readable run: 305 follows '9' at 304, 311 precedes 'A'
    // at 312, 338 follows 'Z', 343 precedes 'a' at 344 and 370 follows 'z'. Zero, a negative id
    // and 1216 check that ids far outside the runs also give a space.
    for (LcdGlyph g : {294, 305, 306, 311, 338, 343, 370, 279, 506, 0, -5, 1216})
        EXPECT_EQ(GlyphToChar(g), ' ') << g;
}

// The rows probe the ends of runs that differ by a fixed offset. In the older set codes 161 to 216
// are the code plus 253, whatever the code page. In the newer set 161 to 178 are the code plus
// 485, and from 179 the code page decides: page 1 starts again at 702, while page 0, and 7 as an
// unlisted page, go on with plus 485, so 216 gives 701.
TEST(LcdGlyphsTest, TheTableMapsEachRangeOfCodesAsTheGlyphSetAndCodePageSay) {
    struct Case {
        const char* pszWhat;
        int nCode;
        bool bNewSet;
        int nCodePage;
        LcdGlyph nGlyph;
    };
    const Case cases[] = {
        {"control codes are blank", 5, false, 0, 279},
        {"code 16 is the first picture of its own", 16, false, 0, 263},
        {"a space is the blank picture", 32, true, 0, 279},
        {"a slash has its picture in the table", 47, false, 0, 294},
        {"the last letter", 122, false, 0, 369},
        {"the braces", 123, false, 0, 507},
        {"code 127", 127, true, 1, 511},
        {"the Western letters", 144, false, 0, 391},
        {"code 160", 160, true, 0, 423},
        {"161 in the older set", 161, false, 0, 414},
        {"161 in the newer set", 161, true, 0, 646},
        {"178 in the newer set", 178, true, 1, 663},
        {"179 in the older set, whatever the code page", 179, false, 1, 432},
        {"179 in the newer set, Cyrillic", 179, true, 0, 664},
        {"179 in the newer set, Turkish", 179, true, 1, 702},
        {"216 in the newer set, Cyrillic", 216, true, 7, 701},
        {"216 in the older set", 216, false, 0, 469},
        {"217", 217, false, 0, 487},
        {"229 is blank", 229, true, 0, 279},
        {"the cursor's code", 239, false, 0, 506},
        {"240 is blank", 240, false, 0, 279},
        {"241", 241, false, 0, 937},
        {"243 is blank", 243, false, 0, 279},
        {"244", 244, false, 0, 471},
        {"245", 245, false, 0, 470},
        {"246", 246, false, 0, 475},
        {"247", 247, false, 0, 483},
        {"248", 248, false, 0, 800},
        {"252", 252, false, 0, 804},
        {"253", 253, false, 0, 473},
        {"255 is blank", 255, true, 1, 279},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The table is zeroed first, so a code that the builder skipped would read 0 and fail even
        // the rows that expect the blank 279.
        int table[256] = {};
        BuildCharsetTable(table, c.bNewSet, c.nCodePage);
        EXPECT_EQ(table[c.nCode], c.nGlyph);
    }
}

TEST(LcdGlyphsTest, TheTableAgreesWithThePlainGlyphsWhereBothHaveOne) {
    int table[256] = {};
    BuildCharsetTable(table, true, 0);
    for (int c = 0; c < 128; ++c) {
        // A result of 279 can mean a space or no plain glyph, so it is left out of the comparison:
        // '/' gives 279 here but has picture 294 in the table.
        if (CharToGlyph(char(c)) != 279) {
            EXPECT_EQ(table[c], CharToGlyph(char(c))) << c;
        }
    }
}

// Each row gives the source that must be ignored a value that would often decide the other way,
// such as firmware 3.1 offline with header version 27. The firmware limit is sensitive to the type
// compared: 3.1f is slightly below the double 3.1, yet it has to count as the newer set.
TEST(LcdGlyphsTest, TheGlyphSetFollowsTheFirmwareOnlineAndTheHeaderOffline) {
    struct Case {
        const char* pszWhat;
        bool bOnline;
        float fFirmware;
        const char* pszVersion;  // header characters 13 and 14
        bool bNewSet;
    };
    const Case cases[] = {
        {"online with firmware 3.1", true, 3.1f, "27", true},
        {"online with firmware 3.0, whatever the header", true, 3.0f, "28", false},
        {"online with firmware 3.099", true, 3.099f, "28", false},
        {"offline with header version 27", false, 3.1f, "27", false},
        {"offline with header version 28", false, 2.0f, "28", true},
        {"offline with header version 31", false, 2.0f, "31", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        char szHeader[14];
        // Twelve bytes copy the text up to the V and leave out its point, so the version digits
        // land at indexes 12 and 13. The array is then full and has no terminating zero, so it can
        // only be read by index, not as a C string.
        std::memcpy(szHeader, "RH5 LADDER V.", 12);
        szHeader[12] = c.pszVersion[0];
        szHeader[13] = c.pszVersion[1];
        EXPECT_EQ(UsesNewGlyphSet(c.bOnline, c.fFirmware, szHeader), c.bNewSet);
    }
}

}  // namespace
