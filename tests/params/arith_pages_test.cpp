// Tests of the AS, MD, MX and MU pages in the window system: each page opened by a double click on its
// coil over a record built byte by byte, changed through its controls, confirmed, and the record as OK
// leaves it in the program's block table; and each page while the view simulates, when it only shows
// the block's live values.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstring>
#include <vector>

#include "params/block_page_fixture.h"
#include "params/controls/valid_edit.h"
#include "platform/res_archive.h"
#include "res/dialog_ids.h"

namespace {

// Drives the parameter pages of the AS, MD, MX, MU, AR, PI and DR blocks through their controls
// and compares the texts and bytes that come out. A test usually passes EditCoil a callback that
// works the page while it is open, and reads the record back after EditCoil returns, because edits
// reach the block table only on OK. The helpers set a control silently and then send its notice by
// hand, so the page handles one event per step. Settings on the view, such as the model code and
// the simulation flag, are made before EditCoil opens the page.
class ArithPagesTest : public BlockPageTest {
protected:
    // Returns a text control's value, otherwise the control's label. An id the page does not have
    // gives "(none)", so the comparison fails with a readable message instead of reading through a
    // null pointer.
    static wxString Text(const wxWindow& page, int nId) {
        const wxWindow* pControl = page.FindWindow(nId);
        if (const auto* pEdit = dynamic_cast<const wxTextCtrl*>(pControl))
            return pEdit->GetValue();
        return pControl ? pControl->GetLabel() : wxString("(none)");
    }
    // False can mean that the control is absent, hidden or disabled. Where the difference matters,
    // the tests ask IsShown or IsEnabled directly.
    static bool Usable(const wxWindow& page, int nId) {
        const wxWindow* pControl = page.FindWindow(nId);
        return pControl && pControl->IsShown() && pControl->IsEnabled();
    }
    // Puts a text into a validating edit as typed, caret at its end, and lets the edit report it.
    static void TypeInto(wxWindow& page, int nId, const wxString& strText) {
        auto* pEdit = dynamic_cast<wxTextCtrl*>(page.FindWindow(nId));
        // A fatal assertion leaves only this helper, which must return void for it; the calling
        // test runs on after the failure.
        ASSERT_NE(pEdit, nullptr) << nId;
        // ChangeValue sends no wxEVT_TEXT, unlike SetValue, so the page sees just the event built
        // below. Text and caret have to be set first, since the handler runs inside ProcessEvent
        // and may correct or put back the text at once.
        pEdit->ChangeValue(strText);
        pEdit->SetInsertionPointEnd();
        wxCommandEvent event(wxEVT_TEXT, nId);
        event.SetEventObject(pEdit);
        pEdit->GetEventHandler()->ProcessEvent(event);
    }
    // The same with the caret left at nCaret, as after a digit typed over the one before it.
    static void TypeAt(wxWindow& page, int nId, const wxString& strText, long nCaret) {
        auto* pEdit = dynamic_cast<wxTextCtrl*>(page.FindWindow(nId));
        ASSERT_NE(pEdit, nullptr) << nId;
        pEdit->ChangeValue(strText);
        pEdit->SetInsertionPoint(nCaret);
        wxCommandEvent event(wxEVT_TEXT, nId);
        event.SetEventObject(pEdit);
        pEdit->GetEventHandler()->ProcessEvent(event);
    }
    // Chooses an entry of a list as the user does, with the list's notice.
    static void ChooseIn(wxWindow& page, int nId, int nEntry) {
        wxWindow* pWindow = page.FindWindow(nId);
        // wxItemContainer is the base that wxChoice and the owner-drawn combo box share, so this
        // cross-cast reaches the entries of either; it gives null for a control without a list.
        auto* pList = dynamic_cast<wxItemContainer*>(pWindow);
        ASSERT_NE(pList, nullptr) << nId;
        // The cast turns a negative entry such as wxNOT_FOUND into a huge number, so one
        // comparison rejects both ends of the range.
        ASSERT_LT(unsigned(nEntry), pList->GetCount()) << nId;
        pList->SetSelection(nEntry);
        // SetSelection sends no notice of its own. The event type must match the actual control,
        // or the page's handler for that kind of list would not be called.
        wxCommandEvent event(dynamic_cast<wxChoice*>(pWindow) ? wxEVT_CHOICE : wxEVT_COMBOBOX, nId);
        event.SetEventObject(pWindow);
        event.SetInt(nEntry);
        pWindow->GetEventHandler()->ProcessEvent(event);
    }
    // Selects a radio button and reports it. SetValue changes the button without sending an event,
    // so the page learns of the choice only from the one sent here.
    static void Click(wxWindow& page, int nId) {
        auto* pRadio = dynamic_cast<wxRadioButton*>(page.FindWindow(nId));
        ASSERT_NE(pRadio, nullptr) << nId;
        pRadio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, nId);
        event.SetEventObject(pRadio);
        pRadio->GetEventHandler()->ProcessEvent(event);
    }
    // Overwrites the start of a record in the live table; records count from 1 and byte 0 of the
    // table lies before the first one. With 20-byte AS records, AS02 begins at 1 + 20 * 1 = 21.
    // Bytes behind the given ones keep their values, and the vector must not be longer than a
    // record.
    void Put(BlockTable table, int nRecord, const std::vector<uint8_t>& bytes) {
        const int nSize = BlockTableOf(table).nRecordBytes;
        std::memcpy(Table(table) + 1 + nSize * (nRecord - 1), bytes.data(), bytes.size());
    }
    // Copies a whole record, found with the same offset as in Put. Bytes that no control shows are
    // included, so a comparison also catches a change to them.
    std::vector<uint8_t> Record(BlockTable table, int nRecord) {
        const int nSize = BlockTableOf(table).nRecordBytes;
        return Bytes(table, 1 + nSize * (nRecord - 1), nSize);
    }
    // Reads four characters at offset 44, which is column 12 of row 2 at 16 characters a row, both
    // counted from 0. That is where the block's name stands after OK.
    std::string CoilCell() {
        return std::string(reinterpret_cast<const char*>(View().m_lines + 16 * 2 + 12), 4);
    }
};

