// Tests of the message windows, the progress window and the two-value panel: sizing to the text on
// real windows, the modal results, painting, the bar and the panel's range check and keys.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <memory>

#include "core/message_dlg.h"
#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_view.h"
#include "core/text_msg_dlg.h"
#include "core/two_value_dlg.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "support/expect_window.h"
#include "support/test_env.h"

namespace {

// The template as the resource library lays it out, before any fitting.
struct TemplateLayout {
    // The client area is recorded, without title bar or borders, because the fitted windows are
    // compared by client size and the button position is relative to it.
    wxSize sizeClient;
    wxRect rcButton;  // the button that the text must stay above
    wxString strTitle;
};

// Builds the dialog hidden from its XRC resource, whose name is the template number in decimal,
// and copies out what the tests compare. The layout holds values only, so it outlives the local
// dialog. nButton must be a control of that template, since the result of FindWindow is
// dereferenced at once.
TemplateLayout LoadTemplate(unsigned nTemplate, int nButton) {
    wxDialog dlg;
    EXPECT_TRUE(wxXmlResource::Get()->LoadDialog(&dlg, nullptr, wxString::Format("%u", nTemplate)));
    TemplateLayout layout{dlg.GetClientSize(), dlg.FindWindow(nButton)->GetRect(), dlg.GetTitle()};
    return layout;
}

// The line break goes before every line but the first, so the text has no trailing break: Lines(3)
// is "line\nline\nline", and Lines(0) is empty. A trailing break could measure as one more line
// and upset the expected heights.
wxString Lines(int nLines, const wxString& strLine = "line") {
    wxString str;
    for (int i = 0; i < nLines; ++i)
        str << (i ? "\n" : "") << strLine;
    return str;
}

// Loads the resource archive before each test, because the windows are built from its templates
// and the expected texts come from its strings.
class MessageWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to build
        // windows without their templates.
        ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
    }
};

// The two flags state growth against the unfitted template, independently of each other. Both
// window kinds run through the same cases, so a text must give the same flags in both.
struct FitCase {
    const char* pszWhat;
    wxString strText;
    bool bTaller;
    bool bWider;
};

const FitCase FIT_CASES[] = {
    {"an empty text keeps the template", "", false, false},
    {"a three-line text fits the template", Lines(3), false, false},
    {"twenty lines make the window taller", Lines(20), true, false},
    {"a long line makes it wider", wxString('W', 80), false, true},
    {"both at once", Lines(20, wxString('x', 70)), true, true},
};

}  // namespace

// Besides size and face, this measures forty narrow and forty wide letters. Equal widths prove
// that the font in use really has a fixed pitch, which the font's own flag alone would not.
TEST_F(MessageWindowsTest, MessageFontIsNinePointFixedPitch) {
    const wxFont font = CreateMessageFont();
    EXPECT_EQ(font.GetPointSize(), 9);
    EXPECT_TRUE(font.IsFixedWidth());
    // The face asked for is one the system has, so the text is not drawn in some substitute.
    EXPECT_TRUE(wxFontEnumerator::IsValidFacename(font.GetFaceName())) << font.GetFaceName();
    EXPECT_TRUE(font.GetFaceName() == "Courier New" || font.GetFaceName() == "Liberation Mono");
    EXPECT_EQ(MeasureMessageText(wxString('i', 40), font).x, MeasureMessageText(wxString('W', 40), font).x);
}

TEST_F(MessageWindowsTest, AWindowWithoutAnOwnerCentresOnTheMainWindow) {
    // The frame is on the heap because wxWidgets deletes it itself after Destroy.
    auto* pMain = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(40, 60), wxSize(600, 400));
    pMain->Show();
    wxWindow* pWasTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(pMain);
    // The centre is worked out from the frame's actual rectangle, not from the numbers asked for,
    // since a window manager may place it elsewhere. If it is honoured, 40,60 with 600x400 gives
    // 340,260.
    const wxPoint ptCentre = pMain->GetRect().GetPosition() + pMain->GetSize() / 2;
    const auto expectCentred = [&](const wxDialog& dlg) {
        EXPECT_EQ(dlg.GetParent(), pMain);
        const wxPoint ptDlg = dlg.GetRect().GetPosition() + dlg.GetSize() / 2;
        // Two pixels of tolerance absorb the halves lost when odd sizes are divided by two.
        EXPECT_NEAR(ptDlg.x, ptCentre.x, 2);
        EXPECT_NEAR(ptDlg.y, ptCentre.y, 2);
    };
    {
        // The inner block ends the dialog's life before the main frame goes. A parent deletes its
        // remaining children, which must not happen to an object on the stack.
        CMessageDlg::CWindow wnd;
        ASSERT_TRUE(wnd.Create(nullptr, "short", wxString()));
        expectCentred(wnd);
    }
    {
        CTextMsgDlg::CWindow wnd;
        ASSERT_TRUE(wnd.Create(nullptr, "short"));
        expectCentred(wnd);
    }
    // The former top window is put back before the frame is destroyed, so the application does not
    // keep pointing at a dying window.
    wxTheApp->SetTopWindow(pWasTop);
    pMain->Destroy();
    // Destroy only queues a top-level window; idle processing deletes it, so it does not linger
    // into the next test.
    wxTheApp->ProcessIdle();
}

