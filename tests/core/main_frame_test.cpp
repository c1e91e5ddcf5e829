// Tests of the main frame: its bars and panes, the status texts, the help topic of the marked
// element, the close question and the device-stopped notice.
#include "core/main_frame.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/fs_arc.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/stockitem.h>
#include <wx/testing.h>
#include <wx/treectrl.h>

#include <cstring>
#include <memory>
#include <thread>

#include "core/child_frame.h"
#include "core/help_topics.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "core/tool_bar_ex.h"
#include "platform/kind_of.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "res/toolbar_ids.h"
#include "support/frame_fixture.h"
#include "support/key_event.h"
#include "support/test_env.h"

namespace {

void LoadResources() {
    ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
}

// A main frame with one open program, the way start-up and File Open leave it.
class MainFrameTest : public CFrameTest {};

// Answers the save question and remembers that it was asked.
class CAnswerSave : public wxExpectModal<wxMessageDialog> {
public:
    explicit CAnswerSave(int nAnswer) : wxExpectModal<wxMessageDialog>(nAnswer) {}
};

}  // namespace

TEST_F(MainFrameTest, OpensWithFourBarsAndSixPanes) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(m_pFrame->GetBar(i), nullptr);
        const wxAuiPaneInfo& pane = m_pFrame->GetDockManager().GetPane(m_pFrame->GetBar(i));
        ASSERT_TRUE(pane.IsOk());
        EXPECT_TRUE(pane.IsToolbar());
        EXPECT_EQ(pane.dock_direction, i == 0 ? wxAUI_DOCK_TOP : wxAUI_DOCK_BOTTOM) << "bar " << i;
        EXPECT_FALSE(pane.HasCloseButton()) << "a floating bar has no close box";
        if (i > 1) {
            const wxAuiPaneInfo& left = m_pFrame->GetDockManager().GetPane(m_pFrame->GetBar(i - 1));
            EXPECT_EQ(pane.dock_row, left.dock_row) << "the bottom bars stand in one row";
            EXPECT_GT(pane.dock_pos, left.dock_pos) << "bar " << i << " stands right of bar " << i - 1;
        }
    }
    wxStatusBar* pStatus = m_pFrame->GetStatusBar();
    ASSERT_NE(pStatus, nullptr);
    EXPECT_EQ(pStatus->GetFieldsCount(), PANE_COUNT);
    EXPECT_EQ(m_pFrame->GetStatusPane(PANE_LINK), LoadResString(res::IDS_LINK_OFFLINE));
}

TEST_F(MainFrameTest, ToolButtonsCarryTheirLargePictureForScaledScreens) {
    const res::ToolButton& button = res::FindToolBar(res::IDR_MAINFRAME).front();
    const wxToolBarToolBase* pTool = m_pFrame->GetBar(0)->FindById(button.nCommand);
    ASSERT_NE(pTool, nullptr);
    const wxBitmapBundle bundle = pTool->GetNormalBitmapBundle();
    EXPECT_EQ(bundle.GetDefaultSize(), wxSize(16, 16));
    const wxImage large = bundle.GetBitmap(wxSize(32, 32)).ConvertToImage();
    const wxImage expected = CResLibrary::Get().GetImage(button.nPicture, 32);
    ASSERT_TRUE(expected.IsOk());
    ASSERT_EQ(large.GetSize(), expected.GetSize());
    EXPECT_EQ(std::memcmp(large.GetData(), expected.GetData(), size_t(32 * 32 * 3)), 0)
        << "the 32-pixel picture is the drawn one, not the small one scaled up";
}

// Every menu item of a stock command (Open, Save, Print ...) gives the fly-by help its tool button
// gives, never the class library's own wording.
TEST_F(MainFrameTest, StockMenuItemsGiveTheProgramsOwnHelp) {
    wxMenuBar* pBar = m_pFrame->GetMenuBar();
    ASSERT_NE(pBar, nullptr);
    wxMenuItem* pOpen = pBar->FindItem(wxID_OPEN);
    ASSERT_NE(pOpen, nullptr);
    EXPECT_EQ(pOpen->GetHelp(), LoadResString(res::ResNumber(res::ID_FILE_OPEN)));
    int nStock = 0;
    for (size_t i = 0; i < pBar->GetMenuCount(); ++i)
        for (const wxMenuItem* pItem : pBar->GetMenu(i)->GetMenuItems())
            if (!pItem->IsSeparator() && wxIsStockID(pItem->GetId())) {
                ++nStock;
                EXPECT_NE(pItem->GetHelp(), wxGetStockHelpString(pItem->GetId()))
                    << pItem->GetItemLabelText();
            }
    EXPECT_GT(nStock, 3);
}