// An operand takes three bytes: the high nibble of the first is its kind, and the other five
// nibbles are decimal digits. So 10 01 23 is kind 1, a negative constant, with the digits 00123. A
// reference such as 40 05 00 has kind 4, T, and its number in the second byte. Byte 0 is 80 plus
// the block number, and the output's kind and number are bytes 10 and 11.
TEST_F(ArithPagesTest, AnAsBlockEditedThroughItsControlsStoresTheOperandsAndTheOutput) {
    // AS02: operand 1 T05, operand 2 -123, operand 3 0; no output; bytes 12..19 reserved.
    Put(BlockTable::AS, 2, {0x82, 0x40, 0x05, 0x00, 0x10, 0x01, 0x23, 0, 0, 0, 0, 0, 0xAA, 0xBB});
    EditCoil('A', "S02", [&](CFunctionBlockDlg& dlg) {
        CASParamDlg& page = dlg.m_pageAS;
        // A failure here ends only the callback; the checks behind EditCoil still run.
        ASSERT_TRUE(page.HasWindow());
        // Kinds 0 and 1, the positive and the negative constant, share list entry 0. A later entry
        // n stands for nibble n + 1: entry 3 is T, nibble 4, and entry 7 the data register, nibble
        // 8.
        EXPECT_EQ(page.Choice(res::IDC_ARITH_KIND2)->GetSelection(), 0) << "a negative constant";
        EXPECT_EQ(Text(page, res::IDC_ARITH_CONST2), "-00123");
        EXPECT_TRUE(Usable(page, res::IDC_ARITH_CONST2));
        EXPECT_FALSE(Usable(page, res::IDC_ARITH_NUMBER2));
        EXPECT_EQ(Text(page, res::IDC_ARITH_CONST1), "00000") << "a reference's constant field";
        EXPECT_FALSE(Usable(page, res::IDC_ARITH_CONST1));
        EXPECT_EQ(Text(page, res::IDC_ARITH_NUMBER1), "05");
        // Operand 1 becomes a constant: 0, not a value of its own.
        ChooseIn(page, res::IDC_ARITH_KIND1, 0);
        EXPECT_EQ(Text(page, res::IDC_ARITH_CONST1), "00000");
        TypeInto(page, res::IDC_ARITH_CONST1, "1234");
        TypeInto(page, res::IDC_ARITH_CONST2, "40000");
        EXPECT_EQ(Text(page, res::IDC_ARITH_CONST2), "-00123") << "40000 is past 32767";
        TypeInto(page, res::IDC_ARITH_CONST2, "-32768");
        // Operand 3 the data register F0: F5 is taken as F0; 00 is refused.
        ChooseIn(page, res::IDC_ARITH_KIND3, 7);
        EXPECT_EQ(Text(page, res::IDC_ARITH_NUMBER3), "01");
        TypeInto(page, res::IDC_ARITH_NUMBER3, "F5");
        EXPECT_EQ(Text(page, res::IDC_ARITH_NUMBER3), "F0");
        TypeInto(page, res::IDC_ARITH_NUMBER3, "00");
        EXPECT_EQ(Text(page, res::IDC_ARITH_NUMBER3), "F0");
        // The output M3F: 40 is past M3F.
        EXPECT_FALSE(Usable(page, res::IDC_ARITH_OUT_NUMBER));
        ChooseIn(page, res::IDC_ARITH_OUT_KIND, 1);
        EXPECT_EQ(Text(page, res::IDC_ARITH_OUT_NUMBER), "01");
        TypeInto(page, res::IDC_ARITH_OUT_NUMBER, "40");
        EXPECT_EQ(Text(page, res::IDC_ARITH_OUT_NUMBER), "01");
        TypeInto(page, res::IDC_ARITH_OUT_NUMBER, "3F");
    });
    // 1234 becomes 00 12 34, -32768 becomes 13 27 68 with the kind and the digit 3 sharing a byte,
    // and F0 becomes 80 F0 00. AA and BB lie in the reserved bytes and must come through
    // unchanged.
    EXPECT_EQ(Record(BlockTable::AS, 2),
              (std::vector<uint8_t>{0x82, 0x00, 0x12, 0x34, 0x13, 0x27, 0x68, 0x80, 0xF0, 0x00,
                                    0x01, 0x3F, 0xAA, 0xBB, 0,    0,    0,    0,    0,    0}));
    EXPECT_EQ(CoilCell(), "AS02");
}

