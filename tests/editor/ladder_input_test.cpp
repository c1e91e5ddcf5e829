// Tests of the ladder view's mouse input: the cursor cell, row selection by dragging, the coil boxes,
// the right button in both modes, the popup's item states, the tool cursors, scrolling a row into
// view and the view toggles.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/child_frame.h"
#include "core/main_frame.h"
#include "core/rh5ladder_doc.h"
#include "core/tool_bar_ex.h"
#include "editor/ladder_geometry.h"
#include "editor/tool_cursors.h"
#include "ladder_fixture.h"
#include "res/command_ids.h"
#include "res/view_input_ids.h"
#include "support/cancel_dialogs.h"
#include "support/frame_fixture.h"

namespace {

using Hit = LadderHitKind;

// The cursor depends on nothing but the tool and the part of the grid that was hit, so the lookup
// runs here without a view or a window.
TEST(ToolCursors, WhichCursorShowsWhere) {
    struct Case {
        int nTool;
        Hit part;
        int nCursor;
    };
    // Refusal cursors are shared: ekInput, ekEdge and ekOutput all fall back to IDCUR_CONTACT_NO,
    // ekTextScreen and ekMU to IDCUR_COIL_NO. One tool can also fit two parts with different
    // pictures, as ekTimer does with IDCUR_TIMER on a contact and IDCUR_COIL on a coil. With no
    // tool there is no refusal, just the standard cursor outside the grid.
    const Case cases[] = {
        {ekNone, Hit::Contact, res::IDCUR_POINTER_GRID},
        {EK_NO_TOOL, Hit::CommentRow, res::IDCUR_POINTER_GRID},
        {ekNone, Hit::None, res::IDCUR_STANDARD},
        {ekInput, Hit::Contact, res::IDCUR_INPUT},
        {ekInput, Hit::Link, res::IDCUR_CONTACT_NO},
        {ekInput, Hit::Coil, res::IDCUR_CONTACT_NO},
        {ekEdge, Hit::None, res::IDCUR_CONTACT_NO},
        {ekTimer, Hit::Contact, res::IDCUR_TIMER},
        {ekTimer, Hit::Coil, res::IDCUR_COIL},
        {ekNMarker, Hit::Contact, res::IDCUR_N_MARKER},
        {ekOutput, Hit::CommentRow, res::IDCUR_CONTACT_NO},
        {ekLine, Hit::Contact, res::IDCUR_WIRE},
        {ekLine, Hit::Coil, res::IDCUR_WIRE_NO},
        {ekTextScreen, Hit::Coil, res::IDCUR_COIL},
        {ekTextScreen, Hit::CommentRow, res::IDCUR_COIL_NO},
        {ekMU, Hit::Contact, res::IDCUR_COIL_NO},
        {ekVLink, Hit::Link, res::IDCUR_VLINK},
        {ekVLink, Hit::CommentRow, res::IDCUR_VLINK_NO},
        {ekDelete, Hit::CommentRow, res::IDCUR_DELETE},
        {ekDelete, Hit::None, res::IDCUR_DELETE_NO},
        {ekInsertLine, Hit::Link, res::IDCUR_INSERT_LINE},
        {ekCommentRow, Hit::Coil, res::IDCUR_COMMENT_ROW},
        {ekCommentRow, Hit::None, res::IDCUR_COMMENT_ROW_NO},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolCursorId(c.nTool, c.part), c.nCursor) << "tool " << c.nTool << " part " << int(c.part);
}

TEST(ToolCursors, EveryCursorHasItsOwnPicture) {
    // The pictures are kept as strings: GCC 12 at -O3 warns falsely on ordering byte vectors.
    std::set<std::string> pictures;
    // Each picture goes into the set as raw bytes, so a cursor that repeats an earlier one is
    // caught without comparing every pair.
    for (int nId : ToolCursorIds()) {
        const wxImage image = ToolCursorImage(nId);
        // This has to be a fatal check: the lines below read the pixel and alpha buffers, which an
        // invalid image does not have.
        ASSERT_TRUE(image.IsOk()) << "cursor " << nId;
        EXPECT_EQ(image.GetSize(), wxSize(TOOL_CURSOR_SIZE, TOOL_CURSOR_SIZE));
        // The hot spot at (0, 0) and the opaque pixel there belong together: a picture shifted by
        // one pixel would point beside the place a click hits.
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 0);
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 0);
        EXPECT_EQ(image.GetAlpha(0, 0), wxIMAGE_ALPHA_OPAQUE) << "the hot spot is the arrow's tip";
        EXPECT_EQ(image.GetAlpha(TOOL_CURSOR_SIZE - 1, 0), wxIMAGE_ALPHA_TRANSPARENT);
        // wxImage keeps three colour bytes per pixel in one buffer and the alpha bytes in another.
        // Both are joined, so pictures that differ in nothing but their transparent pixels still
        // count as different.
        std::vector<unsigned char> pixels(image.GetData(),
                                          image.GetData() + 3 * TOOL_CURSOR_SIZE * TOOL_CURSOR_SIZE);
        pixels.insert(pixels.end(), image.GetAlpha(), image.GetAlpha() + TOOL_CURSOR_SIZE * TOOL_CURSOR_SIZE);
        // The second member of insert's result is false when an equal string is already in the
        // set.
        EXPECT_TRUE(pictures.insert(std::string(pixels.begin(), pixels.end())).second)
            << "cursor " << nId << " looks like another";
        EXPECT_TRUE(ToolCursor(nId).IsOk()) << "cursor " << nId;
    }
    // Every cursor the table can ask for, and the panel's pointer and key hold.
    const std::vector<int> expected = {163, 165, 166, 167, 168, 170, 171, 181, 182, 183, 184, 185, 186, 187,
                                       189, 190, 191, 193, 196, 198, 199, 201, 203, 208, 209, 221, 222, 238};
    // The vectors are compared element by element, so a missing id, an extra one or a changed
    // order fails. A new cursor has to be entered in the list above at its place.
    EXPECT_EQ(std::vector<int>(ToolCursorIds().begin(), ToolCursorIds().end()), expected);
    EXPECT_FALSE(ToolCursorImage(res::IDCUR_STANDARD).IsOk());
    EXPECT_FALSE(ToolCursor(res::IDCUR_STANDARD).IsOk()) << "the window's standard cursor";
    // 164 falls in the gap between 163 and 165 of the list, so an id without a picture must give
    // an invalid cursor and not a neighbour's.
    EXPECT_FALSE(ToolCursor(164).IsOk());
}

