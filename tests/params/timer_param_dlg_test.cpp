// Tests of the timer page in the window system: the element dialog opened on a T coil with a fixture
// record, the page's controls changed as the user changes them, and the T records after OK.
#include "params/timer_param_dlg.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>

#include "editor/ladder_fixture.h"
#include "editor/ladder_geometry.h"
#include "params/controls/decimal_mask_edit.h"
#include "params/function_block_dlg.h"
#include "res/dialog_ids.h"
#include "support/expect_window.h"

namespace {

// Opens the element dialog by double-clicking a T coil on the ladder grid, works the timer page
// from inside the modal hook, then checks the coil cell and the 10-byte T records in the view's
// block tables. SetUp gives all 31 timers a known record, and a test overrides just the bytes it
// cares about before the double click, since the page loads them when the dialog opens. Controls
// are changed through helpers that also raise the notifications a user's action would. Three tests
// confirm with OK and then read the records; the simulation test cancels and looks at the page
// alone.
class TimerParamDlgTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        View().m_rcClient = wxRect(0, 0, 1200, 700);
        for (int n = 1; n <= 31; ++n) {
            uint8_t* r = Record(n);
            r[0] = uint8_t(0x80 + n);
            // The high digit is the mode and the low digit the time base, so 0x11 is mode 1 on
            // time base 1.
            r[1] = 0x11;
            r[2] = r[3] = 0;
            r[4] = 'L';
            r[5] = 'o';
        }
    }
    // Timer numbers start at 1 and the records follow one leading byte, 10 bytes apiece: T05
    // begins at offset 1 + 10 * 4 = 41.
    uint8_t* Record(int n) { return View().m_blockTables.m_T + 1 + 10 * (n - 1); }
    void DoubleClickCoil(int nLine) {
        // The point lies 10 pixels right of and below the coil cell's corner, so the click lands
        // inside the cell and not on its border.
        View().OnGridDblClk(VIEW_MK_LBUTTON, {LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT +
                                                  LADDER_COL_WIDTH * LADDER_COIL_COL + 10,
                                              LadderRowTop(nLine) + 10});
    }
    // A line takes 16 bytes and its coil the last four: the prefix byte, then the three characters
    // of the name. The length is given because the cell is not a terminated string.
    std::string CoilCell(int nLine) const {
        return std::string(reinterpret_cast<const char*>(m_pView->m_lines + 16 * nLine + 12), 4);
    }
    // The cast checks the control's class along with its id, so a control of another kind under
    // the same id fails the test too.
    template <class W>
    static W& Ctl(CTimerParamDlg& page, int nId) {
        W* p = dynamic_cast<W*>(page.FindWindow(nId));
        EXPECT_NE(p, nullptr) << nId;
        return *p;
    }
    static void Choose(CTimerParamDlg& page, int nId, int nEntry) {
        Ctl<wxChoice>(page, nId).SetSelection(nEntry);
        // SetSelection sends no event by itself; without this one the page would not learn of the
        // new entry.
        wxCommandEvent event(wxEVT_CHOICE, nId);
        event.SetEventObject(page.FindWindow(nId));
        page.FindWindow(nId)->GetEventHandler()->ProcessEvent(event);
    }
    // Keys go in one at a time from an empty field, so the mask treats each as typed; SetValue
    // would hand over the text whole.
    static void TypeInto(CDecimalMaskEdit& edit, const wxString& strKeys) {
        edit.SetValue("");
        for (wxUniChar c : strKeys)
            edit.TypeChar(c);
    }
};

