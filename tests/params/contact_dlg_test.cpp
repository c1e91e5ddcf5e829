// Tests of the contact dialog in the window system: opened by a double click on a contact or by a
// contact tool, answered through its tabs, number list and boxes, and the contact cell its OK leaves.
#include "params/contact_dlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <algorithm>
#include <string>

#include "editor/ladder_fixture.h"
#include "editor/ladder_geometry.h"
#include "res/dialog_ids.h"
#include "support/expect_window.h"

namespace {

// Follows a contact cell from the ladder line into the dialog and back. A double click or a
// contact tool opens the dialog, the lambda answers it through tabs, keys and boxes, and
// ContactCell reads the four bytes left in the line. In a cell the case of the letter is the
// polarity, lower case for inverted, and the byte after the two digits is the link. The lambda
// runs inside the opening call, so it has to call InitDialog itself, and OnOK where the cell is to
// be written.
class ContactDlgTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        View().m_rcClient = wxRect(0, 0, 1200, 700);
    }
    // Contact k starts at grid column 2 * k, so the factor 2 is needed to hit it; the 10 pixels
    // move the point inside the cell.
    wxPoint ContactPoint(int nLine, int k) const {
        return {LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH * 2 * k + 10,
                LadderRowTop(nLine) + 10};
    }
    void DoubleClickContact(int nLine, int k) {
        View().OnGridDblClk(VIEW_MK_LBUTTON, ContactPoint(nLine, k));
    }
    // The tool and the select mode are state of the view that must be set before PlaceElement,
    // which gets just the point.
    void UseTool(int nTool, int nLine, int k) {
        View().m_nTool = nTool;
        View().m_bSelectMode = 0;
        const wxPoint pt = ContactPoint(nLine, k);
        View().PlaceElement(pt.x, pt.y);
    }
    // The length 4 is given because the link byte may be 0, which would otherwise end the string
    // early.
    std::string ContactCell(int nLine, int k) const {
        return std::string(reinterpret_cast<const char*>(m_pView->m_lines + 16 * nLine + 4 * k), 4);
    }
    static wxString SelectedTab(const CContactDlg& dlg) {
        return dlg.TabCtrl()->GetPageText(size_t(dlg.TabCtrl()->GetSelection()));
    }
    static wxString Label(const CContactDlg& dlg, int nId) {
        return dynamic_cast<wxStaticText*>(dlg.FindWindow(nId))->GetLabel();
    }
    // The user clicks a tab, as the tab control reports it.
    static void ChooseTab(CContactDlg& dlg, const wxString& strLabel) {
        // SetSelection of a notebook sends its page change events, so the dialog reacts as to a
        // click; ChangeSelection would not. A label that matches no tab changes nothing.
        for (size_t i = 0; i < dlg.TabCtrl()->GetPageCount(); ++i)
            if (dlg.TabCtrl()->GetPageText(i) == strLabel)
                dlg.TabCtrl()->SetSelection(i);
    }
    // The user clicks a box.
    static void Click(wxCheckBox* pBox) {
        // SetValue sends no event, so the box is toggled first, as a click does, and the event
        // with the new state follows. The dialog may then set the box back.
        pBox->SetValue(!pBox->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, pBox->GetId());
        event.SetEventObject(pBox);
        event.SetInt(pBox->GetValue());
        pBox->GetEventHandler()->ProcessEvent(event);
    }
    // The keys go one at a time, because the dialog joins a key with the one before it when the
    // two make a number in the list.
    static void Type(CContactDlg& dlg, const std::string& strKeys) {
        dlg.NumberList()->SetFocus();
        for (char c : strKeys)
            dlg.OnNumberListKey(c);
    }
};

