// The element comment table as a user works it: shown and hidden by its commands, comments typed into
// the grid and stored on a kind change or Apply, used marks and live states, and a program reset.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/radiobut.h>

#include <cstring>

#include "model/elem_note.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "sim/ui/screen_place.h"
#include "support/frame_fixture.h"
#include "support/settle.h"
#include "support/toolkit_wait.h"
#include "table_grids_test.h"
#include "tables/comment_list_ctrl.h"
#include "tables/elem_table_dlg.h"

namespace {

using Col = CCommentListCtrl::Column;

class ElemTableTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
        m_pDoc->Modify(false);
    }
    void TearDown() override {
        if (m_pView && m_pView->m_pElemTable && m_pView->m_pElemTable->GetHandle())
            m_pView->m_pElemTable->Hide();
        CFrameTest::TearDown();
    }
    CElemTableDlg& Table() { return *m_pView->m_pElemTable; }
    CCommentListCtrl& List() { return *Table().GetList(); }
    std::string Note(int nKind, int nKey) {
        const CElemNoteMap* pTable = m_pView->m_pElemNote->FindTable(nKind);
        return pTable ? pTable->GetNote(nKey) : std::string();
    }
    void SetNote(int nKind, int nKey, const std::string& strText) {
        CElemNote& store = *m_pView->m_pElemNote;
        CElemNoteMap* pTable = store.FindTable(nKind) ? store.FindTable(nKind) : store.AddTable(nKind);
        pTable->SetNote(nKey, strText);
    }
    void ChooseKind(const wxString& strName) {
        wxChoice* pKinds = Table().GetKindList();
        pKinds->SetStringSelection(strName);
        wxCommandEvent event(wxEVT_CHOICE, pKinds->GetId());
        event.SetInt(pKinds->GetSelection());
        event.SetEventObject(pKinds);
        pKinds->GetEventHandler()->ProcessEvent(event);
    }
    void Press(int nId) {
        wxCommandEvent event(wxEVT_BUTTON, nId);
        event.SetEventObject(Table().FindWindow(nId));
        Table().FindWindow(nId)->GetEventHandler()->ProcessEvent(event);
    }
    // Types a comment into a row's cell, as a click, the keys and Enter do.
    void TypeComment(int nRow, const std::string& strText) {
        ClickCell(List(), nRow, Col::COL_COMMENT);
        ASSERT_TRUE(List().IsCellEditControlShown());
        OpenEditText(List())->Clear();
        TypeText(List(), strText);
        PressKey(List(), WXK_RETURN);
    }
};

TEST_F(ElemTableTest, TheCommandsShowTheTableOnTheirKindAndHideIt) {
    SetNote(nkInput, 2, "start");
    Command(res::ID_SHOW_ELEM_TABLE);
    ASSERT_TRUE(Table().IsShown());
    EXPECT_EQ(Table().GetKindList()->GetStringSelection(), "I");
    EXPECT_EQ(List().GetTableRows(), 12);
    EXPECT_EQ(List().GetCellValue(2, Col::COL_NAME), "I03");
    EXPECT_EQ(List().GetCellValue(2, Col::COL_COMMENT), "start");
    Command(res::ID_SHOW_ELEM_TABLE);
    EXPECT_FALSE(Table().IsShown());

    Command(res::ID_SHOW_LIST_T);
    ASSERT_TRUE(Table().IsShown());
    EXPECT_EQ(Table().GetKindList()->GetStringSelection(), "T");
    EXPECT_EQ(List().GetCellValue(30, Col::COL_NAME), "T1F");
}

// The table opens whole on the screen, its buttons in reach; the test command runs this once more on a
// 1024 x 768 screen.
TEST_F(ElemTableTest, TheTableOpensWholeOnTheScreen) {
    Command(res::ID_SHOW_ELEM_TABLE);
    ASSERT_TRUE(Table().IsShown());
    ASSERT_TRUE(WaitForSettledLayout(Table(), "the table"));
    const wxRect area = DisplayAreaOf(&Table());
    EXPECT_TRUE(area.Contains(Table().GetScreenRect()))
        << "the table at " << Table().GetScreenRect().x << ", " << Table().GetScreenRect().y << ", "
        << Table().GetScreenRect().width << " x " << Table().GetScreenRect().height;
    for (const int nId : {int(res::IDC_ELEM_APPLY), int(wxID_CANCEL)}) {
        const wxWindow* pButton = Table().FindWindow(nId);
        ASSERT_NE(pButton, nullptr) << nId;
        EXPECT_TRUE(area.Contains(pButton->GetScreenRect())) << nId;
    }
}