TEST_F(ArithPagesTest, AnMdBlockStartsFromOneAndATypedTReferenceStopsAt1F) {
    EditCoil('M', "D1F", [&](CFunctionBlockDlg& dlg) {
        CMDParamDlg& page = dlg.m_pageMD;
        ASSERT_TRUE(page.HasWindow());
        // List entries count from 0 and blocks from 1, so MD1F, block 31, is entry 30.
        EXPECT_EQ(page.NumberList()->GetSelection(), 0x1E);
        for (int nId : {res::IDC_ARITH_CONST1, res::IDC_ARITH_CONST2, res::IDC_ARITH_CONST3})
            EXPECT_EQ(Text(page, nId), "00001") << "a new program's MD blocks";
        ChooseIn(page, res::IDC_ARITH_KIND2, 3);  // T
        EXPECT_EQ(Text(page, res::IDC_ARITH_CONST2), "00001") << "MD's placeholder";
        TypeInto(page, res::IDC_ARITH_NUMBER2, "7");
        EXPECT_EQ(Text(page, res::IDC_ARITH_NUMBER2), "7");
        // The whole text is checked at each key, so a lone 7 passes as a number, while 78 is above
        // 1F and brings the 7 back.
        TypeInto(page, res::IDC_ARITH_NUMBER2, "78");
        EXPECT_EQ(Text(page, res::IDC_ARITH_NUMBER2), "7") << "T78 does not exist";
        ChooseIn(page, res::IDC_ARITH_KIND1, 7);  // DR01, then back to a constant: 1
        ChooseIn(page, res::IDC_ARITH_KIND1, 0);
        TypeInto(page, res::IDC_ARITH_CONST3, "0");
    });
    // The single digit 7 is stored as a full number byte, 40 07 00. Operand 1 ends as 00 00 01
    // after its detour through a reference, and the 0 typed for operand 3 is stored as 0, not
    // raised to MD's starting value of 1.
    EXPECT_EQ(Record(BlockTable::MD, 0x1F),
              (std::vector<uint8_t>{0x9F, 0x00, 0x00, 0x01, 0x40, 0x07, 0x00, 0x00, 0x00, 0x00,
                                    0,    0,    0,    0,    0,    0,    0,    0,    0,    0}));
    EXPECT_EQ(CoilCell(), "MD1F");
}

// Choosing a number reloads the page from the table and discards what was typed. The reload must
// not be skipped when the chosen number is the current one, or the second AS05 choice would leave
// 55 in the field and OK would store it.
TEST_F(ArithPagesTest, ChoosingANumberDropsTheEditsSinceTheTabWasShownAlsoForTheSameNumber) {
    EditCoil('A', "S03", [&](CFunctionBlockDlg& dlg) {
        CASParamDlg& page = dlg.m_pageAS;
        TypeInto(page, res::IDC_ARITH_CONST1, "777");
        ChooseIn(page, res::IDC_PAGE_NUMBER, 4);  // AS05
        TypeInto(page, res::IDC_ARITH_CONST2, "55");
        ChooseIn(page, res::IDC_PAGE_NUMBER, 4);  // AS05 again
        EXPECT_EQ(Text(page, res::IDC_ARITH_CONST2), "00000") << "the field shows what OK stores";
    });
    // 777 would be stored as 00 07 77, with 77 in byte 3, and 55 in operand 2 as 00 00 55, with 55
    // in byte 6. The last byte of the operand is therefore enough to show an edit that leaked
    // through.
    EXPECT_EQ(Record(BlockTable::AS, 3)[3], 0x00) << "AS03's edit is gone";
    EXPECT_EQ(Record(BlockTable::AS, 5)[6], 0x00) << "AS05's edit is gone";
    // The coil takes the number chosen last on the page, not the one it was opened with.
    EXPECT_EQ(CoilCell(), "AS05");
}

