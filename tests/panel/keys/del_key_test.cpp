// Tests of DEL on the LCD ladder listing: elements and links deleted with the program's bytes after,
// and the questions a held DEL asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/listing_fixture.h"

namespace {

TEST_F(LcdLadderTest, DelRemovesLinksAndElementsAndMarksTheProgram) {
    SetLine(0, "I01\x03   \x05   \x03\x07Q01");
    SetLine(1, "I02\x0D   \x05I03\x05\x07Q02");
    p.m_links[16 + 2] = LINK_MARKER;
    p.m_links[16 + 6] = LINK_MARKER;
    p.m_links[16 + 10] = LINK_MARKER;
    panel.DrawLcdLadder();
    struct Row {
        const char* pszCase;
        int nCursor;
        int nByte;
        uint8_t byAfter;
    };
    const Row rows[] = {
        {"a link ending after a contact leaves a wire", 19, 19, '-'},
        {"a junction after an empty place leaves nothing", 23, 23, 0},
        {"the line above loses its downward part", 23, 7, 13},
        {"a junction after a contact leaves a wire", 27, 27, '-'},
        {"the link above after an empty place goes", 27, 11, 0},
        {"the coil group goes to blanks", 30, 29, ' '},
        {"a link cell of line 0 changes no line above", 3, 3, '-'},
        {"a contact's units digit on line 0 clears it", 2, 0, ' '},
        {"on a later line the units digit deletes nothing", 18, 16, 'I'},
    };
    for (const Row& r : rows) {
        s.m_nLcdCursor = r.nCursor;
        s.m_nLcdCursorGlyph = s.m_lcd[r.nCursor];
        m.KillViewTimer(0);
        panel.OnKey(PanelKey::Del);
        EXPECT_EQ(p.m_lines[r.nByte], r.byAfter) << r.pszCase;
    }
    EXPECT_EQ(std::vector<uint8_t>(p.m_links + 16, p.m_links + 32), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p.m_lines + 28), 4), "    ");
    EXPECT_TRUE(m.m_bModified);
    EXPECT_EQ(m.m_nUndoSteps, 8);  // the units digit below line 0 changed nothing
    EXPECT_EQ(s.m_lcd[16 + 12], B);

    // Simulating, DEL leaves the listing alone.
    m.m_bRunning = true;
    s.m_nLcdCursor = 16;
    panel.OnKey(PanelKey::Del);
    EXPECT_EQ(p.m_lines[16], 'I');
}

TEST_F(LcdLadderTest, HeldDelAsksAndEscReturnsToTheSameCursorAndWindow) {
    s.m_nLcdTopLine = 5;
    s.m_nLcdCursor = 16 * 6 + 4;
    s.m_bKeyHold = 1;
    panel.OnKey(PanelKey::Del);
    EXPECT_EQ(s.m_nLcdPage, 88);
    EXPECT_EQ(s.m_bKeyHold, 0);
    panel.OnKey(PanelKey::Esc);
    EXPECT_EQ(s.m_nLcdPage, 0);
    EXPECT_EQ(s.m_nLcdCursor, 16 * 6 + 4);
    EXPECT_EQ(s.m_nLcdTopLine, 5);
}

// A DEL within the listing's first second is not undone by the timer that ends its status line.
TEST_F(LcdLadderTest, ADeletionWithinTheListingsFirstSecondStaysDeleted) {
    SetLine(0, "I01-            ");
    s.m_nLcdItem = 0;
    s.m_nLcdCursor = 0;  // the main list's LADDER line
    std::string strOut, strError;
    for (const char* pszLine : {"key OK", "key DEL", "ms 1000"})
        ASSERT_TRUE(m.RunLine(pszLine, strOut, strError)) << strError;
    EXPECT_EQ(p.m_lines[0], ' ');
    EXPECT_EQ(Line(0)[0], B) << "the contact is not shown again";
    EXPECT_EQ(s.m_nLcdPage, 0);
}

}  // namespace

// A run started while the delete-line question is open deletes nothing: the question goes and the
// listing comes back in the window, the cursor kept, the page idle.
TEST_F(LcdLadderTest, ARunStartedOverTheDeleteQuestionShowsTheListingAgain) {
    SetLine(0, "I01-----------Q01");
    SetLine(1, "I02-----------Q02");
    panel.DrawLcdLadder();
    s.m_nLcdCursor = 16 + 4;
    panel.ReloadCursorGlyph();
    s.m_bKeyHold = 1;
    panel.OnKey(PanelKey::Del);
    ASSERT_EQ(s.m_nLcdPage, 88);
    std::string strOutput, strError;
    ASSERT_TRUE(m.RunLine("run", strOutput, strError)) << strError;
    EXPECT_EQ(s.m_nLcdPage, 0);
    EXPECT_EQ(s.m_nLcdCursor, 16 + 4);
    panel.RestoreCursorGlyph();
    const std::vector<LcdGlyph> shown(s.m_lcd, s.m_lcd + 64);
    panel.DrawLcdLadder();
    EXPECT_EQ(shown, std::vector<LcdGlyph>(s.m_lcd, s.m_lcd + 64)) << "the listing, not the question";
    EXPECT_EQ(p.m_lines[16], 'I') << "no line deleted";
}
