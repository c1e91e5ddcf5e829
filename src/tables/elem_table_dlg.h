// Comments, data registers and text screens: the element comment table, a modeless window beside the
// ladder. For one element kind it lists every element with its comment, a mark for those the program
// uses and, while the program runs, the live state; comments are edited in the grid and go into the
// program's comment store on a kind change or Apply. Apply also sets what the ladder shows under its
// elements. Held by the view from its construction; its window is created when it is first shown.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <vector>

#include "model/comment_table_model.h"

class CCommentListCtrl;
class CElemNote;
class CRH5LADDERView;
class wxChoice;
class wxDocument;

class CElemTableDlg : public wxDialog {
public:
    CElemTableDlg() = default;
    ~CElemTableDlg() override;

    // Builds the window from dialog template 135; false when the resource library lacks it.
    bool Create(wxWindow* pParent);
    // The refresh stops with the window: a table being destroyed reads nothing more of the program.
    bool Destroy() override;

    // Sets up the kind list, the columns, the radios and the rows of m_nKind, and restarts the refresh.
    void FillTable();
    // Refills the rows of a kind: names, stored comments, used marks.
    void FillRows(int nKind);
    // Writes the comment column into the store's table of m_nKind; true when the store changed.
    bool StoreComments();
    // Stores the comments, sets the view's display flags from the radios, redraws the ladder and hides.
    void OnApply();
    // The kind list's selection changed: stores the kind shown so far and shows the chosen one.
    void OnKindChanged();
    // The 500 ms refresh: live states while the program runs, otherwise new used marks.
    void OnRefresh();

    CCommentListCtrl* GetList() const { return m_list; }
    wxChoice* GetKindList() const { return m_comboKind; }

    wxDocument* m_pDoc = nullptr;
    CRH5LADDERView* m_pView = nullptr;
    CElemNote* m_pElemNote = nullptr;
    int m_nKind = nkInput;
    int m_nKindIndex = -1;
    bool m_bHasH = false;
    bool m_bHasP = false;
    bool m_bHasL = false;

private:
    CElemNote* CurrentStore();
    void FitIntoDisplay(const wxWindow* pOn);

    wxTimer m_timer;
    CCommentListCtrl* m_list = nullptr;
    wxChoice* m_comboKind = nullptr;
    std::vector<CommentKindItem> m_kinds;  // the kind list's items
    std::vector<bool> m_used;              // rows of m_nKind marked used
};
