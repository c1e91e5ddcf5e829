// Tests of the print options dialog (the range it proposes and the range and switches it stores on
// OK and Preview) and of the title block dialog (its slots, their limits, and the program's modified
// state after its OK).
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstring>

#include "core/rh5ladder_doc.h"
#include "editor/print_option_dlg.h"
#include "editor/project_info_dlg.h"
#include "ladder_fixture.h"
#include "res/command_ids.h"

namespace {

// Clamping of a range is checked as a plain function over a table of cases, while the other tests
// drive real dialog objects. The fixture blanks the program's lines, gives the view a document and
// constructs one print options dialog, whose controls can be used only after OpenDialog. Values
// travel from the view to the controls in TransferDataToWindow and come back through
// TransferDataFromWindow, OnOK or OnPreview, so a second dialog on the same view shows what the
// first one stored. For the title block, a scripted modal hook answers the dialog that the view
// opens itself.
TEST(PrintOptionRange, TypedRangeIsKeptToTheRowsThatExist) {
    struct Case {
        int nFrom, nTo, nLimit;
        int nStoredFrom, nStoredTo;
    };
    // A stored range counts from 1 and includes both ends, so 1 to 25 holds 25 rows and 301 to 300
    // holds 301 - 301 = 0. The pair 0 to 0 is kept as it is, whereas 0 to 25 has its start raised
    // to 1.
    const Case cases[] = {
        {1, 25, 300, 1, 25},    // as typed
        {0, 25, 300, 1, 25},    // a start of 0 is the first row
        {0, 0, 300, 0, 0},      // 0 to 0: no ladder page
        {30, 10, 300, 10, 30},  // crossed ends are swapped
        {1, 999, 300, 1, 300},  // no further than the program's lines
        {5, 999, 340, 5, 340},  // or its display rows when comment rows print
        {0, 999, 300, 1, 300},
        {400, 999, 300, 301, 300},  // wholly past the program: an empty range, no page reads past it
    };
    for (const Case& c : cases) {
        const PrintRange range = DialogPrintRange(c.nFrom, c.nTo, c.nLimit);
        EXPECT_EQ(range.nFrom, c.nStoredFrom) << c.nFrom << " to " << c.nTo << " of " << c.nLimit;
        EXPECT_EQ(range.nTo, c.nStoredTo) << c.nFrom << " to " << c.nTo << " of " << c.nLimit;
    }
}

class PrintDialogsTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        for (int n = 0; n < PROG_MAX_LINES; ++n)
            BlankLine(n);
        Rows("");
        m_pDoc = new CRH5LADDERDoc;  // the document goes with its last view
        View().SetDocument(m_pDoc);
        m_pDlg = new CPrintOptionDlg(&View());
    }
    // A dialog that has a native window goes through Destroy; one that was never created has no
    // window and is deleted directly. A test that destroys the dialog itself must put a new one
    // into m_pDlg before it ends, or this would use a dead pointer.
    void TearDown() override {
        if (m_pDlg->GetHandle())
            m_pDlg->Destroy();
        else
            delete m_pDlg;
        // The flag is cleared while the document surely still exists, because it goes with its
        // last view.
        m_pDoc->Modify(false);
        LadderViewTest::TearDown();
    }
    // The dialog is never shown, so the transfer that showing it would trigger is called by hand.
    // A failed ASSERT here leaves only this helper, and the calling test runs on.
    void OpenDialog() {
        ASSERT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->TransferDataToWindow();
    }
    wxString From() const { return m_pDlg->FromControl()->GetValue(); }
    wxString To() const { return m_pDlg->ToControl()->GetValue(); }
    void Type(const char* pszFrom, const char* pszTo) {
        m_pDlg->FromControl()->SetValue(pszFrom);
        m_pDlg->ToControl()->SetValue(pszTo);
    }

    CRH5LADDERDoc* m_pDoc = nullptr;
    CPrintOptionDlg* m_pDlg = nullptr;
};

