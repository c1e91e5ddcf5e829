// Ladder editor: the compare result list. It lists the differences that the comparison of the open program
// with the relay's program found; choosing one puts the cursor on the cell concerned. Modeless: the view
// holds it from its construction, the compare creates its window on first use and fills it.
#pragma once

#include <wx/dialog.h>

#include <deque>

#include "model/compare_difference.h"

class CRH5LADDERView;
class CResultListCtrl;

class CFindResultDlg : public wxDialog {
public:
    explicit CFindResultDlg(CRH5LADDERView* pParentView = nullptr) : m_pParentView(pParentView) {}

    // Builds the window from template 517 with its list; false when the resource library lacks it.
    bool Create(wxWindow* pParent);
    // What the compare does with its differences: creates the window the first time (centred on
    // pParent), hands over the view and the differences, shows the window and rebuilds the list.
    void ShowDifferences(CRH5LADDERView* pView, std::deque<CompareDifference> diffs, wxWindow* pParent);

    // Rebuilds the list from m_diffs: one line per difference with its number, row and kind, or one line
    // saying there is none.
    bool OnInitDialog();
    // A press at a point of the window (the list hands its presses on): the difference under it becomes
    // the cursor (a vertical link's at the link position right of its cell) and scrolls into view.
    void OnHitAt(wxPoint ptDialog);

    CRH5LADDERView* m_pParentView;
    std::deque<CompareDifference> m_diffs;
    wxRect m_rcWindow;
    CRH5LADDERView* m_pView = nullptr;
    CResultListCtrl* m_list = nullptr;  // control 1308, a child of the window
};
