// Tests of the find, replace and compare result windows on a real view: the controls as the user sets
// them, the buttons pressed, the messages answered, and the cursor, cells and undo ring afterwards.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstring>
#include <string>

#include "core/message_dlg.h"
#include "core/rh5ladder_doc.h"
#include "core/text_msg_dlg.h"
#include "editor/find_dlg.h"
#include "editor/find_operand_dlg.h"
#include "editor/find_result_dlg.h"
#include "editor/ladder_geometry.h"
#include "editor/result_list_ctrl.h"
#include "editor/rung_comment_dlg.h"
#include "ladder_fixture.h"
#include "model/undo_ring.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "support/expect_window.h"
#include "support/frame_fixture.h"
#include "support/settle.h"

namespace {

// The fixture program, display rows top to bottom:
//   row 0  line 0   I01 | ... | ... | Q01
//   row 1  line 1   X01 - ... | ... | ...       (the wire after X01 leads on to the coil)
//   row 2  a comment row
//   row 3  line 2   ... | ... | ... | T05
//   row 4  line 3   X01 | T05 | ... | Q02
class FindReplaceDlgTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        // The raw pointer stays usable only until TearDown resets m_pView, so nothing may touch
        // m_pDoc after that.
        m_pDoc = new CRH5LADDERDoc;  // the document goes with its last view
        View().SetDocument(m_pDoc);
        View().m_rcClient = wxRect(0, 0, 1200, 700);
        Rows("PPCP");
        Contact(0, 0, "I01");
        // The second argument is the byte kept in front of a coil's operand: Coil(2, 7, "T05") is
        // what the tests read back as the four bytes "\x07T05".
        Coil(0, 7, "Q01");
        Contact(1, 0, "X01");
        // This sets the fourth byte of the cell of X01, the link to its right. ReplaceAllByNothing
        // relies on it: once the operand is blanked, the cell must read "   -", with the wire
        // still there.
        View().m_lines[LadderLinkIndex(1, 0)] = LINK_WIRE;
        Coil(2, 7, "T05");
        Contact(3, 0, "X01");
        Contact(3, 1, "T05");
        Coil(3, 7, "Q02");
        View().UpdateOperandUsage();
        // The snapshot is the state the first undo returns to, so it has to come after every cell
        // is placed.
        View().SaveUndoState();
    }
    void TearDown() override {
        // A test opens at most the windows it asks for, so either pointer may still be null. Both
        // windows hold a pointer to the view and are therefore dismissed before the view is
        // deleted.
        for (wxDialog* pDlg : {static_cast<wxDialog*>(m_pFind), static_cast<wxDialog*>(m_pReplace)})
            if (pDlg)
                pDlg->Destroy();
        // Several tests end with a modified document. The flag is cleared while the document still
        // exists, since it goes with the view on the next line.
        m_pDoc->Modify(false);
        m_pView.reset();
        // Destroy only queues a top-level window for deletion. The idle pass is what deletes the
        // queued windows, so none is carried over into the next test.
        wxTheApp->ProcessIdle();
        LadderViewTest::TearDown();
    }

    // The window is made on first use and the same one is returned afterwards, so field contents
    // and radio choices carry over between presses within one test.
    CFindDlg& FindDlg() {
        if (!m_pFind) {
            m_pFind = new CFindDlg;
            EXPECT_TRUE(m_pFind->Create(nullptr));
            m_pFind->SetView(&View());
        }
        return *m_pFind;
    }
    CFindOperandDlg& ReplaceDlg() {
        if (!m_pReplace) {
            m_pReplace = new CFindOperandDlg;
            EXPECT_TRUE(m_pReplace->Create(nullptr));
            m_pReplace->SetView(&View());
        }
        return *m_pReplace;
    }
    // Presses a button of a window as a click does.
    static void Press(wxWindow& dlg, int nId) {
        auto* pButton = dynamic_cast<wxButton*>(dlg.FindWindow(nId));
        ASSERT_NE(pButton, nullptr) << nId;
        wxCommandEvent event(wxEVT_BUTTON, nId);
        event.SetEventObject(pButton);
        // A command event the button does not handle travels up to its parents, which is how it
        // reaches the dialog.
        pButton->ProcessWindowEvent(event);
    }
    static void Choose(wxWindow& dlg, int nRadio) {
        auto* pRadio = dynamic_cast<wxRadioButton*>(dlg.FindWindow(nRadio));
        ASSERT_NE(pRadio, nullptr) << nRadio;
        // SetValue changes the button without sending an event, so the event a user's click would
        // cause is sent by hand. Without it the dialog's handler would not run and, for example,
        // the comment field would stay disabled after choosing the search by comment.
        pRadio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, nRadio);
        event.SetEventObject(pRadio);
        pRadio->ProcessWindowEvent(event);
    }
    // Gives column first, then display row. Cells stand in the even columns and the links between
    // them in the odd ones: cell 1 is column 2, the link after cell 0 is column 1 and the coil is
    // column 6. When no cursor is found the test fails and the pair is {-1, -1}.
    std::pair<int, int> Cursor() {
        int nCol = -1, nRow = -1;
        EXPECT_TRUE(View().FindCursorCell(nCol, nRow));
        return {nCol, nRow};
    }
    // Takes a display row, not a program line, and reads the first line of that row's comment up
    // to its terminating zero.
    std::string Comment(int nRow) { return reinterpret_cast<const char*>(View().m_rowComments[nRow][0]); }
    std::string CellBytes(int nLine, int nCell) {
        return std::string(reinterpret_cast<const char*>(View().m_lines + LadderCellIndex(nLine, nCell)), 4);
    }
    // The point of the dialog over the middle of line nItem of its list.
    static wxPoint ItemPoint(wxWindow& dlg, const CResultListCtrl& list, long nItem) {
        // The rectangle is in the list's own client coordinates, while OnHitAt and ClientToScreen
        // are called on the dialog, hence the mapping.
        wxRect rc;
        EXPECT_TRUE(list.GetItemRect(nItem, rc));
        return MapClientPoint(&list, rc.GetPosition() + wxSize(rc.width / 2, rc.height / 2), &dlg);
    }

    CRH5LADDERDoc* m_pDoc = nullptr;
    CFindDlg* m_pFind = nullptr;
    CFindOperandDlg* m_pReplace = nullptr;
};

