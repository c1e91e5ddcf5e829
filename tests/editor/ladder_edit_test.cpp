// Tests of the editing core on a real view: what each tool does at a cell (wires, vertical links,
// deletions, lines and rows), the marked rows, the line clipboard, undo through the view, the palette's
// states and the comment rows. Each test draws its ladder cell by cell and then acts as the mouse does.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/rh5ladder_doc.h"
#include "editor/ladder_geometry.h"
#include "editor/rung_comment_dlg.h"
#include "editor/tool_palette.h"
#include "ladder_fixture.h"
#include "model/undo_ring.h"
#include "params/contact_dlg.h"
#include "params/function_block_dlg.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "support/expect_window.h"

namespace {

// A 300-line view in a 1200-pixel window with a document, after the snapshot that opening stores.
class LadderEditTest : public LadderViewTest {
protected:
    // The base SetUp has to run first because it supplies the view. The snapshot is saved last,
    // once the document and window rectangle are in place, so the undo ring starts from the blank
    // program. Tests that call Undo once after one edit rely on this baseline.
    void SetUp() override {
        LadderViewTest::SetUp();
        m_pDoc = new CRH5LADDERDoc;  // the document goes with its last view
        View().SetDocument(m_pDoc);
        View().m_rcClient = wxRect(0, 0, 1200, 700);
        View().SaveUndoState();
    }
    // A wxDocument that loses its last view asks to save if it is modified and then deletes
    // itself. Clearing the flag first keeps that question from opening, and it must happen before
    // the reset because m_pDoc dangles afterwards.
    void TearDown() override {
        m_pDoc->Modify(false);
        m_pView.reset();
        LadderViewTest::TearDown();
    }

    // A point 10 pixels inside a cell of the grid.
    wxPoint At(int nCol, int nRow) const {
        // Columns alternate between cells and links. Columns 0, 2 and 4 are contacts 0 to 2,
        // columns 1, 3 and 5 are the links after them, and column 6 is the coil. The row is a
        // display row, which differs from the line number as soon as a comment row stands above
        // it.
        const int x0 = LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT;
        return {x0 + LADDER_COL_WIDTH * nCol + 10, LadderRowTop(nRow) + 10};
    }
    // Chooses the tool by writing the fields, so none of the palette's availability checks run,
    // and then places it at once. A tool that opens a modal dialog blocks inside this call, so
    // such calls have to be wrapped in wxTEST_DIALOG.
    void Use(int nTool, int nCol, int nRow) {
        View().m_nTool = nTool;
        View().m_bSelectMode = 0;
        const wxPoint pt = At(nCol, nRow);
        View().PlaceElement(pt.x, pt.y);
    }
    // The delete tool where it asks to delete the row, answered with nAnswer.
    void DeleteRow(int nCol, int nRow, int nAnswer = wxID_YES) {
        // The macro fails the test when the question does not appear, so each call also checks
        // that the row was offered for deletion at this cell.
        wxTEST_DIALOG(Use(ekDelete, nCol, nRow),
                      wxExpectModal<wxMessageDialog>(nAnswer).Describe("row question"));
    }
    // Returns a reference, so tests use it both to set up wiring and to check it. It takes a
    // program line and a link number from 0 to 2, not a display row and column; link k is drawn in
    // column 2k + 1.
    uint8_t& LinkByte(int nLine, int k) { return View().m_program.Line(nLine).m_contacts[k].m_byLink; }
    uint8_t& Marker(int nLine, int k) { return View().m_links[LadderVLinkIndex(nLine, k)]; }
    // Reads three characters, which is a whole contact. A coil cell has four, so tests that check
    // a complete coil read the bytes themselves.
    std::string CellText(int nLine, int nCell) {
        return std::string(reinterpret_cast<const char*>(View().m_lines + LadderCellIndex(nLine, nCell)), 3);
    }
    std::string Comment(int nRow, int k = 0) {
        return reinterpret_cast<const char*>(View().m_rowComments[nRow][k]);
    }
    // Fails the running test when no cell is marked and then returns -1, -1, so a lost cursor is
    // reported here as well as in the caller's comparison.
    std::pair<int, int> Cursor() {
        int nCol = -1, nRow = -1;
        EXPECT_TRUE(View().FindCursorCell(nCol, nRow));
        return {nCol, nRow};
    }
    bool Modified() const { return m_pDoc->IsModified(); }
    // A new wxUpdateUIEvent starts out disabled, so a command that no handler answers reads as not
    // enabled. Local processing keeps the event from travelling on to the application, which a
    // test does not set up for this.
    bool Enabled(int nCommand) {
        wxUpdateUIEvent event(nCommand);
        View().ProcessEventLocally(event);
        return event.GetEnabled();
    }
    // Sends the command whether or not it is enabled, unlike a menu, which would not let a greyed
    // item be chosen. Tests can therefore check that the handler itself refuses.
    void Command(int nCommand) {
        wxCommandEvent event(wxEVT_MENU, nCommand);
        View().ProcessEventLocally(event);
    }

