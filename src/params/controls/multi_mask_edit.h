// Element parameter dialog: the multi-mask edit: free text until it is given a mask, then
// a number ("###.#") or a digit mask by the mask's shape.
#pragma once

#include "params/controls/valid_edit.h"

class CMultiMaskEdit : public CValidEdit {
    wxDECLARE_DYNAMIC_CLASS(CMultiMaskEdit);

public:
    CMultiMaskEdit() : CValidEdit(ValidEditKind::MultiMask) {}
    CMultiMaskEdit(wxWindow* pParent, wxWindowID nId) : CValidEdit(pParent, nId, ValidEditKind::MultiMask) {}
};
