// Device link: the dialog that sets the device password.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CPasswordSetDlg : public wxDialog {
public:
    CPasswordSetDlg() = default;
};