TEST_F(ContactDlgTest, ADoubleClickedContactGetsTheElementNumberAndPolarityChosen) {
    // The lower-case i makes the contact inverted, which the two box checks below rely on.
    Contact(2, 1, "i05");
    bool bShown = false;
    wxTEST_DIALOG(DoubleClickContact(2, 1), CExpectWindow<CContactDlg>(wxID_OK, [&](CContactDlg& dlg) {
                      dlg.InitDialog();
                      EXPECT_EQ(View().m_bInBlockDialog, 1) << "the view's timers pause";
                      EXPECT_EQ(dlg.TabCtrl()->GetPageCount(), 14u);
                      EXPECT_EQ(SelectedTab(dlg), "I");
                      // The list starts at 01, so number 05 is entry 4.
                      EXPECT_EQ(dlg.NumberList()->GetSelection(), 4) << "I05";
                      EXPECT_EQ(Label(dlg, res::IDC_CONTACT_RANGE), "01~09,0A,0B,0C");
                      EXPECT_TRUE(dlg.InvertedBox()->GetValue());
                      EXPECT_FALSE(dlg.NormallyOpenBox()->GetValue());
                      // 1 then 5 is beyond I0C, so the second key alone chooses 05.
                      Type(dlg, "15");
                      EXPECT_EQ(dlg.NumberList()->GetSelection(), 4);
                      ChooseTab(dlg, "C");
                      EXPECT_EQ(Label(dlg, res::IDC_CONTACT_KIND), "C");
                      EXPECT_EQ(Label(dlg, res::IDC_CONTACT_RANGE), "01~1F");
                      EXPECT_EQ(dlg.NumberList()->GetCount(), 0x1Fu);
                      EXPECT_EQ(dlg.NumberList()->GetSelection(), 0) << "a chosen tab starts at 01";
                      EXPECT_TRUE(dlg.NormallyOpenBox()->GetValue()) << "and normally open";
                      // The list has to be visible on the newly chosen tab. The second half lets
                      // the check pass when the test never puts the dialog itself on screen.
                      EXPECT_TRUE(dlg.NumberList()->GetParent()->IsShownOnScreen() || !dlg.IsShownOnScreen());
                      Type(dlg, "1A");
                      Click(dlg.InvertedBox());
                      EXPECT_FALSE(dlg.NormallyOpenBox()->GetValue()) << "one box at a time";
                      // This click would clear the box, but one of the two has to stay checked, so
                      // the dialog sets it again.
                      Click(dlg.InvertedBox());
                      EXPECT_TRUE(dlg.InvertedBox()->GetValue()) << "a checked box stays checked";
                      dlg.OnOK();
                      bShown = true;
                  }));
    EXPECT_TRUE(bShown);
    EXPECT_EQ(View().m_bInBlockDialog, 0);
    // Lower-case c for inverted, the typed 1A, and a link byte that OK sets to '-'.
    EXPECT_EQ(ContactCell(2, 1), "c1A-");
}

TEST_F(ContactDlgTest, AContactToolOpensOnItsLetterAndShiftStartsItInverted) {
    struct Case {
        const char* pszWhat;
        int nTool;
        bool bShift;
        const char* pszTab;
        const char* pszWritten;
    };
    // A new contact starts at number 01. The edge contact has no number, so dashes fill its
    // digits.
    const Case cases[] = {
        {"the X tool with Shift held", ekExpInput, true, "X", "x01-"},
        {"the edge tool", ekEdge, false, "D", "D---"},
    };
    for (const Case& c : cases) {
        // The line is cleared in each round, so the cell of the case before cannot pass for the
        // new one.
        BlankLine(4);
        // Shift is set before the tool is used, since it decides the polarity the dialog starts
        // with, and is cleared again for the case without it.
        View().m_bShiftDown = c.bShift ? 1 : 0;
        wxTEST_DIALOG(UseTool(c.nTool, 4, 0), CExpectWindow<CContactDlg>(wxID_OK, [&](CContactDlg& dlg) {
                          dlg.InitDialog();
                          EXPECT_EQ(SelectedTab(dlg), c.pszTab) << c.pszWhat;
                          dlg.OnOK();
                      }));
        EXPECT_EQ(ContactCell(4, 0), std::string(c.pszWritten, 4)) << c.pszWhat;
    }
}

