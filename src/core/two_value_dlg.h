// Application core: the panel of the two fast-input pulse values.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CTwoValueDlg : public wxDialog {
public:
    CTwoValueDlg() = default;
};
