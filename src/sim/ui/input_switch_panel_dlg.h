// Simulation: the 64-switch input panel.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CInputSwitchPanelDlg : public wxDialog {
public:
    CInputSwitchPanelDlg() = default;
};