TEST_F(TimerParamDlgTest, AChangedTimerIsWrittenFromItsControlsOnOK) {
    Coil(2, 7, "T05");
    // The pointer is taken before the dialog opens and read again after OK, so the page has to
    // write the record in place.
    uint8_t* r = Record(5);
    r[1] = 0x21;  // mode 2, time base 1
    r[2] = 0x12;  // preset 12.34
    r[3] = 0x34;
    r[4] = 'I';  // input I03
    r[5] = 0x03;
    wxTEST_DIALOG(DoubleClickCoil(2), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
                      // The hook stands in for the modal loop, so the controls are filled by an
                      // explicit InitDialog before anything reads them.
                      dlg.InitDialog();
                      CTimerParamDlg& page = dlg.m_pageT;
                      ASSERT_TRUE(page.HasWindow());
                      EXPECT_EQ(Ctl<wxChoice>(page, res::IDC_TIMER_MODE).GetSelection(), 2);
                      EXPECT_EQ(Ctl<CDecimalMaskEdit>(page, res::IDC_TIMER_PRESET).GetValue(), "12.34");
                      EXPECT_EQ(Ctl<wxChoice>(page, res::IDC_TIMER_INPUT_KIND).GetStringSelection(), "I");
                      EXPECT_EQ(Ctl<wxTextCtrl>(page, res::IDC_TIMER_INPUT_NUMBER).GetValue(), "03");
                      EXPECT_FALSE(page.FindWindow(res::IDC_TIMER2_BASE)->IsShown()) << "a single timer";

                      // Tenths of a second: the stored digits now read 123.4.
                      Choose(page, res::IDC_TIMER_BASE, 1);
                      auto& constant = Ctl<CDecimalMaskEdit>(page, res::IDC_TIMER_PRESET);
                      EXPECT_EQ(constant.GetValue(), "123.4");
                      TypeInto(constant, "45.6");
                      EXPECT_EQ(constant.GetValue(), "045.6") << "the point pads the whole part";

                      // The input becomes M2A; M40 lies beyond the markers and is refused.
                      Choose(page, res::IDC_TIMER_INPUT_KIND, 6);
                      auto& number = Ctl<wxTextCtrl>(page, res::IDC_TIMER_INPUT_NUMBER);
                      EXPECT_EQ(number.GetValue(), "01");
                      number.SetValue("2A");
                      number.SetValue("40");
                      EXPECT_EQ(number.GetValue(), "2A") << "a refused number gives way to the last one";
                      dlg.OnOK();
                  }));
    EXPECT_EQ(CoilCell(2), std::string("\x07T05", 4));
    // Mode 2 stays in the high digit while the base goes from 1 to 2: list entry 1 is stored as
    // entry + 1.
    EXPECT_EQ(r[1], 0x22);
    // The preset is stored as decimal digits without the point, two to a byte: 045.6 gives 0x04
    // and 0x56.
    EXPECT_EQ(r[2], 0x04);
    EXPECT_EQ(r[3], 0x56);
    EXPECT_EQ(r[4], 'M');
    // The number is read as hexadecimal, so "2A" becomes the single byte 0x2A.
    EXPECT_EQ(r[5], 0x2A);
}

