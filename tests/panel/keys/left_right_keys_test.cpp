// Tests of Left and Right: the walk over the LCD ladder listing, the element written back when the
// cursor leaves it, the stops of the block pages, the menu pages' cells and rings, and the home level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "link/view_timer_ids.h"
#include "model/ladder_edit.h"
#include "model/program_store.h"
#include "panel/fake_panel_hooks.h"
#include "panel/keys/key_rules.h"
#include "panel/keys/panel_routes.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/listing_fixture.h"

namespace {

using panel::BlockLayout;
using panel::StopChainRow;
using panel::StopChains;

// Glyph numbers as m_lcd holds them in column 12; the program's line byte for the same mode is a
// different value. ACoilLeftToTheLeftIsWrittenIntoTheProgram pairs them up: COIL is written as 7,
// SET_COIL as 0xE2 and RESET_COIL as 0xE3.
constexpr int COIL = 771, SET_COIL = 496, RESET_COIL = 497;

// The cells of line n from column nColumn on show the text.
void PutCells(LcdPanelState& s, int nCell, const std::string& text) {
    // nCell is an absolute index into m_lcd, so callers add 16 for every listing line themselves.
    // A space becomes the blank glyph B, so text such as "  V01  " also clears the cells around
    // the letters. There is no range check: nCell plus the length must stay inside m_lcd.
    for (size_t i = 0; i < text.size(); ++i)
        s.m_lcd[nCell + int(i)] = text[i] == ' ' ? B : G(text[i]);
}

// Copies the bytes into a vector so that EXPECT_EQ compares contents rather than addresses and
// prints both sides on a failure. At least nCount bytes must be readable from p.
std::vector<uint8_t> Bytes(const uint8_t* p, int nCount) {
    return std::vector<uint8_t>(p, p + nCount);
}

// Adds cursor and key helpers to the listing fixture. A test writes the panel state s and the
// program p directly, presses a key through panel.OnKey, then reads the same s and p and the undo
// and modified marks of m.
class LeftRightTest : public LcdLadderTest {
protected:
    void Press(PanelKey key) { panel.OnKey(key); }
    // The glyph under the cursor is kept apart from the cell itself, so both fields are set
    // together; with the cell alone, m_nLcdCursorGlyph would still belong to the place the cursor
    // was before. Draw or fill the cells first, since the glyph is read at the time of the call.
    void PlaceCursor(int nCell) {
        s.m_nLcdCursor = nCell;
        s.m_nLcdCursorGlyph = s.m_lcd[nCell];
    }
    // No cell but the cursor's shows the block cursor in the blink's on phase, and none at all in
    // its off phase.
    void ExpectCursorMarkOnlyAt(int nCell) {
        // The on phase comes first: the cursor's own cell may then show the block cursor, so it is
        // left out of the check. In the off phase that cell is checked too. ASSERT_NE ends this
        // helper, not the test that called it.
        for (int nPhase : {1, 0}) {
            s.m_bLcdBlink = nPhase;
            const LcdPaintPlan plan = panel.PrepareLcdPaint();
            for (int c = 0; c < LCD_CELLS; ++c)
                if (c != nCell || nPhase == 0) {
                    ASSERT_NE(s.m_lcd[c], LCD_GLYPH_CURSOR) << "cell " << c << " phase " << nPhase;
                }
            EXPECT_EQ(plan.nUnderlineCell, -1);
            // Puts the glyph back under the mark before the next round; otherwise the cursor
            // painted in phase 1 could still stand in the cell when phase 0 looks for it.
            panel::RestoreCursorGlyph(m_ctx);
        }
        s.m_bLcdBlink = 0;
    }
    // Refers to the same state, program and machine that panel works on, so free functions such as
    // panel::RestoreCursorGlyph can be called from a test. The machine m itself fills the hooks
    // place, which FakePanelHooks takes in LeftRightHeld. The base fixture is built first, so its
    // members exist when this is initialised.
    PanelContext m_ctx{s, p, m.m_sim.m_elemState, m};
};

// ---- the listing ---------------------------------------------------------------------------------

TEST_F(LeftRightTest, TheListingWalkPassesColumn12WhereNoOneLetterCoilShowsItsMode) {
    SetLine(0, "I01-I02-I03-\x07Q01");
    SetLine(1, "I01-        ASS01");
    SetLine(2, "I01-        PI01");
    SetLine(3, "I01-        MD01");
    panel.DrawLcdLadder();
    struct Row {
        const char* pszCase;
        int nFrom;
        PanelKey key;
        int nTo;
    };
    const Row rows[] = {
        {"Right onto a Q coil's mode glyph stops there", 11, PanelKey::Right, 12},
        {"Left from a Q coil's letter stops on the mode glyph", 13, PanelKey::Left, 12},
        {"Right onto an AS coil's first letter goes on to its letter", 16 + 11, PanelKey::Right, 16 + 13},
        {"Left from an AS coil's letter passes its first letter", 16 + 13, PanelKey::Left, 16 + 11},
        {"the pair PI is a two-letter coil", 32 + 11, PanelKey::Right, 32 + 13},
        {"so is MD", 48 + 13, PanelKey::Left, 48 + 11},
        {"a line without a coil has no stop on column 12", 64 + 11, PanelKey::Right, 64 + 13},
        {"Left at cell 0 stays", 0, PanelKey::Left, 0},
        {"Right at the listing's last cell stays", 4799, PanelKey::Right, 4799},
        {"Right from column 15 goes on to the next line", 15, PanelKey::Right, 16},
        {"Left from column 0 goes back to the line before", 16, PanelKey::Left, 15},
    };
    for (const Row& r : rows) {
        s.m_nLcdTopLine = std::max(0, r.nFrom / 16 - 3);
        PlaceCursor(r.nFrom);
        Press(r.key);
        EXPECT_EQ(s.m_nLcdCursor, r.nTo) << r.pszCase;
        EXPECT_EQ(s.m_nLcdPage, 0) << r.pszCase;
        ExpectCursorMarkOnlyAt(r.nTo);
    }
    // Walking with no edit open must not write anything back, even where the cursor crosses a
    // coil.
    EXPECT_FALSE(m.m_bModified);
}

TEST_F(LeftRightTest, TheWindowScrollsWithTheCursorsLine) {
    s.m_nLcdTopLine = 0;
    PlaceCursor(3 * 16 + 15);
    Press(PanelKey::Right);
    EXPECT_EQ(s.m_nLcdCursor, 4 * 16);
    EXPECT_EQ(s.m_nLcdTopLine, 1);
    Press(PanelKey::Left);
    EXPECT_EQ(s.m_nLcdTopLine, 1) << "line 3 is still in the window";
    s.m_nLcdTopLine = 4;
    PlaceCursor(4 * 16);
    Press(PanelKey::Left);
    EXPECT_EQ(s.m_nLcdTopLine, 3);
}

// ---- the element under edit written back ----------------------------------------------------------

// A coil as SEL and Up/Down leave it on line 2's columns 12..15, left from the given column.
struct CoilCase {
    // The program starts with blanks in the coil's place, so the edited coil exists in the LCD
    // cells alone until the key is pressed. Bytes, cursor and page are checked together, because a
    // coil that is written also closes the edit.
    const char* pszCase;
    LcdGlyph mode;  // column 12
    const char* pszLetterAndNumber;
    int nColumn;
    PanelKey key;
    std::vector<uint8_t> bytes;  // line bytes 12..15 afterwards
    int nColumnAfter;
    // 0 when the key left the coil and closed the edit, 1 when the cursor moved within the coil or
    // stayed and the edit is still open.
    int nPageAfter;
};

TEST_F(LeftRightTest, ACoilLeftToTheLeftIsWrittenIntoTheProgram) {
    const uint8_t E2 = 0xE2, E3 = 0xE3;
    // The four blanks SetLine puts in columns 12..15. Used as the expected bytes, it means that
    // the key wrote nothing, and the undo and modified checks below rely on that.
    const std::vector<uint8_t> before = {' ', ' ', ' ', ' '};
    // Where the coil ends on its left side depends on its kind. Q has a stop on the mode glyph, so
    // Left from column 13 goes to 12 with the edit open, and a second Left would leave it. Y, the
    // shift coil and the two-letter blocks have no such stop, so Left from 13 goes to 11 and
    // writes at once.
    const CoilCase cases[] = {
        {"a Y coil from its letter is normal whatever the mode glyph",
         SET_COIL,
         "Y01",
         13,
         PanelKey::Left,
         {7, 'Y', '0', '1'},
         11,
         0},
        {"a Q coil's letter only moves onto its mode glyph", SET_COIL, "Q01", 13, PanelKey::Left, before, 12,
         1},
        {"the set glyph gives the set mode", SET_COIL, "Q02", 12, PanelKey::Left, {E2, 'Q', '0', '2'}, 11, 0},
        {"the reset glyph gives the reset mode",
         RESET_COIL,
         "M03",
         12,
         PanelKey::Left,
         {E3, 'M', '0', '3'},
         11,
         0},
        {"'P' gives the toggle mode",
         CharToGlyph('P'),
         "T04",
         12,
         PanelKey::Left,
         {'P', 'T', '0', '4'},
         11,
         0},
        {"the coil glyph gives the normal mode", COIL, "Z01", 12, PanelKey::Left, {7, 'Z', '0', '1'}, 11, 0},
        {"a two-letter block keeps its first letter",
         CharToGlyph('A'),
         "S01",
         13,
         PanelKey::Left,
         {'A', 'S', '0', '1'},
         11,
         0},
        {"the shift coil keeps its blank", B, "S01", 13, PanelKey::Left, {' ', 'S', '0', '1'}, 11, 0},
        {"a coil taken away is written blank", B, "   ", 13, PanelKey::Left, {' ', ' ', ' ', ' '}, 11, 0},
        {"Right within the coil writes nothing", COIL, "Q01", 13, PanelKey::Right, before, 14, 1},
        {"Right on the coil's last cell stays", COIL, "Q01", 15, PanelKey::Right, before, 15, 1},
    };
    constexpr int LINE = 2;
    for (const CoilCase& c : cases) {
        // Every case starts from a line without a coil, since the case before may have written
        // one. The listing is drawn before the cells are changed; drawing afterwards would replace
        // the edited cells with the program's blanks.
        SetLine(LINE, "I01-            ");
        panel.DrawLcdLadder();
        m.m_bModified = false;
        m.m_nUndoSteps = 0;
        s.m_nLcdPage = 1;
        s.m_lcd[16 * LINE + 12] = c.mode;
        PutCells(s, 16 * LINE + 13, c.pszLetterAndNumber);
        // Comes after the cells are filled, so the saved cursor glyph is the edited one: for the
        // first case the 'Y' in column 13 rather than the blank drawn there.
        PlaceCursor(16 * LINE + c.nColumn);
        Press(c.key);
        EXPECT_EQ(Bytes(p.m_lines + 16 * LINE + 12, 4), c.bytes) << c.pszCase;
        EXPECT_EQ(s.m_nLcdCursor, 16 * LINE + c.nColumnAfter) << c.pszCase;
        EXPECT_EQ(s.m_nLcdPage, c.nPageAfter) << c.pszCase;
        // Compares with the bytes before the key, so the coil taken away counts as not written:
        // its four blanks equal the four already there. The edit closes all the same, but the
        // program is not marked and no undo step is made.
        const bool bWritten = c.bytes != before;
        EXPECT_EQ(m.m_bModified, bWritten) << c.pszCase;
        EXPECT_EQ(m.m_nUndoSteps, bWritten ? 1 : 0) << c.pszCase;
    }
}

// A coil left with the arrows passes OK's rules for coils: a block another line uses, or a PT pair
// at the last timer, is refused on the LCD and the line stays as it was with the edit open; a PT coil
// joins its timers, a plain coil off a pair parts them.
TEST_F(LeftRightTest, ACoilLeftWithTheArrowsKeepsOksCoilRules) {
    struct Row {
        const char* pszCase;
        const char* pszOther;  // line 0's coil
        LcdGlyph mode;
        const char* pszLetterAndNumber;
        int nColumn;
        const char* pszRefusal;  // null: the coil is written
    };
    const Row rows[] = {
        {"a timer another line uses", "\x07T01", COIL, "T01", 12, "DOUBLE USED!"},
        {"the partner of another line's PT pair", "PT04", COIL, "T05", 12, "DOUBLE USED!"},
        {"a counter another line uses, from its letter",
         "\x07"
         "C05",
         COIL, "C05", 13, "DOUBLE USED!"},
        {"a PT pair at the last timer", "\x07Q01", CharToGlyph('P'), "T1F", 12, "NO PTF!"},
        {"a PT pair on free timers", "\x07Q01", CharToGlyph('P'), "T03", 12, nullptr},
        {"a timer nobody else uses", "\x07T01", COIL, "T02", 12, nullptr},
    };
    constexpr int LINE = 2;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszCase);
        // The prefix is 12 characters long, so pszOther begins in column 12 with either the mode
        // byte 7 or the first letter of a pair such as PT.
        std::string other = std::string("I01-        ") + r.pszOther;
        SetLine(0, other.c_str());
        SetLine(LINE, "I01-            ");
        // The two records start with different values, and neither is 0x71, so finding 0x71 in
        // both later shows that the key set them. They are set again for every row because the
        // rows share one program.
        p.m_blockTables.Record(BlockTable::T, 3)[1] = 0x12;
        p.m_blockTables.Record(BlockTable::T, 4)[1] = 0x11;
        panel.DrawLcdLadder();
        m.m_bModified = false;
        // A reopening left over from an earlier row must not redraw the listing while this row's
        // edit is set up and checked.
        m.KillViewTimer(TIMER_LCD_REOPEN_LADDER);
        s.m_nLcdTopLine = 0;
        s.m_nLcdPage = LCD_PAGE_EDIT;
        s.m_lcd[16 * LINE + 12] = r.mode;
        PutCells(s, 16 * LINE + 13, r.pszLetterAndNumber);
        PlaceCursor(16 * LINE + r.nColumn);
        Press(PanelKey::Left);
        const std::vector<uint8_t> coil = Bytes(p.m_lines + 16 * LINE + 12, 4);
        // The refused path: the four program bytes stay blank, the message starts at cell 0, and
        // page and cursor stay as they were, so the user can go on with the same edit.
        if (r.pszRefusal) {
            EXPECT_EQ(coil, (std::vector<uint8_t>{' ', ' ', ' ', ' '}));
            EXPECT_EQ(LcdCellsText(s, 0, int(std::strlen(r.pszRefusal))), r.pszRefusal);
            EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_EDIT);
            EXPECT_EQ(s.m_nLcdCursor, 16 * LINE + r.nColumn);
            EXPECT_FALSE(m.m_bModified);
            std::string strOut, strError;
            // Runs the machine's clock for a second so that the message gives way to the listing.
            // The program has no coil on this line, so the letter and number seen again in columns
            // 13..15 must come from the edit that was kept.
            ASSERT_TRUE(m.RunLine("ms 1000", strOut, strError)) << strError;
            EXPECT_EQ(LcdCellsText(s, 16 * LINE + 13, 3), r.pszLetterAndNumber) << "the coil is shown again";
            continue;
        }
        EXPECT_EQ(coil[1], 'T');
        EXPECT_EQ(s.m_nLcdPage, LCD_PAGE_IDLE);
        EXPECT_TRUE(m.m_bModified);
        if (r.mode == CharToGlyph('P')) {
            // The coil names T03 alone, yet records 3 and 4 must both be rewritten. Bytes 1..5 are
            // compared and are the same in both, ending with 'T' and 4.
            for (int n : {3, 4}) {
                const uint8_t* t = p.m_blockTables.Record(BlockTable::T, n);
                EXPECT_EQ(std::vector<uint8_t>(t + 1, t + 6), (std::vector<uint8_t>{0x71, 0, 0, 'T', 4}))
                    << n;
            }
            EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_PT_COIL], 0) << "no block page opens for ESC to turn";
        }
    }
}

