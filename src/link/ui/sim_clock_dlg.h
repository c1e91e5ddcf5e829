// Device link: the clock dialog.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CSimClockDlg : public wxDialog {
public:
    CSimClockDlg() = default;
};