    CRH5LADDERDoc* m_pDoc = nullptr;
};

// ---- within a line -----------------------------------------------------------------------------

TEST_F(LadderEditTest, HitTestsNameTheCellOrLinkOfTheLineUnderThePoint) {
    Rows("PCP");  // row 2 shows line 1
    struct Case {
        const char* pszWhat;
        int nTool;
        int nCol, nRow;
        int nCell, nLink;
    };
    // The last case lies outside the program because 300 lines and one comment row make 301 rows,
    // numbered 0 to 300. With a row tool, column 5 gives both the link and the contact to its
    // left, since such a tool acts on the whole row wherever it is clicked.
    const Case cases[] = {
        {"a contact", ekNone, 2, 0, LadderCellIndex(0, 1), -1},
        {"the coil below a comment row", ekNone, 6, 2, LadderCellIndex(1, 3), -1},
        {"a link column", ekNone, 3, 2, -1, LadderLinkIndex(1, 1)},
        {"a link column with a row tool", ekDelete, 5, 2, LadderCellIndex(1, 2), LadderLinkIndex(1, 2)},
        {"a comment row names the next line's cell", ekCommentRow, 0, 1, LadderCellIndex(1, 0), -1},
        {"past the rows in use", ekNone, 0, 302, -1, -1},
    };
    // The tool is set before the hit tests because their answer depends on it: a link column gives
    // no cell with no tool chosen, but gives one with the delete tool.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        View().m_nTool = c.nTool;
        const wxPoint pt = At(c.nCol, c.nRow);
        EXPECT_EQ(View().CellFromPoint(pt.x, pt.y), c.nCell);
        EXPECT_EQ(View().LinkFromPoint(pt.x, pt.y), c.nLink);
    }
}

TEST_F(LadderEditTest, AVerticalLinkPlacedTwiceRestoresBothLinkBytesAndTheMarker) {
    Contact(3, 1, "I01");
    LinkByte(3, 1) = LINK_WIRE;
    Contact(4, 1, "M02");
    LinkByte(4, 1) = LINK_WIRE;
    View().m_links[LadderCellIndex(4, 1)] = 1;  // the link record's first bytes are cleared by a link

    Use(ekVLink, 3, 4);
    EXPECT_EQ(LinkByte(4, 1), LINK_UP_END);
    EXPECT_EQ(LinkByte(3, 1), LINK_DOWN);
    EXPECT_EQ(Marker(4, 1), LINK_MARKER);
    EXPECT_EQ(View().m_links[LadderCellIndex(4, 1)], 0);
    Use(ekVLink, 3, 4);
    EXPECT_EQ(LinkByte(4, 1), LINK_WIRE);
    EXPECT_EQ(LinkByte(3, 1), LINK_WIRE);
    EXPECT_EQ(Marker(4, 1), 0);

    // Between two links the middle line is a junction; taking the upper one away keeps the lower one.
    Use(ekVLink, 3, 4);
    Use(ekVLink, 3, 5);
    EXPECT_EQ(LinkByte(4, 1), LINK_JUNCTION);
    Use(ekVLink, 3, 4);
    EXPECT_EQ(LinkByte(4, 1), LINK_DOWN);
    EXPECT_EQ(Marker(5, 1), LINK_MARKER);

    // Line 0 has nothing above it, and a comment row holds no line.
    Rows("PC");
    // The copy is taken after the rows are laid out, so the comparison covers just the two clicks
    // that follow.
    const std::vector<uint8_t> before(View().m_links, View().m_links + PROG_LINES_BYTES);
    Use(ekVLink, 1, 0);
    Use(ekVLink, 1, 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), View().m_links));
}

