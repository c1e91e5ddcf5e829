// Tests of the link, shift and PWM pages in the window system: each page opened by a double click on
// its coil over a record built byte by byte, changed through its controls, confirmed, and the record
// as OK leaves it in the program's block table.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include <cstring>
#include <vector>

#include "params/block_page_fixture.h"
#include "params/controls/valid_edit.h"
#include "res/dialog_ids.h"

namespace {

// Checks the whole way from a stored record to the controls and back. A test may first put record
// bytes into a block table; EditCoil then opens the dialog, whose page shows them, runs the test's
// lambda and confirms, and the table is read again afterwards. Choose and Type change a control
// without sending an event, so the page's handler has to be called right after them or the page
// would not learn of the change. Records start at offset 1 of their table, 10 bytes apart for
// links and 100 apart for PWM blocks.
class BlockPagesTest : public BlockPageTest {};

TEST_F(BlockPagesTest, ALinkBlockSendsIntoItsStationsAreaAndReceivesFromTheAreaChosen) {
    // L02: count 4, mode 2, Q05, first word 33.
    const uint8_t l02[10] = {0x02, 0x42, 'Q', 5, 0x33, 0, 0, 0, 0, 0};
    // Record n starts at 1 + 10 * (n - 1), so L02 is at 11. The bytes must be in place before
    // EditCoil, because the page takes its values from them as the dialog opens.
    std::memcpy(Table(BlockTable::L) + 11, l02, sizeof l02);
    EditCoil(7, "L02", [&](CFunctionBlockDlg& dlg) {
        CLinkParamDlg& page = dlg.m_pageL;
        // A failing ASSERT returns from this lambda alone. EditCoil still confirms the dialog and
        // the byte checks below still run, so one cause can show as several failures.
        ASSERT_TRUE(page.HasWindow());
        EXPECT_EQ(page.List(res::IDC_LINK_LIST_A)->GetSelection(), 4) << "W33-36";
        EXPECT_EQ(page.List(res::IDC_LINK_LIST_A)->GetString(4), "W33-36");
        EXPECT_EQ(page.List(res::IDC_LINK_LIST_B)->GetStringSelection(), "Q05-08");
        EXPECT_EQ(Entries(page.List(res::IDC_LINK_COUNT)), (std::vector<wxString>{"1", "2", "3", "4"}));
        // The fourth area, then mode 1: the station's area replaces it.
        Choose(page.List(res::IDC_LINK_LIST_A), 3);
        page.OnSelChangeListA();
        // Byte 4 of the record holds the first word as decimal digits, 33 as 0x33.
        EXPECT_EQ(Table(BlockTable::L)[11 + 4], 0x33) << "only the page's copy changes before OK";
        Choose(page.List(res::IDC_LINK_MODE), 0);
        page.OnSelChangeMode();
        EXPECT_EQ(page.List(res::IDC_LINK_LIST_B)->GetString(0), "W09-12") << "station 1";
        // In mode 1 the station fixes this area, so the list shows it but takes no choice.
        EXPECT_FALSE(page.List(res::IDC_LINK_LIST_B)->IsEnabled());
        // Kind M, first bit M38, count 8.
        Choose(page.List(res::IDC_LINK_LIST_A), 4);
        page.OnSelChangeListA();
        // Entry 0 is bit 01, so entry 0x37 is M38. The count is still 4 here; raising it to 8
        // afterwards keeps the start, because M38 to M3F just fits.
        Choose(page.List(res::IDC_LINK_FIRST_BIT), 0x37);
        page.OnSelChangeFirstBit();
        Choose(page.List(res::IDC_LINK_COUNT), 7);
        page.OnSelChangeCount();
        EXPECT_EQ(page.List(res::IDC_LINK_LIST_A)->GetStringSelection(), "M38-3F");
        // The list ends at the last start that leaves room for the run: 0x3F - 8 + 1 = 0x38
        // entries, M01 to M38.
        EXPECT_EQ(page.List(res::IDC_LINK_FIRST_BIT)->GetCount(), 0x38u);
    });
    // 0x81 is count 8 in the high nibble and mode 1 in the low one; 0x09 is the first word of the
    // station's area W09-12.
    EXPECT_EQ(Bytes(BlockTable::L, 11, 5), (std::vector<uint8_t>{0x02, 0x81, 'M', 0x38, 0x09}));
}

TEST_F(BlockPagesTest, AShiftRegisterOfEightMarkersFromM38KeepsItsCount) {
    // The constant input Low is stored as the letters L and o, in the two bytes that otherwise
    // hold an input's letter and number.
    const uint8_t s01[10] = {0x01, 8, 'M', 0x30, 'L', 'o', 0, 0, 0, 0};
    std::memcpy(Table(BlockTable::SHIFT) + 1, s01, sizeof s01);
    EditCoil(7, "S01", [&](CFunctionBlockDlg& dlg) {
        CShiftParamDlg& page = dlg.m_pageShift;
        ASSERT_TRUE(page.HasWindow());
        EXPECT_FALSE(page.Edit(res::IDC_SHIFT_INPUT_NUMBER)->IsEnabled()) << "Low has no number";
        Type(page.Edit(res::IDC_SHIFT_FIRST_OUTPUT), "38");
        page.OnChangeFirstOutput();
        // The count list starts at 1, so entry 7 means 8 outputs, and 0x38 + 8 - 1 = 0x3F.
        EXPECT_EQ(page.List(res::IDC_SHIFT_COUNT)->GetSelection(), 7) << "M38..M3F is a valid run";
        Type(page.Edit(res::IDC_SHIFT_FIRST_OUTPUT), "4G");
        page.OnChangeFirstOutput();
        EXPECT_EQ(page.Edit(res::IDC_SHIFT_FIRST_OUTPUT)->GetValue(), "38") << "a refused text goes back";
        // The input i05.
        Choose(page.List(res::IDC_SHIFT_INPUT), 12);
        page.OnSelChangeInput();
        // Choosing another kind sets the number to 01, so the kind has to be chosen before the
        // number is typed.
        EXPECT_EQ(page.Edit(res::IDC_SHIFT_INPUT_NUMBER)->GetValue(), "01");
        Type(page.Edit(res::IDC_SHIFT_INPUT_NUMBER), "0D");
        page.OnChangeInputNumber();
        EXPECT_EQ(page.Edit(res::IDC_SHIFT_INPUT_NUMBER)->GetValue(), "01") << "i stops at 0C";
        Type(page.Edit(res::IDC_SHIFT_INPUT_NUMBER), "05");
        page.OnChangeInputNumber();
    });
    EXPECT_EQ(Bytes(BlockTable::SHIFT, 1, 6), (std::vector<uint8_t>{0x01, 8, 'M', 0x38, 'i', 5}));
    // A ladder line takes 16 bytes, the last four being the coil cell: prefix, letter and two
    // digits. The escape \x07 ends before S because S is no hex digit; a block letter from A to F
    // would be read as part of it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(View().m_lines + 16 * 2 + 12), 4), "\x07S01");
}

TEST_F(BlockPagesTest, APwmBlockSwitchedToMode2StoresItsPfConstantAndRefusesTooLargeOnes) {
    EditCoil(7, "P01", [&](CFunctionBlockDlg& dlg) {
        CPwmParamDlg& page = dlg.m_pageP;
        ASSERT_TRUE(page.HasWindow());
        EXPECT_EQ(page.List(res::IDC_PWM_MODE)->GetCount(), 2u);
        EXPECT_TRUE(page.FindWindow(res::IDC_PWM_SELECT1)->IsShown());
        Choose(page.List(res::IDC_PWM_MODE), 1);
        page.OnSelChangeMode();
        EXPECT_FALSE(page.FindWindow(res::IDC_PWM_SELECT1)->IsShown()) << "mode 2 has no select inputs";
        EXPECT_EQ(page.FindWindow(res::IDC_PWM_NAME1)->GetLabel(), "PF");
        auto* pConstant = dynamic_cast<CValidEdit*>(page.FindWindow(res::IDC_PWM_CONST1));
        ASSERT_NE(pConstant, nullptr);
        EXPECT_EQ(pConstant->GetValue(), "00001");
        SetWndText(pConstant, "40000");
        // The argument is the zero-based row of the value: 0 goes with CONST1 here, 1 with KIND2
        // and NUMBER2 below.
        page.OnChangeConstant(0);
        EXPECT_EQ(pConstant->GetValue(), "00001") << "40000 is past 32767";
        SetWndText(pConstant, "32767");
        page.OnChangeConstant(0);
        page.OnConstantKillFocus(0);
        // PN becomes the counter C1F.
        Choose(page.List(res::IDC_PWM_KIND2), 4);
        page.OnSelChangeKind(1);
        EXPECT_EQ(page.Edit(res::IDC_PWM_NUMBER2)->GetValue(), "01");
        Type(page.Edit(res::IDC_PWM_NUMBER2), "1F");
        page.OnChangeRefNumber(1);
    });
    // 0x21 is mode 2 in the high nibble and step 1 in the low one. The constant 32767 follows as
    // decimal digits, two to a byte: 03 27 67.
    EXPECT_EQ(Bytes(BlockTable::P, 1, 8),
              (std::vector<uint8_t>{0x81, 0x21, 0x03, 0x27, 0x67, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(Table(BlockTable::P)[1 + 56], 1);
}

TEST_F(BlockPagesTest, EachPwmValueShowsOneUnitAfterItsConstant) {
    // The unit texts the user sees after a value's constant: its two unit labels, where shown.
    const auto units = [](CPwmParamDlg& page, int nFirst, int nSecond) {
        // IsShown asks for the label's own flag, not its parents', so this works even when the
        // dialog is not on screen. Both labels are collected, so two units side by side would fail
        // the comparison.
        std::vector<wxString> shown;
        for (int nId : {nFirst, nSecond})
            if (const wxWindow* pLabel = page.FindWindow(nId);
                pLabel && pLabel->IsShown() && !pLabel->GetLabel().Trim().empty())
                shown.push_back(pLabel->GetLabel());
        return shown;
    };
    EditCoil(7, "P01", [&](CFunctionBlockDlg& dlg) {
        CPwmParamDlg& page = dlg.m_pageP;
        EXPECT_EQ(units(page, res::IDC_PWM_UNIT1A, res::IDC_PWM_UNIT1B), (std::vector<wxString>{"ms"}))
            << "T";
        EXPECT_EQ(units(page, res::IDC_PWM_UNIT2A, res::IDC_PWM_UNIT2B), (std::vector<wxString>{"ms"}))
            << "t";
        Choose(page.List(res::IDC_PWM_MODE), 1);
        page.OnSelChangeMode();
        EXPECT_EQ(units(page, res::IDC_PWM_UNIT1A, res::IDC_PWM_UNIT1B), (std::vector<wxString>{"Hz"}))
            << "PF";
        // The ms that t showed in this row must be gone after the mode change.
        EXPECT_EQ(units(page, res::IDC_PWM_UNIT2A, res::IDC_PWM_UNIT2B), (std::vector<wxString>{})) << "PN";
    });
}

TEST_F(BlockPagesTest, P02IsKeptToMode1AndItsSelectInputsAreChosenByLetter) {
    // PWM records are 100 bytes apart, so P02 starts at 1 + 100 = 101.
    uint8_t* p02 = Table(BlockTable::P) + 101;
    p02[1] = 0x23;  // mode 2, step 3
    EditCoil(7, "P02", [&](CFunctionBlockDlg& dlg) {
        CPwmParamDlg& page = dlg.m_pageP;
        EXPECT_EQ(Entries(page.List(res::IDC_PWM_MODE)), (std::vector<wxString>{"1"}));
        EXPECT_EQ(page.List(res::IDC_PWM_STEP)->GetSelection(), 2);
        Choose(page.List(res::IDC_PWM_SELECT3), 8);  // T
        page.OnSelChangeSelectInput(2);
        Type(page.Edit(res::IDC_PWM_SELECT3_NUMBER), "1F");
        page.OnChangeSelectNumber(2);
    });
    // The lambda does not touch the mode: opening and confirming alone turn 0x23 into 0x13.
    EXPECT_EQ(p02[1], 0x13) << "mode 1, the step kept";
    // The select inputs are pairs of letter and number from byte 50 on, so the third is at 50 + 2
    // * 2 = 54.
    EXPECT_EQ(p02[54], 'T');
    EXPECT_EQ(p02[55], 0x1F);
}

TEST_F(BlockPagesTest, OnA200LineProgramThePwmPageOffersP01InMode1WithTheShortLetterList) {
    // The limit is held in the view's flag and in a global. Both are set before the dialog opens,
    // because its lists are already filled when the lambda runs.
    View().m_bLimit200 = true;
    g_nLineLimit = 200;
    EditCoil(7, "P01", [&](CFunctionBlockDlg& dlg) {
        CPwmParamDlg& page = dlg.m_pageP;
        EXPECT_EQ(page.NumberList()->GetCount(), 1u);
        EXPECT_EQ(page.List(res::IDC_PWM_MODE)->GetCount(), 1u);
        EXPECT_FALSE(page.FindWindow(res::IDC_PWM_KIND1)->IsEnabled()) << "constants only";
        wxChoice* pSelect = page.List(res::IDC_PWM_SELECT1);
        ASSERT_EQ(pSelect->GetCount(), 21u);
        // T is entry 7 in this list but entry 8 in the longer one used for P02 above, so entry
        // numbers cannot be carried from one to the other.
        EXPECT_EQ(pSelect->GetString(7), "T");
        Choose(pSelect, 7);
        page.OnSelChangeSelectInput(0);
        Type(page.Edit(res::IDC_PWM_SELECT1_NUMBER), "10");
        page.OnChangeSelectNumber(0);
        EXPECT_EQ(page.Edit(res::IDC_PWM_SELECT1_NUMBER)->GetValue(), "01") << "T stops at 0F here";
    });
    EXPECT_EQ(Table(BlockTable::P)[1 + 50], 'T');
    EXPECT_EQ(Table(BlockTable::P)[1 + 51], 1);
}

}  // namespace
