// Simulation: the input-event rule dialog: its tree of rules, Add, Delete, the choice of the rule
// shown, and the view's command that runs it.
#include "sim/ui/sim_event_dlg.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include <tuple>

#include "core/rh5ladder_view.h"
#include "platform/res_archive.h"
#include "res/sim_event_ids.h"
#include "sim/sim_event_rules.h"
#include "sim/ui/cj_tree_ctrl.h"
#include "sim/ui/sim_event_page.h"

namespace {

constexpr int PAGE_INSET = 4;  // left, right and bottom
constexpr int PAGE_INSET_TOP = 15;

// The rule number an item of the tree carries: 0 for the root.
class CRuleItemData : public wxTreeItemData {
public:
    // The tree takes ownership of this object when it is passed to AddRoot or AppendItem and
    // deletes it with its item, so the dialog never frees one.
    explicit CRuleItemData(int n) : m_n(n) {}
    int m_n;
};

// Compares two lists field by field; a different length or order also counts as a change. A field
// added to SimEventRule must be added to this tuple too, or an edit to it alone would not mark the
// document as modified.
bool SameRules(const std::vector<SimEventRule>& a, const std::vector<SimEventRule>& b) {
    auto fields = [](const SimEventRule& r) {
        return std::tie(r.cond1Output, r.cond1NoText, r.cond1State, r.cond2Enabled, r.cond2Output,
                        r.cond2NoText, r.cond2State, r.delayMs, r.targetInput, r.targetNoText, r.targetValue);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const SimEventRule& x, const SimEventRule& y) { return fields(x) == fields(y); });
}

}  // namespace

bool CSimEventDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_SIM_EVENT)))
        return false;
    // The cast gives null if the template's control is of another class, and Create then fails
    // before the page is made.
    m_pTree = dynamic_cast<CCJTreeCtrl*>(FindWindow(res::IDC_SIM_EVENT_TREE));
    m_pFrame = FindWindow(res::IDC_SIM_EVENT_FRAME);
    if (!m_pTree || !m_pFrame)
        return false;
    m_pPage = new CSimEventPage(*this);
    if (!m_pPage->Create(m_pFrame))
        return false;
    m_pFrame->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        PlacePage();
        event.Skip();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddRule(); }, res::IDC_SIM_EVENT_ADD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteRule(); }, res::IDC_SIM_EVENT_DELETE);
    // The handler does not skip the event, so the default OK handling cannot close the dialog when
    // OnOK refuses.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    // The rule number is read from the tree's selection, not from the event, so the item must
    // already be selected when the event arrives.
    Bind(WM_RULE_TREE_SELECT, [this](wxCommandEvent&) { OnRuleTreeSelect(); });

    FillTree();
    PlacePage();
    if (m_rules.empty()) {
        ShowPage(false);
    } else {
        ShowRule(1);
        SelectRuleItem(1);
        ShowPage(true);
    }
    m_pTree->SetFocus();
    return true;
}

// Rebuilds the whole tree from m_rules, each item carrying its rule's 1-based position. The old
// selection goes with the old items, so a caller that needs one must select again afterwards.
void CSimEventDlg::FillTree() {
    m_pTree->DeleteAllItems();
    const wxTreeItemId root =
        m_pTree->AddRoot(LoadResString(res::IDS_SIM_RULE_ROOT), -1, -1, new CRuleItemData(0));
    const wxString strName = LoadResString(res::IDS_SIM_RULE_NAME);
    for (int n = 1; n <= int(m_rules.size()); ++n)
        m_pTree->AppendItem(root, strName + wxString::Format("%d", n), -1, -1, new CRuleItemData(n));
    m_pTree->Expand(root);
}

void CSimEventDlg::SelectRuleItem(int n) {
    const wxTreeItemId root = m_pTree->GetRootItem();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = m_pTree->GetFirstChild(root, cookie); item.IsOk();
         item = m_pTree->GetNextChild(root, cookie))
        if (static_cast<CRuleItemData*>(m_pTree->GetItemData(item))->m_n == n) {
            m_pTree->SelectItem(item);
            return;
        }
}

// Gives -1 when nothing is selected, 0 for the root and otherwise the rule's number. Callers treat
// -1 and 0 differently.
int CSimEventDlg::SelectedRuleNumber() const {
    const wxTreeItemId item = m_pTree->GetSelection();
    if (!item.IsOk())
        return -1;
    const auto* pData = static_cast<CRuleItemData*>(m_pTree->GetItemData(item));
    return pData ? pData->m_n : 0;
}

void CSimEventDlg::ShowPage(bool bShow) {
    m_pPage->Show(bShow);
    // With no rule shown, StoreRuleField drops what the page reports. Showing the page does not
    // set the number; ShowRule does.
    if (!bShow)
        m_nShownRule = 0;
}