// A 300-line view whose grid starts at X0 = 380 (a 1200-pixel window), rows 0..3 program lines and row
// 4 a comment row, so row 300 is the last display row. Without a window, client points are logical.
class LadderMouseTest : public LadderViewTest {
protected:
    // The base fixture has to run first, then the client size is set by hand because no window
    // reports one. The comment row makes 301 display rows for 300 lines, and from row 5 on a row
    // shows the line numbered one less.
    void SetUp() override {
        LadderViewTest::SetUp();
        View().m_rcClient = wxRect(0, 0, 1200, 700);
        Rows("PPPPC");
    }
    // This is the left edge the mouse uses, 20 pixels left of the painting origin: 400 for a
    // 1200-pixel client becomes 380.
    int X0() const { return LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT; }
    // A point 10 pixels inside a cell.
    wxPoint Cell(int nCol, int nRow) const {
        // Cell(2, 5) gives x = 380 + 124 + 10 = 514 and y = 20 + 310 + 10 = 340. Indexes are not
        // limited, so tests pass columns such as -2 or 9 and rows such as 301 to get points
        // outside the grid.
        return {X0() + LADDER_COL_WIDTH * nCol + 10, LadderRowTop(nRow) + 10};
    }
    void Press(wxPoint pt) { View().OnGridButtonDown(VIEW_MK_LBUTTON, pt); }
    void Move(wxPoint pt, int nFlags = 0) { View().OnGridMouseMove(nFlags, pt); }
    // A drag is the same mouse move with the left button's flag set; without the flag the view
    // takes the pointer as hovering.
    void Drag(wxPoint pt) { Move(pt, VIEW_MK_LBUTTON); }
    // Besides returning the cursor as column and row, this checks that exactly one mark is set, so
    // a move that left the old mark behind fails in each test that asks. EXPECT is used because
    // ASSERT needs a function that returns void.
    std::pair<int, int> Cursor() {
        int nCol = -1, nRow = -1;
        EXPECT_TRUE(View().FindCursorCell(nCol, nRow));
        EXPECT_EQ(std::count(std::begin(View().m_cellMark), std::end(View().m_cellMark), 1), 1);
        return {nCol, nRow};
    }
    // The reference to an array of PROG_MAX_ROWS entries makes the compiler refuse a mark array of
    // another size, so the count cannot run past the end.
    int Marks(const int (&marks)[PROG_MAX_ROWS]) { return int(std::count(marks, marks + PROG_MAX_ROWS, 1)); }
};

