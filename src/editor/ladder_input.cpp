// Ladder editor: the mouse and keyboard input of the ladder view: the cursor cell, row selection by
// dragging, the popup menu of the line commands, the tool cursors, the key table and the panel's keys.
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "core/rh5ladder_view.h"
#include "editor/ladder_geometry.h"
#include "editor/ladder_keys.h"
#include "editor/tool_cursors.h"
#include "panel/ui/panel_keys.h"
#include "res/command_ids.h"
#include "res/view_input_ids.h"

namespace {

// The popup's items and what each needs besides a view that is neither monitoring nor simulating.
enum class PopupNeed : uint8_t { Nothing, Selection, Clipboard };
struct PopupItem {
    int nCommand;
    PopupNeed need;
};
constexpr PopupItem GRID_POPUP_ITEMS[] = {
    {res::ID_MARK_START, PopupNeed::Nothing},    {res::ID_MARK_END, PopupNeed::Nothing},
    {res::ID_COPY_LINES, PopupNeed::Selection},  {res::ID_CUT_LINES, PopupNeed::Selection},
    {res::ID_PASTE_LINES, PopupNeed::Clipboard},
};

bool IsRunning(const CRH5LADDERView& view) {
    return view.m_bMonitoring || view.m_bSimulating;
}

// The row tools act on any cell, comment rows included.
constexpr bool IsRowTool(int nTool) {
    return nTool == ekDelete || nTool == ekInsertLine || nTool == ekCommentRow;
}

// The tools that a press in a link column leaves alone: the contacts and the wire.
constexpr bool IsContactOrWireTool(int nTool) {
    return (nTool >= ekInput && nTool <= ekEdge) || nTool == ekNMarker || nTool == ekLine;
}

LadderHit HitAt(const CRH5LADDERView& view, wxPoint ptLogical) {
    return LadderHitTest(ptLogical, LadderOriginX(view.m_rcClient), LadderRowFlags(view.m_rowFlags),
                         view.RowsInUse());
}

// The row under the pointer, kept to the rows in use: the selection takes it as it stands, so a
// pointer below the last row selects up to the last row and never beyond it.
int BoundedRow(const CRH5LADDERView& view, int nRow) {
    return ClampRowTo(nRow, view.RowsInUse());
}

void ShowCursor(CRH5LADDERView& view, int nCursorId) {
    if (view.m_pCanvas)
        view.m_pCanvas->SetCursor(ToolCursor(nCursorId));
}

void RefreshGrid(CRH5LADDERView& view) {
    if (!view.m_pCanvas)
        return;
    const int xc = LadderOriginX(view.m_rcClient) - view.GetScrollPosition().x;
    view.m_pCanvas->RefreshRect(LadderScrollBands(xc, view.m_rcClient.GetBottom() + 1)[0], true);
}

// ---- row selection -----------------------------------------------------------------------------

void EndRowSelection(CRH5LADDERView& view) {
    view.m_nSelStartRow = view.m_nSelEndRow = view.m_nMenuRow = -1;
    view.m_bSelStartSet = view.m_bSelEndSet = 0;
}

// While the left button is held, the selection starts at the row where the pointer first leaves the
// pressed cell and ends at the row under the pointer.
void DragRowSelection(CRH5LADDERView& view, int nFlags, const LadderHit& hit) {
    if (!(nFlags & VIEW_MK_LBUTTON) || IsRunning(view) || hit.nCol < 0 || hit.nCol >= LADDER_COLUMNS)
        return;
    if (view.m_bSelStartSet) {
        view.OnMarkEnd();
        view.m_nDragCol = view.m_nDragRow = -1;
        return;
    }
    const bool bPressed = view.m_nDragCol >= 0 && view.m_nDragRow >= 0;
    if (bPressed && (hit.nCol != view.m_nDragCol || view.m_nMenuRow != view.m_nDragRow))
        view.OnMarkStart();
}

// ---- information boxes -------------------------------------------------------------------------

int HoveredRow(const CRH5LADDERView& view) {
    const auto* pMark = std::find(std::begin(view.m_hoverMark), std::end(view.m_hoverMark), 1);
    return pMark == std::end(view.m_hoverMark) ? -1 : int(pMark - std::begin(view.m_hoverMark));
}

// The box follows the pointer over the coil column; a box just unpinned stays away until the
// pointer moves on. True when the box column must be redrawn.
bool FollowHoverBox(CRH5LADDERView& view, const LadderHit& hit) {
    const int nWasHovered = HoveredRow(view);
    std::fill(std::begin(view.m_hoverMark), std::end(view.m_hoverMark), 0);
    bool bRedraw = false;
    if (hit.part == LadderHitKind::Coil) {
        int& nDragMark = view.m_dragMark[hit.nRow];
        if (nDragMark == 1) {
            nDragMark = 0;
            bRedraw = true;
        } else {
            view.m_hoverMark[hit.nRow] = 1;
        }
    }
    return bRedraw || HoveredRow(view) != nWasHovered;
}

// A press on a used coil without a tool pins its box, or unpins it. True when it did either.
bool TogglePinnedBox(CRH5LADDERView& view, const LadderHit& hit) {
    if (hit.part != LadderHitKind::Coil || view.m_lines[LadderCoilLetterIndex(hit.nLine)] == ' ')
        return false;
    int& nPin = view.m_pinMark[hit.nRow];
    nPin = nPin == 1 ? 0 : 1;
    if (nPin == 0) {
        view.m_dragMark[hit.nRow] = 1;
        view.m_hoverMark[hit.nRow] = 0;
    }
    return true;
}

// ---- editing -----------------------------------------------------------------------------------

// A comment row's four lines, each up to its terminating zero and never past its slot, byte for byte.
void EditCommentRow(CRH5LADDERView& view, int nRow) {
    std::array<wxString, PROG_COMMENT_LINES> lines;
    for (int k = 0; k < PROG_COMMENT_LINES; ++k) {
        const char* pText = reinterpret_cast<const char*>(view.m_rowComments[nRow][k]);
        lines[size_t(k)] = wxString::From8BitData(pText, strnlen(pText, PROG_COMMENT_BYTES));
    }
    if (!view.EditRungComment(lines))
        return;
    std::memset(view.m_rowComments[nRow], 0, sizeof view.m_rowComments[nRow]);
    for (int k = 0; k < PROG_COMMENT_LINES; ++k) {
        const wxCharBuffer bytes = lines[size_t(k)].To8BitData();
        // The slot keeps its terminating zero, whatever the dialog handed back.
        const size_t nLength = std::min(bytes.length(), size_t(PROG_COMMENT_BYTES - 1));
        std::memcpy(view.m_rowComments[nRow][k], bytes.data(), nLength);
    }
    int nCol = 0, nCursorRow = 0;
    if (view.FindCursorCell(nCol, nCursorRow))
        view.SetCursorCell(nCol, nCursorRow + 1);
    // The step keeps the cursor where the edit left it, as every other step does.
    view.OnCommentRowEdited(nRow);
    view.RefreshLayout();
}

// ---- popup menu --------------------------------------------------------------------------------

bool PopupItemEnabled(const CRH5LADDERView& view, PopupNeed need) {
    if (IsRunning(view))
        return false;
    switch (need) {
        case PopupNeed::Nothing:
            return true;
        case PopupNeed::Selection:
            return view.m_bSelStartSet || view.m_bSelEndSet;
        case PopupNeed::Clipboard:
            return view.m_bClipCopied || view.m_bClipFromCut;
    }
    return false;
}

const PopupItem* FindPopupItem(int nCommand) {
    const auto* pEnd = std::end(GRID_POPUP_ITEMS);
    const auto* p =
        std::find_if(std::begin(GRID_POPUP_ITEMS), pEnd, [&](auto& e) { return e.nCommand == nCommand; });
    return p == pEnd ? nullptr : p;
}

// The window asks for the items' states once more before the menu shows; the popup's own, stricter
// rules answer instead of the view's update handlers for the same commands.
class CPopupStates : public wxEvtHandler {
public:
    explicit CPopupStates(const CRH5LADDERView& view) : m_view(view) {
        Bind(wxEVT_UPDATE_UI, &CPopupStates::OnUpdate, this);
    }

private:
    void OnUpdate(wxUpdateUIEvent& event) {
        if (const PopupItem* pItem = FindPopupItem(event.GetId()))
            event.Enable(PopupItemEnabled(m_view, pItem->need));
        else
            event.Skip();
    }

