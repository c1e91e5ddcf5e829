// Tests of Up and Down on the block pages: the field the cursor moves to on the FUN.BLOCK and PARAMETER
// pages, the values a field edit steps, the held key's next block, and where Down differs from Up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/keys/block_page_fixture.h"

namespace {

// Drives the Up and Down handlers of the block pages through tables of cases and some longer key
// sequences, and checks the cells and the cursor they leave. The tests draw a page, write their
// own text over some cells, place the cursor and press; Press picks the handler by the menu item
// the drawing set. On LCD_PAGE_BLOCK a press moves the cursor between fields, on
// LCD_PAGE_FIELD_EDIT it steps the value under the cursor, and with m_bKeyHold set it shows a
// neighbouring block. Order matters: the fixture's drawing sets LCD_PAGE_BLOCK, so the edit state
// is set after it, and PlaceCursor copies its cell's glyph, so the text is written first.
constexpr int UP = 1, DOWN = -1;

// ---- field selection ---------------------------------------------------------------------------------

struct SelectCase {
    const char* pszCase;
    // One or two letters: for "MU" the draw call gets 'M' and 'U', for "T" it gets a blank and
    // 'T'.
    const char* pszKind;
    bool bParameter;
    // PutSetUp splits this at each semicolon and each part at its first colon, so blanks in the
    // text count and blank out cells. An empty string leaves the page as drawn.
    const char* pszSetUp;  // "cell:text;..." written over the drawn page, window cells
    int nFrom;
    int nStep;
    // Equal to nFrom where the key must leave the cursor alone.
    int nTo;
};

TEST_F(BlockUpDownTest, FieldSelectionMovesAsThePagesTablesSay) {
    // A cell is row * 16 + column, so 45 is r2c13 and 52 is r3c4. Set-up parts are written left to
    // right and a later one may overwrite an earlier: "52:      ;55:12" blanks cells 52 to 57,
    // then puts 1 and 2 on 55 and 56, so Up from 21 has blanks at the start of row 3 and must end
    // on 55. In "36: 1" the digit lands on 37, not on 36.
    const SelectCase cases[] = {
        {"timer mode 0: Up from the mode digit stays on it", "T", false, "4:0", 4, UP, 4},
        {"timer mode 0: Up on r0c3 goes to the kind letter", "T", false, "4:0", 3, UP, 45},
        {"timer mode 1: Up from the time base goes to the mode", "T", false, "4:1", 18, UP, 4},
        {"timer mode 1: Up from the mode goes to the set value", "T", false, "4:1", 4, UP, 36},
        {"timer mode 1: Down from the mode goes to the time base", "T", false, "4:1", 4, DOWN, 18},
        {"timer mode 2: Down from the set value goes to the second input", "T", false, "4:2", 36, DOWN, 48},
        {"timer mode 7: Up from the time base goes to r2c7", "T", false, "4:7;36:12.34", 18, UP, 39},
        {"timer mode 7: Up from r2c7 lands on its digit", "T", false, "4:7;36:12.34", 39, UP, 18},
        {"counter mode 8: Up from the mode to r3c4 when it holds a digit", "C", false, "4:8;52:123456", 4, UP,
         52},
        {"counter mode 8: else r3c7", "C", false, "4:8;52:  A01 ", 4, UP, 55},
        {"counter mode 2: Up from r3c1 goes to r2c5", "C", false, "4:2;36: 1", 49, UP, 37},
        {"counter mode 2: Up from r3c1 to r2c6 when r2c5 is blank", "C", false, "4:2;36:  ", 49, UP, 38},
        {"counter mode 2: Down from r1c0 to r2c8 without a digit in r2c4", "C", false, "4:2;36: ", 16, DOWN,
         40},
        {"counter mode 0: Up from the mode digit goes to the kind", "C", false, "4:0", 4, UP, 45},
        {"counter mode 0: from the kind back to the mode digit", "C", false, "4:0", 45, DOWN, 4},
        {"comparator mode 5: Up from r3c5 to the kind letter on FUN.BLOCK", "G", false, "4:5", 53, UP, 45},
        {"comparator mode 1: Down from r3c7 to the mode", "G", false, "4:1", 55, DOWN, 4},
        {"text screen: Down from the mode digit goes to the kind", "H", false, "", 4, DOWN, 45},
        {"text screen: Up from the kind back to the mode digit", "H", false, "", 45, UP, 4},
        {"shift: Down moves as Up does", "S", false, "", 33, DOWN, 18},
        {"link mode 1: Up from the mode goes to the kind letter on FUN.BLOCK", "L", false, "4:1", 4, UP, 45},
        {"link mode 2: Up from the mode goes to r3c6", "L", false, "4:2", 4, UP, 54},
        {"clock switch mode 4: Up from r1c2 goes to r0c9", "R", false, "18:4", 18, UP, 9},
        {"clock switch mode 0: Down from r1c2 goes to the kind letter", "R", false, "18:0", 18, DOWN, 45},
        {"MU: Up from the mode digit goes to r3c7", "MU", false, "", 4, UP, 55},
        {"MU: Down from r3c8 goes to the mode digit", "MU", false, "", 56, DOWN, 4},
        {"a cell no row lists does not move", "MU", false, "", 10, UP, 10},
        {"AS: Up from row 1 goes to row 3 and snaps onto the value", "AS", false, "52:      ;55:12", 21, UP,
         55},
        {"AS: a row without a value leaves the cursor where it was", "AS", false, "48:                ", 21,
         UP, 21},
        {"PARAMETER timer mode 1: Up from the kind to row 2", "T", true, "", 13, UP, 36},
        {"PARAMETER timer: Up from row 2 back to the kind", "T", true, "", 36, UP, 13},
        {"PARAMETER timer: Down from the kind to row 2", "T", true, "", 13, DOWN, 36},
        {"PARAMETER MU: Down from r1c4 to r2c7", "MU", true, "", 20, DOWN, 39},
        {"PARAMETER MU: Up from r2c6 to r1c5", "MU", true, "", 38, UP, 21},
    };
    // The cases share one panel, so each draws its page again; a cell written by the case before
    // does not carry over.
    for (const SelectCase& c : cases) {
        if (c.bParameter)
            DrawParam(c.pszKind);
        else
            DrawBlock(c.pszKind);
        PutSetUp(c.pszSetUp);
        // Comes after the set-up because it takes the glyph the cell holds at that moment; placed
        // earlier, it would keep the glyph the set-up has just replaced.
        PlaceCursor(c.nFrom);
        // EXPECT rather than ASSERT, so a failing row prints its name and the rest of the table
        // still runs.
        EXPECT_EQ(Press(c.nStep), c.nTo) << c.pszCase;
        // The base is 0 on these pages, so the absolute cursor cell and the window cell are the
        // same number.
        ExpectCursorGlyphOnlyAt(s.m_nLcdCursor);
    }
}

// The same page drawn over the ladder, where its cells do not start at 0. A handler that took
// window cells for absolute ones would pass the table above and fail here.
TEST_F(BlockUpDownTest, TheTextScreenPageInAWindowFromLine10MovesInThatWindow) {
    s.m_nLcdItem = ItemNumberOf(MenuItem::Ladder, false);
    s.m_bLcdWindowFromTop = 0;
    s.m_nLcdTopLine = 10;
    m_nBase = 160;
    panel.DrawLcdBlockPage(' ', 'H', 1);
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    PlaceCursor(45);
    EXPECT_EQ(Press(UP), 4) << "r0c4 of the window, cell 164";
    // On FUN.BLOCK the same key goes from 4 to 45, as the table above has it; here the menu item
    // is Ladder and the cursor stays.
    EXPECT_EQ(Press(DOWN), 4) << "the kind is stepped on FUN.BLOCK only";
}

// On the P page Down ends off blanks, but never past the page's end.
TEST_F(BlockUpDownTest, DownOnThePwmPageStepsOffBlanksUpToThePagesEnd) {
    DrawBlock("P");
    // The mode cell needs a glyph of its own: Down steps on from a blank, so a blank here would
    // not hold the cursor on 4.
    Put(4, "1");
    // Blanks the whole of row 3, cells 48 to 63, so the walk further down finds nothing to stop on
    // before the last cell.
    Put(48, "                ");
    PlaceCursor(50);
    EXPECT_EQ(Press(DOWN), 4) << "r3c2 to the mode";
    Put(60, "    ");
    // From 60 the walk passes 61 and 62, which are blank, and stops on 63 though that is blank
    // too; one step more would leave the page.
    PlaceCursor(60);
    EXPECT_EQ(Press(DOWN), 63) << "an unlisted blank cell walks right to the last cell and stops";
}

// ---- field edit --------------------------------------------------------------------------------

struct EditCase {
    const char* pszCase;
    const char* pszKind;
    bool bParameter;
    const char* pszSetUp;
    int nCursor;
    int nStep;
    int nFirst;  // the cells checked
    // Its length also sets how many cells are compared, so trailing blanks count and cells beyond
    // it go unchecked.
    const char* pszCells;
};

TEST_F(BlockUpDownTest, FieldEditStepsTheCellsAsTheTablesSay) {
    // A digit may step only to a value that keeps the whole field in range. In 32767, Up on the
    // second digit would give 33767, so the digit goes to 0 and the field to 30767; in 02767, Down
    // on the first digit tries below 0 and takes 3, the largest that still fits. On the clock page
    // the day's limit depends on the year at cell 5 and the month at 37: day 29 wraps to 01 in
    // February of 24, day 28 does so in 23.
    const EditCase cases[] = {
        {"a counter's mode digit wraps past 8 to 0", "C", false, "4:8", 4, UP, 4, "0"},
        {"and back from 0 to 8", "C", false, "4:0", 4, DOWN, 4, "8"},
        {"a timer's mode 6 wraps to 0", "T", false, "4:6", 4, UP, 4, "0"},
        {"a comparator on the 200-line model has modes up to 5", "G", false, "4:5", 4, UP, 4, "0"},
        {"a counter's constant digit 9 becomes 0", "C", false, "4:2;36: 123459", 42, UP, 37, "123450"},
        {"the point of a constant does not step", "T", false, "4:1;36:12.34", 38, UP, 36, "12.34"},
        {"a timer's constant digit steps down", "T", false, "4:1;36:12.34", 36, DOWN, 36, "02.34"},
        {"the comparator's compare value steps a digit", "G", false, "4:1;52: 00012", 57, UP, 53, "00013"},
        {"a five-digit constant keeps to 32767", "AS", false, "20: 32767", 22, UP, 21, "30767"},
        {"Down below 0 takes the largest digit that fits", "AS", false, "20: 02767", 21, DOWN, 21, "32767"},
        {"hours wrap 23 to 00", "R", false, "18:1;37:23", 38, UP, 37, "00"},
        {"minutes wrap 00 to 59 down", "R", false, "18:1;40:00", 41, DOWN, 40, "59"},
        {"a day runs to 31 in January", "R", false, "18:3;5:23;37:01;40:30", 41, UP, 40, "31"},
        {"April ends at 30", "R", false, "18:3;5:23;37:04;40:30", 41, UP, 40, "01"},
        {"February of a leap year ends at 29", "R", false, "18:3;5:24;37:02;40:29", 41, UP, 40, "01"},
        {"and of another at 28", "R", false, "18:3;5:23;37:02;40:28", 41, UP, 40, "01"},
        {"a month change keeps the day in the month", "R", false, "18:3;5:23;37:03;40:31", 38, UP, 37,
         "04:30"},
        {"February after January cuts day 31 to 28", "R", false, "18:3;5:23;37:01;40:31", 38, UP, 37,
         "02:28"},
        {"the text screen's mode toggles 1 and 2", "H", false, "4:2", 4, DOWN, 4, "1"},
        {"an MU hex digit runs F to 0", "MU", false, "24:F", 24, UP, 24, "0"},
        {"and 0 back to F", "MU", false, "24:0", 24, DOWN, 24, "F"},
        {"the MU mode digit 5 wraps to 1", "MU", false, "4:5", 4, UP, 4, "1"},
        {"PARAMETER timer: seconds dd.dd become ddd.d", "T", true, "36:12.34Sec", 41, UP, 36, "123.4Sec"},
        {"ddd.d become dddd", "T", true, "36:123.4Sec", 41, UP, 36, "1234 Sec"},
        {"dddd seconds become minutes", "T", true, "36:1234 Sec", 41, UP, 36, "1234 Min"},
        {"minutes go back to dd.dd seconds", "T", true, "36:1234 Min", 41, UP, 36, "12.34Sec"},
        {"Down: dd.dd seconds become dddd minutes", "T", true, "36:12.34Sec", 41, DOWN, 36, "1234 Min"},
        {"Down: dddd minutes become dddd seconds", "T", true, "36:1234 Min", 41, DOWN, 36, "1234 Sec"},
        {"Down: dddd seconds become ddd.d", "T", true, "36:1234 Sec", 41, DOWN, 36, "123.4Sec"},
        {"Down: ddd.d become dd.dd", "T", true, "36:123.4Sec", 41, DOWN, 36, "12.34Sec"},
    };
    for (const EditCase& c : cases) {
        // The case's name selects the model: only a name containing "200-line" turns the limit on.
        // Rewording that name changes what the case tests, and putting the words into another name
        // changes that one. Each pass sets the flag afresh, so it does not leak into the next
        // case.
        p.m_bLimit200 = std::string(c.pszCase).find("200-line") != std::string::npos;
        if (c.bParameter)
            DrawParam(c.pszKind);
        else
            DrawBlock(c.pszKind);
        PutSetUp(c.pszSetUp);
        // Must follow the drawing, which sets LCD_PAGE_BLOCK; with that page still set the press
        // would move the cursor instead of stepping the value.
        s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
        PlaceCursor(c.nCursor);
        Press(c.nStep);
        EXPECT_EQ(Cells(c.nFirst, int(std::string(c.pszCells).size())), c.pszCells) << c.pszCase;
        ExpectCursorGlyphOnlyAt(s.m_nLcdCursor);
    }
    // The sign cell is tested apart from the table because its minus is compared as a glyph, not
    // as text. Both keys toggle it: Up turns the blank into a minus and Down turns it back,
    // without the cursor being placed again.
    p.m_bLimit200 = 0;
    DrawBlock("AS");
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    Put(20, " ");
    PlaceCursor(20);
    Press(UP);
    EXPECT_EQ(s.m_lcd[20], LCD_GLYPH_SIGN_MINUS) << "the sign cell toggles";
    Press(DOWN);
    EXPECT_EQ(s.m_lcd[20], B);
}

// A field holding a reference steps only its number: its letters, its sign cell and the blanks after
// it are no digits, on every kind whose fields take references, on both page families.
TEST_F(BlockUpDownTest, AReferencesLettersAndBlanksDoNotStepOnlyItsNumberDoes) {
    struct Case {
        const char* pszKind;
        bool bParameter;
        int nFirst;  // the field's first cell, where its text below starts
        const char* pszField;
        int nNumber;  // the cell of the number's units digit
        // The whole field after Up on the units digit. The units wrap without a carry: DR1F
        // becomes DR10, not DR20.
        const char* pszStepped;
    };
    const Case cases[] = {
        {"AS", false, 20, "  A01 ", 24, "  A02 "},  {"MD", true, 36, " MD01 ", 40, " MD02 "},
        {"MD", false, 52, " DR1F ", 56, " DR10 "},  {"PI", false, 20, "  V01  ", 24, "  V02  "},
        {"PI", true, 52, " AT01  ", 56, " AT02  "}, {"AR", false, 4, "  T01 ", 8, "  T02 "},
        {"AR", true, 36, " MD1F ", 40, " MD10 "},   {"MX", false, 20, " AS01 ", 24, " AS02 "},
        {"MX", true, 20, "  C01 ", 24, "  C02 "},   {"DR", false, 37, " MX01 ", 41, " MX02 "},
        {"G", false, 21, " A01 ", 24, " A02 "},     {"G", true, 36, "AT01 ", 39, "AT02 "},
        {"MU", true, 36, "DR2E", 39, "DR2F"},
    };
    for (const Case& c : cases) {
        const std::string where =
            std::string(c.pszKind) + (c.bParameter ? " PARAMETER " : " FUN.BLOCK ") + c.pszField;
        const int nCount = int(std::string(c.pszField).size());
        // The page with the field under edit and the cursor on cell w.
        auto editAt = [&](int w) {
            if (c.bParameter)
                DrawParam(c.pszKind);
            else
                DrawBlock(c.pszKind);
            Put(c.nFirst, c.pszField);
            s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
            PlaceCursor(w);
        };
        // Walks the whole field, with its leading and trailing blanks, in both directions; the
        // blanks matter because a handler could take one for a digit and write a number into it.
        for (int w = c.nFirst; w < c.nFirst + nCount; ++w)
            for (int nStep : {UP, DOWN}) {
                editAt(w);
                Press(nStep);
                // The tens and units cells are the ones allowed to change, so they are pressed but
                // not compared here; the units are checked after the loop.
                if (w == c.nNumber || w == c.nNumber - 1)
                    continue;
                EXPECT_EQ(Cells(c.nFirst, nCount), c.pszField) << where << " cell " << w << " step " << nStep;
            }
        editAt(c.nNumber);
        Press(UP);
        EXPECT_EQ(Cells(c.nFirst, nCount), c.pszStepped) << where;
    }
}

TEST_F(BlockUpDownTest, AModeDigitMarksTheEditAndRedrawsTheModesFields) {
    DrawBlock("T");
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    Put(4, "0");
    PlaceCursor(4);
    // Cleared first, so that the 1 expected below can only come from the press.
    s.m_lcdEdit[LCD_EDIT_MODE_CHANGED] = 0;
    Press(UP);
    EXPECT_EQ(Cells(4, 1), "1");
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_MODE_CHANGED], 1);
    // The set-up wrote nothing to cell 18, so this digit comes from the page being drawn or from
    // the redraw for mode 1.
    EXPECT_EQ(Cells(18, 1), "1") << "mode 1 shows its time base";
}