TEST_F(MainFrameTest, StatusPaneTexts) {
    struct Case {
        int nPane;
        const char* pszValue;
        wxString strExpected;
    };
    // The labels keep the blank that parts them from the value.
    const wxString strModelLabel = LoadResString(res::IDS_PANE_MODEL).BeforeLast(':') + ": ";
    const wxString strStationLabel = LoadResString(res::IDS_PANE_STATION).BeforeLast(':') + ": ";
    ASSERT_EQ(m_pFrame->GetStatusPane(PANE_MODEL), " " + strModelLabel) << "no program, no model";
    // Before any connect the firmware is not known, in the same form as after a lost link.
    EXPECT_EQ(m_pFrame->GetStatusPane(PANE_FIRMWARE),
              " " + LoadResString(res::IDS_PANE_FIRMWARE).BeforeLast(':') + ": x.x");
    const Case cases[] = {
        {PANE_FILE, "pump.prg", " pump.prg"},  // the new-program indicator has no ':'
        {PANE_MODEL, "RH5-12", " " + strModelLabel + "RH5-12"},
        {PANE_LINK, "Online", " Online"},
        {PANE_STATION, "07", strStationLabel + "07"},
    };
    for (const Case& c : cases) {
        m_pFrame->SetStatusPane(c.nPane, c.pszValue);
        EXPECT_EQ(m_pFrame->GetStatusPane(c.nPane), c.strExpected) << "pane " << c.nPane;
    }
    const wxString strBefore = m_pFrame->GetStatusPane(PANE_STATION);
    m_pFrame->SetStatusPane(6, "x");
    m_pFrame->SetStatusPane(-1, "x");
    EXPECT_EQ(m_pFrame->GetStatusPane(PANE_STATION), strBefore);
}

// A window narrower than the screen still shows every status pane whole, and every bottom bar inside
// it with room for its buttons or its overflow menu; as wide as the screen, the file pane takes a
// sixth of it and the others ten pixels a character of their indicators.
TEST_F(MainFrameTest, EveryPaneAndBottomBarShowsInANarrowWindowOnTheScreen) {
    wxStatusBar* pStatus = m_pFrame->GetStatusBar();
    ASSERT_NE(pStatus, nullptr);
    const auto settle = [&](int nWidth) {
        m_pFrame->SetSize(wxSize(nWidth, 600));
        return YieldUntil([&] { return m_pFrame->GetSize().x == nWidth; }, "the frame resized") &&
               WaitForSettledLayout(*m_pFrame, "the resized frame");
    };
    ASSERT_TRUE(settle(800));
    const wxRect rcBar(pStatus->GetClientSize());
    for (int nPane = 0; nPane < PANE_COUNT; ++nPane) {
        wxRect rcPane;
        ASSERT_TRUE(pStatus->GetFieldRect(nPane, rcPane));
        EXPECT_TRUE(rcBar.Contains(rcPane)) << "pane " << nPane << " at " << rcPane.x << "+" << rcPane.width
                                            << " in a bar " << rcBar.width << " wide";
    }
    const wxRect rcClient(m_pFrame->GetClientSize());
    for (int i = 1; i < 4; ++i) {
        const CToolBarEx* pBar = m_pFrame->GetBar(i);
        EXPECT_TRUE(pBar->IsShown()) << "bar " << i;
        EXPECT_TRUE(rcClient.Contains(pBar->GetRect()))
            << "bar " << i << " at " << pBar->GetRect().x << "," << pBar->GetRect().y << " "
            << pBar->GetRect().width << " wide in " << rcClient.width;
        // What does not show of a bar cut short its overflow menu holds.
        EXPECT_GE(pBar->GetSize().x, pBar->GetBestSize().x / 2)
            << "bar " << i << " keeps room for its buttons: " << pBar->GetSize().x << " wide";
        for (int j = 1; j < i; ++j)
            EXPECT_FALSE(pBar->GetRect().Intersects(m_pFrame->GetBar(j)->GetRect()))
                << "bars " << j << ", " << i;
    }

    // As wide as the screen, the panes take their usual widths wherever those fit beside the grip.
    ASSERT_TRUE(settle(wxGetDisplaySize().x));
    const unsigned indicators[PANE_COUNT] = {0,
                                             res::IDS_PANE_FIRMWARE,
                                             res::IDS_PANE_MODE,
                                             res::IDS_LINK_OFFLINE,
                                             res::IDS_PANE_MODEL,
                                             res::IDS_PANE_STATION};
    int widths[PANE_COUNT] = {wxGetDisplaySize().x / 6};
    int nTotal = widths[PANE_FILE];
    for (int nPane = 1; nPane < PANE_COUNT; ++nPane)
        nTotal += widths[nPane] = 10 * int(LoadResString(indicators[nPane]).length());
    const wxSize bar = pStatus->GetClientSize();
    for (int nPane = 0; nPane < PANE_COUNT; ++nPane) {
        wxRect rcPane;
        ASSERT_TRUE(pStatus->GetFieldRect(nPane, rcPane));
        EXPECT_TRUE(wxRect(bar).Contains(rcPane)) << "pane " << nPane << " on the screen's width";
        if (nTotal <= bar.x - bar.y) {
            EXPECT_EQ(pStatus->GetStatusWidth(nPane), widths[nPane]) << "pane " << nPane;
        }
    }
}

