// Comparing the open program with the relay's from the window, against the relay emulator on a
// pseudo-terminal: the differences in the result list, a click on one puts the cursor on its cell,
// the open program stays as it was, and a reading that stops shows no list.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/message_dlg.h"
#include "core/rh5ladder_doc.h"
#include "editor/find_result_dlg.h"
#include "editor/result_list_ctrl.h"
#include "link/line_group_codec.h"
#include "link/ui/link_view_fixture.h"
#include "platform/res_archive.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "support/expect_window.h"
#include "tables/cell_list_ctrl.h"

namespace {

class CompareTest : public CLinkViewTest {
protected:
    void SetUp() override {
        CLinkViewTest::SetUp();
        UseFirmware32();
        GoOnline();
        m_pView->m_fFirmwareVersion = 3.2f;
        // The relay's program: I01 to Q01 on its first line.
        RelayHoldsFirstLine("I01-   -   -\x07Q01");
        // The open program: the same contact to Q02, and M03 on line 2 that the relay lacks.
        std::memcpy(m_pView->m_lines, "I01-   -   -\x07Q02", 16);
        std::memcpy(m_pView->m_lines + 2 * PROG_LINE_BYTES, "M03-", 4);
        m_pView->GetDocument()->Modify(false);
    }
    std::pair<int, int> Cursor() {
        int nCol = -1, nRow = -1;
        EXPECT_TRUE(m_pView->FindCursorCell(nCol, nRow));
        return {nCol, nRow};
    }
    static wxPoint ItemPoint(wxWindow& dlg, const CResultListCtrl& list, long nItem) {
        wxRect rc;
        EXPECT_TRUE(list.GetItemRect(nItem, rc));
        return MapClientPoint(&list, rc.GetPosition() + wxSize(rc.width / 2, rc.height / 2), &dlg);
    }
};

TEST_F(CompareTest, TheDifferencesAreListedAndAClickPutsTheCursorOnItsCell) {
    ASSERT_TRUE(Enabled(res::ID_COMPARE_WITH_DEVICE));
    const auto pBefore = std::make_unique<ProgramImage>(m_pView->m_program);
    Command(res::ID_COMPARE_WITH_DEVICE);
    EXPECT_EQ(std::memcmp(pBefore.get(), &m_pView->m_program, sizeof(ProgramImage)), 0);
    EXPECT_FALSE(m_pView->GetDocument()->IsModified());
    CFindResultDlg* pDlg = m_pView->m_pCompareResult;
    ASSERT_TRUE(pDlg && pDlg->IsShown());
    ASSERT_NE(pDlg->m_list, nullptr);
    CResultListCtrl& list = *pDlg->m_list;
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 2), "001");
    EXPECT_EQ(list.GetItemText(0, 3), LoadResString(res::IDS_DIFF_COIL));
    EXPECT_EQ(list.GetItemText(1, 2), "003");
    EXPECT_EQ(list.GetItemText(1, 3), LoadResString(res::IDS_DIFF_CONTACT));
    pDlg->OnHitAt(ItemPoint(*pDlg, list, 1));
    EXPECT_EQ(Cursor(), std::make_pair(0, 2));
    pDlg->OnHitAt(ItemPoint(*pDlg, list, 0));
    EXPECT_EQ(Cursor(), std::make_pair(6, 0));
    // Neither monitoring nor a firmware of 2.0 compares.
    m_pView->m_fFirmwareVersion = 2.0f;
    EXPECT_FALSE(Enabled(res::ID_COMPARE_WITH_DEVICE));
}

TEST_F(CompareTest, AReadingThatStopsShowsNoList) {
    // SR and MR, 75 line groups, 31 timers and 31 counters come before the fifth comparator.
    for (int i = 0; i < 2 + 75 + 31 + 31 + 4; ++i)
        m_relay.QueueFault({RelayFault::None});
    m_relay.QueueFaults(RelayFault::Silence, 6);
    wxString strShown;
    wxTEST_DIALOG(Command(res::ID_COMPARE_WITH_DEVICE), ExpectMessage(strShown));
    EXPECT_EQ(strShown, LoadResString(res::IDS_DEVICE_NO_ANSWER));
    // The reading stopped at the silent comparator: nothing after it was asked for.
    bool bAskedG05 = false;
    for (const RelayRequest& r : m_relay.Requests()) {
        bAskedG05 = bAskedG05 || r.strLetters + r.strParams == "FRG05";
        EXPECT_NE(r.strLetters + r.strParams, "FRG06");
    }
    EXPECT_TRUE(bAskedG05);
    EXPECT_FALSE(m_pView->m_pCompareResult->IsShown());
}

}  // namespace