// The link page: kind r1c4, first r1c5..6, last r1c8..9, count r1c2.
TEST_F(BlockUpDownTest, TheLinkPagesCountKeepsToTheKindsNumbers) {
    DrawBlock("L");
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    Put(18, "3");
    // The last number is first + count - 1, in hex: with the count going from 3 to 4, 0D + 4 - 1 =
    // 10.
    Put(20, "M0D-0F");
    Put(53, "01-03");
    PlaceCursor(18);
    Press(UP);
    EXPECT_EQ(Cells(18, 1), "4");
    EXPECT_EQ(Cells(20, 6), "M0D-10");
    EXPECT_EQ(Cells(53, 5), "01-04") << "row 3's range follows the count";

    Put(18, "1");
    // From 3C up to the highest number 3F there is room for 3C, 3D, 3E and 3F, so the count runs 1
    // to 4 and then starts again at 1. The five presses give 2, 3, 4, 1, 2.
    Put(20, "M3C-3C");
    std::string counts;
    for (int i = 0; i < 5; ++i) {
        PlaceCursor(18);
        Press(UP);
        counts += Cells(18, 1);
    }
    EXPECT_EQ(counts, "23412") << "from M3C four links at most";
    Put(18, "1");
    PlaceCursor(18);
    Press(DOWN);
    EXPECT_EQ(Cells(18, 1), "4") << "below 1 to the largest count";

    // Stepping the kind from M to Y here puts the first number back to 01 and keeps the count of
    // 3, so the last is 01 + 3 - 1 = 03.
    Put(18, "3");
    Put(20, "M35-37");
    PlaceCursor(20);
    Press(UP);
    EXPECT_EQ(Cells(20, 6), "Y01-03");
}

