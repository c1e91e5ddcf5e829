// Tests of the element parameter dialog in the window system: opened by a double click on a coil,
// answered through its pages' controls, and what its OK leaves in the coil cell and the block tables.
#include "params/function_block_dlg.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/ladder_fixture.h"
#include "editor/ladder_geometry.h"
#include "params/controls/decimal_mask_edit.h"
#include "params/controls/hex_mask_edit.h"
#include "res/dialog_ids.h"
#include "support/expect_window.h"

namespace {

class FunctionBlockDlgTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        View().m_rcClient = wxRect(0, 0, 1200, 700);
        View().m_byModelCode = 0x08 | 0x24;  // P and link blocks
    }
    // A point inside the coil cell of a line, as the mouse gives it.
    wxPoint CoilPoint(int nLine) const {
        return {
            LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH * LADDER_COIL_COL + 10,
            LadderRowTop(nLine) + 10};
    }
    void DoubleClickCoil(int nLine) { View().OnGridDblClk(VIEW_MK_LBUTTON, CoilPoint(nLine)); }
    std::string CoilCell(int nLine) const {
        return std::string(reinterpret_cast<const char*>(m_pView->m_lines + 16 * nLine + 12), 4);
    }
    static wxRadioButton* Radio(CElementPageDlg& page, int nId) {
        return dynamic_cast<wxRadioButton*>(page.FindWindow(nId));
    }
};

TEST_F(FunctionBlockDlgTest, ADoubleClickedCoilGetsTheNumberAndModeChosenOnItsPage) {
    Coil(2, 0xE3, "Q03");  // reset
    bool bShown = false;
    wxTEST_DIALOG(DoubleClickCoil(2), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
                      dlg.InitDialog();
                      EXPECT_EQ(View().m_bInBlockDialog, 1) << "the view's timers pause";
                      EXPECT_EQ(dlg.TabCtrl()->GetPageText(size_t(dlg.TabCtrl()->GetSelection())), "Q");
                      CQCoilParamDlg& page = dlg.m_pageQ;
                      ASSERT_TRUE(page.HasWindow());
                      EXPECT_EQ(page.NumberList()->GetSelection(), 2) << "Q03";
                      EXPECT_TRUE(Radio(page, res::IDC_COIL_RESET)->GetValue());
                      // The user types 5 into the list and chooses toggle.
                      page.NumberList()->SetFocus();
                      page.OnNumberListKey('5');
                      Radio(page, res::IDC_COIL_TOGGLE)->SetValue(true);
                      page.OnModeToggle();
                      dlg.OnOK();
                      bShown = true;
                  }));
    EXPECT_TRUE(bShown);
    EXPECT_EQ(View().m_bInBlockDialog, 0);
    EXPECT_EQ(CoilCell(2), "PQ05");
}

TEST_F(FunctionBlockDlgTest, AUsedBlockNumberIsRefusedWithItsNameAndTheDialogStaysOpen) {
    Coil(1, 'A', "S05");
    Coil(4, 'A', "S07");
    const uint8_t asBefore = View().m_blockTables.m_AS[1];
    wxString strMessage;
    int nReturn = -1;
    wxTEST_DIALOG(DoubleClickCoil(4),
                  CExpectWindow<CFunctionBlockDlg>(wxID_CANCEL,
                                                   [&](CFunctionBlockDlg& dlg) {
                                                       dlg.InitDialog();
                                                       dlg.m_pageAS.NumberList()->SetSelection(4);
                                                       dlg.m_pageAS.OnSelChangeNumber();
                                                       dlg.OnOK();
                                                       nReturn = dlg.GetReturnCode();
                                                   }),
                  CExpectWindow<wxMessageDialog>(
                      wxID_OK, [&](wxMessageDialog& box) { strMessage = box.GetMessage(); }));
    EXPECT_NE(nReturn, wxID_OK) << "OK was refused";
    EXPECT_TRUE(strMessage.Contains("AS05")) << strMessage;
    EXPECT_EQ(CoilCell(4), "AS07");
    EXPECT_EQ(View().m_blockTables.m_AS[1], asBefore);
}

TEST_F(FunctionBlockDlgTest, ATabChosenAndConfirmedWritesTheKindAndNumberOnly) {
    Coil(3, 7, "M01");
    const std::vector<uint8_t> tablesBefore(View().m_blockTables.Bytes(),
                                            View().m_blockTables.Bytes() + 9070);
    wxTEST_DIALOG(DoubleClickCoil(3), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
                      dlg.InitDialog();
                      const auto& tabs = dlg.TabKinds();
                      const int nTimerTab =
                          int(std::find(tabs.begin(), tabs.end(), int(ekTimer)) - tabs.begin());
                      dlg.OnSelChangeTab(nTimerTab);
                      EXPECT_FALSE(dlg.m_pageM.IsShown()) << "the M page is hidden";
                      EXPECT_EQ(dlg.m_pageT.m_nIndex, 0) << "every page starts at block 1";
                      dlg.m_pageT.OnNumberListKey('1');
                      dlg.m_pageT.OnNumberListKey('A');
                      dlg.OnOK();
                  }));
    EXPECT_EQ(CoilCell(3), std::string("\x07T1A", 4));
    EXPECT_TRUE(std::equal(tablesBefore.begin(), tablesBefore.end(), View().m_blockTables.Bytes()));
}

TEST_F(FunctionBlockDlgTest, ACoilNumberNoPageListsOpensOnTheFirstBlock) {
    Coil(5, 7, "T7Z");  // damaged digits
    Coil(6, 7, "C40");  // beyond C1F
    for (int nLine : {5, 6}) {
        wxTEST_DIALOG(DoubleClickCoil(nLine),
                      CExpectWindow<CFunctionBlockDlg>(wxID_CANCEL, [&](CFunctionBlockDlg& dlg) {
                          dlg.InitDialog();
                          CElementPageDlg* pPage = dlg.PageOfKind(dlg.m_nKind);
                          ASSERT_NE(pPage, nullptr);
                          EXPECT_EQ(pPage->m_nIndex, 0);
                          EXPECT_EQ(pPage->NumberList()->GetSelection(), 0);
                      }));
    }
}

TEST_F(FunctionBlockDlgTest, ValidatingEditsTakeTheirKeysFromTheControl) {
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "edits");
    auto* pDecimal = new CDecimalMaskEdit(pFrame, wxID_ANY);
    auto* pHex = new CHexMaskEdit(pFrame, wxID_ANY);
    pDecimal->SetMask("##.##");
    for (wxUniChar c : wxString("1234"))
        pDecimal->TypeChar(c);
    EXPECT_EQ(pDecimal->GetValue(), "12.34");
    pDecimal->SetValue("9");
    pDecimal->SetInsertionPointEnd();
    pDecimal->TypeChar('.');
    EXPECT_EQ(pDecimal->GetValue(), "09.");
    pHex->SetMask("##");
    SetWndText(pHex, "1A");
    EXPECT_EQ(GetWndText(pHex), "1A") << "a plain setting is not checked";
    pHex->SetText("1A");
    EXPECT_EQ(pHex->GetValue(), "1");
    pDecimal->SetValue("123456");
    EXPECT_EQ(pDecimal->GetValue(), "12.34") << "every setting of the text is checked";
    pFrame->Destroy();
}

}  // namespace