// Expects a message with exactly this text and closes it with the cancel button. The text is
// captured by value because the check runs later, when the message is open and this function has
// returned.
CExpectWindow<CMessageDlg::CWindow> ExpectMessage(const wxString& strText) {
    return CExpectWindow<CMessageDlg::CWindow>(
        res::IDC_MSG_CANCEL, [strText](CMessageDlg::CWindow& wnd) { EXPECT_EQ(wnd.GetText(), strText); });
}

// Works like ExpectMessage, but for the question window and with the button to press chosen by the
// caller.
CExpectWindow<CTextMsgDlg::CWindow> AnswerQuestion(int nAnswer, const wxString& strText) {
    return CExpectWindow<CTextMsgDlg::CWindow>(
        nAnswer, [strText](CTextMsgDlg::CWindow& wnd) { EXPECT_EQ(wnd.GetText(), strText); });
}

TEST_F(FindReplaceDlgTest, FindNextWalksToEachT05AndSaysWhenThereIsNoneLeft) {
    CFindDlg& dlg = FindDlg();
    EXPECT_TRUE(dlg.ElementEdit()->IsEnabled());
    EXPECT_FALSE(dlg.CommentEdit()->IsEnabled());
    dlg.ElementEdit()->SetValue("T05");
    Press(dlg, res::IDC_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(6, 3)) << "the coil of the line below the comment row";
    Press(dlg, res::IDC_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(2, 4));
    const wxString strNotFound =
        LoadResString(res::IDS_NOT_FOUND_BEFORE) + "T05" + LoadResString(res::IDS_NOT_FOUND_AFTER);
    // The search does not wrap round: below (2, 4) there is no further T05, so the message comes
    // up although two stand at or above the cursor.
    wxTEST_DIALOG(Press(dlg, res::IDC_FIND_NEXT), ExpectMessage(strNotFound));
    EXPECT_EQ(Cursor(), std::make_pair(2, 4)) << "the cursor stays";

    Choose(dlg, res::IDC_FIND_UP);
    Press(dlg, res::IDC_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(6, 3));
    EXPECT_FALSE(m_pDoc->IsModified()) << "a search never changes the program";
}