// A mode byte precedes the operands of MX, so operand n starts at byte 3n - 1: operand 2 at 5,
// operand 4 at 11. The select inputs follow at 14 and 16 as a letter and a number, with 'L', 'o'
// standing for no input.
TEST_F(ArithPagesTest, AnMxBlockShowsTheFieldOfEachOperandsFormAndStoresItsSelectInputs) {
    // MX03: operand 2 the counter C1A, operand 4 the constant 25.
    Put(BlockTable::MX, 3,
        {0x83, 0x10, 0, 0, 0, 0x50, 0x1A, 0, 0, 0, 0, 0, 0, 0x25, 'L', 'o', 'L', 'o', 0xCC, 0xDD});
    EditCoil('M', "X03", [&](CFunctionBlockDlg& dlg) {
        CMXParamDlg& page = dlg.m_pageMX;
        ASSERT_TRUE(page.HasWindow());
        EXPECT_TRUE(Usable(page, res::IDC_OPERAND_NUMBER2));
        EXPECT_FALSE(page.FindWindow(res::IDC_OPERAND_CONST2)->IsShown()) << "a reference hides its constant";
        EXPECT_EQ(Text(page, res::IDC_OPERAND_NUMBER2), "1A");
        EXPECT_TRUE(Usable(page, res::IDC_OPERAND_CONST4));
        EXPECT_FALSE(page.FindWindow(res::IDC_OPERAND_NUMBER4)->IsShown());
        EXPECT_EQ(Text(page, res::IDC_OPERAND_CONST4), "00025");
        // The text follows the mode by resource id: mode 0 uses 61659, so list entry 2 uses 61659
        // + 2 = 61661.
        EXPECT_EQ(Text(page, res::IDC_ANALOG_MODE_TEXT), LoadResString(61659));
        ChooseIn(page, res::IDC_ANALOG_MODE, 2);
        EXPECT_EQ(Text(page, res::IDC_ANALOG_MODE_TEXT), LoadResString(61661));
        // Operand 1 the analog input A08; operand 2 a constant again.
        ChooseIn(page, res::IDC_OPERAND_KIND1, 2);
        EXPECT_TRUE(Usable(page, res::IDC_OPERAND_NUMBER1));
        TypeInto(page, res::IDC_OPERAND_NUMBER1, "08");
        ChooseIn(page, res::IDC_OPERAND_KIND2, 0);
        EXPECT_TRUE(Usable(page, res::IDC_OPERAND_CONST2));
        TypeInto(page, res::IDC_OPERAND_CONST2, "-5");
        // Select 1 the input I05: I40 is no input of the relay.
        EXPECT_FALSE(Usable(page, res::IDC_CONTACT_INPUT1_NUMBER)) << "no input";
        ChooseIn(page, res::IDC_CONTACT_INPUT1, 1);
        EXPECT_EQ(Text(page, res::IDC_CONTACT_INPUT1_NUMBER), "01");
        TypeInto(page, res::IDC_CONTACT_INPUT1_NUMBER, "40");
        EXPECT_EQ(Text(page, res::IDC_CONTACT_INPUT1_NUMBER), "01");
        TypeInto(page, res::IDC_CONTACT_INPUT1_NUMBER, "05");
        // Select 2 the timer T1F; FF would name no timer.
        ChooseIn(page, res::IDC_CONTACT_INPUT2, 8);
        TypeInto(page, res::IDC_CONTACT_INPUT2_NUMBER, "FF");
        EXPECT_EQ(Text(page, res::IDC_CONTACT_INPUT2_NUMBER), "01");
        TypeInto(page, res::IDC_CONTACT_INPUT2_NUMBER, "1F");
    });
    // The mode changes only the low nibble of byte 1, from 10 to 12. A08 is stored as 30 08 00 and
    // -5 as 10 00 05, while the untouched operand 4 and the two bytes at the end stay as loaded.
    EXPECT_EQ(Record(BlockTable::MX, 3),
              (std::vector<uint8_t>{0x83, 0x12, 0x30, 0x08, 0x00, 0x10, 0x00, 0x05, 0,    0,
                                    0,    0x00, 0x00, 0x25, 'I',  0x05, 'T',  0x1F, 0xCC, 0xDD}));
    EXPECT_EQ(CoilCell(), "MX03");
}

TEST_F(ArithPagesTest, AnMuBlockMovesFromARegisterChosenByTwoTypedKeysWithAHexCount) {
    View().m_byModelCode |= 0x20;  // link blocks bring the MU page
    EditCoil('M', "U02", [&](CFunctionBlockDlg& dlg) {
        CMUParamDlg& page = dlg.m_pageMU;
        ASSERT_TRUE(page.HasWindow());
        EXPECT_EQ(dynamic_cast<wxChoice*>(page.FindWindow(res::IDC_MOVE_MODE))->GetSelection(), 0);
        EXPECT_EQ(Text(page, res::IDC_MOVE_CONSTANT), "0001");
        EXPECT_EQ(Text(page, res::IDC_MOVE_COUNT), "01");
        EXPECT_EQ(page.RegisterList(res::IDC_MOVE_DEST)->GetValue(), "01");
        EXPECT_EQ(page.RegisterList(res::IDC_MOVE_DEST)->GetCount(), 0xF0u);
        EXPECT_EQ(page.RegisterList(res::IDC_MOVE_SOURCE_REGISTER)->GetCount(), 0xEFu);
        EXPECT_FALSE(Usable(page, res::IDC_MOVE_SOURCE_REGISTER));
        ChooseIn(page, res::IDC_MOVE_MODE, 3);  // mode 4
        Click(page, res::IDC_MOVE_FROM_REGISTER);
        EXPECT_FALSE(Usable(page, res::IDC_MOVE_CONSTANT));
        EXPECT_EQ(Text(page, res::IDC_MOVE_CONSTANT), "");
        ChooseIn(page, res::IDC_MOVE_SOURCE_REGISTER, 4);  // DR05
        // The hint names the register after the chosen source, DR05 + 1 = DR06. The expected text
        // is put together from the resources, so rewording those strings does not break the test.
        EXPECT_EQ(Text(page, res::IDC_MOVE_HINT), wxString::Format(LoadResString(61723), "DR06") +
                                                      wxString::Format(LoadResString(61724), 400));
        // The destination typed as F then 5: F5 is past F0, so the 5 alone chooses DR05; then 2, 0.
        page.RegisterList(res::IDC_MOVE_DEST)->SetFocus();
        // The keys go straight to the page's handler, which returns true when it has taken the
        // key. After 2 and 0 only the final choice is checked, not what the list shows in between.
        EXPECT_TRUE(page.OnRegisterListKey(res::IDC_MOVE_DEST, 'F'));
        EXPECT_TRUE(page.OnRegisterListKey(res::IDC_MOVE_DEST, '5'));
        EXPECT_EQ(page.RegisterList(res::IDC_MOVE_DEST)->GetValue(), "05");
        EXPECT_TRUE(page.OnRegisterListKey(res::IDC_MOVE_DEST, '2'));
        EXPECT_TRUE(page.OnRegisterListKey(res::IDC_MOVE_DEST, '0'));
        EXPECT_EQ(page.RegisterList(res::IDC_MOVE_DEST)->GetValue(), "20");
        TypeInto(page, res::IDC_MOVE_COUNT, "80");
        EXPECT_EQ(Text(page, res::IDC_MOVE_COUNT), "01") << "the count stops at 7F";
        TypeInto(page, res::IDC_MOVE_COUNT, "7F");
    });
    // The page counts in hex but the record holds decimal digits: 7F is 127, stored as 01 27. Mode
    // 4 is the high nibble of byte 1, and the source and the destination are three-byte register
    // operands, 80 05 00 and 80 20 00.
    EXPECT_EQ(Record(BlockTable::MU, 2),
              (std::vector<uint8_t>{0x82, 0x40, 0x80, 0x05, 0x00, 0x80, 0x20, 0x00, 0x01, 0x27}));
    EXPECT_EQ(CoilCell(), "MU02");
}

