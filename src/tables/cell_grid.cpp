// Comments, data registers and text screens: the grid whose cells are edited in place.
#include "tables/cell_grid.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

bool CCellGrid::Create(wxWindow* pParent, wxWindowID nId, int nCols) {
    if (!wxGrid::Create(pParent, nId, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SUNKEN))
        return false;
    CreateGrid(1, nCols, wxGridSelectNone);
    SetRowLabelSize(0);
    DisableDragColSize();
    DisableDragRowSize();
    DisableDragColMove();
    DisableDragGridSize();
    SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetCellHighlightPenWidth(1);
    EnableGridLines(true);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CCellGrid::OnCellClick, this);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [](wxGridEvent&) {});  // the header is no control
    Bind(wxEVT_GRID_LABEL_LEFT_DCLICK, [](wxGridEvent&) {});
    Bind(wxEVT_GRID_EDITOR_SHOWN, &CCellGrid::OnEditorShown, this);
    Bind(wxEVT_KEY_DOWN, &CCellGrid::OnKeyDown, this);
    Bind(wxEVT_SIZE, &CCellGrid::OnSize, this);
    // Scrolling stores an open edit first, so no editor floats over a cell that moved away.
    GetGridWindow()->Bind(wxEVT_MOUSEWHEEL, &CCellGrid::OnScrollOrWheel, this);
    Bind(wxEVT_MOUSEWHEEL, &CCellGrid::OnScrollOrWheel, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CCellGrid::OnScrollOrWheel, this);
    return true;
}

bool CCellGrid::CanEditCell(int nRow, int nCol) const {
    return nRow >= 0 && nRow < GetTableRows() && nCol >= 0 && nCol < GetNumberCols() &&
           IsEditableColumn(nCol) && GetColSize(nCol) >= 5;
}

bool CCellGrid::EditCell(int nRow, int nCol) {
    if (!CanEditCell(nRow, nCol))
        return false;
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    SetGridCursor(nRow, nCol);
    MakeCellVisible(nRow, nCol);
    SetFocus();
    EnableCellEditControl();
    return IsCellEditControlShown();
}

void CCellGrid::CancelEdit() {
    if (!IsCellEditControlEnabled())
        return;
    wxGridCellEditor* pEditor = GetCellEditor(GetGridCursorRow(), GetGridCursorCol());
    pEditor->Reset();
    pEditor->DecRef();
    DisableCellEditControl();
}

namespace {

// The grid an editor's control sits in.
CCellGrid* GridOf(const wxWindow* pControl) {
    for (wxWindow* p = pControl->GetParent(); p; p = p->GetParent())
        if (CCellGrid* pGrid = dynamic_cast<CCellGrid*>(p))
            return pGrid;
    return nullptr;
}

}  // namespace

void CCellGrid::BindEditorControl(wxWindow* pControl) {
    // Esc reaches the dialog first as a key hook, where it would close the whole window: taken here, it
    // only drops the edit.
    pControl->Bind(wxEVT_CHAR_HOOK, [pControl](wxKeyEvent& event) {
        CCellGrid* pGrid = GridOf(pControl);
        if (event.GetKeyCode() == WXK_ESCAPE && pGrid && pGrid->IsCellEditControlEnabled())
            pGrid->CancelEdit();
        else
            event.Skip();
    });
}

void CCellGrid::BindEditorText(wxTextCtrl* pText, CharCheck accepts) {
    BindEditorControl(pText);
    pText->Bind(wxEVT_KEY_DOWN, [pText](wxKeyEvent& event) {
        CCellGrid* pGrid = GridOf(pText);
        if (!pGrid || !pGrid->HandleEditorKey(event))
            event.Skip();
    });
    pText->Bind(wxEVT_CHAR, [pText, accepts](wxKeyEvent& event) {
        const wxChar ch = event.GetUnicodeKey();
        if (ch == WXK_TAB)
            return;  // Tab moves no editor and types nothing
        // Backspace, Delete and the keys that are no characters edit as usual.
        if (ch == WXK_NONE || ch < WXK_SPACE || ch == WXK_DELETE || event.ControlDown()) {
            event.Skip();
            return;
        }
        long nFrom = 0, nTo = 0;
        pText->GetSelection(&nFrom, &nTo);
        if (!accepts(pText->GetValue(), nFrom, nTo, ch)) {
            wxBell();  // refused: the text stays as it was
            return;
        }
        event.Skip();
    });
}