// Drawing a wire through a contact also sets the link byte behind it. That byte may already hold
// the code of a vertical link, and overwriting it with a plain wire would leave the marker without
// its matching end.
TEST_F(LadderEditTest, AWireNeverReplacesTheCodeOfAVerticalLinkThatTouchesIt) {
    struct Case {
        const char* pszWhat;
        int nLine;
        uint8_t byLink;   // the link byte before
        int nMarkerLine;  // the line whose marker is set, -1 for none
        uint8_t byAfter;
    };
    const Case cases[] = {
        {"no link: the wire runs on", 6, 0, -1, LINK_WIRE},
        {"a link down to the next line", 6, LINK_DOWN, 7, LINK_DOWN},
        {"a link from the line above", 6, LINK_UP_END, 6, LINK_UP_END},
        {"a junction", 6, LINK_JUNCTION, 6, LINK_JUNCTION},
        {"line 0's link down to line 1", 0, LINK_DOWN, 1, LINK_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        BlankLine(c.nLine);
        BlankLine(c.nLine + 1);
        LinkByte(c.nLine, 2) = c.byLink;
        if (c.nMarkerLine >= 0)
            Marker(c.nMarkerLine, 2) = LINK_MARKER;
        // The cursor is put on the cell beforehand because placing a wire moves it on by two
        // columns, from one contact to the next: here from column 4 to column 6, the coil.
        ASSERT_TRUE(View().SetCursorCell(4, c.nLine));
        Use(ekLine, 4, c.nLine);
        EXPECT_EQ(CellText(c.nLine, 2), "---");
        EXPECT_EQ(LinkByte(c.nLine, 2), c.byAfter);
        EXPECT_EQ(Cursor(), std::make_pair(LADDER_COIL_COL, c.nLine))
            << "from contact 2 onto the coil column";
    }
}

TEST_F(LadderEditTest, ToolsWhereTheyDoNothingMarkModifiedOnlyOutsideTheCoilColumn) {
    const std::vector<uint8_t> before(View().m_lines, View().m_lines + PROG_LINES_BYTES);
    Use(ekInput, LADDER_COIL_COL, 2);
    EXPECT_FALSE(Modified()) << "the coil column with a contact tool";
    Use(ekInput, 1, 2);
    EXPECT_TRUE(Modified()) << "a link column with a contact tool";
    m_pDoc->Modify(false);
    // A 300-line program without comment rows ends at row 299, so row 300 is the first one outside
    // it.
    Use(ekTimer, 4, 300);
    EXPECT_FALSE(Modified()) << "past the rows in use";
    EXPECT_TRUE(std::equal(before.begin(), before.end(), View().m_lines));
}

TEST_F(LadderEditTest, DeletingAnElementKeepsVerticalLinkCodesAndAnEmptyCellOffersTheRow) {
    Contact(5, 0, "I01");
    LinkByte(5, 0) = LINK_WIRE;
    Contact(5, 1, "I02");
    LinkByte(5, 1) = LINK_UP_END;
    Marker(5, 1) = LINK_MARKER;
    Coil(5, 7, "Q01");
    View().m_pinMark[5] = 1;
    Use(ekDelete, 0, 5);
    // Contact 1 sits in front of the end of a vertical link. Only a plain wire goes with its
    // contact; a vertical link belongs to two lines and has to be deleted in its own column, as
    // the next step does.
    Use(ekDelete, 2, 5);
    Use(ekDelete, LADDER_COIL_COL, 5);
    EXPECT_EQ(CellText(5, 0), "   ");
    EXPECT_EQ(LinkByte(5, 0), LINK_NONE) << "the wire after the contact goes";
    EXPECT_EQ(LinkByte(5, 1), LINK_UP_END) << "a vertical link keeps its code";
    EXPECT_EQ(Marker(5, 1), LINK_MARKER);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(View().m_lines + LadderCellIndex(5, 3)), 4), "    ");
    EXPECT_EQ(View().m_pinMark[5], 0) << "the coil's box goes with the coil";

    // The link column removes the link from above; a link column without one offers the row.
    Use(ekDelete, 3, 5);
    EXPECT_EQ(Marker(5, 1), 0);
    EXPECT_EQ(LinkByte(5, 1), LINK_NONE);
    const int nUndoCount = View().m_nUndoCount;
    m_pDoc->Modify(false);
    DeleteRow(2, 5, wxID_NO);
    EXPECT_TRUE(Modified()) << "yes or no, the question counts as an edit";
    // The undo count stops at 3, so one more step makes 2 into 3 but leaves 3 as it is. The
    // question saves a snapshot even when it is answered with No.
    EXPECT_EQ(View().m_nUndoCount, std::min(nUndoCount + 1, 3));
}

// ---- lines and rows ----------------------------------------------------------------------------