TEST_F(LadderMouseTest, PressMovesTheCursorOnlyInsideTheRowsInUse) {
    struct Case {
        const char* pszWhat;
        int x, y;
        int nCol, nRow;  // the cursor afterwards; (2, 1) is where it was
    };
    // The seven columns of 62 pixels cover x to x + 433, so x + 434 is the first pixel right of
    // the grid. LadderRowBottom is taken as the first pixel below a row, hence the - 1 for the
    // row's last one.
    const int x = X0();
    const Case cases[] = {
        {"left edge of column 0", x, LadderRowTop(2), 0, 2},
        {"right edge of column 0", x + 61, LadderRowBottom(2) - 1, 0, 2},
        {"a link column", x + 62, LadderRowTop(3), 1, 3},
        {"right edge of the coil column", x + 433, LadderRowTop(3), 6, 3},
        {"a comment row", x + 200, LadderRowTop(4) + 5, 3, 4},
        {"the last display row", x + 10, LadderRowTop(300), 0, 300},
        {"left of the grid", x - 1, LadderRowTop(2), 2, 1},
        {"right of the grid", x + 434, LadderRowTop(2), 2, 1},
        {"above row 0", x + 10, LADDER_TOP - 1, 2, 1},
        {"past the last row", x + 10, LadderRowTop(301), 2, 1},
        {"past the store's 800 rows", x + 10, LadderRowTop(900), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The cursor goes back to (2, 1) before each press, so a press that is ignored can be told
        // from one that moves it.
        ASSERT_TRUE(View().SetCursorCell(2, 1));
        Press({c.x, c.y});
        EXPECT_EQ(Cursor(), std::make_pair(c.nCol, c.nRow));
        // A case counts as outside when it expects the cursor to stay at (2, 1). A case that
        // presses inside cell (2, 1) itself would therefore be judged wrongly and must not be
        // added.
        const bool bInGrid = c.nCol != 2 || c.nRow != 1;
        // A press in the grid records its cell as the origin of a drag. Outside the grid the
        // origin must read -1, although earlier cases in the same view had set it.
        EXPECT_EQ(View().m_nDragCol, bInGrid ? c.nCol : -1);
        EXPECT_EQ(View().m_nDragRow, bInGrid ? c.nRow : -1);
    }
    // Marks past the rows in use were never written.
    EXPECT_TRUE(std::all_of(std::begin(View().m_cellMark) + 301,
                            std::begin(View().m_cellMark) + PROG_MAX_ROWS, [](int n) { return n == 0; }));
}

// The steps build on each other: the press records the origin, the first drag into another cell
// sets the start row, and later drags move the end row. Reordering them changes what each check
// means.
TEST_F(LadderMouseTest, DraggingSelectsFromTheRowWhereThePointerLeftThePressedCell) {
    View().m_bSelEndSet = 1;
    View().m_nSelEndRow = 40;
    Press(Cell(2, 5));
    EXPECT_EQ(View().m_bSelEndSet, 0) << "a press ends the selection";
    EXPECT_EQ(View().m_nSelEndRow, -1);

    // The point is 40 pixels inside a cell of 62, so the pointer has moved but has not left the
    // pressed cell.
    Drag(Cell(2, 5) + wxPoint(30, 30));
    EXPECT_EQ(View().m_bSelStartSet, 0) << "still inside the pressed cell";
    // The start becomes row 6, which the pointer enters, and not row 5, where the button went
    // down. The end stays unset until the next drag.
    Drag(Cell(2, 6));
    EXPECT_EQ(View().m_bSelStartSet, 1);
    EXPECT_EQ(View().m_nSelStartRow, 6);
    EXPECT_EQ(View().m_bSelEndSet, 0);
    Drag(Cell(4, 9));
    EXPECT_EQ(View().m_nSelEndRow, 9);
    EXPECT_EQ(View().m_nDragCol, -1) << "the press origin is used up";
    // Without the button the end row stays at 9, while m_nMenuRow still follows the pointer to row
    // 12.
    Move(Cell(4, 12));  // the button is up
    EXPECT_EQ(View().m_nSelEndRow, 9);
    EXPECT_EQ(View().m_nMenuRow, 12);
    // Row 420 does not exist, so both the end row and m_nMenuRow are held at 300, the last of the
    // 301 display rows.
    Drag(Cell(4, 420));
    EXPECT_EQ(View().m_nSelEndRow, 300) << "past the last row the selection ends on the last row";
    EXPECT_EQ(View().m_nMenuRow, 300);
    // Column 9 gives x = 948, past the grid's last pixel at 813. The drag is ignored as a whole,
    // so the end does not move to row 20.
    Drag(Cell(9, 20));  // right of the grid
    EXPECT_EQ(View().m_nSelEndRow, 300);
    EXPECT_EQ(View().m_nSelStartRow, 6);

    View().m_bSimulating = 1;
    // The start mark is still set from the drags above, so after this press and drag it must be
    // cleared and also not set again at row 8.
    Press(Cell(2, 5));
    Drag(Cell(2, 8));
    EXPECT_EQ(View().m_bSelStartSet, 0) << "no selection while simulating";
}

TEST_F(LadderMouseTest, CoilBoxFollowsThePointerAndAPressPinsIt) {
    Coil(6, 7, "Q01");  // display row 7 shows line 6
    // Hovering over a coil that holds an element marks its display row, 7, and not its program
    // line, 6.
    Move(Cell(6, 7));
    EXPECT_EQ(View().m_hoverMark[7], 1);
    EXPECT_EQ(Marks(View().m_hoverMark), 1);
    // The first point already clears the mark; the other two show that a link cell and a row past
    // the end set no new one.
    for (wxPoint pt : {Cell(6, 4), Cell(5, 7), Cell(6, 301)}) {  // comment row, a link, past the end
        Move(pt);
        EXPECT_EQ(Marks(View().m_hoverMark), 0) << "at " << pt.x << ", " << pt.y;
    }

    Press(Cell(6, 7));
    EXPECT_EQ(View().m_pinMark[7], 1);
    // The second press takes the pin off and sets m_dragMark, which uses up the next move in the
    // cell. So the first Move below clears only m_dragMark, and the second one brings the hover
    // box back.
    Press(Cell(6, 7));
    EXPECT_EQ(View().m_pinMark[7], 0);
    EXPECT_EQ(View().m_dragMark[7], 1);
    EXPECT_EQ(View().m_hoverMark[7], 0);
    Move(Cell(6, 7));
    EXPECT_EQ(View().m_dragMark[7], 0);
    EXPECT_EQ(View().m_hoverMark[7], 0) << "an unpinned box stays away until the pointer moves on";
    Move(Cell(6, 7));
    EXPECT_EQ(View().m_hoverMark[7], 1);

    Press(Cell(6, 8));  // an empty coil
    EXPECT_EQ(View().m_pinMark[8], 0);
    // The two fields change together: a tool goes with m_bSelectMode 0, and ekNone with 1.
    View().m_nTool = ekTimer;
    View().m_bSelectMode = 0;
    CCancelDialogs cancel;  // the placing opens the element dialog
    Press(Cell(6, 7));
    EXPECT_EQ(View().m_pinMark[7], 0) << "a tool places instead of pinning";
}

TEST_F(LadderMouseTest, RightButtonEndsTheToolAndThePopupNeedsTheGrid) {
    View().m_nTool = ekCounter;
    View().m_bSelectMode = 0;
    View().OnGridRButtonDown(VIEW_MK_RBUTTON, Cell(0, 3));
    EXPECT_EQ(View().m_nTool, ekNone);
    EXPECT_EQ(View().m_bSelectMode, 1);
    View().m_nTool = ekCounter;
    View().m_bSelectMode = 0;
    // Column 9 is right of the grid: releasing the right button ends the tool even there, since
    // only the popup depends on the cell.
    View().OnGridRButtonUp(0, Cell(9, 3));
    EXPECT_EQ(View().m_nTool, ekNone);
    EXPECT_EQ(View().m_bSelectMode, 1);

    // In pointer mode a right click past the last row shows nothing and takes no row.
    View().m_nMenuRow = 5;
    // Row 301 is one past the last display row, and column -2 in the next call lies left of the
    // grid. Had either click been accepted, m_nMenuRow would no longer hold the 5 set above.
    View().OnGridRButtonDown(VIEW_MK_RBUTTON, Cell(0, 301));
    View().OnGridRButtonDown(VIEW_MK_RBUTTON, Cell(-2, 3));
    EXPECT_EQ(View().m_nMenuRow, 5);
}

// The points lie below the rows in use, below the 800 rows of the store, and right and left of the
// grid. EditCellAt is also called directly, so it must check its point itself and not rely on the
// double-click handler.
TEST_F(LadderMouseTest, DoubleClickOutsideTheRowsInUseChangesNothing) {
    const std::vector<uint8_t> before(View().m_lines, View().m_lines + PROG_LINES_BYTES);
    for (wxPoint pt : {Cell(6, 301), Cell(6, 850), Cell(7, 2), wxPoint(X0() - 1, LadderRowTop(2))}) {
        View().OnGridDblClk(VIEW_MK_LBUTTON, pt);
        View().EditCellAt(pt);
    }
    // The cursor is still in the cell where a fresh view puts it, and the line store is compared
    // byte for byte with the copy taken before the clicks.
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), View().m_lines));
}