// The fly-by help takes pane 0 only while it shows: when a tool bar hover or a menu's highlight ends,
// and after the display changes, the pane names the program file again.
TEST_F(MainFrameTest, TheProgramFileComesBackToPaneZeroAfterTheFlyByHelp) {
    OpenProgram();
    m_pFrame->SetStatusPane(PANE_FILE, "pump.prg");
    const wxString strFile = m_pFrame->GetStatusPane(PANE_FILE);
    CToolBarEx* pBar = m_pFrame->GetBar(0);
    const int nTool = res::FindToolBar(res::IDR_MAINFRAME).front().nCommand;
    const wxString strHelp = pBar->GetToolLongHelp(nTool);
    EXPECT_FALSE(strHelp.empty()) << "a button has its fly-by help";

    pBar->OnMouseEnter(nTool);
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetStatusText(PANE_FILE), strHelp)
        << "the help shows while the pointer is there";
    pBar->OnMouseEnter(wxID_ANY);
    EXPECT_EQ(m_pFrame->GetStatusPane(PANE_FILE), strFile) << "the hover ended";

    // The display switched from the View menu: its item highlighted, the menu closed on either frame.
    for (wxFrame* pMenuFrame :
         {static_cast<wxFrame*>(m_pFrame), static_cast<wxFrame*>(m_pView->GetFrame())}) {
        for (const int nCommand : {res::ID_PANEL_MODE, res::ID_LADDER_MODE}) {
            wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, nCommand);
            pMenuFrame->ProcessWindowEvent(highlight);
            Command(nCommand);
            wxMenuEvent close(wxEVT_MENU_CLOSE);
            pMenuFrame->ProcessWindowEvent(close);
            EXPECT_EQ(m_pFrame->GetStatusPane(PANE_FILE), strFile) << "after command " << nCommand;
        }
    }
}

TEST(HelpTopics, MarkedElementChoosesTheTopic) {
    LoadResources();
    auto pView = std::make_unique<CRH5LADDERView>();
    CRH5LADDERView& v = *pView;
    auto writeLine = [&](int nLine, const char* psz16) { std::memcpy(v.m_lines + 16 * nLine, psz16, 16); };
    writeLine(0, "I01-i03-T05-MD02");
    writeLine(1, "X02-D01-Q01- C05");
    v.m_rowFlags[2] = 1;  // row 2 is a comment row; row 3 shows line 2
    writeLine(2, "Z01-M01-N01-PI01");

    struct Case {
        std::vector<std::pair<int, int>> marks;  // column, row
        const char* pszTopic;
    };
    const Case cases[] = {
        {{{6, 0}}, "FunctionBlock.htm#MD"},  // the coil of an MD block
        {{{2, 0}}, ""},                      // an inverted contact opens the whole book
        {{{4, 0}}, "FunctionBlock.htm#T"},
        {{{0, 1}}, "LadderToolsBar.htm#X"},
        {{{2, 1}}, "LadderToolsBar.htm#D"},
        {{{6, 1}}, "FunctionBlock.htm#C"},
        {{{1, 0}}, ""},                       // a link column
        {{{0, 2}}, ""},                       // a comment row
        {{{6, 3}}, "FunctionBlock.htm#PID"},  // below the comment row: line 2
        {{{2, 5}, {0, 9}}, ""},               // column 0 first: row 9 is an empty line
        {{{2, 3}, {0, 0}}, "LadderToolsBar.htm#I"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        std::fill(std::begin(v.m_cellMark), std::end(v.m_cellMark), 0);
        for (auto [nCol, nRow] : c.marks)
            v.m_cellMark[nCol * PROG_MAX_ROWS + nRow] = 1;
        EXPECT_EQ(HelpTopicForView(v), c.pszTopic)
            << "first mark col " << (c.marks.empty() ? -1 : c.marks[0].first);
    }
}

TEST_F(MainFrameTest, ClosingAModifiedProgramAsks) {
    OpenProgram();
    m_pDoc->Modify(true);
    // Cancel keeps everything open.
    wxTEST_DIALOG(m_pFrame->Close(), CAnswerSave(wxID_CANCEL));
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(m_pFrame));
    EXPECT_TRUE(m_pDoc->IsModified());

    // Yes on a program with a double coil: the check refuses, the frame stays open.
    std::memcpy(m_pView->m_lines + 12, " T01", 4);
    std::memcpy(m_pView->m_lines + 16 + 12, " T01", 4);
    wxTEST_DIALOG(m_pFrame->Close(), CAnswerSave(wxID_YES), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(m_pFrame));
    EXPECT_TRUE(m_pDoc->IsModified());

    // No drops the changes without a second question and closes.
    wxTEST_DIALOG(m_pFrame->Close(), CAnswerSave(wxID_NO));
    m_pDoc = nullptr;  // the framework closed it with the frame
    EXPECT_TRUE(m_pManager->GetDocuments().empty());
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(m_pFrame));
}