bool CCellGrid::HandleEditorKey(const wxKeyEvent& event) {
    const int nRow = GetGridCursorRow();
    const int nCol = GetGridCursorCol();
    const int nLast = GetTableRows() - 1;
    const int nPage = std::max(1, GetGridWindow()->GetClientSize().y / std::max(1, GetDefaultRowSize()));
    int nTarget;
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
            CancelEdit();
            return true;
        case WXK_UP:
            nTarget = nRow - 1;
            break;
        case WXK_DOWN:
            nTarget = nRow + 1;
            break;
        case WXK_HOME:
            if (!event.ControlDown())
                return false;
            nTarget = 0;
            break;
        case WXK_END:
            if (!event.ControlDown())
                return false;
            nTarget = nLast;
            break;
        case WXK_PAGEUP:
            if (!MovesByPage())
                return false;
            nTarget = std::max(nRow - nPage, 0);
            break;
        case WXK_PAGEDOWN:
            if (!MovesByPage())
                return false;
            nTarget = std::min(nRow + nPage, nLast);
            break;
        default:
            return false;
    }
    // Up on the first row and Down on the last open nothing: the editor stays where it is.
    if (nTarget != nRow)
        EditCell(nTarget, nCol);
    return true;
}

void CCellGrid::SetCellText(int nRow, int nCol, const wxString& strText) {
    if (nRow < 0 || nRow >= GetNumberRows() || nCol < 0 || nCol >= GetNumberCols() ||
        GetTable()->GetValue(nRow, nCol) == strText)
        return;
    GetTable()->SetValue(nRow, nCol, strText);
    if (!GetBatchCount())
        RefreshBlock(nRow, nCol, nRow, nCol);
}

void CCellGrid::SetColumnShares(const std::vector<int>& fifths) {
    m_fifths = fifths;
    ApplyColumnShares();
}

void CCellGrid::LetColumnsBeResized() {
    EnableDragColSize();
    // A column may be dragged down to nothing: that is how a user hides it.
    SetColMinimalAcceptableWidth(0);
    Bind(wxEVT_GRID_COL_SIZE, &CCellGrid::OnColumnDragged, this);
}

void CCellGrid::OnColumnDragged(wxGridSizeEvent& event) {
    event.Skip();
    m_fifths.clear();  // from now on the window's size changes leave the user's widths alone
}

void CCellGrid::ApplyColumnShares() {
    if (m_fifths.empty() || int(m_fifths.size()) != GetNumberCols())
        return;
    const int nWidth =
        GetGridWindow()->GetClientSize().x > 0 ? GetGridWindow()->GetClientSize().x : GetClientSize().x;
    int nUsed = 0;
    for (size_t nCol = 0; nCol + 1 < m_fifths.size(); ++nCol) {
        const int nColWidth = nWidth * m_fifths[nCol] / 5;
        SetColSize(int(nCol), nColWidth);
        nUsed += nColWidth;
    }
    SetColSize(int(m_fifths.size()) - 1, std::max(nWidth - nUsed, GetColMinimalAcceptableWidth()));
}

void CCellGrid::OnCellClick(wxGridEvent& event) {
    // A click never only selects: it moves the cursor and opens the cell's editor when it has one.
    if (!EditCell(event.GetRow(), event.GetCol())) {
        if (IsCellEditControlEnabled())
            DisableCellEditControl();
        SetGridCursor(event.GetRow(), event.GetCol());
        SetFocus();
    }
}

void CCellGrid::OnEditorShown(wxGridEvent& event) {
    if (!CanEditCell(event.GetRow(), event.GetCol()))
        event.Veto();
    else
        event.Skip();
}

void CCellGrid::OnKeyDown(wxKeyEvent& event) {
    const bool bEditing = IsCellEditControlShown();
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (!bEditing)
                break;
            // Enter stores the text and keeps the editor open on its cell.
            SaveEditControlValue();
            return;
        case WXK_ESCAPE:
            if (!bEditing)
                break;
            CancelEdit();
            return;
        case WXK_TAB:
            if (bEditing || KeepsTab())
                return;
            Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
            return;
        default:
            break;
    }
    event.Skip();
}

void CCellGrid::OnScrollOrWheel(wxEvent& event) {
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    event.Skip();
}

void CCellGrid::OnSize(wxSizeEvent& event) {
    event.Skip();
    CallAfter([this] { ApplyColumnShares(); });
}
