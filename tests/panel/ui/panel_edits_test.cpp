// Tests of what the front panel's edits do to the open document: an element deleted with the panel's
// DEL comes back with Undo, and the way back to the ladder marks the document modified only when the
// panel changed what a save writes.
#include <gtest/gtest.h>

#include "panel/lcd_rows.h"
#include "res/command_ids.h"
#include "sim/sim_fixture.h"
#include "support/frame_fixture.h"

namespace {

class PanelEditsTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
        WriteLine(*m_pView, 0, "I01 --- --- : Q01");
        m_pView->SaveUndoState();  // as a program that was just opened holds it
        m_pDoc->Modify(false);
    }
    // A click on the key's picture.
    void Key(PanelKey key) {
        const PanelPoint c = m_pView->m_panelGeometry.keyCentre[size_t(key)];
        m_pView->OnPanelButtonDown(VIEW_MK_LBUTTON, wxPoint(c.x, c.y));
        m_pView->OnPanelButtonUp(0, wxPoint(c.x, c.y));
    }
    // The main list, then LADDER: the listing with the cursor on line 0's first contact.
    void OpenListing() {
        Command(res::ID_PANEL_MODE);
        ASSERT_EQ(m_pView->m_nDisplayMode, 1);
        Key(PanelKey::Esc);
        Key(PanelKey::Ok);
        ASSERT_TRUE(LadderItemOpen(*m_pView));
    }
    std::string FirstContact() const {
        return std::string(reinterpret_cast<const char*>(m_pView->m_lines), 3);
    }
    std::string ListingRow() const { return LcdRowText(*m_pView, 0).substr(0, 3); }
};

// The panel's DEL takes an undo step of its own: back in the ladder, Undo brings the element back, and
// the panel's listing shows it again.
TEST_F(PanelEditsTest, AnElementDeletedWithDelComesBackWithUndo) {
    OpenListing();
    Key(PanelKey::Del);
    ASSERT_EQ(FirstContact(), "   ");
    ASSERT_EQ(ListingRow(), "   ") << "the listing shows the deletion";
    EXPECT_TRUE(m_pDoc->IsModified());

    Command(res::ID_LADDER_MODE);
    Command(res::ID_EDIT_UNDO);
    EXPECT_EQ(FirstContact(), "I01");
    OpenListing();
    EXPECT_EQ(ListingRow(), "I01");
}

// Undo and Redo work in the panel display too, and the listing on the LCD follows them at once.
TEST_F(PanelEditsTest, UndoInThePanelDisplayBringsTheElementBackOnTheListing) {
    OpenListing();
    Key(PanelKey::Del);
    ASSERT_EQ(ListingRow(), "   ");
    Command(res::ID_EDIT_UNDO);
    EXPECT_EQ(FirstContact(), "I01");
    EXPECT_EQ(ListingRow(), "I01");
    EXPECT_EQ(m_pView->m_nLcdCursorGlyph, m_pView->m_lcd[m_pView->m_nLcdCursor]);
    Command(res::ID_EDIT_REDO);
    EXPECT_EQ(ListingRow(), "   ");
}

TEST_F(PanelEditsTest, TheWayBackToTheLadderMarksTheDocumentOnlyWhenThePanelChangedTheProgram) {
    // A look: the menu, the listing and back home; nothing a save writes changed.
    OpenListing();
    Key(PanelKey::Esc);
    Key(PanelKey::Esc);
    Command(res::ID_LADDER_MODE);
    EXPECT_FALSE(m_pDoc->IsModified()) << "a look asks for no save";

    // A block record a page's OK stores, which tells the document nothing itself.
    Command(res::ID_PANEL_MODE);
    m_pView->m_blockTables.Record(BlockTable::T, 1)[2] = 0x12;
    Command(res::ID_LADDER_MODE);
    EXPECT_TRUE(m_pDoc->IsModified()) << "a changed preset";

    m_pDoc->Modify(false);
    OpenListing();
    Key(PanelKey::Del);
    Command(res::ID_LADDER_MODE);
    EXPECT_TRUE(m_pDoc->IsModified()) << "a deleted element";
}

}  // namespace
