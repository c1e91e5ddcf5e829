// Tests of the ladder painter on pixels: a fixture program drawn into a 1200 x 900 bitmap, checked at
// the page geometry (rails, contact bars, coil circle and marks, links over comment rows, live wires).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "core/child_frame.h"
#include "core/main_frame.h"
#include "core/rh5ladder_doc.h"
#include "editor/ladder_geometry.h"
#include "ladder_fixture.h"
#include "link/monitor_poll.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "support/settle.h"

namespace {

constexpr int X0 = 400;  // the grid origin of a 1200-pixel client: a third of the width
const wxSize PAGE_SIZE(1200, 900);

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb WHITE = {255, 255, 255};
constexpr Rgb BLACK = {0, 0, 0};
constexpr Rgb BLUE = {0, 0, 255};
constexpr Rgb MAGENTA = {255, 0, 255};
constexpr Rgb GREEN = {0, 255, 0};
constexpr Rgb MARK_GREEN = {75, 125, 100};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class LadderPaintTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        View().m_rcClient = wxRect(wxPoint(0, 0), PAGE_SIZE);
        // The cursor's mark would colour the first cell; most tests look at plain cells.
        View().m_cellMark[0] = 0;
    }

    // Rows: 0 line 0, 1 line 1, 2 and 3 comment rows, 4 line 2 with a link up to line 1, 5 line 3.
    void BuildFixture() {
        Rows("PPCCPP");
        Contact(0, 0, "I01");
        Contact(0, 1, "i02");
        Contact(0, 2, "-");
        Coil(0, 7, "Q01");
        Contact(1, 0, "X01");
        Coil(1, uint8_t(CoilMode::Set), "Q02");
        RowComment(2, 0, "Pump start");
        Contact(2, 0, "M01");
        VLink(2, 0);
        Coil(2, uint8_t(CoilMode::Reset), "Q03");
        Coil(3, 7, "-");
        View().UpdateOperandUsage();
    }

    // Paints into a fresh page; prepare may clip or scroll the context first.
    void Paint(const std::function<void(wxDC&)>& prepare = {}) {
        wxBitmap bmp(PAGE_SIZE, 24);
        {
            wxMemoryDC dc(bmp);
            if (prepare)
                prepare(dc);
            View().DrawLadder(dc);
        }
        m_image = bmp.ConvertToImage();
    }

    Rgb At(int x, int y) const {
        return {m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y)};
    }
    bool IsInk(int x, int y) const { return At(x, y) != WHITE; }
    // Any pixel of a box not white.
    bool AnyInk(const wxRect& rc) const {
        for (int y = rc.y; y < rc.GetBottom() + 1; ++y)
            for (int x = rc.x; x < rc.GetRight() + 1; ++x)
                if (IsInk(x, y))
                    return true;
        return false;
    }
    // A pixel drawn mostly in blue: the anti-aliased slants and circle are lighter than pure blue.
    bool IsBluish(int x, int y) const {
        const Rgb c = At(x, y);
        return c.b > 200 && c.r < 200 && c.g < 200;
    }

    wxImage m_image;
};

TEST_F(LadderPaintTest, RailsAndContactBarsStandWhereTheGridPutsThem) {
    BuildFixture();
    View().CreateWindowResources();
    Paint();
    EXPECT_FALSE(View().m_pBmpBack2->IsOk()) << "a bitmap is drawn on directly, not through the back buffer";
    for (int x : {X0 - 21, X0 - 20, X0 - 19, X0 + 413, X0 + 414, X0 + 415})
        EXPECT_EQ(At(x, 470), BLACK) << "rail, x " << x;
    for (int x : {X0 - 22, X0 - 18 + 1, X0 + 412 - 1, X0 + 416 + 1})
        EXPECT_NE(At(x, 470), BLACK) << "beside the rails, x " << x;

    // Contact I01 in row 0: the wire from the rail to the first bar, the bars 26 pixels high, and a gap.
    EXPECT_EQ(At(X0 - 18, 51), BLUE);
    EXPECT_EQ(At(X0 + 6, 51), BLUE);
    for (int y : {38, 51, 63}) {
        EXPECT_EQ(At(X0 + 7, y), BLUE) << "left bar, y " << y;
        EXPECT_EQ(At(X0 + 17, y), BLUE) << "right bar, y " << y;
    }
    EXPECT_EQ(At(X0 + 7, 37), WHITE);
    EXPECT_EQ(At(X0 + 7, 64), WHITE);
    EXPECT_EQ(At(X0 + 12, 51), WHITE) << "a normally open contact has no slant";
    EXPECT_EQ(At(X0 + 12, 50), WHITE) << "the idle wire is one pixel wide";
    EXPECT_EQ(At(X0 + 18, 51), BLUE);
    // Contact i02: the same bars 124 pixels on, and the slant through the middle.
    EXPECT_EQ(At(X0 + 131, 45), BLUE);
    EXPECT_TRUE(IsBluish(X0 + 136, 51)) << At(X0 + 136, 51);
    // The wire of cell 2 runs right through to the coil's wire.
    EXPECT_EQ(At(X0 + 260, 51), BLUE);
    EXPECT_EQ(At(X0 + 350, 51), BLUE);
}

