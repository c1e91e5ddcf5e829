// Tests of the view core: the ladder's scroll geometry, the key filter, print preparation from the
// program store, and, in a real frame, the canvas's scroll sizes, the wheel and the display modes.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "core/child_frame.h"
#include "core/ladder_canvas.h"
#include "core/main_frame.h"
#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "core/tool_bar_ex.h"
#include "link/view_timer_ids.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "support/dialog_answers.h"
#include "support/frame_fixture.h"
#include "support/settle.h"
#include "support/test_env.h"

namespace {

void LoadResources() {
    ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
}

TEST(ViewCoreGeometry, PointsOutsideTheGridHaveNoCellOfIt) {
    struct Case {
        int y;
        int nRow;
    };
    const Case rows[] = {{19, -1}, {-40, -1}, {20, 0}, {81, 0}, {82, 1}, {20 + 62 * 299, 299}};
    for (const Case& c : rows)
        EXPECT_EQ(LadderDisplayRow(c.y), c.nRow) << "y " << c.y;
    // Column 0 of the wheel's grid starts 20 pixels left of the origin.
    const int x0 = LadderOriginX(0, 1200);
    EXPECT_EQ(x0, 400);
    struct ColumnCase {
        int x;
        int nCol;
    };
    const ColumnCase cols[] = {{x0 - 21, -1}, {x0 - 20, 0},  {x0 + 351, 5},
                               {x0 + 352, 6}, {x0 + 413, 6}, {x0 + 414, 7}};
    for (const ColumnCase& c : cols)
        EXPECT_EQ(LadderGridColumn(c.x, x0 - 20), c.nCol) << "x0 + " << c.x - x0;
}

TEST(ViewCoreGeometry, ScrollRequestsLandOnRowsInsideTheRange) {
    struct Case {
        ScrollCode code;
        int nRow, nTrack, nMax;
        int nTarget;
    };
    const Case cases[] = {
        {ScrollCode::LineDown, 4, 0, 290, 5},        {ScrollCode::LineUp, 4, 0, 290, 3},
        {ScrollCode::LineUp, 0, 0, 290, 0},          {ScrollCode::LineDown, 290, 0, 290, 290},
        {ScrollCode::PageDown, 0, 0, 290, 15},       {ScrollCode::PageUp, 10, 0, 290, 0},
        {ScrollCode::PageDown, 280, 0, 290, 290},    {ScrollCode::ThumbTrack, 4, 17, 290, 17},
        {ScrollCode::ThumbTrack, 4, 9999, 290, 290}, {ScrollCode::ThumbRelease, 4, 17, 290, 4},
        {ScrollCode::Top, 200, 0, 290, 0},           {ScrollCode::Bottom, 3, 0, 290, 290},
        {ScrollCode::Bottom, 3, 0, -4, 0},  // a window taller than the page has no range
    };
    for (const Case& c : cases)
        EXPECT_EQ(LadderScrollTarget(c.code, c.nRow, c.nTrack, c.nMax), c.nTarget)
            << "code " << int(c.code) << " from row " << c.nRow;
}

TEST(ViewCoreGeometry, ScrollSizes) {
    EXPECT_EQ(LadderPageHeight(300), 300 * 62 + 20);
    EXPECT_EQ(LadderPageHeight(5000), 800 * 62 + 20);
    EXPECT_EQ(LadderScrollWidth(600, 10), 1004);
    EXPECT_EQ(LadderScrollWidth(1280, 10), 1270);
    EXPECT_EQ(LadderScrollWidth(1280, 20), 1260);
    // Between, the information boxes' column ends at a third of the width + 726.
    EXPECT_EQ(LadderScrollWidth(900, 10), 300 + 726);
    EXPECT_EQ(LadderScrollWidth(1024, 10), 341 + 726);
    // The redrawn bands of a scroll: [xc - 18, xc + 413), [xc - 60, xc - 25), [xc + 416, xc + 726).
    const auto bands = LadderScrollBands(400, 700);
    EXPECT_EQ(bands[0], wxRect(wxPoint(382, 20), wxPoint(812, 699)));
    EXPECT_EQ(bands[1], wxRect(wxPoint(340, 20), wxPoint(374, 699)));
    EXPECT_EQ(bands[2], wxRect(wxPoint(816, 20), wxPoint(1125, 699)));
    EXPECT_EQ(LadderScrollBands(400, 0)[0].height, 0) << "a window of no height redraws nothing";
}

class ViewCoreStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadResources();
        g_nLineLimit = 300;
        m_pView = std::make_unique<CRH5LADDERView>();
    }
    void UseLine(int nLine) { std::memcpy(m_pView->m_lines + PROG_LINE_BYTES * nLine, "I01-", 4); }

    std::unique_ptr<CRH5LADDERView> m_pView;
};

