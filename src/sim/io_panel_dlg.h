// Simulation: the I/O status and force panel.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CIOPanelDlg : public wxDialog {
public:
    CIOPanelDlg() = default;
};
