// Tests of the counter page in the window system: the element dialog opened on a counter coil, the
// page changed through its controls and confirmed, and the counter record the program holds after.
#include "params/counter_param_dlg.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/odcombo.h>
#include <wx/testing.h>

#include <array>
#include <string>

#include "editor/ladder_fixture.h"
#include "editor/ladder_geometry.h"
#include "params/controls/valid_edit.h"
#include "params/function_block_dlg.h"
#include "res/dialog_ids.h"
#include "support/expect_window.h"

namespace {

using Bytes = std::array<uint8_t, 10>;

class CounterParamDlgTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        View().m_rcClient = wxRect(0, 0, 1200, 700);
    }
    void DoubleClickCoil(int nLine) {
        const wxPoint pt(
            LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH * LADDER_COIL_COL + 10,
            LadderRowTop(nLine) + 10);
        View().OnGridDblClk(VIEW_MK_LBUTTON, pt);
    }
    // Counter n of the program, with its extra byte.
    void SetCounter(int n, const Bytes& record, uint8_t byExtra = 0) {
        std::copy(record.begin(), record.end(), View().m_blockTables.Record(BlockTable::C, n));
        View().m_blockTables.Area(BlockTable::C)[349 + n] = byExtra;
    }
    Bytes Counter(int n) {
        Bytes record{};
        std::copy_n(View().m_blockTables.Record(BlockTable::C, n), 10, record.begin());
        return record;
    }
    uint8_t Extra(int n) { return View().m_blockTables.Area(BlockTable::C)[349 + n]; }

    // What the user does with a control of the page.
    static void Choose(CCounterParamDlg& page, int nId, int nEntry) {
        auto* pList = dynamic_cast<wxChoice*>(page.FindWindow(nId));
        ASSERT_TRUE(pList) << nId;
        ASSERT_TRUE(pList->IsEnabled()) << nId;
        pList->SetSelection(nEntry);
        wxCommandEvent event(wxEVT_CHOICE, nId);
        event.SetEventObject(pList);
        event.SetInt(nEntry);
        pList->ProcessWindowEvent(event);
    }
    static void Type(CCounterParamDlg& page, int nId, const wxString& strText) {
        auto* pEdit = dynamic_cast<wxTextCtrl*>(page.FindWindow(nId));
        ASSERT_TRUE(pEdit) << nId;
        ASSERT_TRUE(pEdit->IsEnabled()) << nId;
        pEdit->SetValue(strText);  // the text as a whole, with its change notice
        pEdit->SetInsertionPointEnd();
    }
    static void TypeKeys(CCounterParamDlg& page, int nId, const wxString& strKeys) {
        auto* pEdit = dynamic_cast<CValidEdit*>(page.FindWindow(nId));
        ASSERT_TRUE(pEdit) << nId;
        pEdit->SetValue("");
        for (wxUniChar c : strKeys)
            pEdit->TypeChar(c);
    }
    static wxString Text(CCounterParamDlg& page, int nId) { return GetWndText(page.FindWindow(nId)); }
    static bool Enabled(CCounterParamDlg& page, int nId) { return page.FindWindow(nId)->IsEnabled(); }
    static bool Shown(CCounterParamDlg& page, int nId) { return page.FindWindow(nId)->IsShown(); }
};

TEST_F(CounterParamDlgTest, AFastRateCounterSetThroughThePageIsWrittenAsModeEightsBytes) {
    Coil(2, 7, "C03");
    SetCounter(3, {0x03, 0x10, 0x00, 0x01, 'I', 0x05, 'L', 'o', 0x00, 0x00});  // mode 1, preset 000100
    wxTEST_DIALOG(
        DoubleClickCoil(2), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
            dlg.InitDialog();
            CCounterParamDlg& page = dlg.m_pageC;
            ASSERT_TRUE(page.HasWindow());
            EXPECT_EQ(page.NumberList()->GetSelection(), 2) << "C03";
            EXPECT_EQ(Text(page, res::IDC_COUNTER_PRESET_CONST), "000100");
            EXPECT_EQ(Text(page, res::IDC_COUNTER_FIRST_NUMBER), "05");
            EXPECT_FALSE(Shown(page, res::IDC_COUNTER_B_KIND));

            Choose(page, res::IDC_COUNTER_MODE, 8);
            EXPECT_TRUE(Shown(page, res::IDC_COUNTER_B_KIND)) << "mode 8 shows value B and C";
            EXPECT_TRUE(Enabled(page, res::IDC_COUNTER_C_KIND));
            EXPECT_EQ(Text(page, res::IDC_COUNTER_PRESET_CONST), "000100") << "value A is the preset";
            EXPECT_EQ(Text(page, res::IDC_COUNTER_FIRST_NUMBER), "01") << "fast input 1";
            EXPECT_FALSE(Enabled(page, res::IDC_COUNTER_SECOND_INPUT));

            TypeKeys(page, res::IDC_COUNTER_PRESET_CONST, "49");
            Choose(page, res::IDC_COUNTER_B_KIND, 3);  // T
            EXPECT_TRUE(Enabled(page, res::IDC_COUNTER_B_NUMBER));
            EXPECT_FALSE(Enabled(page, res::IDC_COUNTER_B_CONST));
            Type(page, res::IDC_COUNTER_B_NUMBER, "1A");
            TypeKeys(page, res::IDC_COUNTER_C_CONST, "1.5");
            Type(page, res::IDC_COUNTER_FIRST_NUMBER, "03");
            EXPECT_EQ(Text(page, res::IDC_COUNTER_FIRST_NUMBER), "01") << "only I01 and I02 count fast";
            Type(page, res::IDC_COUNTER_FIRST_NUMBER, "02");
            dlg.OnOK();
        }));
    EXPECT_EQ(Counter(3), (Bytes{0x03, 0x82, 0x00, 0x00, 0xEA, 0x00, 0x49, 0x00, 0x01, 0x50}));
    EXPECT_EQ(Extra(3), 0x00);
}