TEST_F(ViewCoreStoreTest, CtrlF4IsSwallowed) {
    struct Case {
        int nKey;
        bool bCtrl;
        bool bSwallowed;
    };
    const Case cases[] = {
        {WXK_F4, true, true}, {WXK_F4, false, false}, {'W', true, false}, {WXK_F5, true, false}};
    for (const Case& c : cases) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = c.nKey;
        event.SetControlDown(c.bCtrl);
        EXPECT_EQ(m_pView->PreTranslateMessage(event), c.bSwallowed)
            << "key " << c.nKey << " ctrl " << c.bCtrl;
    }
}

TEST_F(ViewCoreStoreTest, PrintPreparationFromTheStore) {
    CRH5LADDERView& v = *m_pView;
    for (int nLine = 0; nLine < 24; ++nLine)
        UseLine(nLine);
    // Line 24 holds nothing but a vertical link up to line 23: it is used, and its link is carried.
    v.m_links[PROG_LINE_BYTES * 24 + 6] = LINK_DOWN;
    v.m_printLinkCarry[200][0] = 1;  // left from an earlier print
    v.m_screenGlyphs[30][63] = 5;

    // Title block on, both appendices: 25 lines on 12-row pages.
    EXPECT_EQ(v.PreparePrintPages(), 7);
    EXPECT_EQ(v.m_nPrintFromLine, 1);
    EXPECT_EQ(v.m_nPrintToLine, 25) << "the empty lines behind line 25 are not printed";
    EXPECT_EQ(v.m_nPrintRowsPerPage, 12);
    EXPECT_EQ(v.m_printLinkCarry[24][1], 1);
    EXPECT_EQ(v.m_printLinkCarry[200][0], 0);
    EXPECT_TRUE(std::all_of(&v.m_screenGlyphs[0][0], &v.m_screenGlyphs[0][0] + 31 * 64,
                            [](LcdGlyph g) { return g == CRH5LADDERView::CharToGlyph(' '); }));

    // No title block and no appendices: 16-row pages.
    v.m_printOpt[0] = v.m_printOpt[3] = v.m_printOpt[4] = 0;
    EXPECT_EQ(v.PreparePrintPages(), 2);
    EXPECT_EQ(v.m_nPrintRowsPerPage, 16);

    // A range the user set is kept, but not past the program's rows.
    v.m_printOpt[5] = 1;
    v.m_nPrintFromLine = 17;
    v.m_nPrintToLine = 900;
    EXPECT_EQ(v.PreparePrintPages(), 18);  // rows 17..300
    EXPECT_EQ(v.m_nPrintToLine, 300);
}