TEST_F(PrintDialogsTest, ProposesTheUsedProgramUntilARangeWasConfirmed) {
    Rows("PPCPP");  // rows 0, 1 lines 0, 1; row 2 a comment; rows 3, 4 lines 2, 3
    Contact(0, 0, "I01");
    Contact(2, 0, "I02");  // the last used line sits in row 3
    OpenDialog();
    EXPECT_EQ(From(), "1");
    EXPECT_EQ(To(), "4") << "rows count display rows when comment rows print";
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(m_pDlg->SwitchControl(k)->GetValue()) << "switch " << k << " shows m_printOpt";
    EXPECT_EQ(m_pDlg->SwitchControl(0)->GetId(), 1185);
    EXPECT_EQ(m_pDlg->SwitchControl(5)->GetId(), 1193);

    Type("2", "3");
    m_pDlg->TransferDataFromWindow();
    EXPECT_EQ(View().m_nPrintFromLine, 2);
    EXPECT_EQ(View().m_nPrintToLine, 3);
    // Storing a range sets this entry, so the next dialog proposes the stored range instead of
    // measuring the program again.
    EXPECT_EQ(View().m_printOpt[5], 1);
    m_pDlg->Destroy();

    // Once confirmed, lines added to the program do not stretch the range.
    Contact(3, 0, "I03");
    m_pDlg = new CPrintOptionDlg(&View());
    OpenDialog();
    EXPECT_EQ(From(), "2");
    EXPECT_EQ(To(), "3");
}

TEST_F(PrintDialogsTest, ATrailingCommentRowEndsNothingWhenCommentRowsAreNotPrinted) {
    Rows("PPPC");  // lines 0..2, then a comment row; the rest of the lines below it
    Contact(1, 0, "I01");
    RowComment(3, 0, "end");
    // SetUp constructed the dialog before these rows and this option were set, so the proposal
    // must be worked out on opening, not in the constructor.
    View().m_printOpt[2] = 0;
    OpenDialog();
    EXPECT_EQ(From(), "1");
    EXPECT_EQ(To(), "2") << "the last program line that holds something ends the range";
    // Nothing was transferred back, so no range counts as confirmed and the next dialog measures
    // the program afresh.
    m_pDlg->Destroy();

    View().m_printOpt[2] = 1;
    m_pDlg = new CPrintOptionDlg(&View());
    OpenDialog();
    EXPECT_EQ(To(), "4") << "with comment rows the comment row is the end";
}

