// Application core: the program's one-button message box.
// A plain object until shown, so the shared instance can live for the whole run.
#pragma once

#include <wx/string.h>

class wxWindow;

class CMessageDlg {
public:
    CMessageDlg() = default;
    // Shows the text modally; returns the id of the button that closed the box.
    int DoModal(const wxString& strText, const wxString& strCaption = wxString(),
                wxWindow* pParent = nullptr);
};

// The shared message box of the panel menus, monitoring and the device transfers.
extern CMessageDlg g_dlgMessage;