TEST_F(ViewCoreStoreTest, PrintDialogGetsThePageCountOnA4Portrait) {
    for (int nLine = 0; nLine < 25; ++nLine)
        UseLine(nLine);
    wxPrintDialogData info;
    info.GetPrintData().SetOrientation(wxLANDSCAPE);
    info.GetPrintData().SetPaperId(wxPAPER_LETTER);
    ASSERT_TRUE(info.GetPrintData().IsOk());
    EXPECT_TRUE(m_pView->OnPreparePrinting(info));
    EXPECT_EQ(info.GetMaxPage(), 7);
    EXPECT_EQ(info.GetToPage(), 7);
    EXPECT_EQ(info.GetPrintData().GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(info.GetPrintData().GetPaperId(), wxPAPER_A4);
}

TEST_F(ViewCoreStoreTest, TrailingCommentRowPrintsWhereCommentsPrint) {
    CRH5LADDERView& v = *m_pView;
    UseLine(0);
    UseLine(1);
    v.m_rowFlags[5] = 1;  // a comment row below the used lines
    v.m_nRows = g_nLineLimit + 1;
    v.m_printOpt[3] = v.m_printOpt[4] = 0;
    EXPECT_EQ(v.PreparePrintPages(), 1);
    EXPECT_EQ(v.m_nPrintToLine, 6);
    v.m_printOpt[2] = 0;  // without comment rows the range ends at the last used line
    EXPECT_EQ(v.PreparePrintPages(), 1);
    EXPECT_EQ(v.m_nPrintToLine, 2);
}

// One program open in a real main frame, its view's window made by OnCreate.
class ViewCoreFrameTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
    }
    void Wheel(int nRotation, wxPoint pt, bool bShift = false) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        event.m_wheelRotation = nRotation;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        event.SetPosition(pt);
        event.SetShiftDown(bShift);
        event.SetEventObject(m_pCanvas);
        m_pCanvas->ProcessWindowEvent(event);
    }
    // The ladder's scrolled size for a margin, as the window reports it: never below its client area.
    wxSize LadderSize(int nMargin) const {
        const int nWidth = LadderScrollWidth(m_pView->m_rcClient.width, nMargin);
        return {std::max(nWidth, m_pCanvas->GetClientSize().x), 300 * 62 + 20};
    }
    int TopRow() const { return m_pCanvas->GetViewStart().y; }
    bool BottomBarsShown() {
        for (int i = 1; i <= 3; ++i)
            if (!m_pFrame->GetDockManager().GetPane(m_pFrame->GetBar(i)).IsShown())
                return false;
        return true;
    }
    // The client point of display row r in the coil column.
    wxPoint CoilPoint(int nRow) const {
        const int x0 = LadderOriginX(m_pView->m_rcClient.x, m_pView->m_rcClient.width);
        return m_pView->LogicalToClient(wxPoint(x0 + 380, 20 + 62 * nRow + 30));
    }
};

TEST_F(ViewCoreFrameTest, PaintHidesAProgressWindowThatNoTransferOwns) {
    // The view made its progress window when it got its own window.
    CProgressBarDlg* pProgress = m_pView->m_pProgress;
    ASSERT_NE(pProgress, nullptr);
    EXPECT_FALSE(pProgress->IsShown());
    wxBitmap bitmap(64, 64);
    wxMemoryDC dc(bitmap);
    for (int nMode : {0, 1}) {
        m_pView->m_nDisplayMode = nMode;
        pProgress->Show();
        m_pView->m_bDownloading = 1;
        m_pView->OnDraw(&dc);
        EXPECT_TRUE(pProgress->IsShown()) << "a running transfer keeps its window, mode " << nMode;
        m_pView->m_bDownloading = 0;
        m_pView->OnDraw(&dc);
        EXPECT_FALSE(pProgress->IsShown()) << "mode " << nMode;
    }
}

// The ladder stands a third of the way across the window as it is now, after a narrowing too.
TEST_F(ViewCoreFrameTest, TheLadderFollowsTheWindowsWidthBothWays) {
    wxBitmap bitmap(64, 64);
    wxMemoryDC dc(bitmap);
    const int nHeight = m_pCanvas->GetSize().y;
    for (int nWidth : {1500, 900, 1300}) {
        m_pCanvas->SetSize(wxSize(nWidth, nHeight));
        m_pView->DrawLadder(dc);
        EXPECT_EQ(m_pView->m_rcClient.width, m_pCanvas->GetClientSize().x) << "width " << nWidth;
        EXPECT_LT(m_pView->m_rcClient.width, nWidth + 1) << "width " << nWidth;
    }
}

// The block information boxes right of the grid stay in reach at every window width: after each
// resize of the main window the scrolled width covers their column, and a window narrower than that
// scrolls sideways.
TEST_F(ViewCoreFrameTest, TheScrolledWidthReachesTheInformationBoxesAfterEveryResize) {
    const int nHeight = m_pFrame->GetSize().y;
    for (int nWidth : {1024, 800, 1024, 1200, 800}) {
        m_pFrame->SetSize(wxSize(nWidth, nHeight));
        // The server resizes the frame and the toolkit lays it out in its own time; the scroll bars
        // may still take their room after that, so the width is the one of the moment of the check.
        ASSERT_TRUE(WaitForSettledLayout(*m_pFrame, "the frame " + std::to_string(nWidth) + " wide"));
        const int nClient = m_pCanvas->GetClientSize().x;
        ASSERT_LT(nClient, nWidth + 1) << "frame width " << nWidth;
        const int x0 = LadderOriginX(m_pView->m_rcClient.x, m_pView->m_rcClient.width);
        EXPECT_EQ(x0, nClient / 3) << "frame width " << nWidth;
        const int nBoxesRight = LadderInfoColumn(x0, 100).GetRight() + 1;
        EXPECT_GE(m_pCanvas->GetVirtualSize().x, nBoxesRight) << "frame width " << nWidth;
        int nUnitX = 0, nUnitY = 0;
        m_pCanvas->GetScrollPixelsPerUnit(&nUnitX, &nUnitY);
        ASSERT_GT(nUnitX, 0);
        if (nClient < nBoxesRight) {
            EXPECT_GT(m_pCanvas->GetScrollLines(wxHORIZONTAL) * nUnitX, nClient)
                << "frame width " << nWidth << ": a sideways scroll range";
        }
    }
}

