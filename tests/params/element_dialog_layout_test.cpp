// Tests of what the element parameter dialog shows on the screen: every tab of the model in view
// without scrolling, and every page's descriptions whole inside the page. They measure at the text
// scale the program runs with: the test command runs them once at the default font and once more
// with GDK_DPI_SCALE=1.25, as a user with text scaled to 125 % sees the dialog.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <string>

#include "editor/ladder_fixture.h"
#include "model/element_dialog_rules.h"
#include "params/function_block_dlg.h"
#include "res/dialog_ids.h"
#include "sim/ui/screen_place.h"
#include "support/settle.h"

namespace {

// The rectangle of pWnd in the client area of pTop, one of its ancestors.
wxRect RectIn(const wxWindow* pWnd, const wxWindow* pTop) {
    wxRect rc = pWnd->GetRect();
    for (const wxWindow* p = pWnd->GetParent(); p && p != pTop; p = p->GetParent())
        rc.Offset(p->GetPosition());
    return rc;
}

// The case's name with the text scale it was measured at.
std::string AtTextScale(const std::string& strCase) {
    const char* pszScale = std::getenv("GDK_DPI_SCALE");
    return strCase + " at text scale " + (pszScale ? pszScale : "1");
}

// A shown window of the dialog outside the pages' book whose label is strLabel: what the user sees
// of a tab.
const wxWindow* FindTabWindow(const wxWindow* pParent, const wxWindow* pBook, const wxString& strLabel) {
    for (const wxWindow* pChild : pParent->GetChildren()) {
        if (pChild == pBook || !pChild->IsShown())
            continue;
        if (pChild->GetLabel() == strLabel)
            return pChild;
        if (const wxWindow* pFound = FindTabWindow(pChild, pBook, strLabel))
            return pFound;
    }
    return nullptr;
}

class ElementDialogLayoutTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        View().m_byModelCode = 0x08 | 0x24;  // P and link blocks: the most tabs a model has
    }
    void Use200Lines() {
        g_nLineLimit = 200;
        View().m_bLimit200 = 1;
    }
    // The dialog on a blank coil, shown.
    void Open(CFunctionBlockDlg& dlg) {
        dlg.m_blockImage.CopyFrom(View().m_blockTables);
        ASSERT_TRUE(dlg.Create(nullptr));
        dlg.InitDialog();
        dlg.Show();
        ASSERT_TRUE(WaitForSettledLayout(dlg, "the dialog"));
    }
    // The user picks entry nEntry of a page's list.
    static void Choose(wxChoice& list, int nEntry) {
        list.SetSelection(nEntry);
        wxCommandEvent event(wxEVT_CHOICE, list.GetId());
        event.SetEventObject(&list);
        event.SetInt(nEntry);
        list.ProcessWindowEvent(event);
    }
    // The kind's description and the mode's are whole: the label has the room its text needs, lies
    // inside its page, and the page inside its tab and the dialog.
    static void ExpectDescriptionsWhole(const CFunctionBlockDlg& dlg, const CElementPageDlg& page,
                                        const std::string& strCase) {
        ASSERT_TRUE(page.IsShown()) << strCase;
        EXPECT_TRUE(wxRect(page.GetParent()->GetClientSize()).Contains(page.GetRect())) << strCase;
        for (int nId : {res::IDC_KIND_TEXT, res::IDC_PAGE_MODE_TEXT}) {
            const auto* pLabel = dynamic_cast<const wxStaticText*>(page.FindWindow(nId));
            if (!pLabel || !pLabel->IsShown() || pLabel->GetLabel().empty())
                continue;
            const std::string strWhat =
                strCase + ", label " + std::to_string(nId) + " \"" + pLabel->GetLabel().utf8_string() + "\"";
            const wxSize needed = pLabel->GetBestSize();
            const wxRect rc = pLabel->GetRect();
            EXPECT_LE(needed.GetWidth(), rc.GetWidth()) << strWhat;
            EXPECT_LE(needed.GetHeight(), rc.GetHeight()) << strWhat;
            EXPECT_TRUE(wxRect(page.GetClientSize()).Contains(rc)) << strWhat;
            EXPECT_TRUE(wxRect(dlg.GetClientSize()).Contains(RectIn(pLabel, &dlg))) << strWhat;
        }
    }
};