TEST_F(ElemTableTest, ATypedCommentIsStoredOnAKindChangeAndDroppedByCancel) {
    Command(res::ID_SHOW_LIST_M);
    TypeComment(1, "  pump on  ");
    EXPECT_TRUE(List().IsCellEditControlShown()) << "Enter keeps the editor open";
    EXPECT_EQ(List().GetCellValue(1, Col::COL_COMMENT), "  pump on  ");
    EXPECT_EQ(Note(nkMarker, 1), "") << "nothing is stored yet";
    ChooseKind("T");
    EXPECT_EQ(Note(nkMarker, 1), "pump on");
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(List().GetCellValue(0, Col::COL_NAME), "T01");

    TypeComment(4, "delay");
    Press(wxID_CANCEL);
    EXPECT_FALSE(Table().IsShown());
    EXPECT_EQ(Note(nkTimer, 4), "");
    Command(res::ID_SHOW_LIST_T);
    EXPECT_EQ(List().GetCellValue(4, Col::COL_COMMENT), "");
}

TEST_F(ElemTableTest, TheEditorTakesTwelveCharactersAndKeepsALongerStoredComment) {
    SetNote(nkOutput, 0, "a comment longer than twelve");
    Command(res::ID_SHOW_ELEM_TABLE);
    ChooseKind("Q");
    EXPECT_EQ(List().GetCellValue(0, Col::COL_COMMENT), "a comment longer than twelve");
    ClickCell(List(), 0, Col::COL_COMMENT);
    ASSERT_NE(OpenEditText(List()), nullptr);
    EXPECT_EQ(OpenEditText(List())->GetValue(), "a comment longer than twelve");
    PressKey(List(), WXK_DOWN);  // on to Q02, leaving Q01 as it was
    EXPECT_EQ(List().GetGridCursorRow(), 1);
    TypeText(List(), "0123456789ABC");
    EXPECT_EQ(OpenEditText(List())->GetValue(), "0123456789AB");
    PressKey(List(), WXK_TAB);
    EXPECT_TRUE(List().IsCellEditControlShown()) << "Tab goes nowhere in the comment grid";
    List().DisableCellEditControl();
    Press(res::IDC_ELEM_APPLY);
    EXPECT_EQ(Note(nkOutput, 0), "a comment longer than twelve");
    EXPECT_EQ(Note(nkOutput, 1), "0123456789AB");
}

// While a comment is typed into a column too narrow for it, the editor widens to the whole text,
// measured in the grid's font, plus 5 pixels: same left edge, top and height, never past the grid.
TEST_F(ElemTableTest, TheEditorWidensToItsTextUpToTheGridsRightEdge) {
    Command(res::ID_SHOW_LIST_M);
    ASSERT_TRUE(WaitForSettledLayout(Table(), "the table"));  // the columns take their shares first
    // The toolkit's scroll bars take more or less of the cells' window as their state changes, on its
    // own timing: each width is read when it is used.
    const wxWindow& cells = *List().GetGridWindow();
    struct Case {
        const char* pszWhat;
        int nNameWidth;  // the comment column starts here; counted from the right edge when bFromRight
        bool bFromRight;
        int nCommentWidth;
    };
    const Case cases[] = {
        {"a narrow column in the middle", 60, false, 40},
        {"a column at the grid's right edge", 60, true, 40},
    };
    for (const Case& c : cases) {
        List().SetColSize(Col::COL_COMMENT, c.nCommentWidth);
        List().SetColSize(Col::COL_NAME, c.nNameWidth);
        List().ForceRefresh();
        ASSERT_TRUE(WaitForSettledLayout(Table(), c.pszWhat));
        if (c.bFromRight) {
            List().SetColSize(Col::COL_NAME, cells.GetClientSize().x - c.nNameWidth);
            List().ForceRefresh();
            ASSERT_TRUE(WaitForSettledLayout(Table(), c.pszWhat));
        }
        ClickCell(List(), 2, Col::COL_COMMENT);
        wxTextCtrl* pText = OpenEditText(List());
        ASSERT_NE(pText, nullptr) << c.pszWhat;
        pText->Clear();
        const wxRect rcOpened = pText->GetRect();
        EXPECT_LE(rcOpened.width, c.nCommentWidth) << c.pszWhat << ": the editor opens over its cell";
        TypeText(List(), "MMMMMMMMMMMM");
        const wxRect rcTyped = pText->GetRect();
        const int nClient = cells.GetClientSize().x;
        EXPECT_EQ(rcTyped.x, rcOpened.x) << c.pszWhat;
        EXPECT_EQ(rcTyped.y, rcOpened.y) << c.pszWhat;
        EXPECT_EQ(rcTyped.height, rcOpened.height) << c.pszWhat;
        wxClientDC dc(pText);
        dc.SetFont(List().GetFont());
        const int nWanted = dc.GetTextExtent("MMMMMMMMMMMM").x + 5;
        ASSERT_GT(nWanted, c.nCommentWidth) << "the text is wider than its column";
        ASSERT_EQ(rcOpened.x + nWanted > nClient, c.bFromRight)
            << c.pszWhat << ": the text " << (c.bFromRight ? "passes" : "stays inside")
            << " the grid's width " << nClient;
        if (c.bFromRight)
            EXPECT_EQ(rcTyped.GetRight() + 1, nClient) << c.pszWhat;
        else
            EXPECT_EQ(rcTyped.width, nWanted) << c.pszWhat;
        List().CancelEdit();
    }
}