TEST_F(LadderPaintTest, CoilsShowTheirCircleAndTheMarkOfTheirPrefix) {
    BuildFixture();
    Paint();
    // Q01 plain: the circle in the box (x0 + 376, 40) - (x0 + 403, 67), empty inside.
    EXPECT_TRUE(IsBluish(X0 + 389, 40)) << At(X0 + 389, 40);
    EXPECT_TRUE(IsBluish(X0 + 389, 66)) << At(X0 + 389, 66);
    EXPECT_TRUE(IsBluish(X0 + 376, 53)) << At(X0 + 376, 53);
    EXPECT_TRUE(IsBluish(X0 + 402, 53)) << At(X0 + 402, 53);
    EXPECT_FALSE(AnyInk(wxRect(X0 + 384, 46, 11, 14))) << "a plain coil has nothing inside";
    EXPECT_EQ(At(X0 + 340, 51), BLUE);
    EXPECT_EQ(At(X0 + 410, 51), BLUE);

    // Q02 set (row 1): an arrow up, barbs at its upper end; Q03 reset (row 4): barbs at the lower end.
    const int ySet = 62, yReset = 4 * 62;
    EXPECT_EQ(At(X0 + 389, ySet + 55), BLUE) << "the stem";
    EXPECT_TRUE(AnyInk(wxRect(X0 + 386, ySet + 51, 2, 2))) << "barb at the top";
    EXPECT_FALSE(AnyInk(wxRect(X0 + 386, ySet + 57, 2, 2))) << "no barb at the bottom";
    EXPECT_EQ(At(X0 + 389, yReset + 55), BLUE);
    EXPECT_TRUE(AnyInk(wxRect(X0 + 386, yReset + 57, 2, 2)));
    EXPECT_FALSE(AnyInk(wxRect(X0 + 386, yReset + 51, 2, 2)));

    // Row 5 holds a wire in the coil cell: it ends at the right rail, two pixels past its middle.
    EXPECT_EQ(At(X0 + 330, 5 * 62 + 51), BLUE);
    EXPECT_EQ(At(X0 + 415, 5 * 62 + 51), BLUE);
    EXPECT_NE(At(X0 + 416, 5 * 62 + 51), BLUE);
}

TEST_F(LadderPaintTest, AVerticalLinkReachesOverCommentRowsToThePreviousLine) {
    BuildFixture();
    const int x = X0 + 75;
    auto expectLink = [&](const char* pszWhat) {
        SCOPED_TRACE(pszWhat);
        for (int y : {62 + 52, 150, 200, 260, 4 * 62 + 51})
            EXPECT_EQ(At(x, y), BLUE) << "y " << y;
        EXPECT_NE(At(x, 62 + 50), BLUE) << "not above line 1's wire";
        EXPECT_NE(At(x, 4 * 62 + 53), BLUE) << "not below line 2's wire";
    };
    Paint();
    expectLink("whole page");
    EXPECT_TRUE(AnyInk(wxRect(X0 - 18, 2 * 62 + 21, 80, 12))) << "the comment row's text";

    // A paint of the comment rows alone still shows the link that crosses them from below.
    const wxRect rcComments(0, LadderRowTop(2), PAGE_SIZE.x, 2 * 62);
    Paint([&](wxDC& dc) { dc.SetClippingRegion(rcComments); });
    EXPECT_EQ(At(x, 150), BLUE);
    EXPECT_EQ(At(x, 200), BLUE);
}

