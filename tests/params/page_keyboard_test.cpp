// Tests of the keyboard in the element dialogs: hex keys typed into a number list with or without
// Shift, Enter on the focused control of every page kind, and the display-only fields that Tab
// passes by.
#include <gtest/gtest.h>
#include <wx/odcombo.h>
#include <wx/testing.h>
#include <wx/textentry.h>

#include <string>
#include <vector>

#include "editor/ladder_fixture.h"
#include "editor/ladder_geometry.h"
#include "params/contact_dlg.h"
#include "params/controls/valid_edit.h"
#include "params/function_block_dlg.h"
#include "res/dialog_ids.h"
#include "support/expect_window.h"
#include "support/key_event.h"

namespace {

struct Key {
    int nKey;
    bool bShift;
};

class PageKeyboardTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        View().m_rcClient = wxRect(0, 0, 1200, 700);
        View().m_byModelCode = 0x08 | 0x24;  // P and link blocks
    }
    wxPoint CellPoint(int nLine, int nCol) const {
        return {LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH * nCol + 10,
                LadderRowTop(nLine) + 10};
    }
    // The four bytes of contact 1 or of the coil of line 2.
    std::string ContactCell() const { return Bytes(4); }
    std::string CoilCell() const { return Bytes(12); }
    std::string Bytes(int nOffset) const {
        return std::string(reinterpret_cast<const char*>(m_pView->m_lines + 16 * 2 + nOffset), 4);
    }
    // Opens the element dialog on the coil of line 2 and runs fnUse on it. Unless the dialog itself
    // confirmed, the coil cell is written back as the dialog found it.
    void EditCoil(uint8_t byPrefix, const char* pszCell,
                  const std::function<void(CFunctionBlockDlg&)>& fnUse) {
        Coil(2, byPrefix, pszCell);
        wxTEST_DIALOG(View().OnGridDblClk(VIEW_MK_LBUTTON, CellPoint(2, LADDER_COIL_COL)),
                      CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
                          dlg.InitDialog();
                          fnUse(dlg);
                      }));
    }
    // A key pressed while the list has the focus, as the toolkit delivers it.
    static void Press(wxWindow* pList, Key key) {
        CTestKeyEvent event(wxEVT_KEY_DOWN, key.nKey);
        event.SetShiftDown(key.bShift);
        event.SetEventObject(pList);
        pList->GetEventHandler()->ProcessEvent(event);
    }
    static void Type(wxOwnerDrawnComboBox* pList, const std::vector<Key>& keys) {
        pList->SetFocus();
        for (Key key : keys)
            Press(pList, key);
    }
    // Enter pressed while pControl has the focus: the dialog hears of it before the control does.
    static void PressEnter(wxWindow* pControl) {
        pControl->SetFocus();
        CTestKeyEvent event(wxEVT_CHAR_HOOK, WXK_RETURN);
        event.SetEventObject(pControl);
        pControl->HandleWindowEvent(event);
    }
};

TEST_F(PageKeyboardTest, HexLettersTypedWithShiftChooseInTheContactDialogsNumberList) {
    struct Case {
        const char* pszCell;
        std::vector<Key> keys;
        const char* pszExpected;
    };
    const Case cases[] = {
        {"T01", {{'1', false}, {'F', true}}, "T1F-"},   // 1 then Shift+F gives 1F
        {"T01", {{'1', true}, {'A', true}}, "T1A-"},    // Shift held for both keys
        {"I01", {{'C', true}}, "I0C-"},                 // Shift+C alone gives 0C
        {"T01", {{'1', false}, {'C', false}}, "T1C-"},  // without Shift as before
    };
    for (const Case& c : cases) {
        Contact(2, 1, c.pszCell);
        bool bOpen = true;
        wxTEST_DIALOG(View().OnGridDblClk(VIEW_MK_LBUTTON, CellPoint(2, 2)),
                      CExpectWindow<CContactDlg>(wxID_OK, [&](CContactDlg& dlg) {
                          dlg.InitDialog();
                          Type(dlg.NumberList(), c.keys);
                          bOpen = dlg.NumberList()->IsPopupShown();
                          if (bOpen)
                              dlg.NumberList()->Dismiss();
                          dlg.OnOK();
                      }));
        EXPECT_EQ(ContactCell(), c.pszExpected) << c.pszCell;
        EXPECT_EQ(bOpen, c.keys.size() == 1)
            << c.pszExpected << ": one key opens the list, the second closes it";
    }
}

