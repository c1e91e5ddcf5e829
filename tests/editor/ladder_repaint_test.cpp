// Tests of what an edit asks the window to repaint: the rows it touched and the parts that tell about
// the program (header, operand strip, free-cell band), never the rest of the grid.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <vector>

#include "editor/ladder_geometry.h"
#include "ladder_fixture.h"
#include "support/settle.h"

namespace {

// The view's window, keeping every area it is asked to repaint.
class CRecordingCanvas : public CLadderCanvas {
public:
    using CLadderCanvas::CLadderCanvas;
    void Refresh(bool bErase = true, const wxRect* pRect = nullptr) override {
        if (pRect)
            m_rects.push_back(*pRect);
        else
            m_bWhole = true;
        CLadderCanvas::Refresh(bErase, pRect);
    }
    void Forget() {
        m_rects.clear();
        m_bWhole = false;
    }
    // True when a client point lies in an area asked for.
    bool Asked(wxPoint pt) const {
        return m_bWhole || std::any_of(m_rects.begin(), m_rects.end(),
                                       [pt](const wxRect& rc) { return rc.Contains(pt); });
    }

    std::vector<wxRect> m_rects;
    bool m_bWhole = false;
};

class LadderRepaintTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "repaint", wxDefaultPosition, wxSize(1200, 800));
        m_pCanvas = new CRecordingCanvas(&View(), m_pFrame);
        View().m_pCanvas = m_pCanvas;
        m_pFrame->Show();
        ASSERT_TRUE(WaitForSettledLayout(*m_pFrame, "the frame"));
        View().OnInitialUpdate();
        View().SaveUndoState();
        // The paints the first layout asks for are over before the test records its own.
        ASSERT_TRUE(WaitForSettledLayout(*m_pFrame, "the frame with the ladder"));
        m_pCanvas->Forget();
    }
    void TearDown() override {
        m_pFrame->Destroy();
        wxYield();
        LadderViewTest::TearDown();
    }
    // A client point 10 pixels inside a cell (the window is not scrolled).
    wxPoint At(int nCol, int nRow) const {
        const int x0 = LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT;
        return {x0 + LADDER_COL_WIDTH * nCol + 10, LadderRowTop(nRow) + 10};
    }
    void Press(int nTool, int nCol, int nRow) {
        View().m_nTool = nTool;
        View().m_bSelectMode = 0;
        View().OnLButtonDown(VIEW_MK_LBUTTON, At(nCol, nRow));
    }

    wxFrame* m_pFrame = nullptr;
    CRecordingCanvas* m_pCanvas = nullptr;
};

TEST_F(LadderRepaintTest, AnEditRepaintsItsRowsAndTheProgramsSummaryOnly) {
    ASSERT_GT(m_pCanvas->GetClientSize().y, LadderRowTop(8));
    Press(ekLine, 2, 3);
    EXPECT_FALSE(m_pCanvas->m_bWhole);
    EXPECT_TRUE(m_pCanvas->Asked(At(2, 3))) << "the wire's cell";
    EXPECT_TRUE(m_pCanvas->Asked(At(4, 3))) << "the cursor moved on along the row";
    EXPECT_TRUE(m_pCanvas->Asked(wxPoint(10, 90))) << "the operand strip";
    EXPECT_TRUE(m_pCanvas->Asked(wxPoint(m_pView->m_rcClient.width / 3 + 150, 5))) << "the free-cell count";
    EXPECT_TRUE(m_pCanvas->Asked(wxPoint(130, 5))) << "the header naming the cursor's element";
    for (int nRow : {1, 2, 4, 7})
        EXPECT_FALSE(m_pCanvas->Asked(At(2, nRow))) << "row " << nRow << " was not touched";

    // An edit that moves rows repaints from its row down, and nothing above it.
    m_pCanvas->Forget();
    Press(ekInsertLine, 0, 5);
    EXPECT_TRUE(m_pCanvas->Asked(At(0, 7)));
    EXPECT_FALSE(m_pCanvas->Asked(At(0, 1)));

    // A comment row changes the page's size, so the whole page is drawn anew.
    m_pCanvas->Forget();
    View().m_nRows = 301;
    View().RefreshLayout();
    EXPECT_TRUE(m_pCanvas->m_bWhole);
}

}  // namespace