TEST_F(MessageWindowsTest, MessageWindowFitsItsText) {
    const TemplateLayout tpl = LoadTemplate(res::IDD_MESSAGE, res::IDC_MSG_CANCEL);
    // GetBottom is the last row inside the rectangle, so this gap is one more than the free rows
    // below the button. The check in the loop computes it the same way, so the two compare
    // correctly.
    const int nBottomGap = tpl.sizeClient.y - tpl.rcButton.GetBottom();
    for (const FitCase& c : FIT_CASES) {
        SCOPED_TRACE(c.pszWhat);
        CMessageDlg::CWindow wnd;
        ASSERT_TRUE(wnd.Create(nullptr, c.strText, wxString()));
        const wxSize sizeClient = wnd.GetClientSize();
        const wxRect rcButton = wnd.FindWindow(res::IDC_MSG_CANCEL)->GetRect();
        const wxRect rcText = wnd.GetTextRect();
        EXPECT_EQ(rcText.GetTopLeft(), wxPoint(20, 10));
        EXPECT_EQ(rcText.GetSize(), MeasureMessageText(c.strText, CreateMessageFont()));
        if (c.bTaller) {
            EXPECT_GT(sizeClient.y, tpl.sizeClient.y);
            // The first row below the text plus a gap of 20 is the button's top. With the text
            // starting at 10 and 280 high, GetBottom is 289 and the button stands at 310.
            EXPECT_EQ(rcText.GetBottom() + 1 + 20, rcButton.y);
        } else {
            EXPECT_EQ(sizeClient.y, tpl.sizeClient.y);
            EXPECT_LE(rcText.GetBottom() + 1 + 20, rcButton.y);
        }
        // The left margin of 20 is repeated on the right: a text 560 wide needs a client area of
        // 600. Otherwise the template's width stays.
        EXPECT_EQ(sizeClient.x, c.bWider ? rcText.width + 40 : tpl.sizeClient.x);
        EXPECT_EQ(sizeClient.y - rcButton.GetBottom(), nBottomGap);
        EXPECT_EQ(rcButton.x, (sizeClient.x - rcButton.width) / 2);
        if (c.strText.empty()) {
            EXPECT_EQ(rcButton, tpl.rcButton);
        }
        EXPECT_EQ(wnd.GetTitle(), tpl.strTitle);  // an empty caption keeps the template's
    }
}

// Both layouts come from the same template and differ only in the button rectangle, so the size of
// either serves as the base for the growth.
TEST_F(MessageWindowsTest, QuestionWindowFitsItsTextAndMovesBothButtons) {
    const TemplateLayout tplOk = LoadTemplate(res::IDD_TEXT_MSG, res::IDC_MSG_OK);
    const TemplateLayout tplCancel = LoadTemplate(res::IDD_TEXT_MSG, res::IDC_MSG_CANCEL);
    for (const FitCase& c : FIT_CASES) {
        SCOPED_TRACE(c.pszWhat);
        CTextMsgDlg::CWindow wnd;
        ASSERT_TRUE(wnd.Create(nullptr, c.strText));
        const wxSize sizeClient = wnd.GetClientSize();
        const wxRect rcText = wnd.GetTextRect();
        EXPECT_EQ(rcText.GetTopLeft(), wxPoint(10, 10));
        const int nWider = sizeClient.x - tplOk.sizeClient.x;
        const int nTaller = sizeClient.y - tplOk.sizeClient.y;
        EXPECT_EQ(nWider > 0, c.bWider);
        EXPECT_EQ(nTaller > 0, c.bTaller);
        if (c.bWider) {
            // Here the margins are 10 on each side, half of those in the message window.
            EXPECT_EQ(sizeClient.x, rcText.width + 20);
        }
        const wxRect rcOk = wnd.FindWindow(res::IDC_MSG_OK)->GetRect();
        if (c.bTaller) {
            EXPECT_EQ(rcText.GetBottom() + 1 + 20, rcOk.y);
        }
        for (const TemplateLayout* pTpl : {&tplOk, &tplCancel}) {
            const int nId = pTpl == &tplOk ? res::IDC_MSG_OK : res::IDC_MSG_CANCEL;
            wxRect rcExpected = pTpl->rcButton;
            // The pair moves as one, by half the extra width and all of the extra height, so the
            // spacing between the buttons is kept. A window 100 wider and 60 taller shifts each by
            // 50,60.
            rcExpected.Offset(nWider / 2, nTaller);
            EXPECT_EQ(wnd.FindWindow(nId)->GetRect(), rcExpected) << nId;
        }
    }
}