TEST_F(LadderEditTest, DeletingARowMovesLinesRowsCommentsAndMarksUpAndBlanksTheLastLine) {
    Rows("PPPCP");  // rows 0..2 lines 0..2, row 3 a comment, row 4 line 3
    RowComment(3, 0, "FILL TANK");
    Contact(0, 0, "I01");
    LinkByte(0, 0) = LINK_WIRE;
    Contact(1, 0, "I02");
    Contact(2, 0, "I03");
    LinkByte(2, 0) = LINK_UP_END;
    Marker(2, 0) = LINK_MARKER;
    Contact(3, 0, "I04");
    Contact(299, 0, "I99");
    View().m_pinMark[4] = 1;
    View().m_hoverMark[1] = 1;

    DeleteRow(1, 1);  // the empty link column of line 1
    EXPECT_EQ(CellText(1, 0), "I03");
    EXPECT_EQ(LinkByte(1, 0), LINK_UP_END) << "a link from line 0 now ends on line 1";
    EXPECT_EQ(Marker(1, 0), LINK_MARKER);
    EXPECT_EQ(CellText(2, 0), "I04");
    EXPECT_EQ(CellText(298, 0), "I99");
    EXPECT_EQ(CellText(299, 0), "   ") << "a blank line enters at the end";
    EXPECT_EQ(View().m_rowFlags[2], 1) << "the comment row moved up";
    EXPECT_EQ(Comment(2), "FILL TANK");
    EXPECT_EQ(View().m_rowFlags[3], 0);
    EXPECT_EQ(View().m_pinMark[3], 1) << "the marks moved with their rows";
    EXPECT_EQ(View().m_hoverMark[1], 0) << "the deleted row's marks went with it";
    EXPECT_EQ(View().m_nRows, 301) << "the program keeps its lines";
    EXPECT_EQ(LinkByte(0, 0), LINK_WIRE) << "line 0 keeps its own wiring";

    // Deleting line 0 moves a line with a link from above into it; nothing can reach it from above.
    DeleteRow(1, 0);
    EXPECT_EQ(CellText(0, 0), "I03");
    EXPECT_EQ(Marker(0, 0), 0);
    EXPECT_EQ(LinkByte(0, 0), LINK_WIRE);

    const int nHeaderNum = View().m_nHeaderNum;
    DeleteRow(3, 1);  // the comment row, now row 1
    // Unlike a program line, a deleted comment row is not replaced, so the count falls from 301 to
    // 300 and the lines below keep their numbers.
    EXPECT_EQ(View().m_nRows, 300);
    EXPECT_EQ(View().m_nHeaderNum, nHeaderNum - 1);
    EXPECT_EQ(std::count(View().m_rowFlags, View().m_rowFlags + PROG_MAX_ROWS, 1), 0);
    EXPECT_EQ(CellText(1, 0), "I04");
}

TEST_F(LadderEditTest, InsertingALineIsRefusedWhileTheLastRowHoldsSomething) {
    Contact(4, 0, "I05");
    Contact(299, 2, "---");
    Use(ekInsertLine, 0, 4);
    EXPECT_EQ(CellText(4, 0), "I05") << "the last line would be pushed out";
    BlankLine(299);
    Rows(std::string(300, 'P') + "C");
    Use(ekInsertLine, 0, 4);
    EXPECT_EQ(CellText(4, 0), "I05") << "the last row is a comment row";

    Rows("");
    View().m_pinMark[4] = 1;
    View().m_links[LadderVLinkIndex(4, 0)] = LINK_MARKER;
    Use(ekInsertLine, 5, 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(View().m_lines + 16 * 4), 16), std::string(16, ' '));
    EXPECT_EQ(Marker(4, 0), 0);
    EXPECT_EQ(CellText(5, 0), "I05");
    EXPECT_EQ(Marker(5, 0), LINK_MARKER);
    EXPECT_EQ(View().m_pinMark[4], 0) << "the new row takes no marks";
    EXPECT_EQ(View().m_pinMark[5], 1);

    Use(EK_TOOL_INSERT_BELOW, 0, 5);  // Enter: below the row
    EXPECT_EQ(CellText(5, 0), "I05");
    EXPECT_EQ(CellText(6, 0), "   ");
    EXPECT_EQ(View().m_nRows, 300);
}

TEST_F(LadderEditTest, DeletingMarkedRowsOfLinesAndCommentRowsClosesUpBoth) {
    Rows("PCPCPP");  // lines 0, 1, 2, 3 in rows 0, 2, 4, 5
    RowComment(1, 0, "ONE");
    RowComment(3, 0, "TWO");
    Contact(0, 0, "I00");
    Contact(1, 0, "I01");
    Contact(2, 0, "I02");
    Contact(3, 0, "I03");
    View().m_pinMark[5] = 1;
    View().m_bSelStartSet = 1;
    View().m_nSelStartRow = 4;
    View().m_bSelEndSet = 1;
    View().m_nSelEndRow = 1;  // either end may be the lower one
    View().m_bClipCopied = 1;

    // While rows are marked the command deletes them at once and chooses no delete tool. It also
    // has to clear the selection, or its row numbers would point at the rows that moved up.
    Command(res::ID_TOOL_DELETE);
    EXPECT_EQ(CellText(0, 0), "I00");
    EXPECT_EQ(CellText(1, 0), "I03") << "lines 1 and 2 went";
    EXPECT_EQ(CellText(298, 0), "   ");
    EXPECT_EQ(View().m_nRows, 300) << "two comment rows less";
    EXPECT_EQ(std::count(View().m_rowFlags, View().m_rowFlags + PROG_MAX_ROWS, 1), 0);
    EXPECT_EQ(View().m_pinMark[1], 1) << "row 5's mark is row 1's now";
    EXPECT_TRUE(Modified()) << "command 32798 changed the program";
    EXPECT_EQ(View().m_bSelStartSet, 0);
    EXPECT_EQ(View().m_nSelEndRow, -1);
    EXPECT_EQ(View().m_bClipCopied, 0);
    EXPECT_EQ(View().m_nTool, ekNone) << "the command keeps the tool";

    // A selection of comment rows alone deletes no line; one past the rows in use stops at the last row.
    Rows("PCC");
    View().m_bSelStartSet = 1;
    View().m_nSelStartRow = 1;
    View().m_bSelEndSet = 1;
    View().m_nSelEndRow = 2;
    View().DeleteMarkedRows();
    EXPECT_EQ(View().m_nRows, 300);
    EXPECT_EQ(CellText(1, 0), "I03");
    // Just one end is set, which stands for a single row. Row 760 is brought back to row 299; the
    // blank line there is removed and another takes its place, so the count stays at 300.
    View().m_bSelStartSet = 1;
    View().m_nSelStartRow = 760;
    View().DeleteMarkedRows();
    EXPECT_EQ(View().m_nRows, 300);
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
}

