// Application core: the help book's viewer, whose window closes from the keyboard as the desktop's
// windows do: Escape, or Ctrl+W.
#pragma once

#include <wx/html/helpctrl.h>

class CHelpViewer : public wxHtmlHelpController {
public:
    explicit CHelpViewer(wxWindow* pParent) : wxHtmlHelpController(wxHF_DEFAULT_STYLE, pParent) {}

    // A key that closes the help window.
    static bool IsCloseKey(const wxKeyEvent& event);

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* pData) override;
};
