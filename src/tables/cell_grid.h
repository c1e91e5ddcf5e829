// Comments, data registers and text screens: the grid under the comment and register tables. A click
// on a cell that may be edited opens its editor at once; Enter stores what was typed and keeps the
// editor open, Esc drops it, and losing the focus or scrolling stores it and closes the editor. The
// arrow keys (and Ctrl+Home, Ctrl+End, the page keys where a grid wants them) move an open editor to
// another row of the same column.
#pragma once

#include <wx/grid.h>

class wxTextCtrl;

#include <functional>
#include <vector>

class CCellGrid : public wxGrid {
public:
    CCellGrid() = default;
    // A grid of nCols columns with no row labels; the header takes no clicks and, unless the grid
    // lets its columns be resized, no drags.
    bool Create(wxWindow* pParent, wxWindowID nId, int nCols);

    // Whether the cell may be edited: the subclass's columns, never the empty last row, never a column
    // narrower than 5 pixels (a user's way to hide it).
    bool CanEditCell(int nRow, int nCol) const;
    // Opens the editor over a cell that may be edited, making it visible first; an open editor elsewhere
    // stores its text and closes. False, and nothing changes, for a cell that may not be edited.
    bool EditCell(int nRow, int nCol);

    // Closes an open editor without storing what was typed.
    void CancelEdit();
    // Lets Esc in an editor's control drop the edit instead of closing the dialog; the editors call this
    // when they make their control.
    static void BindEditorControl(wxWindow* pControl);
    // Whether typing ch into a text with the selection nFrom..nTo is taken.
    using CharCheck = std::function<bool(const wxString& strText, long nFrom, long nTo, wxChar ch)>;
    // The keys of an edit in a cell: Esc as above, the navigation keys of HandleEditorKey, Tab ignored,
    // and every typed character through accepts, a refused one with a beep.
    static void BindEditorText(wxTextCtrl* pText, CharCheck accepts);

    // Esc and the navigation keys of an open editor: true when the key was one of them (handled, even when no
    // editor could be opened there). The editors call this from their key handler.
    bool HandleEditorKey(const wxKeyEvent& event);

    // Sets a cell's text in the table behind the grid, so an editor open on the cell stays as it is, and
    // redraws the cell unless a batch is open.
    void SetCellText(int nRow, int nCol, const wxString& strText);

    // The rows of the table; the grid shows one empty row after them.
    int GetTableRows() const { return GetNumberRows() - 1; }

    // The widths of the columns as shares of the client width (the last takes what is left); they are
    // kept on every size change until the user drags a column's edge.
    void SetColumnShares(const std::vector<int>& fifths);
    // Lets the user drag the edges of the columns in the header; the widths the user gives stay.
    void LetColumnsBeResized();

protected:
    virtual bool IsEditableColumn(int nCol) const = 0;
    // Whether the page keys move the editor too.
    virtual bool MovesByPage() const { return false; }
    // Tab with no editor open: the register grid hands the focus on, the comment grid keeps it.
    virtual bool KeepsTab() const { return true; }

private:
    void OnCellClick(wxGridEvent& event);
    void OnEditorShown(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnScrollOrWheel(wxEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnColumnDragged(wxGridSizeEvent& event);
    void ApplyColumnShares();

    std::vector<int> m_fifths;
};
