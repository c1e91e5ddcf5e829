// Simulation: the input-event rule dialog, run modally by command 32859. It edits a working copy
// of the view's rule list in a tree of rules beside the page of the rule shown; OK hands the copy
// back, Cancel leaves the view's rules as they were.
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "model/sim_event_rule.h"

class CCJTreeCtrl;
class CSimEventPage;
class CRH5LADDERView;
class wxTreeItemId;

class CSimEventDlg : public wxDialog {
public:
    explicit CSimEventDlg(const std::vector<SimEventRule>& rules) : m_rules(rules) {}

    // Makes the window from template 225 and opens it on the rules given; false without it.
    bool Create(wxWindow* pParent);

    void OnAddRule();
    void OnDeleteRule();
    void OnRuleTreeSelect();
    // Keeps the dialog open while the page's delay is wrong; otherwise closes it with wxID_OK.
    void OnOK();
    // Loads rule n (1-based) into the page with its second condition's enabling and its caption.
    void ShowRule(int n);
    // Stores one field of the page into the rule the page shows; the page's caption names it, so an
    // item selected in the tree without being shown (by a right click or a key) is not edited.
    void StoreRuleField(int32_t SimEventRule::*pField);

    std::vector<SimEventRule> m_rules;
    CSimEventPage* m_pPage = nullptr;
    CCJTreeCtrl* m_pTree = nullptr;
    int m_nShownRule = 0;  // the rule the page shows, 0 while it is hidden

private:
    void FillTree();
    void SelectRuleItem(int n);
    int SelectedRuleNumber() const;  // the selected item's data; -1 when none is selected
    void ShowPage(bool bShow);
    void PlacePage();

    wxWindow* m_pFrame = nullptr;
};

// Command 32859: runs the dialog over the view's rules. Its OK replaces them and marks the document
// modified when they changed.
void OnSimEventRules(CRH5LADDERView& view);
