// Tests of the element and contact dialogs opened while the view simulates or monitors: they only
// show values, so a click on another tab and OK leave the program, its modified mark and the undo
// ring as they were.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/testing.h>
#include <wx/tglbtn.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/rh5ladder_doc.h"
#include "editor/ladder_fixture.h"
#include "editor/ladder_geometry.h"
#include "params/contact_dlg.h"
#include "params/function_block_dlg.h"
#include "support/press_button.h"

namespace {

// An answer to a modal dialog that lets the test use its controls and then hands back what the
// dialog itself decided, as its modal run would.
template <class W>
class CAnswerByDialog : public wxExpectModalBase<W, CAnswerByDialog<W>> {
public:
    explicit CAnswerByDialog(std::function<void(W&)> use) : m_use(std::move(use)) {}

protected:
    int OnInvoked(W* pWnd) const override {
        m_use(*pWnd);
        return pWnd->GetReturnCode();
    }

private:
    std::function<void(W&)> m_use;
};

// What an edit of the program would change.
struct ProgramState {
    std::vector<uint8_t> lines;
    std::vector<uint8_t> tables;
    bool bModified = false;
    int nUndoCount = 0;
    int nRedoCount = 0;
    int nUndoSlot = 0;
    bool operator==(const ProgramState&) const = default;
};

class DialogsWhileRunningTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        m_pDoc = new CRH5LADDERDoc;  // the document goes with its last view
        View().SetDocument(m_pDoc);
        View().m_rcClient = wxRect(0, 0, 1200, 700);
        View().m_byModelCode = 0x08 | 0x24;  // P and link blocks
        m_pDoc->Modify(false);
    }
    void TearDown() override {
        m_pDoc->Modify(false);
        m_pView.reset();
        wxTheApp->ProcessIdle();
        LadderViewTest::TearDown();
    }
    ProgramState State() {
        const CRH5LADDERView& view = View();
        return {std::vector<uint8_t>(view.m_lines, view.m_lines + sizeof view.m_lines),
                std::vector<uint8_t>(view.m_blockTables.Bytes(), view.m_blockTables.Bytes() + 9070),
                m_pDoc->IsModified(),
                view.m_nUndoCount,
                view.m_nRedoCount,
                view.m_nUndoSlot};
    }
    wxPoint CoilPoint(int nLine) const {
        return {
            LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH * LADDER_COIL_COL + 10,
            LadderRowTop(nLine) + 10};
    }
    static void Press(wxDialog& dlg, int nId) { PressDialogButton(dlg, nId); }
    // The user clicks the tab of the element dialog that shows strLabel.
    static void ClickTab(CFunctionBlockDlg& dlg, const std::string& strLabel) {
        for (size_t nTab = 0; nTab < dlg.TabKinds().size(); ++nTab) {
            if (ElementTabLabel(dlg.TabKinds()[nTab]) != strLabel)
                continue;
            wxToggleButton* pButton = dlg.TabButton(int(nTab));
            ASSERT_NE(pButton, nullptr);
            pButton->SetValue(!pButton->GetValue());
            wxCommandEvent event(wxEVT_TOGGLEBUTTON, pButton->GetId());
            event.SetEventObject(pButton);
            event.SetInt(pButton->GetValue());
            pButton->ProcessWindowEvent(event);
        }
    }
    // The view simulates or monitors.
    struct RunMode {
        const char* pszName;
        int CRH5LADDERView::*pFlag;
    };
    static constexpr RunMode RUN_MODES[] = {{"simulating", &CRH5LADDERView::m_bSimulating},
                                            {"monitoring", &CRH5LADDERView::m_bMonitoring}};

    CRH5LADDERDoc* m_pDoc = nullptr;
};

TEST_F(DialogsWhileRunningTest, TheElementDialogShowsTheCoilAndItsOkChangesNothing) {
    for (const RunMode& mode : RUN_MODES) {
        Coil(0, 7, "P01");
        View().*mode.pFlag = 1;
        const ProgramState before = State();
        bool bShown = false;
        wxTEST_DIALOG(View().OnGridDblClk(VIEW_MK_LBUTTON, CoilPoint(0)),
                      CAnswerByDialog<CFunctionBlockDlg>([&](CFunctionBlockDlg& dlg) {
                          dlg.InitDialog();
                          ClickTab(dlg, "R");
                          EXPECT_EQ(dlg.m_nKind, int(ekPwm)) << mode.pszName << ": the kind stays";
                          EXPECT_TRUE(dlg.m_pageP.IsShown()) << mode.pszName;
                          EXPECT_FALSE(dlg.m_pageR.HasWindow() && dlg.m_pageR.IsShown()) << mode.pszName;
                          const int nTab = dlg.TabCtrl()->GetSelection();
                          ASSERT_NE(dlg.TabButton(nTab), nullptr);
                          EXPECT_TRUE(dlg.TabButton(nTab)->GetValue()) << mode.pszName << ": P stays chosen";
                          Press(dlg, wxID_OK);
                          bShown = true;
                      }));
        EXPECT_TRUE(bShown) << mode.pszName;
        EXPECT_TRUE(State() == before)
            << mode.pszName << ": the line, the tables, the mark and the undo ring";
        EXPECT_EQ(View().m_lines[12 + 1], 'P') << mode.pszName;
        View().*mode.pFlag = 0;
    }
}

TEST_F(DialogsWhileRunningTest, TheContactDialogShowsTheContactAndItsOkChangesNothing) {
    for (const RunMode& mode : RUN_MODES) {
        Contact(0, 0, "I03");
        View().m_bSelectMode = 1;
        View().*mode.pFlag = 1;
        const ProgramState before = State();
        bool bShown = false;
        wxTEST_DIALOG(View().EditContact(0), CAnswerByDialog<CContactDlg>([&](CContactDlg& dlg) {
                          dlg.InitDialog();
                          const int nShown = dlg.TabCtrl()->GetSelection();
                          for (size_t nTab = 0; nTab < dlg.Tabs().size(); ++nTab)
                              if (dlg.TabCtrl()->GetPageText(nTab) == "Q")
                                  dlg.TabCtrl()->SetSelection(nTab);  // the tab control's click
                          wxYield();
                          EXPECT_EQ(dlg.TabCtrl()->GetSelection(), nShown) << mode.pszName << ": I stays";
                          EXPECT_FALSE(dlg.NumberList()->IsEnabled()) << mode.pszName;
                          EXPECT_FALSE(dlg.InvertedBox()->IsEnabled()) << mode.pszName;
                          Press(dlg, wxID_OK);
                          bShown = true;
                      }));
        EXPECT_TRUE(bShown) << mode.pszName;
        EXPECT_TRUE(State() == before)
            << mode.pszName << ": the line, the tables, the mark and the undo ring";
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(View().m_lines), 3), "I03") << mode.pszName;
        View().*mode.pFlag = 0;
    }
}

}  // namespace