TEST_F(LadderEditTest, ACommentRowComesInWithItsTextOrIsRefusedWhenNoRowIsFree) {
    ASSERT_TRUE(View().SetCursorCell(2, 3));
    View().m_pinMark[3] = 1;
    // The test answers the dialog without showing it, so its controls are not filled by the usual
    // start-up. They are filled here before the text is typed, and the OK event is then sent by
    // hand so that the dialog takes the typed text over. The spaces around the fourth line check
    // that text is stored untrimmed.
    const auto typeAndOk = CExpectWindow<CRungCommentDlg>(wxID_OK, [](CRungCommentDlg& dlg) {
        dlg.TransferDataToWindow();
        dlg.LineControl(0)->SetValue("START PUMP");
        dlg.LineControl(3)->SetValue("  end  ");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dlg.ProcessWindowEvent(ok);
    });
    // The comment takes row 3 and pushes the old row 3 down to row 4. Its pin mark goes with it,
    // and the cursor lands in the first column of that same row.
    wxTEST_DIALOG(Use(ekCommentRow, 4, 3), typeAndOk);
    EXPECT_EQ(View().m_rowFlags[3], 1);
    EXPECT_EQ(Comment(3, 0), "START PUMP");
    EXPECT_EQ(Comment(3, 3), "  end  ");
    EXPECT_EQ(View().m_nRows, 301);
    EXPECT_EQ(View().m_pinMark[3], 0);
    EXPECT_EQ(View().m_pinMark[4], 1);
    EXPECT_EQ(Cursor(), std::make_pair(0, 4));
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(CanUndo(View().m_undo));

    wxTEST_DIALOG(Use(ekCommentRow, 0, 0),
                  CExpectWindow<CRungCommentDlg>(wxID_CANCEL, [](CRungCommentDlg&) {}));
    EXPECT_EQ(View().m_nRows, 301);

    // Editing the row's text in place is a change of the program, which Undo takes back alone.
    m_pDoc->Modify(false);
    View().m_nTool = ekNone;
    const int nUndoCount = View().m_nUndoCount;
    // The text is changed through the dialog's own member instead of its control, so no OK event
    // is needed.
    const auto retype = CExpectWindow<CRungCommentDlg>(wxID_OK, [](CRungCommentDlg& dlg) {
        EXPECT_EQ(dlg.m_strLine1, "START PUMP");
        dlg.m_strLine1 = "STOP PUMP";
    });
    wxTEST_DIALOG(View().EditCellAt(At(1, 3)), retype);
    EXPECT_EQ(Comment(3, 0), "STOP PUMP");
    EXPECT_TRUE(Modified());
    EXPECT_EQ(View().m_nUndoCount, std::min(nUndoCount + 1, 3)) << "the new text is a step of its own";

    // The count is simply forced to the maximum, because the check for a free row looks at the
    // number of rows and not at what they hold.
    View().m_nRows = PROG_MAX_ROWS;
    const auto refusal = CExpectWindow<wxMessageDialog>(wxID_OK, [](wxMessageDialog& dlg) {
        EXPECT_EQ(dlg.GetMessage(), LoadResString(res::IDS_NO_ROOM_FOR_ROWS));
    });
    wxTEST_DIALOG(Use(ekCommentRow, 0, 0), refusal);
    EXPECT_EQ(View().m_nRows, PROG_MAX_ROWS);
}