TEST_F(FindReplaceDlgTest, FindAllByCommentListsEachElementAndAClickOnALineMovesTheCursor) {
    // Two elements share one comment, so the search by comment has to list the places of both, in
    // program order and not grouped by element.
    Note("T05", "Pump");
    Note("X01", "Pump");
    CFindDlg& dlg = FindDlg();
    Choose(dlg, res::IDC_FIND_BY_COMMENT);
    EXPECT_FALSE(dlg.ElementEdit()->IsEnabled());
    ASSERT_TRUE(dlg.CommentEdit()->IsEnabled());
    dlg.CommentEdit()->SetValue("Pump");
    Press(dlg, res::IDC_FIND_ALL);
    CResultListCtrl& list = *dlg.m_list;
    ASSERT_EQ(list.GetItemCount(), 4);
    // The second text is the display row counted from 1, with the comment row included: T05 in row
    // 3 shows as "004", and both contacts of row 4 as "005".
    const char* expected[4][2] = {{"X01", "002"}, {"T05", "004"}, {"X01", "005"}, {"T05", "005"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.GetItemText(i, 1), expected[i][0]) << i;
        EXPECT_EQ(list.GetItemText(i, 2), expected[i][1]) << i;
    }
    dlg.OnHitAt(ItemPoint(dlg, list, 3));
    EXPECT_EQ(Cursor(), std::make_pair(2, 4));
    EXPECT_EQ(list.GetChosenItem(), 3);

    // "Pum" is only the start of the comment, which shows that the whole comment has to match.
    dlg.CommentEdit()->SetValue("Pum");
    const wxString strNotFound =
        LoadResString(res::IDS_NO_COMMENT_BEFORE) + "Pum" + LoadResString(res::IDS_NOT_FOUND_AFTER);
    wxTEST_DIALOG(Press(dlg, res::IDC_FIND_NEXT), ExpectMessage(strNotFound));
    Press(dlg, res::IDC_FIND_ALL);
    EXPECT_EQ(list.GetItemCount(), 0) << "a comment no element carries lists nothing";
}

