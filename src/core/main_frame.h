// Application core: the main window of the editor.
#pragma once

#include <wx/docmdi.h>

class CMainFrame : public wxDocMDIParentFrame {
public:
    explicit CMainFrame(wxDocManager* pManager);
};
