// Tests of the steppers that change a value in the LCD cells one step at a time, of the reader that
// turns an operand shown in glyphs back into its stored code, and of the cursor correction after a
// move. Each row writes cells as text, calls the panel's operation and reads the cells back as the
// panel runner prints them.
#include "panel/value_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "model/run_state.h"
#include "model/shared_codes.h"
#include "panel/fake_panel_hooks.h"
#include "panel/lcd_glyph_catalogue.h"
#include "panel/lcd_panel.h"
#include "panel/lcd_rows.h"

namespace {

using panel::AqOutputModes;
using panel::DigitRange;

// The number of an item in the STOP list (its line + 1).
int ItemNumber(MenuItem item) {
    // Items count from 1 because m_nLcdItem 0 stands for the main list with no item opened. The
    // loop has no upper bound, so it ends only when it meets the item: pass one that is on the
    // STOP list.
    for (int nLine = 0;; ++nLine)
        if (MenuItemOnLine(nLine, false) == item)
            return nLine + 1;
}

// One panel with the state it works on. The tests write glyph cells and a cursor straight into
// state, call one operation and read the same cells back, so no key handling or drawing comes
// between. ctx and panel are built from the members above them, and members are initialised in
// declaration order, so program, elems, state and hooks have to stay declared first.
class ValueStepsTest : public ::testing::Test {
protected:
    // The table tests call this again at the top of each row, since gtest runs it just once per
    // test. It resets the cells, the level and the item and nothing else: the cursor, m_bLimit200,
    // m_nLcdTopLine and the channel entries keep the previous row's values, so a row sets those it
    // depends on itself.
    void SetUp() override {
        std::fill(std::begin(state.m_lcd), std::end(state.m_lcd), LCD_GLYPH_BLANK);
        Open(MenuItem::FunBlock);
    }
    // Puts the panel on an item's page by its two state fields alone. The cells are left as they
    // are, so it may be called before or after Put.
    void Open(MenuItem item) {
        state.m_nLcdLevel = LCD_LEVEL_MENU;
        state.m_nLcdItem = ItemNumber(item);
    }
    // Text from nCell on: plain characters as the panel writes them, any other character as the
    // glyph the catalogue shows it with ("−" the sign of a negative value, "┤" a frame).
    void Put(int nCell, std::string_view text) {
        // i counts bytes and nCell counts cells, and they drift apart after a multi-byte
        // character: "−32768" is eight bytes long but fills six cells.
        for (size_t i = 0; i < text.size(); ++nCell) {
            const size_t nLength = Utf8CharLength(static_cast<unsigned char>(text[i]));
            const std::string_view ch = text.substr(i, nLength);
            i += nLength;
            if (nLength == 1) {
                state.m_lcd[nCell] = CharToGlyph(ch[0]);
                continue;
            }
            const auto& glyphs = LcdGlyphCatalogue();
            // The search goes by the text the catalogue gives a glyph; if two glyphs shared a
            // text, the first entry would be taken.
            const auto it = std::find_if(glyphs.begin(), glyphs.end(),
                                         [ch](const LcdGlyphEntry& e) { return e.strText == ch; });
            // A fatal assertion returns from Put alone, not from the calling test: the test is
            // marked failed and goes on with the rest of the text unwritten. It also keeps the end
            // iterator from being dereferenced below.
            ASSERT_NE(it, glyphs.end()) << ch;
            state.m_lcd[nCell] = it->nId;
        }
    }
    // nCount is in cells, not bytes, so a field with a "−" sign is still read with a count of 6.
    std::string Text(int nCell, int nCount) const { return LcdCellsText(state, nCell, nCount); }

