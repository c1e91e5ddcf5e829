// Application core: the program's child frame: a caption and a sizing border, no system menu,
// and always maximised, since only one program is open at a time.
#include "core/child_frame.h"

#include "platform/ui/notebook_tabs.h"

namespace {

// The frame is a page of the main window's notebook, which gives it its size once it is laid out.
// A program opened before the main window shows lays out its window before that, and the default
// 20 x 20 pixels leave the ladder's scroll bars too little room, so it starts at the client area's
// size, and at least at a size that holds the scroll bars.
wxSize InitialSize(const wxMDIParentFrame* pParent) {
    constexpr int FRAME_LEAST_SIDE = 100;
    wxSize size =
        pParent && pParent->GetClientWindow() ? pParent->GetClientWindow()->GetClientSize() : wxSize();
    size.IncTo(wxSize(FRAME_LEAST_SIDE, FRAME_LEAST_SIDE));
    return size;
}

}  // namespace

CChildFrame::CChildFrame(wxDocument* pDoc, wxView* pView, wxMDIParentFrame* pParent)
    : wxDocMDIChildFrame(pDoc, pView, pParent, wxID_ANY, pDoc ? pDoc->GetUserReadableName() : wxString(),
                         wxDefaultPosition, InitialSize(pParent), wxCAPTION | wxRESIZE_BORDER) {
    ShowNotebookTabs(GetParent(), true);
}

// The empty program area is drawn the same however it became empty, also after a program file that
// failed to open while the main window was not yet on the screen.
CChildFrame::~CChildFrame() {
    if (wxWindow* pNotebook = GetParent(); pNotebook && pNotebook->GetChildren().size() <= 1)
        ShowNotebookTabs(pNotebook, false);
}

void CChildFrame::Activate() {
    wxDocMDIChildFrame::Activate();
    Maximize();
}

bool CChildFrame::Show(bool bShow) {
    if (bShow)
        Maximize();
    return wxDocMDIChildFrame::Show(bShow);
}

void CChildFrame::DoGiveHelp(const wxString& strHelp, bool bShow) {
    if (wxMDIParentFrame* pParent = GetMDIParent())
        pParent->DoGiveHelp(strHelp, bShow);
}
