// Application core: the program's two-button question window, OK (continue) and Cancel (stop),
// drawn in the message windows' fixed-pitch font and sized to its text.
#pragma once

#include <wx/string.h>

#include "core/message_dlg.h"

// A holder of strings only, for the same reason as CMessageDlg: the shared instance lives from before
// the application object to after it, while its window exists only inside DoModal.
class CTextMsgDlg {
public:
    // The window itself, alive only while DoModal runs (tests create it directly).
    class CWindow : public CMessageWindowBase {
    public:
        CWindow() = default;
        // Loads template 775 and fits it to strText, as the window does on opening. False when the
        // template cannot be loaded.
        bool Create(wxWindow* pParent, const wxString& strText);

    private:
        void FitToText();
    };

    // Shows m_strText modally. Returns res::IDC_MSG_OK (1) to continue; anything else (Cancel 2, -1
    // when the window could not be created) means stop.
    int DoModal(wxWindow* pParent = nullptr);

    wxString m_strText;
};

// The shared question window of the program write's confirmations.
extern CTextMsgDlg g_dlgTextMsg;