// The comment column is drawn over the grid's own painting at 10 pixels per character from 5 pixels
// right of its painted area, so a comment longer than its column shows whole across the next.
TEST_F(ElemTableTest, ACommentLongerThanItsColumnIsDrawnWhole) {
    SetNote(nkMarker, 1, "IIIIIIIIIIIIIIIIIIII");  // 20 characters: 200 pixels
    Command(res::ID_SHOW_LIST_M);
    ASSERT_TRUE(WaitForSettledLayout(Table(), "the table"));
    List().SetColSize(Col::COL_NAME, 50);
    List().SetColSize(Col::COL_COMMENT, 60);
    List().SetColSize(Col::COL_USED, 150);
    ASSERT_TRUE(WaitForSettledLayout(Table(), "the table with its columns set"));
    const wxSize size = List().GetGridWindow()->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    List().PaintGridWindow(dc, wxRegion(wxRect(size)));
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();

    const wxRect rcCell = List().CellToRect(1, Col::COL_COMMENT);
    const wxRect rcBox = List().CommentTextBox(1);
    EXPECT_EQ(rcBox.x, rcCell.x + 7);
    EXPECT_EQ(rcBox.width, 200);
    // The ink of each of the 20 strokes, one in every 10-pixel step of the box, past the column too.
    auto inkBetween = [&](int x1, int x2) {
        for (int x = x1; x < x2; ++x)
            for (int y = rcBox.y; y < rcBox.GetBottom(); ++y)
                if (x >= 0 && x < image.GetWidth() && image.GetRed(x, y) < 128)
                    return true;
        return false;
    };
    EXPECT_FALSE(inkBetween(rcCell.x + 3, rcBox.x)) << "the text starts 5 pixels into the painted area";
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(inkBetween(rcBox.x + 10 * i, rcBox.x + 10 * (i + 1))) << "character " << i + 1;
    EXPECT_GT(rcBox.x + 10 * 19, rcCell.GetRight()) << "the last characters lie beyond the column";
    EXPECT_FALSE(inkBetween(rcBox.GetRight() + 2, rcBox.GetRight() + 12)) << "nothing after the text";
}

// The header lets the user drag the comment column's edge; the grid ends a drag by setting the width
// and telling it, as here. The width then stays when the window is resized, and a column dragged
// narrower than 5 pixels opens no editor.
TEST_F(ElemTableTest, TheCommentColumnIsResizedByDraggingItsHeaderEdge) {
    Command(res::ID_SHOW_LIST_M);
    ASSERT_TRUE(Table().IsShown());
    ASSERT_TRUE(toolkit_wait::WaitUntilDrawn());
    EXPECT_TRUE(List().CanDragColSize(Col::COL_COMMENT));
    EXPECT_EQ(List().GetColMinimalAcceptableWidth(), 0) << "the column can be dragged down to nothing";
    for (const int nTarget : {150, 3}) {
        SCOPED_TRACE(testing::Message() << "dragged to " << nTarget << " pixels");
        List().SetColSize(Col::COL_COMMENT, nTarget);
        wxGridSizeEvent dragged(List().GetId(), wxEVT_GRID_COL_SIZE, &List(), Col::COL_COMMENT);
        List().GetEventHandler()->ProcessEvent(dragged);
        List().SetSize(List().GetSize() + wxSize(20, 0));
        ASSERT_TRUE(toolkit_wait::WaitUntilDrawn());
        EXPECT_EQ(List().GetColSize(Col::COL_COMMENT), nTarget) << "a size change keeps the dragged width";
        EXPECT_EQ(List().CanEditCell(0, Col::COL_COMMENT), nTarget >= 5);
    }
}

