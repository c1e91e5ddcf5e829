// Ladder editor: the replace-operand window.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CFindOperandDlg : public wxDialog {
public:
    CFindOperandDlg() = default;
};
