// Tests of the clock, comparator and text display pages in the window system: each page opened on a
// coil whose record is built byte by byte, changed through its controls and confirmed, and the record
// bytes the dialog leaves in the block tables.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <array>
#include <cstring>

#include "core/message_dlg.h"
#include "editor/ladder_fixture.h"
#include "editor/ladder_geometry.h"
#include "params/controls/decimal_mask_edit.h"
#include "params/controls/mask_edit.h"
#include "params/function_block_dlg.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "support/expect_window.h"

namespace {

// Runs the pages through real control events instead of calling their handlers: Choose posts the
// list's event and TypeInto feeds the edit key by key. A test places a coil, fills the record its
// name points to and double-clicks the coil, and the lambda runs inside that call while the dialog
// is open. The expectation stands in for the modal loop, so the lambda itself has to call
// InitDialog first and OnOK last. The record is compared once the double click has returned.
class ClockPagesTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        // DoubleClickCoil works out its point from this rectangle, so it must be set before the
        // first click.
        View().m_rcClient = wxRect(0, 0, 1200, 700);
        View().m_byModelCode = 0x08 | 0x24;
    }
    // The point lies 10 pixels right of and below the corner of the line's coil cell, so the
    // view's own hit test finds the coil.
    void DoubleClickCoil(int nLine) {
        const wxPoint pt(
            LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH * LADDER_COIL_COL + 10,
            LadderRowTop(nLine) + 10);
        View().OnGridDblClk(VIEW_MK_LBUTTON, pt);
    }
    // Record n (1-based) of a 10-byte table of the store.
    static uint8_t* RecordOf(uint8_t* pTable, int n) { return pTable + 1 + 10 * (n - 1); }
    // SetSelection sends no event, so the one a user's choice would cause is built here. As a
    // command event it travels up from the list to the page, where the handler is.
    static void Choose(CElementPageDlg& page, int nId, int nEntry) {
        auto* pList = dynamic_cast<wxChoice*>(page.FindWindow(nId));
        ASSERT_NE(pList, nullptr) << nId;
        pList->SetSelection(nEntry);
        wxCommandEvent event(wxEVT_CHOICE, nId);
        // The entry goes into the event too, for a handler that reads it from there and not from
        // the list.
        event.SetInt(nEntry);
        event.SetEventObject(pList);
        pList->ProcessWindowEvent(event);
    }
    // Gives null both for a missing control and for one of another class, so callers check the
    // result.
    static CValidEdit* Edit(CElementPageDlg& page, int nId) {
        return dynamic_cast<CValidEdit*>(page.FindWindow(nId));
    }
    static void TypeInto(CElementPageDlg& page, int nId, const char* pszText) {
        CValidEdit* pEdit = Edit(page, nId);
        ASSERT_NE(pEdit, nullptr) << nId;
        pEdit->SetFocus();
        // With all the text selected the first key replaces the old value; without it the keys
        // would be added to what is there.
        pEdit->SelectAll();
        for (const char* p = pszText; *p; ++p)
            pEdit->TypeChar(*p);
    }
    // A missing control gives a text that no field shows, so the comparison fails with a readable
    // message instead of a null access.
    static wxString Text(CElementPageDlg& page, int nId) {
        const wxWindow* pWindow = page.FindWindow(nId);
        return pWindow ? GetWndText(pWindow) : wxString("<none>");
    }
};

