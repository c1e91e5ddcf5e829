// The data-register table as a user works it: kinds chosen from the list, values typed into the grid,
// and what OK or Cancel leaves in the program.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/testing.h>

#include <cstring>

#include "model/register_cell_rules.h"
#include "res/command_ids.h"
#include "support/expect_window.h"
#include "support/frame_fixture.h"
#include "support/settle.h"
#include "table_grids_test.h"
#include "tables/data_reg_table_dlg.h"
#include "tables/register_list_ctrl.h"

namespace {

using Col = CRegisterListCtrl::Column;

class DataRegTableTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
        // Every register a distinct block number byte and tail, so a change to them shows.
        for (int r = 0; r < DR_REGISTERS; ++r) {
            uint8_t* p = Record(r);
            p[0] = uint8_t(r);
            for (int i = 4; i < DR_RECORD_BYTES; ++i)
                p[i] = uint8_t(0xA0 + i);
        }
        SetOperand(0, 0x06, 0x55, 0x35);  // DR01 65535
        SetOperand(1, 0x80, 0xF0, 0x00);  // DR02 DRF0
        SetOperand(4, 0x20, 0x03, 0x00);  // DR05 V03
        m_pDoc->Modify(false);
    }
    uint8_t* Record(int r) { return m_pView->m_blockTables.m_DR + 1 + DR_RECORD_BYTES * r; }
    void SetOperand(int r, uint8_t b1, uint8_t b2, uint8_t b3) {
        Record(r)[1] = b1;
        Record(r)[2] = b2;
        Record(r)[3] = b3;
    }
    static std::string Operand(const uint8_t* p) {
        char sz[16];
        std::snprintf(sz, sizeof sz, "%02X %02X %02X", p[1], p[2], p[3]);
        return sz;
    }
    // Runs command 32870 with the user's work in the shown dialog, ending it with nEnd.
    void RunTable(int nEnd, std::function<void(CDataRegTableDlg&, CRegisterListCtrl&)> work) {
        wxTEST_DIALOG(Command(res::ID_DATA_REG_TABLE),
                      CExpectWindow<CDataRegTableDlg>(nEnd, [&](CDataRegTableDlg& dlg) {
                          dlg.Show();
                          ASSERT_TRUE(WaitForSettledLayout(dlg, "the register table"));
                          ASSERT_NE(dlg.GetList(), nullptr);
                          work(dlg, *dlg.GetList());
                          if (nEnd == wxID_OK)
                              dlg.OnOK();
                          dlg.Hide();
                      }));
    }
    // Chooses a kind in the kind list of a row, as a pick in its drop-down does.
    static void ChooseKind(CRegisterListCtrl& list, int nRow, int nItem) {
        ClickCell(list, nRow, Col::COL_KIND);
        ASSERT_TRUE(list.IsCellEditControlShown());
        wxGridCellEditor* pEditor = list.GetCellEditor(nRow, Col::COL_KIND);
        wxComboBox* pCombo = dynamic_cast<wxComboBox*>(pEditor->GetControl());
        pEditor->DecRef();
        ASSERT_NE(pCombo, nullptr);
        pCombo->SetSelection(nItem);
        wxCommandEvent event(wxEVT_COMBOBOX, pCombo->GetId());
        event.SetInt(nItem);
        event.SetEventObject(pCombo);
        pCombo->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(DataRegTableTest, ChoosingTWritesTheRecordAtOnceAndCancelLeavesTheProgram) {
    uint8_t before[DR_TABLE_BYTES];
    std::memcpy(before, m_pView->m_blockTables.m_DR, DR_TABLE_BYTES);
    RunTable(wxID_CANCEL, [&](CDataRegTableDlg&, CRegisterListCtrl& list) {
        EXPECT_EQ(list.GetCellValue(4, Col::COL_KIND), "V ");
        EXPECT_EQ(list.GetCellValue(4, Col::COL_RANGE), "01~08");
        ChooseKind(list, 4, 3);
        EXPECT_EQ(Operand(list.Record(4)), "40 01 00");
        EXPECT_EQ(list.GetCellValue(4, Col::COL_VALUE), "01");
        EXPECT_EQ(list.GetCellValue(4, Col::COL_RANGE), "01~1F");
        list.DisableCellEditControl();
        EXPECT_EQ(list.GetCellValue(4, Col::COL_KIND), "T ");
    });
    EXPECT_EQ(std::memcmp(before, m_pView->m_blockTables.m_DR, DR_TABLE_BYTES), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(DataRegTableTest, OkCopiesTheWorkBackAndMarksTheProgramModified) {
    RunTable(wxID_OK, [&](CDataRegTableDlg&, CRegisterListCtrl& list) {
        ChooseKind(list, 4, 3);              // DR05 T01
        ClickCell(list, 1, Col::COL_VALUE);  // DR02 DRF0: a new number, left open
        TypeText(list, "1");
        TypeText(list, "A");
    });
    EXPECT_EQ(Operand(Record(4)), "40 01 00");
    EXPECT_EQ(Operand(Record(1)), "80 1A 00") << "OK stores the open editor's value";
    for (int r = 0; r < DR_REGISTERS; ++r) {
        EXPECT_EQ(Record(r)[0], r);
        for (int i = 4; i < DR_RECORD_BYTES; ++i)
            ASSERT_EQ(Record(r)[i], 0xA0 + i) << r;
    }
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(DataRegTableTest, TypedValuesAreCheckedStoredAndShown) {
    RunTable(wxID_CANCEL, [&](CDataRegTableDlg&, CRegisterListCtrl& list) {
        // DR01 65535: the editor opens with the value selected, a 7 replaces it.
        ClickCell(list, 0, Col::COL_VALUE);
        ASSERT_NE(OpenEditText(list), nullptr);
        EXPECT_EQ(OpenEditText(list)->GetValue(), "65535");
        TypeText(list, "7A-");
        EXPECT_EQ(OpenEditText(list)->GetValue(), "7") << "a letter and a minus are refused";
        PressKey(list, WXK_RETURN);
        EXPECT_TRUE(list.IsCellEditControlShown()) << "Enter keeps the editor";
        EXPECT_EQ(list.GetCellValue(0, Col::COL_VALUE), "00007");
        EXPECT_EQ(Operand(list.Record(0)), "00 00 07");

        // Down goes to DR02, a DR reference: two hex digits at most F0.
        PressKey(list, WXK_DOWN);
        EXPECT_EQ(list.GetGridCursorRow(), 1);
        ASSERT_NE(OpenEditText(list), nullptr);
        OpenEditText(list)->Clear();
        TypeText(list, "F1");
        EXPECT_EQ(OpenEditText(list)->GetValue(), "F");
        TypeText(list, "0");
        EXPECT_EQ(OpenEditText(list)->GetValue(), "F0");
        OpenEditText(list)->Clear();
        TypeText(list, "00");
        PressKey(list, WXK_UP);  // back to DR01, storing 00 as 01
        EXPECT_EQ(Operand(list.Record(1)), "80 01 00");
        EXPECT_EQ(list.GetCellValue(1, Col::COL_VALUE), "01");
        EXPECT_EQ(list.GetGridCursorRow(), 0);

        // Up on the first row opens nothing: the editor stays where it is.
        PressKey(list, WXK_UP);
        EXPECT_EQ(list.GetGridCursorRow(), 0);
        EXPECT_TRUE(list.IsCellEditControlShown());

        // Esc drops what was typed: cell and record as they were.
        OpenEditText(list)->Clear();
        TypeText(list, "9");
        PressKey(list, WXK_ESCAPE);
        EXPECT_FALSE(list.IsCellEditControlShown());
        EXPECT_EQ(list.GetCellValue(0, Col::COL_VALUE), "00007");
        EXPECT_EQ(Operand(list.Record(0)), "00 00 07");

        // A wheel turn closes an open editor and keeps what was typed.
        ClickCell(list, 4, Col::COL_VALUE);
        OpenEditText(list)->Clear();
        TypeText(list, "8");
        TurnWheel(list, -120);
        EXPECT_FALSE(list.IsCellEditControlShown());
        EXPECT_EQ(Operand(list.Record(4)), "20 08 00");

        // The name and range columns and the empty last row open nothing.
        for (auto [nRow, nCol] : {std::pair{3, int(Col::COL_NAME)},
                                  {3, int(Col::COL_RANGE)},
                                  {DR_REGISTERS, int(Col::COL_VALUE)},
                                  {DR_REGISTERS, int(Col::COL_KIND)}}) {
            ClickCell(list, nRow, nCol);
            EXPECT_FALSE(list.IsCellEditControlShown()) << nRow << " " << nCol;
        }
    });
}

TEST_F(DataRegTableTest, SignedSettingAllowsTheSignAndItsRange) {
    m_pView->m_nDeviceSet[5] = 1;
    RunTable(wxID_CANCEL, [&](CDataRegTableDlg&, CRegisterListCtrl& list) {
        EXPECT_EQ(list.GetCellValue(2, Col::COL_RANGE), "-32768~32767");
        ClickCell(list, 2, Col::COL_VALUE);
        OpenEditText(list)->Clear();
        TypeText(list, "-32769");
        EXPECT_EQ(OpenEditText(list)->GetValue(), "-3276");
        TypeText(list, "8");
        list.DisableCellEditControl();  // focus leaves the cell
        EXPECT_EQ(Operand(list.Record(2)), "13 27 68");
        EXPECT_EQ(list.GetCellValue(2, Col::COL_VALUE), "-32768");
    });
}

TEST_F(DataRegTableTest, TheTableIsNotOfferedWhileMonitoring) {
    wxUpdateUIEvent event(res::ID_DATA_REG_TABLE);
    event.SetEventObject(m_pFrame);
    m_pView->m_bMonitoring = 1;
    m_pFrame->ProcessWindowEvent(event);
    EXPECT_FALSE(event.GetEnabled());
    m_pView->m_bMonitoring = 0;
    wxUpdateUIEvent again(res::ID_DATA_REG_TABLE);
    again.SetEventObject(m_pFrame);
    m_pFrame->ProcessWindowEvent(again);
    EXPECT_TRUE(again.GetEnabled());
}

}  // namespace