TEST_F(LadderMouseTest, PopupItemsFollowSelectionClipboardAndRunState) {
    struct Case {
        const char* pszWhat;
        int bSelStart, bSelEnd, bCopied, bFromCut, bMonitoring;
        bool bMarks, bCopyCut, bPaste;
    };
    // Either end of a selection is enough for copy and cut, and either a copy or a cut is enough
    // for paste. Monitoring overrides them all, which is why its row sets every flag and still
    // expects every item disabled.
    const Case cases[] = {
        {"nothing marked or copied", 0, 0, 0, 0, 0, true, false, false},
        {"a start row", 1, 0, 0, 0, 0, true, true, false},
        {"an end row only", 0, 1, 0, 0, 0, true, true, false},
        {"rows copied", 0, 0, 1, 0, 0, true, false, true},
        {"rows cut", 0, 0, 0, 1, 0, true, false, true},
        {"while monitoring", 1, 1, 1, 1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CRH5LADDERView& v = View();
        v.m_bSelStartSet = c.bSelStart;
        v.m_bSelEndSet = c.bSelEnd;
        v.m_bClipCopied = c.bCopied;
        v.m_bClipFromCut = c.bFromCut;
        v.m_bMonitoring = c.bMonitoring;
        v.m_bClipFilled = 1;  // the popup's paste asks for a copy or a cut, not for a filled clipboard
        const std::unique_ptr<wxMenu> pMenu = v.BuildGridPopup();
        ASSERT_NE(pMenu, nullptr);
        // The items are looked up first so that a missing one fails here and cannot pass for a
        // disabled one below.
        for (int nId : {res::ID_MARK_START, res::ID_MARK_END, res::ID_COPY_LINES, res::ID_CUT_LINES,
                        res::ID_PASTE_LINES})
            ASSERT_NE(pMenu->FindItem(nId), nullptr) << "item " << nId;
        EXPECT_EQ(pMenu->IsEnabled(res::ID_MARK_START), c.bMarks);
        EXPECT_EQ(pMenu->IsEnabled(res::ID_MARK_END), c.bMarks);
        EXPECT_EQ(pMenu->IsEnabled(res::ID_COPY_LINES), c.bCopyCut);
        EXPECT_EQ(pMenu->IsEnabled(res::ID_CUT_LINES), c.bCopyCut);
        EXPECT_EQ(pMenu->IsEnabled(res::ID_PASTE_LINES), c.bPaste);
    }
}

TEST_F(LadderMouseTest, PanelRightButtonHoldsAKey) {
    struct Case {
        const char* pszWhat;
        int nLevel, nMenu0, nItem, nPage, bHoldBefore;
        int bHold;
    };
    // An accepted press flips m_bKeyHold, so 0 becomes 1 and 1 becomes 0; a refused one leaves it
    // as it was. Rows that differ in one field show what decides: item 2 is refused once
    // m_bScreenView is 1, while item 5 on page 0 is accepted with it set.
    const Case cases[] = {
        {"home screen", 1, 0, 0, -1, 0, 1},
        {"home screen again", 1, 0, 0, -1, 1, 0},
        {"item 2 with no list open", 2, 0, 2, 0, 0, 1},
        {"item 8", 3, 0, 8, 2, 1, 0},
        {"item 2 under an open list", 2, 1, 2, 0, 0, 0},
        {"item 4", 2, 0, 4, 0, 0, 0},
        {"item 1 on page 1 leaves the page first", 2, 0, 1, 1, 0, 1},
        {"item 5 on page 0, whatever the list", 2, 1, 5, 0, 0, 1},
        {"item 3 on page 3", 2, 1, 3, 3, 1, 0},
        {"item 3 on another page", 2, 1, 3, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CRH5LADDERView& v = View();
        // All the panel fields are written again for each case, because a press may change more
        // than the hold, such as the page it leaves first.
        v.m_nDisplayMode = 1;
        v.m_nLcdLevel = c.nLevel;
        v.m_bScreenView = c.nMenu0;
        v.m_nLcdItem = c.nItem;
        v.m_nLcdPage = c.nPage;
        v.m_bKeyHold = c.bHoldBefore;
        v.OnPanelRButtonDown(VIEW_MK_RBUTTON, wxPoint(100, 100));
        EXPECT_EQ(v.m_bKeyHold, c.bHold);
    }
}

// The test finds the one state in which Ctrl arms the inputs, then breaks a single condition at a
// time and restores it before the next, so each refusal has one cause.
TEST_F(LadderMouseTest, PanelCtrlArmsTheZInputsOnlyOnTheHomeScreen) {
    CRH5LADDERView& v = View();
    v.m_nDisplayMode = 1;
    const auto armed = [&v] {
        // The flag is cleared first; otherwise a 1 left by an earlier press would look like a new
        // arming.
        v.m_bCtrlDown = 0;
        v.OnPanelKeyDown(WXK_CONTROL, 1, 0);
        return v.m_bCtrlDown == 1;
    };
    EXPECT_FALSE(armed()) << "the cursor keys are no Z inputs by default";
    v.m_sysSet[SYSSET_Z_SET] = 1;
    EXPECT_TRUE(armed());
    // The array counts from 0, so index 2 is Z03.
    v.m_elemState.m_z[2] = 1;
    EXPECT_FALSE(armed()) << "Z03 is on";
    v.m_elemState.m_z[2] = 0;
    v.m_bMonitoring = 1;
    EXPECT_FALSE(armed());
    v.m_bMonitoring = 0;
    v.m_nLcdLevel = 2;
    EXPECT_FALSE(armed());
    v.m_nLcdLevel = 1;
    v.m_bCtrlDown = 0;
    // Every condition for arming holds again here, so it is the key alone that makes the
    // difference.
    v.OnPanelKeyDown('A', 1, 0);
    EXPECT_EQ(v.m_bCtrlDown, 0);
}

// One program open in a real main frame, as the editor runs it.
class LadderFrameTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
        // A fatal failure in SetUp keeps the test body from running. The tests need the top rows
        // in sight without scrolling: row 1, for example, ends at y = 20 + 2 * 62 = 144, inside a
        // client area higher than 186 pixels.
        ASSERT_GT(m_pCanvas->GetClientSize().y, 3 * LADDER_ROW_HEIGHT);
    }
    int TopY() const { return m_pView->GetScrollPosition().y; }
    // Both edges are compared in page coordinates, with the scroll position as the top of the
    // window. A row that ends exactly at the window's lower edge still counts as whole.
    bool RowShowsWhole(int nRow) const {
        return LadderRowTop(nRow) >= TopY() && LadderRowBottom(nRow) <= TopY() + m_pCanvas->GetClientSize().y;
    }
    // This view has a real window that scrolls, so the page point must be converted to client
    // coordinates before it goes to a mouse handler.
    wxPoint ClientCell(int nCol, int nRow) const {
        const int x = LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH * nCol + 10;
        return m_pView->LogicalToClient(wxPoint(x, LadderRowTop(nRow) + 10));
    }
    bool CursorIs(int nCursorId) const {
        const wxCursor& cursor = m_pCanvas->GetCursor();
        // The standard cursor is represented by an invalid wxCursor, so it is recognised by IsOk.
        // IsSameAs compares the shared data and not the picture, so ToolCursor has to give out the
        // same cursor data on every call for an id.
        return nCursorId == res::IDCUR_STANDARD ? !cursor.IsOk() : cursor.IsSameAs(ToolCursor(nCursorId));
    }
};