TEST_F(FindReplaceDlgTest, ARealClickOnTheShownListMovesTheCursor) {
    CFindDlg& dlg = FindDlg();
    dlg.Show();
    dlg.ElementEdit()->SetValue("X01");
    Press(dlg, res::IDC_FIND_ALL);
    // The count is asserted because the loop below asks for the rectangle of item 1, the X01 in
    // row 4.
    ASSERT_EQ(dlg.m_list->GetItemCount(), 2);
    // The window manager may take a while to map the window on a loaded machine (or under the
    // sanitizers); the click only means something once the list is on the screen where it is drawn.
    ASSERT_TRUE(YieldUntil([&] { return dlg.m_list->IsShownOnScreen(); }, "the result list shown"));
    ASSERT_TRUE(WaitForSettledLayout(dlg, "the find dialog"));
    // The test programs share one screen: a window another one opens may still take a click, so the
    // dialog is raised and clicked again until the click lands.
    wxUIActionSimulator sim;
    // The loop runs up to 500 turns of at least 10 ms, about five seconds, and clicks again every
    // 50 turns, so at most ten times. It ends as soon as the cursor reaches (0, 4); if it never
    // does, the check after the loop fails.
    for (int i = 0; i < 500 && Cursor() != std::make_pair(0, 4); ++i) {
        if (i % 50 == 0) {
            dlg.Raise();
            wxYield();
            sim.MouseMove(dlg.ClientToScreen(ItemPoint(dlg, *dlg.m_list, 1)));
            sim.MouseClick();
        }
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_EQ(Cursor(), std::make_pair(0, 4));
    EXPECT_EQ(dlg.m_list->GetChosenItem(), 1);
    dlg.Hide();
}

TEST_F(FindReplaceDlgTest, ReplaceAsksThenReplacesAsAnEditThatUndoTakesBack) {
    CFindOperandDlg& dlg = ReplaceDlg();
    // Operands are brought to two digits before use: "T5" is sought as T05 and "T006" is written
    // as T06, as the question's text shows.
    dlg.SearchEdit()->SetValue("T5");
    dlg.ReplacementEdit()->SetValue("T006");
    const wxString strAsk = wxString::Format(LoadResString(res::IDS_REPLACE_ASK), "T05", "T06");
    wxTEST_DIALOG(Press(dlg, wxID_OK), AnswerQuestion(res::IDC_MSG_CANCEL, strAsk));
    EXPECT_EQ(Cursor(), std::make_pair(6, 3)) << "the occurrence is marked";
    EXPECT_EQ(CellBytes(2, 3), "\x07T05") << "Cancel changes nothing";
    EXPECT_FALSE(m_pDoc->IsModified());

    // The next press goes on from the marked cell.
    wxTEST_DIALOG(Press(dlg, wxID_OK), AnswerQuestion(res::IDC_MSG_OK, strAsk));
    // The search starts behind the marked coil, so this time the contact in row 4 is offered and
    // replaced, and the coil refused before keeps T05.
    EXPECT_EQ(Cursor(), std::make_pair(2, 4));
    EXPECT_EQ(CellBytes(3, 1).substr(0, 3), "T06");
    EXPECT_EQ(CellBytes(2, 3), "\x07T05");
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(dlg.m_nFoundPos, -1);
    // The mark for number n stands at offset n + 1, so T05 is at 6 and T06 at 7. T05 stays marked
    // because the coil still uses it.
    EXPECT_EQ(View().m_strUsage[6].substr(0, 8), "      **") << "the strip marks T05 and T06";

    ASSERT_TRUE(CanUndo(View().m_undo));
    View().OnEditUndo();
    EXPECT_EQ(CellBytes(3, 1).substr(0, 3), "T05");
}

TEST_F(FindReplaceDlgTest, UndoAfterACommentEditAndAReplaceTakesBackTheReplaceOnly) {
    RowComment(2, 0, "OLD TEXT");
    // SetUp took its snapshot before this comment was written. Without a second one, no stored
    // state would hold "OLD TEXT" for the last undo to return to.
    View().SaveUndoState();  // the program as opened
    ASSERT_TRUE(View().SetCursorCell(0, 2));
    const int x = LadderOriginX(View().m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH + 10;
    wxTEST_DIALOG(
        View().EditCellAt({x, LadderRowTop(2) + 10}),
        CExpectWindow<CRungCommentDlg>(wxID_OK, [](CRungCommentDlg& dlg) { dlg.m_strLine1 = "NEW"; }));
    ASSERT_EQ(Comment(2), "NEW");
    EXPECT_TRUE(m_pDoc->IsModified());

    CFindOperandDlg& dlg = ReplaceDlg();
    dlg.SearchEdit()->SetValue("T05");
    dlg.ReplacementEdit()->SetValue("T06");
    // The cursor is on row 2, so the first T05 below it is the coil in row 3.
    wxTEST_DIALOG(
        Press(dlg, wxID_OK),
        AnswerQuestion(res::IDC_MSG_OK, wxString::Format(LoadResString(res::IDS_REPLACE_ASK), "T05", "T06")));
    ASSERT_EQ(CellBytes(2, 3), "\x07T06");

    View().OnEditUndo();
    EXPECT_EQ(CellBytes(2, 3), "\x07T05") << "the replace is taken back";
    EXPECT_EQ(Comment(2), "NEW") << "and nothing before it";
    ASSERT_TRUE(CanUndo(View().m_undo));
    View().OnEditUndo();
    EXPECT_EQ(Comment(2), "OLD TEXT") << "the comment edit is a step of its own";
    // Two steps were undone, so two redos are needed: the first brings back the comment, the
    // second the replacement.
    View().OnEditRedo();
    View().OnEditRedo();
    EXPECT_EQ(Comment(2), "NEW");
    EXPECT_EQ(CellBytes(2, 3), "\x07T06");
}

TEST_F(FindReplaceDlgTest, AnOperandThatIsNotValidOrNotOnTheModelIsToldAndNothingIsSought) {
    CFindOperandDlg& dlg = ReplaceDlg();
    dlg.SearchEdit()->SetValue("t0a");
    dlg.ReplacementEdit()->SetValue("T06");
    const wxString strBefore = LoadResString(res::IDS_OPERAND_BEFORE);
    const wxString strAfter = LoadResString(res::IDS_OPERAND_AFTER);
    // The message quotes the operand as typed, not in a corrected form. The unchanged cursor shows
    // that the search did not start.
    wxTEST_DIALOG(Press(dlg, wxID_OK), ExpectMessage(strBefore + "t0a" + strAfter));
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));

    View().m_byModelCode = 0x08;  // a model without P blocks; the view's document names it
    m_pDoc->m_nModelCode = 0x08;
    // Both model codes are changed before the view is handed over again, so the dialog meets the
    // new model whether it reads it here or on the press.
    dlg.SetView(&View());
    dlg.SearchEdit()->SetValue("T05");
    dlg.ReplacementEdit()->SetValue("P1");
    const wxString strText = strBefore + "P1" + strAfter + "\n" +
                             wxString::Format(LoadResString(res::IDS_OPERAND_NOT_ON_MODEL), "P");
    wxTEST_DIALOG(Press(dlg, wxID_OK), ExpectMessage(strText));
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
}