TEST_F(CounterParamDlgTest, ARoundTripThroughModeEightAndARefusedNumberLeaveTheCounterAsItWas) {
    Coil(4, 7, "C05");
    SetCounter(5, {0x05, 0x20, 0x12, 0x34, 'm', 0x02, 'i', 0x03, 0x56, 0x00});
    wxTEST_DIALOG(
        DoubleClickCoil(4), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
            dlg.InitDialog();
            CCounterParamDlg& page = dlg.m_pageC;
            Choose(page, res::IDC_COUNTER_MODE, 8);
            Choose(page, res::IDC_COUNTER_MODE, 2);
            EXPECT_EQ(Text(page, res::IDC_COUNTER_PRESET_CONST), "123456");
            EXPECT_EQ(dynamic_cast<wxChoice*>(page.FindWindow(res::IDC_COUNTER_FIRST_INPUT))->GetSelection(),
                      0)
                << "Low";
            // The reset input again, through its list and number.
            Choose(page, res::IDC_COUNTER_SECOND_INPUT, 12);  // i
            Type(page, res::IDC_COUNTER_SECOND_NUMBER, "0D");
            EXPECT_EQ(Text(page, res::IDC_COUNTER_SECOND_NUMBER), "01") << "I0D does not exist";
            Type(page, res::IDC_COUNTER_SECOND_NUMBER, "03");
            // A reference preset: V25 is refused, V07 taken.
            Choose(page, res::IDC_COUNTER_PRESET_KIND, 1);
            Type(page, res::IDC_COUNTER_PRESET_NUMBER, "25");
            EXPECT_EQ(Text(page, res::IDC_COUNTER_PRESET_NUMBER), "01");
            Type(page, res::IDC_COUNTER_PRESET_NUMBER, "07");
            dlg.OnOK();
        }));
    EXPECT_EQ(Counter(5), (Bytes{0x05, 0x21, 0xD7, 0x00, 'L', 'o', 'i', 0x03, 0x00, 0x00}));
}

TEST_F(CounterParamDlgTest, ChoosingAnotherCounterDropsTheEditsOfTheOneShownBefore) {
    View().m_bLimit200 = 1;
    Coil(1, 7, "C03");
    SetCounter(3, {0x03, 0x10, 0x00, 0x00, 'L', 'o', 'L', 'o', 0x07, 0x00});
    wxTEST_DIALOG(
        DoubleClickCoil(1), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
            dlg.InitDialog();
            CCounterParamDlg& page = dlg.m_pageC;
            EXPECT_EQ(page.NumberList()->GetCount(), 15u) << "C01..C0F";
            EXPECT_EQ(dynamic_cast<wxChoice*>(page.FindWindow(res::IDC_COUNTER_PRESET_KIND))->GetCount(), 5u)
                << "N V A T C";
            EXPECT_EQ(dynamic_cast<wxChoice*>(page.FindWindow(res::IDC_COUNTER_FIRST_INPUT))->GetCount(), 21u)
                << "Low and 20 letters, no N";
            TypeKeys(page, res::IDC_COUNTER_PRESET_CONST, "999");
            page.OnNumberListKey('4');
            page.OnNumberListKey('3');
            EXPECT_EQ(page.m_nIndex, 2) << "back on C03";
            EXPECT_EQ(Text(page, res::IDC_COUNTER_PRESET_CONST), "000007");
            Choose(page, res::IDC_COUNTER_PRESET_KIND, 3);  // T
            Type(page, res::IDC_COUNTER_PRESET_NUMBER, "1F");
            EXPECT_EQ(Text(page, res::IDC_COUNTER_PRESET_NUMBER), "01") << "T1F is beyond T0F here";
            dlg.OnOK();
        }));
    EXPECT_EQ(Counter(3), (Bytes{0x03, 0x10, 0xB1, 0x00, 'L', 'o', 'L', 'o', 0x07, 0x00}));
}

TEST_F(CounterParamDlgTest, ASecondFastCounterOnTheSameInputIsRefusedAndTheDialogStaysOpen) {
    Coil(0, 7, "C01");
    Coil(3, 7, "C02");
    SetCounter(1, {0x01, 0x71, 0x00, 0x10, ' ', ' ', 'L', 'o', 0x00, 0x00});
    SetCounter(2, {0x02, 0x10, 0x00, 0x10, 'L', 'o', 'L', 'o', 0x00, 0x00});
    wxString strMessage;
    int nReturn = -1;
    wxTEST_DIALOG(DoubleClickCoil(3),
                  CExpectWindow<CFunctionBlockDlg>(wxID_CANCEL,
                                                   [&](CFunctionBlockDlg& dlg) {
                                                       dlg.InitDialog();
                                                       Choose(dlg.m_pageC, res::IDC_COUNTER_MODE, 7);
                                                       dlg.OnOK();
                                                       nReturn = dlg.GetReturnCode();
                                                   }),
                  CExpectWindow<wxMessageDialog>(
                      wxID_OK, [&](wxMessageDialog& box) { strMessage = box.GetMessage(); }));
    EXPECT_NE(nReturn, wxID_OK);
    EXPECT_TRUE(strMessage.Contains("I01")) << strMessage;
    EXPECT_EQ(Counter(2)[1], 0x10) << "nothing written";
}

}  // namespace