TEST_F(LadderFrameTest, ScrollToLineScrollsInWholeRowsOnlyAsFarAsNeeded) {
    m_pView->ScrollToLine(1);
    EXPECT_EQ(TopY(), 0) << "a row that shows needs no scroll";

    m_pView->ScrollToLine(100);
    EXPECT_TRUE(RowShowsWhole(100));
    EXPECT_FALSE(RowShowsWhole(101)) << "down: the row becomes the last one that shows whole";
    EXPECT_EQ(TopY() % LADDER_ROW_HEIGHT, 0);

    m_pView->ScrollToLine(50);
    // The scroll position is 3100 while row 50 starts at y = 3120: the 20 pixels of the top margin
    // stay above the row, as they do at position 0.
    EXPECT_EQ(TopY(), 50 * LADDER_ROW_HEIGHT) << "up: the row becomes the top row";

    m_pView->ScrollToLine(5000);
    EXPECT_TRUE(RowShowsWhole(299)) << "a row past the end is the last row";
    m_pView->ScrollToLine(-7);
    EXPECT_EQ(TopY(), 0);
}

TEST_F(LadderFrameTest, ArrowKeysKeepTheCursorRowInView) {
    // The cursor starts in row 0, so 40 presses bring it to row 40, and each one must also scroll
    // when the row would leave the window.
    for (int i = 0; i < 40; ++i)
        m_pView->OnGridKeyDown(WXK_DOWN, 1, 0);
    EXPECT_TRUE(RowShowsWhole(40));
    m_pView->OnGridKeyDown(WXK_PAGEDOWN, 1, 0);
    int nCol = 0, nRow = 0;
    ASSERT_TRUE(m_pView->FindCursorCell(nCol, nRow));
    // Page down moves by the number of whole rows that fit, with the remainder dropped: a client
    // height of 700 would give 700 / 62 = 11 rows.
    EXPECT_EQ(nRow, 40 + m_pCanvas->GetClientSize().y / LADDER_ROW_HEIGHT);
    EXPECT_TRUE(RowShowsWhole(nRow));
    m_pView->OnGridKeyDown(WXK_HOME, 1, VIEW_MK_CONTROL);
    EXPECT_EQ(TopY(), 0);
}

