// Simulation tests in the window: the input-event rule dialog opened from the menu, rules added and
// edited through its controls, what its OK hands to the view and the file, Cancel, the tree's
// deletes and the limit, and a rule firing while the program is simulated.
#include "sim/ui/sim_event_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/sim_event_ids.h"
#include "sim/ui/cj_tree_ctrl.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/sim_event_page.h"
#include "support/expect_window.h"
#include "support/frame_fixture.h"
#include "support/press_button.h"

namespace {

// Drives the rule dialog by sending its tree, lists and text field the events a user would cause,
// then compares three places: the dialog's own rule list, its page, and the view's list. The
// dialog edits a copy, and the view's list changes only when a test closes it with OK. Tests that
// need the menu, OK or Cancel go through the modal command; the others build the dialog directly
// and read its members. Tree positions and captions count rules from 1, while the vectors and list
// indexes count from 0.
class SimEventDlgTest : public CFrameTest {
protected:
    // The ladder bytes are written straight into the view, so the document stays unmodified and
    // tests can check the modified flag. Bytes 0 to 11 hold the contacts, byte 12 stands before
    // the coil, and bytes 13 to 15 hold its name.
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
        // Line 0: I01 drives Q01.
        std::memcpy(m_pView->m_lines, "I01-------------", 16);
        m_pView->m_lines[12] = 7;
        std::memcpy(m_pView->m_lines + 13, "Q01", 3);
    }
    // OnSimulation toggles, so it is called only while a simulation runs; otherwise it would start
    // one. It must come before the base class takes down the frame and view.
    void TearDown() override {
        if (m_pView && m_pView->m_bSimulating)
            m_pView->OnSimulation();
        CFrameTest::TearDown();
    }

    // A mouse press (and for the left button its release) in the middle of rule n's label.
    static void ClickRule(CSimEventDlg& dlg, int n, wxEventType down) {
        // Walks the root's children, n counted from 1: for n = 3 it calls GetFirstChild once and
        // GetNextChild twice. The cookie carries the position between the calls, so one variable
        // has to serve the whole walk.
        wxTreeItemId root = dlg.m_pTree->GetRootItem(), item = root;
        wxTreeItemIdValue cookie;
        for (int k = 1; k <= n; ++k)
            item =
                k == 1 ? dlg.m_pTree->GetFirstChild(root, cookie) : dlg.m_pTree->GetNextChild(root, cookie);
        ASSERT_TRUE(item.IsOk());
        wxRect rc;
        // With true the rectangle covers the label alone, so its middle hits the text. The call
        // fails for an item that is scrolled out of sight, which ends this helper but not the
        // calling test.
        ASSERT_TRUE(dlg.m_pTree->GetBoundingRect(item, rc, true));
        // wxEVT_NULL marks "no release": a right press is sent alone, and the loop skips the
        // second entry.
        const wxEventType up = down == wxEVT_LEFT_DOWN ? wxEventType(wxEVT_LEFT_UP) : wxEventType(wxEVT_NULL);
        for (wxEventType type : {wxEventType(down), up}) {
            if (type == wxEVT_NULL)
                continue;
            wxMouseEvent event(type);
            event.SetPosition(rc.GetPosition() + wxPoint(rc.width / 2, rc.height / 2));
            event.SetEventObject(dlg.m_pTree);
            // ProcessEvent runs the handlers before it returns, so callers can check the selection
            // and the page right after the click.
            dlg.m_pTree->GetEventHandler()->ProcessEvent(event);
        }
    }
    // SetSelection changes the list without sending an event, so the choice event is sent by hand;
    // without it the dialog would not learn of the change. nIndex counts from 0, so 1 picks the
    // second entry.
    static void Choose(CSimEventDlg& dlg, int nId, int nIndex) {
        auto* pList = dynamic_cast<wxChoice*>(dlg.m_pPage->FindWindow(nId));
        ASSERT_NE(pList, nullptr);
        pList->SetSelection(nIndex);
        wxCommandEvent event(wxEVT_CHOICE, nId);
        event.SetEventObject(pList);
        event.SetInt(nIndex);
        pList->ProcessWindowEvent(event);
    }
    // SetValue sends a text event, unlike ChangeValue, so the dialog handles the new delay within
    // this call. A refused delay therefore opens its message box here too.
    static void TypeDelay(CSimEventDlg& dlg, const char* pszText) {
        dynamic_cast<wxTextCtrl*>(dlg.m_pPage->FindWindow(res::IDC_SIM_DELAY))->SetValue(pszText);
    }
    // The caption tells which rule the page edits, which can differ from the rule selected in the
    // tree.
    static wxString Caption(CSimEventDlg& dlg) {
        return dynamic_cast<wxStaticText*>(dlg.m_pPage->FindWindow(res::IDC_SIM_RULE_CAPTION))->GetLabel();
    }
    // This is the text on the page, not the stored delay; the two differ when the stored value is
    // out of range.
    static wxString DelayText(CSimEventDlg& dlg) {
        return dynamic_cast<wxTextCtrl*>(dlg.m_pPage->FindWindow(res::IDC_SIM_DELAY))->GetValue();
    }