TEST_F(BlockUpDownTest, TheLinkPagesFirstNumberStepsItsTensAndUnits) {
    DrawBlock("L");
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    // A count of 2 holds for the whole table, so in each text the last number is the first plus
    // one. It also sets the highest start: inputs end at 0C, so the last pair that fits is 0B-0C.
    Put(18, "2");
    // Cell 21 is the tens digit and 22 the units. Stepping the units stays within its group of
    // sixteen, so 1F goes to 10 and not to 20; in group 0x the number 00 does not exist, so 0F
    // goes to 01 and 01 goes down to 0F.
    const struct {
        const char* pszCase;
        const char* pszBefore;
        int nCell;
        int nStep;
        const char* pszAfter;
    } cases[] = {
        {"Up on the tens adds 0x10", "M05-06", 21, UP, "M15-16"},
        {"past the limit back to 01", "M35-36", 21, UP, "M01-02"},
        {"Down on the tens takes one off", "M15-16", 21, DOWN, "M05-06"},
        {"below 0 to 3", "M05-06", 21, DOWN, "M35-36"},
        {"units after F back to x0", "M1F-20", 22, UP, "M10-11"},
        {"in group 0x after F back to 01", "M0F-10", 22, UP, "M01-02"},
        {"units Down in group 0x from 01 to 0F", "M01-02", 22, DOWN, "M0F-10"},
        {"an input's number runs to L - count", "I0B-0C", 22, UP, "I01-02"},
        {"and Down below 1 back there", "I01-02", 22, DOWN, "I0B-0C"},
    };
    for (const auto& c : cases) {
        Put(20, c.pszBefore);
        PlaceCursor(c.nCell);
        Press(c.nStep);
        EXPECT_EQ(Cells(20, 6), c.pszAfter) << c.pszCase;
    }
    // Row 3 keeps the same rule with its own limit: two entries ending at 58 start at 57 at the
    // latest, so Up gives 01 and Down from there returns to 57.
    Put(53, "57-58");
    PlaceCursor(54);
    Press(UP);
    EXPECT_EQ(Cells(53, 5), "01-02") << "row 3's start past 57 back to 1";
    Press(DOWN);
    EXPECT_EQ(Cells(53, 5), "57-58");
}