    const CRH5LADDERView& m_view;
};

void ShowGridPopup(CRH5LADDERView& view, wxPoint ptClient) {
    if (!view.m_pCanvas)
        return;
    std::unique_ptr<wxMenu> pMenu = view.BuildGridPopup();
    if (!pMenu)
        return;
    // The view owns the menu's commands; what it leaves goes the window's way.
    pMenu->Bind(wxEVT_MENU, [&view](wxCommandEvent& event) {
        if (!view.ProcessEventLocally(event))
            event.Skip();
    });
    CPopupStates states(view);
    CLadderCanvas& canvas = *view.m_pCanvas;
    canvas.PushEventHandler(&states);
    canvas.PopupMenu(pMenu.get(), ptClient);
    canvas.PopEventHandler();
}

// ---- keys --------------------------------------------------------------------------------------

struct KeyModifiers {
    bool bShift;
    bool bCtrl;
    bool bAlt;
};

// The key flags may carry the modifiers; the keyboard's own state counts as well.
KeyModifiers KeyModifiersOf(int nFlags) {
    const wxMouseState state = wxGetMouseState();
    return {(nFlags & VIEW_MK_SHIFT) != 0 || state.ShiftDown(),
            (nFlags & VIEW_MK_CONTROL) != 0 || state.ControlDown(),
            (nFlags & VIEW_MK_ALT) != 0 || state.AltDown()};
}

// Whole rows in the window: the page step of Page Up and Page Down.
int PageRows(const CRH5LADDERView& view) {
    const int nHeight = view.m_pCanvas ? view.m_pCanvas->GetClientSize().y : view.m_rcClient.height;
    return nHeight / LADDER_ROW_HEIGHT;
}

// The first display row that is not an empty program line; row 0 when that is the last row or
// every row is empty.
int FirstUsedRow(const CRH5LADDERView& view) {
    const int nRows = view.RowsInUse();
    for (int nRow = 0; nRow < nRows; ++nRow)
        if (!view.IsLineEmpty(nRow))
            return nRow == nRows - 1 ? 0 : nRow;
    return 0;
}

int LastUsedRow(const CRH5LADDERView& view) {
    for (int nRow = view.RowsInUse() - 1; nRow >= 0; --nRow)
        if (!view.IsLineEmpty(nRow))
            return nRow;
    return 0;
}

void MoveCursorTo(CRH5LADDERView& view, int nCol, int nRow) {
    view.SetCursorCell(nCol, nRow);
    view.ScrollToLine(nRow);
}

// Moves the cursor cell (nCol, nRow) as a key's row says; false when the move is refused.
bool MoveCursor(CRH5LADDERView& view, KeyMove move, int nCol, int nRow) {
    const int nRows = view.RowsInUse();
    const int nCell = LADDER_COLUMNS * nRow + nCol;
    switch (move) {
        case KeyMove::None:
            return true;
        case KeyMove::Next:
            if (nCell >= LADDER_COLUMNS * nRows - 1)
                return false;
            view.SetCursorCell((nCell + 1) % LADDER_COLUMNS, (nCell + 1) / LADDER_COLUMNS);
            if ((nCell + 1) % LADDER_COLUMNS == 0)
                view.ScrollToLine((nCell + 1) / LADDER_COLUMNS);
            return true;
        case KeyMove::Prev:
            if (nCell <= 0)
                return false;
            view.SetCursorCell((nCell - 1) % LADDER_COLUMNS, (nCell - 1) / LADDER_COLUMNS);
            if ((nCell - 1) % LADDER_COLUMNS == LADDER_COIL_COL)
                view.ScrollToLine((nCell - 1) / LADDER_COLUMNS);
            return true;
        case KeyMove::Up:
            MoveCursorTo(view, nCol, nRow > 0 ? nRow - 1 : nRow);
            return true;
        case KeyMove::Down:
            MoveCursorTo(view, nCol, nRow < nRows - 1 ? nRow + 1 : nRow);
            return true;
        case KeyMove::RowStart:
            view.SetCursorCell(0, nRow);
            return true;
        case KeyMove::RowEnd:
            view.SetCursorCell(LADDER_COIL_COL, nRow);
            return true;
        case KeyMove::FirstUsed:
            MoveCursorTo(view, 0, FirstUsedRow(view));
            return true;
        case KeyMove::LastUsed:
            MoveCursorTo(view, LADDER_COIL_COL, LastUsedRow(view));
            return true;
        case KeyMove::PageUp:
            MoveCursorTo(view, nCol, std::max(nRow - PageRows(view), 0));
            return true;
        case KeyMove::PageDown:
            MoveCursorTo(view, nCol, std::min(nRow + PageRows(view), nRows - 1));
            return true;
        case KeyMove::Edit:
            view.EditCellAt(view.CellPoint(nCol, nRow));
            return true;
    }
    return false;
}

// Carries out a key's row on the cursor cell (nCol, nRow); false when the key is refused there.
bool ApplyKeyRule(CRH5LADDERView& view, const KeyRule& rule, bool bCtrl, int nCol, int nRow) {
    const int nTool = KeyToolChoice(rule, nCol, LadderIsCommentRow(LadderRowFlags(view.m_rowFlags), nRow),
                                    view.m_bLimit200 != 0, view.m_bShiftDown != 0);
    if (nTool == KEY_TOOL_REFUSED || !MoveCursor(view, bCtrl ? rule.moveCtrl : rule.move, nCol, nRow))
        return false;
    if (nTool != KEY_TOOL_KEEP) {
        view.m_nTool = nTool;
        view.m_bSelectMode = 0;
    }
    return true;
}

}  // namespace