TEST_F(LeftRightTest, AWrittenCoilShowsOnTheListingAndGivesTheSameBytesAgainWithoutAnUndoStep) {
    s.m_nLcdPage = 1;
    s.m_lcd[12] = COIL;
    PutCells(s, 13, "Q01");
    // Left from the mode glyph in column 12 leaves the coil, writes it and draws the listing
    // again, so column 12 shows the coil glyph made from the byte 7 and no longer the cell set by
    // hand.
    PlaceCursor(12);
    Press(PanelKey::Left);
    EXPECT_EQ(Bytes(p.m_lines + 12, 4), (std::vector<uint8_t>{7, 'Q', '0', '1'}));
    EXPECT_EQ(Line(0)[12], COIL) << "the listing is drawn from the program";
    // The redraw must save the glyph of column 11, where the cursor now stands, and not that of
    // column 12, which it left.
    EXPECT_EQ(s.m_nLcdCursorGlyph, s.m_lcd[11]);
    // The same coil left once more changes nothing.
    s.m_nLcdPage = 1;
    PlaceCursor(12);
    Press(PanelKey::Left);
    // The count stays at the 1 of the first press: the second one produced 7, 'Q', '0', '1' again,
    // and identical bytes are no change worth an undo step.
    EXPECT_EQ(m.m_nUndoSteps, 1);
}

