// Tests of the text-screen reader: what it finds in screens built from the byte layout, the edge cases
// of the format and corrupt bytes.
#include "panel/text_screen_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A screen of four rows of 16 bytes given as strings (shorter rows are filled with spaces).
TextScreen Screen(std::string r0, std::string r1 = "", std::string r2 = "", std::string r3 = "") {
    TextScreen screen{};
    const std::string rows[4] = {r0, r1, r2, r3};
    for (int r = 0; r < 4; ++r) {
        std::string row = rows[r];
        // Cuts a longer row as well as padding a short one, so the copy below can take exactly 16
        // bytes from the string.
        row.resize(16, ' ');
        std::memcpy(screen.m_text[r], row.data(), 16);
    }
    return screen;
}

// The items as one line each: kind, row, column, width and what the kind carries.
std::string Describe(const std::vector<ScreenItem>& items, bool bPlain = false) {
    // Items are written in the order the reader returns them, so a comparison with this text
    // checks their order as well as their contents.
    std::string s;
    for (const ScreenItem& it : items) {
        const std::string at =
            std::to_string(it.nRow) + "," + std::to_string(it.nCol) + " w" + std::to_string(it.nWidth);
        switch (it.kind) {
            // Characters are left out unless bPlain is set, which lets a case list just its pairs
            // and fields; a screen of spaces then gives an empty text.
            case ScreenItemKind::Plain:
                if (bPlain)
                    s += "plain " + at + " " + std::to_string(it.byChar) + "\n";
                break;
            case ScreenItemKind::BuiltinPair:
                s += "builtin " + at + " #" + std::to_string(it.nGlyph) + "\n";
                break;
            case ScreenItemKind::UserPair:
                s += "user " + at + " #" + std::to_string(it.nGlyph) + "\n";
                break;
            case ScreenItemKind::RowField:
                s += std::string(it.bSetValue ? "set " : "live ") + at + " " + char(it.byKind) +
                     std::to_string(it.nNumber) + "." + std::to_string(it.nSubIndex) + " rows" +
                     std::to_string(it.nRows) + "\n";
                break;
            case ScreenItemKind::PhoneRow:
                s += "phone " + at + "\n";
                break;
            case ScreenItemKind::InlineField:
                // A kind of 0 prints as "?", since a zero byte in the text would never match the
                // expected string.
                s += "inline " + at + " " + (it.byKind ? std::string(1, char(it.byKind)) : "?") +
                     std::to_string(it.nNumber) + "\n";
                break;
        }
    }
    return s;
}

// Each case compares the full description, so an item too many fails just as a missing one does.
TEST(TextScreenReaderTest, FindsFieldsPairsAndPhoneRowsWhereTheFormatPutsThem) {
    struct Case {
        const char* pszWhat;
        TextScreen screen;
        const char* pszItems;
    };
    // Numbers take the first digit times 16 plus the second: "3F" is 3 * 16 + 15 = 63. User glyphs
    // are stored with a bias of 5, so byte 64 is glyph 59 and byte 4 gives -1; 'Z' is 90, one past
    // the last built-in number. Field extents are cut at the screen's edges: W0 at column 13 gets
    // 16 - 13 = 3 cells, and an R field in row 2 gets two rows. The string with \0 needs its
    // explicit length of 6, or it would end at that byte.
    const Case cases[] = {
        {"a screen of spaces holds nothing but characters", Screen(""), ""},
        {"0xFF then 0x00 is built-in glyph 0, two cells", Screen(std::string("AB\xFF\0CD", 6)),
         "builtin 0,2 w2 #0\n"},
        {"0xFE then 5 is user glyph 0", Screen("\xFE\x05"), "user 0,0 w2 #0\n"},
        {"0xFE then 64 is user glyph 59", Screen("  \xFE\x40"), "user 0,2 w2 #59\n"},
        {"user glyph numbers below the bias are no glyph", Screen("\xFE\x04"), "user 0,0 w2 #-1\n"},
        {"nor is a built-in number past 89", Screen("\xFFZ"), "builtin 0,0 w2 #-1\n"},
        {"a pair cannot start in the last column", Screen("               \xFF", "\x01"), ""},
        {"an R set-value field from sub-index 1 takes three rows and leaves row 0 free",
         Screen("\xF2T01#", "\xF0R03 1", "\xF0R03 2", "\xF0R03 3"),
         "inline 0,0 w5 T1\nset 1,0 w16 R3.1 rows3\n"},
        {"an R field in row 2 has only the rows left", Screen("", "", "\xF0R01 1", "\xF0R01 2"),
         "set 2,0 w16 R1.1 rows2\n"},
        {"the Ay input of comparator G01", Screen("\xF0G01 2"), "set 0,0 w16 G1.2 rows1\n"},
        {"a current-value row of marker 3F", Screen("", "\xF1M3F"), "live 1,0 w16 M63.0 rows1\n"},
        {"a phone row below row 0 is still a phone row", Screen("", "", "\xF3\xFF\x01"), "phone 2,0 w1\n"},
        {"an inline field takes its kind's width",
         Screen("Hi\xF2"
                "C1F##x\xF2I02"),
         "inline 0,2 w6 C31\ninline 0,9 w4 I2\n"},
        {"an inline field stops at the row's end", Screen("             \xF2W0"), "inline 0,13 w3 W0\n"},
        {"an inline marker of no field takes its own cell", Screen("\xF2G01\xFF\x02"),
         "inline 0,0 w1 G1\nbuiltin 0,4 w2 #2\n"},
        {"a marker in the last column has no kind", Screen("               \xF2"), "inline 0,15 w1 ?0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(Describe(ReadTextScreen(c.screen)), c.pszItems);
    }
}

TEST(TextScreenReaderTest, ZeroBytesReadAsSpacesAndEveryCellIsCoveredOnce) {
    TextScreen zeros{};
    const std::vector<ScreenItem> items = ReadTextScreen(zeros);
    ASSERT_EQ(items.size(), 64u);
    for (const ScreenItem& it : items)
        EXPECT_EQ(it.byChar, ' ');

    // The literals are split because a \x escape takes in every hex digit after it: "\x01" joined
    // to "ab" would read as one escape.
    const TextScreen mixed = Screen(
        "\xFF\x01"
        "ab\xF2"
        "D02##c",
        "\xF1I01",
        "\xF3"
        "0123",
        "\xFE\x09\xF2Z");
    // Counts the items over each cell: 0 would be a gap between items, 2 an overlap.
    int covered[4][16] = {};
    for (const ScreenItem& it : ReadTextScreen(mixed))
        for (int r = 0; r < it.nRows; ++r)
            for (int c = it.nCol; c < it.nCol + it.nWidth; ++c)
                ++covered[it.nRow + r][c];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 16; ++c)
            EXPECT_EQ(covered[r][c], 1) << r << "," << c;
}

TEST(TextScreenReaderTest, DigitsReadWithTheBase36ValueAndOtherBytesAsZero) {
    // 'Z' counts 35 although it is no hex digit, and 0x7F counts 0, so the number is 16 * 35 + 0 =
    // 560. The sub-index is the digit after the space.
    const std::vector<ScreenItem> items = ReadTextScreen(Screen("\xF0TZ\x7F 9"));
    ASSERT_EQ(items[0].kind, ScreenItemKind::RowField);
    EXPECT_EQ(items[0].nNumber, 16 * 35);
    EXPECT_EQ(items[0].nSubIndex, 9);
}

}  // namespace
