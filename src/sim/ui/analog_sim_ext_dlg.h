// Simulation: the A05..A08 analog input panel.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CAnalogSimExtDlg : public wxDialog {
public:
    CAnalogSimExtDlg() = default;
};