TEST_F(LadderFrameTest, TogglesFlipTheirPartsAndCheckTheirItems) {
    struct Toggle {
        int nCommand;
        int CRH5LADDERView::*pFlag;
    };
    const Toggle toggles[] = {
        {res::ID_SHOW_USAGE_STRIP, &CRH5LADDERView::m_bShowUsageStrip},
        {res::ID_SHOW_EXTRA, &CRH5LADDERView::m_bShowExtra},
        {res::ID_SHOW_CELL_COUNT, &CRH5LADDERView::m_bShowCellCount},
    };
    // Each command is sent twice, so the flag and the menu's check mark are seen in both states
    // and end as they began.
    for (const Toggle& t : toggles) {
        EXPECT_TRUE(Checked(t.nCommand));
        Command(t.nCommand);
        EXPECT_EQ(m_pView->*t.pFlag, 0) << "command " << t.nCommand;
        EXPECT_FALSE(Checked(t.nCommand));
        Command(t.nCommand);
        EXPECT_EQ(m_pView->*t.pFlag, 1);
        EXPECT_TRUE(Checked(t.nCommand));
    }

    // The dock manager is asked for the real state of the three panes, because m_bBarsShown alone
    // would not show whether the bars followed it. One hidden bar is enough for false.
    const auto barsShown = [this] {
        for (int i = 1; i <= 3; ++i)
            if (!m_pFrame->GetDockManager().GetPane(m_pFrame->GetBar(i)).IsShown())
                return false;
        return true;
    };
    EXPECT_TRUE(Checked(res::ID_TOGGLE_CONTROL_BARS));
    Command(res::ID_TOGGLE_CONTROL_BARS);
    EXPECT_EQ(m_pFrame->m_bBarsShown, 0);
    EXPECT_FALSE(barsShown());
    EXPECT_FALSE(Checked(res::ID_TOGGLE_CONTROL_BARS));
    Command(res::ID_TOGGLE_CONTROL_BARS);
    EXPECT_EQ(m_pFrame->m_bBarsShown, 1);
    EXPECT_TRUE(barsShown());
    EXPECT_TRUE(Checked(res::ID_TOGGLE_CONTROL_BARS));
}