void CSimEventDlg::PlacePage() {
    const wxSize size = m_pFrame->GetClientSize();
    // A client area of 200 by 150 gives a page of 192 by 131 (150 - 15 - 4). The lower bound of 1
    // keeps the size positive while the frame is very small.
    m_pPage->SetSize(PAGE_INSET, PAGE_INSET_TOP, std::max(size.x - 2 * PAGE_INSET, 1),
                     std::max(size.y - PAGE_INSET_TOP - PAGE_INSET, 1));
}

void CSimEventDlg::ShowRule(int n) {
    if (n < 1 || n > int(m_rules.size()))
        return;
    // The page works on a copy of the rule; StoreRuleField carries a changed field back to the
    // list.
    m_pPage->m_rule = m_rules[size_t(n - 1)];
    m_pPage->EnableCondition2(m_pPage->m_rule.cond2Enabled != 0);
    m_pPage->SetCaption(n);
    m_pPage->TransferToControls();
    m_nShownRule = n;
}

void CSimEventDlg::OnAddRule() {
    if (!AddSimEventRule(m_rules)) {
        wxMessageBox(LoadResString(res::IDS_SIM_RULE_LIMIT), wxTheApp->GetAppDisplayName(), wxOK, this);
        m_pPage->TransferToControls();
        return;
    }
    // The new rule is the last one, so the list's size is its number: adding to three rules
    // appends item 4.
    const int n = int(m_rules.size());
    m_pTree->AppendItem(m_pTree->GetRootItem(),
                        LoadResString(res::IDS_SIM_RULE_NAME) + wxString::Format("%d", n), -1, -1,
                        new CRuleItemData(n));
    m_pTree->Expand(m_pTree->GetRootItem());
    m_pTree->SetFocus();
    SelectRuleItem(n);
    ShowRule(n);
    ShowPage(true);
    Refresh();
}

void CSimEventDlg::OnDeleteRule() {
    if (m_rules.empty())
        return;
    int n = SelectedRuleNumber();
    if (n < 0)
        n = int(m_rules.size()) + 1;  // no selection names the item count, which no rule has
    // A negative result means nothing was deleted and the tree stays as it is, 0 that no rule is
    // left to show, and otherwise it is the number of the rule to show next.
    const int nNext = DeleteSimEventRule(m_rules, n);
    if (nNext < 0) {
        m_pPage->TransferToControls();
        return;
    }
    // Item numbers are positions in the list, so those behind the deleted rule no longer match and
    // the tree is rebuilt before the next selection.
    FillTree();
    if (nNext == 0) {
        ShowPage(false);
        return;
    }
    SelectRuleItem(nNext);
    ShowRule(nNext);
    m_pTree->SetFocus();
    ShowPage(true);
}

void CSimEventDlg::OnRuleTreeSelect() {
    const int n = SelectedRuleNumber();
    if (n < 0) {
        m_pPage->TransferToControls();
        return;
    }
    // The root carries 0 and stands for no rule, so selecting it hides the page.
    if (n == 0 || n > int(m_rules.size())) {
        ShowPage(false);
        return;
    }
    ShowRule(n);
    ShowPage(true);
    m_pPage->Refresh();
}

// Copies one field from the page to the shown rule; the member pointer lets one method serve every
// int32_t field. With rule 3 shown it writes to m_rules[2].
void CSimEventDlg::StoreRuleField(int32_t SimEventRule::*pField) {
    if (m_nShownRule < 1 || m_nShownRule > int(m_rules.size()))
        return;
    m_rules[size_t(m_nShownRule - 1)].*pField = m_pPage->m_rule.*pField;
}

void CSimEventDlg::OnOK() {
    // If the controls cannot be read, the dialog stays open with its edits.
    if (m_pPage->ReadControls())
        EndModal(wxID_OK);
}

void OnSimEventRules(CRH5LADDERView& view) {
    if (view.m_bMonitoring)
        return;
    CSimEventDlg dlg(view.m_simEvents);
    // The dialog belongs to the main window, whichever child frame holds the view.
    if (!dlg.Create(wxTheApp->GetTopWindow()))
        return;
    if (dlg.ShowModal() != wxID_OK)
        return;
    // The rules are saved with the program, so a changed list is a change to the document.
    const bool bChanged = !SameRules(dlg.m_rules, view.m_simEvents);
    // The comparison must come before this assignment, after which the two lists would be equal.
    // Leaving the dialog without OK returns earlier and keeps the view's list.
    view.m_simEvents = dlg.m_rules;
    if (bChanged && view.GetDocument())
        view.GetDocument()->Modify(true);
}