TEST_F(LadderEditTest, TrimRemovesEveryCommentRowAndTheCursorFollowsItsLine) {
    EXPECT_FALSE(Enabled(res::ID_TRIM_PROGRAM)) << "no comment rows";
    Rows("PCPC");
    RowComment(1, 0, "GONE");
    // Stores the program with its comment rows. Without this snapshot, undoing the trim would go
    // back to the blank program from SetUp and the text could not return.
    View().SaveUndoState();
    ASSERT_TRUE(View().SetCursorCell(6, 2));
    ASSERT_TRUE(Enabled(res::ID_TRIM_PROGRAM));
    Command(res::ID_TRIM_PROGRAM);
    EXPECT_EQ(View().m_nRows, 300);
    EXPECT_EQ(View().m_rowComments[1][0][0], 0);
    EXPECT_EQ(Cursor(), std::make_pair(6, 1));
    EXPECT_TRUE(Modified());

    // The removal is a step of its own: an edit after it is taken back without the rows returning.
    ASSERT_TRUE(View().SetCursorCell(0, 5));
    // The first Undo must take back just this wire, with the count still at 300. The second takes
    // back the trim and brings the count to 302.
    Use(ekLine, 0, 5);
    Command(wxID_UNDO);
    EXPECT_EQ(CellText(5, 0), "   ");
    EXPECT_EQ(View().m_nRows, 300);
    Command(wxID_UNDO);
    EXPECT_EQ(View().m_nRows, 302);
    EXPECT_EQ(Comment(1), "GONE");
}

TEST_F(LadderEditTest, APinnedBoxFollowsItsBlockThroughUndoAndRedo) {
    Coil(2, 7, "T01");
    View().SaveUndoState();  // the block placed
    // The pin is set without a snapshot of its own, yet it has to disappear and return together
    // with the block it belongs to.
    View().m_pinMark[2] = 1;
    Command(wxID_UNDO);
    EXPECT_EQ(View().m_pinMark[2], 0) << "no block, no box";
    Command(wxID_REDO);
    EXPECT_EQ(View().m_pinMark[2], 1) << "the box comes back with its block";

    // Rows that move under the box: the box stays with the block, not with the row.
    Use(ekInsertLine, 0, 0);
    // Confirms that the block really moved from row 2 to row 3, since the pin checks that follow
    // mean nothing otherwise.
    ASSERT_EQ(View().m_lines[LadderCoilLetterIndex(3)], 'T');
    EXPECT_EQ(View().m_pinMark[3], 1);
    Command(wxID_UNDO);
    EXPECT_EQ(View().m_pinMark[2], 1);
    EXPECT_EQ(View().m_pinMark[3], 0);
    Command(wxID_REDO);
    EXPECT_EQ(View().m_pinMark[2], 0);
    EXPECT_EQ(View().m_pinMark[3], 1);
}

// ---- the line clipboard ------------------------------------------------------------------------

TEST_F(LadderEditTest, CopyingRowsTakesLinesAndCommentRowsAndPastingPutsThemAboveTheCursor) {
    Rows("PPPPPPPPPPPCP");  // rows 0..10 lines 0..10, row 11 a comment, row 12 line 11
    RowComment(11, 1, "NOTE");
    Contact(10, 0, "I0A");
    Contact(11, 0, "I0B");
    View().m_links[LadderVLinkIndex(11, 0)] = LINK_MARKER;
    View().m_nHeaderNum = 5;
    View().m_bSelStartSet = 1;
    View().m_nSelStartRow = 10;
    View().m_bSelEndSet = 1;
    View().m_nSelEndRow = 12;
    ASSERT_TRUE(Enabled(res::ID_COPY_LINES));
    Command(res::ID_COPY_LINES);
    EXPECT_EQ(View().m_clip.m_nRowCount, 3);
    EXPECT_EQ(View().m_clip.m_nLineCount, 2);
    EXPECT_EQ(View().m_nHeaderNum, 4);
    EXPECT_FALSE(Modified()) << "copying changes nothing";
    EXPECT_EQ(View().m_bSelStartSet, 0);
    ASSERT_TRUE(Enabled(res::ID_PASTE_LINES));

    // Pasted onto a comment row: above it, with the lines before the first line after it.
    Rows("PPCPPPPPPPPPPCP");
    ASSERT_TRUE(View().SetCursorCell(3, 2));
    View().m_pinMark[2] = 1;
    Command(res::ID_PASTE_LINES);
    EXPECT_EQ(CellText(2, 0), "I0A");
    EXPECT_EQ(CellText(3, 0), "I0B");
    EXPECT_EQ(View().m_links[LadderVLinkIndex(3, 0)], LINK_MARKER) << "links travel with their lines";
    EXPECT_EQ(View().m_rowFlags[3], 1) << "the copied comment row between the two lines";
    EXPECT_EQ(Comment(3, 1), "NOTE");
    EXPECT_EQ(View().m_rowFlags[5], 1) << "the comment row at the cursor moved down by three rows";
    EXPECT_EQ(View().m_pinMark[5], 1);
    EXPECT_EQ(CellText(4, 0), "   ") << "line 2 is now line 4";
    EXPECT_EQ(View().m_nRows, 303);
    EXPECT_EQ(Cursor(), std::make_pair(3, 5));
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(Enabled(res::ID_PASTE_LINES)) << "the clipboard keeps its rows";
}

