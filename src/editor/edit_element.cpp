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

bool CRH5LADDERView::IsLineEmpty(int nRow) const {
    if (nRow < 0 || nRow >= PROG_MAX_ROWS)
        return false;
    const int nLine = LadderLineOfRow(LadderRowFlags(m_rowFlags), nRow);
    if (nLine < 0)
        return false;  // a comment row
    if (nLine >= PROG_MAX_LINES)
        return true;                                             // no line of the store: nothing in it
    constexpr int ELEMENT_BYTES[] = {0, 1, 4, 5, 8, 9, 13, 14};  // letters and first digits
    const uint8_t* pLine = m_lines + PROG_LINE_BYTES * nLine;
    const uint8_t* pLinks = m_links + PROG_LINE_BYTES * nLine;
    return std::all_of(std::begin(ELEMENT_BYTES), std::end(ELEMENT_BYTES),
                       [&](int i) { return pLine[i] == ' '; }) &&
           std::all_of(pLinks, pLinks + PROG_LINE_BYTES, [](uint8_t b) { return b <= 1; });
}

void CRH5LADDERView::RefreshLayout() {
    const int nTopRow = m_pCanvas ? m_pCanvas->GetViewStart().y : 0;
    OnInitialUpdate();
    if (!m_pCanvas)
        return;
    m_pCanvas->Scroll(-1, nTopRow);
    m_pCanvas->Refresh();
}