// FFFF is 65535 and needs all five digits of the operand, 06 55 35. Putting it in place of DR11
// must leave the mode, the destination and the count as they were loaded.
TEST_F(ArithPagesTest, AnMuConstantIsTypedInHexAndStoredAsItsDecimalDigits) {
    View().m_byModelCode |= 0x20;
    Put(BlockTable::MU, 1, {0x81, 0x30, 0x80, 0x11, 0x00, 0x80, 0x02, 0x00, 0x00, 0x09});
    EditCoil('M', "U01", [&](CFunctionBlockDlg& dlg) {
        CMUParamDlg& page = dlg.m_pageMU;
        EXPECT_EQ(page.m_nSourceKind, 1);
        Click(page, res::IDC_MOVE_FROM_CONSTANT);
        // A register source leaves no constant behind, so switching back starts from 0001 and not
        // from the register's number 11.
        EXPECT_EQ(Text(page, res::IDC_MOVE_CONSTANT), "0001");
        TypeInto(page, res::IDC_MOVE_CONSTANT, "FFFF");
    });
    EXPECT_EQ(Record(BlockTable::MU, 1),
              (std::vector<uint8_t>{0x81, 0x30, 0x06, 0x55, 0x35, 0x80, 0x02, 0x00, 0x00, 0x09}));
}

TEST_F(ArithPagesTest, WhileSimulatingEachPageShowsTheLiveValuesAndEditsNothing) {
    View().m_byModelCode |= 0x20;
    View().m_bSimulating = 1;
    RunState& run = View().m_runState;
    // Run states count from 0 and blocks from 1, so index 1 belongs to AS02, index 2 to MX03 and
    // index 0 to MU01.
    run.m_addSubRun[1] = {-12, 25, 0, 37, 0, 1, 1};
    run.m_muxRun[2] = {25, 1, 1, 0, {-25, 25, 0, 1}};
    run.m_moveRun[0] = {0x7F, 0x1234, 0, 1, 1};
    Put(BlockTable::AS, 2, {0x82, 0x40, 0x05, 0x00});
    // Taken after Put, so the comparison at the end covers only what opening and confirming the
    // three pages did.
    const std::vector<uint8_t> tables(View().m_blockTables.Bytes(), View().m_blockTables.Bytes() + 9070);
    EditCoil('A', "S02", [&](CFunctionBlockDlg& dlg) {
        CASParamDlg& page = dlg.m_pageAS;
        EXPECT_EQ(Text(page, res::IDC_BLOCK_OUTPUT), "-00012");
        EXPECT_EQ(Text(page, res::IDC_ARITH_CONST1), "00025") << "the value of T05";
        EXPECT_EQ(Text(page, res::IDC_ARITH_CONST3), "00037");
        for (int nId :
             {res::IDC_PAGE_NUMBER, res::IDC_ARITH_KIND1, res::IDC_ARITH_CONST1, res::IDC_ARITH_NUMBER1,
              res::IDC_ARITH_CONST2, res::IDC_ARITH_OUT_KIND, res::IDC_ARITH_OUT_NUMBER})
            EXPECT_FALSE(page.FindWindow(nId)->IsEnabled()) << nId;
    });
    EditCoil('M', "X03", [&](CFunctionBlockDlg& dlg) {
        CMXParamDlg& page = dlg.m_pageMX;
        // These values carry a sign column, which is blank for a positive number.
        EXPECT_EQ(Text(page, res::IDC_BLOCK_OUTPUT), " 00025");
        EXPECT_EQ(Text(page, res::IDC_OPERAND_VALUE1), "-00025");
        EXPECT_EQ(Text(page, res::IDC_OPERAND_VALUE2), " 00025");
        for (int nId : {res::IDC_PAGE_NUMBER, res::IDC_ANALOG_MODE, res::IDC_OPERAND_KIND4,
                        res::IDC_OPERAND_CONST4, res::IDC_CONTACT_INPUT1, res::IDC_CONTACT_INPUT2_NUMBER})
            EXPECT_FALSE(page.FindWindow(nId)->IsEnabled()) << nId;
    });
    EditCoil('M', "U01", [&](CFunctionBlockDlg& dlg) {
        CMUParamDlg& page = dlg.m_pageMU;
        EXPECT_EQ(Text(page, res::IDC_MOVE_CONSTANT), "1234");
        // The live count is shown with four hex digits, where the editable field has two.
        EXPECT_EQ(Text(page, res::IDC_MOVE_COUNT), "007F");
        for (int nId : {res::IDC_PAGE_NUMBER, res::IDC_MOVE_MODE, res::IDC_MOVE_CONSTANT, res::IDC_MOVE_COUNT,
                        res::IDC_MOVE_DEST, res::IDC_MOVE_FROM_CONSTANT, res::IDC_MOVE_FROM_REGISTER})
            EXPECT_FALSE(page.FindWindow(nId)->IsEnabled()) << nId;
    });
    // The pages put live values into fields that otherwise hold parameters. OK must not write
    // those back, or AS02's T05 would turn into the constant 25.
    EXPECT_EQ(std::vector<uint8_t>(View().m_blockTables.Bytes(), View().m_blockTables.Bytes() + 9070),
              tables);
}