TEST_F(ElementDialogLayoutTest, EveryTabOfTheModelIsInViewWithoutScrolling) {
    for (const bool bLimit200 : {false, true}) {
        if (bLimit200)
            Use200Lines();
        const std::string strCase = AtTextScale(std::string(bLimit200 ? "200" : "300") + "-line program");
        CFunctionBlockDlg dlg(&View());
        Open(dlg);
        ASSERT_EQ(dlg.TabKinds().size(), bLimit200 ? 11u : 20u) << strCase;
        const wxRect rcDialog(dlg.GetClientSize());
        for (const int nKind : dlg.TabKinds()) {
            const wxString strLabel = ElementTabLabel(nKind);
            const wxWindow* pTab = FindTabWindow(&dlg, dlg.TabCtrl(), strLabel);
            ASSERT_NE(pTab, nullptr) << strCase << ": tab " << strLabel;
            EXPECT_TRUE(rcDialog.Contains(RectIn(pTab, &dlg))) << strCase << ": tab " << strLabel;
        }
        dlg.Hide();
    }
}

TEST_F(ElementDialogLayoutTest, EveryPageShowsItsDescriptionsWholeInEveryMode) {
    CFunctionBlockDlg dlg(&View());
    Open(dlg);
    for (size_t nTab = 0; nTab < dlg.TabKinds().size(); ++nTab) {
        const int nKind = dlg.TabKinds()[nTab];
        CElementPageDlg* pPage = dlg.PageOfKind(nKind);
        if (!pPage)
            continue;  // the blank coil has no page
        dlg.OnSelChangeTab(int(nTab));
        const std::string strCase = AtTextScale(ElementTabLabel(nKind) + " page");
        ASSERT_TRUE(WaitForSettledLayout(dlg, strCase));
        auto* pModes = dynamic_cast<wxChoice*>(pPage->FindWindow(res::IDC_PAGE_MODE));
        if (!pModes) {
            ExpectDescriptionsWhole(dlg, *pPage, strCase);
            continue;
        }
        // Every mode, so the longest of the mode descriptions is among them.
        for (int nMode = 0; nMode < int(pModes->GetCount()); ++nMode) {
            Choose(*pModes, nMode);
            const std::string strMode = strCase + ", mode entry " + std::to_string(nMode);
            ASSERT_TRUE(WaitForSettledLayout(dlg, strMode));
            ExpectDescriptionsWhole(dlg, *pPage, strMode);
        }
    }
    dlg.Hide();
}

// A page that grows the dialog keeps it on the screen: opened as low as its first page lets it, the
// dialog shows OK and Cancel on every page, and all of the page can be scrolled into view where the
// screen is too small for it. The test command runs this once more on a 1024 x 768 screen.
TEST_F(ElementDialogLayoutTest, EveryPageKeepsOkAndCancelOnTheScreen) {
    CFunctionBlockDlg dlg(&View());
    Open(dlg);
    const wxRect area = DisplayAreaOf(&dlg);
    dlg.Move(dlg.GetPosition().x, area.GetBottom() + 1 - dlg.GetSize().y);
    ASSERT_TRUE(WaitForSettledLayout(dlg, "the dialog moved down"));
    for (size_t nTab = 0; nTab < dlg.TabKinds().size(); ++nTab) {
        const int nKind = dlg.TabKinds()[nTab];
        CElementPageDlg* pPage = dlg.PageOfKind(nKind);
        if (!pPage)
            continue;
        dlg.OnSelChangeTab(int(nTab));
        const std::string strCase =
            AtTextScale(ElementTabLabel(nKind) + " page on a screen of " + std::to_string(area.width) +
                        " x " + std::to_string(area.height));
        ASSERT_TRUE(WaitForSettledLayout(dlg, strCase));
        for (const int nId : {wxID_OK, wxID_CANCEL}) {
            const wxWindow* pButton = dlg.FindWindow(nId);
            ASSERT_NE(pButton, nullptr);
            EXPECT_TRUE(area.Contains(pButton->GetScreenRect())) << strCase << ", button " << nId;
        }
        const auto* pHost = dynamic_cast<const wxScrolledWindow*>(pPage->GetParent());
        ASSERT_NE(pHost, nullptr) << strCase;
        EXPECT_TRUE(area.Contains(pHost->GetScreenRect())) << strCase;
        const wxRect rcPage = pPage->GetRect();
        EXPECT_GE(rcPage.width, pPage->GetBestSize().x) << strCase << ": the page has the room it needs";
        EXPECT_GE(rcPage.height, pPage->GetBestSize().y) << strCase;
        const wxPoint scrolled = pHost->CalcUnscrolledPosition(rcPage.GetBottomRight());
        EXPECT_LE(scrolled.y, pHost->GetVirtualSize().y)
            << strCase << ": the page's bottom can be scrolled to";
        EXPECT_LE(scrolled.x, pHost->GetVirtualSize().x) << strCase;
    }
    dlg.Hide();
}

}  // namespace