TEST_F(PrintDialogsTest, OkAndPreviewStoreTheSameSettings) {
    OpenDialog();
    EXPECT_EQ(To(), "0") << "an empty program proposes 0 to 0";
    m_pDlg->FromControl()->SetFocus();
    Type("0", "25");
    m_pDlg->SwitchControl(1)->SetValue(false);
    m_pDlg->SwitchControl(4)->SetValue(false);
    m_pDlg->SwitchControl(5)->SetValue(false);
    wxCommandEvent event;
    m_pDlg->OnPreview(event);
    EXPECT_EQ(m_pDlg->m_nResult, CPrintOptionDlg::RESULT_PREVIEW);
    int nPreviews = 0;
    // Binding after OnPreview is still in time, because the command is only queued on the view
    // until ProcessPendingEvents delivers it.
    View().Bind(
        wxEVT_MENU, [&nPreviews](wxCommandEvent&) { ++nPreviews; }, res::ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(nPreviews, 0) << "the preview command waits for the dialog to close";
    View().ProcessPendingEvents();
    EXPECT_EQ(nPreviews, 1);
    // Switches 1 and 4 were turned off and give the two zeros. Entry 5 is 1 although switch 5 is
    // off: that switch is stored in m_bPrintOption8, and the entry records the confirmed range.
    const int expected[6] = {1, 0, 1, 1, 0, 1};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(View().m_printOpt[k], expected[k]) << "m_printOpt " << k;
    EXPECT_EQ(View().m_bPrintOption8, 0);
    EXPECT_EQ(View().m_nPrintFromLine, 1) << "from 0 to 25 stores 1 to 25";
    EXPECT_EQ(View().m_nPrintToLine, 25);
    m_pDlg->Destroy();

    m_pDlg = new CPrintOptionDlg(&View());
    OpenDialog();
    EXPECT_FALSE(m_pDlg->SwitchControl(1)->GetValue()) << "the switches show what was stored";
    EXPECT_FALSE(m_pDlg->SwitchControl(5)->GetValue());
    Type("30", "10");
    m_pDlg->OnOK(event);
    EXPECT_EQ(m_pDlg->m_nResult, CPrintOptionDlg::RESULT_PRINT);
    EXPECT_EQ(View().m_nPrintFromLine, 10) << "crossed ends are stored in order";
    EXPECT_EQ(View().m_nPrintToLine, 30);
}

TEST_F(PrintDialogsTest, RangeFieldsTakeThreeDigitsOnly) {
    OpenDialog();
    wxTextCtrl* pFrom = m_pDlg->FromControl();
    pFrom->ChangeValue("");
    pFrom->SetFocus();
    // WriteText goes in like typed text, so the length limit applies. Accepting up to three
    // characters lets the test pass whether the control cuts the text or refuses it whole.
    pFrom->WriteText("1234");
    EXPECT_LE(pFrom->GetValue().length(), 3u);
    Type("", "");
    m_pDlg->TransferDataFromWindow();
    EXPECT_EQ(View().m_nPrintFromLine, 0) << "empty fields read as 0 to 0";
    EXPECT_EQ(View().m_nPrintToLine, 0);
}

// The user of the title block dialog: types into the slots and presses OK, or Cancel.
class CExpectTitle : public wxExpectModalBase<CProjectInfoDlg, CExpectTitle> {
public:
    CExpectTitle(int nSlot, const char* pszText, bool bOk) : m_nSlot(nSlot), m_strText(pszText), m_bOk(bOk) {}
    // OnInvoked is const, so what it reads from the dialog can be kept only in mutable members.
    mutable wxString m_strShown;
    mutable wxString m_strSheet;

protected:
    // This runs in place of the modal loop. Returning wxID_OK presses no button, so the transfer
    // is made explicitly; the Cancel path returns after the slot was edited but before the
    // transfer, which leaves the edit in the control alone.
    int OnInvoked(CProjectInfoDlg* pDlg) const override {
        pDlg->InitDialog();
        m_strShown = pDlg->SlotControl(m_nSlot)->GetValue();
        m_strSheet = pDlg->SheetControl()->GetValue();
        pDlg->SlotControl(m_nSlot)->ChangeValue(m_strText);
        if (!m_bOk)
            return wxID_CANCEL;
        pDlg->TransferDataFromWindow();
        return wxID_OK;
    }

private:
    int m_nSlot;
    wxString m_strText;
    bool m_bOk;
};

TEST_F(PrintDialogsTest, TitleBlockOkStoresTheSlotsAndMarksTheProgramModified) {
    SetTitleSlotText(View().m_titleBlock, 2, "ACME");
    m_pDoc->Modify(false);
    const CExpectTitle cancel(0, "Pump station", false);
    wxTEST_DIALOG(View().OnPrintTitle(), cancel);
    EXPECT_EQ(cancel.m_strShown, "");
    EXPECT_EQ(cancel.m_strSheet, "  /");
    EXPECT_EQ(TitleSlotText(View().m_titleBlock, 0), "") << "Cancel changes nothing";
    EXPECT_FALSE(m_pDoc->IsModified());

    // Slot indexes count from 0 here, while the messages count from 1.
    const CExpectTitle same(2, "ACME", true);
    wxTEST_DIALOG(View().OnPrintTitle(), same);
    EXPECT_EQ(same.m_strShown, "ACME") << "slot 3 in control 1178";
    EXPECT_FALSE(m_pDoc->IsModified()) << "OK without a change changes nothing";

    const wxString str26(wxUniChar('x'), 26);
    const CExpectTitle ok(0, str26.c_str(), true);
    wxTEST_DIALOG(View().OnPrintTitle(), ok);
    EXPECT_EQ(TitleSlotText(View().m_titleBlock, 0), str26) << "26 characters fit slot 1 whole";
    EXPECT_EQ(TitleSlotText(View().m_titleBlock, 2), "ACME");
    EXPECT_TRUE(m_pDoc->IsModified()) << "the title block is saved with the program";
}

TEST_F(PrintDialogsTest, TitleSlotsRefuseTheCharacterPastTheirSize) {
    CProjectInfoDlg dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    // The ids skip 1181, so a control's id cannot be computed from its slot index.
    const int controls[8] = {1176, 1177, 1178, 1179, 1180, 1182, 1183, 1184};
    for (int k = 0; k < 8; ++k) {
        wxTextCtrl* pEdit = dlg.SlotControl(k);
        EXPECT_EQ(pEdit->GetId(), controls[k]);
        pEdit->SetFocus();
        // One byte of each slot is left for the terminating zero, so this fills the slot and the
        // following "b" has to be refused.
        pEdit->WriteText(wxString(wxUniChar('a'), size_t(TitleBlock::SLOT_BYTES[size_t(k)] - 1)));
        pEdit->WriteText("b");
        EXPECT_EQ(int(pEdit->GetValue().length()), TitleBlock::SLOT_BYTES[size_t(k)] - 1) << "slot " << k + 1;
    }
    // Text that is longer in bytes than in characters loses whole characters, never half of one.
    TitleBlock title{};
    // Six characters of two bytes each make 12 bytes; five of them, 10 bytes, are kept, which puts
    // the terminator at index 10.
    SetTitleSlotText(title, 3, wxString::FromUTF8("\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4"));
    EXPECT_EQ(TitleSlotText(title, 3), wxString::FromUTF8("\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4"));
    EXPECT_EQ(title.Slot(3)[10], 0);
    EXPECT_EQ(title.Slot(4)[0], 0) << "the next slot is untouched";
    dlg.Destroy();
}

}  // namespace