TEST_F(LadderEditTest, CutTakesTheRowsOutAndMarksTheProgramModified) {
    Contact(1, 0, "I01");
    Contact(2, 0, "I02");
    View().m_bSelEndSet = 1;  // one end alone stands for the single row
    View().m_nSelEndRow = 1;
    Command(res::ID_CUT_LINES);
    EXPECT_EQ(CellText(1, 0), "I02");
    EXPECT_EQ(View().m_clip.m_nRowCount, 1);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(View().m_bClipFromCut, 1);
    EXPECT_EQ(View().m_bClipCopied, 0);
    ASSERT_TRUE(View().SetCursorCell(0, 0));
    Command(res::ID_PASTE_LINES);
    EXPECT_EQ(CellText(0, 0), "I01");
    EXPECT_EQ(CellText(1, 0), "   ") << "line 0 moved below the pasted line";
}

TEST_F(LadderEditTest, PasteIsRefusedWithoutRoomAndChangesNothing) {
    struct Case {
        const char* pszWhat;
        bool bLimit200;
        int nUsedLine;     // a line that holds something, -1 for none
        int nCommentRows;  // comment rows the program has already
        const char* pszLimitShown;
    };
    // In the first and last case the clipboard's one line would push out a used last line, 299 or
    // 199. In the second the 500 comment rows present and the one in the clipboard make 501, one
    // over the limit.
    const Case cases[] = {
        {"the last line holds something", false, 299, 0, "300"},
        {"more than 500 comment rows", false, -1, 500, "300"},
        {"a 200-line program names its own limit", true, 199, 0, "200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The line limit is held both in a global and in the view's flag, so the two are changed
        // together for each case.
        g_nLineLimit = c.bLimit200 ? 200 : 300;
        View().m_bLimit200 = c.bLimit200;
        Rows(std::string(size_t(c.nCommentRows), 'C'));
        if (c.nUsedLine >= 0)
            Contact(c.nUsedLine, 1, "M01");
        // Two rows in the clipboard: a line and a comment row.
        View().m_clip.m_nRowCount = 2;
        // The clipboard is filled by hand, because a refusal depends on how many lines and comment
        // rows it holds and not on their content.
        View().m_clip.m_nLineCount = 1;
        View().m_clip.m_rowFlags[1] = 1;
        View().m_bClipFilled = 1;
        const std::vector<uint8_t> before(View().m_lines, View().m_lines + PROG_LINES_BYTES);
        const int nRows = View().m_nRows;
        const auto refusal = CExpectWindow<wxMessageDialog>(wxID_OK, [&c](wxMessageDialog& dlg) {
            EXPECT_NE(dlg.GetMessage().Find(c.pszLimitShown), wxNOT_FOUND);
            EXPECT_EQ(dlg.GetMessage().Find(c.bLimit200 ? "300" : "200"), wxNOT_FOUND);
        });
        wxTEST_DIALOG(Command(res::ID_PASTE_LINES), refusal);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), View().m_lines));
        EXPECT_EQ(View().m_nRows, nRows);
        EXPECT_FALSE(Modified());
        if (c.nUsedLine >= 0)
            BlankLine(c.nUsedLine);
    }
}

// ---- undo through the view, the palette, the dialogs --------------------------------------------

TEST_F(LadderEditTest, UndoAndRedoFollowTheRingAndTakeTheCursorAlong) {
    EXPECT_FALSE(Enabled(wxID_UNDO)) << "nothing to undo after opening";
    ASSERT_TRUE(View().SetCursorCell(0, 7));
    Use(ekLine, 0, 7);
    ASSERT_TRUE(View().SetCursorCell(2, 9));
    Use(ekLine, 2, 9);
    // Placing a wire moves the cursor two columns on before the snapshot is stored. The first
    // edit's snapshot therefore holds column 2 of row 7, and that is where Undo of the second edit
    // puts it, not on row 9 where that edit was made.
    EXPECT_EQ(Cursor(), std::make_pair(4, 9));
    ASSERT_TRUE(Enabled(wxID_UNDO));
    EXPECT_FALSE(Enabled(wxID_REDO));
    Command(wxID_UNDO);
    EXPECT_EQ(CellText(9, 1), "   ");
    EXPECT_EQ(CellText(7, 0), "---");
    EXPECT_EQ(Cursor(), std::make_pair(2, 7)) << "the cursor as the snapshot holds it";
    EXPECT_TRUE(Enabled(wxID_REDO));
    Command(wxID_REDO);
    EXPECT_EQ(CellText(9, 1), "---");
    // Marks the program as saved at this point, so that the flag checked next can come only from
    // the Undo.
    m_pDoc->Modify(false);
    Command(wxID_UNDO);
    EXPECT_TRUE(Modified()) << "the program differs from the one saved";

    View().m_bSimulating = 1;
    EXPECT_FALSE(Enabled(wxID_UNDO));
    View().m_bSimulating = 0;
    View().m_nDisplayMode = 1;
    EXPECT_TRUE(Enabled(wxID_UNDO)) << "the panel display's edits are undone there too";
}