TEST_F(ClockPagesTest, AClockSwitchChangedToADateRangeIsStoredAsItsDates) {
    Coil(2, 7, "R03");
    uint8_t* pRecord = RecordOf(View().m_blockTables.m_R, 3);
    // Byte 1 has the mode in its high nibble, here 1. Bytes 2 and 3 are the weekdays, and the
    // times follow as decimal digits, 08:30 as 0x08 0x30.
    const uint8_t range[10] = {0x03, 0x10, 2, 5, 0x08, 0x30, 0x17, 0x45, 0, 0};  // Tue-Fri 08:30-17:45
    std::memcpy(pRecord, range, 10);
    wxTEST_DIALOG(DoubleClickCoil(2), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
                      dlg.InitDialog();
                      CRtcParamDlg& page = dlg.m_pageR;
                      ASSERT_TRUE(page.HasWindow());
                      EXPECT_EQ(Text(page, res::IDC_RTC_ON_HOUR), "08");
                      EXPECT_EQ(Text(page, res::IDC_RTC_OFF_MINUTE), "45");
                      // The entry number equals the stored weekday: byte 3 is 5, Friday.
                      EXPECT_EQ(
                          dynamic_cast<wxChoice*>(page.FindWindow(res::IDC_RTC_WEEKDAY2))->GetSelection(), 5);
                      // Just the length is checked, because the text follows the running clock: 5
                      // characters for a time, 8 for a date after the mode change.
                      EXPECT_EQ(Text(page, res::IDC_RTC_NOW).size(), 5u) << "hh:mm of the PC clock";
                      // Entry 3 is mode 3 on this page, stored as 0x30.
                      Choose(page, res::IDC_PAGE_MODE, 3);
                      EXPECT_TRUE(page.FindWindow(res::IDC_RTC_ON_YEAR)->IsShown());
                      EXPECT_FALSE(page.FindWindow(res::IDC_RTC_WEEKDAY)->IsShown());
                      EXPECT_EQ(Text(page, res::IDC_RTC_NOW).size(), 8u) << "yy.mm.dd";
                      TypeInto(page, res::IDC_RTC_ON_YEAR, "24");
                      // In the date mode the hour and minute fields take month and day, so this
                      // and the next line enter 29 February of year 24, a leap day.
                      TypeInto(page, res::IDC_RTC_ON_HOUR, "02");
                      TypeInto(page, res::IDC_RTC_ON_MINUTE, "29");
                      TypeInto(page, res::IDC_RTC_OFF_YEAR, "25");
                      // A single digit is enough: it is stored as 0x01.
                      TypeInto(page, res::IDC_RTC_OFF_HOUR, "1");
                      TypeInto(page, res::IDC_RTC_OFF_MINUTE, "31");
                      dlg.OnOK();
                  }));
    // The years take over bytes 2 and 3 from the weekdays. Month and day take the places of hour
    // and minute: 02 29 for the start, 01 31 for the end.
    const uint8_t expected[10] = {0x03, 0x30, 0x24, 0x25, 0x02, 0x29, 0x01, 0x31, 0, 0};
    EXPECT_EQ(0, std::memcmp(pRecord, expected, 10));
}

TEST_F(ClockPagesTest, ASecondOutOfRangeRefusesOkWithTheSecondFocused) {
    Coil(4, 7, "R01");
    uint8_t* pRecord = RecordOf(View().m_blockTables.m_R, 1);
    // Mode 4 keeps its second in byte 7, where the range above had the minute of its end.
    const uint8_t pulse[10] = {0x01, 0x40, 7, 3, 0x12, 0x00, 0, 0x10, 0, 0};  // Wed 12:00:10
    std::memcpy(pRecord, pulse, 10);
    wxString strMessage;
    int nReturn = -1;
    bool bSecondFocused = false;
    // Two windows are expected, in the order they open: the dialog, then the message box that its
    // OnOK raises while the first lambda is still running.
    wxTEST_DIALOG(DoubleClickCoil(4),
                  CExpectWindow<CFunctionBlockDlg>(
                      wxID_CANCEL,
                      [&](CFunctionBlockDlg& dlg) {
                          dlg.InitDialog();
                          CRtcParamDlg& page = dlg.m_pageR;
                          EXPECT_FALSE(page.FindWindow(res::IDC_RTC_OFF_HOUR)->IsShown());
                          // The field itself accepts 75; the range is checked at OK.
                          TypeInto(page, res::IDC_RTC_SECOND, "75");
                          dlg.OnOK();
                          nReturn = dlg.GetReturnCode();
                          // The focus has to be read here, while the dialog still exists, and is
                          // kept for the check after it has closed.
                          bSecondFocused = wxWindow::FindFocus() == page.FindWindow(res::IDC_RTC_SECOND);
                      }),
                  CExpectWindow<CMessageDlg::CWindow>(
                      wxID_OK, [&](CMessageDlg::CWindow& box) { strMessage = box.GetText(); }));
    EXPECT_NE(nReturn, wxID_OK);
    EXPECT_EQ(strMessage, LoadResString(res::IDS_RTC_BAD_TIME));
    EXPECT_TRUE(bSecondFocused);
    EXPECT_EQ(pRecord[7], 0x10) << "nothing was written";
}