// A window narrowed so far that the ladder scrolls sideways, scrolled to its right end and widened
// again to the screen's width, where the whole page fits, shows the ladder from its left edge: no part
// of the left strip stays cut off. Run on a 1024 pixel wide screen as well, where the boxes' column
// still reaches a little past the window.
TEST_F(ViewCoreFrameTest, AWindowWidenedToTheScreenScrollsBackToItsLeftEdgeOnTheScreen) {
    if (!LadderPageFits(wxGetDisplaySize().x))
        GTEST_SKIP() << "the screen is narrower than the ladder's page";
    const int nHeight = m_pFrame->GetSize().y;
    const auto resize = [&](int nWidth) {
        const wxSize sizeBefore = m_pCanvas->GetClientSize();
        m_pFrame->SetSize(wxSize(nWidth, nHeight));
        for (int nTurn = 0; nTurn < 50 && m_pCanvas->GetClientSize() == sizeBefore; ++nTurn) {
            wxYield();
            wxMilliSleep(10);
        }
        wxYield();
    };
    resize(800);
    ASSERT_GT(m_pCanvas->GetVirtualSize().x, m_pCanvas->GetClientSize().x);
    m_pCanvas->Scroll(m_pCanvas->GetScrollLines(wxHORIZONTAL), -1);
    ASSERT_GT(m_pCanvas->GetViewStart().x, 0) << "the narrow window scrolls sideways";
    resize(wxGetDisplaySize().x);
    ASSERT_TRUE(LadderPageFits(m_pCanvas->GetClientSize().x));
    EXPECT_EQ(m_pCanvas->GetViewStart().x, 0);
    EXPECT_EQ(m_pView->ClientToLogical(wxPoint(0, 0)).x, 0);
}