TEST_F(BlockUpDownTest, TheShiftPagesKindAndCountKeepToTheOutputs) {
    DrawBlock("S");
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    Put(18, "4");
    Put(36, "Q01-Q04");
    PlaceCursor(36);
    Press(UP);
    EXPECT_EQ(Cells(36, 7), "N01-N04");
    Press(DOWN);
    // The first Down takes N back to Q, undoing the Up above; this second one goes on from Q to Y.
    Press(DOWN);
    EXPECT_EQ(Cells(36, 7), "Y01-Y04") << "Down runs Q, Y, M, N";
    // The outputs end at 08, so from 05 a count of 4 is the largest and Up wraps it to 1. The
    // range follows: 05 + 1 - 1 = 05, hence Q05-Q05.
    Put(36, "Q05-Q08");
    PlaceCursor(18);
    Press(UP);
    EXPECT_EQ(Cells(18, 1), "1") << "from Q05 four outputs at most";
    EXPECT_EQ(Cells(36, 7), "Q05-Q05");
}

TEST_F(BlockUpDownTest, ANewTimeBaseShowsTheStoredValueWithItsPoint) {
    uint8_t* r = p.m_blockTables.Record(BlockTable::T, 1);
    ASSERT_NE(r, nullptr);
    DrawBlock("T");
    // Read before the edit only for the failure message. The test does not set the stored value,
    // so it checks where the point and the unit stand, not the digits.
    const std::string before = Cells(36, 8);
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    Put(4, "1");
    Put(18, "1");
    PlaceCursor(18);
    Press(UP);
    EXPECT_EQ(Cells(18, 1), "2");
    const std::string after = Cells(36, 8);
    // The point at index 3 leaves three digits before it and one after, which puts the unit at
    // index 5.
    EXPECT_EQ(after.substr(3, 1), ".") << "ddd.d: " << after << " from " << before;
    EXPECT_EQ(after.substr(5, 3), "Sec");
    PlaceCursor(18);
    Press(UP);
    Press(UP);
    EXPECT_EQ(Cells(18, 1), "4");
    // Base 4 has no point: four digits fill indexes 0 to 3, then come a blank and the unit.
    EXPECT_EQ(Cells(36, 8).substr(4, 4), " Min") << "dddd minutes";
}

