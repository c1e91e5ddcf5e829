// Comments, data registers and text screens: the cell-grid list control.
#include "tables/cell_list_ctrl.h"

#include <algorithm>

namespace {

// Where a window's client area lies within its top-level window's client area.
wxPoint ClientOffsetInTop(const wxWindow* pWindow) {
    wxPoint ptOffset;
    for (; pWindow && !pWindow->IsTopLevel(); pWindow = pWindow->GetParent())
        ptOffset += pWindow->GetPosition() + pWindow->GetClientAreaOrigin();
    return ptOffset;
}

}  // namespace

wxPoint MapClientPoint(const wxWindow* pFrom, wxPoint pt, const wxWindow* pTo) {
    return pt + ClientOffsetInTop(pFrom) - ClientOffsetInTop(pTo);
}

bool CCellListCtrl::Create(wxWindow* pParent, wxWindowID nId, const wxPoint& pos, const wxSize& size) {
    return wxListCtrl::Create(pParent, nId, pos, size, wxLC_REPORT | wxLC_SINGLE_SEL);
}

long CCellListCtrl::HitTestEx(const wxPoint& pt, int* pnCol) const {
    // The item rectangles are the one geometry the list reports in its own client coordinates on every
    // platform, so the test walks the items shown rather than asking the list's own hit test.
    const long nFirst = std::max(GetTopItem(), 0L);
    const long nEnd = std::min(long(GetItemCount()), nFirst + GetCountPerPage() + 2);
    for (long nItem = nFirst; nItem < nEnd; ++nItem) {
        wxRect rc;
        if (!GetItemRect(nItem, rc) || pt.y < rc.GetTop() || pt.y > rc.GetBottom())
            continue;
        int x = rc.GetLeft();
        for (int nCol = 0; nCol < GetColumnCount(); ++nCol) {
            const int nWidth = GetColumnWidth(nCol);
            if (pt.x >= x && pt.x < x + nWidth) {
                if (pnCol)
                    *pnCol = nCol;
                return nItem;
            }
            x += nWidth;
        }
        return -1;
    }
    return -1;
}

wxWindow* CCellListCtrl::GetBodyWindow() const {
#ifdef __WXMSW__
    return const_cast<CCellListCtrl*>(this);  // the native list is one window
#else
    // The generic list draws its items in a child window below its header, the window it scrolls.
    wxWindow* pBody = GetTargetWindow();
    return pBody ? pBody : const_cast<CCellListCtrl*>(this);
#endif
}
