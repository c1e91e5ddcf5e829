// Simulation: the panel of the four AT analog values.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CAnalogValueDlg : public wxDialog {
public:
    CAnalogValueDlg() = default;
};
