// Comments and tables: the element comment table window.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CElemTableDlg : public wxDialog {
public:
    CElemTableDlg() = default;
};
