// Ladder editor: the editing core's entry points that the mouse and keyboard reach: placing a tool,
// the element, contact and rung-comment editors, and the layout refresh after an edit.
#include <algorithm>

#include "core/rh5ladder_view.h"
#include "editor/ladder_geometry.h"

// TODO(ladder editor): placing, the element and contact dialogs, the rung-comment dialog and the stale
// text-screen fields join with the editing core; until then a tool and a double click change nothing.
void CRH5LADDERView::PlaceElement(int, int) {}
void CRH5LADDERView::EditElement(int) {}
void CRH5LADDERView::EditContact(int) {}
bool CRH5LADDERView::EditRungComment(std::array<wxString, PROG_COMMENT_LINES>&) {
    return false;
}
void CRH5LADDERView::RemoveStaleScreenFields() {}

void CRH5LADDERView::RefreshLayout() {
    const int nTopRow = m_pCanvas ? m_pCanvas->GetViewStart().y : 0;
    OnInitialUpdate();
    if (!m_pCanvas)
        return;
    m_pCanvas->Scroll(-1, nTopRow);
    m_pCanvas->Refresh();
}