// The seven operands of AR lie at bytes 2 to 22 behind the mode byte, followed by the select
// inputs at 23 and 25 and the marker's kind and number at 27 and 28.
TEST_F(ArithPagesTest, AnArBlockStoresItsLevelsGainInputsAndMarker) {
    EditCoil('A', "R02", [&](CFunctionBlockDlg& dlg) {
        CARParamDlg& page = dlg.m_pageAR;
        ASSERT_TRUE(page.HasWindow());
        EXPECT_EQ(Text(page, res::IDC_OPERAND_CONST3), "01000") << "the default highest level";
        EXPECT_EQ(Text(page, res::IDC_OPERAND_CONST6), "01.00") << "a gain of 100 hundredths";
        TypeInto(page, res::IDC_OPERAND_CONST1, "25000");
        EXPECT_EQ(Text(page, res::IDC_OPERAND_CONST1), "00000") << "past 20000";
        TypeInto(page, res::IDC_OPERAND_CONST1, "-10000");
        TypeInto(page, res::IDC_OPERAND_CONST5, "0");
        EXPECT_EQ(Text(page, res::IDC_OPERAND_CONST5), "0") << "the field keeps 0 while 1 is stored";
        // A 1 typed over the first digit of 01.00 gives 11.00, past 10.00: the gain becomes 10.00.
        TypeAt(page, res::IDC_OPERAND_CONST6, "11.00", 1);
        // Fields differ in what they do past their limit: level 1 goes back to its previous text,
        // whereas the gain is cut to its maximum.
        EXPECT_EQ(Text(page, res::IDC_OPERAND_CONST6), "10.00");
        ChooseIn(page, res::IDC_OPERAND_KIND7, 8);  // the offset AS1F
        EXPECT_FALSE(page.FindWindow(res::IDC_OPERAND_CONST7)->IsShown());
        TypeInto(page, res::IDC_OPERAND_NUMBER7, "1F");
        ChooseIn(page, res::IDC_CONTACT_INPUT1, 1);  // I01
        ChooseIn(page, res::IDC_CONTACT_INPUT2, 9);  // C
        TypeInto(page, res::IDC_CONTACT_INPUT2_NUMBER, "1A");
        ChooseIn(page, res::IDC_MARKER_OUT_KIND, 1);
        EXPECT_EQ(Text(page, res::IDC_MARKER_OUT_NUMBER), "01");
        ChooseIn(page, res::IDC_ANALOG_MODE, 3);
    });
    // -10000 is 11 00 00, kind 1 and leading digit 1 in one byte. Operand 5 holds 00 00 01
    // although its field shows 0, the gain 10.00 is 1000 hundredths, 00 10 00, and entry 8 gives
    // the offset the nibble 9, so AS1F is 90 1F 00.
    EXPECT_EQ(Record(BlockTable::AR, 2),
              (std::vector<uint8_t>{0x82, 0x13, 0x11, 0x00, 0x00, 0,    0,    0,    0x00, 0x10,
                                    0x00, 0,    0,    0,    0x00, 0x00, 0x01, 0x00, 0x10, 0x00,
                                    0x90, 0x1F, 0x00, 'I',  0x01, 'C',  0x1A, 0x01, 0x01, 0x00}));
    EXPECT_EQ(CoilCell(), "AR02");
}

