// Application core: the program's child frame: a caption and a sizing border, no system menu,
// and always maximised, since only one program is open at a time.
#include "core/child_frame.h"

CChildFrame::CChildFrame(wxDocument* pDoc, wxView* pView, wxMDIParentFrame* pParent)
    : wxDocMDIChildFrame(pDoc, pView, pParent, wxID_ANY, pDoc ? pDoc->GetUserReadableName() : wxString(),
                         wxDefaultPosition, wxDefaultSize, wxCAPTION | wxRESIZE_BORDER) {}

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