TEST_F(BlockUpDownTest, ThePwmStepIndexLoadsThatStepsValues) {
    uint8_t* r = p.m_blockTables.Record(BlockTable::P, 1);
    // Stops the test here if there is no record, since the loop below writes through the pointer.
    ASSERT_NE(r, nullptr);
    // Two values of three bytes each, two decimal digits to a byte: 01 23 45 shows as 12345 and 02
    // 46 80 as 24680. They are stored before the page is drawn.
    const uint8_t step2[6] = {0x01, 0x23, 0x45, 0x02, 0x46, 0x80};  // bytes 8..13
    for (int i = 0; i < 6; ++i)
        r[8 + i] = step2[i];
    DrawBlock("P");
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    // Sets the step index to 1, so that Up makes it 2 and the values written above must appear.
    Put(11, "1");
    PlaceCursor(11);
    Press(UP);
    EXPECT_EQ(Cells(11, 1), "2");
    EXPECT_EQ(Cells(53, 5), "12345") << "the step's first value in row 3";
    EXPECT_EQ(Cells(37, 5), "24680") << "its second in row 2";
}

// ---- the held key ----------------------------------------------------------------------------------

TEST_F(BlockUpDownTest, AHeldKeyShowsTheNextBlockOnThePagesOwnCells) {
    DrawBlock("T", 1);
    // Set after DrawBlock, which puts the top line to 0. The page lies at cell 0 whatever this
    // says, so a handler that worked out its cells from the top line would redraw one row off.
    s.m_nLcdTopLine = 1;  // the main list was scrolled before FUN.BLOCK opened
    s.m_bKeyHold = 1;
    PlaceCursor(45);
    // With the key held the cursor stays on the kind letter and the block changes; without it, Up
    // or Down on this cell leads to another field.
    EXPECT_EQ(Press(UP), 45);
    EXPECT_TRUE(LcdRowText(s, 2).ends_with("T02")) << LcdRowText(s, 2);
    EXPECT_EQ(Press(DOWN), 45);
    EXPECT_TRUE(LcdRowText(s, 2).ends_with("T01")) << LcdRowText(s, 2);

    s.m_bKeyHold = 0;
    DrawParam("T", 1);
    s.m_nLcdTopLine = 2;
    s.m_bKeyHold = 1;
    PlaceCursor(13);
    EXPECT_EQ(Press(DOWN), 13);
    // The numbers are hex and wrap at both ends of the list, so the block before 01 is 1F.
    EXPECT_TRUE(LcdRowText(s, 0).ends_with("T1F")) << "below T01 the last timer";
    ExpectCursorGlyphOnlyAt(13);
}