TEST_F(ArithPagesTest, PiRowsFiveAndSixEditTheDerivativeAndTheIntegralTime) {
    EditCoil('P', "I0F", [&](CFunctionBlockDlg& dlg) {
        CPIParamDlg& page = dlg.m_pagePI;
        ASSERT_TRUE(page.HasWindow());
        TypeInto(page, res::IDC_OPERAND_CONST1, "-500");
        ChooseIn(page, res::IDC_OPERAND_KIND2, 2);  // A03
        TypeInto(page, res::IDC_OPERAND_NUMBER2, "03");
        TypeInto(page, res::IDC_OPERAND_CONST3, "0");
        // The two rows get different values so that their places in the record can be told apart.
        // Row 5 goes to bytes 17 to 19 as 03 27 67, and row 6 to bytes 14 to 16 as 00 02 50. The
        // page's order is the reverse of the record's, so mapping row n to operand n would
        // exchange them.
        TypeInto(page, res::IDC_OPERAND_CONST5, "32767");  // row 5
        TypeInto(page, res::IDC_OPERAND_CONST6, "250");    // row 6
        TypeInto(page, res::IDC_OPERAND_CONST6, "40000");
        EXPECT_EQ(Text(page, res::IDC_OPERAND_CONST6), "250") << "the previous text comes back, as typed";
    });
    // The 0 typed for operand 3 is stored as 1, in bytes 8 to 10. Operand 2 took list entry 2,
    // nibble 3, and so reads 30 03 00.
    EXPECT_EQ(Record(BlockTable::PI, 0x0F),
              (std::vector<uint8_t>{0x8F, 0x10, 0x10, 0x05, 0x00, 0x30, 0x03, 0x00, 0x00, 0x00,
                                    0x01, 0x00, 0x00, 0x01, 0x00, 0x02, 0x50, 0x03, 0x27, 0x67,
                                    0,    0,    0,    0,    0,    0,    0,    0,    0,    0}));
}

TEST_F(ArithPagesTest, ADataRegisterTakesTheRangeOfTheRegisterSettingAndAReference) {
    // This setting selects the range of register constants. At 0 they are unsigned, so -1 is
    // refused and 65535 is taken; the second half of the test sets it to 1 before the page is
    // opened again.
    View().m_nDeviceSet[5] = 0;
    EditCoil('D', "RF0", [&](CFunctionBlockDlg& dlg) {
        CDataRegParamDlg& page = dlg.m_pageDR;
        ASSERT_TRUE(page.HasWindow());
        EXPECT_EQ(page.NumberList()->GetCount(), 240u);
        TypeInto(page, res::IDC_DR_SOURCE_CONST, "-1");
        EXPECT_EQ(Text(page, res::IDC_DR_SOURCE_CONST), "00000") << "unsigned registers";
        TypeInto(page, res::IDC_DR_SOURCE_CONST, "65535");
    });
    // DRF0 is record 240, at 1 + 10 * 239. Its number byte reads F0 because the 80 bit is already
    // part of the number, whereas DR05 has 85.
    EXPECT_EQ(Bytes(BlockTable::DR, 1 + 10 * 0xEF, 4), (std::vector<uint8_t>{0xF0, 0x06, 0x55, 0x35}));
    View().m_nDeviceSet[5] = 1;
    EditCoil('D', "R05", [&](CFunctionBlockDlg& dlg) {
        CDataRegParamDlg& page = dlg.m_pageDR;
        TypeInto(page, res::IDC_DR_SOURCE_CONST, "-32768");
        ChooseIn(page, res::IDC_DR_SOURCE_KIND, 7);
        TypeInto(page, res::IDC_DR_SOURCE_NUMBER, "F5");
        EXPECT_EQ(Text(page, res::IDC_DR_SOURCE_NUMBER), "F0");
    });
    // The reference takes over the three operand bytes, so nothing of the -32768 typed before
    // remains.
    EXPECT_EQ(Bytes(BlockTable::DR, 1 + 10 * 4, 4), (std::vector<uint8_t>{0x85, 0x80, 0xF0, 0x00}));
}