TEST_F(LeftRightTest, ContactColumnsStepAndTheLettersHandTheContactToOk) {
    SetLine(1, "I01-i02-I03-    ");
    panel.DrawLcdLadder();
    s.m_nLcdPage = 1;
    struct Row {
        int nFrom;
        PanelKey key;
        int nTo;
    };
    const Row rows[] = {
        {16 + 4, PanelKey::Right, 16 + 5},
        {16 + 5, PanelKey::Right, 16 + 6},
        {16 + 6, PanelKey::Left, 16 + 5},
        {16 + 5, PanelKey::Left, 16 + 4},
        {16 + 4, PanelKey::Left, 16 + 3},
        {16 + 0, PanelKey::Left, 15},
        {0, PanelKey::Left, 0},
    };
    for (const Row& r : rows) {
        PlaceCursor(r.nFrom);
        Press(r.key);
        EXPECT_EQ(s.m_nLcdCursor, r.nTo) << "from " << r.nFrom;
    }
    EXPECT_FALSE(m.m_bModified) << "contacts reach the program through OK";
}

// The link toggled with SEL on line 1 (as ToggleLcdLink leaves it) and left either way writes what the
// editor's link tool writes: both lines' codes and the marker.
TEST_F(LeftRightTest, AToggledLinkLeftEitherWayGivesTheBytesOfTheEditorsLinkTool) {
    SetLine(0, "I01-I02-I03-\x07Q01");
    SetLine(1, "I04-I05-I06-\x07Q02");
    // A second program that the editor's link tool works on, as the yardstick for the one the keys
    // change. Lines and links are copied because they are what a vertical link touches and what is
    // compared; the rest of it plays no part.
    auto pExpected = std::make_unique<ProgramData>();
    ProgramData& expected = *pExpected;
    std::memcpy(expected.m_lines, p.m_lines, sizeof p.m_lines);
    std::memcpy(expected.m_links, p.m_links, sizeof p.m_links);
    struct Row {
        const char* pszCase;
        int nColumn;
        PanelKey key;
    };
    // The rows build on each other and must keep their order: the first adds a link in column 7,
    // the second takes that same link away, and the third adds one in column 11.
    const Row rows[] = {
        {"a link added, left to the left", 7, PanelKey::Left},
        {"the same link removed, left to the right", 7, PanelKey::Right},
        {"a link at the last link cell, left to the right", 11, PanelKey::Right},
    };
    int nSteps = 0;
    for (const Row& r : rows) {
        panel.DrawLcdLadder();
        s.m_nLcdPage = 0;
        PlaceCursor(16 + r.nColumn);
        // The toggle works on the cell under the cursor and leaves a pending flag; the key pressed
        // next does the writing. Without the flag the key would just move, as the last part of
        // this test shows.
        panel.ToggleLcdLink();
        ASSERT_EQ(s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED], 1);
        Press(r.key);
        // The tool counts links and not columns: 7 / 4 is link 1 and 11 / 4 is link 2. It has to
        // run once for each key press, or the two programs would drift apart in the rows that
        // follow.
        ToggleVerticalLink(expected, 1, r.nColumn / 4);
        EXPECT_EQ(Bytes(p.m_lines, 32), Bytes(expected.m_lines, 32)) << r.pszCase;
        EXPECT_EQ(Bytes(p.m_links, 32), Bytes(expected.m_links, 32)) << r.pszCase;
        EXPECT_EQ(s.m_nLcdPage, 0) << r.pszCase;
        EXPECT_EQ(s.m_nLcdCursor, 16 + r.nColumn + (r.key == PanelKey::Right ? 1 : -1)) << r.pszCase;
        // Each toggle that is left makes one undo step, the removal included, so the count goes 1,
        // 2, 3.
        EXPECT_EQ(m.m_nUndoSteps, ++nSteps) << r.pszCase;
        EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_LINK_TOGGLED], 0);
    }
    // In the words of the relay: the marker before the cell and the end code in it, and the line above
    // now leads the link down.
    EXPECT_EQ(p.m_links[16 + 10], LINK_MARKER);
    // The link cell is column 11, with its marker one place before it, in column 10. Both lines
    // change: the lower one ends the link and the upper one starts it.
    EXPECT_EQ(p.m_lines[16 + 11], LINK_UP_END);
    EXPECT_EQ(p.m_lines[11], LINK_DOWN);
    // The two toggles in column 7 cancel out: the marker in column 6 is gone, and the cell between
    // I05 and I06 is a plain wire again.
    EXPECT_EQ(p.m_links[16 + 6], 0);
    EXPECT_EQ(p.m_lines[16 + 7], '-');
    EXPECT_TRUE(m.m_bModified);

    // A link cell left with no toggle pending writes nothing.
    s.m_nLcdPage = 1;
    PlaceCursor(16 + 3);
    Press(PanelKey::Right);
    EXPECT_EQ(m.m_nUndoSteps, nSteps);
    EXPECT_EQ(s.m_nLcdPage, 0);
}

