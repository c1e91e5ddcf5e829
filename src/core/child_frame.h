// Application core: the child window of the one open program, always maximised.
#pragma once

#include <wx/docmdi.h>

class CChildFrame : public wxDocMDIChildFrame {
public:
    CChildFrame(wxDocument* pDoc, wxView* pView, wxMDIParentFrame* pParent);
    // The last program's window takes the program area's tab strip with it.
    ~CChildFrame() override;

    // Whatever the caller asks, the program's window fills the frame.
    void Activate() override;
    bool Show(bool bShow = true) override;
    // The frame has no status bar: the menu help it is given shows in the main frame's.
    void DoGiveHelp(const wxString& strHelp, bool bShow) override;
};