// Text and caption are set on the global dialog objects before DoModal, which builds the window
// from them. The expectation inspects that window and answers with a button id, which must come
// back as the result.
TEST_F(MessageWindowsTest, DoModalShowsTheCallersTextAndCaptionAndReturnsTheButton) {
    const TemplateLayout tpl = LoadTemplate(res::IDD_MESSAGE, res::IDC_MSG_CANCEL);
    g_dlgMessage.m_strText = Lines(20);
    g_dlgMessage.m_strCaption = "Device";
    int nResult = 0;
    wxTEST_DIALOG(nResult = g_dlgMessage.DoModal(),
                  CExpectWindow<CMessageDlg::CWindow>(res::IDC_MSG_CANCEL, [&](CMessageDlg::CWindow& wnd) {
                      EXPECT_EQ(wnd.GetTitle(), "Device");
                      EXPECT_GT(wnd.GetClientSize().y, tpl.sizeClient.y);  // fitted before it opens
                  }));
    EXPECT_EQ(nResult, res::IDC_MSG_CANCEL);

    // The global object keeps its caption between calls, so it has to be cleared to see the
    // template's title return.
    g_dlgMessage.m_strCaption.clear();
    wxTEST_DIALOG(g_dlgMessage.DoModal(),
                  CExpectWindow<CMessageDlg::CWindow>(res::IDC_MSG_CANCEL, [&](CMessageDlg::CWindow& wnd) {
                      EXPECT_EQ(wnd.GetTitle(), tpl.strTitle);
                  }));

    for (int nAnswer : {res::IDC_MSG_OK, res::IDC_MSG_CANCEL}) {
        g_dlgTextMsg.m_strText = "Write the program?";
        wxTEST_DIALOG(nResult = g_dlgTextMsg.DoModal(),
                      CExpectWindow<CTextMsgDlg::CWindow>(nAnswer, [](CTextMsgDlg::CWindow& wnd) {
                          EXPECT_EQ(wnd.GetTextRect().GetTopLeft(), wxPoint(10, 10));
                      }));
        EXPECT_EQ(nResult, nAnswer);
    }
}

TEST_F(MessageWindowsTest, PaintDrawsTheWholeTextInsideItsRectangle) {
    CMessageDlg::CWindow wnd;
    ASSERT_TRUE(
        wnd.Create(nullptr, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\nshort\nW", wxString()));
    const wxRect rcText = wnd.GetTextRect();
    const wxSize sizeClient = wnd.GetClientSize();
    wxBitmap bmp(sizeClient.x, sizeClient.y, 24);
    {
        // The device context must be gone before the bitmap is converted, since a bitmap should
        // not be read while it is selected into one.
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wnd.PaintText(dc);
    }
    const wxImage img = bmp.ConvertToImage();
    int nDark = 0, nOutside = 0;
    bool bRightEnd = false, bLastLine = false;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            // Pixels whose channels add up to 384 or more count as background: white gives 765, a
            // mid grey of 128 gives exactly 384 and is skipped, 127 gives 381 and counts as ink.
            if (img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y) >= 3 * 128)
                continue;
            ++nDark;
            nOutside += !rcText.Contains(x, y);
            // Only the long first line can reach the right tenth of the rectangle, and only the
            // last of the three lines lies in its bottom third.
            bRightEnd |= x >= rcText.GetRight() - rcText.width / 10;
            bLastLine |= y >= rcText.GetBottom() - rcText.height / 3;
        }
    // Without enough ink a blank picture would pass the next check, as it has nothing outside the
    // rectangle.
    EXPECT_GT(nDark, 100);
    EXPECT_EQ(nOutside, 0);
    // The measured rectangle is the drawn one: the long line reaches its right end, the last line its foot.
    EXPECT_TRUE(bRightEnd);
    EXPECT_TRUE(bLastLine);
}

