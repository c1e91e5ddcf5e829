// Application core: a tool bar of the main frame, filled from its bar table in the resource ids.
// Floating bars are the dock manager's panes, which the frame gives no close box.
#pragma once

#include <wx/toolbar.h>

class CToolBarEx : public wxToolBar {
public:
    // Creates the bar and adds the tools of bar resource nResourceId.
    CToolBarEx(wxWindow* pParent, unsigned nResourceId);

    unsigned GetResourceId() const { return m_nResourceId; }

private:
    void LoadBar();

    unsigned m_nResourceId;
};