TEST_F(MainFrameTest, ClosingWhilePrintingWaitsForThePrint) {
    OpenProgram();
    m_pDoc->Modify(true);
    m_pFrame->m_bPrinting = 1;
    m_pFrame->Close();  // no question may be shown: an unexpected modal dialog fails the test
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(m_pFrame));
    EXPECT_TRUE(m_pDoc->IsModified());
    m_pFrame->m_bPrinting = 0;
}

TEST_F(MainFrameTest, DeviceStoppedEndsMonitoringOnTheInterfaceThread) {
    OpenProgram();
    ASSERT_EQ(m_pFrame->GetActiveProgramView(), m_pView);
    // After monitoring ended the notice changes nothing.
    m_pFrame->SetStatusPane(PANE_LINK, "unchanged");
    std::thread([this] { wxQueueEvent(m_pFrame, new wxThreadEvent(WM_DEVICE_STOPPED)); }).join();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(m_pFrame->GetStatusPane(PANE_LINK), " unchanged");

    m_pView->m_bMonitoring = 1;
    m_pView->m_bOnline = 1;
    m_pView->m_bLinkDown = 1;  // no relay on the line: ending monitoring sends it no stop
    std::thread([this] { wxQueueEvent(m_pFrame, new wxThreadEvent(WM_DEVICE_STOPPED)); }).join();
    EXPECT_EQ(m_pView->m_bMonitoring, 1) << "nothing happens on the worker's thread";
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(m_pView->m_bMonitoring, 0);
    EXPECT_EQ(m_pFrame->GetStatusPane(PANE_LINK), " " + LoadResString(res::IDS_LINK_ONLINE));
}

TEST_F(MainFrameTest, CommandKeysAreTheAcceleratorsMenuKeysAndMenuMnemonics) {
    struct Case {
        bool bCtrl, bAlt, bShift;
        int nKey;
        bool bCommand;
    };
    const Case cases[] = {
        {true, false, false, 'C', true},          // copy lines, from the accelerator table
        {false, false, true, WXK_DELETE, true},   // cut, from the table alone
        {true, false, false, 'Q', true},          // Exit, from its menu item
        {true, false, false, 'F', true},          // Find
        {false, true, false, 'F', true},          // the File menu's mnemonic
        {false, true, false, 'O', true},          // the Online menu's
        {false, false, false, WXK_F10, true},     // opens the menu bar
        {false, false, false, WXK_F1, true},      // help on the element
        {true, false, false, 'T', false},         // the timer key of the ladder
        {false, true, false, 'T', false},         // no menu has T
        {false, false, false, WXK_RIGHT, false},  // the ladder's cursor
        {true, false, false, WXK_HOME, false},
    };
    for (const Case& c : cases) {
        CTestKeyEvent event(wxEVT_KEY_DOWN, c.nKey);
        event.SetControlDown(c.bCtrl);
        event.SetAltDown(c.bAlt);
        event.SetShiftDown(c.bShift);
        EXPECT_EQ(m_pFrame->IsCommandKey(event), c.bCommand)
            << "key " << c.nKey << (c.bCtrl ? " with Ctrl" : "") << (c.bAlt ? " with Alt" : "");
    }
}