// As a user writes a first coil on a new program: Right over the line, SEL, Left off the coil.
TEST(LeftRightScript, ACoilWrittenOnANewProgramReachesTheProgram) {
    CPanelMachine m;
    m.EnterPanelMode();
    std::string strOut, strError;
    std::vector<std::string> script = {"key ESC", "key OK", "ms 1000"};
    // On a line without a coil column 12 is passed over, so from cell 0 eleven presses reach
    // column 11 and the twelfth lands on column 13. SEL puts a Q coil there; the first LEFT then
    // stops on its mode glyph in column 12, and the second leaves the coil at column 11 and writes
    // it.
    script.insert(script.end(), 12, "key RIGHT");
    for (const char* psz : {"key SEL", "key LEFT", "key LEFT", "line 0", "modified", "show"})
        script.emplace_back(psz);
    for (const std::string& line : script)
        ASSERT_TRUE(m.RunLine(line, strOut, strError)) << strError;
    EXPECT_NE(strOut.find("07 51 30 31 |"), std::string::npos) << strOut;
    EXPECT_NE(strOut.find("modified 1"), std::string::npos);
    EXPECT_NE(strOut.find("cursor 0 11"), std::string::npos) << strOut;
    EXPECT_EQ(m.m_nUndoSteps, 1);
}

// The contact cycle of SEL and the Y and Q coils left on the fixture, through the keys alone.
TEST_F(LeftRightTest, SelThenLeftOffAYCoilWritesItNormal) {
    // The coil starts in the set mode, byte 0xE2. SEL on its letter opens the edit, and Left from
    // column 13 writes 7, the normal mode, because leaving a Y coil there does not go by its mode
    // glyph. Number and letter stay as they were.
    SetLine(0, "I01-        \xE2Y01");
    panel.DrawLcdLadder();
    PlaceCursor(13);
    Press(PanelKey::Sel);
    ASSERT_EQ(s.m_nLcdPage, 1);
    Press(PanelKey::Left);
    EXPECT_EQ(Bytes(p.m_lines + 12, 4), (std::vector<uint8_t>{7, 'Y', '0', '1'}));
    EXPECT_EQ(s.m_nLcdCursor, 11);
    EXPECT_EQ(s.m_nLcdPage, 0);
    EXPECT_EQ(m.m_nUndoSteps, 1);
}

// ---- the block pages -----------------------------------------------------------------------------

