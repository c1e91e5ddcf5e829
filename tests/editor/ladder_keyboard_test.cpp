// Tests of the ladder's keys as its window receives them: the view takes every key of its own and lets
// none go on to the toolkit, which would move the focus away with the arrows and scroll the page with
// Home, End and the page keys; the main frame's command keys go on untouched, to their commands.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "model/element_kinds.h"
#include "res/command_ids.h"
#include "support/cancel_dialogs.h"
#include "support/frame_fixture.h"
#include "support/key_event.h"

namespace {

// Declines every question a key asks (the delete key asks before a row goes), so a run of presses
// never waits for an answer.
class CDeclineQuestions : public wxModalDialogHook {
public:
    CDeclineQuestions() { Register(); }
    ~CDeclineQuestions() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_NO; }
    void Exit(wxDialog*) override {}
};

class LadderKeyboardTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
    }
    // A key pressed on the ladder's window; true when the window kept it, so that nothing after the
    // window's own handler (the toolkit's focus moves and scrolling, the frame's keys) sees it.
    bool Press(int nKey, bool bCtrl = false, bool bAlt = false) {
        CTestKeyEvent event(wxEVT_KEY_DOWN, nKey);
        event.SetControlDown(bCtrl);
        event.SetAltDown(bAlt);
        event.SetEventObject(m_pCanvas);
        return m_pCanvas->ProcessWindowEvent(event);
    }
    std::pair<int, int> Cursor() const {
        int nCol = -1, nRow = -1;
        m_pView->FindCursorCell(nCol, nRow);
        return {nCol, nRow};
    }
    int TopRow() const { return m_pCanvas->GetViewStart().y; }
    int RowsShown() const { return (m_pCanvas->GetClientSize().y - LADDER_TOP) / LADDER_ROW_HEIGHT; }
};

TEST_F(LadderKeyboardTest, EveryKeyOfTheTableStaysWithTheLadderAnyNumberOfTimes) {
    struct Case {
        int nKey;
        std::pair<int, int> cursor;  // after five presses from (0, 0)
    };
    const Case cases[] = {
        {WXK_RIGHT, {5, 0}},  {WXK_DOWN, {0, 5}},  {WXK_LEFT, {0, 0}},   {WXK_UP, {0, 0}},
        {WXK_END, {6, 0}},    {WXK_HOME, {0, 0}},  {WXK_RETURN, {0, 5}}, {WXK_INSERT, {0, 0}},
        {WXK_DELETE, {0, 0}}, {WXK_SPACE, {0, 0}}, {'W', {0, 0}},        {'T', {0, 0}},
        {WXK_ESCAPE, {0, 0}},
    };
    CDeclineQuestions decline;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.nKey);
        m_pView->SetCursorCell(0, 0);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(Press(c.nKey)) << "press " << i + 1 << " went on to the toolkit";
        EXPECT_EQ(Cursor(), c.cursor);
    }
}

TEST_F(LadderKeyboardTest, TheViewScrollsOnlyToShowTheCursor) {
    m_pView->SetCursorCell(2, 3);
    EXPECT_TRUE(Press(WXK_END));
    EXPECT_EQ(Cursor(), std::make_pair(LADDER_COIL_COL, 3));
    EXPECT_EQ(TopRow(), 0) << "the cursor's row was in sight";
    EXPECT_TRUE(Press(WXK_HOME));
    EXPECT_EQ(Cursor(), std::make_pair(0, 3));
    EXPECT_EQ(TopRow(), 0);

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Press(WXK_PAGEDOWN));
    const int nRow = Cursor().second;
    EXPECT_GT(nRow, 3 + 2 * RowsShown());
    EXPECT_EQ(nRow, TopRow() + RowsShown() - 1) << "in sight, and scrolled no further than needed";
}

TEST_F(LadderKeyboardTest, CommandKeysGoOnToTheFrameAndLettersWithCtrlOrAltDoNothing) {
    struct Case {
        const char* pszWhat;
        int nKey;
        bool bCtrl, bAlt;
    };
    const Case commands[] = {
        {"copy lines", 'C', true, false},    {"run", 'R', true, false},
        {"exit", 'Q', true, false},          {"help", WXK_F1, false, false},
        {"the File menu", 'F', false, true}, {"the menu bar", WXK_F10, false, false},
    };
    m_pView->m_nTool = ekNone;
    for (const Case& c : commands) {
        EXPECT_FALSE(Press(c.nKey, c.bCtrl, c.bAlt)) << c.pszWhat;
        EXPECT_EQ(m_pView->m_nTool, ekNone) << c.pszWhat << ": the ladder never saw the key";
    }
    // Ctrl+W is the desktop's close key, never the comment row of W; no other letter acts either.
    CCancelDialogs cancel;  // the timer key alone opens the contact dialog at the cursor
    const std::vector<uint8_t> rows(m_pView->m_rowFlags, m_pView->m_rowFlags + sizeof m_pView->m_rowFlags);
    for (const int nKey : {'W', 'T'})
        for (const auto& [bCtrl, bAlt] : {std::pair(true, false), std::pair(false, true)}) {
            Press(nKey, bCtrl, bAlt);
            EXPECT_EQ(m_pView->m_nTool, ekNone) << char(nKey) << (bCtrl ? " with Ctrl" : " with Alt");
            EXPECT_TRUE(std::equal(rows.begin(), rows.end(), m_pView->m_rowFlags)) << char(nKey);
        }
    EXPECT_TRUE(Press('T'));
    EXPECT_EQ(m_pView->m_nTool, EK_NO_TOOL) << "the timer key alone places";
}

}  // namespace