TEST_F(TimerParamDlgTest, APairedTimerWritesBothRecordsAndThePrefix) {
    Coil(3, 7, "T05");
    Record(6)[1] = 0x04;  // T06: mode 0, minutes
    wxTEST_DIALOG(DoubleClickCoil(3), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
                      dlg.InitDialog();
                      CTimerParamDlg& page = dlg.m_pageT;
                      Ctl<wxRadioButton>(page, res::IDC_TIMER_PAIRED).SetValue(true);
                      // Setting a radio button from code sends no event, so the handler is called
                      // directly.
                      page.OnPaired();
                      EXPECT_EQ(page.m_nModeIndex, TIMER_MODE_INDEX_PAIRED);
                      auto& mode = Ctl<wxChoice>(page, res::IDC_TIMER_MODE);
                      EXPECT_EQ(mode.GetCount(), 1u);
                      EXPECT_EQ(mode.GetStringSelection(), "7");
                      EXPECT_FALSE(mode.IsEnabled());
                      EXPECT_TRUE(page.FindWindow(res::IDC_TIMER2_BASE)->IsShown());
                      // T06 keeps its own base when paired: code 4 in its record is entry 3 of the
                      // list.
                      EXPECT_EQ(Ctl<wxChoice>(page, res::IDC_TIMER2_BASE).GetSelection(), 3);
                      EXPECT_EQ(Ctl<wxStaticText>(page, res::IDC_TIMER2_LABEL).GetLabel(), "T06");
                      EXPECT_EQ(Ctl<wxStaticText>(page, res::IDC_TIMER2_UNIT1).GetLabel(), "min");

                      // The second timer's preset becomes the timer T1A.
                      Choose(page, res::IDC_TIMER2_PRESET_KIND, 3);
                      auto& ref = Ctl<wxTextCtrl>(page, res::IDC_TIMER2_PRESET_REF);
                      EXPECT_EQ(ref.GetValue(), "01");
                      EXPECT_TRUE(ref.IsEnabled());
                      ref.SetValue("1A");
                      ref.SetValue("20");
                      EXPECT_EQ(ref.GetValue(), "1A") << "T20 lies beyond the timers";
                      dlg.OnOK();
                  }));
    // Pairing replaces the prefix byte 7 with the letter P; the name still gives the first timer.
    EXPECT_EQ(CoilCell(3), "PT05");
    // Both records take mode 7 but keep their own time bases, 1 for T05 and 4 for T06.
    EXPECT_EQ(Record(5)[1], 0x71);
    EXPECT_EQ(Record(6)[1], 0x74);
    // Both inputs now name T06, the second timer of the pair, in place of the bytes SetUp stored.
    for (int n : {5, 6}) {
        EXPECT_EQ(Record(n)[4], 'T') << n;
        EXPECT_EQ(Record(n)[5], 0x06) << n;
    }
    // A preset taken from another timer replaces the digits: T1A is stored as 0xEA with a zero
    // second byte.
    EXPECT_EQ(Record(6)[2], 0xEA);
    EXPECT_EQ(Record(6)[3], 0x00);
}

TEST_F(TimerParamDlgTest, TheLastTimerCannotBePaired) {
    // Numbers are hexadecimal, so T1F is timer 31, the last record, and no timer follows it to be
    // the second of a pair.
    Coil(1, 7, "T1F");
    wxTEST_DIALOG(DoubleClickCoil(1), CExpectWindow<CFunctionBlockDlg>(wxID_OK, [&](CFunctionBlockDlg& dlg) {
                      dlg.InitDialog();
                      CTimerParamDlg& page = dlg.m_pageT;
                      auto& paired = Ctl<wxRadioButton>(page, res::IDC_TIMER_PAIRED);
                      EXPECT_FALSE(paired.IsEnabled());
                      // Code can set even a disabled button, which lets the test reach the
                      // handler's own refusal: it must put the choice back to single.
                      paired.SetValue(true);
                      page.OnPaired();
                      EXPECT_TRUE(Ctl<wxRadioButton>(page, res::IDC_TIMER_SINGLE).GetValue());
                      EXPECT_EQ(page.m_nModeIndex, TIMER_MODE_INDEX_SINGLE);
                      dlg.OnOK();
                  }));
    EXPECT_EQ(CoilCell(1), std::string("\x07T1F", 4));
    EXPECT_EQ(Record(31)[1], 0x11);
}

TEST_F(TimerParamDlgTest, WhileSimulatingThePageShowsTheLiveValueAndChangesNothing) {
    Coil(0, 7, "T02");
    Record(2)[1] = 0x11;
    View().m_bSimulating = 1;
    // The run states count from 0, so index 1 is T02; with time base 1 the value 1234 reads 12.34.
    View().m_runState.m_timerRun[1].m_nValue = 1234;
    wxTEST_DIALOG(
        DoubleClickCoil(0), CExpectWindow<CFunctionBlockDlg>(wxID_CANCEL, [&](CFunctionBlockDlg& dlg) {
            dlg.InitDialog();
            CTimerParamDlg& page = dlg.m_pageT;
            EXPECT_EQ(GetWndText(page.FindWindow(res::IDC_TIMER_VALUE)), "12.34");
            for (int nId : {res::IDC_PAGE_NUMBER, res::IDC_TIMER_MODE, res::IDC_TIMER_BASE,
                            res::IDC_TIMER_PRESET, res::IDC_TIMER_PRESET_KIND, res::IDC_TIMER_PAIRED})
                EXPECT_FALSE(page.FindWindow(nId)->IsEnabled()) << nId;
        }));
    View().m_bSimulating = 0;
}

}  // namespace