    // Rules told apart by their delays 1..n.
    static std::vector<SimEventRule> Rules(int nCount) {
        // Rule n gets delay n, so after a deletion the delay still tells which original rule
        // stands at a position.
        std::vector<SimEventRule> rules(static_cast<size_t>(nCount));
        for (int i = 0; i < nCount; ++i)
            rules[size_t(i)].delayMs = i + 1;
        return rules;
    }
    // The dialog is created but not run modally, so the test keeps control between steps. The
    // caller owns it, and it is destroyed at the end of the test body, before TearDown removes its
    // parent frame.
    std::unique_ptr<CSimEventDlg> MakeDialog(const std::vector<SimEventRule>& rules) {
        auto pDlg = std::make_unique<CSimEventDlg>(rules);
        EXPECT_TRUE(pDlg->Create(m_pFrame));
        return pDlg;
    }
};

TEST_F(SimEventDlgTest, RulesAddedAndEditedInTheDialogAreSavedReloadedAndFired) {
    // The flag must start clear, or the check after OK would prove nothing.
    ASSERT_FALSE(m_pDoc->IsModified());
    wxTEST_DIALOG(Command(res::ID_SIM_EVENT_RULES),
                  CExpectWindow<CSimEventDlg>(wxID_OK, [&](CSimEventDlg& dlg) {
                      EXPECT_FALSE(dlg.m_pPage->IsShown()) << "no rule yet: no page";
                      // Two rules are needed to show that an edit goes to the rule on the page and
                      // leaves the other alone.
                      PressDialogButton(dlg, res::IDC_SIM_EVENT_ADD);
                      PressDialogButton(dlg, res::IDC_SIM_EVENT_ADD);
                      ASSERT_EQ(dlg.m_rules.size(), 2u);
                      EXPECT_TRUE(dlg.m_pPage->IsShown());
                      EXPECT_EQ(Caption(dlg), "Rule 2 settings");
                      // A right click selects rule 1 in the tree but the page still shows rule 2,
                      // so the edits below are rule 2's.
                      ClickRule(dlg, 1, wxEVT_RIGHT_DOWN);
                      EXPECT_EQ(dlg.m_pTree->GetItemText(dlg.m_pTree->GetSelection()), "Rule 1");
                      EXPECT_EQ(Caption(dlg), "Rule 2 settings");
                      Choose(dlg, res::IDC_SIM_TARGET_INPUT, 1);  // I02
                      TypeDelay(dlg, "50000");
                      EXPECT_EQ(dlg.m_rules[0].targetInput, 0) << "the right-clicked rule is not edited";
                      EXPECT_EQ(dlg.m_rules[0].delayMs, 0);
                      EXPECT_EQ(dlg.m_rules[1].targetInput, 1);
                      EXPECT_EQ(dlg.m_rules[1].delayMs, 50000);
                      // A left click shows the rule.
                      ClickRule(dlg, 1, wxEVT_LEFT_DOWN);
                      EXPECT_EQ(Caption(dlg), "Rule 1 settings");
                      EXPECT_EQ(DelayText(dlg), "0");
                      Choose(dlg, res::IDC_SIM_COND1_STATE, 1);  // rule 1 waits for Q01 to turn off
                  }));
    // The lambda ran while the dialog was open; from here on the view's list holds what OK handed
    // over.
    ASSERT_EQ(m_pView->m_simEvents.size(), 2u);
    EXPECT_EQ(m_pView->m_simEvents[0].cond1State, 1);
    EXPECT_EQ(m_pView->m_simEvents[1].targetInput, 1);
    EXPECT_EQ(m_pView->m_simEvents[1].delayMs, 50000);
    EXPECT_TRUE(m_pDoc->IsModified()) << "the rules are saved with the program";

    // The file holds rule 2 as its eight ints, then its three texts.
    CScratchDir dir;
    const wxString strPath = wxString::FromUTF8(dir.File("rules.prg"));
    ASSERT_TRUE(m_pDoc->SaveChecked(strPath));
    std::ifstream file(strPath.utf8_string(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // cond2Enabled 0, targetInput 1, targetValue 0, cond1Output 0, cond2Output 0, cond1State 0,
    // cond2State 0, delayMs 50000, then "1" three times.
    const std::string rule2 =
        std::string("\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x50\xC3\0\0", 32) + std::string(
                                                                                                      "\1"
                                                                                                      "1"
                                                                                                      "\1"
                                                                                                      "1"
                                                                                                      "\1"
                                                                                                      "1",
                                                                                                      6);
    // The delay 50000 is 0xC350, stored low byte first as 50 C3 00 00. The expected string is
    // built with explicit lengths, 32 and 6, because its zero bytes would otherwise end it at
    // once. It is searched for anywhere in the file, so the test does not depend on the offset of
    // the rules.
    EXPECT_NE(bytes.find(rule2), std::string::npos);
    // Emptied first, so that the two rules found after opening can only have come from the file.
    m_pView->m_simEvents.clear();
    ASSERT_TRUE(m_pDoc->OnOpenDocument(strPath));
    ASSERT_EQ(m_pView->m_simEvents.size(), 2u);
    EXPECT_EQ(m_pView->m_simEvents[1].delayMs, 50000);
    wxTEST_DIALOG(Command(res::ID_SIM_EVENT_RULES),
                  CExpectWindow<CSimEventDlg>(wxID_CANCEL, [&](CSimEventDlg& dlg) {
                      EXPECT_EQ(dlg.m_pTree->GetChildrenCount(dlg.m_pTree->GetRootItem()), 2u);
                      EXPECT_EQ(Caption(dlg), "Rule 1 settings");
                  }));

    // Simulated: I01 clicked on the I/O panel turns Q01 on, and I02 follows when rule 2's delay
    // has run out. The delay is long, so that no slow run lets the real timer fire before the test
    // fires it.
    Command(res::ID_SIMULATION);
    ASSERT_TRUE(m_pView->m_bSimulating);
    // This scan runs with I01 still off, so Q01 goes from 0 to 1 between the two scans around the
    // click.
    m_pView->OnTimer(TIMER_SIM_SCAN);
    ClickButton(m_pView->m_pIOPanel->FindWindow(res::IDC_IO_FIRST_I));
    m_pView->OnTimer(TIMER_SIM_SCAN);
    ASSERT_EQ(m_pView->m_elemState.m_q[0], 1);
    // Each rule's timer is the base plus its index from 0, so base + 1 belongs to rule 2.
    EXPECT_TRUE(m_pView->IsViewTimerSet(TIMER_SIM_RULE_BASE + 1));
    EXPECT_EQ(m_pView->m_elemState.m_i[1], 0) << "not before the delay";
    // Calling the handler directly stands in for the 50 seconds. The rule then sets I02 and its
    // timer is gone, so it does not repeat.
    m_pView->OnTimer(TIMER_SIM_RULE_BASE + 1);
    EXPECT_EQ(m_pView->m_elemState.m_i[1], 1);
    EXPECT_FALSE(m_pView->IsViewTimerSet(TIMER_SIM_RULE_BASE + 1));
}

TEST_F(SimEventDlgTest, CancelAfterEditsLeavesTheRulesAndTheDocumentAlone) {
    m_pView->m_simEvents = Rules(2);
    wxTEST_DIALOG(Command(res::ID_SIM_EVENT_RULES),
                  CExpectWindow<CSimEventDlg>(wxID_CANCEL, [&](CSimEventDlg& dlg) {
                      // The dialog opens on rule 1, so the delay goes there. It has to be typed
                      // before Add, which moves the page to the new rule.
                      TypeDelay(dlg, "900");
                      PressDialogButton(dlg, res::IDC_SIM_EVENT_ADD);
                      EXPECT_EQ(dlg.m_rules[0].delayMs, 900);
                  }));
    // The added rule and the delay of 900 stayed in the dialog's copy: the view still has two
    // rules, the first with delay 1.
    ASSERT_EQ(m_pView->m_simEvents.size(), 2u);
    EXPECT_EQ(m_pView->m_simEvents[0].delayMs, 1);
    EXPECT_FALSE(m_pDoc->IsModified());
    // OK without a change leaves the document unmodified too.
    wxTEST_DIALOG(Command(res::ID_SIM_EVENT_RULES),
                  CExpectWindow<CSimEventDlg>(wxID_OK, [](CSimEventDlg&) {}));
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(SimEventDlgTest, DeletingRenumbersTheRulesAndShowsTheNextOne) {
    auto pDlg = MakeDialog(Rules(5));
    CSimEventDlg& dlg = *pDlg;
    // The delays run 1, 2, 3, 4, 5; without the third they are 1, 2, 4, 5, so index 2 now holds 4.
    ClickRule(dlg, 3, wxEVT_LEFT_DOWN);
    PressDialogButton(dlg, res::IDC_SIM_EVENT_DELETE);
    ASSERT_EQ(dlg.m_rules.size(), 4u);
    EXPECT_EQ(dlg.m_rules[2].delayMs, 4) << "rules 4 and 5 became 3 and 4";
    EXPECT_EQ(dlg.m_pTree->GetItemText(dlg.m_pTree->GetSelection()), "Rule 3");
    EXPECT_EQ(Caption(dlg), "Rule 3 settings");
    EXPECT_EQ(DelayText(dlg), "4") << "the rule that followed the deleted one is shown";

    // Rule 4 is now the one with delay 5. No rule follows it, so the page falls back to rule 3,
    // whose delay is 4.
    ClickRule(dlg, 4, wxEVT_LEFT_DOWN);
    PressDialogButton(dlg, res::IDC_SIM_EVENT_DELETE);
    EXPECT_EQ(Caption(dlg), "Rule 3 settings") << "deleting the last shows the new last";
    EXPECT_EQ(DelayText(dlg), "4");

    auto pOne = MakeDialog(Rules(1));
    EXPECT_TRUE(pOne->m_pPage->IsShown());
    PressDialogButton(*pOne, res::IDC_SIM_EVENT_DELETE);
    EXPECT_TRUE(pOne->m_rules.empty());
    EXPECT_FALSE(pOne->m_pPage->IsShown()) << "the only rule deleted: no page";
    // The hidden page's controls still exist and can send events. With no rule left, neither
    // typing a delay nor pressing Delete may touch the empty list.
    TypeDelay(*pOne, "7");
    PressDialogButton(*pOne, res::IDC_SIM_EVENT_DELETE);
    EXPECT_TRUE(pOne->m_rules.empty());
}

TEST_F(SimEventDlgTest, TheRuleAfterTheLimitIsRefused) {
    // 256 rules fill the list exactly, so the next Add is the first one refused. Its message box
    // is modal and has to be expected, and neither the list nor the tree may grow.
    auto pDlg = MakeDialog(Rules(256));
    wxTEST_DIALOG(PressDialogButton(*pDlg, res::IDC_SIM_EVENT_ADD), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(pDlg->m_rules.size(), 256u);
    EXPECT_EQ(pDlg->m_pTree->GetChildrenCount(pDlg->m_pTree->GetRootItem()), 256u);
}

TEST_F(SimEventDlgTest, ValuesNoListHoldsShowNoEntryAndStayUntilChosen) {
    std::vector<SimEventRule> rules(1);
    rules[0].cond1Output = 25;
    rules[0].targetInput = -3;
    rules[0].delayMs = 5000000;
    auto pDlg = MakeDialog(rules);
    auto* pOutput = dynamic_cast<wxChoice*>(pDlg->m_pPage->FindWindow(res::IDC_SIM_COND1_OUTPUT));
    EXPECT_EQ(pOutput->GetSelection(), wxNOT_FOUND);
    // The page shows the delay cut to the largest allowed value, while the rule keeps 5000000.
    EXPECT_EQ(DelayText(*pDlg), "3600000");
    // Changing one list must store that field alone. Writing the whole page back would replace 25,
    // -3 and 5000000 with what the controls show.
    Choose(*pDlg, res::IDC_SIM_TARGET_VALUE, 1);
    EXPECT_EQ(pDlg->m_rules[0].cond1Output, 25);
    EXPECT_EQ(pDlg->m_rules[0].targetInput, -3);
    EXPECT_EQ(pDlg->m_rules[0].delayMs, 5000000) << "kept until the delay is typed";
    EXPECT_EQ(pDlg->m_rules[0].targetValue, 1);
    // A delay past the range is refused with a message and not stored.
    wxTEST_DIALOG(TypeDelay(*pDlg, "3600001"), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(pDlg->m_rules[0].delayMs, 5000000);
    // The upper limit itself is accepted: 3600000 is stored, and 3600001 was one too many.
    TypeDelay(*pDlg, "3600000");
    EXPECT_EQ(pDlg->m_rules[0].delayMs, 3600000);
}

}  // namespace
