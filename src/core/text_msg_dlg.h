// Application core: the program's multi-line confirmation box, OK (continue) and Cancel.
#pragma once

#include <wx/string.h>

class wxWindow;

class CTextMsgDlg {
public:
    CTextMsgDlg() = default;
    // Shows the text modally; returns wxID_OK to continue, wxID_CANCEL otherwise.
    int DoModal(const wxString& strText, const wxString& strCaption = wxString(),
                wxWindow* pParent = nullptr);
};

// The shared confirmation box of the write command.
extern CTextMsgDlg g_dlgTextMsg;