TEST_F(MessageWindowsTest, ProgressWindowShowsRangePositionAndStepText) {
    CProgressBarDlg dlg;
    EXPECT_TRUE(dlg.m_strText.empty());
    ASSERT_TRUE(dlg.Create(nullptr));
    EXPECT_FALSE(dlg.IsShown());
    ASSERT_NE(dlg.m_progress, nullptr);
    EXPECT_EQ(dlg.m_progress->GetId(), res::IDC_PROGRESS_BAR);
    auto* pText = dynamic_cast<wxStaticText*>(dlg.FindWindow(res::IDC_PROGRESS_TEXT));
    ASSERT_NE(pText, nullptr);

    dlg.m_strText = "Writing block tables";
    dlg.SetRange(12);
    dlg.SetPos(5);
    // The step text reaches the label through this transfer, while range and position are set on
    // the gauge by their own calls.
    dlg.TransferDataToWindow();
    EXPECT_EQ(pText->GetLabel(), "Writing block tables");
    EXPECT_EQ(dlg.m_progress->GetRange(), 12);
    EXPECT_EQ(dlg.m_progress->GetValue(), 5);

    // Positions beyond either end, and a transfer of no steps, stay on the bar.
    dlg.SetPos(13);
    EXPECT_EQ(dlg.m_progress->GetValue(), 12);
    dlg.SetPos(-1);
    EXPECT_EQ(dlg.m_progress->GetValue(), 0);
    dlg.SetRange(0);
    dlg.SetPos(0);
    EXPECT_EQ(dlg.m_progress->GetValue(), 0);
}

namespace {

// Gives each test a panel created over a view holding 20 and 30. The view is a bare object that
// serves as the target of Apply.
class TwoValueTest : public MessageWindowsTest {
protected:
    void SetUp() override {
        MessageWindowsTest::SetUp();
        m_pView = std::make_unique<CRH5LADDERView>();
        m_pView->m_twoValues[0] = 20;
        m_pView->m_twoValues[1] = 30;
        m_pDlg = new CTwoValueDlg;
        // The view and both values are set before Create, so that the edits open showing them.
        m_pDlg->m_pView = m_pView.get();
        m_pDlg->m_nValue1 = m_pView->m_twoValues[0];
        m_pDlg->m_nValue2 = m_pView->m_twoValues[1];
        ASSERT_TRUE(m_pDlg->Create(nullptr));
    }
    void TearDown() override {
        // A wxWidgets top-level window is given up through Destroy, not delete, which is why the
        // panel is held by a plain pointer and the view by a unique_ptr.
        m_pDlg->Destroy();
        m_pView.reset();
    }
    wxTextCtrl* Edit(int nId) { return dynamic_cast<wxTextCtrl*>(m_pDlg->FindWindow(nId)); }
    // ChangeValue sends no text event, unlike SetValue, so filling the edits triggers no handler
    // and only Apply or Enter acts on them.
    void Type(const wxString& str1, const wxString& str2) {
        Edit(res::IDC_TWO_VALUE1)->ChangeValue(str1);
        Edit(res::IDC_TWO_VALUE2)->ChangeValue(str2);
    }
    void PressApply() {
        wxCommandEvent event(wxEVT_BUTTON, res::IDC_TWO_VALUE_APPLY);
        // The event starts at the button and, being a command event, travels up to the panel as a
        // real click would.
        m_pDlg->FindWindow(res::IDC_TWO_VALUE_APPLY)->ProcessWindowEvent(event);
    }
    void PressKey(int nKey) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = nKey;
        event.SetEventObject(m_pDlg);
        m_pDlg->ProcessWindowEvent(event);
    }
    bool ViewHolds(int n1, int n2) const {
        return m_pView->m_twoValues[0] == n1 && m_pView->m_twoValues[1] == n2;
    }

    std::unique_ptr<CRH5LADDERView> m_pView;
    CTwoValueDlg* m_pDlg = nullptr;
};