    std::unique_ptr<ProgramData> program = std::make_unique<ProgramData>();
    ElemState elems{};
    LcdPanelState state;
    FakePanelHooks hooks;
    // The same objects as the panel's, bundled for the free function SignedDigitPageOf, which
    // takes a context and not a panel.
    PanelContext ctx{state, *program, elems, hooks};
    CLcdPanel panel{state, *program, elems, hooks};
};

// The block name is written from nFirst and the cursor stands on its kind letter, nFirst + 1: the
// FUN.BLOCK page's name in window cells 44..47, the PARAMETER page's in 12..15.
TEST_F(ValueStepsTest, TheBlockNumberStepsWithinItsKindsRange) {
    struct Case {
        const char* pszWhat;
        MenuItem item;
        int nFirst;
        bool bLimit200;
        bool bUp;
        const char* pszBefore;
        const char* pszAfter;
    };
    constexpr MenuItem F = MenuItem::FunBlock, P = MenuItem::Parameter;
    // The number is two hex digits after a two-cell prefix. A one-letter kind needs a blank in the
    // first cell: "AP01" is not read as block P, and gets the 00 of a kind without a range. The
    // letter alone is not enough either, since " Low" also ends in 00 where " L08" wraps to 01.
    const Case cases[] = {
        {"T, C, R, G, H, AS, MD up past 1F", F, 44, false, true, " T1F", " T01"},
        {"... and down below 01", F, 44, false, false, "AS01", "AS1F"},
        {"... to 0F on the 200-line model", F, 44, true, true, " T0F", " T01"},
        {"... down there too", P, 12, true, false, "MD01", "MD0F"},
        {"a lower-case letter is the same kind", F, 44, false, true, " c1F", " c01"},
        {"P up past 02", F, 44, false, true, " P02", " P01"},
        {"P down below 01", F, 44, false, false, " P01", " P02"},
        {"P down on the 200-line model stays 01", F, 44, true, false, " P01", " P01"},
        {"P only after a blank", F, 44, false, true, "AP01", "AP00"},
        {"L up past 08", F, 44, false, true, " L08", " L01"},
        {"\"Low\" is no L block", F, 44, false, true, " Low", " L00"},
        {"PI, MX, AR, MU up past 0F", F, 44, false, true, "MU0F", "MU01"},
        {"... and down below 01", P, 12, false, false, "AR01", "AR0F"},
        {"DR down below 01", F, 44, false, false, "DR01", "DRF0"},
        {"DR up past F0", F, 44, false, true, "DRF0", "DR01"},
        {"DR counts in hex", F, 44, false, true, "DR7F", "DR80"},
        {"S, the one shift block, up stays 01", F, 44, false, true, " S01", " S01"},
        {"... and down", F, 44, false, false, " S01", " S01"},
        {"a kind without a range shows 00", F, 44, false, true, " I05", " I00"},
        {"FUN.BLOCK acts only on window cell 45", F, 76, false, true, " T05", " T05"},
        {"PARAMETER acts only on window cell 13", P, 28, false, true, " T05", " T05"},
        {"LADDER acts wherever the cursor is", MenuItem::Ladder, 124, false, true, " T05", " T06"},
    };
    for (const Case& c : cases) {
        SetUp();
        // This has to follow SetUp, which opens FUN.BLOCK again.
        Open(c.item);
        program->m_bLimit200 = c.bLimit200;
        Put(c.nFirst, c.pszBefore);
        state.m_nLcdCursor = c.nFirst + 1;
        panel.StepLcdElementNumber(c.bUp);
        EXPECT_EQ(Text(c.nFirst, 4), c.pszAfter) << c.pszWhat;
    }
}

// The operand is written from column nColumn of line 1 (its prefix cell there); the cursor stands
// on its character nAt, 2 the high digit and 3 the low.
TEST_F(ValueStepsTest, AnOperandsDigitStepsWithinItsKindsNumbers) {
    struct Case {
        const char* pszWhat;
        int nColumn;
        const char* pszBefore;
        int nAt;
        bool bUp;
        const char* pszAfter;
    };
    // A high-digit step must not end on number 00 or outside the kind's range. C10 would toggle to
    // C00, so it stays; M10 going down passes over M00 and wraps to M30; DRE7 going up becomes
    // DRF0, because row F holds just that one number. Where the low digit wraps, it skips 0 in row
    // 0 and includes it in the higher rows.
    const Case cases[] = {
        {"I, X, Y: the low digit wraps 1..C", 5, " I0C", 3, true, " I01"},
        {"... down too", 5, " X01", 3, false, " X0C"},
        {"... the high digit stays 0", 5, " Y0B", 2, true, " Y0B"},
        {"Z, AT, AQ: 1..4", 5, "AT04", 3, true, "AT01"},
        {"...", 5, " Z01", 3, false, " Z04"},
        {"Q, L, V, A: 1..8", 5, " A08", 3, true, " A01"},
        {"...", 5, " L01", 3, false, " L08"},
        {"P: 1..2", 5, " P02", 3, true, " P01"},
        {"PI, MX, AR: 1..F", 5, "PI0F", 3, true, "PI01"},
        {"T, C, R, G, H, AS, MD: the high digit toggles", 5, " T05", 2, true, " T15"},
        {"...", 5, "AS15", 2, false, "AS05"},
        {"... but 10 stays 10", 5, " C10", 2, true, " C10"},
        {"... the low digit of row 0 wraps 1..F", 5, " R01", 3, false, " R0F"},
        {"... of row 1 0..F", 5, " G1F", 3, true, " G10"},
        {"M, N: the high digit runs 0..3", 5, " M05", 2, false, " M35"},
        {"...", 5, " N35", 2, true, " N05"},
        {"... down from 10 to 30", 5, " M10", 2, false, " M30"},
        {"... up from 30 to 10: 00 names no element", 5, " M30", 2, true, " M10"},
        {"DR: up from row E to F0", 5, "DRE7", 2, true, "DRF0"},
        {"... from row F to 01", 5, "DRF0", 2, true, "DR01"},
        {"... F0 stays on its low digit", 5, "DRF0", 3, true, "DRF0"},
        {"...", 5, "DRF0", 3, false, "DRF0"},
        {"... down a row", 5, "DR15", 2, false, "DR05"},
        {"... down from 10 to 01", 5, "DR10", 2, false, "DR01"},
        {"... down from row 0 to 01", 5, "DR05", 2, false, "DR01"},
        {"... a hex high digit still has the low one after it", 5, "DRC5", 3, true, "DRC6"},
        {"... the low digit of row 2 wraps 0..F", 5, "DR20", 3, false, "DR2F"},
        {"an unknown letter steps decimal digits", 5, " W09", 3, true, " W00"},
        {"...", 5, " W09", 2, false, " W99"},
        {"P after a letter is unknown", 5, "XP02", 3, true, "XP03"},
        {"after a prefix in column 12 only H and N are known", 12, "PQ08", 3, true, "PQ09"},
        {"...", 12, "PN3F", 3, true, "PN30"},
        {"...", 12, "PH1F", 3, true, "PH10"},
        {"elsewhere that letter is known", 5, "PQ08", 3, true, "PQ01"},
    };
    for (const Case& c : cases) {
        SetUp();
        Put(16 + c.nColumn, c.pszBefore);
        state.m_nLcdCursor = 16 + c.nColumn + c.nAt;
        panel.StepLcdOperandNumber(c.bUp);
        EXPECT_EQ(Text(16 + c.nColumn, 4), c.pszAfter) << c.pszWhat << " (" << c.pszBefore << ")";
    }
}

// The codes are the bytes the program stores, first byte in bits 16..23.
TEST_F(ValueStepsTest, TheOperandReaderGivesTheStoredCode) {
    // No row expects 99 as a real number, so finding it after the read shows that the reader left
    // the field untouched.
    constexpr int LEFT = 99;  // m_nLastRefNumber before the read
    struct Case {
        const char* pszCells;
        int nWidth;
        int nCode;
        int nLastRefNumber;
    };
    // A one-letter kind packs into the first byte, the kind in the high nibble and the number in
    // the low one: V05 is D5. T and C need a second high nibble for numbers from 10 on, so T0F is
    // BF and T12 is E2. Two-letter kinds take three bytes, A0, the kind and the number: DR10 is A0
    // 03 10. Plain digits are packed two to a byte from the left, so "12.34" at width 4 gives 12
    // 34 00.
    const Case cases[] = {
        {" V05", 4, 0xD50000, LEFT},
        {" A03", 4, 0xA30000, LEFT},
        {" T0F", 4, 0xBF0000, 0x0F},
        {" T12", 4, 0xE20000, 0x12},
        {" C07", 6, 0xC70000, 0x07},
        {" C1A", 6, 0xFA0000, 0x1A},
        {"AT01", 4, 0xA00101, 0x01},
        {"AQ03", 4, 0xA00203, 0x03},
        {"DR10", 4, 0xA00310, 0x10},
        {"AS02", 4, 0xA00402, 0x02},
        {"MD1F", 4, 0xA0051F, 0x1F},
        {"PI05", 4, 0xA00605, 0x05},
        {"MX0A", 4, 0xA0070A, 0x0A},
        {"AR0F", 5, 0xA0080F, 0x0F},
        {"12.34", 4, 0x123400, LEFT},
        {"123456", 6, 0x123456, LEFT},
        {"12.34", 5, 0, LEFT},
        {"    ", 4, 0, LEFT},
        {" X05", 4, 0, LEFT},
        {"T05 ", 4, 0, LEFT},
        // Numbers the kind's nibble cannot hold would read as another element (A10 as T00).
        {" A10", 4, 0, LEFT},
        {" V10", 4, 0, LEFT},
        {" T20", 4, 0, LEFT},
    };
    for (const Case& c : cases) {
        SetUp();
        // SetUp does not reset this field, so without this line a row would see the number read by
        // the row before it.
        state.m_nLastRefNumber = LEFT;
        Put(100, c.pszCells);
        EXPECT_EQ(panel.LcdOperandAt(100, c.nWidth), c.nCode) << c.pszCells << " width " << c.nWidth;
        EXPECT_EQ(state.m_nLastRefNumber, c.nLastRefNumber) << c.pszCells;
        // The second reader is compared only on rows that name an element. Rows of plain digits,
        // which start with '1' here, and rows that read as 0 are left out.
        if (c.pszCells[0] != '1' && c.nCode != 0) {
            EXPECT_EQ(OperandDeviceCode(c.pszCells), c.nCode) << "the shared reader agrees: " << c.pszCells;
        }
    }
}

// The cursor stands on the letter, and a step rewrites that cell and the two digit cells after it.
// A number valid for one kind need not exist in the next, as M runs to 3F but T only to 1F; the
// rows expect 01 after a change of letter, whatever the number was.
TEST_F(ValueStepsTest, TheElementLetterStepsThroughTheLetterCycle) {
    struct Case {
        bool bLimit200;
        bool bUp;
        const char* pszBefore;
        const char* pszAfter;
    };
    const Case cases[] = {
        {false, false, "I05", "X01"},  // Down takes the next letter, the number restarts
        {false, true, "I05", "G01"},   // Up the previous one, round the cycle
        {false, false, "G0A", "I01"},  //
        {false, false, "M02", "N01"},  //
        {true, false, "M02", "T01"},   // the 200-line model has no N
        {true, true, "T0A", "M01"},    //
        {false, false, "i03", "x01"},  // an inverted contact stays lower case
        {false, true, "L08", "L08"},   // 'L' is left with its number
        {false, true, "Low", "Low"},   //
        {false, true, "W05", "W01"},   // another letter stays, the number restarts
    };
    for (const Case& c : cases) {
        SetUp();
        // Set for every row, false included, because SetUp leaves the program as the previous row
        // had it.
        program->m_bLimit200 = c.bLimit200;
        Put(20, c.pszBefore);
        state.m_nLcdCursor = 20;
        panel.StepLcdElementLetter(c.bUp);
        EXPECT_EQ(Text(20, 3), c.pszAfter) << c.pszBefore << (c.bUp ? " up" : " down");
    }
}

// An AR page shows its kind letter in window cell 45 (13 on PARAMETER) and its sub-page digit in 63.
TEST_F(ValueStepsTest, TheSignedDigitsRangeFollowsThePage) {
    struct Case {
        const char* pszWhat;
        MenuItem item;
        int nTopLine;
        const char* pszName;  // in window cells 44..47, or 12..15 on PARAMETER
        char cPageDigit;
        int nWindowCell;
        bool bSigned;
        DigitRange range;
    };
    constexpr MenuItem F = MenuItem::FunBlock;
    const Case cases[] = {
        {"signed", F, 0, " T01", ' ', 20, true, {-32768, 32767}},
        {"unsigned", F, 0, " T01", ' ', 20, false, {0, 65535}},
        {"AR page 1", F, 0, "AR01", '1', 52, false, {-10000, 20000}},
        {"AR page 2, cells 4..9", F, 0, "AR01", '2', 4, true, {0, 20000}},
        {"...", F, 0, "AR01", '2', 9, true, {0, 20000}},
        {"AR page 2, cells 20..25", F, 0, "AR01", '2', 25, true, {1, 10000}},
        {"AR page 2, cells 36..41", F, 0, "AR01", '2', 36, true, {0, 1000}},
        {"AR page 2, any other cell", F, 0, "AR01", '2', 10, true, {-10000, 10000}},
        {"AR page without its digit", F, 0, "AR01", ' ', 20, true, {0, 65535}},
        {"a PI page has no ranges of its own", F, 0, "PI01", '1', 20, true, {-32768, 32767}},
        {"the PARAMETER page's AR", MenuItem::Parameter, 0, "AR01", '2', 20, true, {1, 10000}},
        {"a LADDER page's window", MenuItem::Ladder, 5, "AR01", '2', 20, true, {1, 10000}},
    };
    for (const Case& c : cases) {
        SetUp();
        Open(c.item);
        state.m_nLcdTopLine = c.nTopLine;
        // Set for the T01 and PI01 rows too, which still expect the general ranges: the flag by
        // itself does not make a page an AR page.
        state.m_bLcdPagedBlock = 1;
        const int nBase = 16 * c.nTopLine;
        Put(nBase + (c.item == MenuItem::Parameter ? 12 : 44), c.pszName);
        Put(nBase + 63, std::string(1, c.cPageDigit));
        state.m_nLcdCursor = nBase + c.nWindowCell;
        // The range comes in two steps: the page is worked out from the context, then the range is
        // chosen for that page. The field under the cursor is left unwritten, so its contents play
        // no part.
        const DigitRange range = SignedDigitRange(panel::SignedDigitPageOf(ctx), c.bSigned);
        EXPECT_EQ(range.nLow, c.range.nLow) << c.pszWhat;
        EXPECT_EQ(range.nHigh, c.range.nHigh) << c.pszWhat;
    }
}

TEST_F(ValueStepsTest, ASignedDigitStepsWithinTheRange) {
    // nPosition 0 is the sign cell, and 1 to 5 are the digits from the ten-thousands to the units.
    struct Case {
        const char* pszWhat;
        DigitRange range;
        const char* pszBefore;  // the sign cell and five digits
        int nPosition;
        bool bUp;
        const char* pszAfter;
    };
    constexpr DigitRange SIGNED = {-32768, 32767}, UNSIGNED = {0, 65535}, FROM_ONE = {1, 10000};
    // Only the digit at nPosition changes; there is no carry. Up on the first digit of 32767 would
    // give 42767, so the digit falls to 0. Down from 02767 tries 9 first and lowers it until 32767
    // fits. With a range from 1, the first digit of 10000 can become neither 2 nor 0, so it stays.
    // For a negative value the digits are the magnitude, so −09999 cannot become −19999 when the
    // low end is −10000.
    const Case cases[] = {
        {"up past the top gives 0", SIGNED, " 32767", 1, true, " 02767"},
        {"up inside", SIGNED, " 22767", 1, true, " 32767"},
        {"up on the units", SIGNED, " 32767", 5, true, " 32760"},
        {"down lowers until the value fits", SIGNED, " 02767", 1, false, " 32767"},
        {"...", SIGNED, " 30000", 2, false, " 32000"},
        {"a negative value's magnitude", SIGNED, "−32768", 5, true, "−32760"},
        {"the sign toggles", SIGNED, " 00005", 0, true, "−00005"},
        {"...", SIGNED, "−00005", 0, false, " 00005"},
        {"no sign without negative values", UNSIGNED, " 00005", 0, true, " 00005"},
        {"unsigned up", UNSIGNED, " 65535", 1, true, " 05535"},
        {"unsigned down", UNSIGNED, " 05535", 1, false, " 65535"},
        {"down from 0 to 9", FROM_ONE, " 00000", 5, false, " 00009"},
        {"down below the range goes on at 9", FROM_ONE, " 00001", 5, false, " 00009"},
        {"up never leaves the range for 0", FROM_ONE, " 10000", 1, true, " 10000"},
        {"AR page 1", {-10000, 20000}, " 19999", 1, true, " 09999"},
        {"...", {-10000, 20000}, "−09999", 1, true, "−09999"},
    };
    for (const Case& c : cases) {
        SetUp();
        Put(0, c.pszBefore);
        // The span looks straight into the LCD cells, so the step changes them in place and Text
        // sees the result. Its fixed extent of 6 is the sign and five digits.
        std::span<LcdGlyph, 6> field(state.m_lcd, 6);
        const LcdGlyph nReturned = StepSignedDigit(field, c.nPosition, c.bUp, c.range);
        EXPECT_EQ(Text(0, 6), c.pszAfter) << c.pszWhat;
        // The returned glyph is the one now in the stepped cell, also where the step was refused.
        EXPECT_EQ(nReturned, state.m_lcd[c.nPosition]) << c.pszWhat;
    }
}

// Line 1 holds the row; line 0 ends and line 2 starts with a digit the cursor must not reach.
TEST_F(ValueStepsTest, TheCursorLeavesACellThatCannotBeEditedWithinItsRow) {
    struct Case {
        const char* pszWhat;
        const char* pszRow;
        int nColumn;
        int nExpected;
    };
    // Columns 0 to 7 search to the right and columns 8 to 15 to the left, each in that one
    // direction: from column 5 the "1" in column 0 is not found and the cursor stays. From column
    // 3 of the frame row the search passes the frame, 'w' and 'x' and stops on the 9 in column 6.
    const Case cases[] = {
        {"an editable cell keeps the cursor", "0123456789012345", 3, 3},
        {"right over blanks from the left half", "   5", 1, 3},
        {"right over the point", "12.45", 2, 3},
        {"right over frame glyphs and 'w'", "   ┤wx9", 3, 6},
        {"left from the right half", "A      ", 12, 0},
        {"left over a blank run across the middle", "       7     ", 10, 7},
        {"on from column 8 to the row's start", "1", 8, 0},
        {"nothing rightwards: the cursor stays", "1", 5, 5},
        {"a row of blanks: it stays", "", 7, 7},
        {"...", "", 8, 8},
        {"...", "", 15, 15},
    };
    for (const Case& c : cases) {
        SetUp();
        // The row is cells 16 to 31. A search to the right that ran on past its end would stop on
        // the 9 in cell 32, and one to the left on the 9 in cell 15.
        Put(15, "9");
        Put(32, "9");
        Put(16, c.pszRow);
        state.m_nLcdCursor = 16 + c.nColumn;
        panel.SkipLcdFixedGlyph();
        EXPECT_EQ(state.m_nLcdCursor, 16 + c.nExpected) << c.pszWhat;
    }
    SetUp();
    state.m_nLcdCursor = 13;
    panel.SkipLcdFixedGlyph();
    EXPECT_EQ(state.m_nLcdCursor, 13) << "window cell 13, the PARAMETER page's kind letter, keeps the cursor";
}

// The row of an analog-output field: the channel digit in column 4, the value dd.dd in 6..10.
TEST_F(ValueStepsTest, AnAnalogOutputDigitStaysWithinTheChannelsMaximum) {
    struct Case {
        const char* pszWhat;
        AqOutputModes modes;
        const char* pszRow;
        int nColumn;
        bool bUp;
        const char* pszAfter;
    };
    // One mode per channel. In the rows below, modes 0 and 2 go with a maximum of 10.00, modes 1
    // and 3 with 20.00.
    constexpr AqOutputModes VOLTS = {0, 2, 0, 2}, AMPS = {1, 3, 1, 3};
    // Column 6 is the tens, 7 the units, 8 the point, 9 and 10 the fraction. The whole value is
    // held against the maximum, not the digit alone: down on the tens of 00.01 passes over 20.01,
    // which is too much, and takes 10.01. Up on the tens of 19.00 would give 29.00, so the digit
    // returns to 0. When the field holds a reference, column 9 is the low digit of its number,
    // which wraps from 4 to 1.
    const Case cases[] = {
        {"10.00: down on the tens of 00.00", VOLTS, "    1 00.00", 6, false, "    1 10.00"},
        {"... up on the tens of 09.50", VOLTS, "    1 09.50", 6, true, "    1 09.50"},
        {"... up on the hundredths", VOLTS, "    1 05.37", 10, true, "    1 05.38"},
        {"... down on the tens with another digit set", VOLTS, "    1 00.50", 6, false, "    1 00.50"},
        {"... up on the units past the maximum", VOLTS, "    1 10.00", 7, true, "    1 10.00"},
        {"... down on the units past the maximum", VOLTS, "    2 10.00", 7, false, "    2 10.00"},
        {"20.00: down on the tens of 00.00", AMPS, "    1 00.00", 6, false, "    1 20.00"},
        {"... with another digit set", AMPS, "    2 00.01", 6, false, "    2 10.01"},
        {"... up on the tens", AMPS, "    3 10.00", 6, true, "    3 20.00"},
        {"... up on the tens past the maximum", AMPS, "    4 19.00", 6, true, "    4 09.00"},
        {"the mode of the row's own channel", {0, 3, 0, 0}, "    2 00.00", 6, false, "    2 20.00"},
        {"channel 9 has no mode: 10.00", AMPS, "    9 00.00", 6, false, "    9 10.00"},
        {"a reference steps its number", AMPS, "    1 AQ04 ", 9, true, "    1 AQ01 "},
    };
    for (const Case& c : cases) {
        SetUp();
        // All four modes are written for each row, as SetUp does not clear them. The channel digit
        // counts from 1 and the entries from 0, so a row showing 2 uses modes[1].
        for (int k = 0; k < 4; ++k)
            ChannelSetting(program->m_runState, RUN_CHANNEL_AQ_MODE + k).m_nValue = c.modes[size_t(k)];
        Put(16, c.pszRow);
        state.m_nLcdCursor = 16 + c.nColumn;
        panel.StepScreenOutputDigit(c.bUp);
        EXPECT_EQ(Text(16, 11), c.pszAfter) << c.pszWhat;
        // The stored cursor glyph has to match the cell under the cursor after the call, even when
        // the digit stayed as it was.
        EXPECT_EQ(state.m_nLcdCursorGlyph, state.m_lcd[16 + c.nColumn]) << c.pszWhat;
    }
}

}  // namespace
