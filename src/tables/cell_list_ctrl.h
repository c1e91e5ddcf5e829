// Comments, data registers and text screens: the cell-grid list control under the tables and the result
// lists, a list in report view whose hit test also names the column under a point.
#pragma once

#include <wx/listctrl.h>

// A point of pFrom's client area in the client coordinates of pTo, a window of the same top-level window.
// It works from the windows' places alone, so it holds before the top-level window is first shown.
wxPoint MapClientPoint(const wxWindow* pFrom, wxPoint pt, const wxWindow* pTo);

class CCellListCtrl : public wxListCtrl {
public:
    CCellListCtrl() = default;
    // A report-view list with one selected item at most.
    bool Create(wxWindow* pParent, wxWindowID nId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // The item under a point of the list's client area (the header's band included), with the column under
    // it in *pnCol when asked; -1, *pnCol unchanged, when no item is there.
    long HitTestEx(const wxPoint& pt, int* pnCol = nullptr) const;

    // The window that shows the items: it gets their mouse and paint events. The list itself where the
    // control has no such window of its own.
    wxWindow* GetBodyWindow() const;
};