TEST_F(LadderPaintTest, LiveWiresAreThickAndColouredByTheMode) {
    BuildFixture();
    View().m_runState.m_cellConducts[0][0] = 1;  // contact I01 conducts
    struct Case {
        const char* pszMode;
        int bMonitoring, bSimulating;
        Rgb live;
        int nWidth;
    };
    const Case cases[] = {
        {"editing", 0, 0, BLUE, 1},
        {"monitoring", 1, 0, MAGENTA, 2},
        {"simulating", 0, 1, GREEN, 2},
        {"both: monitoring wins", 1, 1, MAGENTA, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszMode);
        View().m_bMonitoring = c.bMonitoring;
        View().m_bSimulating = c.bSimulating;
        Paint();
        EXPECT_EQ(At(X0, 51), c.live);
        EXPECT_EQ(At(X0, 50), c.nWidth == 2 ? c.live : WHITE) << "width " << c.nWidth;
        EXPECT_EQ(At(X0, 49), WHITE);
        EXPECT_EQ(At(X0, 52), WHITE);
        EXPECT_EQ(At(X0 + 7, 45), c.live) << "the bar of the live contact";
        // The idle contact next to it stays blue and thin.
        EXPECT_EQ(At(X0 + 100, 51), BLUE);
        EXPECT_EQ(At(X0 + 100, 50), WHITE);
        // Links carry no flag: all of them are live while running.
        EXPECT_EQ(At(X0 + 75, 170), c.live);
        EXPECT_EQ(At(X0 + 74, 170), c.nWidth == 2 ? c.live : WHITE);
    }
}

// While monitoring, the wires are drawn from the power flow of the relay's polled states: the wires
// after an open contact carry nothing, those after a closed one carry the power.
TEST_F(LadderPaintTest, MonitoredWiresCarryThePowerThatPassesTheContactBeforeThem) {
    Contact(0, 0, "I01");
    Contact(0, 1, "-");
    Contact(0, 2, "-");
    Coil(0, 7, "Q01");
    View().m_bMonitoring = 1;
    ResetRunCells(View(), View().m_runState);
    auto poll = [&](char cI01) {
        MonitorPollReplies replies;
        uint8_t* pInputs = replies.reply[int(ReplyBuffer::I)];
        std::fill(pInputs + 7, pInputs + 7 + 12, uint8_t('0'));
        pInputs[7] = uint8_t(cI01);
        replies.bRead[int(ReplyBuffer::I)] = true;
        // The flow of a cycle follows the states of the cycle before: two cycles show the new state.
        for (int nCycle = 0; nCycle < 2; ++nCycle)
            ApplyDeviceState(View().m_sim, MonitorPollSetup{}, replies);
        Paint();
    };
    const int yWire = LadderWireY(0);
    const int xWire1 = (LadderContactWireLeft(X0, 1) + LadderContactWireRight(X0, 1)) / 2;
    const int xWire2 = (LadderContactWireLeft(X0, 2) + LadderContactWireRight(X0, 2)) / 2;

    poll('0');
    EXPECT_EQ(At(X0 + 7, yWire - 6), BLUE) << "I01 open";
    for (int x : {xWire1, xWire2}) {
        EXPECT_EQ(At(x, yWire), BLUE) << "no power after the open contact, x " << x;
        EXPECT_EQ(At(x, yWire - 1), WHITE) << "and drawn thin, x " << x;
    }
    poll('1');
    EXPECT_EQ(At(X0 + 7, yWire - 6), MAGENTA) << "I01 closed";
    for (int x : {xWire1, xWire2}) {
        EXPECT_EQ(At(x, yWire), MAGENTA) << "power after the closed contact, x " << x;
        EXPECT_EQ(At(x, yWire - 1), MAGENTA) << "two pixels wide, x " << x;
    }
}

TEST_F(LadderPaintTest, BlockCoilsFollowThePowerThatReachesThem) {
    Coil(0, 'A', "S01");  // an AS block
    Coil(1, 7, "Q01");
    View().m_bSimulating = 1;
    View().m_runState.m_cellConducts[0][3] = 1;  // not read for a block coil
    View().m_runState.m_cellPower[0][3].m_nCurrent = -1;
    View().m_runState.m_cellConducts[1][3] = 1;  // read for a plain coil
    View().m_runState.m_cellPower[1][3].m_nCurrent = -1;
    Paint();
    EXPECT_EQ(At(X0 + 340, 51), BLUE);
    EXPECT_EQ(At(X0 + 340, 62 + 51), GREEN);
    View().m_runState.m_cellPower[0][3].m_nCurrent = 1;
    Paint();
    EXPECT_EQ(At(X0 + 340, 51), GREEN);
}