TEST_F(ViewCoreFrameTest, CanvasScrollsTheLadderInRows) {
    EXPECT_EQ(m_pCanvas->GetParent(), m_pView->GetFrame());
    EXPECT_EQ(m_pView->m_rcClient.width, m_pCanvas->GetClientSize().x) << "the client area as it is";
    EXPECT_EQ(m_pCanvas->GetVirtualSize(), LadderSize(10));
    int nPerUnitX = 0, nPerUnitY = 0;
    m_pCanvas->GetScrollPixelsPerUnit(&nPerUnitX, &nPerUnitY);
    EXPECT_EQ(nPerUnitY, 62);
    EXPECT_EQ(m_pCanvas->GetScrollLines(wxVERTICAL), 301) << "300 rows and the top margin";

    for (int i = 0; i < VIEW_LIST_BUTTONS; ++i) {
        ASSERT_NE(m_pView->m_pListButtons[i], nullptr)
            << "button " << i;  // the painter places and shows them
    }
    EXPECT_EQ(m_pView->m_pListButtons[3]->GetId(), res::ID_SHOW_LIST_N);
    EXPECT_EQ(m_pView->m_pListButtons[3]->GetLabel(), LoadResString(res::IDS_LIST_N_CAPTION));
    EXPECT_EQ(m_pView->m_pListButtons[7]->GetId(), res::ID_SHOW_LIST_H);

    // The canvas hands the scroll bar's requests to the view.
    wxScrollWinEvent bottom(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
    m_pCanvas->ProcessWindowEvent(bottom);
    const int nMaxRow = m_pCanvas->GetScrollLines(wxVERTICAL) - m_pCanvas->GetScrollPageSize(wxVERTICAL);
    EXPECT_GT(nMaxRow, 200);
    EXPECT_EQ(TopRow(), nMaxRow);
    wxScrollWinEvent track(wxEVT_SCROLLWIN_THUMBTRACK, 7, wxVERTICAL);
    m_pCanvas->ProcessWindowEvent(track);
    EXPECT_EQ(TopRow(), 7);
}

TEST_F(ViewCoreFrameTest, OneWheelNotchScrollsOneRowAndMarksTheCoilUnderThePointer) {
    m_pView->m_rowFlags[4] = 1;  // a comment row
    Wheel(-120, CoilPoint(6));
    EXPECT_EQ(TopRow(), 1);
    // The pointer stayed where it was, so it now points at the row below the one it was over.
    EXPECT_EQ(std::count(std::begin(m_pView->m_hoverMark), std::end(m_pView->m_hoverMark), 1), 1);
    EXPECT_EQ(m_pView->m_hoverMark[7], 1);

    Wheel(-360, CoilPoint(3));  // three notches in one event are still one row
    EXPECT_EQ(TopRow(), 2);
    EXPECT_EQ(m_pView->m_hoverMark[7], 0) << "the old mark is cleared";
    EXPECT_EQ(std::count(std::begin(m_pView->m_hoverMark), std::end(m_pView->m_hoverMark), 1), 0)
        << "row 4 is a comment row";

    Wheel(120, CoilPoint(5) - wxPoint(62, 0));  // one column left of the coils
    EXPECT_EQ(TopRow(), 1);
    EXPECT_EQ(std::count(std::begin(m_pView->m_hoverMark), std::end(m_pView->m_hoverMark), 1), 0);

    Wheel(-120, CoilPoint(5), true);  // Shift keeps the wheel from the ladder
    EXPECT_EQ(TopRow(), 1);
}

TEST_F(ViewCoreFrameTest, PrintPreviewAndTitleAreEnabledExceptWhileRunning) {
    wxMenuBar* pMenus = m_pFrame->GetMenuBar();
    ASSERT_NE(pMenus, nullptr);
    for (int bRunning : {0, 1}) {
        m_pView->m_bSimulating = bRunning;
        m_pFrame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        for (int nCommand : {int(wxID_PRINT), int(wxID_PREVIEW), int(res::ID_PRINT_TITLE)})
            EXPECT_EQ(pMenus->IsEnabled(nCommand), !bRunning) << "command " << nCommand;
        EXPECT_TRUE(m_pFrame->GetBar(0)->GetToolEnabled(wxID_PRINT) == !bRunning);
    }
    m_pView->m_bSimulating = 0;
    EXPECT_TRUE(pMenus->IsEnabled(wxID_PRINT_SETUP));
    // The framework's print gets the program's own pages.
    std::unique_ptr<wxPrintout> pPrintout(m_pView->OnCreatePrintout());
    ASSERT_NE(pPrintout, nullptr);
    pPrintout->OnPreparePrinting();
    EXPECT_TRUE(pPrintout->HasPage(1));
}

TEST_F(ViewCoreFrameTest, TheModelCommandChangesTheOpenProgramsModelAndSeries) {
    m_pFrame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(m_pFrame->GetMenuBar()->IsEnabled(res::ID_SELECT_MODEL));
    const CExpectModelChoice user(2, 1, 0);
    wxTEST_DIALOG(Command(res::ID_SELECT_MODEL), user);
    EXPECT_TRUE(user.m_bSeriesEnabledShown);
    EXPECT_EQ(m_pDoc->m_nModelIndex, 2);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(g_nLineLimit, 200);
    EXPECT_EQ(m_pView->m_nRows, 200);
    EXPECT_EQ(m_pView->m_nCells, 800);
    EXPECT_EQ(m_pCanvas->GetScrollLines(wxVERTICAL), 201) << "the page holds 200 rows";
}

TEST_F(ViewCoreFrameTest, TheFrontPanelCanBeChosenOnANewEmptyProgram) {
    m_pFrame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxMenuBar* pMenus = m_pFrame->GetMenuBar();
    EXPECT_TRUE(pMenus->IsEnabled(res::ID_PANEL_MODE));
    EXPECT_TRUE(m_pFrame->GetBar(0)->GetToolEnabled(res::ID_PANEL_MODE));
    EXPECT_FALSE(pMenus->IsChecked(res::ID_PANEL_MODE));
    EXPECT_TRUE(pMenus->IsEnabled(res::ID_LADDER_MODE));
    EXPECT_TRUE(pMenus->IsChecked(res::ID_LADDER_MODE));
}

// The mode switches themselves, as the panel's display will call them.
TEST_F(ViewCoreFrameTest, PanelModeNeedsAProgramThatPassesTheCheck) {
    std::memcpy(m_pView->m_lines + 12, " T01", 4);  // one timer driven by two coils
    std::memcpy(m_pView->m_lines + 16 + 12, " T01", 4);
    wxTEST_DIALOG(m_pView->OnPanelMode(), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(m_pView->m_nDisplayMode, 0);
    EXPECT_TRUE(Checked(res::ID_LADDER_MODE));
    EXPECT_TRUE(BottomBarsShown());

    std::memcpy(m_pView->m_lines + 16 + 12, "    ", 4);
    m_pView->m_rtcEdit[0] = 3;
    m_pView->OnPanelMode();
    EXPECT_EQ(m_pView->m_nDisplayMode, 1);
    EXPECT_FALSE(Checked(res::ID_LADDER_MODE));
    EXPECT_EQ(m_pView->m_rtcEdit[0], 0);
    EXPECT_EQ(m_pFrame->m_bBarsShown, 0);
    EXPECT_FALSE(BottomBarsShown());
    // How far the panel scrolls is the panel window's own test.
    EXPECT_FALSE(m_pDoc->IsModified());

    // Back to the ladder: the panel's menu returns to its home screen.
    m_pView->m_nLcdLevel = 3;
    m_pView->m_bScreenView = m_pView->m_nActiveScreens = m_pView->m_nHomePage = m_pView->m_bPasswordPrompt =
        2;
    Command(res::ID_LADDER_MODE);
    EXPECT_EQ(m_pView->m_nDisplayMode, 0);
    EXPECT_TRUE(Checked(res::ID_LADDER_MODE));
    EXPECT_FALSE(m_pDoc->IsModified()) << "the panel's menu state is no part of the program";
    EXPECT_EQ(m_pView->m_nLcdLevel, 1);
    EXPECT_EQ(m_pView->m_bScreenView + m_pView->m_nActiveScreens + m_pView->m_nHomePage, 0);
    EXPECT_EQ(m_pView->m_bPasswordPrompt, 0);
    EXPECT_EQ(m_pFrame->m_bBarsShown, 1);
    EXPECT_TRUE(BottomBarsShown());
    // The ladder's scrolled size again; its width was taken before the vertical bar came back and
    // narrowed the client area, so it may reach the information boxes of the wider window.
    EXPECT_EQ(m_pCanvas->GetVirtualSize().y, LadderSize(20).y);
    EXPECT_GE(m_pCanvas->GetVirtualSize().x, LadderSize(20).x);
}

// The device poll across the mode switches: the panel restarts a monitor's poll through its start
// timer, and the ladder mode stops the panel's blink and polls at the idle pace again.
TEST_F(ViewCoreFrameTest, TheModeSwitchesSetTheDevicePollAndTheBlink) {
    m_pView->m_bMonitoring = 1;
    m_pView->SetViewTimer(TIMER_DEVICE_POLL, 100);
    m_pView->OnPanelMode();
    ASSERT_EQ(m_pView->m_nDisplayMode, 1);
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_DEVICE_POLL));
    EXPECT_EQ(m_pView->ViewTimerPeriod(TIMER_MONITOR_START), 1000);

    m_pView->m_bMonitoring = 0;
    m_pView->KillViewTimer(TIMER_MONITOR_START);
    m_pView->SetViewTimer(TIMER_LCD_BLINK, 400);
    m_pView->SetViewTimer(TIMER_DEVICE_POLL, 100);
    Command(res::ID_LADDER_MODE);
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_LCD_BLINK));
    EXPECT_EQ(m_pView->ViewTimerPeriod(TIMER_DEVICE_POLL), 400);

    // Without monitoring the panel leaves the poll alone.
    m_pView->OnPanelMode();
    EXPECT_EQ(m_pView->ViewTimerPeriod(TIMER_DEVICE_POLL), 400);
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_MONITOR_START));
    m_pView->KillViewTimer(TIMER_DEVICE_POLL);
}

}  // namespace
