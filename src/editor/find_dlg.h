// Ladder editor: the find window. It moves the editor's cursor to the next cell, up or down, that holds an
// element or whose element carries a comment, and lists every such cell. Modeless: the view holds it from
// its construction, creates its window on the first Find and only hides it afterwards, so its texts,
// choices and list stay for the next time.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <vector>

#include "model/ladder_find.h"

class CRH5LADDERView;
class CResultListCtrl;
class wxTextCtrl;

class CFindDlg : public wxDialog {
public:
    CFindDlg() = default;

    // Builds the window from template 217 with its result list; false when the resource library lacks it.
    bool Create(wxWindow* pParent);
    // The view whose cursor the window moves; set each time the window is shown.
    void SetView(CRH5LADDERView* pView) { m_pView = pView; }

    // The opening state: an empty list with its columns, the search by element chosen.
    bool OnInitDialog();
    // The choice of what is sought: the element name's field or the comment's is the one in use.
    void OnFindByElement();
    void OnFindByComment();
    // Find Next: the next cell from the cursor in the chosen direction becomes the cursor and scrolls into
    // view; when there is none a message says so and the cursor stays.
    void OnFindNext();
    // Find All: the list shows every cell sought, in program order, with its row.
    void OnFindAll();
    // A press at a point of the window (the list hands its presses on): the listed cell under it becomes
    // the cursor and scrolls into view.
    void OnHitAt(wxPoint ptDialog);
    // Hides the window; it keeps everything for the next time.
    void OnCancel();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxTextCtrl* ElementEdit() const;
    wxTextCtrl* CommentEdit() const;

    CRH5LADDERView* m_pView = nullptr;
    wxRect m_rcFull;                    // the window's rectangle when it opened
    std::vector<LadderCellRef> m_hits;  // the cell of each line of the list, as many as there are
    CResultListCtrl* m_list = nullptr;  // control 1221, a child of the window
    int m_nFindBy = 0;                  // 0 by element name, 1 by comment
    int m_nDirection = 1;               // 0 up, 1 down
    wxString m_strElem;                 // at most 4 characters, such as T05, i02 or AS01
    wxString m_strComment;              // at most 12 characters

private:
    // The cells sought with the texts as they are now; nothing is sought for a blank text.
    CellMatcher SearchMatcher() const;
    void OnCharHook(wxKeyEvent& event);
};