// The lists have no entry for these values, so they survive only if the page writes back the
// loaded bytes of a field the user left alone, instead of deriving them from an empty selection.
TEST_F(ArithPagesTest, BytesThatNoListShowsLoadAndOkKeepsThemAsTheyWere) {
    // AR01 with a kind nibble E in level 1, F in the offset, mode 9 and marker kind 7; PI01 with a
    // negative constant in its sampling period.
    const std::vector<uint8_t> ar01 = {0x81, 0x19, 0xE0, 0x01, 0x00, 0,   0,    0,    0,    0x10,
                                       0,    0,    0,    0,    0,    0,   0x10, 0,    0x01, 0,
                                       0xF3, 0x22, 0x00, 'L',  'o',  'L', 'o',  0x07, 0x05, 0x00};
    Put(BlockTable::AR, 1, ar01);
    EditCoil('A', "R01", [&](CFunctionBlockDlg& dlg) {
        CARParamDlg& page = dlg.m_pageAR;
        // Falling back to entry 0 here would show a constant that the record does not hold.
        EXPECT_EQ(page.Choice(res::IDC_OPERAND_KIND1)->GetSelection(), wxNOT_FOUND);
        EXPECT_FALSE(page.FindWindow(res::IDC_OPERAND_NUMBER1)->IsEnabled());
        EXPECT_EQ(page.Choice(res::IDC_ANALOG_MODE)->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(page.Choice(res::IDC_MARKER_OUT_KIND)->GetSelection(), wxNOT_FOUND);
        EXPECT_FALSE(page.FindWindow(res::IDC_MARKER_OUT_NUMBER)->IsEnabled());
    });
    EXPECT_EQ(Record(BlockTable::AR, 1), ar01);
    Put(BlockTable::PI, 1, {0x81, 0x10, 0, 0, 0, 0, 0, 0, 0x10, 0x00, 0x05});
    EditCoil('P', "I01", [&](CFunctionBlockDlg& dlg) {
        CPIParamDlg& page = dlg.m_pagePI;
        EXPECT_EQ(page.Choice(res::IDC_OPERAND_KIND3)->GetSelection(), 0);
        EXPECT_EQ(Text(page, res::IDC_OPERAND_CONST3), "-00005");
        EXPECT_FALSE(page.FindWindow(res::IDC_OPERAND_NUMBER3)->IsShown());
        TypeInto(page, res::IDC_OPERAND_CONST3, "7");
    });
    // Typing a number without a sign has to clear the kind nibble 1 along with the digits; if it
    // stayed, 10 00 07 would mean -7.
    EXPECT_EQ(Bytes(BlockTable::PI, 1 + 8, 3), (std::vector<uint8_t>{0x00, 0x00, 0x07})) << "a positive 7";
}

TEST_F(ArithPagesTest, WhileSimulatingTheRampPidAndRegisterPagesShowTheirLiveValues) {
    View().m_bSimulating = 1;
    RunState& run = View().m_runState;
    run.m_rampRun[0].m_nOutput = 25;
    run.m_rampRun[0].m_fGain = 1.5f;
    // Different values for the two times show which of them each row displays.
    run.m_pidRun[0].m_nTi = 7;
    run.m_pidRun[0].m_nTd = 9;
    run.m_dataRegRun[0].m_nValue = -3;
    EditCoil('A', "R01", [&](CFunctionBlockDlg& dlg) {
        CARParamDlg& page = dlg.m_pageAR;
        EXPECT_EQ(Text(page, res::IDC_BLOCK_OUTPUT), " 00025");
        EXPECT_EQ(Text(page, res::IDC_OPERAND_VALUE6), " 01.50");
        for (int nId : {res::IDC_PAGE_NUMBER, res::IDC_ANALOG_MODE, res::IDC_OPERAND_KIND6,
                        res::IDC_OPERAND_CONST6, res::IDC_CONTACT_INPUT2, res::IDC_MARKER_OUT_KIND})
            EXPECT_FALSE(page.FindWindow(nId)->IsEnabled()) << nId;
    });
    EditCoil('P', "I01", [&](CFunctionBlockDlg& dlg) {
        CPIParamDlg& page = dlg.m_pagePI;
        EXPECT_EQ(Text(page, res::IDC_OPERAND_VALUE5), " 00007") << "1287 the integral time";
        EXPECT_EQ(Text(page, res::IDC_OPERAND_VALUE6), " 00009") << "1288 the derivative time";
        EXPECT_FALSE(page.FindWindow(res::IDC_OPERAND_CONST5)->IsEnabled());
    });
    EditCoil('D', "R01", [&](CFunctionBlockDlg& dlg) {
        CDataRegParamDlg& page = dlg.m_pageDR;
        EXPECT_EQ(Text(page, res::IDC_DR_SOURCE_CONST), "-00003");
        for (int nId : {res::IDC_PAGE_NUMBER, res::IDC_DR_SOURCE_KIND, res::IDC_DR_SOURCE_CONST})
            EXPECT_FALSE(page.FindWindow(nId)->IsEnabled()) << nId;
    });
}

// The dialog's OK takes an undo step only for what Undo brings back: with the coil already in its line,
// an OK that changed only the AS record, which the ring does not keep, or nothing at all, leaves the
// ring as it was, so the next Undo still takes back a real edit.
TEST_F(ArithPagesTest, AnOkThatChangedNothingTheUndoRingKeepsTakesNoStep) {
    // The first OK puts the coil into its line, which is itself a change the ring keeps. The slot
    // is therefore read only afterwards, as the base for the next two checks.
    EditCoil('A', "S02", [](CFunctionBlockDlg&) {});
    const int nSlot = View().m_undo.m_nUndoSlot;
    EditCoil('A', "S02",
             [&](CFunctionBlockDlg& dlg) { TypeInto(dlg.m_pageAS, res::IDC_ARITH_CONST1, "1234"); });
    // AS02 starts at 21, and the added 1 skips its number byte. This shows that the OK did store
    // the edit; without it, an unchanged slot would prove nothing.
    EXPECT_EQ(Bytes(BlockTable::AS, 21 + 1, 3), (std::vector<uint8_t>{0x00, 0x12, 0x34})) << "AS02 stored";
    EXPECT_EQ(View().m_undo.m_nUndoSlot, nSlot) << "an AS record alone";
    EditCoil('A', "S02", [](CFunctionBlockDlg&) {});
    EXPECT_EQ(View().m_undo.m_nUndoSlot, nSlot) << "nothing changed";
    EditCoil(7, "T01", [](CFunctionBlockDlg&) {});
    // The counter-check that the slot does move when the program changes. It tests for a
    // difference and not for nSlot + 1, since a slot in a ring can wrap round.
    EXPECT_NE(View().m_undo.m_nUndoSlot, nSlot) << "a new coil in the line";
}

}  // namespace