TEST_F(ElemTableTest, PageAndCtrlKeysMoveTheEditorWithinTheCommentColumn) {
    Command(res::ID_SHOW_LIST_M);
    ClickCell(List(), 0, Col::COL_COMMENT);
    PressKey(List(), WXK_END, true);
    EXPECT_EQ(List().GetGridCursorRow(), 62) << "M3F, not the empty row after it";
    PressKey(List(), WXK_DOWN);
    EXPECT_EQ(List().GetGridCursorRow(), 62);
    PressKey(List(), WXK_PAGEUP);
    const int nPageRow = List().GetGridCursorRow();
    EXPECT_LT(nPageRow, 61);
    EXPECT_GE(nPageRow, 0);
    PressKey(List(), WXK_HOME, true);
    EXPECT_EQ(List().GetGridCursorRow(), 0);
    PressKey(List(), WXK_PAGEDOWN);
    EXPECT_EQ(List().GetGridCursorRow(), 62 - nPageRow);
    EXPECT_EQ(List().GetGridCursorCol(), Col::COL_COMMENT);
    EXPECT_TRUE(List().IsCellEditControlShown());
}

TEST_F(ElemTableTest, ApplyStoresRemovesEmptiedCommentsAndSetsTheLadderFlags) {
    SetNote(nkCounter, 2, "old");
    Command(res::ID_SHOW_LIST_C);
    TypeComment(2, "   ");
    dynamic_cast<wxRadioButton*>(Table().FindWindow(res::IDC_ELEM_SHOW_NOTE))->SetValue(true);
    Press(res::IDC_ELEM_APPLY);
    EXPECT_FALSE(Table().IsShown());
    EXPECT_EQ(m_pView->m_pElemNote->FindTable(nkCounter)->GetEntries().size(), 0u);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(m_pView->m_bShowOperandNote, 1);
    EXPECT_EQ(m_pView->m_bShowElemText, 0);
    Command(res::ID_SHOW_LIST_C);
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Table().FindWindow(res::IDC_ELEM_SHOW_NOTE))->GetValue());
}

TEST_F(ElemTableTest, UsedMarksAndLiveStates) {
    uint8_t* pLine = m_pView->m_lines;
    std::memcpy(pLine, "q02 ", 4);
    std::memcpy(pLine + 12, " Q05", 4);
    Command(res::ID_SHOW_ELEM_TABLE);
    ChooseKind("Q");
    EXPECT_EQ(List().GetCellValue(1, Col::COL_USED), "*") << "an inverted contact marks on a fill";
    EXPECT_EQ(List().GetCellValue(4, Col::COL_USED), "*");
    EXPECT_EQ(List().GetCellValue(0, Col::COL_USED), "");

    std::memcpy(pLine + 16, "Q01 ", 4);
    Table().OnRefresh();
    EXPECT_EQ(List().GetCellValue(0, Col::COL_USED), "*") << "the refresh adds new marks";

    m_pView->m_bSimulating = 1;
    m_pView->m_elemState.m_q[2] = 1;
    Table().OnRefresh();
    EXPECT_EQ(List().GetCellValue(2, Col::COL_LIVE), "*");
    EXPECT_EQ(List().GetCellValue(3, Col::COL_LIVE), " ");
    ChooseKind("AS");
    Table().OnRefresh();
    EXPECT_EQ(List().GetCellValue(0, Col::COL_LIVE), "") << "blocks show no live state";
    m_pView->m_bSimulating = 0;
}

TEST_F(ElemTableTest, AProgramResetLeavesNoWindowOnTheOldStore) {
    Command(res::ID_SHOW_LIST_M);
    CElemTableDlg* pOld = m_pView->m_pElemTable;
    ASSERT_TRUE(pOld->IsShown());
    m_pView->ResetProgramData();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    for (wxWindow* pWindow : wxTopLevelWindows)
        EXPECT_FALSE(dynamic_cast<CElemTableDlg*>(pWindow) && pWindow->IsShown());
    ASSERT_NE(m_pView->m_pElemTable, nullptr);
    Command(res::ID_SHOW_LIST_M);
    TypeComment(0, "new");
    Press(res::IDC_ELEM_APPLY);
    EXPECT_EQ(Note(nkMarker, 0), "new");
}

}  // namespace
