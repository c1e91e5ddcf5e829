// Test support of the element dialog's pages: a view whose coil on line 2 is double-clicked, so the
// dialog opens on it as for the user, with helpers to choose list entries, type texts and read the
// tables that OK leaves in the program.
#pragma once

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

#include "editor/ladder_fixture.h"
#include "editor/ladder_geometry.h"
#include "params/function_block_dlg.h"
#include "support/expect_window.h"

class BlockPageTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        View().m_rcClient = wxRect(0, 0, 1200, 700);
        View().m_byModelCode = 0x08 | 0x24;  // P and link blocks
    }
    // Opens the dialog on the coil of line 2 by a double click and runs fnUse on it, then OK. While the
    // view runs the dialog only shows values, so it is closed without its OK.
    void EditCoil(uint8_t byPrefix, const char* pszCell,
                  const std::function<void(CFunctionBlockDlg&)>& fnUse) {
        Coil(2, byPrefix, pszCell);
        const wxPoint point(
            LadderOriginX(m_pView->m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH * LADDER_COIL_COL + 10,
            LadderRowTop(2) + 10);
        const bool bRunning = View().m_bSimulating || View().m_bMonitoring;
        bool bShown = false;
        wxTEST_DIALOG(
            View().OnGridDblClk(VIEW_MK_LBUTTON, point),
            CExpectWindow<CFunctionBlockDlg>(bRunning ? wxID_CANCEL : wxID_OK, [&](CFunctionBlockDlg& dlg) {
                dlg.InitDialog();
                fnUse(dlg);
                if (!bRunning)
                    dlg.OnOK();
                bShown = true;
            }));
        EXPECT_TRUE(bShown);
    }
    uint8_t* Table(BlockTable table) { return View().m_blockTables.Area(table); }
    std::vector<uint8_t> Bytes(BlockTable table, int nOffset, int nCount) {
        const uint8_t* p = Table(table) + nOffset;
        return {p, p + nCount};
    }
    static void Choose(wxChoice* pList, int nEntry) {
        ASSERT_NE(pList, nullptr);
        ASSERT_LT(nEntry, int(pList->GetCount()));
        pList->SetSelection(nEntry);
    }
    static std::vector<wxString> Entries(wxChoice* pList) {
        std::vector<wxString> entries;
        for (unsigned i = 0; i < pList->GetCount(); ++i)
            entries.push_back(pList->GetString(i));
        return entries;
    }
    // Types a text into an edit as the user leaves it: the text with the caret at its end.
    static void Type(wxTextCtrl* pEdit, const wxString& strText) {
        pEdit->ChangeValue(strText);
        pEdit->SetInsertionPointEnd();
    }
};