std::vector<std::string> KindsOf(std::string_view kinds) {
    std::vector<std::string> out;
    for (size_t i = 0; i < kinds.size();) {
        // After the last name find returns npos, which min cuts down to the text's length. With "T
        // AS" the first name ends at 1 and the second at 4; i then becomes 5 and the loop ends.
        // Names are parted by single spaces, since two in a row would give an empty name.
        const size_t j = std::min(kinds.find(' ', i), kinds.size());
        out.emplace_back(kinds.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

std::vector<std::vector<int>> ChainsOf(std::string_view text) {
    const StopChains chains = panel::ParseStopChains(text);
    // A failed parse is reported with its text, but the function still returns the chains that
    // were read, so the caller goes on.
    EXPECT_TRUE(chains.bValid) << text;
    std::vector<std::vector<int>> out;
    for (int c = 0; c < chains.nChains; ++c)
        out.emplace_back(chains.cells[c], chains.cells[c] + chains.counts[c]);
    return out;
}

// Checks the stop chains, written as text in the key code's tables, against real key presses.
// ShowPage or DrawNewBlock sets up a page and m_nBase, the window's first cell; Walk then presses
// one key and gives the visited cells relative to that base, so one table serves a window at any
// listing line.
class BlockChainTest : public LeftRightTest {
protected:
    // A page of the kind with the cells its layout is known by, the rest blank, in the window of the
    // FUN.BLOCK item (cell 0) or of the listing's top line 7.
    void ShowPage(const std::string& kind, BlockLayout layout, bool bParameter, bool bFromListing) {
        // Clears the page before it: a mark left in one of the cells that tell layouts apart would
        // make this page look like another layout.
        std::fill(std::begin(s.m_lcd), std::end(s.m_lcd), B);
        s.m_nLcdItem = bParameter ? 3 : bFromListing ? 1 : 2;
        s.m_bLcdWindowFromTop = !bFromListing;
        s.m_nLcdTopLine = bFromListing ? 7 : 0;
        m_nBase = bFromListing ? 7 * 16 : 0;
        const int nName = bParameter ? 12 : 44;
        // The name is right-aligned in front of the two-digit number. On a FUN.BLOCK page "AS"
        // starts at 44 and "T" at 45, with the number at 46 in both cases; on a PARAMETER page "T"
        // is at 13 and its number at 14.
        PutCells(s, m_nBase + nName + 2 - int(kind.size()), kind + "01");
        const struct {
            BlockLayout layout;
            int nCell;
            char c;
        } MARKS[] = {{BlockLayout::CounterMode8, 4, '8'},
                     {BlockLayout::ClockMode3, 18, '3'},
                     {BlockLayout::ClockMode4, 18, '4'},
                     {BlockLayout::TimerOneInput, 4, '1'},
                     {BlockLayout::SecondSubPage, 63, '2'},
                     {BlockLayout::PwmSteps, 4, '1'},
                     {BlockLayout::New, 4, '2'}};
        // The PARAMETER page shows no mode: the record of block 01 holds it.
        const struct {
            BlockLayout layout;
            const char* pszKind;
            BlockTable table;
            uint8_t mode;
        } RECORD_MODES[] = {{BlockLayout::CounterMode8, "C", BlockTable::C, 0x80},
                            {BlockLayout::ClockMode3, "R", BlockTable::R, 0x30},
                            {BlockLayout::ClockMode4, "R", BlockTable::R, 0x40}};
        if (bParameter) {
            // First the kind's record goes back to 0x10, and a second loop sets the wanted mode.
            // In a single loop the two R rows would clash: ClockMode3 would set 0x30 and the
            // ClockMode4 row would then put 0x10 over it. Records keep their bytes between pages,
            // so the reset is needed for BlockLayout::New as well.
            for (const auto& mode : RECORD_MODES)
                if (kind == mode.pszKind)
                    p.m_blockTables.Record(mode.table, 1)[1] = 0x10;
            for (const auto& mode : RECORD_MODES)
                if (kind == mode.pszKind && mode.layout == layout)
                    p.m_blockTables.Record(mode.table, 1)[1] = mode.mode;
            // The sub-page digit it does show.
            if (layout == BlockLayout::SecondSubPage)
                s.m_lcd[m_nBase + 63] = G('2');
            return;
        }
        for (const auto& mark : MARKS)
            if (mark.layout == layout) {
                s.m_lcd[m_nBase + mark.nCell] = G(mark.c);
                break;
            }
    }
    // The cells the cursor visits from nFrom until the key stops moving it (the last visit repeated
    // would mean a stop that does not end).
    std::vector<int> Walk(int nFrom, PanelKey key) {
        PlaceCursor(m_nBase + nFrom);
        std::vector<int> visited = {nFrom};
        // Ends at the first press that leaves the cursor where it was. The limit of 64, one press
        // for each cell of a window, stops a chain that runs in a ring; its long list then differs
        // from the expected chain and fails the comparison.
        for (int i = 0; i < 64; ++i) {
            Press(key);
            const int w = s.m_nLcdCursor - m_nBase;
            if (w == visited.back())
                break;
            visited.push_back(w);
        }
        return visited;
    }
    // The draw of a new block of the kind on the FUN.BLOCK item, on its second sub-page if asked.
    void DrawNewBlock(const std::string& kind, bool bSecondSubPage) {
        s.m_nLcdItem = 2;
        s.m_bLcdWindowFromTop = 1;
        s.m_nLcdTopLine = 0;
        m_nBase = 0;
        // A two-letter kind goes in as its two letters, "AR" as 'A' and 'R', and a one-letter kind
        // as a blank and its letter, "T" as ' ' and 'T'.
        panel.DrawLcdBlockPage(kind.size() == 2 ? kind[0] : ' ', kind.back(), 1);
        if (bSecondSubPage)
            panel.DrawLcdPiArPage(kind == "AR" ? 24 : 22);
    }
    // From the first stop of each chain Right visits the chain and stops at its end; Left walks each
    // of its chains back the same way, and Right's backwards where no Left chain names the cells.
    void WalkRow(const StopChainRow& r, const std::string& where) {
        const auto right = ChainsOf(r.right);
        auto left = ChainsOf(r.left);
        for (const auto& chain : right) {
            // A row names its left chains where they differ from the right ones. If the last cell
            // of a right chain is in none of them, Left must walk that chain backwards: 20..23, 28
            // becomes 28, 23, 22, 21, 20. If it is in one, that chain alone says what Left does
            // from there.
            const bool bOverlaps = std::any_of(left.begin(), left.end(), [&](const auto& l) {
                return std::find(l.begin(), l.end(), chain.back()) != l.end();
            });
            EXPECT_EQ(Walk(chain.front(), PanelKey::Right), chain) << where << " Right";
            if (!bOverlaps)
                left.emplace_back(chain.rbegin(), chain.rend());
        }
        for (const auto& chain : left)
            EXPECT_EQ(Walk(chain.front(), PanelKey::Left), chain) << where << " Left";
    }
    // Every row on a page with only the cells its kind and layout are known by.
    void WalkRows(std::span<const StopChainRow> rows, bool bParameter, bool bFromListing) {
        for (const StopChainRow& r : rows)
            for (const std::string& kind : KindsOf(r.kinds))
                for (int nPage : {LCD_PAGE_BLOCK, LCD_PAGE_FIELD_EDIT}) {
                    // A row for ANY_PAGE is walked both with the fields at rest and with a field
                    // edit open; another row just on the page it names.
                    if (r.nPage != ANY_PAGE && r.nPage != nPage)
                        continue;
                    // Drawn again for every kind and page, so one walk cannot influence the next.
                    // ShowPage does not touch m_nLcdPage, which is therefore set separately.
                    ShowPage(kind, r.layout, bParameter, bFromListing);
                    s.m_nLcdPage = nPage;
                    WalkRow(r, kind + " page " + std::to_string(nPage) + " layout " +
                                   std::to_string(int(r.layout)));
                }
    }
    int m_nBase = 0;
};

TEST(StopChainText, ReadsTheRowsAsTheyAreWritten) {
    // Commas join cells to one chain, a semicolon starts the next, and a range may count down:
    // 41..39 gives 41, 40, 39. The order matters, because it is the order in which the cursor
    // visits the cells.
    EXPECT_EQ(ChainsOf("20..23, 28; 41..39, 45"),
              (std::vector<std::vector<int>>{{20, 21, 22, 23, 28}, {41, 40, 39, 45}}));
    EXPECT_TRUE(ChainsOf("").empty());
    EXPECT_FALSE(panel::ParseStopChains("12, 64").bValid) << "a window has 64 cells";
    EXPECT_FALSE(panel::ParseStopChains("12; x").bValid);
}

TEST_F(BlockChainTest, TheFunBlockPagesChainsAreWalkedAsTheirRowsSay) {
    WalkRows(panel::BlockPageStopChains(), false, false);
}

// The pages as the renderer draws them for a new block: the rows whose fields hold constants walk as
// they say; the new timer has no third input and the new comparator's inputs are references.
TEST_F(BlockChainTest, ThePagesOfNewBlocksAsDrawnWalkTheirRows) {
    struct Drawn {
        const char* pszKind;
        BlockLayout layout;
    };
    // Each kind is paired with the layout its freshly drawn page has, and rows for other layouts
    // are passed over below.
    const Drawn pages[] = {{"C", BlockLayout::New},
                           {"R", BlockLayout::New},
                           {"L", BlockLayout::New},
                           {"P", BlockLayout::New},
                           {"AS", BlockLayout::New},
                           {"MD", BlockLayout::New},
                           {"MX", BlockLayout::New},
                           {"AR", BlockLayout::New},
                           {"PI", BlockLayout::New},
                           {"MU", BlockLayout::New},
                           {"S", BlockLayout::New},
                           {"H", BlockLayout::New},
                           {"AR", BlockLayout::SecondSubPage},
                           {"PI", BlockLayout::SecondSubPage},
                           {"T", BlockLayout::TimerOneInput}};
    for (const Drawn& d : pages)
        for (const StopChainRow& r : panel::BlockPageStopChains()) {
            const std::vector<std::string> kinds = KindsOf(r.kinds);
            if (r.layout != d.layout || std::find(kinds.begin(), kinds.end(), d.pszKind) == kinds.end())
                continue;
            for (int nPage : {LCD_PAGE_BLOCK, LCD_PAGE_FIELD_EDIT}) {
                if (r.nPage != ANY_PAGE && r.nPage != nPage)
                    continue;
                DrawNewBlock(d.pszKind, d.layout == BlockLayout::SecondSubPage);
                s.m_nLcdPage = nPage;
                WalkRow(r, std::string("drawn ") + d.pszKind + " page " + std::to_string(nPage));
            }
        }
    // The comparator is walked by hand because its fields start out as references. Ax fills cells
    // 21..24 with a blank, A, 0 and 1, so its stops are 23 and 24; Ay fills 37..40, so Left from
    // the kind cell 45 goes to 40 and 39. In the last field cell 55 is passed over.
    DrawNewBlock("G", false);
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    EXPECT_EQ(Walk(23, PanelKey::Right), (std::vector<int>{23, 24})) << "Ax shows \" A01\"";
    EXPECT_EQ(Walk(45, PanelKey::Left), (std::vector<int>{45, 40, 39})) << "Ay shows \" A02\"";
    EXPECT_EQ(Walk(53, PanelKey::Right), (std::vector<int>{53, 54, 56, 57}));
}

TEST_F(BlockChainTest, TheChainsOfAPageOpenedFromTheListingLieInItsWindow) {
    WalkRows(panel::BlockPageStopChains(), false, true);
}

TEST_F(BlockChainTest, TheParameterPagesChainsAreWalkedAsTheirRowsSay) {
    WalkRows(panel::ParamPageStopChains(), true, false);
}

TEST_F(BlockChainTest, APageWithoutAChainOrACellOffItsChainsKeepsTheCursor) {
    ShowPage("H", BlockLayout::New, false, false);
    // Both reasons for standing still are covered: no chain for the page state at all, and a cell
    // that is in none of the page's chains. Walk then returns just the starting cell.
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    EXPECT_EQ(Walk(4, PanelKey::Right), std::vector<int>{4}) << "an H page in edit has no movement";
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    EXPECT_EQ(Walk(20, PanelKey::Left), std::vector<int>{20});
    ShowPage("T", BlockLayout::New, true, false);
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    EXPECT_EQ(Walk(13, PanelKey::Right), std::vector<int>{13}) << "the kind cell is no stop";
}

// A field that holds a reference has its number's two digits for stops.
TEST_F(BlockChainTest, AReferenceInAFieldHasItsNumbersDigitsForStops) {
    struct Row {
        const char* pszCase;
        const char* pszKind;
        int nField;
        const char* pszReference;
        int nFrom;
        PanelKey key;
        std::vector<int> visited;
    };
    // A reference takes four cells, with a blank first when its kind has one letter. " T01" from
    // 36 has its digits in 38 and 39, and " V01" from 37 has them in 39 and 40. "AT1F" from 21 has
    // them in 23 and 24, where F is a digit of the hex number and not a letter to skip.
    const Row rows[] = {
        {"Left from the kind cell stops on the first digit",
         "T",
         36,
         " T01",
         45,
         PanelKey::Left,
         {45, 39, 38}},
        {"Right over the reference to the kind cell", "T", 36, " T01", 38, PanelKey::Right, {38, 39, 45}},
        {"Right from an input selector lands on the first digit",
         "MX",
         37,
         " V01",
         32,
         PanelKey::Right,
         {32, 33, 34, 39, 40, 45}},
        {"a two-letter reference, Right", "G", 21, "AT1F", 23, PanelKey::Right, {23, 24}},
        {"a two-letter reference, Left", "G", 21, "AT1F", 24, PanelKey::Left, {24, 23}},
    };
    for (const Row& r : rows) {
        ShowPage(r.pszKind, BlockLayout::New, false, false);
        s.m_nLcdPage = LCD_PAGE_BLOCK;
        PutCells(s, r.nField, r.pszReference);
        EXPECT_EQ(Walk(r.nFrom, r.key), r.visited) << r.pszCase;
    }
}

// Whatever kind a reference names, its stops are its number's two digits: a letter that reads as a hex
// digit (the D of MD and DR, the A of AT and AS) is no stop, and the number's tens are reached.
TEST_F(BlockChainTest, AReferencesStopsAreItsNumbersDigitsForEveryKindName) {
    struct Field {
        const char* pszKind;
        bool bParameter;
        int nPage;
        int nFirst;  // the reference's first cell
    };
    const Field fields[] = {
        {"AS", false, LCD_PAGE_BLOCK, 21}, {"MD", true, LCD_PAGE_FIELD_EDIT, 37},
        {"MX", false, LCD_PAGE_BLOCK, 37}, {"AR", false, LCD_PAGE_FIELD_EDIT, 5},
        {"PI", true, LCD_PAGE_BLOCK, 37},  {"PI", false, LCD_PAGE_FIELD_EDIT, 21},
    };
    const char* names[] = {" A", "AT", "AS", "MD", "MX", "PI", "AR", "DR", " V", " T", " C"};
    for (const Field& f : fields)
        for (const char* pszName : names) {
            ShowPage(f.pszKind, BlockLayout::New, f.bParameter, false);
            s.m_nLcdPage = f.nPage;
            PutCells(s, f.nFirst, std::string(pszName) + "1F");
            const std::string where = std::string(f.pszKind) +
                                      (f.bParameter ? " PARAMETER " : " FUN.BLOCK ") + pszName + "1F page " +
                                      std::to_string(f.nPage);
            // The number's place does not depend on the length of the kind name: with the field at
            // 21 the tens are in 23 and the units in 24, for " A1F" and "AT1F" alike.
            const int nTens = f.nFirst + 2, nUnits = f.nFirst + 3;
            const std::vector<int> right = Walk(nTens, PanelKey::Right);
            const std::vector<int> left = Walk(nUnits, PanelKey::Left);
            // A walk that does not move has one entry; -1 stands in for the missing second one, so
            // the check fails with its message rather than reading past the end.
            EXPECT_EQ(right.size() > 1 ? right[1] : -1, nUnits) << where;
            EXPECT_EQ(left.size() > 1 ? left[1] : -1, nTens) << where;
            // The whole walk is looked through, not just the first step: neither of the two letter
            // cells, nor the cell before them, may be a stop on the way to other fields.
            for (const std::vector<int>* pWalk : {&right, &left})
                for (int w : *pWalk)
                    EXPECT_TRUE(w < f.nFirst - 1 || w > f.nFirst + 1) << where << ": a stop on cell " << w;
            // Up and Down may leave the cursor on a letter: either key takes it on to the number.
            for (int w = f.nFirst + (pszName[0] == ' '); w < nTens; ++w)
                for (PanelKey key : {PanelKey::Left, PanelKey::Right}) {
                    const std::vector<int> walk = Walk(w, key);
                    EXPECT_EQ(walk.size() > 1 ? walk[1] : -1, nTens)
                        << where << ": from the letter on cell " << w
                        << (key == PanelKey::Left ? " Left" : " Right");
                }
        }
}

// A hex constant whose digits include letters is no reference: every digit is a stop, on both page
// families. A reference in a PI value whose constant has a point (Ti, Td) or none (PV) has its
// number's two digits for its only stops: no stop is left on the blank cells after it.
TEST_F(BlockChainTest, AHexConstantsEveryDigitIsAStopAndAReferencesOnlyItsNumbersDigits) {
    for (const bool bParameter : {false, true}) {
        const int nFirst = bParameter ? 36 : 37;
        const std::string where = bParameter ? "PARAMETER " : "FUN.BLOCK ";
        // The constants put letters in different places. "AC12" even has the shape of a two-letter
        // reference, two letters and then two digits, yet A and C must be stops like any other
        // digit.
        for (const char* pszHex : {"0ABC", "ABCD", "0A1C", "AC12", "C0DE"}) {
            ShowPage("MU", BlockLayout::New, bParameter, false);
            s.m_nLcdPage = LCD_PAGE_BLOCK;
            PutCells(s, nFirst, pszHex);
            const std::vector<int> right = Walk(nFirst, PanelKey::Right);
            ASSERT_GE(right.size(), 4u) << where << pszHex;
            // Right goes on from the constant to further stops, so only its first four are
            // compared, after the size check that keeps begin() + 4 in range. Left ends at the
            // constant's first digit, so that walk is compared as a whole.
            EXPECT_EQ(std::vector<int>(right.begin(), right.begin() + 4),
                      (std::vector<int>{nFirst, nFirst + 1, nFirst + 2, nFirst + 3}))
                << where << pszHex;
            const std::vector<int> left = Walk(nFirst + 3, PanelKey::Left);
            EXPECT_EQ(left, (std::vector<int>{nFirst + 3, nFirst + 2, nFirst + 1, nFirst}))
                << where << pszHex;
        }
        struct Ref {
            BlockLayout layout;
            int nField;  // the sign cell
        };
        for (const Ref& r :
             {Ref{BlockLayout::New, 36}, Ref{BlockLayout::New, 52}, Ref{BlockLayout::SecondSubPage, 36}}) {
            ShowPage("PI", r.layout, bParameter, false);
            s.m_nLcdPage = LCD_PAGE_BLOCK;
            // The seven characters cover the sign cell, the reference and what a longer constant
            // would leave behind. In the field at 36 the V is in 38, the digits are in 39 and 40,
            // and 41 and 42 are blank; those last two are the cells that must not be stops.
            PutCells(s, r.nField, "  V01  ");
            const std::string what = where + "PI field " + std::to_string(r.nField) +
                                     (r.layout == BlockLayout::New ? " sub-page 1" : " sub-page 2");
            const std::vector<int> right = Walk(r.nField + 3, PanelKey::Right);
            ASSERT_GE(right.size(), 2u) << what;
            EXPECT_EQ(right[1], r.nField + 4) << what;
            for (int w : right)
                EXPECT_FALSE(w > r.nField + 4 && w <= r.nField + 6)
                    << what << ": a stop on the blank cell " << w;
            EXPECT_EQ(Walk(r.nField + 4, PanelKey::Left), (std::vector<int>{r.nField + 4, r.nField + 3}))
                << what;
        }
    }
}

TEST_F(BlockChainTest, AHeldKeyTurnsTheSubPageOfAPiPageOnlyWhileAFieldIsNotEdited) {
    s.m_nLcdItem = 2;
    s.m_bLcdWindowFromTop = 1;
    panel.DrawLcdBlockPage(' ', 'I', 1);
    // The flag is what gives a held key its meaning on a block page, so the rest of the test makes
    // no sense without it. m_bKeyHold is set once below and applies to the presses after it.
    ASSERT_EQ(s.m_bLcdPagedBlock, 1);
    s.m_bKeyHold = 1;
    s.m_nLcdPage = LCD_PAGE_BLOCK;
    PlaceCursor(52);
    Press(PanelKey::Right);
    EXPECT_EQ(s.m_nLcdCursor, 45) << "the cursor goes to the kind cell, not along the chain";
    EXPECT_EQ(s.m_lcd[63], LCD_GLYPH_PAGE_2);
    Press(PanelKey::Left);
    EXPECT_EQ(s.m_lcd[63], LCD_GLYPH_PAGE_1);
    // While a field is edited the held key moves along the sub-page's chain.
    s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
    // Cell 21 is on the chain, so the held key acts like a short press and goes to 22, and the
    // sub-page digit in cell 63 stays as it was.
    PlaceCursor(21);
    Press(PanelKey::Right);
    EXPECT_EQ(s.m_nLcdCursor, 22);
    EXPECT_EQ(s.m_lcd[63], LCD_GLYPH_PAGE_1);
    // Without a paged block a held key does nothing on a block page.
    s.m_bLcdPagedBlock = 0;
    // Nothing but the flag has changed since the press before, which did move the cursor, so
    // staying on 22 is down to the flag alone.
    Press(PanelKey::Right);
    EXPECT_EQ(s.m_nLcdCursor, 22);
}

// ---- the menu pages ------------------------------------------------------------------------------

class MenuPageTest : public LeftRightTest {
protected:
    // The item's number depends on the list in use: RTC SET is 10 in the stop list and 7 in the
    // run list. A test that wants the run list must set m_bLcdRun before calling this.
    void Open(MenuItem item, int nPage) {
        s.m_nLcdLevel = LCD_LEVEL_MENU;
        s.m_nLcdItem = ItemNumberOf(item, s.m_bLcdRun != 0);
        s.m_nLcdPage = nPage;
    }
    // Presses a fixed number of times, as a ring has no end to stop at. A press that does not move
    // the cursor is recorded too, so a stop shows as the same cell twice. The cells are absolute.
    std::vector<int> Walk(int nFrom, PanelKey key, int nPresses) {
        PlaceCursor(nFrom);
        std::vector<int> visited = {nFrom};
        for (int i = 0; i < nPresses; ++i) {
            Press(key);
            visited.push_back(s.m_nLcdCursor);
        }
        return visited;
    }
};

TEST_F(MenuPageTest, TheClockPagesRingsWrapAndTheirOtherStatesKeepTheCursor) {
    Open(MenuItem::RtcSet, LCD_PAGE_VALUE_ENTRY);
    panel.DrawLcdRtcSetPage();
    // The ring has six cells, so the sixth press comes back to the start, which proves the wrap
    // from 43 to 20 and, going left, from 20 to 43.
    EXPECT_EQ(Walk(20, PanelKey::Right, 6), (std::vector<int>{20, 21, 24, 27, 40, 43, 20}));
    EXPECT_EQ(Walk(20, PanelKey::Left, 6), (std::vector<int>{20, 43, 40, 27, 24, 21, 20}));
    s.m_nLcdPage = LCD_PAGE_IDLE;
    EXPECT_EQ(Walk(20, PanelKey::Right, 1), (std::vector<int>{20, 20})) << "only while values are entered";

    s.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
    // The rule is stored before the page is drawn, and the ring depends on it: rule 3 has six
    // cells to visit, while rule 1 leaves the cursor on its rule cell 16.
    s.m_lcdCellValue[16] = 3;
    panel.DrawLcdSummerTimePage();
    EXPECT_EQ(Walk(16, PanelKey::Right, 6), (std::vector<int>{16, 31, 42, 47, 58, 63, 16}));
    EXPECT_EQ(Walk(16, PanelKey::Left, 6), (std::vector<int>{16, 63, 58, 47, 42, 31, 16}));
    s.m_lcdCellValue[16] = 1;
    panel.DrawLcdSummerTimePage();
    EXPECT_EQ(Walk(16, PanelKey::Right, 1), (std::vector<int>{16, 16})) << "rule 1 has only its rule cell";

    // The quick clock walks RTC SET's clock ring.
    s.m_nLcdItem = LCD_QUICK_CLOCK_ITEM;
    s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK] = 1;
    panel.DrawLcdRtcSetPage();
    EXPECT_EQ(Walk(21, PanelKey::Right, 2), (std::vector<int>{21, 24, 27}));
}

TEST_F(MenuPageTest, TheRunListsClockRingMovesOnlyWhileMonitoring) {
    // Set before Open, so that RTC SET gets its number in the run list.
    s.m_bLcdRun = 1;
    Open(MenuItem::RtcSet, LCD_PAGE_VALUE_ENTRY);
    panel.DrawLcdRtcSetPage();
    EXPECT_EQ(Walk(17, PanelKey::Left, 1), (std::vector<int>{17, 17}));
}

TEST_F(MenuPageTest, DigitCellsOfTheSettingsPagesStopAtTheirEnds) {
    struct Row {
        const char* pszCase;
        MenuItem item;
        int nFrom;
        PanelKey key;
        int nPresses;
        std::vector<int> visited;
    };
    // Each walk that tests an end makes one press more than there are cells left, so the last cell
    // appears twice: 39, 39 for the password instead of a wrap to 36.
    const Row rows[] = {
        {"the password's digits, Right", MenuItem::Password, 36, PanelKey::Right, 4, {36, 37, 38, 39, 39}},
        {"the password's digits, Left", MenuItem::Password, 39, PanelKey::Left, 4, {39, 38, 37, 36, 36}},
        {"ANALOG SET, the first gain's digits",
         MenuItem::AnalogSet,
         11,
         PanelKey::Right,
         3,
         {11, 12, 13, 13}},
        {"ANALOG SET, the second offset's digits",
         MenuItem::AnalogSet,
         61,
         PanelKey::Left,
         3,
         {61, 60, 59, 59}},
        {"SET, Right onto the units", MenuItem::Set, 13, PanelKey::Right, 2, {13, 14, 14}},
    };
    for (const Row& r : rows) {
        Open(r.item, LCD_PAGE_IDLE);
        EXPECT_EQ(Walk(r.nFrom, r.key, r.nPresses), r.visited) << r.pszCase;
    }
}

TEST_F(MenuPageTest, SetLeftOntoTheTensOnlyWhereTheyShowADigit) {
    Open(MenuItem::Set, LCD_PAGE_IDLE);
    // Three value fields with different cells to the left of their units: 13 holds a digit, 45 a
    // colon, and 61 a digit that counts on sub-page 2 only. The last two checks leave the cells
    // alone and change just the sub-page number.
    PutCells(s, 13, "01");
    s.m_lcd[45] = LCD_GLYPH_COLON;
    s.m_lcd[46] = G('1');
    PutCells(s, 61, "06");
    s.m_lcdEdit[LCD_EDIT_SET_PAGE] = 1;
    EXPECT_EQ(Walk(14, PanelKey::Left, 1), (std::vector<int>{14, 13}));
    EXPECT_EQ(Walk(46, PanelKey::Left, 1), (std::vector<int>{46, 46}));
    EXPECT_EQ(Walk(62, PanelKey::Left, 1), (std::vector<int>{62, 62})) << "only on sub-page 2";
    s.m_lcdEdit[LCD_EDIT_SET_PAGE] = 2;
    EXPECT_EQ(Walk(62, PanelKey::Left, 1), (std::vector<int>{62, 61}));
}

TEST_F(MenuPageTest, TheDataRegisterListStepsOverItsValueColumns) {
    Open(MenuItem::DataRegister, LCD_PAGE_IDLE);
    PutCells(s, 16, "DR02= 00123");
    PutCells(s, 32, "DR03=  T05 ");
    struct Row {
        const char* pszCase;
        int nPage;
        int nSigned;
        int nFrom;
        PanelKey key;
        int nTo;
    };
    const Row rows[] = {
        {"a constant from the number onto its first digit", 0, 0, 16 + 3, PanelKey::Right, 16 + 6},
        {"a signed constant onto its sign", 0, 1, 16 + 3, PanelKey::Right, 16 + 5},
        {"back from the first digit to the number", 0, 0, 16 + 6, PanelKey::Left, 16 + 3},
        {"back from the first signed digit onto the sign", 0, 1, 16 + 6, PanelKey::Left, 16 + 5},
        {"the last digit stays", 0, 0, 16 + 10, PanelKey::Right, 16 + 10},
        {"a reference from the number onto its first digit", 0, 0, 32 + 3, PanelKey::Right, 32 + 8},
        {"a reference's first digit back to the number", 0, 0, 32 + 8, PanelKey::Left, 32 + 3},
        {"an edited reference keeps to its digits", 1, 0, 32 + 8, PanelKey::Left, 32 + 8},
        {"an edited constant's digits", 1, 0, 16 + 6, PanelKey::Left, 16 + 5},
    };
    for (const Row& r : rows) {
        s.m_nLcdPage = r.nPage;
        // Decides whether column 5 is a stop when no value is edited: with 1 the sign comes before
        // the first digit, with 0 the cursor goes straight between columns 3 and 6.
        p.m_nDeviceSet[5] = r.nSigned;
        PlaceCursor(r.nFrom);
        Press(r.key);
        EXPECT_EQ(s.m_nLcdCursor, r.nTo) << r.pszCase;
    }
}

// ---- the home level and the held key ------------------------------------------------------------

TEST_F(LeftRightTest, TheHomeAnalogPageSwitchesItsScaleByTheZKeysSetting) {
    s.m_nLcdLevel = LCD_LEVEL_HOME;
    s.m_nHomePage = 11;
    struct Row {
        int nZSet;
        int bHeld;
        int bScaledAfter;
    };
    // The scale switches when the held state agrees with the setting: a short press for 0 and a
    // held one for 1. The flag is put back to 0 for each row, so 1 afterwards means that this
    // press switched it.
    const Row rows[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}};
    for (const Row& r : rows) {
        s.m_bHomeAnalogScaled = 0;
        p.m_sysSet[SYSSET_Z_SET] = r.nZSet;
        s.m_bKeyHold = r.bHeld;
        Press(PanelKey::Left);
        EXPECT_EQ(s.m_bHomeAnalogScaled, r.bScaledAfter) << "Z SET " << r.nZSet << " held " << r.bHeld;
    }
}

TEST_F(LeftRightTest, ThePasswordPromptsCursorKeepsToItsFourDigits) {
    s.m_nLcdLevel = LCD_LEVEL_HOME;
    s.m_bPasswordPrompt = 1;
    panel.DrawLcdPasswordPage();
    PlaceCursor(38);
    // The prompt's digits are in 36..39. The repeated last value in each list is a press at the
    // end of the field, which must neither wrap nor leave it.
    for (int nTo : {39, 39}) {
        Press(PanelKey::Right);
        EXPECT_EQ(s.m_nLcdCursor, nTo);
    }
    for (int nTo : {38, 37, 36, 36}) {
        Press(PanelKey::Left);
        EXPECT_EQ(s.m_nLcdCursor, nTo);
    }
}

// Held, the key ends at once on the listing, without a repaint; the home analog page still repaints.
TEST(LeftRightHeld, AHeldKeyEndsAtOnceWithoutARepaintOutsideItsOwnCases) {
    auto pProgram = std::make_unique<ProgramData>();
    LcdPanelState s;
    ElemState elem{};
    FakePanelHooks hooks;
    // Calls the key's handler directly with fake hooks, without a machine, so that the repaints
    // can be counted.
    PanelContext ctx{s, *pProgram, elem, hooks};
    s.m_nLcdLevel = LCD_LEVEL_MENU;
    s.m_nLcdItem = 1;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    s.m_nLcdCursor = 5;
    s.m_bKeyHold = 1;
    panel::OnPanelRight(ctx);
    EXPECT_EQ(s.m_nLcdCursor, 5);
    EXPECT_EQ(hooks.nRepaints, 0);
    // The same state with the key released: the cursor now moves and one repaint is counted. The
    // counter is not reset in between, so a total of 1 also confirms that the held press asked for
    // none.
    s.m_bKeyHold = 0;
    panel::OnPanelRight(ctx);
    EXPECT_EQ(s.m_nLcdCursor, 6);
    EXPECT_EQ(hooks.nRepaints, 1);
}

}  // namespace