TEST_F(MainFrameTest, OnlyCommandsThatNothingCarriesOutAreShownDisabled) {
    m_pFrame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    CToolBarEx* pMain = m_pFrame->GetBar(0);
    EXPECT_FALSE(pMain->GetToolEnabled(res::ID_CONNECT));
    EXPECT_FALSE(m_pFrame->GetBar(1)->GetToolEnabled(res::ID_TOOL_INPUT));
    EXPECT_TRUE(pMain->GetToolEnabled(res::ID_HELP_TOPIC));

    // The framework's own commands are carried out by the framework, whatever the editor builds.
    wxMenuBar* pMenus = m_pFrame->GetMenuBar();
    ASSERT_NE(pMenus, nullptr);
    struct Case {
        int nCommand;
        bool bEnabled;
    };
    const Case cases[] = {
        {wxID_EXIT, true},
        {wxID_PRINT_SETUP, true},
        {wxID_ABOUT, true},
        {res::ID_HELP_TOPIC, true},
        {res::ID_SELECT_MODEL, false},
        {res::ID_CONNECT, false},
        {res::ID_FILE_PRINT_DIRECT, false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(pMenus->FindItem(c.nCommand), nullptr) << "command " << c.nCommand;
        EXPECT_EQ(pMenus->IsEnabled(c.nCommand), c.bEnabled) << "command " << c.nCommand;
    }
    // With no program nothing runs or stops.
    for (int nCommand : {res::ID_RUN, res::ID_STOP_DEVICE}) {
        EXPECT_FALSE(pMain->GetToolState(nCommand)) << "command " << nCommand;
        EXPECT_FALSE(pMenus->IsChecked(nCommand)) << "command " << nCommand;
    }
}

// The help window closes from the keyboard, from wherever the focus is in it: Escape, and Ctrl+W as
// the desktop's windows do; other keys and Escape with a modifier leave it open.
TEST_F(MainFrameTest, EscapeAndCtrlWCloseTheHelpWindow) {
    if (!wxFileSystem::HasHandlerForPath("file:book.htb#zip:index.htm"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    const auto helpFrame = [] {
        for (wxWindow* pWindow : wxTopLevelWindows)
            if (auto* pFrame = AsKind<wxHtmlHelpFrame>(pWindow); pFrame && !pFrame->IsBeingDeleted())
                return pFrame;
        return static_cast<wxHtmlHelpFrame*>(nullptr);
    };
    struct Case {
        int nKey;
        int nModifiers;
        bool bCloses;
    };
    const Case cases[] = {
        {WXK_ESCAPE, wxMOD_NONE, true},   {'W', wxMOD_CONTROL, true},  {'W', wxMOD_NONE, false},
        {WXK_ESCAPE, wxMOD_SHIFT, false}, {WXK_F4, wxMOD_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.nKey) + " modifiers " + std::to_string(c.nModifiers));
        m_pFrame->OpenHelp();
        wxHtmlHelpFrame* pHelp = helpFrame();
        ASSERT_NE(pHelp, nullptr);
        // The key as the toolkit hands it to the page, which has the focus when the window opens.
        wxWindow* pPage = pHelp->GetHelpWindow()->GetHtmlWindow();
        CTestKeyEvent event(wxEVT_CHAR_HOOK, c.nKey);
        event.SetControlDown((c.nModifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((c.nModifiers & wxMOD_SHIFT) != 0);
        event.SetEventObject(pPage);
        pPage->ProcessWindowEvent(event);
        wxTheApp->ProcessIdle();
        EXPECT_EQ(helpFrame() == nullptr, c.bCloses);
        if (wxHtmlHelpFrame* pOpen = helpFrame())
            pOpen->Close();
        wxTheApp->ProcessIdle();
    }
}

TEST_F(MainFrameTest, TheHelpWindowAnswersItsOwnControls) {
    if (!wxFileSystem::HasHandlerForPath("file:book.htb#zip:index.htm"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    m_pFrame->OpenHelp();
    wxHtmlHelpFrame* pHelp = nullptr;
    for (wxWindow* pWindow : wxTopLevelWindows)
        if (auto* pFrame = AsKind<wxHtmlHelpFrame>(pWindow))
            pHelp = pFrame;
    ASSERT_NE(pHelp, nullptr);
    ASSERT_EQ(pHelp->GetParent(), m_pFrame) << "its requests travel up to the main frame";
    pHelp->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxHtmlHelpWindow* pWindow = pHelp->GetHelpWindow();
    ASSERT_NE(pWindow->GetToolBar(), nullptr);
    for (int nTool : {int(wxID_HTML_PANEL), int(wxID_HTML_OPTIONS)})
        EXPECT_TRUE(pWindow->GetToolBar()->GetToolEnabled(nTool)) << "tool " << nTool;
    EXPECT_TRUE(pWindow->GetTreeCtrl()->IsEnabled());
    EXPECT_TRUE(pWindow->GetHtmlWindow()->IsEnabled());
}
