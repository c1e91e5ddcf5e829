// Element parameter dialog: the integer edit, a number edit without decimal places whose Delete key is
// the plain control's. Dialogs build it with 9 whole digits and may narrow it by a mask ("#####").
#pragma once

#include "params/controls/number_edit.h"

class CIntegerEdit : public CNumberEdit {
    wxDECLARE_DYNAMIC_CLASS(CIntegerEdit);

public:
    explicit CIntegerEdit(int nWholeDigits = 9) : CNumberEdit(ValidEditKind::Integer, nWholeDigits) {}
    CIntegerEdit(wxWindow* pParent, wxWindowID nId, int nWholeDigits = 9) : CIntegerEdit(nWholeDigits) {
        Create(pParent, nId);
    }
};