// ---- mouse in the ladder mode ------------------------------------------------------------------

void CRH5LADDERView::ShowGridCursor(wxPoint ptLogical) {
    ShowCursor(*this, ToolCursorId(m_nTool, HitAt(*this, ptLogical).part));
}

void CRH5LADDERView::OnGridMouseMove(int nFlags, wxPoint pt) {
    const wxPoint ptLogical = ClientToLogical(pt);
    const LadderHit hit = HitAt(*this, ptLogical);
    m_nMenuRow = BoundedRow(*this, hit.nRow);
    DragRowSelection(*this, nFlags, hit);
    if (FollowHoverBox(*this, hit))
        InvalidateInfoColumn();
    ShowGridCursor(ptLogical);
}

void CRH5LADDERView::OnGridButtonDown(int, wxPoint pt) {
    const wxPoint ptLogical = ClientToLogical(pt);
    const LadderHit hit = HitAt(*this, ptLogical);
    const bool bInGrid = hit.part != LadderHitKind::None;
    // The cursor cell repaints itself; only a selection's highlight needs the whole grid.
    const bool bSelectionShown = m_bSelStartSet || m_bSelEndSet;
    EndRowSelection(*this);
    // A press outside the grid is no origin of a drag.
    m_nDragCol = bInGrid ? hit.nCol : -1;
    m_nDragRow = bInGrid ? hit.nRow : -1;
    if (bInGrid)
        SetCursorCell(hit.nCol, hit.nRow);
    ShowGridCursor(ptLogical);

    const bool bTool = m_nTool > 0;
    if (bTool && hit.part == LadderHitKind::CommentRow && !IsRowTool(m_nTool)) {
        RefreshLayout();
        return;
    }
    if (bTool && !(hit.part == LadderHitKind::Link && IsContactOrWireTool(m_nTool))) {
        PlaceElement(ptLogical.x, ptLogical.y);
        RefreshLayout();
    }
    if (!bInGrid)
        return;
    if (!bTool && TogglePinnedBox(*this, hit))
        InvalidateInfoColumn();
    if (bSelectionShown)
        RefreshGrid(*this);
}

