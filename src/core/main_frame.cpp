// Application core: the main window, parent of the one program's child frame.
// Tool bars, status bar and commands join it as the editor grows.
#include "core/main_frame.h"

#include <wx/app.h>
#include <wx/icon.h>

#include "platform/res_library.h"
#include "res/dialog_ids.h"

CMainFrame::CMainFrame(wxDocManager* pManager)
    : wxDocMDIParentFrame(pManager, nullptr, wxID_ANY, wxTheApp->GetAppDisplayName(), wxDefaultPosition,
                          wxSize(1024, 768)) {
    wxIcon icon;
    icon.CopyFromBitmap(LoadResBitmap(res::IDR_MAINFRAME));
    if (icon.IsOk())
        SetIcon(icon);
}