// With a single shift block the next and the previous one are both S01, so both keys must bring
// back the same row.
TEST_F(BlockUpDownTest, AHeldKeyOnTheShiftPageShowsTheOneShiftBlockAgain) {
    DrawBlock("S", 1);
    const std::string strRow2 = LcdRowText(s, 2);
    s.m_bKeyHold = 1;
    PlaceCursor(45);
    for (int nStep : {UP, DOWN}) {
        EXPECT_EQ(Press(nStep), 45);
        EXPECT_EQ(LcdRowText(s, 2), strRow2) << "the page of S01, its output range and name";
    }
}

// ---- Down beside Up -------------------------------------------------------------------------------

// Away from a wrap, Down undoes Up on every edit that mirrors Up.
TEST_F(BlockUpDownTest, DownUndoesUpOnTheMirroredEdits) {
    // The values keep clear of wraps, where Up can lose what Down would need: M35-36 stepped up on
    // its tens becomes M01-02 and the 5 is gone. For the link row the compared cells 18 to 25
    // cover the count and the range, so both must come back.
    const struct {
        const char* pszKind;
        bool bParameter;
        const char* pszSetUp;
        int nCell;
        int nFirst, nCount;
    } cases[] = {
        {"C", false, "4:3", 4, 4, 1},          {"C", false, "4:2;36: 123456", 39, 36, 7},
        {"AS", false, "20: 01234", 23, 20, 6}, {"R", false, "18:1;37:12", 38, 37, 2},
        {"MU", false, "24:7", 24, 24, 1},      {"L", false, "18:2;20:M05-06", 18, 18, 8},
        {"T", false, "4:1;18:2", 18, 18, 1},   {"MU", true, "21:7", 21, 21, 1},
        {"C", true, "36:123456", 37, 36, 6},
    };
    for (const auto& c : cases) {
        if (c.bParameter)
            DrawParam(c.pszKind);
        else
            DrawBlock(c.pszKind);
        PutSetUp(c.pszSetUp);
        s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
        const std::string before = Cells(c.nFirst, c.nCount);
        PlaceCursor(c.nCell);
        Press(UP);
        // Without this check a key that did nothing would pass the comparison after Down as well.
        EXPECT_NE(Cells(c.nFirst, c.nCount), before) << c.pszKind << " " << c.nCell;
        // The cursor is not placed again, so this also relies on Up having left it on the same
        // cell.
        Press(DOWN);
        EXPECT_EQ(Cells(c.nFirst, c.nCount), before) << c.pszKind << " " << c.nCell;
    }
}

}  // namespace