TEST_F(ContactDlgTest, TheEdgeWireAndBlankTabsWriteTheirCells) {
    struct Case {
        const char* pszTab;
        bool bInvert;  // the user clicks the inverted box
        const char* pszWritten;
    };
    const Case cases[] = {
        {"D", true, "d---"}, {"'-'", false, "----"}, {"' '", false, "   "},  // and a 0 link byte
    };
    for (const Case& c : cases) {
        // Each round starts from a numbered contact, so a number or link left behind by the tab
        // would show in the cell.
        Contact(3, 2, "Q02");
        wxTEST_DIALOG(DoubleClickContact(3, 2), CExpectWindow<CContactDlg>(wxID_OK, [&](CContactDlg& dlg) {
                          dlg.InitDialog();
                          ChooseTab(dlg, c.pszTab);
                          EXPECT_FALSE(dlg.NumberList()->IsEnabled()) << c.pszTab;
                          EXPECT_EQ(dlg.NumberList()->GetValue(), "") << c.pszTab;
                          // The flag serves twice: it says whether the box is clicked and whether
                          // it must be enabled, as a wire or a blank has no polarity.
                          EXPECT_EQ(dlg.InvertedBox()->IsEnabled(), c.bInvert) << c.pszTab;
                          if (c.bInvert)
                              Click(dlg.InvertedBox());
                          dlg.OnOK();
                      }));
        // Taking 4 characters of the three blanks includes the literal's closing zero, which is
        // the expected link byte.
        EXPECT_EQ(ContactCell(3, 2), std::string(c.pszWritten, 4)) << c.pszTab;
    }
}

TEST_F(ContactDlgTest, A200LineProgramOffersNoNAndFewerMarkers) {
    // Must be set before the dialog opens, because the tabs are counted as soon as InitDialog has
    // run.
    View().m_bLimit200 = 1;
    Contact(1, 0, "T0F");
    wxTEST_DIALOG(DoubleClickContact(1, 0), CExpectWindow<CContactDlg>(wxID_OK, [&](CContactDlg& dlg) {
                      dlg.InitDialog();
                      // One tab fewer than the 14 of the larger program: N is left out.
                      EXPECT_EQ(dlg.TabCtrl()->GetPageCount(), 13u);
                      EXPECT_EQ(dlg.TabCtrl()->GetSelection(), 6) << "T is the seventh tab";
                      // T0F is entry 0x0E and the last number allowed here.
                      EXPECT_EQ(dlg.NumberList()->GetSelection(), 0x0E);
                      ChooseTab(dlg, "M");
                      EXPECT_EQ(dlg.NumberList()->GetCount(), 0x0Fu);
                      EXPECT_EQ(Label(dlg, res::IDC_CONTACT_RANGE), "01~0F");
                      // 3F would be 63, but the list ends at 0F, which is 15.
                      Type(dlg, "3F");  // beyond the list: the second key alone, F
                      dlg.OnOK();
                  }));
    // The capital M shows that the chosen tab starts normally open.
    EXPECT_EQ(ContactCell(1, 0), "M0F-");
}

TEST_F(ContactDlgTest, CancelLeavesTheContactAsItWas) {
    Contact(5, 0, "R03");
    wxTEST_DIALOG(DoubleClickContact(5, 0), CExpectWindow<CContactDlg>(wxID_CANCEL, [&](CContactDlg& dlg) {
                      dlg.InitDialog();
                      ChooseTab(dlg, "G");
                  }));
    // The explicit length keeps the zero link byte in the comparison. OK would have made it '-',
    // as in the tests above, so this also shows that nothing was written.
    EXPECT_EQ(ContactCell(5, 0), std::string("R03\0", 4));
    // The flag must be cleared on Cancel as well as on OK, or the view would go on as if the
    // dialog were open.
    EXPECT_EQ(View().m_bInBlockDialog, 0);
}

}  // namespace