TEST_F(LadderPaintTest, CursorAndRowSelectionAreFilledInMarkGreen) {
    View().m_cellMark[3 * PROG_MAX_ROWS + 2] = 1;  // column 3, row 2
    View().m_bSelStartSet = View().m_bSelEndSet = 1;
    View().m_nSelStartRow = 7;
    View().m_nSelEndRow = 5;  // the end may lie above the start
    Paint();
    const wxRect rcCell = LadderCellRect(X0, 3, 2);
    EXPECT_EQ(At(rcCell.x + 1, rcCell.y + 1), MARK_GREEN);
    EXPECT_EQ(At(rcCell.GetRight(), rcCell.GetBottom()), MARK_GREEN);
    EXPECT_NE(At(rcCell.GetRight() + 1, rcCell.y + 1), MARK_GREEN);
    for (int nRow : {5, 6, 7})
        EXPECT_EQ(At(X0 + 300, LadderRowTop(nRow) + 3), MARK_GREEN) << "row " << nRow;
    EXPECT_NE(At(X0 + 300, LadderRowTop(4) + 3), MARK_GREEN);
    EXPECT_NE(At(X0 + 300, LadderRowTop(8) + 3), MARK_GREEN);
}

// The strip's characters advance 9 pixels each, so a usage mark sits under its label's digit.
TEST_F(LadderPaintTest, UsageMarksLineUpWithTheirLabelsDigits) {
    Contact(0, 0, "I01");
    Contact(0, 1, "I03");
    View().UpdateOperandUsage();
    Paint();
    auto markAt = [&](int nPos) { return AnyInk(wxRect(5 + 9 * nPos + 1, 88, 7, 16)); };
    EXPECT_TRUE(markAt(2));
    EXPECT_FALSE(markAt(3));
    EXPECT_TRUE(markAt(4));
    EXPECT_FALSE(markAt(5));

    View().m_bShowUsageStrip = 0;
    Paint();
    EXPECT_FALSE(AnyInk(wxRect(0, 50, 200, 450))) << "no strip";
}

// The outputs' row of the strip lists P01 only for a model with P blocks.
TEST_F(LadderPaintTest, TheStripListsP01OnlyForAModelWithPBlocks) {
    const wxRect rcP(5 + 9 * 11, 71 + 34 * 3, 9 * 3, 16);  // "P:1" after "Q:12345678 "
    const wxRect rcQ8(5 + 9 * 9, 71 + 34 * 3, 9, 16);
    for (const int nModel : {0x08 | 0x04, 0x08}) {
        View().m_byModelCode = uint8_t(nModel);
        if (CRH5LADDERDoc* pDoc = View().GetProgramDoc())
            pDoc->m_nModelCode = nModel;
        Paint();
        EXPECT_EQ(AnyInk(rcP), (nModel & 0x04) != 0) << nModel;
        EXPECT_TRUE(AnyInk(rcQ8)) << nModel;
    }
}

// The header names the cursor's element (the first cell when none is marked) and its comment; a
// link position and a comment row name nothing, and no comment runs past the header's 250 pixels.
TEST_F(LadderPaintTest, TheHeaderNamesTheElementUnderTheCursor) {
    Contact(0, 0, "I01");
    Note("I01", "start button");
    Coil(1, 7, "Q02");
    Note("Q02", std::string(120, 'x'));
    struct Case {
        const char* pszWhat;
        int nCol, nRow;  // -1: no cell marked
        bool bCommentRow0;
        bool bName, bComment;
    };
    const Case cases[] = {
        {"no mark: the first cell", -1, -1, false, true, true},  {"a contact", 0, 0, false, true, true},
        {"a link position", 1, 0, false, false, false},          {"a comment row", 0, 0, true, false, false},
        {"a coil with a long comment", 6, 1, false, true, true},
    };
    const wxRect rcName(120, 1, 60, 16), rcComment(60, 18, 190, 16), rcPast(250, 18, 100, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::fill(std::begin(View().m_cellMark), std::end(View().m_cellMark), 0);
        if (c.nCol >= 0)
            View().m_cellMark[c.nCol * PROG_MAX_ROWS + c.nRow] = 1;
        Rows(c.bCommentRow0 ? "C" : "P");
        Paint();
        EXPECT_EQ(AnyInk(rcName), c.bName);
        EXPECT_EQ(AnyInk(rcComment), c.bComment);
        EXPECT_FALSE(AnyInk(rcPast));
    }
}

