// Application core: the help book's viewer.
#include "core/help_viewer.h"

#include <wx/html/helpfrm.h>

bool CHelpViewer::IsCloseKey(const wxKeyEvent& event) {
    const int nKey = event.GetKeyCode();
    const int nModifiers = event.GetModifiers();
    return (nKey == WXK_ESCAPE && nModifiers == wxMOD_NONE) || (nKey == 'W' && nModifiers == wxMOD_CONTROL);
}

namespace {

// Lays out a window and, below it, every window that arranges its children, top down.
void LayOutTree(wxWindow& window) {
    if (window.GetSizer())
        window.Layout();
    for (wxWindow* pChild : window.GetChildren())
        LayOutTree(*pChild);
}

}  // namespace

// The key is taken before any of the window's controls (the contents tree, the search field) sees it,
// so it closes the window wherever the focus is.
wxHtmlHelpFrame* CHelpViewer::CreateHelpFrame(wxHtmlHelpData* pData) {
    wxHtmlHelpFrame* pFrame = wxHtmlHelpController::CreateHelpFrame(pData);
    if (!pFrame)
        return pFrame;
    // The window's lists and pages are given their places before the window shows: left at the sizes
    // they were made with, the toolkit would first fit their scroll bars into less room than they need.
    LayOutTree(*pFrame);
    pFrame->Bind(wxEVT_CHAR_HOOK, [pFrame](wxKeyEvent& event) {
        if (IsCloseKey(event))
            pFrame->Close();
        else
            event.Skip();
    });
    return pFrame;
}
