// Element parameter dialog: the decimal mask edit: a digit mask whose point, typed
// before its place, puts zeros in front ("5" becomes "05." under "##.##").
#pragma once

#include "params/controls/valid_edit.h"

class CDecimalMaskEdit : public CValidEdit {
    wxDECLARE_DYNAMIC_CLASS(CDecimalMaskEdit);

public:
    CDecimalMaskEdit() : CValidEdit(ValidEditKind::DecimalMask) {}
    CDecimalMaskEdit(wxWindow* pParent, wxWindowID nId)
        : CValidEdit(pParent, nId, ValidEditKind::DecimalMask) {}
};