TEST_F(FindReplaceDlgTest, ReplaceAllByNothingClearsEveryContactAndKeepsTheWires) {
    CFindOperandDlg& dlg = ReplaceDlg();
    Choose(dlg, res::IDC_REPLACE_DOWN_WRAP);
    dlg.SearchEdit()->SetValue("X1");
    dlg.ReplacementEdit()->SetValue("");
    const wxString strAsk = wxString::Format(LoadResString(res::IDS_REPLACE_ASK), "X01", "   ");
    // X01 stands in rows 1 and 4, but only one question is expected: its answer holds for the
    // whole run. An empty replacement appears in it as three blanks, the width of an operand.
    wxTEST_DIALOG(Press(dlg, res::IDC_REPLACE_ALL), AnswerQuestion(res::IDC_MSG_OK, strAsk));
    EXPECT_EQ(CellBytes(1, 0), "   -");
    EXPECT_EQ(CellBytes(3, 0).substr(0, 3), "   ");
    EXPECT_EQ(Cursor(), std::make_pair(0, 4)) << "the cursor on the last cell replaced";
    EXPECT_TRUE(m_pDoc->IsModified());

    // A coil refuses an input: told, and the run stops without a change.
    dlg.SearchEdit()->SetValue("T05");
    dlg.ReplacementEdit()->SetValue("I02");
    wxTEST_DIALOG(
        Press(dlg, res::IDC_REPLACE_ALL),
        AnswerQuestion(res::IDC_MSG_OK, wxString::Format(LoadResString(res::IDS_REPLACE_ASK), "T05", "I02")),
        AnswerQuestion(res::IDC_MSG_OK,
                       wxString::Format(LoadResString(res::IDS_REPLACE_REFUSED), "T05", "I02")));
    EXPECT_EQ(CellBytes(2, 3), "\x07T05");
}

TEST_F(FindReplaceDlgTest, ReplaceAllOneWaySaysItFoundNothingOnThatSideOfTheCursor) {
    // The only I01 stands under the cursor, which a search one way from it leaves out.
    struct Case {
        int nRadio;
        unsigned nMessageEnd;
    };
    const Case cases[] = {
        {res::IDC_REPLACE_DOWN, res::IDS_NOT_FOUND_BELOW},
        {res::IDC_REPLACE_UP, res::IDS_NOT_FOUND_ABOVE},
    };
    CFindOperandDlg& dlg = ReplaceDlg();
    dlg.SearchEdit()->SetValue("I01");
    dlg.ReplacementEdit()->SetValue("I02");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRadio);
        // The cursor is put back on I01 for each direction, so that both cases start from the same
        // cell.
        ASSERT_TRUE(View().SetCursorCell(0, 0));
        Choose(dlg, c.nRadio);
        const wxString strText =
            LoadResString(res::IDS_NOT_FOUND_BEFORE) + "I01" + LoadResString(c.nMessageEnd);
        // Replace all and the single replace must give the same message, and neither may ask
        // first, since there is nothing to replace.
        wxTEST_DIALOG(Press(dlg, res::IDC_REPLACE_ALL), ExpectMessage(strText));
        wxTEST_DIALOG(Press(dlg, wxID_OK), ExpectMessage(strText));
        EXPECT_EQ(CellBytes(0, 0).substr(0, 3), "I01");
    }
    // The whole program is searched from its top, the cursor's cell with it.
    Choose(dlg, res::IDC_REPLACE_DOWN_WRAP);
    wxTEST_DIALOG(
        Press(dlg, res::IDC_REPLACE_ALL),
        AnswerQuestion(res::IDC_MSG_OK, wxString::Format(LoadResString(res::IDS_REPLACE_ASK), "I01", "I02")));
    EXPECT_EQ(CellBytes(0, 0).substr(0, 3), "I02");
}