TEST_F(ClockPagesTest, AComparatorGetsConstantInputsAReferenceValueAndAMode) {
    Coil(1, 7, "G02");
    uint8_t* pRecord = RecordOf(View().m_blockTables.m_G, 2);
    const uint8_t fresh[10] = {0x02, 0x12, 0x00, 0x00, 0x01,
                               0x02, 0xF3, 0xA3, 0x00, 0x00};  // A01, A02 (old code)
    std::memcpy(pRecord, fresh, 10);
    wxTEST_DIALOG(
        DoubleClickCoil(1), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
            dlg.InitDialog();
            CAnalogCompareParamDlg& page = dlg.m_pageG;
            ASSERT_TRUE(page.HasWindow());
            EXPECT_EQ(dynamic_cast<wxChoice*>(page.FindWindow(res::IDC_COMPARE_KIND2))->GetSelection(), 2)
                << "the old code 0xA3 reads as A";
            EXPECT_EQ(Text(page, res::IDC_COMPARE_NUMBER2), "02");
            // The kind is set to constant before the constant is typed, since input 1 starts as
            // the reference A01.
            Choose(page, res::IDC_COMPARE_KIND1, 0);
            TypeInto(page, res::IDC_COMPARE_CONST1, "75.5");
            Choose(page, res::IDC_PAGE_MODE, 5);
            EXPECT_FALSE(page.FindWindow(res::IDC_COMPARE_KIND2)->IsEnabled()) << "mode 5 has no input 2";
            Choose(page, res::IDC_COMPARE_VALUE_KIND, 3);  // T
            auto* pNumber = dynamic_cast<wxTextCtrl*>(page.FindWindow(res::IDC_COMPARE_VALUE_NUMBER));
            // Unlike ChangeValue, SetValue sends a text event, so the page checks the number
            // without a call to its handler.
            pNumber->SetValue("1A");
            EXPECT_EQ(Text(page, res::IDC_COMPARE_VALUE_NUMBER), "1A");
            pNumber->SetValue("2A");  // beyond T1F: put back
            EXPECT_EQ(Text(page, res::IDC_COMPARE_VALUE_NUMBER), "1A");
            EXPECT_EQ(Text(page, res::IDC_COMPARE_CONST1), "75.50") << "shown again from the record";
            dlg.OnOK();
        }));
    // The mode changes the high nibble of byte 1 from 1 to 5 and leaves the low one at 2. The
    // constant 75.50 is split, 0x75 in byte 6 and 0x50 in byte 4. Input 2 keeps its 0x02 and its
    // old code 0xA3, although mode 5 disables it.
    const uint8_t expected[10] = {0x02, 0x52, 0xEA, 0x00, 0x50, 0x02, 0x75, 0xA3, 0x00, 0x00};
    EXPECT_EQ(0, std::memcmp(pRecord, expected, 10));
}

TEST_F(ClockPagesTest, ATextDisplayInModeOneIsTheTextScreenEditorsMark) {
    Coil(3, 7, "H03");
    uint8_t* pRecord = RecordOf(View().m_blockTables.m_H, 3);
    pRecord[0] = 0x03;
    // The high nibble is the mode, here 2.
    pRecord[1] = 0x20;
    wxTEST_DIALOG(DoubleClickCoil(3), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
                      dlg.InitDialog();
                      CHmiParamDlg& page = dlg.m_pageH;
                      auto* pMode = dynamic_cast<wxChoice*>(page.FindWindow(res::IDC_PAGE_MODE));
                      ASSERT_NE(pMode, nullptr);
                      EXPECT_EQ(pMode->GetSelection(), 1) << "a new block is in mode 2";
                      // The entries of this page start at mode 1, so entry 0 is stored as 0x10; on
                      // the clock page the entry number is the mode itself.
                      Choose(page, res::IDC_PAGE_MODE, 0);
                      dlg.OnOK();
                  }));
    EXPECT_EQ(pRecord[1], 0x10);
}

}  // namespace
