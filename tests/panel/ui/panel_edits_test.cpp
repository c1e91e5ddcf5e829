// Tests of what the front panel's edits do to the open document: an element deleted with the panel's
// DEL comes back with Undo, and the way back to the ladder marks the document modified only when the
// panel changed what a save writes.
#include <gtest/gtest.h>
#include <wx/filename.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/ladder_geometry.h"
#include "link/view_timer_ids.h"
#include "model/element_kinds.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "res/command_ids.h"
#include "sim/sim_fixture.h"
#include "support/frame_fixture.h"

namespace {

class PanelEditsTest;

// An edit made in the ladder view or on the panel, and a row of them with where Undo and Redo are given.
struct Step {
    const char* pszWhat;
    void (*run)(PanelEditsTest&);
};
struct Sequence {
    std::vector<Step> steps;
    int nUndoDisplayMode;
    // The steps are made while the simulation runs, a scan after each, and undone after its stop.
    bool bRunning = false;
};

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

public:
    // An edit in the ladder view: a wire drawn into column 0 of a row with the wire tool.
    void LadderWire(int nRow) {
        Command(res::ID_LADDER_MODE);
        m_pView->m_nTool = ekLine;
        m_pView->m_bSelectMode = 0;
        const int x0 = LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT;
        m_pView->PlaceElement(x0 + 10, LadderRowTop(nRow) + 10);
    }
    // The panel display with a block field under edit: what the keys leave before OK stores it.
    void EditField(MenuItem item, char cLetter, int nCell, char cShown) {
        Command(res::ID_PANEL_MODE);
        m_pView->m_nLcdLevel = LCD_LEVEL_MENU;
        m_pView->m_nLcdItem = ItemNumberOf(item, false);
        m_pView->m_bLcdWindowFromTop = 1;
        m_pView->m_nLcdTopLine = 0;
        if (item == MenuItem::Parameter)
            m_pView->m_lcdPanel.DrawLcdParamPage(' ', cLetter, 1);
        else
            m_pView->m_lcdPanel.DrawLcdBlockPage(' ', cLetter, 1);
        m_pView->m_lcd[nCell] = CharToGlyph(cShown);
        m_pView->m_nLcdPage = LCD_PAGE_FIELD_EDIT;
        m_pView->m_nLcdCursor = nCell;
        m_pView->m_nLcdCursorGlyph = m_pView->m_lcd[nCell];
        Key(PanelKey::Ok);
    }
    // The first value of a FUN.BLOCK page ("AS", "T") stepped with the keys: the page of the kind's
    // block 1, its cursor on its first value, then SEL, Up and OK.
    void StepFirstValue(const std::string& kind) {
        Command(res::ID_PANEL_MODE);
        m_pView->m_nLcdLevel = LCD_LEVEL_MENU;
        m_pView->m_nLcdItem = ItemNumberOf(MenuItem::FunBlock, false);
        m_pView->m_bLcdWindowFromTop = 1;
        m_pView->m_nLcdTopLine = 0;
        m_pView->m_lcdPanel.DrawLcdBlockPage(kind.size() == 2 ? kind[0] : ' ', kind.back(), 1);
        m_pView->m_nLcdPage = LCD_PAGE_BLOCK;
        Key(PanelKey::Sel);
        Key(PanelKey::Up);
        Key(PanelKey::Ok);
    }
    // CLEAR PROG. answered YES.
    void ClearProgram() {
        Command(res::ID_PANEL_MODE);
        m_pView->m_nLcdLevel = LCD_LEVEL_MENU;
        m_pView->m_nLcdItem = ItemNumberOf(MenuItem::ClearProg, false);
        m_pView->m_lcdPanel.OpenLcdClearProgPage();
        m_pView->m_nLcdCursor = 32;  // the YES line
        m_pView->m_nLcdCursorGlyph = m_pView->m_lcd[32];
        Key(PanelKey::Ok);
    }
    // T01 at 05.00 s, and text screen 1 with T01's preset as its one set value, shown while H01 is on;
    // the undo ring starts from there.
    void PutT01PresetOnScreen1() {
        uint8_t* t = m_pView->m_blockTables.Record(BlockTable::T, 1);
        t[1] = 0x11, t[2] = 0x05, t[3] = 0x00;  // mode 1, 05.00 s
        TextScreen& screen = m_pView->m_textScreens[1];
        std::memset(screen.m_text, ' ', sizeof screen.m_text);
        std::memcpy(screen.m_text[0],
                    "\xF0"
                    "T01 1",
                    6);
        m_pView->m_blockTables.Record(BlockTable::H, 1)[1] = 0x10;
        m_pView->UpdateOperandUsage();
        m_pView->SaveUndoState();
    }
    // A text screen's preset edited on the LCD: screen 1 shown with its T01 field under edit, the
    // preset's first digit stepped up and stored with OK.
    void EditScreenPreset() {
        Command(res::ID_PANEL_MODE);
        m_pView->m_nLcdLevel = LCD_LEVEL_HOME;
        m_pView->m_nTextScreen = 1;
        m_pView->m_bScreenFieldEdit = 0;
        m_pView->m_lcdPanel.DrawTextMessage(1);
        m_pView->m_bScreenView = m_pView->m_bScreenFieldSel = m_pView->m_bScreenFieldEdit = 1;
        m_pView->m_nLcdCursor = 5;
        m_pView->m_nLcdCursorGlyph = m_pView->m_lcd[5];
        Key(PanelKey::Up);
        Key(PanelKey::Ok);
    }
    // Each sequence's steps made in turn, then undone one by one back to where it began and redone
    // one by one to its end; the next sequence starts from there.
    void ExpectUndoAndRedoStepByStep(const std::vector<Sequence>& sequences) {
        for (const Sequence& seq : sequences) {
            std::vector<std::string> states = {State()};
            if (seq.bRunning) {
                Command(res::ID_PANEL_MODE);
                Command(res::ID_SIMULATION);
                ASSERT_TRUE(m_pView->m_bSimulating);
                Scan();
            }
            for (const Step& step : seq.steps) {
                step.run(*this);
                if (seq.bRunning)
                    Scan();
                states.push_back(State());
                ASSERT_NE(states.back(), states[states.size() - 2]) << step.pszWhat << " changed nothing";
            }
            if (seq.bRunning) {
                Command(res::ID_SIMULATION);
                ASSERT_EQ(State(), states.back()) << "the stop keeps what the run stored";
            }
            Command(seq.nUndoDisplayMode == 1 ? res::ID_PANEL_MODE : res::ID_LADDER_MODE);
            for (size_t i = seq.steps.size(); i-- > 0;) {
                Command(res::ID_EDIT_UNDO);
                EXPECT_EQ(State(), states[i]) << "Undo of " << seq.steps[i].pszWhat;
            }
            for (size_t i = 0; i < seq.steps.size(); ++i) {
                Command(res::ID_EDIT_REDO);
                EXPECT_EQ(State(), states[i + 1]) << "Redo of " << seq.steps[i].pszWhat;
            }
            m_pView->SaveUndoState();
        }
    }
    // One tick of the simulation's scan and of its timers, as the window's timers run them.
    void Scan() {
        m_pView->OnTimer(TIMER_SIM_SCAN);
        m_pView->OnTimer(TIMER_SIM_TIMERS);
    }
    // What the steps below change: the first bytes of lines 0..3 and T01's and C01's presets in hex.
    std::string State() const {
        const uint8_t* t = m_pView->m_blockTables.Record(BlockTable::T, 1);
        const uint8_t* c = m_pView->m_blockTables.Record(BlockTable::C, 1);
        char sz[32];
        std::snprintf(sz, sizeof sz, "%c%c%c%c T%02X%02X C%02X%02X%02X", m_pView->m_lines[0],
                      m_pView->m_lines[16], m_pView->m_lines[32], m_pView->m_lines[48], t[2], t[3], c[2],
                      c[3], c[8]);
        return sz;
    }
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

// Each commit of the panel is a step of its own between the ladder's edits: Undo takes them back one
// by one in the order they were made, Redo brings them again, in the panel display and in the ladder.
TEST_F(PanelEditsTest, UndoAndRedoStepThroughThePanelsCommitsBetweenLadderEdits) {
    uint8_t* t = m_pView->m_blockTables.Record(BlockTable::T, 1);
    t[1] = 0x11, t[2] = 0x05, t[3] = 0x00;  // mode 1, 05.00 s
    uint8_t* c = m_pView->m_blockTables.Record(BlockTable::C, 1);
    c[1] = 0x10, c[2] = 0x00, c[3] = 0x00, c[8] = 0x05;  // mode 1, preset 000005
    m_pView->SaveUndoState();
    const Step ladderWire1{"a wire in row 1", [](PanelEditsTest& f) { f.LadderWire(1); }};
    const Step ladderWire2{"a wire in row 2", [](PanelEditsTest& f) { f.LadderWire(2); }};
    const Step ladderWire3{"a wire in row 3", [](PanelEditsTest& f) { f.LadderWire(3); }};
    // The T block page's preset 05.00 with its first digit made 1: 15.00.
    const Step blockPage{"T01's preset on its FUN.BLOCK page",
                         [](PanelEditsTest& f) { f.EditField(MenuItem::FunBlock, 'T', 36, '1'); }};
    // The C PARAMETER page's preset 000005 with its last digit made 7.
    const Step paramPage{"C01's preset on the PARAMETER page",
                         [](PanelEditsTest& f) { f.EditField(MenuItem::Parameter, 'C', 41, '7'); }};
    const Step clearProg{"CLEAR PROG.", [](PanelEditsTest& f) { f.ClearProgram(); }};
    ExpectUndoAndRedoStepByStep({
        {{ladderWire1, blockPage, ladderWire2}, 1},
        {{paramPage, ladderWire3, clearProg}, 0},
    });
}

// Undo and Redo in the panel display draw an open FUN.BLOCK or PARAMETER page again from the record
// they give back, as the listing follows its lines: the page shows the value the block now holds.
TEST_F(PanelEditsTest, AnOpenBlockPageShowsTheValueUndoAndRedoGiveBack) {
    uint8_t* t = m_pView->m_blockTables.Record(BlockTable::T, 1);
    t[1] = 0x11, t[2] = 0x05, t[3] = 0x00;  // mode 1, 05.00 s
    uint8_t* c = m_pView->m_blockTables.Record(BlockTable::C, 1);
    c[1] = 0x10, c[2] = 0x00, c[3] = 0x00, c[8] = 0x05;  // mode 1, preset 000005
    m_pView->SaveUndoState();
    const struct {
        const char* pszWhat;
        MenuItem item;
        char cLetter;
        int nCell;  // the digit stepped, and the value's cells
        char cShown;
        int nFirst, nCount;
        const char *pszBefore, *pszAfter;
    } cases[] = {
        {"T01's preset on its FUN.BLOCK page", MenuItem::FunBlock, 'T', 36, '1', 36, 5, "05.00", "15.00"},
        {"C01's preset on the PARAMETER page", MenuItem::Parameter, 'C', 41, '7', 36, 6, "000005", "000007"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pszWhat);
        // The cells as the page holds them, the cursor's cell with its own glyph.
        const auto shown = [&] {
            std::string str;
            for (int n = k.nFirst; n < k.nFirst + k.nCount; ++n) {
                const LcdGlyph g =
                    n == m_pView->m_nLcdCursor ? m_pView->m_nLcdCursorGlyph : m_pView->m_lcd[n];
                const LcdGlyphEntry* pEntry = FindLcdGlyph(g);
                str += pEntry ? pEntry->strText : "?";
            }
            return str;
        };
        EditField(k.item, k.cLetter, k.nCell, k.cShown);
        ASSERT_EQ(shown(), k.pszAfter);
        Command(res::ID_EDIT_UNDO);
        EXPECT_EQ(shown(), k.pszBefore) << "Undo";
        EXPECT_EQ(m_pView->m_nLcdPage, LCD_PAGE_BLOCK);
        EXPECT_EQ(m_pView->m_nLcdCursorGlyph, m_pView->m_lcd[m_pView->m_nLcdCursor]);
        Command(res::ID_EDIT_REDO);
        EXPECT_EQ(shown(), k.pszAfter) << "Redo";
        Command(res::ID_EDIT_UNDO);
    }
}

// A preset stored from a text screen's field is a step of its own too, in both displays.
TEST_F(PanelEditsTest, UndoAndRedoStepThroughATextScreensPresetsBetweenLadderEdits) {
    WriteLine(*m_pView, 0, "I01 --- --- : T01");  // a field names a block the ladder uses
    PutT01PresetOnScreen1();
    const Step preset{"T01's preset on text screen 1", [](PanelEditsTest& f) { f.EditScreenPreset(); }};
    const Step ladderWire1{"a wire in row 1", [](PanelEditsTest& f) { f.LadderWire(1); }};
    const Step ladderWire2{"a wire in row 2", [](PanelEditsTest& f) { f.LadderWire(2); }};
    const Step ladderWire3{"a wire in row 3", [](PanelEditsTest& f) { f.LadderWire(3); }};
    ExpectUndoAndRedoStepByStep({
        {{preset, ladderWire1, preset}, 1},
        {{ladderWire2, preset, ladderWire3}, 0},
    });
}

// Made while the simulation runs, a screen's preset and a PARAMETER commit are steps of their own
// too: after the stop Undo takes them back one by one and Redo brings them again, in both displays.
TEST_F(PanelEditsTest, PanelCommitsMadeWhileRunningAreUndoneOneByOneAfterTheStop) {
    WriteLine(*m_pView, 0, "I01 --- --- : T01");
    WriteLine(*m_pView, 1, "I01 --- --- : C01");
    uint8_t* c = m_pView->m_blockTables.Record(BlockTable::C, 1);
    c[1] = 0x10, c[2] = 0x00, c[3] = 0x00, c[8] = 0x05;  // mode 1, preset 000005
    PutT01PresetOnScreen1();
    const Step preset{"T01's preset on the running text screen 1",
                      [](PanelEditsTest& f) { f.EditScreenPreset(); }};
    const Step paramPage{"C01's preset on the running PARAMETER page",
                         [](PanelEditsTest& f) { f.EditField(MenuItem::Parameter, 'C', 41, '7'); }};
    const Step ladderWire{"a wire in row 3", [](PanelEditsTest& f) { f.LadderWire(3); }};
    ExpectUndoAndRedoStepByStep({
        {{preset, paramPage, preset}, 1, true},
        {{ladderWire}, 0},
        {{preset, preset}, 0, true},
    });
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

// A save in the panel display is what the way back compares with: only a change made after it marks
// the program modified, and a look at the FUN.BLOCK page after it is no change.
TEST_F(PanelEditsTest, ASaveInThePanelDisplayHoldsOnTheWayBackToTheLadder) {
    const wxString strPath = wxFileName::CreateTempFileName("panel-save");
    OpenListing();
    Key(PanelKey::Del);
    ASSERT_TRUE(m_pDoc->IsModified());
    ASSERT_TRUE(m_pDoc->OnSaveDocument(strPath));
    ASSERT_FALSE(m_pDoc->IsModified());
    Key(PanelKey::Esc);
    Key(PanelKey::Down);
    Key(PanelKey::Ok);  // FUN.BLOCK: a look
    Key(PanelKey::Esc);
    Command(res::ID_LADDER_MODE);
    EXPECT_FALSE(m_pDoc->IsModified()) << "nothing changed since the save";

    Command(res::ID_PANEL_MODE);
    m_pView->m_blockTables.Record(BlockTable::T, 1)[2] = 0x12;
    Command(res::ID_LADDER_MODE);
    EXPECT_TRUE(m_pDoc->IsModified()) << "a preset changed after the save";
    wxRemoveFile(strPath);
}

// A commit on a page of a table the undo ring does not keep (AS, MD, PI, MX, AR, MU, DR) changes its
// record and marks the program, but takes no step: every Undo after them still takes back a ladder edit,
// none is pushed out, and the records stay as committed.
TEST_F(PanelEditsTest, CommitsOnPagesTheUndoRingDoesNotKeepTakeNoStepAndPushOutNone) {
    struct Page {
        const char* pszKind;
        BlockTable table;
    };
    const Page pages[] = {{"AS", BlockTable::AS}, {"MD", BlockTable::MD}, {"PI", BlockTable::PI},
                          {"MX", BlockTable::MX}, {"AR", BlockTable::AR}, {"MU", BlockTable::MU},
                          {"DR", BlockTable::DR}};
    std::vector<std::string> states = {State()};
    for (int nWire = 1; nWire <= 3; ++nWire) {
        LadderWire(nWire);
        states.push_back(State());
        for (const Page& page : pages) {
            const uint8_t* r = m_pView->m_blockTables.Record(page.table, 1);
            const std::vector<uint8_t> before(r, r + BlockTableOf(page.table).nRecordBytes);
            m_pDoc->Modify(false);
            StepFirstValue(page.pszKind);
            EXPECT_NE(std::vector<uint8_t>(r, r + before.size()), before)
                << page.pszKind << " changed nothing";
            EXPECT_TRUE(m_pDoc->IsModified()) << page.pszKind;
        }
    }
    const BlockParamTables committed = m_pView->m_blockTables;
    Command(res::ID_LADDER_MODE);
    for (int nWire = 3; nWire >= 1; --nWire) {
        Command(res::ID_EDIT_UNDO);
        EXPECT_EQ(State(), states[size_t(nWire - 1)]) << "Undo of the wire in row " << nWire;
    }
    EXPECT_EQ(std::memcmp(&m_pView->m_blockTables, &committed, sizeof committed), 0);
}

// CLEAR PROG. resets every block table and the password; one Undo gives the whole program back, every
// record of every table and the password with the ladder, and Redo clears it again.
TEST_F(PanelEditsTest, UndoOfClearProgGivesBackEveryRecordAndThePassword) {
    for (size_t i = 0; i < sizeof m_pView->m_blockTables; ++i)
        m_pView->m_blockTables.Bytes()[i] = uint8_t(0x30 + i % 0x37);
    m_pView->m_nProgramPassword = 1234;
    m_pView->SaveUndoState();
    const BlockParamTables filled = m_pView->m_blockTables;
    const std::string strFilled = State();

    ClearProgram();
    const BlockParamTables cleared = m_pView->m_blockTables;
    ASSERT_NE(std::memcmp(&cleared, &filled, sizeof filled), 0);
    ASSERT_EQ(m_pView->m_nProgramPassword, 0);
    for (const int nDisplayMode : {0, 1}) {
        Command(nDisplayMode == 1 ? res::ID_PANEL_MODE : res::ID_LADDER_MODE);
        Command(res::ID_EDIT_UNDO);
        EXPECT_EQ(State(), strFilled) << nDisplayMode;
        for (const BlockTableInfo& info : BLOCK_TABLES)
            EXPECT_EQ(std::memcmp(m_pView->m_blockTables.Area(info.table), filled.Area(info.table),
                                  info.nAreaBytes),
                      0)
                << "table " << int(info.table) << ", display " << nDisplayMode;
        EXPECT_EQ(m_pView->m_nProgramPassword, 1234) << nDisplayMode;
        Command(res::ID_EDIT_REDO);
        EXPECT_EQ(std::memcmp(&m_pView->m_blockTables, &cleared, sizeof cleared), 0) << nDisplayMode;
        EXPECT_EQ(m_pView->m_nProgramPassword, 0) << nDisplayMode;
    }
}

}  // namespace