TEST_F(FindReplaceDlgTest, TheCompareListShowsEachDifferenceAndAClickMarksItsCell) {
    CFindResultDlg* pDlg = new CFindResultDlg(&View());
    // An empty set of differences still fills one line, with the number "0" and the text that
    // there are none.
    pDlg->ShowDifferences(&View(), {}, nullptr);
    ASSERT_NE(pDlg->m_list, nullptr);
    ASSERT_EQ(pDlg->m_list->GetItemCount(), 1);
    EXPECT_EQ(pDlg->m_list->GetItemText(0, 1), "0");
    EXPECT_EQ(pDlg->m_list->GetItemText(0, 2), LoadResString(res::IDS_NO_DIFFERENCES));

    // Each difference names a display row, a cell and a kind. The row is shown counted from 1, so
    // row 4 of the second one becomes "005".
    pDlg->ShowDifferences(&View(), {{3, 1, DIFF_CONTACT}, {4, 0, DIFF_VERTICAL_LINK}}, nullptr);
    CResultListCtrl& list = *pDlg->m_list;
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 1), "002");
    EXPECT_EQ(list.GetItemText(1, 2), "005");
    EXPECT_EQ(list.GetItemText(0, 3), LoadResString(res::IDS_DIFF_CONTACT));
    EXPECT_EQ(list.GetItemText(1, 3), LoadResString(res::IDS_DIFF_VERTICAL_LINK));
    // Both differences are marked by cell index, but a contact in cell 1 gives column 2, while a
    // link at cell 0 gives column 1, the odd column behind that cell.
    pDlg->OnHitAt(ItemPoint(*pDlg, list, 1));
    EXPECT_EQ(Cursor(), std::make_pair(1, 4)) << "a vertical link's difference marks the link position";
    pDlg->OnHitAt(ItemPoint(*pDlg, list, 0));
    EXPECT_EQ(Cursor(), std::make_pair(2, 3));
    pDlg->Destroy();
}

// The commands in the editor's frame.
class FindCommandTest : public CFrameTest {};

TEST_F(FindCommandTest, FindAndReplaceOpenTheirWindowsOnlyWhileTheLadderIsEdited) {
    OpenProgram();
    // Asks the frame as the menu does before it draws a command. A new update event reads as not
    // enabled, so true means that a handler has enabled the command.
    auto enabled = [this](int nId) {
        wxUpdateUIEvent event(nId);
        event.SetEventObject(m_pFrame);
        m_pFrame->ProcessWindowEvent(event);
        return event.GetEnabled();
    };
    EXPECT_TRUE(enabled(res::ID_EDIT_FIND));
    EXPECT_TRUE(enabled(res::ID_EDIT_REPLACE));
    Command(res::ID_EDIT_FIND);
    ASSERT_TRUE(m_pView->m_pFindDlg->IsShown());
    EXPECT_EQ(m_pView->m_pFindDlg->GetParent(), m_pFrame);
    // Cancel only hides the window, so its handle must still exist afterwards.
    m_pView->m_pFindDlg->OnCancel();
    EXPECT_FALSE(m_pView->m_pFindDlg->IsShown());
    EXPECT_NE(m_pView->m_pFindDlg->GetHandle(), nullptr) << "hidden, not destroyed";
    Command(res::ID_EDIT_REPLACE);
    EXPECT_TRUE(m_pView->m_pReplaceDlg->IsShown());

    m_pView->m_bSimulating = 1;
    EXPECT_FALSE(enabled(res::ID_EDIT_FIND));
    EXPECT_FALSE(enabled(res::ID_EDIT_REPLACE));
    // Each condition is cleared before the next is set, so that the display mode alone is shown to
    // disable the command. The last line restores the mode before the frame is torn down.
    m_pView->m_bSimulating = 0;
    m_pView->m_nDisplayMode = 1;
    EXPECT_FALSE(enabled(res::ID_EDIT_FIND));
    m_pView->m_nDisplayMode = 0;
}

}  // namespace