TEST_F(LadderFrameTest, CursorShowsWhatTheToolWouldDoUnderThePointer) {
    m_pView->m_nTool = ekInput;
    m_pView->m_bSelectMode = 0;
    // Column 2 holds contacts and column 3 is a link column, so a step of one cell turns the input
    // cursor into its refusal.
    m_pView->OnGridMouseMove(0, ClientCell(2, 3));
    EXPECT_TRUE(CursorIs(res::IDCUR_INPUT));
    m_pView->OnGridMouseMove(0, ClientCell(3, 3));
    EXPECT_TRUE(CursorIs(res::IDCUR_CONTACT_NO));
    m_pView->OnGridButtonUp(0, ClientCell(6, 3));
    EXPECT_TRUE(CursorIs(res::IDCUR_CONTACT_NO));

    m_pView->OnGridKeyDown(WXK_ESCAPE, 1, 0);
    EXPECT_EQ(m_pView->m_nTool, ekNone);
    m_pView->OnGridMouseMove(0, ClientCell(6, 3));
    EXPECT_TRUE(CursorIs(res::IDCUR_POINTER_GRID));
    m_pView->OnGridMouseMove(0, ClientCell(-3, 3));
    EXPECT_TRUE(CursorIs(res::IDCUR_STANDARD));

    m_pView->m_nTool = ekTimer;
    m_pView->OnGridMouseMove(0, ClientCell(6, 3));
    EXPECT_TRUE(CursorIs(res::IDCUR_COIL));
    // No mouse move follows the click, so the handler itself must renew the cursor when it ends
    // the tool.
    m_pView->OnGridRButtonDown(VIEW_MK_RBUTTON, ClientCell(6, 3));
    EXPECT_TRUE(CursorIs(res::IDCUR_POINTER_GRID)) << "back to pointer mode";

    // In panel mode the right button starts a key hold, and the cursor has to show it at once,
    // again without a move.
    m_pView->m_nDisplayMode = 1;
    m_pView->OnPanelRButtonDown(VIEW_MK_RBUTTON, wxPoint(50, 50));
    EXPECT_TRUE(CursorIs(res::IDCUR_KEY_HOLD));
}

}  // namespace
