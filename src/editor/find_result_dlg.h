// Ladder editor: the list of find and compare results.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CFindResultDlg : public wxDialog {
public:
    CFindResultDlg() = default;
};