// Scrolled to the end of an empty page: the rails stop at the last row, while the strip and the top
// band stay in place on the window.
TEST_F(LadderPaintTest, ScrolledToTheEndTheRailsStopAndTheStripStays) {
    View().UpdateOperandUsage();
    const int s = LadderRowTop(300) - 800;
    Paint([&](wxDC& dc) { dc.SetDeviceOrigin(0, -s); });
    EXPECT_EQ(At(X0 - 20, 799), BLACK);
    EXPECT_EQ(At(X0 - 20, 801), WHITE);
    EXPECT_TRUE(AnyInk(wxRect(5, 53, 100, 16))) << "the strip's caption";
    EXPECT_TRUE(AnyInk(wxRect(5, 71 + 34 * 12, 18, 16))) << "the D label";
    EXPECT_TRUE(AnyInk(wxRect(X0 - 60, 800 - 62 + 30, 30, 16))) << "row number 300";
    EXPECT_FALSE(AnyInk(wxRect(X0 - 22, 1, 5, 18))) << "the band hides the rail under it";
    EXPECT_FALSE(AnyInk(wxRect(X0 + 412, 1, 5, 18)));
}

// The strip's list buttons are windows on the ladder's canvas. They stand beside their labels from
// the view's first update on, without waiting for a paint, and come and go with the strip.
TEST(LadderPaintFrame, StripButtonsStandBesideTheirLabelsWhileTheStripIsShown) {
    ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
    g_nLineLimit = 300;
    auto pManager = std::make_unique<wxDocManager>();
    auto* pFrame = new CMainFrame(pManager.get());
    pFrame->Show();
    auto* pDoc = new CRH5LADDERDoc;
    pManager->AddDocument(pDoc);
    auto* pView = new CRH5LADDERView;
    pView->SetDocument(pDoc);
    new CChildFrame(pDoc, pView, pFrame);
    ASSERT_TRUE(pView->OnCreate(pDoc, 0));
    auto button = [&](int nCommand) -> wxButton* {
        for (wxButton* p : pView->m_pListButtons)
            if (p && p->GetId() == nCommand)
                return p;
        return nullptr;
    };
    pView->m_pCanvas->Refresh();
    pView->m_pCanvas->Update();
    ASSERT_TRUE(WaitForSettledLayout(*pFrame, "the frame with the program"));
    ASSERT_TRUE(YieldUntil([&] { return pView->m_pBmpBack2->IsOk(); }, "the window painted"))
        << "a window's paint is composed in the back buffer";
    const int nLeft = pView->m_rcClient.x;
    struct Place {
        int nCommand;
        wxRect rc;  // where it stands and its least size
        unsigned nLabel;
    };
    const Place places[] = {
        {res::ID_SHOW_LIST_M, {nLeft + 165, 241, 15, 14}, res::IDS_LIST_BUTTON_MORE},
        {res::ID_SHOW_LIST_H, {nLeft + 165, 411, 15, 14}, res::IDS_LIST_BUTTON_MORE},
        {res::ID_SHOW_LIST_N, {nLeft + 5, 511, 60, 20}, res::IDS_LIST_N_CAPTION},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(testing::Message() << "command " << place.nCommand);
        wxButton* pButton = button(place.nCommand);
        ASSERT_NE(pButton, nullptr);
        EXPECT_TRUE(pButton->IsShown());
        const wxRect rc = pButton->GetRect();
        EXPECT_EQ(rc.GetPosition(), place.rc.GetPosition());
        EXPECT_GE(rc.width, std::max(place.rc.width, pButton->GetBestSize().x)) << "GTK clips a smaller one";
        EXPECT_GE(rc.height, std::max(place.rc.height, pButton->GetBestSize().y));
        EXPECT_EQ(pButton->GetLabel(), LoadResString(place.nLabel));
        EXPECT_EQ(pButton->GetToolTipText(), LoadResString(res::ResNumber(place.nCommand)));
        EXPECT_FALSE(pButton->GetToolTipText().empty());
    }
    ASSERT_NE(button(res::ID_SHOW_LIST_N_SPARE), nullptr);
    EXPECT_FALSE(button(res::ID_SHOW_LIST_N_SPARE)->IsShown()) << "made with the others, never shown";

    wxCommandEvent toggle(wxEVT_MENU, res::ID_SHOW_USAGE_STRIP);
    pView->OnViewToggle(toggle);
    for (wxButton* p : pView->m_pListButtons)
        EXPECT_FALSE(p && p->IsShown());
    pView->OnViewToggle(toggle);
    EXPECT_TRUE(button(res::ID_SHOW_LIST_M)->IsShown());

    pDoc->Modify(false);
    pDoc->DeleteAllViews();
    pFrame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

}  // namespace
