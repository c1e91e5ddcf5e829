// Tests of the rung-comment dialog: its four lines in their controls, and the length guard that takes
// back a keystroke or a paste that would make a line longer than 51 characters.
#include "editor/rung_comment_dlg.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <memory>

#include "platform/ui/res_library.h"
#include "support/test_env.h"

namespace {

class RungCommentDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
        m_pDlg = new CRungCommentDlg;
        ASSERT_TRUE(m_pDlg->Create(nullptr));
    }
    void TearDown() override { m_pDlg->Destroy(); }

    CRungCommentDlg* m_pDlg = nullptr;
};

TEST_F(RungCommentDlgTest, TheFourLinesSitInTheirControlsInOrder) {
    m_pDlg->m_strLine1 = "one";
    m_pDlg->m_strLine2 = "two";
    m_pDlg->m_strLine3 = "  three  ";
    m_pDlg->m_strLine4 = "four";
    m_pDlg->TransferDataToWindow();
    EXPECT_EQ(m_pDlg->LineControl(0)->GetId(), 1042);
    EXPECT_EQ(m_pDlg->LineControl(1)->GetId(), 1044);
    EXPECT_EQ(m_pDlg->LineControl(2)->GetId(), 1010);
    EXPECT_EQ(m_pDlg->LineControl(3)->GetId(), 1011);
    EXPECT_EQ(m_pDlg->LineControl(2)->GetValue(), "  three  ") << "spaces are kept as typed";
    m_pDlg->LineControl(3)->SetValue("FOUR");
    m_pDlg->TransferDataFromWindow();
    EXPECT_EQ(m_pDlg->m_strLine4, "FOUR");
}

TEST_F(RungCommentDlgTest, The52ndCharacterIsRefusedAndALongPasteIsRefusedWhole) {
    m_pDlg->TransferDataToWindow();
    wxTextCtrl* pLine1 = m_pDlg->LineControl(0);
    const wxString str51(wxUniChar('A'), RUNG_COMMENT_MAX_CHARS);
    pLine1->SetValue(str51);
    EXPECT_EQ(m_pDlg->m_strLine1, str51) << "51 characters fit";
    pLine1->SetInsertionPointEnd();
    pLine1->WriteText("B");
    EXPECT_EQ(pLine1->GetValue(), str51) << "the 52nd character is taken back";
    EXPECT_EQ(m_pDlg->m_strLine1, str51);

    wxTextCtrl* pLine2 = m_pDlg->LineControl(1);
    pLine2->WriteText(wxString(wxUniChar('x'), 60));
    EXPECT_EQ(pLine2->GetValue(), "") << "a 60-character paste leaves the line as it was, not cut short";
    EXPECT_EQ(m_pDlg->m_strLine2, "");
    EXPECT_EQ(pLine1->GetValue(), str51) << "the other lines keep their text";

    pLine2->WriteText("short");
    EXPECT_EQ(m_pDlg->m_strLine2, "short");
}

}  // namespace
