// Ladder editor: the view's side of find and replace: the two commands that show their windows, the
// cursor moved onto a cell found, and what follows a replacement.
#include "core/main_frame.h"
#include "core/rh5ladder_view.h"
#include "editor/find_dlg.h"
#include "editor/find_operand_dlg.h"

namespace {

// Creates a find window the first time it is asked for, centred on the main window that it stays in
// front of; false when it has no window and none can be made.
template <class D>
bool EnsureWindow(D* pDlg, wxWindow* pMain) {
    if (!pDlg)
        return false;
    if (pDlg->GetHandle())
        return true;
    if (!pDlg->Create(pMain))
        return false;
    if (pMain)
        pDlg->CentreOnParent();
    else
        pDlg->Centre();
    return true;
}

}  // namespace

void CRH5LADDERView::OnEditFind() {
    if (!EnsureWindow(m_pFindDlg, FindMainFrame()))
        return;
    m_pFindDlg->SetView(this);
    m_pFindDlg->Show();
    m_pFindDlg->Raise();
}

void CRH5LADDERView::OnEditReplace() {
    if (!EnsureWindow(m_pReplaceDlg, FindMainFrame()))
        return;
    m_pReplaceDlg->SetView(this);
    m_pReplaceDlg->Show();
    m_pReplaceDlg->Raise();
}

void CRH5LADDERView::ShowFoundCell(const LadderCellRef& cell) {
    if (SetCursorCell(cell.Column(), cell.nRow))
        ScrollToLine(cell.nRow);
}

void CRH5LADDERView::OnOperandsReplaced() {
    MarkModified();
    UpdateOperandUsage();
    RemoveStaleScreenFields();
    SaveUndoState();
    // A run may have changed cells anywhere in the program.
    if (m_pCanvas)
        m_pCanvas->Refresh();
}
