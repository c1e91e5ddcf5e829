// Ladder editor: the find window.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CFindDlg : public wxDialog {
public:
    CFindDlg() = default;
};