TEST_F(PageKeyboardTest, HexLettersTypedWithShiftChooseInABlockPagesNumberList) {
    EditCoil(7, "C01", [](CFunctionBlockDlg& dlg) {
        Type(dlg.m_pageC.NumberList(), {{'1', false}, {'E', true}});
        EXPECT_EQ(dlg.m_pageC.m_nIndex, 0x1D) << "C1E";
        dlg.OnOK();
    });
    EXPECT_EQ(CoilCell(),
              "\x07"
              "C1E");
    EditCoil(7, "M01", [](CFunctionBlockDlg& dlg) {
        Type(dlg.m_pageM.NumberList(), {{'3', true}, {'B', true}});
        dlg.OnOK();
    });
    EXPECT_EQ(CoilCell(),
              "\x07"
              "M3B");
}

TEST_F(PageKeyboardTest, EnterOnTheFocusedControlOfEveryPageConfirmsTheDialog) {
    struct Case {
        uint8_t byPrefix;
        const char* pszCell;
        int nControl;             // has the focus when Enter is pressed
        const char* pszExpected;  // the coil cell after OK; the page's number list chose entry 1 first
    };
    const Case cases[] = {
        {7, "Q01", res::IDC_PAGE_NUMBER, "\x07Q02"},  // a coil page's closed number list
        {7, "M01", res::IDC_COIL_SET, "\xE2M02"},     // a mode radio (set)
        {7, "T01", res::IDC_TIMER_MODE, "\x07T02"},   // the timer's mode list
        {7, "T01", res::IDC_TIMER_BASE, "\x07T02"},   // its time base list
        {7, "C01", res::IDC_COUNTER_MODE,
         "\x07"
         "C02"},  // the counter's mode list
        {7, "C01", res::IDC_COUNTER_PRESET_CONST,
         "\x07"
         "C02"},                                        // an edit field
        {7, "R01", res::IDC_PAGE_MODE, "\x07R02"},      // the clock's mode list
        {7, "G01", res::IDC_COMPARE_KIND1, "\x07G02"},  // the comparator's input kind list
        {7, "H01", res::IDC_PAGE_MODE, "\x07H02"},      // the text page's list
        {7, "P01", res::IDC_PWM_STEP, "\x07P02"},       // the PWM step list
        {7, "L01", res::IDC_LINK_COUNT, "\x07L02"},     // the link page's Count
        {7, "S01", res::IDC_SHIFT_KIND, "\x07S01"},     // the shift page (one block)
        {'A', "S01", res::IDC_PAGE_NUMBER, "AS02"},     // an analog page's number list
    };
    for (const Case& c : cases) {
        int nReturn = 0;
        EditCoil(c.byPrefix, c.pszCell, [&](CFunctionBlockDlg& dlg) {
            CElementPageDlg* pPage = dlg.PageOfKind(dlg.m_nKind);
            ASSERT_NE(pPage, nullptr);
            wxOwnerDrawnComboBox* pList = pPage->NumberList();
            if (pList->GetCount() > 1) {
                pList->SetSelection(1);
                pPage->OnSelChangeNumber();
            }
            if (c.nControl == res::IDC_COIL_SET)
                dynamic_cast<CMCoilParamDlg*>(pPage)->OnModeSet();
            wxWindow* pControl = pPage->FindWindow(c.nControl);
            ASSERT_NE(pControl, nullptr) << c.pszCell << " " << c.nControl;
            PressEnter(pControl);
            nReturn = dlg.GetReturnCode();
        });
        EXPECT_EQ(nReturn, wxID_OK) << c.pszCell << " " << c.nControl;
        EXPECT_EQ(CoilCell(), c.pszExpected) << c.pszCell << " " << c.nControl;
    }
}