TEST_F(LadderEditTest, PaletteToolsAreOfferedByModelSeriesAndRunState) {
    struct Case {
        int nCommand;
        int nModelCode;
        int bLimit200;
        int bMonitoring;
        bool bEnabled;
    };
    // In the model code, 0x04 offers the PWM tool and 0x20 the link tool. MU, the N marker and DR
    // depend on the series instead and are missing on 200 lines, while a running monitor withdraws
    // even a plain contact.
    const Case cases[] = {
        {res::ID_TOOL_INPUT, 0, 1, 0, true},     {res::ID_TOOL_INPUT, 0, 0, 1, false},
        {res::ID_TOOL_PWM, 0x04, 0, 0, true},    {res::ID_TOOL_PWM, 0x20, 0, 0, false},
        {res::ID_TOOL_LINK, 0x20, 1, 0, true},   {res::ID_TOOL_LINK, 0x04, 0, 0, false},
        {res::ID_TOOL_MU, 0x20, 0, 0, true},     {res::ID_TOOL_MU, 0x20, 1, 0, false},
        {res::ID_TOOL_N_MARKER, 0, 1, 0, false}, {res::ID_TOOL_SHIFT, 0, 0, 0, true},
        {res::ID_TOOL_DR, 0, 1, 0, false},       {res::ID_TOOL_COMMENT_ROW, 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        m_pDoc->m_nModelCode = c.nModelCode;
        View().m_bLimit200 = c.bLimit200;
        View().m_bMonitoring = c.bMonitoring;
        View().m_nTool = ekNone;
        View().m_bSelectMode = 1;
        EXPECT_EQ(Enabled(c.nCommand), c.bEnabled);
        // The command is sent even where it is disabled. In that case the handler itself has to
        // leave the tool and the select mode as they were.
        Command(c.nCommand);
        EXPECT_EQ(View().m_nTool, c.bEnabled ? FindPaletteTool(c.nCommand)->nTool : int(ekNone));
        EXPECT_EQ(View().m_bSelectMode, c.bEnabled ? 0 : 1);
    }
    // Changes with the palette: adding or removing a tool means updating this number.
    EXPECT_EQ(std::size(PALETTE_TOOLS), 28u);
}

TEST_F(LadderEditTest, TheElementDialogsCancelledChangeNothingAndTheirOkWritesTheCellAndMovesOn) {
    const std::vector<uint8_t> before(View().m_lines, View().m_lines + PROG_LINES_BYTES);
    wxTEST_DIALOG(Use(ekTimer, LADDER_COIL_COL, 2),
                  CExpectWindow<CFunctionBlockDlg>(wxID_CANCEL, [](CFunctionBlockDlg&) {}));
    wxTEST_DIALOG(Use(ekInput, 0, 2), CExpectWindow<CContactDlg>(wxID_CANCEL, [](CContactDlg&) {}));
    View().m_nTool = ekNone;
    View().m_bSelectMode = 1;
    wxTEST_DIALOG(View().EditCellAt(At(LADDER_COIL_COL, 2)),
                  CExpectWindow<CFunctionBlockDlg>(wxID_CANCEL, [](CFunctionBlockDlg&) {}));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), View().m_lines));
    // The flag must be back at 0 after a cancelled dialog too, not only after OK.
    EXPECT_EQ(View().m_bInBlockDialog, 0);

    ASSERT_TRUE(View().SetCursorCell(LADDER_COIL_COL, 2));
    const int nUndoCount = View().m_nUndoCount;
    // Calls the step that follows OK directly, without a dialog. The block number is written as
    // two hexadecimal digits, so 0xF0 gives DRF0, and the same value indexes the table of blocks
    // in use. From the coil there is no further cell in the row, so the cursor wraps to column 0
    // of row 3.
    View().ApplyCoilChoice(LadderCellIndex(2, 3), {ekDR, 7, 0xF0});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(View().m_lines + LadderCellIndex(2, 3)), 4), "DRF0");
    EXPECT_EQ(Cursor(), std::make_pair(0, 3)) << "on to the next row's first cell";
    EXPECT_EQ(View().m_nUndoCount, nUndoCount + 1);
    EXPECT_EQ(View().m_blockUsed.m_DR[0xF0], 1);

    // The cursor is still on column 0 of row 3 from the coil step, so accepting a contact moves it
    // past the link column to column 2. The lower-case letter is stored as given, and the contact
    // alone is enough to show T04 as used.
    View().ApplyContactCell(LadderCellIndex(3, 0), {'t', {'0', '4'}, LINK_WIRE});
    EXPECT_EQ(CellText(3, 0), "t04");
    EXPECT_EQ(Cursor(), std::make_pair(2, 3));
    EXPECT_NE(View().m_strUsage[6].find('*'), std::string::npos) << "the strip shows T04 in use";
    EXPECT_TRUE(Modified());
}

}  // namespace