// Expects the framework-like message box of a refused field, with exactly this text.
CExpectWindow<wxMessageDialog> ExpectRefusal(const wxString& strMessage) {
    // The message is captured by value because the check runs after this function has returned.
    return CExpectWindow<wxMessageDialog>(
        wxID_OK, [strMessage](wxMessageDialog& dlg) { EXPECT_EQ(dlg.GetMessage(), strMessage); });
}

}  // namespace

TEST_F(TwoValueTest, OpensWithTheViewsValuesAndAppliesValuesInRange) {
    EXPECT_EQ(Edit(res::IDC_TWO_VALUE1)->GetValue(), "20");
    EXPECT_EQ(Edit(res::IDC_TWO_VALUE2)->GetValue(), "30");
    Type("5", "1000");
    PressApply();
    EXPECT_TRUE(ViewHolds(5, 1000));
    // Zero is the lower bound and is accepted, as 1000 was above, and blanks around a number do
    // not matter.
    Type(" 0 ", "999");
    PressApply();
    EXPECT_TRUE(ViewHolds(0, 999));
}

TEST_F(TwoValueTest, RefusedValuesAreReportedAndNothingIsPassedOn) {
    const wxString strRange = wxString::Format(LoadResString(res::IDS_PARSE_INT_RANGE), 0, 1000);
    // Pins the wording and the order of the bounds, so that a changed string resource shows up
    // here and not as a puzzling mismatch in the cases.
    ASSERT_EQ(strRange, "Please enter an integer between 0 and 1000.");
    const struct {
        const char* psz1;
        const char* psz2;
        wxString strMessage;
        int nFocus;  // the edit that is refused gets the focus
    } cases[] = {
        {"1001", "5", strRange, res::IDC_TWO_VALUE1},
        {"5", "1001", strRange, res::IDC_TWO_VALUE2},  // the good first value is not passed on either
        {"-1", "5", strRange, res::IDC_TWO_VALUE1},
        {"12x", "5", LoadResString(res::IDS_PARSE_INT), res::IDC_TWO_VALUE1},
        {"5", "", LoadResString(res::IDS_PARSE_INT), res::IDC_TWO_VALUE2},
    };
    // The panel has to be shown for the focus check, as a hidden window cannot take the focus.
    m_pDlg->Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%s / %s", c.psz1, c.psz2).ToStdString());
        Type(c.psz1, c.psz2);
        wxTEST_DIALOG(PressApply(), ExpectRefusal(c.strMessage));
        // Neither the view nor the panel's own members change on a refusal, so each case starts
        // again from 20 and 30 without a reset.
        EXPECT_TRUE(ViewHolds(20, 30));
        EXPECT_EQ(m_pDlg->m_nValue1, 20);
        EXPECT_EQ(m_pDlg->m_nValue2, 30);
        EXPECT_EQ(wxWindow::FindFocus(), m_pDlg->FindWindow(c.nFocus));
    }
}

TEST_F(TwoValueTest, EnterAppliesAndMovesTheFocusEscapeKeepsThePanelOpen) {
    m_pDlg->Show();
    Edit(res::IDC_TWO_VALUE1)->SetFocus();
    Type("7", "8");
    PressKey(WXK_RETURN);
    EXPECT_TRUE(ViewHolds(7, 8));
    EXPECT_EQ(wxWindow::FindFocus(), m_pDlg->FindWindow(res::IDC_TWO_VALUE_CLOSE));

    Type("1001", "8");
    // The keypad's Enter goes through the same range check as Return: 1001 is refused and the 7
    // and 8 applied before stay in the view.
    wxTEST_DIALOG(PressKey(WXK_NUMPAD_ENTER),
                  ExpectRefusal(wxString::Format(LoadResString(res::IDS_PARSE_INT_RANGE), 0, 1000)));
    EXPECT_TRUE(ViewHolds(7, 8));

    PressKey(WXK_ESCAPE);
    EXPECT_TRUE(m_pDlg->IsShown());
}

TEST_F(TwoValueTest, ClosingHidesThePanelTheViewStillOwns) {
    m_pDlg->Show();
    m_pDlg->Close();
    EXPECT_FALSE(m_pDlg->IsShown());
    // Closing must not queue the panel for deletion: its owner can show it again, and TearDown
    // still calls Destroy on it.
    EXPECT_FALSE(wxPendingDelete.Member(m_pDlg));
}
