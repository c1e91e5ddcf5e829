// Device link: the dialog that changes the device password.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CPasswordChangeDlg : public wxDialog {
public:
    CPasswordChangeDlg() = default;
};