TEST_F(PageKeyboardTest, EnterInAPwmConstantStoresTheConstantTypedBeforeConfirming) {
    int nReturn = 0;
    EditCoil(7, "P01", [&](CFunctionBlockDlg& dlg) {
        wxWindow* pConstant = dlg.m_pageP.FindWindow(res::IDC_PWM_CONST1);
        ASSERT_NE(pConstant, nullptr);
        SetWndText(pConstant, "500");
        PressEnter(pConstant);
        nReturn = dlg.GetReturnCode();
    });
    EXPECT_EQ(nReturn, wxID_OK);
    const uint8_t* pStep1 = View().m_blockTables.Area(BlockTable::P) + 1 + 2;
    EXPECT_EQ(std::vector<uint8_t>(pStep1, pStep1 + 3), (std::vector<uint8_t>{0x00, 0x05, 0x00}))
        << "T = 00500";
}

TEST_F(PageKeyboardTest, EnterInAnOpenListIsTheLists) {
    EditCoil(7, "T01", [](CFunctionBlockDlg& dlg) {
        wxOwnerDrawnComboBox* pList = dlg.m_pageT.NumberList();
        Type(pList, {{'5', false}});
        ASSERT_TRUE(pList->IsPopupShown());
        PressEnter(pList);
        EXPECT_NE(dlg.GetReturnCode(), wxID_OK) << "the dialog stays open";
        pList->Dismiss();
    });
    EXPECT_EQ(CoilCell(), "\x07T01");
    // The move page's register lists open on a typed digit too, and take their Enter alike.
    View().m_byModelCode |= 0x20;
    EditCoil('M', "U01", [](CFunctionBlockDlg& dlg) {
        wxOwnerDrawnComboBox* pList = dlg.m_pageMU.RegisterList(res::IDC_MOVE_DEST);
        ASSERT_NE(pList, nullptr);
        pList->SetFocus();
        ASSERT_TRUE(dlg.m_pageMU.OnRegisterListKey(res::IDC_MOVE_DEST, '5'));
        ASSERT_TRUE(pList->IsPopupShown());
        PressEnter(pList);
        EXPECT_NE(dlg.GetReturnCode(), wxID_OK) << "the dialog stays open";
        pList->Dismiss();
    });
}

TEST_F(PageKeyboardTest, DisplayOnlyFieldsAreNeitherInTheTabOrderNorEditBoxes) {
    struct Case {
        uint8_t byPrefix;
        const char* pszCell;
        int nControl;
    };
    const Case cases[] = {
        {7, "T01", res::IDC_TIMER_VALUE},     {7, "T01", res::IDC_TIMER2_VALUE},
        {7, "P01", res::IDC_PWM_LIVE_STEP},   {7, "P01", res::IDC_PWM_CLOCK},
        {7, "P01", res::IDC_PWM_CLOCK2},      {7, "C01", res::IDC_COUNTER_CURRENT},
        {7, "C01", res::IDC_COUNTER_ELAPSED}, {7, "R01", res::IDC_RTC_NOW},
        {7, "G01", res::IDC_COMPARE_LIVE1},   {7, "G01", res::IDC_COMPARE_LIVE2},
    };
    for (const Case& c : cases) {
        EditCoil(c.byPrefix, c.pszCell, [&](CFunctionBlockDlg& dlg) {
            const wxWindow* pField = dlg.PageOfKind(dlg.m_nKind)->FindWindow(c.nControl);
            ASSERT_NE(pField, nullptr) << c.pszCell << " " << c.nControl;
            EXPECT_FALSE(pField->AcceptsFocusFromKeyboard()) << c.pszCell << " " << c.nControl;
            EXPECT_EQ(dynamic_cast<const wxTextEntry*>(pField), nullptr)
                << c.pszCell << " " << c.nControl << " looks like a field to type into";
        });
    }
}

}  // namespace
