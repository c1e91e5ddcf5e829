// Element parameter dialog: the digit mask edit ("##.##": '#' a digit place, every other
// character a literal that stands in the text). Dialogs build it with the empty mask and set theirs.
#pragma once

#include "params/controls/valid_edit.h"

class CMaskEdit : public CValidEdit {
    wxDECLARE_DYNAMIC_CLASS(CMaskEdit);

public:
    CMaskEdit() : CValidEdit(ValidEditKind::Mask) {}
    CMaskEdit(wxWindow* pParent, wxWindowID nId) : CValidEdit(pParent, nId, ValidEditKind::Mask) {}
};
