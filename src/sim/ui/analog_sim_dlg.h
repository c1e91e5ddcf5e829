// Simulation: the A01..A04 analog input panel.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CAnalogSimDlg : public wxDialog {
public:
    CAnalogSimDlg() = default;
};