void CRH5LADDERView::OnGridButtonUp(int, wxPoint pt) {
    ShowGridCursor(ClientToLogical(pt));
}

void CRH5LADDERView::OnGridDblClk(int, wxPoint pt) {
    EditCellAt(ClientToLogical(pt));
}

void CRH5LADDERView::EditCellAt(wxPoint ptLogical) {
    if (m_nTool > 0)
        return;
    const LadderHit hit = HitAt(*this, ptLogical);
    if (hit.part == LadderHitKind::None)
        return;
    ShowGridCursor(ptLogical);
    if (hit.part == LadderHitKind::CommentRow) {
        EditCommentRow(*this, hit.nRow);
        return;
    }
    if (hit.part == LadderHitKind::Link)
        return;
    const bool bRunning = IsRunning(*this);
    if (hit.part == LadderHitKind::Coil) {
        // While running, the dialog only shows values, and an empty coil has none.
        if (bRunning && m_lines[LadderCoilLetterIndex(hit.nLine)] == ' ')
            return;
        EditElement(LadderCellIndex(hit.nLine, LADDER_CONTACT_CELLS));
        RemoveStaleScreenFields();
    } else if (!bRunning) {
        EditContact(LadderCellIndex(hit.nLine, hit.nCol / 2));
    }
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    RefreshLayout();
}

void CRH5LADDERView::OnGridRButtonDown(int, wxPoint pt) {
    const wxPoint ptLogical = ClientToLogical(pt);
    const LadderHit hit = HitAt(*this, ptLogical);
    if (m_bSelectMode == 1 && m_nTool <= 0) {
        if (hit.part == LadderHitKind::None)
            return;
        ShowCursor(*this, res::IDCUR_POINTER_GRID);
        m_nMenuRow = hit.nRow;
        ShowGridPopup(*this, pt);
        return;
    }
    m_bSelectMode = 1;
    m_nTool = ekNone;
    ShowGridCursor(ptLogical);
}

void CRH5LADDERView::OnGridRButtonUp(int, wxPoint pt) {
    m_nTool = ekNone;
    m_bSelectMode = 1;
    ShowGridCursor(ClientToLogical(pt));
}

std::unique_ptr<wxMenu> CRH5LADDERView::BuildGridPopup() const {
    std::unique_ptr<wxMenu> pMenu(
        wxXmlResource::Get()->LoadMenu(wxString::Format("%u", res::IDR_LADDER_POPUP)));
    if (!pMenu)
        return nullptr;
    for (const PopupItem& item : GRID_POPUP_ITEMS)
        if (pMenu->FindItem(item.nCommand))
            pMenu->Enable(item.nCommand, PopupItemEnabled(*this, item.need));
    return pMenu;
}

// ---- front-panel mode --------------------------------------------------------------------------

void CRH5LADDERView::OnPanelRButtonDown(int, wxPoint) {
    m_lcdPanel.OnHold();
    if (m_bKeyHold)
        ShowCursor(*this, res::IDCUR_KEY_HOLD);
}

void CRH5LADDERView::OnPanelRButtonUp(int, wxPoint) {
    if (m_bKeyHold)
        ShowCursor(*this, res::IDCUR_KEY_HOLD);
}

void CRH5LADDERView::OnPanelKeyDown(int nChar, int nRepCnt, int nFlags) {
    if (IsPanelNumpadKey(nChar)) {
        OnPanelNumpadKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (nChar == WXK_CONTROL)
        m_lcdPanel.OnCtrlDown();
}

// ---- keys in the ladder mode -------------------------------------------------------------------

void CRH5LADDERView::OnGridKeyDown(int nChar, int, int nFlags) {
    const KeyModifiers modifiers = KeyModifiersOf(nFlags);
    // Set from the key itself, so a release that went to another window leaves no stale Shift.
    m_bShiftDown = modifiers.bShift ? 1 : 0;
    const int nKey = LadderMainKey(nChar);
    if (nKey == WXK_ESCAPE) {
        OnEscapeKey();
        return;
    }
    const KeyRule* pRule = FindKeyRule(nKey, modifiers.bCtrl, modifiers.bAlt);
    if (!pRule || (IsRunning(*this) && !pRule->bNavigation))
        return;
    int nCol = 0, nRow = 0;
    if (!FindCursorCell(nCol, nRow))
        return;
    // Placing acts on the cursor cell as it was before the key moved it.
    const wxPoint ptCell = CellPoint(nCol, nRow);
    if (!ApplyKeyRule(*this, *pRule, modifiers.bCtrl, nCol, nRow))
        return;
    if (!pRule->bNavigation && !IsRunning(*this)) {
        PlaceElement(ptCell.x, ptCell.y);
        m_bSelectMode = 1;
        m_nTool = EK_NO_TOOL;
    }
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    RefreshLayout();
}

void CRH5LADDERView::OnEscapeKey() {
    if (m_nTool > 0) {
        m_nTool = ekNone;
        m_bSelectMode = 1;
    }
    if (m_pCanvas)
        ShowGridCursor(ClientToLogical(m_pCanvas->ScreenToClient(wxGetMousePosition())));
}
